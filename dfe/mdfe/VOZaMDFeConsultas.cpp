// VOZaMDFeConsultas: the situation and not-closed consults and the event
// service of the MDF-e component.
#include "dfe/mdfe/VOZaMDFeManifestos.h"
#include "dfe/mdfe/VOZaMDFeWebServices.h"
#include "dfe/mdfe/pmdfeConsMDFeNaoEnc.h"
#include "dfe/mdfe/pmdfeConsSitMDFe.h"
#include "dfe/mdfe/pmdfeEnvEventoMDFe.h"
#include "dfe/pcnAuxiliar.h"
#include "dfe/pcnLeitor.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilMarkup.h"
#include "voza/base/VOZaUtilTexto.h"

namespace {

// Written by hand on the Signature element in MontarProcEvento, which rebuilds that tag around the
// extracted signature parts.
const QString kNamespaceDSigMDFe = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");

// The detail element and schema of an event type.
struct TDetalheEventoMDFe {
  // Empty for a type without a detail of its own; DefinirDadosMsg then validates the detEvento
  // text as it stands instead of rewrapping it.
  QString Elemento;
  TSchemaMDFe Schema = schErro;
};

// A type added to the switch in DefinirDadosMsg needs its pair here too: the default case returns
// an empty element with schErro.
TDetalheEventoMDFe DetalheDoEventoMDFe(TpcnTpEvento Tipo) {
  switch (Tipo) {
    case teCancelamento: return {QStringLiteral("evCancMDFe"), schevCancMDFe};
    case teEncerramento: return {QStringLiteral("evEncMDFe"), schevEncMDFe};
    case teInclusaoCondutor: return {QStringLiteral("evIncCondutorMDFe"), schevIncCondutorMDFe};
    case teInclusaoDFe: return {QStringLiteral("evIncDFeMDFe"), schevInclusaoDFeMDFe};
    default: return {};
  }
}

}  // namespace

// ---- TMDFeConsulta ----

TMDFeConsulta::TMDFeConsulta(TVOZaMDFe& AOwner, TManifestos& AManifestos)
    : TMDFeWebService(AOwner), fManifestos(AManifestos) {
  // Builds the protocol and event holders as well, which TratarResposta and GerarMsgLog use
  // without a null test.
  TMDFeConsulta::Clear();
}

// The access key is not touched here, so a key given through SetMDFeChave is still there after
// this body has run.
void TMDFeConsulta::Clear() {
  TMDFeWebService::Clear();
  FPStatus = stMDFeConsulta;
  FPLayout = LayMDFeConsulta;
  ArqEnv = QStringLiteral("ped-sit");
  ArqResp = QStringLiteral("sit");
  cStat = 0;
  DhRecbto = QDateTime();
  verAplic.clear();
  XMotivo.clear();
  Protocolo.clear();
  versao.clear();
  RetMDFeDFe.clear();
  // Starting values only: DefinirURL replaces both from the key and the first manifest, and
  // TratarResposta replaces them again with those of the answer.
  TpAmb = ConfiguracoesMDFe().WebServices().Ambiente;
  cUF = ConfiguracoesMDFe().WebServices().UFCodigo();
  // Both holders are replaced by new objects, so a reference taken from the earlier ones must not
  // be kept across a Clear.
  fprotMDFe = std::make_unique<TProcMDFe>();
  fprocEventoMDFe = std::make_unique<TRetEventoMDFeCollection>();
}

// Stores the key as digits only, whatever mask it came with. A masked form of the current key
// misses the first test but ends in the same value. An invalid key throws before the assignment,
// so the previous key stays in place.
void TMDFeConsulta::SetMDFeChave(const QString& AValue) {
  if (AValue == fMDFeChave) return;
  const QString digitos = SomenteNumeros(AValue);
  if (!ChaveAcessoValida(digitos))
    throw EVOZaMDFeException(QStringLiteral("Chave \"%1\" inválida.").arg(AValue));
  fMDFeChave = digitos;
}

// Takes the state from the access key, not from the configuration, because the consult goes to the
// state that the key belongs to: a key starting with 35 is looked up under SP, even when another
// state is configured.
void TMDFeConsulta::DefinirURL() {
  TConfiguracoesMDFe& c = ConfiguracoesMDFe();
  FPLayout = LayMDFeConsulta;
  cUF = ExtrairUFChave(fMDFeChave);
  // With manifests loaded, the first one decides the environment for the consult; the configured
  // one serves only an empty list.
  TpAmb = fManifestos.Count() > 0 ? fManifestos[0].MDFe().Ide.tpAmb : c.WebServices().Ambiente;
  LerServico(CodigoUFToSigla(cUF), TpAmb, VersaoMDFeToDbl(c.Geral().VersaoDF));
}

