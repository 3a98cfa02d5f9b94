/*
 * Extends the generic select over itens with product data and runs two selections on it. Both
 * append their WHERE after the join and pass the ids to Ler as values for the placeholders.
 */
#include "documents/Blo/Item.h"

#include "documents/Blo/UmRegistro.h"

namespace Blo::Item {

TItensBlo::TItensBlo(QSqlDatabase conector) : TBLO<TItensDto>(std::move(conector)), fProprio(std::make_unique<TItensDto>()) {
  SetDto(fProprio.get());
}

TItensBlo::~TItensBlo() = default;

void TItensBlo::FreeAndNilRegister() {
  if (Registro() == fProprio.get()) fProprio.reset();
  // The base was given a raw pointer, so it is cleared before the base's own release runs and
  // could meet the destroyed record.
  SetDto(nullptr);
  TBLO<TItensDto>::FreeAndNilRegister();
}

QStringList TItensBlo::GetDefaultSelect() {
  QStringList sql = TBLO<TItensDto>::GetDefaultSelect();
  sql.insert(1, QStringLiteral("  p.nome,"));
  sql.insert(2, QStringLiteral("  p.un,"));
  // An inner join: a line whose product is missing from produtos disappears from both selections.
  sql << QStringLiteral("  JOIN produtos AS p ON (p.idProduto = itens.idProduto)");
  return sql;
}

TReturnCustom<TItensDto> TItensBlo::SelectByIdItem(std::int64_t idMovimentacao, std::int32_t idItem) {
  QStringList sql = GetDefaultSelect();
  sql << QStringLiteral("WHERE") << QStringLiteral("  itens.idMovimentacao = ?") << QStringLiteral("  AND itens.idItem = ?");
  return BloDocumentos::UmRegistro(Ler(sql, {qlonglong(idMovimentacao), idItem}), QStringLiteral("itens"));
}

TReturnObjLst<TItensDto> TItensBlo::SelectByMovimentacao(std::int64_t idMovimentacao) {
  QStringList sql = GetDefaultSelect();
  sql << QStringLiteral("WHERE") << QStringLiteral("  itens.idMovimentacao = ?");
  return Ler(sql, {qlonglong(idMovimentacao)});
}

}  // namespace Blo::Item
