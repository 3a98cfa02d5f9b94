#pragma once
// What the tests of the table definitions share: building a group of tables
// on a database of the test server through the builder and the adapter, the
// columns the catalogue reports for a table, and a picture of everything the
// catalogue holds for a database, to show that a second build changes
// nothing.  Used by the *_test.cpp files only.

#include "schema/SchemaTeste.h"
#include "schema/UDefAcessoSistema.h"

#include <QtSql/QSqlQuery>

#include <functional>
#include <utility>
#include <vector>

namespace tabelasteste {

// One column as information_schema reports it.  Tipo is COLUMN_TYPE followed
// by EXTRA when there is one; Padrao is COLUMN_DEFAULT ("" for none).
struct Coluna {
  const char* nome;
  const char* tipo;
  const char* nulo;
  const char* padrao;
  const char* chave;
  const char* comentario = "";
};

struct TabelaEsperada {
  const char* nome;
  std::vector<Coluna> colunas;
};

// A list as lines of text, so that a failed comparison shows a readable diff.
inline std::string Texto(const QStringList& linhas) { return linhas.join('\n').toStdString(); }

inline QString Linha(const Coluna& c) {
  return QStringList{c.nome, c.tipo, c.nulo, c.padrao, c.chave, QString::fromUtf8(c.comentario)}.join(" | ");
}

// Runs a query with the schema name bound to every "?" and returns each row
// as its values joined by " | " ("" for NULL).
inline QStringList Linhas(QSqlDatabase db, const QString& sql, const QString& schema) {
  QStringList linhas;
  QSqlQuery q(db);
  const int parametros = int(sql.count('?'));
  bool ok = parametros == 0 ? q.exec(sql) : q.prepare(sql);
  if (ok && parametros > 0) {
    for (int i = 0; i < parametros; ++i) q.addBindValue(schema);
    ok = q.exec();
  }
  if (!ok) {
    ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return linhas;
  }
  while (q.next()) {
    QStringList v;
    for (int i = 0; i < q.record().count(); ++i) v << (q.value(i).isNull() ? QString() : q.value(i).toString());
    linhas << v.join(" | ");
  }
  return linhas;
}

// The columns of a table in creation order, in the form of Linha.
inline QStringList ColunasNoBanco(QSqlDatabase db, const QString& schema, const QString& tabela) {
  return Linhas(db,
                "SELECT COLUMN_NAME, CONCAT_WS(' ', COLUMN_TYPE, NULLIF(EXTRA, '')), IS_NULLABLE, "
                "IF(COLUMN_DEFAULT IS NULL OR COLUMN_DEFAULT = 'NULL', '', COLUMN_DEFAULT), COLUMN_KEY, "
                "COLUMN_COMMENT FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = ? AND TABLE_NAME = '" +
                    tabela + "' ORDER BY ORDINAL_POSITION",
                schema);
}

inline void ConfereColunas(QSqlDatabase db, const QString& schema, const std::vector<TabelaEsperada>& tabelas) {
  for (const TabelaEsperada& t : tabelas) {
    QStringList esperadas;
    for (const Coluna& c : t.colunas) esperadas << Linha(c);
    EXPECT_EQ(Texto(ColunasNoBanco(db, schema, t.nome)), Texto(esperadas)) << "tabela " << t.nome;
  }
}

// The foreign keys of a database as "table.name (columns) -> master (columns)
// update/delete", sorted.
inline QStringList ChavesNoBanco(QSqlDatabase db, const QString& schema) {
  QStringList chaves =
      Linhas(db,
             "SELECT CONCAT(k.TABLE_NAME, '.', k.CONSTRAINT_NAME, ' (', "
             "GROUP_CONCAT(k.COLUMN_NAME ORDER BY k.ORDINAL_POSITION), ') -> ', k.REFERENCED_TABLE_NAME, ' (', "
             "GROUP_CONCAT(k.REFERENCED_COLUMN_NAME ORDER BY k.ORDINAL_POSITION), ') ', r.UPDATE_RULE, '/', "
             "r.DELETE_RULE) FROM information_schema.KEY_COLUMN_USAGE k JOIN "
             "information_schema.REFERENTIAL_CONSTRAINTS r ON r.CONSTRAINT_NAME = k.CONSTRAINT_NAME AND "
             "r.TABLE_NAME = k.TABLE_NAME WHERE k.TABLE_SCHEMA = ? AND r.CONSTRAINT_SCHEMA = ? "
             "GROUP BY k.TABLE_NAME, k.CONSTRAINT_NAME, k.REFERENCED_TABLE_NAME, r.UPDATE_RULE, r.DELETE_RULE "
             "ORDER BY 1",
             schema);
  chaves.sort();
  return chaves;
}

// Everything the catalogue holds for a database (columns, indexes, foreign
// keys, triggers with their creation time, routines, table creation times)
// and a checksum of the rows of every table.
inline QStringList Retrato(QSqlDatabase db, const QString& schema) {
  QStringList r;
  r << Linhas(db,
              "SELECT TABLE_NAME, COLUMN_NAME, ORDINAL_POSITION, COLUMN_TYPE, IS_NULLABLE, COLUMN_DEFAULT, "
              "COLUMN_KEY, EXTRA, COLUMN_COMMENT, CHARACTER_SET_NAME FROM information_schema.COLUMNS "
              "WHERE TABLE_SCHEMA = ? ORDER BY TABLE_NAME, ORDINAL_POSITION",
              schema);
  r << Linhas(db,
              "SELECT TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX, COLUMN_NAME, NON_UNIQUE FROM "
              "information_schema.STATISTICS WHERE TABLE_SCHEMA = ? ORDER BY 1, 2, 3",
              schema);
  r << ChavesNoBanco(db, schema);
  r << Linhas(db,
              "SELECT TRIGGER_NAME, CREATED, MD5(ACTION_STATEMENT) FROM information_schema.TRIGGERS "
              "WHERE EVENT_OBJECT_SCHEMA = ? ORDER BY 1",
              schema);
  r << Linhas(db, "SELECT ROUTINE_NAME, CREATED FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = ? ORDER BY 1",
              schema);
  const QStringList tabelas =
      Linhas(db, "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? ORDER BY 1", schema);
  r << tabelas;
  // The key counters (chaves_id) move whenever a key is taken: no change of the schema or the data.
  for (const QString& t : tabelas)
    if (t != QLatin1String("chaves_id")) r << Linhas(db, "CHECKSUM TABLE `" + schema + "`.`" + t + "`", schema);
  return r;
}

// A table that stands in for one of another group that a foreign key of
// these references: its key column, with the type the reference needs.
inline std::unique_ptr<TTabela> Substituta(const char* nome, const char* campo, TTipo tipo, int tamanho, bool unico) {
  auto t = std::make_unique<TTabela>(1);
  t->Nome = nome;
  if (unico) {
    t->AddCampo("id", tpInteger, 0, 0, "", true, TObrigatoriedade::AutoInc, true);
    t->AddCampo(campo, tipo, tamanho, 0, "", false, TObrigatoriedade::NaoNulo, false);
    t->AddIndice(QStringLiteral("IDX_") + campo, ikUnique, {campo});
  } else {
    t->AddCampo(campo, tipo, tamanho, 0, "", true, TObrigatoriedade::AutoInc, true);
  }
  return t;
}

// A group of tables with the priority each is registered with.
using Registro = std::vector<std::pair<std::unique_ptr<TTabela>, int>>;

// Builds the tables, with the settings table and the replication log, on the
// database `schema`.  With replication on it then records each table's
// version in configuracoes as the schema class does at the end of a build,
// so that a later build leaves the triggers alone.
inline void Construir(const QString& schema, bool sincronizar, Registro tabelas, QSqlDatabase app) {
  const TSincronizacao tudo{tsInsert, tsUpdate, tsDelete};
  TDB tdb;
  schemateste::Preparar(tdb, schema, sincronizar);
  tdb.AddTabela(TabelaConfiguracoes(), 1, nullptr, tudo);
  tdb.AddTabela(TabelaSqlSync(), 0, nullptr, tudo);
  QStringList versoes;
  for (auto& [tabela, prioridade] : tabelas) {
    versoes << QStringLiteral("('MYSQL', 'VERSAO_BD_%1', '%2')").arg(tabela->Nome.toUpper()).arg(tabela->Versao());
    tdb.AddTabela(std::move(tabela), prioridade, nullptr, tudo);
  }
  tdb.CriarDB();
  if (!sincronizar) return;
  versoes << "('MYSQL', 'VERSAO_BD_CONFIGURACOES', '2')";
  testsupport::Exec(app, "SET @exec_trigger = 0");
  testsupport::Exec(app, "INSERT INTO `" + schema + "`.configuracoes (grupo, chave, valor) VALUES " +
                             versoes.join(", ") + " ON DUPLICATE KEY UPDATE valor = VALUES(valor)");
  testsupport::Exec(app, "SET @exec_trigger = NULL");
}

// A group of tables built on a database of its own, with replication off
// (parameter false) and on; the database is dropped at the end.
class GrupoTest : public testsupport::DatabaseTest, public ::testing::WithParamInterface<bool> {
 protected:
  using TTabelas = std::function<Registro()>;

  void TearDown() override {
    if (!schema_.isEmpty()) testsupport::Exec(app_, "DROP DATABASE IF EXISTS `" + schema_ + "`");
  }
  // Builds the group on an empty database: its columns and its foreign keys
  // (in any order) are the expected ones.
  void ConstruirEConferir(const TTabelas& tabelas, const std::vector<TabelaEsperada>& esperadas, QStringList chaves) {
    schema_ = db().name() + (GetParam() ? "_rep" : "_sem");
    ASSERT_NO_THROW(Construir(schema_, GetParam(), tabelas(), app_));
    ConfereColunas(app_, schema_, esperadas);
    chaves.sort();
    EXPECT_EQ(Texto(ChavesNoBanco(app_, schema_)), Texto(chaves));
  }
  // A second build with the same definitions leaves the database as it was.
  void SegundaConstrucaoNaoMudaNada(const TTabelas& tabelas) {
    const QStringList antes = Retrato(app_, schema_);
    ASSERT_NO_THROW(Construir(schema_, GetParam(), tabelas(), app_));
    EXPECT_EQ(Texto(Retrato(app_, schema_)), Texto(antes));
  }

  QString schema_;
  QSqlDatabase app_ = connection();
};

}  // namespace tabelasteste
