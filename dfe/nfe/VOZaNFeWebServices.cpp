// VOZaNFeWebServices: the NF-e request base and the service holder with
// the batch authorisation.
#include "dfe/nfe/VOZaNFeWebServices.h"

#include "dfe/nfe/VOZaNFeAdministrarCSC.h"
#include "dfe/nfe/VOZaNFeConsulta.h"
#include "dfe/nfe/VOZaNFeEnvEvento.h"
#include "dfe/nfe/VOZaNFeConsultaCadastro.h"
#include "dfe/nfe/VOZaNFeDistribuicaoDFe.h"
#include "dfe/nfe/VOZaNFeEnvioWebService.h"
#include "dfe/nfe/VOZaNFeInutilizacao.h"
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "dfe/nfe/VOZaNFeRecepcao.h"
#include "dfe/nfe/VOZaNFeRetRecepcao.h"
#include "dfe/nfe/VOZaNFeStatusServico.h"
#include "dfe/nfe/pcnProcNFe.h"
#include "dfe/pcnAuxiliar.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilMarkup.h"
#include "voza/base/VOZaUtilTexto.h"

#include <curl/curl.h>
#include <vector>
#include <QtCore/QFileInfo>

// ---- TNFeWebService ----

namespace {

// The transport's codes of a send that ended before any byte of the request
// left this computer: the name or the proxy not found, the connection
// refused, the TLS session not made (the server's certificate refused, or
// this one's).
bool EnvioNaoComecou(int codigo) {
  // Codes not listed, a timeout for one, count as a request that may have arrived. Add a code only
  // if it cannot occur after request bytes have left: EnviarDados and Envia rely on this to decide
  // that documents need no query by key.
  switch (codigo) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_PEER_FAILED_VERIFICATION:
      return true;
    default:
      return false;
  }
}

}  // namespace

TNFeWebService::TNFeWebService(TVOZaNFe& AOwner) : TDFeWebService(AOwner), fVOZaNFe(AOwner) {
  FPLayout = LayNfeStatusServico;
}

// Derived services call this before setting their own FPStatus, which is reset here. AoPostar is
// not touched, so whoever sets it must also remove it.
void TNFeWebService::Clear() {
  TDFeWebService::Clear();
  FPStatus = stIdle;
  fSemResposta = false;
  fPostado = false;
  fChavesForaDoLote.clear();
  fVOZaNFe.SSL().SetUseCertificateHTTP(true);
}

void TNFeWebService::InicializarServico() {
  TDFeWebService::InicializarServico();
  // SSL type and header are saved for FinalizarServico to put back. The header must be copied
  // before the 4.00 branch empties it, or the empty text would be what is restored.
  FOldSSLType = fVOZaNFe.SSL().SSLType();
  FOldHeaderElement = HeaderElement;
  if (ConfiguracoesNFe().Geral().VersaoDF == ve400) HeaderElement.clear();
  fVOZaNFe.SetStatus(FPStatus);
}

QString TNFeWebService::ParteUF(const QString& SiglaUF) const {
  switch (ConfiguracoesNFe().Geral().FormaEmissao) {
    case teSVCAN: return QStringLiteral("SVC-AN");
    case teSVCRS: return QStringLiteral("SVC-RS");
    default: return SiglaUF;
  }
}

void TNFeWebService::LerServico(const QString& ModeloDFe, const QString& UF, TpcnTipoAmbiente Ambiente,
                                double VersaoBase) {
  // The service objects are reused, and a DefinirServicoEAction may keep names that are not empty,
  // so leftovers of an earlier request have to go before the table is read.
  VersaoServico.clear();
  URL.clear();
  Servico.clear();
  SoapAction.clear();
  // This goes in as the version wanted and comes back as the version found; two decimals turn 4
  // into "4.00".
  double versao = VersaoBase;
  fVOZaNFe.TVOZaDFe::LerServicoDeParams(ModeloDFe, UF, Ambiente, LayOutToServico(FPLayout), versao, URL, Servico,
                                        SoapAction);
  VersaoServico = QString::number(versao, 'f', 2);
}

void TNFeWebService::DefinirURL() {
  TConfiguracoesNFe& c = ConfiguracoesNFe();
  LerServico(ModeloDFToPrefixo(c.Geral().ModeloDF), ParteUF(c.WebServices().UF()), c.WebServices().Ambiente,
             VersaoDFToDbl(c.Geral().VersaoDF));
}

