// The memory files of the Bematech driver through the maker's library, on
// the library's stand-in (ecf/fakes/FakeBemaFI32.cpp) in a folder of
// libraries of the test's own.
#include "ecf/UBemaFI32.h"
#include "ecf/voza/drivers/bematech/BematechTeste.h"
#include "shell/UArquivoIni.h"
#include "testsupport/FakeLibrary.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace bemaarqteste {

using testsupport::EstadoImpressora;
using testsupport::FakeLibrary;


const QByteArray kPublicaArq(256, 'A');
const QByteArray kPrivadaArq(256, 'B');

class ArquivosBematech : public bematechteste::ImpressoraBematech {
 protected:
  void SetUp() override {
    // Ligar starts by the tear-down of an earlier printer: before the answers.
    Ligar(true, true, [](EstadoImpressora& e) { e.Proprietarios = 2; });
    FakeLibrary::ClearCalls();
    FakeLibrary::ClearAnswers();
    QFile::setPermissions(libs.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    Biblioteca(FAKE_BEMAFI32);
    FakeLibrary::SetAnswer("VersaoDll_BUF", "6,1,1,6");
    for (const char* f : {"EspelhoMFD", "ArquivoMFDPath", "RelatorioSintegraMFD", "GeraRegistrosSpedCompleto"})
      FakeLibrary::SetAnswer(QByteArray(f) + "_CONTEUDO", "arquivo gerado");
    D().SetPathDLL(libs.path());
    D().SetChavesArquivos(QString::fromLatin1(kPublicaArq), QString::fromLatin1(kPrivadaArq));
    D().ArqLOG = saida.filePath(QStringLiteral("ecf.log"));
  }
  void TearDown() override {
    FakeLibrary::ClearAnswers();
    DescarregarBemaFI32();
    ImpressoraBematech::TearDown();
  }
  void Biblioteca(const char* Construida) {
    fake.reset();
    fake = std::make_unique<FakeLibrary>(QString::fromLocal8Bit(Construida), QStringLiteral("libBemaFI32.so"), libs.path());
    ASSERT_TRUE(fake->Ok());
  }
  QString Pasta() const { return libs.path() + QLatin1Char('/'); }
  QString Ini() const { return Pasta() + QStringLiteral("BemaFI32.ini"); }
  QString Saida(const char* nome) const { return saida.filePath(QLatin1String(nome)); }
  QString PastaSaida() const { return saida.path() + QLatin1Char('/'); }
  QStringList Chamadas() {
    QStringList c = FakeLibrary::Calls();
    FakeLibrary::ClearCalls();
    return c;
  }
  // The library's settings file as the program left it, and what it read.
  void GravarIniInicial() {
    TArquivoIni ini(Ini());
    ini.GravarTexto(QStringLiteral("Sistema"), QStringLiteral("UF"), QStringLiteral("CE"));
    ini.Salvar();
  }
  QString Lido(const QString& Path) const {
    return QStringLiteral("ReloadINIFile(UF=CE; Porta=COM8; ControlePorta=1; Path=") + Path +
           QStringLiteral("; ProtocoloUnico=0)");
  }
  // The driver has the port back and answers.
  void ConfereAtivo() {
    EXPECT_TRUE(ecf->Ativo());
    EXPECT_NO_THROW(D().NumCupom());
    EXPECT_TRUE(BemaFI32Carregada().isEmpty());
  }

  QTemporaryDir libs{FakeLibrary::ModeloPasta()}, saida;
  std::unique_ptr<FakeLibrary> fake;
};

TEST_F(ArquivosBematech, EspelhoPorDatasEPorCOOComAPortaDevolvida) {
  GravarIniInicial();
  const QString arquivo = Saida("espelho.txt");
  {
    QFile velho(arquivo);
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.write("espelho antigo");
  }
  D().EspelhoMFD_DLL(QDateTime(QDate(2026, 3, 1), QTime()), QDateTime(QDate(2026, 3, 5), QTime()),
                     QFile::encodeName(arquivo), {docTodos});
  D().EspelhoMFD_DLL(12, 345, QFile::encodeName(arquivo), {docTodos});
  const QStringList uma{QStringLiteral("VersaoDll(buf10)"), Lido(PastaSaida()), QStringLiteral("AbrePortaSerial()")};
  QStringList esperadas = uma;
  esperadas << "EspelhoMFD(" + arquivo + ", 01/03/2026, 05/03/2026, D, 2, chaves)" << QStringLiteral("FechaPortaSerial()");
  esperadas << uma;
  esperadas << "EspelhoMFD(" + arquivo + ", 000012, 000345, C, 2, chaves)" << QStringLiteral("FechaPortaSerial()");
  EXPECT_EQ(Chamadas(), esperadas);
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "arquivo gerado");
  ConfereAtivo();
  // The keys reach neither the log nor the settings file.
  QFile log(D().ArqLOG), ini(Ini());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  const QByteArray textoLog = log.readAll();
  EXPECT_TRUE(textoLog.contains("   Desativando VURaDOR"));
  EXPECT_TRUE(textoLog.contains("   Ativar VOZa: SIM"));
  EXPECT_FALSE(textoLog.contains(kPublicaArq.left(40)));
  EXPECT_FALSE(textoLog.contains(kPrivadaArq.left(40)));
  EXPECT_FALSE(ini.readAll().contains(kPrivadaArq.left(40)));
  // One settings file, whatever the case of its name.
  EXPECT_EQ(QDir(libs.path()).entryList({QStringLiteral("*.ini"), QStringLiteral("*.INI")}, QDir::Files),
            QStringList{QStringLiteral("BemaFI32.ini")});
}

