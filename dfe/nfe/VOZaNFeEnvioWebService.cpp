// VOZaNFeEnvioWebService: the generic envelope sender.
#include "dfe/nfe/VOZaNFeEnvioWebService.h"

#include "voza/base/VOZaUtilTexto.h"

// Feeds a caller-written message into the inherited SOAP steps: address, action and text come from
// the three public inputs, and the answer is cut down to its SOAP body. The namespace is derived
// from the action, so both are set in one step. DefinirDadosMsg has to run before
// GerarVersaoDadosSoap, which repeats the version found in the message.
TNFeEnvioWebService::TNFeEnvioWebService(TVOZaNFe& AOwner) : TNFeWebService(AOwner) {
  TNFeEnvioWebService::Clear();
}

// XMLEnvio, URLEnvio and SoapActionEnvio are left as they are, so the inputs outlive a Clear.
void TNFeEnvioWebService::Clear() {
  TNFeWebService::Clear();
  FPStatus = stEnvioWebService;
  FPLayout = LayNfeStatusServico;
  ArqEnv.clear();
  ArqResp.clear();
  fVersao.clear();
}

QString TNFeEnvioWebService::NamespaceDaAcao(const QString& Acao) {
  const QString a = Acao.trimmed();
  const qsizetype esquema = a.indexOf(QStringLiteral("://"));
  const qsizetype inicioCaminho = a.indexOf(QLatin1Char('/'), esquema < 0 ? 0 : esquema + 3);
  const qsizetype ultima = a.lastIndexOf(QLatin1Char('/'));
  // At least two path segments: the last one is the operation.
  if (inicioCaminho < 0 || ultima <= inicioCaminho || ultima == a.size() - 1) return a;
  return a.left(ultima);
}

void TNFeEnvioWebService::DefinirURL() { URL = URLEnvio.trimmed(); }

void TNFeEnvioWebService::DefinirServicoEAction() {
  SoapAction = SoapActionEnvio.trimmed();
  Servico = NamespaceDaAcao(SoapAction);
}

void TNFeEnvioWebService::DefinirDadosMsg() {
  fVersao = VersaoDaMensagem(XMLEnvio);
  DadosMsg = XMLEnvio;
}

QString TNFeEnvioWebService::GerarVersaoDadosSoap() {
  return QStringLiteral("<versaoDados>") + fVersao + QStringLiteral("</versaoDados>");
}

bool TNFeEnvioWebService::TratarResposta() {
  RetWS = ConteudoSoapBody(RetornoWS);
  VerificarRetornoWS();
  return true;
}

QString TNFeEnvioWebService::GerarMsgErro(const std::exception&) {
  return QStringLiteral("WebService: ") + Servico + kCRLF + QStringLiteral("- Inativo ou Inoperante tente novamente.");
}
