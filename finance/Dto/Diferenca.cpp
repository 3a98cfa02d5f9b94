#include "finance/Dto/Diferenca.h"

namespace Dto::Diferenca {

QString TDiferencaDto::GetTableName() const { return QStringLiteral("diferenca"); }

}  // namespace Dto::Diferenca
