#pragma once
// TfrmConciliacaoDados ("Conciliação de Dados"): the period whose coupons
// and reductions are made to agree with the printer's memory file.  The
// period proposed is the month before the month of the last Z reduction;
// an end after that reduction is refused.  "Conciliar" closes the dialog
// after it ran, also after a refusal or an error.

#include <QtWidgets/QDialog>

class QDateEdit;
class QPushButton;

class TfrmConciliacaoDados final : public QDialog {
 public:
  explicit TfrmConciliacaoDados(QWidget* pai = nullptr);

  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  QPushButton* btnSalvar = nullptr;
  QPushButton* BtnCancel = nullptr;

  void FormShow();
  void btnSalvarClick();

 protected:
  void showEvent(QShowEvent* e) override;
};
