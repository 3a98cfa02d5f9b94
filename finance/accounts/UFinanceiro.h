#pragma once
// TCalcularParcelamento: spreads a capital, less an optional down payment,
// over equal instalments with compound interest.  Money results keep four
// decimals; the growth factor is kept to four decimals before use.

#include "core/UConstantes.h"
#include "voza/base/Currency.h"
#include "voza/base/Exception.h"

#include <QtCore/QMap>
#include <QtCore/QVariant>

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <vector>

class TCalcularParcelamento {
 public:
  // With ComEntrada a down payment above the capital is cut to the capital;
  // without it Entrada becomes 0.  Then CapitalParcelado = (Capital -
  // Entrada) × (1 + PerJuros/100)^Quantidade, ValJuros its growth, and with
  // at least one instalment Parcela = CapitalParcelado / Quantidade and
  // Montante = Quantidade × Parcela + Entrada (Parcela untouched and Montante
  // = Entrada + CapitalParcelado otherwise).
  void CalcularComJurosComposto();

  Currency Capital;
  Currency Entrada;
  bool ComEntrada = false;
  int Quantidade = 0;
  Currency PerJuros;  // percentage per period
  Currency CapitalParcelado;
  Currency ValJuros;
  Currency Parcela;
  Currency Montante;
};

// TLancamento: creates receivables and payables - one account (Lancar) or a
// run of instalments (LancarParcelas) - with, as the case asks, its cash-book
// entry when launched paid, the second cash-book row and the credit-balance
// debit when paid with the customer's credit, the seller's commission row and
// the card-fee payable of a finance company.  Statements join the
// connection's open transaction; nothing is committed here.  Every failure of
// Lancar raises "TContas.Lancar\r" + the cause.
class TLancamento {
 public:
  // Loads the payment types of `tipo_pg` and the commission kind (single
  // instalment when ("InfoGeral", "TipoComissao") is 4).
  explicit TLancamento(QSqlDatabase conexao);

  // Status scAberto or scPago; Credito: paid from the customer's credit
  // balance.  True when everything was written.
  bool Lancar(TStatusConta Status, bool Credito);
  // QtdeParcelas instalments from DataBase, each interval (0 counts as 30)
  // advancing the previous due date by whole months (interval div 30) and
  // then days; the first one too when IncrementarPrimeiro.
  bool LancarParcelas(const QDateTime& DataBase, int intervalo, bool IncrementarPrimeiro);
  bool LancarParcelas(const QDateTime& DataBase, const std::vector<int>& intervalos, bool IncrementarPrimeiro);
  void LimparContador() { slIdContas.clear(); }
  int QtdeContasCriadas() const { return int(slIdContas.size()); }
  QString IdContasCriaDAS() const { return slIdContas.join(QLatin1Char(',')); }

  QString Historico;
  Currency Valor;
  std::int64_t IdConta = 0;
  QDateTime DtLancamento;  // unset: now
  int QtdeParcelas = 0;
  std::int64_t IdOrigem = 0;
  QString Status;
  int IdPessoa = 0;
  QString CodContasCaixa;
  QDate DtVencimento;  // unset: today
  QString CodTipoPg;
  TTipoConta Tipo = TTipoConta::tcCredito;
  TTipoOrigem Origem = TTipoOrigem::toSem;
  int Parcela = 0;
  Currency ValDesconto, ValMulta, ValJuros;
  int IdOperador = 0;
  Currency ValorComissao;
  int IdVendedor = 0;
  int IdCaixa = 0;
  int DiaVencimento = 0;  // fixed day of the month; the month's last day when it has fewer
  Currency ValTaxa;
  QString NumeroAutorizacaoRede, CNPJRedeAdquirente, NumeroControle, BinCartao, InstituicaoFinanceira, IdFila,
      DonoCartao, DataExpiracao, UltimosQuatroDigitos;
  QString ChaveTEF;  // the card request's key (TEF lines)
  int TipoIntegracao = 0;
  int CodigoBandeira = 0;
  QString CodContasCaixaTaxa;  // cash account of the card-fee payable; empty: none
  int IdCentroCusto = 0;

