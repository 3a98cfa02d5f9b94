#pragma once
// VOZaNFe: the NF-e component TVOZaNFe: its configuration
// (TConfiguracoesNFe: model, layout version, CSC and QR-code version,
// folders of documents, events and voidings, the INI section "NFe" with the
// CSC sealed as a secret entry), its status and the authority's status-code
// sets, the batch of documents (NotasFiscais) and the checks of a batch
// send, the schema, version and endpoint of a service, the NFC-e QR-code
// text and consultation address, and the FS-DA contingency key.  The
// requests themselves belong to the web-service layer, linked through
// TVOZaNFeEnvio.
#include "dfe/VOZaDFe.h"
#include "dfe/VOZaDFeReport.h"
#include "dfe/nfe/pcnConversaoNFe.h"
#include "dfe/nfe/pcnEnvEventoNFe.h"

#include <QtCore/QPointer>

#include <functional>
#include <memory>

class TNFe;
class TNotasFiscais;
class TWebServices;
class TinutNFe;

// The exception class of the NF-e units.
class EVOZaNFeException : public EVOZaDFeException {
 public:
  using EVOZaDFeException::EVOZaDFeException;
};

class TGeralConfNFe : public TGeralConf {
 public:
  using TGeralConf::TGeralConf;
  void Assign(const TGeralConf& Source) override;
  void GravarIni(TArquivoIni& AIni) const override;
  void LerIni(const TArquivoIni& AIni) override;
  TpcnModeloDF ModeloDF = moNFe;
  int ModeloDFCodigo() const { return ModeloDF == moNFCe ? 65 : 55; }
  TpcnVersaoDF VersaoDF = ve400;
  bool AtualizarXMLCancelado = false;
  // The integer value of the text with six digits ("1" is "000001", "abc"
  // is "000000"; a longer number keeps its first six characters).
  const QString& IdCSC() const { return fIdCSC; }
  void SetIdCSC(const QString& AValue);
  // The taxpayer security code of the NFC-e, trimmed.  Written to the INI
  // only sealed (ChaveCryptINI); never logged.
  const QString& CSC() const { return fCSC; }
  void SetCSC(const QString& AValue);
  TpcnVersaoQrCode VersaoQRCode = veqr000;
  bool CamposFatObrigatorios = true;
  TForcarGeracaoTag ForcarGerarTagRejeicao938 = fgtNunca;

 private:
  QString fIdCSC;
  QString fCSC;
};

class TArquivosConfNFe : public TArquivosConf {
 public:
  using TArquivosConf::TArquivosConf;
  void Assign(const TArquivosConf& Source) override;
  void GravarIni(TArquivoIni& AIni) const override;
  void LerIni(const TArquivoIni& AIni) override;
  // PathNFe (or PathSalvar) with the literal "NFe" (model 55) or "NFCe"
  // (model 65; model 0 takes the component's model), then the common levels.
  QString GetPathNFe(const QDateTime& Data = QDateTime(), const QString& CNPJ = QString(), int Modelo = 0);
  // PathEvento with the literal "Evento", then (AdicionarLiteral) the short
  // name of the event type ("Cancelamento", "CCe").
  QString GetPathEvento(TpcnTpEvento tipoEvento, const QString& CNPJ = QString(), const QDateTime& Data = QDateTime());
  // PathInu with the literal "Inu", dated today.
  QString GetPathInu(const QString& CNPJ = QString());
  bool EmissaoPathNFe = false;
  bool SalvarEvento = false;
  bool SalvarApenasNFeProcessadas = false;
  bool NormatizarMunicipios = false;
  QString PathNFe;
  QString PathInu;
  QString PathEvento;
  QString PathArquivoMunicipios;
};

class TConfiguracoesNFe : public TConfiguracoes {
 public:
  explicit TConfiguracoesNFe(TVOZaDFe* AOwner = nullptr);
  TGeralConfNFe& Geral() { return static_cast<TGeralConfNFe&>(TConfiguracoes::Geral()); }
  const TGeralConfNFe& Geral() const { return static_cast<const TGeralConfNFe&>(TConfiguracoes::Geral()); }
  TArquivosConfNFe& Arquivos() { return static_cast<TArquivosConfNFe&>(TConfiguracoes::Arquivos()); }
  const TArquivosConfNFe& Arquivos() const { return static_cast<const TArquivosConfNFe&>(TConfiguracoes::Arquivos()); }

 protected:
  std::unique_ptr<TGeralConf> CreateGeralConf() override;
  std::unique_ptr<TArquivosConf> CreateArquivosConf() override;
};

