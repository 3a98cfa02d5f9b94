/*
 * Tests the IBPT table and its web queries from in-memory lines, streams and a TLS server on
 * loopback. The LeituraIBPT tests feed the same three-row table to the reader, gather refused rows
 * through OnErroImportacao, and check searches and exports against what was read. The APIIBPT
 * tests set the server's answer first, make the call, then compare both the request that arrived
 * and the fields decoded from the answer. Expected failures are compared as text, since ErroIBPT
 * turns a raised Exception into its message.
 */
#include "fiscalfiles/VOZaIBPTax.h"

#include "testsupport/Golden.h"
#include "testsupport/TestPki.h"
#include "testsupport/TlsServer.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrlQuery>

#include <gtest/gtest.h>

namespace {

// Thirteen names, the column count the reader expects of a row. The header gives neither a row nor
// an error.
const char* kCabecalhoIBPT =
    "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;vigenciainicio;vigenciafim;"
    "chave;versao;fonte";

// Three rows: two goods (one with an exception) and one LC-116 service.
QStringList TabelaIBPT() {
  // The rows differ on purpose: a quoted description with doubled quotes, & and < that XML and
  // HTML must escape, decimal points in one row and decimal commas in the next, and an apostrophe
  // in the last.
  return {QString::fromLatin1(kCabecalhoIBPT),
          QStringLiteral("22021000;;0;\"Água \"\"com gás\"\" & <sal>\";13.45;15.45;18.00;0.00;01/01/2019;30/06/2019;"
                         "A1B2C3;19.1.A;IBPT"),
          QStringLiteral("22029000;01;0;Outras bebidas;13,45;15,45;18;0;01/01/2019;30/06/2019;A1B2C3;19.1.A;IBPT"),
          QStringLiteral("0101;;2;Serviço d'água;4.2;4.2;0;2;01/01/2019;30/06/2019;A1B2C3;19.1.A;IBPT")};
}

// Gives the message of the Exception f raises, or an empty string when f returns normally.
// Exceptions outside that hierarchy pass through and fail the test.
QString ErroIBPT(const std::function<void()>& f) {
  try {
    f();
  } catch (const Exception& e) {
    return e.Message();
  }
  return {};
}

struct LeituraIBPT : ::testing::Test {
  TVOZaIBPTax t;
  QStringList erros;
  void SetUp() override {
    // Joins error and line in one string, so a single comparison shows both the message and the
    // row it was reported for.
    t.OnErroImportacao = [this](const QString& linha, const QString& erro) { erros << erro + " <" + linha + ">"; };
  }
};

TEST_F(LeituraIBPT, LinhasRuinsRelatadasESuaLinhaFicaDeFora) {
  // A header alone is not an error: AbrirTabela returns false because no row was read, and nothing
  // is reported.
  const QStringList soCabecalho{QString::fromLatin1(kCabecalhoIBPT)};
  EXPECT_FALSE(t.AbrirTabela(&soCabecalho));
  EXPECT_TRUE(erros.isEmpty());

  QStringList l = TabelaIBPT();
  // After both inserts the good rows sit at indexes 3 to 5, and the blank record appended below
  // lands at 6.
  l.insert(1, QStringLiteral("01;;0;Doze colunas;1;2;3;4;01/01/2019;30/06/2019;K;V"));
  l.insert(2, QStringLiteral("02;;X;Tipo errado;1;2;3;4;01/01/2019;30/06/2019;K;V;F"));
  l << QStringLiteral(";; ;;;;;;;;;;");
  // Refused rows do not stop the reading: the result is true because three good rows remain.
  EXPECT_TRUE(t.AbrirTabela(&l));
  ASSERT_EQ(erros.size(), 3);
  EXPECT_EQ(erros[0], QStringLiteral("Linha 1: Registro inválido, quantidade de colunas \"12\" diferente do esperado "
                                     "\"13\"! <01;;0;Doze colunas;1;2;3;4;01/01/2019;30/06/2019;K;V>"));
  EXPECT_TRUE(erros[1].startsWith(QStringLiteral("Linha 3: "))) << erros[1].toStdString();
  EXPECT_TRUE(erros[2].startsWith(QStringLiteral("Linha 6: Registro inválido, registro em branco!")));
  ASSERT_EQ(t.Itens().Count(), 3);
  EXPECT_EQ(t.Itens().Items(0).NCM, QStringLiteral("22021000"));
  EXPECT_EQ(t.Itens().Items(0).Descricao, QStringLiteral("Água \"com gás\" & <sal>"));
  // This row was written with a decimal comma, "13,45", and must give the same number as "13.45".
  EXPECT_DOUBLE_EQ(t.Itens().Items(1).FederalNacional, 13.45);
  EXPECT_EQ(t.Itens().Items(2).Tabela, TVOZaIBPTaxTabela::tabLST);
  // The table's validity, key and version come from its line 1, here the row of 12 columns: none.
  EXPECT_FALSE(t.VigenciaInicio().isValid());
}

TEST_F(LeituraIBPT, VigenciaChaveEVersaoDaPrimeiraLinhaEBuscas) {
  const QStringList l = TabelaIBPT();
  EXPECT_TRUE(t.AbrirTabela(&l));
  EXPECT_EQ(t.VigenciaInicio().date(), QDate(2019, 1, 1));
  EXPECT_EQ(t.VigenciaFim().date(), QDate(2019, 6, 30));
  EXPECT_EQ(t.ChaveArquivo(), QStringLiteral("A1B2C3"));
  EXPECT_EQ(t.VersaoArquivo(), QStringLiteral("19.1.A"));
  // Fonte is a public member the caller can write, yet reading the table fills it too.
  EXPECT_EQ(t.Fonte, QStringLiteral("IBPT"));

  // "2202" starts both goods' codes; the row returned is the first, which also has the empty
  // exception asked for.
  const TVOZaIBPTaxRegistro* r = t.Procurar(QStringLiteral("2202"), QString(), TVOZaIBPTaxTabela::tabNCM, true);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->NCM, QStringLiteral("22021000"));
  EXPECT_EQ(t.Procurar(QStringLiteral("2202"), QString(), TVOZaIBPTaxTabela::tabNCM, false), nullptr);
  // Blanks around the code are ignored, while the exception "01" has to be given to reach this
  // row.
  r = t.Procurar(QStringLiteral(" 22029000 "), QStringLiteral("01"), TVOZaIBPTaxTabela::tabNCM);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Descricao, QStringLiteral("Outras bebidas"));
  // Code 0101 exists, but as a service (table 2), so looking in the NCM table finds nothing.
  EXPECT_EQ(t.Procurar(QStringLiteral("0101"), QString(), TVOZaIBPTaxTabela::tabNCM), nullptr);

  QString ex, descricao;
  // This overload takes no table to search in; it reports the one where the code was found.
  // Starting at -1 shows that the 2 came from the search.
  int tabela = -1;
  double fn = 0, fi = 0, es = 0, mu = 0;
  EXPECT_TRUE(t.Procurar(QStringLiteral("0101"), ex, descricao, tabela, fn, fi, es, mu));
  EXPECT_EQ(tabela, 2);
  EXPECT_DOUBLE_EQ(mu, 2);
  EXPECT_FALSE(t.Procurar(QStringLiteral("9999"), ex, descricao, tabela, fn, fi, es, mu));

  // Searching before a table is opened raises an error, so a null result can only mean "not found"
  // in an opened table.
  TVOZaIBPTax vazia;
  EXPECT_EQ(ErroIBPT([&] { vazia.Procurar(QStringLiteral("1"), QString(), TVOZaIBPTaxTabela::tabNCM); }),
            QStringLiteral("Tabela de itens ainda não foi aberta!"));
  // A blank name means download, and this object holds neither lines nor a URL.
  EXPECT_EQ(ErroIBPT([&] { vazia.AbrirTabela(QString()); }),
            QStringLiteral("URL para download da tabela IBPT não foi informada!"));
  EXPECT_EQ(ErroIBPT([&] { vazia.AbrirTabela(QStringLiteral("/nao/existe.csv")); }),
            QStringLiteral("Arquivo informado \"/nao/existe.csv\" não encontrando!"));
  // The typed null selects the list overload. Its EVOZaIBPTaxArquivo reaches ErroIBPT through the
  // base class Exception.
  EXPECT_EQ(ErroIBPT([&] { vazia.AbrirTabela(static_cast<const QStringList*>(nullptr)); }),
            QStringLiteral("TStringList não pode ser vazio!"));
}

