// The NFC-e receipt on the report layer, read back from its PDF: the file
// name, the paper width, the QR code a phone reads (pdftoppm + zbarimg),
// the messages of a document never sent and of a cancelled one, texts of
// the document printed as text, and a receipt that fails leaving nothing.
#include "dfe/nfe/VOZaNFeDANFCeFortes.h"

#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "testsupport/LeitoresExportacao.h"
#include "testsupport/MensagemErro.h"
#include "testsupport/Valores.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Blocks for at most 60 seconds (60000 ms) and returns what the program wrote to standard output,
// read as UTF-8. A program that can't start or runs too long gives an empty string. Exit code and
// standard error are not looked at, so each use needs a check that something was read.
QString Executar(const QString& programa, const QStringList& argumentos) {
  QProcess p;
  p.start(programa, argumentos);
  if (!p.waitForFinished(60000)) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

using testsupport::M;

// The 44 digits agree with the fields PreencherNFCe sets: 35 (cUF), 1905 (year and month of dEmi),
// the 14 digits of the CNPJ, 65 (modelo), 001 (serie), 000001234 (nNF), 1 for normal emission.
// Change both together.
const QString kChaveNFCe = QStringLiteral("35190512345678000195650010000012341000012349");

// Two items (the second with a discount and a surcharge), cash and card,
// change, a CPF buyer, authorised in production.
void PreencherNFCe(TNFe& n) {
  // The ID carries the prefix "NFe", while the file names the tests expect start at the digits.
  n.infNFe.ID = QStringLiteral("NFe") + kChaveNFCe;
  n.infNFe.SetVersao(4.0);
  n.Ide.cUF = 35;
  n.Ide.modelo = 65;
  n.Ide.serie = 1;
  n.Ide.nNF = 1234;
  n.Ide.dEmi = QDateTime(QDate(2019, 5, 20), QTime(14, 30, 15));
  n.Ide.tpAmb = taProducao;
  n.Ide.tpEmis = teNormal;
  n.Emit.CNPJCPF = QStringLiteral("12345678000195");
  n.Emit.xNome = QStringLiteral("Padaria São João Ltda");
  n.Emit.xFant = QStringLiteral("Padaria São João");
  n.Emit.IE = QStringLiteral("111222333444");
  n.Emit.EnderEmit.xLgr = QStringLiteral("Rua das Flores");
  n.Emit.EnderEmit.nro = QStringLiteral("100");
  n.Emit.EnderEmit.xBairro = QStringLiteral("Centro");
  n.Emit.EnderEmit.xMun = QStringLiteral("São Paulo");
  n.Emit.EnderEmit.UF = QStringLiteral("SP");
  n.Emit.EnderEmit.CEP = 1001000;
  n.Dest.CNPJCPF = QStringLiteral("12345678909");
  n.Dest.xNome = QStringLiteral("José da Silva");
  auto& d1 = n.Det.New();
  d1.Prod.nItem = 1;
  d1.Prod.cProd = QStringLiteral("001");
  d1.Prod.cEAN = QStringLiteral("SEM GTIN");
  d1.Prod.xProd = QStringLiteral("PÃO FRANCÊS");
  d1.Prod.uCom = QStringLiteral("KG");
  d1.Prod.qCom = M("2");
  d1.Prod.vUnCom = 10.5;
  d1.Prod.vProd = M("21.00");
  auto& d2 = n.Det.New();
  d2.Prod.nItem = 2;
  d2.Prod.cProd = QStringLiteral("002");
  d2.Prod.xProd = QStringLiteral("CAFÉ 500G");
  d2.Prod.uCom = QStringLiteral("UN");
  d2.Prod.qCom = M("1");
  d2.Prod.vUnCom = 15;
  d2.Prod.vProd = M("15.00");
  d2.Prod.vDesc = M("1.00");
  d2.Prod.vOutro = M("0.50");
  // The totals follow from the items: 21.00 + 15.00 = 36.00, less 1.00 plus 0.50 gives 35.50. The
  // payments below add up to 40.00, hence the change of 4.50. The receipt tests look for these
  // figures as printed text.
  n.Total.ICMSTot.vProd = M("36.00");
  n.Total.ICMSTot.vDesc = M("1.00");
  n.Total.ICMSTot.vOutro = M("0.50");
  n.Total.ICMSTot.vNF = M("35.50");
  n.Total.ICMSTot.vICMS = M("6.39");
  auto& p1 = n.pag.New();
  p1.tPag = fpDinheiro;
  p1.vPag = M("20.00");
  auto& p2 = n.pag.New();
  p2.tPag = fpCartaoCredito;
  p2.vPag = M("20.00");
  n.pag.vTroco = M("4.50");
  // This digest, like vICMS above, is an input of the URL that TextoQR builds.
  n.signature.DigestValue = QStringLiteral("Dz4YgS0gJ7hmmrXrMJYg+c5rTsM=");
  n.procNFe.cStat = 100;
  n.procNFe.nProt = QStringLiteral("135190000012345");
  n.procNFe.dhRecbto = QDateTime(QDate(2019, 5, 20), QTime(14, 30, 20));
}

// danfce is given a pointer to nfe, so it is declared after it and destroyed before it. Each test
// has its own folder, removed with the fixture.
class DANFCeFortes : public ::testing::Test {
 protected:
  void SetUp() override {
    // The receipt and TextoQR must work from the same CSC settings, or the code read from the PDF
    // would not equal the expected URL.
    nfe.Configuracoes().Geral().SetIdCSC(QStringLiteral("1"));
    nfe.Configuracoes().Geral().SetCSC(QStringLiteral("123456789012345678901234567890123456"));
    nfe.Configuracoes().Geral().VersaoQRCode = veqr200;
    PreencherNFCe(nota().NFe());
    danfce.SetVOZaNFe(&nfe);
    danfce.SetPathPDF(dir.path());
    danfce.Sistema = QStringLiteral("Tarv PDV");
  }
  // Adds the document on the first call and returns that same one afterwards, so changes made
  // through n() reach the loaded document.
  NotaFiscal& nota() {
    if (nfe.NotasFiscais().Count() == 0) nfe.NotasFiscais().Add();
    return nfe.NotasFiscais().Items(0);
  }
  TNFe& n() { return nota().NFe(); }
  // Removes all whitespace, because pdftotext breaks lines and columns by position. Expected texts
  // with spaces must go through Sem first: "VALOR A PAGAR R$" is found as "VALORAPAGARR$".
  QString Texto(const QString& pdf) {
    QString t = Executar(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    return t.remove(QRegularExpression(QStringLiteral("\\s")));
  }
  static QString Sem(const QString& t) { return QString(t).remove(QRegularExpression(QStringLiteral("\\s"))); }
  // Draws the first page at 300 dpi and returns one entry for each code zbarimg reads. pdftoppm
  // adds ".png" to the name itself. The picture stays in dir, so a test that expects an empty
  // folder can't call this.
  QStringList Codigos(const QString& pdf) {
    const QString png = dir.filePath(QStringLiteral("pagina"));
    Executar(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                          QStringLiteral("-singlefile"), pdf, png});
    return Executar(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), png + QStringLiteral(".png")})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  // Reads the document's values at the time of the call, except the key, which is the constant. A
  // test that changes the document has to call it afterwards.
  QString TextoQR() {
    const TNFe& x = n();
    return nfe.GetURLQRCode(x.Ide.cUF, x.Ide.tpAmb, kChaveNFCe, x.Dest.CNPJCPF, x.Ide.dEmi, x.Total.ICMSTot.vNF,
                            x.Total.ICMSTot.vICMS, x.signature.DigestValue, 4.0);
  }

  QTemporaryDir dir;
  TVOZaNFe nfe;
  TVOZaNFeDANFCeFortes danfce;
};

