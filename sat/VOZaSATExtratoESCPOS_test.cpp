// The ESC/POS CF-e receipt: the tag text handed to the printer component
// (golden files at 48 and 42 columns), the bar code and QR rules, the plain
// text for the MF-e, and one receipt as the bytes a printer receives.
#include "sat/VOZaSATExtratoESCPOS.h"

#include "devices/VOZaPosPrinter.h"
#include "sat/SATTeste.h"
#include "sat/VOZaSAT.h"
#include "testsupport/Golden.h"
#include "testsupport/PtyPair.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray Fixture(const char* nome) { return testsupport::ReadTestData(QString::fromLatin1(nome)); }

class ExtratoEscPos : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal assertion returns from SetUp at once, so the printer is never pointed at a folder
    // that could not be created.
    ASSERT_TRUE(dir.isValid());
    pp.Device().SetPastaSaida(dir.path());
    pp.SetModelo(ppEscPosEpson);
    pp.SetPorta(QStringLiteral("cupom.txt"));
    pp.ColunasFonteNormal = 48;
    // The tag text is what the buffer held when the printer took it.
    auto anterior = pp.Buffer().OnChange;
    // The handler already on the buffer is kept by value and still called, so the printer goes on
    // reacting to its own buffer. The copy is made before that call and skipped when the buffer is
    // empty; otherwise the clearing that follows a print would wipe the text the tests want to
    // compare.
    pp.Buffer().OnChange = [this, anterior] {
      if (pp.Buffer().Count() > 0) tags = pp.Buffer().Linhas();
      if (anterior) anterior();
    };
    cfe.SetXMLString(Fixture("cfe-venda-completo.xml"));
    canc.SetXMLString(Fixture("cfe-cancelamento-completo.xml"));
    ext.SetPosPrinter(&pp);
    ext.Sistema = QStringLiteral("Tarv PDV");
    ext.Site = QStringLiteral("www.tarvpdv.com.br");
  }
  // Adds the final line break that join leaves out, so an empty capture gives a single "\n" and
  // not an empty array.
  QByteArray Tags() const { return tags.join(QLatin1Char('\n')).toUtf8() + '\n'; }

  QTemporaryDir dir;
  TVOZaPosPrinter pp;
  // Declared after pp, and so destroyed before it: the receipt holds a pointer to that printer.
  TVOZaSATExtratoESCPOS ext;
  TCFe cfe;
  TCFeCanc canc;
  QStringList tags;
};

TEST_F(ExtratoEscPos, CompletoComQRCodeELogoAoLado48Colunas) {
  ext.ImprimirExtrato(&cfe);
  EXPECT_GOLDEN(QStringLiteral("extrato-completo-48.txt"), Tags());
}

// The same CF-e as another system writes it (see CFeDeOutroSistema) prints
// the same receipt: key, bar codes, QR code and all.
TEST_F(ExtratoEscPos, CFeDeOutroSistemaImprimeOMesmoExtrato) {
  TCFe outro;
  outro.SetXMLString(sattest::CFeDeOutroSistema(Fixture("cfe-venda-completo.xml")));
  ext.ImprimirExtrato(&outro);
  EXPECT_GOLDEN(QStringLiteral("extrato-completo-48.txt"), Tags());
}

// Layout 0.07 keeps the tax authority's notes inside infAdic: each prints once.
TEST_F(ExtratoEscPos, ObservacaoDoFiscoDo007UmaVez) {
  QByteArray xml = Fixture("cfe-venda-completo.xml");
  xml.replace("versao=\"0.08\" versaoDadosEnt=\"0.08\"", "versao=\"0.07\" versaoDadosEnt=\"0.07\"");
  const QByteArray nota = "<obsFisco xCampo=\"xCampo1\"><xTexto>Texto fisco</xTexto></obsFisco>";
  // QByteArray::replace does nothing when the text is absent, so this proves there was a note to
  // move before it is taken out and put back just before the closing infAdic tag.
  ASSERT_TRUE(xml.contains(nota));
  xml.replace(nota, QByteArray());
  xml.replace("</infAdic>", nota + "</infAdic>");
  TCFe c007;
  c007.SetXMLString(xml);
  ext.ImprimirExtrato(&c007);
  // Exactly one: zero would mean the note was lost in its 0.07 position, two that it was printed
  // from both places.
  EXPECT_EQ(Tags().count("xCampo1-Texto fisco"), 1) << Tags().toStdString();
}