TEST_F(LeituraIBPT, CincoExportacoesIguaisAosModelos) {
  const QStringList l = TabelaIBPT();
  ASSERT_TRUE(t.AbrirTabela(&l));
  QTemporaryDir pasta;
  const struct {
    TVOZaIBPTaxExporta tipo;
    const char* modelo;
  } casos[] = {{TVOZaIBPTaxExporta::exTXT, "ibpt.txt"},
               {TVOZaIBPTaxExporta::exCSV, "ibpt.csv"},
               {TVOZaIBPTaxExporta::exDSV, "ibpt.dsv"},
               {TVOZaIBPTaxExporta::exXML, "ibpt.xml"},
               {TVOZaIBPTaxExporta::exHTML, "ibpt.html"}};
  for (const auto& c : casos) {
    // XML and HTML create their folders.
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("sub/") + QLatin1String(c.modelo));
    if (c.tipo != TVOZaIBPTaxExporta::exXML && c.tipo != TVOZaIBPTaxExporta::exHTML)
      QDir().mkpath(QFileInfo(arquivo).path());
    t.Exportar(arquivo, c.tipo);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.modelo;
    // Whole files are compared byte by byte, so a change in encoding or line endings fails here as
    // much as a change in the text.
    EXPECT_BYTES_EQ(testsupport::ReadTestData(QLatin1String(c.modelo)), f.readAll()) << c.modelo;
  }
  // A stream in the system code page, and one in UTF-8 with its byte-order mark, read alike.
  for (const QByteArray& bytes : {TextoParaAnsi(TabelaIBPT().join(QStringLiteral("\r\n"))),
                                  QByteArray("\xEF\xBB\xBF") + TabelaIBPT().join(QStringLiteral("\n")).toUtf8()}) {
    // QBuffer ignores setData once open, so the bytes go in first. The two inputs also differ in
    // line endings: CRLF, then LF.
    QBuffer b;
    b.setData(bytes);
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    TVOZaIBPTax outra;
    EXPECT_TRUE(outra.AbrirTabela(b));
    ASSERT_EQ(outra.Itens().Count(), 3);
    // The accented letters come out right only if the reader picked the proper encoding for each
    // input.
    EXPECT_EQ(outra.Itens().Items(2).Descricao, QStringLiteral("Serviço d'água"));
  }
}

