/*
 * Checks the statements TFactorySQLUpdate builds against tables of a real MySQL database, both as
 * exact text and by saving edits through a query and reading the table again. The fixture makes
 * four tables once for the suite, and Query gives a test a fresh query over the table its FROM
 * clause names. Create then fills the query's update object, whose line lists are joined and
 * compared whole. The tests share the tables and the connection, so the rows and session settings
 * a test changes are put back before it ends.
 */
#include "schema/uFactorySQLUpdate.h"

#include "testsupport/TestDatabase.h"

#include <QtSql/QSqlQuery>
#include <gtest/gtest.h>

namespace {

class FactorySQLUpdateDb : public testsupport::DatabaseTest {
 protected:
  // Runs once for the suite, not once per test. It hides the base's method of the same name, so
  // the base has to be called by name, and first, as connection() is used right after it.
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    QSqlDatabase db = connection();
    testsupport::Exec(db,
                      "CREATE TABLE marcas (id int NOT NULL PRIMARY KEY, nome varchar(40), "
                      "alterado timestamp NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP)");
    // The columns are declared out of order and the key lists idTabelaPreco first, so neither the
    // table's order nor the key's can pass for the order by name that the tests expect.
    testsupport::Exec(db,
                      "CREATE TABLE precos_f (valVenda decimal(15,2), idTabelaPreco int NOT NULL, "
                      "idProduto int NOT NULL, qtde decimal(10,3), PRIMARY KEY (idTabelaPreco, idProduto))");
    testsupport::Exec(db, "CREATE TABLE log_f (quando datetime, texto varchar(100))");
    // Key columns first, then the auto-increment one, then the rest, each by name.
    testsupport::Exec(db,
                      "CREATE TABLE ordem_f (zeta int, codigo varchar(10) NOT NULL PRIMARY KEY, "
                      "seq int NOT NULL AUTO_INCREMENT UNIQUE, alfa int, alterado timestamp NULL)");
  }

  // The SQL goes in as a list of eight entries with the FROM clause as the third. The query gets
  // no owner, so the returned pointer alone frees it.
  std::unique_ptr<TQuery> Query(const QString& from) {
    auto q = std::make_unique<TQuery>();
    q->SetConnection(connection());
    q->SetSQL(QStringList{"SELECT *", "", from, "", "", "", "", ""});
    return q;
  }
};

QString TextoCRLF(const QStringList& linhas) { return linhas.join("\r\n"); }

TEST_F(FactorySQLUpdateDb, KeyAndPlainColumnsWithoutTheTimestamp) {
  auto q = Query("FROM marcas AS m");
  TUpdateSQL* u = TFactorySQLUpdate::Create(q.get());
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(q->UpdateObject(), u);
  EXPECT_EQ(u->parent(), q.get());  // a query without owner frees it
  // The row is found only as it was read; only the changed columns are written.
  EXPECT_EQ(TextoCRLF(u->DeleteSQL),
            "DELETE FROM marcas\r\n"
            "WHERE\r\n"
            "  (id = :old_id\r\n"
            "  AND (nome <=> :old_nome OR (:old_nome IS NULL AND CAST(nome AS BINARY) REGEXP '^0000|-00')))\r\n"
            "  OR (id = :lido_id\r\n"
            "  AND (nome <=> :lido_nome OR (:lido_nome IS NULL AND CAST(nome AS BINARY) REGEXP '^0000|-00')))");
  EXPECT_EQ(TextoCRLF(u->InsertSQL), "INSERT INTO marcas (\r\n  id,\r\n  nome\r\n) VALUES (\r\n  :new_id,\r\n  :new_nome\r\n)");
  // For each column IF picks :new_ when the edit changed it or when the stored value is no longer
  // the :old_ one; otherwise the column is set to itself. <=> is MySQL's equality that also holds
  // for NULL against NULL. The REGEXP part adds one case: a NULL :old_ value matches a stored date
  // whose text starts with 0000 or holds -00. The WHERE accepts either of two whole sets of
  // values, :old_ or :lido_, not a mix of both.
  EXPECT_EQ(TextoCRLF(u->ModifySQL),
            "UPDATE marcas\r\n"
            "SET\r\n"
            "  id = IF(:chg_id OR NOT (id <=> :old_id OR (:old_id IS NULL AND CAST(id AS BINARY) REGEXP '^0000|-00')), :new_id, id),\r\n"
            "  nome = IF(:chg_nome OR NOT (nome <=> :old_nome OR (:old_nome IS NULL AND CAST(nome AS BINARY) REGEXP '^0000|-00')), :new_nome, nome)\r\n"
            "WHERE\r\n"
            "  (id = :old_id\r\n"
            "  AND (nome <=> :old_nome OR (:old_nome IS NULL AND CAST(nome AS BINARY) REGEXP '^0000|-00')))\r\n"
            "  OR (id = :lido_id\r\n"
            "  AND (nome <=> :lido_nome OR (:lido_nome IS NULL AND CAST(nome AS BINARY) REGEXP '^0000|-00')))");

  // The statements write the query's edits back.
  q->Open();
  q->Append();
  q->FieldByName("id").SetAsInteger(7);
  q->FieldByName("nome").SetAsString("Tarv");
  q->Post();
  q->Edit();
  // The edit changes the key itself: the WHERE must look for the old id, 7, while the SET writes
  // 8. nome is not touched, so Tarv has to survive.
  q->FieldByName("id").SetAsInteger(8);
  q->Post();
  QSqlQuery l(connection());
  ASSERT_TRUE(l.exec("SELECT id, nome FROM marcas") && l.next());
  EXPECT_EQ(l.value(0).toInt(), 8);
  EXPECT_EQ(l.value(1).toString(), "Tarv");
  // The row is now stored under 8, and the delete finds it only if the values it compares follow
  // the edit just saved. It also leaves marcas empty for the other tests.
  q->Delete();
  ASSERT_TRUE(l.exec("SELECT COUNT(*) FROM marcas") && l.next());
  EXPECT_EQ(l.value(0).toInt(), 0);
}

