#pragma once
// TfrmSITEFMsg: the borderless "Aguarde" window in which the SiTef client runs
// an administrative operation; the library's operator messages replace its
// text while the operation runs.

#include <QtWidgets/QDialog>

class QFrame;
class QLabel;
class TSITEF;

class TfrmSITEFMsg : public QDialog {
 public:
  TfrmSITEFMsg(TSITEF& cliente, QWidget* parent = nullptr);

  QFrame* Panel1;
  QLabel* lblMensagem;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Executar();
  TSITEF& fCliente;
  bool fIniciado = false;
};
