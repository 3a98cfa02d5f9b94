#pragma once
// VOZaTEFDClass: the data model of the TEF component and the base of its back
// ends.  The line file (key "code-occurrence" = value; also the backup-file
// format), the request and response records with instalments, correspondent
// banking titles and card data, the pending responses with their balance,
// the exceptions and enumerations, and TVOZaTEFDClass: life cycle, log,
// backup files, the pending-transaction rule, the payment check and the
// printing of non-payment receipts.

#include "voza/base/Currency.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaBase.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

TARV_DECLARE_EXCEPTION(EVOZaTEFDErro, Exception)
TARV_DECLARE_EXCEPTION(EVOZaTEFDGPNaoResponde, EVOZaTEFDErro)
TARV_DECLARE_EXCEPTION(EVOZaTEFDGPNaoInicializado, EVOZaTEFDErro)
TARV_DECLARE_EXCEPTION(EVOZaTEFDSTSInvalido, EVOZaTEFDErro)
TARV_DECLARE_EXCEPTION(EVOZaTEFDArquivo, EVOZaTEFDErro)
TARV_DECLARE_EXCEPTION(EVOZaTEFDECF, EVOZaTEFDErro)

enum TVOZaTEFDTipo : int {
  gpNenhum, gpTefDial, gpTefDisc, gpHiperTef, gpCliSiTef, gpTefGpu, gpVeSPague, gpBanese, gpTefAuttar,
  gpGoodCard, gpFoxWin, gpCliDTEF, gpPetrocard, gpCrediShop, gpTicketCar, gpConvCard
};
enum TVOZaTEFDReqEstado : int {
  reqNenhum, reqIniciando, reqCriandoArquivo, reqAguardandoResposta, reqConferindoResposta, reqFinalizada
};
enum TVOZaTEFDRespEstado : int { respNenhum, respAguardandoResposta, respProcessando, respConcluida };
enum TVOZaTEFDRespParceladoPor : int { parcNenhum, parcADM, parcLoja };
enum TVOZaTEFDRespTipoOperacao : int { opOutras, opAvista, opParcelado, opPreDatado };
enum TVOZaTEFDOperacaoMensagem : int {
  opmOK, opmYesNo, opmExibirMsgOperador, opmRemoverMsgOperador, opmExibirMsgCliente, opmRemoverMsgCliente,
  opmDestaqueVia
};
enum TVOZaTEFDOperacaoECF : int {
  opeAbreGerencial, opeFechaGerencial, opePulaLinhas, opeSubTotalizaCupom, opeFechaCupom, opeFechaVinculado,
  opeCancelaCupom, opeImprimePagamentos
};
enum TVOZaTEFDTipoRelatorio : int { trGerencial, trVinculado };
enum TVOZaTEFDInfoECF : int { ineSubTotal, ineEstadoECF, ineTotalAPagar };

QString NomeTipoGP(TVOZaTEFDTipo t);
QString NomeOperacaoMensagem(TVOZaTEFDOperacaoMensagem o);
QString NomeOperacaoECF(TVOZaTEFDOperacaoECF o);
QString NomeInfoECF(TVOZaTEFDInfoECF o);

// ---- Line file ----

// The key of a field: code with at least 3 digits, "-", occurrence with 3.
QString ChaveTEF(int Identificacao, int Sequencia);

class TVOZaTEFDLinha {
 public:
  TVOZaTEFDLinha() = default;
  virtual ~TVOZaTEFDLinha() = default;
  virtual QString Linha() const;
  virtual void SetLinha(const QString& ALinha);
  QString Chave() const;
  int Identificacao() const { return fIdentificacao; }
  int Sequencia() const { return fSequencia; }
  DIVOvUroravurur& Informacao() { return fInformacao; }
  const DIVOvUroravurur& Informacao() const { return fInformacao; }

 private:
  QString fLinha;
  int fIdentificacao = 0;
  int fSequencia = 0;
  DIVOvUroravurur fInformacao;
};

