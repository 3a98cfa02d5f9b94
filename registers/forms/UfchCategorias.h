#pragma once
// TfchCategorias: the record form "Ficha Categorias".

#include "registers/forms/URegistrosBase.h"

class TfchCategorias : public TfchDescricao {
  Q_OBJECT
 public:
  explicit TfchCategorias(TDataSource* fonte);
};
