// pcnEnvEventoNFe: the event batch, its envEvento message, the reading of
// saved events and of the INI layout.
#include "dfe/nfe/pcnEnvEventoNFe.h"

#include "dfe/nfe/pcnConversaoNFe.h"
#include "dfe/nfe/pcnRetEnvEventoNFe.h"
#include "dfe/pcnAuxiliar.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

using pcnEventoNFe::TDetEvento;
using pcnEventoNFe::TInfEvento;
using pcnEventoNFe::TInfEventoCollectionItem;
using pcnEventoNFe::TRetInfEvento;
using pcnEventoNFe::TitemPedidoCollectionItem;

namespace {

// Declared on envEvento and again on each evento, so an evento taken out of the batch still
// carries its namespace.
const QString kNamespaceEvento = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

// For plain ASCII names only. A text with accents in a UTF-8 source would be read byte by byte as
// Latin-1 and come out garbled, which is why such texts use QStringLiteral.
QString Q(const char* s) { return QString::fromLatin1(s); }

// DocumentoEmitente uses this to leave the document of these four events at its full length.
bool EhManifestacao(TpcnTpEvento t) {
  return t == teManifDestConfirmacao || t == teManifDestCiencia || t == teManifDestDesconhecimento ||
         t == teManifDestOperNaoRealizada;
}

// Date and time with the UTC offset of the state of that code (91 is "DF").
QString DataHoraComFuso(const QDateTime& DataHora, int CodigoUF) {
  // An unset date becomes midnight of 30 December 1899, so the formatting and the offset look-up
  // below get a valid value.
  const QDateTime dh = DataHora.isValid() ? DataHora : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
  return FormatarDataHoraXML(dh) + TimeZoneStrDaUF(CodigoToUF(CodigoUF), dh);
}

// A text that can't be read as an amount gives the default Currency and raises no error, so the
// caller can't tell it from an amount that was left out.
Currency ValorDoTexto(const QString& Texto) {
  bool ok = false;
  const Currency c = Currency::FromString(Texto.trimmed(), &ok);
  return ok ? c : Currency();
}

}  // namespace

// The parts add up to 54 characters: 2 for "ID", 6 for the event type, 44 for the key and 2 for
// the sequence. Type 110111 with sequence 1 gives "ID110111", then the key, then "01".
QString TEventoNFe::GerarId(const TInfEvento& E) {
  return QStringLiteral("ID") + E.TipoEvento() + SomenteNumeros(E.chNFe) +
         QString::number(E.nSeqEvento).rightJustified(2, QLatin1Char('0'));
}

// Returns digits only. The document typed in the event comes first, and the one inside the access
// key is used when that is empty. The length of the result matters, because GerarDocumento chooses
// the element by it.
QString TEventoNFe::DocumentoEmitente(const TInfEvento& E) {
  QString documento = SomenteNumeros(E.CNPJ);
  if (documento.isEmpty()) documento = ExtrairCNPJChave(E.chNFe);
  if (documento.size() == 14 && !EhManifestacao(E.tpEvento)) {
    // The series 920 to 969 are those of individuals (CPF issuers).
    const int serie = ExtrairSerieChave(E.chNFe);
    // A CPF held in the 14 places of a CNPJ has three zeros in front, and dropping them leaves 11
    // digits: "00012345678909" becomes "12345678909". The series in the key speaks of the note's
    // issuer, so the manifestation events, sent by the recipient, skip this step.
    if (serie >= 920 && serie <= 969) documento = documento.mid(3);
  }
  return documento;
}

// The length picks the element: 11 digits write CPF and 14 write CNPJ. Any other length, an empty
// document included, writes neither. A document that fails its check is still written, and the
// failure is added as an alert.
void TEventoNFe::GerarDocumento(const QString& IdCNPJ, const QString& IdCPF, const QString& Documento) {
  TGerador& g = Gerador;
  if (Documento.size() == 11) {
    g.wCampo(tcStr, IdCPF, Q("CPF"), 11, 11, 1, Documento, Q("CPF"));
    if (!CPFValido(Documento)) g.wAlerta(IdCPF, Q("CPF"), Q("CPF"), QStringLiteral("Conteúdo inválido"));
  } else if (Documento.size() == 14) {
    g.wCampo(tcStr, IdCNPJ, Q("CNPJ"), 14, 14, 1, Documento, Q("CNPJ(MF)"));
    if (!CNPJValido(Documento)) g.wAlerta(IdCNPJ, Q("CNPJ"), Q("CNPJ(MF)"), QStringLiteral("Conteúdo inválido"));
  }
}

