#pragma once
// TDiferencaBlo: the customer credit balance (`diferenca`): entries are
// written through the framework's insert; the balance is the credits less
// every other entry.

#include "core/uBLO.h"
#include "finance/Dto/Diferenca.h"

#include <cstdint>
#include <memory>

namespace Blo::Diferenca {

using Dto::Diferenca::TDiferencaDto;

class TDiferencaBlo : public TBLO<TDiferencaDto> {
 public:
  explicit TDiferencaBlo(QSqlDatabase conector);
  ~TDiferencaBlo() override;

  // Σ vValor of the person's "C" rows less Σ vValor of its other rows; 0
  // without rows.  Database errors raise.
  Currency GetSaldo(std::int32_t idPessoa);

 private:
  std::unique_ptr<TDiferencaDto> fProprio;
};

}  // namespace Blo::Diferenca
