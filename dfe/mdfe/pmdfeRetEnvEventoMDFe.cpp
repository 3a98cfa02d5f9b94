#include "dfe/mdfe/pmdfeRetEnvEventoMDFe.h"

#include "voza/base/VOZaUtilTexto.h"

#include <exception>

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }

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
  if (!l.rExtrai(1, Q("eventoMDFe")).isEmpty()) {
    if (!l.rExtrai(2, Q("infEvento")).isEmpty()) {
      TInfEvento& e = InfEvento;
      e.Id = l.rAtributo(Q("Id="), Q("infEvento")).toString();
      e.SetcOrgao(l.rCampo(tcInt, Q("cOrgao")).toInt());
      e.tpAmb = StrToTipoAmbiente(ok, l.rCampo(tcStr, Q("tpAmb")).toString());
      e.CNPJCPF = l.rCampoCNPJCPF();
      e.chMDFe = l.rCampo(tcStr, Q("chMDFe")).toString();
      e.dhEvento = l.rCampo(tcDatHor, Q("dhEvento")).toDateTime();
      e.tpEvento = StrToTpEventoMDFe(ok, l.rCampo(tcStr, Q("tpEvento")).toString());
      e.nSeqEvento = l.rCampo(tcInt, Q("nSeqEvento")).toInt();
      if (!l.rExtrai(3, Q("detEvento")).isEmpty()) {
        TDetEvento& d = e.detEvento;
        e.versaoEvento = l.rAtributo(Q("versaoEvento="), Q("detEvento")).toString();
        d.descEvento = l.rCampo(tcStr, Q("descEvento")).toString();
        d.nProt = l.rCampo(tcStr, Q("nProt")).toString();
        d.xJust = l.rCampo(tcStr, Q("xJust")).toString();
        d.xNome = l.rCampo(tcStr, Q("xNome")).toString();
        d.CPF = l.rCampo(tcStr, Q("CPF")).toString();
        d.xMunCarrega = l.rCampo(tcStr, Q("xMunCarrega")).toString();
        d.dtEnc = l.rCampo(tcDat, Q("dtEnc")).toDate();
        d.cUF = l.rCampo(tcInt, Q("cUF")).toInt();
        d.cMun = l.rCampo(tcInt, Q("cMun")).toInt();
        d.cMunCarrega = l.rCampo(tcInt, Q("cMunCarrega")).toInt();
        for (int i = 1; !l.rExtrai(4, Q("infDoc"), QString(), i).isEmpty(); ++i) {
          TInfDocCollectionItem& doc = d.infDoc.New();
          doc.cMunDescarga = l.rCampo(tcInt, Q("cMunDescarga")).toInt();
          doc.xMunDescarga = l.rCampo(tcStr, Q("xMunDescarga")).toString();
          doc.chNFe = l.rCampo(tcStr, Q("chNFe")).toString();
        }
      }
    }
    if (!l.rExtrai(2, Q("Signature")).isEmpty()) {
      signature.URI = l.rAtributo(Q("URI="), Q("Reference")).toString();
      signature.DigestValue = l.rCampo(tcStr, Q("DigestValue")).toString();
      signature.SignatureValue = l.rCampo(tcStr, Q("SignatureValue")).toString();
      signature.X509Certificate = l.rCampo(tcStr, Q("X509Certificate")).toString();
    }
    resultado = true;
  }

  l.Grupo = l.Arquivo;
  QString resposta = l.rExtrai(1, Q("retEnvEvento"));
  if (resposta.isEmpty()) resposta = l.rExtrai(1, Q("retEventoMDFe"));
  if (resposta.isEmpty()) return resultado;
  versao = l.rAtributo(Q("versao="), resposta.startsWith(Q("<retEnvEvento")) ? Q("retEnvEvento") : Q("retEventoMDFe"))
               .toString();
  int i = 1;
  for (;; ++i) {
    const QString texto = l.rExtrai(2, Q("infEvento"), QString(), i);
    if (texto.isEmpty()) break;
    TRetInfEvento& r = retEvento.New().RetInfEvento;
    r.XML = TextoParaAnsi(texto);
    r.Id = l.rAtributo(Q("Id="), Q("infEvento")).toString();
    r.tpAmb = StrToTipoAmbiente(ok, l.rCampo(tcStr, Q("tpAmb")).toString());
    r.verAplic = l.rCampo(tcStr, Q("verAplic")).toString();
    r.cOrgao = l.rCampo(tcInt, Q("cOrgao")).toInt();
    r.cStat = l.rCampo(tcInt, Q("cStat")).toInt();
    r.xMotivo = l.rCampo(tcStr, Q("xMotivo")).toString();
    r.chMDFe = l.rCampo(tcStr, Q("chMDFe")).toString();
    r.tpEvento = StrToTpEventoMDFe(ok, l.rCampo(tcStr, Q("tpEvento")).toString());
    r.xEvento = l.rCampo(tcStr, Q("xEvento")).toString();
    r.nSeqEvento = l.rCampo(tcInt, Q("nSeqEvento")).toInt();
    r.dhRegEvento = l.rCampo(tcDatHor, Q("dhRegEvento")).toDateTime();
    r.nProt = l.rCampo(tcStr, Q("nProt")).toString();
    tpAmb = r.tpAmb;
    cStat = r.cStat;
    xMotivo = r.xMotivo;
  }
  if (i == 1) retEvento.New();
  return true;
}
