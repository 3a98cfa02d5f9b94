// The check of a 20-line order's goods as its reservation or closing runs
// it with negative stock blocked (its stock rows locked, what the other
// reserved orders hold read through their status), on a shop holding 0,
// 10,000 and 100,000 stored sales, five orders reserved and 100,000
// products, through the program's wiring; its floor at each size: the same
// stock rows locked by their key with one prepared statement (the check
// runs four: the setting, the goods, the lock, the reservations).  Each check
// is rolled back: nothing is written, so no deleted row of a run stays in an
// index for the next one to walk.  Needs the private test server; works in
// a database of its own that is dropped when the run ends.
#include "app/HistoricoBenchTeste.h"
#include "sale/controller/uVenda.h"
#include "sale/records/uDtoItensVenda.h"
#include "sale/records/uReservaEstoque.h"
#include "testsupport/BenchMain.h"

#include <QtSql/QSqlError>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

constexpr int kLinhasPedido = 20;

using historicobench::Historico;

// A new order of `linhas` lines of the goods from `primeiro` on, every 4,999th.
std::unique_ptr<TVenda> Pedido(QSqlDatabase& db, int linhas, int primeiro, TStatusVenda status) {
  auto venda = std::make_unique<TVenda>(db, TModoVenda::Pedidos);
  venda->NewVenda();
  for (int n = 0; n < linhas; ++n) {
    auto* i = new TItemVendaDto();
    i->IdProduto = primeiro + n * 4999;
    i->IdEstoque = 1;
    i->Nome = QStringLiteral("PRODUTO");
    i->Un = QStringLiteral("UN");
    i->Tipo = QStringLiteral("P");
    i->ValUn = Currency(3);
    i->Qtde = Currency(1);
    venda->AddItem(i);
  }
  venda->GetDados()->Status = status;
  return venda;
}

// The five reserved orders while `medir` runs on the shop of the size asked.
void ComReservas(benchmark::State& state, const std::function<bool(QSqlDatabase&)>& medir) {
  QSqlDatabase* db = Historico(state);
  if (!db) return;
  historicobench::Executar(*db, "REPLACE INTO configuracoes (grupo, chave, valor) VALUES "
                                "('INFOGERAL', 'BLOQUEARESTOQUENEGATIVO', 'True')");
  historicobench::Executar(*db, "COMMIT");
  QStringList reservados;
  for (int k = 0; k < 5; ++k) {
    auto r = Pedido(*db, kLinhasPedido, 1 + k, TStatusVenda::svReservado);
    const TReturnBoolean g = r->Gravar();
    if (g.HasError) {
      db->rollback();
      state.SkipWithError(g.Mensage.toStdString().c_str());
      return;
    }
    db->commit();
    reservados << QString::number(r->GetDados()->IdVenda);
  }
  for (auto _ : state) {
    const bool ok = medir(*db);
    db->rollback();
    if (!ok) {
      state.SkipWithError(db->lastError().text().toStdString().c_str());
      break;
    }
  }
  historicobench::Executar(
      *db, (QStringLiteral("DELETE FROM vendas WHERE idVenda IN (") + reservados.join(QStringLiteral(", ")) + ")")
               .toUtf8()
               .constData());
  historicobench::Executar(*db, "COMMIT");
}

void BM_ReservaComHistorico(benchmark::State& state) {
  std::unique_ptr<TVenda> venda;
  ComReservas(state, [&](QSqlDatabase& db) {
    if (!venda) venda = Pedido(db, kLinhasPedido, 1, TStatusVenda::svReservado);
    return ReservaEstoque::FaltaParaPedido(db, *venda->GetDados()).isEmpty();
  });
}

void BM_PisoTravarEstoque(benchmark::State& state) {
  std::unique_ptr<QSqlQuery> q;
  ComReservas(state, [&](QSqlDatabase& db) {
    if (!q) {
      q = std::make_unique<QSqlQuery>(db);
      QStringList marcas;
      for (int n = 0; n < kLinhasPedido; ++n) marcas << QStringLiteral("?");
      if (!q->prepare(QStringLiteral("SELECT idProduto, estoque FROM produtos_estoque WHERE idProduto IN (") +
                      marcas.join(QStringLiteral(", ")) + QStringLiteral(") ORDER BY idProduto FOR UPDATE")))
        return false;
    }
    for (int n = 0; n < kLinhasPedido; ++n) q->bindValue(n, qlonglong(1 + n * 4999));
    if (!q->exec()) return false;
    while (q->next()) benchmark::DoNotOptimize(q->value(1));
    return true;
  });
}

#define TARV_RESERVAR_NO_TAMANHO(n)                                                                               \
  BENCHMARK(BM_ReservaComHistorico)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(3); \
  BENCHMARK(BM_PisoTravarEstoque)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(3)
TARV_RESERVAR_NO_TAMANHO(0);
TARV_RESERVAR_NO_TAMANHO(10000);
TARV_RESERVAR_NO_TAMANHO(100000);

TARV_BENCH_RAZAO("BM_ReservaComHistorico/0", "BM_PisoTravarEstoque/0", "<= 8x");
TARV_BENCH_RAZAO("BM_ReservaComHistorico/10000", "BM_PisoTravarEstoque/10000", "<= 8x, sem crescer");
TARV_BENCH_RAZAO("BM_ReservaComHistorico/100000", "BM_PisoTravarEstoque/100000", "<= 8x, sem crescer");

}  // namespace
