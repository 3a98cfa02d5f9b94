// A day-by-day cash flow over one year (20,000 accounts and cash-book
// entries, remainders of partial settlements among them) beside one grouped
// statement giving the same bucket totals, the balances then carried over
// the days in memory.  Runs on the private test server (TARV_TEST_MYSQL_*),
// in a database of its own dropped at the end.
#include "backoffice/UFluxoCaixa.h"

#include "core/UFuncoesBanco.h"
#include "schema/UDefTarvECF.h"
#include "testsupport/BenchBanco.h"
#include "testsupport/BenchMain.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <benchmark/benchmark.h>

#include <map>
#include <stdexcept>

namespace {

// Both counts are written in batches of 2000 by integer division, so they have to stay multiples
// of 2000: 10000 / 2000 = 5 batches, and a rest below 2000 would not be inserted.
constexpr int kContas = 10000, kLancamentos = 10000;
const QDate kInicio(2025, 1, 1), kFim(2025, 12, 31);

// Runs one statement and turns a failure into an exception. Only the first 120 characters of the
// SQL go into the message, because a batch insert carries 2000 rows of values.
void Executar(QSqlDatabase& db, const QString& sql) {
  QSqlQuery q(db);
  if (!q.exec(sql)) throw std::runtime_error((sql.left(120) + QStringLiteral("...: ") + q.lastError().text()).toStdString());
}

// Accounts forecast over the year and a little beyond, open, paid on the
// day, paid later or cancelled, one in twenty the remainder of the one
// before; cash-book entries every day, some on the transfer account.
void Preparar(QSqlDatabase& db) {
  // The payment type, the cash accounts and the person go in first, since the rows below refer to
  // 'DN', '1.01', '2.01', '9.01' and person 1.
  Executar(db, QStringLiteral("INSERT INTO tipo_pg (codTipoPg, descricao, tPag) VALUES ('DN', 'DINHEIRO', 1)"));
  Executar(db, QStringLiteral("INSERT INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento, tpTransferencia) "
                              "VALUES ('1.01', 'VENDAS', 'L', 'C', 0), ('2.01', 'DESPESAS', 'L', 'D', 0), "
                              "('9.01', 'TRANSFERENCIA', 'L', 'C', 1)"));
  Executar(db, QStringLiteral("INSERT INTO pessoas (idPessoa, razaoSocial, tpCliente) VALUES (1, 'PESSOA', 'S')"));
  const char* status[] = {"A", "P", "P", "C", "A"};
  for (int bloco = 0; bloco < kContas / 2000; ++bloco) {
    QStringList linhas;
    for (int j = 0; j < 2000; ++j) {
      const int i = bloco * 2000 + j + 1;
      // Offsets run from -10 to 379 days, so forecasts fall between 2024-12-22 and 2026-01-15 and
      // both edges of the year have rows that the period must leave out. As 7 and 390 share no
      // factor, every offset occurs.
      const QDate prev = kInicio.addDays(-10 + (i * 7) % 390);
      const char* s = status[i % 5];
      const bool pago = s[0] == 'P';
      // Odd paid accounts are settled on the forecast day, even ones three days later. Account 1
      // is forecast and paid on 2024-12-29; account 2 is forecast for 2025-01-05 and paid on the
      // 8th, so it counts in no day bucket.
      const QString baixa = pago ? QStringLiteral("'%1 10:00:00'").arg(prev.addDays(i % 2 ? 0 : 3).toString(Qt::ISODate))
                                 : QStringLiteral("NULL");
      // Account 20 reads "RST:19 RESTANTE". Neighbouring accounts are 7 days apart (383 where the
      // remainder of the division wraps), so a remainder is never forecast on its origin's day and
      // keeps its value in a day flow.
      const QString historico = i % 20 == 0 ? QStringLiteral("RST:%1 RESTANTE").arg(i - 1) : QStringLiteral("VENDA");
      // The first arg fills %1; each later call with several strings fills the lowest markers
      // still left, so the order of the arguments has to follow the numbers: kind, status and
      // history, then value, forecast, settlement and cash account.
      linhas << QStringLiteral("(%1, '%2', '%3', 1, '%4', 'DN', %5, '%6', '%6', %7, 1, '%8')")
                    .arg(i)
                    .arg(QLatin1String(i % 3 ? "C" : "D"), QLatin1String(s), historico)
                    .arg(QString::number(10 + i % 300) + QStringLiteral(".25"), prev.toString(Qt::ISODate), baixa,
                         QLatin1String(i % 3 ? "1.01" : "2.01"));
    }
    Executar(db, QStringLiteral("INSERT INTO contas (idConta, tipo, status, idPessoa, historico, codTipoPg, valor, "
                                "dtVencimento, dtPrevisao, dtBaixa, idCaixa, codContasCaixa) VALUES ") +
                     linhas.join(QLatin1Char(',')));
  }
  for (int bloco = 0; bloco < kLancamentos / 2000; ++bloco) {
    QStringList linhas;
    for (int j = 0; j < 2000; ++j) {
      const int i = bloco * 2000 + j + 1;
      // Offsets run from -20 to 379 days, each hit 25 times. The entries of the 20 days before the
      // year give the opening balance something to add up.
      const QDateTime quando(kInicio.addDays(-20 + (i * 11) % 400), QTime(8 + i % 12, i % 60));
      // Every ninth entry goes to the transfer account whatever its kind; the others pair credits
      // with '1.01' and debits with '2.01'.
      linhas << QStringLiteral("('%1', '%2', %3, 'LANCAMENTO', '%4', 1)")
                    .arg(quando.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QLatin1String(i % 2 ? "C" : "D"),
                         QString::number(5 + i % 200) + QStringLiteral(".10"),
                         QLatin1String(i % 9 == 0 ? "9.01" : (i % 2 ? "1.01" : "2.01")));
    }
    Executar(db, QStringLiteral("INSERT INTO livro_caixa (dtLancamento, tipo, valor, historico, codContasCaixa, idCaixa) "
                                "VALUES ") +
                     linhas.join(QLatin1Char(',')));
  }
  db.commit();
}

// The application object is made before the database is asked for, as Qt's SQL drivers expect one.
// A null result makes the calling benchmark return without measuring.
QSqlDatabase* Banco(benchmark::State& state) {
  testsupport::Aplicacao<QCoreApplication>();
  return testsupport::BancoDoBenchmark(state, QStringLiteral("fluxo_bench"), QStringLiteral("bench_fluxo"),
                                       [](QSqlDatabase& d) {
                                         {
                                           // The inner block ends the schema object's life before
                                           // the connection is opened and filled.
                                           TDefTarvECF def(d, false);
                                           def.CriarBD();
                                         }
                                         if (!d.open()) throw std::runtime_error(d.lastError().text().toStdString());
                                         Preparar(d);
                                       });
}

// The floor: the opening balance and every day's four totals in one
// grouped statement each (a remainder joined to its origin counted the
// same day), the balances carried in memory.
struct TPiso {
  explicit TPiso(QSqlDatabase& db);
  QSqlQuery q, abertura;
  std::vector<TLinhaFluxo> Ler();
};

TPiso::TPiso(QSqlDatabase& db) : q(db), abertura(db) {
  // Which accounts count, with the table alias left as a marker, so that the account and its
  // origin are judged by the same text. Comparing the settlement day with the forecast day equals
  // "both inside the bucket" only because a bucket here is one day.
  const QString conta = QStringLiteral("(%1.status = 'A' OR (%1.status = 'P' AND DATE(%1.dtBaixa) = %1.dtPrevisao))");
  {
    // Forward-only has to be set before the statement runs; the rows are read once, in order, so
    // no copy of the result needs keeping.
    q.setForwardOnly(true);
    // The origin's id is cut from the history: "RST:19 RESTANTE" gives "RST:19", then "19". With
    // no counted origin c1.idConta is NULL and the value stays. UNION ALL is needed, as UNION
    // would merge accounts equal in day, kind and value. The test on tpTransferencia also drops
    // entries whose cash account has no row, since NULL <> 1 is not true.
    q.prepare(QStringLiteral(
                  "SELECT d, SUM(pc), SUM(pd), SUM(rc), SUM(rd) FROM (\n"
                  "  SELECT c.dtPrevisao AS d, IF(c.tipo = 'C', IF(c1.idConta IS NULL, c.valor, 0), 0) AS pc,\n"
                  "    IF(c.tipo = 'D', IF(c1.idConta IS NULL, c.valor, 0), 0) AS pd, 0 AS rc, 0 AS rd\n"
                  "  FROM contas AS c LEFT JOIN contas AS c1 ON (LEFT(c.historico, 4) = 'RST:' AND c1.idConta = "
                  "CAST(SUBSTRING(SUBSTRING_INDEX(c.historico, ' ', 1), 5) AS UNSIGNED) AND c1.tipo = c.tipo AND c1.dtPrevisao = "
                  "c.dtPrevisao AND %2)\n"
                  "  WHERE c.dtPrevisao BETWEEN ? AND ? AND %1\n"
                  "  UNION ALL\n"
                  "  SELECT DATE(lc.dtLancamento), 0, 0, IF(lc.tipo = 'C', lc.valor, 0), IF(lc.tipo = 'D', lc.valor, 0)\n"
                  "  FROM livro_caixa AS lc LEFT JOIN contas_caixa AS cc ON (cc.codContasCaixa = lc.codContasCaixa)\n"
                  "  WHERE cc.tpTransferencia <> 1 AND lc.dtLancamento BETWEEN ? AND ?\n"
                  ") AS x GROUP BY d")
                  .arg(conta.arg(QStringLiteral("c")), conta.arg(QStringLiteral("c1"))));
    abertura.setForwardOnly(true);
    // Credits less debits of everything before the moment, transfer entries included; COALESCE
    // makes an empty book 0.
    abertura.prepare(QStringLiteral("SELECT COALESCE(SUM(IF(tipo = 'C', valor, -valor)), 0) FROM livro_caixa "
                                    "WHERE dtLancamento < ?"));
  }
}

// Runs both prepared statements and lays their rows over the calendar. The last second of the year
// is the upper bound, so late entries of 31 December are inside.
std::vector<TLinhaFluxo> TPiso::Ler() {
  const QDateTime a(kInicio, QTime(0, 0)), b(kFim, QTime(23, 59, 59));
  abertura.bindValue(0, a);
  if (!abertura.exec() || !abertura.next()) throw std::runtime_error(abertura.lastError().text().toStdString());
  const Currency inicial = MoedaDoBanco(abertura.value(0));
  q.bindValue(0, a.date());
  q.bindValue(1, b.date());
  q.bindValue(2, a);
  q.bindValue(3, b);
  if (!q.exec()) throw std::runtime_error(q.lastError().text().toStdString());
  std::map<QDate, TTotaisFluxo> dias;
  while (q.next()) {
    // Grouping by day over the united rows gives each day at most one row, so the totals can be
    // assigned rather than added.
    TTotaisFluxo& t = dias[q.value(0).toDate()];
    t.PrevistoCredito = MoedaDoBanco(q.value(1));
    t.PrevistoDebito = MoedaDoBanco(q.value(2));
    t.RealizadoCredito = MoedaDoBanco(q.value(3));
    t.RealizadoDebito = MoedaDoBanco(q.value(4));
  }
  std::vector<TLinhaFluxo> r;
  Currency previsto = inicial, realizado = inicial;
  for (QDate d = kInicio; d <= kFim; d = d.addDays(1)) {
    // A day without rows is created here with zero totals, so the answer has all 365 days and its
    // balances run through the gaps.
    const TTotaisFluxo t = dias[d];
    TLinhaFluxo l;
    l.DtInicio = l.DtFim = d;
    l.PrevistoInicial = previsto;
    l.PrevistoCredito = t.PrevistoCredito;
    l.PrevistoDebito = t.PrevistoDebito;
    // The closing balance is stored and carried in one step: opening 100, credit 30 and debit 10
    // close at 120, which is the next day's opening.
    l.PrevistoSaldo = previsto = previsto + t.PrevistoCredito - t.PrevistoDebito;
    l.RealizadoInicial = realizado;
    l.RealizadoCredito = t.RealizadoCredito;
    l.RealizadoDebito = t.RealizadoDebito;
    l.RealizadoSaldo = realizado = realizado + t.RealizadoCredito - t.RealizadoDebito;
    r.push_back(l);
  }
  return r;
}

// Gerar may move the dates it is given, so it gets copies and the constants stay as they are.
std::vector<TLinhaFluxo> Fluxo(QSqlDatabase& db) {
  QDate a = kInicio, b = kFim;
  return TFluxoCaixa(db).Gerar(TPeriodicidadeFluxo::pfDia, a, b);
}

// Compares closings and the four totals of each row. Titles, indices and openings are left out:
// TPiso fills neither title nor index.
bool Iguais(const std::vector<TLinhaFluxo>& x, const std::vector<TLinhaFluxo>& y) {
  if (x.size() != y.size()) return false;
  for (size_t i = 0; i < x.size(); ++i)
    if (x[i].PrevistoSaldo != y[i].PrevistoSaldo || x[i].RealizadoSaldo != y[i].RealizadoSaldo ||
        x[i].PrevistoCredito != y[i].PrevistoCredito || x[i].PrevistoDebito != y[i].PrevistoDebito ||
        x[i].RealizadoCredito != y[i].RealizadoCredito || x[i].RealizadoDebito != y[i].RealizadoDebito)
      return false;
  return true;
}

// Both ways are compared once before the clock starts, so a time is reported only for equal
// results.
void BM_FluxoDiarioDeUmAno(benchmark::State& state) {
  QSqlDatabase* db = Banco(state);
  if (!db) return;
  TPiso piso(*db);
  if (!Iguais(Fluxo(*db), piso.Ler())) {
    state.SkipWithError("the flow's rows and the grouped statement differ");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(Fluxo(*db));
}
BENCHMARK(BM_FluxoDiarioDeUmAno)->Unit(benchmark::kMillisecond);

void BM_ConsultaAgrupada(benchmark::State& state) {
  QSqlDatabase* db = Banco(state);
  if (!db) return;
  // The statements are prepared outside the loop; the measured part is binding, running, reading
  // and carrying the balances.
  TPiso piso(*db);
  for (auto _ : state) benchmark::DoNotOptimize(piso.Ler());
}
BENCHMARK(BM_ConsultaAgrupada)->Unit(benchmark::kMillisecond);

// The benchmarks are named as text, so renaming either function means changing this line too.
TARV_BENCH_RAZAO("BM_FluxoDiarioDeUmAno", "BM_ConsultaAgrupada", "<= 3x");

}  // namespace