TEST_F(FactorySQLUpdateDb, CompositeKeyOrderAndNoKey) {
  auto precos = Query("FROM precos_f");
  TUpdateSQL* u = TFactorySQLUpdate::Create(precos.get());
  // Key columns are compared with a plain =, as a primary key cannot hold NULL; qtde and valVenda
  // may be NULL and take the longer form.
  EXPECT_EQ(TextoCRLF(u->DeleteSQL),
            "DELETE FROM precos_f\r\n"
            "WHERE\r\n"
            "  (idProduto = :old_idProduto\r\n"
            "  AND idTabelaPreco = :old_idTabelaPreco\r\n"
            "  AND (qtde <=> :old_qtde OR (:old_qtde IS NULL AND CAST(qtde AS BINARY) REGEXP '^0000|-00'))\r\n"
            "  AND (valVenda <=> :old_valVenda OR (:old_valVenda IS NULL AND CAST(valVenda AS BINARY) REGEXP '^0000|-00')))\r\n"
            "  OR (idProduto = :lido_idProduto\r\n"
            "  AND idTabelaPreco = :lido_idTabelaPreco\r\n"
            "  AND (qtde <=> :lido_qtde OR (:lido_qtde IS NULL AND CAST(qtde AS BINARY) REGEXP '^0000|-00'))\r\n"
            "  AND (valVenda <=> :lido_valVenda OR (:lido_valVenda IS NULL AND CAST(valVenda AS BINARY) REGEXP '^0000|-00')))");
  EXPECT_EQ(TextoCRLF(u->InsertSQL),
            "INSERT INTO precos_f (\r\n  idProduto,\r\n  idTabelaPreco,\r\n  qtde,\r\n  valVenda\r\n) VALUES (\r\n"
            "  :new_idProduto,\r\n  :new_idTabelaPreco,\r\n  :new_qtde,\r\n  :new_valVenda\r\n)");
  EXPECT_EQ(TextoCRLF(u->ModifySQL),
            "UPDATE precos_f\r\n"
            "SET\r\n"
            "  idProduto = IF(:chg_idProduto OR NOT (idProduto <=> :old_idProduto OR (:old_idProduto IS NULL AND CAST(idProduto AS BINARY) REGEXP '^0000|-00')), :new_idProduto, idProduto),\r\n"
            "  idTabelaPreco = IF(:chg_idTabelaPreco OR NOT (idTabelaPreco <=> :old_idTabelaPreco OR (:old_idTabelaPreco IS NULL AND CAST(idTabelaPreco AS BINARY) REGEXP '^0000|-00')), :new_idTabelaPreco, idTabelaPreco),\r\n"
            "  qtde = IF(:chg_qtde OR NOT (qtde <=> :old_qtde OR (:old_qtde IS NULL AND CAST(qtde AS BINARY) REGEXP '^0000|-00')), :new_qtde, qtde),\r\n"
            "  valVenda = IF(:chg_valVenda OR NOT (valVenda <=> :old_valVenda OR (:old_valVenda IS NULL AND CAST(valVenda AS BINARY) REGEXP '^0000|-00')), :new_valVenda, valVenda)\r\n"
            "WHERE\r\n"
            "  (idProduto = :old_idProduto\r\n"
            "  AND idTabelaPreco = :old_idTabelaPreco\r\n"
            "  AND (qtde <=> :old_qtde OR (:old_qtde IS NULL AND CAST(qtde AS BINARY) REGEXP '^0000|-00'))\r\n"
            "  AND (valVenda <=> :old_valVenda OR (:old_valVenda IS NULL AND CAST(valVenda AS BINARY) REGEXP '^0000|-00')))\r\n"
            "  OR (idProduto = :lido_idProduto\r\n"
            "  AND idTabelaPreco = :lido_idTabelaPreco\r\n"
            "  AND (qtde <=> :lido_qtde OR (:lido_qtde IS NULL AND CAST(qtde AS BINARY) REGEXP '^0000|-00'))\r\n"
            "  AND (valVenda <=> :lido_valVenda OR (:lido_valVenda IS NULL AND CAST(valVenda AS BINARY) REGEXP '^0000|-00')))");

  // The key and auto-increment flags are S or N and sort descending, so S comes first: codigo
  // (key) leads, seq (auto-increment, not key) follows, then alfa and zeta by name, though zeta is
  // declared first.
  auto ordem = Query("FROM ordem_f");
  u = TFactorySQLUpdate::Create(ordem.get());
  EXPECT_EQ(TextoCRLF(u->InsertSQL),
            "INSERT INTO ordem_f (\r\n  codigo,\r\n  seq,\r\n  alfa,\r\n  zeta\r\n) VALUES (\r\n"
            "  :new_codigo,\r\n  :new_seq,\r\n  :new_alfa,\r\n  :new_zeta\r\n)");

  // Without a primary key DELETE and UPDATE find the row by all its columns.
  auto log = Query("FROM log_f");
  u = TFactorySQLUpdate::Create(log.get());
  // With a plain = a NULL in either column would make the comparison NULL and the row would not be
  // found, so here both columns have the form that accepts NULL.
  EXPECT_EQ(TextoCRLF(u->DeleteSQL),
            "DELETE FROM log_f\r\n"
            "WHERE\r\n"
            "  ((quando <=> :old_quando OR (:old_quando IS NULL AND CAST(quando AS BINARY) REGEXP '^0000|-00'))\r\n"
            "  AND (texto <=> :old_texto OR (:old_texto IS NULL AND CAST(texto AS BINARY) REGEXP '^0000|-00')))\r\n"
            "  OR ((quando <=> :lido_quando OR (:lido_quando IS NULL AND CAST(quando AS BINARY) REGEXP '^0000|-00'))\r\n"
            "  AND (texto <=> :lido_texto OR (:lido_texto IS NULL AND CAST(texto AS BINARY) REGEXP '^0000|-00')))");
  EXPECT_EQ(TextoCRLF(u->ModifySQL),
            "UPDATE log_f\r\n"
            "SET\r\n"
            "  quando = IF(:chg_quando OR NOT (quando <=> :old_quando OR (:old_quando IS NULL AND CAST(quando AS BINARY) REGEXP '^0000|-00')), :new_quando, quando),\r\n"
            "  texto = IF(:chg_texto OR NOT (texto <=> :old_texto OR (:old_texto IS NULL AND CAST(texto AS BINARY) REGEXP '^0000|-00')), :new_texto, texto)\r\n"
            "WHERE\r\n"
            "  ((quando <=> :old_quando OR (:old_quando IS NULL AND CAST(quando AS BINARY) REGEXP '^0000|-00'))\r\n"
            "  AND (texto <=> :old_texto OR (:old_texto IS NULL AND CAST(texto AS BINARY) REGEXP '^0000|-00')))\r\n"
            "  OR ((quando <=> :lido_quando OR (:lido_quando IS NULL AND CAST(quando AS BINARY) REGEXP '^0000|-00'))\r\n"
            "  AND (texto <=> :lido_texto OR (:lido_texto IS NULL AND CAST(texto AS BINARY) REGEXP '^0000|-00')))");
}