// The IBPT web service and the table's download over HTTPS, on loopback.
struct APIIBPT : ::testing::Test {
  testsupport::TlsServer servidor{testsupport::TestPki::Instancia().Servidor.ArquivoCert,
                                  testsupport::TestPki::Instancia().Servidor.ArquivoChave, QString()};
  TVOZaIBPTax t;
  void SetUp() override {
    // The server's certificate comes from the test PKI, so the client needs that CA to accept the
    // connection.
    t.SetArquivoCA(testsupport::TestPki::Instancia().ArquivoCA);
    // This base address ends in "/", unlike the default one; the request targets below show that
    // the slash is not doubled.
    t.URLAPI = servidor.Url(QStringLiteral("/"));
    t.Token = QStringLiteral("tok-SEGREDO-123");
    // Punctuated here, but sent as the digits 11222333000181.
    t.CNPJEmpresa = QStringLiteral("11.222.333/0001-81");
  }
};

TEST_F(APIIBPT, ConsultaDeProdutoComAsChavesEmOrdem) {
  servidor.SetAnswer(200,
                     "{\"Codigo\":\"22021000\",\"UF\":\"SP\",\"EX\":0,\"Descricao\":\"Agua, mineral\","
                     "\"Nacional\":13.45,\"Estadual\":18,\"Importado\":15.45,\"Municipal\":0,"
                     "\"Tipo\":\"0\",\"VigenciaInicio\":\"01/01/2019\",\"VigenciaFim\":\"30/06/2019\","
                     "\"Chave\":\"A1B2C3\",\"Versao\":\"19.1.A\",\"Fonte\":\"IBPT: tabela\",\"Valor\":10.5,"
                     "\"ValorTributoNacional\":1.41,\"ValorTributoEstadual\":1.89,\"ValorTributoImportado\":1.62,"
                     "\"ValorTributoMunicipal\":0}",
                     "application/json");
  const TVOZaIBPTaxProdutoDTO d =
      t.API_ConsultarProduto(QStringLiteral("22021000"), QStringLiteral("SP"), 0, QStringLiteral("A 1"),
                             QStringLiteral("Água mineral"), QStringLiteral("UN"), 10.5, QStringLiteral("789"));
  ASSERT_EQ(servidor.Requests().size(), 1u);
  // Fixes the order of the parameters and their encoding: "Á" travels as the single byte %C1, not
  // as UTF-8's %C3%81, and a blank as %20 rather than "+".
  EXPECT_EQ(servidor.Requests()[0].target.toStdString(),
            "/api/v1/produtos?token=tok-SEGREDO-123&cnpj=11222333000181&codigo=22021000&uf=SP&ex=0&"
            "descricao=%C1gua%20mineral&unidadeMedida=UN&valor=10.5&gtin=789&codigoInterno=A%201");
  EXPECT_EQ(d.Codigo, QStringLiteral("22021000"));
  // The comma inside the quoted value must not be taken for the end of the field.
  EXPECT_EQ(d.Descricao, QStringLiteral("Agua, mineral"));
  EXPECT_DOUBLE_EQ(d.Importado, 15.45);
  EXPECT_EQ(d.VigenciaFim.date(), QDate(2019, 6, 30));
  // A ":" inside a value is an "=" after the name=value conversion.
  EXPECT_EQ(d.Fonte, QStringLiteral("IBPT= tabela"));
  // Currency's raw value counts ten-thousandths: 1.62 × 10000 = 16200.
  EXPECT_EQ(d.ValorTributoImportado, Currency::FromRaw(16200));
  EXPECT_TRUE(d.JSON.startsWith(QStringLiteral("{\"Codigo\"")));

  // Services: no "ex" and no "gtin"; "valor" with at most two decimals.
  servidor.SetAnswer(200, "{\"Codigo\":\"0101\",\"Tipo\":\"LC116\"}", "application/json");
  const TVOZaIBPTaxServicoDTO s = t.API_ConsultarServico(QStringLiteral("0101"), QStringLiteral("SP"),
                                                         QStringLiteral("Análise"), QStringLiteral("H"), 3.456);
  // Requests accumulate, so the service call is at index 1. The value 3.456 is rounded to 3.46,
  // not cut to 3.45.
  EXPECT_EQ(servidor.Requests()[1].target.toStdString(),
            "/api/v1/servicos?token=tok-SEGREDO-123&cnpj=11222333000181&codigo=0101&uf=SP&descricao=An%E1lise&"
            "unidadeMedida=H&valor=3.46");
  EXPECT_EQ(s.Tipo, QStringLiteral("LC116"));
}

