#pragma once
// VOZaSATExtratoFortes: the CF-e receipt as a report on a roll of paper:
// the sale (complete or summary) and the cancellation, painted band by band
// with QPainter, exported to PDF (Filtro fiPDF, file NomeDocumento) or
// handed to the printer and preview of the windows side (sat_forms), which
// registers itself with RegistrarImpressao.  Bar codes are Code 128 C, the
// QR code comes from PintarQRCode.

#include "dfe/VOZaDFeRelatorio.h"
#include "sat/VOZaSATExtratoClass.h"

#include <QtCore/QSizeF>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <functional>


class TVOZaSATExtratoFortes : public TVOZaSATExtratoReportClass {
 public:
  // The page (mm) and the painter routine; prints or previews it.
  using TImpressao = std::function<void(TVOZaSATExtratoFortes& Extrato, const QSizeF& PaginaMM,
                                        const std::function<void(QPainter&)>& Pintar)>;
  // The windows side registers the printer and preview here; while empty,
  // printing without a filter says "Impressão de relatórios não disponível".
  // Gives back the one it replaces.
  static TImpressao RegistrarImpressao(TImpressao AImpressao);

  explicit TVOZaSATExtratoFortes(QObject* AOwner = nullptr);

  void ImprimirExtrato(TCFe* ACFe = nullptr) override;
  void ImprimirExtratoResumido(TCFe* ACFe = nullptr) override;
  void ImprimirExtratoCancelamento(TCFe* ACFe = nullptr, TCFeCanc* ACFeCanc = nullptr) override;

  // Paper width in millimetres (LarguraBobina at 96 dots per inch, rounded).
  int LarguraPapelMM() const;
  // The title of the current print ("CFe: " or "CFeCan: " + the key in blocks).
  QString Titulo() const;
  // Paints the current layout from the top of the painter's device, the
  // report LarguraBobina pixels wide; answers the height used.
  double Pintar(QPainter& Pintor);

 private:
  void ImprimirRelatorio();
  bool Resumido() const { return fLayOut == lResumido; }
};
