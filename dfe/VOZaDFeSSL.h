#pragma once
// VOZaDFeSSL: TDFeSSL, the single object through which the fiscal-document
// layer uses the company's digital certificate: loading it, reading its data,
// digests and HMACs, signing XML, validating against an XSD, checking
// signatures, and posting SOAP messages over HTTPS with the certificate as
// client certificate.  The work is done by three exchangeable providers:
//  - crypto (TDFeSSLCryptClass): TDFeOpenSSL and TDFeWinCrypt read the
//    certificate from a PKCS#12 (.pfx) file or from its bytes over OpenSSL;
//    the Windows certificate store and smart cards are not available on this
//    platform and say so;
//  - transport (TDFeSSLHttpClass): TDFeHttpWinHttp, TDFeHttpOpenSSL and
//    TDFeHttpIndy all post through libcurl, verifying the server's
//    certificate and host name;
//  - signer (TDFeSSLXmlSignClass): TDFeSSLXmlSignLibXml2 (and
//    TDFeSSLXmlSignMsXml, the same signer) over libxml2 and OpenSSL.
// One lock per facade serialises its HTTPS sends.

#include "dfe/VOZaDFeException.h"
#include "voza/base/VOZaHTTP.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QIODevice>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <openssl/types.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

enum TSSLCryptLib : int { cryNone, cryOpenSSL, cryCapicom, cryWinCrypt };
enum TSSLHttpLib : int { httpNone, httpWinINet, httpWinHttp, httpOpenSSL, httpIndy };
enum TSSLXmlSignLib : int { xsNone, xsXmlSec, xsMsXml, xsMsXmlCapicom, xsLibXml2 };
enum TSSLType : int { LT_all, LT_SSLv2, LT_SSLv3, LT_TLSv1, LT_TLSv1_1, LT_TLSv1_2, LT_SSHv2 };
enum TSSLDgst : int { dgstMD2, dgstMD4, dgstMD5, dgstRMD160, dgstSHA, dgstSHA1, dgstSHA256, dgstSHA512 };
enum TSSLStoreLocation : int { slMemory, slLocalMachine, slCurrentUser, slActiveDirectory, slSmartCard };
enum TSSLTipoCertificado : int { tpcDesconhecido, tpcA1, tpcA3 };
enum TSSLHashOutput : int { outHexa, outBase64, outBinary };

// The data of one certificate.  Setting SubjectName derives RazaoSocial and
// CNPJ; setting IssuerName derives Certificadora.
class TDadosCertificado {
 public:
  QString ThumbPrint;
  QString Certificadora;
  QString CNPJ;
  QDateTime DataVenc;
  QDateTime DataInicio;  // start of the validity period
  QString NumeroSerie;
  QString RazaoSocial;
  TSSLTipoCertificado Tipo = tpcDesconhecido;
  QString DERBase64;

  const QString& SubjectName() const { return subjectName_; }
  void SetSubjectName(const QString& v);
  const QString& IssuerName() const { return issuerName_; }
  void SetIssuerName(const QString& v);
  void Clear();

 private:
  QString subjectName_;
  QString issuerName_;
};

class TListaCertificados {
 public:
  TDadosCertificado& New();
  void Add(std::unique_ptr<TDadosCertificado> Item);
  int Count() const { return int(itens_.size()); }
  TDadosCertificado& operator[](int i) { return *itens_.at(size_t(i)); }
  const TDadosCertificado& operator[](int i) const { return *itens_.at(size_t(i)); }
  void Clear() { itens_.clear(); }

 private:
  std::vector<std::unique_ptr<TDadosCertificado>> itens_;
};

class TDFeSSL;

// Crypto provider base: keeps the certificate data and the loaded flag; the
// operations it cannot do raise "<operation>" não suportado em: <class>.
class TDFeSSLCryptClass {
 public:
  explicit TDFeSSLCryptClass(TDFeSSL& ADFeSSL);
  virtual ~TDFeSSLCryptClass();
  virtual QString ClassName() const { return QStringLiteral("TDFeSSLCryptClass"); }

