// pcnConsReciDFe: the receipt query and its answer.
#include "dfe/pcnConsReciDFe.h"

#include "voza/base/VOZaUtilTexto.h"

#include <exception>

// fGrupo texts are kept as given; nothing here checks them, so an unsuitable tag or namespace goes
// straight into the written element.
TConsReciDFe::TConsReciDFe(const QString& AVersao, const QString& ANameSpace, const QString& AtagGrupoMsg)
    : fVersao(AVersao), fNameSpace(ANameSpace), ftagGrupoMsg(AtagGrupoMsg) {}

// Writes the root with its attributes, then tpAmb and nRec, then the closing tag. The order of the
// calls is the order of the elements in the text.
bool TConsReciDFe::GerarXML() {
  Gerador.ArquivoFormatoXML.clear();
  // The attributes travel inside the group name, so for "NFe" the name starts with consReciNFe,
  // followed by a blank, the namespace text and versao. The closing call below repeats the name
  // alone.
  Gerador.wGrupo(QStringLiteral("consReci") + ftagGrupoMsg + QLatin1Char(' ') + fNameSpace +
                 QStringLiteral(" versao=\"") + fVersao + QLatin1Char('"'));
  Gerador.wCampo(tcStr, QStringLiteral("BP03"), QStringLiteral("tpAmb"), 1, 1, 1, TipoAmbienteToStr(tpAmb),
                 QStringLiteral("Identificação do Ambiente"));
  Gerador.wCampo(tcEsp, QStringLiteral("BP04"), QStringLiteral("nRec"), 15, 15, 1, nRec,
                 QStringLiteral("Numero do recibo"));
  Gerador.wGrupo(QStringLiteral("/consReci") + ftagGrupoMsg);
  return Gerador.ListaDeAlertas.isEmpty();
}

QString TConsReciDFe::ObterNomeArquivo() const { return SomenteNumeros(nRec) + QStringLiteral("-ped-rec.xml"); }

// Copies item by item, so the two lists never share an item. The self test must come before the
// clear, which would otherwise empty the source too. The copy constructor also runs through here.
TProtDFeCollection& TProtDFeCollection::operator=(const TProtDFeCollection& o) {
  if (this == &o) return *this;
  fItens.clear();
  for (const auto& i : o.fItens) fItens.push_back(std::make_unique<TProtDFeCollectionItem>(*i));
  return *this;
}

// The item lives on the heap, so the returned reference survives later growth of the vector, until
// Clear or an assignment to the list.
TProtDFeCollectionItem& TProtDFeCollection::New() {
  fItens.push_back(std::make_unique<TProtDFeCollectionItem>());
  return *fItens.back();
}

bool TRetConsReciDFe::LerXML() {
  try {
    TLeitor& l = Leitor;
    bool ok = false;
    const QString tag = QStringLiteral("retConsReci") + ftagGrupoMsg;
    // Extraction starts from the whole text, so LerXML can run again after an earlier read moved
    // Grupo.
    l.Grupo = l.Arquivo;
    if (l.rExtrai(1, tag).isEmpty()) return false;
    versao = l.rAtributo(QStringLiteral("versao="), tag).toString();
    // ok is not looked at afterwards: an unknown text is accepted with whatever value the
    // conversion falls back to.
    tpAmb = StrToTipoAmbiente(ok, l.rCampo(tcStr, QStringLiteral("tpAmb")).toString());
    verAplic = l.rCampo(tcStr, QStringLiteral("verAplic")).toString();
    nRec = l.rCampo(tcStr, QStringLiteral("nRec")).toString();
    cStat = l.rCampo(tcInt, QStringLiteral("cStat")).toInt();
    xMotivo = l.rCampo(tcStr, QStringLiteral("xMotivo")).toString();
    cUF = l.rCampo(tcInt, QStringLiteral("cUF")).toInt();
    cMsg = l.rCampo(tcInt, QStringLiteral("cMsg")).toInt();
    xMsg = l.rCampo(tcStr, QStringLiteral("xMsg")).toString();
    // Without this, a second read would add its protocols to those of the first.
    ProtDFe.Clear();
    const QString prot = QStringLiteral("prot") + ftagGrupoMsg;
    // cStat here is the batch's own status and stays fixed during the loop. With two protocols, i
    // = 1 and 2 add items and i = 3 finds nothing and ends it.
    for (int i = 1; cStat == 104; ++i) {
      const QString elemento = l.rExtrai(1, prot, QString(), i);
      if (elemento.isEmpty()) break;
      TProtDFeCollectionItem& item = ProtDFe.New();
      item.XMLprotDFe = elemento;
      // A protocol without infProt stays in the list, with its XML and the default values of the
      // other fields.
      if (l.rExtrai(2, QStringLiteral("infProt")).isEmpty()) continue;
      item.Id = l.rAtributo(QStringLiteral("Id="), QStringLiteral("infProt")).toString();
      item.tpAmb = StrToTipoAmbiente(ok, l.rCampo(tcStr, QStringLiteral("tpAmb")).toString());
      item.verAplic = l.rCampo(tcStr, QStringLiteral("verAplic")).toString();
      item.chDFe = l.rCampo(tcStr, QStringLiteral("ch") + ftagGrupoMsg).toString();
      item.dhRecbto = l.rCampo(tcDatHor, QStringLiteral("dhRecbto")).toDateTime();
      item.nProt = l.rCampo(tcStr, QStringLiteral("nProt")).toString();
      item.digVal = l.rCampo(tcStr, QStringLiteral("digVal")).toString();
      item.cStat = l.rCampo(tcInt, QStringLiteral("cStat")).toInt();
      item.xMotivo = l.rCampo(tcStr, QStringLiteral("xMotivo")).toString();
    }
    return true;
  } catch (const std::exception&) {
    // Fields and items read before the exception keep their new values, so a false answer does not
    // mean an untouched object.
    return false;
  }
}
