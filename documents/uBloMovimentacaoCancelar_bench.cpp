// The cancel of a fiscal-printer coupon by its COO and its printer's serial
// number (TMovimentacaoBlo::Cancelar) beside the least work for the same
// row: its id already known, one prepared UPDATE.  Both on a database with
// two coupons and on one with a year of coupons (100.000 movements of two
// printers counting the same COOs).  Each iteration is rolled back.

#include "documents/uBloMovimentacao.h"
#include "testsupport/BenchBanco.h"
#include "testsupport/SchemaPrograma.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

const QString kSerieA = QStringLiteral("SI091010100011223344");
const QString kSerieB = QStringLiteral("SI091010100055667788");

// Each printer's coupons 1 .. porImpressora, issued.
QSqlDatabase* Banco(benchmark::State& state, int porImpressora) {
  const QString nome = QStringLiteral("cancelar_cupom_%1").arg(porImpressora);
  return testsupport::BancoDoBenchmark(state, nome, nome, [porImpressora](QSqlDatabase& db) {
    testsupport::ConstruirSchemaPrograma(db.databaseName());
    if (!db.open()) throw std::runtime_error("open");
    QSqlQuery q(db);
    for (const QString& serie : {kSerieA, kSerieB})
      if (!q.exec(QStringLiteral("INSERT INTO movimentacao (stMov, tpNota, modoMov, numNF, numFabricacao, "
                                 "dtMovimentacao, dtEmissao, hrEmissao, totalLiquido) SELECT 'E', 'CF', 'S', seq, '%1', "
                                 "'2026-01-01' + INTERVAL (seq MOD 365) DAY, '2026-01-01' + INTERVAL (seq MOD 365) DAY, "
                                 "'10:00:00', 10 FROM seq_1_to_%2")
                      .arg(serie)
                      .arg(porImpressora)))
        throw std::runtime_error(q.lastError().text().toStdString());
    db.exec(QStringLiteral("SET SESSION autocommit = 0"));
  });
}

void BM_CancelarCupomPorCOOEImpressora(benchmark::State& state) {
  const int porImpressora = int(state.range(0));
  QSqlDatabase* db = Banco(state, porImpressora);
  if (!db) return;
  TMovimentacaoBlo b(*db);
  int coo = 0;
  for (auto _ : state) {
    coo = coo % porImpressora + 1;
    db->transaction();
    const TReturnInt64 r = b.Cancelar(QString(), coo, kSerieB);
    if (r.HasError) state.SkipWithError(r.Mensage.toStdString().c_str());
    db->rollback();
  }
}
BENCHMARK(BM_CancelarCupomPorCOOEImpressora)->Arg(1)->Arg(50000)->Unit(benchmark::kMicrosecond);

// The same row cancelled by its id, read before the timing.
void BM_CancelarPeloId(benchmark::State& state) {
  const int porImpressora = int(state.range(0));
  QSqlDatabase* db = Banco(state, porImpressora);
  if (!db) return;
  std::vector<qlonglong> ids;
  QSqlQuery s(*db);
  s.prepare(QStringLiteral("SELECT idMovimentacao FROM movimentacao WHERE numFabricacao = ? ORDER BY numNF"));
  s.addBindValue(kSerieB);
  if (!s.exec()) state.SkipWithError(s.lastError().text().toStdString().c_str());
  while (s.next()) ids.push_back(s.value(0).toLongLong());
  if (ids.empty()) return;
  QSqlQuery u(*db);
  u.prepare(QStringLiteral("UPDATE movimentacao SET stMov = 'C' WHERE idMovimentacao = ?"));
  std::size_t i = 0;
  for (auto _ : state) {
    i = (i + 1) % ids.size();
    db->transaction();
    u.bindValue(0, ids[i]);
    if (!u.exec()) state.SkipWithError(u.lastError().text().toStdString().c_str());
    db->rollback();
  }
}
BENCHMARK(BM_CancelarPeloId)->Arg(1)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace
