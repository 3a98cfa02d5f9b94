#include "finance/Blo/LivroCaixa.h"

namespace Blo::LivroCaixa {

TLivroCaixaBlo::TLivroCaixaBlo(QSqlDatabase conector)
    : TBLO<TLivroCaixaDto>(std::move(conector)), fProprio(std::make_unique<TLivroCaixaDto>()) {
  SetDto(fProprio.get());
}

TLivroCaixaBlo::~TLivroCaixaBlo() {
  // A record attached by the caller in place of the own one is the caller's.
  if (Registro() == fProprio.get()) SetDto(nullptr);
}

TReturnObjLst<TLivroCaixaDto> TLivroCaixaBlo::SelectByCodGerador(const QString& docGerador) {
  QStringList sql = GetDefaultSelect();
  sql << QStringLiteral("WHERE") << QStringLiteral("  livro_caixa.docGerador = ?");
  return Ler(sql, {docGerador});
}

}  // namespace Blo::LivroCaixa
