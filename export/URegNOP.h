#pragma once
// NOP, the natures of operation.

#include "export/UBaseFortes.h"

class TNOP : public UBaseFortes::TRegistroFortes {
 public:
  explicit TNOP(QSqlDatabase conexao);

 protected:
  void GerarLinhas() override;
};
