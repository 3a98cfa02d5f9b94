#pragma once
// pmdfeConsMDFeNaoEnc: TConsMDFeNaoEnc writes the consult of an issuer's
// authorised manifests not yet closed ("consMDFeNaoEnc"), the issuer by CNPJ
// or CPF.
#include "dfe/pcnConversao.h"
#include "dfe/pcnGerador.h"

class TConsMDFeNaoEnc {
 public:
  TGerador Gerador;
  TpcnTipoAmbiente tpAmb = taHomologacao;
  QString CNPJCPF;
  QString Versao;
  // True when no alert was raised.
  bool GerarXML();
};
