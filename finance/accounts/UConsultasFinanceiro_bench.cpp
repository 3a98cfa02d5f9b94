// The accounts list's filter and its four totals (settled, to fall due,
// overdue, general) over 50,000 accounts, beside one grouped statement that
// gives the same four totals.  Runs on the private test server
// (TARV_TEST_MYSQL_*), in a database of its own dropped at the end.
#include "finance/accounts/UConsultasFinanceiro.h"

#include "core/UFuncoesBanco.h"
#include "core/UQuery.h"
#include "schema/UDefTarvECF.h"
#include "testsupport/BenchBanco.h"
#include "testsupport/BenchMain.h"

#include <QtCore/QCoreApplication>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

// Preparar divides this by 5,000 to get its number of blocks, so it must stay a multiple of 5,000:
// 50,000 gives 10 blocks, and 52,000 would still give 10.
constexpr int kContas = 50000;

// Only the first 120 characters of the statement go into the error, because the inserts below
// carry up to 5,000 rows in one text.
void Executar(QSqlDatabase& db, const QString& sql) {
  QSqlQuery q(db);
  if (!q.exec(sql)) throw std::runtime_error((sql.left(120) + QStringLiteral("...: ") + q.lastError().text()).toStdString());
}

// Receivables and payables of every status, due from 400 days ago to 60
// days ahead, for 200 people and two payment types.
void Preparar(QSqlDatabase& db) {
  Executar(db, QStringLiteral("INSERT INTO tipo_pg (codTipoPg, descricao, tPag) VALUES ('DN', 'DINHEIRO', 1), ('CH', 'CHEQUE', 2)"));
  // The cash accounts go in before the accounts, which name them by code: receivables take '1.01'
  // and payables '2.01'.
  Executar(db, QStringLiteral("INSERT INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento) VALUES "
                              "('1.01', 'VENDAS', 'L', 'C'), ('2.01', 'DESPESAS', 'L', 'D')"));
  QStringList pessoas;
  for (int p = 1; p <= 200; ++p) pessoas << QStringLiteral("(%1, 'PESSOA %1', 'S')").arg(p);
  Executar(db, QStringLiteral("INSERT INTO pessoas (idPessoa, razaoSocial, tpCliente) VALUES ") + pessoas.join(QLatin1Char(',')));
  const QDate hoje = QDate::currentDate();
  // Picked by i % 6, so half of the accounts are open, a third settled and a sixth cancelled.
  const char* status[] = {"A", "A", "P", "C", "A", "P"};
  for (int bloco = 0; bloco < kContas / 5000; ++bloco) {
    QStringList linhas;
    for (int j = 0; j < 5000; ++j) {
      const int i = bloco * 5000 + j + 1;
      // (i * 7) % 461 runs from 0 to 460, which gives due dates from -400 to +60 days. Since 7 and
      // 461 share no factor, each of the 461 days is used before one repeats.
      const QDate venc = hoje.addDays(-400 + (i * 7) % 461);
      const char* s = status[i % 6];
      const bool pago = s[0] == 'P';
      const QString valor = QString::number(10 + i % 500) + QStringLiteral(".35");
      // '%2' stands twice in the pattern: the single letter C or D fills the kind of the account
      // and also chooses its cash account in the IF. One account in four is payable and one in
      // three is paid by cheque. Settled rows carry their full value and a settlement 0 to 4 days
      // after the due date.
      linhas << QStringLiteral("(%1, '%2', '%3', %4, 1, 1, 'H', '%5', %6, %7, '%8', %9, 1, IF('%2' = 'C', '1.01', '2.01'))")
                    .arg(i)
                    .arg(QLatin1String(i % 4 ? "C" : "D"), QLatin1String(s))
                    .arg(1 + i % 200)
                    .arg(QLatin1String(i % 3 ? "DN" : "CH"), valor, pago ? valor : QStringLiteral("0"),
                         venc.toString(Qt::ISODate),
                         pago ? QStringLiteral("'%1 10:00:00'").arg(venc.addDays(i % 5).toString(Qt::ISODate))
                              : QStringLiteral("NULL"));
    }
    Executar(db, QStringLiteral("INSERT INTO contas (idConta, tipo, status, idPessoa, parcela, qtdeParcelas, historico, "
                                "codTipoPg, valor, valBaixa, dtVencimento, dtBaixa, idCaixa, codContasCaixa) VALUES ") +
                     linhas.join(QLatin1Char(',')));
  }
  db.commit();
}

