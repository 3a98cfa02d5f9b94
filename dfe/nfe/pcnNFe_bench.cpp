// Copying a document of 990 items (Assign) beside building the same
// document afresh from its values, in one run.  Run by hand:
// build/dfe/nfe/dfe_nfe_bench
#include "dfe/nfe/pcnNFe.h"

#include "testsupport/BenchMain.h"

#include <benchmark/benchmark.h>

namespace {

using pcnNFe::TDetCollectionItem;

// Both benchmarks fill their documents here, so the copy and the fresh build handle the same tree
// with the same values.
void Construir(TNFe& n, int itens) {
  n.infNFe.SetVersao(4.0);
  n.Ide.natOp = QStringLiteral("VENDA");
  n.Emit.xNome = QStringLiteral("Emitente");
  n.Dest.xNome = QStringLiteral("Destinatário");
  for (int i = 1; i <= itens; ++i) {
    TDetCollectionItem& d = n.Det.New();
    d.Prod.nItem = i;
    d.Prod.cProd = QString::number(i);
    d.Prod.xProd = QStringLiteral("Produto de teste");
    d.Prod.NCM = QStringLiteral("22030000");
    d.Prod.CFOP = QStringLiteral("5102");
    d.Prod.uCom = QStringLiteral("UN");
    d.Prod.qCom = Currency(2);
    d.Prod.vUnCom = 4.99;
    // FromRaw takes ten-thousandths: 99800 is 9.98, which is qCom 2 times vUnCom 4.99.
    d.Prod.vProd = Currency::FromRaw(99800);
    d.Prod.rastro.New().nLote = QStringLiteral("L%1").arg(i);
    d.Imposto.ICMS.CST = cst00;
    d.Imposto.ICMS.vBC = d.Prod.vProd;
    d.Imposto.PIS.CST = pis01;
    d.Imposto.COFINS.CST = cof01;
  }
  n.pag.New().vPag = Currency(10000);
  n.pag.vTroco = Currency(1);
}

void BM_CopiarDocumento(benchmark::State& state) {
  // The source is built before the timed loop. The target is new in each pass, so its construction
  // and destruction count in the time, as they do in the build benchmark.
  TNFe fonte;
  Construir(fonte, int(state.range(0)));
  for (auto _ : state) {
    TNFe copia;
    copia.Assign(fonte);
    benchmark::DoNotOptimize(copia.Det.Count());
  }
}
BENCHMARK(BM_CopiarDocumento)->Arg(990)->Unit(benchmark::kMillisecond);

// The floor: the same tree built from its values.
void BM_ConstruirDocumento(benchmark::State& state) {
  for (auto _ : state) {
    TNFe n;
    Construir(n, int(state.range(0)));
    benchmark::DoNotOptimize(n.Det.Count());
  }
}
BENCHMARK(BM_ConstruirDocumento)->Arg(990)->Unit(benchmark::kMillisecond);

// The limit is copy time over build time, both at 990 items: with a build of 10 ms, the copy may
// take up to 15 ms.
TARV_BENCH_RAZAO("BM_CopiarDocumento", "BM_ConstruirDocumento", "<= 1.5x");

}  // namespace
