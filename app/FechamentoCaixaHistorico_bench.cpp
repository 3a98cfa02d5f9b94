// The closing report of a till's shift (the day before today, 08:00 to
// 18:00: the history's sales of that day) through the program's own wiring,
// on a shop of 100,000 products holding 0, 10,000 and 100,000 stored sales.
// Its floor at each size: the figures the report sums, each by one statement
// prepared once through the indexes of the shift's days (the sales of the
// shift per payment type, its cash-book rows per account and kind, its
// cancelled accounts, its sales per seller).  Needs the private test server;
// works in a database of its own that is dropped when the run ends.
#include "app/HistoricoBenchTeste.h"
#include "core/UFuncoesBanco.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>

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
  const char* const sqls[] = {
      "SELECT c.codTipoPg, SUM(c.valor) FROM contas c INNER JOIN movimentacao m ON (m.idMovimentacao = c.idOrigem) "
      "WHERE c.tpOrigem = 'MOV' AND c.status <> 'C' AND m.stMov <> 'C' AND c.idCaixa = ? "
      "AND m.dtEmissao BETWEEN DATE(?) AND DATE(?) AND ADDTIME(m.dtEmissao, m.hrEmissao) BETWEEN ? AND ? "
      "GROUP BY c.codTipoPg",
      "SELECT l.codTipoPg, l.codContasCaixa, l.tipo, SUM(l.valor) FROM livro_caixa l WHERE l.idCaixa = ? "
      "AND l.dtLancamento BETWEEN DATE(?) AND DATE(?) + INTERVAL 1 DAY AND l.dtLancamento BETWEEN ? AND ? "
      "GROUP BY l.codTipoPg, l.codContasCaixa, l.tipo",
      "SELECT COALESCE(SUM(c.valor), 0) FROM contas c WHERE c.tpOrigem = 'MOV' AND c.status = 'C' AND c.idCaixa = ? "
      "AND c.dtLancamento BETWEEN DATE(?) AND DATE(?) + INTERVAL 1 DAY AND c.dtLancamento BETWEEN ? AND ?",
      "SELECT v.idVendedor, SUM(c.valor) FROM contas c INNER JOIN movimentacao m ON (m.idMovimentacao = c.idOrigem) "
      "INNER JOIN vendas v ON (v.idVenda = m.idVenda) WHERE c.tpOrigem = 'MOV' AND c.status <> 'C' AND m.stMov <> 'C' "
      "AND c.idCaixa = ? AND m.dtEmissao BETWEEN DATE(?) AND DATE(?) AND ADDTIME(m.dtEmissao, m.hrEmissao) "
      "BETWEEN ? AND ? GROUP BY v.idVendedor"};
  std::vector<std::unique_ptr<QSqlQuery>> consultas;
  for (const char* sql : sqls) {
    auto q = std::make_unique<QSqlQuery>(*db);
    q->setForwardOnly(true);
    if (!q->prepare(QString::fromUtf8(sql))) {
      state.SkipWithError(q->lastError().text().toStdString().c_str());
      return;
    }
    consultas.push_back(std::move(q));
  }
  for (auto _ : state) {
    Currency total;
    for (auto& q : consultas) {
      q->bindValue(0, 1);
      q->bindValue(1, Inicio());
      q->bindValue(2, Fim());
      q->bindValue(3, Inicio());
      q->bindValue(4, Fim());
      if (!q->exec()) {
        state.SkipWithError(q->lastError().text().toStdString().c_str());
        return;
      }
      const int coluna = q->record().count() - 1;
      while (q->next()) total += MoedaDoBanco(q->value(coluna));
    }
    benchmark::DoNotOptimize(total);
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
