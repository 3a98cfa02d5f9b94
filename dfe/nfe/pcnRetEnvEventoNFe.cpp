// pcnRetEnvEventoNFe: the reader of event answers and processed events.
#include "dfe/nfe/pcnRetEnvEventoNFe.h"

#include "dfe/nfe/pcnConversaoNFe.h"

#include <exception>

using pcnEventoNFe::TDetEvento;
using pcnEventoNFe::TInfEvento;
using pcnEventoNFe::TRetInfEvento;

namespace {

QString QRetEvento(const char* s) { return QString::fromLatin1(s); }

}  // namespace

// Turns any std::exception into false; members filled before it was thrown keep their values.
bool TRetEventoNFe::LerXml() {
  bool resultado = false;
  try {
    return Ler(resultado);
  } catch (const std::exception&) {
    return false;
  }
}

// Reads two independent halves. An evento, as found inside procEventoNFe, fills InfEvento and
// signature; a retEnvEvento or a lone retEvento fills the answer fields and the retEvento list.
// Either half is enough for true, and Resultado carries the outcome of the first to the early
// return in the second.
bool TRetEventoNFe::Ler(bool& Resultado) {
  TLeitor& l = Leitor;
  bool ok = false;
  Resultado = false;
  l.Grupo = l.Arquivo;
  if (!l.rExtrai(1, QRetEvento("evento")).isEmpty()) {
    if (!l.rExtrai(2, QRetEvento("infEvento")).isEmpty()) {
      TInfEvento& e = InfEvento;
      e.id = l.rAtributo(QRetEvento("Id="), QRetEvento("infEvento")).toString();
      e.SetcOrgao(l.rCampo(tcInt, QRetEvento("cOrgao")).toInt());
      e.tpAmb = StrToTipoAmbiente(ok, l.rCampo(tcStr, QRetEvento("tpAmb")).toString());
      e.CNPJ = l.rCampo(tcStr, QRetEvento("CNPJ")).toString();
      e.chNFe = l.rCampo(tcStr, QRetEvento("chNFe")).toString();
      e.dhEvento = l.rCampo(tcDatHor, QRetEvento("dhEvento")).toDateTime();
      e.tpEvento = StrToTpEventoNFe(ok, l.rCampo(tcStr, QRetEvento("tpEvento")).toString());
      e.nSeqEvento = l.rCampo(tcInt, QRetEvento("nSeqEvento")).toInt();
      // Normalises the version to two decimals with a point, whatever the locale: 1 and 1.0 both
      // become "1.00".
      e.versaoEvento = QString::number(l.rCampo(tcDe2, QRetEvento("verEvento")).toDouble(), 'f', 2);
      if (!l.rExtrai(3, QRetEvento("detEvento")).isEmpty()) {
        TDetEvento& d = e.detEvento;
        d.versao = l.rAtributo(QRetEvento("versao="), QRetEvento("detEvento")).toString();
        d.descEvento = l.rCampo(tcStr, QRetEvento("descEvento")).toString();
        d.xCorrecao = l.rCampo(tcStr, QRetEvento("xCorrecao")).toString();
        d.SetxCondUso(l.rCampo(tcStr, QRetEvento("xCondUso")).toString());
        d.nProt = l.rCampo(tcStr, QRetEvento("nProt")).toString();
        d.xJust = l.rCampo(tcStr, QRetEvento("xJust")).toString();
        d.cOrgaoAutor = l.rCampo(tcInt, QRetEvento("cOrgaoAutor")).toInt();
        d.tpAutor = StrToTipoAutor(ok, l.rCampo(tcStr, QRetEvento("tpAutor")).toString());
        d.verAplic = l.rCampo(tcStr, QRetEvento("verAplic")).toString();
        d.dhEmi = l.rCampo(tcDatHor, QRetEvento("dhEmi")).toDateTime();
        d.tpNF = StrToTipoNFe(ok, l.rCampo(tcStr, QRetEvento("tpNF")).toString());
        // Both detEvento and dest can hold an IE, hence dest is named as the second argument here;
        // the recipient's own IE goes to d.dest.IE below.
        d.IE = l.rCampo(tcStr, QRetEvento("IE"), QRetEvento("dest")).toString();
        d.chNFeRef = l.rCampo(tcStr, QRetEvento("chNFeRef")).toString();
        // Extracting dest makes it the current group, so the fields of detEvento have to be read
        // before this point. The three amounts are read from dest as well and keep their earlier
        // values when it is absent.
        if (!l.rExtrai(4, QRetEvento("dest")).isEmpty()) {
          d.dest.UF = l.rCampo(tcStr, QRetEvento("UF")).toString();
          d.dest.CNPJCPF = l.rCampoCNPJCPF();
          d.dest.idEstrangeiro = l.rCampo(tcStr, QRetEvento("idEstrangeiro")).toString();
          d.dest.IE = l.rCampo(tcStr, QRetEvento("IE")).toString();
          d.vNF = Currency::FromDoubleHalfEven(l.rCampo(tcDe2, QRetEvento("vNF")).toDouble());
          d.vICMS = Currency::FromDoubleHalfEven(l.rCampo(tcDe2, QRetEvento("vICMS")).toDouble());
          d.vST = Currency::FromDoubleHalfEven(l.rCampo(tcDe2, QRetEvento("vST")).toDouble());
        }
      }
    }
    // Signature stands beside infEvento, not inside it. The group is therefore set back from the
    // deepest extracted element to the whole evento first.
    l.Grupo = l.Nivel[1];
    if (!l.rExtrai(2, QRetEvento("Signature")).isEmpty()) {
      signature.URI = l.rAtributo(QRetEvento("URI="), QRetEvento("Reference")).toString();
      signature.DigestValue = l.rCampo(tcStr, QRetEvento("DigestValue")).toString();
      signature.SignatureValue = l.rCampo(tcStr, QRetEvento("SignatureValue")).toString();
      signature.X509Certificate = l.rCampo(tcStr, QRetEvento("X509Certificate")).toString();
    }
    // Set as soon as an evento was found, even one without infEvento or Signature.
    Resultado = true;
  }

  l.Grupo = l.Arquivo;
  QString elemento = QRetEvento("retEnvEvento");
  // The batch answer must be tried first, because it contains retEvento elements itself. Searching
  // for retEvento straight away would take only the first of, say, three answers and miss the
  // batch's own fields.
  if (l.rExtrai(1, elemento).isEmpty()) {
    elemento = QRetEvento("retEvento");
    l.Grupo = l.Arquivo;
    if (l.rExtrai(1, elemento).isEmpty()) return Resultado;
  }
  // elemento holds whichever of the two names was found, so the attribute is looked up on the
  // right tag.
  versao = l.rAtributo(QRetEvento("versao="), elemento).toString();
  idLote = l.rCampo(tcInt, QRetEvento("idLote")).toInt();
  tpAmb = StrToTipoAmbiente(ok, l.rCampo(tcStr, QRetEvento("tpAmb")).toString());
  verAplic = l.rCampo(tcStr, QRetEvento("verAplic")).toString();
  cOrgao = l.rCampo(tcInt, QRetEvento("cOrgao")).toInt();
  cStat = l.rCampo(tcInt, QRetEvento("cStat")).toInt();
  xMotivo = l.rCampo(tcStr, QRetEvento("xMotivo")).toString();
  for (int i = 1;; ++i) {
    // Each pass extracts the next infEvento at level 2, which also moves the current group away
    // from the last chNFePend of the pass before. An answer without infEvento leaves the list as
    // it was and still counts as read.
    const QString texto = l.rExtrai(2, QRetEvento("infEvento"), QString(), i);
    if (texto.isEmpty()) break;
    TRetInfEvento& r = retEvento.New().RetInfEvento;
    r.XML = texto;
    r.Id = l.rAtributo(QRetEvento("Id="), QRetEvento("infEvento")).toString();
    r.tpAmb = StrToTipoAmbiente(ok, l.rCampo(tcStr, QRetEvento("tpAmb")).toString());
    r.verAplic = l.rCampo(tcStr, QRetEvento("verAplic")).toString();
    r.cOrgao = l.rCampo(tcInt, QRetEvento("cOrgao")).toInt();
    r.cStat = l.rCampo(tcInt, QRetEvento("cStat")).toInt();
    r.xMotivo = l.rCampo(tcStr, QRetEvento("xMotivo")).toString();
    r.chNFe = l.rCampo(tcStr, QRetEvento("chNFe")).toString();
    r.tpEvento = StrToTpEventoNFe(ok, l.rCampo(tcStr, QRetEvento("tpEvento")).toString());
    r.xEvento = l.rCampo(tcStr, QRetEvento("xEvento")).toString();
    r.nSeqEvento = l.rCampo(tcInt, QRetEvento("nSeqEvento")).toInt();
    r.CNPJDest = l.rCampo(tcStr, QRetEvento("CNPJDest")).toString();
    // One member serves both kinds of recipient: it holds the CPF when the answer has no CNPJ.
    if (r.CNPJDest.isEmpty()) r.CNPJDest = l.rCampo(tcStr, QRetEvento("CPFDest")).toString();
    r.emailDest = l.rCampo(tcStr, QRetEvento("emailDest")).toString();
    r.cOrgaoAutor = l.rCampo(tcInt, QRetEvento("cOrgaoAutor")).toInt();
    r.dhRegEvento = l.rCampo(tcDatHor, QRetEvento("dhRegEvento")).toDateTime();
    r.nProt = l.rCampo(tcStr, QRetEvento("nProt")).toString();
    // The pending keys come last because each extraction at level 3 narrows the current group to
    // one chNFePend; a field of infEvento read after this loop would be sought in the wrong place.
    for (int j = 1;; ++j) {
      const QString chave = l.rExtrai(3, QRetEvento("chNFePend"), QString(), j);
      if (chave.isEmpty()) break;
      r.chNFePend.New().ChavePend = l.rCampo(tcStr, QRetEvento("chNFePend")).toString();
    }
  }
  Resultado = true;
  return true;
}
