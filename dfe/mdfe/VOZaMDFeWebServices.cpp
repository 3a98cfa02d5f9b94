// VOZaMDFeWebServices: the MDF-e request base, the status, the reception,
// the receipt polling and query, and the service holder.
#include "dfe/mdfe/VOZaMDFeWebServices.h"

#include "dfe/mdfe/VOZaMDFeDistribuicaoDFe.h"
#include "dfe/mdfe/VOZaMDFeManifestos.h"
#include "dfe/pcnAuxiliar.h"
#include "dfe/pcnConsStatServ.h"
#include "voza/base/VOZaCompress.h"
#include "voza/base/VOZaUtilMarkup.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QFileInfo>

namespace {

// The largest message the reception takes (1024 Kbytes of characters).
constexpr qsizetype kTamanhoMaximoDadosMDFe = 1048576;
// The shortest pause between two queries of a receipt.
constexpr quint32 kIntervaloMinimoMDFe = 1000;

// The MDFe element of a signed text: "<MDFe" through "</MDFe>".
QString ElementoMDFe(const QString& Texto) {
  // The search is case sensitive, so the "<mdfeProc" envelope is not taken for the document.
  // Cutting out the element also leaves the XML declaration behind, which could not stand inside a
  // batch.
  const qsizetype i = Texto.indexOf(QLatin1String("<MDFe"));
  const qsizetype f = i < 0 ? -1 : Texto.indexOf(QLatin1String("</MDFe>"), i);
  // The 7 is the length of "</MDFe>", so the closing tag is included. A text without one of the
  // two tags gives an empty string.
  return f < 0 ? QString() : Texto.mid(i, f + 7 - i);
}

}  // namespace

// ---- TMDFeWebService ----

TMDFeWebService::TMDFeWebService(TVOZaMDFe& AOwner) : TDFeWebService(AOwner), fVOZaMDFe(AOwner) {
  // These SOAP element names are shared by the services built on this class, while the layout is
  // only a starting value that each Clear replaces.
  HeaderElement = QStringLiteral("mdfeCabecMsg");
  BodyElement = QStringLiteral("mdfeDadosMsg");
  FPLayout = LayMDFeStatusServico;
}

// Leaves the status idle, so a derived Clear has to call this first and set its own FPStatus and
// FPLayout afterwards.
void TMDFeWebService::Clear() {
  TDFeWebService::Clear();
  FPStatus = stMDFeIdle;
  // Puts the certificate back in use for HTTP, whatever setting an earlier call left on the shared
  // SSL object.
  fVOZaMDFe.SSL().SetUseCertificateHTTP(true);
}

void TMDFeWebService::InicializarServico() {
  TDFeWebService::InicializarServico();
  fVOZaMDFe.SetStatus(FPStatus);
}

QString TMDFeWebService::NamespaceMDFe() const { return fVOZaMDFe.GetNameSpaceURI(); }

// Finds the address and version of the service that FPLayout names, so the layout must be set
// before this is called. Both results are emptied first, so the address of a previous lookup
// cannot linger.
void TMDFeWebService::LerServico(const QString& SiglaUF, TpcnTipoAmbiente Ambiente, double VersaoBase) {
  VersaoServico.clear();
  URL.clear();
  double versao = VersaoBase;
  // The version goes in as the wanted one, and what the variable holds after the call is what
  // counts. The qualified name picks the base class's lookup.
  fVOZaMDFe.TVOZaDFe::LerServicoDeParams(fVOZaMDFe.GetNomeModeloDFe(), SiglaUF, Ambiente,
                                         LayOutMDFeToServico(FPLayout), versao, URL);
  // Two decimals are always written, so 3 becomes "3.00", the form used in the messages.
  VersaoServico = QString::number(versao, 'f', 2);
}

// The default takes state, environment and version from the configuration; services that send a
// batch override it to follow the manifests.
void TMDFeWebService::DefinirURL() {
  TConfiguracoesMDFe& c = ConfiguracoesMDFe();
  LerServico(c.WebServices().UF(), c.WebServices().Ambiente, VersaoMDFeToDbl(c.Geral().VersaoDF));
}

void TMDFeWebService::FinalizarServico() { fVOZaMDFe.SetStatus(stMDFeIdle); }

// Normally the version is already there from LerServico; only when it is empty is it read from the
// parameters, and then it is kept for later use.
QString TMDFeWebService::GerarVersaoDadosSoap() {
  if (VersaoServico.isEmpty()) VersaoServico = fVOZaMDFe.LerVersaoDeParams(FPLayout);
  return QStringLiteral("<versaoDados>") + VersaoServico + QStringLiteral("</versaoDados>");
}

