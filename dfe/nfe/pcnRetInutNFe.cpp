// pcnRetInutNFe: the answer of a voiding request.
#include "dfe/nfe/pcnRetInutNFe.h"

#include <exception>

bool TRetInutNFe::LerXml() {
  try {
    TLeitor& l = Leitor;
    l.Grupo = l.Arquivo;
    // A processed document: the request's identifier.
    if (!l.rExtrai(1, QStringLiteral("inutNFe")).isEmpty()) Id = l.rAtributo(QStringLiteral("Id=")).toString();
    // The answer element is tried first and infInut only when it is absent; either one is enough
    // for the fields below to be read.
    QString grupo = l.rExtrai(1, QStringLiteral("retInutNFe"));
    if (grupo.isEmpty()) grupo = l.rExtrai(1, QStringLiteral("infInut"));
    // Id is the one field that can already have changed when this gives false.
    if (grupo.isEmpty()) return false;
    bool ok = false;
    versao = l.rAtributo(QStringLiteral("versao=")).toString();
    tpAmb = StrToTipoAmbiente(ok, l.rCampo(tcStr, QStringLiteral("tpAmb")).toString());
    verAplic = l.rCampo(tcStr, QStringLiteral("verAplic")).toString();
    cStat = l.rCampo(tcInt, QStringLiteral("cStat")).toInt();
    xMotivo = l.rCampo(tcStr, QStringLiteral("xMotivo")).toString();
    cUF = l.rCampo(tcInt, QStringLiteral("cUF")).toInt();
    ano = l.rCampo(tcInt, QStringLiteral("ano")).toInt();
    CNPJ = l.rCampo(tcStr, QStringLiteral("CNPJ")).toString();
    Modelo = l.rCampo(tcInt, QStringLiteral("mod")).toInt();
    Serie = l.rCampo(tcInt, QStringLiteral("serie")).toInt();
    nNFIni = l.rCampo(tcInt, QStringLiteral("nNFIni")).toInt();
    nNFFin = l.rCampo(tcInt, QStringLiteral("nNFFin")).toInt();
    dhRecbto = l.rCampo(tcDatHor, QStringLiteral("dhRecbto")).toDateTime();
    nProt = l.rCampo(tcStr, QStringLiteral("nProt")).toString();
    // This extraction comes last because it moves the reader on to infInut, and the fields above
    // have to be taken from the group found first. Without infInut, xJust keeps its former value.
    if (!l.rExtrai(1, QStringLiteral("infInut")).isEmpty())
      xJust = l.rCampo(tcStr, QStringLiteral("xJust")).toString();
    // A refused request also gives true; cStat holds the decision.
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