 private:
  struct TTipoPgLancamento {
    int IdFinanceira = 0;
    Currency Taxa;
  };
  std::int64_t InserirConta(const QVariantMap& colunas);
  void InserirLivroCaixa(const QVariantMap& colunas);

  QSqlDatabase fConexao;
  QMap<QString, TTipoPgLancamento> ListaTipoPg;
  QStringList slIdContas;
  bool bComissaoParcelaUnica = false;
};

// One cash-book row of the columns given: its key from getId, its history
// cut to the column's 100 characters.  Joins the open transaction; a refusal
// raises with the server's text.
void InserirLivroCaixa(QSqlDatabase conexao, const QVariantMap& colunas);

// TBaixa: the settlement of one open account.  The calculations: the days
// late or early by calendar date, and the fine (once), the interest (per day
// late) and the discount (per day early) on Valor, each due only past its
// tolerance and then for every day; results keep four decimals.  Baixar
// marks the account paid, writes its cash-book row (and, paid with credit,
// the "Pagamento C/Saldo" row and the credit-balance debit) and launches the
// unpaid rest as an open account "RST:<id> <history>".  Statements join the
// connection's open transaction; nothing is committed here.
// Raised by TBaixa::Baixar, unwrapped, when another station settled the
// account first: nothing was written and no receipt may be printed.
TARV_DECLARE_EXCEPTION(EContaJaBaixada, Exception)

class TBaixa {
 public:
  // Every field zero or empty, the remainder's id too.
  void Clear() { *this = TBaixa(); }

  // Atraso: DtBaixa - DtVencimento in calendar days; else the other way round.
  int GetDiasParaPgto(bool Atraso) const;
  // Fine, interest and discount in cents (ABNT rounding), each stored in
  // its field.  Fine and interest are worked on Valor less
  // ValEncargosCobrados, and no fine when MultaCobrada.
  Currency GetMulta();
  Currency GetJuros();
  Currency GetDesconto();
  Currency BaseEncargos() const;
  // Valor - ValDesconto + ValMulta + ValJuros.
  Currency ValorDevido() const { return Valor - ValDesconto + ValMulta + ValJuros; }
  std::int64_t GetIdContaResto() const { return FIdContaResto; }

  // Settles IdConta on the connection.  False after "Conta não encontrada"
  // (title "Financeiro") when no such account exists; an account paid
  // already (read and locked in the database, so a second station waits for
  // the first one's commit) raises EContaJaBaixada "Conta já baixada por
  // outra estação." with nothing written.  An
  // amount above the amount due is cut to it; below it the difference is
  // launched as a remainder - with ForcarNovaParcela or ("contas",
  // "NovaParcela") off without asking, else when the operator answers Yes -
  // due DtVencimento, or when unset the account's due date advanced by
  // ("contas", "DiasAddVencimento") days (whole 30s as months).  The account
  // is always found by its id (localizarConta is kept for the callers).
  // Failures raise "TContas.Baixar\r" + the cause.
  bool Baixar(QSqlDatabase conexao, bool localizarConta, bool ForcarNovaParcela, bool Credito);

  std::int64_t IdConta = 0;
  Currency Valor;
  QDate DtVencimento;
  QDateTime DtBaixa;
  Currency PerMulta;
  Currency PerJuros;     // per day late
  Currency PerDesconto;  // per day early
  std::int16_t DesconciderarDias = 0;  // days late without fine or interest
  std::int16_t DiasDesconto = 0;       // days early without discount
  Currency ValMulta;
  Currency ValJuros;
  Currency ValDesconto;
  Currency ValBaixa;
  // A remainder of a late partial settlement: the fine and interest it
  // already holds (never charged again) and whether the fine was charged.
  Currency ValEncargosCobrados;
  bool MultaCobrada = false;
  QString CodTipoPg;
  QString CodContasCaixa;
  int IdOperador = 0;
  int IdCaixa = 0;
  QString Historico;

 private:
  std::int64_t FIdContaResto = 0;
};