// A row holding a zero date (older databases keep them) read by one station
// alone is saved: the value read back unchanged compares equal, and stays.
TEST_F(FactorySQLUpdateDb, ARowWithAZeroDateIsSavedAndKeepsIt) {
  QSqlDatabase db = connection();
  testsupport::Exec(db, "CREATE TABLE datas_f (id int NOT NULL PRIMARY KEY, dia date, quando datetime, "
                        "obrigatorio date NOT NULL, nome varchar(20))");
  // The mode is changed only around the insert, which needs a session that accepts zero dates. The
  // old mode waits in a user variable, which belongs to the session, so these statements have to
  // share one connection.
  testsupport::Exec(db, "SET @modo = @@SESSION.sql_mode, SESSION sql_mode = ''");
  // Row 1 has whole zero dates, caught by ^0000. Row 2 has a zero day in 2026-02-00 and a zero
  // month in 2026-00-10, both caught by -00, and a true NULL in quando that must not turn into a
  // zero date.
  testsupport::Exec(db, "INSERT INTO datas_f VALUES (1, '0000-00-00', '0000-00-00 00:00:00', '0000-00-00', 'A'), "
                        "(2, '2026-02-00', NULL, '2026-00-10', 'B')");
  testsupport::Exec(db, "SET SESSION sql_mode = @modo");
  auto q = Query("FROM datas_f");
  TFactorySQLUpdate::Create(q.get());
  q->Open();
  for (int id : {1, 2}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(q->Locate("id", id));
    q->Edit();
    q->FieldByName("nome").SetAsString(QStringLiteral("NOVO%1").arg(id));
    EXPECT_NO_THROW(q->Post());
  }
  QSqlQuery l(db);
  // The server turns the dates into text itself, as QDate has no value for a zero date. CONCAT_WS
  // skips NULL, so IFNULL puts a - in its place and the fields keep their positions.
  ASSERT_TRUE(l.exec("SELECT GROUP_CONCAT(CONCAT_WS('|', id, CAST(dia AS CHAR), IFNULL(CAST(quando AS CHAR), '-'), "
                     "CAST(obrigatorio AS CHAR), nome) ORDER BY id) FROM datas_f") && l.next());
  EXPECT_EQ(l.value(0).toString(), QStringLiteral("1|0000-00-00|0000-00-00 00:00:00|0000-00-00|NOVO1,"
                                                  "2|2026-02-00|-|2026-00-10|NOVO2"));
  testsupport::Exec(db, "DROP TABLE datas_f");
}