// Writes the whole batch even when fields fail their checks. The problems gather in
// ListaDeAlertas, and the result is true only if that list is empty at the end. Elements come out
// in the order of the calls, so moving a line changes the message.
bool TEventoNFe::GerarXML() {
  TGerador& g = Gerador;
  g.ArquivoFormatoXML.clear();
  g.wGrupo(QStringLiteral("envEvento xmlns=\"") + kNamespaceEvento + QStringLiteral("\" versao=\"") + Versao +
           QLatin1Char('"'));
  g.wCampo(tcInt, Q("HP03"), Q("idLote"), 1, 15, 1, idLote, QStringLiteral("Numero do Lote"));
  for (int i = 0; i < Evento.Count(); ++i) {
    TInfEventoCollectionItem& item = Evento[i];
    TInfEvento& e = item.InfEvento;
    g.wGrupo(QStringLiteral("evento xmlns=\"") + kNamespaceEvento + QStringLiteral("\" versao=\"") + Versao +
             QLatin1Char('"'));
    // Stored in the batch item as well as written, so the id can be read from the event after this
    // call.
    e.id = GerarId(e);
    g.wGrupo(QStringLiteral("infEvento Id=\"") + e.id + QLatin1Char('"'));
    // 54 is the full length built by GerarId. A key that is one digit short gives 53 and raises
    // the alert.
    if (e.id.size() < 54) g.wAlerta(Q("HP07"), Q("ID"), QString(), QStringLiteral("ID de Evento inválido"));
    g.wCampo(tcInt, Q("HP08"), Q("cOrgao"), 1, 2, 1, e.cOrgao());
    g.wCampo(tcStr, Q("HP09"), Q("tpAmb"), 1, 1, 1, TipoAmbienteToStr(e.tpAmb));
    // The field ids go in as CNPJ first and CPF second, the order of the parameters of
    // GerarDocumento.
    GerarDocumento(Q("HP10"), Q("HP11"), DocumentoEmitente(e));
    g.wCampo(tcStr, Q("HP12"), Q("chNFe"), 44, 44, 1, e.chNFe, QStringLiteral("Chave do DFe"));
    if (!ChaveAcessoValida(e.chNFe))
      g.wAlerta(Q("HP12"), Q("chNFe"), QString(), QStringLiteral("Chave de NFe inválida"));
    // The offset comes from the state in cOrgao, so the organ code must be set before the message
    // is generated.
    g.wCampo(tcStr, Q("HP13"), Q("dhEvento"), 1, 50, 1, DataHoraComFuso(e.dhEvento, e.cOrgao()));
    g.wCampo(tcInt, Q("HP14"), Q("tpEvento"), 6, 6, 1, e.TipoEvento().toInt());
    g.wCampo(tcInt, Q("HP15"), Q("nSeqEvento"), 1, 2, 1, e.nSeqEvento);
    // The version written here and in the group attributes is that of the batch. The versaoEvento
    // of the item isn't used in this method.
    g.wCampo(tcStr, Q("HP16"), Q("verEvento"), 1, 4, 1, Versao);
    g.wGrupo(QStringLiteral("detEvento versao=\"") + Versao + QLatin1Char('"'));
    g.wCampo(tcStr, Q("HP19"), Q("descEvento"), 4, 60, 1, e.DescEvento());
    GerarDetalhe(e);
    g.wGrupo(Q("/detEvento"));
    g.wGrupo(Q("/infEvento"));
    // The URI decides whether a signature is written: an event that hasn't been signed has none
    // and goes out without the group. The signature stands after infEvento, still inside evento.
    if (!item.signature.URI.isEmpty()) {
      // Copied before GerarXML so that the signature follows the same indentation choice as the
      // text around it.
      item.signature.Gerador.Opcoes.IdentarXML = g.Opcoes.IdentarXML;
      item.signature.GerarXML();
      g.wTexto(item.signature.Gerador.ArquivoFormatoXML);
    }
    g.wGrupo(Q("/evento"));
  }
  g.wGrupo(Q("/envEvento"));
  return g.ListaDeAlertas.isEmpty();
}

