/*
 * Decides whether an order's goods fit the stock that is still free. FaltaParaPedido adds up the
 * order's lines by product, drops the products that hold no stock of their own, locks the stock
 * rows of the rest, reads what other reserved orders hold, and returns either an empty text or the
 * refusal for the first product that falls short. The lock must come before the read of the
 * reservations, and both must run in the caller's transaction on the same connection.
 */
#include "sale/records/uReservaEstoque.h"

#include "core/UColunasRegistro.h"
#include "core/UFuncoesBanco.h"
#include "sale/records/uDtoVenda.h"

#include <QtCore/QVariantList>
#include <QtSql/QSqlQuery>

namespace ReservaEstoque {

namespace {

// A set has no duplicates, so there is one value for each placeholder that Marcadores makes from
// its size.
QVariantList Valores(const std::set<std::int64_t>& produtos) {
  QVariantList v;
  for (const std::int64_t p : produtos) v << qlonglong(p);
  return v;
}

// The stock rows locked, with the stock as committed now.
std::map<std::int64_t, Currency> TravarELer(QSqlDatabase conexao, const std::set<std::int64_t>& produtos) {
  // A product without a stock row is missing from the result; the caller counts it as zero.
  std::map<std::int64_t, Currency> estoque;
  // IN () with nothing inside is a syntax error in MySQL, so an empty set returns before the
  // query.
  if (produtos.empty()) return estoque;
  QSqlQuery q(conexao);
  q.setForwardOnly(true);
  // FOR UPDATE reads the latest committed rows even when the transaction's snapshot is older, and
  // holds them until the transaction ends.
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT idProduto, estoque FROM produtos_estoque WHERE idProduto IN (") +
                           Marcadores(int(produtos.size())) + QStringLiteral(") ORDER BY idProduto FOR UPDATE"),
                       Valores(produtos));
  while (q.next()) estoque[q.value(0).toLongLong()] = MoedaDoBanco(q.value(1));
  return estoque;
}

// What the order takes of one product, summed over its lines.
struct TMercadoria {
  QString Nome;
  Currency Qtde;
};

}  // namespace

// The stock read is dropped; the call is made for its locks.
void TravarEstoque(QSqlDatabase conexao, const std::set<std::int64_t>& produtos) { TravarELer(conexao, produtos); }

std::map<std::int64_t, Currency> Reservado(QSqlDatabase conexao, const std::set<std::int64_t>& produtos,
                                           std::int64_t exceto) {
  std::map<std::int64_t, Currency> r;
  if (produtos.empty()) return r;
  // The few reserved orders by their status, then their lines by order.
  QSqlQuery q(conexao);
  q.setForwardOnly(true);
  // The excluded order goes first because its placeholder stands before those of the IN list.
  QVariantList valores{qlonglong(exceto)};
  valores << Valores(produtos);
  // STRAIGHT_JOIN makes the server read the orders before their lines. A null cancelado counts as
  // active and a null tipo as goods, so lines with unset columns still hold stock.
  ExecutarSQLPreparado(
      q,
      QStringLiteral("SELECT STRAIGHT_JOIN iv.idProduto, SUM(iv.qtde)\n"
                     "FROM vendas AS v FORCE INDEX (IDX_Vendas_Status)\n"
                     "JOIN itens_vendas AS iv FORCE INDEX (IDX_ItensVendas_Venda) ON (iv.idVenda = v.idVenda)\n"
                     "WHERE v.status = 'R' AND v.idVenda <> ?\n"
                     "  AND COALESCE(iv.cancelado, 'N') = 'N' AND COALESCE(iv.tipo, '') <> 'S'\n"
                     "  AND iv.idProduto IN (") +
          Marcadores(int(produtos.size())) + QStringLiteral(")\nGROUP BY iv.idProduto"),
      valores);
  while (q.next()) r[q.value(0).toLongLong()] = MoedaDoBanco(q.value(1));
  return r;
}

QString FaltaParaPedido(QSqlDatabase conexao, const TVendaDto& venda) {
  // The block is on when the setting is missing.
  if (!GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("BloquearEstoqueNegativo"), true, conexao).toBool())
    return QString();
  std::map<std::int64_t, TMercadoria> pedido;
  for (const auto& l : venda.Itens) {
    if (!l->Ativo() || l->Tipo == QLatin1String("S") || l->IdProduto <= 0) continue;
    // Lines of the same product are summed, since two lines of 3 with 5 in stock would each fit
    // alone but not together.
    TMercadoria& m = pedido[l->IdProduto];
    // The line's name is a fallback for a product whose name is blank in the product table.
    if (m.Nome.isEmpty()) m.Nome = l->Nome.trimmed();
    m.Qtde += l->Qtde;
  }
  if (pedido.empty()) return QString();
  std::set<std::int64_t> produtos;
  for (const auto& [id, m] : pedido) produtos.insert(id);

