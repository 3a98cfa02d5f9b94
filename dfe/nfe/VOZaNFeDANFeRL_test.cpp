// The A4 component with its report form base (a test layout stands in for
// the DANFE forms), the event report and the voiding report, read back from
// their PDFs; the two-way link between the NF-e component and its DANFE.
#include "dfe/nfe/VOZaNFeDANFeRLClass.h"

#include "dfe/nfe/VOZaNFeDAInutRL.h"
#include "dfe/nfe/VOZaNFeDANFeEventoRL.h"
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "testsupport/MensagemErro.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Returns an empty text if the program cannot be started or has not finished after 60 seconds, so
// a missing tool shows up as a failed text comparison. The exit code is not looked at.
QString SaidaDoPrograma(const QString& programa, const QStringList& argumentos) {
  QProcess p;
  p.start(programa, argumentos);
  if (!p.waitForFinished(60000)) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

// 44 digits: 25 up to the series, then the note number in nine digits (000001234), then ten more.
// PreencherNota cuts the key at these places, and the event tests expect the 1234 and the 05/19 it
// contains.
const QString kChave = QStringLiteral("35190512345678000195550010000012341000012349");

// A layout of one title and one 500-pixel band per item (two a page), with
// the page number in the footer.
class TfrlDANFeTeste : public TfrlDANFeRL {
 public:
  // The lambdas read fpNFe only when a band is drawn or its rows are counted, so the form can be
  // built before it has a note.
  TfrlDANFeTeste() {
    RLNFe.AdicionarBanda(QStringLiteral("titulo"), btTitulo, [this](TRLPintor& p, int) {
      p.Rotulo(QStringLiteral("DANFE ") + QString::number(fpNFe->Ide.nNF), TRLPintor::Fonte(QStringLiteral("Arial"), 9));
    });
    TRLBand& d = RLNFe.AdicionarBanda(QStringLiteral("itens"), btDetalhe, [this](TRLPintor& p, int i) {
      p.Rotulo(fpNFe->Det[i].Prod.xProd, TRLPintor::Fonte(QStringLiteral("Arial"), 9));
    });
    // The page counts expected below rest on this height: three items need two pages, one item
    // needs one.
    d.Altura = 500;
    d.Registros = [this] { return fpNFe->Det.Count(); };
    RLNFe.AdicionarBanda(QStringLiteral("rodape"), btRodapePagina, [](TRLPintor& p, int) {
      p.Rotulo(QStringLiteral("Folha %1/%2").arg(p.Pagina).arg(p.TotalPaginas), TRLPintor::Fonte(QStringLiteral("Arial"), 9));
    });
  }
  // Has the signature that RegistrarLayout and SalvarPDF take, so the tests can pass it in place
  // of a real layout.
  static std::unique_ptr<TfrlDANFeRL> Criar() { return std::make_unique<TfrlDANFeTeste>(); }
};

// Stands in for the printer and keeps what it is given. Trabalhos grows by one title per job,
// while Paginas holds the pages of the last job only.
class SaidaTeste : public TRLSaida {
 public:
  void Imprimir(const TRLReport& r, const QList<TRLPaginaPreparada>& p) override {
    Trabalhos << r.Titulo;
    Paginas = p;
  }
  // A preview is recorded like a print, so the tests need not tell the two apart.
  void Visualizar(const TRLReport& r, const QList<TRLPaginaPreparada>& p) override { Imprimir(r, p); }
  QStringList Trabalhos;
  QList<TRLPaginaPreparada> Paginas;
};

void PreencherNota(TNFe& n, int nNF, int itens) {
  // Puts the number into the key: 604 becomes 000000604 between the first 25 and the last 10
  // digits, which stay as they are. With 1234 the result is kChave itself.
  const QString chave = kChave.left(25) + NumeroComZeros(nNF, 9) + kChave.mid(34);
  n.infNFe.ID = QStringLiteral("NFe") + chave;
  n.Ide.nNF = nNF;
  n.Ide.modelo = 55;
  n.Ide.dEmi = QDateTime(QDate(2019, 5, 20), QTime(9, 0));
  n.Emit.CNPJCPF = QStringLiteral("12345678000195");
  n.Emit.xNome = QStringLiteral("Emitente Teste Ltda");
  n.Dest.CNPJCPF = QStringLiteral("98765432000198");
  // The characters &, < and > are there on purpose: the metadata test checks that they come out
  // escaped.
  n.Dest.xNome = QStringLiteral("Destinatário & Filhos <Ltda>");
  n.Total.ICMSTot.vNF = Currency::FromString(QStringLiteral("1234.5"));
  for (int i = 0; i < itens; ++i) n.Det.New().Prod.xProd = QStringLiteral("produto %1 da nota %2").arg(i + 1).arg(nNF);
}

// Links a DANFE component to an NF-e component and sends its print jobs to saida and its files to
// a temporary folder that is removed with the fixture.
class DANFeRL : public ::testing::Test {
 protected:
  void SetUp() override {
    // The layout and the output are registered on the classes, not on this fixture's objects.
    // TearDown has to take both back, or a later test would reach a destroyed SaidaTeste.
    TVOZaNFeDANFeRL::RegistrarLayout(tiRetrato, &TfrlDANFeTeste::Criar);
    TRLReport::RegistrarSaida(&saida);
    danfe.SetVOZaNFe(&nfe);
    danfe.SetPathPDF(dir.path());
    danfe.MostraPreview = false;
  }
  void TearDown() override {
    TVOZaNFeDANFeRL::RegistrarLayout(tiRetrato, nullptr);
    TRLReport::RegistrarSaida(nullptr);
  }
  // Returns the note held by the component, so changes made through the reference show in what is
  // printed.
  TNFe& Carregar(int nNF, int itens) {
    TNFe& n = nfe.NotasFiscais().Add().NFe();
    PreencherNota(n, nNF, itens);
    return n;
  }
  QString Texto(const QString& pdf) {
    // The final "-" sends the text to standard output, where SaidaDoPrograma reads it; -layout
    // keeps the columns side by side.
    return SaidaDoPrograma(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  }
  QStringList Linhas(const QString& pdf) {
    QStringList r;
    // Trims each line and reduces runs of blanks to one, so comparisons do not depend on the
    // column spacing of pdftotext.
    for (const QString& l : Texto(pdf).split(QLatin1Char('\n'))) r << l.simplified();
    return r;
  }
  // Draws the first page at 300 dpi and lets zbarimg read it, one "type:data" entry per code. With
  // -singlefile the image is named pagina.png without a page number, which the next call relies
  // on; each call overwrites it.
  QStringList Codigos(const QString& pdf) {
    const QString png = dir.filePath(QStringLiteral("pagina"));
    SaidaDoPrograma(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                                QStringLiteral("-singlefile"), pdf, png});
    return SaidaDoPrograma(QStringLiteral("zbarimg"), {QStringLiteral("-q"), png + QStringLiteral(".png")})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  QTemporaryDir dir;
  SaidaTeste saida;
  TVOZaNFe nfe;
  TVOZaNFeDANFeRL danfe;
};

// Three notes go into one job, yet the numbering and the total start again with each: 3, 1 and 4
// items at two a page give 2, 1 and 2 pages.
TEST_F(DANFeRL, TresNotasUmTrabalhoComPaginasRecomecando) {
  Carregar(1, 3);
  Carregar(2, 1);
  Carregar(3, 4);
  danfe.SetTipoDANFE(tiNFCe);  // any type but landscape and simplified: the portrait form
  danfe.ImprimirDANFE(nullptr);
  // One title means one job; with a job per note, Paginas would hold the last note's pages only.
  EXPECT_EQ(1, saida.Trabalhos.size());
  QList<int> numeros;
  QStringList rodapes;
  for (const TRLPaginaPreparada& p : saida.Paginas) {
    numeros << p.Numero;
    for (const TRLItem& i : p.Itens)
      if (i.Texto.startsWith(QStringLiteral("Folha"))) rodapes << i.Texto;
  }
  EXPECT_EQ((QList<int>{1, 2, 1, 1, 2}), numeros);
  EXPECT_EQ((QStringList{"Folha 1/2", "Folha 2/2", "Folha 1/1", "Folha 1/2", "Folha 2/2"}), rodapes);
}

TEST_F(DANFeRL, DoisPDFsDeixamDoisNomesEUmCRLF) {
  Carregar(604, 1);
  Carregar(605, 1);
  // A null note prints every loaded one, here 604 and 605, into a file each.
  danfe.ImprimirDANFEPDF(nullptr);
  const QString a = dir.path() + QLatin1Char('/') + SomenteNumeros(nfe.NotasFiscais().Items(0).NFe().infNFe.ID) +
                    QStringLiteral("-nfe.pdf");
  const QString b = dir.path() + QLatin1Char('/') + SomenteNumeros(nfe.NotasFiscais().Items(1).NFe().infNFe.ID) +
                    QStringLiteral("-nfe.pdf");
  // ArquivoPDF lists both names in the order of the notes, with a line break between them and none
  // at the end.
  EXPECT_EQ(a + QStringLiteral("\r\n") + b, danfe.ArquivoPDF());
  EXPECT_TRUE(QFile::exists(a) && QFile::exists(b));
  const QString info = SaidaDoPrograma(QStringLiteral("pdfinfo"), {a});
  EXPECT_TRUE(info.contains(QStringLiteral("DANFE - Nota fiscal nº 000.000.604"))) << info.toStdString();
  // The metadata is XML, so the recipient's name must appear with its special characters as
  // entities.
  const QString meta = SaidaDoPrograma(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), a});
  EXPECT_TRUE(meta.contains(QStringLiteral("Destinatário &amp; Filhos &lt;Ltda&gt;; CNPJ: 98765432000198; Valor total: "
                                           "1.234,50")))
      << meta.toStdString();
  EXPECT_EQ(QStringLiteral("Erro ao gerar PDF. Arquivo não informado"),
            testsupport::MensagemErro(
                [&] { TfrlDANFeRL::SalvarPDF(&TfrlDANFeTeste::Criar, danfe, nfe.NotasFiscais().Items(0).NFe(), QString()); }));
}

