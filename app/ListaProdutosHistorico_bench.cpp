// The product list of the counter ("P" in the code box: the whole
// catalogue, with OtimizarListaProdutos off) through
// the program's own wiring, on a shop of 100,000 products holding 0, 10,000
// and 100,000 stored sales, with one stock location and with two: the
// resolver's query opened by the real list and its first row taken as the
// clerk's Enter takes it (the window accepted as soon as it shows).  Its
// floor at each size: the list's statement without the search terms the
// list fills in, prepared once, every value of every row read; with two
// locations it is also set beside the floor of one location at the same
// size (the stock of a location costs what the one stock costs).  Needs the private test
// server; works in a database of its own that is dropped when the run ends.
#include "app/HistoricoBenchTeste.h"

#include <QtCore/QTimer>
#include <QtWidgets/QDialog>


namespace {

using historicobench::Historico;

void BM_ListaDeProdutos(benchmark::State& state) {
  QSqlDatabase* db = Historico(state, int(state.range(1)));
  if (!db) return;
  TEstoque* estoque = TEstoque::GetInstance(nullptr, *db);
  estoque->IdTabelaEstoque = 1;
  for (auto _ : state) {
    // Enter on the list as soon as it shows.
    QTimer::singleShot(0, [] {
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->accept();
    });
    auto p = estoque->GetSaida(QString());
    if (!p || p->ID != 1) {
      state.SkipWithError("the list did not give the first product");
      break;
    }
  }
}

void BM_PisoListaDeProdutos(benchmark::State& state) {
  QSqlDatabase* db = Historico(state, int(state.range(1)));
  if (!db) return;
  // The list's statement without the search terms the list fills in.
  QStringList sql = TEstoque::GetInstance(nullptr, *db)->MontarSQL(TEstoque::TLista::Saida, 1, 0, false, false);
  sql.removeIf([](const QString& l) { return l.contains(QLatin1String("LIKE \"%%\"")); });
  QSqlQuery q(*db);
  q.setForwardOnly(true);
  if (!q.prepare(sql.join(QLatin1Char('\n')))) {
    state.SkipWithError(q.lastError().text().toStdString().c_str());
    return;
  }
  for (auto _ : state) {
    q.bindValue(QStringLiteral(":idEstoque"), 1);
    q.bindValue(QStringLiteral(":idTabelaPreco"), 0);
    q.bindValue(QStringLiteral(":idOperacao"), -1);
    if (!q.exec()) {
      state.SkipWithError(q.lastError().text().toStdString().c_str());
      break;
    }
    const std::vector<QVariantList> linhas = historicobench::TodasAsLinhas(q);
    if (linhas.empty() || linhas.front().front().toLongLong() != 1) {
      state.SkipWithError("the floor did not give the catalogue");
      break;
    }
    benchmark::DoNotOptimize(linhas);
  }
}

// Each size with one location and with two, each beside its floor.
#define TARV_LISTA_NO_TAMANHO(n)                                                                   \
  BENCHMARK(BM_ListaDeProdutos)->Args({n, 1})->Unit(benchmark::kMillisecond);     \
  BENCHMARK(BM_PisoListaDeProdutos)->Args({n, 1})->Unit(benchmark::kMillisecond); \
  BENCHMARK(BM_ListaDeProdutos)->Args({n, 2})->Unit(benchmark::kMillisecond);     \
  BENCHMARK(BM_PisoListaDeProdutos)->Args({n, 2})->Unit(benchmark::kMillisecond)
TARV_LISTA_NO_TAMANHO(0);
TARV_LISTA_NO_TAMANHO(10000);
TARV_LISTA_NO_TAMANHO(100000);

TARV_BENCH_RAZAO("BM_ListaDeProdutos/0/1", "BM_PisoListaDeProdutos/0/1", "<= 2x");
TARV_BENCH_RAZAO("BM_ListaDeProdutos/10000/1", "BM_PisoListaDeProdutos/10000/1", "<= 2x, sem crescer");
TARV_BENCH_RAZAO("BM_ListaDeProdutos/100000/1", "BM_PisoListaDeProdutos/100000/1", "<= 2x, sem crescer");
TARV_BENCH_RAZAO("BM_ListaDeProdutos/0/2", "BM_PisoListaDeProdutos/0/2", "<= 2x");
TARV_BENCH_RAZAO("BM_ListaDeProdutos/10000/2", "BM_PisoListaDeProdutos/10000/2", "<= 2x, sem crescer");
TARV_BENCH_RAZAO("BM_ListaDeProdutos/100000/2", "BM_PisoListaDeProdutos/100000/2", "<= 2x, sem crescer");
TARV_BENCH_RAZAO("BM_ListaDeProdutos/0/2", "BM_PisoListaDeProdutos/0/1", "<= 2x");
TARV_BENCH_RAZAO("BM_ListaDeProdutos/10000/2", "BM_PisoListaDeProdutos/10000/1", "<= 2x, sem crescer");
TARV_BENCH_RAZAO("BM_ListaDeProdutos/100000/2", "BM_PisoListaDeProdutos/100000/1", "<= 2x, sem crescer");

}  // namespace
