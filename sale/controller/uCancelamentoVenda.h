#pragma once
// What a cancel of an issued sale document must know before the document is
// cancelled outside (authority, SAT, fiscal printer): whether a return of it
// stands (then the cancel is refused: the return already gave back stock
// and credit) and whether the loyalty points the sale earned were spent
// (then the cashier is told and asked).  The document is found by its key,
// or by its COO for a fiscal-printer coupon.

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

namespace CancelamentoVenda {

// Why the document cannot be cancelled, naming the return; empty when it can.
QString RecusaDevolucao(QSqlDatabase conexao, const QString& chave, int coo);
// The warning about points already spent, empty when there is none.
QString AvisoPontos(QSqlDatabase conexao, const QString& chave, int coo);

}  // namespace CancelamentoVenda
