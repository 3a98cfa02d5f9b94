// VOZaNFeEnvEvento: the event-batch request.
#include "dfe/nfe/VOZaNFeEnvEvento.h"

#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "dfe/pcnAuxiliar.h"
#include "voza/base/VOZaUtilMarkup.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

using pcnEventoNFe::TDetEvento;
using pcnEventoNFe::TInfEvento;
using pcnEventoNFe::TInfEventoCollectionItem;
using pcnEventoNFe::TRetInfEvento;

namespace {

// MontarProcEvento writes the Signature element anew around the extracted parts, so it has to
// state this namespace itself.
const QString kNamespaceDSig = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");

QString QEnvEvento(const char* s) { return QString::fromLatin1(s); }

// The events of a batch text: each "<evento " ... "</evento>" in order.
QStringList CortarEventos(const QString& Texto) {
  QStringList eventos;
  const QString fim = QStringLiteral("</evento>");
  // The space after the name is part of the match: it finds an opening tag with attributes and
  // skips longer names that merely begin the same way.
  qsizetype de = Texto.indexOf(QStringLiteral("<evento "));
  while (de >= 0) {
    const qsizetype ate = Texto.indexOf(fim, de);
    // An event without its closing tag ends the search and is left out of the list.
    if (ate < 0) break;
    eventos << Texto.mid(de, ate + fim.size() - de);
    de = Texto.indexOf(QStringLiteral("<evento "), ate + fim.size());
  }
  return eventos;
}

// The answer codes that make an event count as registered. TratarResposta builds and saves a
// processed event for these three only; with another code the event keeps its status and reason
// but no XML.
bool Registrado(int cStat) { return cStat == 135 || cStat == 136 || cStat == 155; }

}  // namespace

// The call is qualified because a virtual call made in a constructor does not reach further
// derived classes; naming the class makes plain which Clear runs.
TNFeEnvEvento::TNFeEnvEvento(TVOZaNFe& AOwner, TEventoNFe& AEvento) : TNFeWebService(AOwner), FEvento(AEvento) {
  TNFeEnvEvento::Clear();
}

// The base is cleared first so that the layout, status and file name parts set here are the ones
// that remain. The environment comes from the configuration for now, and DefinirURL replaces it
// with that of the first event. Making a new answer object destroys the old one, so references
// into an earlier answer must not be kept across this call.
void TNFeEnvEvento::Clear() {
  TNFeWebService::Clear();
  FPStatus = stNFeEvento;
  FPLayout = LayNFeEvento;
  ArqEnv = QStringLiteral("ped-eve");
  ArqResp = QStringLiteral("eve");
  cStat = 0;
  xMotivo.clear();
  FCNPJ.clear();
  TpAmb = ConfiguracoesNFe().WebServices().Ambiente;
  fEventoRetorno = std::make_unique<TRetEventoNFe>();
}

// Maps an event type to the schema of its detail. A type not listed gives schErro, which
// DefinirDadosMsg turns into an exception before anything is sent, so a new event type needs an
// entry here.
TSchemaNFe TNFeEnvEvento::SchemaDoEvento(TpcnTpEvento tpEvento) {
  switch (tpEvento) {
    case teCCe: return schEnvCCe;
    case teCancelamento: return schcancNFe;
    case teManifDestConfirmacao: return schManifDestConfirmacao;
    case teManifDestCiencia: return schManifDestCiencia;
    case teManifDestDesconhecimento: return schManifDestDesconhecimento;
    case teManifDestOperNaoRealizada: return schManifDestOperNaoRealizada;
    case teEPECNFe: return schEnvEPEC;
    case tePedProrrog1: return schPedProrrog1;
    case tePedProrrog2: return schPedProrrog2;
    case teCanPedProrrog1: return schCanPedProrrog1;
    case teCanPedProrrog2: return schCanPedProrrog2;
    case teCancSubst: return schCancSubst;
    default: return schErro;
  }
}

