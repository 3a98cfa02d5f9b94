#pragma once
// A Daruma printer component on the simulated printer: port COM8 is the
// simulator's pseudo-terminal, the retry question is off, commands follow one
// another without a pause.  Each test chooses the family of its printer (the
// FS-345 family keeps quiet to the FS query: its activation takes a second).

#include "devices/VOZaDevice.h"
#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/drivers/SimuladorECFTeste.h"
#include "ecf/voza/drivers/daruma/VURaDORDaruma.h"
#include "testsupport/SimuladorECF.h"
#include "testsupport/SimuladorECFDaruma.h"

#include <gtest/gtest.h>

#include <memory>

namespace darumateste {

using Familia = testsupport::ProtocoloDaruma::Familia;

// The message of the error of class E that f raises ("<sem erro>" when none).
template <class E, class F>
QString MensagemDoErro(F&& f) {
  try {
    f();
  } catch (const E& e) {
    return e.Message();
  }
  return QStringLiteral("<sem erro>");
}

class ImpressoraDaruma : public ::testing::Test {
 protected:
  void TearDown() override {
    if (ecf && ecf->Ativo()) ecf->Desativar();
    ecf.reset();
    linhas.reset();
    sim.reset();
  }
  template <class F>
  void Ligar(Familia AFamilia, F&& Preparar, bool Ativar = true) {
    TearDown();
    sim = std::make_unique<testsupport::SimuladorECF>(std::make_unique<testsupport::ProtocoloDaruma>(AFamilia));
    linhas = std::make_unique<simuladorteste::LinhasDoSimulador>(*sim);
    sim->Com([&](testsupport::EstadoImpressora& e) {
      e.Versao = QStringLiteral("01.05.00");
      Preparar(e);
    });
    InstalarDriverDaruma();
    DefinirPortaSerial(QStringLiteral("COM8"), sim->Dispositivo());
    ecf = std::make_unique<TVURaDORComponente>();
    ecf->SetModelo(ecfDaruma);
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
  void Ligar(Familia AFamilia) {
    Ligar(AFamilia, [](testsupport::EstadoImpressora&) {});
  }
  TVURaDORDaruma& D() { return dynamic_cast<TVURaDORDaruma&>(ecf->ECF()); }
  // The commands received since the last look (frames without their check byte or CR),
  // without the printing-status polls.
  QList<QByteArray> Comandos() {
    QList<QByteArray> r;
    for (const QByteArray& q : sim->Quadros()) {
      const QByteArray c = testsupport::ProtocoloDaruma::Comando(q);
      if (c != QByteArray("\x1D\x06") && c != QByteArray("\x1D\xFF") && c != QByteArray("\x1D\x05")) r << c;
    }
    sim->LimparRegistro();
    return r;
  }
  void Falha(testsupport::FalhaSimulada::Tipo Tipo, int Codigo = 0, const QByteArray& Bytes = QByteArray(),
             const QByteArray& Trecho = QByteArray(), int Vezes = 1) {
    testsupport::FalhaSimulada f;
    f.tipo = Tipo;
    f.Bytes = Bytes;
    f.Codigo = Codigo;
    sim->Falhar(f, Trecho, Vezes);
  }
  void Registrador(const char* Nome, const QByteArray& Valor) {
    sim->Com([&](testsupport::EstadoImpressora& e) { e.Registradores[QLatin1String(Nome)] = Valor; });
  }

  std::unique_ptr<testsupport::SimuladorECF> sim;
  std::unique_ptr<simuladorteste::LinhasDoSimulador> linhas;
  std::unique_ptr<TVURaDORComponente> ecf;
};

}  // namespace darumateste
