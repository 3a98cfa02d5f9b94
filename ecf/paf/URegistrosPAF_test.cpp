// The PAF register file and the technical-index file on a seeded day of the
// test server, compared byte for byte with files laid out by hand; the
// register file signed and its EAD checked by openssl.
#include "ecf/UInfoECF.h"
#include "ecf/VOZaEAD.h"
#include "ecf/paf/UArqAux.h"
#include "ecf/paf/URegistrosPAF.h"
#include "ecf/paf/UTabIndiceTecnico.h"
#include "testsupport/Golden.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// Used by both database suites, so it also holds tables that just one of them reads, such as
// composicao. No foreign keys are declared, so the seeds can insert in any order and leave out
// related rows.
void CriarTabelasPAF(QSqlDatabase c) {
  for (const char* sql : {
           "CREATE TABLE IF NOT EXISTS empresa (razaoSocial VARCHAR(45) NOT NULL, nomeFantasia VARCHAR(45), "
           "cnpj VARCHAR(18) NOT NULL, ie VARCHAR(20), im VARCHAR(15))",
           "CREATE TABLE IF NOT EXISTS tipo_pg (idTipoPg INT AUTO_INCREMENT PRIMARY KEY, codTipoPg VARCHAR(2) NOT NULL, "
           "descricao VARCHAR(20) NOT NULL)",
           "CREATE TABLE IF NOT EXISTS contas (idConta BIGINT AUTO_INCREMENT PRIMARY KEY, tpOrigem VARCHAR(10), "
           "tipo VARCHAR(1), idOrigem BIGINT, dtLancamento DATETIME, valor DECIMAL(8,2), codTipoPg VARCHAR(2))",
           "CREATE TABLE IF NOT EXISTS movimentacao (idMovimentacao BIGINT PRIMARY KEY, tpNota VARCHAR(4), "
           "modoMov VARCHAR(1), stMov VARCHAR(1), dtEmissao DATE, numNF INT, nomePessoa VARCHAR(50), "
           "cpfCnpj VARCHAR(18), totalBruto DECIMAL(10,2), totalLiquido DECIMAL(10,2), idEcf BIGINT, CCF INT)",
           "CREATE TABLE IF NOT EXISTS docs_nao_fiscais (idDocsNaoFiscais BIGINT PRIMARY KEY, idEcf BIGINT, coo INT, "
           "gnf INT, grg INT, cdc INT, denominacao VARCHAR(2), dtEmissao DATE, hrEmissao TIME)",
           "CREATE TABLE IF NOT EXISTS produtos (idProduto BIGINT PRIMARY KEY, nome VARCHAR(50), un VARCHAR(3), "
           "IAT VARCHAR(1), tpManufatura VARCHAR(1), codAliquota VARCHAR(5), pICMS DECIMAL(5,2), valVenda DECIMAL(9,3))",
           "CREATE TABLE IF NOT EXISTS produtos_estoque (idProduto BIGINT PRIMARY KEY, estoque DECIMAL(10,3))",
           "CREATE TABLE IF NOT EXISTS tabela_precos (idTabelaPreco INT PRIMARY KEY, nome VARCHAR(30))",
           "CREATE TABLE IF NOT EXISTS precos (idPreco BIGINT AUTO_INCREMENT PRIMARY KEY, idTabelaPreco INT, "
           "idProduto BIGINT, valVenda DECIMAL(9,3))",
           "CREATE TABLE IF NOT EXISTS composicao (idComposto BIGINT, idComponente BIGINT, qtde DECIMAL(9,3))",
           "CREATE TABLE IF NOT EXISTS ecf (idEcf BIGINT PRIMARY KEY, numFabricacao VARCHAR(20), numECF INT, "
           "IdentNacional VARCHAR(6), letraMFAdicional VARCHAR(1), tipo VARCHAR(7), marca VARCHAR(20), "
           "modelo VARCHAR(20))",
           "CREATE TABLE IF NOT EXISTS reducoes (idReducao BIGINT PRIMARY KEY, idEcf BIGINT, dtMovimento DATE, "
           "dtEmissao DATE, hrEmissao TIME, numOrdUsu SMALLINT, CRO SMALLINT, CRZ SMALLINT, COO SMALLINT, "
           "ISSQN VARCHAR(1), GT DECIMAL(18,2), GTInicial DECIMAL(18,2))",
           "CREATE TABLE IF NOT EXISTS totalizadores (idReducao BIGINT, codTotalizador VARCHAR(7), valor DECIMAL(13,2))",
           "CREATE TABLE IF NOT EXISTS itens (idMovimentacaoItem BIGINT AUTO_INCREMENT PRIMARY KEY, "
           "idMovimentacao BIGINT, idItem SMALLINT, idProduto BIGINT, qtde DECIMAL(9,3), valUn DECIMAL(9,3), "
           "valDesconto DECIMAL(9,2), valAcrecimo DECIMAL(9,2), subTotal DECIMAL(9,2), cancelado VARCHAR(1), "
           "codAliquota VARCHAR(5))",
           "CREATE TABLE IF NOT EXISTS aliquotas (codAliquota VARCHAR(5) PRIMARY KEY, ordem VARCHAR(2))"})
    testsupport::Exec(c, QString::fromUtf8(sql));
}

