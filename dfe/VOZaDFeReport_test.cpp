// The printed-document base: PDF path, copies, number formats, the tag
// wrapper and the QR picture.
#include "dfe/VOZaDFeReport.h"

#include "voza/base/VOZaUtil.h"

#include <gtest/gtest.h>

namespace {

TEST(TVOZaDFeReport, PastaDoPDFECopias) {
  TVOZaDFeReport r;
  // With no folder set, the default is built on reading.
  EXPECT_EQ(PastaDoPrograma() + QStringLiteral("/pdf/"), r.PathPDF());
  r.SetPathPDF(QStringLiteral("  /tmp/notas  "));
  EXPECT_EQ(QStringLiteral("/tmp/notas/"), r.PathPDF());
  r.SetNumCopias(3);
  // A negative count is ignored, so the 3 set before it must survive; zero, tested next, is
  // accepted.
  r.SetNumCopias(-1);
  EXPECT_EQ(3, r.NumCopias());
  r.SetNumCopias(0);
  EXPECT_EQ(0, r.NumCopias());
  EXPECT_DOUBLE_EQ(0.51, r.MargemDireita);
}

TEST(TVOZaDFeReport, CasasDecimaisEFormatos) {
  TVOZaDFeReport r;
  auto& c = r.CasasDecimais();
  // Values outside the range are clamped instead of refused: quantities stop at 0 and 4 decimals,
  // unit prices at 10.
  c.SetqCom(7);
  EXPECT_EQ(4, c.qCom());
  c.SetqCom(-1);
  EXPECT_EQ(0, c.qCom());
  c.SetvUnCom(12);
  EXPECT_EQ(10, c.vUnCom());
  c.SetqCom(2);
  EXPECT_EQ(QStringLiteral("3"), r.FormatarQuantidade(3, false));
  // A whole quantity reads as the plain number, sign, zero and large values alike.
  for (double q : {-7.0, 0.0, -0.0, 1e15, -123456789012.0, 9007199254740992.0, 1e20})
    EXPECT_EQ(QString::number(q, 'f', 0), r.FormatarQuantidade(q, false)) << q;
  EXPECT_EQ(QStringLiteral("3,00"), r.FormatarQuantidade(3, true));
  EXPECT_EQ(QStringLiteral("1.234,50"), r.FormatarQuantidade(1234.5, false));
  // From here the mask decides and the count is ignored: qCom is still 2, yet 1234.5 comes out
  // with the three decimals of the mask.
  c.Formato = tdetMascara;
  c.MaskqCom = QStringLiteral(",0.000");
  EXPECT_EQ(QStringLiteral("1.234,500"), r.FormatarQuantidade(1234.5, false));
  c.Formato = tdetInteger;
  // Zero decimals must also drop the decimal comma.
  c.SetvUnCom(0);
  EXPECT_EQ(QStringLiteral("10"), r.FormatarValorUnitario(10));
}

TEST(TVOZaDFeReport, EnvolverComTagRespeitaCaixa) {
  TVOZaDFeReport r;
  // The lower-case "pao" stays bare because the search respects case.
  EXPECT_EQ(QStringLiteral("<n>Pao</n> e <n>Pao</n>, pao"),
            r.EnvolverComTag(QStringLiteral("Pao e Pao, pao"), QStringLiteral("Pao"), QStringLiteral("<n>")));
}

TEST(PintarQRCode, VersaoUmTem23PorPixelsComBordaBranca) {
  QImage img;
  PintarQRCode(QStringLiteral("123456"), img, qrUTF8BOM);
  // The byte order mark and six digits make 9 bytes, which fit version 1 at level L. That version
  // has 21 modules a side, and one light module at each end gives 23.
  ASSERT_EQ(23, img.width());
  ASSERT_EQ(23, img.height());
  for (int i = 0; i < 23; ++i) {
    EXPECT_EQ(qRgb(255, 255, 255), img.pixel(i, 0));
    EXPECT_EQ(qRgb(255, 255, 255), img.pixel(0, i));
    EXPECT_EQ(qRgb(255, 255, 255), img.pixel(i, 22));
  }
  EXPECT_EQ(qRgb(0, 0, 0), img.pixel(1, 1));  // the finder pattern's corner
}

}  // namespace
