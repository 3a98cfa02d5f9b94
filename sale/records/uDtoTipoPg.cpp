/*
 * Resets a payment type and searches the list in order; the pointer returned by Find still belongs
 * to the list.
 */
#include "sale/records/uDtoTipoPg.h"

void TTipoPg::Clear() {
  CodTipoPg.clear();
  Descricao.clear();
  IdFinanceira = 0;
  Parcelado = false;
  Taxa = Currency();
  fTipoNFCe = 0;
}

TTipoPg* TListaTipoPg::Find(const QString& CodTipoPg) const {
  for (const auto& t : *this)
    if (t->CodTipoPg == CodTipoPg) return t.get();
  return nullptr;
}