// Each row aims at a branch of the writers. Sales 12 and 13 have modoMov '-', so they stay out of
// R04, yet their payments count in A2. The entry of 99 is a debit and must not appear. Sale 11 is
// not in state E and gets the flag S, item 2 of sale 10 is cancelled, and product 2 has negative
// stock and no price in table 1. Document 2 has the lower coo, so it must come out before document
// 1.
void SemearDia(QSqlDatabase c) {
  for (const char* sql : {
           "INSERT INTO empresa VALUES ('Loja Teste Ltda', 'LOJA', '12.345.678/0001-95', '110.042.490.114', '12.345')",
           "INSERT INTO tipo_pg (codTipoPg, descricao) VALUES ('01', 'DINHEIRO'), ('02', 'CARTAO DE CREDITO')",
           "INSERT INTO produtos VALUES (1, 'ARROZ TIPO 1 5KG', 'UN', 'A', 'T', 'T1800', 18, 22.9), "
           "(2, 'PAO FRANCES', 'KG', 'T', 'P', 'T700', 0, 12.5)",
           "INSERT INTO produtos_estoque VALUES (1, 10.5), (2, -3.25)",
           "INSERT INTO tabela_precos VALUES (1, 'ATACADO')",
           "INSERT INTO precos (idTabelaPreco, idProduto, valVenda) VALUES (1, 1, 20)",
           "INSERT INTO ecf VALUES (1, 'BE0123456789', 1, 'BE0601', '', 'ECF-IF', 'BEMATECH', 'MP-4000 TH FI')",
           "INSERT INTO aliquotas VALUES ('T1800', '03'), ('T700', '04')",
           "INSERT INTO reducoes VALUES (1, 1, '2024-01-15', '2024-01-15', '23:59:00', 1, 2, 15, 120, 'N', 10100.50, "
           "10000.00)",
           "INSERT INTO totalizadores VALUES (1, 'Can-T', 22.90), (1, '01T1800', 45.80)",
           "INSERT INTO movimentacao VALUES (10, 'CF', 'S', 'E', '2024-01-15', 118, 'JOSE DA SILVA', '12345678909', "
           "68.70, 45.80, 1, 57), (11, 'CF', 'S', 'C', '2024-01-15', 119, '', '', 12.50, 12.50, 1, 58), "
           "(12, 'CF', '-', 'E', '2024-01-16', 0, '', '', 5, 5, 1, 0), "
           "(13, 'NFCe', '-', 'E', '2024-01-15', 0, '', '', 7, 7, 1, 0)",
           "INSERT INTO itens (idMovimentacao, idItem, idProduto, qtde, valUn, valDesconto, valAcrecimo, subTotal, "
           "cancelado, codAliquota) VALUES (10, 1, 1, 2, 22.9, 0, 0, 45.80, 'N', 'T1800'), "
           "(10, 2, 1, 1, 22.9, 0, 0, 22.90, 'S', 'T1800'), (11, 1, 2, 1, 12.5, 0, 0, 12.50, 'N', 'T700')",
           "INSERT INTO docs_nao_fiscais VALUES (1, 1, 117, 5, 9, 2, 'CN', '2024-01-15', '09:00:00'), "
           "(2, 1, 116, 4, 3, 0, 'RG', '2024-01-15', '08:00:00')",
           "INSERT INTO contas (tpOrigem, tipo, idOrigem, dtLancamento, valor, codTipoPg) VALUES "
           "('MOV', 'C', 10, '2024-01-15 10:00:00', 45.80, '01'), ('MOV', 'C', 11, '2024-01-15 11:00:00', 12.50, '02'), "
           "('DNF', 'C', 1, '2024-01-15 12:00:00', 30.00, '01'), ('MOV', 'C', 12, '2024-01-16 18:30:00', 5.00, '01'), "
           "('MOV', 'C', 13, '2024-01-15 13:00:00', 7.00, '01'), ('MOV', 'D', 12, '2024-01-15 10:00:00', 99, '01')",
           "COMMIT"})
    testsupport::Exec(c, QString::fromUtf8(sql));
}

