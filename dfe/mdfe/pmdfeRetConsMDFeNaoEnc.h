#pragma once
// pmdfeRetConsMDFeNaoEnc: TRetConsMDFeNaoEnc reads the answer to the query
// of a carrier's manifests that are still open ("retConsMDFeNaoEnc"): the
// key and protocol of each.  The list is rebuilt by each reading.  LerXml
// gives false when the answer element is absent or the reading fails.

#include "dfe/mdfe/pmdfeEventoMDFe.h"
#include "dfe/mdfe/pmdfeRetEnvMDFe.h"
#include "dfe/pcnLeitor.h"

#include <memory>

struct TRetInfMDFeCollectionItem {
  QString chMDFe;
  QString nProt;
};
using TRetInfMDFeCollection = TListaEventoMDFe<TRetInfMDFeCollectionItem>;

class TRetConsMDFeNaoEnc : public TCabecalhoRetornoMDFe {
 public:
  TLeitor Leitor;
  // Created by the first reading; null before.
  std::unique_ptr<TRetInfMDFeCollection> InfMDFe;

  bool LerXml();

 private:
  bool Ler();
};
