/*
 * Turns each SAT operation into a named request with "name=value" parameters and sends it through
 * the integrator attached to the SAT component. The constructor takes over the integrator's
 * session-number and log callbacks and installs a check on answers; the destructor puts the
 * callbacks back. In between, the operation methods build their parameter lists and hand them to
 * Executar, which fills the shared integrator and returns what it answers. XML payloads pass
 * through CDATA, which compacts them before wrapping.
 */
#include "sat/VOZaSATMFe_integrador.h"

#include "sat/VOZaSAT.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QRegularExpression>

namespace {
// Called from the constructor's initializer list because fIntegrador is a reference and must bind
// to a real object. With no integrator attached it throws there, before a callback has been
// replaced.
TVOZaIntegrador& IntegradorDe(TVOZaSAT& SAT) {
  if (!SAT.Integrador())
    throw EVOZaSATErro(TextoNativo(QStringLiteral("Componente VOZaIntegrador não atribuido a VOZaSAT")));
  return *SAT.Integrador();
}

// The device's 8-bit data as the text of the request (byte for byte).
QString Texto(const QByteArray& Dados) { return AnsiParaTexto(Dados); }
}  // namespace

TVOZaSATMFe_integrador_XML::TVOZaSATMFe_integrador_XML(TVOZaSAT& AOwner)
    : TVOZaSATClass(AOwner), fIntegrador(IntegradorDe(AOwner)) {
  fpModeloStr = QStringLiteral("MFe_Integrador_XML");
  // Both old callbacks are saved before the assignments below; saved later, they would be this
  // driver's own lambdas and the destructor would restore nothing.
  fAntigoGetNumeroSessao = fIntegrador.OnGetNumeroSessao;
  fAntigoGravarLog = fIntegrador.OnGravarLog;
  // The callbacks hold the owner's address, not the driver's, so the SAT component must live for
  // as long as they are installed.
  TVOZaSAT* sat = &AOwner;
  fIntegrador.OnGetNumeroSessao = [sat](int& NumeroSessao) { NumeroSessao = sat->numeroSessao(); };
  fIntegrador.OnGravarLog = [sat](const QString& Linha, bool& Tratado) {
    sat->DoLog(Linha);
    Tratado = true;
  };
  // The file of a sale's answer whose CF-e is cut short stays for the log
  // and for the session's query.
  fIntegrador.ComandoIntegrador().RespostaAceita = [](const QString& Resposta) {
    // The capture stops at the first "<", so it holds just the fields between the tags.
    static const QRegularExpression kRetorno(QStringLiteral("<retorno>([^<]*)</retorno>"));
    const QRegularExpressionMatch m = kRetorno.match(Resposta);
    // An answer without a retorno element is accepted here; only an answer with code 06000 can be
    // turned down.
    if (!m.hasMatch()) return true;
    const QStringList campos = m.captured(1).split(QLatin1Char('|'));
    // "4242|06001|..." is accepted at once, while "4242|06000|..." goes on to the completeness
    // check, where an empty reason means the document is whole.
    if (campos.size() < 2 || campos.at(1).trimmed() != QLatin1String("06000")) return true;
    return TVOZaSAT::MotivoRespostaIncompleta(campos).isEmpty();
  };
}

TVOZaSATMFe_integrador_XML::~TVOZaSATMFe_integrador_XML() {
  // If the owner now points to another integrator, or to none, the one bound here may be gone, so
  // it is compared by address and left untouched.
  if (fpOwner.Integrador() == &fIntegrador) {
    fIntegrador.OnGetNumeroSessao = fAntigoGetNumeroSessao;
    fIntegrador.OnGravarLog = fAntigoGravarLog;
    fIntegrador.ComandoIntegrador().RespostaAceita = nullptr;
  }
}

QString TVOZaSATMFe_integrador_XML::CompactarXML(const QString& XML) {
  static const QRegularExpression brancos(QStringLiteral(" +"));
  QString r = XML;
  // Line breaks go first so that the blanks around them join into one run: ">", CR, LF, two
  // blanks, "<" ends as "> <" and then "><". Tabs are kept.
  r.remove(QLatin1Char('\r'));
  r.remove(QLatin1Char('\n'));
  r.replace(brancos, QStringLiteral(" "));
  r.replace(QLatin1String("> <"), QLatin1String("><"));
  return r;
}

QString TVOZaSATMFe_integrador_XML::CDATA(const QString& Texto, const QString& Final) {
  // Final is added after compacting, so its own characters stay as given, but before the split
  // below, which therefore covers both.
  QString conteudo = CompactarXML(Texto) + Final;
  // "a]]>b" becomes "a]]]]><![CDATA[>b": the first section ends after "]]", the second starts with
  // ">", and a parser joins them back into the same text.
  conteudo.replace(QLatin1String("]]>"), QLatin1String("]]]]><![CDATA[>"));
  return QStringLiteral("<![CDATA[") + conteudo + QStringLiteral("]]>");
}

QString TVOZaSATMFe_integrador_XML::Executar(const QString& Metodo, const QStringList& Parametros) {
  // Clear must precede the assignments, since the integrator object is reused from one request to
  // the next.
  fIntegrador.Clear();
  fIntegrador.NomeComponente = QStringLiteral("MF-e");
  fIntegrador.NomeMetodo = Metodo;
  fIntegrador.Parametros = Parametros;
  return fIntegrador.Enviar(true);
}