TEST_F(ExtratoEscPos, CompletoSemModoPagina42Colunas) {
  pp.ColunasFonteNormal = 42;
  ext.ImprimeQRCodeLateral = false;
  ext.ImprimeLogoLateral = false;
  ext.ImprimeEmUmaLinha = false;
  cfe.ide.tpAmb = taProducao;
  ext.ImprimirExtrato(&cfe);
  EXPECT_GOLDEN(QStringLiteral("extrato-completo-42.txt"), Tags());
}

TEST_F(ExtratoEscPos, ResumidoECancelamento) {
  ext.ImprimeQRCodeLateral = false;
  ext.ImprimeLogoLateral = false;
  ext.ImprimirExtratoResumido(&cfe);
  EXPECT_GOLDEN(QStringLiteral("extrato-resumido-48.txt"), Tags());
  // The second print starts on the same objects with another width; tags is assigned, not appended
  // to, so the golden text below holds the cancellation alone.
  pp.ColunasFonteNormal = 42;
  ext.ImprimirExtratoCancelamento(&cfe, &canc);
  EXPECT_GOLDEN(QStringLiteral("extrato-cancelamento-42.txt"), Tags());
}

TEST_F(ExtratoEscPos, CodigoDeBarrasDaChaveInteiroOuEmMetades) {
  const QString chave = QStringLiteral("35150811111111111111591234567890001384369400");
  // In automatic mode the width decides: 48 columns take the 44 digits in one bar code, 42 columns
  // split them in two. The last two rows force the opposite result at each width, which shows that
  // the explicit setting wins over the width.
  struct Caso {
    int colunas;
    TAutoSimNao modo;
    int barras;
  } const casos[] = {{48, rAuto, 1}, {42, rAuto, 2}, {48, rNao, 2}, {42, rSim, 1}};
  ext.ImprimeQRCode = false;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.colunas);
    pp.ColunasFonteNormal = c.colunas;
    ext.ImprimeChaveEmUmaLinha = c.modo;
    ext.ImprimirExtratoResumido(&cfe);
    const QStringList barras = tags.filter(QStringLiteral("<code128c>"));
    // Fatal on purpose: the checks below index barras by the expected count.
    ASSERT_EQ(c.barras, barras.size());
    // A split key is cut after digit 22, so the second bar code must carry digits 23 to 44,
    // "1234567890001384369400".
    if (c.barras == 1)
      EXPECT_EQ(QStringLiteral("<code128c>") + chave + QStringLiteral("</code128c>"), barras[0]);
    else
      EXPECT_EQ(QStringLiteral("<code128c>") + chave.mid(22) + QStringLiteral("</code128c>"), barras[1]);
  }
}

TEST_F(ExtratoEscPos, ConteudoDoQRCode) {
  // FromRaw counts ten-thousandths, so 105000 is 10.50 and 12345600 is 1234.56. The amount is
  // written with a point and two decimals, and the date as fourteen digits. A document made of
  // blanks leaves its field empty but keeps both bars, so the number of fields stays the same.
  const QDateTime dh(QDate(2015, 8, 20), QTime(14, 30, 15));
  EXPECT_EQ(QStringLiteral("3515|20150820143015|10.50||SIGN"),
            ext.CalcularConteudoQRCode(QStringLiteral("3515"), dh, Currency::FromRaw(105000), QStringLiteral("  "),
                                       QStringLiteral("SIGN")));
  EXPECT_EQ(QStringLiteral("3515|20150820143015|1234.56|12345678909|S"),
            ext.CalcularConteudoQRCode(QStringLiteral("3515"), dh, Currency::FromRaw(12345600),
                                       QStringLiteral("12345678909"), QStringLiteral("S")));
}

