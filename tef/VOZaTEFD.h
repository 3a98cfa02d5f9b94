#pragma once
// VOZaTEFD: the TEF component.  It routes every operation to the selected
// back end (the CliSiTef library, or the TEF Dial client through files;
// the other kinds are refused), keeps the approved responses not yet confirmed, and reaches the
// outside only through its events: operator messages, keyboard and mouse
// locking, and the fiscal-printer commands with which receipts would print.

#include "tef/VOZaTEFDClass.h"

#include <QtCore/QDateTime>

#include <functional>
#include <memory>
#include <vector>

class TVOZaTEFDCliSiTef;
class TVOZaTEFDTXT;

// Keyboard and mouse of the program's own windows: the user-interface
// library installs the blocker (null: nothing is blocked) and the routine
// that brings the program to the front.
void DefinirBloqueioEntradaTEF(std::function<void(bool Bloqueia)> bloqueio);
void DefinirRestaurarFocoTEF(std::function<void()> restaurar);

class TVOZaTEFDIdentificacao {
 public:
  const QString& NomeAplicacao() const { return fNomeAplicacao; }
  const QString& RazaoSocial() const { return fRazaoSocial; }
  const QString& SoftwareHouse() const { return fSoftwareHouse; }
  const QString& VersaoAplicacao() const { return fVersaoAplicacao; }
  const QString& RegistroCertificacao() const { return fRegistroCertificacao; }
  void SetNomeAplicacao(const QString& v) { fNomeAplicacao = v.trimmed(); }
  void SetRazaoSocial(const QString& v) { fRazaoSocial = v.trimmed(); }
  void SetSoftwareHouse(const QString& v) { fSoftwareHouse = v.trimmed().left(8); }
  void SetVersaoAplicacao(const QString& v) { fVersaoAplicacao = v.trimmed(); }
  void SetRegistroCertificacao(const QString& v) { fRegistroCertificacao = v.trimmed(); }

 private:
  QString fNomeAplicacao, fRazaoSocial, fSoftwareHouse, fVersaoAplicacao, fRegistroCertificacao;
};

// The pending responses of one payment: its index on the fiscal printer,
// its payment order and the sum of its responses' total values.
struct TVOZaTEFDRespostasPendentesGrupo {
  QString IndiceFPG_ECF;
  int OrdemPagamento = 0;
  Currency Total;
  std::vector<TVOZaTEFDResp*> Respostas;
};

class TVOZaTEFD : public TVOZaComponent {
 public:
  using TOnAguardaResp = std::function<void(const QString& Arquivo, int SegundosTimeOut, bool& Interromper)>;
  using TOnExibeMsg = std::function<void(TVOZaTEFDOperacaoMensagem Operacao, const QString& Mensagem, int& Resultado)>;
  using TOnBloqueiaMouseTeclado = std::function<void(bool Bloqueia, bool& Tratado)>;
  using TOnTratado = std::function<void(bool& Tratado)>;
  using TOnComandaECF = std::function<void(TVOZaTEFDOperacaoECF Operacao, TVOZaTEFDResp& Resp, int& RetornoECF)>;
  using TOnComandaECFSubtotaliza = std::function<void(Currency DescAcres, int& RetornoECF)>;
  using TOnComandaECFPagamento = std::function<void(const QString& Indice, Currency Valor, int& RetornoECF)>;
  using TOnComandaECFAbreVinculado =
      std::function<void(const QString& COO, const QString& Indice, Currency Valor, int& RetornoECF)>;
  using TOnComandaECFImprimeVia =
      std::function<void(TVOZaTEFDTipoRelatorio TipoRelatorio, int Via, const QStringList& Imagem, int& RetornoECF)>;
  using TOnInfoECF = std::function<void(TVOZaTEFDInfoECF Operacao, QString& Retorno)>;
  using TOnResposta = std::function<void(TVOZaTEFDResp& Resp)>;
  using TOnRespostas = std::function<void(TVOZaTEFDRespostasPendentes& Respostas)>;
  using TOnGravarLog = std::function<void(TVOZaTEFDTipo GP, const QString& Linha, bool& Tratado)>;

  explicit TVOZaTEFD(QObject* AOwner = nullptr);
  ~TVOZaTEFD() override;

  TVOZaTEFDIdentificacao& Identificacao() { return fIdentificacao; }

