#pragma once
// A suite of tests on the program's whole schema, built once for the suite;
// every test stops at once when it could not be built.

#include "testsupport/SchemaPrograma.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace testsupport {

class BancoProgramaTest : public DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    ErroBanco().clear();
    try {
      ConstruirSchemaPrograma(db().name());
    } catch (const std::exception& e) {
      ErroBanco() = QString::fromUtf8(e.what());
    }
  }
  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_TRUE(ErroBanco().isEmpty()) << ErroBanco().toStdString();
  }
  void Exec(const char* sql) {
    QSqlDatabase c = connection();
    testsupport::Exec(c, QString::fromUtf8(sql));
  }
  // Triggers and foreign keys off, the tables emptied; Restaurar turns both on again.
  void Esvaziar(std::initializer_list<const char*> tabelas) {
    Exec("SET @exec_trigger = 1");
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : tabelas) Exec((QStringLiteral("DELETE FROM ") + QLatin1String(t)).toUtf8().constData());
  }
  void Restaurar() {
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Exec("SET @exec_trigger = NULL");
  }
  // Why the suite's database could not be built (empty when it was).
  static QString& ErroBanco() {
    static QString e;
    return e;
  }
};

}  // namespace testsupport
