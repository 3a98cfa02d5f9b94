// The three readers of the authority's MDF-e answers.
#include "dfe/mdfe/pmdfeRetConsMDFeNaoEnc.h"
#include "dfe/mdfe/pmdfeRetConsSitMDFe.h"
#include "dfe/mdfe/pmdfeRetEnvMDFe.h"

#include "voza/base/VOZaUtilTexto.h"

#include <exception>

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }

// The status fields every answer carries, from the current group.
void LerCabecalho(TLeitor& l, TCabecalhoRetornoMDFe& r, const QString& Tag) {
  bool ok = false;
  r.versao = l.rAtributo(Q("versao="), Tag).toString();
  r.tpAmb = StrToTipoAmbiente(ok, l.rCampo(tcStr, Q("tpAmb")).toString());
  r.verAplic = l.rCampo(tcStr, Q("verAplic")).toString();
  r.cStat = l.rCampo(tcInt, Q("cStat")).toInt();
  r.xMotivo = l.rCampo(tcStr, Q("xMotivo")).toString();
  r.cUF = l.rCampo(tcInt, Q("cUF")).toInt();
}

}  // namespace

bool TretEnvMDFe::LerXml() {
  try {
    TLeitor& l = Leitor;
    l.Grupo = l.Arquivo;
    if (l.rExtrai(1, Q("retEnviMDFe")).isEmpty()) return false;
    LerCabecalho(l, *this, Q("retEnviMDFe"));
    infRec.nRec = l.rCampo(tcStr, Q("nRec")).toString();
    infRec.dhRecbto = l.rCampo(tcDatHor, Q("dhRecbto")).toDateTime();
    infRec.tMed = l.rCampo(tcInt, Q("tMed")).toInt();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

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
  if (l.rExtrai(1, Q("retConsSitMDFe")).isEmpty()) return false;
  LerCabecalho(l, *this, Q("retConsSitMDFe"));

  if (cStat == 100 || cStat == 101 || cStat == 132) {
    const QString protocolo = l.rExtrai(1, Q("protMDFe"));
    if (!protocolo.isEmpty()) {
      XMLprotMDFe = protocolo;
      if (!l.rExtrai(2, Q("infProt")).isEmpty()) {
        TProcMDFe& p = protMDFe;
        p.tpAmb = StrToTipoAmbiente(ok, l.rCampo(tcStr, Q("tpAmb")).toString());
        p.verAplic = l.rCampo(tcStr, Q("verAplic")).toString();
        p.chMDFe = l.rCampo(tcStr, Q("chMDFe")).toString();
        p.nProt = l.rCampo(tcStr, Q("nProt")).toString();
        p.digVal = l.rCampo(tcStr, Q("digVal")).toString();
        p.xMotivo = l.rCampo(tcStr, Q("xMotivo")).toString();
        p.xMsg = l.rCampo(tcStr, Q("xMsg")).toString();
        p.dhRecbto = l.rCampo(tcDatHor, Q("dhRecbto")).toDateTime();
        p.cStat = l.rCampo(tcInt, Q("cStat")).toInt();
        p.cMsg = l.rCampo(tcInt, Q("cMsg")).toInt();
        // The layout keeps the authority's message in infFisco, after infProt.
        if (p.cMsg == 0 && p.xMsg.isEmpty() && !l.rExtrai(2, Q("infFisco")).isEmpty()) {
          p.cMsg = l.rCampo(tcInt, Q("cMsg")).toInt();
          p.xMsg = l.rCampo(tcStr, Q("xMsg")).toString();
        }
        chMDFe = p.chMDFe;
      }
    }
  }

  procEventoMDFe = std::make_unique<TRetEventoMDFeCollection>();
  for (int i = 1;; ++i) {
    const QString texto = l.rExtrai(1, Q("procEventoMDFe"), QString(), i);
    if (texto.isEmpty()) break;
    TRetEventoMDFe& evento = procEventoMDFe->New().RetEventoMDFe;
    evento.XML = TextoParaAnsi(texto);
    evento.Leitor.Arquivo = texto;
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
  if (l.rExtrai(1, Q("retConsMDFeNaoEnc")).isEmpty()) return false;
  LerCabecalho(l, *this, Q("retConsMDFeNaoEnc"));
  InfMDFe = std::make_unique<TRetInfMDFeCollection>();
  for (int i = 1; !l.rExtrai(1, Q("infMDFe"), QString(), i).isEmpty(); ++i) {
    TRetInfMDFeCollectionItem& item = InfMDFe->New();
    item.chMDFe = l.rCampo(tcStr, Q("chMDFe")).toString();
    item.nProt = l.rCampo(tcStr, Q("nProt")).toString();
  }
  return true;
}
