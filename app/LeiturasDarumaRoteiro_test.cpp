// The day's end on a Daruma printer of the fiscal printer component, wired
// as the program wires itself: the program's component maker, the model set
// to Daruma (the driver the program installs), a simulated Daruma printer
// with tape memory on the serial port.  As the cashier closes the day: the X
// reading, a management report, the Z reduction and its data, then the
// day's MFD file (Ato COTEPE) through the maker's library (its stand-in in a
// folder of libraries of the test's own).

#include "app/UInstalarPrograma.h"
#include "devices/VOZaDevice.h"
#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/drivers/SimuladorECFTeste.h"
#include "ecf/voza/drivers/daruma/VURaDORDaruma.h"
#include "testsupport/FakeLibrary.h"
#include "testsupport/SimuladorECF.h"
#include "testsupport/SimuladorECFDaruma.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace roteiroleiturasdaruma {

using testsupport::ProtocoloDaruma;

TEST(RoteiroDaruma, FechamentoDoDiaNaImpressoraDaruma) {
  InstalarPrograma();
  testsupport::SimuladorECF sim{std::make_unique<ProtocoloDaruma>(ProtocoloDaruma::Familia::MFD)};
  simuladorteste::LinhasDoSimulador linhas{sim};
  sim.Com([](testsupport::EstadoImpressora& e) {
    e.Versao = QStringLiteral("01.05.00");
    e.Relogio = QDateTime(QDate(2026, 3, 2), QTime(23, 50, 0));
    e.COO = 41;
    e.CRZ = 7;
    e.Aliquotas = {{1, 18, true, 0}};
    e.Registradores[QStringLiteral("154")] = "02032026235000";
    // The data of the reduction: CRZ 8, COO 43, grand total 1,234.56, 18 % sold 100.00, on 02/03/26.
    QByteArray r(1164, '0');
    r.replace(0, 8, "02032026");
    r.replace(8, 18, "000000000000123456");
    r.replace(26, 18, "000000000000113456");
    r.replace(128, 14, "00000000010000");
    r.replace(926, 4, "0008");
    r.replace(934, 6, "000043");
    e.Registradores[QStringLiteral("140")] = r;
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
  ASSERT_TRUE(daruma->MFD());
  sim.LimparRegistro();

  v->LeituraX();
  v->RelatorioGerencial({QStringLiteral("CAIXA 1"), QStringLiteral("TOTAL DO DIA: 100,00")}, 1, 0);
  v->ReducaoZ(QDateTime());
  const QString dados = v->DadosUltimaReducaoZ();

  // The document commands in order, without the register reads and the printing-status polls.
  QList<QByteArray> comandos;
  for (const QByteArray& q : sim.Quadros()) {
    const QByteArray c = ProtocoloDaruma::Comando(q);
    if (!c.startsWith("\x1C\x52") && !c.startsWith('\x1D') && !c.startsWith('\x1B')) comandos << c;
  }
  EXPECT_EQ(comandos, (QList<QByteArray>{"\x1C\x46\xEB\x30", "\x1C\x46\xE6" "01",
                                         "\x1C\x46\xE7" "CAIXA 1\nTOTAL DO DIA: 100,00\n\xFF", "\x1C\x46\xE8",
                                         "\x1C\x46\xEA" "020326235000"}))
      << comandos.join('|').toHex().toStdString();
  const testsupport::EstadoImpressora e = sim.Estado();
  EXPECT_EQ(e.CRZ, 8);
  EXPECT_EQ(e.Impresso, "LEITURA X\nCAIXA 1\nTOTAL DO DIA: 100,00\nREDUCAO Z\n");
  EXPECT_TRUE(dados.contains(QStringLiteral("NumCRZ = 000008\r\n"))) << dados.toStdString();
  EXPECT_TRUE(dados.contains(QStringLiteral("NumCOO = 000043\r\n")));
  EXPECT_TRUE(dados.contains(QStringLiteral("GrandeTotal = 1234,56\r\n")));
  EXPECT_TRUE(dados.contains(QStringLiteral("VendaBruta = 100,00\r\n")));
  EXPECT_TRUE(dados.contains(QStringLiteral("01T1800 = 100,00\r\n")));
  EXPECT_TRUE(dados.contains(QStringLiteral("DataMovimento = 02/03/26\r\n")));

  // The day's MFD file through the maker's library, the printer given back afterwards.
  QTemporaryDir libs{testsupport::FakeLibrary::ModeloPasta()}, saida;
  QFile::setPermissions(libs.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  testsupport::FakeLibrary fake(QString::fromLocal8Bit(FAKE_DARUMA_ECF), TVURaDORDaruma::ArquivoBibliotecaDaruma(),
                                libs.path());
  ASSERT_TRUE(fake.Ok());
  testsupport::FakeLibrary::ClearCalls();
  testsupport::FakeLibrary::SetAnswer("rGerarRelatorio_ECF_Daruma_ARQUIVO", "ATO_MFD_DATA.TXT");
  testsupport::FakeLibrary::SetAnswer("rGerarRelatorio_ECF_Daruma_CONTEUDO", "arquivo do dia");
  daruma->SetPathDLL(libs.path());
  const QString arquivo = saida.filePath(QStringLiteral("mfd.txt"));
  const QDateTime dia(QDate(2026, 3, 2), QTime());
  v->ArquivoMFD_DLL(dia, dia, QFile::encodeName(arquivo), {docTodos}, finMFD);
  const QStringList chamadas = testsupport::FakeLibrary::Calls();
  EXPECT_TRUE(chamadas.contains(QStringLiteral("regAlterarValor_Daruma(ECF\\PortaSerial, COM9)")))
      << chamadas.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(testsupport::UltimaChamada(chamadas), QStringLiteral("rGerarRelatorio_ECF_Daruma(MFD, DATAM, 02032026, 02032026)"));
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "arquivo do dia");
  EXPECT_FALSE(QFile::exists(saida.filePath(QStringLiteral("ATO_MFD_DATA.TXT"))));
  EXPECT_TRUE(ecf->Ativo());
  EXPECT_EQ(ecf->ECF().NumCRZ(), QStringLiteral("0008"));
  testsupport::FakeLibrary::ClearAnswers();
  ecf->Desativar();
}

}  // namespace roteiroleiturasdaruma
