#pragma once
// TControleCaixa: the till control, one per process.  It opens a till (a row
// of `caixas`) for an operator as a shift of `entrada_operadores`, closes it
// again, checks before any till posting that the till is open and belongs to
// the operator, knows the balance of a till since its shift opened, and posts
// supplies, withdrawals, expenses and cash-count differences to the cash book.
//
// Transactions: AbrirCaixa and FecharCaixa commit the till connection at
// their end, and roll it back (then raise "TControleCaixa.<operation>\r" +
// the cause) on any failure, a failing slip included.  An opening first locks
// the till's `caixas` row, so two stations cannot both open it; a closing is
// one transaction - cash count, whole-balance withdrawal and the shift - so a
// closing that stops or fails posts nothing, and a retry counts once.  No
// lock is held while its forms are open: the shift's row is held only when
// the closing is stored, and what the count and the withdrawal saw is read
// again then; a till that moved meanwhile is not closed (count it again).  The
// postings (LancaSuprimentoSangria, LancaDespesa) commit nothing: their
// callers do.
//
// Every date this unit writes or takes as "now" comes from GetDataHora, which
// the fiscal-printer till replaces along with the print slots.  The slots of
// this class print the opening, expense and supply/withdrawal slips and the
// closing report on the station's receipt printer (nothing, silently, when
// the station has none); ImprimirCaixa gives the movement report of a shift
// as text (URelatorioCaixa.cpp).  Printer and database failures of a slot
// reach its caller.  The closing reaches the cash-count and withdrawal forms,
// and ExibirPrevia the view form, through IFormulariosCaixa, installed by the
// till forms; while none is installed, each says it is not available and the
// closing stops.  Messages go through Mensagem (title "Aviso", error icon unless
// said otherwise).  All values reach SQL bound.

#include "core/uReturnCustom.h"
#include "devices/UArquivosExportacao.h"
#include "voza/base/Currency.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <memory>
#include <vector>

// Which program's sales the closing report covers.
namespace caixasql {
class TConsultas;
}

enum class TSistemaOrigem { soTodos = 0, soTarvCHEF = 1 };
// The width of the movement report.
enum class TTipoImpressao { tiMiniImpressora = 0, tiA4 = 1 };
enum class TSuprimentoSangria { ssSuprimento = 0, ssSangria = 1 };

// A piece of a report line (a code, a caption, a figure): the character it
// starts at, the characters it takes, whether it ends at its right edge (a
// figure), and its cell, the figure typed as printed.
struct TPecaLinhaCaixa {
  int Inicio = 0;
  int Largura = 0;
  bool Direita = false;
  TCelulaExportada Celula;
};
// A line of the movement report: its text and the pieces it is made of, in
// order (a blank line has none).
struct TLinhaCaixa {
  QString Texto;
  std::vector<TPecaLinhaCaixa> Pecas;
};

// One payment type of the cash count: the system's value and what the
// operator counted, with the reason of a difference.
struct TLinhaBatimento {
  QString CodTipoPg;
  QString Descricao;
  Currency ValorSistema;
  Currency ValorInformado;
  QString Motivo;
  // 0 equal, 1 counted less than the system (shortfall), 2 more (surplus).
  int Batimento() const;
};

// The till forms the closing shows.  Installed once by the forms library;
// tests answer it.
class IFormulariosCaixa {
 public:
  // The answer of the withdrawal form when its withdrawal took the whole balance.
  static constexpr int mrSangriaTotal = 14;

  virtual ~IFormulariosCaixa() = default;
  // The cash-count form over the rows (ValorSistema filled), shown modally;
  // true when the operator confirmed, each row then holding ValorInformado
  // and Motivo.
  virtual bool BatimentoCaixa(int Caixa, std::vector<TLinhaBatimento>& linhas) = 0;
  // The withdrawal form in closing mode (its ValorTotal = the balance),
  // shown modally; it posts through LancaSuprimentoSangria and must not
  // commit (the closing does).  Returns the form's modal result.
  virtual int SangriaFechamento(int Caixa, Currency ValorTotal) = 0;
  // The read-only view of a shift's movement report ("Visualizar Caixa"),
  // shown modally.
  virtual void VisualizarCaixa(const QStringList& linhas) = 0;

