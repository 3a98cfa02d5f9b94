#pragma once
// TVenda: the sale controller.  It holds the sale being built (a TVendaDto
// inside its TVendaBlo) with its payment lines and offers the operations that
// build it (lines, discounts and surcharges apportioned over the lines,
// customer, seller, commission settings, the sale plan, the payment lines
// with the change), store it (Gravar), pre-finalise and finalise it into a
// fiscal movement or a service with its receivable accounts, commission
// records and loyalty credit, cancel it, and print its receipt, vouchers,
// promissory note and card receipts.
//
// Building operations raise EPropertyError / EParamError with the user's
// message before they change anything; storing and finishing report through
// result records.  Nothing is committed here: every write joins the open
// transaction of the connection, which the screen commits or rolls back.
// The movement and service builders, the CF-e filling and the fiscal
// printer's management report are registration points (uVendaServicos.h).

#include "core/UConstantes.h"
#include "core/uDtoSAT.h"
#include "core/uReturnCustom.h"
#include "sale/controller/uBloVendas.h"
#include "sale/controller/uVendaServicos.h"
#include "sale/records/uDtoFormaPgto.h"
#include "sale/records/uDtoVenda.h"

#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <functional>
#include <memory>

class TVenda {
 public:
  TVenda(QSqlDatabase conector, TModoVenda pTipoVenda);
  virtual ~TVenda();
  TVenda(const TVenda&) = delete;
  TVenda& operator=(const TVenda&) = delete;

  // --- creation and reset
  virtual void Clear();
  bool NewVenda();
  // Loads the stored sale (and its partial payments, accounts of origin
  // "VEN" not cancelled, as advance payments); false when there is none.
  virtual bool SelectVenda(std::int64_t id, bool Arredondar);

  TVendaDto* GetDados() const { return fVendaBlo->Registro(); }
  TVendaBlo* GetVendaBlo() const { return fVendaBlo.get(); }
  IMovimentacaoBlo* GetMovimentancaoBlo() const { return fMovimentacaoBlo.get(); }
  IServicoBlo* GetServicoBlo() const { return fServicoBlo.get(); }
  TSATDto* GetSAT() const { return fSatDto.get(); }
  std::int64_t GetIdMovimentacao() const { return fIdMov; }
  std::int32_t GetIdServico() const { return fIdServ; }
  TListaFormaPgto* GetListaFormaPgto() const { return fLstFormaPgto; }
  Currency GetTroco() const { return fVTroco; }
  Currency GetValorPago() const;
  bool GetVFPe() const;
  TModoVenda TipoVenda() const { return fTipoVenda; }

  // --- lines
  virtual TReturnInteger AddItem(TItemVendaDto* item);
  void EditarItem(TItemVendaDto* item);
  int DeletarItem(TItemVendaDto* item);
  void CancelItem(TItemVendaDto* item);
  void LimparItensDeletados();

  // --- discounts and surcharges
  void SetValDesconto(Currency valor, bool Zerar);
  void SetValAcrescimo(Currency valor, bool Zerar);
  void SetPerDesconto(Currency valor, bool Zerar);
  void SetPerAcrescimo(Currency valor, bool Zerar);

  // --- people and commission settings
  void SetCliente(int id);
  void SetVendedor(int id);
  void SetEntregador(int id);
  void SetTipoComissao(TTipoComissao tipo) { fTipoComissao = tipo; }
  TTipoComissao GetTipoComissao() const { return fTipoComissao; }
  void SetComissaoTaxa(Currency valor);
  void SetTaxaServico(bool valor) { bTaxaServico = valor; }

  // --- plan and down payment
  void SetPlanoVenda(TPlanoVendasDto* plano);
  void SetEntrada(Currency valor);
  void CalcularPlanoVenda(bool RecalcularEntrada);
  // The tPag codes whose payment lines become accounts.
  static bool TPagLancavel(int tPag);

  // --- payment lines: the list is held, not copied (its owner keeps it
  // alive while the sale uses it); the lists this object makes itself are
  // its own.
  void SetPagamento(TListaFormaPgto* lst);
  void GerarLstFormaPgto();

