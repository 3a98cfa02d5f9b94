#pragma once
// A FiscNET printer component on the simulated printer: port COM7 is the
// simulator's pseudo-terminal, the retry question is off, commands follow
// one another without a pause.

#include "devices/VOZaDevice.h"
#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/drivers/SimuladorECFTeste.h"
#include "ecf/voza/drivers/VURaDORFiscNET.h"
#include "testsupport/SimuladorECF.h"

#include <gtest/gtest.h>

namespace fiscnetteste {

class ImpressoraFiscNET : public ::testing::Test {
 protected:
  void SetUp() override {
    InstalarDriverFiscNET();
    DefinirPortaSerial(QStringLiteral("COM7"), sim.Dispositivo());
    ecf.SetModelo(ecfFiscNET);
    ecf.SetPorta(QStringLiteral("COM7"));
    ecf.SetTimeOut(1);
    // A pseudo-terminal opened again refuses the even parity it was left with.
    ecf.Device().SetParity(pNone);
    D().Retentar = false;
    D().IntervaloAposComando = 0;
  }
  void TearDown() override {
    if (ecf.Ativo()) ecf.Desativar();
  }
  void Ativar() {
    ecf.Ativar();
    sim.LimparRegistro();
  }
  TVURaDORFiscNET& D() { return dynamic_cast<TVURaDORFiscNET&>(ecf.ECF()); }
  // The frames received since the last look, as text.
  QStringList Quadros() {
    QStringList r;
    for (const QByteArray& q : sim.Quadros()) r << QString::fromLatin1(q);
    sim.LimparRegistro();
    return r;
  }
  // The printer answers the next frame with error Codigo.
  void Erro(int Codigo, const QString& Nome, const QByteArray& Trecho = QByteArray(), int Vezes = 1) {
    testsupport::FalhaSimulada f;
    f.tipo = testsupport::FalhaSimulada::Erro;
    f.Codigo = Codigo;
    f.Nome = Nome;
    f.Circunstancia = QStringLiteral("recusado");
    sim.Falhar(f, Trecho, Vezes);
  }

  testsupport::SimuladorECF sim{std::make_unique<testsupport::ProtocoloFiscNET>()};
  simuladorteste::LinhasDoSimulador linhas{sim};
  TVURaDORComponente ecf;
};

}  // namespace fiscnetteste
