// VOZaNFeConsulta: the situation query of one access key.
#include "dfe/nfe/VOZaNFeConsulta.h"

#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "dfe/nfe/pcnConsSitNFe.h"
#include "dfe/pcnAuxiliar.h"
#include "dfe/pcnLeitor.h"
#include "voza/base/VOZaUtilMarkup.h"
#include "voza/base/VOZaUtilTexto.h"

// Asks the authority for the situation of one access key and carries the answer over to the loaded
// document with that key. SetNFeChave must come first, because DefinirURL takes the state and
// model from the key and sets the values the message is built from. TratarResposta then reads the
// answer, copies its events, and hands the result to AplicarNaNota. Protocolo, DhRecbto and Msg
// are shared along this path: they describe the cancellation if there is one, otherwise the
// authorisation.
TNFeConsulta::TNFeConsulta(TVOZaNFe& AOwner, TNotasFiscais& ANotasFiscais)
    : TNFeWebService(AOwner), fNotasFiscais(ANotasFiscais) {
  TNFeConsulta::Clear();
}

// Resets the answer and the service data but leaves fNFeChave, so the key outlives a Clear. The
// three result objects are replaced, not emptied: references to the old ones become invalid.
void TNFeConsulta::Clear() {
  TNFeWebService::Clear();
  FPStatus = stNFeConsulta;
  FPLayout = LayNfeConsulta;
  ArqEnv = QStringLiteral("ped-sit");
  ArqResp = QStringLiteral("sit");
  verAplic.clear();
  cStat = 0;
  XMotivo.clear();
  Protocolo.clear();
  DhRecbto = QDateTime();
  versao.clear();
  RetNFeDFe.clear();
  TpAmb = ConfiguracoesNFe().WebServices().Ambiente;
  cUF = ConfiguracoesNFe().WebServices().UFCodigo();
  fprotNFe = std::make_unique<TProcNFe>();
  fretCancNFe = std::make_unique<TRetCancNFe>();
  fprocEventoNFe = std::make_unique<TRetEventoNFeCollection>();
}

// Punctuation and spaces are dropped before the check, so a key typed in groups is accepted and
// stored as digits only. An invalid key raises and leaves the previous one in place. A value equal
// to the stored one returns without a new check.
void TNFeConsulta::SetNFeChave(const QString& AValue) {
  if (AValue == fNFeChave) return;
  const QString digitos = SomenteNumeros(AValue);
  if (!ChaveAcessoValida(digitos))
    throw EVOZaNFeException(QStringLiteral("Chave \"") + AValue + QStringLiteral("\" inválida."));
  fNFeChave = digitos;
}

void TNFeConsulta::DefinirURL() {
  TConfiguracoesNFe& c = ConfiguracoesNFe();
  VersaoServico.clear();
  URL.clear();
  bool ok = false;
  const TpcnModeloDF modelo = StrToModeloDF(ok, ExtrairModeloChave(fNFeChave));
  // The state comes from the key, not from the configuration: a key that begins with 35 is asked
  // of state 35 even when another state is configured.
  cUF = ExtrairUFChave(fNFeChave);
  // With documents loaded, the first one decides the environment, whichever document the key
  // belongs to.
  TpAmb = fNotasFiscais.Count() > 0 ? fNotasFiscais[0].NFe().Ide.tpAmb : c.WebServices().Ambiente;
  LerServico(ModeloDFToPrefixo(modelo), ParteUF(CodigoUFToSigla(cUF)), TpAmb, VersaoDFToDbl(c.Geral().VersaoDF));
}

void TNFeConsulta::DefinirServicoEAction() {
  TConfiguracoesNFe& c = ConfiguracoesNFe();
  const QString prefixo = GerarPrefixoServico();
  // Before 4.00 the action is the service name alone, with no operation after it. State 29 uses
  // the unnumbered service, but only for 3.10, model 55 and normal emission.
  if (c.Geral().VersaoDF < ve400) {
    if (c.WebServices().UFCodigo() == 29 && c.Geral().ModeloDF == moNFe && c.Geral().VersaoDF == ve310 &&
        c.Geral().FormaEmissao == teNormal)
      Servico = prefixo + QStringLiteral("NfeConsulta");
    else
      Servico = prefixo + QStringLiteral("NfeConsulta2");
    SoapAction = Servico;
    return;
  }
  // Names already set are kept; these defaults only fill the gaps.
  if (Servico.isEmpty()) Servico = prefixo + QStringLiteral("NFeConsultaProtocolo4");
  if (SoapAction.isEmpty()) SoapAction = Servico + QStringLiteral("/nfeConsultaNF");
}

