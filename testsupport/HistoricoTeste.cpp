#include "testsupport/HistoricoTeste.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <stdexcept>

namespace testsupport {

namespace {

void ExecutarHistorico(QSqlDatabase& db, const QString& sql) {
  QSqlQuery q(db);
  if (!q.exec(sql)) throw std::runtime_error((sql.left(300) + QStringLiteral(": ") + q.lastError().text()).toStdString());
}

// The rows of the sequence de..ate (inclusive) as the server's sequence table.
QString Faixa(qlonglong de, qlonglong ate) { return QStringLiteral("seq_%1_to_%2").arg(de).arg(ate); }

// The day of sale n of `vendas` spread over the 365 days before today (the
// later the sale, the later its day), and its time within the shop's hours.
QString DiaDaVenda(const QString& n) {
  return QStringLiteral("(CURDATE() - INTERVAL (365 - ((%1) - 1) MOD 365) DAY)").arg(n);
}
QString HoraDaVenda(const QString& n) { return QStringLiteral("SEC_TO_TIME(28800 + ((%1) * 37) MOD 36000)").arg(n); }

void Vendas(QSqlDatabase& db, qlonglong de, qlonglong ate, int produtos) {
  if (ate < de) return;
  const QString faixa = Faixa(de, ate), faixa3 = Faixa(3 * de - 2, 3 * ate);
  const QString dia = DiaDaVenda(QStringLiteral("seq")), hora = HoraDaVenda(QStringLiteral("seq"));
  ExecutarHistorico(db, QStringLiteral("INSERT INTO vendas (idVenda, tipo, status, dtVenda, hrVenda, subtotal, vTotal, "
                                       "qtdeParcelas, versao, estacao) SELECT seq, 'NOR', 'F', %1, %2, 9.75, 9.75, 0, 1, "
                                       "'CAIXA1' FROM %3")
                            .arg(dia, hora, faixa));
  const QString venda = QStringLiteral("((seq - 1) DIV 3 + 1)");
  const QString produto = QStringLiteral("(1 + (seq * 7919) MOD %1)").arg(produtos);
  ExecutarHistorico(db, QStringLiteral("INSERT INTO itens_vendas (idVendaItem, idVenda, idItem, idEstoque, dtInclusao, "
                                       "idProduto, nome, un, tipo, qtde, valUn, vSubTotal, vTotal, cancelado) "
                                       "SELECT seq, %1, (seq - 1) MOD 3 + 1, 1, %2, %3, CONCAT('PRODUTO ', %3), 'UN', 'P', "
                                       "1, 3.25, 3.25, 3.25, 'N' FROM %4")
                            .arg(venda, DiaDaVenda(venda), produto, faixa3));
  ExecutarHistorico(db, QStringLiteral("INSERT INTO movimentacao (idMovimentacao, idVenda, tpNota, stMov, modoMov, "
                                       "dtMovimentacao, hrMovimentacao, dtEmissao, hrEmissao, totalBruto, totalLiquido) "
                                       "SELECT seq, seq, 'VB', 'E', 'S', %1, %2, %1, %2, 9.75, 9.75 FROM %3")
                            .arg(dia, hora, faixa));
  ExecutarHistorico(db, QStringLiteral("INSERT INTO itens (idMovimentacaoItem, idMovimentacao, idItem, idEstoque, "
                                       "idProduto, qtde, valUn, subTotal, cancelado) "
                                       "SELECT seq, %1, (seq - 1) MOD 3 + 1, 1, %2, 1, 3.25, 3.25, 'N' FROM %3")
                            .arg(venda, produto, faixa3));
  // The cash account of every sale, paid at the sale, with its cash-book entry.
  ExecutarHistorico(db, QStringLiteral("INSERT INTO contas (idConta, tpOrigem, tipo, status, idOrigem, parcela, "
                                       "qtdeParcelas, historico, codContasCaixa, caixaLancamento, idCaixa, dtLancamento, "
                                       "dtVencimento, valor, caixaBaixa, dtBaixa, codTipoPg, valBaixa) "
                                       "SELECT seq, 'MOV', 'C', 'P', seq, 1, 1, CONCAT('VENDA ', seq), '1.01', 1, 1, "
                                       "ADDTIME(%1, %2), %1, IF(seq MOD 2 = 0, 4.75, 9.75), 1, ADDTIME(%1, %2), 'DN', "
                                       "IF(seq MOD 2 = 0, 4.75, 9.75) FROM %3")
                            .arg(dia, hora, faixa));
  ExecutarHistorico(db, QStringLiteral("INSERT INTO livro_caixa (idLivroCaixa, dtLancamento, dtCadastro, tipo, valor, "
                                       "historico, codContasCaixa, caixa, idCaixa, docGerador, codTipoPg) "
                                       "SELECT seq, ADDTIME(%1, %2), ADDTIME(%1, %2), 'C', IF(seq MOD 2 = 0, 4.75, 9.75), "
                                       "CONCAT('VENDA ', seq), '1.01', 1, 1, seq, 'DN' FROM %3")
                            .arg(dia, hora, faixa));
  // Every second sale: the rest on credit, due 30 days later, open the last
  // two months (its accounts numbered after the sales' own, 10^9 on).
  const qlonglong pDe = (de + 1) / 2, pAte = ate / 2;
  if (pAte >= pDe) {
    const QString v = QStringLiteral("(2 * seq)"), dv = DiaDaVenda(QStringLiteral("2 * seq"));
    ExecutarHistorico(db, QStringLiteral("INSERT INTO contas (idConta, tpOrigem, tipo, status, idOrigem, idPessoa, "
                                         "parcela, qtdeParcelas, historico, codContasCaixa, caixaLancamento, idCaixa, "
                                         "dtLancamento, dtVencimento, valor, codTipoPg) "
                                         "SELECT 1000000000 + seq, 'MOV', 'C', IF(%1 + INTERVAL 60 DAY >= CURDATE(), 'A', "
                                         "'P'), %2, NULL, 1, 1, CONCAT('VENDA ', %2), '1.01', 1, 1, ADDTIME(%1, %3), "
                                         "%1 + INTERVAL 30 DAY, 5.00, 'CR' FROM %4")
                              .arg(dv, v, HoraDaVenda(v), Faixa(pDe, pAte)));
  }
}

}  // namespace

int VendasNoHistorico(QSqlDatabase& db) {
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("SELECT COALESCE(MAX(idVenda), 0) FROM vendas")) || !q.next())
    throw std::runtime_error(q.lastError().text().toStdString());
  return q.value(0).toInt();
}