// The columns of several tables read at once give each query the statements
// of its own read; a table the read did not give under the query's very name
// is read on its own.
TEST_F(FactorySQLUpdateDb, OneReadForManyTablesGivesEachQueryItsOwnStatements) {
  const TFactorySQLUpdate::TColunasLidas lidas =
      TFactorySQLUpdate::LerColunas(connection(), {"marcas", "precos_f", "ordem_f", "log_f", "nao_existe"});
  // Four entries for five names: the missing table gets no entry at all, not an entry without
  // columns.
  EXPECT_EQ(lidas.Tabelas.size(), 4);
  EXPECT_FALSE(lidas.Tabelas.contains("nao_existe"));
  for (const char* de : {"FROM marcas AS m", "FROM precos_f", "FROM ordem_f", "FROM log_f"}) {
    auto sozinha = Query(de);
    auto junto = Query(de);
    const TUpdateSQL* a = TFactorySQLUpdate::Create(sozinha.get());
    const TUpdateSQL* b = TFactorySQLUpdate::Create(junto.get(), lidas);
    EXPECT_EQ(b->InsertSQL, a->InsertSQL) << de;
    EXPECT_EQ(b->ModifySQL, a->ModifySQL) << de;
    EXPECT_EQ(b->DeleteSQL, a->DeleteSQL) << de;
  }
  // Under another name, or read for another database (entries made up
  // here), the query reads its table itself.
  TFactorySQLUpdate::TColunasLidas outroNome{connection().databaseName(), {}};
  // errado is no column of marcas, so it would show up in the DELETE if this entry were used.
  // MARCAS differs from the query's marcas only in letter case, and a QHash finds its keys by
  // exact spelling.
  outroNome.Tabelas["MARCAS"] = {TFieldsForUpdateSQL("errado", true, false)};
  // Here the table name matches exactly and only the database differs, so the second condition is
  // tested by itself.
  TFactorySQLUpdate::TColunasLidas outroBanco{connection().databaseName() + "_outro", {}};
  outroBanco.Tabelas["marcas"] = {TFieldsForUpdateSQL("errado", true, false)};
  for (const auto* outra : {&outroNome, &outroBanco}) {
    auto q = Query("FROM marcas");
    EXPECT_EQ(TextoCRLF(TFactorySQLUpdate::Create(q.get(), *outra)->DeleteSQL),
            "DELETE FROM marcas\r\n"
            "WHERE\r\n"
            "  (id = :old_id\r\n"
            "  AND (nome <=> :old_nome OR (:old_nome IS NULL AND CAST(nome AS BINARY) REGEXP '^0000|-00')))\r\n"
            "  OR (id = :lido_id\r\n"
            "  AND (nome <=> :lido_nome OR (:lido_nome IS NULL AND CAST(nome AS BINARY) REGEXP '^0000|-00')))");
  }
  EXPECT_TRUE(TFactorySQLUpdate::LerColunas(connection(), {}).Tabelas.isEmpty());
}

