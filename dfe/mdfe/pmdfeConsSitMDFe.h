#pragma once
// pmdfeConsSitMDFe: TConsSitMDFe writes the situation consult of one MDF-e
// key ("consSitMDFe"); an invalid key is an alert.
#include "dfe/pcnConversao.h"
#include "dfe/pcnGerador.h"

class TConsSitMDFe {
 public:
  TGerador Gerador;
  TpcnTipoAmbiente tpAmb = taHomologacao;
  QString chMDFe;
  QString Versao;
  // True when no alert was raised.
  bool GerarXML();
};
