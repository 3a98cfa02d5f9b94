#pragma once
// TfchEntrega: "Ficha de itens", one line of a delivery: its item, product,
// name and unit shown, the quantity sent and returned edited.

#include "shell/forms/UfchBase.h"

class TfchEntrega : public TfchBase {
  Q_OBJECT
 public:
  explicit TfchEntrega(TDataSource* fonte);

  TDBEditEx* dbeQtde = nullptr;
  TDBEditEx* dbeQtdeDevolvida = nullptr;
};
