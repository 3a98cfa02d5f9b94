// The backup of a database of 100,000 sales (the program's whole schema,
// each sale a movement with two items) by TBackup, beside the dump tool
// alone with the same options writing the same file, in the same run; and
// its restore by TRestore beside the client alone loading the same file.
//
// Run by hand, on the private test server:
//   bash scripts/test-mariadb.sh start build/testdb
//   build/schema/schema_bench --benchmark_filter='Backup|Dump|Restore|Cliente'
//   bash scripts/test-mariadb.sh stop build/testdb
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTemporaryFile>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <stdexcept>

#include "schema/BenchTeste.h"
#include "schema/UBackupRestore.h"
#include "schema/UDefTarvECF.h"
#include "testsupport/BenchBanco.h"
#include "testsupport/BenchMain.h"

namespace {

constexpr int kVendas = 100000;

void ExecutarBackupBench(QSqlDatabase db, const QString& sql) {
  QSqlQuery q(db);
  if (!q.exec(sql)) throw std::runtime_error((sql + ": " + q.lastError().text()).toStdString());
}

QSqlDatabase* BancoDasVendas(benchmark::State& state) {
  testsupport::Aplicacao<QCoreApplication>();
  return testsupport::BancoDoBenchmark(state, QStringLiteral("backup_bench"), QStringLiteral("bench_backup"),
                                       [](QSqlDatabase& db) {
    {
      TDefTarvECF def(db, false);
      def.CriarBD();
    }
    if (!db.open()) throw std::runtime_error(db.lastError().text().toStdString());
    ExecutarBackupBench(db, "SET SESSION autocommit = 1");
    ExecutarBackupBench(db, "INSERT INTO produtos (idProduto, idgrupoProduto, nome, valVenda, valCompra, tpManufatura, "
                            "status) SELECT seq, 1, CONCAT('PRODUTO ', seq), 10, 5, 'T', 'A' FROM seq_1_to_500");
    ExecutarBackupBench(db, QStringLiteral("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, modoMov, "
                                           "dtMovimentacao, hrMovimentacao, dtEmissao, nomePessoa, totalBruto, "
                                           "totalLiquido) SELECT seq, 'E', 'NFCe', 'S', '2026-03-05' - INTERVAL (seq MOD "
                                           "365) DAY, '10:00:00', '2026-03-05', 'CONSUMIDOR', 20, 20 FROM seq_1_to_%1")
                                .arg(kVendas));
    ExecutarBackupBench(db, QStringLiteral("INSERT INTO itens (idMovimentacao, idItem, idProduto, qtde, valUn, "
                                           "subTotal, idEstoque, cancelado) SELECT 1 + (seq DIV 2), 1 + (seq MOD 2), 1 + "
                                           "(seq MOD 500), 1, 10, 10, 1, 'N' FROM seq_0_to_%1")
                                .arg(2 * kVendas - 1));
  });
}

// The password in an option file of this user, as TBackup passes it.
class TOpcoesBench {
 public:
  explicit TOpcoesBench(const QSqlDatabase& db) {
    fArquivo.setFileTemplate(QDir::temp().filePath(QStringLiteral("backup_bench_XXXXXX.cnf")));
    if (!fArquivo.open()) throw std::runtime_error("option file");
    fArquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    fArquivo.write(("[client]\npassword=" + benchschema::ValorOpcao(db.password()) + "\n").toUtf8());
    fArquivo.flush();
    fArgs << QStringLiteral("--defaults-extra-file=") + fArquivo.fileName() << QStringLiteral("--host=") + db.hostName()
          << QStringLiteral("--user=") + db.userName() << QStringLiteral("--port=%1").arg(db.port());
  }
  const QStringList& Args() const { return fArgs; }