  // --- storing, finishing, cancelling
  // An order stored as reserved holds its goods: with negative stock
  // blocked, refused (nothing written) when they are not there less what
  // the other reserved orders hold; so is an order's closing.
  virtual TReturnBoolean Gravar();
  virtual TReturnBoolean PreFinalizar(TTipoEmissaoDocumento TipoEmissao);
  virtual TReturnBoolean Finalizar(TTipoEmissaoDocumento TipoEmissao);
  // Cancels the stored sale with the movement and the service this object
  // finalised, and their accounts: all of it or, when any step fails, none
  // (the open transaction is rolled back and the error raised; the sale
  // stays as it was, in the database and here).  What the cancel needs is
  // checked before anything is written (ConferirCancelamento), and so is
  // the open shift of every till a settled account is refunded into (the
  // shift held until the caller commits).
  virtual void CancelarVenda();
  // What the last CancelarVenda must tell the user once it is committed
  // (the service whose NFS-e is to be cancelled at the municipality); empty
  // when nothing.
  const QString& AvisoCancelamento() const { return fAvisoCancelamento; }
  // Raises, with what to set and where, when CancelarVenda could not cancel
  // everything it holds (the accounts need a logged-in operator, the
  // station's till and the reversal cash account); writes nothing.
  void ConferirCancelamento() const;
  // The same for any cancel that cancels a document's accounts.
  static void ConferirCancelamentoDeContas(QSqlDatabase conexao);
  // Cancels a finished sale that is no longer on screen, inside the
  // caller's transaction: its movements (stock back) and every account they
  // or the sale posted (settled ones reversed out of their till), then the
  // sale.  Errors raise, and so does an account that could not be reversed
  // or a refund whose till has no open shift (raised before any write).
  // False, writing nothing, when the sale has an issued fiscal document: that
  // cancel goes through the document's own (authority, SAT, printer).
  static bool CancelarVendaGravada(QSqlDatabase conexao, std::int64_t idVenda);
  virtual void GerarOBS();

  // What an attempt to store or finish the sale changes in this object
  // besides the database.  Kept before a transaction and put back once it
  // was rolled back, so that the next attempt (the program's own after a
  // deadlock, or the cashier's) starts where the first one did.
  struct TPontoGravacao {
    std::int64_t IdVenda = 0;
    bool NovaVenda = true;
    qint64 Versao = 0;
    std::int64_t IdMov = 0;
    std::int32_t IdServ = 0;
  };
  TPontoGravacao PontoGravacao() const;
  // Puts the point back and makes the movement and service builders forget
  // the rows of the attempt rolled back (the sale's status stays as the
  // attempt left it: open after a failed one).
  void VoltarAoPonto(const TPontoGravacao& ponto);
  bool CriarMovimentacao() const;
  bool CriarServico() const;
  // False when the card client did not cancel (nothing was cancelled).
  bool CancelarTEF();

  // --- printouts
  void Imprimir();
  void ImprimirPreVenda();
  void ImprimirPromissoria();
  void ImprimirPromissoriaECF();
  TReturnBoolean ImprimirTEF(const QString& NumeroControle);
  void ReimprimirTEF();
  bool ImprimirComprovanteTEF(const QString& NumeroControle);
  bool ImprimirReimpressaoTEF();
  bool ImprimirCancelamentoTEF();

  bool AcrescimoMaior() const { return fAcrescimoMaior; }
  void SetAcrescimoMaior(bool v) { fAcrescimoMaior = v; }
  bool DescontoMaior() const { return fDescontoMaior; }
  void SetDescontoMaior(bool v) { fDescontoMaior = v; }
  bool EntradaMenor() const { return fEntradaMenor; }
  void SetEntradaMenor(bool v) { fEntradaMenor = v; }
  bool PagamentoParcial() const { return fPagamentoParcial; }
  void SetPagamentoParcial(bool v) { fPagamentoParcial = v; }
  bool RegistroAlterado() const { return fRegistroAlterado; }
  // What the sale puts on the customer's own account, as the screen checked
  // it against his limit, and whether the customer-credit release was given
  // for it: storing the sale checks the limit again under his lock.
  void SetCreditoCliente(Currency valor, bool liberado) {
    fCreditoCliente = valor;
    fCreditoLiberado = liberado;
  }
  // True after storing was refused because the limit, read again, no
  // longer covers the sale: the release is asked and the sale stored again.
  bool LimiteUltrapassado() const { return fLimiteUltrapassado; }
  Currency CreditoCliente() const { return fCreditoCliente; }
  // After such a refusal (the transaction rolled back, so no lock is held
  // while the user answers): the customer-credit release asked for what the
  // sale puts on his account; true when the sale may be stored again.
  bool LiberarLimite(const QString& titulo);

