// VOZaNFeEnvioWebService: the generic envelope sender.
#include "dfe/nfe/VOZaNFeEnvioWebService.h"

#include "dfe/pcnLeitor.h"
#include "voza/base/VOZaUtilTexto.h"

TNFeEnvioWebService::TNFeEnvioWebService(TVOZaNFe& AOwner) : TNFeWebService(AOwner) {
  TNFeEnvioWebService::Clear();
}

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
  TLeitor l;
  l.Arquivo = XMLEnvio;
  l.Grupo = XMLEnvio;
  fVersao = l.rAtributo(QStringLiteral("versao=")).toString();
  DadosMsg = XMLEnvio;
}

QString TNFeEnvioWebService::GerarVersaoDadosSoap() {
  return QStringLiteral("<versaoDados>") + fVersao + QStringLiteral("</versaoDados>");
}

bool TNFeEnvioWebService::TratarResposta() {
  // The content of soap:Body, its tags matched whatever their case (on the
  // text as a parser sees it).
  const QString m = TLeitor::Mascarar(RetornoWS);
  RetWS.clear();
  const qsizetype abre = m.indexOf(QStringLiteral("<soap:Body"), 0, Qt::CaseInsensitive);
  if (abre >= 0) {
    const qsizetype ini = m.indexOf(QLatin1Char('>'), abre);
    const qsizetype fim = ini < 0 ? -1 : m.indexOf(QStringLiteral("</soap:Body>"), ini, Qt::CaseInsensitive);
    if (fim > ini) RetWS = RetornoWS.mid(ini + 1, fim - ini - 1);
  }
  VerificarRetornoWS();
  return true;
}

QString TNFeEnvioWebService::GerarMsgErro(const std::exception&) {
  return QStringLiteral("WebService: ") + Servico + kCRLF + QStringLiteral("- Inativo ou Inoperante tente novamente.");
}
