#pragma once
// What a cancel of an issued sale document must know before the document is
// cancelled outside (authority, SAT, fiscal printer): whether a return of it
// stands (then the cancel is refused: the return already gave back stock
// and credit) and whether the loyalty points the sale earned were spent
// (then the cashier is told and asked).  The document is found by its key,
// or, for a fiscal-printer coupon, by its COO with the serial number of the
// printer that issued it (another printer counts the same COOs).

#include <QtCore/QString>
#include "sale/records/Dto/Pontuacao.h"

#include <QtSql/QSqlDatabase>

namespace CancelamentoVenda {

// Why the document cannot be cancelled, naming the return; empty when it can.
QString RecusaDevolucao(QSqlDatabase conexao, const QString& chave, int coo, const QString& numFabricacao = QString());
// The warning about points already spent, empty when there is none.
QString AvisoPontos(QSqlDatabase conexao, const QString& chave, int coo, const QString& numFabricacao = QString());

// A cancel takes back the points its sale earned (less what its returns
// took back already): the customer of those points, the points and the
// customer's balance now.
using TPontosDaVenda = Dto::Pontuacao::TPontosTirados;
TPontosDaVenda PontosDaVenda(QSqlDatabase conexao, qlonglong idVenda);
// The warning (to ask about) when taking the points back leaves the
// customer's balance below zero; empty otherwise.
QString AvisoDosPontos(const TPontosDaVenda& pontos);
QString AvisoPontosDaVenda(QSqlDatabase conexao, qlonglong idVenda);
// After the cancel's writes, the balance read again under the customer's
// lock (Blo::Pontuacao::RecusaSaldoDePontos).

}  // namespace CancelamentoVenda
