#include "ecf/voza/drivers/epson/EpsonTeste.h"
#include "testsupport/FakeLibrary.h"
#include "testsupport/MensagemErro.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using testsupport::FakeLibrary;
using testsupport::MensagemErro;

namespace {

class BibliotecaEpson : public epsonteste::ImpressoraEpson {
 protected:
  void SetUp() override {
    ImpressoraEpson::SetUp();
    FakeLibrary::ClearCalls();
    FakeLibrary::ClearAnswers();
    QFile::setPermissions(libs.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    fake = std::make_unique<FakeLibrary>(QString::fromLocal8Bit(FAKE_EPSON_ECF), QStringLiteral("InterfaceEpson.dll"),
                                         libs.path());
    ASSERT_TRUE(fake->Ok());
    D().SetPathDLL(libs.path());
  }
  void TearDown() override {
    FakeLibrary::ClearAnswers();
    ImpressoraEpson::TearDown();
  }
  QStringList Chamadas() {
    QStringList c = FakeLibrary::Calls();
    FakeLibrary::ClearCalls();
    return c;
  }
  QByteArray Saida(const char* nome) { return QFile::encodeName(saida.filePath(QLatin1String(nome))); }
  QString Prefixo() { return saida.path() + QStringLiteral("/VOZa"); }

  QTemporaryDir libs{FakeLibrary::ModeloPasta()}, saida;
  std::unique_ptr<FakeLibrary> fake;
};

TEST(ArquivosEpson, MascaraDeDocumentosEBarras) {
  EXPECT_EQ(65535, TVURaDOREpson::DocumentosParaDLL({docTodos}));
  EXPECT_EQ(65535, TVURaDOREpson::DocumentosParaDLL({}));
  EXPECT_EQ(3, TVURaDOREpson::DocumentosParaDLL({docCF, docRZ}));
  EXPECT_EQ(1 + 128, TVURaDOREpson::DocumentosParaDLL({docTodos, docCF, docCNFCancelamento, docSangria}));
  EXPECT_EQ(QByteArray("C:\\\\PAF\\\\VOZa"), TVURaDOREpson::DobraBarras("C:\\PAF\\VOZa"));
  EXPECT_EQ(QByteArray("C:\\\\PAF\\VOZa"), TVURaDOREpson::DobraBarras("C:\\\\PAF\\VOZa"));
  EXPECT_EQ(QByteArray("/paf/VOZa"), TVURaDOREpson::DobraBarras("/paf/VOZa"));
}

TEST_F(BibliotecaEpson, EspelhoEArquivoDaMFDComAPortaDevolvida) {
  DefinirPortaSerial(QStringLiteral("COM3"), sim.Dispositivo());
  ecf.SetPorta(QStringLiteral("COM3"));
  ecf.Device().SetParity(pNone);
  Ativar();
  const QByteArray arquivo = Saida("mfd.txt");
  D().EspelhoMFD_DLL(15, 230, arquivo, {docTodos});
  D().ArquivoMFD_DLL(7, 12, arquivo, {docCF}, finMFD, tpcCRZ);
  D().ArquivoMFD_DLL(QDateTime(QDate(2026, 3, 1), QTime()), QDateTime(QDate(2026, 3, 2), QTime()), arquivo, {},
                     finSintegra);
  const QStringList abre{"EPSON_Serial_Abrir_Porta(38400, 3)", "EPSON_Config_Habilita_EAD(0)"};
  QStringList esperadas;
  for (const QString& args : {QStringLiteral("000015, 000230, 2, 65535, 0, 0, "), QStringLiteral("0007, 0012, 1, 0, 2, 0, "),
                              QStringLiteral("01032026, 02032026, 0, 0, 3, 127, ")})
    esperadas << abre << QStringLiteral("EPSON_Obter_Dados_MF_MFD(") + args + Prefixo() + QLatin1Char(')')
              << QStringLiteral("EPSON_Serial_Fechar_Porta()");
  EXPECT_EQ(esperadas, Chamadas());
  QFile f(QFile::decodeName(arquivo));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QByteArray("EPSON_Obter_Dados_MF_MFD"), f.readAll());
  // The driver has the serial port again and speaks to the printer.
  EXPECT_TRUE(ecf.Ativo());
  sim.LimparRegistro();
  D().AbreGaveta();
  EXPECT_EQ(2, Comandos().size());

