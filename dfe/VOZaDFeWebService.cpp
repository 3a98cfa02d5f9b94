// VOZaDFeWebService: the fixed order of a web-service request, the SOAP 1.2
// envelope, the saved files and the three roads of a send.

#include "dfe/VOZaDFeWebService.h"

#include "core/Dialogos.h"
#include "dfe/VOZaDFeUtil.h"
#include "dfe/pcnConversao.h"
#include "dfe/pcnLeitor.h"
#include "dfe/pcnRetDistDFeInt.h"
#include "voza/base/VOZaUtil.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QThread>

#include <algorithm>

namespace {

const QString kDeclaracaoEnvelope = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

bool ComecaComHttps(const QString& url) {
  return url.trimmed().startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

}  // namespace

QString DataHoraMensagem(const QDateTime& d) {
  return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

void LinhaMsgLog(QString& Texto, const QString& Rotulo, const QString& Valor) {
  Texto += Rotulo + QStringLiteral(": ") + Valor + QStringLiteral(" ") + kCRLF;
}

// Only the two version lines end in a space before the line break. LinhaMsgLog adds that space to
// its lines, so using it here would change the text.
QString MsgLogStatusServico(const QString& versao, TpcnTipoAmbiente tpAmb, const QString& verAplic, int cStat,
                            const QString& xMotivo, int cUF, const QDateTime& dhRecbto, int TMed,
                            const QDateTime& dhRetorno, const QString& xObs) {
  QString t;
  t += QStringLiteral("Versão Layout: %1 ").arg(versao) + kCRLF;
  t += QStringLiteral("Ambiente: %1").arg(TipoAmbienteToStr(tpAmb)) + kCRLF;
  t += QStringLiteral("Versão Aplicativo: %1 ").arg(verAplic) + kCRLF;
  t += QStringLiteral("Status Código: %1").arg(cStat) + kCRLF;
  t += QStringLiteral("Status Descrição: %1").arg(xMotivo) + kCRLF;
  t += QStringLiteral("UF: %1").arg(CodigoUFToSigla(cUF)) + kCRLF;
  t += QStringLiteral("Recebimento: %1").arg(DataHoraMensagem(dhRecbto)) + kCRLF;
  t += QStringLiteral("Tempo Médio: %1").arg(TMed) + kCRLF;
  t += QStringLiteral("Retorno: %1").arg(DataHoraMensagem(dhRetorno)) + kCRLF;
  t += QStringLiteral("Observação: %1").arg(xObs) + kCRLF;
  return t;
}

QString MsgErroStatusServico() {
  return QStringLiteral("WebService Consulta Status serviço:") + kCRLF +
         QStringLiteral("- Inativo ou Inoperante tente novamente.");
}

QString MsgLogDistribuicaoDFe(const TRetDistDFeInt& r) {
  QString t;
  LinhaMsgLog(t, QStringLiteral("Versão Layout"), r.versao);
  LinhaMsgLog(t, QStringLiteral("Ambiente"), TipoAmbienteToStr(r.tpAmb));
  LinhaMsgLog(t, QStringLiteral("Versão Aplicativo"), r.verAplic);
  LinhaMsgLog(t, QStringLiteral("Status Código"), QString::number(r.cStat));
  LinhaMsgLog(t, QStringLiteral("Status Descrição"), r.xMotivo);
  LinhaMsgLog(t, QStringLiteral("Resposta"), DataHoraMensagem(r.dhResp));
  LinhaMsgLog(t, QStringLiteral("Último NSU"), r.ultNSU);
  LinhaMsgLog(t, QStringLiteral("Máximo NSU"), r.maxNSU);
  return t;
}

QString MsgErroDistribuicaoDFe() {
  return QStringLiteral("WebService Distribuição de DFe:") + kCRLF +
         QStringLiteral("- Inativo ou Inoperante tente novamente.");
}

// The previous reader is destroyed at the first assignment, so pointers or references into it end
// here.
bool RelerRetornoDistribuicaoDFe(std::unique_ptr<TRetDistDFeInt>& Retorno, const QString& tpDFe,
                                 const QString& Decodificado, QString& Msg) {
  Retorno = std::make_unique<TRetDistDFeInt>(tpDFe);
  Retorno->Leitor.Arquivo = Decodificado;
  Retorno->LerXml();
  Msg = Retorno->xMotivo;
  // Damaged entries are added to the message, one per line, but do not change the result, which
  // depends on cStat alone.
  if (!Retorno->Danificados.isEmpty()) Msg += kCRLF + Retorno->Danificados.join(kCRLF);
  return Retorno->cStat == 137 || Retorno->cStat == 138;
}

// Positions are found in the masked copy and used to cut the original, so Mascarar has to keep
// each character at its index. Only the prefix "soap" is recognized; an answer with another prefix
// gives an empty text.
QString ConteudoSoapBody(const QString& RetornoWS) {
  const QString m = TLeitor::Mascarar(RetornoWS);
  const qsizetype abre = m.indexOf(QStringLiteral("<soap:Body"), 0, Qt::CaseInsensitive);
  if (abre < 0) return QString();
  // Looking for the ">" from the tag's start steps over attributes on the opening tag.
  const qsizetype ini = m.indexOf(QLatin1Char('>'), abre);
  const qsizetype fim = ini < 0 ? -1 : m.indexOf(QStringLiteral("</soap:Body>"), ini, Qt::CaseInsensitive);
  return fim > ini ? RetornoWS.mid(ini + 1, fim - ini - 1) : QString();
}

QString VersaoDaMensagem(const QString& XML) {
  TLeitor l;
  l.Arquivo = XML;
  // The whole message is set as the current group by hand, as no group search runs before the
  // attribute is read.
  l.Grupo = XML;
  return l.rAtributo(QStringLiteral("versao=")).toString();
}

void ConsultarComTentativas(const TWebServicesConf& WebServices, const std::function<void(quint32)>& Aguardar,
                            const std::function<bool()>& Consultar, quint32 IntervaloMinimo) {
  auto esperar = [&Aguardar](quint32 ms) {
    // A zero wait returns at once, without calling Aguardar.
    if (ms == 0) return;
    if (Aguardar)
      Aguardar(ms);
    else
      QThread::msleep(ms);
  };
  esperar(WebServices.AguardarConsultaRet);
  // The minimum applies to the waits between queries, not to the first wait above. A configured
  // interval of 200 ms with the default minimum waits 1000 ms.
  const quint32 intervalo = std::max(WebServices.IntervaloTentativas(), IntervaloMinimo);
  bool processando = Consultar();
  // The first query is not counted as a retry: with Tentativas at 5, a batch that stays in process
  // is queried six times. An exception from Consultar ends the polling.
  for (int tentativas = 0; processando && tentativas < WebServices.Tentativas(); ++tentativas) {
    esperar(intervalo);
    processando = Consultar();
  }
}

// AOwner is kept by reference and must outlive the service.
TDFeWebService::TDFeWebService(TVOZaDFe& AOwner)
    : SoapEnvelopeAtributtes(QStringLiteral("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                                            "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"")),
      fOwner(AOwner) {
  // The qualified call runs this class's Clear only; the subclass part does not exist yet during
  // construction.
  TDFeWebService::Clear();
}

// InicializarServico calls this at the start of each run, so a DadosMsg assigned before Executar
// is lost. URL, Servico, the file stems and the HTTP codes are left alone.
void TDFeWebService::Clear() {
  DadosMsg.clear();
  RetornoWS.clear();
  RetWS.clear();
  Msg.clear();
  if (TVOZaIntegrador* integ = fOwner.Integrador()) integ->Clear();
}

void TDFeWebService::NaoImplementado(const QString& Metodo) {
  GerarException(Metodo + QStringLiteral(" não implementado para: ") + ClassName());
  // GerarException may return when the component handles the error. This throw keeps the noreturn
  // promise, on which TratarResposta and GerarVersaoDadosSoap rely to have no return statement.
  throw EVOZaDFeException(Metodo + QStringLiteral(" não implementado para: ") + ClassName());
}

// Subclasses replace this method and must not call it, since it ends in an exception. The same
// holds for the other steps that call NaoImplementado.
void TDFeWebService::DefinirServicoEAction() {
  Servico.clear();
  SoapAction.clear();
  NaoImplementado(QStringLiteral("DefinirServicoEAction"));
}

void TDFeWebService::DefinirURL() { NaoImplementado(QStringLiteral("DefinirURL")); }

void TDFeWebService::DefinirDadosMsg() {
  DadosMsg.clear();
  NaoImplementado(QStringLiteral("DefinirDadosMsg"));
}

bool TDFeWebService::TratarResposta() { NaoImplementado(QStringLiteral("TratarResposta")); }

QString TDFeWebService::GerarVersaoDadosSoap() { NaoImplementado(QStringLiteral("GerarVersaoDadosSoap")); }

void TDFeWebService::FazerLog(const QString& AMsg, bool Exibir) {
  if (AMsg.isEmpty()) return;
  // The component sees the message first. The dialog appears only if it left tratado false, Exibir
  // was asked for and Visualizar is on.
  bool tratado = false;
  fOwner.FazerLog(AMsg, tratado);
  if (!tratado && Exibir && Configuracoes().WebServices().Visualizar)
    Mensagem(AMsg, QStringLiteral("Serviço da SEFAZ"), MB::OK | MB::ICONINFORMATION);
}

// Can return normally when the component handles the error, so code after a call must cope with
// going on.
void TDFeWebService::GerarException(const QString& AMsg, const std::exception* E) { fOwner.GerarException(AMsg, E); }

QString TDFeWebService::GerarUFSoap() {
  return QStringLiteral("<cUF>") + QString::number(Configuracoes().WebServices().UFCodigo()) + QStringLiteral("</cUF>");
}

// The base GerarVersaoDadosSoap raises, so a service that sends a header must override it or this
// method. An empty HeaderElement skips the call altogether.
QString TDFeWebService::GerarCabecalhoSoap() { return GerarUFSoap() + GerarVersaoDadosSoap(); }

QString TDFeWebService::GerarPrefixoServico() { return fOwner.GetNameSpaceURI() + QStringLiteral("/wsdl/"); }

// The stamp is taken at each call, so the request and answer files of one run can carry different
// times.
QString TDFeWebService::GerarPrefixoArquivo() {
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
}

void TDFeWebService::AjustarOpcoes(pcnGerador::TGeradorOpcoes& Opcoes) {
  TConfiguracoes& c = Configuracoes();
  Opcoes.FormatoAlerta = c.Geral().FormatoAlerta();
  Opcoes.RetirarAcentos = c.Geral().RetirarAcentos;
  Opcoes.RetirarEspacos = c.Geral().RetirarEspacos;
  Opcoes.IdentarXML = c.Geral().IdentarXML;
  Opcoes.QuebraLinha = c.WebServices().QuebradeLinha;
  ObterTimeZoneConf().Assign(c.WebServices().TimeZoneConf);
}

void TDFeWebService::AssinarMensagem(const QString& ConteudoXML, const QString& docElement,
                                     const QString& infElement, const QString& MsgErro,
                                     const QString& SignatureNode, const QString& SelectionNamespaces,
                                     const QString& IdSignature) {
  try {
    // DadosMsg is assigned only once signing succeeds; after a failure it still holds its previous
    // value.
    DadosMsg = fOwner.SSL().Assinar(ConteudoXML, docElement, infElement, SignatureNode, SelectionNamespaces,
                                    IdSignature);
  } catch (const std::exception& e) {
    GerarException(MsgErro.isEmpty() ? MensagemDe(e) : MsgErro + kCRLF + MensagemDe(e));
  }
}

// Executar does not call this; it is there for a subclass to use once it has tried to extract
// RetWS. The raw answer is added to the error to show what the service did send.
void TDFeWebService::VerificarRetornoWS() {
  if (!RetWS.isEmpty()) return;
  QString texto = QStringLiteral("Erro ao obter resposta do webservice.");
  if (!RetornoWS.isEmpty()) texto += kCRLF + RetornoWS;
  throw EVOZaDFeException(texto);
}

void TDFeWebService::DefinirParametroIntegrador(const QString& Nome, const QString& Valor) {
  TVOZaIntegrador* integ = fOwner.Integrador();
  if (!integ) return;
  // The "=" is part of the comparison, so "cUF" does not match a longer name that starts the same
  // way. Replacing in place keeps one entry per name.
  const QString prefixo = Nome + QLatin1Char('=');
  for (QString& p : integ->Parametros)
    if (p.startsWith(prefixo)) {
      p = prefixo + Valor;
      return;
    }
  integ->Parametros << prefixo + Valor;
}

void TDFeWebService::DefinirParamsIntegrador() {
  TVOZaIntegrador* integ = fOwner.Integrador();
  if (!integ) return;
  // Parameters of an earlier request go first. "dados" is added later, in Transmitir, when the
  // envelope has its final form.
  integ->Clear();
  DefinirParametroIntegrador(QStringLiteral("versaoDados"), VersaoServico);
  DefinirParametroIntegrador(QStringLiteral("cUF"), QString::number(Configuracoes().WebServices().UFCodigo()));
}

void TDFeWebService::InicializarServico() {
  Clear();
  DefinirURL();
  if (URL.isEmpty()) throw EVOZaDFeException(QStringLiteral("URL não definida para: ") + ClassName());
  // Signed documents go only to https addresses.
  if (!ComecaComHttps(URL))
    throw EVOZaDFeException(QStringLiteral("O endereço do serviço \"%1\" não usa https; o envio foi recusado. "
                                           "Corrija o arquivo de serviços.")
                                .arg(URL));
  DefinirServicoEAction();
  if (Servico.isEmpty()) throw EVOZaDFeException(QStringLiteral("Servico não definido para: ") + ClassName());
  if (SoapAction.isEmpty()) throw EVOZaDFeException(QStringLiteral("SoapAction não definido para: ") + ClassName());
  // "*" is how a service declares an empty action. It must be cleared after the test above, which
  // would otherwise refuse it.
  if (SoapAction == QLatin1String("*")) SoapAction.clear();
}

// DadosMsg goes in as markup, without escaping, so it has to be a well-formed fragment with no XML
// declaration of its own. Servico serves as the namespace of both the header and the body element.
void TDFeWebService::DefinirEnvelopeSoap() {
  QString e = QLatin1Char('<') + SoapVersion + QStringLiteral(":Envelope ") + SoapEnvelopeAtributtes +
              QLatin1Char('>');
  const QString ns = QStringLiteral(" xmlns=\"") + Servico + QStringLiteral("\">");
  if (!HeaderElement.isEmpty())
    e += QLatin1Char('<') + SoapVersion + QStringLiteral(":Header>") + QLatin1Char('<') + HeaderElement + ns +
         GerarCabecalhoSoap() + QStringLiteral("</") + HeaderElement + QLatin1Char('>') + QStringLiteral("</") +
         SoapVersion + QStringLiteral(":Header>");
  e += QLatin1Char('<') + SoapVersion + QStringLiteral(":Body>") + QLatin1Char('<') + BodyElement + ns + DadosMsg +
       QStringLiteral("</") + BodyElement + QLatin1Char('>') + QStringLiteral("</") + SoapVersion +
       QStringLiteral(":Body>") + QStringLiteral("</") + SoapVersion + QStringLiteral(":Envelope>");
  EnvelopeSoap = e;
}

// An empty ArqEnv turns saving off. Otherwise Geral().Salvar governs the bare message and
// WebServices().Salvar the envelope, each on its own. This runs before EnviarDados, so the
// envelope has not yet received the declaration added there.
void TDFeWebService::SalvarEnvio() {
  if (ArqEnv.isEmpty()) return;
  const QString prefixo = GerarPrefixoArquivo() + QLatin1Char('-') + ArqEnv;
  TConfiguracoes& c = Configuracoes();
  if (c.Geral().Salvar && !DadosMsg.isEmpty())
    fOwner.Gravar(prefixo + QStringLiteral(".xml"), DadosMsg, PastaArquivosServico(), XmlEstaAssinado(DadosMsg));
  if (c.WebServices().Salvar && !EnvelopeSoap.isEmpty())
    fOwner.Gravar(prefixo + QStringLiteral("-soap.xml"), EnvelopeSoap, PastaArquivosServico(),
                  XmlEstaAssinado(EnvelopeSoap));
}

// RetWS is the extracted answer and RetornoWS the raw one. After a failed send RetWS is still
// empty, so only the "-soap" file can be written.
void TDFeWebService::SalvarResposta() {
  if (ArqResp.isEmpty()) return;
  const QString prefixo = GerarPrefixoArquivo() + QLatin1Char('-') + ArqResp;
  TConfiguracoes& c = Configuracoes();
  if (c.Geral().Salvar && !RetWS.isEmpty())
    fOwner.Gravar(prefixo + QStringLiteral(".xml"), RetWS, PastaArquivosServico(), true);
  if (c.WebServices().Salvar && !RetornoWS.isEmpty())
    fOwner.Gravar(prefixo + QStringLiteral("-soap.xml"), RetornoWS, PastaArquivosServico(), true);
}

// The first road available is taken: OnTransmit, then the integrator, then the HTTPS facade.
// RetornoWS is filled before a status is judged, so that EnviarDados can save the body of a
// refused request.
void TDFeWebService::Transmitir() {
  if (fOwner.OnTransmit) {
    QString resposta;
    int http = 0, interno = 0;
    fOwner.OnTransmit(EnvelopeSoap, URL, SoapAction, MimeType, resposta, http, interno);
    RetornoWS = resposta;
    HTTPResultCode = http;
    InternalErrorCode = interno;
    // On this road interno alone decides failure; the HTTP code is just recorded. Both are stored
    // before the throw because OnTransmitError receives them.
    if (interno != 0) throw EVOZaDFeException(QStringLiteral("Erro ao Transmitir"));
    return;
  }
  if (TVOZaIntegrador* integ = fOwner.Integrador()) {
    DefinirParametroIntegrador(QStringLiteral("dados"), QString::fromLatin1(TextoParaUTF8(EnvelopeSoap).toBase64()));
    integ->Enviar(true);
    const QStringList& r = integ->Respostas();
    QString resposta;
    // The answer is the seventh entry, decoded when it is base64 and otherwise taken as it stands.
    if (r.size() >= 7) {
      resposta = r.at(6);
      if (EhBase64(resposta)) resposta = UTF8ParaTexto(QByteArray::fromBase64(resposta.toLatin1()));
    }
    if (resposta.trimmed().isEmpty()) {
      // A list of three to five entries is read as an error report whose third entry is the
      // message. Any other shape is quoted whole.
      if (r.size() >= 3 && r.size() <= 5) throw EVOZaDFeException(r.at(2));
      throw EVOZaDFeException(QStringLiteral("Resposta do Integrador inválida") + QLatin1Char('\r') +
                              r.join(QLatin1Char('\n')));
    }
    RetornoWS = resposta;
    return;
  }
  TDFeSSL& ssl = fOwner.SSL();
  try {
    RetornoWS = ssl.Enviar(EnvelopeSoap, URL, SoapAction, MimeType);
  } catch (...) {
    // The codes were reset to 0 before the attempt, so they are copied here too; otherwise
    // OnTransmitError would see zeros.
    HTTPResultCode = ssl.HTTPResultCode();
    InternalErrorCode = ssl.InternalErrorCode();
    throw;
  }
  HTTPResultCode = ssl.HTTPResultCode();
  InternalErrorCode = ssl.InternalErrorCode();
  if (HTTPResultCode < 200 || HTTPResultCode > 299)
    throw EVOZaDFeException(QStringLiteral("O serviço da SEFAZ respondeu com o código HTTP %1 e não aceitou o "
                                           "envio. Tente novamente mais tarde.")
                                .arg(HTTPResultCode));
}

void TDFeWebService::EnviarDados() {
  RetWS.clear();
  RetornoWS.clear();
  TCertificadosConf& cert = Configuracoes().Certificados();
  // The expiry test comes before the retry loop, so an expired certificate is not offered to
  // OnTransmitError. The local time conversion only affects the date shown.
  if (cert.Configurado() && cert.VerificarValidade) {
    const QDateTime venc = fOwner.SSL().CertDataVenc();
    if (QDateTime::currentDateTime() > venc)
      throw EVOZaDFeException(QStringLiteral("Data de Validade do Certificado já expirou: ") +
                              FormatarData(venc.toLocalTime()));
  }
  // An empty MimeType counts as XML. An envelope holding a signature is sent exactly as built,
  // without a declaration, and XML without one is read as UTF-8 by default.
  if ((MimeType.isEmpty() || MimeType.contains(QLatin1String("xml"), Qt::CaseInsensitive)) &&
      !XmlEstaAssinado(EnvelopeSoap) && !XMLEmUTF8(EnvelopeSoap))
    EnvelopeSoap = kDeclaracaoEnvelope + EnvelopeSoap;

  bool retentar = false;
  do {
    retentar = false;
    bool tratado = false;
    // Each attempt starts clean, so a retry cannot leave the body or codes of the previous attempt
    // behind.
    RetornoWS.clear();
    RetWS.clear();
    HTTPResultCode = 0;
    InternalErrorCode = 0;
    try {
      Transmitir();
    } catch (const std::exception&) {
      // The answer of a failed send (an HTTP error page or fault) is kept on disk.
      if (!RetornoWS.isEmpty()) SalvarResposta();
      // Without a handler the failure goes straight up to Executar.
      if (!fOwner.OnTransmitError) throw;
      fOwner.OnTransmitError(HTTPResultCode, InternalErrorCode, URL, EnvelopeSoap, SoapAction, retentar, tratado);
      // In a do-while, continue jumps to the condition, which is true here, so the send is
      // repeated. A retry wins over tratado, and no limit is set, so the handler has to stop
      // asking at some point.
      if (retentar) continue;
      if (!tratado) throw;
      // The failure was dropped: the method returns normally, and TratarResposta then runs on
      // empty texts.
      RetornoWS.clear();
      RetWS.clear();
    }
  } while (retentar);
}

bool TDFeWebService::Executar() {
  FazerLog(QStringLiteral("Inicio ") + ClassName(), false);
  // This step stands outside the try blocks, so its errors reach the caller without GerarException
  // around it and without FinalizarServico.
  InicializarServico();
  try {
    DefinirDadosMsg();
    if (UsaIntegrador()) DefinirParamsIntegrador();
    DefinirEnvelopeSoap();
    SalvarEnvio();
  } catch (...) {
    // Preparation errors are raised again as they are, after the service is finished; they do not
    // pass through the GerarException call below.
    FinalizarServico();
    throw;
  }

  bool resultado = false;
  try {
    EnviarDados();
    // Runs after TratarResposta, whether it returned or threw, because the log text and RetWS
    // depend on what it read. An answer that could not be interpreted is thus still logged and
    // saved.
    auto registrar = [this] {
      FazerLog(GerarMsgLog(), true);
      SalvarResposta();
    };
    try {
      resultado = TratarResposta();
    } catch (...) {
      registrar();
      throw;
    }
    registrar();
  } catch (const std::exception& e) {
    // Needed when TratarResposta accepted the answer but logging or saving it then failed.
    resultado = false;
    try {
      // If the component handles the error, this returns and Executar ends with false instead of
      // an exception. Otherwise the service is finished before the exception leaves.
      GerarException(GerarMsgErro(e), &e);
    } catch (...) {
      FinalizarServico();
      throw;
    }
  }
  FinalizarServico();
  return resultado;
}
