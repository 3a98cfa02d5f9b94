#pragma once
// What the database tests of the devices' screens share: a suite database
// with the settings table, emptied before every test, and the message hook.

#include "testsupport/DialogHook.h"
#include "testsupport/TestDatabase.h"

namespace devtest {

class TelaComBanco : public testsupport::DatabaseTest {
 protected:
  static void CriarConfiguracoes() {
    QSqlDatabase db = connection();
    testsupport::Exec(db,
                      "CREATE TABLE IF NOT EXISTS configuracoes (grupo varchar(50) NOT NULL, chave varchar(50) NOT "
                      "NULL, valor varchar(500) NOT NULL, PRIMARY KEY (grupo, chave))");
  }
  void SetUp() override {
    DatabaseTest::SetUp();
    db_ = connection();
    testsupport::Exec(db_, "DELETE FROM configuracoes");
  }
  QSqlDatabase db_;
  testsupport::DialogHook hook;
};

}  // namespace devtest
