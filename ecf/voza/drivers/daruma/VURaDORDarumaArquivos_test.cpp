// The memory files, the bitmap and the PAF identification of the Daruma
// driver through the maker's library, on the library's stand-in
// (ecf/fakes/FakeDarumaECF.cpp) in a folder of libraries of the test's own.
#include "devices/uDarumaFrameWork.h"
#include "ecf/voza/drivers/daruma/DarumaTeste.h"
#include "testsupport/FakeLibrary.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace darumaarqteste {

using darumateste::Familia;
using testsupport::FakeLibrary;

// The tests run an MFD printer against a fake library that records its calls as text. libs holds
// the library the driver loads, saida receives the files it produces, and a test normally checks
// both the recorded calls and what is left in saida.
class ArquivosDaruma : public darumateste::ImpressoraDaruma {
 protected:
  void SetUp() override {
    Ligar(Familia::MFD);
    FakeLibrary::ClearCalls();
    FakeLibrary::ClearAnswers();
    // Owner-only rights keep the folder's own permissions from influencing the outcome. A later
    // test loosens the library file alone and expects the driver to refuse it.
    QFile::setPermissions(libs.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    Biblioteca(FAKE_DARUMA_ECF);
    D().SetPathDLL(libs.path());
  }
  // Answers are set through static functions, so they outlive the fixture object and would reach
  // the next test if they were not cleared here.
  void TearDown() override {
    FakeLibrary::ClearAnswers();
    ImpressoraDaruma::TearDown();
  }
  // The reset comes first because both fakes use the same file name in libs: assigning directly
  // would build the new one while the old one still exists. The ASSERT leaves only this helper, so
  // a failed build is reported but the calling test goes on.
  void Biblioteca(const char* Construida) {
    fake.reset();
    fake = std::make_unique<FakeLibrary>(QString::fromLocal8Bit(Construida), TVURaDORDaruma::ArquivoBibliotecaDaruma(),
                                         libs.path());
    ASSERT_TRUE(fake->Ok());
  }
  QString Pasta() const { return saida.path() + QLatin1Char('/'); }
  QString Saida(const char* nome) const { return saida.filePath(QLatin1String(nome)); }
  // Reading empties the record, so each use sees only the calls made since the previous one. A
  // test that needs the list twice has to keep the returned copy.
  QStringList Chamadas() {
    QStringList c = FakeLibrary::Calls();
    FakeLibrary::ClearCalls();
    return c;
  }
  // The settings the driver writes before each file, for the folder Pasta.
  QStringList Configuracao(const QString& APasta) const {
    // The order counts, since the mirror test compares the complete list. The speed is read from
    // the device, so the expectation follows whatever the fixture configured.
    return {QStringLiteral("eDefinirModoRegistro_Daruma(2)"),
            QStringLiteral("regAlterarValor_Daruma(START\\Produto, ECF)"),
            QStringLiteral("regAlterarValor_Daruma(ECF\\ControleAutomatico, 1)"),
            QStringLiteral("regAlterarValor_Daruma(ECF\\PortaSerial, COM8)"),
            QStringLiteral("regAlterarValor_Daruma(ECF\\Velocidade, ") + QString::number(ecf->Device().Baud()) +
                QLatin1Char(')'),
            QStringLiteral("regAlterarValor_Daruma(START\\LocalArquivos, ") + APasta + QLatin1Char(')'),
            QStringLiteral("regAlterarValor_Daruma(START\\LocalArquivosRelatorios, ") + APasta + QLatin1Char(')')};
  }
  // The driver has the port back and answers.
  void ConfereAtivo() {
    EXPECT_TRUE(ecf->Ativo());
    EXPECT_NO_THROW(D().NumCupom());
  }

  // Members are destroyed in reverse order, so fake goes before the temporary folder that holds
  // its library file. Keep libs declared above it.
  QTemporaryDir libs{FakeLibrary::ModeloPasta()}, saida;
  std::unique_ptr<FakeLibrary> fake;
};

TEST_F(ArquivosDaruma, EspelhoPorCOOCopiadoEApagado) {
  // The _ARQUIVO answer names the file the fake leaves in the output folder, and _CONTEUDO
  // supplies its text. The driver must then bring that file to the name the caller asked for.
  FakeLibrary::SetAnswer("rGerarEspelhoMFD_ECF_Daruma_ARQUIVO", "Espelho_MFD.txt");
  FakeLibrary::SetAnswer("rGerarEspelhoMFD_ECF_Daruma_CONTEUDO", "espelho do dia");
  const QString destino = Saida("espelho.txt");
  D().EspelhoMFD_DLL(10, 20, QFile::encodeName(destino), {docTodos});
  // A range of numbers goes out as type 2 with six digits each, so 10 becomes 000010.
  EXPECT_EQ(Chamadas(), Configuracao(Pasta()) + QStringList{QStringLiteral("rGerarEspelhoMFD_ECF_Daruma(2, 000010, 000020)")});
  QFile f(destino);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "espelho do dia");
  EXPECT_FALSE(QFile::exists(Saida("Espelho_MFD.txt")));
  ConfereAtivo();