  bool MultiplosCartoes() const { return fMultiplosCartoes; }
  void SetMultiplosCartoes(bool v);
  int NumeroMaximoCartoes() const { return fNumeroMaximoCartoes; }
  void SetNumeroMaximoCartoes(int v) { fNumeroMaximoCartoes = v < 0 ? 0 : v; }
  bool AutoEfetuarPagamento() const { return fAutoEfetuarPagamento; }
  void SetAutoEfetuarPagamento(bool v);
  bool AutoFinalizarCupom() const { return fAutoFinalizarCupom; }
  void SetAutoFinalizarCupom(bool v);
  int EsperaSleep() const { return fEsperaSleep; }
  void SetEsperaSleep(int v);
  const QString& ArqLOG() const { return fArqLOG; }
  void SetArqLOG(const QString& v);
  // Trimmed, without a trailing slash; empty reads as the data folder + "TEF".
  QString PathBackup() const;
  void SetPathBackup(const QString& v);

  bool AutoAtivarGP = true;
  bool ExibirMsgAutenticacao = true;
  int NumVias = 2;
  bool ImprimirViaClienteReduzida = false;
  int EsperaSTS = 7;
  int EsperaMinimaMensagemFinal = 5;
  bool CHQEmGerencial = false;
  Currency TrocoMaximo;
  bool SuportaSaque = true, SuportaDesconto = true, SuportaReajusteValor = false, SuportaNSUEstendido = false;
  bool ConfirmarAntesDosComprovantes = false;

  TVOZaTEFDTipo GPAtual() const { return fGPAtual; }
  void SetGPAtual(TVOZaTEFDTipo gp);
  bool TecladoBloqueado() const { return fTecladoBloqueado; }
  bool AguardandoResposta() const;
  TVOZaTEFDClass& TEF() const;
  TVOZaTEFDReq& Req() const { return TEF().Req(); }
  TVOZaTEFDResp& Resp() const { return TEF().Resp(); }
  TVOZaTEFDRespostasPendentes& RespostasPendentes() { return fRespostasPendentes; }
  TVOZaTEFDCliSiTef& TEFCliSiTef() const { return *fTEFCliSiTef; }
  TVOZaTEFDTXT& TEFDial() const { return *fTEFDial; }

  TVOZaTEFDReqEstado EstadoReq() const { return fEstadoReq; }
  void SetEstadoReq(TVOZaTEFDReqEstado e);
  TVOZaTEFDRespEstado EstadoResp() const { return fEstadoResp; }
  void SetEstadoResp(TVOZaTEFDRespEstado e);

  // Events.
  TOnAguardaResp OnAguardaResp;
  TOnExibeMsg OnExibeMsg;
  TOnBloqueiaMouseTeclado OnBloqueiaMouseTeclado;
  TOnTratado OnLimpaTeclado, OnRestauraFocoAplicacao;
  TOnComandaECF OnComandaECF;
  TOnComandaECFSubtotaliza OnComandaECFSubtotaliza;
  TOnComandaECFPagamento OnComandaECFPagamento;
  TOnComandaECFAbreVinculado OnComandaECFAbreVinculado;
  TOnComandaECFImprimeVia OnComandaECFImprimeVia;
  TOnInfoECF OnInfoECF;
  TOnResposta OnAntesCancelarTransacao;
  TOnRespostas OnDepoisConfirmarTransacoes, OnDepoisCancelarTransacoes;
  std::function<void(TVOZaTEFDReqEstado)> OnMudaEstadoReq;
  std::function<void(TVOZaTEFDRespEstado)> OnMudaEstadoResp;
  TOnGravarLog OnGravarLog;
  // When set, the pending payments found at start are settled one by one
  // by what it answers for each: 1 confirm, 0 undo, -1 keep for the next
  // start (instead of all of them by the printer's state).
  std::function<int(const TVOZaTEFDResp& Resp)> OnDestinoTransacaoPendente;

  void Inicializar(TVOZaTEFDTipo GP = gpNenhum);
  void DesInicializar(TVOZaTEFDTipo GP = gpNenhum);
  bool Inicializado(TVOZaTEFDTipo GP = gpNenhum);
  void AtivarGP(TVOZaTEFDTipo GP);
  void ATV(TVOZaTEFDTipo GP = gpNenhum);
  bool ADM(TVOZaTEFDTipo GP = gpNenhum);
  bool CRT(Currency Valor, const QString& IndiceFPG_ECF, const QString& DocumentoVinculado = QString(), int Moeda = 0);
  bool CHQ(Currency Valor, const QString& IndiceFPG_ECF, const QString& DocumentoVinculado, const QString& CMC7,
           QChar TipoPessoa, const QString& DocumentoPessoa, const QDateTime& DataCheque, const QString& Banco,
           const QString& Agencia, const QString& AgenciaDC, const QString& Conta, const QString& ContaDC,
           const QString& Cheque, const QString& ChequeDC, const QString& Compensacao);
  bool PRE(Currency Valor, const QString& DocumentoVinculado = QString(), int Moeda = 0);
  bool CNC(const QString& Rede, const QString& NSU, const QDateTime& DataHoraTransacao, Currency Valor);
  void CNF(const QString& Rede, const QString& NSU, const QString& Finalizacao, const QString& DocumentoVinculado = QString());
  void NCN(const QString& Rede, const QString& NSU, const QString& Finalizacao, Currency Valor = Currency(),
           const QString& DocumentoVinculado = QString());

