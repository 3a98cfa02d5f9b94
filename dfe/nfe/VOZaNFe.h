#pragma once
// VOZaNFe: the NF-e component TVOZaNFe as far as the document object and
// the batch need it: its configuration (TConfiguracoesNFe: model, layout
// version, NF-e folder, what is saved), the authority's status-code tests,
// the schema file of a service, the NFC-e QR-code and consultation
// addresses (from a provider, see TProvedorQRCodeNFCe), the printed-document
// link (TVOZaNFeDANFE) and the batch of documents (NotasFiscais).  Sending
// and consulting belong to the web-service layer built on this component.
#include "dfe/VOZaDFe.h"
#include "dfe/VOZaDFeReport.h"
#include "dfe/nfe/pcnConversaoNFe.h"

#include <QtCore/QPointer>

#include <functional>
#include <memory>

class TNFe;
class TNotasFiscais;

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
  TpcnVersaoDF VersaoDF = ve400;
  bool CamposFatObrigatorios = true;
  TForcarGeracaoTag ForcarGerarTagRejeicao938 = fgtNunca;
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
  bool EmissaoPathNFe = false;
  bool SalvarApenasNFeProcessadas = false;
  bool NormatizarMunicipios = false;
  QString PathNFe;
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

// The NFC-e QR-code text and consultation address of a state and
// environment (endpoint settings and the taxpayer's CSC live with it).
class TProvedorQRCodeNFCe {
 public:
  virtual ~TProvedorQRCodeNFCe() = default;
  virtual QString GetURLQRCode(int CUF, TpcnTipoAmbiente TipoAmbiente, const QString& AChaveNFe,
                               const QString& Destinatario, const QDateTime& DataHoraEmissao, Currency ValorTotalNF,
                               Currency ValorTotalICMS, const QString& DigestValue, double Versao) = 0;
  virtual QString GetURLConsultaNFCe(int CUF, TpcnTipoAmbiente TipoAmbiente, double Versao) = 0;
};

class TVOZaNFe : public TVOZaDFe {
 public:
  explicit TVOZaNFe(QObject* AOwner = nullptr);
  ~TVOZaNFe() override;

  TConfiguracoesNFe& Configuracoes() { return static_cast<TConfiguracoesNFe&>(TVOZaDFe::Configuracoes()); }
  TNotasFiscais& NotasFiscais() { return *fNotasFiscais; }

  TVOZaNFeDANFE* DANFE() const { return fDANFE.data(); }
  void SetDANFE(TVOZaNFeDANFE* AValue) { fDANFE = AValue; }
  // Not owned; without one the NFC-e addresses raise "não disponível".
  TProvedorQRCodeNFCe* ProvedorQRCode = nullptr;

  static bool CstatConfirmada(int AValue);
  static bool CstatProcessado(int AValue);
  static bool CstatCancelada(int AValue);
  // NFC-e 3.10: true unless the state is 13; otherwise 3.10 and 4.00.
  static bool EhAutorizacao(TpcnVersaoDF AVersao, TpcnModeloDF AModelo, int AUFCodigo);
  // The XSD of the service's schema for the version; empty without a name.
  QString GerarNomeArqSchema(TLayOut ALayOut, double VersaoServico);

  QString GetURLQRCode(int CUF, TpcnTipoAmbiente TipoAmbiente, const QString& AChaveNFe,
                       const QString& Destinatario, const QDateTime& DataHoraEmissao, Currency ValorTotalNF,
                       Currency ValorTotalICMS, const QString& DigestValue, double Versao);
  QString GetURLConsultaNFCe(int CUF, TpcnTipoAmbiente TipoAmbiente, double Versao);

  QString GetNomeModeloDFe() override;
  QString GetNameSpaceURI() override;
  TStatusVOZaNFe Status() const { return fStatus; }
  void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem = {},
                   const QStringList& sCC = {}, const QStringList& Anexos = {}, QIODevice* StreamNFe = nullptr,
                   const QString& NomeArq = QString(), const QStringList& sReplyTo = {}) override;

 protected:
  std::unique_ptr<TConfiguracoes> CreateConfiguracoes() override;

 private:
  std::unique_ptr<TNotasFiscais> fNotasFiscais;
  QPointer<TVOZaNFeDANFE> fDANFE;
  TStatusVOZaNFe fStatus = stIdle;
};