class TVOZaTEFDArquivo {
 public:
  void Clear() { fConteudo.clear(); }
  int Count() const { return static_cast<int>(fConteudo.size()); }
  const QStringList& Conteudo() const { return fConteudo; }
  // Loads the line at that position into the current-line object.
  TVOZaTEFDLinha& GetLinha(int Index);
  void GravaInformacao(int Identificacao, int Sequencia, const QString& Informacao);
  void GravaInformacao(const QString& Chave, const QString& Informacao);
  TVOZaTEFDLinha& LeLinha(int Identificacao, int Sequencia);
  DIVOvUroravurur& LeInformacao(int Identificacao, int Sequencia) { return LeLinha(Identificacao, Sequencia).Informacao(); }
  // The lines, each ended by CR LF, in the system code page; an empty name writes nothing.
  void GravarArquivo(const QString& NomeArquivo, bool DoFlushToDisk = false) const;
  // Only a regular file, its name not a link, of at most 1 MiB: anything
  // else raises EVOZaTEFDArquivo with the reason.  With Cortado a longer file
  // gives its whole lines within the first MiB and sets *Cortado.
  void LeArquivo(const QString& NomeArquivo, bool* Cortado = nullptr);
  // Adds a whole line at its sorted place (used when copying contents).
  void AdicionarLinha(const QString& ALinha);

 private:
  int Procurar(const QString& Chave) const;
  QStringList fConteudo;
  TVOZaTEFDLinha fLinha;
};

// ---- Request ----

class TVOZaTEFDReq {
 public:
  TVOZaTEFDReq() { Clear(); }
  void Clear();
  void GravaInformacao(int Identificacao, int Sequencia, const QString& Informacao) {
    fConteudo.GravaInformacao(Identificacao, Sequencia, Informacao);
  }
  const TVOZaTEFDArquivo& Conteudo() const { return fConteudo; }

  const QString& Header() const { return fHeader; }
  void SetHeader(const QString& v);
  int ID() const { return fID; }
  void SetID(int v);
  const QString& DocumentoVinculado() const { return fDocumentoVinculado; }
  void SetDocumentoVinculado(const QString& v);
  Currency ValorTotal() const { return fValorTotal; }
  void SetValorTotal(Currency v);
  void SetMoeda(int v) { fConteudo.GravaInformacao(4, 0, v ? QString::number(v) : QString()); }
  void SetCMC7(const QString& v) { fConteudo.GravaInformacao(5, 0, v); }
  void SetRede(const QString& v) { fConteudo.GravaInformacao(10, 0, v); }
  void SetNSU(const QString& v) { fConteudo.GravaInformacao(12, 0, v.trimmed()); }
  void SetFinalizacao(const QString& v) { fConteudo.GravaInformacao(27, 0, v); }

 private:
  TVOZaTEFDArquivo fConteudo;
  QString fHeader;
  int fID = 0;
  QString fDocumentoVinculado;
  Currency fValorTotal;
};

// ---- Response ----

struct TVOZaTEFDRespNFCeSAT {
  QString CodCredenciadora, Autorizacao, Bandeira, CNPJCredenciadora, DonoCartao, DataExpiracao, UltimosQuatroDigitos;
  void Clear() { *this = TVOZaTEFDRespNFCeSAT(); }
};

struct TVOZaTEFDRespParcela {
  QDateTime Vencimento;
  Currency Valor;
  QString NSUParcela;
};

struct TVOZaTEFDRespCB {
  double Acrescimo = 0, Desconto = 0, ValorOriginal = 0, ValorPago = 0;
  QDateTime DataPagamento, DataVencimento;
  QString Documento, NSUCancelamento, NSUTransacaoCB;
  int TipoDocumento = 0;
};

struct TVOZaTEFDRespListaCB {
  std::vector<TVOZaTEFDRespCB> Itens;
  double TotalTitulos = 0, TotalTitulosNaoPago = 0;
};

class TVOZaTEFDResp {
 public:
  TVOZaTEFDResp() { Clear(); }
  virtual ~TVOZaTEFDResp() = default;
  TVOZaTEFDResp(const TVOZaTEFDResp&) = delete;
  TVOZaTEFDResp& operator=(const TVOZaTEFDResp&) = delete;

  virtual bool TransacaoAprovada() const { return true; }
  virtual void ConteudoToProperty() {}

  void Clear();
  // The source's lines, mapped by this object's class, plus ArqBackup,
  // TipoGP and ViaClienteReduzida.
  void Assign(const TVOZaTEFDResp& Source);
  void LeArquivo(const QString& NomeArquivo, bool* Cortado = nullptr);
  DIVOvUroravurur& LeInformacao(int Identificacao, int Sequencia) {
    return fConteudo.LeInformacao(Identificacao, Sequencia);
  }
  TVOZaTEFDArquivo& Conteudo() { return fConteudo; }
  const TVOZaTEFDArquivo& Conteudo() const { return fConteudo; }