TEST_F(FactorySQLUpdateDb, ColumnReadAndFailures) {
  QSqlDatabase db = connection();
  EXPECT_EQ(TFactorySQLUpdate::SQLColunas("tarv", "marcas"),
            "SELECT\r\n"
            "  COLUMN_NAME,\r\n"
            "  IF(POSITION(\"PRI\" IN COLUMN_KEY) > 0, \"S\", \"N\") AS pk,\r\n"
            "  IF(POSITION(\"auto_increment\" IN EXTRA) > 0, \"S\", \"N\") AS autoInc\r\n"
            "FROM information_schema.`COLUMNS`\r\n"
            "WHERE\r\n"
            "  TABLE_SCHEMA = 'tarv'\r\n"
            "  AND TABLE_NAME = 'marcas'\r\n"
            "  AND COLUMN_NAME <> \"alterado\"\r\n"
            "ORDER BY\r\n"
            "  pk DESC,\r\n"
            "  autoInc DESC,\r\n"
            "  COLUMN_NAME");
  // Quotes and backslashes stay inside their literal.
  EXPECT_TRUE(TFactorySQLUpdate::SQLColunas("tarv", "x' OR '1'='1").contains("\r\n  AND TABLE_NAME = 'x'' OR ''1''=''1'\r\n"));
  // The C++ literal stands for a\'b. The backslash is doubled and so is the quote, giving a\\''b
  // between the outer quotes; a backslash left single would escape the quote after it.
  EXPECT_TRUE(TFactorySQLUpdate::SQLColunas("a\\'b", "t").contains("\r\n  TABLE_SCHEMA = 'a\\\\''b'\r\n"));

  // Written out with try and catch because EXPECT_THROW does not compare the message; FAIL reports
  // a call that returns.
  try {
    TFactorySQLUpdate::Create(nullptr);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Informe o objeto query");
  }

  // A failed read keeps the update object the query had.
  QObject dono;
  auto* q = new TQuery(&dono);
  q->SetConnection(db);
  q->SetSQL("SELECT * FROM marcas");
  TUpdateSQL* antigo = TFactorySQLUpdate::Create(q);
  EXPECT_EQ(antigo->parent(), &dono);  // the query's owner frees it
  // The connection is registered but not opened, so the column read has to fail on it.
  QSqlDatabase fechada = QSqlDatabase::addDatabase("QMYSQL", "fabrica_fechada");
  q->SetConnection(fechada);
  EXPECT_THROW(TFactorySQLUpdate::Create(q), Exception);
  // The same pointer as before the failed call: a new object may be attached only after the read
  // has succeeded.
  EXPECT_EQ(q->UpdateObject(), antigo);
}

}  // namespace
