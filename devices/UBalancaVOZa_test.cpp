// The scale singleton: configuration from the station settings, weighings on
// a pseudo-terminal playing a Toledo scale, the states and their messages,
// and the registered display that monitored answers keep up to date.
#include "devices/DeviceTestUtil.h"
#include "devices/EstacaoTeste.h"
#include "devices/UBalancaVOZa.h"
#include "devices/VOZaDeviceUtil.h"
#include "testsupport/PtyPair.h"

#include <gtest/gtest.h>

namespace {

// The "?" lets a test tell a written "0" from a box that was never written.
struct EditGravado : IEditBalanca {
  void SetText(const QString& t) override { texto = t; }
  QString texto = QStringLiteral("?");
};
struct LabelGravado : ILabelBalanca {
  void SetVisible(bool v) override { visivel = v; }
  void SetCaption(const QString& t) override { legenda = t; }
  bool visivel = false;
  QString legenda;
};

// A pseudo-terminal stands in for the scale and a station file for the settings. The component is
// shared by the whole process, so TearDown has to undo what a test left in it.
class Singleton : public ::testing::Test {
 protected:
  void Configurar(int modelo, const QString& porta) {
    // Released first: the assignment alone would build the new station while the old one still
    // existed.
    estacao.reset();
    estacao = std::make_unique<devtest::EstacaoTeste>("[BALANCA]\nModelo=" + QByteArray::number(modelo) +
                                                      "\nPorta=" + porta.toUtf8() + "\nBaud=4800\nParity=2\n");
    // true loads the settings just written into the component, which may still hold those of an
    // earlier test.
    bal = TBalancaVOZa::GetInstance(true);
  }
  void SetUp() override {
    // Pauses are noted in pausas instead of being waited out, so a test can check them.
    anterior = VOZaDeviceUtil::DefinirRelogio({[this](int ms) { pausas << ms; }, {}});
  }
  void TearDown() override {
    // Null when the test ended before Configurar obtained the instance.
    if (bal) {
      bal->Desconectar();
      // The displays are locals of the test body and are gone by now; the static state must not
      // keep pointing at them.
      bal->SetEdit(nullptr);
      bal->SetLabel(nullptr);
    }
    TBalancaVOZa::Componente().SetArqLOG(QString());
    TBalancaVOZa::DeleteInstance();
    // The replaced clock captures this fixture, so it must not stay in place after the fixture is
    // destroyed.
    VOZaDeviceUtil::DefinirRelogio(anterior);
  }

  testsupport::PtyPair pty;
  std::unique_ptr<devtest::EstacaoTeste> estacao;
  TBalancaVOZa* bal = nullptr;
  QList<int> pausas;
  VOZaDeviceUtil::TRelogioDispositivo anterior;
};

TEST_F(Singleton, ToledoLeEArredondaAQuatroCasas) {
  Configurar(2, pty.SlaveName());
  TVOZaBAL& comp = TBalancaVOZa::Componente();
  EXPECT_EQ(balToledo, comp.Modelo());
  EXPECT_EQ(4800, comp.Device().Baud());  // set after the model, which resets the line
  EXPECT_EQ(pEven, comp.Device().Parity());
  EXPECT_TRUE(comp.MonitorarBalanca());
  bal->Conectar();
  EXPECT_TRUE(comp.Ativo());
  // The reply is split into two literals because "\x021" would be read as one longer hexadecimal
  // escape, swallowing the first digit of the weight.
  pty.Answer("\x05", "\x02" "1.23456\x03");
  bal->LerPeso();
  EXPECT_EQ(tsOk, bal->GetSituacao());
  // 1.23456 rounds to 1.2346, which is 12346 in ten-thousandths.
  EXPECT_EQ(Currency::FromRaw(12346), bal->GetPeso());
  EXPECT_EQ(QStringLiteral("Leitura Ok."), bal->GetMensagem());
  EXPECT_EQ(QList<int>{200}, pausas);
  EXPECT_TRUE(comp.Ativo());
  EXPECT_TRUE(comp.TimerAtivo());  // monitoring is back on after the weighing
}

// No answer is prepared on the terminal, so the weighing ends with -9, which GetSituacao turns
// into its default state. The log must show the same -9 beside an empty answer.
TEST_F(Singleton, SilencioESemComunicacao) {
  Configurar(2, pty.SlaveName());
  QTemporaryDir dir;
  const QString log = dir.filePath(QStringLiteral("balanca.log"));
  TBalancaVOZa::Componente().SetArqLOG(log);
  bal->Conectar();
  bal->LerPeso();
  EXPECT_EQ(Currency(-9), bal->GetPeso());
  EXPECT_EQ(tsSemComunicacao, bal->GetSituacao());
  EXPECT_EQ(QStringLiteral("Sem comunicação com a Balança."), bal->GetMensagem());
  QFile f(log);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().contains("\r\n              UltimoPesoLido: -9 - Resposta:  - Protocolo: "));
}

