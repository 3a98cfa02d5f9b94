// The A4 label sheets' exports (drawn and measured: a GUI application).

#include "devices/uEtiquetaA4.h"

#include "testsupport/LeitoresExportacao.h"
#include "voza/base/VOZaUtilBytes.h"

#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace {

// A product whose name a spreadsheet would take for a formula is saved in
// the labels' CSV as text: an apostrophe before it, quoted, and read back
// whole; the Excel workbook holds the name itself as a text cell.
TEST(EtiquetaA4Exportada, NamesThatLookLikeFormulasStayText) {
  const QStringList nomes{QStringLiteral("=1+1"), QStringLiteral("+SOMA(A1)"), QStringLiteral("@x"),
                          QStringLiteral("-2"), QStringLiteral("\tx"), QStringLiteral("ARROZ, 5KG")};
  TRelatorioEtiquetaA4 r;
  r.Estilo = eaEtiqueta;
  for (int i = 0; i < nomes.size(); ++i) {
    TItemImpressao item;
    item.nome = nomes[i];
    item.codBarras = QStringLiteral("7891000100103");
    item.idProduto = i + 1;
    item.valVenda = Currency::FromString(QStringLiteral("2,5"));
    r.Registros << item;
  }
  QTemporaryDir pasta;
  const QString csv = pasta.filePath(QStringLiteral("e.csv"));
  r.Exportar(feCSV, csv);
  QFile f(csv);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString texto = testsupport::DeAnsi1252(f.readAll());
  EXPECT_TRUE(texto.contains(QStringLiteral("\r\n\"'=1+1\",\"R$ 2,50\",7891000100103\r\n"))) << texto.toStdString();
  const auto linhas = testsupport::LerCSV(texto);
  ASSERT_EQ(linhas.size(), size_t(nomes.size() + 1));
  for (int i = 0; i < nomes.size(); ++i) {
    const QString esperado = nomes[i].startsWith(u'A') ? nomes[i] : u'\'' + nomes[i];
    EXPECT_EQ(linhas[size_t(i + 1)].value(0), esperado) << i;
  }

  const QString xlsx = pasta.filePath(QStringLiteral("e.xlsx"));
  r.Exportar(feExcel, xlsx);
  QString erro;
  const auto celulas = testsupport::LerCelulasXLSX(xlsx, &erro);
  ASSERT_EQ(erro, QString());
  ASSERT_EQ(celulas.size(), size_t(nomes.size() + 1));
  for (int i = 0; i < nomes.size(); ++i) {
    ASSERT_FALSE(celulas[size_t(i + 1)].empty());
    EXPECT_EQ(celulas[size_t(i + 1)][0].Tipo, QStringLiteral("s")) << i;
    EXPECT_FALSE(celulas[size_t(i + 1)][0].Formula) << i;
    EXPECT_EQ(celulas[size_t(i + 1)][0].Valor, nomes[i]) << i;
  }
}