// ExibeEAN holds only in landscape: changing to portrait clears it, and setting it while in
// portrait has no effect.
TEST_F(DANFeRL, AjustesErrosELayoutAusente) {
  danfe.SetTipoDANFE(tiPaisagem);
  danfe.SetExibeEAN(true);
  EXPECT_TRUE(danfe.ExibeEAN());
  danfe.SetTipoDANFE(tiRetrato);
  EXPECT_FALSE(danfe.ExibeEAN());
  danfe.SetExibeEAN(true);
  EXPECT_FALSE(danfe.ExibeEAN());
  EXPECT_EQ(QStringLiteral("ImprimirDANFEResumido não implementado em: TVOZaNFeDANFeRL"),
            testsupport::MensagemErro([&] { danfe.ImprimirDANFEResumido(nullptr); }));
  Carregar(1, 1);
  // SetUp registers a portrait layout only, so a simplified print must stop with a message about
  // the layout.
  danfe.SetTipoDANFE(tiSimplificado);
  EXPECT_EQ(QStringLiteral("Layout de DANFE simplificado não disponível nesta estação."),
            testsupport::MensagemErro([&] { danfe.ImprimirDANFE(nullptr); }));
  // Cancelada lasts only for the print.
  danfe.SetTipoDANFE(tiRetrato);
  danfe.ImprimirDANFECancelado(nullptr);
  EXPECT_FALSE(danfe.Cancelada);
}

