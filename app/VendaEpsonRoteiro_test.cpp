// A coupon on an Epson printer (ECF/impressora 5) wired as the program wires
// itself: the station's printer made by the program's fiscal-printer
// factory, on the fiscal printer component with its Epson driver, speaking
// to a simulated Epson printer on the station's serial port COM(porta + 1).
// The sale goes as the sale screen hands it to the printer: open, an item
// with its tax code, the payment and the closing message.

#include "app/CupomECFRoteiroTeste.h"
#include "app/UInstalarPrograma.h"
#include "devices/EstacaoTeste.h"
#include "devices/VOZaDevice.h"
#include "ecf/UInterfaceECF.h"
#include "ecf/voza/drivers/SimuladorECFTeste.h"
#include "testsupport/SimuladorEpson.h"

#include <gtest/gtest.h>

namespace {

using testsupport::DocumentoSimulado;

class RoteiroEpson : public ::testing::Test {
 protected:
  void SetUp() override {
    InstalarPrograma();
    DefinirPortaSerial(QStringLiteral("COM7"), sim.Dispositivo());
    sim.Com([](testsupport::EstadoImpressora& e) {
      e.Modelo = QStringLiteral("TM-T81 FBII");
      e.Versao = QStringLiteral("01.07.00");
      simuladorteste::EstadoDeVenda(e);
      e.CCF = 20;
      e.GT = 1000;
    });
  }

  testsupport::SimuladorECF sim{std::make_unique<testsupport::ProtocoloEpson>()};
  simuladorteste::LinhasDoSimulador linhas{sim};
  // porta 6 is COM7; 38400 baud, no parity, DTR/DSR.
  devtest::EstacaoTeste estacao{"[ECF]\nimpressora=5\nporta=6\nbaud=38400\nparity=0\nhandShake=3\n"};
};

TEST_F(RoteiroEpson, OCupomDaVendaSaiNaImpressoraDaEstacao) {
  QString motivo;
  std::unique_ptr<TAbstractECF> ecf = CriarECF(5, &motivo);
  ASSERT_TRUE(ecf) << motivo.toStdString();
  EXPECT_EQ(QStringLiteral("Epson"), ecf->GetNome());
  EXPECT_EQ(41, ecf->GetCOOAtual());
  sim.LimparRegistro();

  roteiroecf::VendeCupomDeAgua(*ecf);
  if (HasFatalFailure()) return;

  // The printer's document commands in order, without the reads between them.
  static const QSet<QByteArray> kLeituras = {"0001", "0402", "0502", "0507", "0542", "050D", "0810", "0901", "0902",
                                             "0903", "0906", "0907", "0908", "080A", "0A03", "0A0A"};
  QStringList comandos;
  for (const QByteArray& q : sim.Quadros()) {
    const QByteArray c = testsupport::ProtocoloEpson::Texto(q);
    if (!kLeituras.contains(c.left(4))) comandos << QString::fromLatin1(c);
  }
  // The rate of 18% is the printer's index T01; Dinheiro is payment method 1.
  EXPECT_EQ((QStringList{"0A01|0000||", "0A02|0000|1|AGUA MINERAL|2000|UN|250|T01", "0A05|0000|1|500||",
                         "0A22|0000|VOLTE SEMPRE|||||||", "0A06|0001"}),
            comandos) << comandos.join(QLatin1Char('/')).toStdString();
  const testsupport::EstadoImpressora e = sim.Estado();
  EXPECT_EQ(DocumentoSimulado::Nenhum, e.Aberto);
  // The counters the sale screen records with the movement come from the printer.
  EXPECT_EQ(42, ecf->GetCOOAtual());
  EXPECT_EQ(21, ecf->GetCCF());
  EXPECT_EQ(Currency::FromDoubleHalfEven(1005), ecf->GetGT());
}

}  // namespace