void TMDFeConsulta::DefinirServicoEAction() {
  Servico = GerarPrefixoServico() + QStringLiteral("MDFeConsulta");
  SoapAction = Servico + QStringLiteral("/mdfeConsultaMDF");
}

// AjustarOpcoes has to come before GerarXML, since the options act on the text while it is
// generated.
void TMDFeConsulta::DefinirDadosMsg() {
  TConsSitMDFe cons;
  cons.tpAmb = TpAmb;
  cons.chMDFe = fMDFeChave;
  cons.Versao = VersaoServico;
  AjustarOpcoes(cons.Gerador.Opcoes);
  cons.GerarXML();
  DadosMsg = cons.Gerador.ArquivoFormatoXML;
}

// Reads the state from the key again instead of using cUF, which TratarResposta overwrites with
// the value of the answer.
QString TMDFeConsulta::GerarUFSoap() {
  return QStringLiteral("<cUF>") + QString::number(ExtrairUFChave(fMDFeChave)) + QStringLiteral("</cUF>");
}

// Reads the answer into the fields, copies its events and then chooses which protocol to show. An
// authorisation protocol is used only when no cancellation or closing event was found. The
// manifest is updated before the return, so a digest mismatch leaves this method as an exception
// and not as false.
bool TMDFeConsulta::TratarResposta() {
  ExtrairRetorno({QStringLiteral("mdfeConsultaMDFResult")});
  TRetConsSitMDFe r;
  r.Leitor.Arquivo = RetornoDecodificado();
  r.LerXml();
  versao = r.versao;
  TpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cStat = r.cStat;
  XMotivo = r.xMotivo;
  cUF = r.cUF;
  Msg = XMotivo;
  fprotMDFe->Assign(r.protMDFe);

  bool encerradoOuCancelado = false;
  if (r.procEventoMDFe && r.procEventoMDFe->Count() > 0) {
    fprocEventoMDFe->Clear();
    // The reader r is local, so its events are copied field by field into the collection that
    // outlives this call. A field not listed here keeps its default for the caller, even when the
    // answer carried it.
    for (int i = 0; i < r.procEventoMDFe->Count(); ++i) {
      const TRetEventoMDFe& de = (*r.procEventoMDFe)[i].RetEventoMDFe;
      TRetEventoMDFe& para = fprocEventoMDFe->New().RetEventoMDFe;
      para.idLote = de.idLote;
      para.tpAmb = de.tpAmb;
      para.verAplic = de.verAplic;
      para.cOrgao = de.cOrgao;
      para.cStat = de.cStat;
      para.xMotivo = de.xMotivo;
      para.XML = de.XML;
      const TInfEvento& e = de.InfEvento;
      TInfEvento& pe = para.InfEvento;
      pe.Id = e.Id;
      pe.tpAmb = e.tpAmb;
      pe.CNPJCPF = e.CNPJCPF;
      pe.chMDFe = e.chMDFe;
      pe.dhEvento = e.dhEvento;
      pe.tpEvento = e.tpEvento;
      pe.nSeqEvento = e.nSeqEvento;
      pe.versaoEvento = e.versaoEvento;
      pe.detEvento.nProt = e.detEvento.nProt;
      pe.detEvento.xJust = e.detEvento.xJust;
      pe.detEvento.xNome = e.detEvento.xNome;
      pe.detEvento.CPF = e.detEvento.CPF;
      pe.detEvento.cUF = e.detEvento.cUF;
      pe.detEvento.cMun = e.detEvento.cMun;
      pe.detEvento.dtEnc = e.detEvento.dtEnc;
      for (int j = 0; j < de.retEvento.Count(); ++j) {
        const TRetInfEvento& ri = de.retEvento[j].RetInfEvento;
        TRetInfEvento& pr = para.retEvento.New().RetInfEvento;
        pr.Id = ri.Id;
        pr.tpAmb = ri.tpAmb;
        pr.verAplic = ri.verAplic;
        pr.cOrgao = ri.cOrgao;
        pr.cStat = ri.cStat;
        pr.xMotivo = ri.xMotivo;
        pr.chMDFe = ri.chMDFe;
        pr.tpEvento = ri.tpEvento;
        pr.xEvento = ri.xEvento;
        pr.nSeqEvento = ri.nSeqEvento;
        pr.CNPJDest = ri.CNPJDest;
        pr.emailDest = ri.emailDest;
        pr.dhRegEvento = ri.dhRegEvento;
        pr.nProt = ri.nProt;
        pr.XML = ri.XML;
        // A cancellation or closing takes over protocol, date and message from the authorisation.
        // The loops do not stop here, so with several such events the last one read remains.
        if (ri.tpEvento == teCancelamento || ri.tpEvento == teEncerramento) {
          encerradoOuCancelado = true;
          Protocolo = ri.nProt;
          DhRecbto = ri.dhRegEvento;
          Msg = ri.xMotivo;
        }
      }
    }
  }
  // With neither such an event nor an authorisation protocol, Msg keeps the general reason of the
  // answer set above.
  if (!encerradoOuCancelado && !fprotMDFe->nProt.isEmpty()) {
    Protocolo = fprotMDFe->nProt;
    DhRecbto = fprotMDFe->dhRecbto;
    Msg = fprotMDFe->xMotivo;
  }
  // A cancelled manifest also counts as a successful consult: the question was answered, whatever
  // the state of the document.
  const bool resultado = TVOZaMDFe::cStatProcessado(cStat) || TVOZaMDFe::cStatCancelado(cStat);
  // Called for a negative result too, so that the loaded manifest receives the status; the flag
  // only holds back the saving of files.
  AplicarNoManifesto(r, resultado);
  return resultado;
}

