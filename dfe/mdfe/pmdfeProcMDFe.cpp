/*
 * Builds the mdfeProc document, a signed manifest followed by its authorisation protocol, from
 * texts already in memory or from files. GerarXML leads: when both texts are empty it reads the
 * manifest through LerDocumento, then takes the protocol from a receipt answer, a situation answer
 * or the object's own fields. LerDocumento has to run first, because it sets the key that the
 * receipt search compares. Problems are collected as alerts in Gerador, and a single alert left
 * over stops the composition. The manifest is copied as text and never rewritten, since any change
 * inside its signed part would break the signature.
 */
#include "dfe/mdfe/pmdfeProcMDFe.h"

#include "dfe/pcnAuxiliar.h"
#include "dfe/pcnLeitor.h"
#include "voza/base/VOZaUtilMarkup.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {

const QString kNamespaceProcMDFe = QStringLiteral("http://www.portalfiscal.inf.br/mdfe");
const QString kNaoEncontrado = QStringLiteral("Arquivo não encontrado");
const QString kNenhumValor = QStringLiteral("Nenhum valor informado");

bool Existe(const QString& Caminho) { return !Caminho.isEmpty() && QFileInfo(Caminho).isFile(); }

// Escapes the value but not the tag, so Tag must be a plain element name. An empty value gives an
// open and a close tag, not a self-closed one.
QString Elemento(const char* Tag, const QString& Valor) {
  const QString nome = QLatin1String(Tag);
  return QLatin1Char('<') + nome + QLatin1Char('>') + EscaparXML(Valor) + QLatin1String("</") + nome + QLatin1Char('>');
}

}  // namespace

QString LerArquivoXMLMDFe(const QString& Caminho) { return LerArquivoXML(Caminho); }

// Gerador is not copied: alerts and generated text stay with each object. A field added to the
// class has to be added here and in operator== as well.
void TProcMDFe::Assign(const TProcMDFe& Source) {
  if (this == &Source) return;
  PathMDFe = Source.PathMDFe;
  PathRetConsReciMDFe = Source.PathRetConsReciMDFe;
  PathRetConsSitMDFe = Source.PathRetConsSitMDFe;
  tpAmb = Source.tpAmb;
  verAplic = Source.verAplic;
  chMDFe = Source.chMDFe;
  dhRecbto = Source.dhRecbto;
  nProt = Source.nProt;
  digVal = Source.digVal;
  cStat = Source.cStat;
  xMotivo = Source.xMotivo;
  Versao = Source.Versao;
  cMsg = Source.cMsg;
  xMsg = Source.xMsg;
  XML_MDFe = Source.XML_MDFe;
  XML_Prot = Source.XML_Prot;
}

bool TProcMDFe::operator==(const TProcMDFe& o) const {
  return PathMDFe == o.PathMDFe && PathRetConsReciMDFe == o.PathRetConsReciMDFe &&
         PathRetConsSitMDFe == o.PathRetConsSitMDFe && tpAmb == o.tpAmb && verAplic == o.verAplic &&
         chMDFe == o.chMDFe && dhRecbto == o.dhRecbto && nProt == o.nProt && digVal == o.digVal &&
         cStat == o.cStat && xMotivo == o.xMotivo && Versao == o.Versao && cMsg == o.cMsg && xMsg == o.xMsg &&
         XML_MDFe == o.XML_MDFe && XML_Prot == o.XML_Prot;
}

// Returns the manifest text and sets chMDFe from its Id: Id="MDFe4119..." gives the digits up to
// the closing quote. A missing file returns an empty text and raises two alerts, one for the file
// and one for the key.
QString TProcMDFe::LerDocumento() {
  QString documento;
  if (Existe(PathMDFe))
    documento = LerArquivoXMLMDFe(PathMDFe);
  else
    Gerador.wAlerta(QStringLiteral("XR04"), QStringLiteral("MDFe"), QStringLiteral("MDFe"), kNaoEncontrado);
  // A position found through trecho is used below as an offset into documento, so the two must
  // stay aligned character by character.
  const TBuscaMascarada trecho(documento);
  const QString marca = QStringLiteral("Id=\"MDFe");
  const qsizetype p = trecho.Posicao(marca);
  // Cleared before the search, so a key from an earlier document or set by the caller does not
  // survive when this one has no Id.
  chMDFe.clear();
  if (p >= 0) {
    const qsizetype de = p + marca.size();
    const qsizetype fim = documento.indexOf(QLatin1Char('"'), de);
    if (fim >= 0) chMDFe = documento.mid(de, fim - de);
  }
  if (chMDFe.trimmed().isEmpty())
    Gerador.wAlerta(QStringLiteral("XR01"), QStringLiteral("ID/MDFe"), QStringLiteral("Numero da chave do MDFe"),
                    kNenhumValor);
  return documento;
}