void TNFeWebService::DefinirParamsIntegrador() {
  TDFeWebService::DefinirParamsIntegrador();
  if (TVOZaIntegrador* integ = fVOZaNFe.Integrador())
    integ->NomeComponente = ModeloDFToPrefixo(ConfiguracoesNFe().Geral().ModeloDF).toUpper();
}

void TNFeWebService::EnviarDados() {
  // An NF-e never goes through the integrator: it is unlinked for the send.
  QPointer<TVOZaIntegrador> integrador = fVOZaNFe.Integrador();
  const bool desligar = integrador && ConfiguracoesNFe().Geral().ModeloDF == moNFe;
  // The destructor relinks the integrator on every way out, including an exception from the send.
  struct TReligar {
    TVOZaNFe& c;
    QPointer<TVOZaIntegrador> i;
    bool ativo;
    ~TReligar() {
      if (ativo) c.SetIntegrador(i.data());
    }
  } religar{fVOZaNFe, integrador, desligar};
  if (desligar) fVOZaNFe.SetIntegrador(nullptr);
  // Set before the callback and the transport run, so any failure from here on counts as posted
  // until the handler below proves otherwise.
  fPostado = true;
  if (AoPostar) AoPostar();
  try {
    TDFeWebService::EnviarDados();
  } catch (...) {
    // A send that never reached the server (no connection, no TLS session)
    // sent nothing: that is no lost answer.
    if (EnvioNaoComecou(InternalErrorCode))
      fPostado = false;
    else
      fSemResposta = true;
    throw;
  }
}

// Counterpart of InicializarServico: it restores the saved values, so it relies on that method
// having run first for the same request.
void TNFeWebService::FinalizarServico() {
  fVOZaNFe.SSL().SetSSLType(FOldSSLType);
  HeaderElement = FOldHeaderElement;
  fVOZaNFe.SetStatus(stIdle);
}

QString TNFeWebService::GerarVersaoDadosSoap() {
  // Used only when no version has been stored yet; the value is kept for later uses in the same
  // request.
  if (VersaoServico.isEmpty()) VersaoServico = fVOZaNFe.LerVersaoDeParams(FPLayout);
  return QStringLiteral("<versaoDados>") + VersaoServico + QStringLiteral("</versaoDados>");
}

void TNFeWebService::VerificarRetornoWS() {
  // The flag is set before the base check, since that check raises on an empty body and nothing
  // after it would run.
  if (RetWS.isEmpty()) fSemResposta = true;
  TDFeWebService::VerificarRetornoWS();
}

void TNFeWebService::ExtrairRetorno(const QStringList& Elementos) {
  // An answer cut short or with a broken tag is no answer: what it seems to
  // say cannot be trusted.
  QString erro;
  // An empty answer passes this test and is caught by VerificarRetornoWS instead. Answers through
  // the integrator are not checked for form here.
  if (!UsaIntegrador() && !RetornoWS.isEmpty() && !XMLBemFormado(RetornoWS.toUtf8(), erro)) {
    // Must precede the throw: Envia reads the flag in its handler to tell an unreadable answer
    // from a refusal.
    fSemResposta = true;
    FazerLog(QStringLiteral("Resposta malformada de ") + ClassName() + QStringLiteral(": ") + erro, false);
    throw EVOZaNFeException(QStringLiteral("A resposta da SEFAZ está malformada ou incompleta e não pôde ser lida."));
  }
  RetWS = LerTagXMLLista(Elementos, RetornoWS);
  VerificarRetornoWS();
}

QString TNFeWebService::RetornoDecodificado() const { return ConverterEntidadesHTML(RetWS.toUtf8(), true, true); }

