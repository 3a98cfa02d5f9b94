// Label printing from the settings of group "Etiqueta": the bytes each
// printer model gets at a file port for each layout and column count,
// worked out by hand from the layouts, the last print date, and the
// settings that are refused before anything is sent.
#include "core/UFuncoesBanco.h"
#include "devices/VOZaDevice.h"
#include "devices/uImpressaoEtiquetas.h"
#include "testsupport/Golden.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

#include <QtCore/QDate>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

const char kEAN[] = "7891234567895";

class ImpressaoEtiquetas : public testsupport::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    QSqlDatabase db = connection();
    testsupport::Exec(db,
                      "CREATE TABLE IF NOT EXISTS configuracoes (grupo varchar(50) NOT NULL, chave varchar(50) NOT "
                      "NULL, valor varchar(500) NOT NULL, PRIMARY KEY (grupo, chave))");
  }
  void SetUp() override {
    DatabaseTest::SetUp();
    db_ = connection();
    testsupport::Exec(db_, "DELETE FROM configuracoes");
    DefinirPastaSaidaPadrao(dir.path());
    Config("porta", "etiqueta.txt");
  }
  void TearDown() override { DefinirPastaSaidaPadrao(QString()); }
  void Config(const char* chave, const QString& valor) {
    SetConfig(QStringLiteral("Etiqueta"), QString::fromLatin1(chave), valor, true, db_);
  }
  QByteArray Saida() const {
    QFile f(dir.filePath(QStringLiteral("etiqueta.txt")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static TItemImpressao Cafe(int qtde) {
    TItemImpressao i;
    i.idProduto = 42;
    i.codBarras = QString::fromLatin1(kEAN);
    i.nome = QStringLiteral("CAFE TORRADO 500G");
    i.referencia = QStringLiteral("REF-01");
    i.valVenda = Currency::FromRaw(125000);
    i.Qtde = qtde;
    return i;
  }
  QString Ultima() {
    return GetConfig(QStringLiteral("Etiqueta"), QStringLiteral("UltimaAtualizacao"), QStringLiteral("nenhuma"), db_)
        .toString();
  }

  QSqlDatabase db_;
  QTemporaryDir dir;
};

// PPLA, ZPL II and EPL2 jobs: the opening lines, the elements, the closing lines.
QByteArray Ppla(const QByteArray& elementos) {
  return "\x02L\r\x02m\r\x02Q\rH10\rD11\r" + elementos + "Q0001\rE\r\x02" "f820\r\x02Q\r";
}
QByteArray Zpl(const QByteArray& elementos) { return "^XA\r\n^MCY\r\n~SD10\r\n^PON\r\n" + elementos + "^PQ1\r\n^XZ\r\n^PH\r\n^MCY\r\n"; }
QByteArray Epl2(const QByteArray& elementos) { return "R0,0\nN\nD10\nZB\n" + elementos + "P1\nN\n"; }

// The upright ZPL II clothing tag starting at x dots (the barcodes 2 mm, 16 dots, further right).
QByteArray RoupaZpl(int x) {
  const QByteArray a = QByteArray::number(x), b = QByteArray::number(x + 16);
  return "^FO" + a + ",64^A0N,30,25^FDCAFE TORRADO 500G^FS\r\n" + "^FO" + a + ",88^A0N,30,25^FD^FS\r\n" + "^FO" + a +
         ",112^A0N,30,25^FDREF-01^FS\r\n" + "^FO" + a + ",136^A0N,30,25^FD^FS\r\n" + "^FO" + a +
         ",160^A0N,30,25^FDR$ 12,50^FS\r\n" + "^FO" + b + ",184^BEN,40,Y,N^FD7891234567895^FS\r\n" + "^FO" + a +
         ",264^A0N,30,25^FDCAFE TORRADO 500G^FS\r\n" + "^FO" + a + ",288^A0N,30,25^FDR$ 12,50^FS\r\n" + "^FO" + b +
         ",312^BEN,40,Y,N^FD7891234567895^FS\r\n";
}

// The inverted PPLA clothing tag at x (tenths of a millimetre, four digits).
QByteArray RoupaPplaInvertida(const char* x) {
  const QByteArray h(x);
  return "3212000" "0010" + h + "CAFE TORRADO 500G\r" + "3212000" "0040" + h + "\r" + "3211000" "0070" + h +
         "REF-01\r" + "3211000" "0100" + h + "\r" + "3212000" "0130" + h + "R$ 12,50\r" + "3F22080" "0240" + h +
         "7891234567895\r" + "3212000" "0370" + h + "CAFE TORRADO 500G\r" + "3212000" "0420" + h + "R$ 12,50\r" +
         "3F22080" "0530" + h + "7891234567895\r";
}

struct Caso {
  const char* nome;
  int modelo;
  int tipo;
  int colunas;
  bool inverter;
  int copias;
  QByteArray esperado;
  bool gravaData;
  const char* nomeProduto = "CAFE TORRADO 500G";
};

TEST_F(ImpressaoEtiquetas, CadaModeloLayoutEColunasDaOsBytesCalculados) {
  const Caso casos[] = {
      // PPLA, one column, A 20, mS 1: the name at 19, the reference at 16, the price at 8, the barcode at 3.
      {"PPLA simples 1 coluna", 1, 1, 1, false, 1,
       Ppla("1222000" "01900050" "'CAFE TORRADO 500G'\r"
            "1211000" "01600050" "REF-01\r"
            "1322000" "00800550" "  R$ 12,50\r"
            "1F33080" "00300050" "7891234567895\r"),
       true},
      // PPLB (the EPL2 language in millimetres), two columns at 5 and 35 mm.
      {"PPLB simples 2 colunas", 2, 1, 2, false, 2,
       Epl2("A40,8,0,2,1,2,N,\"CAFE TORRADO 500G\"\nA40,40,0,2,1,2,N,\"\"\nA40,72,0,2,2,1,N,\"R$ 12,50\"\n"
            "B40,96,0,E30,2,2,64,B,\"7891234567895\"\n"
            "A280,8,0,2,1,2,N,\"CAFE TORRADO 500G\"\nA280,40,0,2,1,2,N,\"\"\nA280,72,0,2,2,1,N,\"R$ 12,50\"\n"
            "B280,96,0,E30,2,2,64,B,\"7891234567895\"\n"),
       true},
      // ZPL II three-column clothing tags, L 20 after the two-thirds cut: 4, 25 and 46 mm.
      {"ZPL II roupa 3 colunas", 3, 2, 3, false, 3, Zpl(RoupaZpl(32) + RoupaZpl(200) + RoupaZpl(368)), true},
      // PPLA inverted clothing tags, L 30, b 4, mE 1, I 3: 91, 59 and 27 mm.
      {"PPLA roupa invertida 3 colunas", 1, 2, 3, true, 3,
       Ppla(RoupaPplaInvertida("0910") + RoupaPplaInvertida("0590") + RoupaPplaInvertida("0270")), true},
      // EPL2 works on tenths of a millimetre: X0 = 40 + 10, the price 460 further right.
      {"EPL2 simples 1 coluna", 4, 1, 1, false, 1,
       Epl2("A40,8,0,2,2,2,N,\"CAFE TORRADO 500G\"\nA40,36,0,3,2,1,N,\"REF-01\"\nA280,76,0,3,3,2,N,\"R$\"\n"
            "A408,56,0,3,4,5,N,\"12,50\"\nB40,64,0,E30,2,2,72,B,\"7891234567895\"\n"),
       true},
      // ZPL II inverted clothing tag, one copy in a row of three (the row goes out partly filled); a
      // name of 25 characters: its line 21-40 is 15 blanks and characters 21 to 25, line 1-20 has no blank.
      {"ZPL II roupa invertida", 3, 2, 3, true, 1,
       Zpl("^FO32,32^BEI,40,Y,N^FD7891234567895^FS\r\n"
           "^FO32,72^A0I,30,25^FDR$ 12,50^FS\r\n"
           "^FO32,88^A0I,30,25^FDCAMISETA ALGODAO BRA^FS\r\n"
           "^FO32,168^BEI,40,Y,N^FD7891234567895^FS\r\n"
           "^FO32,208^A0I,30,25^FDR$ 12,50^FS\r\n"
           "^FO32,232^A0I,30,25^FD                    ^FS\r\n"
           "^FO32,256^A0I,30,25^FD              REF-01^FS\r\n"
           "^FO32,280^A0I,30,25^FD               NCA M^FS\r\n"
           "^FO32,304^A0I,30,25^FDCAMISETA ALGODAO BRA^FS\r\n"),
       true, "CAMISETA ALGODAO BRANCA M"},
      // ELGIN: the vendor layout in PPLA, no last print date.
      {"Elgin simples 1 coluna", 5, 1, 1, false, 1,
       Ppla("1222000" "00100050" "CAFE TORRADO 500G\r"
            "1211000" "00500050" "REF-01\r"
            "1322000" "00800380" "     R$ 12,50\r"
            "1F33080" "00800050" "7891234567895\r"),
       false},
      // BEMATECH: the vendor layout in EPL2 (millimetres).
      {"Bematech simples 1 coluna", 6, 1, 1, false, 1,
       Epl2("A40,8,0,2,2,2,N,\"CAFE TORRADO 500G\"\nA40,32,0,2,1,1,N,\"REF-01\"\nA304,48,0,3,2,2,N,\"     R$ 12,50\"\n"
            "B40,48,0,E30,3,3,64,B,\"7891234567895\"\n"),
       false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    testsupport::Exec(db_, "DELETE FROM configuracoes");
    QFile::remove(dir.filePath(QStringLiteral("etiqueta.txt")));
    Config("porta", QStringLiteral("etiqueta.txt"));
    Config("modelo", QString::number(c.modelo));
    Config("tipo", QString::number(c.tipo));
    Config("qtdeColunas", QString::number(c.colunas));
    Config("inverter", c.inverter ? QStringLiteral("True") : QStringLiteral("False"));
    Config("borda", QStringLiteral("4"));
    Config("margemEsquerda", QStringLiteral("1"));
    Config("margemSuperior", QStringLiteral("1"));
    Config("largura", QStringLiteral("30"));
    Config("altura", QStringLiteral("20"));
    Config("intervalo", QStringLiteral("3"));
    {
      TImpressaoEtiquetas impressao(db_);
      TItemImpressao item = Cafe(c.copias);
      item.nome = QString::fromLatin1(c.nomeProduto);
      const TReturnBoolean r = impressao.ImprimirEtiquetas({item}, QStringLiteral("LOJA"), QString());
      EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
    }
    EXPECT_BYTES_EQ(c.esperado, Saida());
    EXPECT_EQ(c.gravaData ? QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("nenhuma"),
              Ultima());
  }
}

TEST_F(ImpressaoEtiquetas, ModeloSemLinguagemRecusaOPrimeiroElementoENadaSai) {
  Config("modelo", QStringLiteral("0"));
  Config("tipo", QStringLiteral("1"));
  Config("qtdeColunas", QStringLiteral("1"));
  TImpressaoEtiquetas impressao(db_);
  try {
    impressao.ImprimirEtiquetas({Cafe(1)}, QString(), QString());
    ADD_FAILURE() << "sem erro";
  } catch (const Exception& e) {
    EXPECT_EQ(QStringLiteral("Metodo: ComandoImprimirTexto não implementada em: Não Definida"), e.Message());
  }
  EXPECT_TRUE(Saida().isEmpty());
  EXPECT_EQ(QStringLiteral("nenhuma"), Ultima());
}

TEST_F(ImpressaoEtiquetas, ConfiguracoesForaDosLimitesSaoRecusadasAntesDeEnviar) {
  struct Recusa {
    const char* chave;
    const char* valor;
    const char* trecho;
  };
  const Recusa recusas[] = {{"modelo", "7", "O modelo de impressora de etiquetas configurado (7) não existe."},
                            {"modelo", "x", "\"modelo\" guarda \"x\", que não é um número."},
                            {"qtdeColunas", "0", "A quantidade de colunas configurada (0) não é válida."},
                            {"qtdeColunas", "4", "A quantidade de colunas configurada (4) não é válida."}};
  for (const Recusa& r : recusas) {
    SCOPED_TRACE(r.valor);
    testsupport::Exec(db_, "DELETE FROM configuracoes");
    Config("porta", QStringLiteral("etiqueta.txt"));
    Config(r.chave, QString::fromLatin1(r.valor));
    TImpressaoEtiquetas impressao(db_);
    try {
      impressao.ImprimirEtiquetas({Cafe(1)}, QString(), QString());
      ADD_FAILURE() << "sem erro";
    } catch (const Exception& e) {
      EXPECT_TRUE(e.Message().contains(QString::fromUtf8(r.trecho))) << e.Message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("etiqueta.txt"))));
  }
}

TEST_F(ImpressaoEtiquetas, PortaForaDaPastaDoDispositivoERecusada) {
  Config("modelo", QStringLiteral("1"));
  Config("qtdeColunas", QStringLiteral("1"));
  Config("porta", QStringLiteral("../fora.txt"));
  TImpressaoEtiquetas impressao(db_);
  EXPECT_THROW(impressao.ImprimirEtiquetas({Cafe(1)}, QString(), QString()), std::exception);
  QDir acima(dir.path());
  acima.cdUp();
  EXPECT_FALSE(QFile::exists(acima.filePath(QStringLiteral("fora.txt"))));
  EXPECT_EQ(QStringLiteral("nenhuma"), Ultima());
}

TEST_F(ImpressaoEtiquetas, CopiasAlemDoLimiteDeUmaEtiquetaNaoSePerdem) {
  // 32769 copies fit no 16-bit count: they go as labels of 32767 and 2, laid out alike.
  Config("modelo", QStringLiteral("6"));
  Config("tipo", QStringLiteral("0"));
  Config("qtdeColunas", QStringLiteral("1"));
  TImpressaoEtiquetas impressao(db_);
  impressao.ImprimirEtiquetas({Cafe(32769)}, QString(), QString());
  EXPECT_EQ(32769, Saida().count("P1\n"));
}

TEST_F(ImpressaoEtiquetas, FiltroLigaGrupoEDataComoParametros) {
  SetConfig(QStringLiteral("Etiqueta"), QStringLiteral("UltimaAtualizacao"), QStringLiteral("10/12/2026"), true, db_);
  TImpressaoEtiquetas impressao(db_);
  const auto grupo = TImpressaoEtiquetas::CodigoGrupo(3, QStringLiteral("[12] Bebidas"));
  const TImpressaoEtiquetas::TFiltro f = impressao.FiltroProdutos(grupo, true);
  EXPECT_EQ(QStringLiteral("p.status = \"A\" AND p.idGrupoProduto = :etqGrupo AND p.dtAtualizacao > :etqAtualizacao"),
            f.Condicao);
  EXPECT_EQ(12, f.Parametros.value(QStringLiteral("etqGrupo")).toInt());
  EXPECT_EQ(QDate(2026, 12, 10), f.Parametros.value(QStringLiteral("etqAtualizacao")).toDate());
  EXPECT_EQ(QStringLiteral("p.status = \"A\""), impressao.FiltroProdutos(std::nullopt, false).Condicao);
  EXPECT_FALSE(TImpressaoEtiquetas::CodigoGrupo(0, QStringLiteral("- Todos")).has_value());
  // The lookup's search: the checked group code as a literal, the user's text only at the markers.
  const QStringList busca = TImpressaoEtiquetas::SQLBusca(12);
  EXPECT_EQ(QStringLiteral("  AND p.idGrupoProduto= '12'"), busca[11]);
  EXPECT_EQ(7, busca.join(QLatin1Char('\n')).count(QStringLiteral("LIKE \"%%\"")));
  EXPECT_EQ(busca.size() - 1, TImpressaoEtiquetas::SQLBusca(std::nullopt).size());
  EXPECT_THROW(TImpressaoEtiquetas::CodigoGrupo(2, QStringLiteral("[1 OR 1=1] X")), Exception);
  // Nothing stored: yesterday.
  testsupport::Exec(db_, "DELETE FROM configuracoes");
  EXPECT_EQ(QDate::currentDate().addDays(-1), impressao.UltimaAtualizacao());
}

TEST_F(ImpressaoEtiquetas, LinhasA4RepetemCadaProdutoPelaQuantidade) {
  TItemImpressao a = Cafe(2), b = Cafe(0), c = Cafe(1);
  b.idProduto = 7;
  c.idProduto = 9;
  const QList<TItemImpressao> l = TImpressaoEtiquetas::LinhasA4({a, b, c});
  ASSERT_EQ(3, l.size());
  EXPECT_EQ(42, l[0].idProduto);
  EXPECT_EQ(42, l[1].idProduto);
  EXPECT_EQ(9, l[2].idProduto);
  for (const TItemImpressao& i : l) EXPECT_EQ(1, i.Qtde);
}

}  // namespace
