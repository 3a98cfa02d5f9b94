#include "schema/UBaseReferencia.h"

#include "schema/SchemaTeste.h"
#include "voza/base/Exception.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using schemateste::Coluna;

TEST(BaseReferenciaCSV, RecordsFieldsAndQuotes) {
  struct Caso {
    const char* dados;
    QList<QStringList> esperado;
  };
  const Caso casos[] = {
      {"a;b\n1;2\n", {{"a", "b"}, {"1", "2"}}},
      // No line end after the last record, CR LF line ends, an empty last field.
      {"a;b\r\n1;\r\n3;4", {{"a", "b"}, {"1", ""}, {"3", "4"}}},
      // A quoted field holds the separator, doubled quotes and a line break.
      {"n;d\n01;\"x; \"\"y\"\"\nz\"\n", {{"n", "d"}, {"01", "x; \"y\"\nz"}}},
      // A byte-order mark is no part of the first name; accents survive.
      {"\xEF\xBB\xBF" "c;nome\n1;S\xC3\xA3o Paulo\n", {{"c", "nome"}, {"1", QString::fromUtf8("São Paulo")}}},
      // A quote inside a field stands for itself; a byte that is no UTF-8 becomes the replacement character.
      {"a;b\n1\"2;x\xFFy\n\n", {{"a", "b"}, {"1\"2", QString::fromUtf8("x\xFFy")}}},
      // Two marks open the file; one inside it stays in its field.
      {"\xEF\xBB\xBF\xEF\xBB\xBF" "c;d\n1;\xEF\xBB\xBFx\n", {{"c", "d"}, {"1", QString(QChar(0xFEFF)) + "x"}}},
  };
  for (const Caso& c : casos) EXPECT_EQ(TBaseReferencia::LerCSV(QByteArray(c.dados)), c.esperado) << c.dados;
}

class BaseReferencia : public testsupport::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    base_ = db().name() + "_ref";
    Exec("DROP DATABASE IF EXISTS `" + base_ + "`");
  }
  void TearDown() override { Exec("DROP DATABASE IF EXISTS `" + base_ + "`"); }

  void Exec(const QString& sql) { testsupport::Exec(app_, sql); }
  QStringList Linhas(const QString& sql) { return Coluna(app_, sql); }
  QString Um(const QString& sql) { return Linhas(sql).value(0); }
  // A file of the folder pasta with the given contents.
  static void Escrever(const QTemporaryDir& pasta, const char* nome, const QByteArray& dados) {
    QFile f(QDir(pasta.path()).filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
  }

  QSqlDatabase app_ = connection();
  QString base_;
};

TEST_F(BaseReferencia, TheProgramsOwnFilesFillTheDatabaseThatTheFirstRunCopies) {
  ASSERT_TRUE(TBaseReferencia::Carregar(app_, base_));
  const QString b = "`" + base_ + "`.";
  EXPECT_EQ(Um("SELECT CONCAT(uf, ' ', cidade) FROM " + b + "cidades WHERE codCidade = '3550308'"),
            QString::fromUtf8("SP São Paulo"));
  // A name longer than the column is cut to its 30 characters.
  EXPECT_EQ(Um("SELECT cidade FROM " + b + "cidades WHERE codCidade = '5105507'"),
            QString::fromUtf8("Vila Bela da Santíssima Trindade").left(30));
  EXPECT_EQ(Um("SELECT CONCAT_WS('|', descricao, IFNULL(idNatOp, 'NULL'), estoque) FROM " + b +
               "cfops WHERE codCfop = '5102'"),
            "Venda de mercadoria adquirida ou recebida de terceiros|NULL|0");
  EXPECT_EQ(Um("SELECT COUNT(*) FROM " + b + "cfops WHERE codCfop = '5100'"), "0");  // a group heading
  EXPECT_EQ(Um("SELECT pais FROM " + b + "paises WHERE codPais = '1058'"), "BRASIL");
  EXPECT_EQ(Um("SELECT nome FROM " + b + "bancos WHERE codBanco = '001'"), "Banco do Brasil S.A.");
  EXPECT_EQ(Um("SELECT descricao FROM " + b + "cnaes WHERE idCnae = 4711302"),
            QString::fromUtf8("COMÉRCIO VAREJISTA DE MERCADORIAS EM GERAL, COM PREDOMINÂNCIA DE PRODUTOS "
                              "ALIMENTÍCIOS - SUPERMERCADOS"));
  EXPECT_EQ(Um("SELECT CONCAT_WS('|', descricao, pNacional) FROM " + b + "ncm WHERE codNcm = '01012100'"),
            QString::fromUtf8("Reprodutores de raça pura|0.00"));
  struct Qtde {
    const char* tabela;
    const char* linhas;
  };
  for (const Qtde& q : {Qtde{"bancos", "463"}, Qtde{"cfops", "619"}, Qtde{"cidades", "5571"}, Qtde{"cnaes", "1332"},
                        Qtde{"ncm", "10515"}, Qtde{"paises", "254"}, Qtde{"cest", "0"}, Qtde{"contas_caixa", "0"},
                        Qtde{"cps", "0"}, Qtde{"csts", "0"}, Qtde{"nat_receita", "0"}})
    EXPECT_EQ(Um(QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(b, QLatin1String(q.tabela))), q.linhas) << q.tabela;
  // Loaded once: the next build finds it complete.
  EXPECT_FALSE(TBaseReferencia::Carregar(app_, base_));
}

