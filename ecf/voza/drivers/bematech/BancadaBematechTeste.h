#pragma once
// The floor of the Bematech benchmarks: the frames the component sent,
// written raw to the simulated printer's port, each read up to the end of
// its answer (ACK, data, four status bytes).  The component lets the port go
// first (Liberar) and takes it back afterwards (Retomar); before any timing
// the raw pass is checked to send the component's very frames.

#include "devices/VOZaDevice.h"
#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/drivers/bematech/VURaDORBematech.h"
#include "testsupport/BenchMain.h"
#include "testsupport/SimuladorECF.h"
#include "testsupport/SimuladorECFBematech.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace bematechbancada {

// A component on the simulated printer behind the port name, active, the
// retry question off and no pause between commands; freed at the end of the run.
inline TVURaDORComponente* NovoComponente(const QString& Porta, testsupport::SimuladorECF& Sim) {
  InstalarDriverBematech();
  DefinirPortaSerial(Porta, Sim.Dispositivo());
  auto* c = new TVURaDORComponente;
  c->SetModelo(ecfBematech);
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
                        const std::function<void()>& Liberar, const std::function<void()>& Retomar) {
  QList<int> tamanhos;
  for (const QByteArray& q : Quadros)
    tamanhos << 1 + testsupport::ProtocoloBematech::TamanhoResposta(testsupport::ProtocoloBematech::Comando(q)) + 4;
  Liberar();
  RERUzAvavod porta;
  porta.SetPorta(Sim.Dispositivo());
  porta.Ativar();
  auto passada = [&] {
    for (int i = 0; i < Quadros.size(); ++i) {
      porta.EnviaString(Quadros[i]);
      const QByteArray r = porta.LeString(3000, tamanhos[i]);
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
  Retomar();
}

}  // namespace bematechbancada
