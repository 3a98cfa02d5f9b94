// A management report of 2,000 lines printed through the fiscal printer
// component and its Bematech driver on a simulated thermal MFD printer,
// beside the least work for the same job: the very frames of that report
// (its blocks and the status polls of the wait for printing) written raw to
// the same port, each read up to the end of its answer.  Before any timing
// the raw pass is checked to send the component's frames.
#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/drivers/bematech/BancadaBematechTeste.h"
#include "ecf/voza/drivers/bematech/VURaDORBematech.h"
#include "testsupport/BenchMain.h"
#include "testsupport/SimuladorECF.h"
#include "testsupport/SimuladorECFBematech.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace bemarelbench {

testsupport::SimuladorECF& Simulador() {
  static testsupport::SimuladorECF* sim = [] {
    auto* s = new testsupport::SimuladorECF(std::make_unique<testsupport::ProtocoloBematech>(true));
    s->Com([](testsupport::EstadoImpressora& e) {
      e.Registradores[QStringLiteral("60")] =
          QByteArray("BEMATECH      MP-4000 TH FI     ECF-IF  ").leftJustified(42, ' ');
    });
    testsupport::AoTerminar([s] { delete s; });
    return s;
  }();
  return *sim;
}

TVURaDORComponente& Componente() {
  static TVURaDORComponente* ecf = [] {
    auto* c = bematechbancada::NovoComponente(QStringLiteral("COM12"), Simulador());
    if (!c->ECF().Termica()) {
      std::fprintf(stderr, "a impressora simulada não é térmica\n");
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
    for (int i = 1; i <= 2000; ++i) r += "LINHA " + QByteArray::number(i).rightJustified(4, '0') + " DO RELATORIO GERENCIAL\n";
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

void BM_RelatorioBematechComponente(benchmark::State& state) {
  TVURaDORComponente& ecf = Componente();
  Quadros();
  for (auto _ : state) ecf.LinhaRelatorioGerencial(Texto(), 0);
  state.counters["quadros"] = double(Quadros().size());
}
BENCHMARK(BM_RelatorioBematechComponente)->Unit(benchmark::kMillisecond);

void BM_RelatorioBematechQuadrosCrus(benchmark::State& state) {
  bematechbancada::QuadrosCrus(state, Simulador(), Quadros(), [] { Componente().Desativar(); },
                               [] { Componente().Ativar(); });
}
BENCHMARK(BM_RelatorioBematechQuadrosCrus)->Unit(benchmark::kMillisecond);

}  // namespace bemarelbench

TARV_BENCH_RAZAO("BM_RelatorioBematechComponente", "BM_RelatorioBematechQuadrosCrus", "<= 2x");