// Joins the processed manifest and its events in one MDFeDFe text. An answer without a
// procEventoMDFe leaves RetMDFeDFe empty, which AplicarNoManifesto takes as nothing to write.
void TMDFeConsulta::MontarMDFeDFe(Manifesto& M) {
  RetMDFeDFe.clear();
  const TBuscaMascarada resposta(RetWS);
  const qsizetype inicio = resposta.Posicao(QStringLiteral("<procEventoMDFe"));
  if (inicio < 0) return;
  const qsizetype fim = resposta.Posicao(QStringLiteral("</retConsSitMDFe"), inicio);
  // The events run up to the closing tag of the answer, or to the end of RetWS when that tag is
  // not found.
  const QString eventos = fim < 0 ? RetWS.mid(inicio) : RetWS.mid(inicio, fim - inicio);
  const QString xml = M.XMLOriginal();
  const TBuscaMascarada documento(xml);
  QString conteudo;
  const qsizetype p = documento.Posicao(QStringLiteral("<mdfeProc"));
  if (p >= 0) {
    // A failed search gives -1, so de becomes 0 and the test de > 0 below rejects it. For
    // <mdfeProc versao="3.00"> at position 0, the ">" is at 23 and the content starts at 24.
    const qsizetype de = documento.Posicao(QStringLiteral(">"), p) + 1;
    const qsizetype ate = documento.Posicao(QStringLiteral("</mdfeProc>"), de);
    if (de > 0 && ate >= de) conteudo = xml.mid(de, ate - de);
  }
  // Ends with ">" and so closes the opening tag it is appended to; both wrappers carry the version
  // of the answer.
  const QString v = QStringLiteral(" versao=\"") + versao + QStringLiteral("\">");
  // When the manifest text has no mdfeProc, conteudo is empty and procMDFe is written without
  // content, followed by the events.
  RetMDFeDFe = QStringLiteral("<MDFeDFe><procMDFe") + v + conteudo + QStringLiteral("</procMDFe><procEventoMDFe") + v +
               eventos + QStringLiteral("</procEventoMDFe></MDFeDFe>");
}

