#pragma once
// TfrmObtemCampoTEF: the field prompt of the SiTef client: the library's
// prompt on top and one edit box, with the library's length limits and field
// kind (amounts and CMC-7 accept digits and the decimal comma only).

#include "tef/VOZaTEFDCliSiTef.h"

#include <QtWidgets/QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmObtemCampoTEF : public QDialog {
 public:
  static constexpr int Voltar = 100;

  explicit TfrmObtemCampoTEF(QWidget* parent = nullptr);

  TVOZaTEFDCliSiTefOperacaoCampo TipoCampo = tcString;
  int Operacao = 0;  // the library's field id
  int TamanhoMinimo = 0;
  int TamanhoMaximo = 0;

  QLabel* pnlTitulo;
  QLineEdit* edtResposta;
  QPushButton *btnConfirmar, *btnCancelar, *btnVoltar;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Confirmar();
};
