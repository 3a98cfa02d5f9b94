#include "ecf/voza/drivers/FiscNETTeste.h"
#include "testsupport/FakeLibrary.h"
#include "testsupport/MensagemErro.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using testsupport::FakeLibrary;

namespace {

QByteArray Conteudo(const QString& Arquivo) {
  QFile f(Arquivo);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ausente)");
}

class BibliotecasFiscNET : public fiscnetteste::ImpressoraFiscNET {
 protected:
  void SetUp() override {
    ImpressoraFiscNET::SetUp();
    FakeLibrary::ClearCalls();
    FakeLibrary::ClearAnswers();
  }
  void TearDown() override {
    FakeLibrary::ClearAnswers();
    ImpressoraFiscNET::TearDown();
  }
  // Activates on a printer of that brand with the libraries in their folder.
  void AtivarMarca(const QString& Marca, const QStringList& Bibliotecas) {
    sim.Com([&](auto& e) { e.Marca = Marca; });
    for (const QString& b : Bibliotecas) {
      const QHash<QString, const char*> construidas{{QStringLiteral("DLLG2_Gerador.dll"), FAKE_FISCNET_GERADOR},
                                                    {QStringLiteral("Elgin.dll"), FAKE_FISCNET_ELGIN},
                                                    {QStringLiteral("Leitura.dll"), FAKE_FISCNET_LEITURA},
                                                    {QStringLiteral("ATO17.dll"), FAKE_FISCNET_ATO17}};
      fakes.push_back(std::make_unique<FakeLibrary>(QString::fromLocal8Bit(construidas.value(b)), b, libs.path()));
      ASSERT_TRUE(fakes.back()->Ok());
    }
    D().SetPathDLL(libs.path());
    Ativar();
  }
  QString Saida(const char* nome) { return saida.filePath(QLatin1String(nome)); }

  QTemporaryDir libs{FakeLibrary::ModeloPasta()}, saida;
  std::vector<std::unique_ptr<FakeLibrary>> fakes;
};

}  // namespace

TEST_F(BibliotecasFiscNET, EspelhoElginPorCOOComAPortaReabertaPeloIni) {
  const QString ini = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ELGIN.ini"));
  QFile::remove(ini);
  AtivarMarca(QStringLiteral("ELGIN"), {QStringLiteral("Elgin.dll")});
  FakeLibrary::SetAnswer("Elgin_AbrePortaSerial", "-5|1");
  const QString arquivo = Saida("espelho.txt");
  const QString pasta = saida.path() + QLatin1Char('/');
  ecf.ECF().EspelhoMFD_DLL(1, 25, QFile::encodeName(arquivo), {docTodos});
  EXPECT_EQ((QStringList{"Elgin_AbrePortaSerial()", "Elgin_AbrePortaSerial()",
                         "Elgin_DownloadMFD(" + pasta + ".mfd, 2, 000001, 000025, 1)",
                         "Elgin_FormatoDadosMFD(" + pasta + ".mfd, " + arquivo + ", 0, 2, 000001, 000025, 1)",
                         "Elgin_FechaPortaSerial()"}),
            FakeLibrary::Calls());
  EXPECT_EQ(QByteArray("[Sistema]\r\nPorta=COM7\r\nPath=") + QFile::encodeName(pasta) + "\r\nPathRFD=" +
                QFile::encodeName(pasta) + "\r\nGera_RFD_REDZ=1\r\n",
            Conteudo(ini));
  EXPECT_EQ(QByteArray("Elgin_FormatoDadosMFD"), Conteudo(arquivo));
  EXPECT_FALSE(QFile::exists(pasta + QStringLiteral(".mfd")));
  EXPECT_TRUE(D().Ativo());

  // The port refused twice: the error, and the driver has its port back.
  FakeLibrary::SetAnswer("Elgin_AbrePortaSerial", "-5");
  EXPECT_EQ(QStringLiteral("Erro: -5 ao abrir a Porta com:\r\nElgin_AbrePortaSerial()"),
            testsupport::MensagemErro([&] { ecf.ECF().EspelhoMFD_DLL(1, 25, QFile::encodeName(arquivo), {docTodos}); }));
  EXPECT_TRUE(D().Ativo());
  sim.Com([](auto& e) { e.COO = 77; });
  EXPECT_EQ(QStringLiteral("000077"), ecf.NumCupom());
  QFile::remove(ini);
}

TEST_F(BibliotecasFiscNET, FuncaoAusenteAntesDeEntregarAPorta) {
  sim.Com([](auto& e) { e.Marca = QStringLiteral("ELGIN"); });
  FakeLibrary incompleta(QStringLiteral(FAKE_FISCNET_SEM_FORMATO), QStringLiteral("Elgin.dll"), libs.path());
  D().SetPathDLL(libs.path());
  Ativar();
  EXPECT_EQ(QStringLiteral("Erro ao carregar a função:Elgin_FormatoDadosMFD de: Elgin.dll"),
            testsupport::MensagemErro([&] { D().EspelhoMFD_DLL(1, 2, QFile::encodeName(Saida("e.txt")), {}); }));
  EXPECT_TRUE(FakeLibrary::Calls().isEmpty());
  EXPECT_TRUE(D().Ativo());
}