  // The operation dialogs of the sale screen's administrative menu, shown
  // modally after its till check: supply, withdrawal, expense and the reprint
  // of a supply/withdrawal slip.  True when the dialog posted (or printed)
  // its movement.  Not installed: each says it is not available.
  virtual bool Suprimento();
  virtual bool Sangria();
  virtual bool LancaDespesa();
  virtual bool ReimprimirSuprimentoSangria();
  // The A4 movement report of a shift ("Fechamento do Caixa") with its
  // preview, offered when a till is closed.  Not installed: says it is not
  // available.
  virtual void RelatorioFechamento(int Turno);
};

// Installs the forms (null: none) and returns those replaced.
std::unique_ptr<IFormulariosCaixa> SetFormulariosCaixa(std::unique_ptr<IFormulariosCaixa> formularios);
// The forms installed, or the stand-in that says they are not available.
IFormulariosCaixa& FormulariosCaixa();

class TControleCaixa {
 public:
  virtual ~TControleCaixa();
  TControleCaixa(const TControleCaixa&) = delete;
  TControleCaixa& operator=(const TControleCaixa&) = delete;

  // The process's till control, built on the connection the first time
  // (later arguments are ignored).  Raises "TControleCaixa.GetInstance: " +
  // the cause, "Informe o conector para o controle do caixa" without one.
  static TControleCaixa* GetInstance(QSqlDatabase conetor = QSqlDatabase());
  // Forgets the instance, then frees it; a failure while freeing is swallowed.
  static void DeleteInstance();

  // ---- Replaced by the fiscal-printer till ----
  virtual QDateTime GetDataHora();
  virtual void ImprimirAberturaCaixa(int Caixa);
  virtual void ImprimirFechamentoCaixa(int Caixa, TSistemaOrigem SistemaOrigem);
  virtual void ImprimirDespesa(const QString& Descricao, int CaixaOrigem, const QDateTime& Data, Currency Valor,
                               int Operador, const QString& Login, const QString& DescricaoPG);
  virtual void ImprimirSuprimentoSangria(TSuprimentoSangria Tipo, const QDateTime& Data, Currency Valor,
                                         int CaixaOrigem, int CaixaDestino, int Operador, const QString& Login,
                                         const QString& DescricaoPG);

  // ---- Shifts ----
  // A new shift of Caixa for Operador, unless its last shift is still open
  // ("O Caixa "<n - nome>" está aberto." for the same operator, the request
  // to close it for another).  Prints the opening slip when asked.
  virtual bool AbrirCaixa(int Caixa, int Operador, bool Imprimir);
  // Closes the open shift of Caixa.  True also when it was closed already.
  // With Imprimir (the sale screen): the pending NFC-e warning, the cash
  // count when ("InfoGeral", "BatimentoDoCaixa") is on (default), and the
  // withdrawal of the station till's whole balance when it is above zero;
  // each refusal ends with "Caixa não fechado." and False, the shift open.
  virtual bool FecharCaixa(int Caixa, int Operador, bool Imprimir, TSistemaOrigem SistemaOrigem);
  // True when the till may be used: always with ("InfoGeral",
  // "ControleDoCaixa") off; else when its last shift is open and was opened
  // by Operador (any operator when Operador < 0).  Never raises for a
  // missing till or shift.
  bool VerificarCaixa(int Caixa, int Operador, bool ExibirMsg);
  // The same with the setting ControleDoCaixa read before (a sale keeps it).
  bool VerificarCaixa(int Caixa, int Operador, bool ExibirMsg, bool ControleDoCaixa);
  // The opening moment of the open shift; invalid (the zero date) after a
  // message when the till is closed.
  QDateTime RetornaDtAbertura(int Caixa);
  // The key of the till's last shift, open or closed.
  TReturnInteger GetIdEntradaOperador(int Caixa);
  TReturnString GetNomeCaixa(int Caixa);
  // Open shifts of every till; of the operator's only when Operador > 0.
  int GetQtdeCaixaAberto(int Operador);
  // True when a parked counter sale waits (any till).
  bool GetVendaEmAberto();
  // The cash count of the closing: one row per payment type with the
  // balance since the opening, shown on the cash-count form; each
  // difference posts one cash-book row at DtSaida on the surplus or
  // shortfall account ("Batimento Caixa: " + the reason in capitals); the
  // rows stay with the caller (ValorInformado as counted).
  bool BatimentoCaixa(int Caixa, int Operador, const QDateTime& DtEntrada, const QDateTime& DtSaida,
                      std::vector<TLinhaBatimento>& linhas);
  // Warns (a timed message) about NFC-e payment lines of the shift still
  // waiting to be issued.
  void VerificarNFCePendentes(int Caixa, const QDateTime& DtEntrada, const QDateTime& DtSaida);