  // With the till control on, the refusal when the station till's last
  // shift is closed, else empty.  With Travar its row stays locked until
  // the transaction ends (the storing); without, a plain read that holds
  // nothing while the screen asks the cashier something.
  QString TurnoDoCaixaFechado(bool Travar = true);

 private:
  enum class TRateio { Desconto, Acrescimo, Juros };
  TVendaDto& Venda() const;  // EPropertyError "Selecione uma venda." without a record
  void Alterado();           // RegistroAlterado, and the plan again in order mode
  void AplicarRateio(bool percentual, Currency valor, bool Zerar, TRateio tipo);
  void RatearValor(Currency valor, bool Zerar, TRateio tipo);
  void RatearPercentual(Currency percentual, bool Zerar, TRateio tipo);
  void RatearJurosItens(Currency valor);
  void CarregarPgtoParcial();
  TListaFormaPgto* NovaListaPropria();

  // accounts and commissions
  void CalcularComissao();
  void RatearComissaoPgto();
  TReturnInt64 LancarContas(TTipoOrigem origem, std::int64_t idOrigem);
  // The refusal of a payment line no account can take, empty when none.
  QString FormaSemLancamento() const;
  // The refusal of a figure of the sale or of an account past what the
  // program keeps, or of an instalment line whose total cannot bear its
  // count; empty when every one can be stored.
  QString ValoresQueNaoSeGuardam() const;
  // An order's goods that the stock, less what the other reserved orders
  // hold, does not cover, named; empty when it does or the negative stock is
  // not blocked.  The stock rows stay locked until the transaction ends.
  QString EstoqueDoPedido();
  TReturnBoolean LancarComissaoTerceiros(TTipoOrigem origem, std::int64_t idOrigem);
  TReturnBoolean LancarRT(TTipoOrigem origem, std::int64_t idOrigem);
  TReturnBoolean GerarComissaoMesa(std::int64_t idConta);
  TReturnBoolean GerarComissaoItem(std::int64_t idConta);
  TReturnBoolean GerarComissaoCompartilhada(std::int64_t idConta);
  TReturnBoolean VincularPgtoAntecipado(TTipoOrigem origem, std::int64_t idOrigem);

  // printouts
  bool ImprimirTEFRotina(const QString& NumeroControle);
  QStringList LinhasPromissoria(bool paraECF, Currency& valor) const;

  QSqlDatabase fConector;
  std::unique_ptr<TVendaBlo> fVendaBlo;
  std::unique_ptr<IMovimentacaoBlo> fMovimentacaoBlo;
  std::unique_ptr<IServicoBlo> fServicoBlo;
  std::int64_t fIdMov = 0;
  std::int32_t fIdServ = 0;
  QString fAvisoCancelamento;
  std::unique_ptr<TSATDto> fSatDto;
  TListaFormaPgto* fLstFormaPgto = nullptr;
  std::unique_ptr<TListaFormaPgto> fListaPropria;      // the list this object made, when it is the current one
  std::unique_ptr<TListaFormaPgto> fListaSubstituida;  // the one it replaced last, still alive for the screens
  Currency fVTroco;
  int fLinhaTroco = -1;  // the payment line the change came off (-1 none)
  bool bTaxaServico = false;
  TTipoComissao fTipoComissao = TTipoComissao::Normal;
  std::int32_t fIdEntregador = 0;
  bool fAcrescimoMaior = false;
  bool fDescontoMaior = false;
  bool fEntradaMenor = false;
  bool fPagamentoParcial = false;
  bool fRegistroAlterado = false;
  Currency fCreditoCliente;
  bool fCreditoLiberado = false;
  bool fLimiteUltrapassado = false;
  TModoVenda fTipoVenda;
};
