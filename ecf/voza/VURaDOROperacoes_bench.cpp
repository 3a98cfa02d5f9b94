// A 200-item coupon through the fiscal printer component on the in-memory
// printer, with the paper-roll image written to a text sink and the RFD
// writer recording the coupon (its pending file rewritten whole at each
// item), beside the same printer calls made directly on the in-memory
// printer with the texts built once.
#include "ecf/voza/VOZaRFD.h"
#include "ecf/voza/VURaDORFalso.h"
#include "testsupport/BenchMain.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

namespace {

constexpr int kItens = 200;

struct TAmbiente {
  QTemporaryDir pasta;
  vuradorfalso::TComponenteFalso ecf, semRFD;
  TVOZaRFD rfd;
  QString bobina;
  QStringList codigos, descricoes;

  TAmbiente() {
    testsupport::Aplicacao<QCoreApplication>();
    rfd.SetDirRFD(QDir(pasta.path()).filePath(QStringLiteral("RFD")));
    vuradorfalso::SoftwareHouseRFD(rfd);
    rfd.SetECF(&ecf);
    ecf.OnBobinaAdicionaLinhas = [this](const QString& l, const QString&) { bobina += l; };
    ecf.Ativar();
    semRFD.OnBobinaAdicionaLinhas = ecf.OnBobinaAdicionaLinhas;
    semRFD.Ativar();
    vuradorfalso::CompletarIdentificacaoRFD(rfd);
    for (int i = 1; i <= kItens; ++i) {
      codigos << QStringLiteral("789%1").arg(i, 5, 10, QLatin1Char('0'));
      descricoes << QStringLiteral("PRODUTO %1").arg(i);
    }
  }
};

TAmbiente& Ambiente() {
  static TAmbiente* a = [] {
    auto* p = new TAmbiente;
    testsupport::AoTerminar([p] { delete p; });
    return p;
  }();
  return *a;
}

void Cupom(benchmark::State& state, vuradorfalso::TComponenteFalso& ecf) {
  TAmbiente& a = Ambiente();
  vuradorfalso::TDriverFalso& d = ecf.D();
  const QString fa = QStringLiteral("FF"), un = QStringLiteral("UN"), vazio;
  for (auto _ : state) {
    ecf.AbreCupom(vazio, vazio, vazio, false);
    for (int i = 0; i < kItens; ++i) {
      ecf.VendeItem(a.codigos[i], a.descricoes[i], fa, 1, 2.29, 0, un, vazio, vazio, 0);
      d.ValorSubtotal = (i + 1) * 2.29;
    }
    ecf.SubtotalizaCupom(0, "");
    ecf.EfetuaPagamento(QStringLiteral("01"), kItens * 2.29, "", false, 0);
    ecf.FechaCupom("", 0);
    benchmark::DoNotOptimize(a.bobina.size());
    d.Chamadas.clear();
    a.bobina.clear();
  }
}

// Memo and RFD on: the pending coupon file is written whole (and synced) at each item.
void BM_CupomComponente(benchmark::State& state) { Cupom(state, Ambiente().ecf); }
BENCHMARK(BM_CupomComponente)->Unit(benchmark::kMillisecond);

// Memo on, no RFD writer: the component's own work.
void BM_CupomComponenteSemRFD(benchmark::State& state) { Cupom(state, Ambiente().semRFD); }
BENCHMARK(BM_CupomComponenteSemRFD)->Unit(benchmark::kMillisecond);

void BM_CupomDriverFalso(benchmark::State& state) {
  TAmbiente& a = Ambiente();
  vuradorfalso::TDriverFalso& d = a.ecf.D();
  const QString ff = QStringLiteral("FF"), un = QStringLiteral("UN"), pct = QStringLiteral("%"),
                desc = QStringLiteral("D"), fpg = QStringLiteral("01");
  for (auto _ : state) {
    d.AbreCupom();
    for (int i = 0; i < kItens; ++i) d.VendeItem(a.codigos[i], a.descricoes[i], ff, 1, 2.29, 0, un, pct, desc, 0);
    d.SubtotalizaCupom(0, "");
    d.EfetuaPagamento(fpg, kItens * 2.29, "", false, 0);
    d.FechaCupom("", 0);
    benchmark::DoNotOptimize(d.Chamadas.size());
    d.Chamadas.clear();
  }
}
BENCHMARK(BM_CupomDriverFalso)->Unit(benchmark::kMillisecond);

}  // namespace

TARV_BENCH_RAZAO("BM_CupomComponente", "BM_CupomDriverFalso", "<= 3x");
TARV_BENCH_RAZAO("BM_CupomComponenteSemRFD", "BM_CupomDriverFalso", "<= 3x");
