#pragma once
// An EscECF printer component on the simulated printer: port COM8 is the
// simulator's pseudo-terminal, the retry question is off, commands follow
// one another without a pause, the file of the last answers in a folder of
// the test's own.

#include "devices/VOZaDevice.h"
#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/drivers/SimuladorECFTeste.h"
#include "ecf/voza/drivers/escecf/VURaDOREscECF.h"
#include "testsupport/SimuladorEscECF.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace escecfteste {

class ImpressoraEscECF : public ::testing::Test {
 protected:
  void SetUp() override {
    InstalarDriverEscECF();
    DefinirPortaSerial(QStringLiteral("COM8"), sim.Dispositivo());
    ecf.SetModelo(ecfEscECF);
    ecf.SetPorta(QStringLiteral("COM8"));
    ecf.SetTimeOut(1);
    ecf.Device().SetParity(pNone);
    D().Retentar = false;
    D().IntervaloAposComando = 0;
    D().SetNomeArqMemoria(pasta.filePath(QStringLiteral("memoria.txt")));
    sim.Com([](testsupport::EstadoImpressora& e) {
      e.Marca = QStringLiteral("SIMULADA");
      e.Modelo = QStringLiteral("ESC-1");
      e.COO = 41;
      e.Aliquotas = {{1, 18, true, 0}, {2, 7, true, 0}};
      e.MeiosPagamento = {{1, QStringLiteral("Dinheiro"), false, 0, 0}, {2, QStringLiteral("Cartao"), true, 0, 0}};
      e.Gerenciais = {{1, QStringLiteral("Geral"), false, 0, 0}};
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
  TVURaDOREscECF& D() { return dynamic_cast<TVURaDOREscECF&>(ecf.ECF()); }
  // The commands received since the last look, as "code|param|...|", the register reads left out when asked.
  QStringList Comandos(bool SemLeituras = false) {
    QStringList r;
    for (const QByteArray& q : sim.Quadros()) {
      const QByteArray t = testsupport::ProtocoloEscECF::Texto(q);
      if (!SemLeituras || !t.startsWith("26|")) r << QString::fromLatin1(t);
    }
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
  // The register a test gives the printer ("a|b|c|").
  void Registrador(const char* Nome, const QByteArray& Valor) {
    sim.Com([&](testsupport::EstadoImpressora& e) { e.Registradores[QLatin1String(Nome)] = Valor; });
  }

  QTemporaryDir pasta;
  testsupport::ProtocoloEscECF* proto = new testsupport::ProtocoloEscECF;
  testsupport::SimuladorECF sim{std::unique_ptr<testsupport::ProtocoloECF>(proto)};
  simuladorteste::LinhasDoSimulador linhas{sim};
  TVURaDORComponente ecf;
};

}  // namespace escecfteste