// Takes the content of the named result elements out of the raw answer and has it checked before a
// reader parses it. A service with two possible answers passes both names.
void TMDFeWebService::ExtrairRetorno(const QStringList& Elementos) {
  RetWS = LerTagXMLLista(Elementos, RetornoWS);
  VerificarRetornoWS();
}

// The answer may carry its XML as escaped text, so the entities are turned back before a reader
// gets it. RetWS itself stays as received.
QString TMDFeWebService::RetornoDecodificado() const { return ConverterEntidadesHTML(RetWS.toUtf8(), true, true); }

// Throws when the digest in a protocol differs from the one in the manifest's signature, meaning
// the protocol belongs to another content. It does nothing when the check is switched off or the
// answer brought no digest.
void TMDFeWebService::ConferirDigest(Manifesto& M, const QString& digVal) {
  if (!ConfiguracoesMDFe().Geral().ValidarDigest || digVal.isEmpty()) return;
  if (M.MDFe().signature.DigestValue == digVal) return;
  throw EVOZaMDFeException(QStringLiteral("DigestValue do documento ") + M.NumID() + QStringLiteral(" não confere."));
}

// Joins the signed document and its protocol into one mdfeProc text, which becomes the manifest's
// original XML. The XML declaration is removed because it may stand only at the start of a
// document.
void TMDFeWebService::AplicarMDFeProc(Manifesto& M, const QString& XMLBase, const QString& XMLprot) {
  TProcMDFe proc;
  proc.XML_MDFe = RemoverDeclaracaoXML(XMLBase);
  proc.XML_Prot = XMLprot;
  proc.Versao = VersaoServico;
  AjustarOpcoes(proc.Gerador.Opcoes);
  // On failure the manifest keeps its former text, and the generator's alerts go into the
  // exception.
  if (!proc.GerarXML())
    throw EVOZaMDFeException(QStringLiteral("Não foi possível montar o XML autorizado (mdfeProc) do manifesto ") +
                             M.NumID() + QStringLiteral(": ") + proc.Gerador.ListaDeAlertas.join(kCRLF));
  M.SetXMLOriginal(proc.Gerador.ArquivoFormatoXML);
}

// Can write to two places: the file the manifest was read from, if it still exists, and the name
// computed from the configuration. Call it after the protocol has been applied, since the
// processed-only option asks the manifest for its state.
void TMDFeWebService::SalvarMDFe(Manifesto& M) {
  TArquivosConfMDFe& a = ConfiguracoesMDFe().Arquivos();
  if (!a.Salvar || (a.SalvarApenasMDFeProcessados && !M.Processado())) return;
  QString gravado;
  if (!M.NomeArq.isEmpty() && QFileInfo::exists(M.NomeArq)) {
    fVOZaMDFe.Gravar(M.NomeArq, M.XMLOriginal());
    gravado = M.NomeArq;
  }
  // A manifest loaded from another folder is written there and under its default name; one loaded
  // from the default name is written once.
  if (gravado.isEmpty() || M.CalcularNomeArquivoCompleto() != gravado) {
    // GravarXML may replace NomeArq, so the name is remembered to be put back below. When no file
    // was overwritten, the name GravarXML leaves is kept.
    const QString nomeArq = M.NomeArq;
    M.GravarXML();
    // The file it was read from stays its own.
    if (!gravado.isEmpty()) M.NomeArq = nomeArq;
  }
}

// ---- TMDFeStatusServico ----

TMDFeStatusServico::TMDFeStatusServico(TVOZaMDFe& AOwner) : TMDFeWebService(AOwner) { TMDFeStatusServico::Clear(); }

// Environment and state start from the configuration, so they hold usable values until an answer
// replaces them.
void TMDFeStatusServico::Clear() {
  TMDFeWebService::Clear();
  FPStatus = stMDFeStatusServico;
  FPLayout = LayMDFeStatusServico;
  ArqEnv = QStringLiteral("ped-sta");
  ArqResp = QStringLiteral("sta");
  versao.clear();
  verAplic.clear();
  cStat = 0;
  xMotivo.clear();
  dhRecbto = QDateTime();
  TMed = 0;
  dhRetorno = QDateTime();
  xObs.clear();
  tpAmb = ConfiguracoesMDFe().WebServices().Ambiente;
  cUF = ConfiguracoesMDFe().WebServices().UFCodigo();
}

// The action is built on top of the service name, so the name has to be set first.
void TMDFeStatusServico::DefinirServicoEAction() {
  Servico = GerarPrefixoServico() + QStringLiteral("MDFeStatusServico");
  SoapAction = Servico + QStringLiteral("/mdfeStatusServicoMDF");
}

