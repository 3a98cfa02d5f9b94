#pragma once
// TfchEntrega: "Ficha de itens", one line of a delivery: its item, product,
// name and unit shown, the quantity sent and returned edited.  A returned
// quantity is bound by what was sent (and is not negative): more is refused
// on saving, naming the field.

#include "shell/forms/UfchBase.h"

class TfchEntrega : public TfchBase {
  Q_OBJECT
 public:
  explicit TfchEntrega(TDataSource* fonte);
  void BtnOkClick(QObject* Sender) override;

  TDBEditEx* dbeQtde = nullptr;
  TDBEditEx* dbeQtdeDevolvida = nullptr;
};
