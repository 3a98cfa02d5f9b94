// The first start of the program on an empty server, from launch to the
// login window, through the program's own wiring: the database check (the
// schema build, the reference database, the stored version), the shared
// queries, the screens' registry, the main window with the first-run rows
// and its start sequence up to the login window.  The waits the start asks
// for are left out: the splash plays no animation and the company is taken
// at once, as the company window's timer would take it.
//
// Its floor: replaying into an empty server, with the `mariadb` client, the
// `mariadb-dump --no-data --routines --triggers` text of the same two
// databases (the company's and the reference one), taken once outside the
// timing from a first start, the databases' names changed to the targets'.
//
// Run by hand, on the private test server:
//   bash scripts/test-mariadb.sh start build/testdb
//   build/app/app_bench
//   bash scripts/test-mariadb.sh stop build/testdb
// The tools mariadb and mariadb-dump are taken from PATH.  TARV_TEST_MYSQL_*
// name another server (see testsupport/TestDatabase.h).
#include "app/LojaNovaTeste.h"
#include "app/UInstalarPrograma.h"
#include "app/URegistroTelas.h"
#include "core/UConstantes.h"
#include "sale/till/UControleCaixa.h"
#include "schema/BenchTeste.h"
#include "shell/UConfig.h"
#include "shell/forms/UDM1.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UPrincipal.h"
#include "testsupport/BenchBanco.h"
#include "testsupport/BenchMain.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include <unistd.h>

namespace {

QApplication& AppInicio() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  return testsupport::Aplicacao<QApplication>();
}

QString NomeInicio(const char* papel) {
  return QStringLiteral("bench_inicio_%1_%2").arg(QLatin1String(papel)).arg(getpid());
}

QString ReferenciaDe(const QString& banco) { return banco + QStringLiteral("_ref"); }

// The databases go through the benchmarks' administrative connection
// directly: the schema's helpers would make an application object of their
// own, and this run's must be a QApplication.
void DescartarInicio(const QString& banco) {
  AppInicio();
  testsupport::DescartarBancoDeBench(banco);
  testsupport::DescartarBancoDeBench(ReferenciaDe(banco));
}

// One first start, launch to login, in the program folder `pasta` on the
// empty databases `banco` and its reference database.
void PrimeiroInicio(QApplication& app, const QString& pasta, const QString& banco) {
  qputenv("TARV_PASTA_PROGRAMA", pasta.toLocal8Bit());
  qputenv("TARV_BASE_REFERENCIA", ReferenciaDe(banco).toLatin1());
  lojanovateste::ArquivoDaEmpresa(pasta, banco, testsupport::TestServer());
  const QString arquivo = QDir(pasta).filePath(QStringLiteral("TARV Loja.cfg"));
  struct TFim {
    ~TFim() {
      TControleCaixa::DeleteInstance();
      TConfigIni::DeleteInstance();
    }
  } fim;
  InstalarPrograma();
  auto dm = std::make_unique<TDM1>();
  dm->EscolherEmpresa = [arquivo](const QString&, QString& escolhido) {
    escolhido = arquivo;
    return true;
  };
  dm->Terminar = [] {};
  dm->ChkBanco();
  if (!ConexaoOk) throw std::runtime_error("a verificação do banco de dados falhou");
  lojanovateste::EstacaoNova();
  dm->CriaUpdateSQL();
  RegistrarTelas();
  {
    TfrmPrincipal principal(dm->ZConnection());
    principal.EncerrarPrograma = [] {};
    principal.ExecutarModal = [](QDialog*) { return int(QDialog::Rejected); };
    principal.show();
    principal.TimerInicioTimer();
    if (!MDIGlobal || !MDIGlobal->FindForm(QStringLiteral("TfrmLoginWindow")))
      throw std::runtime_error("a janela de login não abriu");
    app.processEvents();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  dm.reset();
}

void BM_PrimeiroInicioAteLogin(benchmark::State& state) {
  QApplication& app = AppInicio();
  const QString banco = NomeInicio("loja");
  try {
    for (auto _ : state) {
      DescartarInicio(banco);
      QTemporaryDir pasta;
      if (!pasta.isValid()) throw std::runtime_error("pasta temporária");
      const auto inicio = benchschema::Relogio::now();
      PrimeiroInicio(app, pasta.path(), banco);
      state.SetIterationTime(benchschema::Segundos(inicio));
    }
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
  DescartarInicio(banco);
}

// The dumps of both databases of a first start (made once, untimed): the
// definitions alone, and the definitions with the rows the start leaves.
struct TDumpsInicio {
  QByteArray definicoes;
  QByteArray comLinhas;
};

const TDumpsInicio& DumpsInicio() {
  static TDumpsInicio dumps;
  if (!dumps.definicoes.isEmpty()) return dumps;
  const QString origem = NomeInicio("origem");
  DescartarInicio(origem);
  {
    QTemporaryDir pasta;
    PrimeiroInicio(AppInicio(), pasta.path(), origem);
  }
  benchschema::OpcoesCliente opcoes;
  const QStringList comum{QStringLiteral("--routines"), QStringLiteral("--triggers"), QStringLiteral("--databases"),
                          origem, ReferenciaDe(origem)};
  const QString ferramenta = benchschema::Ferramenta("mariadb-dump");
  dumps.definicoes = benchschema::Rodar(ferramenta, opcoes.Args() + QStringList{QStringLiteral("--no-data")} + comum);
  dumps.comLinhas = benchschema::Rodar(ferramenta, opcoes.Args() + comum);
  DescartarInicio(origem);
  return dumps;
}

void ReexecutarDumpInicio(benchmark::State& state, bool comLinhas) {
  const QString banco = NomeInicio(comLinhas ? "dumpdados" : "dump");
  try {
    QByteArray texto = comLinhas ? DumpsInicio().comLinhas : DumpsInicio().definicoes;
    // The reference database's name begins with the company's: one change serves both.
    texto.replace(NomeInicio("origem").toUtf8(), banco.toUtf8());
    state.counters["dump_kb"] = double(texto.size()) / 1024.0;
    benchschema::OpcoesCliente opcoes;
    const QString cliente = benchschema::Ferramenta("mariadb");
    for (auto _ : state) {
      DescartarInicio(banco);
      const auto inicio = benchschema::Relogio::now();
      benchschema::Rodar(cliente, opcoes.Args() + QStringList{QStringLiteral("--batch")}, texto);
      state.SetIterationTime(benchschema::Segundos(inicio));
    }
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
  DescartarInicio(banco);
}

void BM_PrimeiroInicioReexecutarDump(benchmark::State& state) { ReexecutarDumpInicio(state, false); }

// A second line, not the goal's floor: the same replay with the rows the
// first start loads (the reference tables and the first-run rows).
void BM_PrimeiroInicioReexecutarDumpComLinhas(benchmark::State& state) { ReexecutarDumpInicio(state, true); }

BENCHMARK(BM_PrimeiroInicioAteLogin)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrimeiroInicioReexecutarDump)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrimeiroInicioReexecutarDumpComLinhas)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

TARV_BENCH_RAZAO("BM_PrimeiroInicioAteLogin", "BM_PrimeiroInicioReexecutarDump", "<= 2x");
TARV_BENCH_RAZAO("BM_PrimeiroInicioAteLogin", "BM_PrimeiroInicioReexecutarDumpComLinhas", "- (second line: the rows too)");

}  // namespace
