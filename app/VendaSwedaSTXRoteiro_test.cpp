// A coupon on a Sweda printer (ECF/impressora 4) wired as the program wires
// itself: the station's printer made by the program's fiscal-printer
// factory, on the fiscal printer component with its STX driver, speaking to
// a simulated Sweda printer on the station's serial port COM(porta + 1).
// The sale goes as the sale screen hands it to the printer: open, an item
// with its tax code, the payment and the closing message.

#include "app/CupomECFRoteiroTeste.h"
#include "app/UInstalarPrograma.h"
#include "devices/EstacaoTeste.h"
#include "devices/VOZaDevice.h"
#include "ecf/UInterfaceECF.h"
#include "ecf/voza/drivers/SimuladorECFTeste.h"
#include "testsupport/SimuladorSwedaSTX.h"

#include <gtest/gtest.h>

namespace {

using testsupport::DocumentoSimulado;

class RoteiroSwedaSTX : public ::testing::Test {
 protected:
  void SetUp() override {
    InstalarPrograma();
    DefinirPortaSerial(QStringLiteral("COM7"), sim.Dispositivo());
    sim.Com([](testsupport::EstadoImpressora& e) {
      e.Modelo = QStringLiteral("IF ST2500");
      e.Versao = QStringLiteral("01.00.05");
      simuladorteste::EstadoDeVenda(e);
      e.CCF = 20;
      e.GT = 1000;
    });
  }

  testsupport::SimuladorECF sim{std::make_unique<testsupport::ProtocoloSwedaSTX>()};
  simuladorteste::LinhasDoSimulador linhas{sim};
  // porta 6 is COM7; 9600 baud, no parity, DTR/DSR.
  devtest::EstacaoTeste estacao{"[ECF]\nimpressora=4\nporta=6\nbaud=9600\nparity=0\nhandShake=3\n"};
};

TEST_F(RoteiroSwedaSTX, OCupomDaVendaSaiNaImpressoraDaEstacao) {
  QString motivo;
  std::unique_ptr<TAbstractECF> ecf = CriarECF(4, &motivo);
  ASSERT_TRUE(ecf) << motivo.toStdString();
  EXPECT_EQ(QStringLiteral("Sweda"), ecf->GetNome());
  EXPECT_EQ(41, ecf->GetCOOAtual());
  sim.LimparRegistro();

  roteiroecf::VendeCupomDeAgua(*ecf);
  if (HasFatalFailure()) return;

  // The printer's commands in order, without the register reads and status polls between them.
  QStringList comandos;
  for (const QByteArray& q : sim.Quadros()) {
    const QString c = QString::fromLatin1(testsupport::ProtocoloSwedaSTX::Texto(q));
    if (!c.startsWith(QLatin1String("34"))) comandos << c;
  }
  // The printer layer gives the subtotal once for the coupon and once before each payment.
  EXPECT_EQ((QStringList{"01", "02|2,000|1|2,50|UN|T18,00%|AGUA MINERAL|T", "64", "64", "06|01|5,00|",
                         "07|VOLTE SEMPRE\n"}),
            comandos)
      << comandos.join(QLatin1Char('/')).toStdString();
  const testsupport::EstadoImpressora e = sim.Estado();
  EXPECT_EQ(DocumentoSimulado::Nenhum, e.Aberto);
  // The counters the sale screen records with the movement come from the printer.
  EXPECT_EQ(42, ecf->GetCOOAtual());
  EXPECT_EQ(21, ecf->GetCCF());
  EXPECT_EQ(Currency::FromDoubleHalfEven(1005), ecf->GetGT());
}

}  // namespace
