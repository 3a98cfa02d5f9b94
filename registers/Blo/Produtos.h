#pragma once
// TProdutosBlo: the generic business object of the product rows; every read
// carries the product's stock from produtos_estoque (an inner join, so a
// product without a stock row is not read at all).

#include "core/uBLO.h"
#include "registers/Dto/Produtos.h"

namespace Blo::Produtos {

class TProdutosBlo : public TBLO<Dto::Produtos::TProdutosDto> {
 public:
  using TBLO::TBLO;
  // The generic select with "  e.estoque," after "SELECT" and the join of
  // produtos_estoque at the end.
  QStringList GetDefaultSelect() override;
};

}  // namespace Blo::Produtos
