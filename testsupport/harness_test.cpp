#include "testsupport/Golden.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <QtSql/QSqlQuery>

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
