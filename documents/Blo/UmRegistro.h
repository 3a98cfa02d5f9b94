#pragma once
// The one record a selection must find: HasError with "A quantidade de
// registros de <tabela> encontrada diverge de um." for none or several, the
// selection's own message when it failed.

#include "core/uReturnCustom.h"
#include "core/uReturnCustomList.h"

#include <memory>

namespace BloDocumentos {

template <class T>
TReturnCustom<T> UmRegistro(const TReturnObjLst<T>& lista, const QString& tabela) {
  TReturnCustom<T> r;
  std::unique_ptr<TObjLst<T>> dono(lista.Value);
  if (lista.HasError) {
    r.Mensage = lista.Mensage;
    return r;
  }
  if (!dono || dono->Count() != 1) {
    r.Mensage = QStringLiteral("A quantidade de registros de ") + tabela + QStringLiteral(" encontrada diverge de um.");
    return r;
  }
  r.Value = dono->Extract(dono->Items(0));
  r.HasError = false;
  return r;
}

}  // namespace BloDocumentos