// Walks the protMDFe groups of the receipt, which may answer for several manifests, and returns
// the one whose key equals chMDFe. Depends on nProt being empty on entry, which GerarXML sees to.
QString TProcMDFe::ProtocoloDoRecibo() {
  if (!Existe(PathRetConsReciMDFe)) {
    Gerador.wAlerta(QStringLiteral("XR06"), QStringLiteral("PROTOCOLO"), QStringLiteral("PROTOCOLO"), kNaoEncontrado);
    return QString();
  }
  TLeitor leitor;
  leitor.Arquivo = LerArquivoXMLMDFe(PathRetConsReciMDFe);
  // Groups are numbered from 1, and the first empty result marks the end.
  for (int i = 1;; ++i) {
    const QString grupo = leitor.rExtrai(1, QStringLiteral("protMDFe"), QString(), i);
    if (grupo.isEmpty()) break;
    if (leitor.rCampo(tcStr, QStringLiteral("chMDFe")).toString() == chMDFe)
      nProt = leitor.rCampo(tcStr, QStringLiteral("nProt")).toString();
    if (!nProt.trimmed().isEmpty()) {
      // Groups passed over before the match each left an alert. They are dropped here, or GerarXML
      // would refuse a protocol that was found.
      Gerador.ListaDeAlertas.clear();
      return grupo;
    }
    Gerador.wAlerta(QStringLiteral("XR01"), QStringLiteral("PROTOCOLO/MDFe"), QStringLiteral("Numero do protocolo"),
                    kNenhumValor);
  }
  return QString();
}

// Rebuilds a protMDFe from a situation answer. Date and protocol number come from the narrower
// part p, the other elements from the whole answer.
QString TProcMDFe::ProtocoloDaSituacao() {
  if (!Existe(PathRetConsSitMDFe)) {
    Gerador.wAlerta(QStringLiteral("XR06"), QStringLiteral("SITUAÇÃO"), QStringLiteral("SITUAÇÃO"), kNaoEncontrado);
    return QString();
  }
  const QString resposta = LerArquivoXMLMDFe(PathRetConsSitMDFe);
  const TBuscaMascarada a(resposta);
  const QString status = a.Conteudo(QStringLiteral("cStat")).trimmed();
  // Status 101 means cancelled: the date and number are then those of infCanc. Any other status
  // takes them from infProt.
  const TBuscaMascarada p(status == QLatin1String("101") ? a.Entre(QStringLiteral("<infCanc"), QStringLiteral("</infCanc>"))
                                                 : a.Entre(QStringLiteral("<infProt"), QStringLiteral("</infProt>")));
  QString r = QLatin1String("<protMDFe versao=\"") + EscaparXML(Versao) + QLatin1String("\"><infProt>") +
              a.Elemento(QStringLiteral("tpAmb")) + a.Elemento(QStringLiteral("verAplic")) +
              a.Elemento(QStringLiteral("chMDFe")) + p.Elemento(QStringLiteral("dhRecbto")) +
              p.Elemento(QStringLiteral("nProt")) + a.Elemento(QStringLiteral("digVal")) +
              a.Elemento(QStringLiteral("cStat")) + a.Elemento(QStringLiteral("xMotivo")) +
              QLatin1String("</infProt>");
  if (!a.Conteudo(QStringLiteral("cMsg")).isEmpty())
    r += QLatin1String("<infFisco>") + a.Elemento(QStringLiteral("cMsg")) + a.Elemento(QStringLiteral("xMsg")) +
         QLatin1String("</infFisco>");
  return r + QLatin1String("</protMDFe>");
}

