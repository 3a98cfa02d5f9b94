#pragma once
// VOZaMDFeWebServices: the requests of the MDF-e component to the tax
// authority, over the shared SOAP 1.2 pipeline (TDFeWebService), and the
// holder of one object per service.
//
// TMDFeWebService sets the header element mdfeCabecMsg (cUF, versaoDados)
// and the body element mdfeDadosMsg, keeps the component's status in step
// (the service's while it runs, stMDFeIdle after, also on failure) and
// finds the endpoint by model "MDFe", state, environment and the service of
// its Layout.  The services:
//  - TMDFeStatusServico: consStatServMDFe; true for 107.
//  - TMDFeRecepcao: enviMDFe with the signed manifests (asynchronous, true
//    for 103 with a receipt) or the one manifest gzipped in Base64
//    (synchronous, true for 100 with a processed protocol, which is written
//    into the manifest and saved); at most 1024 Kbytes of message.
//  - TMDFeRetRecepcao: waits AguardarConsultaRet, asks the receipt and,
//    while the batch is in process (105), asks again every
//    IntervaloTentativas (at least a second), Tentativas times more at
//    most; a processed batch (104) has each protocol written into its
//    manifest.  The waits go through Aguardar (a plain sleep by default).
//  - TMDFeRecibo: one receipt query that touches no manifest.
//  - TMDFeConsulta: consSitMDFe of one key; the protocol (and the
//    cancellation or closing of the events) written into the loaded
//    manifest, with the manifest and its events saved as
//    "<key>-MDFeDFe.xml".
//  - TMDFeConsultaMDFeNaoEnc: the issuer's authorised manifests not yet closed.
//  - TMDFeEnvEvento: one eventoMDFe, signed and checked against the event
//    schema and its detail's, saved as "<Id digits>-procEventoMDFe.xml".
#include "dfe/VOZaDFeWebService.h"
#include "dfe/mdfe/VOZaMDFe.h"
#include "dfe/mdfe/pmdfeProcMDFe.h"
#include "dfe/mdfe/pmdfeRetConsMDFeNaoEnc.h"
#include "dfe/mdfe/pmdfeRetConsSitMDFe.h"
#include "dfe/mdfe/pmdfeRetEnvEventoMDFe.h"
#include "dfe/mdfe/pmdfeRetEnvMDFe.h"
#include "dfe/pcnConsReciDFe.h"

#include <QtCore/QDateTime>

#include <functional>
#include <memory>

class Manifesto;
class TManifestos;
class TEventoMDFe;

class TMDFeWebService : public TDFeWebService {
 public:
  explicit TMDFeWebService(TVOZaMDFe& AOwner);
  QString ClassName() const override { return QStringLiteral("TMDFeWebService"); }
  void Clear() override;

  TStatusVOZaMDFe Status() const { return FPStatus; }
  TLayOutMDFe Layout() const { return FPLayout; }
  TVOZaMDFe& VOZaMDFe() const { return fVOZaMDFe; }
  TConfiguracoesMDFe& ConfiguracoesMDFe() const { return fVOZaMDFe.Configuracoes(); }

 protected:
  void InicializarServico() override;
  void DefinirURL() override;
  void FinalizarServico() override;
  QString GerarVersaoDadosSoap() override;

  // URL and VersaoServico ("3.00") of Layout for the state letters and
  // environment at the base version.
  void LerServico(const QString& SiglaUF, TpcnTipoAmbiente Ambiente, double VersaoBase);
  // The content of the first answer element of the names; none raises
  // "Erro ao obter resposta do webservice.".
  void ExtrairRetorno(const QStringList& Elementos);
  QString RetornoDecodificado() const;
  QString NamespaceMDFe() const;

  // The protocol written into a manifest: the digest check, the mdfeProc
  // built around its signed text, and the saving.
  void ConferirDigest(Manifesto& M, const QString& digVal);
  void AplicarMDFeProc(Manifesto& M, const QString& XMLBase, const QString& XMLprot);
  void SalvarMDFe(Manifesto& M);

  TStatusVOZaMDFe FPStatus = stMDFeIdle;
  TLayOutMDFe FPLayout = LayMDFeStatusServico;

 private:
  TVOZaMDFe& fVOZaMDFe;
};

class TMDFeStatusServico : public TMDFeWebService {
 public:
  explicit TMDFeStatusServico(TVOZaMDFe& AOwner);
  QString ClassName() const override { return QStringLiteral("TMDFeStatusServico"); }
  void Clear() override;

  QString versao;
  TpcnTipoAmbiente tpAmb = taHomologacao;
  QString verAplic;
  int cStat = 0;
  QString xMotivo;
  int cUF = 0;
  QDateTime dhRecbto;
  int TMed = 0;
  QDateTime dhRetorno;
  QString xObs;

 protected:
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  QString GerarMsgLog() override;
  QString GerarMsgErro(const std::exception&) override;
};