// Carries the answer over to the loaded manifest with the consulted key. It works in stages:
// digest check, status, protocol data, rebuilt XML and then files, and each early return leaves
// the later stages undone. Without a matching manifest nothing happens.
void TMDFeConsulta::AplicarNoManifesto(const TRetConsSitMDFe& r, bool Resultado) {
  Manifesto* m = nullptr;
  for (int i = 0; i < fManifestos.Count() && !m; ++i)
    if (fManifestos[i].NumID() == fMDFeChave) m = &fManifestos[i];
  if (!m) return;
  // The protocol data and the XML are rewritten only when the answer brings a protMDFe and the
  // status is not a cancelled one; otherwise just cStat changes.
  const bool reescrever = !r.XMLprotMDFe.isEmpty() && !TVOZaMDFe::cStatCancelado(cStat);
  TConfiguracoesMDFe& c = ConfiguracoesMDFe();
  const QString proprio = m->MDFe().signature.DigestValue;
  // The check needs the option switched on and a digest on both sides. A mismatch throws before
  // anything in the manifest has been changed.
  if (c.Geral().ValidarDigest && !r.protMDFe.digVal.isEmpty() && !proprio.isEmpty() &&
      proprio.toUpper() != r.protMDFe.digVal.toUpper())
    throw EVOZaMDFeException(QStringLiteral("DigestValue do documento ") + m->NumID() +
                             QStringLiteral(" não confere."));
  // A reference into the manifest itself, so the assignments below take effect there at once.
  TProcMDFe& p = m->MDFe().procMDFe;
  p.cStat = cStat;
  if (!reescrever) return;
  p.tpAmb = TpAmb;
  p.verAplic = verAplic;
  p.chMDFe = r.chMDFe;
  p.dhRecbto = DhRecbto;
  p.nProt = Protocolo;
  p.digVal = r.protMDFe.digVal;
  // Prefers the reason given in the protocol and falls back to the general one when the protocol
  // has none.
  p.xMotivo = r.protMDFe.xMotivo.isEmpty() ? XMotivo : r.protMDFe.xMotivo;
  // The processed document is built around the manifest alone: a text that
  // is already an mdfeProc keeps only its MDFe element.
  QString base = m->XMLOriginal();
  if (base.contains(QLatin1String("<mdfeProc"))) base = m->TextoSoDoMDFe();
  AplicarMDFeProc(*m, base, r.XMLprotMDFe);
  // Has to follow AplicarMDFeProc, because it looks for the mdfeProc element in the manifest's
  // XMLOriginal.
  MontarMDFeDFe(*m);

  TArquivosConfMDFe& a = c.Arquivos();
  // Processado is asked only now, after the status of the answer has gone into the manifest; asked
  // earlier, it would judge the state before the consult.
  if (!Resultado || !a.Salvar || (a.SalvarApenasMDFeProcessados && !m->Processado())) return;
  const TMDFe& d = m->MDFe();
  // The folder follows the emission date with EmissaoPathMDFe and the current date without it, so
  // the same manifest can land in different folders.
  const QString pasta =
      PastaComBarra(a.GetPathMDFe(a.EmissaoPathMDFe ? d.Ide.dhEmi : QDateTime::currentDateTime(), d.Emit.CNPJCPF));
  if (!RetMDFeDFe.isEmpty()) VOZaMDFe().Gravar(fMDFeChave + QStringLiteral("-MDFeDFe.xml"), RetMDFeDFe, pasta, true);
  SalvarMDFe(*m);
}

// Reads the fields and not the reply, so before an answer it shows what Clear and DefinirURL have
// set.
QString TMDFeConsulta::GerarMsgLog() {
  QString t;
  LinhaMsgLog(t, QStringLiteral("Versão Layout"), versao);
  LinhaMsgLog(t, QStringLiteral("Identificador"), fMDFeChave);
  LinhaMsgLog(t, QStringLiteral("Ambiente"), TipoAmbienteToStr(TpAmb));
  LinhaMsgLog(t, QStringLiteral("Versão Aplicativo"), verAplic);
  LinhaMsgLog(t, QStringLiteral("Status Código"), QString::number(cStat));
  LinhaMsgLog(t, QStringLiteral("Status Descrição"), XMotivo);
  LinhaMsgLog(t, QStringLiteral("UF"), CodigoUFToSigla(cUF));
  LinhaMsgLog(t, QStringLiteral("Chave Acesso"), fMDFeChave);
  LinhaMsgLog(t, QStringLiteral("Recebimento"), DataHoraMensagem(DhRecbto));
  LinhaMsgLog(t, QStringLiteral("Protocolo"), Protocolo);
  LinhaMsgLog(t, QStringLiteral("Digest Value"), fprotMDFe->digVal);
  return t;
}

// The exception is left unnamed on purpose of the signature alone: the same fixed text is returned
// for each kind of failure.
QString TMDFeConsulta::GerarMsgErro(const std::exception&) {
  return QStringLiteral("WebService Consulta Situação MDF-e:") + kCRLF +
         QStringLiteral("- Inativo ou Inoperante tente novamente.");
}

// ---- TMDFeConsultaMDFeNaoEnc ----

TMDFeConsultaMDFeNaoEnc::TMDFeConsultaMDFeNaoEnc(TVOZaMDFe& AOwner) : TMDFeWebService(AOwner) {
  TMDFeConsultaMDFeNaoEnc::Clear();
}