// Builds the database at the first call and hands the same connection to each later benchmark. A
// null result means that the state is already marked as skipped, so the caller just returns.
QSqlDatabase* Banco(benchmark::State& state) {
  static QSqlDatabase db;
  static QString erro;
  static bool pronto = false;
  if (!pronto) {
    // Set before the attempt, so that a missing server is tried once; later benchmarks find the
    // kept error text and skip at once.
    pronto = true;
    testsupport::Aplicacao<QCoreApplication>();
    try {
      db = testsupport::BancoDeBench(QStringLiteral("contas_bench"), QStringLiteral("bench_contas"), [](QSqlDatabase& d) {
        {
          // The inner braces end the life of the schema object before the connection is opened and
          // filled.
          TDefTarvECF def(d, false);
          def.CriarBD();
        }
        if (!d.open()) throw std::runtime_error(d.lastError().text().toStdString());
        Preparar(d);
      });
    } catch (const std::exception& e) {
      erro = QStringLiteral("sem servidor: ") + QString::fromUtf8(e.what());
    }
  }
  if (!erro.isEmpty()) {
    state.SkipWithError(erro.toStdString().c_str());
    return nullptr;
  }
  return &db;
}

// Receivables of the whole current month in every situation, because a narrower situation would
// leave some of the four totals at zero. In February 2024 the range is the 1st to the 29th.
ConsultasFinanceiro::TFiltroContas Filtro() {
  const QDate hoje = QDate::currentDate();
  ConsultasFinanceiro::TFiltroContas f;
  f.Tipo = QStringLiteral("C");
  f.Situacao = ConsultasFinanceiro::TSituacaoContas::Todos;
  f.Inicio = QDate(hoje.year(), hoje.month(), 1);
  f.Fim = QDate(hoje.year(), hoje.month(), hoje.daysInMonth());
  return f;
}

// The list's own query (the accounts with person, cash account, cost centre
// and slip bank) in the eight-line layout.
std::unique_ptr<TQuery> ConsultaDaLista(QSqlDatabase& db) {
  auto q = std::make_unique<TQuery>();
  q->SetConnection(db);
  // The empty strings keep places in the layout, and the filter line is written into it by
  // AplicarFiltro; adding or removing an entry would shift the lines after it.
  q->SetSQL(QStringList{
      QStringLiteral("SELECT c.*, p.razaoSocial AS Nome, p.nomeFantasia, cc.descricao AS ContaCaixa, ce.descricao AS CentroCusto, b.descricao AS BancoBoleto"),
      QString(), QStringLiteral("FROM contas AS c"),
      QStringLiteral("  LEFT JOIN pessoas AS p ON (p.idPessoa = c.idPessoa) LEFT JOIN contas_caixa AS cc ON "
                     "(cc.codContasCaixa = c.codContasCaixa) LEFT JOIN centro_custo AS ce ON (ce.idCentroCusto = "
                     "c.idCentroCusto) LEFT JOIN caixas AS b ON (b.idCaixa = c.idBancoBoleto)"),
      QString(), QString(), QStringLiteral("ORDER BY c.idConta"), QString()});
  return q;
}

