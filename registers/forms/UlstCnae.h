#pragma once
// TlstCnae: the list "Lista de CNAE" of table cnaes; its record form is TfchCnae.

#include "registers/forms/URegistrosBase.h"

class TlstCnae : public TlstSimples {
  Q_OBJECT
 public:
  TlstCnae(TQuery* consulta, QSqlDatabase conexao);
};
