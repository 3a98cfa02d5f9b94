#include "finance/Dto/LivroCaixa.h"

namespace Dto::LivroCaixa {

QString TLivroCaixaDto::GetTableName() const { return QStringLiteral("livro_caixa"); }

}  // namespace Dto::LivroCaixa
