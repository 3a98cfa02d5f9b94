// A 100-item coupon through the fiscal printer component and its FiscNET
// driver onto the simulated printer, beside the least work for the same job:
// the very frames of that coupon written raw to the same port, each answer
// read until its closing brace, the simulator answering both the same way.
// Before any timing the raw pass is checked to send the component's frames.
#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/drivers/VURaDORFiscNET.h"
#include "testsupport/BenchMain.h"
#include "testsupport/SimuladorECF.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kItens = 100;

testsupport::SimuladorECF& Simulador() {
  static testsupport::SimuladorECF* sim = [] {
    auto* s = new testsupport::SimuladorECF(std::make_unique<testsupport::ProtocoloFiscNET>());
    s->Com([](testsupport::EstadoImpressora& e) {
      e.Aliquotas = {{0, 18, true, 0}};
      e.MeiosPagamento = {{-2, QStringLiteral("Dinheiro"), false, 0, 0}};
    });
    testsupport::AoTerminar([s] { delete s; });
    return s;
  }();
  return *sim;
}

// The component on the simulator's port, active.
TVURaDORComponente& Componente() {
  static TVURaDORComponente* ecf = [] {
    InstalarDriverFiscNET();
    DefinirPortaSerial(QStringLiteral("COM7"), Simulador().Dispositivo());
    auto* c = new TVURaDORComponente;
    c->SetModelo(ecfFiscNET);
    c->SetPorta(QStringLiteral("COM7"));
    c->SetTimeOut(3);
    c->Device().SetHandShake(hsNenhum);
    c->Device().SetParity(pNone);
    c->ECF().Retentar = false;
    c->ECF().IntervaloAposComando = 0;
    c->Ativar();
    testsupport::AoTerminar([c] { delete c; });
    return c;
  }();
  return *ecf;
}

void CupomNoComponente(TVURaDORComponente& ecf) {
  ecf.AbreCupom(QString(), QString(), QString(), false);
  for (int i = 1; i <= kItens; ++i)
    ecf.VendeItem(QString::number(i), QStringLiteral("PRODUTO %1").arg(i), QStringLiteral("18"), 1, 2.29, 0,
                  QStringLiteral("UN"), QStringLiteral("%"), QStringLiteral("D"), -1);
  ecf.SubtotalizaCupom(0, QByteArray());
  ecf.EfetuaPagamento(QStringLiteral("-2"), 229, QByteArray(), false, 0);
  ecf.FechaCupom(QByteArray(), 0);
}

// The frames of one coupon as the component sent them.
const QList<QByteArray>& QuadrosDoCupom() {
  static const QList<QByteArray> quadros = [] {
    TVURaDORComponente& ecf = Componente();
    CupomNoComponente(ecf);  // the tables are loaded by the first coupon
    Simulador().LimparRegistro();
    CupomNoComponente(ecf);
    return Simulador().Quadros();
  }();
  return quadros;
}

void BM_CupomFiscNETComponente(benchmark::State& state) {
  TVURaDORComponente& ecf = Componente();
  QuadrosDoCupom();
  for (auto _ : state) CupomNoComponente(ecf);
}
BENCHMARK(BM_CupomFiscNETComponente)->Unit(benchmark::kMillisecond);

void BM_CupomFiscNETQuadrosCrus(benchmark::State& state) {
  const QList<QByteArray> quadros = QuadrosDoCupom();
  // The component lets the port go while the raw frames use it.
  Componente().Desativar();
  RERUzAvavod porta;
  porta.SetPorta(Simulador().Dispositivo());
  porta.Ativar();
  auto passada = [&] {
    for (const QByteArray& q : quadros) {
      porta.EnviaString(q);
      QByteArray r;
      // The port hands the answer without its closing brace.
      while (r.count(';') < 3) r += porta.LeString(3000, 0, "}") + '}';
      benchmark::DoNotOptimize(r.size());
    }
  };
  Simulador().LimparRegistro();
  passada();
  if (Simulador().Quadros() != quadros) {
    std::fprintf(stderr, "os quadros crus diferem dos do componente\n");
    std::exit(1);
  }
  for (auto _ : state) passada();
  porta.Desativar();
  Componente().Ativar();
}
BENCHMARK(BM_CupomFiscNETQuadrosCrus)->Unit(benchmark::kMillisecond);

}  // namespace

TARV_BENCH_RAZAO("BM_CupomFiscNETComponente", "BM_CupomFiscNETQuadrosCrus", "<= 2x");
