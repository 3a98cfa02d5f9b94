// Pictures to dot layouts, with BMP files built byte by byte.
#include "devices/DeviceTestUtil.h"
#include "devices/VOZaImage.h"
#include "testsupport/Golden.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>

using devtest::H;
using devtest::LE;

namespace {

// A BMP of the given size and bit depth; rows (bottom row first) as given.
QByteArray Bmp(int largura, int altura, int bits, const QByteArray& pixels, bool tamanhoZero = false) {
  const int paleta = bits == 1 ? 8 : 0;
  const quint32 inicio = 14 + 40 + paleta;
  QByteArray b = "BM" + LE(inicio + pixels.size(), 4) + LE(0, 4) + LE(inicio, 4);
  b += LE(40, 4) + LE(static_cast<quint32>(largura), 4) + LE(static_cast<quint32>(altura), 4) + LE(1, 2) +
       LE(static_cast<quint32>(bits), 2) + LE(0, 4) + LE(tamanhoZero ? 0 : pixels.size(), 4) + LE(0, 16);
  if (bits == 1) b += H("00 00 00 00 FF FF FF 00");
  return b + pixels;
}

TEST(Imagem, BmpMonocromaticoParaRaster) {
  // 100 x 2: 13 bytes a row, stored in 16; bottom row 0x00.., top row 0xF0..
  const QByteArray baixo(16, '\x00');
  const QByteArray cima(16, '\xF0');
  for (bool zero : {false, true}) {
    QByteArray bmp = Bmp(100, 2, 1, baixo + cima, zero);
    QBuffer s(&bmp);
    s.open(QIODevice::ReadOnly);
    s.seek(5);
    EXPECT_TRUE(EhImagemBMP(s));
    EXPECT_EQ(5, s.pos());
    QByteArray raster;
    int w = 0, h = 0;
    BMPMonoParaRaster(s, raster, w, h, true);
    EXPECT_EQ(104, w);
    EXPECT_EQ(2, h);
    const QByteArray linhaCima = QByteArray(12, '\x0F') + '\0';   // inverted, the 13th byte blank
    const QByteArray linhaBaixo = QByteArray(12, '\xFF') + '\0';
    EXPECT_BYTES_EQ(linhaCima + linhaBaixo, raster);
    BMPMonoParaRaster(s, raster, w, h, false);
    EXPECT_BYTES_EQ(cima.left(13) + baixo.left(13), raster);
  }
}

TEST(Imagem, BmpRecusadoEConvertidoPorLuminancia) {
  // 2 x 1 at 24 bits: a black pixel and a white one (blue, green, red), row padded to 8.
  QByteArray bmp = Bmp(2, 1, 24, H("00 00 00 FF FF FF 00 00"));
  QBuffer s(&bmp);
  s.open(QIODevice::ReadOnly);
  EXPECT_FALSE(EhImagemBMP(s, true));
  EXPECT_TRUE(EhImagemBMP(s, false));
  QByteArray raster;
  int w = 0, h = 0;
  try {
    BMPMonoParaRaster(s, raster, w, h);
    ADD_FAILURE();
  } catch (const EVOZaImage& e) {
    EXPECT_EQ(QStringLiteral("Imagem não é BMP Monocromática"), e.Message());
  }
  QImage img;
  ASSERT_TRUE(img.loadFromData(bmp, "BMP"));
  BitmapParaRaster(img, raster, w, h, true, 127);
  EXPECT_EQ(2, w);
  EXPECT_EQ(1, h);
  EXPECT_BYTES_EQ(H("80"), raster);  // the dark pixel prints
  BitmapParaRaster(img, raster, w, h, false, 127);
  EXPECT_BYTES_EQ(H("40"), raster);

  QByteArray alto = Bmp(8, -1, 1, H("00 00 00 00"));
  QBuffer t(&alto);
  t.open(QIODevice::ReadOnly);
  try {
    BMPMonoParaRaster(t, raster, w, h);
    ADD_FAILURE();
  } catch (const EVOZaImage& e) {
    EXPECT_EQ(QStringLiteral("Altura do Bitmap [-1] inválida"), e.Message());
  }
}

TEST(Imagem, TextoDePontosEColunas) {
  QStringList l;
  RasterStrToAscII(H("80 0F FF 00"), 12, false, l);
  EXPECT_EQ((QStringList{QStringLiteral("1000000000001111"), QStringLiteral("1111111100000000")}), l);
  RasterStrToAscII(H("80 0F FF"), 12, true, l);
  EXPECT_EQ(QStringList{QStringLiteral("0111111111110000")}, l);  // the odd byte is dropped
  EXPECT_THROW(RasterStrToAscII(H("80"), 0, false, l), EVOZaImage);

  QByteArray raster;
  int w = -1, h = -1;
  AscIIParaRaster({}, raster, w, h);
  EXPECT_TRUE(raster.isEmpty());
  EXPECT_EQ(0, w);
  EXPECT_EQ(0, h);
  AscIIParaRaster({QStringLiteral("1010000011"), QStringLiteral("1"), QStringLiteral("01x00000111111111111")}, raster, w, h);
  EXPECT_EQ(10, w);
  EXPECT_EQ(3, h);
  EXPECT_BYTES_EQ(H("A0 C0 80 00 40 FF"), raster);  // short lines filled, long ones cut

  QStringList trinta;
  for (int i = 0; i < 30; ++i) trinta << (i == 0 ? QStringLiteral("1") : i == 29 ? QStringLiteral("01") : QStringLiteral("0"));
  QList<QByteArray> fatias;
  AscIIParaColunas(trinta, fatias, w, h, 3);
  ASSERT_EQ(2, fatias.size());
  EXPECT_EQ(8 * 3, fatias[0].size());
  EXPECT_BYTES_EQ(H("80 00 00") + QByteArray(21, '\0'), fatias[0]);
  // row 29 is row 5 of the second slice; column 1
  EXPECT_BYTES_EQ(H("00 00 00 04 00 00") + QByteArray(18, '\0'), fatias[1]);

  AscIIParaColunas({QStringLiteral("11"), QStringLiteral("01")}, fatias, w, h, 3);
  ASSERT_EQ(1, fatias.size());
  EXPECT_BYTES_EQ(H("80 C0 00 00 00 00 00 00"), fatias[0]);  // one byte a column

  RasterParaColunas(H("FF"), 8, fatias, 0);
  EXPECT_BYTES_EQ(QByteArray(8, '\x80'), fatias.value(0));

  quint8 r, g, b;
  SepararRGB(0x123456, r, g, b);
  EXPECT_EQ(0x56, r);
  EXPECT_EQ(0x34, g);
  EXPECT_EQ(0x12, b);
}

TEST(Imagem, Pcx) {
  QByteArray pcx(128, '\0');
  pcx[0] = 10;
  pcx[3] = 1;
  pcx[65] = 1;
  QBuffer s(&pcx);
  s.open(QIODevice::ReadOnly);
  EXPECT_TRUE(EhImagemPCX(s));
  pcx[65] = 3;
  EXPECT_FALSE(EhImagemPCX(s));
  EXPECT_TRUE(EhImagemPCX(s, false));
}

}  // namespace