TEST_F(ExtratoEscPos, ImpressaoFiscalMFeEmTextoSimples) {
  const QString texto = ext.GerarImpressaoFiscalMFe(&cfe);
  EXPECT_FALSE(texto.contains(QLatin1Char('<')));
  EXPECT_FALSE(texto.contains(QLatin1String("qrcode")));
  EXPECT_TRUE(texto.contains(QStringLiteral("EXTRATO No. 000000 do CUPOM FISCAL ELETRÔNICO - SAT")));
  // The text is returned, not printed: the buffer must be left empty and the QR code option as it
  // was before the call.
  EXPECT_EQ(0, pp.Buffer().Count());
  EXPECT_TRUE(ext.ImprimeQRCode);

  TCFe vazio;
  // Leftover text and an empty CF-e exercise the failing path: even when the call throws, the
  // buffer has to end up empty and ImprimeQRCode still true.
  pp.Buffer().Add(QStringLiteral("resto"));
  ext.ImprimeQRCode = true;
  try {
    ext.GerarImpressaoFiscalMFe(&vazio);
    FAIL();
  } catch (const EVOZaSATErro& e) {
    EXPECT_EQ(QStringLiteral("Nenhum CFe carregado na memória"), e.Message());
  }
  EXPECT_EQ(0, pp.Buffer().Count());
  EXPECT_TRUE(ext.ImprimeQRCode);
}

TEST_F(ExtratoEscPos, FaltasRecusadasAntesDeImprimir) {
  // A receipt with no printer set is refused even though a CF-e is given. The next case is the
  // reverse: ext has its printer, but gets no CF-e and has no SAT component to take one from.
  TVOZaSATExtratoESCPOS sem;
  try {
    sem.ImprimirExtrato(&cfe);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(QStringLiteral("Componente PosPrinter não associado"), e.Message());
  }
  try {
    ext.ImprimirExtrato();
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(QStringLiteral("Componente VOZaSAT não atribuído"), e.Message());
  }
  QObject outro;
  // SetVOZaSAT takes a plain QObject pointer, so an object of the wrong class can only be refused
  // at run time.
  EXPECT_THROW(ext.SetVOZaSAT(&outro), Exception);
  EXPECT_EQ(0, pp.Buffer().Count());
}

TEST_F(ExtratoEscPos, SatEExtratoApontamUmParaOOutro) {
  {
    // The inner block ends the component's life while ext is still alive; the check after it
    // proves that the receipt drops its pointer and is not left with a dangling one.
    TVOZaSAT sat;
    ext.SetVOZaSAT(&sat);
    EXPECT_EQ(&ext, sat.Extrato());
    sat.CFe().SetXMLString(Fixture("cfe-venda-completo.xml"));
    ext.ImprimeQRCodeLateral = false;
    ext.ImprimeLogoLateral = false;
    // No CF-e is passed here, so the receipt has to come from the one loaded into the component.
    sat.ImprimirExtratoResumido();
    EXPECT_FALSE(tags.isEmpty());
  }
  EXPECT_EQ(nullptr, ext.VOZaSAT());
}

TEST(ExtratoEscPosPty, BytesDoResumoNaImpressora) {
  // The printer opens the slave end as its port and the test reads what arrives at the other end.
  // Here the golden file holds the final bytes, after the tags have been translated for the chosen
  // model, and not the tag text. The pair is declared first so that it outlives the printer using
  // it.
  testsupport::PtyPair pty;
  TVOZaPosPrinter pp;
  pp.SetModelo(ppEscPosEpson);
  pp.SetPorta(pty.SlaveName());
  pp.ColunasFonteNormal = 48;
  TVOZaSATExtratoESCPOS ext;
  ext.SetPosPrinter(&pp);
  ext.ImprimeQRCodeLateral = false;
  ext.ImprimeLogoLateral = false;
  ext.ImprimeQRCode = false;
  TCFe cfe;
  cfe.SetXMLString(Fixture("cfe-venda-completo.xml"));
  ext.ImprimirExtratoResumido(&cfe);
  EXPECT_GOLDEN(QStringLiteral("extrato-resumido-48.bin"), pty.ReceivedWhenQuiet());
}

}  // namespace
