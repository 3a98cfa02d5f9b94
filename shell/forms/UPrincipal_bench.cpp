// The main window and the first start of the program.
//
// BM_JanelaPrincipal: the time from creating the main window to its first
// paint on a current schema (company record, first-run check, menu tree,
// rights, status bar), beside a bare Qt main window with an MDI area created
// and shown the same way.  The start sequence's timer is not run (it opens
// the login window and checks for updates).  The database lives for the
// whole run; the deferred deletions of each iteration are processed before
// the next one, for both windows.
//
// BM_PrimeiroInicio: the first start on an empty server, from the schema
// build to the main window's first paint, with the start-up status texts
// written to a label of a shown window, as the opening screen shows them;
// beside the same work with no status label registered.
//
// Run by hand, on the private test server:
//   bash scripts/test-mariadb.sh start build/testdb
//   build/shell/forms/shell_forms_bench
//   bash scripts/test-mariadb.sh stop build/testdb
// TARV_TEST_MYSQL_* name another server (see testsupport/TestDatabase.h).
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "schema/UDefTarvECF.h"
#include "shell/UConfig.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UPrincipal.h"
#include "testsupport/BenchBanco.h"
#include "testsupport/BenchMain.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>

namespace {

QApplication& App() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  return testsupport::Aplicacao<QApplication>();
}

// What the iteration left for later: deferred deletions and posted events.
void Assentar() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

void Executar(QSqlDatabase& db, const QString& sql) {
  QSqlQuery q(db);
  if (!q.exec(sql)) throw std::runtime_error((sql + QStringLiteral(": ") + q.lastError().text()).toStdString());
}

// The company record; on a database that has been set up, its first-run
// settings too (without them the main window writes them).
void Preparar(QSqlDatabase& db, bool configurado) {
  Executar(db, QStringLiteral("SET SESSION autocommit = 0"));
  Executar(db, QStringLiteral("INSERT INTO empresa (razaoSocial, nomeFantasia, cnpj, uf) "
                              "VALUES ('Loja', 'Loja', '12345678000195', 'BA')"));
  db.commit();
  if (configurado) SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("tpEmissao"), QStringLiteral("1"), true, db);
}

// A database with the program's whole schema, built once per run and
// dropped at its end.
QSqlDatabase Banco() {
  return testsupport::BancoDeBench(QStringLiteral("principal_bench"), QStringLiteral("bench_principal"),
                                   [](QSqlDatabase& db) {
                                     {
                                       TDefTarvECF def(db, false);
                                       def.CriarBD();
                                     }
                                     if (!db.open()) throw std::runtime_error(db.lastError().text().toStdString());
                                     Preparar(db, true);
                                   });
}

struct Ambiente {
  QTemporaryDir pasta;
  TMDI mdi;
  Ambiente() {
    ArquivoEmpresa = pasta.filePath(QStringLiteral("TARV bench.cfg"));
    MDIGlobal = &mdi;
  }
  ~Ambiente() {
    MDIGlobal = nullptr;
    TConfigIni::DeleteInstance();
  }
};

void MostrarPrincipal(QApplication& app, QSqlDatabase& db, const QString& pasta) {
  TfrmPrincipal form(db, nullptr, pasta);
  form.TimerInicio->setInterval(3600000);  // the start sequence is not part of the measure
  form.show();
  app.processEvents();
  benchmark::DoNotOptimize(form.winId());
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
  Ambiente amb;
  for (auto _ : state) {
    MostrarPrincipal(app, db, amb.pasta.path());
    state.PauseTiming();
    Assentar();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_JanelaPrincipal)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_JanelaQtSimples(benchmark::State& state) {
  QApplication& app = App();
  for (auto _ : state) {
    {
      QMainWindow janela;
      janela.setCentralWidget(new QMdiArea(&janela));
      janela.setMinimumSize(1024, 768);
      janela.show();
      app.processEvents();
      benchmark::DoNotOptimize(janela.winId());
    }
    state.PauseTiming();
    Assentar();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_JanelaQtSimples)->Iterations(200)->Unit(benchmark::kMillisecond);

using Relogio = std::chrono::steady_clock;

// One first start per iteration: the database dropped (outside the timing),
// then the schema build, the company record and the main window.
void PrimeiroInicio(benchmark::State& state, bool comStatus) {
  QApplication& app = App();
  const QString conexao = comStatus ? QStringLiteral("inicio_status") : QStringLiteral("inicio_sem_status");
  QSqlDatabase db;
  try {
    db = testsupport::BancoDeBench(conexao, QStringLiteral("bench_") + conexao, [](QSqlDatabase&) {});
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  const QString banco = db.databaseName();
  Ambiente amb;
  QWidget abertura;
  auto* label = new QLabel(&abertura);
  label->setMinimumWidth(600);
  abertura.show();
  app.processEvents();
  try {
    for (auto _ : state) {
      db.close();
      testsupport::DescartarBancoDeBench(banco);
      const auto inicio = Relogio::now();
      if (comStatus) RegistrarLabelStatus([label](const QString& texto) { label->setText(texto); });
      {
        TDefTarvECF def(db, false);
        def.CriarBD();
      }
      if (!db.open()) throw std::runtime_error(db.lastError().text().toStdString());
      Preparar(db, false);
      EscreverLabelStatus(QString());
      RegistrarLabelStatus({});
      MostrarPrincipal(app, db, amb.pasta.path());
      state.SetIterationTime(std::chrono::duration<double>(Relogio::now() - inicio).count());
      Assentar();
    }
  } catch (const std::exception& e) {
    RegistrarLabelStatus({});
    state.SkipWithError(e.what());
  }
}

void BM_PrimeiroInicio(benchmark::State& state) { PrimeiroInicio(state, true); }
void BM_PrimeiroInicioSemStatus(benchmark::State& state) { PrimeiroInicio(state, false); }
BENCHMARK(BM_PrimeiroInicio)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrimeiroInicioSemStatus)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);

TARV_BENCH_RAZAO("BM_JanelaPrincipal", "BM_JanelaQtSimples", "-");
TARV_BENCH_RAZAO("BM_PrimeiroInicio", "BM_PrimeiroInicioSemStatus", "<= 2x");

}  // namespace
