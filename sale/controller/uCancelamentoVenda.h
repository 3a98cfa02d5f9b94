#pragma once
// What a cancel of an issued sale document must know before the document is
// cancelled outside (authority, SAT, fiscal printer): whether a return of it
// stands (then the cancel is refused: the return already gave back stock
// and credit) and whether the loyalty points the sale earned were spent
// (then the cashier is told and asked).  The document is found by its key,
// or, for a fiscal-printer coupon, by its COO with the serial number of the
// printer that issued it (another printer counts the same COOs).

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

namespace CancelamentoVenda {

// Why the document cannot be cancelled, naming the return; empty when it can.
QString RecusaDevolucao(QSqlDatabase conexao, const QString& chave, int coo, const QString& numFabricacao = QString());
// The warning about points already spent, empty when there is none.
QString AvisoPontos(QSqlDatabase conexao, const QString& chave, int coo, const QString& numFabricacao = QString());

}  // namespace CancelamentoVenda