// Writes what comes after descEvento inside detEvento, so GerarXML must call it between the
// opening and closing of that group. The fields depend on the event type, and their limits are
// checked by wCampo as they are written.
void TEventoNFe::GerarDetalhe(const TInfEvento& e) {
  TGerador& g = Gerador;
  const TDetEvento& d = e.detEvento;
  switch (e.tpEvento) {
    case teCCe:
      g.wCampo(tcStr, Q("HP20"), Q("xCorrecao"), 15, 1000, 1, d.xCorrecao);
      g.wCampo(tcStr, Q("HP20a"), Q("xCondUso"), 1, 5000, 1, d.xCondUso());
      break;
    case teCancelamento:
      g.wCampo(tcStr, Q("HP20"), Q("nProt"), 15, 15, 1, d.nProt);
      g.wCampo(tcStr, Q("HP21"), Q("xJust"), 15, 255, 1, d.xJust);
      break;
    // The one manifestation that carries a justification. The other three reach the default and
    // add nothing after descEvento.
    case teManifDestOperNaoRealizada:
      g.wCampo(tcStr, Q("HP21"), Q("xJust"), 15, 255, 1, d.xJust);
      break;
    case teEPECNFe: {
      g.wCampo(tcInt, Q("P20"), Q("cOrgaoAutor"), 1, 2, 1, d.cOrgaoAutor);
      g.wCampo(tcStr, Q("P21"), Q("tpAutor"), 1, 1, 1, TipoAutorToStr(d.tpAutor));
      g.wCampo(tcStr, Q("P22"), Q("verAplic"), 1, 20, 1, d.verAplic);
      g.wCampo(tcStr, Q("P23"), Q("dhEmi"), 1, 50, 1, DataHoraComFuso(d.dhEmi, d.cOrgaoAutor));
      g.wCampo(tcStr, Q("P24"), Q("tpNF"), 1, 1, 1, TipoNFeToStr(d.tpNF));
      g.wCampo(tcStr, Q("P25"), Q("IE"), 2, 14, 1, d.IE);
      // Shared by both models. A foreign identification, or "EX" as the state, selects
      // idEstrangeiro, and otherwise the digits of CNPJCPF choose between CPF and CNPJ.
      const auto documentoDest = [&]() {
        if (!d.dest.idEstrangeiro.isEmpty() || d.dest.UF == QLatin1String("EX"))
          g.wCampo(tcStr, Q("P30"), Q("idEstrangeiro"), 5, 20, 1, d.dest.idEstrangeiro);
        else
          GerarDocumento(Q("P28"), Q("P29"), SomenteNumeros(d.dest.CNPJCPF));
      };
      // The model is taken from the access key, not from a field of the event. For model 55 the
      // dest group is written in any case and holds the totals. For other models dest is optional,
      // the totals follow it, and neither the recipient's IE nor vST is written.
      if (ExtrairModeloChave(e.chNFe) == QLatin1String("55")) {
        g.wGrupo(Q("dest"));
        g.wCampo(tcStr, Q("P27"), Q("UF"), 2, 2, 1, d.dest.UF);
        documentoDest();
        if (!d.dest.IE.isEmpty()) g.wCampo(tcStr, Q("P31"), Q("IE"), 2, 14, 1, d.dest.IE);
        g.wCampo(tcDe2, Q("P32"), Q("vNF"), 1, 15, 1, d.vNF, QStringLiteral("Valor Total do DF-e"));
        g.wCampo(tcDe2, Q("P33"), Q("vICMS"), 1, 15, 1, d.vICMS, QStringLiteral("Valor do ICMS"));
        g.wCampo(tcDe2, Q("P34"), Q("vST"), 1, 15, 1, d.vST,
                 QStringLiteral("Valor TOTAL Icms substituição Tributária"));
        g.wGrupo(Q("/dest"));
      } else {
        // Needs the state and at least one document, so a sale with no identified recipient leaves
        // the whole group out instead of writing it empty.
        if (!d.dest.UF.isEmpty() && (!d.dest.CNPJCPF.isEmpty() || !d.dest.idEstrangeiro.isEmpty())) {
          g.wGrupo(Q("dest"));
          g.wCampo(tcStr, Q("P27"), Q("UF"), 2, 2, 1, d.dest.UF);
          documentoDest();
          g.wGrupo(Q("/dest"));
        }
        g.wCampo(tcDe2, Q("P32"), Q("vNF"), 1, 15, 1, d.vNF, QStringLiteral("Valor Total do DF-e"));
        g.wCampo(tcDe2, Q("P33"), Q("vICMS"), 1, 15, 1, d.vICMS, QStringLiteral("Valor do ICMS"));
      }
      break;
    }
    case tePedProrrog1:
    case tePedProrrog2:
      g.wCampo(tcStr, Q("P19"), Q("nProt"), 15, 15, 1, d.nProt);
      for (int i = 0; i < d.itemPedido.Count(); ++i) {
        const TitemPedidoCollectionItem& it = d.itemPedido[i];
        // The item number is an attribute of the group and the quantity is an element inside it,
        // so each requested item gets its own itemPedido.
        g.wGrupo(QStringLiteral("itemPedido numItem=\"") + QString::number(it.numItem) + QLatin1Char('"'));
        g.wCampo(tcDe2, Q("P22"), Q("qtdeItem"), 1, 15, 1, it.qtdeItem);
        g.wGrupo(Q("/itemPedido"));
      }
      break;
    case teCanPedProrrog1:
    case teCanPedProrrog2:
      // The 54 characters are the length of an id built by GerarId: this field names the earlier
      // request event that is being cancelled.
      g.wCampo(tcStr, Q("P19"), Q("idPedidoCancelado"), 54, 54, 1, d.idPedidoCancelado);
      g.wCampo(tcStr, Q("P20"), Q("nProt"), 15, 15, 1, d.nProt);
      break;
    case teCancSubst:
      g.wCampo(tcInt, Q("HP20"), Q("cOrgaoAutor"), 1, 2, 1, d.cOrgaoAutor);
      // The author type is the constant 1 for this event, whatever d.tpAutor holds. The EPEC case
      // above writes the field.
      g.wCampo(tcInt, Q("HP21"), Q("tpAutor"), 1, 1, 1, 1);
      g.wCampo(tcStr, Q("HP22"), Q("verAplic"), 1, 20, 1, d.verAplic);
      g.wCampo(tcStr, Q("HP23"), Q("nProt"), 15, 15, 1, d.nProt);
      g.wCampo(tcStr, Q("HP30"), Q("xJust"), 15, 255, 1, d.xJust);
      g.wCampo(tcStr, Q("HP31"), Q("chNFeRef"), 44, 44, 1, d.chNFeRef, QStringLiteral("Chave do DFe"));
      if (!ChaveAcessoValida(d.chNFeRef))
        g.wAlerta(Q("HP31"), Q("chNFeRef"), QString(), QStringLiteral("Chave de NFe Refenciada inválida"));
      break;
    default:
      break;
  }
}

