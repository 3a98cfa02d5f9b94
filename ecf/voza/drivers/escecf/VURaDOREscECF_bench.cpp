// A 100-item coupon through the fiscal printer component and its EscECF
// driver onto the simulated printer, beside the same frames exchanged raw:
// each command written, its ACK read, its answer asked for with ENQ 0 and
// read whole.
#include "ecf/voza/drivers/CupomBenchTeste.h"
#include "ecf/voza/drivers/escecf/VURaDOREscECF.h"
#include "testsupport/SimuladorEscECF.h"

#include <QtCore/QTemporaryDir>

namespace {

void CupomEscECFBench(TVURaDORComponente& ecf) { cupombench::CupomDeItens(ecf, 100, QStringLiteral("1")); }

cupombench::TBancada& BancadaEscECF() {
  static QTemporaryDir pasta;
  static cupombench::TBancada b = [] {
    cupombench::TBancada n = cupombench::MontaBancada(std::make_unique<testsupport::ProtocoloEscECF>(),
                                                      &InstalarDriverEscECF, ecfEscECF, QStringLiteral("COM9"));
    // The file of the last answers in a folder of the bench's own.
    n.Ecf->Desativar();
    dynamic_cast<TVURaDOREscECF&>(n.Ecf->ECF()).SetNomeArqMemoria(pasta.filePath(QStringLiteral("memoria.txt")));
    n.Ecf->Ativar();
    n.Quadros = cupombench::QuadrosDoCupom(*n.Sim, *n.Ecf, CupomEscECFBench);
    return n;
  }();
  return b;
}

void BM_CupomEscECFComponente(benchmark::State& state) {
  TVURaDORComponente& ecf = *BancadaEscECF().Ecf;
  for (auto _ : state) CupomEscECFBench(ecf);
}
BENCHMARK(BM_CupomEscECFComponente)->Unit(benchmark::kMillisecond);

bool BlocoInteiroEscECF(const QByteArray& r) {
  return r.size() >= 11 && r.size() >= quint8(r[9]) + quint8(r[10]) * 256 + 12;
}

void BM_CupomEscECFQuadrosCrus(benchmark::State& state) {
  cupombench::TBancada& b = BancadaEscECF();
  b.Ecf->Desativar();
  RERUzAvavod porta;
  porta.SetPorta(b.Sim->Dispositivo());
  porta.Ativar();
  auto passada = [&] {
    for (const QByteArray& q : b.Quadros) {
      porta.EnviaString(q);
      QByteArray r = porta.LeString(3000, 1, QByteArray());
      porta.EnviaString(QByteArray("\x05\x00", 2));
      r.clear();
      do r += porta.LeString(3000, 0, QByteArray());
      while (!BlocoInteiroEscECF(r));
      benchmark::DoNotOptimize(r.size());
    }
  };
  b.Sim->LimparRegistro();
  passada();
  if (b.Sim->Quadros() != b.Quadros) {
    std::fprintf(stderr, "os quadros crus diferem dos do componente\n");
    std::exit(1);
  }
  for (auto _ : state) passada();
  porta.Desativar();
  b.Ecf->Ativar();
}
BENCHMARK(BM_CupomEscECFQuadrosCrus)->Unit(benchmark::kMillisecond);

}  // namespace

TARV_BENCH_RAZAO("BM_CupomEscECFComponente", "BM_CupomEscECFQuadrosCrus", "<= 2x");