TEST_F(BaseReferencia, AnInstallationsOwnDatabaseStaysAndACutLoadIsDoneAgain) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  auto escrever = [&](const char* nome, const QByteArray& dados) { Escrever(pasta, nome, dados); };
  escrever("bancos.csv", "compe;ispb;nome;nome_reduzido;participa_compe\n"
                         "001;0;Banco do Brasil S.A.;BCO DO BRASIL S.A.;S\n"
                         ";1;Sem Compe;SEM;N\n"
                         "999;2;Banco Com Um Nome Tão Longo Que Não Cabe Na Coluna De Sessenta Letras S.A.;"
                         "BCO NOME LONGO;S\n");
  escrever("cfop.csv", "cfop;descricao;grupo;origem\n5100;VENDAS;S;confaz\n5102;\"Venda; de mercadoria\";N;confaz\n");
  escrever("municipios.csv", "codigo_ibge;nome;uf;codigo_uf\n3550308;São Paulo;SP;35\n");
  escrever("cnae.csv", "cnae;cnae_formatado;descricao\n4711302;4711-3/02;MINIMERCADOS\n");
  escrever("ncm.csv", "ncm;descricao;descricao_completa\n22021000;Águas;Bebidas > Águas\n");
  // A record short of a field leaves that column NULL.
  escrever("paises.csv", "codigo_bacen;nome\n1058;BRASIL\n0175\n");

  // A reference database the installation made itself is never touched.
  Exec("CREATE DATABASE `" + base_ + "`");
  Exec("CREATE TABLE `" + base_ + "`.cidades (codCidade VARCHAR(7) PRIMARY KEY, uf VARCHAR(2), cidade VARCHAR(30))");
  Exec("INSERT INTO `" + base_ + "`.cidades VALUES ('1', 'XX', 'DA INSTALACAO')");
  app_.commit();
  EXPECT_FALSE(TBaseReferencia::Carregar(app_, base_, pasta.path()));
  EXPECT_EQ(Linhas("SELECT cidade FROM `" + base_ + "`.cidades"), QStringList{"DA INSTALACAO"});

  // A load of the program's that was cut short is done again from the start.
  Exec("DROP DATABASE `" + base_ + "`");
  Exec("CREATE DATABASE `" + base_ + "`");
  Exec("CREATE TABLE `" + base_ + "`.carga_referencia (estado VARCHAR(20) NOT NULL, versao INT NOT NULL)");
  Exec("INSERT INTO `" + base_ + "`.carga_referencia VALUES ('carregando', 1)");
  Exec("CREATE TABLE `" + base_ + "`.cidades (codCidade VARCHAR(7) PRIMARY KEY, uf VARCHAR(2), cidade VARCHAR(30))");
  Exec("INSERT INTO `" + base_ + "`.cidades VALUES ('1', 'XX', 'PELA METADE')");
  app_.commit();
  EXPECT_TRUE(TBaseReferencia::Carregar(app_, base_, pasta.path()));
  const QString b = "`" + base_ + "`.";
  EXPECT_EQ(Linhas("SELECT CONCAT(codCidade, ' ', cidade) FROM " + b + "cidades"),
            QStringList{QString::fromUtf8("3550308 São Paulo")});
  EXPECT_EQ(Linhas("SELECT CONCAT(codBanco, ' ', nome) FROM " + b + "bancos ORDER BY 1"),
            (QStringList{"001 Banco do Brasil S.A.", "999 BCO NOME LONGO"}));
  EXPECT_EQ(Linhas("SELECT CONCAT(codCfop, ' ', descricao) FROM " + b + "cfops"),
            QStringList{"5102 Venda; de mercadoria"});
  EXPECT_EQ(Linhas("SELECT CONCAT(codPais, ' ', IFNULL(pais, 'NULL')) FROM " + b + "paises ORDER BY 1"),
            (QStringList{"0175 NULL", "1058 BRASIL"}));
  EXPECT_EQ(Linhas("SELECT CONCAT(estado, ' ', versao) FROM " + b + "carga_referencia"),
            QStringList{QStringLiteral("completa %1").arg(TBaseReferencia::kVersaoDados)});

  // A file that cannot be read is said in Portuguese.
  QFile::remove(QDir(pasta.path()).filePath("ncm.csv"));
  Exec("UPDATE " + b + "carga_referencia SET versao = 0");
  app_.commit();
  try {
    TBaseReferencia::Carregar(app_, base_, pasta.path());
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith("Não foi possível ler o arquivo de referência ncm.csv.")) << e.Message().toStdString();
  }
  EXPECT_THROW(TBaseReferencia::Carregar(app_, "base`; DROP DATABASE x; --"), Exception);
}

