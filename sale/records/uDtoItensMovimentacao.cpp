/*
 * Totals a movement line by the product rules that sale lines use.
 */
#include "sale/records/uDtoItensMovimentacao.h"

#include "sale/records/uDtoItensVenda.h"

Currency TItemMovimentacaoDto::GetTotal() const {
  const bool combustivel = Tipo.size() == 1 && Tipo[0].toUpper() == QLatin1Char('C');
  // 3 × 1.999 gives 5.99 for fuel and 6.00 otherwise.
  const Currency subtotal =
      combustivel ? ValoresVenda::ProdutoTruncado(Qtde, ValUn, 2) : ValoresVenda::ProdutoABNT(Qtde, ValUn, 2);
  return (subtotal - ValDesconto + ValAcrescimo).RoundABNT(2);
}