  virtual void* GetCertContextWinApi();  // the native certificate handle (X509*), none in the base
  virtual QByteArray GetCertPFXData();    // the facade's DadosPFX
  virtual void Clear();
  virtual QByteArray CalcHash(const QByteArray& Dados, TSSLDgst Digest, bool Assina);
  virtual bool ValidarHash(const QByteArray& Dados, TSSLDgst Digest, const QByteArray& Hash, bool Assinado);
  virtual void CarregarCertificado();
  virtual void DescarregarCertificado();
  virtual QString SelecionarCertificado();
  virtual void LerCertificadosStore();
  virtual bool CarregarCertificadoPublico(const QString& DadosX509Base64);

  // What the signer and the transport use of a loaded certificate (none in
  // the base): the certificate, its private key and the chain from the PFX.
  virtual X509* Certificado() const { return nullptr; }
  virtual EVP_PKEY* ChavePrivada() const { return nullptr; }
  virtual std::vector<X509*> CadeiaCertificados() const { return {}; }

  bool CertificadoLido() const { return lido_; }
  TDadosCertificado& DadosCertificado() { return dados_; }
  TListaCertificados& ListaCertificados() { return lista_; }

 protected:
  [[noreturn]] void NaoSuportado(const QString& Operacao) const;
  TDFeSSL& FpDFeSSL;
  bool lido_ = false;
  TDadosCertificado dados_;
  TListaCertificados lista_;
};

// HTTP transport base.
class TDFeSSLHttpClass {
 public:
  explicit TDFeSSLHttpClass(TDFeSSL& ADFeSSL);
  virtual ~TDFeSSLHttpClass();
  virtual QString ClassName() const { return QStringLiteral("TDFeSSLHttpClass"); }

  virtual int GetHTTPResultCode() const { return 0; }
  virtual int GetInternalErrorCode() const { return 0; }
  virtual void ConfigurarHTTP();
  virtual QString Enviar(const QString& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                         const QString& AMimeType);
  virtual void Abortar() {}

 protected:
  TDFeSSL& FpDFeSSL;
};

// XML signer base, with the services its implementations share.
class TDFeSSLXmlSignClass {
 public:
  explicit TDFeSSLXmlSignClass(TDFeSSL& ADFeSSL);
  virtual ~TDFeSSLXmlSignClass();
  virtual QString ClassName() const { return QStringLiteral("TDFeSSLXmlSignClass"); }

  virtual QString Assinar(const QString& ConteudoXML, const QString& docElement, const QString& infElement,
                          const QString& SignatureNode, const QString& SelectionNamespaces,
                          const QString& IdSignature, const QString& IdAttr);
  virtual bool Validar(const QString& ConteudoXML, const QString& ArqSchema, QString& MsgErro);
  virtual bool VerificarAssinatura(const QString& ConteudoXML, QString& MsgErro, const QString& infElement,
                                   const QString& SignatureNode, const QString& SelectionNamespaces,
                                   const QString& IdSignature, const QString& IdAttr);

  // The signature template for the element to be signed, inserted just
  // before the last closing tag of the named element.
  QString InserirModeloAssinatura(const QString& ConteudoXML, const QString& docElement,
                                  const QString& infElement, const QString& SignatureNode,
                                  const QString& IdSignature, const QString& IdAttr) const;
  // Clean-up of a signed document that leaves signed content untouched: the
  // certificate data after SignatureValue, blanks there, no CR or LF.
  static QString NormalizarXmlAssinado(const QString& XML, const QString& CertificadoBase64 = QString());
  // The digest of the SignatureMethod algorithm of a signature.
  static TSSLDgst DigestDaAssinatura(const QString& XML);
  // The SHA-1 digest (base64) of the first element of that name as an
  // enveloped signature over it with inclusive canonicalization digests it,
  // signed or not (the digest an authority's protocol returns for the
  // document); empty when the text cannot be read or has no such element.
  static QString DigestDoElemento(const QString& XML, const QString& infElement);

