#pragma once
// The statement helpers the finance units share (not for other folders):
// one prepared statement with its values bound in order, the single sum a
// statement gives, an insert of named columns, and the money forms written
// to the database and into histories.  Refusals raise Exception with the
// server's text.

#include "voza/base/Currency.h"

#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

#include <cstdint>

namespace financeiro {

QSqlQuery Executar(QSqlDatabase conexao, const QString& sql, const QVariantList& valores);
// The one number a statement gives (0 for NULL or no row).
Currency Soma(QSqlDatabase conexao, const QString& sql, const QVariantList& valores);
// "INSERT INTO tabela SET c = ?, ..." of the columns given (names from the program's own code).
void Inserir(QSqlDatabase conexao, const QString& tabela, const QVariantMap& colunas);
// A money value as the decimal the server stores.
QVariant Decimal(Currency v);
// Fixed notation with 2 decimals, decimal comma, no thousands separator: "100,00".
QString Moeda2(Currency v);

// The history of the cash-book row that takes a credit-balance payment back
// out: "Pagamento C/Saldo Conta: <id> valor: R$<valor>".
QString HistoricoPagamentoSaldo(std::int64_t idConta, Currency valor);
// A debit of the person's credit balance dated today; an insert refusal
// raises with its message.
void DebitarSaldo(QSqlDatabase conexao, int idPessoa, Currency valor);
// An open commission row ("C" owed to the seller, "D" deducted from him).
void InserirComissao(QSqlDatabase conexao, std::int64_t idConta, int idVendedor, const QDate& dtBase, const QString& tipo,
                     Currency valor, const QString& historico);
// The commissions of an account whose earning is undone (its cancel, or the
// reversal of its settlement).  What a closing already paid the seller is
// taken back by a debit for the next closing (once per commission, however
// often it is undone); with GanharDeNovo the account earns it again when it
// is settled again (a new open row); with CancelarAbertas the open rows are
// cancelled, so that no closing pays them.
void DesfazerComissoes(QSqlDatabase conexao, std::int64_t idConta, const QString& motivo, bool GanharDeNovo,
                       bool CancelarAbertas);
// A credit of the person's balance dated today, with its history.
void CreditarSaldo(QSqlDatabase conexao, int idPessoa, Currency valor, const QString& historico);

}  // namespace financeiro
