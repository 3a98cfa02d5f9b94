/*
 * Supplies the table name; the stock join spells out the same name.
 */
#include "registers/Dto/Produtos.h"

namespace Dto::Produtos {

QString TProdutosDto::GetTableName() const { return QStringLiteral("produtos"); }

}  // namespace Dto::Produtos