// TEstorno: the reversal of a settled account.  The account turns open again
// (fine, interest, settlement moment and amount cleared; reason, operator and
// moment recorded), a cash-book row of the opposite direction takes the
// settled amount back ("ESTORNO: <reason>; <history>"), and the open
// remainders launched from its partial settlement are deleted.  Refused with
// a message, writing nothing, while a remainder is paid or when the account
// is not paid (both read in the database).  Nothing is committed here.
class TEstorno {
 public:
  // True when reversed; False after the refusal's message.  Failures raise
  // "TContas.Estornar\r" + the cause.
  bool Estornar(QSqlDatabase conexao);

  std::int64_t IdConta = 0;
  QString Motivo;  // kept to the column's 50 characters
  QDateTime DtEstorno;
  int IdOperador = 0;
  int IdCaixa = 0;
  QString CodContasCaixa;
};

// Marks one account cancelled ("C") with the database's moment and the
// reason (50 characters); with nobody logged in it says "Não Existe nenhum
// Operador Cadastrado!" and changes nothing.  An account that is not there
// raises.  Failures raise "Erro ao Cancelar Conta\r" + the cause.
void CancelarConta(const QString& Motivo, std::int64_t IdConta, QSqlDatabase conexao);
// Cancels every account of one document.  Open and cancelled ones are
// cancelled; a paid one is, with RecusarBaixadas, listed and left as it is,
// without it reversed (reason "Estorno da Conta.", the setting ("InfoGeral",
// "codContaCaixaEstorno") as cash account, the account's till) and then
// cancelled - unless its reversal is refused, when it is listed and left
// settled.  True when none was listed; else the list is shown and the
// result is False.  Needs the station till and the reversal cash account;
// failures raise "Erro ao Cancelar Conta\r" + the cause.
bool CancelarContasPorOrigem(TTipoOrigem Origem, bool RecusarBaixadas, std::int64_t IdOrigem, QSqlDatabase conexao);
// What CancelarContasPorOrigem needs before it writes anything: the station
// till and the reversal cash account ("InfoGeral"/"codContaCaixaEstorno"),
// which it returns.  A missing one raises its message, which says what to
// set and where.  A caller that writes more than the accounts (a sale's
// cancel) asks first, so that it never stops half-way.
QString ContaCaixaEstorno(QSqlDatabase conexao);

// A refund needs an open shift, as a sale does.  The state of a till's last
// shift (`entrada_operadores`); with Travar its row is held (FOR UPDATE)
// until the transaction ends, as a sale's storing and a till's closing hold
// it, so a closing at another station waits for the refund and counts it.
enum class TEstadoTurno { SemTurno, Aberto, Fechado };
TEstadoTurno EstadoTurnoCaixa(QSqlDatabase conexao, int Caixa, bool Travar);
// A document whose accounts a cancel reverses.
struct TOrigemConta {
  TTipoOrigem Origem = TTipoOrigem::toSem;
  std::int64_t IdOrigem = 0;
};
// With the till control on ("InfoGeral"/"ControleDoCaixa"), why a cancel
// cannot refund through till Caixa now (its shift is not open), in
// Portuguese; empty when it can (and always with the control off).
QString RecusaEstornoNoCaixa(QSqlDatabase conexao, int Caixa, bool Travar);
// The same for every till (not a bank account) into which the settled
// accounts of the documents given would be reversed, naming the amount.
QString RecusaEstornoSemTurno(QSqlDatabase conexao, const std::vector<TOrigemConta>& Origens, bool Travar);

// ---------------------------------------------------------------------------
// Lists, totals and checks of the finance screens.  Each runs its own query on
// the connection given (the data module's) and writes nothing; database
// errors raise.  List items are "[code] description".  Every filter value is
// bound: IdCaixas is a comma-separated list of till ids, refused with
// EParamError when any piece is not a number; IdPessoa is a person id as
// text; an empty filter text means no filter.

// Tills: every till after "- Geral" with no operator; with one, the tills
// linked to it from the highest id down, headed by "[ids ascending] Geral"
// when there is more than one.  Tipo changes nothing.
QStringList ListaCaixas(const QString& IdOperador, int Tipo, QSqlDatabase conexao);
// Launch accounts ("L") of the kind given ("C", "D", empty for both); 1
// transfer accounts only, 2 none of them, else all; by code.
QStringList ListaContasCaixa(const QString& TipoLancamento, int Transferencia, QSqlDatabase conexao);
// Every payment type by code.
QStringList ListaTiposPagamento(QSqlDatabase conexao);

