// The report CF-e receipt exported to PDF: its texts (pdftotext), its QR
// code and bar codes read back from the rendered page (pdftoppm + zbarimg).
#include "sat/VOZaSATExtratoFortes.h"

#include "testsupport/Golden.h"
#include "testsupport/LeitoresExportacao.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString Executar(const QString& programa, const QStringList& argumentos) {
  QProcess p;
  p.start(programa, argumentos);
  // Also false when the program cannot be started, so a missing tool shows up as empty output and
  // the checks on that text fail.
  if (!p.waitForFinished(60000)) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

class ExtratoPDF : public ::testing::Test {
 protected:
  void SetUp() override {
    cfe.SetXMLString(testsupport::ReadTestData(QStringLiteral("cfe-venda-completo.xml")));
    canc.SetXMLString(testsupport::ReadTestData(QStringLiteral("cfe-cancelamento-completo.xml")));
    ext.Filtro = fiPDF;
    ext.LarguraBobina = 275;
    // Every export goes to the temporary folder, which is removed with the fixture.
    ext.NomeDocumento = dir.filePath(QStringLiteral("extrato.pdf"));
  }
  // The page's text with every blank and line break removed (the
  // extraction's spacing is its own).
  QString Texto() {
    QString t = Executar(QStringLiteral("pdftotext"), {ext.NomeDocumento, QStringLiteral("-")});
    t.remove(QRegularExpression(QStringLiteral("\\s")));
    return t;
  }
  // Treats the expected text as Texto treats the page, so both sides are compared without blanks.
  static QString Sem(const char* t) { return QString::fromUtf8(t).remove(QLatin1Char(' ')); }
  QStringList Codigos() {
    // The option -singlefile makes the renderer write exactly pagina.png, with no page number in
    // the name. The reader then prints one line per symbol, with its type before the colon, as in
    // "CODE-128:" followed by the digits.
    const QString png = dir.filePath(QStringLiteral("pagina"));
    Executar(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                          QStringLiteral("-singlefile"), ext.NomeDocumento, png});
    return Executar(QStringLiteral("zbarimg"), {QStringLiteral("-q"), png + QStringLiteral(".png")})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  QTemporaryDir dir;
  TCFe cfe;
  TCFeCanc canc;
  TVOZaSATExtratoFortes ext;
};

TEST_F(ExtratoPDF, LarguraDoPapelEmMilimetros) {
  EXPECT_EQ(73, ext.LarguraPapelMM());
  ext.LarguraBobina = 302;
  EXPECT_EQ(80, ext.LarguraPapelMM());
}

