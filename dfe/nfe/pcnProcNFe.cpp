/*
 * Joins the text of an NF-e with its protocol into one nfeProc document, and copies and compares
 * the fields that feed it. GerarXML drives the work: it takes both texts from the members or reads
 * the document first and then gets the protocol from a receipt, a status reply or the members.
 * That order matters, because reading the document sets chNFe, which selects the protocol in a
 * receipt. Problems go as alerts into Gerador.ListaDeAlertas, and the result is written to Gerador
 * only while that list is empty.
 */
#include "dfe/nfe/pcnProcNFe.h"

#include "dfe/pcnAuxiliar.h"
#include "dfe/pcnLeitor.h"
#include "voza/base/VOZaUtilMarkup.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {

const QString kNamespaceProc = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
const QString kNaoEncontrado = QStringLiteral("Arquivo não encontrado");
const QString kNenhumValor = QStringLiteral("Nenhum valor informado");

// An empty path or a directory counts as missing. Callers test this before reading and raise their
// own alert.
bool Existe(const QString& Caminho) { return !Caminho.isEmpty() && QFileInfo(Caminho).isFile(); }

}  // namespace

// Copies the data fields but not Gerador, whose output and alerts stay with each object. The
// comparison below covers the same fields, so a new field belongs in both.
void TProcNFe::Assign(const TProcNFe& Source) {
  if (this == &Source) return;
  PathNFe = Source.PathNFe;
  PathRetConsReciNFe = Source.PathRetConsReciNFe;
  PathRetConsSitNFe = Source.PathRetConsSitNFe;
  tpAmb = Source.tpAmb;
  verAplic = Source.verAplic;
  chNFe = Source.chNFe;
  dhRecbto = Source.dhRecbto;
  nProt = Source.nProt;
  digVal = Source.digVal;
  cStat = Source.cStat;
  xMotivo = Source.xMotivo;
  Versao = Source.Versao;
  cMsg = Source.cMsg;
  xMsg = Source.xMsg;
  XML_NFe = Source.XML_NFe;
  XML_prot = Source.XML_prot;
}

bool TProcNFe::operator==(const TProcNFe& o) const {
  return PathNFe == o.PathNFe && PathRetConsReciNFe == o.PathRetConsReciNFe &&
         PathRetConsSitNFe == o.PathRetConsSitNFe && tpAmb == o.tpAmb && verAplic == o.verAplic &&
         chNFe == o.chNFe && dhRecbto == o.dhRecbto && nProt == o.nProt && digVal == o.digVal &&
         cStat == o.cStat && xMotivo == o.xMotivo && Versao == o.Versao && cMsg == o.cMsg && xMsg == o.xMsg &&
         XML_NFe == o.XML_NFe && XML_prot == o.XML_prot;
}

// Returns the text of the file at PathNFe and sets chNFe from it. A missing file does not stop the
// method: the text stays empty, no key is found, and both XR04 and XR01 are raised.
QString TProcNFe::LerDocumento() {
  QString documento;
  if (Existe(PathNFe))
    documento = LerArquivoXML(PathNFe);
  else
    Gerador.wAlerta(QStringLiteral("XR04"), QStringLiteral("NFE"), QStringLiteral("NFE"), kNaoEncontrado);
  // The key: what follows Id="NFe up to the next double quote.
  const TBuscaMascarada busca(documento);
  const QString marca = QStringLiteral("Id=\"NFe");
  const qsizetype p = busca.Posicao(marca);
  // Cleared before the result is known, so a key from an earlier run or set by the caller cannot
  // pass for the key of this document.
  chNFe.clear();
  if (p >= 0) {
    const qsizetype de = p + marca.size();
    const qsizetype fim = documento.indexOf(QLatin1Char('"'), de);
    // The key is taken only if a closing quote follows. The mark has 7 characters, so if it is
    // found at 10 the key starts at 17.
    if (fim >= 0) chNFe = documento.mid(de, fim - de);
  }
  if (chNFe.trimmed().isEmpty())
    Gerador.wAlerta(QStringLiteral("XR01"), QStringLiteral("ID/NFE"), QStringLiteral("Numero da chave da NFe"),
                    kNenhumValor);
  return documento;
}

