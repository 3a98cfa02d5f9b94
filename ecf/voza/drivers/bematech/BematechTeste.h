#pragma once
// A Bematech printer component on the simulated printer: port COM8 is the
// simulator's pseudo-terminal, the retry question is off, commands follow one
// another without a pause.  Each test chooses the protocol of its printer.

#include "devices/VOZaDevice.h"
#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/drivers/SimuladorECFTeste.h"
#include "ecf/voza/drivers/bematech/VURaDORBematech.h"
#include "testsupport/SimuladorECF.h"
#include "testsupport/SimuladorECFBematech.h"

#include <gtest/gtest.h>

#include <memory>

namespace bematechteste {

// The message of the exception of class E the call raises ("<sem erro>" when none).
template <class E, class F>
QString MensagemDoErroBema(F&& f) {
  try {
    f();
  } catch (const E& e) {
    return e.Message();
  }
  return QStringLiteral("<sem erro>");
}

class ImpressoraBematech : public ::testing::Test {
 protected:
  void TearDown() override {
    if (ecf && ecf->Ativo()) ecf->Desativar();
    ecf.reset();
    linhas.reset();
    sim.reset();
  }
  // A new printer of that protocol (MFD: a thermal MFD model); the state is set
  // up by Preparar before the component starts.
  template <class F>
  void Ligar(bool Estendido, bool MFD, F&& Preparar, bool Ativar = true) {
    TearDown();
    sim = std::make_unique<testsupport::SimuladorECF>(std::make_unique<testsupport::ProtocoloBematech>(Estendido));
    linhas = std::make_unique<simuladorteste::LinhasDoSimulador>(*sim);
    sim->Com([&](testsupport::EstadoImpressora& e) {
      e.Versao = QStringLiteral("01.03.00");
      if (MFD) e.Registradores[QStringLiteral("60")] = QByteArray("BEMATECH      MP-4000 TH FI     ECF-IF  ").leftJustified(42, ' ');
      Preparar(e);
    });
    InstalarDriverBematech();
    DefinirPortaSerial(QStringLiteral("COM8"), sim->Dispositivo());
    ecf = std::make_unique<TVURaDORComponente>();
    ecf->SetModelo(ecfBematech);
    ecf->SetPorta(QStringLiteral("COM8"));
    ecf->SetTimeOut(1);
    ecf->Device().SetParity(pNone);
    D().Retentar = false;
    D().IntervaloAposComando = 0;
    if (Ativar) {
      ecf->Ativar();
      sim->LimparRegistro();
    }
  }
  void Ligar(bool Estendido, bool MFD = false) {
    Ligar(Estendido, MFD, [](testsupport::EstadoImpressora&) {});
  }
  TVURaDORBematech& D() { return dynamic_cast<TVURaDORBematech&>(ecf->ECF()); }
  // The commands received since the last look (each frame's block without its prefix).
  QList<QByteArray> Comandos() {
    QList<QByteArray> r;
    for (const QByteArray& q : sim->Quadros()) r << testsupport::ProtocoloBematech::Comando(q);
    sim->LimparRegistro();
    return r;
  }
  void Falha(testsupport::FalhaSimulada::Tipo Tipo, const QByteArray& Bytes = QByteArray(),
             const QByteArray& Trecho = QByteArray(), int Vezes = 1, int Codigo = 0) {
    testsupport::FalhaSimulada f;
    f.tipo = Tipo;
    f.Bytes = Bytes;
    f.Codigo = Codigo;
    sim->Falhar(f, Trecho, Vezes);
  }

  std::unique_ptr<testsupport::SimuladorECF> sim;
  std::unique_ptr<simuladorteste::LinhasDoSimulador> linhas;
  std::unique_ptr<TVURaDORComponente> ecf;
};

}  // namespace bematechteste
