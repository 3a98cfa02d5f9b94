#pragma once
// TfrmReimprimir ("Impressão TEF"): the Yes/No box that the card-receipt
// printing of the sale shows when a receipt fails to print - a centred
// message and "Sim" (Accepted) / "Não" (Rejected); "Não" starts disabled
// and the caller may enable it.  Shown, the focus is on "Sim".
//
// ConfirmarImpressaoTEF is the plain entry point the sale controller's
// hook calls: it shows the box modally over the active window and answers
// true for "Sim".

#include <QtWidgets/QDialog>

class QLabel;
class QPushButton;

class TfrmReimprimir : public QDialog {
 public:
  explicit TfrmReimprimir(QWidget* parent = nullptr);
  void FormShow();

  QLabel* lMensagem;
  QPushButton* btnSim;
  QPushButton* btnNao;

 protected:
  void showEvent(QShowEvent* e) override;
};

// Mensagem in the box, "Não" enabled when HabilitarNao; true for "Sim".
bool ConfirmarImpressaoTEF(const QString& Mensagem, bool HabilitarNao);