  // Names are exact on this system: a target differing only in case still gets the file.
  D().EspelhoMFD_DLL(QDateTime(QDate(2024, 3, 1), QTime()), QDateTime(QDate(2024, 3, 2), QTime()),
                     QFile::encodeName(Saida("ESPELHO_MFD.TXT")), {});
  // The overload with dates uses type 1 and a two-digit year: 1 March 2024 is sent as 010324.
  EXPECT_TRUE(Chamadas().contains(QStringLiteral("rGerarEspelhoMFD_ECF_Daruma(1, 010324, 020324)")));
  EXPECT_TRUE(QFile::exists(Saida("ESPELHO_MFD.TXT")));
  EXPECT_FALSE(QFile::exists(Saida("Espelho_MFD.txt")));

  // The library's own name as the target: kept.
  D().EspelhoMFD_DLL(1, 2, QFile::encodeName(Saida("Espelho_MFD.txt")), {});
  // Source and target are the same file here, so the usual removal of the library's file after
  // copying would delete the result itself.
  EXPECT_TRUE(QFile::exists(Saida("Espelho_MFD.txt")));
}

TEST_F(ArquivosDaruma, EspelhoNaoGeradoOuRecusado) {
  const QString destino = Saida("espelho.txt");
  // SetUp cleared the answers, so no output file is named. The call itself succeeds, and the
  // driver must notice by itself that the expected file is absent.
  EXPECT_EQ(darumateste::MensagemDoErro<EVURaDORErro>(
                [&] { D().EspelhoMFD_DLL(1, 2, QFile::encodeName(destino), {}); }),
            QStringLiteral("Erro na execução de rGerarEspelhoMFD_ECF_Daruma.\r\nArquivo: \"Espelho_MFD.txt\" não gerado"));
  // Now the library reports a failure. The code -11 has no text of its own, which is why the
  // message ends in the generic description.
  FakeLibrary::SetAnswer("rGerarEspelhoMFD_ECF_Daruma", "-11");
  EXPECT_EQ(darumateste::MensagemDoErro<EVURaDORErro>(
                [&] { D().EspelhoMFD_DLL(1, 2, QFile::encodeName(destino), {}); }),
            QStringLiteral("Erro ao executar rGerarEspelhoMFD_ECF_Daruma.\r\nCod.: -11 Erro desconhecido."));
  EXPECT_FALSE(QFile::exists(destino));
  ConfereAtivo();
}

