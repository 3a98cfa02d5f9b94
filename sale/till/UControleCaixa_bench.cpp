// The till balance, which the withdrawal, expense and cash-count forms ask
// for each payment type, over a shift of 5,000 cash-book rows of every kind
// (sales, supplies, withdrawals, reversals, surpluses, shortfalls, expenses,
// credit payments, rows of cancelled accounts), beside one SUM over the same
// rows giving the same figure.  Runs on the private test server
// (TARV_TEST_MYSQL_*), in a database of its own dropped at the end.
#include "sale/till/UControleCaixa.h"

#include "sale/till/CaixaBenchTeste.h"

#include <QtSql/QSqlQuery>
#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

constexpr int kLinhas = 5000;

class CaixaBench : public TControleCaixa {
 public:
  explicit CaixaBench(QSqlDatabase c) : TControleCaixa(c) {}
  QDateTime GetDataHora() override { return QDateTime(QDate(2026, 3, 2), QTime(20, 0)); }
};

using caixabench::Executar;

void Preparar(QSqlDatabase& db) {
  caixabench::PrepararCadastros(db);
  Executar(db, QStringLiteral("INSERT INTO entrada_operadores (idEntradaOperador, idCaixa, idOprAbertura, "
                              "dtHrEntrada) VALUES (1, 1, 1, '2026-03-02 08:00:00')"));
  // Accounts behind a tenth of the rows; every third of them cancelled.
  QStringList contas;
  for (int i = 1; i <= kLinhas / 10; ++i)
    contas << QStringLiteral("(%1, 'C', '%2', 1, 1, 'V', 'DN', 10, '2026-03-02', 1, '1.01')").arg(i).arg(i % 3 ? 'P' : 'C');
  Executar(db, QStringLiteral("INSERT INTO contas (idConta, tipo, status, parcela, qtdeParcelas, historico, codTipoPg, "
                              "valor, dtVencimento, idCaixa, codContasCaixa) VALUES ") +
                   contas.join(QLatin1Char(',')));
  const char* tipos[] = {"DN", "CH", "01"};
  const struct {
    const char* tipo;
    const char* conta;
    const char* historico;
  } kinds[] = {{"C", "'1.01'", "VENDA"},         {"C", "'SUP'", "Suprimento do caixa - Origem [2]"},
               {"D", "'SAN'", "Sangria"},        {"D", "'EST'", "ESTORNO: X"},
               {"C", "'BTE'", "Batimento"},      {"D", "'BTS'", "Batimento"},
               {"D", "'2.01'", "DESPESA"},       {"C", "NULL", "SEM CONTA"},
               {"C", "'1.01'", "[PgCred] VENDA"}, {"D", "'1.01'", "Pagamento C/Saldo Conta: 1 valor: R$1,00"}};
  QStringList linhas;
  for (int i = 0; i < kLinhas; ++i) {
    const auto& k = kinds[i % 10];
    const QString doc = i % 10 == 0 ? QString::number(i / 10 + 1) : QString();
    // A few rows before the opening.
    const QString hora = i % 50 == 1 ? QStringLiteral("07:00:00") : QStringLiteral("%1:%2:00").arg(8 + i % 11, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0'));
    linhas << QStringLiteral("('2026-03-02 %1', '%2', %3, '%4', 1, %5, '%6', '%7')")
                  .arg(hora, QLatin1String(k.tipo), QString::number(1 + i % 97) + QStringLiteral(".25"),
                       QLatin1String(k.historico), QLatin1String(k.conta), QLatin1String(tipos[i % 3]), doc);
  }
  Executar(db, QStringLiteral("INSERT INTO livro_caixa (dtLancamento, tipo, valor, historico, idCaixa, codContasCaixa, "
                              "codTipoPg, docGerador) VALUES ") +
                   linhas.join(QLatin1Char(',')));
  db.commit();
}

QSqlDatabase* Banco(benchmark::State& state) {
  static caixabench::TBancoBench banco;
  return banco.Obter(state, QStringLiteral("caixa_bench"), QStringLiteral("bench_caixa"), Preparar);
}

// The plain floor: credits less debits of the same rows in one statement.
Currency SomaSimples(QSqlDatabase& db) {
  QSqlQuery q(db);
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  q.prepare(QStringLiteral("SELECT SUM(IF(l.tipo = 'C', l.valor, -l.valor))\n"
                           "FROM livro_caixa l\n"
                           "  LEFT JOIN contas c ON(c.idConta = l.docGerador)\n"
                           "WHERE l.idCaixa = ?\n"
                           "  AND (c.status <> 'C' OR c.status IS NULL)\n"
                           "  AND l.dtLancamento BETWEEN ? AND ?\n"
                           "  AND IFNULL(l.historico, '') NOT LIKE '%[PgCred]%'\n"
                           "  AND IFNULL(l.historico, '') NOT LIKE '%Pagamento C/Saldo%'"));
  q.addBindValue(1);
  q.addBindValue(QDateTime(QDate(2026, 3, 2), QTime(8, 0)));
  q.addBindValue(QDateTime(QDate(2026, 3, 2), QTime(20, 0)));
  if (!q.exec() || !q.next()) throw std::runtime_error(q.lastError().text().toStdString());
  return Currency::FromString(q.value(0).toString());
}

void BM_LimiteSangriaDespesa(benchmark::State& state) {
  QSqlDatabase* db = Banco(state);
  if (!db) return;
  CaixaBench caixa(*db);
  const Currency saldo = caixa.LimiteSangriaDespesa(QString(), 1);
  if (saldo != SomaSimples(*db)) {
    state.SkipWithError("the till balance and the plain sum differ");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(caixa.LimiteSangriaDespesa(QString(), 1));
  state.counters["saldo"] = saldo.ToDouble();
}
BENCHMARK(BM_LimiteSangriaDespesa)->Unit(benchmark::kMillisecond);

void BM_SomaSimples(benchmark::State& state) {
  QSqlDatabase* db = Banco(state);
  if (!db) return;
  for (auto _ : state) benchmark::DoNotOptimize(SomaSimples(*db));
}
BENCHMARK(BM_SomaSimples)->Unit(benchmark::kMillisecond);

TARV_BENCH_RAZAO("BM_LimiteSangriaDespesa", "BM_SomaSimples", "<= 3x");

}  // namespace