// The first event decides for the whole batch: CNPJ, environment, and, through its key, the model
// and the state. Events for different destinations must therefore not share a batch.
void TNFeEnvEvento::DefinirURL() {
  // The rest of the method reads item 0, so an empty batch has to be stopped here.
  if (FEvento.Evento.Count() == 0)
    throw EVOZaNFeException(QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote"));
  TConfiguracoesNFe& c = ConfiguracoesNFe();
  FPLayout = LayNFeEvento;
  const TInfEvento& primeiro = FEvento.Evento[0].InfEvento;
  FCNPJ = primeiro.CNPJ;
  TpAmb = primeiro.tpAmb;
  bool ok = false;
  const TpcnModeloDF modelo = StrToModeloDF(ok, ExtrairModeloChave(primeiro.chNFe));
  // The state comes from the key and not from the configuration: a key that starts with 35 leads
  // to SP.
  QString uf = ParteUF(CodigoUFToSigla(ExtrairUFChave(primeiro.chNFe)));
  // The types listed first stay with the state's own service. The others, the recipient's
  // manifestations among them, go to the national section "AN" with its own layout. The one
  // exception is an EPEC when the configured state is 35 and the configured model is NFC-e, which
  // keeps the state's address but uses LayNFCeEPEC. A type added to the program lands in the
  // national branch unless it is listed here.
  switch (primeiro.tpEvento) {
    case teCCe: case teCancelamento: case tePedProrrog1: case tePedProrrog2: case teCanPedProrrog1:
    case teCanPedProrrog2: case teCancSubst:
      break;
    default:
      if (primeiro.tpEvento == teEPECNFe && c.WebServices().UFCodigo() == 35 && c.Geral().ModeloDF == moNFCe) {
        FPLayout = LayNFCeEPEC;
      } else {
        FPLayout = LayNFeEventoAN;
        uf = QStringLiteral("AN");
      }
  }
  LerServico(ModeloDFToPrefixo(modelo), uf, TpAmb, VersaoDFToDbl(c.Geral().VersaoDF));
}

// Below version 4.00 both values are set outright and are equal. From 4.00 on only empty ones are
// filled, so values already present win. Servico must be settled first because the default action
// is built from it: prefix + "NFeRecepcaoEvento4" + "/nfeRecepcaoEvento".
void TNFeEnvEvento::DefinirServicoEAction() {
  const QString prefixo = GerarPrefixoServico();
  if (ConfiguracoesNFe().Geral().VersaoDF < ve400) {
    Servico = prefixo + QStringLiteral("RecepcaoEvento");
    SoapAction = Servico;
    return;
  }
  if (Servico.isEmpty()) Servico = prefixo + QStringLiteral("NFeRecepcaoEvento4");
  if (SoapAction.isEmpty()) SoapAction = Servico + QStringLiteral("/nfeRecepcaoEvento");
}

// Works on a copy of the batch: generates it, signs each event on its own, joins the signed events
// under the original header, and checks the whole message and then each detail. An exception at a
// check leaves the ids of the caller's events unchanged, as they are written back last.
void TNFeEnvEvento::DefinirDadosMsg() {
  TEventoNFe lote;
  lote.idLote = idLote;
  // Each event's detail is checked by the schema of its own type.
  QList<TSchemaNFe> esquemas;
  for (int i = 0; i < FEvento.Evento.Count(); ++i) {
    const TInfEvento& de = FEvento.Evento[i].InfEvento;
    TInfEvento& e = lote.Evento.New().InfEvento;
    // The environment decided in DefinirURL is applied to every event, whatever the event itself
    // says, so the batch cannot mix environments.
    e.tpAmb = TpAmb;
    e.CNPJ = de.CNPJ;
    e.SetcOrgao(de.cOrgao());
    e.chNFe = de.chNFe;
    e.dhEvento = de.dhEvento;
    e.tpEvento = de.tpEvento;
    e.nSeqEvento = de.nSeqEvento;
    e.versaoEvento = de.versaoEvento;
    const TDetEvento& dd = de.detEvento;
    TDetEvento& d = e.detEvento;
    // Only the detail fields that belong to the type are copied, so stray values that a caller
    // left in other fields do not reach the message. A type that falls to the default is sent with
    // no detail fields copied.
    switch (de.tpEvento) {
      case teCCe:
        d.xCorrecao = dd.xCorrecao;
        d.SetxCondUso(dd.xCondUso());
        break;
      case teCancelamento:
        d.nProt = dd.nProt;
        d.xJust = dd.xJust;
        break;
      case teManifDestOperNaoRealizada:
        d.xJust = dd.xJust;
        break;
      case teEPECNFe:
        d.cOrgaoAutor = dd.cOrgaoAutor;
        d.tpAutor = dd.tpAutor;
        d.verAplic = dd.verAplic;
        d.dhEmi = dd.dhEmi;
        d.tpNF = dd.tpNF;
        d.IE = dd.IE;
        d.dest = dd.dest;
        d.vNF = dd.vNF;
        d.vICMS = dd.vICMS;
        d.vST = dd.vST;
        break;
      case tePedProrrog1:
      case tePedProrrog2:
        d.nProt = dd.nProt;
        d.itemPedido = dd.itemPedido;
        break;
      case teCanPedProrrog1:
      case teCanPedProrrog2:
        d.idPedidoCancelado = dd.idPedidoCancelado;
        d.nProt = dd.nProt;
        break;
      case teCancSubst:
        d.cOrgaoAutor = dd.cOrgaoAutor;
        d.tpAutor = dd.tpAutor;
        d.verAplic = dd.verAplic;
        d.nProt = dd.nProt;
        d.xJust = dd.xJust;
        d.chNFeRef = dd.chNFeRef;
        break;
      default:
        break;
    }
    // One entry per event, schErro included, so that the index of a schema stays equal to the
    // index of its event.
    esquemas << SchemaDoEvento(de.tpEvento);
  }
  lote.Versao = VersaoServico;
  AjustarOpcoes(lote.Gerador.Opcoes);
  lote.GerarXML();
  const QString gerado = lote.Gerador.ArquivoFormatoXML;

  // The part before the first event: the envEvento opening tag and the batch number. It is kept
  // apart because signing happens event by event.
  const QString cabecalho = gerado.left(gerado.indexOf(QStringLiteral("<evento ")));
  const QString conteudo = LerTagXML(gerado, QStringLiteral("envEvento"));
  QString assinados;
  // AssinarMensagem leaves the signed text in DadosMsg, which serves as a scratch value in this
  // loop and gets the complete message only afterwards.
  for (const QString& evento : CortarEventos(conteudo)) {
    AssinarMensagem(evento, QStringLiteral("evento"), QStringLiteral("infEvento"),
                    QStringLiteral("Falha ao assinar o Envio de Evento "));
    assinados += DadosMsg;
  }
  // Signing may put an XML declaration in front of the event. It has to be moved ahead of the
  // envEvento header, since a declaration is valid only at the start of the document.
  const qsizetype declaracao = assinados.indexOf(QStringLiteral("?>"));
  QString mensagem;
  if (declaracao >= 0)
    mensagem = assinados.left(declaracao + 2) + cabecalho + assinados.mid(declaracao + 2) + QStringLiteral("</envEvento>");
  else
    mensagem = cabecalho + assinados + QStringLiteral("</envEvento>");
  // MontarProcEvento later cuts the signed events out of this text, so it must remain as sent
  // until the answer has been handled.
  DadosMsg = mensagem;

  const double versao = VersaoServico.toDouble();
  QString erro;
  const bool valido = VOZaNFe().SSL().Validar(mensagem, VOZaNFe().GerarNomeArqSchema(FPLayout, versao), erro);
  // An unmapped type refuses the batch even when the message as a whole is valid.
  const bool semEsquema = esquemas.isEmpty() || esquemas.contains(schErro);
  if (!valido || semEsquema) {
    // A message from the validator takes precedence; the text about the missing schema is used
    // only when there is none.
    if (semEsquema && (valido || erro.trimmed().isEmpty())) erro = QStringLiteral("Schema do Evento não foi definido");
    throw EVOZaNFeException(QStringLiteral("Falha na validação da Mensagem do Evento: ") + erro);
  }

  // Cut from the unsigned text, as only the details are needed here. The order is that of the
  // batch, so index i fits esquemas.
  const QStringList eventos = CortarEventos(gerado);
  for (int i = 0; i < eventos.size() && i < esquemas.size(); ++i) {
    const QString detalhe = LerTagXML(eventos[i], QStringLiteral("detEvento"));
    // Taken out of its parent, the detail no longer inherits the namespace or has its own tag, so
    // both are written again to make it a document that the type's schema can check.
    const QString det = QStringLiteral("<detEvento versao=\"") + VersaoServico + QStringLiteral("\" xmlns=\"") +
                        VOZaNFe().GetNameSpaceURI() + QStringLiteral("\">") + detalhe + QStringLiteral("</detEvento>");
    erro.clear();
    if (!VOZaNFe().SSL().Validar(det, VOZaNFe().GerarNomeArqSchemaEvento(esquemas[i], versao), erro))
      throw EVOZaNFeException(QStringLiteral("Falha na validação dos dados do Evento: ") + erro);
  }

  // The ids come from generating the copy. TratarResposta names the saved files by them, so they
  // have to reach the caller's events.
  for (int i = 0; i < lote.Evento.Count() && i < FEvento.Evento.Count(); ++i)
    FEvento.Evento[i].InfEvento.id = lote.Evento[i].InfEvento.id;
}

// The extra values are given only when the first event is a cancellation and a note is loaded.
// They are read from the first loaded note, so that one has to be the note being cancelled.
void TNFeEnvEvento::DefinirParamsIntegrador() {
  TNFeWebService::DefinirParamsIntegrador();
  TVOZaIntegrador* integ = VOZaNFe().Integrador();
  if (!integ) return;
  TNotasFiscais& notas = VOZaNFe().NotasFiscais();
  if (FEvento.Evento.Count() > 0 && FEvento.Evento[0].InfEvento.tpEvento == teCancelamento && notas.Count() > 0) {
    TNFe& n = notas[0].NFe();
    DefinirParametroIntegrador(QStringLiteral("versaoDados"),
                               QString::number(n.infNFe.Versao(), 'f', 2).replace(QLatin1Char(','), QLatin1Char('.')));
    // The ID has letters in front of the key, and only the digits are passed on.
    DefinirParametroIntegrador(QStringLiteral("NumeroNFCe"), SomenteNumeros(n.infNFe.ID));
    // For example, 10 May 2019 at 10:00:00 becomes 20190510100000.
    DefinirParametroIntegrador(QStringLiteral("DataHoraNFCeGerado"), n.Ide.dEmi.toString(QStringLiteral("yyyyMMddHHmmss")));
    DefinirParametroIntegrador(QStringLiteral("ValorNFCe"), n.Total.ICMSTot.vNF.ToString(2));
  }
  integ->SetNomeMetodo(QStringLiteral("RecepcaoEvento"), ConfiguracoesNFe().WebServices().Ambiente == taHomologacao);
}

// The folder follows the type of the first event, so all files of a batch with mixed types share
// it. The closing bar matters because the caller simply appends the file name.
QString TNFeEnvEvento::PastaEvento(const QString& CNPJ) const {
  const TpcnTpEvento tipo = FEvento.Evento.Count() > 0 ? FEvento.Evento[0].InfEvento.tpEvento : teNaoMapeado;
  return PastaComBarra(ConfiguracoesNFe().Arquivos().GetPathEvento(tipo, CNPJ, QDateTime()));
}

// Reads the answer and hands each result to the event it belongs to. True means that the batch was
// processed, not that its events were accepted, so a caller must also look at the cStat of each
// event.
bool TNFeEnvEvento::TratarResposta() {
  FEvento.idLote = idLote;
  // The result element goes by different names in different services, so all three are offered.
  ExtrairRetorno({QStringLiteral("nfeRecepcaoEventoResult"), QStringLiteral("nfeRecepcaoEventoNFResult"),
                  QStringLiteral("nfeResultMsg")});
  TRetEventoNFe& r = *fEventoRetorno;
  r.Leitor.Arquivo = RetornoDecodificado();
  r.LerXml();
  cStat = r.cStat;
  xMotivo = r.xMotivo;
  TpAmb = r.tpAmb;
  Msg = xMotivo;
  // With another batch status the results already held by the events are left untouched.
  if (cStat != 128) return false;

  // An answer is used once. If two events share key, type and sequence, the first takes the first
  // matching answer and the second takes the next.
  std::vector<bool> usado(std::size_t(r.retEvento.Count()), false);
  for (int i = 0; i < FEvento.Evento.Count(); ++i) {
    TInfEventoCollectionItem& item = FEvento.Evento[i];
    const TInfEvento& e = item.InfEvento;
    // The answer of this event: the same key, type and sequence (a batch may
    // hold several events of one key).
    int j = -1;
    for (int k = 0; k < r.retEvento.Count() && j < 0; ++k) {
      const TRetInfEvento& a = r.retEvento[k].RetInfEvento;
      if (!usado[std::size_t(k)] && a.chNFe == e.chNFe && a.tpEvento == e.tpEvento && a.nSeqEvento == e.nSeqEvento)
        j = k;
    }
    // An event without an answer keeps whatever RetInfEvento held before.
    if (j < 0) continue;
    usado[std::size_t(j)] = true;
    TRetInfEvento& resposta = r.retEvento[j].RetInfEvento;
    TRetInfEvento& ri = item.RetInfEvento;
    ri.tpAmb = resposta.tpAmb;
    ri.nProt = resposta.nProt;
    ri.dhRegEvento = resposta.dhRegEvento;
    ri.cStat = resposta.cStat;
    ri.xMotivo = resposta.xMotivo;
    // A refused event loses its XML so that a processed text from an earlier sending is not taken
    // for this result. The status and reason copied above remain, and the loop goes on to the next
    // event.
    if (!Registrado(resposta.cStat)) {
      resposta.XML.clear();
      ri.XML.clear();
      continue;
    }
    const QString proc = MontarProcEvento(i, j);
    if (ConfiguracoesNFe().Arquivos().Salvar) {
      const QString pasta = PastaEvento(e.CNPJ);
      // The digits of the id are the event type, the key and the sequence, so two events of one
      // key get different file names.
      const QString nome = SomenteNumeros(e.id) + QStringLiteral("-procEventoNFe.xml");
      VOZaNFe().Gravar(nome, proc, pasta, true);
      resposta.NomeArquivo = pasta + nome;
      ri.NomeArquivo = pasta + nome;
    }
    // The processed event as it was saved: decoding its entities again would
    // break a text holding "&" or "<".
    resposta.XML = proc;
    ri.XML = proc;
  }
  return true;
}

// Joins the sent event i and the answer j by copying text, so the signed content is not generated
// again. The two indexes differ when the answers come in another order. Both count from 0 while
// rExtrai counts from 1, hence the + 1.
QString TNFeEnvEvento::MontarProcEvento(int i, int j) {
  const QString versao = VOZaNFe().LerVersaoDeParams(LayNFeEvento);
  TLeitor enviado;
  enviado.Arquivo = DadosMsg;
  enviado.Grupo = enviado.Arquivo;
  const QString infEvento = enviado.rExtrai(1, QEnvEvento("infEvento"), QString(), i + 1);
  const QString signedInfo = enviado.rExtrai(1, QEnvEvento("SignedInfo"), QString(), i + 1);
  const QString signatureValue = enviado.rExtrai(1, QEnvEvento("SignatureValue"), QString(), i + 1);
  const QString keyInfo = enviado.rExtrai(1, QEnvEvento("KeyInfo"), QString(), i + 1);
  TLeitor resposta;
  resposta.Arquivo = RetWS;
  resposta.Grupo = resposta.Arquivo;
  // Read from the answer and not from DadosMsg: both texts use the element name infEvento, one for
  // the request and one for the result.
  const QString retInfEvento = resposta.rExtrai(1, QEnvEvento("infEvento"), QString(), j + 1);
  return QStringLiteral("<procEventoNFe versao=\"") + versao + QStringLiteral("\" xmlns=\"") +
         VOZaNFe().GetNameSpaceURI() + QStringLiteral("\"><evento versao=\"") + versao + QStringLiteral("\">") +
         infEvento + QStringLiteral("<Signature xmlns=\"") + kNamespaceDSig + QStringLiteral("\">") + signedInfo +
         signatureValue + keyInfo + QStringLiteral("</Signature></evento><retEvento versao=\"") + versao +
         QStringLiteral("\">") + retInfEvento + QStringLiteral("</retEvento></procEventoNFe>");
}

// Describes the batch as a whole. The time of receipt is that of the first answered event only; it
// is left blank if the date is invalid, and the line is missing when no event was answered.
QString TNFeEnvEvento::GerarMsgLog() {
  const TRetEventoNFe& r = *fEventoRetorno;
  QString t;
  t += QStringLiteral("Versão Layout: %1 ").arg(r.versao) + kCRLF;
  t += QStringLiteral("Ambiente: %1 ").arg(TipoAmbienteToStr(r.tpAmb)) + kCRLF;
  t += QStringLiteral("Versão Aplicativo: %1 ").arg(r.verAplic) + kCRLF;
  t += QStringLiteral("Status Código: %1 ").arg(r.cStat) + kCRLF;
  t += QStringLiteral("Status Descrição: %1 ").arg(r.xMotivo) + kCRLF;
  if (r.retEvento.Count() > 0) {
    const QDateTime dh = r.retEvento[0].RetInfEvento.dhRegEvento;
    t += QStringLiteral("Recebimento: %1 ").arg(dh.isValid() ? FormatarDataHora(dh) : QString()) + kCRLF;
  }
  return t;
}
