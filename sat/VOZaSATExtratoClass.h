#pragma once
// VOZaSATExtratoClass: the base of the CF-e receipts (the "extrato"): the
// print flags, the three print operations that take the CF-e (and the
// cancellation) to print, and the QR-code content; TVOZaSATExtratoReportClass
// adds the paper and logo settings of the report receipt.

#include "dfe/VOZaDFeReport.h"
#include "sat/pcnCFe.h"
#include "sat/pcnCFeCanc.h"
#include "voza/base/VOZaUtilNumeros.h"

#include <QtCore/QPointer>
#include <QtGui/QImage>

class TVOZaSAT;

// The numbers as both receipts (report and ESC/POS) print them.
namespace VOZaSATExtrato {
// An amount in the Brazilian format, by the mask when one is given.
inline QString Valor(Currency v, const QString& Mascara = QString()) { return FormatarValorBR(v.ToDouble(), Mascara); }
// The SAT's serial number by the mask "000,000,000".
inline QString SerieSAT(int Serie) { return FormatarValorBR(double(Serie), QStringLiteral("000,000,000")); }
}  // namespace VOZaSATExtrato

enum TVOZaSATExtratoFiltro : int { fiNenhum, fiPDF, fiHTML };
enum TVOZaSATExtratoLayOut : int { lCompleto, lResumido, lCancelamento };

class TVOZaSATExtratoClass : public TVOZaDFeReport {
 public:
  explicit TVOZaSATExtratoClass(QObject* AOwner = nullptr);
  ~TVOZaSATExtratoClass() override;

  TVOZaSAT* VOZaSAT() const;
  // A component that is not a TVOZaSAT raises; links both ways.
  void SetVOZaSAT(QObject* AValue);

  bool ImprimeQRCode = true;
  bool ImprimeMsgOlhoNoImposto = true;
  bool ImprimeCPFNaoInformado = true;
  bool ImprimeQRCodeLateral = true;
  bool ImprimeLogoLateral = true;
  bool ImprimeEmUmaLinha = true;
  bool ImprimeDescAcrescItem = true;
  bool ImprimeCodigoEan = false;
  QString MsgAppQRCode = QStringLiteral(
      "Consulte o QR Code pelo aplicativo  \"De olho na nota\", disponível na AppStore (Apple) e PlayStore (Android)");
  TVOZaSATExtratoFiltro Filtro = fiNenhum;
  const QImage& PictureLogo() const { return fPictureLogo; }
  void SetPictureLogo(const QImage& AValue) { fPictureLogo = AValue; }
  TVOZaSATExtratoLayOut LayOut() const { return fLayOut; }
  TCFe* CFe() const { return fpCFe; }
  TCFeCanc* CFeCanc() const { return fpCFeCanc; }

  // The per-document folder of the PDF path: the path plus "SAT".
  QString AplicarSeparadorPathPDF(const QString& aPath) const override;

  virtual void ImprimirExtrato(TCFe* ACFe = nullptr);
  virtual void ImprimirExtratoResumido(TCFe* ACFe = nullptr);
  virtual void ImprimirExtratoCancelamento(TCFe* ACFe = nullptr, TCFeCanc* ACFeCanc = nullptr);

  // key|yyyymmddhhmmss|value with 2 decimals and a point|CNPJ/CPF|signature
  QString CalcularConteudoQRCode(const QString& ID, const QDateTime& dEmi_hEmi, Currency Valor,
                                 const QString& CNPJCPF, const QString& assinaturaQRCODE) const;

 protected:
  void SetDadosParaImpressao(TCFe* ACFe, TCFeCanc* ACFeCanc, TVOZaSATExtratoLayOut ALayOut);
  TCFe* fpCFe = nullptr;
  TCFeCanc* fpCFeCanc = nullptr;
  TVOZaSATExtratoLayOut fLayOut = lCompleto;

 private:
  QPointer<QObject> fpVOZaSAT;
  QImage fPictureLogo;
};

class TVOZaSATExtratoReportClass : public TVOZaSATExtratoClass {
 public:
  explicit TVOZaSATExtratoReportClass(QObject* AOwner = nullptr);
  int LarguraBobina = 302;
  int EspacoFinal = 0;
  int LogoWidth = 77;
  int LogoHeigth = 50;
  bool LogoStretch = false;
  bool LogoAutoSize = true;
  bool LogoCenter = true;
  bool LogoVisible = true;
};
