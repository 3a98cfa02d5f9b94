#pragma once
// What the finance screens read: the filters they put on the data module's
// shared queries (accounts, cash book, cheques, time bank), the four totals
// of the accounts list, the balances of the time bank, the lookups'
// statements and the single reads of the account forms.  Nothing here
// writes or commits.  Every value that comes from the operator reaches the
// server as a bound parameter: filters carry their values by name (":name"
// of TQuery), the lookups' statements too; codes typed as numbers are parsed
// here and refused with EParamError when they are not numbers.

#include "core/UConstantes.h"
#include "finance/accounts/UFinanceiro.h"
#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <optional>

class TQuery;

namespace ConsultasFinanceiro {

// A filter line of a list query and the values of its ":name" parameters.
struct TFiltroSQL {
  QString Texto;
  QVariantMap Parametros;
};
// Puts the filter on the query's filter line ("WHERE " + text), binds its
// parameters and reopens; a statement the server refuses leaves the
// previous text (and rows) in place.
void AplicarFiltro(TQuery& query, const TFiltroSQL& filtro);
// Binds the parameters on the query (after its SQL text is set).
void Ligar(TQuery& query, const QVariantMap& parametros);

// A code typed as a number: nullopt for an empty text; EParamError
// "Código inválido: <texto>" for anything but digits.
std::optional<std::int64_t> CodigoNumerico(const QString& texto);
// A comma-separated list of till codes ("1, 2, 3"): each piece parsed as a
// number (EParamError for one that is not); empty for an empty text.
QList<std::int64_t> CodigosCaixas(const QString& texto);

// ---- Accounts list ----
enum class TSituacaoContas { Todos, Aberto, Pago, Cancelado };
struct TFiltroContas {
  QString Tipo = QStringLiteral("C");  // "C" receivable, "D" payable
  std::optional<std::int64_t> IdPessoa;
  TSituacaoContas Situacao = TSituacaoContas::Aberto;
  QDate Inicio, Fim;
  QTime HoraInicio{0, 0}, HoraFim{23, 59, 59};
  bool SomentePrazo = false;
  QString CodTipoPg;  // empty: every payment type
};
TFiltroSQL FiltroContas(const TFiltroContas& f);
struct TTotaisContas {
  Currency Pagas, AVencer, Vencidas, Geral;
};
// The list's four totals (the finance sums; a total the situation does not
// ask for stays zero).
TTotaisContas TotaisContas(const TFiltroContas& f, QSqlDatabase conexao);
// The lookup "Lista Auxiliar de Clientes/Fornecedores" by kind and group
// (0 all, 1 customers/suppliers, 2 finance companies/beneficiaries).
QStringList SQLBuscaPessoasContas(const QString& tipo, int grupo);
// The search "Busca" of the list: restricted like the list (parameters in
// the filter's map).
QStringList SQLBuscaContas(const TFiltroSQL& filtro);
// The name of a person; nullopt when there is none with that id.
std::optional<QString> NomePessoa(std::int64_t idPessoa, QSqlDatabase conexao);
// The customer's credit balance (credits less debits of `diferenca`), to two decimals.
Currency SaldoCredito(std::int64_t idPessoa, QSqlDatabase conexao);
// The person and address of a promissory note (an inner join on the city:
// empty fields without one).
struct TPessoaNota {
  QString Nome, CpfCnpj, Estado, Cidade, Bairro, Logradouro, Numero;
};
TPessoaNota PessoaNota(std::int64_t idPessoa, QSqlDatabase conexao);

// ---- Account forms ----
struct TContaBaixa {
  std::int64_t IdConta = 0;
  QString Tipo, Status, Nome, Historico, CodContasCaixa, CodTipoPg;
  int Parcela = 0, QtdeParcelas = 0;
  QDate DtVencimento;
  Currency Valor;
};
// The account with its person's name; nullopt unless exactly one row.
std::optional<TContaBaixa> LerContaBaixa(std::int64_t idConta, QSqlDatabase conexao);
// The stored last-change moment; nullopt when the account is gone.
std::optional<QDateTime> UltimaAlteracao(std::int64_t idConta, QSqlDatabase conexao);
// The settlement settings of group "contas" (default 0 each).
struct TRegrasBaixa {
  std::int16_t DiasAtrazo = 0, DiasAntecipado = 0;
  Currency Multa, Juros, Desconto;
};
TRegrasBaixa RegrasBaixa(QSqlDatabase conexao);
// The settlement object of an account with the rules given: operator,
// account, tolerances and percentages, the due date and value, settled now.
TBaixa BaixaComRegras(int idOperador, std::int64_t idConta, const TRegrasBaixa& r, const QDate& vencimento, Currency valor);
// What earlier partial settlements of the accounts it is the rest of already
// charged and left in this one: fine and interest, whether a fine was among
// them, and the day of the last of those settlements.
struct TEncargosCobrados {
  Currency Valor;
  bool Multa = false;
  QDate Desde;
};
TEncargosCobrados EncargosCobrados(std::int64_t idConta, QSqlDatabase conexao);
// The same, read against the account: the fine and interest a remainder
// holds are not charged again, and its days late count from the partial
// settlement that launched it.
TBaixa BaixaComRegras(QSqlDatabase conexao, int idOperador, std::int64_t idConta, const TRegrasBaixa& r,
                      const QDate& vencimento, Currency valor);
// The lookups of the launch form, the record form and the cost centres.
QStringList SQLBuscaClientesLancamento(const QString& tipo);
QStringList SQLBuscaPessoasFicha(const QString& tipo);
QStringList SQLBuscaCentroCusto(bool comNenhum);
std::optional<int> DiaVencimentoPessoa(std::int64_t idPessoa, QSqlDatabase conexao);

// ---- Cash book ----
struct TFiltroLivro {
  bool SemCaixa = false;  // no till item at all: no rows
  QString Caixas;         // codes of the till item ("1, 2, 3"); empty: every till
  QString CodTipoPg;
  QDateTime Inicio, Fim;
};
TFiltroSQL FiltroLivroCaixa(const TFiltroLivro& f);
struct TSaldosLivro {
  Currency Anterior, Credito, Debito, Geral;
};
TSaldosLivro SaldosLivroCaixa(const TFiltroLivro& f, QSqlDatabase conexao);
QStringList SQLBuscaLivroCaixa(const TFiltroSQL& filtro);
// The statement of the cash-movement printout (parameters in the filter's map).
QStringList SQLImpressaoLivroCaixa(const TFiltroSQL& filtro);
// The last reading recorded for the cash account (0 without one).
double UltimaLeitura(const QString& codContasCaixa, QSqlDatabase conexao);

// ---- Cheques ----
struct TFiltroCheques {
  bool PorBomPara = false;
  QDate Inicio, Fim;
  QString Status, Tipo;  // empty: all
};
TFiltroSQL FiltroCheques(const TFiltroCheques& f);
QStringList SQLBuscaCheques(const TFiltroSQL& filtro);
QStringList SQLBuscaContasAbertas(const QString& tipo);  // parameter :tipo
QStringList SQLBuscaBancos();

// ---- Add-ons and sale plans ----
// The number the next add-on line of the account takes (1 without lines).
int ProximoItemAdicional(std::int64_t idConta, QSqlDatabase conexao);
QStringList SQLBuscaPlanoVendas();

// ---- Time bank ----
struct TFiltroBancoHoras {
  QDate Inicio, Fim;
  std::optional<std::int64_t> IdFuncionario;
};
TFiltroSQL FiltroBancoHoras(const TFiltroBancoHoras& f);
struct TSaldosHoras {
  double Anterior = 0, Credito = 0, Debito = 0, Geral = 0;
};
TSaldosHoras SaldosBancoHoras(const TFiltroBancoHoras& f, QSqlDatabase conexao);
QStringList SQLBuscaBancoHoras(const TFiltroSQL& filtro);
QStringList SQLBuscaFuncionarios(bool filtroLista);

// ---- Cash accounts and cost centres ----
QStringList SQLBuscaContasCaixa();

}  // namespace ConsultasFinanceiro