// A file that cannot be opened reads as empty, so the failure shows up in the comparison that
// follows.
QByteArray LerPAF(const QString& nome) {
  QFile f(nome);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class RegistrosPAF : public testsupport::DatabaseTest {
 protected:
  // Runs once for the whole suite; the tests share these rows and must leave them as they are.
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    CriarTabelasPAF(connection());
    SemearDia(connection());
  }
  // Filled by hand to agree with printer 1 of the seed: info.ID selects its reductions, sales and
  // documents. LetraMFAdicional is not set here. The punctuation in CNPJ is deliberate input,
  // since the R01 line has to carry digits.
  void SetUp() override {
    DatabaseTest::SetUp();
    aux.CNPJ = QStringLiteral("98.765.432/0001-10");
    aux.IE = QStringLiteral("ISENTO");
    aux.IM = QStringLiteral("5555");
    aux.Denominacao = QStringLiteral("TARV");
    aux.NomeExe = QStringLiteral("tarvpdv.exe");
    aux.VersaoPafEcf = QStringLiteral("1.0.0");
    aux.MD5ArqRequisitoXI = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
    info.ID = 1;
    info.NumFabricacao = QStringLiteral("BE0123456789");
    info.Tipo = QStringLiteral("ECF-IF");
    info.Marca = QStringLiteral("BEMATECH");
    info.Modelo = QStringLiteral("MP-4000 TH FI");
    info.VersaoSB = QStringLiteral("01.00.02");
    info.DataInstalacaoSB = QDate(2023, 5, 10);
    info.HoraInstalacaoSB = QTime(10, 20, 30);
    info.NumECF = 1;
    info.IdentNacional = QStringLiteral("BE0601");
  }
  // Salvar joins the directory and the file name as they are, hence the slash. The object keeps a
  // pointer to info, so later changes to info reach it.
  QString Gerar(const QDate& ini, const QDate& fim) {
    TRegistrosPAF r(connection(), aux);
    r.DtInicio = ini;
    r.DtFim = fim;
    r.InfoECF = &info;
    return r.Salvar(pasta.path() + QLatin1Char('/'));
  }

  QTemporaryDir pasta;
  // The fields are assigned in SetUp, so neither this path nor the empty connection of info has to
  // lead anywhere.
  TArqAux aux{QStringLiteral("/nao/usado/"), 1};
  TInfoECF info{QSqlDatabase()};
};

