#include "finance/Dto/Conta.h"

namespace Dto::Conta {

QString TContaDto::GetTableName() const { return QStringLiteral("contas"); }

}  // namespace Dto::Conta
