// TBLO<T> saving and loading 10,000 records beside the same work done with
// plain prepared statements (the floor), each save in one transaction:
// saving takes the key from getId and inserts the row, as TBLO must;
// loading reads the rows of a table filled once when the run starts (the
// saves' table changes under them) into the same record objects.  Works in a
// database of its own on the private test server (TARV_TEST_MYSQL_* name
// another, see testsupport/TestDatabase.h), dropped at the end of the run.
#include "core/uBLO.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "testsupport/BenchBanco.h"
#include "testsupport/BenchMain.h"

namespace {

constexpr int kRegistros = 10000;

struct TItemBench : TDto {
  QString GetTableName() const override { return QStringLiteral("itens_bench"); }
  TInt64Field IdItem{Column("IdItem"), "idItem", "ID", TKeyField::AutoInc, 0};
  TStringField Descricao{Column("Descricao"), "descricao", "Descrição", TKeyField::Normal, QString(), 60};
  TCurrencyField Valor{Column("Valor"), "valor", "Valor", TKeyField::Normal, Currency(), 2};
  TDateField Data{Column("Data"), "data", "Data", TKeyField::Normal, CampoUtil::DiaZero()};
};

// The loads read a table of their own, filled once with kRegistros rows, so
// that what they read does not depend on what the saves left.
struct TItemCargaBench : TItemBench {
  QString GetTableName() const override { return QStringLiteral("itens_carga_bench"); }
};

bool Exec(QSqlDatabase& db, const QString& sql) {
  QSqlQuery q(db);
  return q.exec(sql);
}

void Preparar(QSqlDatabase& db) {
  {
    QSqlQuery q(testsupport::AdminDeBench());
    q.exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS `%1`").arg(db.databaseName()));
  }
  if (!db.open()) throw std::runtime_error(db.lastError().text().toStdString());
  Exec(db,
       "CREATE TABLE IF NOT EXISTS configuracoes (grupo varchar(50) NOT NULL, chave varchar(50) NOT NULL, "
       "valor varchar(500) NOT NULL, PRIMARY KEY (grupo, chave))");
  Exec(db, R"(CREATE FUNCTION IF NOT EXISTS getId(_tabela varchar(100)) RETURNS bigint(20)
BEGIN
  declare _idServ tinyint;
  declare _qtdeServ tinyint;
  declare _id bigint;
  select coalesce(valor, 1) into _idServ   from configuracoes where grupo = "MYSQL" AND chave = "IDSERV";
  select coalesce(valor, 1) into _qtdeServ from configuracoes where grupo = "MYSQL" AND chave = "QTDESERV";
  select `auto_increment` into _id from information_schema.`TABLES` where TABLE_SCHEMA = SCHEMA() and TABLE_NAME = _tabela;
  while mod((_id - _idServ), _qtdeServ) <> 0 do
    set _id = _id + 1;
  end while;
RETURN _id;
END)");
  Exec(db,
       "CREATE TABLE IF NOT EXISTS itens_bench (idItem bigint NOT NULL AUTO_INCREMENT PRIMARY KEY, "
       "descricao varchar(60), valor decimal(15,2), data date)");
  Exec(db,
       "CREATE TABLE IF NOT EXISTS itens_carga_bench (idItem bigint NOT NULL AUTO_INCREMENT PRIMARY KEY, "
       "descricao varchar(60), valor decimal(15,2), data date)");
  db.transaction();
  QSqlQuery q(db);
  q.prepare("INSERT INTO itens_carga_bench (descricao, valor, data) VALUES (?, ?, ?)");
  for (int i = 0; i < kRegistros; ++i) {
    q.addBindValue(QStringLiteral("Item %1").arg(i));
    q.addBindValue(QStringLiteral("%1.%2").arg(i).arg(i % 100, 2, 10, QLatin1Char('0')));
    q.addBindValue(QDate(2024, 1, 1).addDays(i % 365).toString(QStringLiteral("yyyy-MM-dd")));
    if (!q.exec()) throw std::runtime_error(q.lastError().text().toStdString());
  }
  db.commit();
}

QSqlDatabase* Conexao(benchmark::State& state) {
  static QSqlDatabase db;
  try {
    if (!db.isOpen()) {
      db = testsupport::BancoDeBench(QStringLiteral("bench_blo"), QStringLiteral("bench_blo"), Preparar);
      testsupport::AoTerminar([] { db = QSqlDatabase(); });  // before the database is dropped
    }
  } catch (const std::exception& e) {
    state.SkipWithError((std::string("sem servidor: ") + e.what()).c_str());
    return nullptr;
  }
  return &db;
}

void BM_TBLO_Salvar(benchmark::State& state) {
  QSqlDatabase* db = Conexao(state);
  if (!db) return;
  TBLO<TItemBench> bo(*db);
  for (auto _ : state) {
    Exec(*db, "TRUNCATE itens_bench");
    db->transaction();
    for (int i = 0; i < kRegistros; ++i) {
      TItemBench item;
      item.Descricao.SetValue(QStringLiteral("Item %1").arg(i));
      item.Valor.SetValue(Currency::FromRaw(i * 100));
      item.Data.SetValue(QDate(2024, 1, 1).addDays(i % 365));
      bo.SetDto(&item);
      if (bo.Post().HasError) state.SkipWithError("falha ao gravar");
    }
    db->commit();
  }
  state.SetItemsProcessed(state.iterations() * kRegistros);
}

void BM_Preparado_Salvar(benchmark::State& state) {
  QSqlDatabase* db = Conexao(state);
  if (!db) return;
  for (auto _ : state) {
    Exec(*db, "TRUNCATE itens_bench");
    db->transaction();
    QSqlQuery id(*db);
    id.prepare("SELECT getId(\"itens_bench\") AS id");
    QSqlQuery q(*db);
    q.prepare("INSERT INTO itens_bench (idItem, descricao, valor, data) VALUES (?, ?, ?, ?)");
    for (int i = 0; i < kRegistros; ++i) {
      // The same record, filled the same way, is what is saved.
      TItemBench item;
      item.Descricao.SetValue(QStringLiteral("Item %1").arg(i));
      item.Valor.SetValue(Currency::FromRaw(i * 100));
      item.Data.SetValue(QDate(2024, 1, 1).addDays(i % 365));
      if (!id.exec() || !id.next()) state.SkipWithError("falha no getId");
      item.IdItem.SetValue(id.value(0).toLongLong());
      id.finish();
      q.addBindValue(QVariant(qlonglong(item.IdItem.Value())));
      q.addBindValue(item.Descricao.Value());
      q.addBindValue(CampoUtil::CurrencySQL(item.Valor.Value()));
      q.addBindValue(item.Data.Value().toString(QStringLiteral("yyyy-MM-dd")));
      if (!q.exec()) state.SkipWithError("falha ao gravar");
    }
    db->commit();
  }
  state.SetItemsProcessed(state.iterations() * kRegistros);
}

void BM_TBLO_Carregar(benchmark::State& state) {
  QSqlDatabase* db = Conexao(state);
  if (!db) return;
  TBLO<TItemCargaBench> bo(*db);
  for (auto _ : state) {
    auto r = bo.SelectAll();
    std::unique_ptr<TObjLst<TItemCargaBench>> lista(r.Value);
    if (!lista || lista->Count() != kRegistros) state.SkipWithError("the load did not read every row");
    benchmark::DoNotOptimize(lista->Count());
  }
  state.SetItemsProcessed(state.iterations() * kRegistros);
}

void BM_Preparado_Carregar(benchmark::State& state) {
  QSqlDatabase* db = Conexao(state);
  if (!db) return;
  for (auto _ : state) {
    QSqlQuery q(*db);
    q.setForwardOnly(true);
    q.prepare("SELECT itens_carga_bench.idItem, itens_carga_bench.descricao, itens_carga_bench.valor, "
              "itens_carga_bench.data FROM itens_carga_bench");
    q.exec();
    TObjLst<TItemCargaBench> lista(false, true);
    while (q.next()) {
      auto* item = new TItemCargaBench;
      item->IdItem.SetValue(q.value(0).toLongLong());
      item->Descricao.SetValue(q.value(1).toString());
      item->Valor.SetValue(Currency::FromString(q.value(2).toString()));
      item->Data.SetValue(q.value(3).toDate());
      lista.Add(item);
    }
    if (lista.Count() != kRegistros) state.SkipWithError("the load did not read every row");
    benchmark::DoNotOptimize(lista.Count());
  }
  state.SetItemsProcessed(state.iterations() * kRegistros);
}

BENCHMARK(BM_TBLO_Salvar)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);
BENCHMARK(BM_Preparado_Salvar)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);
BENCHMARK(BM_TBLO_Carregar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Preparado_Carregar)->Unit(benchmark::kMillisecond);

TARV_BENCH_RAZAO("BM_TBLO_Salvar", "BM_Preparado_Salvar", "<= 1.2x");
TARV_BENCH_RAZAO("BM_TBLO_Carregar", "BM_Preparado_Carregar", "<= 1.5x");

}  // namespace
