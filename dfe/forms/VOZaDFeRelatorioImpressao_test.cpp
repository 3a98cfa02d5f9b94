// The printer set-up and drawing of the report layer's prepared pages.
#include "dfe/forms/VOZaDFeRelatorioImpressao.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtPrintSupport/QPrinter>

#include <gtest/gtest.h>

// Printing to a PDF file lets the set-up and the drawing be checked without a physical printer.
TEST(ImpressaoRelatorios, ImpressoraNoPapelDaPaginaComCopiasETitulo) {
  TRLReport r;
  r.Titulo = QStringLiteral("DANFCe");
  r.Copias = 2;
  r.PapelMM = QSizeF(73, 100);
  r.AlturaIlimitada = true;
  r.AdicionarBanda(QStringLiteral("t"), btTitulo, [](TRLPintor& p, int) {
    p.Memo(QStringLiteral("linha do recibo"), TRLPintor::Fonte(QStringLiteral("Arial"), 9));
  });
  const QList<TRLPaginaPreparada> paginas = r.Preparar();
  QTemporaryDir dir;
  QPrinter p;
  p.setOutputFormat(QPrinter::PdfFormat);
  p.setOutputFileName(dir.filePath(QStringLiteral("p.pdf")));
  ConfigurarImpressoraRelatorio(p, r, paginas);
  EXPECT_NEAR(73.0, p.pageLayout().pageSize().size(QPageSize::Millimeter).width(), 0.01);
  // The height is compared with the prepared page, not with the 100 given above, because a report
  // of unlimited height sets its own.
  EXPECT_NEAR(paginas[0].PapelMM.height(), p.pageLayout().pageSize().size(QPageSize::Millimeter).height(), 0.01);
  EXPECT_EQ(2, p.copyCount());
  EXPECT_EQ(QStringLiteral("DANFCe"), p.docName());
  DesenharPaginas(p, paginas);
  QProcess t;
  // The "-" sends the extracted text to standard output. The pdftotext program must be installed:
  // without it the output is empty and the last check fails.
  t.start(QStringLiteral("pdftotext"), {p.outputFileName(), QStringLiteral("-")});
  t.waitForFinished();
  EXPECT_TRUE(QString::fromUtf8(t.readAllStandardOutput()).contains(QStringLiteral("linha do recibo")));
}