  QString Header;
  int ID = 0;
  QString DocumentoVinculado;
  Currency ValorTotal, ValorOriginal, Saque, Desconto, TaxaServico;
  int Moeda = 0;
  QString CMC7;
  QChar TipoPessoa = QLatin1Char(' ');
  QString DocumentoPessoa;
  QDateTime DataCheque;
  QString Rede, NSU, Finalizacao, StatusTransacao;
  int TipoTransacao = 0;
  QString CodigoAutorizacaoTransacao;
  int NumeroLoteTransacao = 0;
  QDateTime DataHoraTransacaoHost, DataHoraTransacaoLocal;
  int TipoParcelamento = 0;
  int QtdParcelas = 0;
  QDateTime DataPreDatado;
  QString NSUTransacaoCancelada;
  QDateTime DataHoraTransacaoCancelada;
  int QtdLinhasComprovante = 0;
  QString TextoEspecialOperador, TextoEspecialCliente, Autenticacao;
  QString Banco, Agencia, AgenciaDC, Conta, ContaDC, Cheque, ChequeDC;
  QString NomeAdministradora;
  QDateTime DataHoraTransacaoComprovante;
  QString Trailer, BIN, CodigoBandeiraPadrao;
  TVOZaTEFDRespListaCB CorrespBancarios;
  QString CodigoOperadoraCelular, NomeOperadoraCelular, NumeroRecargaCelular;
  Currency ValorRecargaCelular;
  std::vector<TVOZaTEFDRespParcela> Parcelas;
  QStringList ImagemComprovante1aVia, ImagemComprovante2aVia;
  QDateTime DataVencimento;
  QString Instituicao, ModalidadePagto, ModalidadePagtoDescrita, ModalidadeExtenso, CodigoRedeAutorizada;
  bool Debito = false, Credito = false, Digitado = false;
  TVOZaTEFDRespParceladoPor ParceladoPor = parcNenhum;
  Currency ValorEntradaCDC;
  QDateTime DataEntradaCDC;
  TVOZaTEFDRespTipoOperacao TipoOperacao = opOutras;
  TVOZaTEFDRespNFCeSAT NFCeSAT;
  int IdPagamento = 0, IdRespostaFiscal = 0;
  QString SerialPOS, Estabelecimento;

  const QString& ArqBackup() const { return fArqBackup; }
  void SetArqBackup(const QString& v) { fArqBackup = v.trimmed(); }
  QString ArqRespPendente;
  TVOZaTEFDTipo TipoGP = gpNenhum;
  bool ViaClienteReduzida = false;

  const QString& IndiceFPG_ECF() const { return fIndiceFPG_ECF; }
  void SetIndiceFPG_ECF(const QString& v);
  bool CNFEnviado() const { return fCNFEnviado; }
  void SetCNFEnviado(bool v);
  int OrdemPagamento() const { return fOrdemPagamento; }
  void SetOrdemPagamento(int v);

 protected:
  // Field values of the lines of code 899 seen by ConteudoToProperty.
  void DefinirCampos899(const QString& indice, bool cnf, int ordem) {
    fIndiceFPG_ECF = indice;
    fCNFEnviado = cnf;
    fOrdemPagamento = ordem;
  }

 private:
  TVOZaTEFDArquivo fConteudo;
  QString fArqBackup;
  QString fIndiceFPG_ECF;
  bool fCNFEnviado = false;
  int fOrdemPagamento = 0;
};

// The approved responses of the sale in progress, owned, in order of approval.
class TVOZaTEFDRespostasPendentes {
 public:
  int Count() const { return static_cast<int>(fItens.size()); }
  TVOZaTEFDResp* Objects(int i) const { return fItens.at(static_cast<std::size_t>(i)).get(); }
  int Add(std::unique_ptr<TVOZaTEFDResp> r) {
    fItens.push_back(std::move(r));
    return Count() - 1;
  }
  void Clear() { fItens.clear(); }
  // Keeps only the responses for which manter answers true.
  void Manter(const std::function<bool(const TVOZaTEFDResp&)>& manter) {
    std::erase_if(fItens, [&](const std::unique_ptr<TVOZaTEFDResp>& r) { return !manter(*r); });
  }

