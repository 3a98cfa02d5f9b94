// The printer set-up of the report CF-e receipt.
#include "sat/forms/VOZaSATExtratoImpressao.h"

#include <QtPrintSupport/QPrinter>

#include <gtest/gtest.h>

// A roll width of 275 must give 73 mm paper, and the height must pass through unchanged. PDF
// output keeps the test from depending on an installed printer.
TEST(ImpressaoExtratoSAT, ImpressoraNoPapelDaBobina) {
  TVOZaSATExtratoFortes ext;
  ext.LarguraBobina = 275;
  ext.SetNumCopias(2);
  QPrinter p;
  p.setOutputFormat(QPrinter::PdfFormat);
  ConfigurarImpressoraExtrato(p, ext, QSizeF(ext.LarguraPapelMM(), 200));
  EXPECT_NEAR(73.0, p.pageLayout().pageSize().size(QPageSize::Millimeter).width(), 0.01);
  EXPECT_NEAR(200.0, p.pageLayout().pageSize().size(QPageSize::Millimeter).height(), 0.01);
  EXPECT_EQ(2, p.copyCount());
}
