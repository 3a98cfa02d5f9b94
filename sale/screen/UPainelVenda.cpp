/*
 * Paints a panel with a row-by-row gradient or as a plain frame, and clips it to a rounded outline
 * through a widget mask. The mask is fixed to one size, so each resize rebuilds it.
 */
#include "sale/screen/UPainelVenda.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRegion>

#include <cmath>

TPanel::TPanel(QWidget* AOwner) : QFrame(AOwner) {}

void TPanel::SetGradiente(bool AValue) {
  fGradiente = AValue;
  // The panel paints all of itself: the parent's background is not drawn under it.
  if (AValue) setAutoFillBackground(false);
  update();
}

void TPanel::SetArrendondar(bool AValue) {
  fArrendondar = AValue;
  MakeRounded();
}

void TPanel::MakeRounded() {
  if (!fArrendondar) return;
  QPainterPath contorno;
  contorno.addRoundedRect(QRectF(rect()), 10, 10);
  setMask(QRegion(contorno.toFillPolygon().toPolygon()));
  update();
}

// Rounding is upward: from 0 to 255 over 10 rows the step is 25.5, so row 1 gets 26 and row 9 gets
// 230, short of the end colour. A height of zero or less returns ACor1 and avoids the division.
QColor TPanel::CorDaLinha(const QColor& ACor1, const QColor& ACor2, int AAltura, int ALinha) {
  if (AAltura <= 0) return ACor1;
  const auto canal = [&](int a, int b) {
    const double passo = double(b - a) / AAltura;
    return (a + int(std::ceil(ALinha * passo))) & 0xFF;
  };
  return QColor(canal(ACor1.red(), ACor2.red()), canal(ACor1.green(), ACor2.green()),
                canal(ACor1.blue(), ACor2.blue()));
}

// Red is the low byte: 0x336699 gives red 153, green 102, blue 51.
QColor TPanel::CorWindows(quint32 ABGR) { return QColor(int(ABGR & 0xFF), int((ABGR >> 8) & 0xFF), int((ABGR >> 16) & 0xFF)); }

void TPanel::paintEvent(QPaintEvent* e) {
  if (!fGradiente) {
    QFrame::paintEvent(e);
    return;
  }
  const QRect r = contentsRect();
  QPainter p(this);
  for (int i = 0; i < r.height(); ++i) {
    p.setPen(CorDaLinha(fColor1, fColor2, r.height(), i));
    p.drawLine(r.left(), r.top() + i, r.right(), r.top() + i);
  }
}

void TPanel::resizeEvent(QResizeEvent* e) {
  QFrame::resizeEvent(e);
  MakeRounded();
}
