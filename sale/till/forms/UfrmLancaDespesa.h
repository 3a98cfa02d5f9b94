#pragma once
// TfrmLancaDespesa ("Lançamento de Despesas"): an expense paid out of the
// station till, on a debit cash account that is not a transfer account
// (the last one used, ("InfoGeral", "codContasCaixaDespesa"), comes
// selected), in one payment type, never above the till's balance of that
// type.  A successful expense stores its cash account and commits.  The
// dialog closes after the posting whatever its result; a failure while
// posting rolls back and is raised again as "TfrmLancaDespesa.BtnOkClick"
// + CR + the cause.

#include "sale/till/forms/UDialogoCaixa.h"

class QComboBox;
class QLineEdit;
class TEditEx;

class TfrmLancaDespesa : public TDialogoCaixa {
  Q_OBJECT
 public:
  explicit TfrmLancaDespesa(TControleCaixa& caixa, QWidget* parent = nullptr);

  TEditEx* edtValor = nullptr;
  QComboBox* cbTipoDespesa = nullptr;
  QLineEdit* edtDescricao = nullptr;
  QComboBox* cbContaCaixa = nullptr;
  Currency vLimiteDespesa;

  void FormShow() override;
  void BtnOkClick();
  bool Lancado() const { return fLancado; }

 private:
  bool fLancado = false;
};