  // The certificate that signed the document last checked by
  // VerificarAssinatura (empty when none was read).
  TDadosCertificado DadosAssinante;
  // The last VerificarAssinatura refused its signer (not the company's),
  // the signature itself being sound.
  bool AssinanteRecusado = false;

 protected:
  TDFeSSL& FpDFeSSL;
};

// The data of a certificate (serial, subject, issuer, validity, DER).
void LerDadosX509(X509* Certificado, TDadosCertificado& Dados);

// Whether the UTF-8 text is well-formed XML (libxml2's default limits, no
// network, no DTD loaded, nothing built); Erro says why not, in Portuguese.
bool XMLBemFormado(const QByteArray& Utf8, QString& Erro);
// The UTF-8 text read by libxml2 (the same limits) and written again in one
// form: every tag as libxml2 writes it (one blank before each attribute,
// double quotes, line ends and blanks inside tags gone), comments and
// processing instructions left out, CDATA as escaped text.  For the readers
// that search the text by tag; the declaration of NamespaceOmitido as the
// default namespace is left out, so that the readers' plain tags meet.
// False with Erro (in Portuguese) when the text is not well-formed XML.
bool XMLParaLeitura(const QByteArray& Utf8, QByteArray& Saida, QString& Erro, const char* NamespaceOmitido = nullptr);
// The same as text.
bool XMLParaLeitura(const QByteArray& Utf8, QString& Saida, QString& Erro, const char* NamespaceOmitido = nullptr);

// Concrete providers.
class TDFeOpenSSL : public TDFeSSLCryptClass {
 public:
  explicit TDFeOpenSSL(TDFeSSL& ADFeSSL);
  ~TDFeOpenSSL() override;
  QString ClassName() const override { return QStringLiteral("TDFeOpenSSL"); }
  void* GetCertContextWinApi() override;
  QByteArray CalcHash(const QByteArray& Dados, TSSLDgst Digest, bool Assina) override;
  bool ValidarHash(const QByteArray& Dados, TSSLDgst Digest, const QByteArray& Hash, bool Assinado) override;
  void CarregarCertificado() override;
  void DescarregarCertificado() override;
  bool CarregarCertificadoPublico(const QString& DadosX509Base64) override;
  X509* Certificado() const override { return cert_; }
  EVP_PKEY* ChavePrivada() const override { return chave_; }
  std::vector<X509*> CadeiaCertificados() const override { return cadeia_; }

 protected:
  void Liberar();
  void LerDadosCertificado();
  X509* cert_ = nullptr;
  EVP_PKEY* chave_ = nullptr;
  std::vector<X509*> cadeia_;
};

// The Windows CryptoAPI choice: certificate files work as with OpenSSL; the
// certificate store is not available on this platform.
class TDFeWinCrypt : public TDFeOpenSSL {
 public:
  using TDFeOpenSSL::TDFeOpenSSL;
  QString ClassName() const override { return QStringLiteral("TDFeWinCrypt"); }
  QString SelecionarCertificado() override;
  void LerCertificadosStore() override;
};

// HTTPS POST through libcurl with the loaded certificate as client certificate.
class TDFeHttpCurl : public TDFeSSLHttpClass {
 public:
  explicit TDFeHttpCurl(TDFeSSL& ADFeSSL);
  ~TDFeHttpCurl() override;
  int GetHTTPResultCode() const override { return resultCode_; }
  int GetInternalErrorCode() const override { return internalError_; }
  void ConfigurarHTTP() override;
  QString Enviar(const QString& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                 const QString& AMimeType) override;
  void Abortar() override { abortar_ = true; }

  // The authorities (DER) trusted beside the system's bundle: the
  // ICP-Brasil root the program carries, then those of ArquivoCA and of
  // ArquivoCAServidor when they name files (a folder is handed to libcurl
  // as it is).  A file that
  // cannot be read or holds no certificate raises, naming it.
  static std::vector<QByteArray> AutoridadesConfiaveis(const QString& ArquivoCA,
                                                       const QString& ArquivoCAServidor = QString());

