// A coupon on an EscECF printer of the fiscal printer component, wired as the
// program wires itself: the program's component maker, the model set to
// EscECF (the driver the program installs), a simulated EscECF printer on
// the serial port.  The sale goes as the till hands it to the component:
// open, an item by its tax rate, the subtotal, the payment by the method's
// name and the closing message.  A restart in the middle keeps the
// coupon's totals.

#include "app/UInstalarPrograma.h"
#include "devices/VOZaDevice.h"
#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/drivers/SimuladorECFTeste.h"
#include "ecf/voza/drivers/escecf/VURaDOREscECF.h"
#include "testsupport/SimuladorECF.h"
#include "testsupport/SimuladorEscECF.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testsupport::ProtocoloEscECF;

TEST(RoteiroEscECF, OCupomDaVendaSaiNaImpressoraEscECF) {
  InstalarPrograma();
  testsupport::SimuladorECF sim{std::make_unique<ProtocoloEscECF>()};
  simuladorteste::LinhasDoSimulador linhas{sim};
  sim.Com([](testsupport::EstadoImpressora& e) {
    e.Marca = QStringLiteral("SIMULADA");
    simuladorteste::EstadoDeVenda(e);
    e.GT = 100;
  });
  DefinirPortaSerial(QStringLiteral("COM9"), sim.Dispositivo());
  QTemporaryDir pasta;

  std::unique_ptr<TVURaDOR> v = CriarVURaDOR();
  auto* ecf = dynamic_cast<TVURaDORComponente*>(v.get());
  ASSERT_NE(ecf, nullptr);
  ecf->SetModelo(ecfEscECF);
  auto* escecf = dynamic_cast<TVURaDOREscECF*>(&ecf->ECF());
  ASSERT_NE(escecf, nullptr);
  simuladorteste::NaPortaDoSimulador(*ecf, QStringLiteral("COM9"));
  escecf->SetNomeArqMemoria(pasta.filePath(QStringLiteral("VURaDOREscECF001.txt")));
  ecf->Ativar();
  EXPECT_EQ(ecf->ECF().ModeloStr(), QStringLiteral("SIMULADA"));
  EXPECT_EQ(ecf->ECF().NumCupom(), QStringLiteral("000041"));
  sim.LimparRegistro();

  ecf->AbreCupom(QString(), QString(), QString(), false);
  ecf->VendeItem(QStringLiteral("1"), QStringLiteral("AGUA MINERAL"), QStringLiteral("18"), 2, 2.5, 0,
                 QStringLiteral("UN"), QStringLiteral("%"), QStringLiteral("D"), -1);
  ecf->SubtotalizaCupom(0, QByteArray());
  // The station restarts in the middle of the payment: the totals come from the file of the last answers.
  ecf->Desativar();
  ecf->Ativar();
  EXPECT_DOUBLE_EQ(5, ecf->ECF().Subtotal());
  const TVURaDORFormaPagamento* fpg = ecf->AchaFPGDescricao(QStringLiteral("DINHEIRO"), false, true, false);
  ASSERT_NE(fpg, nullptr);
  ecf->EfetuaPagamento(fpg->Indice, 5, QByteArray(), false, 0);
  ecf->FechaCupom("VOLTE SEMPRE", 0);

  // The document commands in order, without the register reads.
  QStringList comandos;
  for (const QByteArray& q : sim.Quadros()) {
    const QByteArray t = ProtocoloEscECF::Texto(q);
    if (!t.startsWith("26|")) comandos << QString::fromLatin1(t);
  }
  // The rate of 18% is the printer's index T01 (sent as the component resolved it).
  EXPECT_EQ((QStringList{"1||||", "2|001|AGUA MINERAL|T01|UN|2000|3|250|2|T|", "4|1|500|1||7|",
                         "5|0|1|VOLTE SEMPRE\r\n|"}),
            comandos)
      << comandos.join(QLatin1Char('/')).toStdString();
  EXPECT_EQ(escecf->RespostasComando().FieldByName(QStringLiteral("COO")).AsString(), QStringLiteral("000042"));
  const testsupport::EstadoImpressora e = sim.Estado();
  EXPECT_EQ(e.COO, 42);
  EXPECT_DOUBLE_EQ(e.GT, 105);
  EXPECT_EQ(e.Aberto, testsupport::DocumentoSimulado::Nenhum);
  EXPECT_TRUE(e.Impresso.contains("AGUA MINERAL"));
  ecf->Desativar();
}

}  // namespace