bool TEventoNFe::LerXML(const QString& CaminhoArquivo) { return LerXMLFromString(LerArquivoXML(CaminhoArquivo)); }

// Reads one saved event with TRetEventoNFe and appends it to the batch, leaving earlier items in
// place, so several files can be loaded in turn. The item is added whatever the parser answers, so
// after a false result the batch still has one item more.
bool TEventoNFe::LerXMLFromString(const QString& AXML) {
  TRetEventoNFe ret;
  ret.Leitor.Arquivo = AXML;
  const bool resultado = ret.LerXml();
  TInfEventoCollectionItem& item = Evento.New();
  TInfEvento& e = item.InfEvento;
  // The values are copied field by field. A field added to the event reaches the batch only if a
  // line for it is added here.
  const TInfEvento& lido = ret.InfEvento;
  e.id = lido.id;
  e.SetcOrgao(lido.cOrgao());
  e.tpAmb = lido.tpAmb;
  e.CNPJ = lido.CNPJ;
  e.chNFe = lido.chNFe;
  e.dhEvento = lido.dhEvento;
  e.tpEvento = lido.tpEvento;
  e.nSeqEvento = lido.nSeqEvento;
  e.versaoEvento = lido.versaoEvento;
  TDetEvento& d = e.detEvento;
  const TDetEvento& ld = lido.detEvento;
  d.descEvento = ld.descEvento;
  d.xCorrecao = ld.xCorrecao;
  d.SetxCondUso(ld.xCondUso());
  d.nProt = ld.nProt;
  d.xJust = ld.xJust;
  d.chNFeRef = ld.chNFeRef;
  d.cOrgaoAutor = ld.cOrgaoAutor;
  d.tpAutor = ld.tpAutor;
  d.verAplic = ld.verAplic;
  d.dhEmi = ld.dhEmi;
  d.tpNF = ld.tpNF;
  d.IE = ld.IE;
  d.dest = ld.dest;
  d.vNF = ld.vNF;
  d.vICMS = ld.vICMS;
  d.vST = ld.vST;
  // Copying the URI is what makes a later GerarXML write the signature again, since it tests that
  // field.
  item.signature.URI = ret.signature.URI;
  item.signature.DigestValue = ret.signature.DigestValue;
  item.signature.SignatureValue = ret.signature.SignatureValue;
  item.signature.X509Certificate = ret.signature.X509Certificate;
  // Takes the first answer found. When the file holds the event without an answer, RetInfEvento
  // stays as New created it.
  if (ret.retEvento.Count() > 0) {
    const TRetInfEvento& r = ret.retEvento[0].RetInfEvento;
    TRetInfEvento& ri = item.RetInfEvento;
    ri.Id = r.Id;
    ri.tpAmb = r.tpAmb;
    ri.verAplic = r.verAplic;
    ri.cOrgao = r.cOrgao;
    ri.cStat = r.cStat;
    ri.xMotivo = r.xMotivo;
    ri.chNFe = r.chNFe;
    ri.tpEvento = r.tpEvento;
    ri.xEvento = r.xEvento;
    ri.nSeqEvento = r.nSeqEvento;
    ri.cOrgaoAutor = r.cOrgaoAutor;
    ri.CNPJDest = r.CNPJDest;
    ri.emailDest = r.emailDest;
    ri.dhRegEvento = r.dhRegEvento;
    ri.nProt = r.nProt;
    ri.XML = r.XML;
  }
  return resultado;
}