// Returns the protNFe group whose key equals chNFe and stores its number in nProt. It needs
// LerDocumento to have run, since an empty key matches no group.
QString TProcNFe::ProtocoloDoRecibo() {
  if (!Existe(PathRetConsReciNFe)) {
    Gerador.wAlerta(QStringLiteral("XR06"), QStringLiteral("PROTOCOLO"), QStringLiteral("PROTOCOLO"), kNaoEncontrado);
    return QString();
  }
  TLeitor leitor;
  leitor.Arquivo = LerArquivoXML(PathRetConsReciNFe);
  const QString chave = chNFe.trimmed();
  // The last argument of rExtrai is the occurrence, counted from 1, and the first empty group ends
  // the loop. The rCampo calls name no group, so they must follow the extraction they belong to.
  for (int i = 1;; ++i) {
    const QString grupo = leitor.rExtrai(1, QStringLiteral("protNFe"), QString(), i);
    if (grupo.isEmpty()) break;
    // Only the protocol of this document is taken; any other one counts as
    // an element without a protocol number.
    const bool desteDocumento =
        !chave.isEmpty() && leitor.rCampo(tcStr, QStringLiteral("chNFe")).toString().trimmed() == chave;
    if (desteDocumento) nProt = leitor.rCampo(tcStr, QStringLiteral("nProt")).toString();
    if (!desteDocumento || nProt.trimmed().isEmpty()) {
      Gerador.wAlerta(QStringLiteral("XR01"), QStringLiteral("PROTOCOLO/NFe"), QStringLiteral("Numero do protocolo"),
                      kNenhumValor);
      continue;
    }
    // Groups passed over before the match each left an XR01, which would make GerarXML fail. If
    // the wanted protocol is the third of five, two alerts are dropped here. No alert from
    // LerDocumento is lost, because a match needs the key it found.
    Gerador.ListaDeAlertas.clear();
    return grupo;
  }
  return QString();
}

// Builds a protNFe element out of the status reply, without changing the members other than the
// alerts in Gerador.
QString TProcNFe::ProtocoloDaSituacao() {
  if (!Existe(PathRetConsSitNFe)) {
    Gerador.wAlerta(QStringLiteral("XR06"), QStringLiteral("SITUAÇÃO"), QStringLiteral("SITUAÇÃO"), kNaoEncontrado);
    return QString();
  }
  const QString resposta = LerArquivoXML(PathRetConsSitNFe);
  const TBuscaMascarada busca(resposta);
  const QString status = busca.Entre(QStringLiteral("<cStat>"), QStringLiteral("</cStat>")).trimmed();
  const bool cancelada =
      status == QLatin1String("101") || status == QLatin1String("151") || status == QLatin1String("155");
  // With status 101, 151 or 155 the number and time come from the cancellation group, otherwise
  // from the protocol group. The opening marks have no closing bracket, so they also match a tag
  // that carries attributes.
  const QString parte = cancelada ? busca.Entre(QStringLiteral("<infCanc"), QStringLiteral("</infCanc>"))
                                  : busca.Entre(QStringLiteral("<infProt"), QStringLiteral("</infProt>"));
  const TBuscaMascarada buscaParte(parte);
  const QString numero = buscaParte.Entre(QStringLiteral("<nProt>"), QStringLiteral("</nProt>"));
  // An optional element is written only when its source has a value.
  auto opcional = [](const TBuscaMascarada& fonte, const char* tag) {
    const QString nome = QLatin1String(tag);
    return fonte.Entre(QLatin1Char('<') + nome + QLatin1Char('>'), QLatin1String("</") + nome + QLatin1Char('>'))
                   .isEmpty()
               ? QString()
               : fonte.Elemento(nome);
  };
  // cMsg is written only together with a non-empty xMsg; a code alone is left out.
  const QString mensagem = opcional(busca, "xMsg").isEmpty()
                               ? QString()
                               : busca.Elemento(QStringLiteral("cMsg")) + busca.Elemento(QStringLiteral("xMsg"));
  // dhRecbto and nProt are read from the chosen group, the other elements from the whole reply.
  // The Id attribute is left out when there is no number.
  return QLatin1String("<protNFe versao=\"") + EscaparXML(Versao) + QLatin1String("\"><infProt") +
         (numero.isEmpty() ? QString() : QLatin1String(" Id=\"ID") + numero + QLatin1Char('"')) + QLatin1String(">") +
         busca.Elemento(QStringLiteral("tpAmb")) + busca.Elemento(QStringLiteral("verAplic")) +
         busca.Elemento(QStringLiteral("chNFe")) + buscaParte.Elemento(QStringLiteral("dhRecbto")) +
         opcional(buscaParte, "nProt") + opcional(busca, "digVal") + busca.Elemento(QStringLiteral("cStat")) +
         busca.Elemento(QStringLiteral("xMotivo")) + mensagem + QLatin1String("</infProt></protNFe>");
}

