// A hundred items sold through the fiscal printer component and its Daruma
// driver onto the simulated printer with tape memory, beside the least work
// for the same job: the very frames of those sales written raw to the same
// port, each answer read up to its CR, the simulator answering both the
// same way.  Before any timing the raw pass is checked to send the
// component's frames.
#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/drivers/daruma/VURaDORDaruma.h"
#include "testsupport/BenchMain.h"
#include "testsupport/SimuladorECF.h"
#include "testsupport/SimuladorECFDaruma.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kItensDar = 100;

testsupport::SimuladorECF& SimuladorDar() {
  static testsupport::SimuladorECF* sim = [] {
    auto* s = new testsupport::SimuladorECF(
        std::make_unique<testsupport::ProtocoloDaruma>(testsupport::ProtocoloDaruma::Familia::MFD));
    s->Com([](testsupport::EstadoImpressora& e) { e.Aliquotas = {{1, 18, true, 0}}; });
    testsupport::AoTerminar([s] { delete s; });
    return s;
  }();
  return *sim;
}

TVURaDORComponente& ComponenteDar() {
  static TVURaDORComponente* ecf = [] {
    InstalarDriverDaruma();
    DefinirPortaSerial(QStringLiteral("COM8"), SimuladorDar().Dispositivo());
    auto* c = new TVURaDORComponente;
    c->SetModelo(ecfDaruma);
    c->SetPorta(QStringLiteral("COM8"));
    c->SetTimeOut(3);
    c->Device().SetHandShake(hsNenhum);
    c->Device().SetParity(pNone);
    c->ECF().Retentar = false;
    c->ECF().IntervaloAposComando = 0;
    c->Ativar();
    c->AbreCupom(QString(), QString(), QString(), false);
    testsupport::AoTerminar([c] { delete c; });
    return c;
  }();
  return *ecf;
}

void ItensNoComponenteDar(TVURaDORComponente& ecf) {
  for (int i = 1; i <= kItensDar; ++i)
    ecf.VendeItem(QString::number(i), QStringLiteral("PRODUTO %1").arg(i), QStringLiteral("18"), 1, 2.29, 0,
                  QStringLiteral("UN"), QStringLiteral("%"), QStringLiteral("D"), -1);
}

const QList<QByteArray>& QuadrosDosItensDar() {
  static const QList<QByteArray> quadros = [] {
    TVURaDORComponente& ecf = ComponenteDar();
    ItensNoComponenteDar(ecf);  // the tax rates are loaded by the first pass
    SimuladorDar().LimparRegistro();
    ItensNoComponenteDar(ecf);
    return SimuladorDar().Quadros();
  }();
  return quadros;
}

void BM_ItensDarumaComponente(benchmark::State& state) {
  TVURaDORComponente& ecf = ComponenteDar();
  QuadrosDosItensDar();
  for (auto _ : state) ItensNoComponenteDar(ecf);
}
BENCHMARK(BM_ItensDarumaComponente)->Unit(benchmark::kMillisecond);

void BM_ItensDarumaQuadrosCrus(benchmark::State& state) {
  const QList<QByteArray> quadros = QuadrosDosItensDar();
  ComponenteDar().Desativar();
  RERUzAvavod porta;
  porta.SetPorta(SimuladorDar().Dispositivo());
  porta.Ativar();
  auto passada = [&] {
    for (const QByteArray& q : quadros) {
      porta.EnviaString(q);
      const QByteArray r = porta.LeString(3000, 0, QByteArray("\r"));
      benchmark::DoNotOptimize(r.size());
    }
  };
  SimuladorDar().LimparRegistro();
  passada();
  if (SimuladorDar().Quadros() != quadros) {
    std::fprintf(stderr, "os quadros crus diferem dos do componente\n");
    std::exit(1);
  }
  for (auto _ : state) passada();
  porta.Desativar();
  ComponenteDar().Ativar();
}
BENCHMARK(BM_ItensDarumaQuadrosCrus)->Unit(benchmark::kMillisecond);

}  // namespace

TARV_BENCH_RAZAO("BM_ItensDarumaComponente", "BM_ItensDarumaQuadrosCrus", "<= 2x");