  // True when every pending response was confirmed; one whose confirmation
  // failed stays pending (and its backup file stays) for the next try.
  bool ConfirmarTransacoesPendentes(bool ApagarRespostasPendentes = true);
  void CancelarTransacoesPendentes();

  // The automatic steps.  PagamentoAprovado runs after a back end added an
  // approved payment to the pending list: with AutoEfetuarPagamento it
  // registers the payment on the fiscal printer at once; when nothing is
  // left to pay and AutoFinalizarCupom is on, it finishes the coupon
  // (FinalizarCupom) and prints the receipts (ImprimirTransacoesPendentes).
  void PagamentoAprovado(TVOZaTEFDResp& Resposta, const QString& IndiceFPG_ECF, Currency Valor);
  // One group per (payment index, payment order) in order of appearance,
  // sorted by payment order.
  std::vector<TVOZaTEFDRespostasPendentesGrupo> AgruparRespostasPendentes();
  void FinalizarCupom(bool DesbloquearMouseTecladoNoTermino = true);
  void ImprimirTransacoesPendentes();

  int DoExibeMsg(TVOZaTEFDOperacaoMensagem Operacao, const QString& Mensagem, bool ManterTempoMinimo = false);
  int ComandarECF(TVOZaTEFDOperacaoECF Operacao);
  int ECFSubtotaliza(Currency DescAcres);
  int ECFPagamento(const QString& Indice, Currency Valor);
  int ECFAbreVinculado(const QString& COO, const QString& Indice, Currency Valor);
  int ECFImprimeVia(TVOZaTEFDTipoRelatorio TipoRelatorio, int Via, const QStringList& ImagemComprovante);
  QChar EstadoECF();
  QString InfoECFAsString(TVOZaTEFDInfoECF Operacao);
  double InfoECFAsDouble(TVOZaTEFDInfoECF Operacao, int DefaultValue = 0);
  Currency InfoECFAsCurrency(TVOZaTEFDInfoECF Operacao, int DefaultValue = 0);

  void BloquearMouseTeclado(bool Bloqueia);
  void LimparTeclado();
  void RestaurarFocoAplicacao();

  // Test hook: how the minimum message time is waited (default: sleep
  // EsperaSleep ms and process window messages).
  std::function<void(int ms)> Esperar;

 private:
  void Selecionar(TVOZaTEFDTipo GP);
  void GravaLog(const QString& s) { TEF().GravaLog(s); }
  void VerificarSemPendentes(const QString& propriedade) const;
  // Asks whether to try the printer again ("Erro na impressão.").
  bool TentarNovamente();
  // Registers the payment of each group not yet paid, numbering their orders.
  void EfetuarPagamentos();
  // Closes the coupon once the printer has nothing left to pay.
  void FecharCupomPago();
  void EsperarSegundos(const QDateTime& inicio, int segundos);

  TVOZaTEFDIdentificacao fIdentificacao;
  std::unique_ptr<TVOZaTEFDCliSiTef> fTEFCliSiTef;
  std::unique_ptr<TVOZaTEFDTXT> fTEFDial;
  // The back ends in list order.
  std::vector<TVOZaTEFDClass*> BackEnds() const;
  TVOZaTEFDRespostasPendentes fRespostasPendentes;
  TVOZaTEFDTipo fGPAtual = gpCliSiTef;
  bool fMultiplosCartoes = false;
  int fNumeroMaximoCartoes = 0;
  bool fAutoEfetuarPagamento = false;
  bool fAutoFinalizarCupom = true;
  int fEsperaSleep = 250;
  QString fArqLOG;
  QString fPathBackup;
  bool fTecladoBloqueado = false;
  TVOZaTEFDReqEstado fEstadoReq = reqNenhum;
  TVOZaTEFDRespEstado fEstadoResp = respNenhum;
  QDateTime fTempoMsgOperador, fTempoMsgCliente;
};
