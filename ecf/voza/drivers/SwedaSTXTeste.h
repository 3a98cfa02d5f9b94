#pragma once
// A Sweda STX printer component on the simulated printer: port COM7 is the
// simulator's pseudo-terminal, the retry question is off, commands follow
// one another without a pause.

#include "devices/VOZaDevice.h"
#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/drivers/SimuladorECFTeste.h"
#include "ecf/voza/drivers/VURaDORSwedaSTX.h"
#include "testsupport/SimuladorSwedaSTX.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QThread>

#include <gtest/gtest.h>

namespace swedateste {

class ImpressoraSwedaSTX : public ::testing::Test {
 protected:
  void SetUp() override {
    InstalarDriverSwedaSTX();
    DefinirPortaSerial(QStringLiteral("COM7"), sim.Dispositivo());
    ecf.SetModelo(ecfSwedaSTX);
    ecf.SetPorta(QStringLiteral("COM7"));
    ecf.SetTimeOut(1);
    // A pseudo-terminal opened again refuses the even parity it was left with.
    ecf.Device().SetParity(pNone);
    D().Retentar = false;
    D().IntervaloAposComando = 0;
    sim.Com([](testsupport::EstadoImpressora& e) {
      e.Aliquotas = {{1, 18, true, 0}, {2, 7, true, 0}, {3, 5, false, 0}};
      e.MeiosPagamento = {{1, QStringLiteral("Dinheiro"), false, 0, 0}, {2, QStringLiteral("Cartao"), true, 0, 0}};
      e.Gerenciais = {{1, QStringLiteral("Geral"), false, 0, 0}, {2, QStringLiteral("Identificacao"), false, 0, 3}};
      e.NaoFiscais = {{1, QStringLiteral("Sangria"), false, 0, 0}, {2, QStringLiteral("Suprimento"), false, 0, 0}};
    });
  }
  void TearDown() override {
    sim.LimparFalhas();
    if (ecf.Ativo()) ecf.Desativar();
  }
  void Ativar() {
    ecf.Ativar();
    sim.LimparRegistro();
  }
  // The acknowledge bytes the driver gave the blocks of the last command,
  // once Esperadas of them have reached the printer (or 5 s passed).
  QByteArray Confirmacoes(int Esperadas) {
    QDeadlineTimer limite(5000);
    for (;;) {
      const QByteArray c = sim.Com([this](auto&) { return proto->Confirmacoes; });
      if (c.size() >= Esperadas || limite.hasExpired()) return c;
      QThread::msleep(5);
    }
  }
  TVURaDORSwedaSTX& D() { return dynamic_cast<TVURaDORSwedaSTX&>(ecf.ECF()); }
  // The command texts received since the last look.
  QStringList Comandos() {
    QStringList r;
    for (const QByteArray& q : sim.Quadros()) r << QString::fromLatin1(testsupport::ProtocoloSwedaSTX::Texto(q));
    sim.LimparRegistro();
    return r;
  }
  void Armar(testsupport::FalhaSimulada::Tipo Tipo, int Codigo = 0, int N = 1, const QByteArray& Trecho = {},
             int Vezes = 1) {
    testsupport::FalhaSimulada f;
    f.tipo = Tipo;
    f.Codigo = Codigo;
    f.NumPedacos = N;
    sim.Falhar(f, Trecho, Vezes);
  }

  testsupport::ProtocoloSwedaSTX* proto = new testsupport::ProtocoloSwedaSTX;
  testsupport::SimuladorECF sim{std::unique_ptr<testsupport::ProtocoloECF>(proto)};
  simuladorteste::LinhasDoSimulador linhas{sim};
  TVURaDORComponente ecf;
};

}  // namespace swedateste

// Text lists read as text in the failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '"' << l.join(QStringLiteral("\" \"")).toStdString() << '"'; }
QT_END_NAMESPACE