namespace {
// The value is joined without escaping, and an empty one still yields "name=".
QString P(const char* Nome, const QString& Valor) { return QLatin1String(Nome) + QLatin1Char('=') + Valor; }
}  // namespace

// Expands to member calls, so it works only inside the class's methods and reads the activation
// code anew for each request.
#define ATIVACAO P("codigoDeAtivacao", Texto(codigoDeAtivacao()))

QString TVOZaSATMFe_integrador_XML::AssociarAssinatura(const QByteArray& CNPJvalue, const QByteArray& assinaturaCNPJs) {
  return Executar(QStringLiteral("AssociarAssinatura"),
                  {ATIVACAO, P("cnpjValue", Texto(CNPJvalue)), P("assinaturaCNPJs", Texto(assinaturaCNPJs))});
}
QString TVOZaSATMFe_integrador_XML::AtivarSAT(int subComando, const QByteArray& CNPJ, int cUF) {
  return Executar(QStringLiteral("AtivarMFe"), {P("subComando", QString::number(subComando)), ATIVACAO,
                                                P("CNPJ", Texto(CNPJ)), P("cUF", QString::number(cUF))});
}
QString TVOZaSATMFe_integrador_XML::AtualizarSoftwareSAT() {
  return Executar(QStringLiteral("AtualizarSoftwareMFe"), {ATIVACAO});
}
QString TVOZaSATMFe_integrador_XML::BloquearSAT() { return Executar(QStringLiteral("BloquearMFe"), {ATIVACAO}); }
QString TVOZaSATMFe_integrador_XML::CancelarUltimaVenda(const QByteArray& chave, const QByteArray& dadosCancelamento) {
  return Executar(QStringLiteral("CancelarUltimaVenda"),
                  {ATIVACAO, P("chave", SomenteNumeros(Texto(chave))),
                   P("dadosCancelamento", CDATA(Texto(dadosCancelamento)))});
}
QString TVOZaSATMFe_integrador_XML::ComunicarCertificadoICPBRASIL(const QByteArray& certificado) {
  return Executar(QStringLiteral("ComunicarCertificadoICPBRASIL"), {ATIVACAO, P("certificado", Texto(certificado))});
}
QString TVOZaSATMFe_integrador_XML::ConfigurarInterfaceDeRede(const QByteArray& dadosConfiguracao) {
  return Executar(QStringLiteral("ConfigurarInterfaceDeRedeMFE"),
                  {ATIVACAO, P("dadosConfiguracao", CDATA(Texto(dadosConfiguracao), QStringLiteral("|||")))});
}
QString TVOZaSATMFe_integrador_XML::ConsultarNumeroSessao(int cNumeroDeSessao) {
  // The parameter is the session being asked about; the request's own session number reaches the
  // integrator through OnGetNumeroSessao.
  return Executar(QStringLiteral("ConsultarNumeroSessao"),
                  {ATIVACAO, P("cNumeroDeSessao", QString::number(cNumeroDeSessao))});
}
// The one operation sent without parameters, not even the activation code.
QString TVOZaSATMFe_integrador_XML::ConsultarSAT() { return Executar(QStringLiteral("ConsultarMFe"), {}); }
QString TVOZaSATMFe_integrador_XML::ConsultarStatusOperacional() {
  return Executar(QStringLiteral("ConsultarStatusOperacional"), {ATIVACAO});
}
QString TVOZaSATMFe_integrador_XML::DesbloquearSAT() { return Executar(QStringLiteral("DesbloquearMFe"), {ATIVACAO}); }
QString TVOZaSATMFe_integrador_XML::EnviarDadosVenda(const QByteArray& dadosVenda) {
  return Executar(QStringLiteral("EnviarDadosVenda"),
                  {ATIVACAO, P("dadosVenda", CDATA(Texto(dadosVenda))),
                   P("nrDocumento", QString::number(numeroSessao()))});
}
QString TVOZaSATMFe_integrador_XML::ExtrairLogs() { return Executar(QStringLiteral("ExtrairLogs"), {ATIVACAO}); }
QString TVOZaSATMFe_integrador_XML::TesteFimAFim(const QByteArray& dadosVenda) {
  return Executar(QStringLiteral("TesteFimAFim"), {ATIVACAO, P("dadosVenda", CDATA(Texto(dadosVenda)))});
}
QString TVOZaSATMFe_integrador_XML::TrocarCodigoDeAtivacao(const QByteArray& codigoDeAtivacaoOuEmergencia, int opcao,
                                                           const QByteArray& novoCodigo) {
  // An empty first argument falls back on the current activation code. Whichever is chosen goes
  // out as codigoDeAtivacao, so ATIVACAO is not used here, and the new code is sent twice, as
  // value and confirmation.
  const QByteArray codigo = codigoDeAtivacaoOuEmergencia.isEmpty() ? codigoDeAtivacao() : codigoDeAtivacaoOuEmergencia;
  return Executar(QStringLiteral("TrocarCodigoDeAtivacao"),
                  {P("codigoDeAtivacao", Texto(codigo)), P("opcao", QString::number(opcao)),
                   P("novoCodigo", Texto(novoCodigo)), P("confNovoCodigo", Texto(novoCodigo))});
}

#undef ATIVACAO
