#pragma once
// VOZaNFeWebServices: TNFeWebService, the base of every request the NF-e
// component sends to the tax authority, and TWebServices, the holder of one
// object per service that the component owns.
//
// A service derives from TNFeWebService, sets in its Clear its Status (shown
// by the component while the request runs), its Layout (the service of the
// endpoint table) and the file words ArqEnv/ArqResp, and overrides
// DefinirServicoEAction, DefinirDadosMsg and TratarResposta (and whatever
// else its message needs).  The base picks the endpoint by model, state
// ("SVC-AN"/"SVC-RS" in those contingencies), environment and layout
// version; writes versaoDados for the SOAP header and drops the header for
// layout 4.00; keeps the component's status in step; and sends an NF-e
// (model 55) always over HTTPS, an NFC-e through the integrator when one is
// linked.  SemResposta tells, after a failed Executar, that no readable
// answer came back (the send failed or timed out, or the answer had no
// body): the request may have reached the authority.
//
// TWebServices.Envia runs the batch authorisation: the send and, for an
// asynchronous batch (or a synchronous one answered with a receipt), the
// receipt polling.  A batch whose answer never came is not counted as
// refused: its documents keep their signed text and key and are marked
// (NotaFiscal::EnvioSemResposta), and the next Envia first asks the
// situation of each marked key.  The documents are marked just before the
// post, and leave the mark only when a readable answer speaks of them (a
// protocol for the key, or a refusal of the whole batch): a failure after
// the post, of whatever kind, never leads to a second post.

#include "dfe/VOZaDFeWebService.h"
#include "dfe/nfe/VOZaNFe.h"

#include <functional>
#include <memory>

class NotaFiscal;
class TNotasFiscais;
class TNFeStatusServico;
class TNFeRecepcao;
class TNFeRetRecepcao;
class TNFeRecibo;
class TNFeConsulta;
class TNFeEnvEvento;
class TNFeInutilizacao;
class TNFeConsultaCadastro;
class TAdministrarCSCNFCe;
class TDistribuicaoDFe;
class TNFeEnvioWebService;

// A send left without a readable answer: the documents may be authorised.
class EVOZaNFeSemResposta : public EVOZaNFeException {
 public:
  using EVOZaNFeException::EVOZaNFeException;
};

class TNFeWebService : public TDFeWebService {
 public:
  explicit TNFeWebService(TVOZaNFe& AOwner);
  QString ClassName() const override { return QStringLiteral("TNFeWebService"); }
  void Clear() override;

  TStatusVOZaNFe Status() const { return FPStatus; }
  TLayOut Layout() const { return FPLayout; }
  // The last Executar failed without a readable answer.
  bool SemResposta() const { return fSemResposta; }
  // The last Executar reached the post: the request may be at the authority.
  bool Postado() const { return fPostado; }
  // Called just before the request goes out.
  std::function<void()> AoPostar;
  // The keys of protocols in the last answer that match no document of the
  // batch.
  const QStringList& ChavesForaDoLote() const { return fChavesForaDoLote; }

  TVOZaNFe& VOZaNFe() const { return fVOZaNFe; }
  TConfiguracoesNFe& ConfiguracoesNFe() const { return fVOZaNFe.Configuracoes(); }

 protected:
  void InicializarServico() override;
  void DefinirURL() override;
  void DefinirParamsIntegrador() override;
  void EnviarDados() override;
  void FinalizarServico() override;
  QString GerarVersaoDadosSoap() override;
  void VerificarRetornoWS() override;

  // The state part of the endpoint section: "SVC-AN" or "SVC-RS" in those
  // contingencies, otherwise the letters given.
  QString ParteUF(const QString& SiglaUF) const;
  // URL, Servico, SoapAction and VersaoServico ("4.00") of Layout in the
  // section of the model word, state part and environment, for the base
  // version (the nearest lower one listed when it is missing).
  void LerServico(const QString& ModeloDFe, const QString& ParteUF, TpcnTipoAmbiente Ambiente, double VersaoBase);
  // The answer body: the first non-empty element of the names in the raw
  // answer; an empty body raises "Erro ao obter resposta do webservice.".
  void ExtrairRetorno(const QStringList& Elementos);
  // The answer body with its XML entities decoded, for the readers.
  QString RetornoDecodificado() const;

