/*
 * Runs the driver's file-producing calls against a fake CONVECF.DLL and a simulated printer, then
 * compares the library calls, texts and files that come out. A test points the driver at a library
 * folder, activates it and makes a call; the fake notes each library function with its arguments
 * as one line of text. Those notes and the scripted answers are static state of FakeLibrary, so
 * the fixture clears them around each test. Several tests also check that the driver is still
 * active afterwards, because the library needs the serial port that the driver otherwise holds.
 */
#include "ecf/voza/drivers/SwedaSTXTeste.h"
#include "shell/UArquivoIni.h"
#include "testsupport/FakeLibrary.h"
#include "testsupport/MensagemErro.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using testsupport::FakeLibrary;
using testsupport::MensagemErro;

namespace {

// Keeps three temporary folders apart: libs holds the fake library, programa stands for the
// application folder, and saida receives the generated files. A file found in one of them
// therefore shows which path the driver used.
class BibliotecaSweda : public swedateste::ImpressoraSwedaSTX {
 protected:
  void SetUp() override {
    ImpressoraSwedaSTX::SetUp();
    FakeLibrary::ClearCalls();
    FakeLibrary::ClearAnswers();
    // Owner-only permissions are needed for the library to load: the driver refuses a folder that
    // others may write, as SemBibliotecaFalhaAntesDeSoltarAPorta shows.
    QFile::setPermissions(libs.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    fake = std::make_unique<FakeLibrary>(QString::fromLocal8Bit(FAKE_SWEDA_STX), QStringLiteral("CONVECF.DLL"),
                                         libs.path());
    ASSERT_TRUE(fake->Ok());
    // The trailing slash matters, because this same text is what the tests expect as the second
    // argument of ECF_AbreConnectC.
    D().SetApplicationPath(programa.path() + QLatin1Char('/'));
  }
  void TearDown() override {
    // Answers outlive the fixture object, so a scripted error left here would reach the next test.
    FakeLibrary::ClearAnswers();
    ImpressoraSwedaSTX::TearDown();
  }
  void AtivarComBiblioteca() {
    D().SetPathDLL(libs.path());
    Ativar();
  }
  QString Saida(const char* nome) { return saida.filePath(QLatin1String(nome)); }
  QString Pasta() { return programa.path() + QLatin1Char('/'); }
  // The library's calls between opening and closing its connection.
  QStringList Chamadas() {
    // Reading also empties the record, so a second call in the same test returns just what was
    // noted since the first.
    QStringList c = FakeLibrary::Calls();
    FakeLibrary::ClearCalls();
    return c;
  }

  QTemporaryDir libs{FakeLibrary::ModeloPasta()}, saida, programa;
  std::unique_ptr<FakeLibrary> fake;
};

}  // namespace

// COM10 is mapped to the simulator's device, and the ini must then carry the bare number 10 under
// PORTA. The ini and the log both belong in the application folder.
TEST_F(BibliotecaSweda, ArquivoPorContadoresEIniDaBiblioteca) {
  DefinirPortaSerial(QStringLiteral("COM10"), sim.Dispositivo());
  ecf.SetPorta(QStringLiteral("COM10"));
  ecf.Device().SetParity(pNone);
  AtivarComBiblioteca();
  const QString arquivo = Saida("ato.txt");
  // The counter kind sets the padding: 1 to 12 becomes 0001 and 0012 for CRZ, but 0000001 and
  // 0000012 for COO. The purpose sets the first argument, 2 for finMFD and 3 for finTDM.
  D().ArquivoMFD_DLL(1, 12, QFile::encodeName(arquivo), {docTodos}, finMFD, tpcCRZ);
  D().ArquivoMFD_DLL(1, 12, QFile::encodeName(arquivo), {docTodos}, finTDM, tpcCOO);
  // Each call opens and closes its own connection, so this opening line is expected twice.
  const QString abre = QStringLiteral("ECF_AbreConnectC(0, ") + Pasta() + QLatin1Char(')');
  EXPECT_EQ((QStringList{abre, "ECF_ReproduzirMemoriaFiscalMFD(2, 0001, 0012, " + arquivo + ", )", "ECF_FechaPortaSerial()",
                         abre, "ECF_ReproduzirMemoriaFiscalMFD(3, 0000001, 0000012, " + arquivo + ", )",
                         "ECF_FechaPortaSerial()"}),
            Chamadas());
  TArquivoIni ini(Pasta() + QStringLiteral("SWC.INI"));
  EXPECT_EQ(QStringLiteral("10"), ini.LerTexto(QStringLiteral("COMUNICAÇÃO"), QStringLiteral("PORTA")));
  EXPECT_EQ(QStringLiteral("9600"), ini.LerTexto(QStringLiteral("COMUNICAÇÃO"), QStringLiteral("VELOCIDADE")));
  EXPECT_EQ(Pasta() + QStringLiteral("LogDLLSweda.txt"), ini.LerTexto(QStringLiteral("COMUNICAÇÃO"), QStringLiteral("LOG")));
  EXPECT_EQ(Pasta(), ini.LerTexto(QStringLiteral("SWEDA"), QStringLiteral("DIRETORIO")));
  // The driver has the port again and speaks to the printer.
  EXPECT_TRUE(ecf.Ativo());
  EXPECT_FALSE(D().NumSerie().isEmpty());
}

TEST_F(BibliotecaSweda, MemoriaFiscalApagaOMfBinAntigoETdmUsaOQueBaixou) {
  AtivarComBiblioteca();
  const QString arquivo = Saida("mf.txt");
  const QString mf = Saida("MF.BIN");
  {
    // A stale MF.BIN beside the output file. If it survived, its old content could pass for a
    // fresh download.
    QFile velho(mf);
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.write("antigo");
  }
  FakeLibrary::SetAnswer("ECF_DownloadMF_SEM_ARQUIVO", "1");
  D().ArquivoMFD_DLL(3, 4, QFile::encodeName(arquivo), {docTodos}, finMF, tpcCRZ);
  EXPECT_FALSE(QFile::exists(mf));  // deleted before the library was asked for a new one
  // For finMF the last argument is the full path of MF.BIN next to the output, where finMFD leaves
  // it empty.
  EXPECT_TRUE(Chamadas().contains(QStringLiteral("ECF_ReproduzirMemoriaFiscalMFD(2, 0003, 0004, ") + arquivo + ", " + mf + ")"));

  // With dates and finTDM the memory is first downloaded as VOZa.MF and that same relative name is
  // passed on. The dates travel with two-digit years, so 1 March 2026 is 01/03/26.
  D().ArquivoMFD_DLL(QDateTime(QDate(2026, 3, 1), QTime()), QDateTime(QDate(2026, 3, 2), QTime()),
                     QFile::encodeName(arquivo), {docTodos}, finTDM);
  const QStringList c = Chamadas();
  EXPECT_TRUE(c.contains(QStringLiteral("ECF_DownloadMF(VOZa.MF)")));
  EXPECT_TRUE(c.contains(QStringLiteral("ECF_ReproduzirMemoriaFiscalMFD(3, 01/03/26, 02/03/26, ") + arquivo + ", VOZa.MF)"));
}

TEST_F(BibliotecaSweda, Cat52EErrosDaBiblioteca) {
  AtivarComBiblioteca();
  const QDateTime d1(QDate(2026, 3, 5), QTime(0, 0)), d0(QDate(2026, 3, 1), QTime(0, 0));
  // The dates are passed with the later one first, and the recorded call shows that the first
  // argument, 5 March, is the one used. Here the year has four digits, unlike in the calls above.
  D().PafMF_GerarCAT52(d1, d0, saida.path());
  EXPECT_EQ((QStringList{"ECF_AbreConnectC(0, " + Pasta() + ")", "ECF_DownloadMF(VOZa.MF)",
                         "ECF_GeraRegistrosCAT52MFD(VOZa.MF, 05/03/2026)", "ECF_FechaPortaSerial()"}),
            Chamadas());

  // Code -27 has an explanatory text that is appended after a dash; -5 further down has none, so
  // its message ends at the number.
  FakeLibrary::SetAnswer("ECF_DownloadMFD", "-27");
  EXPECT_EQ(QStringLiteral("Erro ao executar ECF_DownloadMFD.\r\nCod.: -27 - Status do ECF diferente de 6,0,0,0 (Ack,St1,St2,St3)."),
            MensagemErro([&] { D().EspelhoMFD_DLL(1, 2, QFile::encodeName(Saida("e.txt")), {docTodos}); }));
  EXPECT_TRUE(ecf.Ativo());
  FakeLibrary::SetAnswer("ECF_DownloadMFD", "-5");
  EXPECT_EQ(QStringLiteral("Erro ao executar ECF_DownloadMFD.\r\nCod.: -5"),
            MensagemErro([&] { D().EspelhoMFD_DLL(1, 2, QFile::encodeName(Saida("e.txt")), {docTodos}); }));
  FakeLibrary::SetAnswer("ECF_DownloadMFD", "");
  // Discards the calls noted during the two failed attempts, so that the next check sees just the
  // successful one.
  Chamadas();
  D().EspelhoMFD_DLL(QDateTime(QDate(2026, 3, 1), QTime()), QDateTime(QDate(2026, 3, 2), QTime()),
                     QFile::encodeName(Saida("e.txt")), {docTodos});
  EXPECT_TRUE(Chamadas().contains("ECF_DownloadMFD(" + Saida("e.txt") + ", 1, 01/03/26, 02/03/26, 0)"));
  // The driver is back after every failure.
  EXPECT_TRUE(ecf.Ativo());
  EXPECT_FALSE(D().NumSerie().isEmpty());
}

TEST_F(BibliotecaSweda, SemBibliotecaFalhaAntesDeSoltarAPorta) {
  Ativar();
  // The folder exists but is empty, so the error comes from the missing library and not from a
  // missing path.
  const QString nenhuma = QDir(saida.path()).filePath(QStringLiteral("vazia"));
  QDir().mkpath(nenhuma);
  D().SetPathDLL(nenhuma);
  EXPECT_TRUE(MensagemErro([&] { D().EspelhoMFD_DLL(1, 2, QFile::encodeName(Saida("e.txt")), {docTodos}); })
                  .startsWith(QStringLiteral("Erro ao carregar a função:ECF_AbreConnectC de: CONVECF.DLL")));
  EXPECT_TRUE(ecf.Ativo());
  // No recorded call means that the failure came before any function of the library ran.
  EXPECT_TRUE(FakeLibrary::Calls().isEmpty());

  // A library folder others may write is refused.
  QFile::setPermissions(libs.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                         QFileDevice::WriteOther | QFileDevice::ReadOther | QFileDevice::ExeOther);
  D().SetPathDLL(libs.path());
  EXPECT_TRUE(MensagemErro([&] { D().EspelhoMFD_DLL(1, 2, QFile::encodeName(Saida("e.txt")), {docTodos}); })
                  .contains(QStringLiteral("pode ser alterada por outros usuários")));
  EXPECT_TRUE(FakeLibrary::Calls().isEmpty());
}

TEST_F(BibliotecaSweda, BinarioDaMemoriaFiscalCopiadoDaPastaDoSerial) {
  // The serial number becomes part of a path, so the slashes and dots must go: "SW/../12" has to
  // give SW12, used below for both the folder and the file name. Kept as it is, the number would
  // lead out of the SWEDA folder.
  sim.Com([](auto& e) { e.NumSerie = QStringLiteral("SW/../12"); });
  AtivarComBiblioteca();
  const QString pasta = Pasta() + QStringLiteral("SWEDA/SW12/");
  QDir().mkpath(pasta);
  {
    QFile f(pasta + QStringLiteral("SW12.MF"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("binario");
  }
  const QString destino = Saida("mf.bin");
  D().ArquivoMF_Binario_DLL(QFile::encodeName(destino));
  QFile f(destino);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QByteArray("binario"), f.readAll());
  // The library is given the bare file name, not the destination path; the content checked above
  // came from the folder of the serial number.
  EXPECT_TRUE(Chamadas().contains(QStringLiteral("ECF_DownloadMF(mf.bin)")));
}
