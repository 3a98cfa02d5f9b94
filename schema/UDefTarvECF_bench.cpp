// The time of the program's whole schema build (TDefTarvECF::CriarBD, the 97
// tables) on an empty server, with replication off and on, beside replaying
// into another empty database the `mariadb-dump --no-data` text of the same
// build with the `mariadb` client; and the time of a CriarBD on a schema that
// is already current (nothing to do but read and compare) with the number of
// statements the server ran for it, beside its floor, one `SELECT 1` round
// trip (and, for scale, the bare reads of the catalogue that it makes).
//
// Run by hand, on the private test server:
//   bash scripts/test-mariadb.sh start build/testdb
//   build/schema/schema_bench --benchmark_filter=CriarBD
//   bash scripts/test-mariadb.sh stop build/testdb
// The tools mariadb and mariadb-dump are taken from PATH.  TARV_TEST_MYSQL_*
// name another server (see testsupport/TestDatabase.h).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryFile>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <chrono>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>
#include <memory>

#include "core/UGetSerial.h"
#include "schema/UDefTarvECF.h"
#include "schema/BenchTeste.h"
#include "testsupport/BenchBanco.h"
#include "testsupport/BenchMain.h"
#include "testsupport/TestDatabase.h"

namespace {

const QString kConexao = QStringLiteral("criarbd_bench_app");

QString NomeCriarBD(const char* papel, bool sincronizar) {
  return QStringLiteral("bench_criarbd_%1_%2_%3")
      .arg(QLatin1String(papel), QLatin1String(sincronizar ? "rep" : "sem"))
      .arg(getpid());
}

using benchschema::Admin;
using benchschema::Descartar;
using benchschema::Exec;

// The application's connection as the schema class takes it: over TCP, so
// that the builder's own connection reaches the same server.
QSqlDatabase Conexao(const QString& banco) {
  const testsupport::ServerInfo info = testsupport::TestServer();
  QSqlDatabase db = QSqlDatabase::contains(kConexao) ? QSqlDatabase::database(kConexao, false)
                                                     : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), kConexao);
  db.close();
  db.setHostName(info.host.isEmpty() ? QStringLiteral("127.0.0.1") : info.host);
  db.setPort(info.port);
  db.setUserName(info.user);
  db.setPassword(info.password);
  db.setDatabaseName(banco);
  return db;
}

// The copy the adapter makes before it touches an existing database.
void RemoverBackup(const QString& banco) {
  QString build = VersaoDoArquivo(QCoreApplication::applicationFilePath());
  for (int i = 0; i < 3; ++i) build = build.mid(build.indexOf(QLatin1Char('.')) + 1);
  QFile::remove(
      QDir(QCoreApplication::applicationDirPath())
          .filePath(QStringLiteral("Backup/") + banco + QStringLiteral("_v") + build + QStringLiteral(".sql")));
}

void CriarBD(const QString& banco, bool sincronizar) {
  TDefTarvECF def(Conexao(banco), sincronizar);
  def.CriarBD();
}

using benchschema::Ferramenta;
using benchschema::OpcoesCliente;
using benchschema::Rodar;

const QByteArray& DumpCriarBD(bool sincronizar) {
  static std::map<bool, QByteArray> dumps;
  auto it = dumps.find(sincronizar);
  if (it != dumps.end()) return it->second;
  const QString origem = NomeCriarBD("origem", sincronizar);
  Descartar(origem);
  CriarBD(origem, sincronizar);
  OpcoesCliente opcoes;
  const QByteArray texto = Rodar(Ferramenta("mariadb-dump"),
                                 opcoes.Args() + QStringList{QStringLiteral("--no-data"), QStringLiteral("--routines"),
                                                             QStringLiteral("--triggers"), origem});
  Descartar(origem);
  return dumps.emplace(sincronizar, texto).first->second;
}

using benchschema::Relogio;
using benchschema::Segundos;

