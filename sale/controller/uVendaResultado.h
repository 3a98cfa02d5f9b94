#pragma once
// The two ends of the controller's result records: success, and a failure
// with the user's message.

#include "core/uReturnCustom.h"

namespace VendaResultado {

inline TReturnBoolean Sucesso() {
  TReturnBoolean r;
  r.HasError = false;
  r.Value = true;
  return r;
}

inline TReturnBoolean Falha(const QString& mensagem) {
  TReturnBoolean r;
  r.Mensage = mensagem;
  return r;
}

}  // namespace VendaResultado