TEST_F(ArquivosBematech, ArquivosDaMFDPorFinalidade) {
  GravarIniInicial();
  const QString arquivo = Saida("ato.txt");
  const QByteArray nome = QFile::encodeName(arquivo);
  const QDateTime de(QDate(2019, 8, 1), QTime()), ate(QDate(2019, 8, 31), QTime());
  D().ArquivoMFD_DLL(10, 20, nome, {docTodos}, finMF, tpcCRZ);
  D().ArquivoMFD_DLL(10, 20, nome, {docTodos}, finTDM, tpcCOO);
  D().ArquivoMFD_DLL(de, ate, nome, {docTodos}, finRFD);
  D().ArquivoMFD_DLL(de, ate, nome, {docTodos}, finSintegra);
  D().ArquivoMFD_DLL(de, ate, nome, {docTodos}, finSPED);
  D().ArquivoMFD_DLL(de, ate, nome, {docTodos}, finNFP);
  QStringList feitas;
  for (const QString& c : Chamadas())
    if (!c.startsWith(QLatin1String("VersaoDll")) && !c.startsWith(QLatin1String("Reload")) &&
        !c.startsWith(QLatin1String("AbrePorta")) && !c.startsWith(QLatin1String("FechaPorta")))
      feitas << c;
  EXPECT_EQ(feitas, (QStringList{
                        "ArquivoMFDPath(0, " + arquivo + ", 0010, 0020, Z, 2, 0, chaves, 1)",
                        "ArquivoMFDPath(0, " + arquivo + ", 000010, 000020, C, 2, 2, chaves, 1)",
                        "ArquivoMFDPath(0, " + arquivo + ", 01/08/2019, 31/08/2019, D, 2, 4, chaves, 1)",
                        "RelatorioSintegraMFD(63, " + arquivo +
                            ", 08, 2019, RAZAOSOCIAL, ENDERECO, 12345, COMP, BAIRRO, CIDADE, 12345678, 12345678, "
                            "12345678, CONTATO)",
                        "GeraRegistrosSpedCompleto(0, " + arquivo +
                            ", 01/08/2019, 31/08/2019, T, 5102,  , 00,00, 00,00, TESTE, 1234567)"}))
      << feitas.join(QLatin1Char('\n')).toStdString();
  // The purpose file is taken away and not made again.
  EXPECT_FALSE(QFile::exists(arquivo));

  // SINTEGRA covers one month: refused before anything is touched.
  EXPECT_EQ(bematechteste::MensagemDoErroBema<EVURaDORErro>([&] {
              D().ArquivoMFD_DLL(QDateTime(QDate(2019, 8, 31), QTime()), QDateTime(QDate(2019, 9, 1), QTime()), nome,
                                 {docTodos}, finSintegra);
            }),
            QStringLiteral("Permitido somente o período de um mês."));
  EXPECT_TRUE(Chamadas().isEmpty());

  // The library answers success but writes nothing.
  FakeLibrary::SetAnswer("ArquivoMFDPath_CONTEUDO", "");
  EXPECT_EQ(bematechteste::MensagemDoErroBema<EVURaDORErro>([&] { D().ArquivoMFD_DLL(de, ate, nome, {docTodos}, finMFD); }),
            "Erro na execução de xBematech_FI_ArquivoMFDPath.\r\nArquivo: \"" + arquivo + "\" não gerado");
  ConfereAtivo();
}

