#pragma once
// TfrmSangria ("Sangria"): a withdrawal - money leaves the station till for
// the supply/withdrawal till, in one payment type or, with "- Todos", the
// whole balance of every type.  The amount starts at the till's balance of
// the chosen type, which is also the most that can be withdrawn.
//
// Answers: mrSangriaTotal (14) when the whole balance was withdrawn ("- Todos"
// or an amount equal to ValorTotal), 1 after another withdrawal; a refusal
// or a posting that answers false leaves it open.
//
// FechamentoCaixa (opened by the till closing): locked on "- Todos", and it
// commits nothing - the closing commits the cash count, the withdrawal and
// the shift together; a failure while posting closes it unanswered, so the
// closing stops and rolls back.  Otherwise a withdrawal commits, and a
// failure rolls back and is raised again as "TfrmSangria.BtnOkClick" + CR +
// the cause.

#include "sale/till/forms/UDialogoCaixa.h"

class QComboBox;
class TEditEx;

class TfrmSangria : public TDialogoCaixa {
  Q_OBJECT
 public:
  explicit TfrmSangria(TControleCaixa& caixa, QWidget* parent = nullptr);

  TEditEx* edtValor = nullptr;
  QComboBox* cbTipoSangria = nullptr;
  Currency vLimiteSangria;
  Currency ValorTotal;

  bool FechamentoCaixa() const { return fFechamentoCaixa; }
  void SetFechamentoCaixa(bool v) { fFechamentoCaixa = v; }

  void FormShow() override;
  void cbTipoSangriaChange();
  void BtnOkClick();

 private:
  bool fFechamentoCaixa = false;
};
