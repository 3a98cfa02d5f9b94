/*
 * Turns the settings of a printed document into finished values: the PDF folder, formatted
 * quantities and prices, tagged text and a QR picture. The folder is kept as it was set, and its
 * default and the document's subfolder are worked out on every read, so a later change of
 * UsaSeparadorPathPDF takes effect at once. Both number formatters choose between a free mask and
 * a count of decimals through the same fCasasDecimais. PintarQRCode stands apart from the class
 * and uses no state of it.
 */
#include "dfe/VOZaDFeReport.h"

#include "voza/base/VOZaUtil.h"

#include <qrencode.h>

#include <cmath>
#include <memory>

TVOZaDFeReport::TVOZaDFeReport(QObject* AOwner) : TVOZaComponent(AOwner) {}
TVOZaDFeReport::~TVOZaDFeReport() = default;

void TVOZaDFeReport::SetPathPDF(const QString& AValue) { fPathPDF = PastaComBarra(AValue.trimmed()); }

QString TVOZaDFeReport::PathPDF() const {
  QString dir = fPathPDF.trimmed();
  if (dir.isEmpty()) dir = PastaComBarra(PastaDoPrograma()) + QStringLiteral("pdf/");
  // The hook is virtual and may return a folder without its final slash, so the slash is put back
  // afterwards.
  if (UsaSeparadorPathPDF) dir = PastaComBarra(AplicarSeparadorPathPDF(dir));
  return dir;
}

QString TVOZaDFeReport::FormatarQuantidade(double dValor, bool dForcarDecimais) const {
  double inteira = 0;
  const double fracao = std::modf(dValor, &inteira);
  // Written as a negated "greater than" so that NaN, which fails the comparison, also takes this
  // branch; the size test below then sends it to the plain text form.
  if (!(std::fabs(fracao) > 0) && !dForcarDecimais) {
    // A whole quantity is written as the integer it is (a zero keeps its sign).
    if (dValor != 0 && std::fabs(dValor) < 9007199254740992.0) return QString::number(qint64(dValor));
    // Reached by zero, by infinities and by values from 2 to the 53rd upwards.
    return QString::number(dValor, 'f', 0);
  }
  if (fCasasDecimais.Formato == tdetMascara) return FormatarValorBR(dValor, fCasasDecimais.MaskqCom);
  return FormatarValorBR(dValor, MascaraDecimais(fCasasDecimais.qCom(), true));
}

QString TVOZaDFeReport::FormatarValorUnitario(double dValor) const {
  if (fCasasDecimais.Formato == tdetMascara) return FormatarValorBR(dValor, fCasasDecimais.MaskvUnCom);
  return FormatarValorBR(dValor, MascaraDecimais(fCasasDecimais.vUnCom(), true));
}

QString TVOZaDFeReport::EnvolverComTag(const QString& Texto, const QString& Palavra, const QString& Tag) const {
  // An empty word would match between all the characters and scatter tags through the text.
  if (Palavra.isEmpty()) return Texto;
  QString fecha = Tag;
  fecha.replace(QLatin1String("<"), QLatin1String("</"));
  QString r = Texto;
  r.replace(Palavra, Tag + Palavra + fecha, Qt::CaseSensitive);
  return r;
}

void PintarQRCode(const QString& Texto, QImage& Imagem, TQRCodeEncoding Encoding) {
  QByteArray dados;
  QRencodeMode modo = QR_MODE_8;
  switch (Encoding) {
    case qrNumeric: modo = QR_MODE_NUM; dados = Texto.toLatin1(); break;
    case qrAlphanumeric: modo = QR_MODE_AN; dados = Texto.toLatin1(); break;
    case qrISO88591: dados = Texto.toLatin1(); break;
    case qrUTF8BOM: dados = QByteArray("\xEF\xBB\xBF") + Texto.toUtf8(); break;
    case qrUTF8NoBOM: dados = Texto.toUtf8(); break;
    default: dados = Texto.toUtf8(); break;
  }
  // The automatic mode goes through the string encoder, which picks a mode for each stretch of
  // text and so packs digits tighter. QRcode_encodeData takes an explicit length and writes the
  // bytes as they stand.
  std::unique_ptr<QRcode, decltype(&QRcode_free)> qr(
      Encoding == qrAuto ? QRcode_encodeString(dados.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1)
                         : QRcode_encodeData(int(dados.size()), reinterpret_cast<const unsigned char*>(dados.constData()),
                                             0, QR_ECLEVEL_L),
      &QRcode_free);
  if (modo != QR_MODE_8 && Encoding != qrAuto) {
    qr.reset(QRcode_encodeString(dados.constData(), 0, QR_ECLEVEL_L, modo, 1));
  }
  // Imagem is assigned in the last step, so a failure here leaves the caller's picture as it was.
  if (!qr) throw EVOZaException(QStringLiteral("Não foi possível gerar o QR Code do texto informado."));
  const int lado = qr->width;
  const int total = lado + 2;  // one light module on every side
  QImage img(total, total, QImage::Format_Mono);
  img.setColor(0, qRgb(255, 255, 255));
  img.setColor(1, qRgb(0, 0, 0));
  // A new QImage has undefined pixels; this makes them light, and the loop sets the dark modules
  // alone.
  img.fill(0);
  for (int r = 0; r < lado; ++r)
    for (int c = 0; c < lado; ++c)
      if (qr->data[r * lado + c] & 1) img.setPixel(c + 1, r + 1, 1);
  Imagem = img;
}