  Currency SaldoAPagar;
  Currency TotalPago() const;
  Currency TotalDesconto() const;
  Currency SaldoRestante() const;

 private:
  std::vector<std::unique_ptr<TVOZaTEFDResp>> fItens;
};

// ---- Back-end base ----

class TVOZaTEFD;

class TVOZaTEFDClass {
 public:
  // Raises "TVOZaTEFDClass deve ser criado por TVOZaTEFD" without an owner.
  explicit TVOZaTEFDClass(TVOZaTEFD* AOwner);
  virtual ~TVOZaTEFDClass();
  TVOZaTEFDClass(const TVOZaTEFDClass&) = delete;
  TVOZaTEFDClass& operator=(const TVOZaTEFDClass&) = delete;

  TVOZaTEFD& Owner() const { return *fOwner; }
  const QString& Name() const { return fName; }
  TVOZaTEFDTipo Tipo() const { return fTipo; }
  TVOZaTEFDReq& Req() { return *fReq; }
  TVOZaTEFDResp& Resp() { return *fResp; }

  QString ArqLOG;
  bool Habilitado = false;
  bool LogDebug = false;
  bool AguardandoResposta = false;
  bool GravarBackups = true;  // the flag that asks for backup files
  int NumVias() const { return fNumVias; }
  virtual void SetNumVias(int v) { fNumVias = v; }

  bool Inicializado() const { return fInicializado; }
  void SetInicializado(bool v);
  void VerificaInicializado();

  virtual void Inicializar() = 0;
  virtual void DesInicializar();
  virtual void AtivarGP() = 0;
  virtual void VerificaAtivo() = 0;

  virtual void VerificarTransacoesPendentesClass(bool aVerificarCupom);
  virtual void CancelarTransacoesPendentesClass();

  virtual void ATV() = 0;
  virtual bool ADM() = 0;
  virtual bool CRT(Currency Valor, const QString& IndiceFPG_ECF, const QString& DocumentoVinculado, int Moeda) = 0;
  virtual bool CNC(const QString& Rede, const QString& NSU, const QDateTime& DataHoraTransacao, Currency Valor) = 0;
  virtual void CNF(const QString& Rede, const QString& NSU, const QString& Finalizacao,
                   const QString& DocumentoVinculado) = 0;
  virtual void NCN(const QString& Rede, const QString& NSU, const QString& Finalizacao, Currency Valor,
                   const QString& DocumentoVinculado) = 0;
  // The same with the data of the current response.
  void CNF();
  void NCN();
  // No back end of this station writes files of confirmed payments; refused.
  virtual bool CNC();

  void GravaLog(const QString& AString, bool Traduz = false);
  // A new response of the class of this back end.
  virtual std::unique_ptr<TVOZaTEFDResp> CriarResposta(TVOZaTEFDTipo ATipo) const;
  // The response file of a file-based back end (empty: none); a file left
  // there is undone with the pending transactions.
  virtual QString ArqRespostaPendente() const { return {}; }

  int NumeroSequencia() const { return fSequencia; }
  // Deletes a backup file; a file that stays raises EVOZaTEFDArquivo.
  static void ApagarArquivo(const QString& Nome);

 protected:
  // The backup of the current response ("VOZa_" + Name + "_nnn.tef"); its name.
  virtual QString CopiarResposta();
  virtual void ExigirRequisicao() {}
  void ImprimirRelatorio();
  void ConfirmarEReimprimirTransacoesPendentes();
  // Each pending payment confirmed, undone or kept as the owner's
  // OnDestinoTransacaoPendente answers.
  void AcertarTransacoesPendentesPorDestino();
  void ConferirValorPagamento(Currency Valor);
  // The backup files of this back end in folder-listing order.
  QStringList ArquivosBackup() const;

  void SetNome(const QString& v) { fName = v; }
  void SetTipo(TVOZaTEFDTipo t);
  void TrocarResposta(std::unique_ptr<TVOZaTEFDResp> r);
  int ProximaSequencia() { return ++fSequencia; }
  bool fInicializado = false;

 private:
  TVOZaTEFD* fOwner;
  QString fName;
  TVOZaTEFDTipo fTipo = gpNenhum;
  std::unique_ptr<TVOZaTEFDReq> fReq;
  std::unique_ptr<TVOZaTEFDResp> fResp;
  int fNumVias = 2;
  int fSequencia = 0;
};