TEST_F(DANFeRL, InserirLinhasAteOFimDoTexto) {
  TfrlDANFeTeste f;
  f.DefinirLimites(tiRetrato);
  EXPECT_EQ(81, f.fpLimiteCaracteresLinha);
  QStringList memo;
  // The line break turns into a semicolon that stays at the end of the first line; the last line
  // gets none.
  f.InserirLinhas(QStringLiteral("Primeira frase curta.\r\nSegunda frase curta."), 81, memo);
  EXPECT_EQ((QStringList{"Primeira frase curta.;", "Segunda frase curta."}), memo);
  // Forty taxpayer notes, one per line: none is lost.
  TNFe n;
  for (int i = 1; i <= 40; ++i) {
    auto& o = n.InfAdic.obsCont.New();
    o.xCampo = QStringLiteral("c%1").arg(i);
    o.xTexto = QStringLiteral("v%1").arg(i);
  }
  memo.clear();
  f.InserirLinhas(danfe.ManterInfContr(n), 81, memo);
  ASSERT_EQ(40, memo.size());  // the closing blank of "; " adds no line
  EXPECT_EQ(QStringLiteral("c40: v40;"), memo[39]);
  // A long text without breaks wraps at blanks.
  memo.clear();
  // 30 + 1 + 60 = 91 characters do not fit in 81, so the text breaks at its only blank, which
  // stays on the first line.
  f.InserirLinhas(QString(30, QLatin1Char('x')) + QLatin1Char(' ') + QString(60, QLatin1Char('y')), 81, memo);
  EXPECT_EQ((QStringList{QString(30, QLatin1Char('x')) + QLatin1Char(' '), QString(60, QLatin1Char('y'))}), memo);
}

