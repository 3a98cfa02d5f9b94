/*
 * Fills a TRetEventoMDFe from the text in Leitor.Arquivo, in two passes over that same text. The
 * first pass reads the sent event and its signature, the second the authority's answer, and both
 * start by setting Grupo back to the whole text. LerXml wraps Ler and turns an exception into
 * false. Either part is enough for true, so an event alone, an answer alone and a stored pair are
 * accepted. A successful rExtrai changes the group that rCampo reads from, so the order of the
 * reads matters.
 */
#include "dfe/mdfe/pmdfeRetEnvEventoMDFe.h"

#include "voza/base/VOZaUtilTexto.h"

#include <exception>

namespace {

QString QRetEvento(const char* s) { return QString::fromLatin1(s); }

}  // namespace

bool TRetEventoMDFe::LerXml() {
  try {
    return Ler();
  } catch (const std::exception&) {
    return false;
  }
}

bool TRetEventoMDFe::Ler() {
  TLeitor& l = Leitor;
  bool ok = false;
  bool resultado = false;
  l.Grupo = l.Arquivo;
  if (!l.rExtrai(1, QRetEvento("eventoMDFe")).isEmpty()) {
    if (!l.rExtrai(2, QRetEvento("infEvento")).isEmpty()) {
      TInfEvento& e = InfEvento;
      e.Id = l.rAtributo(QRetEvento("Id="), QRetEvento("infEvento")).toString();
      e.SetcOrgao(l.rCampo(tcInt, QRetEvento("cOrgao")).toInt());
      e.tpAmb = StrToTipoAmbiente(ok, l.rCampo(tcStr, QRetEvento("tpAmb")).toString());
      e.CNPJCPF = l.rCampoCNPJCPF();
      e.chMDFe = l.rCampo(tcStr, QRetEvento("chMDFe")).toString();
      e.dhEvento = l.rCampo(tcDatHor, QRetEvento("dhEvento")).toDateTime();
      e.tpEvento = StrToTpEventoMDFe(ok, l.rCampo(tcStr, QRetEvento("tpEvento")).toString());
      e.nSeqEvento = l.rCampo(tcInt, QRetEvento("nSeqEvento")).toInt();
      // The fields of infEvento come before this call because it makes detEvento the current
      // group. The fields of detEvento are in turn read before the infDoc loop moves the group
      // again.
      if (!l.rExtrai(3, QRetEvento("detEvento")).isEmpty()) {
        TDetEvento& d = e.detEvento;
        e.versaoEvento = l.rAtributo(QRetEvento("versaoEvento="), QRetEvento("detEvento")).toString();
        d.descEvento = l.rCampo(tcStr, QRetEvento("descEvento")).toString();
        d.nProt = l.rCampo(tcStr, QRetEvento("nProt")).toString();
        d.xJust = l.rCampo(tcStr, QRetEvento("xJust")).toString();
        d.xNome = l.rCampo(tcStr, QRetEvento("xNome")).toString();
        d.CPF = l.rCampo(tcStr, QRetEvento("CPF")).toString();
        d.xMunCarrega = l.rCampo(tcStr, QRetEvento("xMunCarrega")).toString();
        d.dtEnc = l.rCampo(tcDat, QRetEvento("dtEnc")).toDate();
        d.cUF = l.rCampo(tcInt, QRetEvento("cUF")).toInt();
        d.cMun = l.rCampo(tcInt, QRetEvento("cMun")).toInt();
        d.cMunCarrega = l.rCampo(tcInt, QRetEvento("cMunCarrega")).toInt();
        // Items are numbered from 1 and the first number without an infDoc ends the loop: with two
        // of them, i = 3 stops it.
        for (int i = 1; !l.rExtrai(4, QRetEvento("infDoc"), QString(), i).isEmpty(); ++i) {
          TInfDocCollectionItem& doc = d.infDoc.New();
          doc.cMunDescarga = l.rCampo(tcInt, QRetEvento("cMunDescarga")).toInt();
          doc.xMunDescarga = l.rCampo(tcStr, QRetEvento("xMunDescarga")).toString();
          doc.chNFe = l.rCampo(tcStr, QRetEvento("chNFe")).toString();
        }
      }
    }
    // Back at level 2, since Signature stands beside infEvento, not inside it. It is read even
    // when infEvento is absent.
    if (!l.rExtrai(2, QRetEvento("Signature")).isEmpty()) {
      signature.URI = l.rAtributo(QRetEvento("URI="), QRetEvento("Reference")).toString();
      signature.DigestValue = l.rCampo(tcStr, QRetEvento("DigestValue")).toString();
      signature.SignatureValue = l.rCampo(tcStr, QRetEvento("SignatureValue")).toString();
      signature.X509Certificate = l.rCampo(tcStr, QRetEvento("X509Certificate")).toString();
    }
    resultado = true;
  }

  l.Grupo = l.Arquivo;
  QString resposta = l.rExtrai(1, QRetEvento("retEnvEvento"));
  if (resposta.isEmpty()) resposta = l.rExtrai(1, QRetEvento("retEventoMDFe"));
  // With no answer the first pass decides: true for an event alone, false when neither was found.
  if (resposta.isEmpty()) return resultado;
  // resposta may hold either element, so its opening tag tells which name to look up versao under.
  versao = l.rAtributo(QRetEvento("versao="), resposta.startsWith(QRetEvento("<retEnvEvento")) ? QRetEvento("retEnvEvento") : QRetEvento("retEventoMDFe"))
               .toString();
  int i = 1;
  for (;; ++i) {
    const QString texto = l.rExtrai(2, QRetEvento("infEvento"), QString(), i);
    if (texto.isEmpty()) break;
    TRetInfEvento& r = retEvento.New().RetInfEvento;
    r.XML = TextoParaAnsi(texto);
    r.Id = l.rAtributo(QRetEvento("Id="), QRetEvento("infEvento")).toString();
    r.tpAmb = StrToTipoAmbiente(ok, l.rCampo(tcStr, QRetEvento("tpAmb")).toString());
    r.verAplic = l.rCampo(tcStr, QRetEvento("verAplic")).toString();
    r.cOrgao = l.rCampo(tcInt, QRetEvento("cOrgao")).toInt();
    r.cStat = l.rCampo(tcInt, QRetEvento("cStat")).toInt();
    r.xMotivo = l.rCampo(tcStr, QRetEvento("xMotivo")).toString();
    r.chMDFe = l.rCampo(tcStr, QRetEvento("chMDFe")).toString();
    r.tpEvento = StrToTpEventoMDFe(ok, l.rCampo(tcStr, QRetEvento("tpEvento")).toString());
    r.xEvento = l.rCampo(tcStr, QRetEvento("xEvento")).toString();
    r.nSeqEvento = l.rCampo(tcInt, QRetEvento("nSeqEvento")).toInt();
    r.dhRegEvento = l.rCampo(tcDatHor, QRetEvento("dhRegEvento")).toDateTime();
    r.nProt = l.rCampo(tcStr, QRetEvento("nProt")).toString();
    // The object's own status is overwritten by each item, so after several it is that of the last
    // infEvento.
    tpAmb = r.tpAmb;
    cStat = r.cStat;
    xMotivo = r.xMotivo;
  }
  // i is still 1 only when the answer had no infEvento. One blank item is then added, so that
  // retEvento[0] exists whenever an answer was found.
  if (i == 1) retEvento.New();
  return true;
}
