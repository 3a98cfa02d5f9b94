#pragma once
// The two sides of a driver's coupon benchmark: the coupon through the
// fiscal printer component onto the simulated printer, and the least work
// for the same job, the very frames of that coupon written raw to the same
// port, each one's acknowledge and answer read and the answer acknowledged.
// Before any timing the raw pass is checked to send the component's frames.

#include "devices/VOZaDevice.h"
#include "ecf/voza/VURaDOR.h"
#include "testsupport/BenchMain.h"
#include "testsupport/SimuladorECF.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace cupombench {

using TCupom = std::function<void(TVURaDORComponente&)>;
// Whether what was read (the acknowledge and the answer) is whole.
using TRespostaInteira = std::function<bool(const QByteArray&)>;

// One printer family's bench: a simulated printer with an 18% rate and
// "Dinheiro", and a component on it (port Porta, no handshake, no retry
// question, no pause after commands), both built once and freed at the end.
struct TBancada {
  testsupport::SimuladorECF* Sim = nullptr;
  TVURaDORComponente* Ecf = nullptr;
  QList<QByteArray> Quadros;  // of one coupon, once recorded
};

inline TBancada MontaBancada(std::unique_ptr<testsupport::ProtocoloECF> Protocolo, void (*InstalarDriver)(),
                             TVURaDORModelo Modelo, const QString& Porta) {
  TBancada b;
  b.Sim = new testsupport::SimuladorECF(std::move(Protocolo));
  b.Sim->Com([](testsupport::EstadoImpressora& e) {
    e.Aliquotas = {{1, 18, true, 0}};
    e.MeiosPagamento = {{1, QStringLiteral("Dinheiro"), false, 0, 0}};
  });
  InstalarDriver();
  DefinirPortaSerial(Porta, b.Sim->Dispositivo());
  auto* c = new TVURaDORComponente;
  c->SetModelo(Modelo);
  c->SetPorta(Porta);
  c->SetTimeOut(3);
  c->Device().SetHandShake(hsNenhum);
  c->Device().SetParity(pNone);
  c->ECF().Retentar = false;
  c->ECF().IntervaloAposComando = 0;
  c->Ativar();
  b.Ecf = c;
  testsupport::AoTerminar([s = b.Sim, c] {
    delete c;
    delete s;
  });
  return b;
}

// A coupon of Itens items at 2.29 on the rate T01, paid whole in cash.
inline void CupomDeItens(TVURaDORComponente& Ecf, int Itens, const QString& Dinheiro) {
  Ecf.AbreCupom(QString(), QString(), QString(), false);
  for (int i = 1; i <= Itens; ++i)
    Ecf.VendeItem(QString::number(i), QStringLiteral("PRODUTO %1").arg(i), QStringLiteral("T01"), 1, 2.29, 0,
                  QStringLiteral("UN"), QStringLiteral("%"), QStringLiteral("D"), -1);
  Ecf.SubtotalizaCupom(0, QByteArray());
  Ecf.EfetuaPagamento(Dinheiro, 229.0 * Itens / 100, QByteArray(), false, 0);
  Ecf.FechaCupom(QByteArray(), 0);
}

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
