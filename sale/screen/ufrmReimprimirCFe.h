#pragma once
// TfrmReimprimirCFe: picks an NFC-e or CF-e of a period to print again
// (from the first day of the month, 00:00:00, to today, 23:59:59, when
// shown); any change of the four period controls searches again.

#include "sale/screen/ufrmDocumentosFiscais.h"

class QDateEdit;
class QTimeEdit;

class TfrmReimprimirCFe : public TfrmDocumentosFiscais {
 public:
  explicit TfrmReimprimirCFe(QWidget* parent = nullptr);
  void FormShow();
  // The documents of the period shown in the controls.
  void Consultar();

  QDateEdit* dpInicio;
  QTimeEdit* tpInicio;
  QDateEdit* dpFim;
  QTimeEdit* tpFim;

 protected:
  void showEvent(QShowEvent* e) override;
  QString MensagemVazia() const override;

 private:
  void dpInicioChange();
  bool fMostrando = false;
};
