#pragma once
// TItensBlo (unit Blo.Item): the generic business object over the lines of
// the fiscal movements (table itens), every row carrying the product's name
// and unit.  No transaction is opened or committed.

#include "core/uBLO.h"
#include "documents/Dto/Item.h"

#include <cstdint>
#include <memory>

namespace Blo::Item {

using Dto::Item::TItensDto;

class TItensBlo : public TBLO<TItensDto> {
 public:
  // The business object owns its working record.
  explicit TItensBlo(QSqlDatabase conector);
  ~TItensBlo() override;
  void FreeAndNilRegister() override;

  // The generic select with "  p.nome," and "  p.un," after "SELECT" and the
  // join with produtos at its end.
  QStringList GetDefaultSelect() override;
  // Line idItem of the movement; HasError unless exactly one exists.
  TReturnCustom<TItensDto> SelectByIdItem(std::int64_t idMovimentacao, std::int32_t idItem);
  // Every line of the movement.
  TReturnObjLst<TItensDto> SelectByMovimentacao(std::int64_t idMovimentacao);

 private:
  std::unique_ptr<TItensDto> fProprio;
};

}  // namespace Blo::Item
