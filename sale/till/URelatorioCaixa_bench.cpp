// The 48-column movement report of a closed shift of 2,000 sales (each a
// movement, its sale account and its cash-book receipt, over three payment
// types, with supplies, withdrawals and expenses among them), beside one
// grouped query giving the sales sums per payment type of the same shift.
// Runs on the private test server (TARV_TEST_MYSQL_*), in a database of its
// own dropped at the end.
#include "sale/till/UControleCaixa.h"

#include "core/uHelpers.h"
#include "sale/till/CaixaBenchTeste.h"

#include <QtSql/QSqlQuery>
#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

constexpr int kVendas = 2000;

// Pins the clock to 21:00 on the shift's day, one hour after the closing time seeded below, so
// whatever reads GetDataHora gets the same value on each run.
class CaixaRelatorioBench : public TControleCaixa {
 public:
  explicit CaixaRelatorioBench(QSqlDatabase c) : TControleCaixa(c) {}
  QDateTime GetDataHora() override { return QDateTime(QDate(2026, 3, 2), QTime(21, 0)); }
};

using caixabench::Executar;

// Spreads sales over 08:00 to 19:59, inside the shift's bounds. For i = 125 the hour is 8 + 5, the
// minute 5 and the second 2, giving 13:05:02. The hour and minute repeat every 60 sales, and the
// seconds keep the times distinct up to 3,599 sales.
QString Hora(int i) {
  return QStringLiteral("%1:%2:%3")
      .arg(8 + i % 12, 2, 10, QLatin1Char('0'))
      .arg(i % 60, 2, 10, QLatin1Char('0'))
      .arg(i / 60 % 60, 2, 10, QLatin1Char('0'));
}

void PrepararRelatorio(QSqlDatabase& db) {
  caixabench::PrepararCadastros(db);
  Executar(db, QStringLiteral("INSERT INTO entrada_operadores (idEntradaOperador, idCaixa, idOprAbertura, "
                              "idOprFechamento, dtHrEntrada, dtHrSaida) VALUES "
                              "(1, 1, 1, 1, '2026-03-02 08:00:00', '2026-03-02 20:00:00')"));
  const char* tipos[] = {"DN", "CH", "01"};
  QStringList movimentos, contas, livro;
  // Ids start at 1 and each movement shares its number with its account, which is what the join on
  // idOrigem relies on. Sale 100 is worth 5 + 11 = 16, plus the fixed cents: 16.35.
  for (int i = 1; i <= kVendas; ++i) {
    const QString valor = QString::number(5 + i % 89) + QStringLiteral(".35");
    const QString tipo = QLatin1String(tipos[i % 3]);
    // Every 40th movement is cancelled, 50 in all.
    movimentos << QStringLiteral("(%1, '%2', 'NVC', '2026-03-02', '2026-03-02', '%3')")
                      .arg(i)
                      .arg(i % 40 ? 'E' : 'C')
                      .arg(Hora(i));
    // Every 25th account is cancelled, 80 in all. Ten sales (multiples of 200) are cancelled on
    // both sides, so 120 drop out of the grouped query and 1,880 count. Both uses of %1 take the
    // same i.
    contas << QStringLiteral("(%1, 'MOV', %1, 'C', '%2', 1, 1, 'Venda', '%3', %4, '2026-03-02 %5', '2026-03-02', 1, "
                             "'1.01')")
                  .arg(i)
                  .arg(i % 25 ? 'P' : 'C')
                  .arg(tipo, valor, Hora(i));
    livro << QStringLiteral("('2026-03-02 %1', 'C', %2, 'Venda %3', 1, '1.01', '%4', 1)").arg(Hora(i), valor).arg(i).arg(tipo);
    // Now and then a supply, a withdrawal or an expense.
    if (i % 50 == 0) livro << QStringLiteral("('2026-03-02 %1', 'C', 100, 'Suprimento', 1, 'SUP', 'DN', 1)").arg(Hora(i));
    if (i % 50 == 10) livro << QStringLiteral("('2026-03-02 %1', 'D', 80, 'Sangria', 1, 'SAN', 'DN', 1)").arg(Hora(i));
    // This description has 52 characters, more than a 48-column line can hold, so the report also
    // meets an overlong text.
    if (i % 50 == 20)
      livro << QStringLiteral("('2026-03-02 %1', 'D', 12.5, 'Despesa com material de limpeza e reposição do caixa', 1, "
                              "'2.01', 'DN', 1)")
                   .arg(Hora(i));
  }
  // All rows go in one statement, whose size grows with kVendas and must stay within the server's
  // max_allowed_packet.
  Executar(db, QStringLiteral("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, dtMovimentacao, dtEmissao, "
                              "hrEmissao) VALUES ") +
                   movimentos.join(QLatin1Char(',')));
  Executar(db, QStringLiteral("INSERT INTO contas (idConta, tpOrigem, idOrigem, tipo, status, parcela, qtdeParcelas, "
                              "historico, codTipoPg, valor, dtLancamento, dtVencimento, idCaixa, codContasCaixa) VALUES ") +
                   contas.join(QLatin1Char(',')));
  Executar(db, QStringLiteral("INSERT INTO livro_caixa (dtLancamento, tipo, valor, historico, idCaixa, codContasCaixa, "
                              "codTipoPg, caixa) VALUES ") +
                   livro.join(QLatin1Char(',')));
  db.commit();
}

