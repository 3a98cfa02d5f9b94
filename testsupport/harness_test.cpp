#include "core/UPastaPrograma.h"
#include "testsupport/Golden.h"
#include "testsupport/PrivateTemp.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

#include <QtSql/QSqlQuery>

#include <gtest/gtest-spi.h>

#include <cstdio>

using testsupport::DatabaseTest;

class HarnessTest : public DatabaseTest {};

TEST_F(HarnessTest, StoresAndReadsAccentedLatin1Text) {
  QSqlDatabase db = connection();
  ASSERT_TRUE(db.isOpen());
  testsupport::Exec(db, QStringLiteral("CREATE TABLE cidade (id INT PRIMARY KEY, nome VARCHAR(60)) CHARACTER SET latin1"));
  QSqlQuery ins(db);
  ASSERT_TRUE(ins.prepare(QStringLiteral("INSERT INTO cidade VALUES (?, ?)")));
  ins.addBindValue(1);
  ins.addBindValue(QStringLiteral("São João d'Aliança — ação"));
  ASSERT_TRUE(ins.exec());
  QSqlQuery q(db);
  ASSERT_TRUE(q.exec(QStringLiteral("SELECT nome, HEX(nome) FROM cidade WHERE id = 1")));
  ASSERT_TRUE(q.next());
  // "—" has no latin1 form; everything else must come back as written.
  EXPECT_EQ(q.value(0).toString().left(18), QStringLiteral("São João d'Aliança"));
  EXPECT_TRUE(q.value(1).toString().startsWith(QStringLiteral("53E36F204A6F")));  // "São Jo" in latin1
  testsupport::Exec(db, QStringLiteral("COMMIT"));
}

TEST_F(HarnessTest, ServerRunsWithItsDefaults) {
  QSqlDatabase db = connection();
  QSqlQuery q(db);
  ASSERT_TRUE(q.exec(QStringLiteral("SELECT @@character_set_server, @@sql_mode, @@log_bin")));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("latin1"));
  EXPECT_TRUE(q.value(1).toString().contains(QStringLiteral("STRICT_TRANS_TABLES")));
  EXPECT_EQ(q.value(2).toInt(), 0);
}

// A wait for a lock ends: the tests' sessions and, on the private server,
// every other session (the program's, its tools') give up after the bound
// with the server's error, and the failure names the server's sessions.
TEST_F(HarnessTest, ALockWaitedForInVainFailsNamingTheSessions) {
  QSqlDatabase db = connection();
  QSqlQuery q(db);
  ASSERT_TRUE(q.exec(QStringLiteral("SELECT @@session.lock_wait_timeout, @@global.lock_wait_timeout")) && q.next());
  EXPECT_EQ(q.value(0).toInt(), testsupport::kEsperaTravaSegundos);
  if (qEnvironmentVariableIsEmpty("TARV_TEST_MYSQL_HOST")) EXPECT_EQ(q.value(1).toInt(), testsupport::kEsperaTravaSegundos);
  q.finish();
  testsupport::Exec(db, QStringLiteral("CREATE TABLE travada (id INT PRIMARY KEY)"));
  QSqlDatabase dona = DatabaseTest::db().connection(QStringLiteral("dona"));
  QSqlDatabase espera = DatabaseTest::db().connection(QStringLiteral("espera"));
  testsupport::Exec(dona, QStringLiteral("LOCK TABLES travada WRITE"));
  testsupport::Exec(espera, QStringLiteral("SET SESSION lock_wait_timeout = 1"));
  EXPECT_NONFATAL_FAILURE(testsupport::Exec(espera, QStringLiteral("SELECT COUNT(*) FROM travada")),
                          "the server's other sessions:");
  testsupport::Exec(dona, QStringLiteral("UNLOCK TABLES"));
}

// A read of information_schema is known for what it opens: its own
// database, or every table of the shared server.
TEST_F(HarnessTest, AReadOfTheCatalogueIsToldByWhatItOpens) {
  QSqlDatabase db = connection();
  const QString banco = DatabaseTest::db().name();
  EXPECT_TRUE(testsupport::LeUmBancoSo(
      db, QStringLiteral("SELECT CONSTRAINT_NAME FROM information_schema.TABLE_CONSTRAINTS WHERE TABLE_SCHEMA = ?"), banco));
  EXPECT_FALSE(testsupport::LeUmBancoSo(
      db, QStringLiteral("SELECT CONSTRAINT_NAME FROM information_schema.TABLE_CONSTRAINTS WHERE CONSTRAINT_SCHEMA = ?"),
      banco));
}

