/*
 * Looks up the issued movement of a document and turns its standing returns, or the points of its
 * sale, into a text to show; an empty text means there is nothing to tell. The functions that take
 * a key or coupon start from Documento, which gives the movement id for the returns and the sale
 * id for the points. They only read, so the answer holds for the moment it is given.
 */
#include "sale/controller/uCancelamentoVenda.h"

#include "core/UFuncoesBanco.h"
#include "sale/records/Blo/Pontuacao.h"

#include <QtCore/QStringList>
#include <QtSql/QSqlQuery>

#include <algorithm>

namespace CancelamentoVenda {

namespace {

struct TDocumento {
  qlonglong IdMovimentacao = 0;
  qlonglong IdVenda = 0;
  int IdPessoa = 0;
};

// A key, when given, decides alone: if no issued row has it, the coupon is not tried. Ids left at
// 0 mean nothing was found or the column is NULL. For a coupon the row with the highest id wins,
// through DESC and LIMIT 1.
TDocumento Documento(QSqlDatabase conexao, const QString& chave, int coo, const QString& serie) {
  TDocumento d;
  QSqlQuery q(conexao);
  if (!chave.trimmed().isEmpty())
    ExecutarSQLPreparado(q,
                         QStringLiteral("SELECT idMovimentacao, COALESCE(idVenda, 0), COALESCE(idPessoa, 0) FROM movimentacao "
                                        "WHERE chaveNFe = ? AND stMov = 'E' ORDER BY idMovimentacao LIMIT 1"),
                         {chave.trimmed()});
  else if (coo > 0 && !serie.trimmed().isEmpty())
    ExecutarSQLPreparado(q,
                         QStringLiteral("SELECT idMovimentacao, COALESCE(idVenda, 0), COALESCE(idPessoa, 0) FROM movimentacao "
                                        "WHERE tpNota = 'CF' AND numFabricacao = ? AND numNF = ? AND stMov = 'E' "
                                        "ORDER BY idMovimentacao DESC LIMIT 1"),
                         {serie, coo});
  else
    return d;
  if (q.next()) {
    d.IdMovimentacao = q.value(0).toLongLong();
    d.IdVenda = q.value(1).toLongLong();
    d.IdPessoa = q.value(2).toInt();
  }
  return d;
}

}  // namespace

QString RecusaDevolucao(QSqlDatabase conexao, const QString& chave, int coo, const QString& numFabricacao) {
  const TDocumento d = Documento(conexao, chave, coo, numFabricacao);
  if (d.IdMovimentacao <= 0) return {};
  QSqlQuery q(conexao);
  // A return can have several rows, one per item. DISTINCT names it once, so items 1 and 2 of
  // return 200 give "200" and not "200, 200".
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT DISTINCT idMovimentacao FROM devolucoes WHERE idMovimentacaoVenda = ? AND "
                                      "situacao = 'A' ORDER BY idMovimentacao"),
                       {d.IdMovimentacao});
  QStringList notas;
  while (q.next()) notas << q.value(0).toString();
  if (notas.isEmpty()) return {};
  return QStringLiteral("Esta venda tem devolução (movimentação de devolução %1): o documento não foi cancelado.\r"
                        "Desfaça a devolução (exclua ou cancele a nota de devolução) antes de cancelar a venda.")
      .arg(notas.join(QStringLiteral(", ")));
}

TPontosDaVenda PontosDaVenda(QSqlDatabase conexao, qlonglong idVenda) {
  TPontosDaVenda p;
  if (idVenda <= 0) return p;
  QSqlQuery q(conexao);
  // Rows of type 1 add and the others subtract: 100 earned with 40 taken back leaves 60. A sum
  // below zero is raised to 0 further down.
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT idCliente, COALESCE(SUM(IF(tipo = 1, pontos, -pontos)), 0) FROM "
                                      "pontuacao_fidelidade WHERE idVenda = ? GROUP BY idCliente ORDER BY idCliente LIMIT 1"),
                       {idVenda});
  if (!q.next()) return p;
  p.IdCliente = q.value(0).toInt();
  p.Pontos = std::max<qlonglong>(q.value(1).toLongLong(), 0);
  if (p.IdCliente <= 0) return p;
  Blo::Pontuacao::TPontuacaoBlo pontos(conexao);
  p.Saldo = pontos.GetValores(p.IdCliente).Saldo;
  return p;
}

QString AvisoDosPontos(const TPontosDaVenda& p) {
  // 100 points with a balance of 0 would end at -100 and give the warning; with a balance of 100
  // they end at 0 and the text stays empty.
  if (p.Pontos <= 0 || p.Depois() >= 0) return {};
  return QStringLiteral("O cliente já usou os pontos desta venda: ela deu %1 pontos e o saldo dele é %2.\r"
                        "Cancelada a venda, o saldo de pontos do cliente fica em %3.")
      .arg(p.Pontos)
      .arg(p.Saldo)
      .arg(p.Depois());
}

QString AvisoPontos(QSqlDatabase conexao, const QString& chave, int coo, const QString& numFabricacao) {
  // A document without a sale gives id 0, for which PontosDaVenda returns zeros and no warning
  // follows.
  return AvisoPontosDaVenda(conexao, Documento(conexao, chave, coo, numFabricacao).IdVenda);
}

QString AvisoPontosDaVenda(QSqlDatabase conexao, qlonglong idVenda) { return AvisoDosPontos(PontosDaVenda(conexao, idVenda)); }

}  // namespace CancelamentoVenda
