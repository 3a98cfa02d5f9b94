#pragma once
// UND, every unit a product of the register uses (whatever the period),
// with its name from the commercial unit table.

#include "export/UBaseFortes.h"

class TUND : public UBaseFortes::TRegistroFortes {
 public:
  explicit TUND(QSqlDatabase conexao);
  // The period of the export; the units do not depend on it.
  QDate DtInicio;
  QDate DtFim;

 protected:
  void GerarLinhas() override;
};
