// VOZaNFeStatusServico: the service-status request.
#include "dfe/nfe/VOZaNFeStatusServico.h"

#include "dfe/pcnAuxiliar.h"
#include "dfe/pcnConsStatServ.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QUrl>

#include <cstdlib>

// Clear is called with its class name because it fills the status, layout and file words that a
// request needs, so the object is ready as soon as it is built.
TNFeStatusServico::TNFeStatusServico(TVOZaNFe& AOwner) : TNFeWebService(AOwner) { TNFeStatusServico::Clear(); }

void TNFeStatusServico::Clear() {
  // The base goes first: it puts FPStatus back to stIdle, which would undo the status set below if
  // it ran later.
  TNFeWebService::Clear();
  FPStatus = stNFeStatusServico;
  FPLayout = LayNfeStatusServico;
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
  // Until an answer is read, environment and state show the configured values; TratarResposta then
  // overwrites both with what the authority reports.
  tpAmb = ConfiguracoesNFe().WebServices().Ambiente;
  cUF = ConfiguracoesNFe().WebServices().UFCodigo();
}

void TNFeStatusServico::DefinirServicoEAction() {
  TConfiguracoesNFe& c = ConfiguracoesNFe();
  const QString prefixo = GerarPrefixoServico();
  // Below layout 4.00 the names are fixed here and replace whatever the endpoint table gave. State
  // code 29 with an NF-e in 3.10 under normal emission gets "NfeStatusServico"; the same state in
  // a contingency gets "NfeStatusServico2".
  if (c.Geral().VersaoDF < ve400) {
    if (c.WebServices().UFCodigo() == 29 && c.Geral().ModeloDF == moNFe && c.Geral().VersaoDF == ve310 &&
        c.Geral().FormaEmissao == teNormal) {
      Servico = prefixo + QStringLiteral("NfeStatusServico");
      SoapAction = Servico + QStringLiteral("/NfeStatusServicoNF");
    } else {
      Servico = prefixo + QStringLiteral("NfeStatusServico2");
      SoapAction = Servico;
    }
    return;
  }
  // For 4.00 the table's names win and these only fill gaps. Servico is settled first because the
  // default SoapAction is built from it.
  if (Servico.isEmpty()) Servico = prefixo + QStringLiteral("NFeStatusServico4");
  if (SoapAction.isEmpty()) SoapAction = Servico + QStringLiteral("/nfeStatusServicoNF");
}

void TNFeStatusServico::DefinirDadosMsg() {
  TConfiguracoesNFe& c = ConfiguracoesNFe();
  // VersaoServico is what LerServico stored while the URL was being defined, so that step has to
  // come before this one.
  TConsStatServ cons(VersaoServico, QStringLiteral("xmlns=\"") + VOZaNFe().GetNameSpaceURI() + QLatin1Char('"'),
                     QString(), true);
  cons.tpAmb = c.WebServices().Ambiente;
  cons.cUF = c.WebServices().UFCodigo();
  AjustarOpcoes(cons.Gerador.Opcoes);
  cons.GerarXML();
  DadosMsg = cons.Gerador.ArquivoFormatoXML;
}

void TNFeStatusServico::DefinirParamsIntegrador() {
  TNFeWebService::DefinirParamsIntegrador();
  TVOZaIntegrador* integ = VOZaNFe().Integrador();
  if (!integ) return;
  TConfiguracoesNFe& c = ConfiguracoesNFe();
  DefinirParametroIntegrador(QStringLiteral("versaoDados"), VersaoDFToStr(c.Geral().VersaoDF));
  integ->SetNomeMetodo(QStringLiteral("NfeStatusServico2Soap12"), c.WebServices().Ambiente == taHomologacao);
}

bool TNFeStatusServico::TratarResposta() {
  // An empty answer body raises in here, so the reader below has text to work on.
  ExtrairRetorno({QStringLiteral("nfeStatusServicoNF2Result"), QStringLiteral("NfeStatusServicoNFResult"),
                  QStringLiteral("nfeResultMsg")});
  TRetConsStatServ ret;
  ret.Leitor.Arquivo = RetornoDecodificado();
  ret.LerXml();
  versao = ret.versao;
  tpAmb = ret.tpAmb;
  verAplic = ret.verAplic;
  cStat = ret.cStat;
  xMotivo = ret.xMotivo;
  cUF = ret.cUF;

  // The virtual authority of Rio Grande do Sul answers an hour ahead
  // outside daylight time; its host is the one the endpoint table gives it.
  dhRecbto = ret.dhRecbto;
  // A host set by the caller wins; otherwise the table is asked for the 4.00 endpoint, whatever
  // layout is configured.
  QString hostSVRS = HostSVRS;
  if (hostSVRS.isEmpty()) {
    try {
      const TConfiguracoesNFe& c = ConfiguracoesNFe();
      hostSVRS = QUrl(VOZaNFe().LerURLDeParams(ModeloDFToPrefixo(c.Geral().ModeloDF), QStringLiteral("SVRS"),
                                               c.WebServices().Ambiente, QStringLiteral("NfeStatusServico"), 4.0))
                     .host();
    } catch (const std::exception&) {
      // A table without the authority: no adjustment.
    }
  }
  // The empty test matters: every string ends with an empty one, so without it any host would pass
  // as this authority's.
  if (!hostSVRS.isEmpty() && QUrl(URL).host().endsWith(hostSVRS, Qt::CaseInsensitive) && ret.dhRecbto.isValid()) {
    const QDateTime agora = QDateTime::currentDateTime();
    // Whole minutes are compared, so the division drops the seconds: 3059 s gives 50 and leaves
    // the time alone, 3060 s gives 51 and moves it. With a local clock at 12:00, an answer of
    // 13:00 is 60 minutes off and becomes 12:00.
    const qint64 minutos = std::llabs(agora.secsTo(ret.dhRecbto)) / 60;
    if (minutos > 50 && !EmHorarioDeVerao(CodigoUFToSigla(ret.cUF), agora)) dhRecbto = ret.dhRecbto.addSecs(-3600);
  }
  TMed = ret.tMed;
  dhRetorno = ret.dhRetorno;
  xObs = ret.xObs;
  Msg = xMotivo + kCRLF + xObs;
  TWebServicesConf& ws = ConfiguracoesNFe().WebServices();
  // This writes to the shared configuration, so it outlives the request and changes the wait of
  // later receipt queries. Seconds become milliseconds: 2 gives 2000, and a negative average
  // counts as 0.
  if (ws.AjustaAguardaConsultaRet) ws.AguardarConsultaRet = quint32(TMed > 0 ? TMed : 0) * 1000;
  // Any other status gives false, with the fields and Msg already filled so that the caller can
  // show the reason.
  return cStat == 107;
}

QString TNFeStatusServico::GerarMsgLog() {
  return MsgLogStatusServico(versao, tpAmb, verAplic, cStat, xMotivo, cUF, dhRecbto, TMed, dhRetorno, xObs);
}

QString TNFeStatusServico::GerarMsgErro(const std::exception&) { return MsgErroStatusServico(); }
