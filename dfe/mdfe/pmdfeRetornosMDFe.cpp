// The three readers of the authority's MDF-e answers.
#include "dfe/mdfe/pmdfeRetConsMDFeNaoEnc.h"
#include "dfe/mdfe/pmdfeRetConsSitMDFe.h"
#include "dfe/mdfe/pmdfeRetEnvMDFe.h"

#include "voza/base/VOZaUtilTexto.h"

#include <exception>

namespace {

QString QRetorno(const char* s) { return QString::fromLatin1(s); }

// The status fields every answer carries, from the current group.
void LerCabecalho(TLeitor& l, TCabecalhoRetornoMDFe& r, const QString& Tag) {
  // Call this straight after the rExtrai of the answer element, before another rExtrai moves the
  // current group. Tag names the element whose versao is read. ok only satisfies the conversion
  // call; it is not passed on to the caller.
  bool ok = false;
  r.versao = l.rAtributo(QRetorno("versao="), Tag).toString();
  r.tpAmb = StrToTipoAmbiente(ok, l.rCampo(tcStr, QRetorno("tpAmb")).toString());
  r.verAplic = l.rCampo(tcStr, QRetorno("verAplic")).toString();
  r.cStat = l.rCampo(tcInt, QRetorno("cStat")).toInt();
  r.xMotivo = l.rCampo(tcStr, QRetorno("xMotivo")).toString();
  r.cUF = l.rCampo(tcInt, QRetorno("cUF")).toInt();
}

}  // namespace

bool TretEnvMDFe::LerXml() {
  try {
    TLeitor& l = Leitor;
    l.Grupo = l.Arquivo;
    if (l.rExtrai(1, QRetorno("retEnviMDFe")).isEmpty()) return false;
    LerCabecalho(l, *this, QRetorno("retEnviMDFe"));
    infRec.nRec = l.rCampo(tcStr, QRetorno("nRec")).toString();
    infRec.dhRecbto = l.rCampo(tcDatHor, QRetorno("dhRecbto")).toDateTime();
    infRec.tMed = l.rCampo(tcInt, QRetorno("tMed")).toInt();
    // True means that the answer was read, not that the submission was accepted: a rejection
    // without a receipt also ends here, with nRec empty and tMed 0. The caller has to look at
    // cStat.
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Ler assigns the members as it goes, so after false some may already hold new values.
// procEventoMDFe may still be null then; test the result before using the list.
bool TRetConsSitMDFe::LerXml() {
  try {
    return Ler();
  } catch (const std::exception&) {
    return false;
  }
}

bool TRetConsSitMDFe::Ler() {
  TLeitor& l = Leitor;
  bool ok = false;
  l.Grupo = l.Arquivo;
  if (l.rExtrai(1, QRetorno("retConsSitMDFe")).isEmpty()) return false;
  LerCabecalho(l, *this, QRetorno("retConsSitMDFe"));

  // For other statuses the block is skipped and protMDFe, XMLprotMDFe and chMDFe keep what an
  // earlier reading on this object left there.
  if (cStat == 100 || cStat == 101 || cStat == 132) {
    const QString protocolo = l.rExtrai(1, QRetorno("protMDFe"));
    if (!protocolo.isEmpty()) {
      XMLprotMDFe = protocolo;
      if (!l.rExtrai(2, QRetorno("infProt")).isEmpty()) {
        TProcMDFe& p = protMDFe;
        p.tpAmb = StrToTipoAmbiente(ok, l.rCampo(tcStr, QRetorno("tpAmb")).toString());
        p.verAplic = l.rCampo(tcStr, QRetorno("verAplic")).toString();
        p.chMDFe = l.rCampo(tcStr, QRetorno("chMDFe")).toString();
        p.nProt = l.rCampo(tcStr, QRetorno("nProt")).toString();
        p.digVal = l.rCampo(tcStr, QRetorno("digVal")).toString();
        p.xMotivo = l.rCampo(tcStr, QRetorno("xMotivo")).toString();
        p.xMsg = l.rCampo(tcStr, QRetorno("xMsg")).toString();
        p.dhRecbto = l.rCampo(tcDatHor, QRetorno("dhRecbto")).toDateTime();
        p.cStat = l.rCampo(tcInt, QRetorno("cStat")).toInt();
        p.cMsg = l.rCampo(tcInt, QRetorno("cMsg")).toInt();
        // The layout keeps the authority's message in infFisco, after infProt.
        if (p.cMsg == 0 && p.xMsg.isEmpty() && !l.rExtrai(2, QRetorno("infFisco")).isEmpty()) {
          p.cMsg = l.rCampo(tcInt, QRetorno("cMsg")).toInt();
          p.xMsg = l.rCampo(tcStr, QRetorno("xMsg")).toString();
        }
        chMDFe = p.chMDFe;
      }
    }
  }

  // Made only once the answer element was found, and for every status, so after true the pointer
  // is never null, though the list may be empty.
  procEventoMDFe = std::make_unique<TRetEventoMDFeCollection>();
  for (int i = 1;; ++i) {
    const QString texto = l.rExtrai(1, QRetorno("procEventoMDFe"), QString(), i);
    if (texto.isEmpty()) break;
    TRetEventoMDFe& evento = procEventoMDFe->New().RetEventoMDFe;
    evento.XML = TextoParaAnsi(texto);
    // The event gets its own reader and its own copy of the element, so its reading does not
    // disturb the group of this one.
    evento.Leitor.Arquivo = texto;
    // The result is not tested: an event that could not be read stays in the list with its XML,
    // and the answer still counts as read.
    evento.LerXml();
  }
  return true;
}

bool TRetConsMDFeNaoEnc::LerXml() {
  try {
    return Ler();
  } catch (const std::exception&) {
    return false;
  }
}

bool TRetConsMDFeNaoEnc::Ler() {
  TLeitor& l = Leitor;
  l.Grupo = l.Arquivo;
  if (l.rExtrai(1, QRetorno("retConsMDFeNaoEnc")).isEmpty()) return false;
  LerCabecalho(l, *this, QRetorno("retConsMDFeNaoEnc"));
  // A new list drops the items of an earlier reading. An answer without infMDFe gives an empty
  // list, not a null pointer.
  InfMDFe = std::make_unique<TRetInfMDFeCollection>();
  for (int i = 1; !l.rExtrai(1, QRetorno("infMDFe"), QString(), i).isEmpty(); ++i) {
    TRetInfMDFeCollectionItem& item = InfMDFe->New();
    item.chMDFe = l.rCampo(tcStr, QRetorno("chMDFe")).toString();
    item.nProt = l.rCampo(tcStr, QRetorno("nProt")).toString();
  }
  return true;
}