// The plain floor: the four totals in one grouped statement.
ConsultasFinanceiro::TTotaisContas Agrupado(QSqlDatabase& db) {
  const ConsultasFinanceiro::TFiltroContas f = Filtro();
  const QDate hoje = QDate::currentDate();
  QSqlQuery q(db);
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  q.prepare(QStringLiteral("SELECT SUM(IF(status = 'P' AND dtBaixa BETWEEN ? AND ?, valBaixa, 0)),\n"
                           "  SUM(IF(status = 'A' AND dtVencimento BETWEEN ? AND ?, valor, 0)),\n"
                           "  SUM(IF(status = 'A' AND dtVencimento < ?, valor, 0))\n"
                           "FROM contas WHERE tipo = ?"));
  // The values are bound by position and must follow the order of the marks. Settlements carry a
  // time of day, so their range ends at 23:59:59.
  q.addBindValue(f.Inicio.toString(Qt::ISODate));
  q.addBindValue(f.Fim.toString(Qt::ISODate) + QStringLiteral(" 23:59:59"));
  // An open account due before today is overdue, not to fall due. On the 10th, a range from the
  // 1st to the 30th counts as to fall due from the 10th on, while the overdue sum takes whatever
  // is older, even from before the 1st.
  q.addBindValue(std::max(f.Inicio, hoje).toString(Qt::ISODate));
  q.addBindValue(f.Fim.toString(Qt::ISODate));
  q.addBindValue(hoje.toString(Qt::ISODate));
  q.addBindValue(f.Tipo);
  if (!q.exec() || !q.next()) throw std::runtime_error(q.lastError().text().toStdString());
  ConsultasFinanceiro::TTotaisContas t;
  t.Pagas = MoedaDoBanco(q.value(0));
  t.AVencer = MoedaDoBanco(q.value(1));
  t.Vencidas = MoedaDoBanco(q.value(2));
  t.Geral = t.Pagas + t.AVencer + t.Vencidas;
  return t;
}

bool Iguais(const ConsultasFinanceiro::TTotaisContas& a, const ConsultasFinanceiro::TTotaisContas& b) {
  return a.Pagas == b.Pagas && a.AVencer == b.AVencer && a.Vencidas == b.Vencidas && a.Geral == b.Geral;
}

void BM_FiltroETotaisDaLista(benchmark::State& state) {
  QSqlDatabase* db = Banco(state);
  if (!db) return;
  const auto f = Filtro();
  // The two ways must agree to the last decimal before the timing starts, otherwise the ratios
  // below would compare different work.
  if (!Iguais(ConsultasFinanceiro::TotaisContas(f, *db), Agrupado(*db))) {
    state.SkipWithError("the list's totals and the grouped statement differ");
    return;
  }
  auto q = ConsultaDaLista(*db);
  for (auto _ : state) {
    // The query object is built once outside the loop; each pass sets the filter again and reopens
    // the list, so the reading of the list is part of the time.
    ConsultasFinanceiro::AplicarFiltro(*q, ConsultasFinanceiro::FiltroContas(f));
    benchmark::DoNotOptimize(ConsultasFinanceiro::TotaisContas(f, *db));
  }
  state.counters["linhas"] = q->RecordCount();
}
BENCHMARK(BM_FiltroETotaisDaLista)->Unit(benchmark::kMillisecond);

void BM_TotaisDaLista(benchmark::State& state) {
  QSqlDatabase* db = Banco(state);
  if (!db) return;
  const auto f = Filtro();
  for (auto _ : state) benchmark::DoNotOptimize(ConsultasFinanceiro::TotaisContas(f, *db));
}
BENCHMARK(BM_TotaisDaLista)->Unit(benchmark::kMillisecond);

void BM_ConsultaAgrupada(benchmark::State& state) {
  QSqlDatabase* db = Banco(state);
  if (!db) return;
  for (auto _ : state) benchmark::DoNotOptimize(Agrupado(*db));
}
BENCHMARK(BM_ConsultaAgrupada)->Unit(benchmark::kMillisecond);

// The limits are multiples of the grouped statement and not milliseconds, so they do not hang on
// the speed of the machine. The benchmarks are named as strings here, so renaming a function means
// changing its name here too.
TARV_BENCH_RAZAO("BM_TotaisDaLista", "BM_ConsultaAgrupada", "<= 4x");
TARV_BENCH_RAZAO("BM_FiltroETotaisDaLista", "BM_ConsultaAgrupada", "<= 20x");

}  // namespace
