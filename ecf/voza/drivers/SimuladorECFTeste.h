#pragma once
// The modem lines of the simulated printer: while one of these is alive, the
// serial ports created take their CTS and DSR from the simulator's state.

#include "devices/VOZaDevice.h"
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

}  // namespace simuladorteste