TEST_F(RegistrosPAF, ArquivoDoDiaComAssinatura) {
  // The period runs one day past the reduction. The sale of the 16th has no reduction and no R04,
  // but its payment of 5.00 gives an A2 line, and the name takes the end date: 16012024.
  const QString nome = Gerar(QDate(2024, 1, 15), QDate(2024, 1, 16));
  EXPECT_EQ(pasta.filePath(QStringLiteral("BE0601BE012345678916012024.txt")), nome);
  QByteArray dados = LerPAF(nome);
  // The stock's date and time are the moment of the file.
  const qsizetype e3 = dados.indexOf("\r\nE3") + 2;
  // In the E3 line the date starts at 70: 2 for the type, then 20, 1, 7, 20 and 20. The 14 bytes
  // are eight of date and six of time. They change with every run, so they are overwritten with
  // zeros before the golden comparison; of the moment itself only the date is checked.
  const QByteArray momento = dados.mid(e3 + 70, 14);
  EXPECT_EQ(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toLatin1(), momento.left(8));
  dados.replace(e3 + 70, 14, QByteArray(14, '0'));
  EXPECT_GOLDEN(QStringLiteral("RegistrosPAF_dia.txt"), dados);

  // Every record at its layout's length.
  const std::map<QByteArray, int> tamanhos{{"U1", 94},  {"A2", 48},   {"P2", 105}, {"E2", 96},  {"E3", 84},
                                           {"R01", 310}, {"R02", 101}, {"R03", 72}, {"R04", 197}, {"R05", 274},
                                           {"R06", 87}, {"R07", 112}};
  // Splitting at the line feed leaves the CR on each line, which is the 1 added to the length
  // below. The empty piece after the last line feed is skipped.
  for (const QByteArray& linha : dados.split('\n')) {
    if (linha.isEmpty()) continue;
    // R records are told apart by three characters, the others by two. An unknown type stops the
    // test, since at() would throw for it.
    const QByteArray tipo = linha.startsWith('R') ? linha.left(3) : linha.left(2);
    ASSERT_TRUE(tamanhos.count(tipo)) << linha.constData();
    EXPECT_EQ(tamanhos.at(tipo) + 1, linha.size()) << linha.constData();
  }

  // Signed: openssl verifies the EAD with the public key over the bytes before it.
  const QString chaves = QDir(testsupport::TestDataDir()).absoluteFilePath(QStringLiteral("../../testdata/"));
  TVOZaEAD ead;
  // The signer asks for the private key through this callback; the public key of the same pair
  // goes to openssl below.
  ead.OnGetChavePrivada = [&](QByteArray& c) { c = LerPAF(chaves + QStringLiteral("chave_teste.pem")); };
  const QByteArray linhaEAD = ead.AssinarArquivoComEAD(nome, true).toLatin1();
  const QByteArray assinado = LerPAF(nome);
  // The signed content reaches up to and includes the CR LF before the EAD line, so cutting off
  // just the line's own length gives the bytes to verify.
  ASSERT_TRUE(assinado.endsWith("\r\n" + linhaEAD));
  QFile d(pasta.filePath(QStringLiteral("dados"))), s(pasta.filePath(QStringLiteral("sig")));
  ASSERT_TRUE(d.open(QIODevice::WriteOnly) && s.open(QIODevice::WriteOnly));
  d.write(assinado.left(assinado.size() - linhaEAD.size()));
  // The first three characters are the record's mark; the rest is the signature in hexadecimal,
  // which openssl wants as raw bytes.
  s.write(QByteArray::fromHex(linhaEAD.mid(3)));
  // Closing flushes both files; openssl would otherwise read them incomplete.
  d.close();
  s.close();
  QProcess p;
  p.start(QStringLiteral("openssl"), {"dgst", "-md5", "-verify", chaves + "chave_teste_publica.pem", "-signature",
                                      s.fileName(), d.fileName()});
  // Needs openssl in the path. If it cannot start or takes over a minute, the output lacks the
  // expected text and the comparison below fails.
  p.waitForFinished(60000);
  EXPECT_EQ(QByteArray("Verified OK\n"), p.readAllStandardOutput());
}

TEST_F(RegistrosPAF, PeriodoSemReducoesERestricoes) {
  // February has neither payments nor reductions, so A2 is missing and R01 closes the file, while
  // products and stock are still listed because they do not depend on the period.
  const QByteArray dados = LerPAF(Gerar(QDate(2024, 2, 1), QDate(2024, 2, 2)));
  // trimmed removes the final CR LF; without it the last piece would be empty and not the R01
  // line.
  const QList<QByteArray> linhas = dados.trimmed().split('\n');
  EXPECT_TRUE(linhas.last().startsWith("R01")) << linhas.last().constData();
  EXPECT_FALSE(dados.contains("\r\nA2"));

  // The stock of chosen products only, the identifiers bound as values.
  TRegistrosPAF r(connection(), aux);
  r.DtInicio = QDate(2024, 2, 1);
  r.DtFim = QDate(2024, 2, 1);
  r.InfoECF = &info;
  r.Codigos = {2};
  const QByteArray so2 = LerPAF(r.Salvar(pasta.path() + QLatin1Char('/')));
  EXPECT_EQ(1, so2.count("\r\nE2"));
  // The literal is split between the 14 digits of the company and the 14 of the product; the
  // compiler joins the two halves.
  EXPECT_TRUE(so2.contains("\r\nE212345678000195" "00000000000002PAO FRANCES"));

  // A printer identification that is not letters and digits never names a file.
  info.NumFabricacao = QStringLiteral("../../x");
  // r points to info, so the changed number is seen without setting InfoECF again. The fixture is
  // built anew for each test, so the change does not leak into another one.
  try {
    r.Salvar(pasta.path() + QLatin1Char('/'));
    ADD_FAILURE() << "sem erro";
  } catch (const Exception& e) {
    // The check throws inside Salvar's own try block, so its message too must arrive behind the
    // method's name and a CR.
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("TRegistrosPAF.Salvar\r"))) << e.Message().toStdString();
  }
}

