#pragma once
// pcnRetEnvEventoNFe: TRetEventoNFe reads the authority's answer to an
// event batch ("retEnvEvento", one infEvento per event in answer order)
// and, from the same text, a sent event ("evento" with its infEvento,
// detEvento and signature).  A processed event ("procEventoNFe") holds
// both, with a single "retEvento" whose values are then the answer's.
// LerXml never raises: a failure inside the reading gives false and keeps
// what was read.

#include "dfe/nfe/pcnEventoNFe.h"
#include "dfe/pcnLeitor.h"
#include "dfe/pcnSignature.h"

namespace pcnEventoNFe {

class TRetInfEventoCollectionItem {
 public:
  TRetInfEvento RetInfEvento;
};
using TRetInfEventoCollection = pcnNFe::TListaNFe<TRetInfEventoCollectionItem>;

}  // namespace pcnEventoNFe

class TRetEventoNFe {
 public:
  TLeitor Leitor;
  QString versao;
  int idLote = 0;
  TpcnTipoAmbiente tpAmb = taProducao;
  QString verAplic;
  int cOrgao = 0;
  int cStat = 0;
  QString xMotivo;
  pcnEventoNFe::TInfEvento InfEvento;
  TSignature signature;
  pcnEventoNFe::TRetInfEventoCollection retEvento;
  // The whole document, when the situation answer handed it over.
  QString XML;

  // True when a sent event or an answer was found and read without error.
  bool LerXml();

 private:
  bool Ler(bool& Resultado);
};
