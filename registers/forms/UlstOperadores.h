#pragma once
// TlstOperadores: the list "Lista de Operadores por Setor" of the links
// between operators, sectors and persons; its record form is TfchOperadores.

#include "shell/forms/UlstBase.h"

class TlstOperadores : public TlstBase {
  Q_OBJECT
 public:
  explicit TlstOperadores(TQuery* consulta);
  void FormShow() override;
};
