/*
 * Extends the generic product select with the stock column and the join that supplies it.
 */
#include "registers/Blo/Produtos.h"

namespace Blo::Produtos {

QStringList TProdutosBlo::GetDefaultSelect() {
  QStringList sql = TBLO::GetDefaultSelect();
  // Position 1 comes right after the "SELECT" line, so the trailing comma leads into the generic
  // columns.
  sql.insert(1, QStringLiteral("  e.estoque,"));
  sql << QStringLiteral("  JOIN produtos_estoque AS e ON (e.idProduto = produtos.idProduto)");
  return sql;
}

}  // namespace Blo::Produtos