  struct Configuracao;  // the facade's settings as taken for one send

 private:
  std::unique_ptr<Configuracao> config_;
  int resultCode_ = 0;
  int internalError_ = 0;
  std::atomic<bool> abortar_{false};
};

class TDFeHttpWinHttp : public TDFeHttpCurl {
 public:
  using TDFeHttpCurl::TDFeHttpCurl;
  QString ClassName() const override { return QStringLiteral("TDFeHttpWinHttp"); }
};
class TDFeHttpOpenSSL : public TDFeHttpCurl {
 public:
  using TDFeHttpCurl::TDFeHttpCurl;
  QString ClassName() const override { return QStringLiteral("TDFeHttpOpenSSL"); }
};
class TDFeHttpIndy : public TDFeHttpCurl {
 public:
  using TDFeHttpCurl::TDFeHttpCurl;
  QString ClassName() const override { return QStringLiteral("TDFeHttpIndy"); }
};

// Enveloped XML signatures over libxml2 (canonicalisation) and OpenSSL.
class TDFeSSLXmlSignLibXml2 : public TDFeSSLXmlSignClass {
 public:
  using TDFeSSLXmlSignClass::TDFeSSLXmlSignClass;
  QString ClassName() const override { return QStringLiteral("TDFeSSLXmlSignLibXml2"); }
  QString Assinar(const QString& ConteudoXML, const QString& docElement, const QString& infElement,
                  const QString& SignatureNode, const QString& SelectionNamespaces, const QString& IdSignature,
                  const QString& IdAttr) override;
  bool Validar(const QString& ConteudoXML, const QString& ArqSchema, QString& MsgErro) override;
  bool VerificarAssinatura(const QString& ConteudoXML, QString& MsgErro, const QString& infElement,
                           const QString& SignatureNode, const QString& SelectionNamespaces,
                           const QString& IdSignature, const QString& IdAttr) override;

 protected:
  bool ConfiarNoAssinante(X509* Certificado, const std::vector<X509*>& Outros, QString& MsgErro);
  // The signer of a document of the company (TDFeSSL::VerificarAssinaturaDaEmpresa).
  bool ConfiarNaEmpresa(X509* Certificado, const std::vector<X509*>& Outros, QString& MsgErro);

 private:
  // The tree of the last document signed, with the text it was written as:
  // VerificarAssinatura of that very text checks the tree instead of
  // reading the text again.  Kept only when reading the text gives the
  // same tree.
  struct TArvoreAssinada;
  std::shared_ptr<TArvoreAssinada> TomarArvoreAssinada(const QString& texto);
  void DevolverArvoreAssinada(std::shared_ptr<TArvoreAssinada> arvore);
  std::shared_ptr<TArvoreAssinada> fUltimoAssinado;
  std::mutex fTravaUltimoAssinado;
  // The trusted authorities read from ArquivoCA, kept while the file (or
  // folder) keeps its name, size and time of change.
  struct TAutoridades;
  std::shared_ptr<TAutoridades> Autoridades(const QString& ArquivoCA);
  std::shared_ptr<TAutoridades> fAutoridades;
  std::mutex fTravaAutoridades;
};

// The MSXML choice: signs with the same signer.
class TDFeSSLXmlSignMsXml : public TDFeSSLXmlSignLibXml2 {
 public:
  using TDFeSSLXmlSignLibXml2::TDFeSSLXmlSignLibXml2;
  QString ClassName() const override { return QStringLiteral("TDFeSSLXmlSignMsXml"); }
};

// Called before signing; may sign itself by changing ConteudoXML.
using TDFeSSLAntesDeAssinar =
    std::function<void(QString& ConteudoXML, const QString& docElement, const QString& infElement,
                       const QString& SignatureNode, const QString& SelectionNamespaces, const QString& IdSignature)>;

