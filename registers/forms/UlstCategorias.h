#pragma once
// TlstCategorias: the list "Lista de Categorias" of table categorias; its record form is TfchCategorias.

#include "registers/forms/URegistrosBase.h"

class TlstCategorias : public TlstSimples {
  Q_OBJECT
 public:
  TlstCategorias(TQuery* consulta, QSqlDatabase conexao);
};