// The document version and the endpoint the batch services share.
class TMDFeServicoLote : public TMDFeWebService {
 public:
  TMDFeServicoLote(TVOZaMDFe& AOwner, TManifestos& AManifestos);

 protected:
  void InicializarServico() override;
  void DefinirURL() override;
  virtual void DefinirLayout() = 0;

  TManifestos& fManifestos;
  TVersaoMDFe FVersaoDF = ve300;
};

class TMDFeRecepcao : public TMDFeServicoLote {
 public:
  TMDFeRecepcao(TVOZaMDFe& AOwner, TManifestos& AManifestos);
  QString ClassName() const override { return QStringLiteral("TMDFeRecepcao"); }
  void Clear() override;

  QString Lote;
  bool Sincrono = false;
  const QString& Recibo() const { return fRecibo; }
  QString versao;
  TpcnTipoAmbiente TpAmb = taHomologacao;
  QString verAplic;
  int cStat = 0;
  int cUF = 0;
  QString xMotivo;
  QDateTime dhRecbto;
  int TMed = 0;
  // The synchronous message before compression.
  const QString& MsgUnZip() const { return fMsgUnZip; }

  TretEnvMDFe& MDFeRetorno() const { return *fMDFeRetorno; }
  TRetConsSitMDFe& MDFeRetornoSincrono() const { return *fMDFeRetornoSincrono; }

 protected:
  void DefinirLayout() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  QString GerarMsgLog() override;
  QString GerarMsgErro(const std::exception&) override;
  QString GerarPrefixoArquivo() override;

 private:
  QString fRecibo;
  QString fMsgUnZip;
  std::unique_ptr<TretEnvMDFe> fMDFeRetorno;
  std::unique_ptr<TRetConsSitMDFe> fMDFeRetornoSincrono;
};

// The fields and the request both receipt services share.
class TMDFeConsultaRecibo : public TMDFeServicoLote {
 public:
  TMDFeConsultaRecibo(TVOZaMDFe& AOwner, TManifestos& AManifestos);
  void Clear() override;

  QString Recibo;
  QString versao;
  TpcnTipoAmbiente TpAmb = taHomologacao;
  QString verAplic;
  int cStat = 0;
  int cUF = 0;
  QString xMotivo;
  int cMsg = 0;
  QString xMsg;
  TRetConsReciDFe& MDFeRetorno() const { return *fMDFeRetorno; }

 protected:
  void DefinirLayout() override { FPLayout = LayMDFeRetRecepcao; }
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  void LerRetorno();
  QString LinhasMsgLog(bool Completo) const;
  QString GerarPrefixoArquivo() override { return Recibo.trimmed(); }
  QString GerarMsgErro(const std::exception&) override;

  std::unique_ptr<TRetConsReciDFe> fMDFeRetorno;
};

class TMDFeRetRecepcao : public TMDFeConsultaRecibo {
 public:
  TMDFeRetRecepcao(TVOZaMDFe& AOwner, TManifestos& AManifestos);
  QString ClassName() const override { return QStringLiteral("TMDFeRetRecepcao"); }
  void Clear() override;
  // Waits, polls and applies the protocols.
  bool Executar();

  QString Protocolo;
  QString ChaveMDFe;
  // The wait between queries, in milliseconds.
  std::function<void(quint32)> Aguardar;

 protected:
  bool TratarResposta() override;
  QString GerarMsgLog() override { return LinhasMsgLog(true); }
  void FinalizarServico() override {}

 private:
  bool AplicarProtocolos();
};

class TMDFeRecibo : public TMDFeConsultaRecibo {
 public:
  TMDFeRecibo(TVOZaMDFe& AOwner, TManifestos& AManifestos);
  QString ClassName() const override { return QStringLiteral("TMDFeRecibo"); }
  void Clear() override;

 protected:
  bool TratarResposta() override;
  QString GerarMsgLog() override { return LinhasMsgLog(false); }
};

class TMDFeConsulta : public TMDFeWebService {
 public:
  TMDFeConsulta(TVOZaMDFe& AOwner, TManifestos& AManifestos);
  QString ClassName() const override { return QStringLiteral("TMDFeConsulta"); }
  void Clear() override;

  const QString& MDFeChave() const { return fMDFeChave; }
  // Keeps the digits; a value that is no valid key raises
  // "Chave \"<value>\" inválida.".
  void SetMDFeChave(const QString& AValue);

  QString Protocolo;
  QDateTime DhRecbto;
  QString XMotivo;
  QString versao;
  TpcnTipoAmbiente TpAmb = taHomologacao;
  QString verAplic;
  int cStat = 0;
  int cUF = 0;
  QString RetMDFeDFe;
  TProcMDFe& protMDFe() const { return *fprotMDFe; }
  TRetEventoMDFeCollection& procEventoMDFe() const { return *fprocEventoMDFe; }

