/*
 * Encodes a text with libzint into a row of module flags and paints the bars and the optional
 * caption with QPainter. Drawing and the symbol queries call Codificar on demand, which keeps its
 * last result, so the setters need not encode anything. DrawBarcode and DrawText share the box
 * split of Areas and the rotation of Girar, which keeps bars and caption aligned. Girar changes
 * the painter's transform, so each drawing pass wraps it in save and restore.
 */
#include "devices/AJBarcode.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <zint.h>

#include <cmath>
#include <memory>

namespace {

struct TSimbologia {
  int zint;
  const char* nome;
};

// In the order of TBarcodeType.
const TSimbologia kSimbologias[] = {
    {BARCODE_C25INTER, "Interleaved 2 of 5"},
    {BARCODE_C25IND, "Industrial 2 of 5"},
    {BARCODE_C25STANDARD, "Matrix 2 of 5"},
    {BARCODE_CODE39, "Code 39"},
    {BARCODE_EXCODE39, "Code 39 Extended"},
    {BARCODE_CODE128, "Code 128A"},
    {BARCODE_CODE128B, "Code 128B"},
    {BARCODE_CODE128, "Code 128C"},
    {BARCODE_CODE93, "Code 93"},
    {BARCODE_CODE93, "Code 93 Extended"},
    {BARCODE_MSI_PLESSEY, "MSI"},
    {BARCODE_POSTNET, "PostNet"},
    {BARCODE_CODABAR, "Codabar"},
    {BARCODE_EANX, "EAN-8"},
    {BARCODE_EANX, "EAN-13"},
    {BARCODE_UPCA, "UPC-A"},
    {BARCODE_UPCE, "UPC-E0"},
    {BARCODE_UPCE, "UPC-E1"},
    {BARCODE_EANX, "UPC Supp2"},
    {BARCODE_EANX, "UPC Supp5"},
    {BARCODE_GS1_128, "EAN-128A"},
    {BARCODE_GS1_128, "EAN-128B"},
    {BARCODE_GS1_128, "EAN-128C"},
};

// A value outside the table gets the EAN-13 entry instead of an out-of-bounds read.
const TSimbologia& Simbologia(TBarcodeType t) {
  const int i = static_cast<int>(t);
  return kSimbologias[i >= 0 && i < int(std::size(kSimbologias)) ? i : int(bcCodeEAN13)];
}

struct TLiberarZint {
  void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

}  // namespace

QString NomeSimbologia(TBarcodeType ATipo) { return QString::fromLatin1(Simbologia(ATipo).nome); }

TAsBarcode::TAsBarcode() = default;

void TAsBarcode::SetText(const QString& v) { Mudar(fText, v); }
void TAsBarcode::SetTyp(TBarcodeType v) { Mudar(fTyp, v); }
void TAsBarcode::SetModul(int v) { Mudar(fModul, v); }
void TAsBarcode::SetRatio(double v) { Mudar(fRatio, v); }
void TAsBarcode::SetChecksum(bool v) { Mudar(fChecksum, v); }
void TAsBarcode::SetAngle(double v) { Mudar(fAngle, v); }
void TAsBarcode::SetShowText(TBarcodeOption v) { Mudar(fShowText, v); }
void TAsBarcode::SetShowTextFont(const QFont& v) { Mudar(fShowTextFont, v); }
void TAsBarcode::SetShowTextPosition(TShowTextPosition v) { Mudar(fShowTextPosition, v); }
void TAsBarcode::SetLeft(int v) { Mudar(fLeft, v); }
void TAsBarcode::SetTop(int v) { Mudar(fTop, v); }
void TAsBarcode::SetWidth(int v) { Mudar(fWidth, v); }
void TAsBarcode::SetHeight(int v) { Mudar(fHeight, v); }

// The symbol as zint makes it, kept until the text, type or check-digit flag change.
bool TAsBarcode::Codificar() {
  // The text goes in last, so a "%1" inside it is not taken as a place marker by a later arg. The
  // default settings with the text 789 give "14|0|1|789". CheckSumMethod belongs in the key
  // because it is a plain member that changes without passing through a setter.
  const QString chave = QStringLiteral("%1|%2|%3|%4").arg(int(fTyp)).arg(fChecksum).arg(int(CheckSumMethod)).arg(fText);
  // A refused text is remembered too: the same key with no modules returns false at once and
  // leaves fErro as the first attempt set it.
  if (chave == fChave) return !fModulos.empty();
  fChave = chave;
  fModulos.clear();
  fLegivel.clear();
  fErro.clear();
  std::unique_ptr<zint_symbol, TLiberarZint> s(ZBarcode_Create());
  if (!s) {
    fErro = QStringLiteral("sem memória para o código de barras");
    return false;
  }
  s->symbology = Simbologia(fTyp).zint;
  // EAN texts of full length carry their check digit: zint checks it instead of adding one.
  if ((fTyp == bcCodeEAN8 && fText.size() == 8) || (fTyp == bcCodeEAN13 && fText.size() == 13))
    s->symbology = BARCODE_EANX_CHK;
  s->show_hrt = 0;
  if (fTyp == bcCodeUPC_E1) s->option_2 = 0;
  const bool comDigito = fChecksum && CheckSumMethod == csmModulo10;
  switch (fTyp) {
    case bcCode_2_5_interleaved:
    case bcCode_2_5_industrial:
    case bcCode_2_5_matrix:
    case bcCode39:
    case bcCode39Extended:
    case bcCodeMSI: s->option_2 = comDigito ? 1 : 0; break;
    default: break;
  }
  QByteArray dados = fText.toLatin1();
  if (fTyp == bcCodeUPC_E1 && !dados.startsWith('1')) dados.prepend('1');
  if (dados.isEmpty()) {
    fErro = QStringLiteral("sem dados");
    return false;
  }
  const int r = ZBarcode_Encode_and_Buffer_Vector(s.get(), reinterpret_cast<const unsigned char*>(dados.constData()),
                                                  static_cast<int>(dados.size()), 0);
  // Codes below ZINT_ERROR are warnings, and a symbol made with one is still used.
  if (r >= ZINT_ERROR || !s->vector) {
    fErro = QString::fromLatin1(s->errtxt);
    return false;
  }
  // The vector is in half modules (X-dimension 2 * scale); one flag per module.
  const double x = 2.0 * (s->scale > 0 ? s->scale : 1.0);
  const int total = qRound(s->vector->width / x);
  fModulos.assign(size_t(qMax(0, total)), false);
  // The end is exclusive: at scale 1 a rectangle at 6 with width 4 sets modules 3 and 4. Heights
  // are ignored, so the symbol is reduced to one row of bars.
  for (zint_vector_rect* q = s->vector->rectangles; q; q = q->next) {
    const int de = qRound(q->x / x);
    const int ate = qRound((q->x + q->width) / x);
    for (int m = qMax(0, de); m < ate && m < total; ++m) fModulos[size_t(m)] = true;
  }
  fLegivel = QString::fromUtf8(reinterpret_cast<const char*>(s->text));
  if (fLegivel.isEmpty()) fLegivel = fText;
  return !fModulos.empty();
}

std::vector<bool> TAsBarcode::Modulos() {
  Codificar();
  return fModulos;
}

QString TAsBarcode::TextoLegivel() {
  Codificar();
  return fLegivel;
}

QString TAsBarcode::TextoMostrado() {
  switch (fShowText) {
    case bcoCode: return TextoLegivel();
    case bcoTyp: return NomeSimbologia(fTyp);
    case bcoBoth: return NomeSimbologia(fTyp) + QLatin1Char(' ') + TextoLegivel();
    default: return {};
  }
}

// The text gets a strip one font height tall at the top or bottom of the box, and the bars get the
// rest: a height of 50 with a 12-unit font leaves 38. A box shorter than the font leaves the bars
// a negative height, which DrawBarcode checks for before drawing.
void TAsBarcode::Areas(QPainter& ACanvas, QRectF& ATexto, QRectF& ABarras) {
  const QRectF caixa(fLeft, fTop, fWidth, fHeight);
  ABarras = caixa;
  ATexto = QRectF();
  if (TextoMostrado().isEmpty()) return;
  const double alturaTexto = QFontMetricsF(fShowTextFont, ACanvas.device()).height();
  const bool emCima = fShowTextPosition == stpTopLeft || fShowTextPosition == stpTopRight ||
                      fShowTextPosition == stpTopCenter;
  if (emCima) {
    ATexto = QRectF(caixa.left(), caixa.top(), caixa.width(), alturaTexto);
    ABarras.setTop(caixa.top() + alturaTexto);
  } else {
    ATexto = QRectF(caixa.left(), caixa.bottom() - alturaTexto, caixa.width(), alturaTexto);
    ABarras.setBottom(caixa.bottom() - alturaTexto);
  }
}

void TAsBarcode::Girar(QPainter& ACanvas) const {
  if (fAngle == 0) return;
  const QPointF centro(fLeft + fWidth / 2.0, fTop + fHeight / 2.0);
  ACanvas.translate(centro);
  // QPainter turns clockwise for positive angles, hence the minus sign. The caller must have saved
  // the painter, since the transform stays in place on return.
  ACanvas.rotate(-fAngle);
  ACanvas.translate(-centro);
}

void TAsBarcode::DrawBarcode(QPainter& ACanvas) {
  QRectF texto, barras;
  ACanvas.save();
  Girar(ACanvas);
  Areas(ACanvas, texto, barras);
  if (Codificar() && barras.height() > 0) {
    // Modul units a module, narrower when the symbol would not fit the width.
    // Whole units keep the bar widths exact; only a box narrower than one unit a module gets fractions.
    const double n = double(fModulos.size());
    double modulo = qMax(1, fModul);
    // With 95 modules and Modul 3 the bars need 285 units. A width of 200 lowers the module to 2,
    // using 190 and leaving 10 free on the right; a width of 80 gives about 0.84 a module.
    if (modulo * n > barras.width()) {
      modulo = std::floor(barras.width() / n);
      if (modulo < 1) modulo = barras.width() / n;
    }
    // An outline pen would widen the bars beyond their modules.
    ACanvas.setPen(Qt::NoPen);
    ACanvas.setBrush(ColorBar);
    size_t i = 0;
    while (i < fModulos.size()) {
      if (!fModulos[i]) {
        ++i;
        continue;
      }
      // Adjacent bar modules are joined into one rectangle, so no seam can show inside a wide bar
      // when module edges fall on fractions.
      size_t fim = i;
      while (fim < fModulos.size() && fModulos[fim]) ++fim;
      ACanvas.drawRect(QRectF(barras.left() + modulo * double(i), barras.top(), modulo * double(fim - i),
                              barras.height()));
      i = fim;
    }
  }
  // Restored before DrawText, which applies the rotation itself; otherwise the text would be
  // turned twice.
  ACanvas.restore();
  DrawText(ACanvas);
}

void TAsBarcode::DrawText(QPainter& ACanvas) {
  const QString t = TextoMostrado();
  if (t.isEmpty()) return;
  QRectF area, barras;
  ACanvas.save();
  Girar(ACanvas);
  Areas(ACanvas, area, barras);
  ACanvas.setFont(fShowTextFont);
  ACanvas.setPen(ColorBar);
  Qt::Alignment alinhamento = Qt::AlignLeft;
  if (fShowTextPosition == stpTopRight || fShowTextPosition == stpBottomRight) alinhamento = Qt::AlignRight;
  if (fShowTextPosition == stpTopCenter || fShowTextPosition == stpBottomCenter) alinhamento = Qt::AlignHCenter;
  ACanvas.drawText(area, int(alinhamento | Qt::AlignVCenter), t);
  ACanvas.restore();
}
