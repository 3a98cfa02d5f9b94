#pragma once
// TRenegociacao: replaces open accounts of one person (receivables of a
// customer or payables of a supplier) by a new plan - an optional down
// payment plus instalments with compound interest, after an optional
// discount or surcharge.  Renegociar launches the new accounts, spreads the
// open commissions of the old receivables again over them seller by seller,
// and cancels the old accounts naming the new ones.  Everything joins the
// connection's open transaction and nothing is committed here; every
// failure raises ("Erro ao Gerar Contas.\r" + the cause while launching), so
// the caller rolls the whole renegotiation back.

#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <vector>

struct TContaRenegociar {
  std::int64_t IdConta = 0;
  QDate DtLancamento, DtVencimento;
  int Parcela = 0, QtdeParcelas = 0;
  Currency Valor;
  QString Historico;
};

// What the screen shows of a plan.
struct TCalculoRenegociacao {
  Currency PerEntrada, PerDesconto, PerAcrescimo;  // of the subtotal, 4 decimals
  Currency Entrada;          // the down payment used (0 without one, at most the capital)
  Currency CapitalParcelado; // compounded amount of the instalments
  Currency Parcela;          // one instalment, 4 decimals
  Currency Montante;         // total to be paid
};
// The plan of a subtotal: capital = subtotal - desconto + acrescimo, then the
// compound-interest calculator (equal shares of the compounded amount).
// Nothing with a subtotal not above zero.
TCalculoRenegociacao CalcularRenegociacao(Currency subtotal, bool comEntrada, Currency entrada, Currency desconto,
                                          Currency acrescimo, Currency perJuros, int qtdeParcelas);

// The number of instalments typed as intervals "30\45": the pieces, 1 for a
// lone whole number above zero, else 0.
// The refusal of a plan whose entry or instalments cannot be stored (past
// what the program keeps, or instalments of 0,00 or less); empty when it can.
QString ValoresDaRenegociacao(const TCalculoRenegociacao& calc, int qtdeParcelas);
int QtdeParcelasDosIntervalos(const QString& intervalos);
// The i-th interval (from 1): 30 when missing, not a number or 0.
int IntervaloDaParcela(const QString& intervalos, int i);

struct TPlanoRenegociacao {
  bool Receber = true;
  int IdPessoa = 0;
  int DiaVencimento = 0;               // the person's due day (0: none)
  std::vector<std::int64_t> Contas;    // the marked accounts, in grid order
  TCalculoRenegociacao Calculo;        // of CalcularRenegociacao
  int QtdeParcelas = 0;
  QString Intervalos;                  // "30\45"
  QString CodTipoPgEntrada, CodTipoPgParcela, CodContasCaixa;
  int IdCaixa = 0;
  int IdOperador = 0;
  QDate Hoje;                          // unset: today
};

class TRenegociacao {
 public:
  explicit TRenegociacao(QSqlDatabase conexao) : fConexao(conexao) {}

  // The person's open accounts of that kind due in the window (both ends
  // included), by due date.
  std::vector<TContaRenegociar> ListarContas(bool receber, int idPessoa, const QDate& inicio, const QDate& fim);

  // Launches the plan and cancels the old accounts; gives the new ids
  // joined by ", " (down payment first).  Refuses (EParamError) a plan with
  // neither down payment nor instalments, and one without instalments whose
  // down payment does not cover the amount renegotiated.  The instalments
  // add up to the compounded amount at 2 decimals, the cents left over on
  // the last; so do the commission shares of each seller.  An old account
  // no longer open raises "alterada por outra estação".
  QString Renegociar(const TPlanoRenegociacao& plano);

 private:
  QSqlDatabase fConexao;
};

// The lookup "Lista auxiliar de Clientes" of the renegotiation: customers
// for receivables, suppliers for payables, with their due day.
QStringList SQLBuscaPessoasRenegociacao(bool receber);
