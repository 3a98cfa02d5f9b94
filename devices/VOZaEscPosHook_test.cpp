// The USB hooks over fake vendor libraries built by the test build; each fake
// records the calls it receives and answers from the environment.
#include "devices/DeviceTestUtil.h"
#include "devices/VOZaEscPosHookElginDLL.h"
#include "devices/VOZaEscPosHookEpsonDLL.h"
#include "devices/VOZaPosPrinter.h"
#include "testsupport/FakeLibrary.h"
#include "testsupport/Golden.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

using devtest::H;
using testsupport::FakeLibrary;

namespace {

class Hooks : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    DefinirPastaBibliotecasHook(pasta.path());
    FakeLibrary::ClearCalls();
    FakeLibrary::ClearAnswers();
  }
  void TearDown() override {
    DefinirPastaBibliotecasHook(QString());
    FakeLibrary::ClearAnswers();
  }
  void ComElgin() { elgin = std::make_unique<FakeLibrary>(QStringLiteral(FAKE_HPRT_PRINTER), QStringLiteral("HprtPrinter.dll"), pasta.path()); }
  void ComEpson() {
    epson = std::make_unique<FakeLibrary>(QStringLiteral(FAKE_INTERFACE_EPSON), QStringLiteral("InterfaceEpsonNF.dll"), pasta.path());
  }

  QTemporaryDir pasta{FakeLibrary::ModeloPasta()};
  std::unique_ptr<FakeLibrary> elgin, epson;
};

TEST_F(Hooks, ElginAbreEscreveLeEFecha) {
  ComElgin();
  FakeLibrary::SetAnswer("PrtDirectIO_read", "\x12");
  {
    TElginUSBPrinter h;
    EXPECT_THROW(h.Open(QStringLiteral("USB")), EVOZaPosPrinterHook);  // not initialised
    h.Init();
    h.Open(QStringLiteral("USB:ELGIN"));
    EXPECT_EQ(QStringLiteral("USB"), h.Port());
    h.WriteData(H("1B 40"));
    EXPECT_BYTES_EQ(H("12"), h.ReadData(1, 100));
    h.Close();
    try {
      h.WriteData("x");
      ADD_FAILURE();
    } catch (const EVOZaPosPrinterHook& e) {
      EXPECT_EQ(QStringLiteral("Não conectado a impressora ELGIN"), e.Message());
    }
    h.Open(QStringLiteral("COM3"));
    EXPECT_EQ(QStringLiteral("COM3"), h.Port());
  }  // destruction closes and shuts down
  EXPECT_EQ((QStringList{QStringLiteral("PrtPrinterCreatorW(i7)"), QStringLiteral("PrtPortOpenW(handle, USB)"),
                         QStringLiteral("PrtDirectIO(1B40, 0)"), QStringLiteral("PrtDirectIO(, 1024)"),
                         QStringLiteral("PrtPortClose(handle)"), QStringLiteral("PrtPortOpenW(handle, COM3)"),
                         QStringLiteral("PrtPortClose(handle)")}),
            FakeLibrary::Calls());
}

TEST_F(Hooks, ElginErrosDaBiblioteca) {
  ComElgin();
  FakeLibrary::SetAnswer("PrtPrinterCreatorW", "7");
  TElginUSBPrinter h;
  try {
    h.Init();
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(QStringLiteral("Erro ao criar instância do Objeto da impressora ELGIN: 7"), e.Message());
  }
  EXPECT_FALSE(h.Initialized());
  FakeLibrary::SetAnswer("PrtPrinterCreatorW", "");
  FakeLibrary::SetAnswer("PrtPortOpenW", "3");
  h.Init();
  try {
    h.Open(QStringLiteral("USB"));
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(QStringLiteral("Erro ao Abrir porta USB da impressora ELGIN"), e.Message());
  }
  EXPECT_FALSE(h.Connected());
  EXPECT_TRUE(h.Port().isEmpty());
}

