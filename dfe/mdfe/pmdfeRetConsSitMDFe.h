#pragma once
// pmdfeRetConsSitMDFe: TRetConsSitMDFe reads the answer to the situation
// query of a key ("retConsSitMDFe"): the manifest's protocol (for the
// statuses authorised 100, cancelled 101 and closed 132) and every event
// registered for it ("procEventoMDFe", each read by TRetEventoMDFe).  The
// event list is rebuilt by each reading.  An authority message is taken
// from "infProt" or, when that has none, from the "infFisco" that follows
// it.  LerXml gives false when the answer element is absent or the reading
// fails (nothing is raised).

#include "dfe/mdfe/pmdfeProcMDFe.h"
#include "dfe/mdfe/pmdfeRetEnvEventoMDFe.h"
#include "dfe/mdfe/pmdfeRetEnvMDFe.h"
#include "dfe/pcnLeitor.h"

#include <memory>

struct TRetEventoMDFeCollectionItem {
  TRetEventoMDFe RetEventoMDFe;
};
using TRetEventoMDFeCollection = TListaEventoMDFe<TRetEventoMDFeCollectionItem>;

class TRetConsSitMDFe : public TCabecalhoRetornoMDFe {
 public:
  TLeitor Leitor;
  QString chMDFe;
  TProcMDFe protMDFe;
  QString XMLprotMDFe;  // the answer's protMDFe element
  // Created by the first reading; null before.
  std::unique_ptr<TRetEventoMDFeCollection> procEventoMDFe;

  bool LerXml();

 private:
  bool Ler();
};
