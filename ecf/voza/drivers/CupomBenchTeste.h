#pragma once
// The two sides of a driver's coupon benchmark: the coupon through the
// fiscal printer component onto the simulated printer, and the least work
// for the same job, the very frames of that coupon written raw to the same
// port, each one's acknowledge and answer read and the answer acknowledged.
// Before any timing the raw pass is checked to send the component's frames.

#include "devices/VOZaDevice.h"
#include "ecf/voza/VURaDOR.h"
#include "testsupport/SimuladorECF.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace cupombench {

using TCupom = std::function<void(TVURaDORComponente&)>;
// Whether what was read (the acknowledge and the answer) is whole.
using TRespostaInteira = std::function<bool(const QByteArray&)>;

// The frames of one coupon, recorded on the second (the first loads the tables).
inline QList<QByteArray> QuadrosDoCupom(testsupport::SimuladorECF& Sim, TVURaDORComponente& Ecf, const TCupom& Cupom) {
  Cupom(Ecf);
  Sim.LimparRegistro();
  Cupom(Ecf);
  return Sim.Quadros();
}

inline void QuadrosCrus(benchmark::State& state, testsupport::SimuladorECF& Sim, TVURaDORComponente& Ecf,
                        const QList<QByteArray>& Quadros, const TRespostaInteira& Inteira) {
  Ecf.Desativar();
  RERUzAvavod porta;
  porta.SetPorta(Sim.Dispositivo());
  porta.Ativar();
  auto passada = [&] {
    for (const QByteArray& q : Quadros) {
      porta.EnviaString(q);
      QByteArray r;
      do r += porta.LeString(3000, 0, QByteArray());
      while (!Inteira(r));
      porta.EnviaByte(6);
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
  Ecf.Ativar();
}

}  // namespace cupombench
