#pragma once
// VOZaDFeReport: TVOZaDFeReport, the base of every printed fiscal document
// (printer, copies, preview and dialogs, the PDF folder, logo and contact
// lines, margins, the number format of quantities and unit prices), with
// the QR-code painter PintarQRCode and the tag wrapper EnvolverComTag.

#include "dfe/pcnConversao.h"
#include "voza/base/VOZaBase.h"

#include <QtCore/QString>
#include <QtGui/QImage>

enum TQRCodeEncoding : int { qrAuto, qrNumeric, qrAlphanumeric, qrISO88591, qrUTF8NoBOM, qrUTF8BOM };
enum TQRCorrectionLevel : int { qrclL, qrclM, qrclQ, qrclH };

// Number format of quantities and unit prices.
class TCasasDecimais {
 public:
  TDetFormato Formato = tdetInteger;
  QString MaskqCom = QStringLiteral(",0.00");
  QString MaskvUnCom = QStringLiteral(",0.00");
  int qCom() const { return fqCom; }
  void SetqCom(int AValue) { fqCom = AValue < 0 ? 0 : (AValue > 4 ? 4 : AValue); }
  int vUnCom() const { return fvUnCom; }
  void SetvUnCom(int AValue) { fvUnCom = AValue < 0 ? 0 : (AValue > 10 ? 10 : AValue); }

 private:
  int fqCom = 2;
  int fvUnCom = 2;
};

class TVOZaDFeReport : public TVOZaComponent {
 public:
  explicit TVOZaDFeReport(QObject* AOwner = nullptr);
  ~TVOZaDFeReport() override;

  QString Impressora;
  QString NomeDocumento;
  int NumCopias() const { return fNumCopias; }
  void SetNumCopias(int AValue) {
    if (AValue >= 0) fNumCopias = AValue;
  }
  bool MostraPreview = true;
  bool MostraSetup = false;
  bool MostraStatus = true;
  // Written trimmed with a trailing "/"; read: empty gives the program's
  // folder plus "pdf/", and UsaSeparadorPathPDF adds the document's folder.
  QString PathPDF() const;
  void SetPathPDF(const QString& AValue);
  const QString& ArquivoPDF() const { return fArquivoPDF; }
  bool UsaSeparadorPathPDF = false;
  QString Logo;
  QString Sistema = QStringLiteral("Tarv PDV - www.tarvpdv.com.br");
  QString Usuario;
  QString Fax, Site, Email;
  double MargemInferior = 0.8;
  double MargemSuperior = 0.8;
  double MargemEsquerda = 0.6;
  double MargemDireita = 0.51;
  bool ExpandeLogoMarca = false;
  TCasasDecimais& CasasDecimais() { return fCasasDecimais; }
  const TCasasDecimais& CasasDecimais() const { return fCasasDecimais; }

  virtual QString AplicarSeparadorPathPDF(const QString& aPath) const { return aPath; }
  virtual QString FormatarQuantidade(double dValor, bool dForcarDecimais = true) const;
  virtual QString FormatarValorUnitario(double dValor) const;

  // Every occurrence of the word (case-sensitive) between the tag and its
  // closing tag ("<n>" gives "</n>").
  QString EnvolverComTag(const QString& Texto, const QString& Palavra, const QString& Tag) const;

 protected:
  QString fArquivoPDF;

 private:
  int fNumCopias = 1;
  QString fPathPDF;
  TCasasDecimais fCasasDecimais;
};

// The QR code of the text as a black-and-white image, one pixel per module,
// with a quiet zone of one module (level L, the smallest version that
// holds the text).  Raises EVOZaException when the text cannot be encoded.
void PintarQRCode(const QString& Texto, QImage& Imagem, TQRCodeEncoding Encoding);
