// The SAT of the station made from its settings: the station file and the
// settings table of the private database, the device on the fake library.
#include "sat/uSatFactory.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "sat/uConfigSAT.h"
#include "sat/uSat.h"
#include "sat/uSatVOZa.h"
#include "shell/UConfig.h"
#include "testsupport/FakeLibrary.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::FakeLibrary;

namespace {

// Gives each test an empty settings table, a station file in a temporary folder, a fake SAT
// library and no instance left from the test before.
class SatFactoryTest : public testsupport::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_TRUE(pasta.isValid());
    ArquivoEmpresa = QDir(pasta.path()).filePath(QStringLiteral("TARV Loja.cfg"));
    CodigoSistema = 4242;
    QSqlDatabase c = connection();
    testsupport::Exec(c, QStringLiteral("CREATE TABLE IF NOT EXISTS configuracoes (grupo VARCHAR(50) NOT NULL, "
                                        "chave VARCHAR(50) NOT NULL, valor TEXT, PRIMARY KEY (grupo, chave))"));
    testsupport::Exec(c, QStringLiteral("DELETE FROM configuracoes"));
    testsupport::Exec(c, QStringLiteral("COMMIT"));
    // The instances are dropped only after the station file path and the table are in place, so
    // that the next GetInstance loads these and not the values of an earlier test.
    TConfigIni::DeleteInstance();
    TConfigSATBlo::DeleteInstance();
    TSatVOZa::DeleteInstance();
    FakeLibrary::ClearAnswers();
    FakeLibrary::ClearCalls();
    lib = std::make_unique<FakeLibrary>(QStringLiteral(FAKE_SAT_LIB), QStringLiteral("libsat.so"));
    ASSERT_TRUE(lib->Ok());
    // Return code 08000 for the query, so that starting the SAT meets a device that answers.
    FakeLibrary::SetAnswer("ConsultarSAT", "{sessao}|08000|SAT em operacao|");
    Empresa = TEmpresa();
    // This CNPJ is also the key looked up in the CNPJEmitentes setting further down.
    Empresa.CNPJ = QStringLiteral("11222333000181");
  }
  // Runs before the members are destroyed, so the SAT instance goes while the fake library and the
  // temporary folder still exist.
  void TearDown() override {
    TSatVOZa::DeleteInstance();
    TConfigSATBlo::DeleteInstance();
    TConfigIni::DeleteInstance();
    ArquivoEmpresa.clear();
    Empresa = TEmpresa();
    FakeLibrary::ClearAnswers();
  }
  // A reference into the shared settings object: what a test sets here is what GetTSat reads, with
  // no saving in between.
  uConfigSAT::TSatConfig& Cfg() { return TConfigSATBlo::GetInstance(connection()).Sat(); }
  // The least a test needs to reach the device: equipment 1, the path of the fake library, and the
  // archive inside the temporary folder.
  void Equipamento1() {
    Cfg().SetEquipamentoSAT(1);
    Cfg().SetNomeDLL(lib->Path());
    Cfg().SetDiretorioXML(pasta.path() + QStringLiteral("/"));
  }

  QTemporaryDir pasta;
  std::unique_ptr<FakeLibrary> lib;
};

// With nothing stored the equipment number is 0: the factory returns null, makes no instance and
// never calls the library.
TEST_F(SatFactoryTest, EstacaoNovaNaoTemSAT) {
  EXPECT_EQ(nullptr, TSatFactory::GetTSat(connection()));
  EXPECT_TRUE(TSat::InstanceIsNull());
  EXPECT_TRUE(FakeLibrary::Calls().isEmpty());
}