// TpAmb and VersaoServico are set on the way through DefinirURL, so that has to run before this.
void TNFeConsulta::DefinirDadosMsg() {
  TConsSitNFe cons;
  cons.tpAmb = TpAmb;
  cons.chNFe = fNFeChave;
  cons.Versao = VersaoServico;
  AjustarOpcoes(cons.Gerador.Opcoes);
  cons.GerarXML();
  DadosMsg = cons.Gerador.ArquivoFormatoXML;
}

void TNFeConsulta::DefinirParamsIntegrador() {
  TNFeWebService::DefinirParamsIntegrador();
  TVOZaIntegrador* integ = VOZaNFe().Integrador();
  if (!integ) return;
  TConfiguracoesNFe& c = ConfiguracoesNFe();
  DefinirParametroIntegrador(QStringLiteral("versaoDados"), VersaoDFToStr(c.Geral().VersaoDF));
  integ->SetNomeMetodo(QStringLiteral("NfeConsulta2Soap12"), c.WebServices().Ambiente == taHomologacao);
}

// Holds the key's state while the request is built; TratarResposta later replaces cUF with the one
// in the answer.
QString TNFeConsulta::GerarUFSoap() {
  return QStringLiteral("<cUF>") + QString::number(cUF) + QStringLiteral("</cUF>");
}

bool TNFeConsulta::TratarResposta() {
  ExtrairRetorno({QStringLiteral("NfeConsultaNF2Result"), QStringLiteral("NfeConsultaNFResult"),
                  QStringLiteral("nfeResultMsg")});
  TRetConsSitNFe r;
  r.Leitor.Arquivo = RetornoDecodificado();
  r.LerXml();
  versao = r.versao;
  TpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cStat = r.cStat;
  XMotivo = r.xMotivo;
  cUF = r.cUF;
  Msg = XMotivo;

  // Guards the protocol data: once set, the authorisation further down cannot overwrite the
  // number, date and reason of the cancellation.
  bool cancelado = false;
  if (r.retCancNFe.cStat > 0) {
    *fretCancNFe = r.retCancNFe;
    cancelado = true;
    Protocolo = r.retCancNFe.nProt;
    DhRecbto = r.retCancNFe.dhRecbto;
  }
  fprotNFe->Assign(r.protNFe);
  // Runs after the retCancNFe block, so a cancellation event takes precedence over it, and before
  // the authorisation test, which needs the final value of cancelado.
  LerEventos(r, cancelado);
  if (!cancelado && !r.protNFe.nProt.isEmpty()) {
    Protocolo = r.protNFe.nProt;
    DhRecbto = r.protNFe.dhRecbto;
    Msg = r.protNFe.xMotivo;
  }
  const bool resultado = TVOZaNFe::CstatProcessado(r.cStat) || TVOZaNFe::CstatCancelada(r.cStat);
  AplicarNaNota(r, resultado);
  return resultado;
}

