#pragma once
// An Epson printer component on the simulated printer: port COM7 is the
// simulator's pseudo-terminal, the retry question is off, commands follow
// one another without a pause.

#include "devices/VOZaDevice.h"
#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/drivers/SimuladorECFTeste.h"
#include "ecf/voza/drivers/epson/VURaDOREpson.h"
#include "testsupport/SimuladorEpson.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QThread>

#include <gtest/gtest.h>

namespace epsonteste {

class ImpressoraEpson : public ::testing::Test {
 protected:
  void SetUp() override {
    InstalarDriverEpson();
    ZeraTagsFormatacaoEpson();
    DefinirPortaSerial(QStringLiteral("COM7"), sim.Dispositivo());
    ecf.SetModelo(ecfEpson);
    ecf.SetPorta(QStringLiteral("COM7"));
    ecf.SetTimeOut(1);
    ecf.Device().SetParity(pNone);
    D().Retentar = false;
    D().IntervaloAposComando = 0;
    D().PausaReativarDLL = 10;
    sim.Com([](testsupport::EstadoImpressora& e) {
      e.Modelo = QStringLiteral("TM-T81 FBII");
      e.Aliquotas = {{1, 18, true, 0}, {2, 7, true, 0}, {3, 5, false, 0}};
      e.MeiosPagamento = {{1, QStringLiteral("Dinheiro"), false, 0, 0}, {2, QStringLiteral("Cartao"), true, 0, 0}};
      e.Gerenciais = {{1, QStringLiteral("Geral"), false, 0, 0}, {2, QStringLiteral("Identificacao"), false, 0, 3}};
      e.NaoFiscais = {{1, QStringLiteral("Sangria"), false, 0, 0}, {2, QStringLiteral("FUNDO DE TROCO"), false, 0, 0}};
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
  TVURaDOREpson& D() { return dynamic_cast<TVURaDOREpson&>(ecf.ECF()); }
  // The commands received since the last look, as "CODE|EXT|param...".
  QStringList Comandos() {
    QStringList r;
    for (const QByteArray& q : sim.Quadros()) r << QString::fromLatin1(testsupport::ProtocoloEpson::Texto(q));
    sim.LimparRegistro();
    return r;
  }
  // The acknowledge bytes the driver gave the answers of the last command,
  // once Esperadas of them reached the printer (or 5 s passed).
  QByteArray Confirmacoes(int Esperadas) {
    QDeadlineTimer limite(5000);
    for (;;) {
      const QByteArray c = sim.Com([this](auto&) { return proto->Confirmacoes; });
      if (c.size() >= Esperadas || limite.hasExpired()) return c;
      QThread::msleep(5);
    }
  }
  void Armar(testsupport::FalhaSimulada::Tipo Tipo, int Codigo = 0, int N = 1, const QByteArray& Trecho = {},
             int Vezes = 1, const QByteArray& Bytes = {}) {
    testsupport::FalhaSimulada f;
    f.tipo = Tipo;
    f.Codigo = Codigo;
    f.NumPedacos = N;
    f.Bytes = Bytes;
    sim.Falhar(f, Trecho, Vezes);
  }
  // A command code as the frames carry it, for the fault's match.
  static QByteArray Codigo(const char* Hex) { return testsupport::ProtocoloEpson::Escape(QByteArray::fromHex(Hex)); }

  testsupport::ProtocoloEpson* proto = new testsupport::ProtocoloEpson;
  testsupport::SimuladorECF sim{std::unique_ptr<testsupport::ProtocoloECF>(proto)};
  simuladorteste::LinhasDoSimulador linhas{sim};
  TVURaDORComponente ecf;
};

}  // namespace epsonteste