TEST_F(ArquivosBematech, ErrosDaBibliotecaComOMotoristaDeVolta) {
  // A library older than 6.1.1.6: only the target is gone.
  const QString arquivo = Saida("mf.bin"), outro = Saida("outro.txt");
  for (const QString& n : {arquivo, outro}) {
    QFile f(n);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  FakeLibrary::SetAnswer("VersaoDll_BUF", "6,1,1,5");
  EXPECT_EQ(bematechteste::MensagemDoErroBema<EVURaDORErro>([&] { D().ArquivoMF_Binario_DLL(QFile::encodeName(arquivo)); }),
            QStringLiteral("A versão de Bemafi32.dll é: 6.1.1.5\r\nVocê deve atualizar para no mímimo: 6.1.1.6"));
  EXPECT_EQ(Chamadas(), QStringList{QStringLiteral("VersaoDll(buf10)")});
  EXPECT_FALSE(QFile::exists(arquivo));
  EXPECT_TRUE(QFile::exists(outro));
  ConfereAtivo();

  // Results: a code without a message, a code with one.
  FakeLibrary::SetAnswer("VersaoDll_BUF", "6,1,1,6");
  FakeLibrary::SetAnswer("EspelhoMFD", "-27");
  EXPECT_EQ(bematechteste::MensagemDoErroBema<EVURaDORErro>([&] { D().EspelhoMFD_DLL(1, 2, QFile::encodeName(arquivo), {docTodos}); }),
            QStringLiteral("Erro ao executar Bematech_FI_EspelhoMFD.\r\nCod.: -27"));
  FakeLibrary::SetAnswer("DownloadMF", "0");
  EXPECT_EQ(bematechteste::MensagemDoErroBema<EVURaDORErro>([&] { D().ArquivoMF_Binario_DLL(QFile::encodeName(arquivo)); }),
            QStringLiteral("Erro ao executar xBematech_FI_ArquivoMF.\r\nCod.: 0 - Erro de Comunicação !"));
  FakeLibrary::SetAnswer("AbrePortaSerial", "-5");
  EXPECT_EQ(bematechteste::MensagemDoErroBema<EVURaDORErro>([&] { D().ArquivoMF_Binario_DLL(QFile::encodeName(arquivo)); }),
            QStringLiteral("Erro em Bematech_FI_AbrePortaSerial\r\nCod.: -5 - Erro ao Abrir a Porta de Comunicação"));
  ConfereAtivo();

  // A library without one of the entry points.
  Chamadas();
  Biblioteca(FAKE_BEMAFI32_SEM_SPED);
  FakeLibrary::SetAnswer("AbrePortaSerial", "");
  const QString caminho = Pasta() + QStringLiteral("libBemaFI32.so");
  EXPECT_EQ(bematechteste::MensagemDoErroBema<EVURaDORErro>([&] { D().ArquivoMF_Binario_DLL(QFile::encodeName(arquivo)); }),
            "Erro ao carregar a função:Bematech_FI_GeraRegistrosSpedCompleto de: " + caminho);
  EXPECT_EQ(Chamadas(), (QStringList{QStringLiteral("VersaoDll(buf10)"), QStringLiteral("FechaPortaSerial()")}));
  ConfereAtivo();

  // A folder of libraries others may write is refused.
  QFile::setPermissions(libs.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                         QFileDevice::WriteOther | QFileDevice::ExeOther | QFileDevice::ReadOther);
  const QString recusa = bematechteste::MensagemDoErroBema<EVURaDORErro>([&] { D().ArquivoMF_Binario_DLL(QFile::encodeName(arquivo)); });
  EXPECT_TRUE(recusa.startsWith("Erro ao carregar a função:Bematech_FI_VersaoDll de: " + caminho + "\r"))
      << recusa.toStdString();
  EXPECT_TRUE(recusa.contains(QStringLiteral("pode ser alterada por outros usuários")));
  EXPECT_TRUE(Chamadas().isEmpty());
  ConfereAtivo();
}

TEST_F(ArquivosBematech, SemArquivoDeConfiguracaoEleEEscritoEAPortaAbertaDeNovo) {
  FakeLibrary::SetAnswer("AbrePortaSerial", "-4|1");
  D().ArquivoMFD_Binario_DLL(tdmfdCOO, QFile::encodeName(Saida("mfd.bin")), "000001", "000010");
  EXPECT_EQ(Chamadas(), (QStringList{QStringLiteral("VersaoDll(buf10)"), QStringLiteral("ReloadINIFile(sem BemaFI32.ini)"),
                                     QStringLiteral("AbrePortaSerial()"), QStringLiteral("AbrePortaSerial()"),
                                     "DownloadMFD(" + Saida("mfd.bin") + ", 2, 000001, 000010, 2)",
                                     QStringLiteral("FechaPortaSerial()")}));
  TArquivoIni ini(Ini());
  EXPECT_EQ(ini.LerTexto(QStringLiteral("Sistema"), QStringLiteral("Porta"), QString()), QStringLiteral("COM8"));
  EXPECT_EQ(ini.LerTexto(QStringLiteral("Sistema"), QStringLiteral("ControlePorta"), QString()), QStringLiteral("1"));
  EXPECT_EQ(ini.LerTexto(QStringLiteral("Sistema"), QStringLiteral("Path"), QString()), PastaSaida());
  EXPECT_EQ(ini.LerTexto(QStringLiteral("Sistema"), QStringLiteral("ProtocoloUnico"), QString()), QStringLiteral("0"));
  ConfereAtivo();

  // A Bematech driver made by the EscECF driver: the library is told so; it was not active, it stays so.
  FakeLibrary::SetAnswer("AbrePortaSerial", "");
  ecf->Desativar();
  ecf->SetModelo(ecfEscECF);
  TVURaDORBematech bema(ecf.get());
  bema.SetPathDLL(libs.path());
  bema.ArquivoMF_Binario_DLL(QFile::encodeName(Saida("mf.bin")));
  EXPECT_EQ(Chamadas(), (QStringList{QStringLiteral("VersaoDll(buf10)"),
                                     "ReloadINIFile(Porta=COM8; ControlePorta=1; Path=" + PastaSaida() +
                                         "; ProtocoloUnico=1)",
                                     QStringLiteral("AbrePortaSerial()"), "DownloadMF(" + Saida("mf.bin") + ")",
                                     QStringLiteral("FechaPortaSerial()")}));
  EXPECT_FALSE(bema.Ativo());
}

TEST_F(ArquivosBematech, CAT52DeCadaDiaDoPeriodo) {
  const QString pasta = saida.path();
  const QString mfd = PastaSaida() + QStringLiteral("download.mfd");
  D().PafMF_GerarCAT52(QDateTime(QDate(2026, 3, 1), QTime()), QDateTime(QDate(2026, 3, 3), QTime()), pasta);
  // The first date after the last: that one day.
  D().PafMF_GerarCAT52(QDateTime(QDate(2026, 3, 5), QTime()), QDateTime(QDate(2026, 3, 1), QTime()), pasta);
  QStringList feitas;
  for (const QString& c : Chamadas())
    if (c.startsWith(QLatin1String("DownloadMFD")) || c.startsWith(QLatin1String("GeraRegistros"))) feitas << c;
  EXPECT_EQ(feitas, (QStringList{"DownloadMFD(" + mfd + ", 1, 01/03/2026, 03/03/2026, 2)",
                                 "GeraRegistrosCAT52MFD(" + mfd + ", 01/03/2026)",
                                 "GeraRegistrosCAT52MFD(" + mfd + ", 02/03/2026)",
                                 "GeraRegistrosCAT52MFD(" + mfd + ", 03/03/2026)",
                                 "DownloadMFD(" + mfd + ", 1, 05/03/2026, 01/03/2026, 2)",
                                 "GeraRegistrosCAT52MFD(" + mfd + ", 05/03/2026)"}));
  FakeLibrary::SetAnswer("GeraRegistrosCAT52MFD", "1|-2");
  EXPECT_EQ(bematechteste::MensagemDoErroBema<EVURaDORErro>([&] {
              D().PafMF_GerarCAT52(QDateTime(QDate(2026, 3, 1), QTime()), QDateTime(QDate(2026, 3, 3), QTime()), pasta);
            }),
            QStringLiteral("Erro ao executar xBematech_FI_GeraRegistrosCAT52MFD.\r\nCod.: -2 - Parâmetro Inválido !\r\n"
                           "Para a data de: \"02/03/2026\""));
  ConfereAtivo();
}

}  // namespace bemaarqteste