// Shares the status stMDFeConsulta with the situation consult; the layout and the file name parts
// tell the two apart. CNPJCPF is not reset in this body.
void TMDFeConsultaMDFeNaoEnc::Clear() {
  TMDFeWebService::Clear();
  FPStatus = stMDFeConsulta;
  FPLayout = LayMDFeConsNaoEnc;
  ArqEnv = QStringLiteral("ped-cons");
  ArqResp = QStringLiteral("cons");
  versao.clear();
  verAplic.clear();
  cStat = 0;
  xMotivo.clear();
  tpAmb = ConfiguracoesMDFe().WebServices().Ambiente;
  cUF = ConfiguracoesMDFe().WebServices().UFCodigo();
  // TratarResposta only appends to this list, so it is this new object that makes a consult start
  // from an empty one.
  fInfMDFe = std::make_unique<TRetInfMDFeCollection>();
}

// Sets the layout and leaves the lookup to the base. There is no access key here from which a
// state could be taken, as TMDFeConsulta does.
void TMDFeConsultaMDFeNaoEnc::DefinirURL() {
  FPLayout = LayMDFeConsNaoEnc;
  TMDFeWebService::DefinirURL();
}

void TMDFeConsultaMDFeNaoEnc::DefinirServicoEAction() {
  Servico = GerarPrefixoServico() + QStringLiteral("MDFeConsNaoEnc");
  SoapAction = Servico + QStringLiteral("/mdfeConsNaoEnc");
}

void TMDFeConsultaMDFeNaoEnc::DefinirDadosMsg() {
  TConsMDFeNaoEnc cons;
  // Taken from the configuration and not from tpAmb, which holds the environment of the last
  // answer once TratarResposta has run.
  cons.tpAmb = ConfiguracoesMDFe().WebServices().Ambiente;
  cons.CNPJCPF = SomenteNumeros(CNPJCPF);
  cons.Versao = VersaoServico;
  // Must stay ahead of the accent setting below, which is meant to have the last word over the
  // general options.
  AjustarOpcoes(cons.Gerador.Opcoes);
  // "NÃO ENCERRADOS" is the service's own text.
  cons.Gerador.Opcoes.RetirarAcentos = false;
  cons.GerarXML();
  DadosMsg = cons.Gerador.ArquivoFormatoXML;
}

// Copies the header fields, then the key and protocol of each manifest listed, since the reader r
// ends with this call. InfMDFe may be null, hence the test before the loop.
bool TMDFeConsultaMDFeNaoEnc::TratarResposta() {
  ExtrairRetorno({QStringLiteral("mdfeConsNaoEncResult")});
  TRetConsMDFeNaoEnc r;
  r.Leitor.Arquivo = RetornoDecodificado();
  r.LerXml();
  versao = r.versao;
  tpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cStat = r.cStat;
  xMotivo = r.xMotivo;
  cUF = r.cUF;
  Msg = xMotivo;
  if (r.InfMDFe)
    for (int i = 0; i < r.InfMDFe->Count(); ++i) {
      TRetInfMDFeCollectionItem& item = fInfMDFe->New();
      item.chMDFe = (*r.InfMDFe)[i].chMDFe;
      item.nProt = (*r.InfMDFe)[i].nProt;
    }
  // Only 111 and 112 count as success. With another status the fields and the list are filled all
  // the same, but the result is false.
  return cStat == 111 || cStat == 112;
}

QString TMDFeConsultaMDFeNaoEnc::GerarMsgLog() {
  QString t;
  LinhaMsgLog(t, QStringLiteral("Versão Layout"), versao);
  LinhaMsgLog(t, QStringLiteral("Ambiente"), TipoAmbienteToStr(tpAmb));
  LinhaMsgLog(t, QStringLiteral("Versão Aplicativo"), verAplic);
  LinhaMsgLog(t, QStringLiteral("Status Código"), QString::number(cStat));
  LinhaMsgLog(t, QStringLiteral("Status Descrição"), xMotivo);
  LinhaMsgLog(t, QStringLiteral("UF"), CodigoUFToSigla(cUF));
  return t;
}

// Returns the same text whatever went wrong, as the exception is not looked at.
QString TMDFeConsultaMDFeNaoEnc::GerarMsgErro(const std::exception&) {
  return QStringLiteral("WebService Consulta MDF-e nao Encerradas:") + kCRLF +
         QStringLiteral("- Inativo ou Inoperante tente novamente.");
}

// ---- TMDFeEnvEvento ----

