/*
 * Loads a delivery with its items, checks the returned quantities and moves the delivery to its
 * next situation. CarregarEntrega fills a TEntrega, the caller sets QtdeDevolvida on its lines,
 * and AlterarSituacao checks them through VerificarDevolucao before writing. A waiting delivery
 * goes out; one that is out ends as delivered or refused, depending on whether anything came back.
 * When a delivery ends, the sale is handed to the reprocessor installed with SetReprocessarPedido,
 * if there is one.
 */
#include "stock/UControleEntrega.h"

#include "core/UFuncoesBanco.h"
#include "stock/UMovimentoEstoque.h"
#include "voza/base/Exception.h"

#include <QtSql/QSqlQuery>

#include <utility>

using MovimentoEstoque::Decimal;
using MovimentoEstoque::Id64;

namespace ControleEntrega {

namespace {

std::unique_ptr<IReprocessarPedido>& Reprocessador() {
  static std::unique_ptr<IReprocessarPedido> r;
  return r;
}

}  // namespace

// Finds the enum value by comparing Situacao with the code of each one. An unknown or unfilled
// situation gives nullopt, which equals no state, so AceitaDevolucao is then false and
// AlterarSituacao updates nothing.
std::optional<TTipoEntrega> TEntrega::Estado() const {
  for (TTipoEntrega t : {TTipoEntrega::teAguardando, TTipoEntrega::teSaiuParaEntrega, TTipoEntrega::teEntregue,
                         TTipoEntrega::teRecusada})
    if (Codigo(t) == Situacao) return t;
  return std::nullopt;
}

// Both conditions must hold: the delivery is out, and the sale's status does not begin with C or
// F.
bool TEntrega::AceitaDevolucao() const {
  return Estado() == TTipoEntrega::teSaiuParaEntrega && !StatusVenda.startsWith(QLatin1Char('C')) &&
         !StatusVenda.startsWith(QLatin1Char('F'));
}

bool TEntrega::TemDevolucao() const {
  for (const TLinhaEntrega& l : Linhas)
    if (l.QtdeDevolvida > Currency()) return true;
  return false;
}

QString TextoSituacao(TTipoEntrega t) {
  switch (t) {
    case TTipoEntrega::teAguardando: return QStringLiteral("Aguardando");
    case TTipoEntrega::teSaiuParaEntrega: return QStringLiteral(">> Saiu p/ entrega");
    case TTipoEntrega::teEntregue: return QStringLiteral(">> Entregue");
    case TTipoEntrega::teRecusada: return QStringLiteral(">> Recusa");
  }
  // Reached only by a value outside the four cases.
  return QString();
}

TEntrega CarregarEntrega(QSqlDatabase conexao, const QString& id) {
  bool ok = false;
  // Spaces around the number are accepted, so " 12 " loads delivery 12; "abc", "0" and "-3" are
  // refused before the database is queried.
  const int n = id.trimmed().toInt(&ok);
  if (!ok || n <= 0) throw Exception(QStringLiteral("Digite a ID da Entrega."));
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT ei.idItem, ei.idProduto, ei.nome, ei.un, ei.qtde, ei.qtdeDevolvida, "
                                      "e.situacao, e.idVenda, v.status AS statusVenda FROM entrega_itens AS ei JOIN entrega "
                                      "AS e ON (e.idEntrega = ei.idEntrega) JOIN vendas AS v ON (v.idVenda = e.idVenda) "
                                      "WHERE ei.idEntrega = ? ORDER BY ei.idItem"),
                       {n});
  TEntrega e;
  e.IdEntrega = n;
  while (q.next()) {
    // The joins repeat the delivery and sale columns on every item row, so each pass stores the
    // same three values again.
    e.Situacao = q.value(6).toString();
    e.IdVenda = q.value(7).toLongLong();
    e.StatusVenda = q.value(8).toString();
    TLinhaEntrega l;
    l.IdItem = q.value(0).toInt();
    l.IdProduto = q.value(1).toLongLong();
    l.Nome = q.value(2).toString();
    l.Un = q.value(3).toString();
    l.Qtde = MoedaDoBanco(q.value(4));
    l.QtdeDevolvida = MoedaDoBanco(q.value(5));
    e.Linhas.push_back(l);
  }
  // The query starts from the items, so a delivery without items ends here just like an ID that
  // does not exist.
  if (e.Linhas.empty()) throw Exception(QStringLiteral("A entrega informada não foi encontrada."));
  return e;
}

// Returns the message to show, or an empty string when the quantities are acceptable. The excess
// check comes first and covers each line in any situation; a delivery with nothing returned then
// passes whatever its state.
QString VerificarDevolucao(const TEntrega& entrega) {
  for (const TLinhaEntrega& l : entrega.Linhas)
    if (l.QtdeDevolvida > l.Qtde) return QStringLiteral("Quantidade Devolvida excede a Quantidade vendida.");
  if (entrega.TemDevolucao() && !entrega.AceitaDevolucao()) {
    return entrega.Estado() == TTipoEntrega::teSaiuParaEntrega
               ? QStringLiteral("A venda desta entrega está finalizada ou cancelada e não aceita devolução.")
               : QStringLiteral("Só é possível devolver itens de uma entrega que saiu para entrega.");
  }
  return QString();
}

