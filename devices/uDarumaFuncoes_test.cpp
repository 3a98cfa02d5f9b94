// The Daruma framework binding and the Daruma library receipt printer,
// against a fake library the build makes, which records every call.
#include "devices/EstacaoTeste.h"
#include "devices/uDarumaFrameWork.h"
#include "devices/uDarumaFuncoes.h"
#include "testsupport/DialogHook.h"
#include "testsupport/FakeLibrary.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtGui/QImage>

#include <dlfcn.h>
#include <sys/stat.h>

namespace {

using testsupport::FakeLibrary;

// With RTLD_NOLOAD dlopen loads nothing and gives a handle only if the library is already
// resident, so asking does not change the answer. A handle it does give counts as one more
// reference, which dlclose returns; without that the library would stay loaded and the later
// checks for its absence would fail.
bool Carregada(const QString& caminho) {
  void* h = ::dlopen(QFile::encodeName(caminho).constData(), RTLD_NOW | RTLD_NOLOAD);
  if (h) ::dlclose(h);
  return h != nullptr;
}

// Each test gets its own copy of the fake library and a station configuration that names it. The
// record of calls and the scripted answers are static in FakeLibrary, shared between tests, so
// both are cleared before a test starts.
class DarumaFake : public ::testing::Test {
 protected:
  explicit DarumaFake(const char* construida = FAKE_DARUMA)
      : fake(QString::fromUtf8(construida), QStringLiteral("libDarumaFrameWork.so")),
        estacao("[DarumaFrameWork]\nBiblioteca=" + fake.Path().toUtf8() + "\n") {
    FakeLibrary::ClearCalls();
    FakeLibrary::ClearAnswers();
  }
  // An error code scripted by one test must not be answered to the next.
  ~DarumaFake() override { FakeLibrary::ClearAnswers(); }
  // Keeps only the text calls, in order, so that the port search made by the constructor stays out
  // of the comparison.
  QStringList Textos() const {
    QStringList r;
    for (const QString& c : FakeLibrary::Calls())
      if (c.startsWith(QLatin1String("iImprimirTexto_"))) r << c;
    return r;
  }