// The protocol from the fields, each value escaped.
QString TProcMDFe::ProtocoloDosMembros(const QString& AVersao) const {
  // A missing date becomes the zero date, 1899-12-30 at midnight, so dhRecbto is always written
  // with a value.
  const QDateTime recebimento = dhRecbto.isValid() ? dhRecbto : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
  // The schema asks for the UTC offset: the one of the manifest's state (the
  // first two digits of its key) at that moment.
  const QString dh = FormatarDataHoraXML(recebimento) + TimeZoneStrDaUF(CodigoToUF(chMDFe.left(2).toInt()), recebimento);
  QString r = QLatin1String("<protMDFe versao=\"") + EscaparXML(AVersao.isEmpty() ? Versao : AVersao) +
              QLatin1String("\"><infProt>") + Elemento("tpAmb", TipoAmbienteToStr(tpAmb)) + Elemento("verAplic", verAplic) +
              Elemento("chMDFe", chMDFe) + Elemento("dhRecbto", dh) +
              Elemento("nProt", nProt) + Elemento("digVal", digVal) + Elemento("cStat", QString::number(cStat)) +
              Elemento("xMotivo", xMotivo) + QLatin1String("</infProt>");
  // Either field is enough to open the group: a message without a code is written with cMsg 0.
  if (cMsg > 0 || !xMsg.isEmpty())
    r += QLatin1String("<infFisco>") + Elemento("cMsg", QString::number(cMsg)) + Elemento("xMsg", xMsg) +
         QLatin1String("</infFisco>");
  return r + QLatin1String("</protMDFe>");
}

// Returns true only when no alert is left. With either text already filled, the paths are ignored
// and the work goes straight to joining, so both must be cleared before other files can be read.
bool TProcMDFe::GerarXML() {
  Gerador.ListaDeAlertas.clear();
  if (XML_MDFe.isEmpty() && XML_Prot.isEmpty()) {
    const bool comRecibo = !PathRetConsReciMDFe.isEmpty();
    const bool comSituacao = !PathRetConsSitMDFe.isEmpty();
    if (comRecibo && comSituacao) {
      // Which answer holds the protocol would be a guess: refused.
      Gerador.wAlerta(QStringLiteral("XR06"), QStringLiteral("RECIBO/SITUAÇÃO"), QStringLiteral("RECIBO/SITUAÇÃO"),
                      QStringLiteral("Informe apenas um arquivo de retorno (recibo ou situação)"));
      return false;
    }
    bool protocoloLido = false;
    QString protocolo;
    // An answer file names the protocol; built from the members, it is the one given.
    if (comRecibo || comSituacao) nProt.clear();
    const QString documento = LerDocumento();
    if (!comRecibo && !comSituacao) {
      if (!chMDFe.trimmed().isEmpty())
        protocoloLido = true;
      else
        Gerador.wAlerta(QStringLiteral("XR06"), QStringLiteral("RECIBO/SITUAÇÃO"), QStringLiteral("RECIBO/SITUAÇÃO"),
                        kNaoEncontrado);
    } else if (comRecibo) {
      protocolo = ProtocoloDoRecibo();
    } else {
      protocolo = ProtocoloDaSituacao();
    }
    // Without an answer file the fields of the object are the protocol; LerDocumento has by now
    // replaced chMDFe with the key of the manifest.
    if (protocoloLido) protocolo = ProtocoloDosMembros();
    XML_MDFe = documento;
    XML_Prot = protocolo;
  }

  if (Gerador.ListaDeAlertas.isEmpty() && !XML_MDFe.isEmpty() && !XML_Prot.isEmpty()) {
    const TBuscaMascarada trecho(XML_MDFe);
    const QString abre = QStringLiteral("<MDFe xmlns");
    const QString fecha = QStringLiteral("</MDFe>");
    const qsizetype inicio = trecho.Posicao(abre);
    // The closing tag is sought only after the opening one. A missing opening tag gives -1 as
    // well, so a single test covers both.
    const qsizetype fim = inicio < 0 ? -1 : trecho.Posicao(fecha, inicio + abre.size());
    if (fim < 0) {
      Gerador.wAlerta(QStringLiteral("XR02"), QStringLiteral("MDFe"), QStringLiteral("Documento MDFe"),
                      QStringLiteral("Elemento MDFe não encontrado no XML do documento"));
      return false;
    }
    Gerador.ArquivoFormatoXML.clear();
    Gerador.wGrupo(QStringLiteral("?xml version=\"1.0\" encoding=\"UTF-8\"?"), QString(), false);
    Gerador.wGrupo(QLatin1String("mdfeProc versao=\"") + EscaparXML(Versao) + QLatin1String("\" xmlns=\"") +
                   kNamespaceProcMDFe + QLatin1Char('"'));
    // Takes the text from <MDFe to the end of </MDFe>, tag included. An XML declaration in front
    // is left behind, as it may stand only at the start of a document, where one was just written.
    Gerador.wTexto(XML_MDFe.mid(inicio, fim + fecha.size() - inicio));
    Gerador.wTexto(XML_Prot);
    Gerador.wGrupo(QStringLiteral("/mdfeProc"));
  }
  return Gerador.ListaDeAlertas.isEmpty();
}
