#pragma once
// URelatoriosFinanceiros: TRelatoriosFinanceiros, the one entry of the
// printed finance lists: accounts payable and receivable (open or settled)
// with what each open receivable would carry if settled today, the totals
// of the chart of cash accounts, the sale items behind itemised accounts,
// cheques by status, the collection sheet, contracts about to end and the
// salary receipt.  Each operation reads its rows into a TDadosRelatorio;
// the row rules (today's fine, interest and discount, the instalment text,
// the receipt lines) are computed here, so the report windows only lay the
// columns out.
//
// Every value that comes from a filter (codes of persons, sellers, routes,
// cost centres, payment types, cities, the chart-of-accounts code, dates)
// reaches the server as a bound parameter.
//
// Today is the clock Hoje (the machine's date unless a test sets another):
// the fine and discount of the open receivables and the "overdue only"
// filters both compare with it.  Reads only; commits nothing.  Database
// errors raise Exception with the server's text.

#include "reports/URelatorio.h"
#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <functional>
#include <vector>

// ---------------------------------------------------------------- row rules

// The settings of group "contas" that the reports use: with
// "MultaJurosRelatorios" off (or missing) all of them are 0; a text that is
// not a number counts as 0.
struct TParametrosMultaJuros {
  int DiasAntecipado = 0;  // early days that earn no discount
  int DiasAtrazo = 0;      // late days that carry nothing
  Currency Desconto;       // % per early day
  Currency Multa;          // % once
  Currency Juro;           // % per late day
};
TParametrosMultaJuros LerParametrosMultaJuros(QSqlDatabase conexao);

struct TValoresConta {
  Currency Desconto, MultaJuros, Valor;
};
// An open receivable settled today: the discount for the days before its
// due date beyond DiasAntecipado, or the fine plus the interest per day
// late once the delay passes DiasAtrazo; each amount rounded to four
// decimals; Valor = valor - discount + fine + interest.
TValoresConta ValoresReceberHoje(Currency valor, const QDate& vencimento, const QDate& hoje,
                                 const TParametrosMultaJuros& p);
// Instalment n of m as "nn/mm" (each left-padded with "0" to two digits).
QString TextoParcelas(const QVariant& parcela, const QVariant& qtdeParcelas);

// ---------------------------------------------------------------- filters

// The accounts report.  Tipo "C" receivables, "D" payables; codes empty = all.
struct TFiltroContas {
  QString Tipo = QStringLiteral("C");
  bool Baixadas = false;
  QDateTime Inicio, Fim;
  bool ApenasVencidas = false;  // open mode: due before today, no period
  QString IdPessoa, Vendedor, CentroCusto, Rota, ContaCaixa, TipoPg;
};

enum class TTipoPlanoContas { tpTodos, tpCredito, tpDebito };
struct TFiltroPlanoContas {
  QDateTime Inicio, Fim;
  QString Conta;  // a chart-of-accounts code; empty = every account
  TTipoPlanoContas Tipo = TTipoPlanoContas::tpTodos;
  bool Detalhado = false;
};

struct TFiltroCheques {
  QDate Inicio, Fim;
  bool BomPara = false;  // the period is the good-for date (else the registration date)
  QString Status;        // "A", "C", "D"; empty = all
  QString Tipo;          // "C", "D"; empty = all
  bool Posicao = false;  // the position report's order (kind, status, customer)
};

struct TFiltroCobranca {
  QDate Inicio, Fim;
  bool ApenasVencidas = false;
  QString IdPessoa, NomePessoa;
  QString CodCidade, Cidade, UF;
  QString IdRota, Rota;      // Rota: the route's text as shown
  QString TipoPg, TextoTipoPg;
};
// "Período d1 à d2" (left out with ApenasVencidas), then "; Cidade: …",
// "; Cliente: …", "; Rota: …", "; Tipo Pg: …", "; Apenas Contas Vencidas".
QString TextoFiltroCobranca(const TFiltroCobranca& f);

struct TFiltroParcelasEmAberto {
  int Parcelamento = 12;
  int Mes = 1;  // of the current year
  qint64 IdPessoa = 0;
  QString CodCidade;  // empty = all
};

// ---------------------------------------------------------------- lookups

// The lookup queries (TlstAuxiliar, "%%" marks where the search text goes,
// bound by the list).  PessoasContas: customers (or suppliers when
// fornecedores) with city, address and telephones; ClientesCobranca and
// ClientesMensalistas restrict it as the collection reports do.
namespace ConsultasFinanceiras {
QStringList PessoasContas(bool fornecedores);
QStringList Vendedores();
QStringList CentrosCusto();
QStringList Rotas();
QStringList PlanoContasContas();
QStringList PlanoContasCaixa();
QStringList Cidades();
QStringList ClientesCobranca();
QStringList ClientesMensalistas();
QStringList Funcionarios();
}  // namespace ConsultasFinanceiras

// ---------------------------------------------------------------- reports

class TRelatoriosFinanceiros {
 public:
  explicit TRelatoriosFinanceiros(QSqlDatabase conexao) : fConexao(conexao) {}

  std::function<QDate()> Hoje = [] { return QDate::currentDate(); };

  // "[code] description" items of the payment types after "- Todos".
  QStringList TiposPagamento() const;

  // The accounts with the computed columns Parcelas (text), Desconto,
  // MultaJuros and Pago (numbers).  Settled mode leaves out settlements
  // paid with customer credit ("[PgCred]"), and a remainder account
  // ("RST:<id> …") is worth 0 in column valor when the account it came from
  // is among the rows.
  TDadosRelatorio Contas(const TFiltroContas& f) const;

  // One row per chart account (not "B"), its total = the entries of the
  // period of the account itself and of the accounts below it (codes
  // beginning with its code and "."), only entries of the account's own
  // launch kind.  Detalhado: after each account of more than two characters
  // its entries follow as rows with Linha "L" (the accounts have "C").
  TDadosRelatorio PlanoContas(const TFiltroPlanoContas& f) const;

  // The sale items behind the accounts settled in the period, by product.
  TDadosRelatorio DetalhesConta(const QDateTime& inicio, const QDateTime& fim) const;

  // The cheques with Situacao, ValAberto/ValCompensado/ValDevolvido,
  // QtdeAberto/QtdeCompensado/QtdeDevolvido (1 or 0) and TipoTexto ("CRÉDITO" for a credit account, else "DÉBITO").
  TDadosRelatorio Cheques(const TFiltroCheques& f) const;

  // Open receivables grouped by customer: valor without the itemised
  // other expenses (Outros), Receber = valor - discount + fine + interest.
  TDadosRelatorio Cobranca(const TFiltroCobranca& f) const;

  // Instalment N of N (not cancelled) of receivables due in the month.
  TDadosRelatorio ParcelasEmAberto(const TFiltroParcelasEmAberto& f) const;

  // The employees (one or all) with, per employee, at least ten receipt
  // lines: the month's payables (remainders left out) and empty lines.
  // Columns of the employee, then item (the line number), descricao, valor, tipo,
  // nomeTipo, Vencimento, Desconto and Liquido (numbers; null on an empty
  // line).
  TDadosRelatorio ContraCheque(qint64 idPessoa, const QDate& mes) const;
  // Twelve months "MM/yyyy" from six months before today.
  QStringList MesesReferencia() const;

 private:
  QSqlDatabase fConexao;
};