  // Must stay declared before estacao, whose initialiser already uses fake.Path(); members are
  // built in declaration order.
  FakeLibrary fake;
  devtest::EstacaoTeste estacao;
};

// Twelve lines leave in three calls: the first alone, the other eleven with four blank lines after
// them, and the cut by itself.
TEST_F(DarumaFake, DozeLinhasEmTresPecas) {
  {
    // The inner block ends the printer's life, so that the last check can see the library go.
    TDarumaDLL d;
    EXPECT_EQ(QStringList{"eBuscarPortaVelocidade_DUAL_DarumaFramework()"}, FakeLibrary::Calls());
    for (int i = 1; i <= 12; ++i) d.AddTexto(QStringLiteral("L%1").arg(i));
    EXPECT_TRUE(d.Imprimir(true));
    EXPECT_TRUE(d.Linhas().isEmpty());
    EXPECT_TRUE(Carregada(fake.Path()));
  }
  QString meio;
  // The doubled backslashes put the four characters \r\n in the text, the markup's own line break,
  // and not a real carriage return and line feed.
  for (int i = 2; i <= 12; ++i) meio += QStringLiteral("L%1\\r\\n").arg(i);
  meio += QStringLiteral(" \\r\\n \\r\\n \\r\\n \\r\\n");
  EXPECT_EQ((QStringList{"iImprimirTexto_DUAL_DarumaFramework(L1\\r\\n, 0)",
                         "iImprimirTexto_DUAL_DarumaFramework(" + meio + ", 0)",
                         "iImprimirTexto_DUAL_DarumaFramework(<gui></gui>\\r\\n, 0)"}),
            Textos());
  EXPECT_FALSE(Carregada(fake.Path()));  // the object's reference went with it
}

// A null font and a default one both leave the text bare. With everything set the tags open in one
// fixed order and close in the reverse one, so they nest.
TEST_F(DarumaFake, Marcacao) {
  TDarumaDLL d;
  TFonteMiniImpressora padrao;
  TFonteMiniImpressora tudo;
  tudo.Negrito = tudo.Italico = tudo.Sublinhado = tudo.DuplaAltura = tudo.FonteElite = true;
  tudo.Alinhamento = Centralizado;
  tudo.Densidade = Expandido;
  d.AddTexto(QStringLiteral("a"));
  d.AddTexto(QStringLiteral("a"), &padrao);
  d.AddTexto(QStringLiteral("a"), &tudo);
  d.AddCodigoBarras(QStringLiteral("789"), ean13);
  d.AddCodigoBarras(QStringLiteral("1"), upc_a);
  // The QR code leaves no entry in the buffer: the eight Add calls here make seven lines.
  d.AddCodigoBarras(QStringLiteral("x"), qrCode);
  d.AddCorte();
  d.AddImagem();
  EXPECT_EQ((QStringList{"a", "a", "<fe><da><e><ce><s><i><b>a</b></i></s></ce></e></da></fe>",
                         "<n><ean13><txt><h80>789</h80></txt></ean13></n>",
                         "<n><upc-a><txt><h80>1</h80></txt></upc-a></n>", "<gui></gui>", "<bmp></bmp>"}),
            d.Linhas());
  // A new object is used because the buffer of d now holds seven lines.
  EXPECT_FALSE(TDarumaDLL().Imprimir(true));  // an empty buffer prints nothing
}

TEST_F(DarumaFake, CodigosDeRetorno) {
  TDarumaDLL d;
  d.AddTexto(QStringLiteral("A"));
  FakeLibrary::SetAnswer("iImprimirTexto_DUAL_DarumaFramework", "-50");
  try {
    d.Imprimir(true);
    ADD_FAILURE() << "printed off line";
  } catch (const Exception& e) {
    EXPECT_EQ(QStringLiteral("Mini-impressora Daruma:\rImpressora OFF-LINE."), e.Message());
  }
  // Imprimir(true) empties the buffer even when the print throws.
  EXPECT_TRUE(d.Linhas().isEmpty());
  // The code is read as a 16-bit signed number; codes not in the table pass.
  FakeLibrary::SetAnswer("iImprimirTexto_DUAL_DarumaFramework", QByteArray::number(65536 - 51));
  d.AddTexto(QStringLiteral("A"));
  // The answer 65485 becomes -51 in 16 signed bits and throws. Passing false keeps the line in the
  // buffer, and the next print needs it, since an empty buffer would return false.
  EXPECT_THROW(d.Imprimir(false), Exception);
  FakeLibrary::SetAnswer("iImprimirTexto_DUAL_DarumaFramework", "-5");
  EXPECT_TRUE(d.Imprimir(true));

  // A failing port search makes the constructor itself throw, so no object exists. The printer
  // created earlier goes on working, as the drawer call below shows.
  FakeLibrary::SetAnswer("eBuscarPortaVelocidade_DUAL_DarumaFramework", "-51");
  try {
    TDarumaDLL outra;
    ADD_FAILURE() << "created without paper";
  } catch (const Exception& e) {
    EXPECT_EQ(QStringLiteral("Mini-impressora Daruma:\rImpressora sem papel."), e.Message());
  }
  d.AbrirGaveta();
  EXPECT_EQ(QStringLiteral("iAcionarGaveta_DUAL_DarumaFramework()"), testsupport::UltimaChamada(FakeLibrary::Calls()));
}

TEST_F(DarumaFake, Logotipo) {
  testsupport::DialogHook dialogos;
  TDarumaDLL d;
  QTemporaryDir dir;
  struct {
    int w, h;
    bool aceito;
  } casos[] = {{150, 300, true}, {576, 200, true}, {300, 200, false}, {576, 100, false}};
  for (const auto& c : casos) {
    // Drops the port search of the constructor and the calls of the round before, leaving what
    // this image alone caused.
    FakeLibrary::ClearCalls();
    const QString arq = dir.filePath(QStringLiteral("logo%1x%2.bmp").arg(c.w).arg(c.h));
    QImage img(c.w, c.h, QImage::Format_Mono);
    img.fill(0);
    ASSERT_TRUE(img.save(arq, "BMP"));
    if (c.aceito) {
      d.CarregarImagem(arq);
      EXPECT_EQ(QStringList{"iEnviarBMP_DUAL_DarumaFramework(" + arq + ")"}, FakeLibrary::Calls());
    } else {
      try {
        d.CarregarImagem(arq);
        ADD_FAILURE() << c.w << "x" << c.h;
      } catch (const Exception& e) {
        EXPECT_EQ(QStringLiteral("A imagem deve ter tamanho igual a 200x200 ou 576x200 pixels."), e.Message());
      }
      // A refused size must be caught before the library is called at all.
      EXPECT_TRUE(FakeLibrary::Calls().isEmpty());
    }
  }
  // One message for each of the two accepted images; the refusals come as exceptions and show
  // none.
  ASSERT_EQ(2, dialogos.shown().size());
  EXPECT_EQ(QStringLiteral("Logomarca adicionada com sucesso."), dialogos.shown()[0].texto);
  EXPECT_EQ(QStringLiteral("LOGOTIPO (.BIN, .BMP)"), dialogos.shown()[0].titulo);
  FakeLibrary::SetAnswer("iEnviarBMP_DUAL_DarumaFramework", "-3");
  try {
    // Uses again the file saved in the first round, whose size is accepted, so that the failure
    // can come only from the library's code.
    d.CarregarImagem(dir.filePath(QStringLiteral("logo150x300.bmp")));
    ADD_FAILURE() << "a code of error was taken as success";
  } catch (const Exception& e) {
    EXPECT_EQ(QStringLiteral("Mini-impressora Daruma:\rBMP não é monocromatico."), e.Message());
  }
}

// The printer object and CarregarDarumaFrameWork each hold a reference: destroying the object
// leaves the library resident until DescarregarDarumaFrameWork gives back the other one.
TEST_F(DarumaFake, DoisUsuariosComReferenciasProprias) {
  auto recibo = std::make_unique<TDarumaDLL>();
  ASSERT_TRUE(CarregarDarumaFrameWork());  // the fiscal printer's own load
  recibo.reset();
  EXPECT_TRUE(Carregada(fake.Path()));
  EXPECT_EQ(1, ChamarDaruma<int>("iLeituraX_ECF_Daruma"));
  // An entry point the library lacks fails without crashing.
  try {
    ChamarDaruma<int>("iCFVender_ECF_Daruma");
    ADD_FAILURE() << "called an absent entry point";
  } catch (const Exception& e) {
    EXPECT_EQ(QStringLiteral("Função iCFVender_ECF_Daruma não disponível na biblioteca DarumaFrameWork."), e.Message());
  }
  DescarregarDarumaFrameWork();
  EXPECT_FALSE(Carregada(fake.Path()));
  DescarregarDarumaFrameWork();  // not loaded: nothing happens
  // The list of names can be read with the library unloaded.
  EXPECT_EQ(224, NomesDarumaFrameWork().size());
}

TEST_F(DarumaFake, ArquivoQueOutrosPodemAlterarERecusado) {
  // Mode 0757 adds write permission for users outside the owner and the group, which is what the
  // loader refuses.
  ASSERT_EQ(0, ::chmod(QFile::encodeName(fake.Path()).constData(), 0757));
  try {
    CarregarDarumaFrameWork();
    ADD_FAILURE() << "loaded a library others may change";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erro ao carregar a biblioteca Daruma32.dll\r")));
    EXPECT_TRUE(e.Message().contains(QStringLiteral("pode ser alterada por outros usuários")));
  }
  EXPECT_FALSE(Carregada(fake.Path()));
}

// The same fixture over a library built without one entry point.
class DarumaSemLeituraX : public DarumaFake {
 protected:
  DarumaSemLeituraX() : DarumaFake(FAKE_DARUMA_SEM_LEITURAX) {}
};

TEST_F(DarumaSemLeituraX, RecusadaENaoFicaCarregada) {
  try {
    TDarumaDLL d;
    ADD_FAILURE() << "created without iLeituraX_ECF_Daruma";
  } catch (const Exception& e) {
    EXPECT_EQ(QStringLiteral("Erro ao carregar as funções da biblioteca Daruma32.dll"), e.Message());
  }
  // The throwing constructor must give its reference back. The empty record below shows that the
  // entry points are checked before the port search is called.
  EXPECT_FALSE(Carregada(fake.Path()));
  EXPECT_TRUE(FakeLibrary::Calls().isEmpty());
}

// SetIp is static and needs no printer or library, hence no fixture. Only the port under DUAL may
// change: the declaration, the comment and the port of the same name under ECF must come back byte
// for byte, and the ampersand must be escaped.
TEST(DarumaIp, GravaOEnderecoNoArquivoDoFramework) {
  QTemporaryDir dir;
  DefinirPastaDarumaFrameWork(dir.path());
  const QString xml = dir.filePath(QStringLiteral("DarumaFrameWork.xml"));
  QFile f(xml);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- config -->\n<DARUMAFRAMEWORK><ECF><PortaComunicacao>COM2"
          "</PortaComunicacao></ECF><DUAL><PortaComunicacao>COM1</PortaComunicacao></DUAL></DARUMAFRAMEWORK>\n");
  f.close();
  TDarumaDLL::SetIp(QStringLiteral("10.0.0.5&x"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- config -->\n<DARUMAFRAMEWORK><ECF>"
                       "<PortaComunicacao>COM2</PortaComunicacao></ECF><DUAL><PortaComunicacao>10.0.0.5&amp;x"
                       "</PortaComunicacao></DUAL></DARUMAFRAMEWORK>\n"),
            f.readAll());
  QFile::remove(xml);
  // The file is not created when it is missing; the call throws.
  EXPECT_THROW(TDarumaDLL::SetIp(QStringLiteral("1.2.3.4")), Exception);
  DefinirPastaDarumaFrameWork(QString());
}

}  // namespace