 private:
  QTemporaryFile fArquivo;
  QStringList fArgs;
};

void BM_BackupDe100000Vendas(benchmark::State& state) {
  QSqlDatabase* db = BancoDasVendas(state);
  if (!db) return;
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("vendas.sql"));
  for (auto _ : state) {
    TBackup b;
    b.SetConector(*db);
    b.SetLocal(arquivo);
    if (!b.Execute(false)) {
      state.SkipWithError(b.Erro().toStdString().c_str());
      return;
    }
  }
  state.counters["MB"] = double(QFileInfo(arquivo).size()) / 1e6;
}
BENCHMARK(BM_BackupDe100000Vendas)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the dump tool with the same options, its output written
// straight into the file, its progress lines thrown away.
void BM_DumpSozinhoDe100000Vendas(benchmark::State& state) {
  QSqlDatabase* db = BancoDasVendas(state);
  if (!db) return;
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("vendas.sql"));
  const TOpcoesBench opcoes(*db);
  const QStringList args = opcoes.Args() + QStringList{QStringLiteral("-B"), QStringLiteral("--opt"), QStringLiteral("-v"),
                                                        QStringLiteral("--routines"),
                                                        QStringLiteral("--single-transaction"), db->databaseName()};
  const QString dump = TMySQL::Dump(TMySQL::Find().Value);
  for (auto _ : state) {
    QProcess p;
    p.setStandardOutputFile(arquivo);
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(dump, args);
    if (!p.waitForStarted() || !p.waitForFinished(-1) || p.exitCode() != 0) {
      state.SkipWithError("mariadb-dump");
      return;
    }
  }
  state.counters["MB"] = double(QFileInfo(arquivo).size()) / 1e6;
}
BENCHMARK(BM_DumpSozinhoDe100000Vendas)->Unit(benchmark::kMillisecond)->UseRealTime();

TARV_BENCH_RAZAO("BM_BackupDe100000Vendas", "BM_DumpSozinhoDe100000Vendas", "<= 1.2x");

// The database's own backup, made once for the restores below.
const QString& BackupDasVendas(QSqlDatabase& db) {
  static QTemporaryDir pasta;
  static QString arquivo;
  if (arquivo.isEmpty()) {
    TBackup b;
    b.SetConector(db);
    b.SetLocal(pasta.filePath(QStringLiteral("vendas.sql")));
    if (!b.Execute(false)) throw std::runtime_error(b.Erro().toStdString());
    arquivo = b.Local();
  }
  return arquivo;
}

// The restore of that backup by TRestore: the file checked, loaded beside
// the database with every line checked again, the rows counted, the swap.
void BM_RestoreDe100000Vendas(benchmark::State& state) {
  QSqlDatabase* db = BancoDasVendas(state);
  if (!db) return;
  const QString& arquivo = BackupDasVendas(*db);
  for (auto _ : state) {
    TRestore r;
    r.SetConector(*db);
    r.SetArquivo(arquivo);
    if (!r.Execute()) {
      state.SkipWithError(r.Erro().toStdString().c_str());
      return;
    }
  }
  state.counters["MB"] = double(QFileInfo(arquivo).size()) / 1e6;
}
BENCHMARK(BM_RestoreDe100000Vendas)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the client alone loading the same file over the database,
// straight from the file.
void BM_ClienteSozinhoDe100000Vendas(benchmark::State& state) {
  QSqlDatabase* db = BancoDasVendas(state);
  if (!db) return;
  const QString& arquivo = BackupDasVendas(*db);
  const TOpcoesBench opcoes(*db);
  const QString cliente = TMySQL::Cliente(TMySQL::Find().Value);
  for (auto _ : state) {
    QProcess p;
    p.setStandardInputFile(arquivo);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(cliente, opcoes.Args());
    if (!p.waitForStarted() || !p.waitForFinished(-1) || p.exitCode() != 0) {
      state.SkipWithError("mariadb");
      return;
    }
  }
  state.counters["MB"] = double(QFileInfo(arquivo).size()) / 1e6;
}
BENCHMARK(BM_ClienteSozinhoDe100000Vendas)->Unit(benchmark::kMillisecond)->UseRealTime();

TARV_BENCH_RAZAO("BM_RestoreDe100000Vendas", "BM_ClienteSozinhoDe100000Vendas", "<= 1.3x");

}  // namespace