// Each iteration: an empty server (the database dropped outside the timing),
// then the whole build.
void BM_CriarBDServidorVazio(benchmark::State& state) {
  const bool sincronizar = state.range(0) != 0;
  const QString nome = NomeCriarBD("vazio", sincronizar);
  try {
    for (auto _ : state) {
      Descartar(nome);
      const auto inicio = Relogio::now();
      CriarBD(nome, sincronizar);
      state.SetIterationTime(Segundos(inicio));
    }
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
  Descartar(nome);
}

// Each iteration: the dump of the same build replayed by the mariadb client
// into a database created just before (both timed).
void BM_CriarBDReexecutarDump(benchmark::State& state) {
  const bool sincronizar = state.range(0) != 0;
  const QString nome = NomeCriarBD("dump", sincronizar);
  try {
    // The trigger texts name their database: the replay needs the name changed.
    QByteArray texto = DumpCriarBD(sincronizar);
    texto.replace(NomeCriarBD("origem", sincronizar).toUtf8(), nome.toUtf8());
    state.counters["dump_kb"] = double(texto.size()) / 1024.0;
    OpcoesCliente opcoes;
    const QString cliente = Ferramenta("mariadb");
    for (auto _ : state) {
      Descartar(nome);
      const auto inicio = Relogio::now();
      Exec(QStringLiteral("CREATE DATABASE `%1` /*!40100 DEFAULT CHARACTER SET latin1 */").arg(nome));
      Rodar(cliente, opcoes.Args() + QStringList{QStringLiteral("--batch"), nome}, texto);
      state.SetIterationTime(Segundos(inicio));
    }
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
  Descartar(nome);
}

// Statements the server has run so far, from every session (the benchmark
// runs alone on the test server); the read itself is not counted.
qint64 ComandosDoServidor() {
  QSqlQuery q(Admin());
  if (!q.exec(QStringLiteral("SHOW GLOBAL STATUS LIKE 'Questions'")) || !q.next()) return 0;
  return q.value(1).toLongLong() + 1;
}

// Each iteration: a build on a schema that is current (built once before the
// timing; its pre-upgrade backup is made by the first iteration only).  The
// statements the server ran for it are counted (counter "comandos").
void BM_CriarBDSemMudancas(benchmark::State& state) {
  const bool sincronizar = state.range(0) != 0;
  const QString nome = NomeCriarBD("atual", sincronizar);
  qint64 comandos = 0;
  try {
    Descartar(nome);
    CriarBD(nome, sincronizar);
    CriarBD(nome, sincronizar);  // makes the one backup of this program build
    for (auto _ : state) {
      const qint64 antes = ComandosDoServidor();
      const auto inicio = Relogio::now();
      CriarBD(nome, sincronizar);
      state.SetIterationTime(Segundos(inicio));
      comandos = ComandosDoServidor() - antes;
    }
    state.counters["comandos"] = double(comandos);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
  Descartar(nome);
  RemoverBackup(nome);
}

// The baseline of the build above: only the catalogue reads it makes before
// deciding that nothing is to be done.
void BM_CriarBDSemMudancasSoLeituras(benchmark::State& state) {
  const QString nome = NomeCriarBD("leituras", false);
  try {
    Descartar(nome);
    CriarBD(nome, false);
    TDefTarvECF def(Conexao(nome), false);
    for (auto _ : state) {
      const auto inicio = Relogio::now();
      benchmark::DoNotOptimize(def.LerEstadoBanco());
      state.SetIterationTime(Segundos(inicio));
    }
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
  Descartar(nome);
}

BENCHMARK(BM_CriarBDServidorVazio)
    ->ArgName("replicacao")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CriarBDReexecutarDump)
    ->ArgName("replicacao")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// The floor of the build above: one round trip to the server.
void BM_Select1(benchmark::State& state) {
  const QString nome = NomeCriarBD("select1", false);
  try {
    QSqlDatabase db = Conexao(QString());
    if (!db.open()) throw std::runtime_error(db.lastError().text().toStdString());
    for (auto _ : state) {
      const auto inicio = Relogio::now();
      QSqlQuery q(db);
      if (!q.exec(QStringLiteral("SELECT 1")) || !q.next()) throw std::runtime_error("SELECT 1 falhou");
      state.SetIterationTime(Segundos(inicio));
    }
    db.close();
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}

// The floor of the no-op build: one read of the whole catalogue of the same
// database on an open connection, the tables, columns and constraints
// statements prepared once and every row read as text.
void BM_LeituraDoCatalogo(benchmark::State& state) {
  const QString nome = NomeCriarBD("catalogo", false);
  try {
    Descartar(nome);
    CriarBD(nome, false);
    QSqlDatabase db = Conexao(QStringLiteral("information_schema"));
    if (!db.open()) throw std::runtime_error(db.lastError().text().toStdString());
    {
      const char* textos[] = {
          "SELECT TABLE_NAME, TABLE_TYPE, ENGINE FROM information_schema.`TABLES` WHERE TABLE_SCHEMA = ?",
          "SELECT TABLE_NAME, COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, COLUMN_DEFAULT, EXTRA "
          "FROM information_schema.`COLUMNS` WHERE TABLE_SCHEMA = ?",
          "SELECT TABLE_NAME, CONSTRAINT_NAME, CONSTRAINT_TYPE FROM information_schema.TABLE_CONSTRAINTS "
          "WHERE TABLE_SCHEMA = ?"};  // (the server looks up TABLE_SCHEMA; CONSTRAINT_SCHEMA opens every database)
      std::vector<std::unique_ptr<QSqlQuery>> consultas;
      for (const char* t : textos) {
        auto q = std::make_unique<QSqlQuery>(db);
        q->setForwardOnly(true);
        if (!q->prepare(QString::fromLatin1(t))) throw std::runtime_error(q->lastError().text().toStdString());
        consultas.push_back(std::move(q));
      }
      qint64 linhas = 0;
      for (auto _ : state) {
        const auto inicio = Relogio::now();
        linhas = 0;
        for (auto& q : consultas) {
          q->addBindValue(nome);
          if (!q->exec()) throw std::runtime_error(q->lastError().text().toStdString());
          const int colunas = q->record().count();
          while (q->next()) {
            for (int i = 0; i < colunas; ++i) benchmark::DoNotOptimize(q->value(i).toString());
            ++linhas;
          }
        }
        state.SetIterationTime(Segundos(inicio));
      }
      state.counters["linhas"] = double(linhas);
      state.counters["comandos"] = double(consultas.size());
    }
    db.close();
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
  Descartar(nome);
}

BENCHMARK(BM_CriarBDSemMudancas)
    ->ArgName("replicacao")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeituraDoCatalogo)->Iterations(5)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Select1)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CriarBDSemMudancasSoLeituras)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

TARV_BENCH_RAZAO("BM_CriarBDSemMudancas/replicacao:0", "BM_LeituraDoCatalogo", "<= 2x, <= 20 comandos");
TARV_BENCH_RAZAO("BM_CriarBDSemMudancas/replicacao:1", "BM_LeituraDoCatalogo", "<= 2x, <= 20 comandos");
// For scale only, not a floor: one round trip.
TARV_BENCH_RAZAO("BM_CriarBDSemMudancas/replicacao:0", "BM_Select1", "-");
TARV_BENCH_RAZAO("BM_CriarBDServidorVazio/replicacao:0", "BM_CriarBDReexecutarDump/replicacao:0", "-");
TARV_BENCH_RAZAO("BM_CriarBDServidorVazio/replicacao:1", "BM_CriarBDReexecutarDump/replicacao:1", "-");

}  // namespace