TEST_F(ArquivosDaruma, ArquivosDoAtoPorContadorEPorData) {
  EXPECT_EQ(darumateste::MensagemDoErro<EVURaDORErro>(
                [&] { D().ArquivoMFD_DLL(1, 5, QFile::encodeName(Saida("sped.txt")), {}, finSPED, tpcCOO); }),
            QStringLiteral("Finalidades SINTEGRA e SPED somente podem ser utilizadas por DATA DE MOVIMENTO"));
  // The empty record proves that the combination was refused before the library or its settings
  // were touched.
  EXPECT_TRUE(Chamadas().isEmpty());

  FakeLibrary::SetAnswer("rGerarRelatorio_ECF_Daruma_ARQUIVO", "SPED_DRM.TXT");
  const QDateTime de(QDate(2024, 3, 1), QTime()), ate(QDate(2024, 3, 3), QTime());
  D().ArquivoMFD_DLL(de, ate, QFile::encodeName(Saida("sped.txt")), {}, finSPED);
  // Unlike the mirror, this report takes dates with a four-digit year: 1 March 2024 is sent as
  // 01032024.
  EXPECT_EQ(testsupport::UltimaChamada(Chamadas()), QStringLiteral("rGerarRelatorio_ECF_Daruma(SPED, DATAM, 01032024, 03032024)"));
  EXPECT_TRUE(QFile::exists(Saida("sped.txt")));
  EXPECT_FALSE(QFile::exists(Saida("SPED_DRM.TXT")));
  ConfereAtivo();

  // Off line: the three memory files of the target's folder.
  ecf->Desativar();
  FakeLibrary::SetAnswer("rGerarRelatorioOffline_ECF_Daruma_ARQUIVO", "ATO_MF_CRZ.TXT");
  D().ArquivoMFD_DLL(1, 5, QFile::encodeName(Saida("mf.txt")), {}, finMF, tpcCRZ);
  // With the driver inactive another export is used, and it gets the full paths of the three
  // memory files, built from the folder of the target and not from the library's folder.
  EXPECT_EQ(testsupport::UltimaChamada(Chamadas()), QStringLiteral("rGerarRelatorioOffline_ECF_Daruma(MF, CRZ, 000001, 000005, ") + Pasta() +
                                   QStringLiteral("Daruma.mf, ") + Pasta() + QStringLiteral("Daruma.mfd, ") + Pasta() +
                                   QStringLiteral("Daruma.inf)"));
  EXPECT_TRUE(QFile::exists(Saida("mf.txt")));
  EXPECT_FALSE(ecf->Ativo());
  // The answer still names ATO_MF_CRZ.TXT, while finMFD with tpcCOO makes the driver look for
  // ATO_MFD_COO.TXT. A return code of success is therefore not enough: the file must exist under
  // the expected name.
  EXPECT_EQ(darumateste::MensagemDoErro<EVURaDORErro>(
                [&] { D().ArquivoMFD_DLL(1, 5, QFile::encodeName(Saida("mfd.txt")), {}, finMFD, tpcCOO); }),
            QStringLiteral("Erro na execução de xrGerarRelatorio_ECF_Daruma.\r\nCod: 1 Operação realizada com sucesso.\r\n"
                           "Modo: Off-Line\r\nArquivo: \"ATO_MFD_COO.TXT\" não gerado"));
}

TEST_F(ArquivosDaruma, BibliotecaSemAExportacaoFalhaAntesDoRegistro) {
  Biblioteca(FAKE_DARUMA_ECF_SEM_RELATORIO);
  EXPECT_EQ(darumateste::MensagemDoErro<EVURaDORErro>(
                [&] { D().ArquivoMFD_DLL(1, 5, QFile::encodeName(Saida("mf.txt")), {}, finMF, tpcCRZ); }),
            QStringLiteral("Erro ao carregar a função: rGerarRelatorio_ECF_Daruma de: DarumaFrameWork.dll"));
  // Nothing was written to the settings and the printer connection stayed up, so the export is
  // looked up before either is touched. The null entry below shows that other exports, though
  // present in the library, are not left reachable.
  EXPECT_TRUE(Chamadas().isEmpty());
  EXPECT_TRUE(ecf->Ativo());
  EXPECT_EQ(EntradaDarumaFrameWork("regAlterarValor_Daruma"), nullptr);
}