// Copies the events field by field, because Retorno is local to TratarResposta and the results
// must outlast it. Cancelado is only ever raised here, never lowered, so a cancellation found by
// the caller stands.
void TNFeConsulta::LerEventos(const TRetConsSitNFe& Retorno, bool& Cancelado) {
  if (Retorno.procEventoNFe.Count() == 0) return;
  fprocEventoNFe->Clear();
  for (int i = 0; i < Retorno.procEventoNFe.Count(); ++i) {
    const TRetEventoNFe& de = Retorno.procEventoNFe.Items(i).RetEventoNFe;
    TRetEventoNFe& para = fprocEventoNFe->New().RetEventoNFe;
    para.idLote = de.idLote;
    para.tpAmb = de.tpAmb;
    para.verAplic = de.verAplic;
    para.cOrgao = de.cOrgao;
    para.cStat = de.cStat;
    para.xMotivo = de.xMotivo;
    para.XML = de.XML;
    const pcnEventoNFe::TInfEvento& e = de.InfEvento;
    pcnEventoNFe::TInfEvento& pe = para.InfEvento;
    pe.id = e.id;
    pe.tpAmb = e.tpAmb;
    pe.CNPJ = e.CNPJ;
    pe.chNFe = e.chNFe;
    pe.dhEvento = e.dhEvento;
    pe.tpEvento = e.tpEvento;
    pe.nSeqEvento = e.nSeqEvento;
    pe.versaoEvento = e.versaoEvento;
    pe.detEvento.xCorrecao = e.detEvento.xCorrecao;
    pe.detEvento.SetxCondUso(e.detEvento.xCondUso());
    pe.detEvento.nProt = e.detEvento.nProt;
    pe.detEvento.xJust = e.detEvento.xJust;
    for (int j = 0; j < de.retEvento.Count(); ++j) {
      const pcnEventoNFe::TRetInfEvento& r = de.retEvento[j].RetInfEvento;
      pcnEventoNFe::TRetInfEvento& pr = para.retEvento.New().RetInfEvento;
      pr.Id = r.Id;
      pr.tpAmb = r.tpAmb;
      pr.verAplic = r.verAplic;
      pr.cOrgao = r.cOrgao;
      pr.cStat = r.cStat;
      pr.xMotivo = r.xMotivo;
      pr.chNFe = r.chNFe;
      pr.tpEvento = r.tpEvento;
      pr.xEvento = r.xEvento;
      pr.nSeqEvento = r.nSeqEvento;
      pr.CNPJDest = r.CNPJDest;
      pr.emailDest = r.emailDest;
      pr.dhRegEvento = r.dhRegEvento;
      pr.nProt = r.nProt;
      pr.XML = r.XML;
      // Both kinds of cancellation count. If several are present, the last one read supplies the
      // protocol, date and reason.
      if (r.tpEvento == teCancelamento || r.tpEvento == teCancSubst) {
        Cancelado = true;
        Protocolo = r.nProt;
        DhRecbto = r.dhRegEvento;
        Msg = r.xMotivo;
      }
    }
  }
}

// Joins the document and its events in one NFeDFe text, cut from the raw answer and not from the
// parsed objects. RetNFeDFe stays empty when the answer has no event, and the caller uses that to
// decide whether to save it.
void TNFeConsulta::MontarNFeDFe(NotaFiscal& Nota) {
  RetNFeDFe.clear();
  const TBuscaMascarada resposta(RetWS);
  const qsizetype inicio = resposta.Posicao(QStringLiteral("<procEventoNFe"));
  if (inicio < 0) return;
  const qsizetype fim = resposta.Posicao(QStringLiteral("</retConsSitNFe"), inicio);
  const QString eventos = fim < 0 ? RetWS.mid(inicio) : RetWS.mid(inicio, fim - inicio);
  // What the document's nfeProc holds, between its opening and its end tag.
  const QString xml = Nota.XMLOriginal();
  const TBuscaMascarada documento(xml);
  QString conteudo;
  const qsizetype p = documento.Posicao(QStringLiteral("<nfeProc"));
  if (p >= 0) {
    // In "<nfeProc a>X</nfeProc>" the bracket is at 10, so de is 11 and ate 12, and "X" is taken.
    // A missing bracket gives -1 + 1 = 0, which the de > 0 test turns away.
    const qsizetype de = documento.Posicao(QStringLiteral(">"), p) + 1;
    const qsizetype ate = documento.Posicao(QStringLiteral("</nfeProc>"), de);
    if (de > 0 && ate >= de) conteudo = xml.mid(de, ate - de);
  }
  const QString v = QStringLiteral(" versao=\"") + versao + QStringLiteral("\">");
  RetNFeDFe = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFeDFe><procNFe") + v + conteudo +
              QStringLiteral("</procNFe><procEventoNFe") + v + eventos + QStringLiteral("</procEventoNFe></NFeDFe>");
}