void TNFeWebService::ConferirDigest(NotaFiscal& Nota, const QString& digVal, bool IgnorarCaixa) {
  // No digest in the answer means nothing to compare, and the document passes.
  if (!ConfiguracoesNFe().Geral().ValidarDigest || digVal.isEmpty()) return;
  const QString proprio = Nota.NFe().signature.DigestValue;
  // IgnorarCaixa relaxes two things: letter case, and a document without a digest of its own.
  // Against "ABC=" from the authority, an own "abC=" or an empty one passes with it and raises
  // without it.
  if (IgnorarCaixa && proprio.isEmpty()) return;
  if (proprio.compare(digVal, IgnorarCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0) return;
  throw EVOZaNFeException(QStringLiteral("DigestValue do documento ") + Nota.NumID() +
                          QStringLiteral(" não confere."));
}

void TNFeWebService::AplicarNFeProc(NotaFiscal& Nota, const QString& XMLprot, const QString& Versao) {
  TProcNFe proc;
  // The signed text is embedded inside nfeProc, and an XML declaration may stand only at the very
  // start of a document, so it is removed first.
  proc.XML_NFe = RemoverDeclaracaoXML(Nota.XMLAssinado());
  proc.XML_prot = XMLprot;
  proc.Versao = Versao;
  AjustarOpcoes(proc.Gerador.Opcoes);
  // Raising here leaves the document with the XML it had, because SetXMLProcessado has not run
  // yet.
  if (!proc.GerarXML())
    throw EVOZaNFeException(QStringLiteral("Não foi possível montar o XML autorizado (nfeProc) da nota ") +
                            Nota.NumID() + QStringLiteral(": ") + proc.Gerador.ListaDeAlertas.join(kCRLF));
  Nota.SetXMLProcessado(proc.Gerador.ArquivoFormatoXML);
}

void TNFeWebService::SalvarNFe(NotaFiscal& Nota, bool Forcar) {
  TArquivosConfNFe& a = ConfiguracoesNFe().Arquivos();
  // Forcar skips both settings. Without it Salvar must be on, and a document not yet processed is
  // saved only if SalvarApenasNFeProcessadas is off.
  if (!Forcar && !(a.Salvar && (!a.SalvarApenasNFeProcessadas || Nota.Processada()))) return;
  QString gravado;
  if (!Nota.NomeArq.isEmpty() && QFileInfo::exists(Nota.NomeArq)) {
    fVOZaNFe.Gravar(Nota.NomeArq, Nota.XMLOriginal());
    gravado = Nota.NomeArq;
  }
  // A document loaded from one folder whose default name lies in another is written twice, once to
  // each. The second write is skipped when both names are the same text.
  if (gravado.isEmpty() || Nota.CalcularNomeArquivoCompleto() != gravado) Nota.GravarXML();
}

// ---- TWebServices ----

TWebServices::TWebServices(TVOZaNFe& AOwner)
    : fVOZaNFe(AOwner),
      fStatusServico(std::make_unique<TNFeStatusServico>(AOwner)),
      fEnviar(std::make_unique<TNFeRecepcao>(AOwner, AOwner.NotasFiscais())),
      fRetorno(std::make_unique<TNFeRetRecepcao>(AOwner, AOwner.NotasFiscais())),
      fRecibo(std::make_unique<TNFeRecibo>(AOwner, AOwner.NotasFiscais())),
      fConsulta(std::make_unique<TNFeConsulta>(AOwner, AOwner.NotasFiscais())),
      fEnvEvento(std::make_unique<TNFeEnvEvento>(AOwner, AOwner.EventoNFe())),
      fInutilizacao(std::make_unique<TNFeInutilizacao>(AOwner)),
      fConsultaCadastro(std::make_unique<TNFeConsultaCadastro>(AOwner)),
      fAdministrarCSCNFCe(std::make_unique<TAdministrarCSCNFCe>(AOwner)),
      fDistribuicaoDFe(std::make_unique<TDistribuicaoDFe>(AOwner)),
      fEnvioWebService(std::make_unique<TNFeEnvioWebService>(AOwner)) {}

// The services are released in the order they were declared; left to the language, the members
// would go in reverse.
TWebServices::~TWebServices() {
  fStatusServico.reset();
  fEnviar.reset();
  fRetorno.reset();
  fRecibo.reset();
  fConsulta.reset();
  fEnvEvento.reset();
  fInutilizacao.reset();
  fConsultaCadastro.reset();
  fAdministrarCSCNFCe.reset();
  fDistribuicaoDFe.reset();
  fEnvioWebService.reset();
}

void TWebServices::Inutiliza(const QString& ACNPJ, const QString& AJustificativa, int Ano, int Modelo, int Serie,
                             int NumeroInicial, int NumeroFinal) {
  // Only digits are checked and sent on: "12.345.678/0001-95" becomes "12345678000195". The check
  // comes before any field is set, so a bad number leaves the service object as it was.
  const QString digitos = SomenteNumeros(ACNPJ);
  if (!CNPJouCPFValido(digitos))
    throw EVOZaNFeException(QStringLiteral("CNPJ: ") + digitos + QStringLiteral(", inválido."));
  TNFeInutilizacao& inu = *fInutilizacao;
  inu.CNPJ = digitos;
  inu.Modelo = Modelo;
  inu.Serie = Serie;
  inu.Ano = Ano;
  inu.NumeroInicial = NumeroInicial;
  inu.NumeroFinal = NumeroFinal;
  inu.SetJustificativa(AJustificativa);
  if (!inu.Executar()) fVOZaNFe.GerarException(inu.Msg);
}

// Only the two services of the batch send are reset; the others keep the fields of their last
// request.
void TWebServices::LimparEnvio() {
  fEnviar->Clear();
  fRetorno->Clear();
}

bool TWebServices::Envia(int ALote, bool ASincrono, bool AZipado) {
  return Envia(QString::number(ALote), ASincrono, AZipado);
}

bool TWebServices::Envia(const QString& ALote, bool ASincrono, bool AZipado) {
  // Clearing first means that a cStat of 0 further down can only be read as no status in this
  // call, not as a leftover of the previous batch.
  LimparEnvio();
  // Documents whose last send had no answer are asked for first; those the
  // authority already holds are not sent again.
  if (!ConsultarSemResposta()) return true;

  TNFeRecepcao& envio = *fEnviar;
  envio.Lote = ALote;
  envio.Sincrono = ASincrono;
  envio.Zipado = AZipado;
  // From the post on, the documents may be at the authority.
  envio.AoPostar = [this] { MarcarSemResposta(true); };
  // The send object outlives this call and can be run directly through Enviar(). Without this
  // guard the callback would stay on it and mark documents during such a run.
  struct TSoltar {
    TNFeRecepcao& e;
    ~TSoltar() { e.AoPostar = nullptr; }
  } soltar{envio};
  TNotasFiscais& notas = fVOZaNFe.NotasFiscais();
  // Taken before the callback can change the marks. A document answered with 217 is still marked
  // here; if the connection is then refused, it must return to marked and not simply be cleared.
  std::vector<bool> semRespostaAntes;
  for (int i = 0; i < notas.Count(); ++i) semRespostaAntes.push_back(notas[i].EnvioSemResposta);
  bool ok = false;
  try {
    ok = envio.Executar();
  } catch (const std::exception& e) {
    // Nothing left this computer (no connection): the documents are as
    // they were before the send.
    if (!envio.Postado()) {
      for (int i = 0; i < notas.Count() && size_t(i) < semRespostaAntes.size(); ++i)
        notas[i].EnvioSemResposta = semRespostaAntes[size_t(i)];
      // A failure before the post that is not one of the connection codes, such as one while
      // preparing the message, goes up unchanged.
      if (!EnvioNaoComecou(envio.InternalErrorCode)) throw;
      // No connection: said in Portuguese, the transport's detail after it.
      // A server whose certificate was refused was reached: the transport's
      // own words say why (the chain not trusted, this computer's clock)
      // and what to check.
      const QString texto =
          envio.InternalErrorCode == CURLE_PEER_FAILED_VERIFICATION
              ? MensagemDe(e).trimmed() + kCRLF + QStringLiteral("(%1)").arg(envio.ClassName())
              : QStringLiteral("Sem conexão com a SEFAZ (%1): nada foi enviado. Confira a conexão com a "
                               "Internet e tente novamente.")
                        .arg(envio.ClassName()) +
                    kCRLF + MensagemDe(e).trimmed();
      // The handler's reply is not looked at: the exception follows in either case.
      bool tratado = false;
      fVOZaNFe.FazerLog(QStringLiteral("ERRO: ") + texto, tratado);
      throw EVOZaNFeException(texto);
    }
    // FalhaSemResposta does not return, so the lines below run only for an answer that was read.
    if (envio.SemResposta() || (envio.Postado() && !envio.RespostaLegivel())) FalhaSemResposta(envio, MensagemDe(e));
    // The authority's answer was read (a digest that is not the document's,
    // say): it has spoken on these documents.
    if (envio.Postado()) MarcarSemResposta(false);
    throw;
  }
  // An answer of which nothing could be read is no answer.
  if (!ok && (envio.SemResposta() || !envio.RespostaLegivel()))
    FalhaSemResposta(envio, envio.Msg.trimmed().isEmpty()
                                ? QStringLiteral("A resposta da SEFAZ não pôde ser lida (XML malformado ou incompleto).")
                                : envio.Msg);
  // Tested before ok, so a protocol for a foreign key fails the batch even when Executar reported
  // success.
  if (!envio.ChavesForaDoLote().isEmpty()) return FalhaChavesForaDoLote(envio);
  if (!ok) {
    // A readable refusal: the authority has spoken on these documents.
    MarcarSemResposta(false);
    // A duplicate may mean that an earlier send was authorised. The keys are asked before the
    // refusal is raised, and the batch succeeds if all of them turn out processed.
    if (ASincrono && envio.cStat == 204 && ConsultarDuplicidade()) return true;
    fVOZaNFe.GerarException(envio.Msg);
    return false;
  }
  DesmarcarComProtocolo();

  // A synchronous send joins the polling only when answered with 103 and a receipt; otherwise its
  // protocols came with the answer and the work ends here.
  if (!ASincrono || (!envio.Recibo().trimmed().isEmpty() && envio.cStat == 103)) {
    // Received: every document waits for its protocol under the receipt.
    MarcarSemResposta(true);
    TNFeRetRecepcao& retorno = *fRetorno;
    retorno.Recibo = envio.Recibo();
    try {
      ok = retorno.Executar();
    } catch (const std::exception& e) {
      if (retorno.SemResposta() || retorno.cStat == 0) FalhaSemResposta(retorno, MensagemDe(e));
      DesmarcarComProtocolo();
      throw;
    }
    // A batch still at 105 after the last query is treated like a lost answer: its outcome is
    // open, so the documents stay marked and the next Envia asks by key.
    if (!ok && (retorno.SemResposta() || retorno.cStat == 105 || retorno.cStat == 0))
      FalhaSemResposta(retorno, retorno.Msg);
    // Runs before the foreign-key report, which names the documents still marked; those that got a
    // status of their own must be out of that list.
    DesmarcarComProtocolo();
    if (!retorno.ChavesForaDoLote().isEmpty()) return FalhaChavesForaDoLote(retorno);
    if (!ok) {
      fVOZaNFe.GerarException(retorno.Msg);
      return false;
    }
  }
  return true;
}

// The two directions differ: true touches only unconfirmed documents, while false clears the mark
// on all of them, confirmed ones included.
void TWebServices::MarcarSemResposta(bool Marcar) {
  TNotasFiscais& notas = fVOZaNFe.NotasFiscais();
  for (int i = 0; i < notas.Count(); ++i)
    if (!Marcar || !notas[i].Confirmada()) notas[i].EnvioSemResposta = Marcar;
}

void TWebServices::DesmarcarComProtocolo() {
  TNotasFiscais& notas = fVOZaNFe.NotasFiscais();
  // A rejection counts as well as a confirmation: any status above 0 held by the document means it
  // was answered. One still at 0 keeps its mark.
  for (int i = 0; i < notas.Count(); ++i)
    if (notas[i].Confirmada() || notas[i].cStat() > 0) notas[i].EnvioSemResposta = false;
}

bool TWebServices::FalhaChavesForaDoLote(const TNFeWebService& Servico) {
  TNotasFiscais& notas = fVOZaNFe.NotasFiscais();
  QStringList semProtocolo;
  for (int i = 0; i < notas.Count(); ++i)
    if (notas[i].EnvioSemResposta) semProtocolo << notas[i].NumID();
  // Both texts go into one arg call, which replaces %1 and %2 in a single pass, so a percent sign
  // inside a key list is not taken for a placeholder. With no document marked, the second sentence
  // is left out.
  fVOZaNFe.GerarException(
      QStringLiteral("A SEFAZ respondeu com o protocolo da chave %1, que não pertence a este lote. %2")
          .arg(Servico.ChavesForaDoLote().join(QStringLiteral(", ")),
               semProtocolo.isEmpty()
                   ? QString()
                   : QStringLiteral("A nota %1 ficou sem protocolo e será consultada pela chave antes de um novo "
                                    "envio.")
                         .arg(semProtocolo.join(QStringLiteral(", ")))));
  return false;
}

// A query can end without answer by exception or by a false result, and both go to
// FalhaSemResposta. A false result with a readable answer is no error here: the caller judges the
// cStat. The flag is false before a send, when unsent documents must not be marked, and true after
// a 204, when Envia has just cleared the marks and they are needed again.
int TWebServices::SituacaoDaChave(const QString& Chave, bool MarcarSemResposta) {
  TNFeConsulta& consulta = *fConsulta;
  consulta.SetNFeChave(Chave);
  bool ok = false;
  try {
    ok = consulta.Executar();
  } catch (const std::exception& e) {
    if (consulta.SemResposta()) FalhaSemResposta(consulta, MensagemDe(e), MarcarSemResposta);
    throw;
  }
  if (!ok && consulta.SemResposta()) FalhaSemResposta(consulta, consulta.Msg, MarcarSemResposta);
  return consulta.cStat;
}

bool TWebServices::ConsultarSemResposta() {
  TNotasFiscais& notas = fVOZaNFe.NotasFiscais();
  bool restam = false;
  // Take three documents: one marked and found processed, one marked and answered 217, one never
  // sent. The first loses its mark and is skipped, the second keeps it and the third has none; the
  // last two make restam true, so the send goes on. If nothing unprocessed remains, or the list is
  // empty, the result is false and Envia ends without posting.
  for (int i = 0; i < notas.Count(); ++i) {
    NotaFiscal& n = notas[i];
    if (n.EnvioSemResposta) {
      const int situacao = SituacaoDaChave(n.NumID(), false);
      if (TVOZaNFe::CstatProcessado(situacao)) {
        n.EnvioSemResposta = false;  // its protocol and nfeProc came with the answer
        continue;
      }
      // Any other situation stops the round with the authority's reason; the document keeps its
      // mark, and those after it are not asked.
      if (situacao != 217) {  // 217: not at the authority, the same signed text goes again
        fVOZaNFe.GerarException(fConsulta->Msg);
        return false;
      }
    }
    if (!n.Processada()) restam = true;
  }
  return restam;
}

bool TWebServices::ConsultarDuplicidade() {
  TNotasFiscais& notas = fVOZaNFe.NotasFiscais();
  // An empty list starts as false, so it can never pass for an authorised batch.
  bool todas = notas.Count() > 0;
  for (int i = 0; i < notas.Count(); ++i) {
    NotaFiscal& n = notas[i];
    if (n.Confirmada()) continue;
    // The loop goes on after a key that is not processed, so that every remaining unconfirmed
    // document still gets its query.
    if (!TVOZaNFe::CstatProcessado(SituacaoDaChave(n.NumID(), true))) todas = false;
  }
  return todas;
}

void TWebServices::FalhaSemResposta(TNFeWebService& Servico, const QString& Motivo, bool Marcar) {
  TNotasFiscais& notas = fVOZaNFe.NotasFiscais();
  // With Marcar false the loop ends at once and the marks stay as they are. Confirmed documents
  // are never marked, since their outcome is known.
  for (int i = 0; Marcar && i < notas.Count(); ++i)
    if (!notas[i].Confirmada()) notas[i].EnvioSemResposta = true;
  const QString texto =
      QStringLiteral("Sem resposta da SEFAZ (%1): não se sabe se as notas foram autorizadas. Elas foram guardadas "
                     "assinadas, com a mesma chave, e serão consultadas pela chave antes de um novo envio.")
          .arg(Servico.ClassName()) +
      (Motivo.trimmed().isEmpty() ? QString() : kCRLF + Motivo.trimmed());
  // Logged, and raised even when the log handler takes it: a send without
  // answer must never look like a finished one.
  bool tratado = false;
  fVOZaNFe.FazerLog(QStringLiteral("ERRO: ") + texto, tratado);
  // The separate exception type lets a caller tell an unknown outcome from a refusal, which is
  // raised as another type.
  throw EVOZaNFeSemResposta(texto);
}
