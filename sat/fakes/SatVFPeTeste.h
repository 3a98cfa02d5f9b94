#pragma once
// The MF-e implementation of the SAT made directly (not through the
// factory), its validator key set by the test, for the tests of the VFP-e
// operations.  The station file (ArquivoEmpresa) must be set first.

#include "sat/uSatIntegrador.h"

namespace sattestevfpe {

class TSatVFPeTeste : public TSatIntegrador {
 public:
  TSatVFPeTeste() = default;
  void DefinirChaveValidador(const QString& Chave) { fChaveAcessoValidador = Chave; }
};

}  // namespace sattestevfpe