  // ---- Postings ----
  // The balance of the till since its shift opened (its whole history when
  // closed), of one payment type or of all (empty FormaPG): credits, supplies
  // and surpluses less reversals, withdrawals, shortfalls, expenses and other
  // debits.  Rows paid with customer credit, rows of cancelled accounts
  // never reversed and rows outside the period do not count; a reversed
  // account's settlement and its refund count, each in its own shift.
  Currency LimiteSangriaDespesa(const QString& FormaPG, int CaixaOrigem);
  // A transfer of Valor in FormaPG from CaixaOrigem to CaixaDestino (a
  // debit on the withdrawal account, a credit on the supply account), or,
  // with an empty FormaPG, of the origin's whole positive balance type by
  // type; then the slip with Valor.  False after a message when a transfer
  // account is not set.
  bool LancaSuprimentoSangria(TSuprimentoSangria Tipo, const QString& FormaPG, Currency Valor, int CaixaOrigem,
                              int CaixaDestino, int Operador, const QString& Login, const QString& DescricaoPG);
  // One debit row of the expense on the cash account given, then its slip.
  bool LancaDespesa(const QString& ContasCaixa, const QString& FormaPG, Currency Valor, const QString& Descricao,
                    int CaixaOrigem, int Operador, const QString& Login, const QString& DescricaoPG);

  // ---- Slips and reports ----
  // The movement report of the shift IdEntrada (an `entrada_operadores`
  // key) as lines of text, 48 columns for tiMiniImpressora and 70 for tiA4,
  // up to GetDataHora while the shift is open.  Raises "O turno <n> do caixa
  // não existe." for an unknown shift.
  QStringList ImprimirCaixa(int IdEntrada, TSistemaOrigem SistemaOrigem, TTipoImpressao TipoImpressao);
  // The same lines with their pieces, for a report that exports them cell by cell.
  std::vector<TLinhaCaixa> LinhasCaixa(int IdEntrada, TSistemaOrigem SistemaOrigem, TTipoImpressao TipoImpressao);
  // The 48-column movement report of the till's last shift on the view form.
  void ExibirPrevia(int Caixa, TSistemaOrigem SistemaOrigem);

  QSqlDatabase Conexao() const { return fConexao; }

 protected:
  // For the fiscal-printer till and the tests; the process's instance comes
  // from GetInstance (or Instalar).
  explicit TControleCaixa(QSqlDatabase conexao);
  // Makes a subclass's object the process's instance (the previous one is
  // freed) and returns it.
  static TControleCaixa* Instalar(std::unique_ptr<TControleCaixa> instancia);
  // The statements of the reports, prepared once on the connection.
  caixasql::TConsultas& Consultas();

 private:
  static std::unique_ptr<TControleCaixa>& Instancia();
  // One row per payment type, the figures empty.
  std::vector<TLinhaBatimento> TiposPagamento();
  // The closing stopped because the till moved while it was being done.
  bool MovimentoDuranteFechamento(const QString& caixa);
  void GravarSangriaSuprimento(const QString& FormaPG, Currency Valor, int CaixaOrigem, int CaixaDestino, int Operador,
                               QDateTime& momento);
  void Commit();
  void Rollback();

  QSqlDatabase fConexao;
  std::unique_ptr<caixasql::TConsultas> fConsultas;
};
