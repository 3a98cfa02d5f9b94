#pragma once
// The grouping of a customer's coupons (fiscal-printer coupons, CF-e and
// NFC-e) into one NF-e exit movement, left assembled (status "M") for the
// NF-e movement screens: one item per product and unit price with the
// quantities of the coupons less what was returned, the taxes of each item
// from the product register, one reference per coupon and the fiscal text
// that lists them.  The grouped coupons are marked and not offered again.
//
// Every value reaches SQL as a bound parameter (dates, customer, product and
// the chosen movements, one parameter each).

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>

#include <vector>

namespace Englobamento {

// The selection as the screen keeps it: " 12, 15," in the order of choice.
bool Contem(const QString& selecao, qint64 id);
QString Incluir(const QString& selecao, qint64 id);
QString Remover(const QString& selecao, qint64 id);
QList<qint64> Ids(const QString& selecao);

struct TFiltroCupons {
  QDate Inicio, Fim;
  QString IdPessoa;   // empty: coupons without a customer
  QString IdProduto;  // empty: every product
};

// One coupon offered for grouping.
struct TCupom {
  qint64 Id = 0;
  QDate Data;
  int NumNF = 0;
  QString Cliente;
  QVariant TotalLiquido;
  QString Chave;
  QString TpNota;
  QVariant NumECF;
};
std::vector<TCupom> Cupons(QSqlDatabase conexao, const TFiltroCupons& filtro);

struct TNota {
  QList<qint64> Ids;  // the chosen coupons
  QString IdPessoa;   // empty: no customer
  int IdNatOp = 0;
  QDate Inicio, Fim;  // the screen's period, for the text on reprised prices
};
// Writes the movement, its items and references and marks the coupons, in
// one transaction; the new movement's id.  Any failure rolls back and is
// raised again.
qint64 GerarNota(QSqlDatabase conexao, const TNota& nota);

}  // namespace Englobamento
