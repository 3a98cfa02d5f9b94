#pragma once
// What the benchmarks of the accounting export share: the database of a
// run with the program's schema, filled once by the benchmark's own
// statements with the foreign keys and the replication triggers off and
// the items' codes taken from the movements ("OrigemCSTs" 1).

#include "testsupport/BenchBanco.h"
#include "testsupport/SchemaPrograma.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <benchmark/benchmark.h>

#include <functional>
#include <stdexcept>

namespace fortesbench {

// Runs one statement of the filling; raises std::runtime_error with the server's text.
using TExecBench = std::function<void(const QString&)>;

inline QSqlDatabase BancoFortesDeBench(const QString& nome, const std::function<void(const TExecBench&)>& encher) {
  return testsupport::BancoDeBench(nome, nome, [&encher](QSqlDatabase& db) {
    testsupport::ConstruirSchemaPrograma(db.databaseName());
    if (!db.open()) throw std::runtime_error("open");
    QSqlQuery q(db);
    const TExecBench exec = [&q](const QString& sql) {
      if (!q.exec(sql)) throw std::runtime_error(q.lastError().text().toStdString());
    };
    exec(QStringLiteral("SET FOREIGN_KEY_CHECKS = 0"));
    exec(QStringLiteral("SET @exec_trigger = 1"));
    exec(QStringLiteral("REPLACE INTO configuracoes (grupo, chave, valor) VALUES ('FORTES', 'ORIGEMCSTS', '1')"));
    encher(exec);
    exec(QStringLiteral("SET FOREIGN_KEY_CHECKS = 1"));
  });
}

// Prepares the floor's statement as the writers do (forward only, exact
// decimals); a refused statement ends the benchmark with the server's text.
inline void PrepararBench(benchmark::State& state, QSqlQuery& q, const QString& sql) {
  q.setForwardOnly(true);
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  if (!q.prepare(sql)) state.SkipWithError(q.lastError().text().toStdString().c_str());
}

}  // namespace fortesbench
