#pragma once
// TfchCnae: the record form "Ficha de Cnae"; the description must be given before saving.

#include "shell/forms/UfchBase.h"

class TfchCnae : public TfchBase {
  Q_OBJECT
 public:
  explicit TfchCnae(TDataSource* fonte);
  TDBEditEx* dbeDescricao = nullptr;
  void BtnOkClick(QObject* Sender) override;
};