TMDFeEnvEvento::TMDFeEnvEvento(TVOZaMDFe& AOwner, TEventoMDFe& AEvento) : TMDFeWebService(AOwner), FEvento(AEvento) {
  TMDFeEnvEvento::Clear();
}

// Replaces the parsed answer with an empty one and leaves FEvento and idLote alone, so the batch
// to be sent survives this body.
void TMDFeEnvEvento::Clear() {
  TMDFeWebService::Clear();
  FPStatus = stMDFeEvento;
  FPLayout = LayMDFeEvento;
  ArqEnv = QStringLiteral("ped-eve");
  ArqResp = QStringLiteral("eve");
  cStat = 0;
  xMotivo.clear();
  TpAmb = ConfiguracoesMDFe().WebServices().Ambiente;
  fEventoRetorno = std::make_unique<TRetEventoMDFe>();
}

// The first event decides state, environment and CNPJ/CPF for the whole batch, so events of
// different states or environments do not belong in one batch. An empty batch throws here, before
// element 0 is read.
void TMDFeEnvEvento::DefinirURL() {
  if (FEvento.Evento.Count() == 0)
    throw EVOZaMDFeException(QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote"));
  const TInfEvento& primeiro = FEvento.Evento[0].InfEvento;
  FCNPJCPF = primeiro.CNPJCPF;
  // DefinirDadosMsg writes this value into each event, in place of the event's own tpAmb, so the
  // message agrees with the endpoint chosen.
  TpAmb = primeiro.tpAmb;
  FPLayout = LayMDFeEvento;
  URL.clear();
  LerServico(CodigoUFToSigla(ExtrairUFChave(primeiro.chMDFe)), TpAmb,
             VersaoMDFeToDbl(ConfiguracoesMDFe().Geral().VersaoDF));
}

void TMDFeEnvEvento::DefinirServicoEAction() {
  Servico = GerarPrefixoServico() + QStringLiteral("MDFeRecepcaoEvento");
  SoapAction = Servico + QStringLiteral("/mdfeRecepcaoEvento");
}

// Works on a local batch: copies the events, generates and signs the XML, then validates twice,
// first the whole message and then the event detail by itself. Only the generated Ids go back to
// FEvento.
void TMDFeEnvEvento::DefinirDadosMsg() {
  TEventoMDFe lote;
  lote.idLote = idLote;
  TDetalheEventoMDFe detalhe;
  for (int i = 0; i < FEvento.Evento.Count(); ++i) {
    const TInfEvento& de = FEvento.Evento[i].InfEvento;
    TInfEvento& e = lote.Evento.New().InfEvento;
    e.tpAmb = TpAmb;
    e.CNPJCPF = de.CNPJCPF;
    e.SetcOrgao(de.cOrgao());
    e.chMDFe = de.chMDFe;
    e.dhEvento = de.dhEvento;
    e.tpEvento = de.tpEvento;
    e.nSeqEvento = de.nSeqEvento;
    e.versaoEvento = de.versaoEvento;
    const TDetEvento& dd = de.detEvento;
    TDetEvento& d = e.detEvento;
    // Only the detail fields that belong to the event type are carried over; a value left in
    // FEvento from another type does not get into the XML.
    switch (de.tpEvento) {
      case teCancelamento:
        d.nProt = dd.nProt;
        d.xJust = dd.xJust;
        break;
      case teEncerramento:
        d.nProt = dd.nProt;
        d.dtEnc = dd.dtEnc;
        d.cUF = dd.cUF;
        d.cMun = dd.cMun;
        break;
      case teInclusaoCondutor:
        d.xNome = dd.xNome;
        d.CPF = dd.CPF;
        break;
      case teInclusaoDFe:
        d.nProt = dd.nProt;
        d.cMunCarrega = dd.cMunCarrega;
        d.xMunCarrega = dd.xMunCarrega;
        // Each linked document becomes a new item of the local batch; an empty list simply adds
        // none.
        for (int j = 0; j < dd.infDoc.Count(); ++j) {
          TInfDocCollectionItem& doc = d.infDoc.New();
          doc.cMunDescarga = dd.infDoc[j].cMunDescarga;
          doc.xMunDescarga = dd.infDoc[j].xMunDescarga;
          doc.chNFe = dd.infDoc[j].chNFe;
        }
        break;
      default:
        break;
    }
    detalhe = DetalheDoEventoMDFe(de.tpEvento);
  }
  lote.Versao = VersaoServico;
  AjustarOpcoes(lote.Gerador.Opcoes);
  lote.GerarXML();
  // The signature covers infEvento inside eventoMDFe. The signed text is then read from DadosMsg,
  // both by the validation below and later by MontarProcEvento.
  AssinarMensagem(lote.Gerador.ArquivoFormatoXML, QStringLiteral("eventoMDFe"), QStringLiteral("infEvento"),
                  QStringLiteral("Falha ao assinar o Envio de Evento "));

  TVOZaMDFe& mdfe = VOZaMDFe();
  const double versao = VersaoServico.toDouble();
  QString erro;
  bool valido = mdfe.SSL().Validar(DadosMsg, mdfe.GerarNomeArqSchema(LayMDFeEvento, versao), erro);
  if (valido) {
    // The second schema has the type's own element as its root, for example evCancMDFe, so the
    // detail is cut out of the message and made a document of its own.
    const QString conteudo = LerTagXML(DadosMsg, QStringLiteral("detEvento"));
    QString documento = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    if (detalhe.Elemento.isEmpty()) {
      documento += conteudo;
    } else {
      // Matches the opening tag without attributes. With <evCancMDFe> at position 0 the tag is 12
      // characters long, so the body starts at 12 and ends where the closing tag begins.
      const QString abre = QLatin1Char('<') + detalhe.Elemento + QLatin1Char('>');
      const qsizetype i = conteudo.indexOf(abre);
      const qsizetype f = conteudo.indexOf(QStringLiteral("</") + detalhe.Elemento + QLatin1Char('>'));
      // If either tag is not found the body is empty, and the bare element still goes through
      // validation.
      const QString corpo = i < 0 || f < 0 ? QString() : conteudo.mid(i + abre.size(), f - i - abre.size()).trimmed();
      // The namespace has to be declared again here: once cut out, the element no longer inherits
      // it from the elements around it.
      documento += QLatin1Char('<') + detalhe.Elemento + QStringLiteral(" xmlns=\"") + NamespaceMDFe() +
                   QStringLiteral("\">") + corpo + QStringLiteral("</") + detalhe.Elemento + QLatin1Char('>');
    }
    erro.clear();
    valido = mdfe.SSL().Validar(documento, mdfe.GerarNomeArqSchemaEvento(detalhe.Schema, versao), erro);
  }
  // Covers both validations, with erro holding the text of the one that failed. Msg keeps that
  // text after the exception.
  if (!valido) {
    Msg = erro;
    throw EVOZaMDFeException(QStringLiteral("Falha na validação dos dados do Evento: ") + erro);
  }
  // The Ids come into being while the XML is generated. TratarResposta needs them in FEvento to
  // name the saved files.
  for (int i = 0; i < lote.Evento.Count() && i < FEvento.Evento.Count(); ++i)
    FEvento.Evento[i].InfEvento.Id = lote.Evento[i].InfEvento.Id;
}

// The first event's type picks the folder for the whole batch, and teNaoMapeado stands in when the
// batch is empty. The null date is the same value that GetPathEvento has as its default.
QString TMDFeEnvEvento::PastaEvento(const QString& CNPJCPF) const {
  const TpcnTpEvento tipo = FEvento.Evento.Count() > 0 ? FEvento.Evento[0].InfEvento.tpEvento : teNaoMapeado;
  return PastaComBarra(ConfiguracoesMDFe().Arquivos().GetPathEvento(tipo, CNPJCPF, QDateTime()));
}

// Matches each sent event with an answer by access key and not by position, copies the result into
// the event and builds the processed document, saving it when Salvar is on.
bool TMDFeEnvEvento::TratarResposta() {
  FEvento.idLote = idLote;
  ExtrairRetorno({QStringLiteral("mdfeRecepcaoEventoResult")});
  TRetEventoMDFe& r = *fEventoRetorno;
  r.Leitor.Arquivo = RetornoDecodificado();
  r.LerXml();
  cStat = r.cStat;
  xMotivo = r.xMotivo;
  TpAmb = r.tpAmb;
  Msg = xMotivo;
  // Any other status ends here, before the events are touched: their RetInfEvento stays as it was
  // and no file is written.
  if (cStat != 135 && cStat != 136) return false;

  for (int i = 0; i < FEvento.Evento.Count(); ++i) {
    TInfEventoCollectionItem& item = FEvento.Evento[i];
    const TInfEvento& e = item.InfEvento;
    int j = -1;
    for (int k = 0; k < r.retEvento.Count() && j < 0; ++k)
      if (r.retEvento[k].RetInfEvento.chMDFe == e.chMDFe) j = k;
    // An event for which the answer has no matching key is left unchanged; the others go on.
    if (j < 0) continue;
    TRetInfEvento& resposta = r.retEvento[j].RetInfEvento;
    TRetInfEvento& ri = item.RetInfEvento;
    ri.tpAmb = resposta.tpAmb;
    ri.nProt = resposta.nProt;
    ri.dhRegEvento = resposta.dhRegEvento;
    ri.cStat = resposta.cStat;
    ri.xMotivo = resposta.xMotivo;
    // Two separate positions: i counts in the message sent, j in the answer, and they differ when
    // the answer comes in another order. Built even without saving, because the XML fields below
    // need it.
    const QString proc = MontarProcEvento(i, j);
    if (ConfiguracoesMDFe().Arquivos().Salvar) {
      const QString pasta = PastaEvento(e.CNPJCPF);
      // Only the digits of the Id form the name, so "ID1101..." becomes
      // "1101...-procEventoMDFe.xml".
      const QString nome = SomenteNumeros(e.Id) + QStringLiteral("-procEventoMDFe.xml");
      VOZaMDFe().Gravar(nome, proc, pasta, true);
      resposta.NomeArquivo = pasta + nome;
      ri.NomeArquivo = pasta + nome;
    }
    // The processed event as it was saved: decoding its entities again
    // would break a text holding "&" or "<".
    resposta.XML = proc.toUtf8();
    ri.XML = proc.toUtf8();
  }
  return true;
}

// Puts the processed event together from pieces of the message sent and of the answer received.
// The signed parts are copied as text and not generated anew, since a change in infEvento would no
// longer agree with its signature.
QString TMDFeEnvEvento::MontarProcEvento(int i, int j) {
  const QString versao = VOZaMDFe().LerVersaoDeParams(LayMDFeEvento);
  TLeitor enviado;
  enviado.Arquivo = DadosMsg;
  enviado.Grupo = enviado.Arquivo;
  // rExtrai counts occurrences from 1 while the batch counts from 0, so event 0 is occurrence 1.
  // The four extractions must use the same number, or one event would get another's signature.
  const QString infEvento = enviado.rExtrai(1, QStringLiteral("infEvento"), QString(), i + 1);
  const QString signedInfo = enviado.rExtrai(1, QStringLiteral("SignedInfo"), QString(), i + 1);
  const QString signatureValue = enviado.rExtrai(1, QStringLiteral("SignatureValue"), QString(), i + 1);
  const QString keyInfo = enviado.rExtrai(1, QStringLiteral("KeyInfo"), QString(), i + 1);
  TLeitor resposta;
  resposta.Arquivo = RetWS;
  resposta.Grupo = resposta.Arquivo;
  // Here infEvento is the authority's element, taken from the answer by its own position j.
  const QString retInfEvento = resposta.rExtrai(1, QStringLiteral("infEvento"), QString(), j + 1);
  return QStringLiteral("<procEventoMDFe versao=\"") + versao + QStringLiteral("\" xmlns=\"") + NamespaceMDFe() +
         QStringLiteral("\"><eventoMDFe versao=\"") + versao + QStringLiteral("\">") + infEvento +
         QStringLiteral("<Signature xmlns=\"") + kNamespaceDSigMDFe + QStringLiteral("\">") + signedInfo +
         signatureValue + keyInfo + QStringLiteral("</Signature></eventoMDFe><retEventoMDFe versao=\"") + versao +
         QStringLiteral("\">") + retInfEvento + QStringLiteral("</retEventoMDFe></procEventoMDFe>");
}

// Reads the parsed answer directly. The receipt date comes from the first event answered, and the
// line is left out when there is none.
QString TMDFeEnvEvento::GerarMsgLog() {
  const TRetEventoMDFe& r = *fEventoRetorno;
  QString t;
  LinhaMsgLog(t, QStringLiteral("Versão Layout"), r.versao);
  LinhaMsgLog(t, QStringLiteral("Ambiente"), TipoAmbienteToStr(r.tpAmb));
  LinhaMsgLog(t, QStringLiteral("Versão Aplicativo"), r.verAplic);
  LinhaMsgLog(t, QStringLiteral("Status Código"), QString::number(r.cStat));
  LinhaMsgLog(t, QStringLiteral("Status Descrição"), r.xMotivo);
  if (r.retEvento.Count() > 0)
    LinhaMsgLog(t, QStringLiteral("Recebimento"), DataHoraMensagem(r.retEvento[0].RetInfEvento.dhRegEvento));
  return t;
}
