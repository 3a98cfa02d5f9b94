#pragma once
// pcnConsSitNFe: TConsSitNFe writes the situation query of one access key
// ("consSitNFe", xServ "CONSULTAR").  GerarXML empties only the output text,
// not the writer's alerts, and answers whether no alert was raised.

#include "dfe/pcnConversao.h"
#include "dfe/pcnGerador.h"

#include <QtCore/QString>

class TConsSitNFe {
 public:
  TGerador Gerador;
  TpcnTipoAmbiente tpAmb = taHomologacao;
  QString chNFe;
  QString Versao;

  bool GerarXML();
  // The digits of chNFe + "-ped-sit.xml".
  QString ObterNomeArquivo() const;
};
