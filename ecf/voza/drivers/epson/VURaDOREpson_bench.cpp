// A 100-item coupon through the fiscal printer component and its Epson
// driver onto the simulated printer, beside the same frames exchanged raw.
#include "ecf/voza/drivers/CupomBenchTeste.h"
#include "ecf/voza/drivers/epson/VURaDOREpson.h"
#include "testsupport/SimuladorEpson.h"

namespace {

void CupomEpsonBench(TVURaDORComponente& ecf) { cupombench::CupomDeItens(ecf, 100, QStringLiteral("1")); }

cupombench::TBancada& BancadaEpson() {
  static cupombench::TBancada b = [] {
    cupombench::TBancada n = cupombench::MontaBancada(
        std::make_unique<testsupport::ProtocoloEpson>(), &InstalarDriverEpson, ecfEpson, QStringLiteral("COM9"));
    n.Quadros = cupombench::QuadrosDoCupom(*n.Sim, *n.Ecf, CupomEpsonBench);
    return n;
  }();
  return b;
}

void BM_CupomEpsonComponente(benchmark::State& state) {
  TVURaDORComponente& ecf = *BancadaEpson().Ecf;
  for (auto _ : state) CupomEpsonBench(ecf);
}
BENCHMARK(BM_CupomEpsonComponente)->Unit(benchmark::kMillisecond);

void BM_CupomEpsonQuadrosCrus(benchmark::State& state) {
  // The acknowledge, then the answer up to its ETX and four check-sum digits.
  cupombench::QuadrosCrus(state, *BancadaEpson().Sim, *BancadaEpson().Ecf, BancadaEpson().Quadros,
                          [](const QByteArray& r) { return r.size() > 7 && r[r.size() - 5] == '\x03'; });
}
BENCHMARK(BM_CupomEpsonQuadrosCrus)->Unit(benchmark::kMillisecond);

}  // namespace

TARV_BENCH_RAZAO("BM_CupomEpsonComponente", "BM_CupomEpsonQuadrosCrus", "<= 2x");