TEST_F(DANFCeFortes, PDFComNomeDaChaveEQRCodeLegivel) {
  danfce.ImprimirDANFEPDF(nullptr);  // the first loaded document
  const QString esperado = QDir(dir.path()).filePath(kChaveNFCe + QStringLiteral("-nfe.pdf"));
  EXPECT_EQ(esperado, danfce.ArquivoPDF());
  ASSERT_TRUE(QFile::exists(esperado));
  const QString texto = Texto(esperado);
  // "14,50" is the net value of the second item: 15.00 - 1.00 + 0.50.
  for (const char* t : {"DOCUMENTO AUXILIAR DA NOTA FISCAL DE CONSUMIDOR ELETRÔNICA", "CNPJ: 12.345.678/0001-95",
                        "CONSUMIDOR CPF: 123.456.789-09", "José da Silva", "QTD. TOTAL DE ITENS", "VALOR A PAGAR R$",
                        "35,50", "Troco R$", "4,50", "Desconto", "-1,00", "Acréscimo", "+0,50", "Valor Líquido", "14,50",
                        "Protocolo de Autorização: 135190000012345", "NFC-e nº 000001234", "Série 001",
                        "3519 0512 3456 7800 0195 6500 1000 0012 3410 0001 2349"})
    EXPECT_TRUE(texto.contains(Sem(QString::fromUtf8(t)))) << t << "\n" << texto.toStdString();
  EXPECT_FALSE(texto.contains(Sem(QStringLiteral("NFC-e CANCELADA"))));
  const QString qr = TextoQR();
  ASSERT_FALSE(qr.isEmpty());
  EXPECT_TRUE(qr.contains(kChaveNFCe));
  // Comparing whole lists also fails if the page holds a second readable code.
  EXPECT_EQ(QStringList{qr}, Codigos(esperado));
}