void TMDFeStatusServico::DefinirDadosMsg() {
  TConsStatServ cons(VersaoServico, QStringLiteral("xmlns=\"") + NamespaceMDFe() + QLatin1Char('"'),
                     QStringLiteral("MDFe"), false);
  cons.tpAmb = ConfiguracoesMDFe().WebServices().Ambiente;
  // The options have to be in place before GerarXML, which writes the text with them.
  AjustarOpcoes(cons.Gerador.Opcoes);
  cons.GerarXML();
  DadosMsg = cons.Gerador.ArquivoFormatoXML;
}

// Copies the answer into the fields, which outlive the local reader and feed the log text. Only
// status 107 counts as success, but the fields are filled for other statuses too.
bool TMDFeStatusServico::TratarResposta() {
  ExtrairRetorno({QStringLiteral("mdfeStatusServicoMDFResult")});
  TRetConsStatServ ret(QStringLiteral("MDFe"));
  ret.Leitor.Arquivo = RetornoDecodificado();
  ret.LerXml();
  versao = ret.versao;
  tpAmb = ret.tpAmb;
  verAplic = ret.verAplic;
  cStat = ret.cStat;
  xMotivo = ret.xMotivo;
  cUF = ret.cUF;
  dhRecbto = ret.dhRecbto;
  TMed = ret.tMed;
  dhRetorno = ret.dhRetorno;
  xObs = ret.xObs;
  Msg = xMotivo + kCRLF + xObs;
  TWebServicesConf& ws = ConfiguracoesMDFe().WebServices();
  // The average time is multiplied by 1000 to give the wait before a receipt query: 5 becomes
  // 5000. A negative time counts as 0, because the unsigned type would turn it into a huge wait.
  if (ws.AjustaAguardaConsultaRet) ws.AguardarConsultaRet = quint32(TMed > 0 ? TMed : 0) * 1000;
  return cStat == 107;
}

QString TMDFeStatusServico::GerarMsgLog() {
  return MsgLogStatusServico(versao, tpAmb, verAplic, cStat, xMotivo, cUF, dhRecbto, TMed, dhRetorno, xObs);
}

// The exception is not looked at; the text is the same for whatever went wrong.
QString TMDFeStatusServico::GerarMsgErro(const std::exception&) { return MsgErroStatusServico(); }

// ---- TMDFeServicoLote ----

TMDFeServicoLote::TMDFeServicoLote(TVOZaMDFe& AOwner, TManifestos& AManifestos)
    : TMDFeWebService(AOwner), fManifestos(AManifestos) {}

// The first manifest decides the layout version for the whole batch, and the configuration decides
// when the batch is empty. DefinirURL reads this version, so it is set before the base
// initialisation.
void TMDFeServicoLote::InicializarServico() {
  bool ok = false;
  if (fManifestos.Count() > 0)
    FVersaoDF = DblToVersaoMDFe(ok, fManifestos[0].MDFe().infMDFe.versao);
  else
    FVersaoDF = ConfiguracoesMDFe().Geral().VersaoDF;
  TMDFeWebService::InicializarServico();
}

