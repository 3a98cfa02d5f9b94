// pcnRetConsSitNFe: the answer to the situation query.
#include "dfe/nfe/pcnRetConsSitNFe.h"

#include <exception>

namespace {

QString QRetConsSit(const char* s) { return QString::fromLatin1(s); }

// Statuses for which Ler looks for a protNFe. For any other status the element is not read even if
// the answer carries one, and protNFe and XMLprotNFe keep what they had. 101, 151 and 155 are also
// the statuses that lead to infCanc, so one answer can fill both the protocol and the
// cancellation.
bool StatusComProtocolo(int cStat) {
  switch (cStat) {
    case 100: case 101: case 104: case 110: case 150: case 151: case 155: case 301: case 302: case 303: return true;
    default: return false;
  }
}

}  // namespace

// Ler assigns members as it goes, so an exception halfway leaves the earlier ones filled.
// Exceptions not derived from std::exception still reach the caller.
bool TRetConsSitNFe::LerXml() {
  try {
    return Ler();
  } catch (const std::exception&) {
    return false;
  }
}

bool TRetConsSitNFe::Ler() {
  TLeitor& l = Leitor;
  bool ok = false;
  l.Grupo = l.Arquivo;
  if (l.rExtrai(1, QRetConsSit("retConsSitNFe")).isEmpty()) return false;
  // The answer's own fields are read before any inner element is extracted, because rCampo works
  // on the current group and infProt repeats names such as tpAmb, verAplic and cStat.
  versao = l.rAtributo(QRetConsSit("versao="), QRetConsSit("retConsSitNFe")).toString();
  tpAmb = StrToTipoAmbiente(ok, l.rCampo(tcStr, QRetConsSit("tpAmb")).toString());
  verAplic = l.rCampo(tcStr, QRetConsSit("verAplic")).toString();
  nRec = l.rCampo(tcStr, QRetConsSit("nRec")).toString();
  cStat = l.rCampo(tcInt, QRetConsSit("cStat")).toInt();
  xMotivo = l.rCampo(tcStr, QRetConsSit("xMotivo")).toString();
  cUF = l.rCampo(tcInt, QRetConsSit("cUF")).toInt();
  dhRecbto = l.rCampo(tcDatHor, QRetConsSit("dhRecbto")).toDateTime();
  chNfe = l.rCampo(tcStr, QRetConsSit("chNFe")).toString();

  if (StatusComProtocolo(cStat)) {
    const QString protocolo = l.rExtrai(1, QRetConsSit("protNFe"));
    if (!protocolo.isEmpty()) {
      // The text is kept before infProt is looked for, so a protNFe without infProt still yields
      // XMLprotNFe.
      XMLprotNFe = protocolo;
      if (!l.rExtrai(2, QRetConsSit("infProt")).isEmpty()) {
        protNFe.tpAmb = StrToTipoAmbiente(ok, l.rCampo(tcStr, QRetConsSit("tpAmb")).toString());
        protNFe.verAplic = l.rCampo(tcStr, QRetConsSit("verAplic")).toString();
        protNFe.chNFe = l.rCampo(tcStr, QRetConsSit("chNFe")).toString();
        protNFe.dhRecbto = l.rCampo(tcDatHor, QRetConsSit("dhRecbto")).toDateTime();
        protNFe.nProt = l.rCampo(tcStr, QRetConsSit("nProt")).toString();
        protNFe.digVal = l.rCampo(tcStr, QRetConsSit("digVal")).toString();
        protNFe.cStat = l.rCampo(tcInt, QRetConsSit("cStat")).toInt();
        protNFe.xMotivo = l.rCampo(tcStr, QRetConsSit("xMotivo")).toString();
        protNFe.cMsg = l.rCampo(tcInt, QRetConsSit("cMsg")).toInt();
        protNFe.xMsg = l.rCampo(tcStr, QRetConsSit("xMsg")).toString();
      }
      protNFe.Versao = l.rAtributo(QRetConsSit("versao="), QRetConsSit("protNFe")).toString();
    }
  }

  // Zero marks the absence of a cancellation, and resetting it here keeps a second reading from
  // showing the status of the first.
  retCancNFe.cStat = 0;
  if ((cStat == 101 || cStat == 151 || cStat == 155) && !l.rExtrai(1, QRetConsSit("infCanc")).isEmpty()) {
    retCancNFe.tpAmb = StrToTipoAmbiente(ok, l.rCampo(tcStr, QRetConsSit("tpAmb")).toString());
    retCancNFe.verAplic = l.rCampo(tcStr, QRetConsSit("verAplic")).toString();
    retCancNFe.cStat = l.rCampo(tcInt, QRetConsSit("cStat")).toInt();
    retCancNFe.xMotivo = l.rCampo(tcStr, QRetConsSit("xMotivo")).toString();
    retCancNFe.cUF = l.rCampo(tcInt, QRetConsSit("cUF")).toInt();
    retCancNFe.chNFE = l.rCampo(tcStr, QRetConsSit("chNFe")).toString();
    retCancNFe.dhRecbto = l.rCampo(tcDatHor, QRetConsSit("dhRecbto")).toDateTime();
    retCancNFe.nProt = l.rCampo(tcStr, QRetConsSit("nProt")).toString();
  }

  procEventoNFe.Clear();
  // Items count from 1 and the first empty result ends the loop: with two events, i = 1 and 2 are
  // stored and i = 3 stops.
  for (int i = 1;; ++i) {
    const QString evento = l.rExtrai(1, QRetConsSit("procEventoNFe"), QString(), i);
    if (evento.isEmpty()) break;
    TRetEventoNFe& r = procEventoNFe.New().RetEventoNFe;
    // The event is parsed by its own Leitor over its own text, which leaves the position of l
    // untouched. The item and its XML stay in the list whatever LerXml returns.
    r.Leitor.Arquivo = evento;
    r.XML = evento;
    r.LerXml();
  }
  return true;
}