// The printed document (DANFE/DANFCe) as the document object and the batch
// use it.  A null document prints every document of the component's batch.
class TVOZaNFeDANFE : public TVOZaDFeReport {
 public:
  using TVOZaDFeReport::TVOZaDFeReport;
  TpcnTipoImpressao TipoDANFE = tiRetrato;
  virtual void ImprimirDANFE(TNFe* ANFe = nullptr) = 0;
  virtual void ImprimirDANFECancelado(TNFe* ANFe = nullptr) = 0;
  virtual void ImprimirDANFEResumido(TNFe* ANFe = nullptr) = 0;
  virtual void ImprimirDANFEPDF(TNFe* ANFe = nullptr) = 0;
  virtual void ImprimirDANFEResumidoPDF(TNFe* ANFe = nullptr) = 0;
};

// The web services a batch send runs (by default the component's own
// service holder).  Without one a send that passed its checks raises
// "não disponível".
class TVOZaNFeEnvio {
 public:
  virtual ~TVOZaNFeEnvio() = default;
  // Clears the send and the receipt-query services.
  virtual void LimparEnvio() = 0;
  // Sends the signed, validated batch; the result is the send's.
  virtual bool Envia(const QString& ALote, bool Sincrono, bool Zipado) = 0;
};

// The holder of one correction-letter batch.
class TCartaCorrecao {
 public:
  TEventoNFe& CCe() { return fCCe; }

 private:
  TEventoNFe fCCe;
};

class TVOZaNFe : public TVOZaDFe {
 public:
  explicit TVOZaNFe(QObject* AOwner = nullptr);
  ~TVOZaNFe() override;

  TConfiguracoesNFe& Configuracoes() { return static_cast<TConfiguracoesNFe&>(TVOZaDFe::Configuracoes()); }
  TNotasFiscais& NotasFiscais() { return *fNotasFiscais; }
  // The correction letters EnviarCartaCorrecao sends.
  TCartaCorrecao& CartaCorrecao() { return *fCartaCorrecao; }
  // The event batch EnviarEvento sends.
  TEventoNFe& EventoNFe() { return *fEventoNFe; }
  // The voiding request data.
  TinutNFe& InutNFe() { return *fInutNFe; }

  TVOZaNFeDANFE* DANFE() const { return fDANFE.data(); }
  // Two-way link: the old report linked to this component is unlinked, the
  // new one is linked to this component (and leaves any other).  A
  // destroyed report unlinks itself.
  void SetDANFE(TVOZaNFeDANFE* AValue);
  // The services of a send (not owned; by default WebServices).
  TVOZaNFeEnvio* ServicosEnvio = nullptr;

  static bool CstatConfirmada(int AValue);
  static bool CstatProcessado(int AValue);
  static bool CstatCancelada(int AValue);

  // ---- web services: batch send, status and situation query ----
  // One object per service request of the tax authority.
  TWebServices& WebServices() { return *fWebServices; }
  // Signs and validates the batch (1 to 50 documents), sends it and prints
  // the confirmed documents when asked and a DANFE is linked.  A document
  // whose last send got no answer, or that is already authorised, is not
  // signed again: its signed text and key stay as they were.
  bool Enviar(int ALote, bool Imprimir = true, bool Sincrono = false, bool Zipado = false);
  bool Enviar(const QString& ALote, bool Imprimir = true, bool Sincrono = false, bool Zipado = false);
  // The situation query of the key (the loaded batch is emptied first) or,
  // with no key, of every loaded document; true when it returns.
  bool Consultar(const QString& AChave = QString());

  // ---- events ----
  // Sends EventoNFe (1 to 20 events) as batch idLote.  With loaded
  // documents each event's key must be one of theirs (an empty key takes
  // the first); an empty author takes the issuer, and a cancellation
  // without protocol takes the document's, else the situation query's.
  // A batch the authority did not process raises its reason.
  bool EnviarEvento(int idLote);
  // Cancels every loaded document, each in a batch of its own.
  bool Cancelamento(const QString& AJustificativa, int ALote = 0);
  // Sends the correction letters of CartaCorrecao.
  bool EnviarCartaCorrecao(int idLote);

