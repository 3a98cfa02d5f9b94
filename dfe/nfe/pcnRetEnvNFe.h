#pragma once
// pcnRetEnvNFe: TretEnvNFe reads the authority's answer to an asynchronous
// batch send ("retEnviNFe"): the status and the receipt to query.  LerXml
// answers false when the answer element is absent or cannot be read.

#include "dfe/pcnConsReciDFe.h"
#include "dfe/pcnConversao.h"
#include "dfe/pcnLeitor.h"

#include <QtCore/QString>

class TretEnvNFe {
 public:
  TLeitor Leitor;
  QString versao;
  TpcnTipoAmbiente tpAmb = taProducao;
  QString verAplic;
  int cStat = 0;
  QString xMotivo;
  int cUF = 0;
  TInfREC infRec;

  bool LerXml();
};