// A suite name of its own and a plain TEST, because googletest does not allow TEST and TEST_F
// under one suite name, and the static function needs no database. The cases stand on both sides
// of the limit: five characters take the order in front, four lose their first character.
TEST(RegistrosPAFCodigo, CodigoDoTotalizador) {
  struct {
    const char* cod;
    const char* ordem;
    const char* esperado;
  } casos[] = {{"", "03", ""}, {"T1800", "03", "03T1800"}, {"T700", "04", "700"}, {"FF", "", "F"}};
  for (const auto& c : casos)
    EXPECT_EQ(QLatin1String(c.esperado), TRegistrosPAF::CodTotalizado(QLatin1String(c.cod), QLatin1String(c.ordem)));
}

class TabIndiceTecnico : public testsupport::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    CriarTabelasPAF(connection());
    // Product 2 has a component and product 3 has none; both have tpManufatura P. Product 1 has T
    // and serves as the component, 0.5 of it in product 2.
    for (const char* sql :
         {"INSERT INTO empresa VALUES ('Loja Teste Ltda', 'LOJA', '12.345.678/0001-95', '110.042.490.114', '')",
          "INSERT INTO produtos VALUES (1, 'ARROZ TIPO 1 5KG', 'UN', 'A', 'T', 'T1800', 18, 22.9), "
          "(2, 'PAO FRANCES', 'KG', 'T', 'P', 'T700', 0, 12.5), (3, 'BOLO DE FUBA', 'UN', 'T', 'P', 'T700', 7, 15)",
          "INSERT INTO composicao VALUES (2, 1, 0.5)", "COMMIT"})
    {
      QSqlDatabase c = connection();
      testsupport::Exec(c, QString::fromUtf8(sql));
    }
  }
};

TEST_F(TabIndiceTecnico, ProdutosComESemComponentes) {
  QTemporaryDir pasta;
  TInfoECF info{QSqlDatabase()};
  info.Marca = QStringLiteral("BEMATECH");
  info.NumFabricacao = QStringLiteral("BE0123456789");
  // Only the brand and number of the printer are filled in; they end the heading line of the file.
  TTabIndiceTecnico tab(connection(), info);
  const QString nome = tab.Salvar(pasta.path() + QLatin1Char('/'));
  EXPECT_EQ(pasta.filePath(QStringLiteral("TAB INDICE TECNICO PRODUCAO.txt")), nome);
  EXPECT_GOLDEN(QStringLiteral("TabIndiceTecnico.txt"), LerPAF(nome));

  QSqlDatabase c = connection();
  // With no product left at P the list must be empty. This alters the rows shared by the suite, so
  // a test added after this one would no longer find products 2 and 3 as seeded.
  testsupport::Exec(c, QStringLiteral("UPDATE produtos SET tpManufatura = 'T'"));
  testsupport::Exec(c, QStringLiteral("COMMIT"));
  // Saves under the same name again; the whole-file comparison below also proves that nothing of
  // the first file remains.
  tab.Salvar(pasta.path() + QLatin1Char('/'));
  // The heading shows the company name in capitals and its numbers without punctuation. The total
  // line is right-aligned to 90 columns: its text has 23 characters, so 67 blanks come first.
  EXPECT_BYTES_EQ("LOJA TESTE LTDA - 12345678000195 - 110042490114 - BEMATECH BE0123456789\r\n\r\n" +
                      QByteArray(90 - 23, ' ') + "TOTAL DE PRODUTOS :0000\r\n\r\n",
                  LerPAF(nome));
}

}  // namespace