// Builds the protNFe element from the fields alone, without reading a file or raising an alert.
QString TProcNFe::ProtocoloDosMembros() const {
  // The state decides the time zone. It is normally the first two letters of verAplic; when that
  // starts with SV, the first two digits of the key give the state code instead.
  const QString uf = verAplic.startsWith(QLatin1String("SV")) ? CodigoToUF(chNFe.left(2).toInt()) : verAplic.left(2);
  // An unset time is replaced by a fixed date, so dhRecbto is always written with a value.
  const QDateTime recebimento = dhRecbto.isValid() ? dhRecbto : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
  QString dh = FormatarDataHoraXML(recebimento);
  // The offset is added from version 3.10 on. The comparison is between texts: 4.00 gets the
  // offset and 2.00 does not.
  if (QString::compare(Versao, QLatin1String("3.10")) >= 0) dh += TimeZoneStrDaUF(uf, recebimento);
  auto elemento = [](const char* tag, const QString& valor) {
    const QString nome = QLatin1String(tag);
    return QLatin1Char('<') + nome + QLatin1Char('>') + EscaparXML(valor) + QLatin1String("</") + nome +
           QLatin1Char('>');
  };
  // An optional field is written only with a value: the public schema
  // refuses an empty protocol number, digest or message.
  auto opcional = [&elemento](const char* tag, const QString& valor) {
    return valor.isEmpty() ? QString() : elemento(tag, valor);
  };
  // The attribute value needs the ID prefix: number 135 gives ID135, while a number that already
  // contains ID is used as it is.
  const QString id = nProt.isEmpty()                          ? QString()
                     : nProt.contains(QLatin1String("ID")) ? nProt
                                                             : QLatin1String("ID") + nProt;
  const QString mensagem =
      xMsg.isEmpty() ? QString() : elemento("cMsg", QString::number(cMsg)) + elemento("xMsg", xMsg);
  return QLatin1String("<protNFe versao=\"") + EscaparXML(Versao) + QLatin1String("\"><infProt") +
         (id.isEmpty() ? QString() : QLatin1String(" Id=\"") + EscaparXML(id) + QLatin1Char('"')) +
         QLatin1String(">") + elemento("tpAmb", TipoAmbienteToStr(tpAmb)) + elemento("verAplic", verAplic) +
         elemento("chNFe", chNFe) + elemento("dhRecbto", dh) + opcional("nProt", nProt) + opcional("digVal", digVal) +
         elemento("cStat", QString::number(cStat)) + elemento("xMotivo", xMotivo) + mensagem +
         QLatin1String("</infProt></protNFe>");
}

bool TProcNFe::GerarXML() {
  // The return value is whether this list is empty, so alerts from an earlier call must go first.
  Gerador.ListaDeAlertas.clear();
  // The document given, its protocol in the members: built from them.
  if (!XML_NFe.isEmpty() && XML_prot.isEmpty() && (!chNFe.isEmpty() || !nProt.isEmpty()))
    XML_prot = ProtocoloDosMembros();
  // Files are read only when both texts are empty. The texts found are stored in the members
  // below, so a later call with both filled uses them and does not read the files again.
  if (XML_NFe.isEmpty() && XML_prot.isEmpty()) {
    const QString documento = LerDocumento();
    const bool comRecibo = !PathRetConsReciNFe.isEmpty();
    const bool comSituacao = !PathRetConsSitNFe.isEmpty();
    QString protocolo;
    if (!comRecibo && !comSituacao) {
      // LerDocumento has just reset chNFe, so this tests the key found in the file, not one the
      // caller had set.
      if (!chNFe.isEmpty() || !nProt.isEmpty())
        protocolo = ProtocoloDosMembros();
      else
        Gerador.wAlerta(QStringLiteral("XR06"), QStringLiteral("RECIBO/SITUAÇÃO"), QStringLiteral("RECIBO/SITUAÇÃO"),
                        kNaoEncontrado);
    } else if (comRecibo && !comSituacao) {
      protocolo = ProtocoloDoRecibo();
    } else if (comSituacao && !comRecibo) {
      protocolo = ProtocoloDaSituacao();
    }
    XML_NFe = documento;
    XML_prot = protocolo;
  }

  if (Gerador.ListaDeAlertas.isEmpty() && !XML_prot.isEmpty()) {
    // The NFe element of the document text, exactly as it stands there.
    const TBuscaMascarada busca(XML_NFe);
    const QString abre = QStringLiteral("<NFe xmlns");
    const QString fecha = QStringLiteral("</NFe>");
    const qsizetype inicio = busca.Posicao(abre);
    // The search for the closing tag starts after the opening one, and a missing opening tag gives
    // -1 as well, so the single test below covers both cases.
    const qsizetype fim = inicio < 0 ? -1 : busca.Posicao(fecha, inicio + abre.size());
    if (fim < 0) {
      Gerador.wAlerta(QStringLiteral("XR02"), QStringLiteral("NFE"), QStringLiteral("Documento NFe"),
                      QStringLiteral("Elemento NFe não encontrado no XML do documento"));
      return false;
    }
    // Emptied first so that a repeated call does not append a second document to the first.
    Gerador.ArquivoFormatoXML.clear();
    Gerador.wGrupo(QStringLiteral("?xml version=\"1.0\" encoding=\"UTF-8\"?"), QString(), false);
    Gerador.wGrupo(QLatin1String("nfeProc versao=\"") + EscaparXML(Versao) + QLatin1String("\" xmlns=\"") +
                   kNamespaceProc + QLatin1Char('"'));
    // Copied as text rather than rebuilt, since a signature inside it would no longer match
    // altered content. The length includes the 6 characters of the closing tag: from 40 to a tag
    // at 1000 it is 966.
    Gerador.wTexto(XML_NFe.mid(inicio, fim + fecha.size() - inicio));
    Gerador.wTexto(XML_prot);
    Gerador.wGrupo(QStringLiteral("/nfeProc"));
  }
  return Gerador.ListaDeAlertas.isEmpty();
}
