#include "core/Dto/Movimentacao.h"

namespace Dto::Movimentacao {

QString TMovimentacaoDto::GetTableName() const { return QStringLiteral("movimentacao"); }

}  // namespace Dto::Movimentacao