TEST_F(ArquivosDaruma, BibliotecaQueOutrosPodemAlterarERecusada) {
  // The write right for others is added to the existing rights, so this single bit is what makes
  // the driver refuse the library.
  QFile::setPermissions(fake->Path(), QFile::permissions(fake->Path()) | QFileDevice::WriteOther);
  const QString m = darumateste::MensagemDoErro<EVURaDORErro>(
      [&] { D().ArquivoMF_Binario_DLL(QFile::encodeName(Saida("mf.bin"))); });
  EXPECT_TRUE(m.startsWith(QStringLiteral("Erro ao carregar a função: "))) << m.toStdString();
  EXPECT_TRUE(Chamadas().isEmpty());
  EXPECT_TRUE(ecf->Ativo());
}

TEST_F(ArquivosDaruma, RegistroRecusadoDizAChamada) {
  // The answer applies from the first settings write on, so the message quotes the START\Produto
  // call with its arguments. Afterwards the port must be back and the library's entries gone.
  FakeLibrary::SetAnswer("regAlterarValor_Daruma", "-4");
  EXPECT_EQ(darumateste::MensagemDoErro<EVURaDORErro>(
                [&] { D().ArquivoMF_Binario_DLL(QFile::encodeName(Saida("mf.bin"))); }),
            QStringLiteral("Erro: -4 Chave do Registry não encontrada.\r\nao chamar: \r\n"
                           "xregAlterarValor_Daruma( \"START\\Produto\", \"ECF\" ) "));
  ConfereAtivo();
  EXPECT_EQ(EntradaDarumaFrameWork("regAlterarValor_Daruma"), nullptr);
}

TEST_F(ArquivosDaruma, DownloadsBinariosComAPortaLivre) {
  // The driver's state while the library works, seen from the log line written just before the call.
  QList<bool> ativoNaChamada;
  // Each matching log line adds two values, the state of the driver and that of its device. Two
  // downloads therefore give the four false values expected below.
  D().OnGravarLog = [&](const QString& l, bool&) {
    if (l.contains(QLatin1String("xrEfetuarDownload"))) ativoNaChamada << D().Ativo() << D().Device()->Ativo();
  };
  D().ArquivoMFD_Binario_DLL(tdmfdTotal, QFile::encodeName(Saida("mfd.bin")), "5", "9");
  D().ArquivoMF_Binario_DLL(QFile::encodeName(Saida("mf.bin")));
  const QStringList c = Chamadas();
  // With tdmfdTotal the limits "5" and "9" are not used: the whole range 000001 to 999999 is
  // requested. The library gets a bare file name, without the folder.
  EXPECT_TRUE(c.contains(QStringLiteral("rEfetuarDownloadMFD_ECF_Daruma(COO, 000001, 999999, mfd.bin)"))) << c.join('\n').toStdString();
  EXPECT_EQ(c.last(), QStringLiteral("rEfetuarDownloadMF_ECF_Daruma(mf.bin)"));
  EXPECT_EQ(ativoNaChamada, (QList<bool>{false, false, false, false}));
  // The callback refers to the local ativoNaChamada, and the driver outlives this test body, so it
  // has to be removed before the list disappears.
  D().OnGravarLog = nullptr;
  ConfereAtivo();
}

