#pragma once
// main() of the benchmarks: runs them, then prints the ratio of the median
// real times of each registered pair (a path beside its floor) and runs the
// clean-ups the benchmarks left, before any static object is destroyed.
//
//   TARV_BENCH_RAZAO("BM_Caminho", "BM_Piso", "<= 3x");
//
// A name matches the runs whose name is the text itself or begins with it
// followed by "/" (so "BM_X/replicacao:1" picks one argument).  Without
// --benchmark_repetitions every benchmark runs 5 times and the median is
// used; a benchmark that sets its own Repetitions keeps them.

#include "core/UFormatosRegionais.h"

#include <cstdlib>
#include <functional>

namespace testsupport {

#ifdef TARV_TESTDATA_PADRAO
// Run by hand, a benchmark reads the fixtures of its folder as its tests do
// under CTest (which names them in TARV_TESTDATA).
inline const bool kTestDataDaPasta = [] {
  const char* definido = std::getenv("TARV_TESTDATA");
  if (definido == nullptr || *definido == '\0') setenv("TARV_TESTDATA", TARV_TESTDATA_PADRAO, 1);
  return true;
}();
#endif

int RegistrarRazao(const char* medido, const char* piso, const char* meta);
// Runs at the end of main, the last registered first.
void AoTerminar(std::function<void()> limpeza);

// The application object of the run (QCoreApplication, QApplication),
// one for the whole run and destroyed at the end of main, while Qt is still
// loaded.  Asked for a kind above the one there is (a QGuiApplication after
// a QCoreApplication, in whatever order the benchmarks run), the lesser one
// is replaced: two application objects at once brought the program down on
// its way out.
template <class App>
App& Aplicacao() {
  if (auto* atual = dynamic_cast<App*>(App::instance())) return *atual;
  static int argc = 1;
  static char nome[] = "tarv_bench";
  static char* argv[] = {nome, nullptr};
  delete App::instance();
  auto* a = new App(argc, argv);
  // The program's start: the C locale's numbers, the Brazilian screens.
  FixarFormatosRegionais();
  [[maybe_unused]] static const bool registrado = [] {
    AoTerminar([] { delete App::instance(); });
    return true;
  }();
  return *a;
}

}  // namespace testsupport

#define TARV_BENCH_CONCAT2(a, b) a##b
#define TARV_BENCH_CONCAT(a, b) TARV_BENCH_CONCAT2(a, b)
// Named by a counter, not the line: the sources of a benchmark are compiled
// in batches, where two of them may register on the same line.
#define TARV_BENCH_RAZAO(medido, piso, meta)                                 \
  [[maybe_unused]] static const int TARV_BENCH_CONCAT(tarvRazao, __COUNTER__) = \
      ::testsupport::RegistrarRazao(medido, piso, meta)
