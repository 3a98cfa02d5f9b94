#pragma once
// TImpostosBlo: the generic business object of the default taxes, with the
// lookups by CFOP (exactly one row) and by NCM (at most two rows, "E" first).
// The code reaches the server as a bound value.  Failures come back in the
// result records, never as exceptions.

#include "core/uBLO.h"
#include "registers/Dto/Impostos.h"

namespace Blo::Impostos {

class TImpostosBlo : public TBLO<Dto::Impostos::TImpostosDto> {
 public:
  using TBLO::TBLO;
  // The row of the CFOP; any other count fails with "A quantidade de
  // registros de impostos encontrada diverge de um.".
  TReturnCustom<Dto::Impostos::TImpostosDto> SelectByCfop(const QString& aCodCfop);
  // The rows of the NCM ordered by operacao; three or more fail with "A
  // quantidade de registros de impostos encontrada diverge de dois.".
  TReturnObjLst<Dto::Impostos::TImpostosDto> SelectByNcm(const QString& aCodNcm);
};

}  // namespace Blo::Impostos
