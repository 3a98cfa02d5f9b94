/*
 * Keeps the amount as given and rounds it on each read; Clone stores the rounded amount, so
 * 12.3456 becomes 12.346 there.
 */
#include "registers/uDtoPreco.h"

#include "core/uCustomField.h"

void TPrecoDto::Clear() {
  ID = 0;
  Nome.clear();
  Descricao.clear();
  PComissao = Currency();
  QtdeMinima = 0;
  fValor = Currency();
}

Currency TPrecoDto::Valor() const { return CampoUtil::ArredondarCurrency(fValor, 3); }

std::unique_ptr<TPrecoDto> TPrecoDto::Clone() const {
  auto c = std::make_unique<TPrecoDto>(*this);
  c->fValor = Valor();
  return c;
}
