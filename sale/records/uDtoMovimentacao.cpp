/*
 * Resets and duplicates a movement in two steps: the header base is assigned as one value, then
 * the two lists are handled item by item.
 */
#include "sale/records/uDtoMovimentacao.h"

void TMovimentacao::Clear() {
  static_cast<TCamposMovimentacao&>(*this) = TCamposMovimentacao();
  LstNFRef.Clear();
  Itens.Clear();
}

std::unique_ptr<TMovimentacao> TMovimentacao::Clone() const {
  auto c = std::make_unique<TMovimentacao>();
  static_cast<TCamposMovimentacao&>(*c) = *this;
  for (const auto& r : LstNFRef) c->LstNFRef.Add(r->Clone());
  for (const auto& i : Itens) c->Itens.Add(i->Clone());
  return c;
}
