#pragma once
// TlstMarcas: the list "Lista de Marcas" of table marcas; its record form is TfchMarcas.

#include "registers/forms/URegistrosBase.h"

class TlstMarcas : public TlstSimples {
  Q_OBJECT
 public:
  TlstMarcas(TQuery* consulta, QSqlDatabase conexao);
};