// Either side may set the link, and both must agree afterwards. Giving nfe another DANFE clears
// the old one's pointer, and moving outro to nfe2 leaves nfe with none.
TEST_F(DANFeRL, LigacaoNosDoisSentidos) {
  EXPECT_EQ(&danfe, nfe.DANFE());
  TVOZaNFeDANFeRL outro;
  nfe.SetDANFE(&outro);
  EXPECT_EQ(&outro, nfe.DANFE());
  EXPECT_EQ(&nfe, outro.VOZaNFe());
  EXPECT_EQ(nullptr, danfe.VOZaNFe());
  TVOZaNFe nfe2;
  outro.SetVOZaNFe(&nfe2);
  EXPECT_EQ(nullptr, nfe.DANFE());
  EXPECT_EQ(&outro, nfe2.DANFE());
  {
    // The component dies at the end of this block, and its destructor must clear the pointer nfe
    // holds to it.
    auto curto = std::make_unique<TVOZaNFeDANFeRL>();
    nfe.SetDANFE(curto.get());
    EXPECT_EQ(&nfe, curto->VOZaNFe());
  }
  EXPECT_EQ(nullptr, nfe.DANFE());
}

// ---- events ----

class EventoRL : public DANFeRL {
 protected:
  // Adds a correction letter for kChave without loading a note. The semicolons in xCorrecao mark
  // where the printed text has to break.
  pcnEventoNFe::TInfEventoCollectionItem& CCe() {
    auto& e = nfe.EventoNFe().Evento.New();
    e.InfEvento.chNFe = kChave;
    e.InfEvento.tpEvento = teCCe;
    e.InfEvento.nSeqEvento = 1;
    e.InfEvento.versaoEvento = QStringLiteral("1.00");
    e.InfEvento.tpAmb = taHomologacao;
    e.InfEvento.dhEvento = QDateTime(QDate(2019, 5, 21), QTime(10, 0));
    // The digits are 110110, the 44 of the key and the sequence 01, 52 in all; the PDF takes its
    // name from them.
    e.InfEvento.id = QStringLiteral("ID110110") + kChave + QStringLiteral("01");
    e.InfEvento.detEvento.xCorrecao = QStringLiteral("Onde se lê caixa;leia-se pacote;peso 2 kg");
    e.InfEvento.detEvento.SetxCondUso(QString());
    e.RetInfEvento.cStat = 135;
    e.RetInfEvento.xMotivo = QStringLiteral("Evento registrado e vinculado a NF-e");
    e.RetInfEvento.nProt = QStringLiteral("135190000099999");
    return e;
  }
};