TEST_F(SatFactoryTest, UmaVersaoDoLayoutQueNaoEhNumeroNaoSobeEDizOCampo) {
  Equipamento1();
  // (Vazia, a versão é a do leiaute inicial do componente.)
  Cfg().SetversaoDadosEnt(QStringLiteral("zero oito"));
  try {
    TSatFactory::GetTSat(connection());
    FAIL() << "deveria falhar";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("TSatFactory.GetTSat: "))) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains(QStringLiteral("A \"Versão\" do SAT (Configurações > SAT/MFe) não é um número válido")))
        << e.Message().toStdString();
  }
  // The instance existed when the configuration failed; this checks that the factory removed it
  // again.
  EXPECT_TRUE(TSat::InstanceIsNull());
}

TEST_F(SatFactoryTest, ConfiguraEIniciaOSATComOsValoresGuardados) {
  Equipamento1();
  Cfg().SetversaoDadosEnt(QStringLiteral("0,08"));
  Cfg().SetCodigoAtivacao(QStringLiteral("12345678"));
  Cfg().Rede().SettipoInter(TSatTipoInterface::stiWIFI);
  Cfg().Rede().SetCriptografia(TCriptWiFi::cwfWPA_ENTERPRISE);
  // The setting holds emitter=software house pairs split by ";". The emitter 11222333000181
  // matches the second pair, which gives 33444555000100.
  SetConfig(QStringLiteral("SoftwareHouse"), QStringLiteral("CNPJEmitentes"),
            QStringLiteral("99888777000166=55444333000122;11222333000181=33444555000100"), true, connection());
  struct Caso {
    const char* ie;
    const char* esperado;
  };
  // The first number gains seven zeros to reach 12 digits; the second, with 14, must not be cut.
  for (const Caso c : {Caso{"12345", "000000012345"}, Caso{"12345678901234", "12345678901234"}}) {
    SCOPED_TRACE(c.ie);
    // Without this the second round would get the instance of the first, already started, and the
    // check on the recorded calls would prove nothing about this round.
    TSatVOZa::DeleteInstance();
    Empresa.IE = QString::fromLatin1(c.ie);
    FakeLibrary::ClearCalls();
    std::shared_ptr<ISat> sat = TSatFactory::GetTSat(connection());
    ASSERT_NE(nullptr, sat);
    EXPECT_FALSE(FakeLibrary::Calls().isEmpty());  // started: the device was asked
    const TConfigSat lido = sat->GetConfigSat();
    EXPECT_EQ(QString::fromLatin1(c.esperado), lido.Emitente.IE);
    EXPECT_EQ(QStringLiteral("33444555000100"), lido.CnpjSH);
    // Modelo, TpAmb, RegTrib and RegTribIssqn are not set by the test: these are the values a new
    // station starts with.
    EXPECT_EQ(TSatModelo::smDinamico_cdecl, lido.Modelo);
    EXPECT_EQ(TTipoAmbiente::taHomologacao, lido.TpAmb);
    EXPECT_EQ(TRegimeTributario::rtSimplesNacional, lido.Emitente.RegTrib);
    EXPECT_EQ(TRegimeTributarioISSQN::rtiNenhum, lido.Emitente.RegTribIssqn);
    EXPECT_EQ(QStringLiteral("12345678"), lido.CodigoAtivacao);
    EXPECT_EQ(QStringLiteral("0,08"), lido.versaoDadosEnt);
    const TConfigRede rede = sat->GetConfigRede();
    EXPECT_EQ(TSatTipoInterface::stiWIFI, rede.tipoInter);
    EXPECT_EQ(TCriptWiFi::cwfWPA_ENTERPRISE, rede.Criptografia);
  }
  // Another emitter: the software house of the setting's default.
  TSatVOZa::DeleteInstance();
  // This CNPJ is in neither pair of the setting, so the lookup falls back.
  Empresa.CNPJ = QStringLiteral("44555666000177");
  EXPECT_EQ(QStringLiteral("16716114000172"), TSatFactory::GetTSat(connection())->GetConfigSat().CnpjSH);
  // The credential is not kept in clear in the station file.
  TBaseConfig ini;
  EXPECT_NE(QStringLiteral("12345678"),
            ini.LerValor(QStringLiteral("sat"), QStringLiteral("Sat_CodAtiv"), QString()).toString());
}

}  // namespace
