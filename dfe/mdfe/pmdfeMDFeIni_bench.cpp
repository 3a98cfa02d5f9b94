// Reading a road manifest of 500 NF-e from its INI layout (LerArqIni: the
// text loaded, every section read into the model, the XML generated)
// beside loading the same text alone into the in-memory INI (CarregarIni),
// in one run.  Run by hand: build/dfe/mdfe/dfe_mdfe_bench
#include "dfe/mdfe/VOZaMDFeManifestos.h"
#include "dfe/mdfe/pmdfeMDFeIni.h"
#include "dfe/pcnLeitorIni.h"
#include "testsupport/BenchMain.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilTexto.h"

#include <benchmark/benchmark.h>

namespace {

QString IniComNotas(int notas) {
  QString t = QStringLiteral(
      "[infMDFe]\nversao=3.00\n[ide]\ntpEmit=2\nserie=1\nnMDF=1234\ncMDF=10293849\ndhEmi=10/06/2019 14:30:00\n"
      "UFIni=PR\nUFFim=SP\n[CARR001]\nxMunCarrega=Curitiba\ncMunCarrega=4106902\n[emit]\nCNPJ=78393592000146\n"
      "IE=9012345678\nxNome=Transportes Modelo Ltda\nxLgr=Rua XV de Novembro\nnro=5\nxBairro=Centro\ncMun=4106902\n"
      "xMun=Curitiba\nCEP=80020310\nUF=PR\n[veicTracao]\nplaca=ABC1D23\ntara=8000\nUF=PR\n[moto001]\n"
      "xNome=Joao da Silva\nCPF=12345678909\n[DESC001]\nxMunDescarga=Sao Paulo\ncMunDescarga=3550308\n");
  for (int i = 1; i <= notas; ++i) {
    const QString j = QString::number(i).rightJustified(3, QLatin1Char('0'));
    t += QStringLiteral("[infNFe001") + j + QStringLiteral("]\nchNFe=41180678393592000146558900000006041028190697\n");
    t += QStringLiteral("[infUnidTransp001") + j + QStringLiteral("001]\nidUnidTransp=ABC1D23\ntpUnidTransp=1\n");
    t += QStringLiteral("[lacUnidTransp001") + j + QStringLiteral("001001]\nnLacre=L") + j + QLatin1Char('\n');
  }
  t += QStringLiteral("[tot]\nqNFe=%1\nvCarga=15000.00\ncUnid=01\nqCarga=12000.5\n").arg(notas);
  return t;
}

void BM_LerArqIniMDFe(benchmark::State& state) {
  TVOZaMDFe mdfe;
  const QString ini = IniComNotas(int(state.range(0)));
  for (auto _ : state) {
    mdfe.Manifestos().Clear();
    mdfe.Manifestos().LoadFromIni(ini);
    benchmark::DoNotOptimize(mdfe.Manifestos()[0].XMLOriginal().size());
  }
  if (mdfe.Manifestos()[0].MDFe().infDoc.infMunDescarga[0].infNFe.Count() != state.range(0))
    state.SkipWithError("the manifest does not hold every NF-e");
}
BENCHMARK(BM_LerArqIniMDFe)->Arg(500)->Unit(benchmark::kMillisecond);

// The same reading without the XML generation (the writer's share apart).
void BM_LerIniMDFeSemXML(benchmark::State& state) {
  TVOZaMDFe mdfe;
  const QString ini = IniComNotas(int(state.range(0)));
  for (auto _ : state) {
    TLinhasIni linhas;
    CarregarLinhasIni(TextoParaAnsi(ini), linhas);
    const TLeitorIni leitor(std::move(linhas));
    TMDFe doc;
    LerIniMDFe(doc, leitor, mdfe.Configuracoes());
    benchmark::DoNotOptimize(doc.infDoc.infMunDescarga.Count());
  }
}
BENCHMARK(BM_LerIniMDFeSemXML)->Arg(500)->Unit(benchmark::kMillisecond);

// The floor: the same text only loaded into the in-memory INI.
void BM_PisoCarregarIni(benchmark::State& state) {
  const QString ini = IniComNotas(int(state.range(0)));
  for (auto _ : state) {
    TIniMemoria m;
    CarregarIni(TextoParaAnsi(ini), m, true);
    benchmark::DoNotOptimize(m.Linhas().size());
  }
}
BENCHMARK(BM_PisoCarregarIni)->Arg(500)->Unit(benchmark::kMillisecond);

TARV_BENCH_RAZAO("BM_LerArqIniMDFe", "BM_PisoCarregarIni", "<= 3x");
TARV_BENCH_RAZAO("BM_LerIniMDFeSemXML", "BM_PisoCarregarIni", "- (without the XML)");

}  // namespace
