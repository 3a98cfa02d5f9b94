// A coupon on a Bematech printer of the fiscal printer component, wired as
// the program wires itself: the program's component maker, the model set to
// Bematech (the driver the program installs), the simulated printer of the
// extended protocol on the serial port.  The sale goes as the till hands it
// to the component: open, an item by its tax rate, the subtotal, the payment
// by the method's name and the closing message.

#include "app/UInstalarPrograma.h"
#include "devices/VOZaDevice.h"
#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/drivers/SimuladorECFTeste.h"
#include "ecf/voza/drivers/bematech/VURaDORBematech.h"
#include "testsupport/SimuladorECF.h"
#include "testsupport/SimuladorECFBematech.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ProtocoloBematech;

TEST(RoteiroBematech, OCupomDaVendaSaiNaImpressoraBematech) {
  InstalarPrograma();
  testsupport::SimuladorECF sim{std::make_unique<ProtocoloBematech>(true)};
  simuladorteste::LinhasDoSimulador linhas{sim};
  sim.Com([](testsupport::EstadoImpressora& e) {
    e.COO = 41;
    e.Aliquotas = {{1, 18, true, 0}, {2, 7, true, 0}};
    e.Registradores[QStringLiteral("29")] = QByteArray(2, '\0');
    QByteArray r49(620, ' ');
    r49.replace(0, 16, QByteArray("Dinheiro").leftJustified(16, ' '));
    r49.replace(16, 16, QByteArray("Cartao").leftJustified(16, ' '));
    r49[601] = 'U';
    e.Registradores[QStringLiteral("49")] = r49;
  });
  DefinirPortaSerial(QStringLiteral("COM9"), sim.Dispositivo());

  std::unique_ptr<TVURaDOR> v = CriarVURaDOR();
  auto* ecf = dynamic_cast<TVURaDORComponente*>(v.get());
  ASSERT_NE(ecf, nullptr);
  ecf->SetModelo(ecfBematech);
  ASSERT_NE(dynamic_cast<TVURaDORBematech*>(&ecf->ECF()), nullptr);
  simuladorteste::NaPortaDoSimulador(*ecf, QStringLiteral("COM9"));
  ecf->Ativar();
  EXPECT_EQ(ecf->ECF().NumCupom(), QStringLiteral("000041"));
  sim.LimparRegistro();

  ecf->AbreCupom(QString(), QString(), QString(), false);
  ecf->VendeItem(QStringLiteral("1"), QStringLiteral("AGUA MINERAL"), QStringLiteral("18"), 2, 2.5, 0,
                 QStringLiteral("UN"), QStringLiteral("%"), QStringLiteral("D"), -1);
  ecf->SubtotalizaCupom(0, QByteArray());
  const TVURaDORFormaPagamento* fpg = ecf->AchaFPGDescricao(QStringLiteral("DINHEIRO"), false, true, false);
  ASSERT_NE(fpg, nullptr);
  ecf->EfetuaPagamento(fpg->Indice, 5, QByteArray(), false, 0);
  ecf->FechaCupom("VOLTE SEMPRE", 0);

  // The document commands in order, without the register reads and the status polls.
  QList<QByteArray> comandos;
  for (const QByteArray& q : sim.Quadros()) {
    const QByteArray c = ProtocoloBematech::Comando(q);
    if (!c.startsWith('#') && c != QByteArray(1, char(19)) && c != QByteArray(1, char(0x1A)) && c != "W" &&
        c != QByteArray(1, char(0x1E)))
      comandos << c;
  }
  ASSERT_EQ(comandos.size(), 5) << comandos.join('|').toHex().toStdString();
  EXPECT_EQ(comandos[0], QByteArray(1, '\0'));
  EXPECT_EQ(comandos[1], "?01" + QByteArray("000002500") + "0002000" + QByteArray(20, '0') + "01" +
                             QByteArray(20, '0') + "UN" + "1" + QByteArray(1, '\0') + "AGUA MINERAL" +
                             QByteArray(1, '\0'));
  EXPECT_EQ(comandos[2], " a" + QByteArray(14, '0'));
  EXPECT_EQ(comandos[3], "H01" + QByteArray("00000000000500"));
  EXPECT_TRUE(comandos[4].startsWith("\x22VOLTE SEMPRE")) << comandos[4].toStdString();
  const testsupport::EstadoImpressora e = sim.Estado();
  EXPECT_EQ(e.COO, 42);
  EXPECT_EQ(e.Aberto, testsupport::DocumentoSimulado::Nenhum);
  ecf->Desativar();
}

}  // namespace
