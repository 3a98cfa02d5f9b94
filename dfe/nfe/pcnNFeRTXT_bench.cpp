// Reading the TXT of an NF-e of 990 items into the document model, beside
// splitting the same lines at "|" (each line cut into views of its fields,
// one pass over its characters), in one run.
// Run by hand: build/dfe/nfe/dfe_nfe_bench --benchmark_filter=TXT
#include "dfe/nfe/pcnNFeRTXT.h"
#include "dfe/nfe/pcnNFeW.h"
#include "dfe/nfe/testdata/NFeTeste.h"
#include "testsupport/BenchMain.h"

#include <benchmark/benchmark.h>

namespace {

// The lines read by both: the writer's TXT of the note under a file header.
const QStringList& LinhasTXT990() {
  static const QStringList linhas = [] {
    TNFe n;
    PreencherNFeTeste(n);
    AcrescentarItensTeste(n, 990);
    TNFeW w(n);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    QStringList l = (QStringLiteral("NOTA FISCAL|1\r\n") + w.Gerador.ArquivoFormatoTXT).split(QStringLiteral("\r\n"));
    l.removeAll(QString());
    return l;
  }();
  return linhas;
}

void BM_LerTXT990Itens(benchmark::State& state) {
  const QStringList& linhas = LinhasTXT990();
  for (auto _ : state) {
    TNFe n;
    TNFeRTXT r(n);
    r.ConteudoArquivo = linhas;
    if (!r.LerTxt() || n.Det.Count() != 990) {
      state.SkipWithError("leitura falhou");
      break;
    }
    benchmark::DoNotOptimize(n.Det.Count());
  }
  state.counters["linhas"] = double(linhas.size());
}
BENCHMARK(BM_LerTXT990Itens)->Unit(benchmark::kMillisecond);

// The floor: every line cut at "|" into views of its fields, each field touched.
void BM_DividirLinhasTXT990Itens(benchmark::State& state) {
  const QStringList& linhas = LinhasTXT990();
  for (auto _ : state) {
    qsizetype total = 0;
    for (const QString& linha : linhas)
      for (QStringView campo : QStringView(linha).split(QLatin1Char('|'))) total += campo.size();
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_DividirLinhasTXT990Itens)->Unit(benchmark::kMillisecond);

TARV_BENCH_RAZAO("BM_LerTXT990Itens", "BM_DividirLinhasTXT990Itens", "<= 5x");

}  // namespace
