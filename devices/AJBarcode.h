#pragma once
// AJBarcode: TAsBarcode, the barcode drawer that the barcode control and the
// printed labels use.  It encodes its Text in the chosen symbology through
// libzint (patterns, check digits and the human-readable text are zint's)
// and draws the bars and, as ShowText says, the text on any QPainter, inside
// the rectangle Left, Top, Width, Height (in the painter's units, Modul
// units a module).  A text the symbology refuses draws nothing; the reason
// is kept in Erro.  Property changes that go through the setters fire
// OnChange when the value differs; Color, ColorBar and CheckSumMethod are
// plain members that notify nobody.

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>

#include <functional>
#include <vector>

class QPainter;

enum TBarcodeType : int {
  bcCode_2_5_interleaved,
  bcCode_2_5_industrial,
  bcCode_2_5_matrix,
  bcCode39,
  bcCode39Extended,
  bcCode128A,
  bcCode128B,
  bcCode128C,
  bcCode93,
  bcCode93Extended,
  bcCodeMSI,
  bcCodePostNet,
  bcCodeCodabar,
  bcCodeEAN8,
  bcCodeEAN13,
  bcCodeUPC_A,
  bcCodeUPC_E0,
  bcCodeUPC_E1,
  bcCodeUPC_Supp2,
  bcCodeUPC_Supp5,
  bcCodeEAN128A,
  bcCodeEAN128B,
  bcCodeEAN128C
};
enum TCheckSumMethod : int { csmNone, csmModulo10 };
enum TBarcodeOption : int { bcoNone, bcoCode, bcoTyp, bcoBoth };
enum TShowTextPosition : int {
  stpTopLeft,
  stpTopRight,
  stpTopCenter,
  stpBottomLeft,
  stpBottomRight,
  stpBottomCenter
};

// The published name of a symbology ("EAN-13").
QString NomeSimbologia(TBarcodeType ATipo);

class TAsBarcode {
 public:
  TAsBarcode();

  const QString& Text() const { return fText; }
  void SetText(const QString& v);
  TBarcodeType Typ() const { return fTyp; }
  void SetTyp(TBarcodeType v);
  int Modul() const { return fModul; }
  void SetModul(int v);
  double Ratio() const { return fRatio; }
  void SetRatio(double v);
  bool Checksum() const { return fChecksum; }
  void SetChecksum(bool v);
  double Angle() const { return fAngle; }
  void SetAngle(double v);
  TBarcodeOption ShowText() const { return fShowText; }
  void SetShowText(TBarcodeOption v);
  const QFont& ShowTextFont() const { return fShowTextFont; }
  void SetShowTextFont(const QFont& v);
  TShowTextPosition ShowTextPosition() const { return fShowTextPosition; }
  void SetShowTextPosition(TShowTextPosition v);
  int Left() const { return fLeft; }
  void SetLeft(int v);
  int Top() const { return fTop; }
  void SetTop(int v);
  int Width() const { return fWidth; }
  void SetWidth(int v);
  int Height() const { return fHeight; }
  void SetHeight(int v);

  TCheckSumMethod CheckSumMethod = csmModulo10;
  QColor Color = Qt::white;
  QColor ColorBar = Qt::black;
  std::function<void()> OnChange;

  // Bars and text as ShowText says, in Left, Top, Width, Height.
  void DrawBarcode(QPainter& ACanvas);
  // Only the human-readable text.
  void DrawText(QPainter& ACanvas);

  // The modules of the encoded symbol (true: bar), empty when the text was refused.
  std::vector<bool> Modulos();
  // The human-readable text of the data (zint's), empty when refused.
  QString TextoLegivel();
  // Why the last encoding failed; empty when it did not.
  const QString& Erro() const { return fErro; }

 private:
  template <class T>
  void Mudar(T& campo, const T& valor) {
    if (campo == valor) return;
    campo = valor;
    if (OnChange) OnChange();
  }
  bool Codificar();
  // Turns the painter by Angle degrees (counter-clockwise) around the box's centre.
  void Girar(QPainter& ACanvas) const;
  QString TextoMostrado();
  // The rectangle of the text (empty when none is shown) and of the bars.
  void Areas(QPainter& ACanvas, QRectF& ATexto, QRectF& ABarras);

  QString fText;
  TBarcodeType fTyp = bcCodeEAN13;
  int fModul = 1;
  double fRatio = 2.0;
  bool fChecksum = false;
  double fAngle = 0;
  TBarcodeOption fShowText = bcoNone;
  QFont fShowTextFont;
  TShowTextPosition fShowTextPosition = stpTopLeft;
  int fLeft = 0;
  int fTop = 0;
  int fWidth = 0;
  int fHeight = 0;
  // The last encoding and what it was made from.
  QString fChave;
  std::vector<bool> fModulos;
  QString fLegivel;
  QString fErro;
};
