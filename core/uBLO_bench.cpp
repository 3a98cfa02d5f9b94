// TBLO<T> saving and loading 10,000 records beside the same work done with
// plain prepared statements (the floor), each save in one transaction:
// saving takes its keys from getIds, 20 at a time, and inserts the rows, as TBLO does;
// loading reads the rows of a table filled once when the run starts (the
// saves' table changes under them) into the same record objects.  Works in a
// database of its own on the private test server (TARV_TEST_MYSQL_* name
// another, see testsupport/TestDatabase.h), dropped at the end of the run.
#include "core/uBLO.h"

#include "core/UFuncoesBanco.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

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
  for (const QString& sql : SQLInstalarGetId(db.databaseName())) Exec(db, sql);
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

void Preencher(TItemBench& item, int i) {
  item.Descricao.SetValue(QStringLiteral("Item %1").arg(i));
  item.Valor.SetValue(Currency::FromRaw(i * 100));
  item.Data.SetValue(QDate(2024, 1, 1).addDays(i % 365));
}

void BM_TBLO_Salvar(benchmark::State& state) {
  QSqlDatabase* db = Conexao(state);
  if (!db) return;
  TBLO<TItemBench> bo(*db);
  for (auto _ : state) {
    Exec(*db, "TRUNCATE itens_bench");
    db->transaction();
    bool falhou = false;
    for (int i = 0; i < kRegistros && !falhou; ++i) {
      TItemBench item;
      item.Descricao.SetValue(QStringLiteral("Item %1").arg(i));
      item.Valor.SetValue(Currency::FromRaw(i * 100));
      item.Data.SetValue(QDate(2024, 1, 1).addDays(i % 365));
      bo.SetDto(&item);
      falhou = bo.Post().HasError;
    }
    db->commit();
    if (falhou) {
      state.SkipWithError("falha ao gravar");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kRegistros);
}

void BM_Preparado_Salvar(benchmark::State& state) {
  QSqlDatabase* db = Conexao(state);
  if (!db) return;
  for (auto _ : state) {
    Exec(*db, "TRUNCATE itens_bench");
    db->transaction();
    QSqlQuery reserva(*db);
    reserva.prepare("SELECT getIds(\"itens_bench\", 20) AS id");
    QSqlQuery q(*db);
    q.prepare("INSERT INTO itens_bench (idItem, descricao, valor, data) VALUES (?, ?, ?, ?)");
    qlonglong proxima = 0, ultima = -1;
    const char* falha = nullptr;
    for (int i = 0; i < kRegistros && !falha; ++i) {
      // The same record, filled the same way, is what is saved.
      TItemBench item;
      Preencher(item, i);
      if (proxima > ultima) {  // keys reserved 20 at a time, as TBLO takes them
        if (!reserva.exec() || !reserva.next()) {
          falha = "falha no getIds";
          break;
        }
        proxima = reserva.value(0).toLongLong();
        ultima = proxima + 19;
        reserva.finish();
      }
      item.IdItem.SetValue(proxima++);
      q.addBindValue(QVariant(qlonglong(item.IdItem.Value())));
      q.addBindValue(item.Descricao.Value());
      q.addBindValue(CampoUtil::CurrencySQL(item.Valor.Value()));
      q.addBindValue(item.Data.Value().toString(QStringLiteral("yyyy-MM-dd")));
      if (!q.exec()) falha = "falha ao gravar";
    }
    db->commit();
    if (falha) {
      state.SkipWithError(falha);
      break;
    }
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
    if (!lista || lista->Count() != kRegistros) {
      state.SkipWithError("the load did not read every row");
      break;
    }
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
    if (lista.Count() != kRegistros) {
      state.SkipWithError("the load did not read every row");
      break;
    }
    benchmark::DoNotOptimize(lista.Count());
  }
  state.SetItemsProcessed(state.iterations() * kRegistros);
}

// Two stations at once: each of two connections, in a thread of its own,
// saves half of the 10,000 records in one transaction; the keys come from
// getId (TBLO) beside the server's plain auto-increment with the key read
// back (the floor).  The time is from the common start to the last commit.
// Estacao(connection) gives the saver of one station, used in its thread.
template <typename Estacao>
void DuasEstacoes(benchmark::State& state, Estacao estacaoPara) {
  QSqlDatabase* db = Conexao(state);
  if (!db) return;
  for (auto _ : state) {
    Exec(*db, "TRUNCATE itens_bench");
    std::atomic<int> prontas{0};
    std::atomic<bool> partida{false}, falhou{false};
    auto estacao = [&](int n) {
      const QString nome = QStringLiteral("bench_estacao%1").arg(n);
      {
        QSqlDatabase c = QSqlDatabase::cloneDatabase(QStringLiteral("bench_blo"), nome);
        if (!c.open()) falhou = true;
        {
          auto salvar = estacaoPara(c);
          ++prontas;
          while (!partida.load()) std::this_thread::yield();
          c.transaction();
          for (int i = 0; i < kRegistros / 2 && !falhou; ++i)
            if (!salvar(n * kRegistros + i)) falhou = true;
          c.commit();
        }
        c.close();
      }
      QSqlDatabase::removeDatabase(nome);
    };
    std::thread a(estacao, 0), b(estacao, 1);
    while (prontas.load() < 2) std::this_thread::yield();
    const auto inicio = std::chrono::steady_clock::now();
    partida = true;
    a.join();
    b.join();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
    if (falhou) {
      state.SkipWithError("falha ao gravar");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kRegistros);
}

void BM_TBLO_DuasEstacoes(benchmark::State& state) {
  DuasEstacoes(state, [](QSqlDatabase& c) {
    return [bo = std::make_shared<TBLO<TItemBench>>(c)](int i) {
      TItemBench item;
      Preencher(item, i);
      bo->SetDto(&item);
      const bool ok = !bo->Post().HasError;
      bo->SetDto(nullptr);
      return ok;
    };
  });
}

void BM_AutoIncremento_DuasEstacoes(benchmark::State& state) {
  DuasEstacoes(state, [](QSqlDatabase& c) {
    auto q = std::make_shared<QSqlQuery>(c);
    q->prepare("INSERT INTO itens_bench (descricao, valor, data) VALUES (?, ?, ?)");
    return [q](int i) {
      TItemBench item;
      Preencher(item, i);
      q->addBindValue(item.Descricao.Value());
      q->addBindValue(CampoUtil::CurrencySQL(item.Valor.Value()));
      q->addBindValue(item.Data.Value().toString(QStringLiteral("yyyy-MM-dd")));
      if (!q->exec()) return false;
      item.IdItem.SetValue(q->lastInsertId().toLongLong());
      return true;
    };
  });
}

BENCHMARK(BM_TBLO_Salvar)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);
BENCHMARK(BM_Preparado_Salvar)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);
BENCHMARK(BM_TBLO_Carregar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Preparado_Carregar)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_TBLO_DuasEstacoes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2)->Repetitions(3);
BENCHMARK(BM_AutoIncremento_DuasEstacoes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2)->Repetitions(3);

TARV_BENCH_RAZAO("BM_TBLO_Salvar", "BM_Preparado_Salvar", "<= 1.2x");
TARV_BENCH_RAZAO("BM_TBLO_DuasEstacoes", "BM_AutoIncremento_DuasEstacoes", "<= 1.5x");
TARV_BENCH_RAZAO("BM_TBLO_Carregar", "BM_Preparado_Carregar", "<= 1.5x");

}  // namespace