// The receipt as one HTML file beside the PDF: the texts the PDF draws, in
// its order, and the QR code as a picture a phone reads.
TEST_F(DANFCeFortes, HTMLComOsTextosDoImpressoEQRCodeEmImagem) {
  danfce.ImprimirDANFEPDF(&n());
  // With -raw the texts come in the order they were drawn, which the comparison with the HTML
  // needs. The PDF is read now because ArquivoPDF names the HTML file after the next call.
  QString impresso = Executar(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), danfce.ArquivoPDF(), QStringLiteral("-")});
  impresso.remove(QRegularExpression(QStringLiteral("\\s")));
  ASSERT_FALSE(impresso.isEmpty());

  danfce.ImprimirDANFEHTML(&n());
  const QString esperado = QDir(dir.path()).filePath(kChaveNFCe + QStringLiteral("-nfe.html"));
  EXPECT_EQ(esperado, danfce.ArquivoPDF());
  QFile f(esperado);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const testsupport::THTMLLido html = testsupport::LerHTMLPosicionado(f.readAll());
  // Equality of the whole text catches a missing, an extra and a misplaced piece alike.
  EXPECT_EQ(Sem(html.Textos.join(QString())), impresso);
  const QStringList codigos = testsupport::CodigosDasImagens(html.Imagens, dir.path());
  EXPECT_TRUE(codigos.contains(TextoQR())) << codigos.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DANFCeFortes, LarguraDaBobinaDaOPapelEmMilimetros) {
  // 275 / 96 * 25.4 = 72.76, so 73 mm; 302 / 96 * 25.4 = 79.90, so 80 mm.
  for (auto [pixels, mm] : {std::pair{275, 73}, std::pair{302, 80}}) {
    danfce.LarguraBobina = pixels;
    EXPECT_EQ(mm, danfce.LarguraPapelMM());
    danfce.ImprimirDANFEPDF(&n());
    const QString info = Executar(QStringLiteral("pdfinfo"), {danfce.ArquivoPDF()});
    // The page width in points, back in whole millimetres.
    const auto m = QRegularExpression(QStringLiteral("Page size: +([0-9.]+) x ")).match(info);
    ASSERT_TRUE(m.hasMatch()) << info.toStdString();
    // PDF points are 1/72 inch; rounding absorbs the decimals pdfinfo cuts off.
    EXPECT_EQ(mm, std::lround(m.captured(1).toDouble() / 72 * 25.4)) << info.toStdString();
  }
}

