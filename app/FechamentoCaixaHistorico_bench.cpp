// The closing report of a till's shift (the day before today, 08:00 to
// 18:00: the history's sales of that day) through the program's own wiring,
// on a shop of 100,000 products holding 0, 10,000 and 100,000 stored sales.
// Its floor at each size: the rows of the figures the report prints, each
// statement prepared once (pisocaixa::TPisoRelatorioCaixa: the shift with its
// settings, the payment types with their sales and cash-book sums, the
// shift's cash-book rows, its cancelled sales), checked first to give the
// report's totals.  Needs the private test server;
// works in a database of its own that is dropped when the run ends.
#include "app/HistoricoBenchTeste.h"
#include "core/UFuncoesBanco.h"
#include "core/uHelpers.h"
#include "sale/till/PisoRelatorioCaixa.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>

#include <string>
#include <utility>
#include <vector>

namespace {

using historicobench::Historico;

QDateTime Inicio() { return QDateTime(QDate::currentDate().addDays(-1), QTime(8, 0)); }
QDateTime Fim() { return QDateTime(QDate::currentDate().addDays(-1), QTime(18, 0)); }

// The shift of the report, recorded once.
int Turno(QSqlDatabase& db) {
  static int id = 0;
  if (id == 0) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("INSERT IGNORE INTO acesso_operadores (idOperador, login, nomeExibicao) "
                               "VALUES (1, 'ANA', 'ANA')")))
      throw std::runtime_error(q.lastError().text().toStdString());
    q.prepare(QStringLiteral("INSERT INTO entrada_operadores (idEntradaOperador, idCaixa, idOprAbertura, idOprFechamento, "
                             "dtHrEntrada, dtHrSaida) VALUES (900001, 1, 1, 1, ?, ?)"));
    q.addBindValue(Inicio());
    q.addBindValue(Fim());
    if (!q.exec() || !db.commit()) throw std::runtime_error(q.lastError().text().toStdString());
    id = 900001;
  }
  return id;
}

void BM_FechamentoDoCaixa(benchmark::State& state) {
  QSqlDatabase* db = Historico(state);
  if (!db) return;
  int turno = 0;
  try {
    turno = Turno(*db);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  TControleCaixa* caixa = TControleCaixa::GetInstance(*db);
  qint64 linhas = 0;
  for (auto _ : state) {
    const QStringList r = caixa->ImprimirCaixa(turno, TSistemaOrigem::soTodos, TTipoImpressao::tiMiniImpressora);
    linhas = r.size();
    benchmark::DoNotOptimize(r);
  }
  state.counters["linhas"] = double(linhas);
}

void BM_PisoFechamentoDoCaixa(benchmark::State& state) {
  QSqlDatabase* db = Historico(state);
  if (!db) return;
  try {
    const int turno = Turno(*db);
    pisocaixa::TPisoRelatorioCaixa piso(*db);
    // The floor reads what the report prints: its totals from the floor's figures.
    const pisocaixa::TFiguras f = piso.Ler(turno);
    Currency vendas, caixa;
    for (const pisocaixa::TForma& t : f.formas) {
      vendas += t.vendas;
      caixa += t.recebimentos + t.diferenca;
    }
    const QStringList r = TControleCaixa::GetInstance(*db)->ImprimirCaixa(turno, TSistemaOrigem::soTodos,
                                                                          TTipoImpressao::tiMiniImpressora);
    const auto moeda = [](Currency v) { return TCurrencyHelper::ToStrF(v, TFloatFormat::ffCurrency, 2); };
    for (const auto& [rotulo, valor] : {std::pair{"Total vendas:", vendas}, {"Total recebimentos:", caixa}}) {
      bool achou = false;
      for (const QString& l : r)
        achou = achou || (l.trimmed().startsWith(QString::fromUtf8(rotulo)) && l.endsWith(QLatin1Char(' ') + moeda(valor)));
      if (!achou) throw std::runtime_error(std::string("the report and its floor differ at ") + rotulo);
    }
    if (state.range(0) > 0 && vendas == Currency()) throw std::runtime_error("the shift holds no sales");
    for (auto _ : state) benchmark::DoNotOptimize(piso.Ler(turno));
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}

BENCHMARK(BM_FechamentoDoCaixa)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PisoFechamentoDoCaixa)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FechamentoDoCaixa)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PisoFechamentoDoCaixa)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FechamentoDoCaixa)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PisoFechamentoDoCaixa)->Arg(100000)->Unit(benchmark::kMillisecond);

TARV_BENCH_RAZAO("BM_FechamentoDoCaixa/0", "BM_PisoFechamentoDoCaixa/0", "<= 2x");
TARV_BENCH_RAZAO("BM_FechamentoDoCaixa/10000", "BM_PisoFechamentoDoCaixa/10000", "<= 2x, sem crescer");
TARV_BENCH_RAZAO("BM_FechamentoDoCaixa/100000", "BM_PisoFechamentoDoCaixa/100000", "<= 2x, sem crescer");

}  // namespace