  // Products made in the shop and those of service groups leave no stock of
  // their own.
  {
    // The inner scope ends this query before the locking one runs on the same connection.
    QSqlQuery q(conexao);
    q.setForwardOnly(true);
    ExecutarSQLPreparado(q,
                         QStringLiteral("SELECT p.idProduto, p.nome FROM produtos AS p\n"
                                        "LEFT JOIN grupo_produtos AS g ON (g.idGrupoProduto = p.idGrupoProduto)\n"
                                        "WHERE p.idProduto IN (") +
                             Marcadores(int(produtos.size())) +
                             QStringLiteral(")\n  AND COALESCE(p.tpManufatura, '') <> 'P' AND COALESCE(g.tipo, '') <> 'S'"),
                         Valores(produtos));
    // Just the ids the query returns go on to be locked and checked, so an id without a product
    // row drops out as well.
    std::set<std::int64_t> mercadorias;
    while (q.next()) {
      const std::int64_t id = q.value(0).toLongLong();
      mercadorias.insert(id);
      const QString nome = q.value(1).toString().trimmed();
      if (!nome.isEmpty()) pedido[id].Nome = nome;
    }
    produtos = std::move(mercadorias);
  }
  if (produtos.empty()) return QString();

  // Locked first: if the reservations were read before, another station could reserve the same
  // units between the two reads.
  const std::map<std::int64_t, Currency> estoque = TravarELer(conexao, produtos);
  // The order itself is left out, so that saving a reserved order again does not count its own
  // units against it.
  const std::map<std::int64_t, Currency> reservado = Reservado(conexao, produtos, venda.IdVenda);
  for (const std::int64_t id : produtos) {
    const TMercadoria& m = pedido.at(id);
    const auto e = estoque.find(id);
    const auto rs = reservado.find(id);
    const Currency temEstoque = e == estoque.end() ? Currency() : e->second;
    const Currency deOutros = rs == reservado.end() ? Currency() : rs->second;
    // Can be negative when the other orders hold more than the stock.
    const Currency livre = temEstoque - deOutros;
    // Taking exactly what is free is allowed. With 10 in stock and 4 held by others, an order of 6
    // passes and one of 7 is refused.
    if (m.Qtde <= livre) continue;
    // The last three texts go into one arg call, so a product name containing something like "%3"
    // is not taken for a placeholder. A negative free amount is shown as 0.
    QString texto = QStringLiteral("Não há estoque de %1 - %2 para este pedido: ele leva %3 e só existem %4 unidades "
                                   "disponíveis")
                        .arg(id)
                        .arg(m.Nome, m.Qtde.ToString(3), (livre > Currency() ? livre : Currency()).ToString(3));
    if (deOutros > Currency())
      texto += QStringLiteral(" (estoque %1, %2 reservadas em outros pedidos)")
                   .arg(temEstoque.ToString(3), deOutros.ToString(3));
    return texto + QStringLiteral(". Nada foi gravado.");
  }
  return QString();
}

}  // namespace ReservaEstoque
