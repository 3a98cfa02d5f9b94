#pragma once
// The modem lines of the simulated printer: while one of these is alive, the
// serial ports created take their CTS and DSR from the simulator's state.

#include "devices/VOZaDevice.h"
#include "ecf/voza/VURaDOR.h"
#include "testsupport/SimuladorECF.h"

namespace simuladorteste {

class LinhaSerialSimulada : public TVOZaLinhaSerial {
 public:
  explicit LinhaSerialSimulada(testsupport::SimuladorECF& ASim) : fSim(ASim) {}
  bool CTS() override {
    return fSim.Com([](const testsupport::EstadoImpressora& e) { return e.CTS; });
  }
  bool DSR() override {
    return fSim.Com([](const testsupport::EstadoImpressora& e) { return e.DSR; });
  }

 private:
  testsupport::SimuladorECF& fSim;
};

class LinhasDoSimulador {
 public:
  explicit LinhasDoSimulador(testsupport::SimuladorECF& ASim) {
    DefinirFabricaLinhaSerial([&ASim] { return std::make_unique<LinhaSerialSimulada>(ASim); });
  }
  ~LinhasDoSimulador() { DefinirFabricaLinhaSerial(nullptr); }
  LinhasDoSimulador(const LinhasDoSimulador&) = delete;
  LinhasDoSimulador& operator=(const LinhasDoSimulador&) = delete;
};

// The printer of the sale road tests: COO 41, 18 % and 7 % on the first two
// rates, cash and card as the first two means of payment.
inline void EstadoDeVenda(testsupport::EstadoImpressora& e) {
  e.COO = 41;
  e.Aliquotas = {{1, 18, true, 0}, {2, 7, true, 0}};
  e.MeiosPagamento = {{1, QStringLiteral("Dinheiro"), false, 0, 0}, {2, QStringLiteral("Cartao"), true, 0, 0}};
}

// A component on the simulated printer's port, as the road tests use it: a
// short time-out, no parity, no retry question and no pause between commands.
inline void NaPortaDoSimulador(TVURaDORComponente& c, const QString& porta) {
  c.SetPorta(porta);
  c.SetTimeOut(2);
  c.Device().SetParity(pNone);
  c.ECF().Retentar = false;
  c.ECF().IntervaloAposComando = 0;
}

}  // namespace simuladorteste