  // ---- web services: voiding, CSC administration, DF-e distribution ----
  // Voids the range of the series for the configured model; true when
  // voided (a refusal raises).
  bool Inutilizar(const QString& ACNPJ, const QString& AJustificativa, int AAno, int ASerie, int ANumInicial,
                  int ANumFinal);
  // Lists, creates or revokes NFC-e security codes; a refusal raises with
  // the authority's reason.  The codes come back in
  // WebServices().AdministrarCSCNFCe().retAdmCSCNFCe().
  bool AdministrarCSC(const QString& ARaizCNPJ, TpcnIndOperacao AIndOP, int AIdCSC, const QString& ACodigoCSC);
  // The documents of interest to the party: after the last NSU held, one
  // NSU or one key; a refusal raises with the authority's reason.
  bool DistribuicaoDFe(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU, const QString& ANSU,
                       const QString& AchNFe);
  bool DistribuicaoDFePorUltNSU(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU);
  bool DistribuicaoDFePorNSU(int AcUFAutor, const QString& ACNPJCPF, const QString& ANSU);
  bool DistribuicaoDFePorChaveNFe(int AcUFAutor, const QString& ACNPJCPF, const QString& AchNFe);

  // ---- schemas, versions and endpoints ----
  // What the XML holds: a document, a cancellation, a voiding or an event.
  static TSchemaNFe IdentificaSchema(const QString& AXML);
  // NFC-e 3.10: true unless the state is 13; otherwise 3.10 and 4.00.
  static bool EhAutorizacao(TpcnVersaoDF AVersao, TpcnModeloDF AModelo, int AUFCodigo);
  // The XSD of the service's request for the version (or the nearest lower
  // one in the schema folder); empty for a service without a schema.
  QString GerarNomeArqSchema(TLayOut ALayOut, double VersaoServico);
  // The schema folder + the event's stem (+ the model name for EPEC) +
  // "_v" + the version with two decimals + ".xsd"; empty for version 0.
  QString GerarNomeArqSchemaEvento(TSchemaNFe ASchemaEventoNFe, double VersaoServico);
  // Service name -> schema stem; empty for a name that is no service.
  QString AjustarNomeSchema(const QString& NomeServico) override;
  using TVOZaDFe::LerServicoDeParams;
  using TVOZaDFe::LerVersaoDeParams;
  // The version of the service for the configured state ("4.00").
  QString LerVersaoDeParams(TLayOut LayOutServico);
  // URL, namespace and action of the service; the state part is "SVC-AN"
  // or "SVC-RS" in those contingencies.
  void LerServicoDeParams(TLayOut LayOutServico, double& Versao, QString& URL, QString& Servico,
                          QString& SoapAction);

  // ---- NFC-e QR code ----
  static TpcnVersaoQrCode AjustarVersaoQRCode(TpcnVersaoQrCode AVersaoQRCode, TpcnVersaoDF AVersaoXML);
  // The QR-code text; refused without a configured CSC and IdCSC.
  QString GetURLQRCode(int CUF, TpcnTipoAmbiente TipoAmbiente, const QString& AChaveNFe,
                       const QString& Destinatario, const QDateTime& DataHoraEmissao, Currency ValorTotalNF,
                       Currency ValorTotalICMS, const QString& DigestValue, double Versao);
  QString GetURLConsultaNFCe(int CUF, TpcnTipoAmbiente TipoAmbiente, double Versao);

  // ---- FS-DA contingency key ----
  // The 36-digit key of the second bar code of a contingency DANFE.
  static QString GerarChaveContingencia(const TNFe& FNFe);
  // Check digit of the first 35 digits (weights 4,3,2,9..2 from the left);
  // true only for exactly 35 digits (fewer give Digito 0).
  static bool CalcularDigitoContingencia(int& Digito, const QString& chave);

  QString GetNomeModeloDFe() override;
  QString GetNameSpaceURI() override;
  TStatusVOZaNFe Status() const { return fStatus; }
  // Stores a new status and fires OnStatusChange; the same status fires nothing.
  void SetStatus(TStatusVOZaNFe stNewStatus);
  void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem = {},
                   const QStringList& sCC = {}, const QStringList& Anexos = {}, QIODevice* StreamNFe = nullptr,
                   const QString& NomeArq = QString(), const QStringList& sReplyTo = {}) override;

 protected:
  std::unique_ptr<TConfiguracoes> CreateConfiguracoes() override;

 private:
  std::unique_ptr<TNotasFiscais> fNotasFiscais;
  std::unique_ptr<TCartaCorrecao> fCartaCorrecao;
  std::unique_ptr<TEventoNFe> fEventoNFe;
  std::unique_ptr<TinutNFe> fInutNFe;
  std::unique_ptr<TWebServices> fWebServices;
  QPointer<TVOZaNFeDANFE> fDANFE;
  TStatusVOZaNFe fStatus = stIdle;

  bool ExecutarDistribuicaoDFe(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU, const QString& ANSU,
                               const QString& AchNFe);
};