void TNFeConsulta::AplicarNaNota(const TRetConsSitNFe& r, bool Resultado) {
  NotaFiscal* nota = nullptr;
  for (int i = 0; i < fNotasFiscais.Count() && !nota; ++i)
    if (fNotasFiscais[i].NumID() == fNFeChave) nota = &fNotasFiscais[i];
  // A status neither processed nor cancelled (217: not found) leaves the document as it is.
  if (!nota || !Resultado) return;
  TConfiguracoesNFe& c = ConfiguracoesNFe();
  const bool cancelada = TVOZaNFe::CstatCancelada(r.cStat);
  // Three steps decide whether the protocol is rewritten. For a cancelled document with
  // AtualizarXMLCancelado off, protocol text in the answer gives true, the next line false, and
  // the last one true again if the protocol's own status counts as processed.
  bool atualizar = !r.XMLprotNFe.isEmpty();
  if (cancelada && !c.Geral().AtualizarXMLCancelado) atualizar = false;
  if (!atualizar && TVOZaNFe::CstatProcessado(r.protNFe.cStat)) atualizar = true;

  ConferirDigest(*nota, r.protNFe.digVal, true);
  TProcNFe& p = nota->NFe().procNFe;
  // Stands as the final status only when atualizar is false; both branches below set it again.
  p.cStat = r.cStat;
  if (atualizar) {
    if (cancelada && c.Geral().AtualizarXMLCancelado) {
      p.tpAmb = r.tpAmb;
      p.verAplic = r.verAplic;
      p.chNFe = r.chNfe;
      p.cStat = r.cStat;
      p.xMotivo = r.xMotivo;
      // DhRecbto and Protocolo were set by TratarResposta and belong to the cancellation here, so
      // the document records that protocol instead of its authorisation.
      p.dhRecbto = DhRecbto;
      p.nProt = Protocolo;
      p.digVal = r.protNFe.digVal;
      p.Versao = r.protNFe.Versao;
      nota->GerarXML();
    } else {
      p.tpAmb = r.protNFe.tpAmb;
      p.verAplic = r.protNFe.verAplic;
      p.chNFe = r.protNFe.chNFe;
      p.dhRecbto = r.protNFe.dhRecbto;
      p.nProt = r.protNFe.nProt;
      p.digVal = r.protNFe.digVal;
      p.cStat = r.protNFe.cStat;
      p.xMotivo = r.protNFe.xMotivo;
      p.Versao = r.protNFe.Versao;
      AplicarNFeProc(*nota, r.XMLprotNFe, r.protNFe.Versao.isEmpty() ? VersaoServico : r.protNFe.Versao);
    }
  }
  // Placed after both branches so that it reads XMLOriginal() as they leave it.
  MontarNFeDFe(*nota);

  if (!c.Arquivos().Salvar || !atualizar) return;
  TArquivosConfNFe& a = c.Arquivos();
  const TNFe& d = nota->NFe();
  // The folder follows the issue date when EmissaoPathNFe is on, otherwise today's date.
  const QString pasta = PastaComBarra(
      a.GetPathNFe(a.EmissaoPathNFe ? d.Ide.dEmi : QDateTime::currentDateTime(), d.Emit.CNPJCPF, d.Ide.modelo));
  if (!RetNFeDFe.isEmpty()) VOZaNFe().Gravar(fNFeChave + QStringLiteral("-NFeDFe.xml"), RetNFeDFe, pasta, true);
  SalvarNFe(*nota, true);
}

// Reads the members TratarResposta filled, since the parsed answer no longer exists by then.
QString TNFeConsulta::GerarMsgLog() {
  QString t;
  auto linha = [&t](const QString& rotulo, const QString& valor) {
    t += rotulo + QStringLiteral(": ") + valor + QStringLiteral(" ") + kCRLF;
  };
  linha(QStringLiteral("Versão Layout"), versao);
  linha(QStringLiteral("Identificador"), fNFeChave);
  linha(QStringLiteral("Ambiente"), TipoAmbienteToStr(TpAmb));
  linha(QStringLiteral("Versão Aplicativo"), verAplic);
  linha(QStringLiteral("Status Código"), QString::number(cStat));
  linha(QStringLiteral("Status Descrição"), XMotivo);
  linha(QStringLiteral("UF"), CodigoUFToSigla(cUF));
  linha(QStringLiteral("Chave Acesso"), fNFeChave);
  linha(QStringLiteral("Recebimento"), DataHoraMensagem(DhRecbto));
  linha(QStringLiteral("Protocolo"), Protocolo);
  linha(QStringLiteral("Digest Value"), fprotNFe->digVal);
  return t;
}
