// The barcode control: what it draws decodes (zbarimg) to the data in each
// symbology, a refused text draws no bar, and the control's size, repaint
// and transparency rules.
#include "devices/forms/VOZaBarCode.h"

#include <gtest/gtest.h>

#include <functional>

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtCore/QElapsedTimer>
#include <QtWidgets/QApplication>

namespace {

QString Decodificar(const QImage& imagem) {
  QTemporaryDir dir;
  const QString arquivo = dir.filePath(QStringLiteral("barras.png"));
  imagem.save(arquivo);
  QProcess p;
  p.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), arquivo});
  if (!p.waitForFinished(30000)) return QStringLiteral("<sem resposta>");
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The barcode drawn 2 pixels a module with its digits below, on a white picture.
QImage Desenhar(TAsBarcode& b, int largura = 320, int altura = 90) {
  QImage img(largura, altura, QImage::Format_RGB32);
  img.fill(Qt::white);
  b.SetLeft(10);
  b.SetTop(10);
  b.SetWidth(largura - 20);
  b.SetHeight(altura - 20);
  QPainter p(&img);
  b.DrawBarcode(p);
  return img;
}

// Runs the event loop until the condition holds (or 5 s pass).
bool Esperar(const std::function<bool()>& cond) {
  QElapsedTimer t;
  t.start();
  while (!cond() && t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return cond();
}

int PixelsEscuros(const QImage& img) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += qGray(img.pixel(x, y)) < 128 ? 1 : 0;
  return n;
}

TEST(VOZaBarCode, OQueDesenhaDecodificaParaOsDados) {
  struct Caso {
    TBarcodeType tipo;
    const char* texto;
    const char* lido;
  };
  const Caso casos[] = {
      {bcCodeEAN13, "7891234567895", "EAN-13:7891234567895"},
      {bcCodeEAN8, "96385074", "EAN-8:96385074"},
      {bcCodeUPC_A, "036000291452", "UPC-A:036000291452"},
      {bcCode128B, "TARV-128", "CODE-128:TARV-128"},
      {bcCode39, "TARV39", "CODE-39:TARV39"},
      {bcCode_2_5_interleaved, "12345670", "I2/5:12345670"},
      {bcCodeCodabar, "A1234B", "Codabar:A1234B"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    TAsBarcode b;
    b.SetTyp(c.tipo);
    b.SetModul(2);
    b.SetShowText(bcoCode);
    b.SetShowTextPosition(stpBottomLeft);
    b.SetText(QString::fromLatin1(c.texto));
    const QString lido = Decodificar(Desenhar(b));
    // zbar reports UPC-A as the EAN-13 with a leading zero unless told otherwise.
    if (c.tipo == bcCodeUPC_A)
      EXPECT_TRUE(lido == QLatin1String(c.lido) || lido == QStringLiteral("EAN-13:0036000291452")) << lido.toStdString();
    else
      EXPECT_EQ(QString::fromLatin1(c.lido), lido);
    EXPECT_TRUE(b.Erro().isEmpty()) << b.Erro().toStdString();
  }
}

TEST(VOZaBarCode, TextoRecusadoNaoDesenhaBarras) {
  TAsBarcode b;
  b.SetText(QStringLiteral("7891234567890"));  // wrong check digit
  const QImage img = Desenhar(b);
  EXPECT_EQ(0, PixelsEscuros(img));
  EXPECT_FALSE(b.Erro().isEmpty());
  b.SetText(QStringLiteral("ABC"));
  EXPECT_TRUE(b.Modulos().empty());
}

TEST(VOZaBarCode, LarguraMaiorQueACaixaEncolheOsModulos) {
  TAsBarcode b;
  b.SetModul(5);
  b.SetText(QStringLiteral("7891234567895"));
  // 113 modules (quiet zones included) at 5 pixels would need 565; the box has 200.
  const QImage img = Desenhar(b, 220, 80);
  int direita = 0;
  for (int x = 0; x < img.width(); ++x)
    for (int y = 0; y < img.height(); ++y)
      if (qGray(img.pixel(x, y)) < 128) direita = qMax(direita, x);
  EXPECT_LT(direita, 210);
  EXPECT_EQ(QStringLiteral("EAN-13:7891234567895"), Decodificar(img));
}

TEST(VOZaBarCode, TamanhoDoDesenhoVemDaUltimaPintura) {
  TVOZaBarCode c;
  c.resize(103, 50);
  EXPECT_EQ(200, c.BarCode().Width());
  EXPECT_EQ(50, c.BarCode().Height());
  EXPECT_EQ(0, c.BarCode().Left());
  c.SetText(QStringLiteral("7891234567895"));
  c.grab();
  EXPECT_EQ(103, c.BarCode().Width());
  EXPECT_EQ(50, c.BarCode().Height());
}

TEST(VOZaBarCode, MudancasRepintamSoDepoisDaPrimeiraPinturaECoresNao) {
  TVOZaBarCode c;
  EXPECT_FALSE(c.BarCode().OnChange);  // before the first paint no change repaints
  c.SetText(QStringLiteral("7891234567895"));
  c.grab();
  ASSERT_TRUE(c.BarCode().OnChange);
  int avisos = 0;
  const auto repintar = c.BarCode().OnChange;
  c.BarCode().OnChange = [&] {
    ++avisos;
    repintar();
  };
  c.SetColor(Qt::yellow);
  c.SetColorBar(Qt::blue);
  c.SetCheckSumMethod(csmNone);
  EXPECT_EQ(0, avisos);
  c.SetText(QStringLiteral("7891234567895"));  // the same value
  EXPECT_EQ(0, avisos);
  c.SetText(QStringLiteral("96385074"));
  c.SetTyp(bcCodeEAN8);
  c.SetShowText(bcoBoth);
  EXPECT_EQ(3, avisos);
  // The next paint shows the new colours.
  const QImage img = c.grab().toImage();
  EXPECT_EQ(QColor(Qt::yellow).rgb(), img.pixel(1, 1));
}

TEST(VOZaBarCode, NaTelaAMudancaRepintaETransparenteMostraOFundo) {
  QWidget pai;
  pai.resize(300, 100);
  pai.setAutoFillBackground(true);
  QPalette paleta = pai.palette();
  paleta.setColor(QPalette::Window, Qt::green);
  pai.setPalette(paleta);
  auto* c = new TVOZaBarCode(&pai);
  c->SetText(QStringLiteral("7891234567895"));
  pai.show();
  ASSERT_TRUE(Esperar([c] { return c->Pinturas() > 0; }));
  const int inicio = c->Pinturas();
  c->SetText(QStringLiteral("96385074"));
  c->SetTyp(bcCodeEAN8);
  EXPECT_TRUE(Esperar([c, inicio] { return c->Pinturas() > inicio; }));
  EXPECT_EQ(QColor(Qt::white).rgb(), pai.grab().toImage().pixel(1, 1));
  // Transparent paints at once and leaves the parent's background around the bars.
  const int antes = c->Pinturas();
  c->SetTransparent(true);
  EXPECT_GT(c->Pinturas(), antes);
  EXPECT_EQ(QColor(Qt::green).rgb(), pai.grab().toImage().pixel(1, 1));
}

}  // namespace
