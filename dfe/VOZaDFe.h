#pragma once
// VOZaDFe: TVOZaDFe, the base of the NF-e and MDF-e components.  It owns the
// document configuration (TConfiguracoes) and the certificate, signing and
// HTTPS facade (TDFeSSL), and gives every derived component and every
// web-service request (TDFeWebService) the same services:
//  - the tax-authority endpoint lookup in the endpoint INI: sections
//    "<model>_<state>_<P|H>", service keys "<service>_<version>" (the nearest
//    lower version when the exact one is missing), "Usar" delegations to a
//    shared authorizer followed until a value is found (circular or missing
//    sections raise).  The INI is the built-in text named by
//    WebServices.ResourceName (Qt resources under :/dfe/servicos) unless the
//    IniServicos file replaces it; web-service addresses must be https;
//  - the XSD file of a schema and version in the schema folder;
//  - saving a document as UTF-8 (Gravar);
//  - one road for log lines (OnGerarLog) and errors (GerarException raises
//    EVOZaDFeException unless the log handler marks the line handled);
//  - e-mail through a linked TVOZaMail.
// The mail and integrator links clear themselves when the linked component
// is destroyed.  Derived components override CreateConfiguracoes (called on
// the first use of Configuracoes) and GetNameSpaceURI (and set it into the
// facade in their constructor: SSL().SetNameSpaceURI(GetNameSpaceURI())).

#include "dfe/VOZaDFeConfiguracoes.h"
#include "dfe/VOZaDFeException.h"
#include "dfe/VOZaDFeSSL.h"
#include "dfe/VOZaIntegrador.h"
#include "dfe/VOZaMail.h"
#include "voza/base/VOZaBase.h"
#include "voza/base/VOZaUtilBytes.h"

#include <QtCore/QIODevice>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

// Replaces the HTTPS send: receives the envelope and returns the answer and
// the two codes.
using TDFeTransmit = std::function<void(const QString& Dados, const QString& URL, const QString& SoapAction,
                                        const QString& MimeType, QString& Resposta, int& HTTPResultCode,
                                        int& InternalErrorCode)>;
// Called on a failed send; may ask for a retry or drop the failure.
using TDFeTransmitError = std::function<void(int HttpError, int InternalError, const QString& URL,
                                             const QString& DadosEnviados, const QString& SoapAction,
                                             bool& Retentar, bool& Tratado)>;

class TVOZaDFe : public TVOZaComponent {
 public:
  explicit TVOZaDFe(QObject* AOwner = nullptr);
  ~TVOZaDFe() override;

  TConfiguracoes& Configuracoes();
  TDFeSSL& SSL() { return *fSSL; }

  TVOZaMail* MAIL() const { return fMAIL.data(); }
  void SetMAIL(TVOZaMail* AValue) { fMAIL = AValue; }
  TVOZaIntegrador* Integrador() const { return fIntegrador.data(); }
  void SetIntegrador(TVOZaIntegrador* AValue) { fIntegrador = AValue; }

  TDFeTransmit OnTransmit;
  TDFeTransmitError OnTransmitError;
  std::function<void()> OnStatusChange;
  TVOZaGravarLog OnGerarLog;
  // Stored in the facade.
  void SetOnAntesDeAssinar(TDFeSSLAntesDeAssinar AValue) { fSSL->AntesDeAssinar = std::move(AValue); }

  QString SeparadorVersaoSchema = QStringLiteral("_v");
  const QStringList& ListaDeSchemas() const { return fListaDeSchemas; }
  TIniMemoria& IniParams() { return fIniParams; }
  bool IniParamsCarregado() const { return fIniParamsCarregado; }

  // Loads WebServices.Params (read by WebServices.LerParams when empty) into
  // the endpoint INI; with ApenasSeNecessario nothing happens once loaded.
  virtual void LerParamsIni(bool ApenasSeNecessario = false);
  virtual QString AjustarNomeSchema(const QString& NomeServico);
  virtual QString ExtrairVersaoSchema(const QString& NomeArquivo);
  virtual QString FormatarVersao(double Versao);
  virtual double StrToVersao(const QString& Texto);
  // The path of the XSD of the schema for the version (the nearest lower
  // one, which then replaces Versao); raises when the folder has no XSD.
  virtual QString ObterArquivoSchema(const QString& NomeSchema, double& Versao);
  virtual QString GetNomeModeloDFe();
  virtual QString GetNameSpaceURI();
  virtual void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem = {},
                           const QStringList& sCC = {}, const QStringList& Anexos = {},
                           QIODevice* StreamNFe = nullptr, const QString& NomeArq = QString(),
                           const QStringList& sReplyTo = {});
  virtual double LerVersaoDeParams(const QString& ModeloDFe, const QString& UF, TpcnTipoAmbiente TipoAmbiente,
                                   const QString& NomeServico, double VersaoBase);
  virtual QString LerURLDeParams(const QString& ModeloDFe, const QString& UF, TpcnTipoAmbiente TipoAmbiente,
                                 const QString& NomeServico, double VersaoBase);

  // The value of a service key in one section (Versao becomes the version
  // found, 0 for the unversioned key); nothing for a missing section.
  void LerServicoChaveDeParams(const QString& NomeSessao, const QString& NomeServico, double& Versao, QString& URL);
  void LerDeParams(const QString& NomeSessao, const QString& NomeServico, double& Versao, QString& URL) {
    LerServicoChaveDeParams(NomeSessao, NomeServico, Versao, URL);
  }
  void LerServicoDeParams(const QString& ModeloDFe, const QString& UF, TpcnTipoAmbiente TipoAmbiente,
                          const QString& NomeServico, double& Versao, QString& URL);
  void LerServicoDeParams(const QString& ModeloDFe, const QString& UF, TpcnTipoAmbiente TipoAmbiente,
                          const QString& NomeServico, double& Versao, QString& URL, QString& Servico,
                          QString& SoapAction);

  // Writes the document as UTF-8 (with a UTF-8 declaration) into the folder
  // of NomeArquivo, else aPath, else PathSalvar.  The text is Unicode; a
  // declaration of another encoding is replaced.  False when a failure was
  // handled by the log handler.
  bool Gravar(const QString& NomeArquivo, const QString& ConteudoXML, const QString& aPath = QString(),
              bool ConteudoEhUTF8 = true);
  // The same folder rules, "<-><->" removal and failure handling for a text
  // that is not XML (a TXT layout): written as UTF-8, without declaration.
  bool GravarTexto(const QString& NomeArquivo, const QString& Conteudo, const QString& aPath = QString());

  void FazerLog(const QString& Msg, bool& Tratado);
  // Logs "ERRO: " + the text (Msg, CR LF and E's message) and raises
  // EVOZaDFeException with it, unless the log handler set Tratado.
  void GerarException(const QString& Msg, const std::exception* E = nullptr);

 protected:
  virtual std::unique_ptr<TConfiguracoes> CreateConfiguracoes();

 private:
  bool GravarArquivo(const QString& NomeArquivo, const QString& Conteudo, const QString& aPath, bool DeclaracaoXML);

  std::unique_ptr<TDFeSSL> fSSL;
  std::unique_ptr<TConfiguracoes> fConfiguracoes;
  QPointer<TVOZaMail> fMAIL;
  QPointer<TVOZaIntegrador> fIntegrador;
  QStringList fListaDeSchemas;
  QString fPastaSchemasLida;
  TIniMemoria fIniParams;
  bool fIniParamsCarregado = false;
};
