#include "testsupport/TestDatabase.h"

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