// Replaces the batch with the events of the INI text, unlike the XML reader, which appends. The
// result is true even if no event section is found, so the caller has to look at Evento.Count().
bool TEventoNFe::LerFromIni(const QString& AIniString, bool CCe) {
  Evento.Clear();
  TIniMemoria ini;
  CarregarIni(TextoParaAnsi(AIniString), ini);
  // The inner call supplies the default of the outer one: the number comes from the section
  // EVENTO, failing that from CCE, and failing both it is 0.
  idLote = ini.LerInteiro(Q("EVENTO"), Q("idLote"), ini.LerInteiro(Q("CCE"), Q("idLote"), 0));
  for (int i = 1;; ++i) {
    const QString secao = QStringLiteral("EVENTO") + IntToStrComZeros(i, 3);
    const QString chave = ini.LerTexto(secao, Q("chNFe"), Q("FIM"));
    // The first section without a key ends the loop, so the numbering must have no gaps: with
    // EVENTO001, EVENTO002 and EVENTO004, the last one isn't read.
    if (chave.isEmpty() || chave == QLatin1String("FIM")) break;
    TInfEvento& e = Evento.New().InfEvento;
    bool ok = false;
    e.chNFe = chave;
    e.SetcOrgao(ini.LerInteiro(secao, Q("cOrgao"), 0));
    e.CNPJ = ini.LerTexto(secao, Q("CNPJ"));
    e.dhEvento = TextoParaDataHora(ini.LerTexto(secao, Q("dhEvento")));
    // With CCe set, the type is fixed and the tpEvento entry is ignored. Otherwise an unknown code
    // gives teNaoMapeado, and the remaining fields are read by the general branch below.
    e.tpEvento = CCe ? teCCe : StrToTpEventoNFe(ok, ini.LerTexto(secao, Q("tpEvento")));
    e.nSeqEvento = ini.LerInteiro(secao, Q("nSeqEvento"), 1);
    e.versaoEvento = ini.LerTexto(secao, Q("versaoEvento"), Q("1.00"));
    TDetEvento& d = e.detEvento;
    // tpEvento has to be known by now, because it selects which group of entries is read.
    if (e.tpEvento == teEPECNFe) {
      d.cOrgaoAutor = ini.LerInteiro(secao, Q("cOrgaoAutor"), 0);
      d.tpAutor = StrToTipoAutor(ok, ini.LerTexto(secao, Q("tpAutor"), Q("1")));
      d.verAplic = ini.LerTexto(secao, Q("verAplic"), Q("1.0"));
      d.dhEmi = TextoParaDataHora(ini.LerTexto(secao, Q("dhEmi")));
      d.tpNF = StrToTipoNFe(ok, ini.LerTexto(secao, Q("tpNF"), Q("1")));
      d.IE = ini.LerTexto(secao, Q("IE"));
      // The recipient comes from the single section DEST, not from the numbered one, so EPEC
      // events in the same text share it.
      d.dest.UF = ini.LerTexto(Q("DEST"), Q("DestUF"));
      d.dest.CNPJCPF = ini.LerTexto(Q("DEST"), Q("DestCNPJCPF"));
      d.dest.IE = ini.LerTexto(Q("DEST"), Q("DestIE"));
      d.vNF = ValorDoTexto(ini.LerTexto(secao, Q("vNF")));
      d.vICMS = ValorDoTexto(ini.LerTexto(secao, Q("vICMS")));
      d.vST = ValorDoTexto(ini.LerTexto(secao, Q("vST")));
    } else {
      // Reads the union of the fields used by the other event types. GerarDetalhe later picks the
      // ones that belong to the type.
      d.xCorrecao = ini.LerTexto(secao, Q("xCorrecao"));
      d.SetxCondUso(ini.LerTexto(secao, Q("xCondUso")));
      d.nProt = ini.LerTexto(secao, Q("nProt"));
      d.xJust = ini.LerTexto(secao, Q("xJust"));
      d.cOrgaoAutor = ini.LerInteiro(secao, Q("cOrgaoAutor"), 0);
      d.verAplic = ini.LerTexto(secao, Q("verAplic"), Q("1.0"));
      d.chNFeRef = ini.LerTexto(secao, Q("chNFeRef"));
    }
  }
  return true;
}

