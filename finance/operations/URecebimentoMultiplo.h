#pragma once
// TRecebimentoMultiplo: one payment of one customer against all of that
// customer's open receivables.  CarregarContas lists them oldest due date
// first with the discount, fine and interest the settlement rules give each
// today and reads the customer's credit balance; the Ratear* operations
// spread an overridden total back over the rows; Lancar spends the credit
// balance first, settles the rows in order through TBaixa (the last one
// partially, its remainder launched without asking) and keeps the money
// left over as new customer credit with its cash-book row.  Everything joins
// the connection's open transaction; nothing is committed here (the screen
// wraps Lancar in one unit of work).  Database failures raise.

#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <vector>

struct TLinhaRecebimento {
  std::int64_t IdConta = 0;
  QDate DtVencimento;
  Currency Valor;
  QString Historico;  // at most 100 characters
  Currency vDesconto, vMulta, vJuros;
  QString CodContasCaixa;
  Currency vPagar() const { return Valor - vDesconto + vMulta + vJuros; }
};

struct TTotaisRecebimento {
  Currency Debito, Desconto, Multa, Juros;  // each rounded to 2 decimals
};

struct TParametrosRecebimento {
  int IdOperador = 0;
  int IdCaixa = 0;
  QString CodContasCaixa;  // empty: "- Padrão", each account's own cash account
  QString CodTipoPg;
  QDate DtVencimentoResto;  // set: the due date of every remainder of the posting
  Currency ValorPago;
};

class TRecebimentoMultiplo {
 public:
  explicit TRecebimentoMultiplo(QSqlDatabase conexao) : fConexao(conexao) {}

  // The open receivables of the customer by due date, with today's discount,
  // fine and interest, and the customer's credit balance.
  void CarregarContas(int idPessoa);
  TTotaisRecebimento Totais() const;

  // Spread a total over the rows: the share of each row is the total over
  // the sum of the bases (discount: value + fine + interest; fine and
  // interest: value - discount) times its base, to 2 decimals; the cents
  // left over go to the row with the largest base.  A negative total raises
  // EParamError; a positive one over rows worth nothing is refused too.
  void RatearDesconto(Currency total);
  void RatearJuros(Currency total);
  void RatearMulta(Currency total);

  // Settles the rows with the credit balance and the amount paid and gives
  // the money left over kept as credit (0 when none).
  Currency Lancar(const TParametrosRecebimento& p);

  int IdPessoa() const { return fIdPessoa; }
  std::vector<TLinhaRecebimento> Linhas;
  Currency SaldoCredito;

 private:
  enum class TCampo { Desconto, Juros, Multa };
  void Ratear(TCampo campo, Currency total);

  QSqlDatabase fConexao;
  int fIdPessoa = 0;
};

// The history without the credit-payment markers "[PGCRED]" and "[PgCred]".
QString SemMarcaCredito(QString historico);

// The lookup "Lista auxiliar de Clientes" of the receipt (LIKE "%%" markers).
QStringList SQLBuscaClientesRecebimento();