TEST_F(APIIBPT, DadosQueFaltamRecusadosAntesDeQualquerPedido) {
  // The other arguments stay valid, so each message comes from the exception code or from the
  // Token and CNPJ set at that moment.
  const auto produto = [this](int ex) {
    return ErroIBPT([&] {
      t.API_ConsultarProduto(QStringLiteral("22021000"), QStringLiteral("SP"), ex, QString(), QString(), QString(), 1,
                             QString());
    });
  };
  EXPECT_EQ(produto(-1), QStringLiteral("Informe 0 quando não houver exceção ou o código da exceção."));
  // Same digits as the valid number except the final check digits, 00 in place of 81.
  t.CNPJEmpresa = QStringLiteral("11.222.333/0001-00");
  EXPECT_EQ(produto(0), QStringLiteral("CNPJ configurado é inválido."));
  // Token and CNPJ are both bad now, and the message names the token: it is checked first.
  t.Token.clear();
  EXPECT_EQ(produto(0), QStringLiteral("Token não foi configurado no componente VOZaIBPTax."));
  t.Token = QStringLiteral("x");
  // The CNPJ is still bad and the code is empty; the CNPJ is reported, so it is checked before the
  // code.
  EXPECT_EQ(ErroIBPT([&] { t.API_ConsultarServico(QString(), QStringLiteral("SP"), QString(), QString(), 1); }),
            QStringLiteral("CNPJ configurado é inválido."));
  t.CNPJEmpresa = QStringLiteral("11222333000181");
  EXPECT_EQ(ErroIBPT([&] { t.API_ConsultarServico(QString(), QStringLiteral("SP"), QString(), QString(), 1); }),
            QStringLiteral("Código NBS/LC-116 não foi informado."));
  EXPECT_EQ(servidor.Requests().size(), 0u);
  // HTTPS only.
  t.URLAPI = QStringLiteral("http://127.0.0.1:%1").arg(servidor.Port());
  // Token and CNPJ are acceptable again, leaving the http scheme as the reason for the refusal.
  // Only the presence of a message is checked, not its wording.
  EXPECT_FALSE(produto(0).isEmpty());
  EXPECT_EQ(servidor.Requests().size(), 0u);
}