void CrescerHistorico(QSqlDatabase& db, int vendas) {
  QSqlQuery p(db);
  if (!p.exec(QStringLiteral("SELECT COUNT(*) FROM produtos")) || !p.next())
    throw std::runtime_error(p.lastError().text().toStdString());
  const int produtos = p.value(0).toInt();
  if (produtos == 0) throw std::runtime_error("histórico sem produtos");
  const int atual = VendasNoHistorico(db);
  if (vendas <= atual) return;
  ExecutarHistorico(db, QStringLiteral("SET @exec_trigger = 1"));
  // In slices, so that no statement holds a large transaction's locks.
  for (qlonglong de = atual + 1; de <= vendas; de += 20000) Vendas(db, de, qMin<qlonglong>(vendas, de + 19999), produtos);
  ExecutarHistorico(db, QStringLiteral("SET @exec_trigger = NULL"));
  ExecutarHistorico(db, QStringLiteral("COMMIT"));
  ExecutarHistorico(db, QStringLiteral("ANALYZE TABLE vendas, itens_vendas, movimentacao, itens, contas, livro_caixa"));
}

void PreencherHistorico(QSqlDatabase& db, const THistorico& h) {
  ExecutarHistorico(db, QStringLiteral("SET @exec_trigger = 1"));
  ExecutarHistorico(db, QStringLiteral("INSERT INTO estoque (idEstoque, status, descricao) VALUES (1, 'A', 'GERAL') "
                                       "ON DUPLICATE KEY UPDATE status = 'A'"));
  ExecutarHistorico(db, QStringLiteral("INSERT INTO grupo_produtos (idgrupoProduto, idCategoria, descricao, tipo, SubTipo, "
                                       "comissaoVenda, tpRestaurante, tpFracionado) VALUES "
                                       "(900, 1, 'GERAL', 'P', '00', 0, 'N', 'N'), (901, 1, 'SERVICOS', 'S', '07', 0, 'N', 'N')"));
  ExecutarHistorico(db, QStringLiteral("INSERT IGNORE INTO tipo_pg (codTipoPg, descricao, tPag) VALUES "
                                       "('DN', 'DINHEIRO', 1), ('CR', 'CREDIARIO', 5)"));
  ExecutarHistorico(db, QStringLiteral("INSERT IGNORE INTO caixas (idCaixa, tipo, descricao) VALUES (1, 'C', 'UM')"));
  ExecutarHistorico(db, QStringLiteral("INSERT IGNORE INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento, "
                                       "tpTransferencia) VALUES ('1.01', 'VENDAS', 'L', 'C', 0)"));
  if (h.Produtos > 0) {
    const QString base = QStringLiteral("CONCAT('789', LPAD(seq, 9, '0'))");
    QStringList soma;
    for (int i = 0; i < 12; ++i)
      soma << QStringLiteral("%1 * SUBSTRING(%2, %3, 1)").arg(i % 2 == 0 ? 1 : 3).arg(base).arg(i + 1);
    const QString ean = QStringLiteral("CONCAT(%1, MOD(10 - MOD(%2, 10), 10))").arg(base, soma.join(QStringLiteral(" + ")));
    ExecutarHistorico(db, QStringLiteral("INSERT INTO produtos (idProduto, idgrupoProduto, nome, un, valVenda, tpManufatura, "
                                         "status, codBarras) SELECT seq, IF(seq MOD 10 = 0, 901, 900), CONCAT('PRODUTO ', "
                                         "seq), 'UN', 3.25, 'T', IF(seq MOD 50 = 7, 'I', 'A'), %1 FROM %2")
                              .arg(ean, Faixa(1, h.Produtos)));
    ExecutarHistorico(db, QStringLiteral("INSERT INTO produtos_estoque (idProduto, estoque) SELECT idProduto, 100000 "
                                         "FROM produtos ON DUPLICATE KEY UPDATE estoque = 100000"));
  }
  ExecutarHistorico(db, QStringLiteral("SET @exec_trigger = NULL"));
  ExecutarHistorico(db, QStringLiteral("COMMIT"));
  ExecutarHistorico(db, QStringLiteral("ANALYZE TABLE produtos, produtos_estoque, grupo_produtos"));
  if (h.Vendas > 0) CrescerHistorico(db, h.Vendas);
}

}  // namespace testsupport