QSqlDatabase* BancoRelatorio(benchmark::State& state) {
  // Both benchmarks share this one static object, so they measure the same seeded data.
  static caixabench::TBancoBench banco;
  return banco.Obter(state, QStringLiteral("relatorio_caixa_bench"), QStringLiteral("bench_relatorio_caixa"),
                     PrepararRelatorio);
}

// The plain floor: the sales of the shift summed per payment type they were
// sold with, in one statement.
Currency VendasAgrupadas(QSqlDatabase& db) {
  QSqlQuery q(db);
  // Has the driver hand over decimals as text, so the sums are not rounded through a double.
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  // A sale counts only if neither its account nor its movement is cancelled. Date and time are
  // separate columns, so ADDTIME joins them before the comparison with the shift's bounds, which
  // BETWEEN includes.
  q.prepare(QStringLiteral("SELECT COALESCE(c.codTipoPgLancamento, c.codTipoPg), SUM(c.valor)\n"
                           "FROM contas c INNER JOIN movimentacao m ON (m.idMovimentacao = c.idOrigem)\n"
                           "WHERE c.tpOrigem = 'MOV' AND c.status <> 'C' AND m.stMov <> 'C' AND c.idCaixa = ?\n"
                           "  AND ADDTIME(m.dtEmissao, m.hrEmissao) BETWEEN ? AND ?\n"
                           "GROUP BY COALESCE(c.codTipoPgLancamento, c.codTipoPg)"));
  q.addBindValue(1);
  q.addBindValue(QDateTime(QDate(2026, 3, 2), QTime(8, 0)));
  q.addBindValue(QDateTime(QDate(2026, 3, 2), QTime(20, 0)));
  if (!q.exec()) throw std::runtime_error(q.lastError().text().toStdString());
  Currency total;
  while (q.next()) total += MoedaDoBanco(q.value(1));
  return total;
}

void BM_RelatorioCaixa48(benchmark::State& state) {
  QSqlDatabase* db = BancoRelatorio(state);
  if (!db) return;
  CaixaRelatorioBench caixa(*db);
  // This untimed run serves the check and the line count.
  const QStringList linhas = caixa.ImprimirCaixa(1, TSistemaOrigem::soTodos, TTipoImpressao::tiMiniImpressora);
  const QString esperado = TCurrencyHelper::ToStrF(VendasAgrupadas(*db), TFloatFormat::ffCurrency, 2);
  bool confere = false;
  // A missing total line leaves confere false. The space before the expected amount stops a total
  // of 50 from matching the tail of 150.
  for (const QString& l : linhas)
    if (l.trimmed().startsWith(QStringLiteral("Total vendas:"))) confere = l.endsWith(QLatin1Char(' ') + esperado);
  // Returning before the loop means no timing is taken from a report whose total is wrong.
  if (!confere) {
    state.SkipWithError("the report's sales total and the grouped sums differ");
    return;
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(caixa.ImprimirCaixa(1, TSistemaOrigem::soTodos, TTipoImpressao::tiMiniImpressora));
  state.counters["linhas"] = double(linhas.size());
}
BENCHMARK(BM_RelatorioCaixa48)->Unit(benchmark::kMillisecond);

void BM_VendasAgrupadas(benchmark::State& state) {
  QSqlDatabase* db = BancoRelatorio(state);
  if (!db) return;
  for (auto _ : state) benchmark::DoNotOptimize(VendasAgrupadas(*db));
}
BENCHMARK(BM_VendasAgrupadas)->Unit(benchmark::kMillisecond);

// The benchmarks are named here as strings, so renaming either function means changing this line
// too.
TARV_BENCH_RAZAO("BM_RelatorioCaixa48", "BM_VendasAgrupadas", "<= 10x");

}  // namespace