TEST_F(ArquivosDaruma, BitmapPromocional) {
  EXPECT_EQ(darumateste::MensagemDoErro<EVURaDORErro>([&] { D().ProgramarBitmapPromocional(6, "x.bmp", TVOZaAlinhamento::alCentro); }),
            QStringLiteral("Posição do Bitmap dever ser um número entre 1 e 5."));
  const QString jpg = Saida("logo.jpg"), bmp = Saida("logo.bmp");
  // Both files get the same two bytes, so the refusal of the first can only come from its name.
  for (const QString& n : {jpg, bmp}) {
    QFile f(n);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("BM");
  }
  EXPECT_EQ(darumateste::MensagemDoErro<EVURaDORErro>(
                [&] { D().ProgramarBitmapPromocional(2, QFile::encodeName(jpg), TVOZaAlinhamento::alCentro); }),
            QStringLiteral("Arquivo \"") + jpg + QStringLiteral("\", deve ser um arquivo do tipo bitmap."));
  D().ProgramarBitmapPromocional(2, QFile::encodeName(bmp), TVOZaAlinhamento::alEsquerda);
  // Position 2 is sent as 02 and left alignment as 001, after the full path of the bitmap.
  EXPECT_EQ(testsupport::UltimaChamada(Chamadas()), QStringLiteral("eCarregarBitmapPromocional_ECF_Daruma(") + bmp + QStringLiteral(", 02, 001)"));
  ConfereAtivo();
}

TEST_F(ArquivosDaruma, IdentificacaoDoPAFNaImpressoraENaBiblioteca) {
  D().IdentificaPAF(QStringLiteral("TARV 1.0"), QStringLiteral("ABC123"));
  const QList<QByteArray> c = Comandos();
  // The arguments change places: the second goes first in the printer command, each filled with
  // blanks to 42 characters. The library's two settings follow the same order.
  EXPECT_TRUE(c.contains("\x1C\x43\xD6" + QByteArray("ABC123").leftJustified(42) + QByteArray("TARV 1.0").leftJustified(42)));
  const QStringList l = Chamadas();
  ASSERT_GE(l.size(), 2);
  EXPECT_EQ(l.mid(l.size() - 2), (QStringList{QStringLiteral("regAlterarValor_Daruma(ECF\\MensagemApl1, ABC123)"),
                                              QStringLiteral("regAlterarValor_Daruma(ECF\\MensagemApl2, TARV 1.0)")}));
  // The library's failure leaves the identification on the printer standing.
  Biblioteca(FAKE_DARUMA_ECF_SEM_RELATORIO);
  EXPECT_NO_THROW(D().IdentificaPAF(QStringLiteral("TARV 1.0"), QStringLiteral("ABC123")));
  ConfereAtivo();
}

TEST_F(ArquivosDaruma, ChaveDoProtocoloUnicoSoParaOEscECF) {
  // A Daruma driver working for a component of the EscECF protocol, as that driver uses one for these files.
  TVURaDORComponente escecf;
  escecf.SetModelo(ecfEscECF);
  escecf.SetPorta(QStringLiteral("COM8"));
  TVURaDORDaruma d(&escecf);
  d.SetPathDLL(libs.path());
  d.ArquivoMF_Binario_DLL(QFile::encodeName(Saida("mf.bin")));
  const QStringList c = Chamadas();
  const int i = int(c.indexOf(QStringLiteral("regAlterarValor_Daruma(ECF\\SCU\\Habilitar, 1)")));
  // Besides finding the key, this guards c[i - 1] below, since an index of -1 or 0 has no entry
  // before it. The key has to stand between the port and the speed.
  ASSERT_GT(i, 0) << c.join('\n').toStdString();
  EXPECT_TRUE(c[i - 1].startsWith(QLatin1String("regAlterarValor_Daruma(ECF\\PortaSerial, ")));
  EXPECT_TRUE(c[i + 1].startsWith(QLatin1String("regAlterarValor_Daruma(ECF\\Velocidade, ")));
}

TEST(RetornosDaruma, TextosDosCodigos) {
  EXPECT_EQ(TVURaDORDaruma::DescricaoRetornoDarumaFrameWork(-4), QStringLiteral("Chave do Registry não encontrada."));
  EXPECT_EQ(TVURaDORDaruma::DescricaoRetornoDarumaFrameWork(-119), QStringLiteral("Leitura dos binários abortada"));
  // A code without an entry in the table gets the generic text instead of an empty one.
  EXPECT_EQ(TVURaDORDaruma::DescricaoRetornoDarumaFrameWork(-11), QStringLiteral("Erro desconhecido."));
}

}  // namespace darumaarqteste
