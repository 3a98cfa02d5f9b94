#pragma once
// TfchMarcas: the record form "Ficha de Marcas".

#include "registers/forms/URegistrosBase.h"

class TfchMarcas : public TfchDescricao {
  Q_OBJECT
 public:
  explicit TfchMarcas(TDataSource* fonte);
};
