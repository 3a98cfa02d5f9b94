// CRC-16 over 1 MiB, beside a plain loop that only touches the same bytes,
// so the cost of the CRC itself can be told from that of reading the buffer.
#include "voza/base/VOZaUtilBytes.h"
#include "testsupport/BenchMain.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

QByteArray Dados() {
  QByteArray d(1 << 20, Qt::Uninitialized);
  uint32_t x = 0x12345678u;  // fixed pseudo-random bytes, the same at every run
  for (char& c : d) {
    x = x * 1664525u + 1013904223u;
    c = char(x >> 24);
  }
  return d;
}

void BM_CalcularCRC16_1MiB(benchmark::State& state) {
  const QByteArray d = Dados();
  for (auto _ : state) benchmark::DoNotOptimize(CalcularCRC16(d));
  state.SetBytesProcessed(int64_t(state.iterations()) * d.size());
}
BENCHMARK(BM_CalcularCRC16_1MiB);

// Baseline: a plain sum over the same bytes.
void BM_SomaPlana_1MiB(benchmark::State& state) {
  const QByteArray d = Dados();
  for (auto _ : state) {
    uint32_t s = 0;
    for (char c : d) s += uint8_t(c);
    benchmark::DoNotOptimize(s);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * d.size());
}
BENCHMARK(BM_SomaPlana_1MiB);

TARV_BENCH_RAZAO("BM_CalcularCRC16_1MiB", "BM_SomaPlana_1MiB", "<= 5x");

}  // namespace
