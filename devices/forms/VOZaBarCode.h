#pragma once
// VOZaBarCode: TVOZaBarCode, a control that shows a barcode on a form and
// draws the same barcode on any painter (a report picture).  The barcode
// itself is its inner TAsBarcode (devices/AJBarcode.h, libzint); the control
// sizes it to itself when it paints, paints its background unless
// Transparent, repaints when a barcode property changes (from its first
// paint on), and forwards the barcode's properties as its own.
//
// DrawBarcode draws at the inner barcode's current Left, Top, Width and
// Height: 0, 0, 200 x 50 until the first paint, then the control's size at
// that paint.  Color, ColorBar and CheckSumMethod are stored without a
// repaint; the next paint shows them.

#include "devices/AJBarcode.h"

#include <QtWidgets/QWidget>

#include <memory>

class TVOZaBarCode : public QWidget {
 public:
  explicit TVOZaBarCode(QWidget* AOwner = nullptr);
  ~TVOZaBarCode() override;

  TAsBarcode& BarCode() { return *fsBarCode; }

  QString Text() const { return fsBarCode->Text(); }
  void SetText(const QString& v) { fsBarCode->SetText(v); }
  TBarcodeType Typ() const { return fsBarCode->Typ(); }
  void SetTyp(TBarcodeType v) { fsBarCode->SetTyp(v); }
  int Modul() const { return fsBarCode->Modul(); }
  void SetModul(int v) { fsBarCode->SetModul(v); }
  double Ratio() const { return fsBarCode->Ratio(); }
  void SetRatio(double v) { fsBarCode->SetRatio(v); }
  bool Checksum() const { return fsBarCode->Checksum(); }
  void SetChecksum(bool v) { fsBarCode->SetChecksum(v); }
  TCheckSumMethod CheckSumMethod() const { return fsBarCode->CheckSumMethod; }
  void SetCheckSumMethod(TCheckSumMethod v) { fsBarCode->CheckSumMethod = v; }
  double Angle() const { return fsBarCode->Angle(); }
  void SetAngle(double v) { fsBarCode->SetAngle(v); }
  TBarcodeOption ShowText() const { return fsBarCode->ShowText(); }
  void SetShowText(TBarcodeOption v) { fsBarCode->SetShowText(v); }
  QFont ShowTextFont() const { return fsBarCode->ShowTextFont(); }
  void SetShowTextFont(const QFont& v) { fsBarCode->SetShowTextFont(v); }
  TShowTextPosition ShowTextPosition() const { return fsBarCode->ShowTextPosition(); }
  void SetShowTextPosition(TShowTextPosition v) { fsBarCode->SetShowTextPosition(v); }
  QColor Color() const { return fsBarCode->Color; }
  void SetColor(const QColor& v) { fsBarCode->Color = v; }
  QColor ColorBar() const { return fsBarCode->ColorBar; }
  void SetColorBar(const QColor& v) { fsBarCode->ColorBar = v; }
  bool Transparent() const { return fsTransparent; }
  // Paints at once.
  void SetTransparent(bool v);

  void DrawBarcode(QPainter& ACanvas) { fsBarCode->DrawBarcode(ACanvas); }
  void DrawText(QPainter& ACanvas) { fsBarCode->DrawText(ACanvas); }

  // Paints done so far (tests).
  int Pinturas() const { return fPinturas; }

 protected:
  void paintEvent(QPaintEvent* AEvento) override;

 private:
  std::unique_ptr<TAsBarcode> fsBarCode;
  bool fsTransparent = false;
  int fPinturas = 0;
};