class TDFeSSL {
 public:
  static constexpr qint64 kTamanhoMaximoXMLPadrao = 64 * 1024 * 1024;

  TDFeSSL();
  virtual ~TDFeSSL();
  TDFeSSL(const TDFeSSL&) = delete;
  TDFeSSL& operator=(const TDFeSSL&) = delete;

  void Clear();

  // Providers.
  TSSLCryptLib SSLCryptLib() const { return sslCryptLib_; }
  void SetSSLCryptLib(TSSLCryptLib v);
  TSSLHttpLib SSLHttpLib() const { return sslHttpLib_; }
  void SetSSLHttpLib(TSSLHttpLib v);
  TSSLXmlSignLib SSLXmlSignLib() const { return sslXmlSignLib_; }
  void SetSSLXmlSignLib(TSSLXmlSignLib v);
  TDFeSSLCryptClass& SSLCryptClass() const { return *crypt_; }
  TDFeSSLHttpClass& SSLHttpClass() const { return *http_; }
  TDFeSSLXmlSignClass& SSLXmlSignClass() const { return *xmlSign_; }

  // Settings.
  TSSLType SSLType() const { return sslType_; }
  void SetSSLType(TSSLType v) { sslType_ = v; }
  TSSLDgst SSLDgst() const { return sslDgst_; }
  void SetSSLDgst(TSSLDgst v) { sslDgst_ = v; }
  TSSLStoreLocation StoreLocation() const { return storeLocation_; }
  void SetStoreLocation(TSSLStoreLocation v) { storeLocation_ = v; }
  const QString& StoreName() const { return storeName_; }
  void SetStoreName(const QString& v) { storeName_ = v; }
  const QString& ArquivoPFX() const { return arquivoPFX_; }
  void SetArquivoPFX(const QString& v);
  const QByteArray& DadosPFX() const { return dadosPFX_; }
  void SetDadosPFX(const QByteArray& v);
  const QString& NumeroSerie() const { return numeroSerie_; }
  void SetNumeroSerie(const QString& v);
  QByteArray Senha() const;  // the plain password (held scrambled)
  void SetSenha(const QByteArray& v);
  const QString& ProxyHost() const { return proxyHost_; }
  void SetProxyHost(const QString& v) { proxyHost_ = v; }
  const QString& ProxyPort() const { return proxyPort_; }
  void SetProxyPort(const QString& v) { proxyPort_ = v; }
  const QString& ProxyUser() const { return proxyUser_; }
  void SetProxyUser(const QString& v) { proxyUser_ = v; }
  const QString& ProxyPass() const { return proxyPass_; }
  void SetProxyPass(const QString& v) { proxyPass_ = v; }
  int TimeOut() const { return timeOut_; }
  void SetTimeOut(int ms) { timeOut_ = ms; }
  bool TimeOutPorThread() const { return timeOutPorThread_; }
  void SetTimeOutPorThread(bool v) { timeOutPorThread_ = v; }
  const QString& NameSpaceURI() const { return nameSpaceURI_; }
  void SetNameSpaceURI(const QString& v) { nameSpaceURI_ = v; }
  bool UseCertificateHTTP() const { return useCertificateHTTP_; }
  void SetUseCertificateHTTP(bool v) { useCertificateHTTP_ = v; }
  // Trusted authorities of the servers (PEM file or folder), beside the
  // system's and the ICP-Brasil root.  Servers are always verified.
  // The same authorities are the trust anchor of VerificarAssinatura: when
  // set, a signer whose certificate does not chain to them is refused.
  const QString& ArquivoCA() const { return arquivoCA_; }
  void SetArquivoCA(const QString& v) { arquivoCA_ = v; }
  // A file (or folder) of authorities the shop names for the servers only,
  // trusted beside ArquivoCA; never an anchor of VerificarAssinatura.
  const QString& ArquivoCAServidor() const { return arquivoCAServidor_; }
  void SetArquivoCAServidor(const QString& v) { arquivoCAServidor_ = v; }
  // VerificarAssinatura accepts only the company's own certificate (the one
  // configured here) as signer: for the company's own documents.
  bool AceitarSomenteCertificadoEmpresa() const { return aceitarSomenteCertificadoEmpresa_; }
  void SetAceitarSomenteCertificadoEmpresa(bool v) { aceitarSomenteCertificadoEmpresa_ = v; }
  // Largest XML, in bytes (UTF-8), that Assinar, Validar and
  // VerificarAssinatura accept.
  qint64 TamanhoMaximoXML() const { return tamanhoMaximoXML_; }
  void SetTamanhoMaximoXML(qint64 v) { tamanhoMaximoXML_ = v; }
  // Largest answer body, in bytes as it arrives, that a send takes: the cap
  // of every answer the program takes from a server; beyond it the transfer
  // stops and the send fails.
  qint64 TamanhoMaximoResposta() const { return tamanhoMaximoResposta_; }
  void SetTamanhoMaximoResposta(qint64 v) { tamanhoMaximoResposta_ = v; }
  TDFeSSLAntesDeAssinar AntesDeAssinar;