// Corrections, cancellations and manifestations are named by the batch number, such as
// "7-can-eve.xml" for batch 7. EPEC and the extension requests are named by the access key. A type
// without a name, teNaoMapeado among them, throws.
QString TEventoNFe::ObterNomeArquivo(TpcnTpEvento tpEvento) const {
  const QString lote = QString::number(idLote);
  // Taken from the first event, whatever the size of the batch. The count is tested first because
  // an empty batch has no item 0, and the key is then empty.
  const QString chave = Evento.Count() > 0 ? Evento[0].InfEvento.chNFe : QString();
  switch (tpEvento) {
    case teCCe: return lote + QStringLiteral("-cce.xml");
    case teCancelamento:
    case teCancSubst: return lote + QStringLiteral("-can-eve.xml");
    case teManifDestConfirmacao:
    case teManifDestCiencia:
    case teManifDestDesconhecimento:
    case teManifDestOperNaoRealizada: return lote + QStringLiteral("-man-des.xml");
    case teEPECNFe: return chave + QStringLiteral("-ped-epec.xml");
    case tePedProrrog1:
    case tePedProrrog2: return chave + QStringLiteral("-ped-prorr.xml");
    case teCanPedProrrog1:
    case teCanPedProrrog2: return chave + QStringLiteral("-can-prorr.xml");
    default: throw pcnEnvEventoNFe::EventoException(QStringLiteral("Obter nome do arquivo de Evento não Implementado!"));
  }
}