// A repeated key keeps its first row, in the larger table as in the others,
// and the table is not reported as one of distinct keys: the first run's
// copy through the server's bulk load, which would drop every row of the
// table on a repeated key, is not asked for then.
TEST_F(BaseReferencia, ARepeatedKeyKeepsItsFirstRow) {
  struct Caso {
    const char* ncm;
    QStringList linhas;
    bool distintas = false;  // the keys, as the load reports them
  };
  const std::vector<Caso> casos{
      {"ncm;descricao;descricao_completa\n01012100;Cavalos;x\n22021000;Águas;x\n84713012;Computadores;x\n",
       {"01012100 Cavalos", QString::fromUtf8("22021000 Águas"), "84713012 Computadores"}, true},
      // Quotes and backslashes are stored as the file has them.
      {"ncm;descricao;descricao_completa\n01012100;D'água \"seca\";x\n22021000;a\\b\\';x\n84713012;'';x\n",
       {QString::fromUtf8("01012100 D'água \"seca\""), "22021000 a\\b\\'", "84713012 ''"}, true},
      {"ncm;descricao;descricao_completa\n01012100;Cavalos;x\n22021000;Primeira;x\n22021000;Segunda;x\n"
       "84713012;Computadores;x\n",
       {"01012100 Cavalos", "22021000 Primeira", "84713012 Computadores"}},
      // a key longer than its column, which the server cuts to another's
      {"ncm;descricao;descricao_completa\n01012100;Cavalos;x\n22021000;Primeira;x\n220210001;Segunda;x\n"
       "84713012;Computadores;x\n",
       {"01012100 Cavalos", "22021000 Primeira", "84713012 Computadores"}},
  };
  for (const Caso& c : casos) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    auto escrever = [&](const char* nome, const QByteArray& dados) { Escrever(pasta, nome, dados); };
    escrever("bancos.csv", "compe;ispb;nome;nome_reduzido;participa_compe\n001;0;Banco do Brasil S.A.;BB;S\n"
                           "001;1;Outro;OUTRO;S\n104;2;Caixa;CEF;S\n");
    escrever("cfop.csv", "cfop;descricao;grupo;origem\n5102;Venda;N;confaz\n");
    escrever("municipios.csv", "codigo_ibge;nome;uf;codigo_uf\n3550308;São Paulo;SP;35\n");
    escrever("cnae.csv", "cnae;cnae_formatado;descricao\n4711302;4711-3/02;MINIMERCADOS\n");
    escrever("ncm.csv", QByteArray(c.ncm));
    escrever("paises.csv", "codigo_bacen;nome\n1058;BRASIL\n");
    Exec("DROP DATABASE IF EXISTS `" + base_ + "`");
    app_.commit();
    QStringList distintas;
    ASSERT_TRUE(TBaseReferencia::Carregar(app_, base_, pasta.path(), &distintas));
    EXPECT_EQ(Linhas("SELECT CONCAT(codNcm, ' ', descricao) FROM `" + base_ + "`.ncm ORDER BY 1"), c.linhas);
    // bancos repeats 001 in every case
    distintas.sort();
    EXPECT_EQ(distintas, c.distintas ? QStringList({"cfops", "cidades", "cnaes", "ncm", "paises"})
                                     : QStringList({"cfops", "cidades", "cnaes", "paises"}));
    EXPECT_EQ(Linhas("SELECT CONCAT(codBanco, ' ', nome) FROM `" + base_ + "`.bancos ORDER BY 1"),
              (QStringList{"001 Banco do Brasil S.A.", "104 Caixa"}));
  }
}

}  // namespace
