// A management report of 2,000 lines of 48 columns printed through the
// fiscal printer component and its Daruma driver on the simulated printer
// with tape memory, beside the least work for the same job: the very frames
// of that report (its blocks cut at line ends) written raw to the same
// port, each read up to the CR of its answer.  Before any timing the raw
// pass is checked to send the component's frames.
#include "ecf/voza/drivers/daruma/BancadaDarumaTeste.h"
#include "testsupport/BenchMain.h"
#include "testsupport/SimuladorECF.h"
#include "testsupport/SimuladorECFDaruma.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace darumarelbench {

testsupport::SimuladorECF& Simulador() {
  static testsupport::SimuladorECF* sim = [] {
    auto* s = new testsupport::SimuladorECF(
        std::make_unique<testsupport::ProtocoloDaruma>(testsupport::ProtocoloDaruma::Familia::MFD));
    testsupport::AoTerminar([s] { delete s; });
    return s;
  }();
  return *sim;
}

TVURaDORComponente& Componente() {
  static TVURaDORComponente* ecf = [] {
    auto* c = darumabancada::NovoComponente(QStringLiteral("COM13"), Simulador());
    if (!c->ECF().MFD()) {
      std::fprintf(stderr, "a impressora simulada não tem MFD\n");
      std::exit(1);
    }
    c->AbreRelatorioGerencial(0);
    return c;
  }();
  return *ecf;
}

const QByteArray& Texto() {
  static const QByteArray t = [] {
    QByteArray r;
    for (int i = 1; i <= 2000; ++i)
      r += ("LINHA " + QByteArray::number(i).rightJustified(4, '0') + " DO RELATORIO GERENCIAL").leftJustified(47, '.') +
           '\n';
    return r;
  }();
  return t;
}

const QList<QByteArray>& Quadros() {
  static const QList<QByteArray> quadros = [] {
    TVURaDORComponente& ecf = Componente();
    Simulador().LimparRegistro();
    ecf.LinhaRelatorioGerencial(Texto(), 0);
    return Simulador().Quadros();
  }();
  return quadros;
}

void BM_RelatorioDarumaComponente(benchmark::State& state) {
  TVURaDORComponente& ecf = Componente();
  Quadros();
  for (auto _ : state) ecf.LinhaRelatorioGerencial(Texto(), 0);
  state.counters["quadros"] = double(Quadros().size());
}
BENCHMARK(BM_RelatorioDarumaComponente)->Unit(benchmark::kMillisecond);

void BM_RelatorioDarumaQuadrosCrus(benchmark::State& state) {
  darumabancada::QuadrosCrus(state, Simulador(), Quadros(), Componente());
}
BENCHMARK(BM_RelatorioDarumaQuadrosCrus)->Unit(benchmark::kMillisecond);

}  // namespace darumarelbench

TARV_BENCH_RAZAO("BM_RelatorioDarumaComponente", "BM_RelatorioDarumaQuadrosCrus", "<= 2x");
