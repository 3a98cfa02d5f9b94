// The start's question for a pending card (is the sale that recorded its
// control number stored?) asked 200 times on an empty database and on a
// year of history (100,000 card sales, each with its movement or without,
// their accounts spread over 365 days), beside the same count of look-ups
// of a sale by its key.  Needs the private test server; works in a database
// of its own that is dropped when the run ends.
#include "core/UFuncoesBanco.h"
#include "sale/screen/UVendaBalcaoTEF.h"
#include "testsupport/BenchBanco.h"
#include "testsupport/BenchMain.h"
#include "testsupport/SchemaPrograma.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

constexpr int kConsultas = 200;

void Executar(QSqlDatabase& db, const QString& sql) {
  QSqlQuery q(db);
  if (!q.exec(sql)) throw std::runtime_error(q.lastError().text().toStdString());
}

void Preparar(QSqlDatabase& db) {
  testsupport::ConstruirSchemaPrograma(db.databaseName());
  if (!db.open()) throw std::runtime_error(db.lastError().text().toStdString());
}

int& VendasNoBanco() {
  static int n = 0;
  return n;
}

// Exactly n card sales, the odd ones with a movement holding the account.
QSqlDatabase* Banco(benchmark::State& state, int n) {
  QSqlDatabase* db =
      testsupport::BancoDoBenchmark(state, QStringLiteral("bench_cartao"), QStringLiteral("tarv_bench_cartao"), Preparar);
  if (!db) return nullptr;
  try {
    if (VendasNoBanco() != n) {
      // The fill sets only what the look-up reads: the other columns take
      // their implicit values.
      Executar(*db, QStringLiteral("SET FOREIGN_KEY_CHECKS = 0, SESSION sql_mode = ''"));
      for (const char* t : {"contas", "movimentacao", "vendas"}) Executar(*db, QStringLiteral("DELETE FROM ") + QLatin1String(t));
      if (n > 0) {
        const QString faixa = QStringLiteral(" FROM seq_1_to_%1").arg(n);
        Executar(*db, QStringLiteral("INSERT INTO vendas (idVenda, status, tipo, dtVenda) SELECT seq, 'F', 'NOR', "
                                     "CURDATE() - INTERVAL MOD(seq, 365) DAY") + faixa);
        Executar(*db, QStringLiteral("INSERT INTO movimentacao (idMovimentacao, idVenda, dtMovimentacao) SELECT seq, seq, "
                                     "CURDATE() - INTERVAL MOD(seq, 365) DAY") + faixa +
                          QStringLiteral(" WHERE MOD(seq, 2) = 1"));
        Executar(*db, QStringLiteral("INSERT INTO contas (idConta, tipo, status, tpOrigem, idOrigem, codTipoPg, valor, "
                                     "idCaixa, codContasCaixa, TipoIntegracao, numeroControle, dtLancamento, chaveTEF) "
                                     "SELECT seq, 'C', 'P', IF(MOD(seq, 2) = 1, 'MOV', 'VEN'), seq, '03', 20, 1, '1.01', "
                                     "1, LPAD(MOD(seq, 1000000), 6, '0'), CURDATE() - INTERVAL MOD(seq, 365) DAY, "
                                     "CONCAT('chave-', seq)") +
                          faixa);
      }
      Executar(*db, QStringLiteral("SET FOREIGN_KEY_CHECKS = 1, SESSION sql_mode = DEFAULT"));
      Executar(*db, QStringLiteral("COMMIT"));
      Executar(*db, QStringLiteral("ANALYZE TABLE vendas, movimentacao, contas"));
      VendasNoBanco() = n;
    }
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return nullptr;
  }
  return db;
}

// The numbers asked: spread over the history, half of them of the last week.
QString Controle(int i, int n) {
  const int seq = n > 0 ? 1 + (i * 7919) % n : i + 1;
  return QStringLiteral("%1").arg(seq % 1000000, 6, 10, QLatin1Char('0'));
}

// The start's question asked kConsultas times: by the control number alone,
// or, for a card of the journal, by its request's key, number and amount.
void Situacoes(benchmark::State& state, bool pelaChave) {
  const int n = int(state.range(0));
  QSqlDatabase* db = Banco(state, n);
  if (!db) return;
  int gravadas = 0;
  for (auto _ : state) {
    gravadas = 0;
    for (int i = 0; i < kConsultas; ++i) {
      TIdentidadeCartao c(Controle(i, n));
      if (pelaChave) {
        c.Chave = QStringLiteral("chave-%1").arg(n > 0 ? 1 + (i * 7919) % n : i + 1);
        c.Valor = Currency(20);
      }
      if (SituacaoVendaDoCartao(*db, c) == TSituacaoVendaCartao::Gravada) ++gravadas;
    }
  }
  state.counters["gravadas"] = gravadas;
}

void BM_SituacaoDoCartao(benchmark::State& state) { Situacoes(state, false); }
void BM_SituacaoDoCartaoPelaChave(benchmark::State& state) { Situacoes(state, true); }

void BM_PisoVendaPelaChave(benchmark::State& state) {
  const int n = int(state.range(0));
  QSqlDatabase* db = Banco(state, n);
  if (!db) return;
  for (auto _ : state) {
    for (int i = 0; i < kConsultas; ++i) {
      QSqlQuery q(*db);
      ExecutarSQLPreparado(q, QStringLiteral("SELECT COUNT(*) FROM vendas WHERE idVenda = ?"),
                           {qlonglong(n > 0 ? 1 + (i * 7919) % n : i + 1)});
      q.next();
      benchmark::DoNotOptimize(q.value(0).toLongLong());
    }
  }
}

}  // namespace

BENCHMARK(BM_SituacaoDoCartao)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SituacaoDoCartaoPelaChave)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PisoVendaPelaChave)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SituacaoDoCartao)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SituacaoDoCartaoPelaChave)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PisoVendaPelaChave)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

TARV_BENCH_RAZAO("BM_SituacaoDoCartao/0", "BM_PisoVendaPelaChave/0", "<= 3x");
TARV_BENCH_RAZAO("BM_SituacaoDoCartao/100000", "BM_PisoVendaPelaChave/100000", "<= 3x, the same as on an empty database");
TARV_BENCH_RAZAO("BM_SituacaoDoCartaoPelaChave/0", "BM_PisoVendaPelaChave/0", "<= 3x");
TARV_BENCH_RAZAO("BM_SituacaoDoCartaoPelaChave/100000", "BM_PisoVendaPelaChave/100000",
                 "<= 3x, the same as on an empty database");