TEST_F(BibliotecasFiscNET, BibliotecaQueOutrosPodemAlterar) {
  AtivarMarca(QStringLiteral("ELGIN"), {QStringLiteral("Elgin.dll")});
  QFile::setPermissions(fakes[0]->Path(),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::WriteOther);
  EXPECT_EQ(QStringLiteral("Erro ao carregar a função:Elgin_AbrePortaSerial de: Elgin.dll\rA biblioteca \"") +
                fakes[0]->Path() + QStringLiteral("\" pode ser alterada por outros usuários; corrija as permissões do arquivo."),
            testsupport::MensagemErro([&] { D().EspelhoMFD_DLL(1, 2, QFile::encodeName(Saida("e.txt")), {}); }));
  D().SetPathDLL(QString());
  EXPECT_TRUE(testsupport::MensagemErro([&] { D().EspelhoMFD_DLL(1, 2, QFile::encodeName(Saida("e.txt")), {}); })
                  .endsWith(QStringLiteral("\rO caminho da biblioteca deve ser absoluto: \"Elgin.dll\".")));
  EXPECT_TRUE(FakeLibrary::Calls().isEmpty());
}

TEST_F(BibliotecasFiscNET, DataregisSemReducaoNaData) {
  AtivarMarca(QStringLiteral("DATAREGIS"), {QStringLiteral("DLLG2_Gerador.dll")});
  FakeLibrary::SetAnswer("Gera_AtoCotepe1704_Periodo_MF", "-8");
  const QString arquivo = Saida("mf.txt");
  const QString m = testsupport::MensagemErro([&] {
    D().ArquivoMFD_DLL(QDateTime(QDate(2026, 3, 1), QTime()), QDateTime(QDate(2026, 3, 2), QTime()),
                       QFile::encodeName(arquivo), {docTodos}, finMF);
  });
  EXPECT_EQ(QStringLiteral("Erro ao executar Gera_AtoCotepe1704_Periodo_MFD.\r\nCod.: -8 - Não existe redução executada "
                           "na data informada."),
            m);
  EXPECT_EQ(QStringList{"Gera_AtoCotepe1704_Periodo_MF(COM7, Simulador, " + arquivo + ", 01/03/2026, 02/03/2026)"},
            FakeLibrary::Calls());
  EXPECT_TRUE(D().Ativo());
}

TEST_F(BibliotecasFiscNET, CopiaBinariaDaMemoriaFiscal) {
  AtivarMarca(QStringLiteral("URANO"), {QStringLiteral("Leitura.dll"), QStringLiteral("ATO17.dll")});
  const QString arquivo = Saida("a.bin");
  D().ArquivoMF_Binario_DLL(QFile::encodeName(arquivo));
  EXPECT_EQ(QStringList{"DLLReadLeMemorias(COM7, " + Saida("VOZaMF.MF") + ", SIM0000000000001, 1)"},
            FakeLibrary::Calls());
  EXPECT_EQ(QByteArray("DLLReadLeMemorias"), Conteudo(Saida("VOZaMF.MF")));
  EXPECT_EQ(QByteArray("DLLReadLeMemorias"), Conteudo(arquivo));

  // The Ato COTEPE file by counters through the two libraries.
  FakeLibrary::ClearCalls();
  D().ArquivoMFD_DLL(3, 9, QFile::encodeName(Saida("tdm.txt")), {docTodos}, finNFPTDM, tpcCOO);
  EXPECT_EQ((QStringList{"DLLReadLeMemorias(COM7, " + Saida("VOZa.TDM") + ", SIM0000000000001, 1)",
                         "DLLATO17GeraArquivo(" + Saida("VOZa.TDM") + ", " + Saida("tdm.txt") +
                             ", 000003, 000009, C, 1, MFD)"}),
            FakeLibrary::Calls());
}

TEST_F(BibliotecasFiscNET, EspelhoSemElginPelaLeituraDaFita) {
  sim.Com([](auto& e) { e.TextoLeitura = "LINHA 1\nLINHA 2\n"; });
  Ativar();
  const QString arquivo = Saida("espelho.txt");
  ecf.ECF().EspelhoMFD_DLL(1, 25, QFile::encodeName(arquivo), {docTodos});
  EXPECT_TRUE(FakeLibrary::Calls().isEmpty());
  EXPECT_TRUE(Conteudo(arquivo).startsWith("LINHA 1")) << Conteudo(arquivo).constData();
  EXPECT_TRUE(Quadros().filter(QStringLiteral(";EmiteLeituraFitaDetalhe;COOFinal=25 COOInicial=1 Destino=\"S\";"))
                  .size() == 1);
}