// With no note loaded, number and month can only come from the event's key, and the issuer and
// recipient boxes must be absent.
TEST_F(EventoRL, CartaDeCorrecaoSemNota) {
  CCe();
  danfe.ImprimirEVENTOPDF(nullptr);
  const QString arquivo = dir.path() + QLatin1Char('/') + QStringLiteral("110110") + kChave + QStringLiteral("01") +
                          QStringLiteral("-procEventoNFe.pdf");
  EXPECT_EQ(52, SomenteNumeros(nfe.EventoNFe().Evento[0].InfEvento.id).size());
  EXPECT_EQ(arquivo, danfe.ArquivoPDF());
  const QStringList linhas = Linhas(arquivo);
  const QString texto = linhas.join(QLatin1Char('\n'));
  EXPECT_TRUE(texto.contains(QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("05/19")));
  EXPECT_TRUE(texto.contains(QStringLiteral("000.001.234")));
  EXPECT_TRUE(texto.contains(QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL")));
  EXPECT_TRUE(texto.contains(QStringLiteral("135 - Evento registrado e vinculado a NF-e")));
  EXPECT_FALSE(texto.contains(QStringLiteral("EMITENTE")));
  EXPECT_FALSE(texto.contains(QStringLiteral("DESTINATÁRIO / REMETENTE")));
  EXPECT_FALSE(texto.contains(QStringLiteral("JUSTIFICATIVA")));
  // The correction's three parts on three lines.
  for (const char* t : {"Onde se lê caixa", "leia-se pacote", "peso 2 kg"})
    EXPECT_TRUE(linhas.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
  // Each numbered condition starts a line of its own.
  for (const char* t : {"I - ", "II - ", "III - "}) {
    bool achou = false;
    // Tests the start of the line because "I - " also occurs inside "II - " and "III - ", where a
    // plain search would find it.
    for (const QString& l : linhas) achou = achou || l.startsWith(QString::fromUtf8(t));
    EXPECT_TRUE(achou) << t << "\n" << texto.toStdString();
  }
  EXPECT_TRUE(Codigos(arquivo).contains(QStringLiteral("CODE-128:") + kChave)) << Codigos(arquivo).join(' ').toStdString();
  // Without a note the filter's own document information stays.
  EXPECT_FALSE(SaidaDoPrograma(QStringLiteral("pdfinfo"), {arquivo}).contains(QStringLiteral("Evento - Nota fiscal")));
}

// Number 1234 rebuilds kChave, so the event finds its note and the report gains the issuer's box
// and a document title.
TEST_F(EventoRL, CartaDeCorrecaoComANotaDaMesmaChave) {
  CCe();
  TNFe& n = Carregar(1234, 1);
  // If the keys differed, the checks below would fail for a reason that has nothing to do with the
  // report.
  ASSERT_EQ(kChave, SomenteNumeros(n.infNFe.ID));
  danfe.ImprimirEVENTOPDF(nullptr);
  const QString texto = Texto(danfe.ArquivoPDF());
  EXPECT_TRUE(texto.contains(QStringLiteral("EMITENTE")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Emitente Teste Ltda")));
  const QString info = SaidaDoPrograma(QStringLiteral("pdfinfo"), {danfe.ArquivoPDF()});
  EXPECT_TRUE(info.contains(QStringLiteral("Evento - Nota fiscal nº 000.001.234"))) << info.toStdString();
}

// ---- voiding ----

TEST_F(DANFeRL, InutilizacaoDe10a15) {
  // The voiding report reads the component's InutNFe, so no note is loaded here.
  TinutNFe& inut = nfe.InutNFe();
  inut.ID = QStringLiteral("ID351912345678000195550010000000100000000015");
  TRetInutNFe& r = inut.RetInutNFe;
  r.cUF = 35;
  r.ano = 19;
  r.Modelo = 55;
  r.Serie = 1;
  // First and last number of the voided range, expected on paper as "10 a 15".
  r.nNFIni = 10;
  r.nNFFin = 15;
  r.cStat = 102;
  r.xMotivo = QStringLiteral("Inutilização de número homologado");
  r.xJust = QStringLiteral("Falha no sistema de emissão; números pulados");
  r.nProt = QStringLiteral("135190000077777");
  r.dhRecbto = QDateTime(QDate(2019, 5, 22), QTime(8, 15, 0));
  // With the system name empty, the user's name has to stand in exactly one line of the report.
  danfe.Sistema.clear();
  danfe.Usuario = QStringLiteral("maria");
  danfe.ImprimirINUTILIZACAOPDF(nullptr);
  const QString arquivo = dir.path() + QLatin1Char('/') + SomenteNumeros(inut.ID) + QStringLiteral("-procInutNFe.pdf");
  EXPECT_EQ(arquivo, danfe.ArquivoPDF());
  const QString texto = Texto(arquivo);
  for (const char* t : {"INUTILIZAÇÃO DE NUMERAÇÃO DA NF-E", "10 a 15", "102 - Inutilização de número homologado",
                        "135190000077777 22/05/2019 08:15:00", "Falha no sistema de emissão; números pulados",
                        "DATA E HORA DA IMPRESSÃO: "})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
  // Sistema empty: the user name alone.
  EXPECT_TRUE(Linhas(arquivo).filter(QStringLiteral("maria")).size() == 1);
}

}  // namespace
