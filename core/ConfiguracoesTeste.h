#pragma once
// The settings table as the core database tests build it: the columns
// GetConfig and SetConfig read and write, and a suite over it alone.  Used by the *_dbtest.cpp files only.

#include "testsupport/TestDatabase.h"

namespace configuracoesteste {

inline void CriarTabela(QSqlDatabase db) {
  testsupport::Exec(db,
                    "CREATE TABLE configuracoes (grupo varchar(50) NOT NULL, chave varchar(50) NOT NULL, "
                    "valor varchar(500) NOT NULL, PRIMARY KEY (grupo, chave))");
}

// A suite over the settings table alone, emptied before each test.
class BancoConfiguracoes : public testsupport::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    CriarTabela(connection());
  }
  void SetUp() override {
    DatabaseTest::SetUp();
    db_ = connection();
    testsupport::Exec(db_, "DELETE FROM configuracoes");
  }
  QSqlDatabase db_;
};

}  // namespace configuracoesteste
