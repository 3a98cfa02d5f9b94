#pragma once
// TfrmCancelamentoCFe: picks the NFC-e (issued in the last 24 hours) or the
// CF-e (last 30 minutes) to cancel.  The caller sets Conector and
// TipoEmissao, shows it modally and, on Accepted, cancels the document of
// Chave / Data.

#include "sale/screen/ufrmDocumentosFiscais.h"

class TfrmCancelamentoCFe : public TfrmDocumentosFiscais {
 public:
  explicit TfrmCancelamentoCFe(QWidget* parent = nullptr);
  // Caption, date column and window by the kind, then the list.
  void FormShow();

 protected:
  void showEvent(QShowEvent* e) override;
  QString MensagemVazia() const override;
};
