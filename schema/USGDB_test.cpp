/*
 * Runs the schema adapter against a test server, and its text helpers on their own, and compares
 * the outcome with exact texts, rows and error codes. Most server tests build a database of their
 * own through AdaptadorNovo, let the adapter work on it, and look at the result through a second
 * connection, so what is checked is what the server holds and not what the adapter believes. The
 * tests of conditions use scripts that leave a mark in a table m when their condition holds; the
 * marks found at the end tell how each condition was answered. That second connection also changes
 * the database without the adapter knowing, which shows whether an answer came from the adapter's
 * own records or from the server.
 */
#include "schema/USGDB.h"

#include "schema/SchemaTeste.h"
#include "schema/UDefAcessoSistema.h"
#include "core/UGetSerial.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

using schemateste::Coluna;
using enum TObrigatoriedade;

namespace {

// The statement texts are compared byte for byte, in sql_sync and in the log files, so the line
// break has to be the CR LF that the adapter writes.
const char* const kCRLFLatin1 = "\r\n";

QString Linhas(const QStringList& l) { return l.join(QString::fromLatin1(kCRLFLatin1)); }

// A file that cannot be opened reads as a null text, so a missing log or backup fails the caller's
// comparison instead of stopping the test.
QString LerArquivo(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// Scripts that write their mark into table m when their condition holds,
// and then run their statements; ordem is the build's order.
struct TExtrasMarcados {
  // The scripts are owned through pointers because the adapter identifies a script by its address:
  // growing this vector moves the pointers but not the scripts, so the addresses kept in ordem
  // stay good.
  std::vector<std::unique_ptr<TExtras>> extras;
  std::vector<const TExtras*> ordem;
  void Add(const char* marca, const QStringList& condicao, const QString& campo, const char* igualdade,
           const QStringList& comandos = {}) {
    // With false the script's statements are not replicated, so these databases need no sql_sync
    // table.
    auto e = std::make_unique<TExtras>(false);
    e->Nome = QString::fromLatin1(marca);
    e->SQLConsulta = condicao;
    e->CampoRetConsulta = campo;
    e->Igualdade = QString::fromLatin1(igualdade);
    // The mark is the first statement, so it shows that the condition held whatever the later
    // statements do. Being an INSERT, it may also change data, which ends the validity of the
    // condition values read ahead for the scripts that follow.
    e->AddSQLExecucao() << QStringLiteral("INSERT INTO `:schema`.m VALUES ('%1')").arg(QString::fromLatin1(marca));
    for (const QString& sql : comandos) e->AddSQLExecucao() << sql;
    // The address has to be taken before the move below, which leaves e null.
    ordem.push_back(e.get());
    extras.push_back(std::move(e));
  }
  // Reads the conditions ahead, as the build does, and runs every script.
  void Executar(TMysql& a) const {
    // The whole list is handed over before the first script runs, so a condition changed by an
    // earlier script has already been offered for reading. The adapter keeps these addresses, so
    // this object must outlive the run.
    a.AnteciparCondicoes(ordem);
    for (const auto& e : extras) a.ExecutaExtras(*e);
  }
};

class USGDBTest : public testsupport::DatabaseTest {
 protected:
  // GoogleTest calls this after a failed assertion too, so a failed test does not leave its
  // databases behind. IF EXISTS is needed because a name enters criados_ before its database is
  // created.
  void TearDown() override {
    for (const QString& nome : criados_) testsupport::Exec(conexao(), "DROP DATABASE IF EXISTS `" + nome + "`");
  }
  // Takes the connection again at each call and keeps it in a member, so that a reference can be
  // returned.
  QSqlDatabase& conexao() {
    app_ = connection();
    return app_;
  }
  QSqlDatabase app_;
  // An adapter on a database of its own, not yet on the server.
  std::unique_ptr<TMysql> AdaptadorNovo(const QString& sufixo) {
    auto a = schemateste::NovoAdaptador();
    // The suffix keeps the databases of different tests apart; two calls with the same suffix in
    // one test would share a database.
    const QString nome = db().name() + "_" + sufixo;
    // Created by the name as given, capitals and all.
    criados_ << nome.toUpper();
    // The name is already in criados_ here, so a database left behind by a CriarDB that throws
    // halfway is still dropped.
    a->CriarDB(nome.toUpper());
    return a;
  }
  // Gives one text per recorded statement, oldest first, with the fields joined by "|". CONCAT_WS
  // leaves out a NULL field, so a missing value shows as a shorter text and not as an empty place.
  QStringList Registrados(const QString& schema) {
    return Coluna(conexao(), "SELECT CONCAT_WS('|', ordem, tabela, transacao, versao, `sql`) FROM `" + schema +
                                 "`.sql_sync ORDER BY idSqlSync");
  }
  QStringList criados_;
};

TEST_F(USGDBTest, DefinicaoDeCampoPorTipoERegra) {
  // No CriarDB follows: the definition texts depend on the model alone, and ":schema" is replaced
  // only later.
  auto a = schemateste::NovoAdaptador();
  struct Caso {
    TCampo campo;
    const char* sql;
  };
  // Builds a field from its attributes in a fixed order. An empty padrao stands for no default and
  // an empty comentario for no comment, so neither clause may appear in the text.
  auto c = [](const char* nome, TTipo tipo, int tam, int dec, const char* padrao, bool semSinal, TObrigatoriedade o,
              const char* comentario = "") {
    TCampo campo;
    campo.Nome = nome;
    campo.Tipo = tipo;
    campo.Tamanho = tam;
    campo.Decimais = qint8(dec);
    campo.ValorPadrao = padrao;
    campo.SemSinal = semSinal;
    campo.Obrigatoriedade = o;
    campo.Comentario = comentario;
    return campo;
  };
  // Each row pins one rule. Decimals count only for a decimal type: the string of 25 with 2
  // decimals is VARCHAR(25), while 8 and 1 give DECIMAL(8, 1). AutoInc brings NOT NULL with it.
  // The update timestamp drops its own default, "2020-01-01", for CURRENT_TIMESTAMP. The small
  // integer of size 5 still comes out as INT(4), and the tiny one carries no size. The quote in
  // d'bito is doubled inside the comment. The closing comma belongs to the text, as another field
  // or the primary key comes next.
  const Caso casos[] = {
      {c("idOperador", tpInteger, 0, 0, "", true, AutoInc), "`idOperador` INT UNSIGNED NOT NULL AUTO_INCREMENT,"},
      {c("nome", tpString, 25, 2, "", false, NaoNulo), "`nome` VARCHAR(25) NOT NULL,"},
      {c("horas", tpDecimal, 8, 1, "0", true, Nulo), "`horas` DECIMAL(8, 1) UNSIGNED DEFAULT '0',"},
      {c("tipo", tpString, 1, 0, "C", false, Nulo, "C: credito; D: d'bito"),
       "`tipo` VARCHAR(1) DEFAULT 'C' COMMENT 'C: credito; D: d''bito',"},
      {c("alterado", tpTimeStampUp, 0, 0, "2020-01-01", false, Nulo),
       "`alterado` TIMESTAMP DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,"},
      {c("qtde", tpSmallInt, 5, 0, "", false, Nulo), "`qtde` INT(4),"},
      {c("flag", tpTinyInt, 1, 0, "1", false, NaoNulo), "`flag` TINYINT NOT NULL DEFAULT '1',"},
      {c("foto", tpLogBlob, 0, 0, "", false, Nulo), "`foto` LONGBLOB,"},
      {c("obs", tpMediumText, 0, 0, "", false, Nulo), "`obs` MEDIUMTEXT,"},
      {c("id", tpBigInt, 0, 0, "", true, NaoNulo), "`id` BIGINT UNSIGNED NOT NULL,"},
  };
  for (const Caso& caso : casos) EXPECT_EQ(a->GetSqlCampo(caso.campo), caso.sql) << caso.sql;

  // A key of several columns lists them in the model's order and, unlike a field, ends without a
  // comma, since it is the last entry of the table.
  auto menu = TabelaAcessoMenuex();
  EXPECT_EQ(a->GetSqlChavePrimaria(*menu), "PRIMARY KEY (`idOperador`, `modulo`, `menu`, `nomeForm`)");
}

// The name stands alone back-quoted (a name of digits or a reserved word is
// still an identifier), and as it is inside back-quotes or a string.
TEST(USGDB, NomeDoBancoNosComandos) {
  // The cases mix both spellings of the marker and the places it can stand in: bare, after a
  // parenthesis, in back-quotes, and in double or single quotes. In the first one ":schema" and
  // ":SCHEMA" both become `2024` with back-quotes added; in the second the quotes already there
  // must not be doubled. A text without the marker comes back unchanged.
  struct Caso {
    const char* sql;
    const char* esperado;
  } casos[] = {
      {"CREATE TRIGGER :schema.`t_tr` AFTER INSERT ON :SCHEMA.`t`", "CREATE TRIGGER `2024`.`t_tr` AFTER INSERT ON `2024`.`t`"},
      {"ALTER TABLE `:schema`.`t`", "ALTER TABLE `2024`.`t`"},
      {"WHERE TRIGGER_SCHEMA= \":schema\" AND x = ':schema'", "WHERE TRIGGER_SCHEMA= \"2024\" AND x = '2024'"},
      {":schema.a, (:schema.b)", "`2024`.a, (`2024`.b)"},
      {"SELECT 1", "SELECT 1"},
  };
  for (const Caso& c : casos) EXPECT_EQ(TrocarSchema(c.sql, "2024"), c.esperado) << c.sql;
}

TEST(USGDB, MinusculoDeCatalogoComoToLower) {
  // "A[Z]@`" holds the ASCII neighbours of the letter ranges: "@" comes just before "A", "[" just
  // after "Z" and the back-quote just before "a". A range test wrong by one would change them. The
  // accented names need the full conversion, as adding 32 to ASCII capitals does not cover them,
  // and the null text must stay equal to its own toLower().
  for (const QString& t : {QString(), QStringLiteral("produtos"), QStringLiteral("idProduto_Tabela$2"),
                           QStringLiteral("ÍNDICE_Ação"), QStringLiteral("A[Z]@`"), QStringLiteral("ÄBC")}) {
    EXPECT_EQ(MinusculoDeCatalogo(t), t.toLower()) << t.toStdString();
  }
}

TEST(USGDB, ErrosToleradosNaManutencao) {
  // Error 1025 is judged by its message as well as its number: "errno: 152" passes and "errno:
  // 150" does not. The last row shows the reverse, that this text under another number, here 0, is
  // not enough.
  struct Caso {
    int codigo;
    const char* mensagem;
    bool tolerado;
  } casos[] = {
      {1060, "Duplicate column name 'x'", true},
      {1061, "Duplicate key name 'Index_itens_temp'", true},
      {1091, "Can't DROP 'x'; check that column/key exists", true},
      {1025, "Error on rename of './a/#sql-1' to './a/b' (errno: 152)", true},
      {1025, "Error on rename of './a/#sql-1' to './a/b' (errno: 150)", false},
      {1146, "Table 'a.b' doesn't exist", false},
      {1064, "You have an error in your SQL syntax", false},
      {0, "errno: 152", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(ErroToleradoExtras(c.codigo, c.mensagem), c.tolerado) << c.mensagem;
}

TEST_F(USGDBTest, NomeDeBancoForaDoPadraoERecusado) {
  auto a = schemateste::NovoAdaptador();
  try {
    // The back-quote would close the quoted name and turn the rest into further statements, so the
    // name has to be refused for its characters before it becomes part of a command.
    a->CriarDB("loja`; DROP DATABASE mysql; --");
    FAIL() << "aceitou o nome";
  } catch (const Exception& e) {
    // The message opens with the method's label and a carriage return; the tests rely on that
    // prefix to tell which step failed.
    EXPECT_TRUE(e.Message().startsWith("TMysql.CriarDB\r")) << e.what();
  }
  EXPECT_TRUE(Coluna(conexao(), "SHOW DATABASES LIKE 'mysql'").size() == 1);
}

TEST_F(USGDBTest, ConexaoRecusadaTrazORotulo) {
  const auto info = testsupport::TestServer();
  try {
    // Host, user and port are the valid ones, so the password is the only reason for the refusal.
    // The constructor opens the connection itself, so the exception comes from this line and there
    // is no object to destroy.
    TMysql a(schemateste::Host(), info.user, "senha-errada-de-proposito", info.port);
    FAIL() << "conectou";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith("TMysql.Create:\r")) << e.what();
  }
}

// Creates, completes and indexes tables, recording each statement run in
// sql_sync once that table exists; what exists is never touched again.
TEST_F(USGDBTest, CriaApenasOQueFaltaERegistraCadaComando) {
  auto a = AdaptadorNovo("Cria");
  const QString s = a->Schema();
  // The later queries on information_schema use this name, so it must be the one given to CriarDB,
  // capitals kept. A fatal assertion is used because nothing below makes sense with another name.
  ASSERT_EQ(s, (db().name() + "_Cria").toUpper());
  ASSERT_EQ(Coluna(conexao(), "SELECT DEFAULT_CHARACTER_SET_NAME FROM information_schema.SCHEMATA WHERE "
                              "SCHEMA_NAME = '" + s + "'"),
            QStringList{"latin1"});
  a->SetSincronizar(true);
  // The version is written in each recorded row; the 7 comes back in prefixo below.
  a->SetVersaoBD(7);
  a->RefreshTabelasCampos();
  // This table goes first because a statement can be recorded only once sql_sync exists. Its own
  // CREATE TABLE is recorded right after it runs and so becomes the first expected row.
  a->CriarTabela(*TabelaSqlSync());

  // Made on the other connection, with a column whose name differs from the model's in letter case
  // and whose type differs as well. The adapter must take DESCRICAO for descricao and neither add
  // it again nor change its type.
  testsupport::Exec(conexao(), "CREATE TABLE `" + s + "`.contas_teste (DESCRICAO INT)");
  TTabela contas(1);
  contas.Nome = "contas_teste";
  contas.AddCampo("idConta", tpInteger, 0, 0, "", true, AutoInc, true);
  contas.AddCampo("descricao", tpString, 45, 0, "", false, Nulo, false);
  contas.AddCampo("valor", tpDecimal, 10, 2, "0.00", false, Nulo, false);
  TTabela mestre(1);
  mestre.Nome = "mestre_teste";
  mestre.AddCampo("id", tpInteger, 0, 0, "", true, AutoInc, true);

  // The adapter did not make contas_teste, so it learns of it only by reading the columns again.
  // With the earlier set it would take the table as missing and send a CREATE TABLE, which the
  // server would refuse.
  a->RefreshTabelasCampos();
  a->CriarTabela(contas);
  a->CriarTabela(mestre);
  // Read again so that the columns just added count as existing; the next CriarTabela must then
  // find nothing to do and leave no row in sql_sync.
  a->RefreshTabelasCampos();
  contas.Nome = "Contas_Teste";  // letter case does not make another table
  a->CriarTabela(contas);
  contas.Nome = "contas_teste";

  TIndice indice;
  indice.Nome = "IDX_contas1";
  indice.Tabela = "contas_teste";
  indice.AddCampo("descricao");
  indice.AddCampo("valor");
  a->RefreshIndices();
  a->CriarIndice(indice);
  a->RefreshIndices();
  // The same index under another letter case: after the refresh it has to be recognised, so the
  // expected list holds a single ADD INDEX.
  indice.Nome = "idx_CONTAS1";
  a->CriarIndice(indice);

  TChaveEstrangeira fk;
  fk.Nome = "FK_contas_mestre";
  fk.TabelaMestre = "mestre_teste";
  fk.TabelaDetalhe = "contas_teste";
  // AddPar leaves Par on the new pair of columns, which the next two lines fill in; the call has
  // to come before them.
  fk.AddPar();
  fk.Par->CampoDetalhe = "idConta";
  fk.Par->CampoMestre = "id";
  fk.OnUpdate = TOption::Cascade;
  // SetDefault is written as Restrict, so the recorded text says ON DELETE Restrict and the server
  // reports RESTRICT.
  fk.OnDelete = TOption::SetDefault;
  a->RefreshFK();
  a->CriarChaveEstrangeira(fk);
  a->RefreshFK();
  fk.Nome = "fk_CONTAS_mestre";
  a->CriarChaveEstrangeira(fk);

  // The fields before the statement are ordem 0, the database name in tabela, transacao 4, and the
  // version 7 set above.
  const QString prefixo = "0|" + s + "|4|7|";
  // Five statements in the order they ran. The calls repeated in another letter case add no row,
  // and neither does the CREATE TABLE sent on the other connection. The ALTER TABLE of
  // contas_teste leaves descricao out because it already exists. The database name is taken out of
  // the recorded text, so another store can run it on a database with a different name.
  const QStringList esperado{
      prefixo + Linhas({"CREATE TABLE `sql_sync` (", "`idSqlSync` BIGINT UNSIGNED NOT NULL AUTO_INCREMENT,",
                        "`ordem` INT UNSIGNED NOT NULL,",
                        "`alterado` TIMESTAMP DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,",
                        "`tabela` VARCHAR(100) NOT NULL,", "`transacao` INT UNSIGNED NOT NULL,",
                        "`versao` INT UNSIGNED NOT NULL,", "`sql` LONGTEXT NOT NULL,",
                        "PRIMARY KEY (`idSqlSync`)", ") ENGINE=InnoDB DEFAULT CHARSET=utf8;"}),
      prefixo + Linhas({"ALTER TABLE `contas_teste`", "  ADD `idConta` INT UNSIGNED NOT NULL AUTO_INCREMENT,",
                        "  ADD `valor` DECIMAL(10, 2) DEFAULT '0.00',", " ADD PRIMARY KEY (`idConta`);"}),
      prefixo + Linhas({"CREATE TABLE `mestre_teste` (", "`id` INT UNSIGNED NOT NULL AUTO_INCREMENT,",
                        "PRIMARY KEY (`id`)", ") ENGINE=InnoDB DEFAULT CHARSET=utf8;"}),
      prefixo + Linhas({"ALTER TABLE `contas_teste`", "  ADD INDEX `IDX_contas1` (`descricao`, `valor`)"}),
      prefixo + Linhas({"ALTER TABLE `contas_teste`", "  ADD CONSTRAINT `FK_contas_mestre`",
                        "    FOREIGN KEY `FK_contas_mestre` (`idConta`)", "    REFERENCES `mestre_teste` (`id`)",
                        "    ON DELETE Restrict", "    ON UPDATE Cascade"}),
  };
  EXPECT_EQ(Registrados(s), esperado);
  // The existing column keeps its live type.
  EXPECT_EQ(Coluna(conexao(), "SELECT DATA_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = '" + s +
                                  "' AND TABLE_NAME = 'contas_teste' AND COLUMN_NAME = 'descricao'"),
            QStringList{"int"});
  // Asks the server for the rules it really applied, the update rule first and the delete rule
  // second, the reverse of their order in the statement.
  EXPECT_EQ(Coluna(conexao(), "SELECT CONCAT(UPDATE_RULE, '/', DELETE_RULE) FROM "
                              "information_schema.REFERENTIAL_CONSTRAINTS WHERE CONSTRAINT_SCHEMA = '" + s + "'"),
            QStringList{"CASCADE/RESTRICT"});
}

TEST_F(USGDBTest, ManutencaoToleraSoOsErrosPrevistos) {
  auto a = AdaptadorNovo("Extras");
  const QString s = a->Schema();
  a->SetSincronizar(true);
  a->SetVersaoBD(3);
  a->RefreshTabelasCampos();
  a->CriarTabela(*TabelaSqlSync());
  // The column nome already exists here, which makes the ADD further down fail with 1060.
  testsupport::Exec(conexao(), "CREATE TABLE `" + s + "`.m (id INT PRIMARY KEY, nome VARCHAR(10))");
  // Removes the rows of the set-up, so that what is counted later comes from the scripts alone.
  testsupport::Exec(conexao(), "DELETE FROM `" + s + "`.sql_sync");
  const QString marca = "SELECT GROUP_CONCAT(id ORDER BY id) FROM `" + s + "`.m";

  // True makes the statements of this script replicate. Igualdade is left unset, so the empty
  // value of a condition without rows matches it and the script runs.
  TExtras tolera(true);
  tolera.SQLConsulta << "SELECT 'x' AS v FROM `:schema`.`m` WHERE 1 = 0";  // no row: compared as ""
  tolera.CampoRetConsulta = "v";
  // This statement and the next two fail with tolerated errors: a duplicate column, a missing
  // column and a missing foreign key. The script must go on past them, and since they changed
  // nothing they must not be recorded.
  tolera.AddSQLExecucao() << "ALTER TABLE `:schema`.`m` ADD `nome` INT";
  tolera.AddSQLExecucao() << "ALTER TABLE `:schema`.`m` DROP COLUMN `nao_existe`";
  tolera.AddSQLExecucao() << "ALTER TABLE :schema.`m` DROP FOREIGN KEY `nao_existe`";
  // Runs, but sets only a session value, so it does not appear among the recorded statements
  // either.
  tolera.AddSQLExecucao() << "SET @exec_trigger = 0";
  // Two lines of one statement, joined with CR LF. The C++ literal sends a\\b''c to the server,
  // which stores a\b'c, while sql_sync must keep the form that was sent: undoing the escapes would
  // give another store different data.
  tolera.AddSQLExecucao() << "INSERT INTO `:SCHEMA`.`m` (id, nome)" << "SELECT 1, 'a\\\\b''c' FROM DUAL";
  a->ExecutaExtras(tolera);
  EXPECT_EQ(Coluna(conexao(), marca), QStringList{"1"});
  EXPECT_EQ(Coluna(conexao(), "SELECT nome FROM `" + s + "`.m"), QStringList{"a\\b'c"});
  // Only what ran is recorded, the schema taken out and the text kept as it was.
  EXPECT_EQ(Registrados(s), QStringList{"0|" + s + "|4|3|INSERT INTO `m` (id, nome)\r\nSELECT 1, 'a\\\\b''c' FROM DUAL"});

  // The condition gives "a" and the script expects "A". The comparison respects letter case, so id
  // 2 must not appear.
  TExtras outroValor(true);
  outroValor.SQLConsulta << "SELECT 'a' AS v";
  outroValor.CampoRetConsulta = "v";
  outroValor.Igualdade = "A";
  outroValor.AddSQLExecucao() << "INSERT INTO `:schema`.`m` (id) VALUES (2)";
  a->ExecutaExtras(outroValor);
  EXPECT_EQ(Coluna(conexao(), marca), QStringList{"1"});

  // The middle statement fails with 1146, which is not tolerated, so the script stops there: id 3
  // is in by then and id 4 is never sent.
  TExtras falha(false);
  falha.SQLConsulta << "SELECT 1 AS v";
  falha.CampoRetConsulta = "v";
  falha.Igualdade = "1";
  falha.AddSQLExecucao() << "INSERT INTO `:schema`.`m` (id) VALUES (3)";
  falha.AddSQLExecucao() << "UPDATE `:schema`.`nao_existe` SET a = 1";
  falha.AddSQLExecucao() << "INSERT INTO `:schema`.`m` (id) VALUES (4)";
  const QString log = QDir(PastaDeLog()).filePath("SQL_ExecutaExtras.txt");
  // Removed first, so that the text read afterwards can only come from this failure.
  QFile::remove(log);
  try {
    a->ExecutaExtras(falha);
    FAIL() << "o erro 1146 foi tolerado";
  } catch (const ESQLErro& e) {
    EXPECT_EQ(e.Codigo, 1146);
    EXPECT_TRUE(e.Message().startsWith("TMysql.ExecutaExtras:\rTable ")) << e.what();
  }
  // Row 3 stays after the error: a script that fails midway leaves behind what it had already
  // done.
  EXPECT_EQ(Coluna(conexao(), marca), QStringList{"1,3"});
  // The log holds only the statement that was refused, with ":schema" still in it.
  EXPECT_EQ(LerArquivo(log).trimmed(), "UPDATE `:schema`.`nao_existe` SET a = 1");
  // Not recorded: the step itself is not replicated.
  EXPECT_EQ(Registrados(s).size(), 1);
}

TEST_F(USGDBTest, FalhaAoCriarTabelaDeixaOComandoNoLog) {
  auto a = AdaptadorNovo("Falha");
  TTabela t(1);
  t.Nome = "sem_chave";
  t.AddCampo("nome", tpString, 10, 0, "", false, Nulo, false);  // no key: "PRIMARY KEY ()" is refused
  const QString log = QDir(PastaDeLog()).filePath("SQL_CriarTabela.txt");
  QFile::remove(log);
  a->RefreshTabelasCampos();
  try {
    a->CriarTabela(t);
    FAIL() << "criou";
  } catch (const ESQLErro& e) {
    EXPECT_TRUE(e.Message().startsWith("TMysql.CriarTabela\r")) << e.what();
    // 1064 is the server's syntax error, so the statement did reach the server and was not turned
    // down by the adapter.
    EXPECT_EQ(e.Codigo, 1064);
  }
  EXPECT_TRUE(LerArquivo(log).startsWith("CREATE TABLE `:schema`.`sem_chave` (\r\n`nome` VARCHAR(10),\r\n"));
}

TEST_F(USGDBTest, BackupAntesDeMexerEmBancoExistenteUmaVezPorVersao) {
  const QString arquivo = schemateste::ArquivoBackup(db().name());
  // The file's presence is what tells CriarDB that the copy was already made, so one left by an
  // earlier run would suppress the backup expected here.
  QFile::remove(arquivo);
  // Gives the copy a name to look for, since an empty database would leave nothing recognisable in
  // the file.
  testsupport::Exec(conexao(), "CREATE TABLE IF NOT EXISTS marcador_backup (id INT PRIMARY KEY)");

  auto a = schemateste::NovoAdaptador();
  a->CriarDB(db().name());
  EXPECT_TRUE(LerArquivo(arquivo).contains("marcador_backup")) << arquivo.toStdString();

  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // Stands in for the finished backup. A second copy would overwrite this text, so finding it
  // intact after the next CriarDB proves that none was made.
  f.write("feito");
  // Closing writes the text out before the second adapter looks at the file.
  f.close();
  auto b = schemateste::NovoAdaptador();
  b->CriarDB(db().name());
  EXPECT_EQ(LerArquivo(arquivo), "feito");
  QFile::remove(arquivo);
}

}  // namespace

// The conditions the adapter answers from its own reads (version tests,
// a column's attribute or existence, a trigger's existence) give what the
// server gives, also after a statement of the build changed what they ask:
// on a database the adapter created (which leaves the questions after a
// change to the server) and on one that existed (whose catalogue it reads again).
TEST_F(USGDBTest, CondicoesRespondidasPeloAdaptadorAcompanhamOBanco) {
  // The same scripts must leave the same marks in both rounds, although the adapter gets its
  // answers in different ways.
  for (const bool existia : {false, true}) {
    SCOPED_TRACE(existia ? "existing database" : "database the adapter created");
    std::unique_ptr<TMysql> a;
    if (existia) {
      const QString nome = (db().name() + "_CondicoesExistente").toLower();
      criados_ << nome;
      // A database left by an interrupted run would make the CREATE DATABASE below fail.
      testsupport::Exec(conexao(), "DROP DATABASE IF EXISTS `" + nome + "`");
      testsupport::Exec(conexao(), "CREATE DATABASE `" + nome + "`");
      a = schemateste::NovoAdaptador();
      a->CriarDB(nome);
      // CriarDB makes a backup when the database already exists; this round does not need it, and
      // it would remain on disk.
      QFile::remove(schemateste::ArquivoBackup(nome));
    } else {
      a = AdaptadorNovo("Condicoes");
    }
    const QString s = a->Schema();
    testsupport::Exec(conexao(), "CREATE TABLE `" + s + "`.configuracoes (grupo VARCHAR(50), chave VARCHAR(50), "
                                 "valor VARCHAR(500), PRIMARY KEY (grupo, chave))");
    // Three values that tell a comparison of numbers from one of texts: '7', '07' with a leading
    // zero, and '7a', which MySQL takes as 7 when it compares it with a number.
    testsupport::Exec(conexao(), "INSERT INTO `" + s + "`.configuracoes VALUES ('MYSQL', 'VERSAO_BD_T', '7'), "
                                 "('MYSQL', 'VERSAO_BD_U', '07'), ('MYSQL', 'VERSAO_BD_V', '7a')");
    testsupport::Exec(conexao(), "CREATE TABLE `" + s + "`.t (id INT PRIMARY KEY, b VARCHAR(20))");
    testsupport::Exec(conexao(), "CREATE TABLE `" + s + "`.m (n VARCHAR(40))");
    // The query gives 0 when the stored version equals v and 1 when it differs or the row is
    // missing. The caller chooses the comparison by the way it writes v: 7 compares numbers and
    // '7' in quotes compares texts.
    const auto versao = [](const QString& v, const QString& chave) {
      return QStringList{"SELECT", "  COALESCE((", "     SELECT IF(valor <> " + v + ", 1, 0)",
                         "     FROM `:schema`.`configuracoes`", "     WHERE grupo = \"MYSQL\"",
                         "       AND chave = '" + chave + "'), 1) verificar_versao"};
    };
    // Without a matching column an attribute gives no row, which is compared as an empty text,
    // while COUNT(*) still gives a row with 0.
    const auto coluna = [](const QString& o_que, const QString& tabela, const QString& col) {
      return QStringList{"SELECT " + o_que, "FROM information_schema.`COLUMNS`", "WHERE",
                         "  TABLE_SCHEMA = \":schema\"", "  AND TABLE_NAME = \"" + tabela + "\"",
                         "  AND COLUMN_NAME = \"" + col + "\""};
    };
    struct Caso {
      const char* marca;
      QStringList condicao;
      const char* campo;
      const char* igualdade;
      const char* comando;  // run after the mark, when the condition holds
    };
    // Marks that start with "nao_" belong to conditions that must fail. '07' differs from '7' as
    // text but equals 7 as a number. Several cases come in pairs, where one changes what the next
    // asks: VERSAO_BD_X is missing (1), is inserted as 7, then tests equal (0); the size 20
    // becomes 30, so the next case expects 30 and the old 20 no longer matches; column c and
    // trigger t_ai go from absent to present. An answer kept from before the change would lose a
    // mark or add a "nao_" one.
    const std::vector<Caso> casos{
        {"versao_igual", versao("7", "VERSAO_BD_T"), "verificar_versao", "0", nullptr},
        {"nao_versao_outra", versao("8", "VERSAO_BD_T"), "verificar_versao", "0", nullptr},
        {"versao_texto_diferente", versao("'7'", "VERSAO_BD_U"), "verificar_versao", "1", nullptr},
        {"versao_numero_igual", versao("7", "VERSAO_BD_U"), "verificar_versao", "0", nullptr},
        {"versao_nao_digitos", versao("7", "VERSAO_BD_V"), "verificar_versao", "0", nullptr},
        {"versao_sem_linha", versao("7", "VERSAO_BD_X"), "verificar_versao", "1",
         "INSERT INTO `:schema`.configuracoes VALUES ('MYSQL', 'VERSAO_BD_X', '7')"},
        {"versao_gravada", versao("7", "VERSAO_BD_X"), "verificar_versao", "0", nullptr},
        {"tamanho", coluna("CHARACTER_MAXIMUM_LENGTH", "t", "b"), "CHARACTER_MAXIMUM_LENGTH", "20",
         "ALTER TABLE `:schema`.t MODIFY b VARCHAR(30)"},
        {"tamanho_novo", coluna("CHARACTER_MAXIMUM_LENGTH", "t", "b"), "CHARACTER_MAXIMUM_LENGTH", "30", nullptr},
        {"nao_tamanho_antigo", coluna("CHARACTER_MAXIMUM_LENGTH", "t", "b"), "CHARACTER_MAXIMUM_LENGTH", "20", nullptr},
        {"coluna_ausente", coluna("EXTRA", "t", "c"), "EXTRA", "", "ALTER TABLE `:schema`.t ADD c INT"},
        {"coluna_criada", coluna("COUNT(*) AS qtde", "t", "c"), "qtde", "1", nullptr},
        {"gatilho_ausente",
         {"SELECT COALESCE(COUNT(*), 0) AS qtde", "FROM `information_schema`.`TRIGGERS`", "WHERE",
          "  EVENT_OBJECT_SCHEMA = \":schema\"", "  AND TRIGGER_NAME= \"t_ai\""},
         "qtde", "0", "CREATE TRIGGER `:schema`.t_ai AFTER INSERT ON `:schema`.t FOR EACH ROW SET @x = 1"},
        {"gatilho_criado",
         {"SELECT COALESCE(COUNT(*), 0) AS qtde", "FROM `information_schema`.`TRIGGERS`", "WHERE",
          "  EVENT_OBJECT_SCHEMA = \":schema\"", "  AND TRIGGER_NAME= \"t_ai\""},
         "qtde", "1", nullptr},
        {"nao_gatilho_ausente",
         {"SELECT COALESCE(COUNT(*), 0) AS qtde", "FROM `information_schema`.`TRIGGERS`", "WHERE",
          "  EVENT_OBJECT_SCHEMA = \":schema\"", "  AND TRIGGER_NAME= \"t_ai\""},
         "qtde", "0", nullptr},
    };
    TExtrasMarcados extras;
    for (const Caso& c : casos)
      extras.Add(c.marca, c.condicao, QString::fromLatin1(c.campo), c.igualdade,
                 c.comando ? QStringList{QString::fromLatin1(c.comando)} : QStringList{});
    extras.Executar(*a);
    // Sorted by name, so the list says which conditions held and not in which order the scripts
    // ran.
    EXPECT_EQ(Coluna(conexao(), "SELECT n FROM `" + s + "`.m ORDER BY n"),
              (QStringList{"coluna_ausente", "coluna_criada", "gatilho_ausente", "gatilho_criado", "tamanho",
                           "tamanho_novo", "versao_gravada", "versao_igual", "versao_nao_digitos",
                           "versao_numero_igual", "versao_sem_linha", "versao_texto_diferente"}));
  }
}

namespace {

// On a database the build created, a statement that changes rows of another
// table leaves the version rows read as they are, unless a trigger or
// routine the build made may write the settings table: then the next
// version test is asked again and sees what the trigger wrote.
TEST_F(USGDBTest, VersoesLidasSeguemOQueOsGatilhosDoBancoNovoGravam) {
  struct Caso {
    const char* sufixo;
    QStringList codigo;  // made by the build before the row that fires it
    const char* depois;  // the version test's answer after the row went in
    const char* linha = "UPDATE `:schema`.w SET id = 2";  // the row changed
  };
  // Turns the stored '1' into '2', so the version test, which compares with 1, changes from 0 to
  // 1.
  const QString grava = "INSERT INTO `:schema`.configuracoes VALUES ('MYSQL', 'VERSAO_BD_T', '2') "
                        "ON DUPLICATE KEY UPDATE valor = '2'";
  // In the first case the write stands after a comment that contains a semicolon. In the second
  // the trigger only calls a procedure, and the write is inside that. The third names the settings
  // table and holds the word UPDATE, but only reads, so the answer stays 0. In the last, k needs
  // its row before the foreign key is added, because configuracoes already refers to it; deleting
  // that row then removes the version row by cascade, and a missing row gives 1.
  const std::vector<Caso> casos{
      {"GatilhoGrava",
       {"CREATE TRIGGER `:schema`.w_ai AFTER UPDATE ON `:schema`.w FOR EACH ROW /* lê; grava: */ " + grava},
       "1"},
      {"RotinaGrava",
       {"CREATE PROCEDURE `:schema`.p() BEGIN\r\n  SET @v = 'configuracoes';\r\n  " + grava + ";\r\nEND",
        "CREATE DEFINER = CURRENT_USER TRIGGER `:schema`.w_ai AFTER UPDATE ON `:schema`.w FOR EACH ROW CALL `:schema`.p()"},
       "1"},
      {"GatilhoSoLe",
       {"CREATE TRIGGER `:schema`.w_ai AFTER UPDATE ON `:schema`.w FOR EACH ROW SET @v = "
        "(SELECT valor FROM `:schema`.configuracoes WHERE grupo = 'MYSQL' AND chave = 'UPDATE')"},
       "0"},
      // A key of the settings table that follows another table's rows.
      {"ChaveEmCascata",
       {"CREATE TABLE `:schema`.k (chave VARCHAR(50) PRIMARY KEY)", "INSERT INTO `:schema`.k VALUES ('VERSAO_BD_T')",
        "ALTER TABLE `:schema`.configuracoes ADD FOREIGN KEY (chave) REFERENCES `:schema`.k (chave) ON DELETE CASCADE"},
       "1", "DELETE FROM `:schema`.k"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.sufixo);
    auto a = AdaptadorNovo(c.sufixo);
    const QString s = a->Schema();
    testsupport::Exec(conexao(), "CREATE TABLE `" + s + "`.configuracoes (grupo VARCHAR(50), chave VARCHAR(50), "
                                 "valor VARCHAR(500), PRIMARY KEY (grupo, chave))");
    testsupport::Exec(conexao(), "CREATE TABLE `" + s + "`.w (id INT PRIMARY KEY)");
    testsupport::Exec(conexao(), "CREATE TABLE `" + s + "`.m (n VARCHAR(40))");
    // The triggers run once for each row changed, so w needs a row for the UPDATE to fire them.
    testsupport::Exec(conexao(), "INSERT INTO `" + s + "`.w VALUES (1)");
    const QStringList versao{"SELECT", "  COALESCE((", "     SELECT IF(valor <> 1, 1, 0)",
                             "     FROM `:schema`.`configuracoes`", "     WHERE grupo = \"MYSQL\"",
                             "       AND chave = 'VERSAO_BD_T'), 1) verificar_versao"};
    TExtrasMarcados extras;
    const auto extra = [&](const char* marca, const char* igualdade, const QStringList& comandos) {
      extras.Add(marca, versao, QStringLiteral("verificar_versao"), igualdade, comandos);
    };
    // There is no version row yet, so the test gives 1 and the script stores '1'. From here on the
    // test gives 0 until something else writes the row.
    extra("gravada", "1", {"INSERT INTO `:schema`.configuracoes VALUES ('MYSQL', 'VERSAO_BD_T', '1')"});
    extra("codigo", "0", c.codigo);
    extra("linha", "0", {QString::fromLatin1(c.linha)});
    // Asks the same question once more after the row change. The mark's name carries the expected
    // answer, so a wrong one shows as a missing mark.
    extra(c.depois == QLatin1String("1") ? "mudou" : "igual", c.depois, {});
    extras.Executar(*a);
    QStringList esperadas{"codigo", "gravada", "linha", c.depois == QLatin1String("1") ? "mudou" : "igual"};
    // The marks are read in order of name, so the expected list needs the same order.
    esperadas.sort();
    EXPECT_EQ(Coluna(conexao(), "SELECT n FROM `" + s + "`.m ORDER BY n"), esperadas);
  }
}

// On a database the build created, whether a trigger exists is answered
// from the triggers the build's own statements made and dropped, with no
// question to the server; a statement that may have changed them otherwise
// (here, dropping a table that has one) leaves the next questions to the
// server, which also sees the trigger another session made.
TEST_F(USGDBTest, GatilhosDoBancoNovoSeguemOsComandosDaConstrucao) {
  auto a = AdaptadorNovo("Gatilhos");
  const QString s = a->Schema();
  for (const char* t : {"t", "u", "w"}) testsupport::Exec(conexao(), "CREATE TABLE `" + s + "`." + t + " (id INT)");
  testsupport::Exec(conexao(), "CREATE TABLE `" + s + "`.m (n VARCHAR(40))");
  // Created on the other connection after CriarDB, so the adapter's own list lacks it while the
  // server has it. A count of 0 for fora_ai therefore means that the adapter answered, and 1 that
  // the server did.
  testsupport::Exec(conexao(), "CREATE TRIGGER `" + s + "`.fora_ai AFTER INSERT ON `" + s + "`.w FOR EACH ROW SET @x = 1");
  const auto conta = [](const char* gatilho) {
    return QStringList{"SELECT COALESCE(COUNT(*), 0) AS qtde", "FROM `information_schema`.`TRIGGERS`", "WHERE",
                       "  EVENT_OBJECT_SCHEMA = \":schema\"", "  AND TRIGGER_NAME= \"" + QString::fromLatin1(gatilho) + "\""};
  };
  struct Caso {
    const char* marca;
    const char* gatilho;
    const char* igualdade;
    QStringList comandos;  // run after the mark, when the condition holds
  };
  // Step 1 gets 0 for fora_ai from the adapter and creates t_ai and u_ai. Step 2 finds t_ai (1)
  // and drops it; step 3 finds it gone (0) and drops t, which has no trigger left, so the
  // adapter's list still holds. Step 4 shows this with another 0 for fora_ai, then drops u
  // together with u_ai. From there the server answers: step 5 gets 1 for fora_ai, and step 6 gets
  // 0 for u_ai, which went with its table.
  const std::vector<Caso> casos{
      {"1_fora_nao_visto", "fora_ai", "0",
       {"CREATE TRIGGER `:schema`.t_ai AFTER INSERT ON `:schema`.t FOR EACH ROW SET @x = 1",
        "CREATE DEFINER = CURRENT_USER TRIGGER `:schema`.`u_ai` AFTER INSERT ON `:schema`.`u`\r\nFOR EACH ROW SET @x = 2"}},
      {"2_criados", "t_ai", "1", {"DROP TRIGGER IF EXISTS `:schema`.t_ai"}},
      {"3_removido", "t_ai", "0", {"DROP TABLE `:schema`.t"}},
      {"4_ainda_da_construcao", "fora_ai", "0", {"DROP TABLE `:schema`.u"}},
      {"5_do_servidor", "fora_ai", "1", {}},
      {"6_com_a_tabela", "u_ai", "0", {}},
  };
  TExtrasMarcados extras;
  for (const Caso& c : casos) extras.Add(c.marca, conta(c.gatilho), QStringLiteral("qtde"), c.igualdade, c.comandos);
  extras.Executar(*a);
  // The digit that starts each mark keeps the sorted list in the order of the steps.
  EXPECT_EQ(Coluna(conexao(), "SELECT n FROM `" + s + "`.m ORDER BY n"),
            (QStringList{"1_fora_nao_visto", "2_criados", "3_removido", "4_ainda_da_construcao", "5_do_servidor",
                         "6_com_a_tabela"}));
}

// Which statements leave the triggers the build follows as they are, and
// which hand the next question to the server (which sees a trigger another
// session made): several statements in one text, a statement run under
// other session values, new names, a table with a trigger dropped among
// others, a trigger name in another letter case, and a trigger made again
// with IF NOT EXISTS (which leaves it on its first table).
TEST_F(USGDBTest, ComandosQueDeixamOuNaoOsGatilhosDoBancoNovoComoEstao) {
  struct Caso {
    const char* sufixo;
    QStringList comandos;
    bool servidor;  // whether the next question goes to the server
  };
  // "Tabela" is the one case where the adapter must keep its list: it creates a table, reads, and
  // drops t2, which has no trigger. In "SeNaoExiste" the server keeps u_ai on u, since the name is
  // already taken; an adapter that noted it on t2 would see the drop of u as harmless and go on
  // answering from a wrong list.
  const std::vector<Caso> casos{
      {"Tabela", {"CREATE TABLE `:schema`.n (id INT)", "SELECT 1", "DROP TABLE `:schema`.t2"}, false},
      {"DoisComandos", {"SELECT 1; DROP TABLE `:schema`.u"}, true},
      {"LinhasEOutro", {"INSERT INTO `:schema`.m VALUES ('x'); DROP TABLE `:schema`.u"}, true},
      {"SetStatement", {"SET STATEMENT foreign_key_checks = 0 FOR DROP TABLE `:schema`.u"}, true},
      {"Renomeia", {"RENAME TABLE `:schema`.t2 TO `:schema`.t3"}, true},
      {"VariasTabelas", {"DROP TABLE `:schema`.t2, `:schema`.u"}, true},
      {"OutraCaixa", {"DROP TRIGGER IF EXISTS `:schema`.U_AI"}, true},
      {"SeNaoExiste",
       {"CREATE TRIGGER IF NOT EXISTS `:schema`.u_ai AFTER INSERT ON `:schema`.t2 FOR EACH ROW SET @x = 3",
        "DROP TABLE `:schema`.u"},
       true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.sufixo);
    auto a = AdaptadorNovo(QStringLiteral("Seguir") + QLatin1String(c.sufixo));
    const QString s = a->Schema();
    for (const char* t : {"u", "t2", "w"}) testsupport::Exec(conexao(), "CREATE TABLE `" + s + "`." + t + " (id INT)");
    testsupport::Exec(conexao(), "CREATE TABLE `" + s + "`.m (n VARCHAR(40))");
    testsupport::Exec(conexao(),
                      "CREATE TRIGGER `" + s + "`.fora_ai AFTER INSERT ON `" + s + "`.w FOR EACH ROW SET @x = 1");
    // Steps whose condition is a number of its own run their statements
    // through the adapter; the last asks about the other session's trigger.
    TExtrasMarcados passos;
    // Gives the adapter a trigger on u to follow. The semicolons between BEGIN and END belong to
    // the trigger's body: if they were taken for several statements, the adapter would give up its
    // list here and the "Tabela" case would fail.
    passos.Add("1_gatilho", {"SELECT 1 AS qtde"}, QStringLiteral("qtde"), "1",
               {"CREATE TRIGGER `:schema`.u_ai AFTER INSERT ON `:schema`.u FOR EACH ROW\r\nBEGIN\r\n"
                "  SET @x = 1;\r\n  SET @y = 2;\r\nEND"});
    passos.Add("2_comandos", {"SELECT 1 AS qtde"}, QStringLiteral("qtde"), "1", c.comandos);
    // The condition comes as one text with its line breaks inside, not as a list of lines, and
    // must be recognised just the same.
    passos.Add("servidor",
               {"SELECT COALESCE(COUNT(*), 0) AS qtde\r\nFROM `information_schema`.`TRIGGERS`\r\nWHERE\r\n"
                "  EVENT_OBJECT_SCHEMA = \":schema\"\r\n  AND TRIGGER_NAME= \"fora_ai\""},
               QStringLiteral("qtde"), "1");
    passos.Executar(*a);
    // The mark is there only when fora_ai was counted as 1, which the server alone can answer, so
    // one row means the server was asked and none means the adapter used its own list.
    EXPECT_EQ(Coluna(conexao(), "SELECT n FROM `" + s + "`.m WHERE n = 'servidor'").size(), c.servidor ? 1 : 0);
  }
}

}  // namespace
