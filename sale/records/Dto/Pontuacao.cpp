/*
 * Names the table that holds the loyalty point records.
 */
#include "sale/records/Dto/Pontuacao.h"

namespace Dto::Pontuacao {
QString TPontuacaoDto::GetTableName() const { return QStringLiteral("pontuacao_fidelidade"); }
}  // namespace Dto::Pontuacao