// The frames are written without any LerPeso, so only monitoring can carry them to the box and the
// label.
TEST_F(Singleton, QuadroEnviadoPelaBalancaAtualizaAExibicao) {
  Configurar(2, pty.SlaveName());
  EditGravado edit;
  LabelGravado label;
  bal->SetEdit(&edit);
  bal->SetLabel(&label);
  bal->Conectar();
  pty.Write("\x02" "I\x03");  // unstable
  // The caption starts empty, so any text in it marks the arrival of the first reading.
  ASSERT_TRUE(devtest::AguardarEventos([&] { return !label.legenda.isEmpty(); }));
  EXPECT_EQ(QStringLiteral("0"), edit.texto);
  EXPECT_TRUE(label.visivel);
  EXPECT_EQ(QStringLiteral("Peso Instável."), label.legenda);
  // Six digits without a point count thousandths: 001234 is 1.234, shown with a decimal comma.
  pty.Write("\x02" "001234\x03");
  ASSERT_TRUE(devtest::AguardarEventos([&] { return edit.texto != QLatin1String("0"); }));
  EXPECT_EQ(QStringLiteral("1,234"), edit.texto);
  EXPECT_FALSE(label.visivel);
  EXPECT_EQ(QStringLiteral("Leitura Ok."), label.legenda);
  // The program sent nothing to the scale: both readings came unasked.
  EXPECT_TRUE(pty.Received().isEmpty());
  bal->SetEdit(nullptr);
  pty.Write("\x02" "002000\x03");
  // Waits on the weight, since the box no longer changes: 002000 has to reach GetPeso as 2 while
  // the old text stays.
  ASSERT_TRUE(devtest::AguardarEventos([&] { return bal->GetPeso() == Currency(2); }));
  EXPECT_EQ(QStringLiteral("1,234"), edit.texto);  // no longer registered
}

// Feeds AoLerPeso directly, without the terminal, to go through the whole mapping. -0.5 checks the
// truncation toward zero; -9, -3 and -4 check the default case.
TEST_F(Singleton, EstadosPeloUltimoPeso) {
  Configurar(2, pty.SlaveName());
  struct {
    double peso;
    TTipoSituacao st;
  } casos[] = {{1.5, tsOk},          {0, tsSemProduto},       {-0.5, tsSemProduto}, {-1, tsPesoInstavel},
               {-2, tsPesoNegativo}, {-10, tsSobrePeso},      {-9, tsSemComunicacao}, {-3, tsSemComunicacao},
               {-4, tsSemComunicacao}};
  for (const auto& c : casos) {
    bal->AoLerPeso(c.peso, QByteArray());
    EXPECT_EQ(c.st, bal->GetSituacao()) << c.peso;
  }
  // Model 0 is balNenhum, for which Conectar returns without activating anything.
  Configurar(0, pty.SlaveName());
  bal->AoLerPeso(1.5, QByteArray());
  bal->Conectar();  // no model: only the weight is cleared
  EXPECT_FALSE(TBalancaVOZa::Componente().Ativo());
  EXPECT_EQ(Currency(), bal->GetPeso());
  // Even a positive weight does not read as Ok here, because the model is checked before the
  // weight.
  bal->AoLerPeso(1.5, QByteArray());
  EXPECT_EQ(tsNaoConfigurado, bal->GetSituacao());
  EXPECT_EQ(QStringLiteral("Balança não configurada."), bal->GetMensagem());
}

// The generic model reads a window of characters no setting gives: chosen
// without one, the scale says it is not configured, never "no product".
TEST_F(Singleton, GenericaSemJanelaNaoEstaConfigurada) {
  Configurar(16, pty.SlaveName());
  bal->AoLerPeso(0, QByteArray());
  EXPECT_EQ(tsNaoConfigurado, bal->GetSituacao());
  EXPECT_EQ(QStringLiteral("Balança não configurada."), bal->GetMensagem());
  // With a window set, the same zero weight now means that there is no product.
  TBalancaVOZa::Componente().SetPosIni(3);
  TBalancaVOZa::Componente().SetPosFim(5);
  EXPECT_EQ(tsSemProduto, bal->GetSituacao());
  // The component outlives this test, so a window left in it would reach the tests that follow.
  TBalancaVOZa::Componente().SetPosIni(0);
  TBalancaVOZa::Componente().SetPosFim(0);
}

// One rule for the unit of a weighed product, on every screen and file.
TEST(UnidadeBalanca, KGEmQualquerCaixaESemBrancos) {
  for (const char* un : {"KG", "kg", "Kg", " KG ", "kG\t"}) EXPECT_TRUE(UnidadeDePeso(QString::fromLatin1(un))) << un;
  // Only the blanks around the unit are dropped; one inside it, or an extra letter, makes it
  // another unit.
  for (const char* un : {"UN", "KGS", "K G", "", "G"}) EXPECT_FALSE(UnidadeDePeso(QString::fromLatin1(un))) << un;
}

// The port does not exist, so connecting and weighing both fail, and each message must begin with
// the method that raised it. The public constructor raises its own text without a prefix.
TEST_F(Singleton, ErrosComOPrefixoDoMetodo) {
  Configurar(2, QStringLiteral("/dev/ttyNaoExiste9"));
  try {
    bal->Conectar();
    ADD_FAILURE() << "connected to a missing port";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("TBalancaVOZa.Conectar: "))) << e.Message().toStdString();
  }
  try {
    bal->LerPeso();
    ADD_FAILURE() << "weighed on a missing port";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("TBalancaVOZa.LerPeso: "))) << e.Message().toStdString();
  }
  try {
    TBalancaVOZa direto;
    ADD_FAILURE() << "created directly";
  } catch (const Exception& e) {
    EXPECT_EQ(QStringLiteral("Para obter um TBalancaVOZa invoque o método GetIntance"), e.Message());
  }
}

}  // namespace
