// The day's end on a Bematech printer of the fiscal printer component, wired
// as the program wires itself: the program's component maker, the model set
// to Bematech (the driver the program installs), a simulated thermal MFD
// printer of the extended protocol on the serial port.  As the cashier
// closes the day: the X reading, a management report, the Z reduction and
// its data, then the day's MFD file (Ato COTEPE) through the maker's library (its
// stand-in in a folder of libraries of the test's own).

#include "app/UInstalarPrograma.h"
#include "devices/VOZaDevice.h"
#include "ecf/UBemaFI32.h"
#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/drivers/SimuladorECFTeste.h"
#include "ecf/voza/drivers/bematech/VURaDORBematech.h"
#include "testsupport/FakeLibrary.h"
#include "testsupport/SimuladorECF.h"
#include "testsupport/SimuladorECFBematech.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace roteiroleiturasbema {

using testsupport::ProtocoloBematech;

TEST(RoteiroBematech, FechamentoDoDiaNaImpressoraBematech) {
  InstalarPrograma();
  testsupport::SimuladorECF sim{std::make_unique<ProtocoloBematech>(true)};
  simuladorteste::LinhasDoSimulador linhas{sim};
  sim.Com([](testsupport::EstadoImpressora& e) {
    e.Versao = QStringLiteral("01.03.00");
    e.Registradores[QStringLiteral("60")] = QByteArray("BEMATECH      MP-4000 TH FI     ECF-IF  ").leftJustified(42, ' ');
    e.CRZ = 7;
    e.Aliquotas = {{1, 18, true, 0}};
    e.Registradores[QStringLiteral("29")] = QByteArray(2, '\0');
    QByteArray r51(570, ' ');
    r51.replace(19, 19, QByteArray::fromHex("0000") + QByteArray("FECHAMENTO").leftJustified(17, ' '));
    e.Registradores[QStringLiteral("51")] = r51;
    e.Registradores[QStringLiteral("33")] = QByteArray(1550, ' ');
    e.Registradores[QStringLiteral("47")] = ProtocoloBematech::BCD(QByteArray(120, '0'));
    e.Registradores[QStringLiteral("26")] = ProtocoloBematech::BCD("020326235900");
    // The data of the reduction: CRZ 8, COO 42, grand total 1,234.56, 18 % sold 100.00, on 02/03/26.
    QByteArray d(1242, '0');
    d.replace(6, 4, "0008");
    d.replace(10, 6, "000042");
    d.replace(300, 18, "000000000000123456");
    d.replace(318, 14, "00000000010000");
    d.replace(1236, 6, "020326");
    e.Registradores[QStringLiteral("X")] = ProtocoloBematech::BCD(d);
  });
  DefinirPortaSerial(QStringLiteral("COM9"), sim.Dispositivo());

  std::unique_ptr<TVURaDOR> v = CriarVURaDOR();
  auto* ecf = dynamic_cast<TVURaDORComponente*>(v.get());
  ASSERT_NE(ecf, nullptr);
  ecf->SetModelo(ecfBematech);
  auto* bema = dynamic_cast<TVURaDORBematech*>(&ecf->ECF());
  ASSERT_NE(bema, nullptr);
  simuladorteste::NaPortaDoSimulador(*ecf, QStringLiteral("COM9"));
  ecf->Ativar();
  ASSERT_TRUE(bema->MFD());
  sim.LimparRegistro();

  v->LeituraX();
  v->RelatorioGerencial({QStringLiteral("CAIXA 1"), QStringLiteral("TOTAL DO DIA: 100,00")}, 1, 2);
  v->ReducaoZ(QDateTime());
  const QString dados = v->DadosUltimaReducaoZ();

  QList<QByteArray> comandos;
  for (const QByteArray& q : sim.Quadros()) {
    const QByteArray c = ProtocoloBematech::Comando(q);
    if (!c.startsWith('#') && c != QByteArray(1, char(19)) && c != QByteArray(1, char(0x1A)) && c != "W")
      comandos << c;
  }
  // The report list closes whatever report was left open before its own.
  EXPECT_EQ(comandos, (QList<QByteArray>{QByteArray(1, 0x06), QByteArray(1, 0x15), "S02", QByteArray(1, 0x14) + "CAIXA 1\nTOTAL DO DIA: 100,00\n",
                                         QByteArray(1, 0x15), QByteArray(1, 0x05), "X"}))
      << comandos.join('|').toStdString();
  const testsupport::EstadoImpressora e = sim.Estado();
  EXPECT_EQ(e.CRZ, 8);
  EXPECT_EQ(e.Impresso, "LEITURA X\nCAIXA 1\nTOTAL DO DIA: 100,00\nREDUCAO Z\n");
  EXPECT_TRUE(dados.contains(QStringLiteral("NumCRZ = 000008\r\n"))) << dados.toStdString();
  EXPECT_TRUE(dados.contains(QStringLiteral("NumCOO = 000042\r\n")));
  EXPECT_TRUE(dados.contains(QStringLiteral("GrandeTotal = 1234,56\r\n")));
  EXPECT_TRUE(dados.contains(QStringLiteral("01T1800 = 100,00\r\n")));
  EXPECT_TRUE(dados.contains(QStringLiteral("DataMovimento = 02/03/26\r\n")));

  // The day's MFD file through the maker's library, the printer given back afterwards.
  QTemporaryDir libs{testsupport::FakeLibrary::ModeloPasta()}, saida;
  QFile::setPermissions(libs.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  testsupport::FakeLibrary fake(QString::fromLocal8Bit(FAKE_BEMAFI32), QStringLiteral("libBemaFI32.so"), libs.path());
  ASSERT_TRUE(fake.Ok());
  testsupport::FakeLibrary::ClearCalls();
  testsupport::FakeLibrary::SetAnswer("VersaoDll_BUF", "6,1,1,8");
  testsupport::FakeLibrary::SetAnswer("ArquivoMFDPath_CONTEUDO", "arquivo do dia");
  bema->SetPathDLL(libs.path());
  bema->SetChavesArquivos(QString(256, QLatin1Char('A')), QString(256, QLatin1Char('B')));
  const QString espelho = saida.filePath(QStringLiteral("mfd.txt"));
  const QDateTime dia(QDate(2026, 3, 2), QTime());
  v->ArquivoMFD_DLL(dia, dia, QFile::encodeName(espelho), {docTodos}, finMFD);
  const QStringList chamadas = testsupport::FakeLibrary::Calls();
  EXPECT_TRUE(chamadas.contains("ArquivoMFDPath(0, " + espelho + ", 02/03/2026, 02/03/2026, D, 1, 1, chaves, 1)"))
      << chamadas.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(QFile::exists(espelho));
  EXPECT_TRUE(ecf->Ativo());
  EXPECT_EQ(ecf->ECF().NumCRZ(), QStringLiteral("0008"));
  testsupport::FakeLibrary::ClearAnswers();
  DescarregarBemaFI32();
  ecf->Desativar();
}

}  // namespace roteiroleiturasbema
