#pragma once
// The stock an order may promise or take with "InfoGeral"/
// "BloquearEstoqueNegativo" on.  The goods that reserved orders (status "R")
// hold count as taken: what is available of a product is its stock less what
// the other reserved orders hold.  An order is reserved or closed only under
// a lock on its products' stock rows, taken in the order of the products as a
// movement's lines take them, so that two stations promising the last units
// wait for each other and the second sees what the first promised.
//
// Only goods count: cancelled lines, service lines and products made in the
// shop (their raw materials leave stock, not themselves) stay out.  Every
// value is bound; database errors raise Exception with the server's text.

#include "voza/base/Currency.h"

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <map>
#include <set>

class TVendaDto;

namespace ReservaEstoque {

// Locks the stock rows of the products (ascending ids) until the connection's
// transaction ends.
void TravarEstoque(QSqlDatabase conexao, const std::set<std::int64_t>& produtos);

// What the reserved orders other than `exceto` (0: none left out) hold of
// each product; a product none holds is missing.
std::map<std::int64_t, Currency> Reservado(QSqlDatabase conexao, const std::set<std::int64_t>& produtos,
                                           std::int64_t exceto);

// With the block on: the order's goods locked and held against the stock
// less what the other reserved orders hold; the refusal naming the first
// product that does not fit, empty when every one fits (and always with the
// block off).  The locks stay until the caller's transaction ends.
QString FaltaParaPedido(QSqlDatabase conexao, const TVendaDto& venda);

}  // namespace ReservaEstoque
