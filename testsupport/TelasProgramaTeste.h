#pragma once
// A suite of screen tests on the program's whole schema: the suite's
// database is built once, the screens' connection is opened as the data
// module opens it (no autocommit, read committed), and the suite's own
// connection plays another station, which sees committed rows only.

#include "testsupport/SchemaPrograma.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QStringList>
#include <initializer_list>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <gtest/gtest.h>

namespace testsupport {

class TelasProgramaTest : public DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    Erro().clear();
    try {
      ConstruirSchemaPrograma(db().name());
      QSqlDatabase app = OpenConnection(NomeApp(), db().name());
      Exec(app, "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED");
      Exec(app, "SET SESSION autocommit = 0");
    } catch (const std::exception& e) {
      Erro() = QString::fromUtf8(e.what());
    }
  }
  static void TearDownTestSuite() {
    { QSqlDatabase::database(NomeApp()).close(); }
    QSqlDatabase::removeDatabase(NomeApp());
    DatabaseTest::TearDownTestSuite();
  }
  // Why the suite's database could not be built (empty when it was).
  static QString& Erro() {
    static QString e;
    return e;
  }

  // The screens' connection.
  static QSqlDatabase App() { return QSqlDatabase::database(NomeApp()); }
  void Sql(const QString& s) {
    QSqlDatabase a = App();
    Exec(a, s);
  }
  void Sql(const char* s) { Sql(QString::fromUtf8(s)); }
  // The tables emptied, with the foreign keys off while it is done.
  void Esvaziar(std::initializer_list<const char*> tabelas) {
    Sql("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : tabelas) Sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    Sql("SET FOREIGN_KEY_CHECKS = 1");
  }
  // What another station sees: the columns of every row joined by "|",
  // "NULL" for a null value, decimals as the server writes them.
  QStringList Linhas(const QString& sql) {
    QStringList r;
    QSqlQuery q(connection());
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.exec(sql)) {
      ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
      return r;
    }
    while (q.next()) {
      QStringList c;
      for (int i = 0; i < q.record().count(); ++i)
        c << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
      r << c.join(QLatin1Char('|'));
    }
    return r;
  }
  QStringList Linhas(const char* sql) { return Linhas(QString::fromUtf8(sql)); }
  // The first row of Linhas (empty when there is none).
  QString Valor(const QString& sql) {
    const QStringList l = Linhas(sql);
    return l.isEmpty() ? QString() : l.first();
  }

 private:
  static QString NomeApp() { return db().name() + QStringLiteral("_app"); }
};

}  // namespace testsupport
