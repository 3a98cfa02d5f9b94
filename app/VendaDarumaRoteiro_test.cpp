// A coupon on a Daruma printer of the fiscal printer component, wired as the
// program wires itself: the program's component maker, the model set to
// Daruma (the driver the program installs), a simulated Daruma printer with
// tape memory on the serial port.  The sale goes as the till hands it to the
// component: open, an item by its tax rate, the subtotal, the payment by the
// method's name and the closing message.

#include "app/UInstalarPrograma.h"
#include "devices/VOZaDevice.h"
#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/drivers/SimuladorECFTeste.h"
#include "ecf/voza/drivers/daruma/VURaDORDaruma.h"
#include "testsupport/SimuladorECF.h"
#include "testsupport/SimuladorECFDaruma.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ProtocoloDaruma;

TEST(RoteiroDaruma, OCupomDaVendaSaiNaImpressoraDaruma) {
  InstalarPrograma();
  testsupport::SimuladorECF sim{std::make_unique<ProtocoloDaruma>(ProtocoloDaruma::Familia::MFD)};
  simuladorteste::LinhasDoSimulador linhas{sim};
  sim.Com([](testsupport::EstadoImpressora& e) {
    simuladorteste::EstadoDeVenda(e);
    e.GT = 100;
  });
  DefinirPortaSerial(QStringLiteral("COM9"), sim.Dispositivo());

  std::unique_ptr<TVURaDOR> v = CriarVURaDOR();
  auto* ecf = dynamic_cast<TVURaDORComponente*>(v.get());
  ASSERT_NE(ecf, nullptr);
  ecf->SetModelo(ecfDaruma);
  auto* daruma = dynamic_cast<TVURaDORDaruma*>(&ecf->ECF());
  ASSERT_NE(daruma, nullptr);
  simuladorteste::NaPortaDoSimulador(*ecf, QStringLiteral("COM9"));
  ecf->Ativar();
  EXPECT_EQ(ecf->ECF().SubModeloECF(), QStringLiteral("MACH3"));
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

  // The document commands in order, without the register reads and the printing-status polls.
  QList<QByteArray> comandos;
  for (const QByteArray& q : sim.Quadros()) {
    const QByteArray c = ProtocoloDaruma::Comando(q);
    if (!c.startsWith("\x1C\x52") && !c.startsWith('\x1D')) comandos << c;
  }
  ASSERT_EQ(comandos.size(), 5) << comandos.join('|').toHex().toStdString();
  EXPECT_EQ(comandos[0], QByteArray("\x1C\x46\xC8\xFF\xFF\xFF"));
  EXPECT_EQ(comandos[1], "\x1C\x46\xCF" "01" "0002000" "00000250" + QByteArray(12, '0') + "18" +
                             QByteArray("1").leftJustified(14, ' ') + "UN " + "T" + "AGUA MINERAL\xFF");
  EXPECT_EQ(comandos[2], "\x1C\x46\xCE" "1" + QByteArray(12, '0'));
  EXPECT_EQ(comandos[3], "\x1C\x46\xD1" "01" "000000000500\xFF");
  EXPECT_TRUE(comandos[4].startsWith("\x1C\x46\xD2\x30" "VOLTE SEMPRE")) << comandos[4].toStdString();
  EXPECT_TRUE(comandos[4].endsWith('\xFF'));
  EXPECT_EQ(daruma->RespostasComando().FieldByName(QStringLiteral("COO")).AsString(), QStringLiteral("000042"));
  const testsupport::EstadoImpressora e = sim.Estado();
  EXPECT_EQ(e.COO, 42);
  EXPECT_DOUBLE_EQ(e.GT, 105);
  EXPECT_EQ(e.Aberto, testsupport::DocumentoSimulado::Nenhum);
  EXPECT_TRUE(e.Impresso.contains("AGUA MINERAL"));
  ecf->Desativar();
}

}  // namespace
