#pragma once
// TfrmPagamento ("Pagamento"): takes the amount handed over for an order's
// down payment and shows the change.  The caller sets Entrada and shows the
// dialog; OK means paid.  "Valor Pago" takes digits, "," and Backspace and
// recomputes the change after every key: blue above zero, the window-text
// colour at zero, red below.  "Pagar" (and Enter) closes with OK unless the
// change is negative ("O valor pago esta inferior a entrada"); Esc cancels.

#include "voza/base/Currency.h"

#include <QtWidgets/QDialog>

class QLineEdit;
class QPushButton;

class TfrmPagamento : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmPagamento(QWidget* parent = nullptr);

  void SetEntrada(Currency v) { fEntrada = v; }
  Currency Entrada() const { return fEntrada; }
  Currency ValorPago() const { return fValorPago; }
  Currency Troco() const { return fTroco; }

  QLineEdit* edtEntrada;
  QLineEdit* edtValorPago;
  QLineEdit* edtTroco;
  QPushButton* BtnOk;
  QPushButton* BtnCancel;

  void FormShow();
  void CalcularTroco();
  void BtnOkClick();

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  Currency fEntrada, fValorPago, fTroco;
};
