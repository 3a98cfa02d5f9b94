#pragma once
// TCalcularParcelamento: spreads a capital, less an optional down payment,
// over equal instalments with compound interest.  Money results keep four
// decimals; the growth factor is kept to four decimals before use.

#include "voza/base/Currency.h"

#include <QtCore/QDateTime>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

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

// True when the person's open accounts due before today add up to more than 0.
bool PossuiContasVencidas(int IdPessoa, QSqlDatabase conexao);
// The person's credit limit less all its open accounts; 999,999,999.00 when
// no limit is set.
Currency LimiteCreditoDisponivel(int IdPessoa, QSqlDatabase conexao);