// Advances the delivery one step and returns its situation code, leaving the TEntrega passed in
// unchanged. A delivery already delivered, refused or in an unknown state gets no update and its
// old code back.
QString AlterarSituacao(QSqlDatabase conexao, const TEntrega& entrega) {
  const QString recusa = VerificarDevolucao(entrega);
  if (!recusa.isEmpty()) throw Exception(recusa);
  TUnidadeEstoque unidade(conexao);
  const std::optional<TTipoEntrega> estado = entrega.Estado();
  QString nova = entrega.Situacao;
  bool devolveu = false;
  QSqlQuery q(conexao);
  if (estado == TTipoEntrega::teAguardando || estado == TTipoEntrega::teSaiuParaEntrega) {
    // The sale item is computed from the delivered quantity, not from what the sale holds now, so
    // running it again does not subtract twice. With Qtde 5, QtdeDevolvida 2, valUn 10 and
    // pDesconto 10, qtde becomes 3, vSubTotal 30, vDesconto 3 and vTotal 27.
    for (const TLinhaEntrega& l : entrega.Linhas) {
      if (l.QtdeDevolvida <= Currency()) continue;
      devolveu = true;
      ExecutarSQLPreparado(q,
                           QStringLiteral("UPDATE entrega_itens SET qtdeDevolvida = ? WHERE idEntrega = ? AND idItem = ?"),
                           {Decimal(l.QtdeDevolvida), entrega.IdEntrega, l.IdItem});
      // A single-table UPDATE sets its columns in order, each from the values just set.
      ExecutarSQLPreparado(
          q,
          QStringLiteral("UPDATE itens_vendas SET qtde = ROUND(? - ?, 4), vSubTotal = qtde * valUn, vDesconto = "
                         "vSubTotal * COALESCE(pDesconto, 0) / 100, vAcrescimo = vSubTotal * COALESCE(pAcrescimo, 0) / 100, "
                         "vTotal = vSubTotal - vDesconto + vAcrescimo WHERE idVenda = ? AND idItem = ? AND (SELECT "
                         "v.status FROM vendas AS v WHERE v.idVenda = ?) IN ('A', 'R')"),
          {Decimal(l.Qtde), Decimal(l.QtdeDevolvida), Id64(entrega.IdVenda), l.IdItem, Id64(entrega.IdVenda)});
    }
  }
  if (estado == TTipoEntrega::teAguardando) {
    nova = Codigo(TTipoEntrega::teSaiuParaEntrega);
    bool okOp = false;
    // When the operator's ID is not a number, idRespEntrega is stored as NULL.
    const int op = IdOperadorLogado.toInt(&okOp);
    ExecutarSQLPreparado(q,
                         QStringLiteral("UPDATE entrega SET situacao = ?, idRespEntrega = ?, dtSaida = CURDATE(), hrSaida = "
                                        "CURTIME() WHERE idEntrega = ? AND situacao = 'A'"),
                         {nova, okOp ? QVariant(op) : QVariant(), entrega.IdEntrega});
  } else if (estado == TTipoEntrega::teSaiuParaEntrega) {
    // One line with a returned quantity is enough for teRecusada, even if the other items were
    // kept.
    nova = Codigo(devolveu ? TTipoEntrega::teRecusada : TTipoEntrega::teEntregue);
    ExecutarSQLPreparado(q,
                         QStringLiteral("UPDATE entrega SET situacao = ?, dtEntrega = CURDATE(), hrEntrega = CURTIME() WHERE "
                                        "idEntrega = ? AND situacao = 'S'"),
                         {nova, entrega.IdEntrega});
  }
  // Here q still holds the UPDATE of entrega, whose WHERE repeats the situation that was loaded.
  // If two stations load the same waiting delivery, the second one matches 0 rows and stops before
  // Confirmar. Another statement run on q before this check would replace the count.
  if ((estado == TTipoEntrega::teAguardando || estado == TTipoEntrega::teSaiuParaEntrega) && q.numRowsAffected() != 1)
    throw Exception(QStringLiteral("A entrega foi alterada por outra estação. Carregue-a novamente."));
  unidade.Confirmar();
  if (estado == TTipoEntrega::teSaiuParaEntrega) ReprocessarPedido(conexao, entrega.IdVenda);
  return nova;
}

// Takes ownership of the new reprocessor and hands the previous one to the caller. Passing null
// removes it, after which ReprocessarPedido does nothing and returns false.
std::unique_ptr<IReprocessarPedido> SetReprocessarPedido(std::unique_ptr<IReprocessarPedido> r) {
  return std::exchange(Reprocessador(), std::move(r));
}

bool ReprocessarPedido(QSqlDatabase conexao, std::int64_t idVenda) {
  if (!Reprocessador()) return false;
  Reprocessador()->Reprocessar(conexao, idVenda);
  return true;
}

}  // namespace ControleEntrega
