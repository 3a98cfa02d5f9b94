// A 100-item coupon through the fiscal printer component and its EscECF
// driver onto the simulated printer, beside the same frames exchanged raw:
// each command written, its ACK read, its answer asked for with ENQ 0 and
// read whole; its floor also writes the driver's file of the last answers
// durably after each item, as the open coupon's totals need.
#include "ecf/voza/drivers/CupomBenchTeste.h"
#include "ecf/voza/drivers/escecf/VURaDOREscECF.h"
#include "testsupport/SimuladorEscECF.h"
#include "voza/base/VOZaUtilBytes.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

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

// The command of an item sold.
constexpr int kVendeItem = 2;

bool BlocoInteiroEscECF(const QByteArray& r) {
  return r.size() >= 11 && r.size() >= quint8(r[9]) + quint8(r[10]) * 256 + 12;
}

// The same file written durably the least costly correct way: a temporary
// beside it written, its data flushed to the disk, and renamed over it.
void GravarDuravel(const QByteArray& destino, const QByteArray& temporario, const QByteArray& conteudo) {
  const int fd = ::open(temporario.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || ::write(fd, conteudo.constData(), size_t(conteudo.size())) != conteudo.size() || ::fdatasync(fd) != 0 ||
      ::close(fd) != 0 || ::rename(temporario.constData(), destino.constData()) != 0) {
    std::perror("GravarDuravel");
    std::exit(1);
  }
}

// The raw exchange; with Arquivo, also the file of the last answers, with
// the bytes the driver left in it, written durably after each item sold:
// the open coupon's totals must survive a restart.
void QuadrosCrusEscECF(benchmark::State& state, bool Arquivo) {
  cupombench::TBancada& b = BancadaEscECF();
  const QString memoria = dynamic_cast<TVURaDOREscECF&>(b.Ecf->ECF()).ArqMemoria();
  QFile lida(memoria);
  const QByteArray conteudo = lida.open(QIODevice::ReadOnly) ? lida.readAll() : QByteArray();
  if (Arquivo && conteudo.isEmpty()) {
    std::fprintf(stderr, "o driver não deixou o arquivo de memória\n");
    std::exit(1);
  }
  const auto itens = std::count_if(b.Quadros.cbegin(), b.Quadros.cend(),
                                   [](const QByteArray& q) { return q.size() > 2 && quint8(q[2]) == kVendeItem; });
  if (itens != 100) {
    std::fprintf(stderr, "o cupom tem %d vendas de item, não 100\n", int(itens));
    std::exit(1);
  }
  const QByteArray destino = QFile::encodeName(memoria + QStringLiteral(".cru"));
  const QByteArray temporario = destino + ".tmp";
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
      if (Arquivo && quint8(q[2]) == kVendeItem) GravarDuravel(destino, temporario, conteudo);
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

TARV_BENCH_RAZAO("BM_CupomEscECFComponente", "BM_CupomEscECFQuadrosCrus", "só os quadros, sem o arquivo que o cupom aberto exige");
TARV_BENCH_RAZAO("BM_CupomEscECFComponente", "BM_CupomEscECFQuadrosCrusComArquivo", "<= 2x");