TEST_F(Hooks, EpsonRespondeStatusEIdentificacao) {
  ComEpson();
  TEpsonUSBPrinter h;
  h.Init();
  h.Open(QStringLiteral("USB"));
  struct {
    const char* pedido;
    const char* leStatus;
    const char* gaveta;
    QByteArray resposta;
  } const casos[] = {
      {"10 04 02", "0", "", H("40")},  {"10 04 02", "9", "", H("04")}, {"10 04 02", "32", "", H("20")},
      {"10 04 04", "5", "", H("04")},  {"10 04 04", "32", "", H("40")}, {"10 04 04", "9", "", H("00")},
      {"10 04 01", "", "2", H("04")},  {"10 04 01", "", "0", H("00")},
  };
  for (const auto& c : casos) {
    FakeLibrary::SetAnswer("Le_Status", c.leStatus);
    FakeLibrary::SetAnswer("Le_Status_Gaveta", c.gaveta);
    h.WriteData(H(c.pedido));
    EXPECT_BYTES_EQ(c.resposta, h.ReadData(1, 100)) << c.pedido << " " << c.leStatus;
    EXPECT_TRUE(h.ReadData(1, 100).isEmpty());  // answered once
  }
  h.WriteData(H("10 04"));
  EXPECT_TRUE(h.ReadData(1, 100).isEmpty());

  FakeLibrary::ClearCalls();
  h.WriteData(H("1D 49 42"));
  EXPECT_BYTES_EQ(QByteArray("_EPSON"), h.ReadData(0, 100));
  EXPECT_TRUE(FakeLibrary::Calls().isEmpty());
  FakeLibrary::SetAnswer("LeModelo", "TM-T20X   ");
  h.WriteData(H("1D 49 43"));
  EXPECT_BYTES_EQ(QByteArray("TM-T20X"), h.ReadData(0, 100));
  h.WriteData(H("1D 49 32"));
  EXPECT_BYTES_EQ(H("02"), h.ReadData(1, 100));

  h.WriteData(H("1B 40 'A'"));
  EXPECT_EQ(QStringLiteral("ComandoTX(1B4041, 3)"), testsupport::UltimaChamada(FakeLibrary::Calls()));
  FakeLibrary::SetAnswer("ComandoTX", "0");
  try {
    h.WriteData("A");
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(QStringLiteral("Erro ao Enviar Dados para porta USB da impressora EPSON"), e.Message());
  }
}

TEST_F(Hooks, FuncaoAusenteNaBiblioteca) {
  // The Elgin fake under the Epson name: IniciaPorta is missing.
  FakeLibrary errada(QStringLiteral(FAKE_HPRT_PRINTER), QStringLiteral("InterfaceEpsonNF.dll"), pasta.path());
  TEpsonUSBPrinter h;
  try {
    h.Init();
    ADD_FAILURE();
  } catch (const EVOZaPosPrinterHook& e) {
    EXPECT_EQ(QStringLiteral("Erro ao carregar a função: IniciaPorta na Biblioteca: InterfaceEpsonNF.dll"), e.Message());
  }
}

TEST_F(Hooks, ComponenteEscolheOHookPelaMarca) {
  {
    TVOZaPosPrinter pp;
    pp.SetPorta(QStringLiteral("USB"));
    try {
      pp.Ativar();
      ADD_FAILURE();
    } catch (const EPosPrinterException& e) {
      EXPECT_EQ(QStringLiteral("Nenhuma biblioteca de modo USB encontrada"), e.Message());
    }
  }
  ComElgin();
  ComEpson();
  {
    TVOZaPosPrinter pp;
    pp.SetPorta(QStringLiteral("USB"));
    pp.Ativar();
    ASSERT_NE(nullptr, pp.Hook());
    EXPECT_EQ(QStringLiteral("ELGIN"), pp.Hook()->BrandName());
    EXPECT_EQ(ppEscPosEpson, pp.Modelo());
  }
  {
    TVOZaPosPrinter pp;
    pp.SetPorta(QStringLiteral("USB:xyz"));
    try {
      pp.Ativar();
      ADD_FAILURE();
    } catch (const EPosPrinterException& e) {
      EXPECT_EQ(QStringLiteral("Marca XYZ, não tem suporte em modo USB"), e.Message());
    }
  }
  FakeLibrary::ClearCalls();
  TVOZaPosPrinter pp;
  pp.SetPorta(QStringLiteral("USB:EPSON"));
  pp.Ativar();
  EXPECT_EQ(QStringLiteral("EPSON"), pp.Hook()->BrandName());
  pp.Imprimir(QStringLiteral("<n>A</n>"));
  FakeLibrary::SetAnswer("Le_Status_Gaveta", "2");
  FakeLibrary::SetAnswer("Le_Status", "0");
  // drawer closed; cover: Le_Status 0 sets bit 6 (error); paper: Le_Status 0 sets nothing
  EXPECT_EQ(TVOZaPosPrinterStatus{stErro}.Bits(), pp.LerStatusImpressora().Bits());
  pp.Desativar();
  const QStringList chamadas = FakeLibrary::Calls();
  ASSERT_GE(chamadas.size(), 3);
  EXPECT_EQ(QStringLiteral("IniciaPorta(USB)"), chamadas[0]);
  EXPECT_EQ(QStringLiteral("ComandoTX(1B321B74021B2108411B2100, 12)"), chamadas[1]);
  EXPECT_EQ(QStringLiteral("FechaPorta()"), chamadas.last());
}

}  // namespace
