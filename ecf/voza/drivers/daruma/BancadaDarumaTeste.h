#pragma once
// The floor of the Daruma benchmarks: a component on the simulated printer
// with tape memory, and the frames it sent written raw to the simulated
// printer's port, each answer read up to its CR.  The component lets the
// port go first and takes it back afterwards; before any timing the raw
// pass is checked to send the component's very frames.
#include "devices/VOZaDevice.h"
#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/drivers/daruma/VURaDORDaruma.h"
#include "testsupport/BenchMain.h"
#include "testsupport/SimuladorECF.h"
#include "testsupport/SimuladorECFDaruma.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace darumabancada {

// An active component behind the port name, the retry question off and no pause between commands;
// freed at the end of the run.
inline TVURaDORComponente* NovoComponente(const QString& Porta, testsupport::SimuladorECF& Sim) {
  InstalarDriverDaruma();
  DefinirPortaSerial(Porta, Sim.Dispositivo());
  auto* c = new TVURaDORComponente;
  c->SetModelo(ecfDaruma);
  c->SetPorta(Porta);
  c->SetTimeOut(3);
  c->Device().SetHandShake(hsNenhum);
  c->Device().SetParity(pNone);
  c->ECF().Retentar = false;
  c->ECF().IntervaloAposComando = 0;
  c->Ativar();
  testsupport::AoTerminar([c] { delete c; });
  return c;
}

inline void QuadrosCrus(benchmark::State& state, testsupport::SimuladorECF& Sim, const QList<QByteArray>& Quadros,
                        TVURaDORComponente& Componente) {
  Componente.Desativar();
  RERUzAvavod porta;
  porta.SetPorta(Sim.Dispositivo());
  porta.Ativar();
  auto passada = [&] {
    for (const QByteArray& q : Quadros) {
      porta.EnviaString(q);
      const QByteArray r = porta.LeString(3000, 0, QByteArray("\r"));
      benchmark::DoNotOptimize(r.size());
    }
  };
  Sim.LimparRegistro();
  passada();
  if (Sim.Quadros() != Quadros) {
    std::fprintf(stderr, "os quadros crus diferem dos do componente\n");
    std::exit(1);
  }
  for (auto _ : state) passada();
  porta.Desativar();
  Componente.Ativar();
}

}  // namespace darumabancada
