/*
 * Supplies the table name, which the tax lookups also put into their error messages.
 */
#include "registers/Dto/Impostos.h"

namespace Dto::Impostos {

QString TImpostosDto::GetTableName() const { return QStringLiteral("impostos"); }

}  // namespace Dto::Impostos
