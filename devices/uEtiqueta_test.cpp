// Label printing in rows: the print cycle (copies filling the columns, one
// job a row) and the layouts of the Elgin (PPLA) and Bematech (EPL2) printers.
#include "devices/DeviceTestUtil.h"
#include "devices/uEtiquetaBematech.h"
#include "devices/uEtiquetaElgin.h"
#include "testsupport/Golden.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

using devtest::H;

namespace {

// The jobs a label printer was given, read from the component's log: each
// job the list of its elements as "text@horizontal" (barcodes "|code@horizontal").
class Registro {
 public:
  // Takes over the component's log line by line. Elements collect in fAtual until the "-
  // Imprimir." line closes the job; std::exchange then moves them into jobs and leaves fAtual
  // empty for the next row. A row without elements therefore still counts, as an empty list.
  explicit Registro(TImprimeEtiqueta& AImpressao) {
    AImpressao.ETQ().OnGravarLog = [this](const QString& linha, bool& tratado) {
      tratado = true;
      // The greedy text group runs up to the field name that follows it, so a text with a comma of
      // its own, such as "R$ 12,50", is captured whole.
      static const QRegularExpression texto(QStringLiteral("^- ImprimirTexto: .*Horizontal:(-?\\d+), Texto:(.*), SubFonte:"));
      static const QRegularExpression barras(QStringLiteral("^- ImprimirBarras: .*Horizontal:(-?\\d+), Texto:(.*), AlturaCodBarras:"));
      if (const auto m = texto.match(linha); m.hasMatch())
        fAtual << m.captured(2) + QLatin1Char('@') + m.captured(1);
      else if (const auto b = barras.match(linha); b.hasMatch())
        fAtual << QLatin1Char('|') + b.captured(2) + QLatin1Char('@') + b.captured(1);
      else if (linha.startsWith(QLatin1String("- Imprimir.")))
        jobs << std::exchange(fAtual, {});
    };
  }
  QList<QStringList> jobs;