  // What the authorisation services do with a protocol:
  // ValidarDigest on and the authority's digest (when given) differs from
  // the document's: EVOZaNFeException "DigestValue do documento <key> não
  // confere.".
  void ConferirDigest(NotaFiscal& Nota, const QString& digVal, bool IgnorarCaixa = false);
  // nfeProc of the document's signed text and the protocol element, which
  // becomes the document's XMLOriginal.
  void AplicarNFeProc(NotaFiscal& Nota, const QString& XMLprot, const QString& Versao);
  // Saves the document (Arquivos.Salvar; only processed ones with
  // SalvarApenasNFeProcessadas): over the file it came from when that
  // exists, and under its default name when that is another file.
  void SalvarNFe(NotaFiscal& Nota, bool Forcar = false);

  TStatusVOZaNFe FPStatus = stIdle;
  TLayOut FPLayout = LayNfeStatusServico;
  QStringList fChavesForaDoLote;
  TSSLType FOldSSLType = LT_all;
  QString FOldHeaderElement;

 private:
  TVOZaNFe& fVOZaNFe;
  bool fSemResposta = false;
  bool fPostado = false;
};

class TWebServices : public TVOZaNFeEnvio {
 public:
  explicit TWebServices(TVOZaNFe& AOwner);
  ~TWebServices() override;
  TWebServices(const TWebServices&) = delete;
  TWebServices& operator=(const TWebServices&) = delete;

  TVOZaNFe& VOZaNFe() const { return fVOZaNFe; }
  TNFeStatusServico& StatusServico() const { return *fStatusServico; }
  TNFeRecepcao& Enviar() const { return *fEnviar; }
  TNFeRetRecepcao& Retorno() const { return *fRetorno; }
  TNFeRecibo& Recibo() const { return *fRecibo; }
  TNFeConsulta& Consulta() const { return *fConsulta; }
  TNFeEnvEvento& EnvEvento() const { return *fEnvEvento; }
  TNFeInutilizacao& Inutilizacao() const { return *fInutilizacao; }
  TNFeConsultaCadastro& ConsultaCadastro() const { return *fConsultaCadastro; }
  TAdministrarCSCNFCe& AdministrarCSCNFCe() const { return *fAdministrarCSCNFCe; }
  TDistribuicaoDFe& DistribuicaoDFe() const { return *fDistribuicaoDFe; }
  TNFeEnvioWebService& EnvioWebService() const { return *fEnvioWebService; }

  bool Envia(int ALote, bool ASincrono = false, bool AZipado = false);
  bool Envia(const QString& ALote, bool ASincrono, bool AZipado) override;
  void LimparEnvio() override;
  // Voids the numbers NumeroInicial to NumeroFinal of the series: a CNPJ
  // (or CPF) that fails its check is refused before any request; a refusal
  // of the authority raises with its reason.
  void Inutiliza(const QString& ACNPJ, const QString& AJustificativa, int Ano, int Modelo, int Serie,
                 int NumeroInicial, int NumeroFinal);

 private:
  // Settles the marked documents by their keys before a new send; false
  // when none is left to send.
  bool ConsultarSemResposta();
  // A synchronous send refused as a duplicate (204): the situation of the
  // key decides; true when it was authorised.
  bool ConsultarDuplicidade();
  // Marks (or unmarks) every document of the batch that is not confirmed as
  // sent without answer.
  void MarcarSemResposta(bool Marcar);
  // The documents that got a protocol for their key leave the mark.
  void DesmarcarComProtocolo();
  // A readable answer whose protocols are for keys outside the batch: the
  // documents stay marked for a query by key; false (or raises) naming them.
  bool FalhaChavesForaDoLote(const TNFeWebService& Servico);
  // Reports the request without answer, marking (Marcar) the unconfirmed
  // documents.
  [[noreturn]] void FalhaSemResposta(TNFeWebService& Servico, const QString& Motivo, bool Marcar = true);
  // The situation status of one key (applied to its loaded document).
  int SituacaoDaChave(const QString& Chave, bool MarcarSemResposta);

  TVOZaNFe& fVOZaNFe;
  std::unique_ptr<TNFeStatusServico> fStatusServico;
  std::unique_ptr<TNFeRecepcao> fEnviar;
  std::unique_ptr<TNFeRetRecepcao> fRetorno;
  std::unique_ptr<TNFeRecibo> fRecibo;
  std::unique_ptr<TNFeConsulta> fConsulta;
  std::unique_ptr<TNFeEnvEvento> fEnvEvento;
  std::unique_ptr<TNFeInutilizacao> fInutilizacao;
  std::unique_ptr<TNFeConsultaCadastro> fConsultaCadastro;
  std::unique_ptr<TAdministrarCSCNFCe> fAdministrarCSCNFCe;
  std::unique_ptr<TDistribuicaoDFe> fDistribuicaoDFe;
  std::unique_ptr<TNFeEnvioWebService> fEnvioWebService;
};
