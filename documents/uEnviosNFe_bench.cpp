// The record of posts at the size a shop reaches (100,000 keys): what a
// send asks of it before posting (every key of one number, and whether one
// key holds its number) beside the least work for the same answers, the
// same two statements prepared once.

#include "documents/uEnviosNFe.h"
#include "testsupport/BenchBanco.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

// Both benchmarks and the filled table share this size; drawing numbers beyond it would ask for
// rows that do not exist.
constexpr int kChaves = 100000;
const QString kCNPJ = QStringLiteral("12345678000195");

// The 25-digit prefix and the number padded to 19 digits make the 44 characters of chaveNFe. It
// must build the same text as the CONCAT and LPAD of the INSERT below, or the lookup by key finds
// nothing.
QString ChaveDoNumero(int n) { return QStringLiteral("4126121234567800019555001%1").arg(n, 19, 10, QLatin1Char('0')); }

QSqlDatabase* Banco(benchmark::State& state) {
  return testsupport::BancoDoBenchmark(state, QStringLiteral("envios_bench"), QStringLiteral("envios_bench"),
                                       [](QSqlDatabase& db) {
    QSqlQuery(testsupport::AdminDeBench()).exec(QStringLiteral("CREATE DATABASE `%1`").arg(db.databaseName()));
    if (!db.open()) throw std::runtime_error("open");
    QSqlQuery q(db);
    // The secondary index covers the four columns of the search by number, while the search by key
    // uses the primary key. MariaDB's sequence table seq_1_to_100000 gives the numbers, so each
    // has exactly one row, authorised, with 2000 characters of text.
    if (!q.exec(QStringLiteral(
            "CREATE TABLE nfe_envios (chaveNFe VARCHAR(44) NOT NULL PRIMARY KEY, cnpj VARCHAR(14) NOT NULL, "
            "modelo SMALLINT UNSIGNED NOT NULL, serie INT UNSIGNED NOT NULL, nNF INT UNSIGNED NOT NULL, situacao "
            "VARCHAR(1) NOT NULL DEFAULT 'P', dtEnvio DATETIME, xml MEDIUMTEXT, KEY IDX_NfeEnvios_Numero (cnpj, "
            "modelo, serie, nNF))")) ||
        !q.exec(QStringLiteral("INSERT INTO nfe_envios SELECT CONCAT('4126121234567800019555001', LPAD(seq, 19, '0')), "
                               "'%1', 55, 1, seq, 'A', NOW(), REPEAT('x', 2000) FROM seq_1_to_%2")
                    .arg(kCNPJ)
                    .arg(kChaves)))
      throw std::runtime_error(q.lastError().text().toStdString());
  });
}

void BM_EnviosAntesDoPost(benchmark::State& state) {
  QSqlDatabase* db = Banco(state);
  if (!db) return;
  TEnviosNFe envios(*db);
  int n = 1;
  for (auto _ : state) {
    // Walks the table out of order, so that successive searches do not hit neighbouring rows: 1,
    // 7920, 18481 and so on. The result stays between 1 and 100000, and the largest product,
    // 791,900,000, still fits an int.
    n = n * 7919 % kChaves + 1;
    const QList<TEnvioNFe> doNumero = envios.DoNumero(TNumeroNFe{kCNPJ, 55, 1, n});
    const bool comprometido = envios.NumeroComprometido(ChaveDoNumero(n));
    // One row in state A is expected for each number, and an authorised key holds its number. Any
    // other answer means the timing would be of the wrong work.
    if (doNumero.size() != 1 || !comprometido) {
      state.SkipWithError("chave não achada");
      break;
    }
  }
}
BENCHMARK(BM_EnviosAntesDoPost)->Unit(benchmark::kMicrosecond);

void BM_ConsultasPreparadas(benchmark::State& state) {
  QSqlDatabase* db = Banco(state);
  if (!db) return;
  // Prepared before the timed loop, which then pays for binding, running and reading, not for
  // parsing.
  QSqlQuery numero(*db), chave(*db);
  numero.prepare(QStringLiteral("SELECT chaveNFe, situacao, xml FROM nfe_envios WHERE cnpj = ? AND modelo = ? AND "
                                "serie = ? AND nNF = ? ORDER BY dtEnvio, chaveNFe"));
  chave.prepare(QStringLiteral("SELECT COUNT(*) FROM nfe_envios WHERE chaveNFe = ? AND situacao IN ('P', 'A', 'N', 'D')"));
  int n = 1;
  for (auto _ : state) {
    // The same walk as in the benchmark above, so that both ask for the same numbers in the same
    // order.
    n = n * 7919 % kChaves + 1;
    numero.bindValue(0, kCNPJ);
    numero.bindValue(1, 55);
    numero.bindValue(2, 1);
    numero.bindValue(3, n);
    numero.exec();
    int linhas = 0;
    while (numero.next()) {
      // The text is read and kept from being optimised away, because DoNumero also delivers it
      // with each key.
      benchmark::DoNotOptimize(numero.value(2).toString());
      ++linhas;
    }
    chave.bindValue(0, ChaveDoNumero(n));
    chave.exec();
    if (linhas != 1 || !chave.next() || chave.value(0).toInt() != 1) {
      state.SkipWithError("chave não achada");
      break;
    }
  }
}
BENCHMARK(BM_ConsultasPreparadas)->Unit(benchmark::kMicrosecond);

}  // namespace