  EXPECT_EQ(QStringLiteral("Função não suportada pelo modelo de ECF utilizado"),
            MensagemErro([&] { D().ArquivoMFD_DLL(7, 12, arquivo, {}, finMFD, tpcCOO); }));
  EXPECT_EQ((QStringList{}), Chamadas());
}

TEST_F(BibliotecaEpson, FalhaDaBibliotecaDevolveAPortaEArquivoAntigoNaoPassa) {
  Ativar();
  const QByteArray arquivo = Saida("espelho.txt");
  {
    QFile velho(Prefixo() + QStringLiteral("_ESP.txt"));
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.write("antigo");
  }
  FakeLibrary::SetAnswer("EPSON_Obter_Dados_MF_MFD", "5");
  EXPECT_EQ(QStringLiteral("Erro ao executar EPSON_Obter_Dados_MF_MFD.\r\nCod.: 5"),
            MensagemErro([&] { D().EspelhoMFD_DLL(1, 2, arquivo, {}); }));
  EXPECT_TRUE(ecf.Ativo());
  EXPECT_EQ(QStringLiteral("EPSON_Serial_Fechar_Porta()"), testsupport::UltimaChamada(Chamadas()));
  FakeLibrary::SetAnswer("EPSON_Obter_Dados_MF_MFD", "0");
  FakeLibrary::SetAnswer("EPSON_Obter_Dados_MF_MFD_SEM_ARQUIVO", "1");
  EXPECT_EQ(QStringLiteral("Erro na execução de EPSON_Obter_Dados_MF_MFD.\r\nArquivo: \"") + Prefixo() +
                QStringLiteral("_ESP.txt\" não gerado"),
            MensagemErro([&] { D().EspelhoMFD_DLL(1, 2, arquivo, {}); }));

  const QByteArray mfd = Saida("mfd.bin");
  FakeLibrary::ClearCalls();
  D().ArquivoMFD_Binario_DLL(tdmfdCOO, mfd, "10", "20");
  D().ArquivoMFD_Binario_DLL(tdmfdTotal, mfd, {}, {});
  D().ArquivoMF_Binario_DLL(Saida("mf.bin"));
  const QStringList c = Chamadas();
  EXPECT_TRUE(c.contains(QStringLiteral("EPSON_Obter_Arquivos_Binarios(10, 20, 2, ") + saida.path() +
                         QStringLiteral("/MF.bin, ") + QFile::decodeName(mfd) + QLatin1Char(')')))
      << c.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(c.contains(QStringLiteral("EPSON_Obter_Arquivo_Binario_MFD(") + QFile::decodeName(mfd) + QLatin1Char(')')));
  EXPECT_TRUE(QFile::exists(QFile::decodeName(Saida("mf.bin"))));
  EXPECT_TRUE(ecf.Ativo());
}

TEST_F(BibliotecaEpson, BibliotecaSoDaPastaProtegida) {
  QTemporaryDir vazia;
  QFile::setPermissions(vazia.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  D().SetPathDLL(vazia.path());
  EXPECT_TRUE(MensagemErro([&] { D().ArquivoMF_Binario_DLL(Saida("mf.bin")); })
                  .startsWith(QStringLiteral("Erro ao carregar a função:EPSON_Serial_Abrir_Porta de: InterfaceEpson.dll")));
  QFile::setPermissions(libs.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                         QFileDevice::WriteOther | QFileDevice::ReadOther | QFileDevice::ExeOther);
  D().SetPathDLL(libs.path());
  EXPECT_TRUE(MensagemErro([&] { D().ArquivoMF_Binario_DLL(Saida("mf.bin")); })
                  .contains(QStringLiteral("pode ser alterada por outros usuários")));
  // No folder set: never the bare name.
  D().SetPathDLL(QString());
  EXPECT_TRUE(MensagemErro([&] { D().ArquivoMF_Binario_DLL(Saida("mf.bin")); })
                  .contains(QStringLiteral("O caminho da biblioteca deve ser absoluto")));
  EXPECT_EQ((QStringList{}), Chamadas());
}

TEST_F(BibliotecaEpson, ComandosPelaPortaDaBiblioteca) {
  FakeLibrary::SetAnswer("EPSON_0905", "000000000000C0000000|:|56");
  FakeLibrary::SetAnswer("EPSON_0585", "000000000000C0000000|:|2|3");
  FakeLibrary::SetAnswer("EPSON_0402", "000000000000C0000000|:|SERIE|MFD||TM-T88 FBIII||01.00.01");
  FakeLibrary::SetAnswer("EPSON_0A01", "00000000000000000101|:|");
  ecf.SetPorta(QStringLiteral("DLL"));
  ecf.Ativar();
  EXPECT_TRUE(D().UsarDLL());
  EXPECT_TRUE(D().IsFBIII());
  EXPECT_EQ(56, D().Colunas());
  EXPECT_EQ(2, D().DecimaisQtd());
  EXPECT_EQ(852, D().PaginaDeCodigo);
  const QStringList c = Chamadas();
  EXPECT_EQ((QStringList{"EPSON_Serial_Abrir_Porta(38400, 0)", "EPSON_Config_Habilita_EAD(0)",
                         "EPSON_Send_From_FileEXX(0905|0000)", "EPSON_Send_From_FileEXX(0585|0000)",
                         "EPSON_Send_From_FileEXX(090A|0000)", "EPSON_Send_From_FileEXX(0402|0000)"}),
            c.mid(0, 6));
  EXPECT_EQ(QStringLiteral("Erro retornado pela Impressora: Epson\r\n\r\nErro: 0101 - Comando inválido para estado atual."),
            MensagemErro([&] { D().AbreCupom(); }));
  EXPECT_EQ((QStringList{"EPSON_Send_From_FileEXX(0A01|0000||)"}), Chamadas());
  // A failure of the library itself (its own error code in the status).
  FakeLibrary::SetAnswer("EPSON_Send_From_FileEXX", "1");
  FakeLibrary::SetAnswer("EPSON_0707", "00000001000000000000|:|");
  EXPECT_EQ(QStringLiteral("Erro ao enviar comandos para a Impressora Epson "), MensagemErro([&] { D().AbreGaveta(); }));
  FakeLibrary::SetAnswer("EPSON_Send_From_FileEXX", "0");
  // The memory files keep the library's port open.
  D().ArquivoMF_Binario_DLL(Saida("mf.bin"));
  EXPECT_EQ((QStringList{"EPSON_Send_From_FileEXX(0707|0000)", "EPSON_Obter_Arquivo_Binario_MF(" +
                             QFile::decodeName(Saida("mf.bin")) + ")"}),
            Chamadas());
  ecf.Desativar();
  EXPECT_EQ((QStringList{"EPSON_Serial_Fechar_Porta()"}), Chamadas());
}

}  // namespace