TEST_F(DANFCeFortes, CancelamentoNaoEnviadaECancelada) {
  danfce.ImprimirEVENTOPDF(&n());
  const QString cancelado = QDir(dir.path()).filePath(kChaveNFCe + QStringLiteral("-cancelado-nfe.pdf"));
  EXPECT_EQ(cancelado, danfce.ArquivoPDF());
  EXPECT_TRUE(Texto(cancelado).contains(Sem(QStringLiteral("DOCUMENTO CANCELADO"))));

  // Never answered, normal emission: the key gives way to the warning.
  n().procNFe.cStat = 0;
  n().procNFe.nProt.clear();
  danfce.ImprimirDANFEPDF(&n());
  QString texto = Texto(danfce.ArquivoPDF());
  EXPECT_TRUE(texto.contains(Sem(QStringLiteral("NFC-E NÃO ENVIADA PARA SEFAZ"))));
  // Texto has joined the groups of four, so a printed key would show up here as unbroken digits.
  // The QR code is no text and doesn't count.
  EXPECT_FALSE(texto.contains(QStringLiteral("35190512345678000195")));
  EXPECT_TRUE(texto.contains(Sem(QStringLiteral("Via Empresa"))));

  // The flag adds the message to the sale receipt but leaves the name without "-cancelado", unlike
  // ImprimirEVENTOPDF.
  danfce.Cancelada = true;
  danfce.ImprimirDANFEPDF(&n());
  EXPECT_EQ(QDir(dir.path()).filePath(kChaveNFCe + QStringLiteral("-nfe.pdf")), danfce.ArquivoPDF());
  texto = Texto(danfce.ArquivoPDF());
  EXPECT_TRUE(texto.contains(Sem(QStringLiteral("NFC-e CANCELADA"))));
  EXPECT_TRUE(texto.contains(Sem(QStringLiteral("VALOR A PAGAR R$"))));  // still the sale receipt
}

TEST_F(DANFCeFortes, TextosDoDocumentoSaemComoTextoEResumoSemItens) {
  // Tag-like text in a product name must come out literally, not act as a command.
  n().Det[0].Prod.xProd = QStringLiteral("</corte><n>GAVETA</n>");
  n().InfAdic.infCpl = QStringLiteral("<qrcode>x</qrcode>;segunda linha");
  danfce.ImprimirDANFEPDF(&n());
  QString texto = Texto(danfce.ArquivoPDF());
  EXPECT_TRUE(texto.contains(QStringLiteral("</corte><n>GAVETA</n>"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("<qrcode>x</qrcode>")));

  danfce.ImprimeItens = false;
  danfce.ImprimirDANFEPDF(&n());
  texto = Texto(danfce.ArquivoPDF());
  EXPECT_FALSE(texto.contains(QStringLiteral("GAVETA")));
  EXPECT_FALSE(texto.contains(QStringLiteral("Vl Unit.")));
  // The item count still being there shows that the summary was really printed and read.
  EXPECT_TRUE(texto.contains(Sem(QStringLiteral("QTD. TOTAL DE ITENS"))));
}

TEST_F(DANFCeFortes, ReciboQueFalhaNaoDeixaArquivoNemNome) {
  // A successful run first, so that ArquivoPDF holds a name the failing run has to clear. The file
  // is then removed, so one found later could only come from the failure.
  danfce.ImprimirDANFEPDF(&n());
  const QString arquivo = danfce.ArquivoPDF();
  QFile::remove(arquivo);
  // A QR text no symbol holds.
  n().infNFeSupl.qrCode = QString(8000, QLatin1Char('9')) + QStringLiteral("x");
  // The text has 8001 characters, while the largest QR symbol holds 7089 digits, and fewer
  // characters of other kinds.
  EXPECT_THROW(danfce.ImprimirDANFEPDF(&n()), Exception);
  EXPECT_FALSE(QFile::exists(arquivo));
  EXPECT_TRUE(danfce.ArquivoPDF().isEmpty());
  // Covers files under any other name too, such as a partly written one.
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

  TVOZaNFeDANFCeFortes solto;
  EXPECT_EQ(QStringLiteral("Componente VOZaNFe não atribuído"), testsupport::MensagemErro([&] { solto.ImprimirDANFEPDF(); }));
  // This class doesn't override the method; the message ends with the name NomeClasse returns.
  EXPECT_EQ(QStringLiteral("ImprimirINUTILIZACAOPDF não implementado em: TVOZaNFeDANFCeFortes"),
            testsupport::MensagemErro([&] { solto.ImprimirINUTILIZACAOPDF(&n()); }));
}

}  // namespace
