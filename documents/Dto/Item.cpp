/*
 * Supplies the table name behind TItensDto, kept apart from its field declarations.
 */
#include "documents/Dto/Item.h"

namespace Dto::Item {

QString TItensDto::GetTableName() const { return QStringLiteral("itens"); }

}  // namespace Dto::Item