 protected:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  QString GerarUFSoap() override;
  bool TratarResposta() override;
  QString GerarMsgLog() override;
  QString GerarMsgErro(const std::exception&) override;
  QString GerarPrefixoArquivo() override { return fMDFeChave; }

 private:
  void AplicarNoManifesto(const TRetConsSitMDFe& r, bool Resultado);
  void MontarMDFeDFe(Manifesto& M);

  TManifestos& fManifestos;
  QString fMDFeChave;
  std::unique_ptr<TProcMDFe> fprotMDFe;
  std::unique_ptr<TRetEventoMDFeCollection> fprocEventoMDFe;
};

class TMDFeConsultaMDFeNaoEnc : public TMDFeWebService {
 public:
  explicit TMDFeConsultaMDFeNaoEnc(TVOZaMDFe& AOwner);
  QString ClassName() const override { return QStringLiteral("TMDFeConsultaMDFeNaoEnc"); }
  void Clear() override;

  QString CNPJCPF;
  QString versao;
  TpcnTipoAmbiente tpAmb = taHomologacao;
  QString verAplic;
  int cStat = 0;
  QString xMotivo;
  int cUF = 0;
  TRetInfMDFeCollection& InfMDFe() const { return *fInfMDFe; }

 protected:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  QString GerarMsgLog() override;
  QString GerarMsgErro(const std::exception&) override;

 private:
  std::unique_ptr<TRetInfMDFeCollection> fInfMDFe;
};

class TMDFeEnvEvento : public TMDFeWebService {
 public:
  TMDFeEnvEvento(TVOZaMDFe& AOwner, TEventoMDFe& AEvento);
  QString ClassName() const override { return QStringLiteral("TMDFeEnvEvento"); }
  void Clear() override;

  int idLote = 0;
  int cStat = 0;
  QString xMotivo;
  TpcnTipoAmbiente TpAmb = taHomologacao;
  TRetEventoMDFe& EventoRetorno() const { return *fEventoRetorno; }

 protected:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  // The event folder of the first event's type and issuer.
  QString PastaArquivosServico() override { return PastaEvento(FCNPJCPF); }
  bool TratarResposta() override;
  QString GerarMsgLog() override;
  QString GerarPrefixoArquivo() override { return QString::number(idLote); }

 private:
  QString PastaEvento(const QString& CNPJCPF) const;
  QString MontarProcEvento(int i, int j);

  TEventoMDFe& FEvento;
  QString FCNPJCPF;
  std::unique_ptr<TRetEventoMDFe> fEventoRetorno;
};

class TMDFeEnvioWebService;

// The MDF-e services of the component (the NF-e has a holder of its own).
namespace VOZaMDFeWebServices {

class TDistribuicaoDFe;

class TWebServices {
 public:
  explicit TWebServices(TVOZaMDFe& AOwner);
  ~TWebServices();
  TWebServices(const TWebServices&) = delete;
  TWebServices& operator=(const TWebServices&) = delete;

  TVOZaMDFe& VOZaMDFe() const { return fVOZaMDFe; }
  TMDFeStatusServico& StatusServico() const { return *fStatusServico; }
  TMDFeRecepcao& Enviar() const { return *fEnviar; }
  TMDFeRetRecepcao& Retorno() const { return *fRetorno; }
  TMDFeRecibo& Recibo() const { return *fRecibo; }
  TMDFeConsulta& Consulta() const { return *fConsulta; }
  TMDFeConsultaMDFeNaoEnc& ConsMDFeNaoEnc() const { return *fConsMDFeNaoEnc; }
  TMDFeEnvEvento& EnvEvento() const { return *fEnvEvento; }
  TDistribuicaoDFe& DistribuicaoDFe() const { return *fDistribuicaoDFe; }
  TMDFeEnvioWebService& EnvioWebService() const { return *fEnvioWebService; }

  // Sends the batch and, unless a synchronous send was settled, polls its
  // receipt; a refusal raises with the authority's reason.
  bool Envia(int ALote, bool ASincrono = false);
  bool Envia(const QString& ALote, bool ASincrono);
  bool ConsultaMDFeNaoEnc(const QString& ACNPJCPF);

 private:
  TVOZaMDFe& fVOZaMDFe;
  std::unique_ptr<TMDFeStatusServico> fStatusServico;
  std::unique_ptr<TMDFeRecepcao> fEnviar;
  std::unique_ptr<TMDFeRetRecepcao> fRetorno;
  std::unique_ptr<TMDFeRecibo> fRecibo;
  std::unique_ptr<TMDFeConsulta> fConsulta;
  std::unique_ptr<TMDFeConsultaMDFeNaoEnc> fConsMDFeNaoEnc;
  std::unique_ptr<TMDFeEnvEvento> fEnvEvento;
  std::unique_ptr<TDistribuicaoDFe> fDistribuicaoDFe;
  std::unique_ptr<TMDFeEnvioWebService> fEnvioWebService;
};

}  // namespace VOZaMDFeWebServices