TEST_F(APIIBPT, ErroDoServicoNaoMostraTokenNemCNPJ) {
  servidor.SetAnswer(500, "erro", "text/plain");
  const QString m = ErroIBPT([&] {
    t.API_ConsultarProduto(QStringLiteral("22021000"), QStringLiteral("SP"), 0, QString(), QString(), QString(), 1,
                           QString());
  });
  // Needed before the two checks below, which an empty message would pass without proving
  // anything.
  EXPECT_FALSE(m.isEmpty());
  // Looks for a piece of the token, so a message that shows only part of it fails too.
  EXPECT_FALSE(m.contains(QStringLiteral("SEGREDO"))) << m.toStdString();
  EXPECT_FALSE(m.contains(QStringLiteral("11222333000181"))) << m.toStdString();
}

TEST_F(APIIBPT, TabelaBaixadaPorHTTPS) {
  // These UTF-8 bytes carry no byte-order mark; the charset is named in the response's content
  // type.
  servidor.SetAnswer(200, TabelaIBPT().join(QStringLiteral("\r\n")).toUtf8(), "text/csv; charset=utf-8");
  t.URLDownload = servidor.Url(QStringLiteral("/TabelaIBPTaxSP.csv"));
  // The blank name leads to URLDownload because t holds no lines yet.
  EXPECT_TRUE(t.AbrirTabela(QString()));
  EXPECT_EQ(t.Itens().Count(), 3);
  EXPECT_EQ(t.Itens().Items(0).Descricao, QStringLiteral("Água \"com gás\" & <sal>"));
  // Lines already held are not fetched again.
  EXPECT_TRUE(t.AbrirTabela(QString()));
  // Still one request after two calls: the second was answered from the lines in memory.
  EXPECT_EQ(servidor.Requests().size(), 1u);
  TVOZaIBPTax outro;
  outro.URLDownload = QStringLiteral("http://127.0.0.1:%1/t.csv").arg(servidor.Port());
  EXPECT_FALSE(ErroIBPT([&] { outro.DownloadTabela(); }).isEmpty());
  EXPECT_EQ(servidor.Requests().size(), 1u);
}

}  // namespace
