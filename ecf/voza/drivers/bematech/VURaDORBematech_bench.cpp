// A hundred items sold through the fiscal printer component and its Bematech
// driver onto the simulated printer, beside the least work for the same job:
// the very frames of those sales written raw to the same port, each taken
// with its ACK and read up to its status bytes, the simulator answering both
// the same way.  Before any timing the raw pass is checked to send the
// component's frames.
#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/drivers/bematech/BancadaBematechTeste.h"
#include "ecf/voza/drivers/bematech/VURaDORBematech.h"
#include "testsupport/BenchMain.h"
#include "testsupport/SimuladorECF.h"
#include "testsupport/SimuladorECFBematech.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kItensBema = 100;

testsupport::SimuladorECF& SimuladorBema() {
  static testsupport::SimuladorECF* sim = [] {
    auto* s = new testsupport::SimuladorECF(std::make_unique<testsupport::ProtocoloBematech>(true));
    s->Com([](testsupport::EstadoImpressora& e) {
      e.Aliquotas = {{1, 18, true, 0}};
      e.Registradores[QStringLiteral("29")] = QByteArray(2, '\0');
    });
    testsupport::AoTerminar([s] { delete s; });
    return s;
  }();
  return *sim;
}

TVURaDORComponente& ComponenteBema() {
  static TVURaDORComponente* ecf = [] {
    auto* c = bematechbancada::NovoComponente(QStringLiteral("COM8"), SimuladorBema());
    c->AbreCupom(QString(), QString(), QString(), false);
    return c;
  }();
  return *ecf;
}

void ItensNoComponente(TVURaDORComponente& ecf) {
  for (int i = 1; i <= kItensBema; ++i)
    ecf.VendeItem(QString::number(i), QStringLiteral("PRODUTO %1").arg(i), QStringLiteral("18"), 1, 2.29, 0,
                  QStringLiteral("UN"), QStringLiteral("%"), QStringLiteral("D"), -1);
}

const QList<QByteArray>& QuadrosDosItens() {
  static const QList<QByteArray> quadros = [] {
    TVURaDORComponente& ecf = ComponenteBema();
    ItensNoComponente(ecf);  // the tax rates are loaded by the first pass
    SimuladorBema().LimparRegistro();
    ItensNoComponente(ecf);
    return SimuladorBema().Quadros();
  }();
  return quadros;
}

void BM_ItensBematechComponente(benchmark::State& state) {
  TVURaDORComponente& ecf = ComponenteBema();
  QuadrosDosItens();
  for (auto _ : state) ItensNoComponente(ecf);
}
BENCHMARK(BM_ItensBematechComponente)->Unit(benchmark::kMillisecond);

void BM_ItensBematechQuadrosCrus(benchmark::State& state) {
  bematechbancada::QuadrosCrus(state, SimuladorBema(), QuadrosDosItens(), [] { ComponenteBema().Desativar(); },
                               [] { ComponenteBema().Ativar(); });
}
BENCHMARK(BM_ItensBematechQuadrosCrus)->Unit(benchmark::kMillisecond);

}  // namespace

TARV_BENCH_RAZAO("BM_ItensBematechComponente", "BM_ItensBematechQuadrosCrus", "<= 2x");