// The service is chosen by the state in the first manifest, not by the configured one, which is
// only the fallback for an empty batch.
void TMDFeServicoLote::DefinirURL() {
  TConfiguracoesMDFe& c = ConfiguracoesMDFe();
  int uf = c.WebServices().UFCodigo();
  if (fManifestos.Count() > 0) {
    const TMDFe& d = fManifestos[0].MDFe();
    uf = d.Ide.cUF;
    // Stops before an address is looked up, so a production document cannot go to the test
    // service, or the other way round.
    if (d.Ide.tpAmb != c.WebServices().Ambiente)
      throw EVOZaMDFeException(QStringLiteral("Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                                              "(Configuracoes.WebServices.Ambiente)"));
  }
  // The lookup depends on FPLayout, so the layout must follow the sending mode before LerServico
  // runs.
  DefinirLayout();
  LerServico(CodigoUFToSigla(uf), c.WebServices().Ambiente, VersaoMDFeToDbl(FVersaoDF));
}

// ---- TMDFeRecepcao ----

TMDFeRecepcao::TMDFeRecepcao(TVOZaMDFe& AOwner, TManifestos& AManifestos) : TMDFeServicoLote(AOwner, AManifestos) {
  TMDFeRecepcao::Clear();
}

// Layout and response name follow Sincrono as it stands now. Envia sets the mode only after
// clearing, so these two are settled again in DefinirLayout.
void TMDFeRecepcao::Clear() {
  TMDFeWebService::Clear();
  FPStatus = stMDFeRecepcao;
  FPLayout = Sincrono ? LayMDFeRecepcaoSinc : LayMDFeRecepcao;
  ArqEnv = QStringLiteral("env-lot");
  ArqResp = Sincrono ? QStringLiteral("pro-lot") : QStringLiteral("rec");
  versao.clear();
  TMed = 0;
  verAplic.clear();
  cStat = 0;
  xMotivo.clear();
  fRecibo.clear();
  fMsgUnZip.clear();
  dhRecbto = QDateTime();
  TpAmb = ConfiguracoesMDFe().WebServices().Ambiente;
  cUF = ConfiguracoesMDFe().WebServices().UFCodigo();
  // Both readers are replaced, so no field of an earlier answer can show up in the log or in the
  // result.
  fMDFeRetorno = std::make_unique<TretEnvMDFe>();
  fMDFeRetornoSincrono = std::make_unique<TRetConsSitMDFe>();
}

// Repeats the choice made in Clear, because the mode may have changed since then.
void TMDFeRecepcao::DefinirLayout() {
  FPLayout = Sincrono ? LayMDFeRecepcaoSinc : LayMDFeRecepcao;
  ArqResp = Sincrono ? QStringLiteral("pro-lot") : QStringLiteral("rec");
}

// The two modes differ in the service name and also in the action, so both are chosen together.
void TMDFeRecepcao::DefinirServicoEAction() {
  const QString prefixo = GerarPrefixoServico();
  if (Sincrono) {
    Servico = prefixo + QStringLiteral("MDFeRecepcaoSinc");
    SoapAction = Servico + QStringLiteral("/mdfeRecepcao");
  } else {
    Servico = prefixo + QStringLiteral("MDFeRecepcao");
    SoapAction = Servico + QStringLiteral("/mdfeRecepcaoLote");
  }
}

// The synchronous service takes one manifest, compressed and in Base64, with no batch element
// around it. The other takes the signed manifests inside enviMDFe with the batch number.
void TMDFeRecepcao::DefinirDadosMsg() {
  if (Sincrono) {
    if (fManifestos.Count() > 1)
      GerarException(QStringLiteral("ERRO: Conjunto de MDF-e transmitidos (máximo de 1 MDF-e) excedido. Quantidade "
                                    "atual: ") +
                     QString::number(fManifestos.Count()));
    // The readable text is kept in fMsgUnZip, since DadosMsg holds only the packed form.
    fMsgUnZip = fManifestos.Count() > 0 ? ElementoMDFe(fManifestos[0].XMLAssinado()) : QString();
    DadosMsg = QString::fromLatin1(ComprimirTexto(fMsgUnZip.toUtf8()).toBase64());
  } else {
    QString manifestos;
    // Only the MDFe elements are joined, so declarations do not end up in the middle of the batch.
    for (int i = 0; i < fManifestos.Count(); ++i) manifestos += ElementoMDFe(fManifestos[i].XMLAssinado());
    DadosMsg = QStringLiteral("<enviMDFe xmlns=\"") + NamespaceMDFe() + QStringLiteral("\" versao=\"") +
               VersaoServico + QStringLiteral("\"><idLote>") + Lote.trimmed() + QStringLiteral("</idLote>") +
               manifestos + QStringLiteral("</enviMDFe>");
  }
  // The limit applies to what is sent, so a synchronous manifest is measured after compression and
  // Base64. Exactly 1048576 characters still pass, and the size in the message is rounded down:
  // 2000000 is reported as 1953.
  if (DadosMsg.size() > kTamanhoMaximoDadosMDFe)
    throw EVOZaMDFeException(QStringLiteral("Tamanho do XML de Dados superior a 1024 Kbytes. Tamanho atual: ") +
                             QString::number(DadosMsg.size() / 1024) + QStringLiteral(" Kbytes"));
  // The receipt of an earlier sending must not be taken for one of this message.
  fRecibo.clear();
}

// Both result names are accepted, as each mode has its own. Without Sincrono success means a
// receipt to query later; with it the answer must hold a protocol for a manifest of this batch.
bool TMDFeRecepcao::TratarResposta() {
  ExtrairRetorno({QStringLiteral("mdfeRecepcaoLoteResult"), QStringLiteral("mdfeRecepcaoResult")});
  if (!Sincrono) {
    TretEnvMDFe& r = *fMDFeRetorno;
    r.Leitor.Arquivo = RetornoDecodificado();
    r.LerXml();
    versao = r.versao;
    TpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    cUF = r.cUF;
    dhRecbto = r.infRec.dhRecbto;
    TMed = r.infRec.tMed;
    Msg = xMotivo;
    // Envia hands this number to the receipt polling, so it is trimmed here.
    fRecibo = r.infRec.nRec.trimmed();
    return cStat == 103;
  }

  // The answer is renamed to the element of the situation query so that the same reader can parse
  // it. The change is made on a copy, and RetWS keeps the text as received.
  QString texto = RetWS;
  texto.replace(QStringLiteral("retMDFe"), QStringLiteral("retConsSitMDFe"), Qt::CaseInsensitive);
  TRetConsSitMDFe& r = *fMDFeRetornoSincrono;
  r.Leitor.Arquivo = ConverterEntidadesHTML(texto.toUtf8(), true, true);
  r.LerXml();
  versao = r.versao;
  TpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cUF = r.cUF;
  // The status of the protocol wins over that of the answer around it, because it speaks about the
  // manifest itself. The outer one is used only when the protocol has none.
  cStat = r.protMDFe.cStat > 0 ? r.protMDFe.cStat : r.cStat;
  xMotivo = r.protMDFe.xMotivo.isEmpty() ? r.xMotivo : r.protMDFe.xMotivo;
  Msg = xMotivo;
  // The field cStat may already hold the protocol's status, so the outer status is read from r.
  // Both levels have to be positive before a manifest is touched.
  if (r.cStat != 100 || !TVOZaMDFe::cStatProcessado(r.protMDFe.cStat)) return false;

  // Reduced to digits, so that it compares with NumID, which has no "MDFe" prefix.
  const QString chave = SomenteNumeros(r.protMDFe.chMDFe);
  bool achou = false;
  for (int i = 0; i < fManifestos.Count() && !achou; ++i) {
    Manifesto& m = fManifestos[i];
    if (m.NumID() != chave) continue;
    achou = true;
    // Throws before a protocol field is written, so a manifest with another digest stays as it
    // was.
    ConferirDigest(m, r.protMDFe.digVal);
    TProcMDFe& p = m.MDFe().procMDFe;
    p.tpAmb = r.tpAmb;
    p.verAplic = r.verAplic;
    p.chMDFe = r.protMDFe.chMDFe;
    p.dhRecbto = r.protMDFe.dhRecbto;
    p.nProt = r.protMDFe.nProt;
    p.digVal = r.protMDFe.digVal;
    p.cStat = r.protMDFe.cStat;
    p.xMotivo = r.protMDFe.xMotivo;
    // The signed text is wrapped before the save, because SalvarMDFe writes the original XML and
    // that must already include the protocol.
    AplicarMDFeProc(m, m.XMLAssinado(), r.XMLprotMDFe);
    SalvarMDFe(m);
  }
  // A protocol of another key authorises nothing of this batch.
  if (!achou) {
    // Envia raises Msg when the sending fails, so the user is told which key the answer was for.
    Msg = QStringLiteral("A SEFAZ respondeu com o protocolo da chave %1, que não pertence a este lote: o manifesto "
                         "não foi autorizado por esta resposta. Consulte a situação do manifesto pela chave.")
              .arg(chave);
    return false;
  }
  return true;
}

QString TMDFeRecepcao::GerarPrefixoArquivo() {
  if (!Sincrono) return Lote.trimmed();
  if (!fRecibo.isEmpty()) {
    ArqResp = QStringLiteral("pro-rec");
    return fRecibo;
  }
  ArqResp = QStringLiteral("pro-lot");
  return Lote.trimmed();
}

// Reads from the answer objects rather than from the fields. In synchronous mode the status lines
// come from the protocol, while version, environment and state come from the answer around it.
QString TMDFeRecepcao::GerarMsgLog() {
  QString t;
  if (!Sincrono) {
    const TretEnvMDFe& r = *fMDFeRetorno;
    LinhaMsgLog(t, QStringLiteral("Versão Layout"), r.versao);
    LinhaMsgLog(t, QStringLiteral("Ambiente"), TipoAmbienteToStr(r.tpAmb));
    LinhaMsgLog(t, QStringLiteral("Versão Aplicativo"), r.verAplic);
    LinhaMsgLog(t, QStringLiteral("Status Código"), QString::number(r.cStat));
    LinhaMsgLog(t, QStringLiteral("Status Descrição"), r.xMotivo);
    LinhaMsgLog(t, QStringLiteral("UF"), CodigoUFToSigla(r.cUF));
    LinhaMsgLog(t, QStringLiteral("Recibo"), r.infRec.nRec);
    LinhaMsgLog(t, QStringLiteral("Recebimento"), DataHoraMensagem(r.infRec.dhRecbto));
    LinhaMsgLog(t, QStringLiteral("Tempo Médio"), QString::number(r.infRec.tMed));
    return t;
  }
  const TRetConsSitMDFe& r = *fMDFeRetornoSincrono;
  LinhaMsgLog(t, QStringLiteral("Versão Layout"), r.versao);
  LinhaMsgLog(t, QStringLiteral("Ambiente"), TipoAmbienteToStr(r.tpAmb));
  LinhaMsgLog(t, QStringLiteral("Versão Aplicativo"), r.verAplic);
  LinhaMsgLog(t, QStringLiteral("Status Código"), QString::number(r.protMDFe.cStat));
  LinhaMsgLog(t, QStringLiteral("Status Descrição"), r.protMDFe.xMotivo);
  LinhaMsgLog(t, QStringLiteral("UF"), CodigoUFToSigla(r.cUF));
  LinhaMsgLog(t, QStringLiteral("dhRecbto"), DataHoraMensagem(r.protMDFe.dhRecbto));
  LinhaMsgLog(t, QStringLiteral("chMDFe"), r.chMDFe);
  return t;
}

// One fixed text whatever the exception was.
QString TMDFeRecepcao::GerarMsgErro(const std::exception&) {
  return QStringLiteral("WebService Envio MDF-e:") + kCRLF + QStringLiteral("- Inativo ou Inoperante tente novamente.");
}

// ---- TMDFeConsultaRecibo ----

TMDFeConsultaRecibo::TMDFeConsultaRecibo(TVOZaMDFe& AOwner, TManifestos& AManifestos)
    : TMDFeServicoLote(AOwner, AManifestos) {}

// The common part of the two receipt services. It sets neither FPStatus nor the answer object, so
// each derived Clear must do both, and Recibo is not reset here.
void TMDFeConsultaRecibo::Clear() {
  TMDFeWebService::Clear();
  FPLayout = LayMDFeRetRecepcao;
  ArqEnv = QStringLiteral("ped-rec");
  ArqResp = QStringLiteral("pro-rec");
  verAplic.clear();
  cStat = 0;
  xMotivo.clear();
  versao.clear();
  xMsg.clear();
  cMsg = 0;
  TpAmb = ConfiguracoesMDFe().WebServices().Ambiente;
  cUF = ConfiguracoesMDFe().WebServices().UFCodigo();
}

void TMDFeConsultaRecibo::DefinirServicoEAction() {
  Servico = GerarPrefixoServico() + QStringLiteral("MDFeRetRecepcao");
  SoapAction = Servico + QStringLiteral("/mdfeRetRecepcao");
}

// Asks for a single receipt. Recibo must be filled in before the service runs, as nothing here
// checks it.
void TMDFeConsultaRecibo::DefinirDadosMsg() {
  TConsReciDFe cons(VersaoServico, QStringLiteral("xmlns=\"") + NamespaceMDFe() + QLatin1Char('"'),
                    QStringLiteral("MDFe"));
  cons.tpAmb = ConfiguracoesMDFe().WebServices().Ambiente;
  cons.nRec = Recibo;
  AjustarOpcoes(cons.Gerador.Opcoes);
  cons.GerarXML();
  DadosMsg = cons.Gerador.ArquivoFormatoXML;
}

// Only reads and copies the answer; whether it counts as success is left to each TratarResposta.
// The answer object must exist, which the derived Clear methods see to.
void TMDFeConsultaRecibo::LerRetorno() {
  ExtrairRetorno({QStringLiteral("mdfeRetRecepcaoResult")});
  TRetConsReciDFe& r = *fMDFeRetorno;
  r.Leitor.Arquivo = RetornoDecodificado();
  r.LerXML();
  versao = r.versao;
  TpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cStat = r.cStat;
  cUF = r.cUF;
  xMotivo = r.xMotivo;
  cMsg = r.cMsg;
  xMsg = r.xMsg;
  Msg = xMotivo;
}

// Reads from the answer object on purpose useful to the log: AplicarProtocolos later overwrites
// cStat and xMotivo with those of the first protocol, while the object keeps the values of the
// batch.
QString TMDFeConsultaRecibo::LinhasMsgLog(bool Completo) const {
  const TRetConsReciDFe& r = *fMDFeRetorno;
  QString t;
  LinhaMsgLog(t, QStringLiteral("Versão Layout"), r.versao);
  LinhaMsgLog(t, QStringLiteral("Ambiente"), TipoAmbienteToStr(r.tpAmb));
  LinhaMsgLog(t, QStringLiteral("Versão Aplicativo"), r.verAplic);
  LinhaMsgLog(t, QStringLiteral("Recibo"), r.nRec);
  LinhaMsgLog(t, QStringLiteral("Status Código"), QString::number(r.cStat));
  LinhaMsgLog(t, QStringLiteral("Status Descrição"), r.xMotivo);
  LinhaMsgLog(t, QStringLiteral("UF"), CodigoUFToSigla(r.cUF));
  if (Completo) {
    LinhaMsgLog(t, QStringLiteral("cMsg"), QString::number(r.cMsg));
    LinhaMsgLog(t, QStringLiteral("xMsg"), r.xMsg);
  }
  return t;
}

QString TMDFeConsultaRecibo::GerarMsgErro(const std::exception&) {
  return QStringLiteral("WebService Retorno:") + kCRLF + QStringLiteral("- Inativo ou Inoperante tente novamente.");
}

// ---- TMDFeRetRecepcao ----

TMDFeRetRecepcao::TMDFeRetRecepcao(TVOZaMDFe& AOwner, TManifestos& AManifestos)
    : TMDFeConsultaRecibo(AOwner, AManifestos) {
  TMDFeRetRecepcao::Clear();
}

// Undoes the effects of the last answer as well as the fields. This matters when the same
// manifests are sent again, since an old protocol would otherwise still be found in them.
void TMDFeRetRecepcao::Clear() {
  TMDFeConsultaRecibo::Clear();
  FPStatus = stMDFeRetRecepcao;
  // The protocols of the previous answer leave the manifests they were written into.
  if (fMDFeRetorno) {
    // The first call comes from the constructor, when there is no previous answer to undo.
    const TProtDFeCollection& prot = fMDFeRetorno->ProtDFe;
    for (int i = 0; i < prot.Count(); ++i) {
      const QString chave = SomenteNumeros(prot.Items(i).chDFe);
      for (int j = 0; j < fManifestos.Count(); ++j) {
        Manifesto& m = fManifestos[j];
        if (m.NumID() != chave) continue;
        TProcMDFe& p = m.MDFe().procMDFe;
        p.verAplic.clear();
        p.chMDFe.clear();
        p.dhRecbto = QDateTime();
        p.nProt.clear();
        p.digVal.clear();
        p.cStat = 0;
        p.xMotivo.clear();
      }
    }
  }
  // Replaced only after the loop above, which still needs the old protocols to find their
  // manifests.
  fMDFeRetorno = std::make_unique<TRetConsReciDFe>(QStringLiteral("MDFe"));
}

// Queries the receipt repeatedly, then writes the protocols into the manifests. The local object
// sets the idle status in its destructor, so this happens on return and also when a query throws.
bool TMDFeRetRecepcao::Executar() {
  struct TVolta {
    TVOZaMDFe& c;
    ~TVolta() { c.SetStatus(stMDFeIdle); }
  } volta{VOZaMDFe()};
  VOZaMDFe().SetStatus(stMDFeRetRecepcao);
  // The base class is named in the call because a plain Executar would enter this method again.
  // The outcome of the polling is read from cStat afterwards.
  ConsultarComTentativas(ConfiguracoesMDFe().WebServices(), Aguardar, [this] { return TDFeWebService::Executar(); },
                         kIntervaloMinimoMDFe);
  if (cStat == 104) return AplicarProtocolos();
  return false;
}

// True here does not mean that the batch was accepted: it reports status 105 to the polling, and
// the final result is decided in Executar.
bool TMDFeRetRecepcao::TratarResposta() {
  LerRetorno();
  return cStat == 105;
}

// Matches the protocols to the manifests by key. It returns true as soon as one manifest is
// confirmed, so a caller that needs the whole batch must also look at Msg, which lists those that
// are not.
bool TMDFeRetRecepcao::AplicarProtocolos() {
  const TProtDFeCollection& prot = fMDFeRetorno->ProtDFe;
  if (prot.Count() > 0) {
    Msg = prot.Items(0).xMotivo;
    xMotivo = Msg;
  }
  for (int i = 0; i < prot.Count(); ++i) {
    const TProtDFeCollectionItem& p = prot.Items(i);
    const QString chave = SomenteNumeros(p.chDFe);
    for (int j = 0; j < fManifestos.Count(); ++j) {
      Manifesto& m = fManifestos[j];
      if (m.NumID() != chave) continue;
      // A difference throws in the middle of the loop; manifests matched by earlier protocols are
      // already updated and possibly saved by then.
      ConferirDigest(m, p.digVal);
      // Filled for refusals too, so that the list of unconfirmed manifests below can show the
      // status and reason of each.
      TProcMDFe& d = m.MDFe().procMDFe;
      d.tpAmb = p.tpAmb;
      d.verAplic = p.verAplic;
      d.chMDFe = p.chDFe;
      d.dhRecbto = p.dhRecbto;
      d.nProt = p.nProt;
      d.digVal = p.digVal;
      d.cStat = p.cStat;
      d.xMotivo = p.xMotivo;
      // Only status 100 produces the mdfeProc text and the save; with another status the manifest
      // keeps the XML it had.
      if (p.cStat == 100) {
        AplicarMDFeProc(m, m.XMLAssinado(), p.XMLprotDFe);
        SalvarMDFe(m);
      }
      // A protocol goes to the first manifest with its key, and the search then moves on to the
      // next protocol.
      break;
    }
  }

  // An empty batch leaves both values as they start, so no list is written and the result is
  // false.
  bool algumConfirmado = false, todosConfirmados = true;
  for (int j = 0; j < fManifestos.Count(); ++j) {
    if (fManifestos[j].Confirmado())
      algumConfirmado = true;
    else
      todosConfirmados = false;
  }
  if (!todosConfirmados) {
    Msg = QStringLiteral("Manifesto(s) não confirmado(s):") + kCRLF;
    for (int j = 0; j < fManifestos.Count(); ++j) {
      Manifesto& m = fManifestos[j];
      if (m.Confirmado()) continue;
      // One line for each manifest, such as "1234->204-reason": number, status and message.
      Msg += QString::number(m.MDFe().Ide.nMDF) + QStringLiteral("->") + QString::number(m.cStat()) +
             QLatin1Char('-') + m.Msg() + kCRLF;
    }
  }
  // From here cStat is that of the first protocol and no longer that of the batch, which is why
  // Executar tests for 104 before calling this method.
  if (prot.Count() > 0) {
    ChaveMDFe = prot.Items(0).chDFe;
    Protocolo = prot.Items(0).nProt;
    cStat = prot.Items(0).cStat;
  }
  return algumConfirmado;
}

// ---- TMDFeRecibo ----

TMDFeRecibo::TMDFeRecibo(TVOZaMDFe& AOwner, TManifestos& AManifestos) : TMDFeConsultaRecibo(AOwner, AManifestos) {
  TMDFeRecibo::Clear();
}

// Unlike the polling service, this one drops the previous answer without touching the protocols
// held by the manifests.
void TMDFeRecibo::Clear() {
  TMDFeConsultaRecibo::Clear();
  FPStatus = stMDFeRecibo;
  fMDFeRetorno = std::make_unique<TRetConsReciDFe>(QStringLiteral("MDFe"));
}

// A single query that succeeds on 104. The protocols stay in the answer object and are not written
// into the manifests.
bool TMDFeRecibo::TratarResposta() {
  LerRetorno();
  return cStat == 104;
}

// ---- TWebServices ----

namespace VOZaMDFeWebServices {

// The sending and receipt services get the same manifest collection from the owner, so what one
// writes into a manifest is seen by the others. The owner must have its collections ready before
// it creates this object.
TWebServices::TWebServices(TVOZaMDFe& AOwner)
    : fVOZaMDFe(AOwner),
      fStatusServico(std::make_unique<TMDFeStatusServico>(AOwner)),
      fEnviar(std::make_unique<TMDFeRecepcao>(AOwner, AOwner.Manifestos())),
      fRetorno(std::make_unique<TMDFeRetRecepcao>(AOwner, AOwner.Manifestos())),
      fRecibo(std::make_unique<TMDFeRecibo>(AOwner, AOwner.Manifestos())),
      fConsulta(std::make_unique<TMDFeConsulta>(AOwner, AOwner.Manifestos())),
      fConsMDFeNaoEnc(std::make_unique<TMDFeConsultaMDFeNaoEnc>(AOwner)),
      fEnvEvento(std::make_unique<TMDFeEnvEvento>(AOwner, AOwner.EventoMDFe())),
      fDistribuicaoDFe(std::make_unique<TDistribuicaoDFe>(AOwner)),
      fEnvioWebService(std::make_unique<TMDFeEnvioWebService>(AOwner)) {}

// Defined here, where the service types are complete, as unique_ptr needs to destroy them.
TWebServices::~TWebServices() = default;

bool TWebServices::Envia(int ALote, bool ASincrono) { return Envia(QString::number(ALote), ASincrono); }

// Sends the batch and, when a receipt comes back, goes on to poll for the result. Failure is
// raised as an exception with the service's message, so a normal return is true.
bool TWebServices::Envia(const QString& ALote, bool ASincrono) {
  fEnviar->Clear();
  // Also removes the protocols that the previous polling wrote into the manifests, before they are
  // sent again.
  fRetorno->Clear();
  // Set after Clear, so that the values of this call are the ones in place when the service runs.
  fEnviar->Lote = ALote;
  fEnviar->Sincrono = ASincrono;
  if (!fEnviar->Executar()) fVOZaMDFe.GerarException(fEnviar->Msg);
  // A synchronous sending has already applied its protocol, so there is nothing to poll unless a
  // receipt came with status 103.
  if (ASincrono && (fEnviar->Recibo().isEmpty() || fEnviar->cStat != 103)) return true;
  // Ties the two steps together: the polling asks for exactly the receipt this sending brought.
  fRetorno->Recibo = fEnviar->Recibo();
  if (!fRetorno->Executar()) fVOZaMDFe.GerarException(fRetorno->Msg);
  return true;
}

// The object is not cleared here; only the document number is replaced before the query. A failure
// is raised with the service's message, as in Envia.
bool TWebServices::ConsultaMDFeNaoEnc(const QString& ACNPJCPF) {
  fConsMDFeNaoEnc->CNPJCPF = ACNPJCPF;
  if (!fConsMDFeNaoEnc->Executar()) fVOZaMDFe.GerarException(fConsMDFeNaoEnc->Msg);
  return true;
}

}  // namespace VOZaMDFeWebServices