// Both sheets: the price is a number in the workbook and the XML
// spreadsheet (its printed form as format, the prices sum), the barcode and
// the product number stay text; the RTF table fits the sheet with every
// column as wide as its texts, the long name wrapping inside its cell.
TEST(EtiquetaA4Exportada, PricesAreFiguresAndTheRtfTableFitsTheSheet) {
  const QString longo = QStringLiteral("SABÃO EM PÓ ULTRA CONCENTRADO LAVANDA E FLOR DE CEREJEIRA PACOTE ECONÔMICO 5KG");
  for (const TEstiloEtiquetaA4 estilo : {eaGondola, eaEtiqueta}) {
    SCOPED_TRACE(int(estilo));
    TRelatorioEtiquetaA4 r;
    r.Estilo = estilo;
    const char* precos[] = {"1234,5", "19466,3", "0,99"};
    for (int i = 0; i < 3; ++i) {
      TItemImpressao item;
      item.nome = i == 1 ? longo : QStringLiteral("ARROZ %1KG").arg(i + 1);
      item.codBarras = QStringLiteral("789100010010%1").arg(i);
      item.idProduto = 1000 + i;
      item.valVenda = Currency::FromString(QString::fromLatin1(precos[i]));
      r.Registros << item;
    }
    QTemporaryDir pasta;
    const QString xlsx = pasta.filePath(QStringLiteral("e.xlsx"));
    r.Exportar(feExcel, xlsx);
    QString erro;
    const auto celulas = testsupport::LerCelulasXLSX(xlsx, &erro);
    ASSERT_EQ(erro, QString());
    ASSERT_EQ(celulas.size(), 4u);
    const size_t preco = estilo == eaGondola ? 3 : 1, barras = estilo == eaGondola ? 1 : 2;
    double soma = 0;
    for (size_t l = 1; l < 4; ++l) {
      ASSERT_GT(celulas[l].size(), preco);
      EXPECT_EQ(celulas[l][preco].Tipo, QStringLiteral("n")) << l;
      EXPECT_EQ(celulas[l][barras].Tipo, QStringLiteral("s")) << l;
      if (estilo == eaEtiqueta) EXPECT_EQ(celulas[l][preco].Formato, QStringLiteral("\"R$ \"#,##0.00"));
      else EXPECT_EQ(celulas[l][2].Tipo, QStringLiteral("s")) << "the product number is a code";
      soma += celulas[l][preco].Valor.toDouble();
    }
    EXPECT_NEAR(soma, 1234.5 + 19466.3 + 0.99, 1e-9);
    const QString xml = pasta.filePath(QStringLiteral("e.xml"));
    r.Exportar(feXML, xml);
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString planilha = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(planilha.contains(QStringLiteral("<Data ss:Type=\"Number\">19466.3</Data>"))) << planilha.toStdString();
    EXPECT_TRUE(planilha.contains(QStringLiteral("<Data ss:Type=\"String\">7891000100100</Data>")));

    const QString rtf = pasta.filePath(QStringLiteral("e.rtf"));
    r.Exportar(feRTF, rtf);
    QFile fr(rtf);
    ASSERT_TRUE(fr.open(QIODevice::ReadOnly));
    const QByteArray documento = fr.readAll();
    const testsupport::TPaginaRTF pagina = testsupport::PaginaRTF(documento);
    ASSERT_EQ(pagina.BordasLinhas.size(), 4u);
    for (int b : pagina.BordasLinhas) EXPECT_LE(b, pagina.Util());
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
      GTEST_SKIP() << "soffice (LibreOffice) não instalado: o RTF não foi aberto pelo LibreOffice";
    const QStringList linhas = testsupport::TextoPeloLibreOffice(documento, QStringLiteral("e.rtf"), true, &erro).split(u'\n');
    ASSERT_EQ(erro, QString());
    // In reading order the wrapped name comes whole, its lines one after the other.
    const QString tudo = testsupport::TextoPeloLibreOffice(documento, QStringLiteral("e.rtf"), false, &erro).simplified();
    ASSERT_EQ(erro, QString());
    // The short texts on one line each (no cell narrower than its text),
    // the long name whole across its lines.
    for (const QString& t : {QStringLiteral("Código de barras"), QStringLiteral("7891000100101"),
                             estilo == eaGondola ? QStringLiteral("19466,3") : QStringLiteral("R$ 19.466,30"),
                             QStringLiteral("ARROZ 3KG")}) {
      bool numaLinha = false;
      for (const QString& l : linhas) numaLinha = numaLinha || l.contains(t);
      if (t == QStringLiteral("Código de barras") && estilo == eaGondola) continue;
      EXPECT_TRUE(numaLinha) << t.toStdString() << "\n" << linhas.join(u'\n').toStdString();
    }
    EXPECT_TRUE(tudo.contains(longo)) << tudo.toStdString();
  }
}

// The product label's barcode drawn at 300 dpi reads back as the product's
// code: a 13-digit EAN as EAN-13, an 8-digit EAN as EAN-8, every other code
// (12 digits, the shop's own number, letters) whole as Code 128, never padded
// into an EAN with a check digit added.
TEST(EtiquetaA4Desenhada, TheBarcodeReadsBackAsTheProductsCode) {
  if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
    GTEST_SKIP() << "zbarimg (zbar-tools) não instalado: o código de barras desenhado não foi lido";
  const std::pair<const char*, const char*> casos[] = {
      {"7891234567895", "EAN-13"}, {"789123456789", "CODE-128"}, {"96385074", "EAN-8"},
      {"000123", "CODE-128"},      {"CX-4471A", "CODE-128"},     {"7891234567890", "CODE-128"},
  };
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  for (const auto& [codigo, simbologia] : casos) {
    SCOPED_TRACE(codigo);
    TRelatorioEtiquetaA4 r;
    r.Estilo = eaEtiqueta;
    TItemImpressao item;
    item.idProduto = 123;
    item.nome = QStringLiteral("FEIJÃO CARIOCA – 1KG");
    item.codBarras = QString::fromLatin1(codigo);
    item.valVenda = Currency::FromString(QStringLiteral("1234,56"));
    r.Registros << item;
    QImage pagina(2480, 3508, QImage::Format_RGB32);  // A4 at 300 dpi
    pagina.setDotsPerMeterX(11811);
    pagina.setDotsPerMeterY(11811);
    pagina.fill(Qt::white);
    EXPECT_EQ(r.Desenhar(pagina, [] {}), 1);
    EXPECT_EQ(testsupport::SimbolosDaImagem(pagina, pasta.filePath(QString::fromLatin1(codigo) + ".png")),
              QStringList{QStringLiteral("%1:%2").arg(QLatin1String(simbologia), QLatin1String(codigo))});
  }
}

}  // namespace
