#pragma once
// VOZaDFeWebService: TDFeWebService, the base of every request a
// fiscal-document component sends to a tax-authority web service.  Executar
// runs the steps in a fixed order and subclasses fill the service-specific
// ones (where to send, what to send, how to read the answer):
//   InicializarServico (Clear, DefinirURL, DefinirServicoEAction),
//   DefinirDadosMsg, DefinirParamsIntegrador, DefinirEnvelopeSoap,
//   SalvarEnvio, EnviarDados, TratarResposta, then the answer log and
//   SalvarResposta, and FinalizarServico whatever happens.
// The envelope is SOAP 1.2 ("soap12" with the xsi, xsd and soap12
// namespaces), a header element (nfeCabecMsg with cUF and versaoDados) and a
// body element (nfeDadosMsg with the document).  It goes out through the
// component's OnTransmit, the MF-e integrator (base64 in the parameter
// "dados") or the HTTPS facade; an HTTP status outside 2xx is a failed send
// (its body is still saved); OnTransmitError may ask for a retry or drop the
// failure.  The request and the answer are saved as "<stamp>-<stem>.xml"
// and "<stamp>-<stem>-soap.xml" under PathSalvar when the settings ask.
// Failures of sending and answer handling go through the component's
// GerarException (logged as "ERRO: ..." and raised unless handled).

#include "dfe/VOZaDFe.h"
#include "dfe/pcnGerador.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <functional>
#include <memory>

// A date and time of an answer as its status messages show it ("dd/MM/yyyy
// HH:mm:ss"); empty when the answer had none.
QString DataHoraMensagem(const QDateTime& d);
// One line of an answer's log text: Rotulo + ": " + Valor + " " + CR LF.
void LinhaMsgLog(QString& Texto, const QString& Rotulo, const QString& Valor);

// The status service's log text and failure text, the same for the NF-e
// and the MDF-e.
QString MsgLogStatusServico(const QString& versao, TpcnTipoAmbiente tpAmb, const QString& verAplic, int cStat,
                            const QString& xMotivo, int cUF, const QDateTime& dhRecbto, int TMed,
                            const QDateTime& dhRetorno, const QString& xObs);
QString MsgErroStatusServico();

class TRetDistDFeInt;
// The DF-e distribution's log text and failure text, the same for the
// NF-e and the MDF-e.
QString MsgLogDistribuicaoDFe(const TRetDistDFeInt& Retorno);
QString MsgErroDistribuicaoDFe();
// The distribution answer read again, with its entities decoded, into a
// fresh reader (what callers read); Msg its xMotivo; true for 137 (nothing
// found) and 138 (documents found).
bool RelerRetornoDistribuicaoDFe(std::unique_ptr<TRetDistDFeInt>& Retorno, const QString& tpDFe,
                                 const QString& Decodificado, QString& Msg);

// The content of an answer's soap:Body (its tags matched whatever their
// case, on the text as a parser sees it); empty when it has none.
QString ConteudoSoapBody(const QString& RetornoWS);
// The versao attribute of a message the caller wrote.
QString VersaoDaMensagem(const QString& XML);

// The receipt polling of the batch services: waits AguardarConsultaRet,
// queries, and while Consultar says the batch is in process queries again
// after IntervaloTentativas (at least IntervaloMinimo), Tentativas times
// more at most.  The waits go through Aguardar (a plain sleep when empty).
void ConsultarComTentativas(const TWebServicesConf& WebServices, const std::function<void(quint32)>& Aguardar,
                            const std::function<bool()>& Consultar, quint32 IntervaloMinimo = 1000);

class TDFeWebService {
 public:
  explicit TDFeWebService(TVOZaDFe& AOwner);
  virtual ~TDFeWebService() = default;
  TDFeWebService(const TDFeWebService&) = delete;
  TDFeWebService& operator=(const TDFeWebService&) = delete;

  virtual QString ClassName() const { return QStringLiteral("TDFeWebService"); }
  virtual void Clear();
  // Runs the pipeline; true when TratarResposta accepted the answer.
  bool Executar();

  QString SoapVersion = QStringLiteral("soap12");
  QString SoapEnvelopeAtributtes;
  QString HeaderElement = QStringLiteral("nfeCabecMsg");
  QString BodyElement = QStringLiteral("nfeDadosMsg");
  QString CabMsg;
  QString DadosMsg;
  QString EnvelopeSoap;
  QString RetornoWS;
  QString RetWS;
  QString Msg;
  QString URL;
  QString VersaoServico;
  QString ArqEnv, ArqResp;
  QString Servico;
  QString SoapAction;
  QString MimeType;
  // Of the last send.
  int HTTPResultCode = 0;
  int InternalErrorCode = 0;

  TVOZaDFe& Owner() const { return fOwner; }
  TConfiguracoes& Configuracoes() const { return fOwner.Configuracoes(); }
  bool UsaIntegrador() const { return fOwner.Integrador() != nullptr; }
  // The writer options of the configuration (and its time zone as the shared one).
  void AjustarOpcoes(pcnGerador::TGeradorOpcoes& Opcoes);

 protected:
  virtual void FazerLog(const QString& AMsg, bool Exibir);
  virtual void GerarException(const QString& AMsg, const std::exception* E = nullptr);
  virtual void InicializarServico();
  virtual void DefinirServicoEAction();
  virtual void DefinirURL();
  virtual void DefinirDadosMsg();
  virtual void DefinirParamsIntegrador();
  virtual void DefinirEnvelopeSoap();
  virtual void SalvarEnvio();
  virtual void EnviarDados();
  virtual bool TratarResposta();
  virtual void SalvarResposta();
  virtual void FinalizarServico() {}
  virtual void VerificarRetornoWS();
  virtual QString GerarPrefixoServico();
  virtual void AssinarMensagem(const QString& ConteudoXML, const QString& docElement, const QString& infElement,
                               const QString& MsgErro, const QString& SignatureNode = QString(),
                               const QString& SelectionNamespaces = QString(), const QString& IdSignature = QString());
  virtual QString GerarMsgLog() { return QString(); }
  virtual QString GerarMsgErro(const std::exception&) { return QString(); }
  virtual QString GerarCabecalhoSoap();
  virtual QString GerarVersaoDadosSoap();
  virtual QString GerarUFSoap();
  virtual QString GerarPrefixoArquivo();
  // The folder SalvarEnvio and SalvarResposta write to (empty: the save folder).
  virtual QString PastaArquivosServico() { return QString(); }

  // A parameter of the integrator's request (replaced when present).
  void DefinirParametroIntegrador(const QString& Nome, const QString& Valor);

 private:
  [[noreturn]] void NaoImplementado(const QString& Metodo);
  void Transmitir();

  TVOZaDFe& fOwner;
};
