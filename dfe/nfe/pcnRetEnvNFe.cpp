// pcnRetEnvNFe: the answer to an asynchronous batch send.
#include "dfe/nfe/pcnRetEnvNFe.h"

#include <exception>

bool TretEnvNFe::LerXml() {
  try {
    TLeitor& l = Leitor;
    bool ok = false;
    l.Grupo = l.Arquivo;
    // No answer field is assigned before this test, so an absent element leaves the status and
    // receipt as they were. A failure further down keeps the values already read.
    if (l.rExtrai(1, QStringLiteral("retEnviNFe")).isEmpty()) return false;
    versao = l.rAtributo(QStringLiteral("versao="), QStringLiteral("retEnviNFe")).toString();
    tpAmb = StrToTipoAmbiente(ok, l.rCampo(tcStr, QStringLiteral("tpAmb")).toString());
    verAplic = l.rCampo(tcStr, QStringLiteral("verAplic")).toString();
    cStat = l.rCampo(tcInt, QStringLiteral("cStat")).toInt();
    xMotivo = l.rCampo(tcStr, QStringLiteral("xMotivo")).toString();
    cUF = l.rCampo(tcInt, QStringLiteral("cUF")).toInt();
    infRec.nRec = l.rCampo(tcStr, QStringLiteral("nRec")).toString();
    infRec.dhRecbto = l.rCampo(tcDatHor, QStringLiteral("dhRecbto")).toDateTime();
    infRec.tMed = l.rCampo(tcInt, QStringLiteral("tMed")).toInt();
    // True speaks of the reading only: a rejected batch gives true as well, and cStat tells what
    // the authority decided.
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
