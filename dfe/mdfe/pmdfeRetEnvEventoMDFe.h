#pragma once
// pmdfeRetEnvEventoMDFe: TRetEventoMDFe reads an "eventoMDFe" (the sent
// event and its signature), the authority's answer ("retEnvEvento" or
// "retEventoMDFe") and the stored "procEventoMDFe", which holds both.  Never
// raises: a failure inside the reading gives false and keeps what was read.

#include "dfe/mdfe/pmdfeEventoMDFe.h"
#include "dfe/pcnLeitor.h"

struct TRetInfEventoCollectionItem {
  TRetInfEvento RetInfEvento;
};
using TRetInfEventoCollection = TListaEventoMDFe<TRetInfEventoCollectionItem>;

class TRetEventoMDFe {
 public:
  TLeitor Leitor;
  int idLote = 0;
  QString versao;
  TpcnTipoAmbiente tpAmb = taProducao;
  QString verAplic;
  int cOrgao = 0;
  int cStat = 0;
  QString xMotivo;
  TInfEvento InfEvento;
  TSignature signature;
  TRetInfEventoCollection retEvento;
  QByteArray XML;  // the text the situation answer handed over

  bool LerXml();

 private:
  bool Ler();
};