// A rewrite of a golden file writes the new bytes and still fails, so that
// nobody takes a rewritten fixture for a passed test.
TEST(GoldenTest, ARewriteWritesTheFixtureAndFailsTheTest) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const QByteArray antesDados = qgetenv("TARV_TESTDATA");
  qputenv("TARV_TESTDATA", pasta.path().toUtf8());
  const QString arquivo = pasta.filePath(QStringLiteral("saida.txt"));
  {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("antigo\r\n");
  }
  EXPECT_FALSE(testsupport::MatchesGolden(QStringLiteral("saida.txt"), "novo\r\n"));

  qputenv("TARV_UPDATE_GOLDEN", "1");
  const ::testing::AssertionResult reescrita = testsupport::MatchesGolden(QStringLiteral("saida.txt"), "novo\r\n");
  qunsetenv("TARV_UPDATE_GOLDEN");
  EXPECT_FALSE(reescrita);
  EXPECT_NE(std::string(reescrita.message()).find("rewritten"), std::string::npos) << reescrita.message();
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("novo\r\n"));
  // Without the variable the rewritten fixture is what is compared.
  EXPECT_TRUE(testsupport::MatchesGolden(QStringLiteral("saida.txt"), "novo\r\n"));
  qputenv("TARV_TESTDATA", antesDados);
}

// What a test process of its own says of its folders (run by the test below).
TEST(PastasDoProcessoFilho, DISABLED_Mostrar) {
  std::printf("PASTAS %s|%s\n", qPrintable(PastaDoPrograma()), qPrintable(QDir::homePath()));
}

// Every test process has its program folder, home, XDG and runtime folders
// inside its own temporary folder, so that cases run side by side never see
// each other's log, settings or caches; a case that points the program's
// folder elsewhere gives it back.  Another test process (as CTest starts one
// beside this) gets folders of its own; a process a test starts keeps the
// test's.
TEST(PastasDoProcesso, EachTestProcessHasFoldersOfItsOwn) {
  const QString raiz = qEnvironmentVariable(testsupport::VariavelPastasDoTeste());
  ASSERT_FALSE(raiz.isEmpty());
  EXPECT_TRUE(QDir::tempPath().startsWith(raiz)) << QDir::tempPath().toStdString();
  const QString programa = PastaDoPrograma();
  for (const QString& pasta :
       {programa, QDir::homePath(), QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation),
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)})
    EXPECT_TRUE(pasta.startsWith(raiz + QLatin1Char('/'))) << pasta.toStdString();
  EXPECT_NE(programa, QCoreApplication::applicationDirPath());
  {
    QTemporaryDir outra;
    const testsupport::TVariavelDeAmbiente pasta("TARV_PASTA_PROGRAMA", QFile::encodeName(outra.path()));
    EXPECT_EQ(PastaDoPrograma(), outra.path());
  }
  EXPECT_EQ(PastaDoPrograma(), programa);

  const auto pastasDoFilho = [](bool iniciadoPeloTeste) {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    if (!iniciadoPeloTeste) ambiente.remove(QString::fromLatin1(testsupport::VariavelPastasDoTeste()));
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=PastasDoProcessoFilho.*")});
    if (!p.waitForFinished(60000)) return QStringList();
    for (const QByteArray& linha : p.readAllStandardOutput().split('\n'))
      if (linha.startsWith("PASTAS ")) return QString::fromLocal8Bit(linha.mid(7)).split(QLatin1Char('|'));
    return QStringList();
  };
  const QStringList outro = pastasDoFilho(false);
  ASSERT_EQ(outro.size(), 2);
  EXPECT_NE(outro[0], programa);
  EXPECT_NE(outro[1], QDir::homePath());
  EXPECT_EQ(pastasDoFilho(true), (QStringList{programa, QDir::homePath()}));
}
