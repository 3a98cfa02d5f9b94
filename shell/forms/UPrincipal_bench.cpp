// The time from creating the main window to its first paint on a current
// schema (company record, first-run check, menu tree, rights, status bar),
// beside a bare Qt main window with an MDI area created and shown the same
// way.  The start sequence's timer is not run (it opens the login window and
// checks for updates); what is measured is what the user waits for before
// the main window appears.
//
// Run by hand, on the private test server:
//   bash scripts/test-mariadb.sh start build/testdb
//   build/shell/forms/shell_forms_bench
//   bash scripts/test-mariadb.sh stop build/testdb
// TARV_TEST_MYSQL_* name another server (see testsupport/TestDatabase.h).
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "schema/UDefTarvECF.h"
#include "shell/UConfig.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UPrincipal.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <benchmark/benchmark.h>

#include <stdexcept>

#include <unistd.h>

namespace {

const QString kConexao = QStringLiteral("principal_bench");

QApplication& App() {
  static int argc = 1;
  static char nome[] = "shell_forms_bench";
  static char* argv[] = {nome, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

// A database with the program's whole schema, built once per run.
QSqlDatabase Banco() {
  if (QSqlDatabase::contains(kConexao)) return QSqlDatabase::database(kConexao);
  const testsupport::ServerInfo info = testsupport::TestServer();
  const QString banco = QStringLiteral("bench_principal_%1").arg(getpid());
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), kConexao);
  db.setHostName(info.host.isEmpty() ? QStringLiteral("127.0.0.1") : info.host);
  db.setPort(info.port);
  db.setUserName(info.user);
  db.setPassword(info.password);
  db.setDatabaseName(banco);
  {
    TDefTarvECF def(db, false);
    def.CriarBD();
  }
  db.close();
  db.setDatabaseName(banco);
  if (!db.open()) throw std::runtime_error(db.lastError().text().toStdString());
  QSqlQuery q(db);
  q.exec(QStringLiteral("SET SESSION autocommit = 0"));
  q.exec(QStringLiteral("INSERT INTO empresa (razaoSocial, cnpj, uf) VALUES ('Loja', '12345678000195', 'BA')"));
  db.commit();
  SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("tpEmissao"), QStringLiteral("1"), true, db);
  return db;
}

void Apagar() {
  if (!QSqlDatabase::contains(kConexao)) return;
  QSqlDatabase db = QSqlDatabase::database(kConexao);
  QSqlQuery q(db);
  q.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(db.databaseName()));
}

void BM_JanelaPrincipal(benchmark::State& state) {
  QApplication& app = App();
  QSqlDatabase db;
  try {
    db = Banco();
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  QTemporaryDir pasta;
  ArquivoEmpresa = pasta.filePath(QStringLiteral("TARV bench.cfg"));
  TMDI mdi;
  MDIGlobal = &mdi;
  for (auto _ : state) {
    TfrmPrincipal form(db, nullptr, pasta.path());
    form.TimerInicio->setInterval(3600000);  // the start sequence is not part of the measure
    form.show();
    app.processEvents();
    benchmark::DoNotOptimize(form.winId());
  }
  MDIGlobal = nullptr;
  TConfigIni::DeleteInstance();
  Apagar();
}
BENCHMARK(BM_JanelaPrincipal)->Unit(benchmark::kMillisecond);

void BM_JanelaQtSimples(benchmark::State& state) {
  QApplication& app = App();
  for (auto _ : state) {
    QMainWindow janela;
    janela.setCentralWidget(new QMdiArea(&janela));
    janela.setMinimumSize(1024, 768);
    janela.show();
    app.processEvents();
    benchmark::DoNotOptimize(janela.winId());
  }
}
BENCHMARK(BM_JanelaQtSimples)->Unit(benchmark::kMillisecond);

}  // namespace
