// A 100-item coupon through the fiscal printer component and its EscECF
// driver onto the simulated printer, beside the same frames exchanged raw:
// each command written, its ACK read, its answer asked for with ENQ 0 and
// read whole.
#include "ecf/voza/drivers/CupomBenchTeste.h"
#include "ecf/voza/drivers/escecf/VURaDOREscECF.h"
#include "testsupport/SimuladorEscECF.h"
#include "voza/base/VOZaUtilBytes.h"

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

// The raw exchange; with Arquivo, also the file of the last answers written
// whole after each document command, as the driver keeps it.
void QuadrosCrusEscECF(benchmark::State& state, bool Arquivo) {
  cupombench::TBancada& b = BancadaEscECF();
  const QString memoria = dynamic_cast<TVURaDOREscECF&>(b.Ecf->ECF()).ArqMemoria() + QStringLiteral(".cru");
  const QByteArray conteudo = "COO=000042\r\nDataHora=02032026102030\r\nVendaBruta=22900\r\nNumUltItem=100\r\n"
                              "TotalItem=229\r\nSubTotal=22900\r\n";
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
      if (Arquivo && quint8(q[2]) != 26) GravarArquivoInteiro(memoria, conteudo);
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

void BM_CupomEscECFQuadrosCrus(benchmark::State& state) { QuadrosCrusEscECF(state, false); }
BENCHMARK(BM_CupomEscECFQuadrosCrus)->Unit(benchmark::kMillisecond);

void BM_CupomEscECFQuadrosCrusComArquivo(benchmark::State& state) { QuadrosCrusEscECF(state, true); }
BENCHMARK(BM_CupomEscECFQuadrosCrusComArquivo)->Unit(benchmark::kMillisecond);

}  // namespace

TARV_BENCH_RAZAO("BM_CupomEscECFComponente", "BM_CupomEscECFQuadrosCrus", "<= 2x");
TARV_BENCH_RAZAO("BM_CupomEscECFComponente", "BM_CupomEscECFQuadrosCrusComArquivo", "<= 2x");
