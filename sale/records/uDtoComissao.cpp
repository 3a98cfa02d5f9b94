/*
 * Finds a seller's commission through the list's shared search by number.
 */
#include "sale/records/uDtoComissao.h"

TComissaoDto* TListaComissaoDto::Find(const QVariant& idVendedor) const {
  return FindPorNumero(idVendedor, [](const TComissaoDto& c) { return c.IdVendedor; });
}