// The cash-book sums of kind Tipo ("C", "D").  A period applies only when
// both ends are set; a time of 00:00:00 compares the date alone.
Currency SomaLivroCaixaPeriodo(const QString& Tipo, const QString& IdCaixas, const QString& CodTipoPg,
                               const QDateTime& DataInicial, const QDateTime& DataFinal, bool IncluirTransferencias,
                               QSqlDatabase conexao);
Currency SomaLivroCaixaAnterior(const QString& Tipo, const QString& IdCaixas, const QString& CodTipoPg,
                                const QDateTime& Data, QSqlDatabase conexao);
// Open accounts of kind Tipo still to fall due in the period (never before today).
Currency SomaContasAVencer(const QString& Tipo, const QString& IdPessoa, const QString& CodTipoPg,
                           const QDateTime& DataInicial, const QDateTime& DataFinal, QSqlDatabase conexao);
// Open overdue accounts of kind Tipo, with the settlement fine and interest
// when ("contas", "MultaJurosRelatorios") is on.
Currency SomaContasVencidas(const QString& Tipo, const QString& IdPessoa, const QString& CodTipoPg,
                            const QDateTime& DataInicial, const QDateTime& DataFinal, bool PorPeriodo,
                            QSqlDatabase conexao);
// Settled amounts of the accounts of kind Tipo paid in the period (whole days).
Currency SomaContasBaixadas(const QString& Tipo, const QString& IdPessoa, const QString& CodTipoPg,
                            const QDateTime& DataInicial, const QDateTime& DataFinal, QSqlDatabase conexao);

Currency EntradasLivroCaixaPeriodo(const QString& IdCaixas, const QString& CodTipoPg, const QDateTime& DataInicial,
                                   const QDateTime& DataFinal, bool IncluirTransferencias, QSqlDatabase conexao);
Currency SaidasLivroCaixaPeriodo(const QString& IdCaixas, const QString& CodTipoPg, const QDateTime& DataInicial,
                                 const QDateTime& DataFinal, bool IncluirTransferencias, QSqlDatabase conexao);
Currency SaldoLivroCaixaPeriodo(const QString& IdCaixas, const QString& CodTipoPg, const QDateTime& DataInicial,
                                const QDateTime& DataFinal, QSqlDatabase conexao);
Currency EntradasLivroCaixaAnteriores(const QString& IdCaixas, const QString& CodTipoPg, const QDateTime& Data,
                                      QSqlDatabase conexao);
Currency SaidasLivroCaixaAnteriores(const QString& IdCaixas, const QString& CodTipoPg, const QDateTime& Data,
                                    QSqlDatabase conexao);
Currency SaldoLivroCaixaAnterior(const QString& IdCaixas, const QString& CodTipoPg, const QDateTime& Data,
                                 QSqlDatabase conexao);
Currency ReceberVencidas(const QString& IdPessoa, const QString& CodTipoPg, const QDateTime& DataInicial,
                         const QDateTime& DataFinal, bool PorPeriodo, QSqlDatabase conexao);
Currency PagarVencidas(const QString& IdPessoa, const QString& CodTipoPg, const QDateTime& DataInicial,
                       const QDateTime& DataFinal, bool PorPeriodo, QSqlDatabase conexao);
Currency ReceberAVencer(const QString& IdPessoa, const QString& CodTipoPg, const QDateTime& DataInicial,
                        const QDateTime& DataFinal, QSqlDatabase conexao);
Currency PagarAVencer(const QString& IdPessoa, const QString& CodTipoPg, const QDateTime& DataInicial,
                      const QDateTime& DataFinal, QSqlDatabase conexao);
Currency RecebidasPeriodo(const QString& IdPessoa, const QString& CodTipoPg, const QDateTime& DataInicial,
                          const QDateTime& DataFinal, QSqlDatabase conexao);
Currency PagasPeriodo(const QString& IdPessoa, const QString& CodTipoPg, const QDateTime& DataInicial,
                      const QDateTime& DataFinal, QSqlDatabase conexao);

