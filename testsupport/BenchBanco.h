#pragma once
// The databases of the benchmarks on the private test server: one database
// per run (its name carries the process id), reached over TCP so that the
// schema builder's own connection finds the same server, and dropped when
// the run ends (testsupport::AoTerminar), so that every timed iteration
// works on it and nothing is left behind.

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <benchmark/benchmark.h>

#include <exception>
#include <functional>
#include <map>

namespace testsupport {

// The connection `conexao` on the database "<prefixo>_<pid>", set up the
// first time: `preparar` runs once on it (still closed, with its name set)
// to build the schema and fill it; the connection is then open when the
// database exists.  Raises std::runtime_error when the server cannot be
// reached.
QSqlDatabase BancoDeBench(const QString& conexao, const QString& prefixo,
                          const std::function<void(QSqlDatabase&)>& preparar);

// An administrative connection (no database) on the test server.
QSqlDatabase AdminDeBench();

// Drops the database (no error when it does not exist).
void DescartarBancoDeBench(const QString& banco);

// Statements the server counted for this connection's session so far
// (status variable Questions, which the read itself adds one to).
qint64 ComandosDaSessao(QSqlDatabase& db);

// BancoDeBench made once per connection name for the benchmarks of a run:
// null, with the benchmark skipped ("sem servidor: " and the reason), when
// the server cannot be reached or `preparar` fails.
inline QSqlDatabase* BancoDoBenchmark(benchmark::State& state, const QString& conexao, const QString& prefixo,
                                      const std::function<void(QSqlDatabase&)>& preparar) {
  struct TBanco {
    QSqlDatabase db;
    QString erro;
  };
  // Never destroyed: a connection destroyed after main has ended (and the
  // driver with it) brought the program down on its way out.
  static std::map<QString, TBanco>& bancos = *new std::map<QString, TBanco>;
  auto [it, novo] = bancos.try_emplace(conexao);
  if (novo) {
    try {
      it->second.db = BancoDeBench(conexao, prefixo, preparar);
    } catch (const std::exception& e) {
      it->second.erro = QStringLiteral("sem servidor: ") + QString::fromUtf8(e.what());
    }
  }
  if (!it->second.erro.isEmpty()) {
    state.SkipWithError(it->second.erro.toStdString().c_str());
    return nullptr;
  }
  return &it->second.db;
}

}  // namespace testsupport
