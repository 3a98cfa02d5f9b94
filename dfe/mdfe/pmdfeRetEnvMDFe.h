#pragma once
// pmdfeRetEnvMDFe: TretEnvMDFe reads the authority's answer to the
// submission of a manifest ("retEnviMDFe"), with the receipt of an
// asynchronous submission.  LerXml gives false when the answer element is
// absent or the reading fails (nothing is raised).

#include "dfe/pcnConsReciDFe.h"
#include "dfe/pcnConversao.h"
#include "dfe/pcnLeitor.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

// The status fields that every answer of the authority carries.
struct TCabecalhoRetornoMDFe {
  QString versao;
  TpcnTipoAmbiente tpAmb = taProducao;
  QString verAplic;
  int cStat = 0;
  QString xMotivo;
  int cUF = 0;
};

class TretEnvMDFe : public TCabecalhoRetornoMDFe {
 public:
  TLeitor Leitor;
  TInfREC infRec;

  bool LerXml();
};