 private:
  QStringList fAtual;
};

// A printer of family T whose port is a file in a temporary folder, so that a test can compare the
// bytes sent.
template <class T>
class ImpressaoEmArquivo {
 public:
  ImpressaoEmArquivo() {
    impressao.ETQ().Device().SetPastaSaida(dir.path());
    impressao.SetPorta(QStringLiteral("etiqueta.txt"));
  }
  // Gives empty bytes both for a file that was never created and for an empty one; tests that
  // expect no output rely on this.
  QByteArray Saida() const {
    QFile f(dir.filePath(QStringLiteral("etiqueta.txt")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void Adicionar(const QString& nome, int qtde, const QString& codigo = QStringLiteral("7891234567895")) {
    auto e = std::make_unique<TEtiqueta>();
    e->Nome = nome;
    e->Qtde = static_cast<qint16>(qtde);
    e->CodBarras = codigo;
    // Raw currency values carry four decimals: 125000 is 12.5 and prints as "R$ 12,50".
    e->ValVenda = Currency::FromRaw(125000);
    impressao.LstEtiquetas().Add(std::move(e));
  }

  // Declared before impressao because members are destroyed in reverse order: the printer goes
  // first, while its output folder still exists.
  QTemporaryDir dir;
  T impressao;
};

TEST(ImprimeEtiqueta, TresColunasCopiasDividemAsLinhas) {
  ImpressaoEmArquivo<TEtiquetaBematech> t;
  TConfigEtq& cfg = t.impressao.ConfigEtq();
  cfg.Tipo = Simples;
  cfg.QtdeCol = 3;
  cfg.Largura = 30;
  cfg.Borda = 4;
  cfg.MrgEsquerda = 1;
  cfg.Intervalo = 3;
  // Labels with 0 or -1 copies take up no column, so 2 + 2 copies make four labels: three in the
  // first row and one in the second.
  t.Adicionar(QStringLiteral("A"), 2);
  t.Adicionar(QStringLiteral("nada"), 0);
  t.Adicionar(QStringLiteral("nada"), -1);
  t.Adicionar(QStringLiteral("B"), 2);
  Registro reg(t.impressao);
  const TReturnBoolean r = t.impressao.Imprimir();
  EXPECT_FALSE(r.HasError);
  EXPECT_TRUE(r.Value);
  ASSERT_EQ(2, reg.jobs.size());
  // Row 1: A, A, B at 5, 26 and 47 mm; row 2: B alone in column 1.
  const QStringList linha1{QStringLiteral("A@5"), QStringLiteral("@5"), QStringLiteral("R$ 12,50@5"),
                           QStringLiteral("|7891234567895@5"), QStringLiteral("A@26"), QStringLiteral("@26"),
                           QStringLiteral("R$ 12,50@26"), QStringLiteral("|7891234567895@26"), QStringLiteral("B@47"),
                           QStringLiteral("@47"), QStringLiteral("R$ 12,50@47"), QStringLiteral("|7891234567895@47")};
  EXPECT_EQ(linha1, reg.jobs[0]);
  EXPECT_EQ(4, reg.jobs[1].size());
  EXPECT_EQ(QStringLiteral("B@5"), reg.jobs[1].first());
  // Each EPL2 job opens with this line, so counting it counts the rows that reached the port.
  EXPECT_EQ(2, t.Saida().count("R0,0\n"));
  EXPECT_TRUE(t.impressao.ETQ().Ativo());  // left active until freed
}

TEST(ImprimeEtiqueta, ColunasDeCadaFamilia) {
  // Prints one label with as many copies as there are columns, which fills exactly one row, and
  // returns the horizontal position of each barcode. A label has a single barcode here, so the
  // list holds one number per column.
  auto inicios = [](TImprimeEtiqueta& impressao, TQtdeColunas colunas, int largura) {
    TConfigEtq& cfg = impressao.ConfigEtq();
    cfg.Tipo = Simples;
    cfg.QtdeCol = colunas;
    cfg.Largura = static_cast<qint16>(largura);
    cfg.Borda = 4;
    cfg.MrgEsquerda = 1;
    cfg.Intervalo = 3;
    auto e = std::make_unique<TEtiqueta>();
    e->Qtde = colunas;
    e->CodBarras = QStringLiteral("7891234567895");
    impressao.LstEtiquetas().Add(std::move(e));
    QTemporaryDir dir;
    impressao.ETQ().Device().SetPastaSaida(dir.path());
    impressao.SetPorta(QStringLiteral("etiqueta.txt"));
    Registro reg(impressao);
    impressao.Imprimir();
    QStringList r;
    // value(0) yields an empty list when no job was logged, so the comparison fails on an empty
    // string instead of reading past the end.
    for (const QString& el : reg.jobs.value(0))
      if (el.startsWith(QLatin1Char('|'))) r << el.section(QLatin1Char('@'), 1);
    return r.join(QLatin1Char(','));
  };
  {
    TEtiquetaBematech b;
    EXPECT_EQ(QStringLiteral("5,26,47"), inicios(b, 3, 30));
  }
  {
    TEtiquetaElgin e;
    // Start 4 + 1 = 5 and a step of Intervalo 3 + Largura 30 = 33 give 5, 38 and 71.
    EXPECT_EQ(QStringLiteral("5,38,71"), inicios(e, 3, 30));
  }
  {
    TEtiquetaBematech b;
    EXPECT_EQ(QStringLiteral("5,17"), inicios(b, 2, 25));  // trunc(12.5)
  }
  {
    TEtiquetaElgin e;
    EXPECT_EQ(QStringLiteral("5,30"), inicios(e, 2, 25));
  }
}

// Five copies over two columns go out as rows of 2, 2 and 1, so the last job has the four elements
// of one label where a full row has eight. The long name is cut after 23 characters and goes on in
// the second element. No geometry is set, which leaves column 1 at 0.
TEST(ImprimeEtiqueta, DuasColunasCincoCopiasTresJobs) {
  ImpressaoEmArquivo<TEtiquetaElgin> t;
  t.impressao.ConfigEtq().Tipo = Simples;
  t.impressao.ConfigEtq().QtdeCol = 2;
  t.Adicionar(QStringLiteral("Nome de produto com vinte e cinco letras ao todo"), 5);
  Registro reg(t.impressao);
  t.impressao.Imprimir();
  ASSERT_EQ(3, reg.jobs.size());
  EXPECT_EQ(8, reg.jobs[0].size());
  EXPECT_EQ(4, reg.jobs[2].size());
  EXPECT_EQ(QStringLiteral("Nome de produto com vin@0"), reg.jobs[2][0]);
  EXPECT_EQ(QStringLiteral("te e cinco letras ao to@0"), reg.jobs[2][1]);
  // "E" with a carriage return ends a PPLA job, hence one per row.
  EXPECT_EQ(3, t.Saida().count("E\r"));
}

TEST(ImprimeEtiqueta, FilaSemCopiasNaoEnviaNada) {
  ImpressaoEmArquivo<TEtiquetaElgin> t;
  t.impressao.ConfigEtq().Tipo = Simples;
  t.impressao.ConfigEtq().QtdeCol = 3;
  // The label is added at the end of the pass: the first pass prints an empty list, the second a
  // list whose one label has zero copies. Both must succeed without sending a byte.
  for (int vez = 0; vez < 2; ++vez) {
    const TReturnBoolean r = t.impressao.Imprimir();
    EXPECT_FALSE(r.HasError);
    EXPECT_TRUE(r.Value);
    EXPECT_TRUE(t.Saida().isEmpty());
    t.Adicionar(QStringLiteral("A"), 0);
  }
}

// Label types without a layout for the column count raise no error here: the rows are sent with
// nothing in them. Three copies take 3, 2 or 1 rows with one, two or three columns, which is where
// the expected job counts come from.
TEST(ImprimeEtiqueta, TiposSemLayoutEInvertidoEnviamLinhasVazias) {
  struct {
    TTipoEtiqueta tipo;
    TQtdeColunas colunas;
    bool inverter;
    int jobs;
  } const casos[] = {
      {FabricacaoRoupa, 1, false, 3},  // no one-column layout: one empty job a copy
      {Roupa, 2, false, 2},            // only Simples has two columns
      {Roupa, 3, true, 1},
      {FabricacaoRoupa, 3, true, 1},
      {Nenhuma, 3, false, 1},
  };
  for (const auto& c : casos) {
    ImpressaoEmArquivo<TEtiquetaBematech> t;
    t.impressao.ConfigEtq().Tipo = c.tipo;
    t.impressao.ConfigEtq().QtdeCol = c.colunas;
    t.impressao.ConfigEtq().Inverter = c.inverter;
    t.Adicionar(QStringLiteral("A"), 3);
    Registro reg(t.impressao);
    t.impressao.Imprimir();
    ASSERT_EQ(c.jobs, reg.jobs.size()) << c.tipo;
    for (const QStringList& j : reg.jobs) EXPECT_TRUE(j.isEmpty()) << c.tipo;
    // The log shows only what the component was asked to do; this checks that the blank rows were
    // sent to the port as well.
    EXPECT_EQ(c.jobs, t.Saida().count("P1\n")) << c.tipo;
  }
}

// In contrast to the types that send blank rows, one-column clothing raises in both families.
// ADD_FAILURE stands right after the call because merely returning is already wrong.
TEST(ImprimeEtiqueta, RoupaUmaColunaNaoImplementado) {
  for (int familia = 0; familia < 2; ++familia) {
    std::unique_ptr<TImprimeEtiqueta> impressao;
    if (familia == 0)
      impressao = std::make_unique<TEtiquetaElgin>();
    else
      impressao = std::make_unique<TEtiquetaBematech>();
    impressao->SetPorta(QString());
    impressao->ConfigEtq().Tipo = Roupa;
    impressao->LstEtiquetas().Add(std::make_unique<TEtiqueta>());
    try {
      impressao->Imprimir();
      ADD_FAILURE();
    } catch (const Exception& e) {
      EXPECT_EQ(QStringLiteral("Não implementado"), e.Message());
    }
  }
}

// The line is 37 characters long in both cases: the company name is cut to 36 less the length of
// the phone, then come a blank and the phone. Ten digits leave 26 characters, "Confecções Três
// Irmãos Com"; without a phone 36 remain and the line ends in the blank.
TEST(ImprimeEtiqueta, LinhaDaEmpresaCortaPeloTelefone) {
  struct {
    const char* telefone;
    const char* linha;
  } const casos[] = {
      {"1133334444", "Confecções Três Irmãos Com 1133334444"},
      {"", "Confecções Três Irmãos Comércio de R "},
  };
  for (const auto& c : casos) {
    ImpressaoEmArquivo<TEtiquetaElgin> t;
    TConfigEtq& cfg = t.impressao.ConfigEtq();
    cfg.Tipo = FabricacaoSimples;
    cfg.Empresa = QStringLiteral("Confecções Três Irmãos Comércio de Roupas Ltda");
    cfg.Telefone = QString::fromLatin1(c.telefone);
    t.Adicionar(QStringLiteral("Camisa"), 1);
    Registro reg(t.impressao);
    t.impressao.Imprimir();
    ASSERT_EQ(1, reg.jobs.size());
    // The company line is the last element of this layout, after the barcode.
    EXPECT_EQ(QString::fromUtf8(c.linha) + QStringLiteral("@0"), reg.jobs[0].last());
  }
}

TEST(ImprimeEtiqueta, EtiquetaDeFabricacaoDeRoupaPorFamilia) {
  // Reduces a printed label to its vertical positions in print order, with T for a text and B for
  // a barcode. A changed measure and a swapped element both alter the string.
  auto verticais = [](TImprimeEtiqueta& impressao) {
    QTemporaryDir dir;
    impressao.ETQ().Device().SetPastaSaida(dir.path());
    impressao.SetPorta(QStringLiteral("etiqueta.txt"));
    impressao.ConfigEtq().Tipo = FabricacaoRoupa;
    impressao.ConfigEtq().QtdeCol = 3;
    // A top margin other than zero shows that it is added to every measure: Elgin's 4, 6 and 10
    // come out as 5, 7 and 11.
    impressao.ConfigEtq().MrgSuperior = 1;
    auto e = std::make_unique<TEtiqueta>();
    e->CodBarras = QStringLiteral("7891234567895");
    impressao.LstEtiquetas().Add(std::move(e));
    QStringList r;
    impressao.ETQ().OnGravarLog = [&](const QString& linha, bool& tratado) {
      tratado = true;
      static const QRegularExpression v(QStringLiteral("^- Imprimir(Texto|Barras): .*Vertical:(\\d+),"));
      if (const auto m = v.match(linha); m.hasMatch()) r << m.captured(1).left(1) + m.captured(2);
    };
    impressao.Imprimir();
    return r.join(QLatin1Char(' '));
  };
  TEtiquetaElgin elgin;
  EXPECT_EQ(QStringLiteral("T5 T7 T11 T15 T17 T19 B21 T35 T37 B41"), verticais(elgin));
  TEtiquetaBematech bematech;
  EXPECT_EQ(QStringLiteral("T4 T6 T9 T12 T14 T16 B18 T29 T31 B34"), verticais(bematech));
}

// ---------------------------------------------------------------- whole jobs of the simple label

void EtiquetaSimples(TImprimeEtiqueta& impressao) {
  // Shared by the two byte tests below so that both languages print the same label: left edge 4 +
  // 1 = 5 mm, top margin 2 mm.
  TConfigEtq& cfg = impressao.ConfigEtq();
  cfg.Tipo = Simples;
  cfg.Borda = 4;
  cfg.MrgEsquerda = 1;
  cfg.MrgSuperior = 2;
  auto e = std::make_unique<TEtiqueta>();
  e->Nome = QStringLiteral("CAMISETA");
  e->Referencia = QStringLiteral("REF1");
  e->CodBarras = QStringLiteral("7891234567895");
  e->ValVenda = Currency::FromRaw(125000);
  impressao.LstEtiquetas().Add(std::move(e));
}

TEST(ImprimeEtiqueta, SimplesUmaColunaElginEmPPLA) {
  ImpressaoEmArquivo<TEtiquetaElgin> t;
  EtiquetaSimples(t.impressao);
  t.impressao.Imprimir();
  // PPLA positions are tenths of a millimetre, vertical before horizontal. The price sits at 7 + 2
  // = 9 mm and 33 + 5 = 38 mm, hence 0090 and 0380; its 8 characters are padded to 13 with five
  // blanks.
  EXPECT_BYTES_EQ(H("02 'L' 0D 02 'm' 0D 02 'Q' 0D 'H10' 0D 'D11' 0D "
                    "'122200000200050CAMISETA' 0D "
                    "'121100000600050REF1' 0D "
                    "'132200000900380     R$ 12,50' 0D "
                    "'1F330800090' '0050' '7891234567895' 0D "
                    "'Q0001' 0D 'E' 0D 02 'f220' 0D 02 'Q' 0D"),
                  t.Saida());
}

TEST(ImprimeEtiqueta, SimplesUmaColunaBematechEmEPL2) {
  ImpressaoEmArquivo<TEtiquetaBematech> t;
  EtiquetaSimples(t.impressao);
  t.impressao.SetTemperatura(12);
  t.impressao.Imprimir();
  // EPL2 positions are dots, 8 to the millimetre, horizontal first: the left edge of 5 mm is 40,
  // the price at 38 and 7 mm is 304 and 56, and the 8 mm barcode is 64 high. D12 carries the
  // temperature set above.
  EXPECT_BYTES_EQ(QByteArray("R0,0\nN\nD12\nZB\n"
                             "A40,16,0,2,2,2,N,\"CAMISETA\"\n"
                             "A40,40,0,2,1,1,N,\"REF1\"\n"
                             "A304,56,0,3,2,2,N,\"     R$ 12,50\"\n"
                             "B40,56,0,E30,3,3,64,B,\"7891234567895\"\n"
                             "P1\nN\n"),
                  t.Saida());
}

}  // namespace
