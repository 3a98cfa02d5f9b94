// A 100-item coupon through the fiscal printer component and its Sweda STX
// driver onto the simulated printer, beside the same frames exchanged raw
// (the acknowledge byte and the answer block read, the block acknowledged).
#include "ecf/voza/drivers/CupomBenchTeste.h"
#include "ecf/voza/drivers/VURaDORSwedaSTX.h"
#include "testsupport/SimuladorSwedaSTX.h"

namespace {

void CupomSwedaBench(TVURaDORComponente& ecf) { cupombench::CupomDeItens(ecf, 100, QStringLiteral("01")); }

cupombench::TBancada& BancadaSweda() {
  static cupombench::TBancada b = [] {
    cupombench::TBancada n = cupombench::MontaBancada(
        std::make_unique<testsupport::ProtocoloSwedaSTX>(), &InstalarDriverSwedaSTX, ecfSwedaSTX, QStringLiteral("COM8"));
    n.Quadros = cupombench::QuadrosDoCupom(*n.Sim, *n.Ecf, CupomSwedaBench);
    return n;
  }();
  return b;
}

void BM_CupomSwedaSTXComponente(benchmark::State& state) {
  TVURaDORComponente& ecf = *BancadaSweda().Ecf;
  for (auto _ : state) CupomSwedaBench(ecf);
}
BENCHMARK(BM_CupomSwedaSTXComponente)->Unit(benchmark::kMillisecond);

void BM_CupomSwedaSTXQuadrosCrus(benchmark::State& state) {
  // The acknowledge, then one block: up to its ETX and check byte.
  cupombench::QuadrosCrus(state, *BancadaSweda().Sim, *BancadaSweda().Ecf, BancadaSweda().Quadros,
                          [](const QByteArray& r) {
                            const int etx = int(r.indexOf('\x03', 2));
                            return etx >= 0 && etx + 1 < r.size();
                          });
}
BENCHMARK(BM_CupomSwedaSTXQuadrosCrus)->Unit(benchmark::kMillisecond);

}  // namespace

TARV_BENCH_RAZAO("BM_CupomSwedaSTXComponente", "BM_CupomSwedaSTXQuadrosCrus", "<= 2x");
