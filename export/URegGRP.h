#pragma once
// GRP, the product groups with the accounting system's group kind.

#include "export/UBaseFortes.h"

class TGRP : public UBaseFortes::TRegistroFortes {
 public:
  explicit TGRP(QSqlDatabase conexao);
  // The accounting system's group kind of a SPED item type ("00" → "1",
  // "01" → "2", "02" → "5", "03" → "3", "04" → "4", "05" to "10" and "99"
  // → "7"; empty and non-numeric read as "00"); empty for any other type.
  static QString TipoDoGrupo(const QString& subTipo);

 protected:
  void GerarLinhas() override;
};