TEST_F(ExtratoPDF, VendaComNumeroEmSeisDigitosECodigosLegiveis) {
  // The stored sale is a test document, which would print 000000 and hide the number being
  // checked.
  cfe.ide.tpAmb = taProducao;
  cfe.ide.nCFe = 123;
  ext.ImprimeQRCodeLateral = false;
  ext.ImprimirExtrato(&cfe);
  EXPECT_EQ(ext.NomeDocumento, ext.ArquivoPDF());
  const QString texto = Texto();
  EXPECT_TRUE(texto.contains(Sem("EXTRATO N° 000123 do CUPOM FISCAL ELETRÔNICO - SAT"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(Sem("CNPJ:11222333000181")));  // as stored, digits only
  EXPECT_TRUE(texto.contains(Sem("TOTAL R$")));
  const QStringList codigos = Codigos();
  EXPECT_TRUE(codigos.contains(QStringLiteral("CODE-128:3515081111111111111159")));
  EXPECT_TRUE(codigos.contains(QStringLiteral("CODE-128:1234567890001384369400")));
  // Accepts the content with or without the byte order mark, since the mark is part of the encoded
  // data and may or may not show in the reader's output.
  EXPECT_TRUE(codigos.contains(QStringLiteral(
      "QR-Code:\xEF\xBB\xBF" "35150811111111111111591234567890001384369400|20150820143015|67.00|12345678909|QRSIGN")) ||
              codigos.contains(QStringLiteral(
      "QR-Code:35150811111111111111591234567890001384369400|20150820143015|67.00|12345678909|QRSIGN")))
      << codigos.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ExtratoPDF, ResumoSemItensECancelamentoComNumeroSemZeros) {
  ext.ImprimirExtratoResumido(&cfe);
  QString texto = Texto();
  // The sale is still in its test environment here; it is changed to production below so that the
  // cancellation shows its real number.
  EXPECT_TRUE(texto.contains(Sem("= T E S T E ="))) << texto.toStdString();
  EXPECT_FALSE(texto.contains(Sem("Gasolina comum")));
  EXPECT_TRUE(texto.contains(Sem("TOTAL R$")));

  cfe.ide.tpAmb = taProducao;
  canc.ide.nCFe = 123;
  // Overwrites the same PDF, which is why the text is extracted again before the next checks.
  ext.ImprimirExtratoCancelamento(&cfe, &canc);
  texto = Texto();
  EXPECT_TRUE(texto.contains(Sem("EXTRATO N° 123 do CUPOM FISCAL ELETRÔNICO - SAT"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(Sem("DADOS DO CUPOM FISCAL ELETRÔNICO DE CANCELAMENTO")));
}

TEST_F(ExtratoPDF, SemImpressoraRegistradaDizQueNaoHa) {
  ext.Filtro = fiNenhum;
  // The registered routine is shared by the whole process, so it is cleared first to make sure the
  // failing case really has none.
  TVOZaSATExtratoFortes::RegistrarImpressao(nullptr);
  EXPECT_THROW(ext.ImprimirExtrato(&cfe), Exception);
  QSizeF pagina;
  // This routine paints nothing and only keeps the page size, which is enough to check the width
  // in whole millimetres and that the height was measured from the content.
  TVOZaSATExtratoFortes::RegistrarImpressao(
      [&](TVOZaSATExtratoFortes&, const QSizeF& p, const std::function<void(QPainter&)>&) { pagina = p; });
  ext.ImprimirExtrato(&cfe);
  EXPECT_EQ(73, pagina.width());
  EXPECT_GT(pagina.height(), 100);
  // The lambda refers to the local pagina, so it must be removed before the test returns.
  TVOZaSATExtratoFortes::RegistrarImpressao(nullptr);
}

// The receipt as one HTML file: the texts the PDF draws, in the same order,
// and the QR code as a picture a phone reads.
TEST_F(ExtratoPDF, VendaEmHTMLComOsTextosDoImpressoEQRCodeEmImagem) {
  cfe.ide.tpAmb = taProducao;
  cfe.ide.nCFe = 123;
  ext.ImprimeQRCodeLateral = false;
  ext.ImprimirExtrato(&cfe);
  // The -raw option keeps the text in the order it was drawn, the order the HTML page is compared
  // in; the default mode may rearrange it by position.
  QString impresso = Executar(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), ext.NomeDocumento, QStringLiteral("-")});
  impresso.remove(QRegularExpression(QStringLiteral("\\s")));
  // Without this, two empty extractions would compare as equal and the test would prove nothing.
  ASSERT_FALSE(impresso.isEmpty());

  ext.Filtro = fiHTML;
  ext.NomeDocumento = dir.filePath(QStringLiteral("extrato.html"));
  ext.ImprimirExtrato(&cfe);
  QFile f(ext.NomeDocumento);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const testsupport::THTMLLido html = testsupport::LerHTMLPosicionado(f.readAll());
  EXPECT_EQ(html.Textos.join(QString()).remove(QRegularExpression(QStringLiteral("\\s"))), impresso);
  const QStringList codigos = testsupport::CodigosDasImagens(html.Imagens, dir.path());
  // Searching inside the joined text lets the symbol's type and a possible byte order mark come
  // before the content.
  EXPECT_TRUE(codigos.join(QLatin1Char('\n')).contains(
      QStringLiteral("35150811111111111111591234567890001384369400|20150820143015|67.00|12345678909|QRSIGN")))
      << codigos.join(QLatin1Char('\n')).toStdString();
}

// Each digit in the expected text is the width of a bar or space, in turn. A symbol has six of
// them adding up to 11 modules, and the stop has seven adding up to 13. In the check sum each pair
// is multiplied by its position, so 34 in second place counts as 68.
TEST(CodigoBarras128C, SimbolosComVerificacao) {
  // Start C (211232), 12 (112232), 34 (131123), check (105 + 12 + 68) % 103 = 82 (121241), stop.
  EXPECT_EQ(QStringLiteral("211232112232131123121241") + QStringLiteral("2331112"), CodigoBarras128C(QStringLiteral("1234")));
}

}  // namespace
