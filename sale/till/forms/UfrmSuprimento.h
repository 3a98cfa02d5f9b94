#pragma once
// TfrmSuprimento ("Suprimento"): a supply - money comes into the station
// till from the supply/withdrawal till, in one payment type.  The amount
// starts at the last supply's ("InfoGeral", "valorCaixaSuprimento"); a
// successful supply stores its amount there and commits.  The dialog closes
// after the posting whatever its result; a failure while posting rolls back
// and is raised again as "TfrmSuprimento.BtnOkClick" + CR + the cause.

#include "sale/till/forms/UDialogoCaixa.h"

class QComboBox;
class TEditEx;

class TfrmSuprimento : public TDialogoCaixa {
  Q_OBJECT
 public:
  explicit TfrmSuprimento(TControleCaixa& caixa, QWidget* parent = nullptr);

  TEditEx* edtValor = nullptr;
  QComboBox* cbTipoSuprimento = nullptr;

  void FormShow() override;
  void BtnOkClick();
  // True once a supply was posted and committed.
  bool Lancado() const { return fLancado; }

 private:
  bool fLancado = false;
};
