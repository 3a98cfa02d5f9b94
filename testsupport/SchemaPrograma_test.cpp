// The copy of the program's schema that the suites receive is the schema
// the class builds: every description the server keeps of it, and its rows.
#include "testsupport/SchemaPrograma.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QStringList>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <gtest/gtest.h>

namespace {

class SchemaProgramaCopia : public testsupport::DatabaseTest {
 protected:
  // What the server says of `banco`, the database's own name written as <banco>.
  // The read looks at that database alone: one that opens every table of
  // the shared server waits for, and holds up, the other suites' work
  // (a restore swapping its tables) and fails it.
  static QStringList Descricao(QSqlDatabase& c, const QString& banco, const QString& sql) {
    QStringList r;
    EXPECT_TRUE(testsupport::LeUmBancoSo(c, sql, banco)) << sql.toStdString();
    QSqlQuery q(c);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.prepare(sql)) {
      ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
      return r;
    }
    for (int i = 0; i < sql.count(QLatin1Char('?')); ++i) q.addBindValue(banco);
    if (!q.exec()) {
      ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
      return r;
    }
    while (q.next()) {
      QStringList c;
      for (int i = 0; i < q.record().count(); ++i) c << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
      r << c.join(QLatin1Char('|')).replace(banco, QStringLiteral("<banco>"));
    }
    return r;
  }
};

