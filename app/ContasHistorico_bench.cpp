// The accounts list of a month (the receivables still open and due this
// month or overdue, the list's own filter on its shared query, as the
// list's filter button applies it) through the program's own wiring, on a
// shop of 100,000 products holding 0, 10,000 and 100,000 stored sales.  Its
// floor at each size: the same statement (the shared query with the same
// filter) prepared once, every value of every row read.  Needs the private
// test server; works in a database of its own that is dropped when the run
// ends.
#include "app/HistoricoBenchTeste.h"
#include "core/UQuery.h"
#include "finance/accounts/UConsultasFinanceiro.h"
#include "shell/UConsultasDM1.h"



namespace {

using historicobench::Historico;

ConsultasFinanceiro::TFiltroContas FiltroDoMes() {
  ConsultasFinanceiro::TFiltroContas f;
  const QDate hoje = QDate::currentDate();
  f.Inicio = QDate(hoje.year(), hoje.month(), 1);
  f.Fim = f.Inicio.addMonths(1).addDays(-1);
  return f;
}

// The list's shared query; null, with the benchmark skipped, when missing.
TQuery* ContasDaLista(benchmark::State& state, TConsultasDM1& dm) {
  TQuery* contas = dm.Consulta(QStringLiteral("zqContas"));
  if (!contas) state.SkipWithError("the shared accounts query is missing");
  return contas;
}

void BM_ListaDeContasDoMes(benchmark::State& state) {
  QSqlDatabase* db = Historico(state);
  if (!db) return;
  TConsultasDM1 dm(*db);
  TQuery* contas = ContasDaLista(state, dm);
  if (!contas) return;
  const ConsultasFinanceiro::TFiltroSQL filtro = ConsultasFinanceiro::FiltroContas(FiltroDoMes());
  int linhas = 0;
  for (auto _ : state) {
    ConsultasFinanceiro::AplicarFiltro(*contas, filtro);
    if (!contas->Active()) {
      state.SkipWithError("the list did not open");
      break;
    }
    linhas = contas->RecordCount();
  }
  state.counters["contas"] = linhas;
}

void BM_PisoListaDeContasDoMes(benchmark::State& state) {
  QSqlDatabase* db = Historico(state);
  if (!db) return;
  TConsultasDM1 dm(*db);
  TQuery* contas = ContasDaLista(state, dm);
  if (!contas) return;
  const ConsultasFinanceiro::TFiltroSQL filtro = ConsultasFinanceiro::FiltroContas(FiltroDoMes());
  // The statement the list runs: the shared query with the filter's line.
  ConsultasFinanceiro::AplicarFiltro(*contas, filtro);
  const QString sql = contas->SQL().join(QLatin1Char('\n'));
  contas->Close();
  QSqlQuery q(*db);
  q.setForwardOnly(true);
  if (!q.prepare(sql)) {
    state.SkipWithError(q.lastError().text().toStdString().c_str());
    return;
  }
  for (auto _ : state) {
    for (auto it = filtro.Parametros.cbegin(); it != filtro.Parametros.cend(); ++it)
      q.bindValue(QLatin1Char(':') + it.key(), it.value());
    if (!q.exec()) {
      state.SkipWithError(q.lastError().text().toStdString().c_str());
      break;
    }
    const std::vector<QVariantList> linhas = historicobench::TodasAsLinhas(q);
    benchmark::DoNotOptimize(linhas);
  }
}

BENCHMARK(BM_ListaDeContasDoMes)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PisoListaDeContasDoMes)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListaDeContasDoMes)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PisoListaDeContasDoMes)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListaDeContasDoMes)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PisoListaDeContasDoMes)->Arg(100000)->Unit(benchmark::kMillisecond);

TARV_BENCH_RAZAO("BM_ListaDeContasDoMes/0", "BM_PisoListaDeContasDoMes/0", "<= 2x");
TARV_BENCH_RAZAO("BM_ListaDeContasDoMes/10000", "BM_PisoListaDeContasDoMes/10000", "<= 2x, sem crescer");
TARV_BENCH_RAZAO("BM_ListaDeContasDoMes/100000", "BM_PisoListaDeContasDoMes/100000", "<= 2x, sem crescer");

}  // namespace