  // The loaded certificate.
  bool CertificadoLido() const { return crypt_->CertificadoLido(); }
  QString CertNumeroSerie();
  QString CertSubjectName();
  QString CertIssuerName();
  QString CertRazaoSocial();
  QString CertCNPJ();
  QString CertCertificadora();
  QDateTime CertDataVenc();
  TSSLTipoCertificado CertTipo();
  void* CertContextWinApi();
  TDadosCertificado& DadosCertificado() { return crypt_->DadosCertificado(); }
  TListaCertificados& ListaCertificados() { return crypt_->ListaCertificados(); }
  // Of the last send (the send thread's transport after a threaded send).
  int HTTPResultCode() const { return porThread_ ? httpResultCodeThread_ : http_->GetHTTPResultCode(); }
  int InternalErrorCode() const { return porThread_ ? internalErrorCodeThread_ : http_->GetInternalErrorCode(); }

  void CarregarCertificado();
  void DescarregarCertificado();
  void CarregarCertificadoSeNecessario();
  QString SelecionarCertificado();
  void LerCertificadosStore();
  virtual bool CarregarCertificadoPublico(const QString& DadosX509Base64);

  QString Assinar(const QString& ConteudoXML, const QString& docElement, const QString& infElement,
                  const QString& SignatureNode = QString(), const QString& SelectionNamespaces = QString(),
                  const QString& IdSignature = QString(), const QString& IdAttr = QString());
  bool Validar(const QString& ConteudoXML, const QString& ArqSchema, QString& MsgErro);
  bool VerificarAssinatura(const QString& ConteudoXML, QString& MsgErro, const QString& infElement = QString(),
                           const QString& SignatureNode = QString(), const QString& SelectionNamespaces = QString(),
                           const QString& IdSignature = QString(), const QString& IdAttr = QString());
  // The certificate that signed the document of the last VerificarAssinatura.
  const TDadosCertificado& DadosAssinante() const { return xmlSign_->DadosAssinante; }
  // VerificarAssinatura of a document the company of CNPJEmitente (a CNPJ,
  // or a CPF) issued, that the authority authorised: its signer must be the
  // company, that is the certificate configured here, or any certificate
  // naming that CNPJ's company (the same first 8 digits; the same CPF) that
  // is not self-signed, whatever chain it carries.  When another signed it,
  // MsgErro names the signer and AssinanteRecusado (when given) is set.
  bool VerificarAssinaturaDaEmpresa(const QString& ConteudoXML, const QString& CNPJEmitente, QString& MsgErro,
                                    const QString& infElement, bool* AssinanteRecusado = nullptr);
  // The emitter VerificarAssinatura holds the signer to, while
  // VerificarAssinaturaDaEmpresa runs (digits; empty otherwise).
  const QString& EmitenteExigido() const { return emitenteExigido_; }
  // The ICP-Brasil root the program carries (PEM).
  static QByteArray RaizICPBrasil();

