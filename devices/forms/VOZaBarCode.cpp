/*
 * Shows a barcode as a widget: each paint detaches the inner barcode's change callback, fits the
 * barcode to the widget and draws it, then attaches a callback that asks for the next paint.
 */
#include "devices/forms/VOZaBarCode.h"

#include <QtGui/QPainter>

TVOZaBarCode::TVOZaBarCode(QWidget* AOwner) : QWidget(AOwner), fsBarCode(std::make_unique<TAsBarcode>()) {
  setAttribute(Qt::WA_OpaquePaintEvent, true);
  resize(200, 50);
  fsBarCode->SetTop(0);
  fsBarCode->SetLeft(0);
  fsBarCode->SetWidth(200);
  fsBarCode->SetHeight(50);
}

TVOZaBarCode::~TVOZaBarCode() { fsBarCode->OnChange = nullptr; }

void TVOZaBarCode::SetTransparent(bool v) {
  setAttribute(Qt::WA_OpaquePaintEvent, !v);
  setAttribute(Qt::WA_NoSystemBackground, v);
  fsTransparent = v;
  repaint();
}

void TVOZaBarCode::paintEvent(QPaintEvent*) {
  ++fPinturas;
  // The resizing below must not ask for another paint.
  fsBarCode->OnChange = nullptr;
  // Its destructor attaches the callback however paintEvent ends, after the painter declared below
  // it is gone.
  struct TReligar {
    TVOZaBarCode* c;
    ~TReligar() {
      c->fsBarCode->OnChange = [w = c] { w->update(); };
    }
  } religar{this};
  QPainter p(this);
  if (!fsTransparent) p.fillRect(rect(), fsBarCode->Color);
  fsBarCode->SetTop(0);
  fsBarCode->SetLeft(0);
  fsBarCode->SetWidth(width());
  fsBarCode->SetHeight(height());
  fsBarCode->DrawBarcode(p);
}
