#pragma once
// pcnRedeW: TRedeW writes a pcnRede::TRede as the SAT's "config" document.

#include "dfe/pcnGerador.h"
#include "sat/pcnRede.h"

class TRedeW {
 public:
  explicit TRedeW(const pcnRede::TRede& AOwner) : Rede(AOwner) {}

  TGerador Gerador;
  const pcnRede::TRede& Rede;
  pcnGerador::TGeradorOpcoes& Opcoes() { return Gerador.Opcoes; }

  // True when no alert was raised.
  bool GerarXml();
};