  // Posts the XML; an empty MIME type is "application/soap+xml; charset=utf-8".
  QString Enviar(const QString& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                 const QString& AMimeType = QString());

  QByteArray CalcHash(QIODevice* AStream, TSSLDgst Digest, TSSLHashOutput ModoSaida = outHexa, bool Assina = false);
  QByteArray CalcHashArquivo(const QString& NomeArquivo, TSSLDgst Digest, TSSLHashOutput ModoSaida = outHexa,
                             bool Assina = false);
  QByteArray CalcHash(const QByteArray& BinaryString, TSSLDgst Digest, TSSLHashOutput ModoSaida = outHexa,
                      bool Assina = false);
  QByteArray CalcHash(const QStringList& AStringList, TSSLDgst Digest, TSSLHashOutput ModoSaida = outHexa,
                      bool Assina = false);
  bool ValidarHash(QIODevice* AStream, TSSLDgst Digest, const QByteArray& Hash, bool Assinado = false);
  bool ValidarHash(const QByteArray& SourceString, TSSLDgst Digest, const QByteArray& Hash, bool Assinado = false);
  bool ValidarHash(const QStringList& AStringList, TSSLDgst Digest, const QByteArray& Hash, bool Assinado = false);
  QByteArray CalcHMAC(const QByteArray& BinaryString, const QByteArray& AKey, TSSLDgst Digest);

  // Raises when the document's company (first 8 digits) is not the certificate's.
  void ValidarCNPJCertificado(const QString& CNPJDocumento);

  // The send lock (shared with a send thread that outlives a time-out).
  std::shared_ptr<std::mutex> TravaEnvio() const { return trava_; }
  // A new transport of the current class (for the send thread).
  std::unique_ptr<TDFeSSLHttpClass> CriarTransporte(TSSLHttpLib Lib);

  // Gives up the send under way, whichever way it waits (directly or on its
  // thread), and refuses every later send of this object: for a facade made
  // for one job that is being abandoned (may be called from another thread).
  void Abortar();
  bool Abortado() const { return abortado_; }

 private:
  void CarregarSeNecessarioParaLeitura();
  QString EnviarPorThread(const QString& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                          const QString& AMimeType);

  TSSLCryptLib sslCryptLib_ = cryNone;
  TSSLHttpLib sslHttpLib_ = httpNone;
  TSSLXmlSignLib sslXmlSignLib_ = xsNone;
  std::unique_ptr<TDFeSSLCryptClass> crypt_;
  std::unique_ptr<TDFeSSLHttpClass> http_;
  std::unique_ptr<TDFeSSLXmlSignClass> xmlSign_;
  TSSLType sslType_ = LT_all;
  TSSLDgst sslDgst_ = dgstSHA1;
  TSSLStoreLocation storeLocation_ = slCurrentUser;
  QString storeName_ = QStringLiteral("My");
  QString arquivoPFX_;
  QByteArray dadosPFX_;
  QString numeroSerie_;
  QByteArray senha_;       // combined with chaveSenha_
  QByteArray chaveSenha_;  // made from the time of day when the password was set
  QString proxyHost_, proxyPort_, proxyUser_, proxyPass_;
  int timeOut_ = 5000;
  bool timeOutPorThread_ = false;
  QString nameSpaceURI_;
  bool useCertificateHTTP_ = true;
  QString arquivoCA_;
  QString arquivoCAServidor_;
  bool aceitarSomenteCertificadoEmpresa_ = false;
  QString emitenteExigido_;
  qint64 tamanhoMaximoXML_ = kTamanhoMaximoXMLPadrao;
  qint64 tamanhoMaximoResposta_ = CTamanhoMaximoRespostaHTTP;
  std::shared_ptr<std::mutex> trava_ = std::make_shared<std::mutex>();
  bool porThread_ = false;
  std::atomic<bool> abortado_{false};
  int httpResultCodeThread_ = 0;
  int internalErrorCodeThread_ = 0;
};
