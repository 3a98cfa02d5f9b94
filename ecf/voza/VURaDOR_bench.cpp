// 500 commands through the component's command path on a pseudo-terminal
// (frame, log lines, answer wait) beside the same frames written and read
// raw through the same port, waiting for the LF of each answer.
#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/VURaDORTeste.h"
#include "testsupport/BenchMain.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kComandos = 500;

void BM_EnviaComandoPty(benchmark::State& state) {
  testsupport::PtyPair pty;
  pty.Answer("CMD\n", "OK\n");
  DefinirPortaSerial(QStringLiteral("COM8"), pty.SlaveName());
  vuradorteste::TComponenteTeste ecf;
  ecf.SetModelo(ecfFiscNET);
  ecf.SetPorta(QStringLiteral("COM8"));
  ecf.SetTimeOut(3);
  ecf.Ativar();
  for (auto _ : state)
    for (int i = 0; i < kComandos; ++i) benchmark::DoNotOptimize(ecf.ECF().EnviaComando("CMD"));
}
BENCHMARK(BM_EnviaComandoPty)->Unit(benchmark::kMillisecond);

void BM_QuadrosCrusPty(benchmark::State& state) {
  testsupport::PtyPair pty;
  pty.Answer("CMD\n", "OK\n");
  RERUzAvavod porta;
  porta.SetPorta(pty.SlaveName());
  porta.Ativar();
  for (auto _ : state)
    for (int i = 0; i < kComandos; ++i) {
      porta.EnviaString("CMD\n");
      benchmark::DoNotOptimize(porta.LeString(3000, 0, "\n"));
    }
}
BENCHMARK(BM_QuadrosCrusPty)->Unit(benchmark::kMillisecond);

TARV_BENCH_RAZAO("BM_EnviaComandoPty", "BM_QuadrosCrusPty", "<= 2x");

}  // namespace