TEST_F(SchemaProgramaCopia, IgualAoQueAClasseConstroi) {
  QSqlDatabase c = connection();
  const QString pelaClasse = db().name() + QStringLiteral("_c");
  const QString copia = db().name() + QStringLiteral("_m");
  for (const QString& b : {pelaClasse, copia}) testsupport::Exec(c, QStringLiteral("CREATE DATABASE `%1`").arg(b));
  // Both go whatever the test finds.
  struct Apagar {
    QSqlDatabase& c;
    QStringList bancos;
    ~Apagar() {
      for (const QString& b : bancos) testsupport::Exec(c, QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(b));
    }
  } apagar{c, {pelaClasse, copia}};
  ASSERT_NO_THROW(testsupport::ConstruirSchemaProgramaPelaClasse(pelaClasse));
  // The run's one build may come from this call or from another suite's.
  ASSERT_NO_THROW(testsupport::ConstruirSchemaPrograma(copia));


  // Each description, and whether it must hold entries (so that an empty
  // read never passes for an equal one).
  const QList<QPair<QString, bool>> consultas = {
      {"SELECT DEFAULT_CHARACTER_SET_NAME, DEFAULT_COLLATION_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?", true},
      {"SELECT TABLE_NAME, TABLE_TYPE, ENGINE, ROW_FORMAT, TABLE_COLLATION, AUTO_INCREMENT, CREATE_OPTIONS, TABLE_COMMENT "
      "FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? ORDER BY TABLE_NAME", true},
      {"SELECT TABLE_NAME, COLUMN_NAME, ORDINAL_POSITION, COLUMN_DEFAULT, IS_NULLABLE, COLUMN_TYPE, CHARACTER_SET_NAME, "
      "COLLATION_NAME, COLUMN_KEY, EXTRA, COLUMN_COMMENT, IS_GENERATED, GENERATION_EXPRESSION "
      "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = ? ORDER BY TABLE_NAME, ORDINAL_POSITION", true},
      {"SELECT TABLE_NAME, INDEX_NAME, NON_UNIQUE, SEQ_IN_INDEX, COLUMN_NAME, SUB_PART, INDEX_TYPE, COLLATION, NULLABLE "
      "FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = ? ORDER BY TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX", true},
      {"SELECT TABLE_NAME, CONSTRAINT_NAME, CONSTRAINT_TYPE FROM information_schema.TABLE_CONSTRAINTS "
      "WHERE TABLE_SCHEMA = ? ORDER BY TABLE_NAME, CONSTRAINT_NAME, CONSTRAINT_TYPE", true},
      {"SELECT TABLE_NAME, CONSTRAINT_NAME, CHECK_CLAUSE FROM information_schema.CHECK_CONSTRAINTS "
      "WHERE CONSTRAINT_SCHEMA = ? ORDER BY TABLE_NAME, CONSTRAINT_NAME", false},
      {"SELECT TABLE_NAME, CONSTRAINT_NAME, COLUMN_NAME, ORDINAL_POSITION, REFERENCED_TABLE_SCHEMA, REFERENCED_TABLE_NAME, "
      "REFERENCED_COLUMN_NAME FROM information_schema.KEY_COLUMN_USAGE WHERE TABLE_SCHEMA = ? "
      "ORDER BY TABLE_NAME, CONSTRAINT_NAME, ORDINAL_POSITION", true},
      {"SELECT TABLE_NAME, CONSTRAINT_NAME, UNIQUE_CONSTRAINT_NAME, REFERENCED_TABLE_NAME, MATCH_OPTION, UPDATE_RULE, "
      "DELETE_RULE FROM information_schema.REFERENTIAL_CONSTRAINTS WHERE CONSTRAINT_SCHEMA = ? "
      "ORDER BY TABLE_NAME, CONSTRAINT_NAME", true},
      {"SELECT TRIGGER_NAME, EVENT_MANIPULATION, EVENT_OBJECT_TABLE, ACTION_ORDER, ACTION_STATEMENT, ACTION_TIMING, "
      "SQL_MODE, DEFINER, CHARACTER_SET_CLIENT, COLLATION_CONNECTION, DATABASE_COLLATION "
      "FROM information_schema.TRIGGERS WHERE EVENT_OBJECT_SCHEMA = ? ORDER BY TRIGGER_NAME", true},
      {"SELECT TABLE_NAME, VIEW_DEFINITION, CHECK_OPTION, IS_UPDATABLE, DEFINER, SECURITY_TYPE, CHARACTER_SET_CLIENT, "
      "COLLATION_CONNECTION, ALGORITHM FROM information_schema.VIEWS WHERE TABLE_SCHEMA = ? ORDER BY TABLE_NAME", false},
      {"SELECT ROUTINE_TYPE, ROUTINE_NAME, DATA_TYPE, ROUTINE_DEFINITION, IS_DETERMINISTIC, SQL_DATA_ACCESS, "
      "SECURITY_TYPE, SQL_MODE, DEFINER, CHARACTER_SET_CLIENT, COLLATION_CONNECTION, DATABASE_COLLATION "
      "FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = ? ORDER BY ROUTINE_TYPE, ROUTINE_NAME", true},
  };
  for (const auto& [sql, temEntradas] : consultas) {
    const QStringList esperado = Descricao(c, pelaClasse, sql);
    if (temEntradas) {
      EXPECT_FALSE(esperado.isEmpty()) << sql.toStdString();
    }
    EXPECT_EQ(Descricao(c, copia, sql), esperado) << sql.toStdString();
  }
  EXPECT_GE(Descricao(c, pelaClasse, consultas[1].first).size(), 100);

  // The rows, table by table.
  int comLinhas = 0;
  for (const QString& linha : Descricao(c, pelaClasse, consultas[1].first)) {
    const QString tabela = linha.section(QLatin1Char('|'), 0, 0);
    if (linha.section(QLatin1Char('|'), 1, 1) != QLatin1String("BASE TABLE")) continue;
    QStringList porBanco;
    for (const QString& b : {pelaClasse, copia}) {
      QSqlQuery q(c);
      ASSERT_TRUE(q.exec(QStringLiteral("CHECKSUM TABLE `%1`.`%2` EXTENDED").arg(b, tabela))) << q.lastError().text().toStdString();
      ASSERT_TRUE(q.next());
      QSqlQuery n(c);
      ASSERT_TRUE(n.exec(QStringLiteral("SELECT COUNT(*) FROM `%1`.`%2`").arg(b, tabela)));
      ASSERT_TRUE(n.next());
      porBanco << n.value(0).toString() + QLatin1Char('/') + q.value(1).toString();
    }
    EXPECT_EQ(porBanco[1], porBanco[0]) << tabela.toStdString();
    if (!porBanco[0].startsWith(QLatin1String("0/"))) ++comLinhas;
  }
  EXPECT_GT(comLinhas, 0);  // the first-run settings and the reference rows
}

}  // namespace