// A total in n parts of whole cents: n-1 parts of `cada` (already rounded
// by the caller's rule), the last the rest, so the parts add up to it.  When
// `cada` would leave a part under the least the total bears (a cent each, or
// nothing when it is under n cents), every part but the last is the n-th of
// the total cut to cents instead: no part is ever below zero.
std::vector<Currency> PartesComResto(Currency total, Currency cada, int n);
// How many instalments of at least a cent the total bears.
int ParcelasQueOValorComporta(Currency total);
// The refusal of n instalments a positive total cannot bear (one of them
// would be 0,00 or less), naming the most it bears; empty when it bears them.
QString ParcelasAlemDoValor(Currency total, int n);

// The largest amount the program keeps in an account or in a sale's figures
// (999.999,99), and the refusal of an amount past it naming both; empty
// when it fits.
Currency MaiorValorGuardado();
QString ValorAlemDoGuardado(Currency valor);

// True when the person's open accounts due before today add up to more than 0.
bool PossuiContasVencidas(int IdPessoa, QSqlDatabase conexao);
// The person's credit limit less all its open accounts; 999,999,999.00 when
// no limit is set.
Currency LimiteCreditoDisponivel(int IdPessoa, QSqlDatabase conexao);

// A sale of Valor on the customer's own account past what his limit leaves
// available, or to a customer with an overdue account, needs the
// customer-credit release (TSenha::ParaCliente, its shared password spent
// once given).  True when released or not needed; false once the refusal
// was shown under Titulo.
// Liberada, when given, tells whether the release was asked and given.
bool LiberarVendaACredito(QSqlDatabase conexao, int IdPessoa, Currency Valor, const QString& Titulo,
                          bool* Liberada = nullptr);
// The customer's limit checked again as a sale on his account is stored:
// under the lock on his row, then his open accounts as committed, so a sale
// another station stored meanwhile counts.  How much Valor passes what
// the limit leaves; zero when it fits or no limit is set.  Joins the open
// transaction, whose end releases the lock.
Currency LimiteUltrapassadoSobTrava(QSqlDatabase conexao, int IdPessoa, Currency Valor);

// A debit of the customer's store credit that his balance, read again under
// the lock on his row, no longer covers (another station spent it).
TARV_DECLARE_EXCEPTION(ECreditoInsuficiente, Exception)

// TCalculaPrecoVenda: the sale price of a product from its purchase price.
// The percentages and the purchase price are inputs, the values outputs;
// LucroPer and PrecoVenda are inputs or outputs depending on the
// calculation.  R2 and R3 are the ABNT roundings to 2 and 3 decimals
// (TCalculo::Arredondamento); every other result keeps 4 decimals (nearest
// 1/10,000, ties to even).  A zero divisor raises EDivisaoPorZero and
// leaves the outputs as the failed step left them.

TARV_DECLARE_EXCEPTION(EDivisaoPorZero, Exception)

class TCalculaPrecoVenda {
 public:
  // ---- Inputs ----
  Currency PrecoCompra;
  Currency DescontoPer, FretePer, SeguroPer, OutrasDespPer, IPIPer, AgregacaoPer, ImpCompraPer;
  Currency ImpVendaPer, CustoPer, ComissaoPer;
  Currency LucroPer;    // input of CalculoEspecial/CalculoFiscal, output of CalculoInverso
  Currency PrecoVenda;  // output of CalculoEspecial/CalculoFiscal, input of CalculoInverso

  // ---- Outputs ----
  Currency DescontoVal, FreteVal, SeguroVal, OutrasDespVal, IPIVal, AgregacaoVal, ImpCompraVal;
  Currency ValorAquisicao;
  Currency ImpVendaVal, CustoVal, ComissaoVal, LucroVal;

  // From the margin to the price: (acquisition + cost + margin) x factor,
  // factor = 100 / (100 - (sale taxes % + commission %)) to 4 decimals.
  void CalculoEspecial();
  // The fiscal variant: every rounding R2, no IPI, and the cost and margin
  // percentages inside the factor with the sale taxes.
  void CalculoFiscal();
  // From a given PrecoVenda to the margin: LucroVal and LucroPer.
  void CalculoInverso();

 private:
  void Aquisicao();
};
