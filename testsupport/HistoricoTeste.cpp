/*
 * Fills a test database with a year of shop sales through bulk INSERT ... SELECT statements over
 * sequence tables, so the server computes the rows itself. PreencherHistorico writes the master
 * rows and the products, then leaves the sales to CrescerHistorico, which adds them in slices
 * through Vendas and, with several locations, Transferencias. Rows of different tables are linked
 * by adding seq to the greatest key each table held beforehand. The stock triggers are off
 * meanwhile, so MontarEstoquesDosLocais derives the locations' stock from the movements at the
 * end. Products, amounts and locations follow from a sale's number, so equal requests give equal
 * rows, apart from dates counted back from today.
 */
#include "testsupport/HistoricoTeste.h"

#include "schema/UDefProdutosEstoque.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <algorithm>
#include <stdexcept>

namespace testsupport {

namespace {

// Runs one statement and turns a failure into an exception that carries its first 300 characters
// and the driver's message, so the writers below need no checks of their own.
void ExecutarHistorico(QSqlDatabase& db, const QString& sql) {
  QSqlQuery q(db);
  if (!q.exec(sql)) throw std::runtime_error((sql.left(300) + QStringLiteral(": ") + q.lastError().text()).toStdString());
}

// The rows of the sequence de..ate (inclusive) as the server's sequence table.
QString Faixa(qlonglong de, qlonglong ate) { return QStringLiteral("seq_%1_to_%2").arg(de).arg(ate); }

// The day of sale n of `vendas` spread over the 365 days before today (the
// later the sale, the later its day), and its time within the shop's hours.
QString DiaDaVenda(const QString& n) {
  // MOD binds tighter than the minus. Sale 1 falls 365 days back, sale 365 yesterday, and sale 366
  // starts again 365 days back; no sale is dated today. The argument stands in parentheses because
  // callers pass whole SQL expressions.
  return QStringLiteral("(CURDATE() - INTERVAL (365 - ((%1) - 1) MOD 365) DAY)").arg(n);
}
// 28800 seconds is 08:00 and the remainder stays below ten hours, so times run from 08:00:00 to
// 17:59:59. Sale 1 gets 08:00:37; sale 1000 wraps round (37000 MOD 36000 = 1000) to 08:16:40.
QString HoraDaVenda(const QString& n) { return QStringLiteral("SEC_TO_TIME(28800 + ((%1) * 37) MOD 36000)").arg(n); }

// Gives the greatest key, or 0 for an empty table, so that key + seq starts at 1 there. The names
// go into the SQL as they are, hence plain literals from the callers.
qlonglong MaiorChave(QSqlDatabase& db, const char* tabela, const char* chave) {
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(QLatin1String(chave), QLatin1String(tabela))) ||
      !q.next())
    throw std::runtime_error(q.lastError().text().toStdString());
  return q.value(0).toLongLong();
}

// After every fiftieth sale of the slice, a transfer of 5 units of three
// products from location 1 to location 2: its exit and its entry, issued,
// with one line each.
void Transferencias(QSqlDatabase& db, qlonglong primeiro, qlonglong quantos, int produtos) {
  // n0 rounds up and n1 rounds down, so adjoining slices neither repeat nor miss a transfer. Sales
  // 101 to 200 give n0 = 3 and n1 = 4, the transfers after sales 150 and 200; sales 1 to 49 give
  // n1 = 0 and nothing to do.
  const qlonglong n0 = (primeiro + 49) / 50, n1 = (primeiro + quantos - 1) / 50;  // transfers n0..n1 (sale 50 n)
  if (n1 < n0) return;
  // Both keys are read before the inserts, because the lines below refer to their movements as m0
  // + number.
  const qlonglong m0 = MaiorChave(db, "movimentacao", "idMovimentacao"), i0 = MaiorChave(db, "itens", "idMovimentacaoItem");
  const qlonglong quantas = n1 - n0 + 1;
  // Movement 2 t - 1 is the exit of transfer t of the slice, 2 t its entry.
  const QString t = QStringLiteral("((seq + 1) DIV 2)"), n = QStringLiteral("(%1 + %2 - 1)").arg(n0).arg(t);
  // A transfer takes the day and time of the sale it follows, number 50 n.
  const QString dia = DiaDaVenda(QStringLiteral("(50 * %1)").arg(n)), hora = HoraDaVenda(QStringLiteral("(50 * %1)").arg(n));
  // The arg call with several strings fills %1 to %3 at once, and each later arg fills the lowest
  // marker left. The order of the calls must therefore follow the numbering of the markers.
  ExecutarHistorico(db, QStringLiteral("INSERT INTO movimentacao (idMovimentacao, uuId, tpNota, stMov, modoMov, "
                                       "dtMovimentacao, hrMovimentacao, dtEmissao, hrEmissao, docProprio) "
                                       "SELECT %4 + seq, CONCAT('TRANSF-', %5), 'TRA', 'E', IF(seq MOD 2 = 1, 'S', 'E'), "
                                       "%1, %2, %1, %2, 'S' FROM %3")
                            .arg(dia, hora, Faixa(1, 2 * quantas))
                            .arg(m0)
                            .arg(n));
  // Line seq: its movement (seq - 1) DIV 3 + 1, the line's product by the transfer.
  const QString mov = QStringLiteral("((seq - 1) DIV 3 + 1)");
  const QString tr = QStringLiteral("(%1 + (%2 + 1) DIV 2 - 1)").arg(n0).arg(mov);
  // Two movements of three lines make six rows a transfer. Odd movements are exits and take
  // location 1, even ones entries at location 2. The product is 1 plus a remainder by the number
  // of products, so it stays within 1..produtos.
  ExecutarHistorico(db, QStringLiteral("INSERT INTO itens (idMovimentacaoItem, idMovimentacao, idItem, idEstoque, "
                                       "idProduto, qtde, valUn, subTotal, cancelado) "
                                       "SELECT %1 + seq, %2 + %3, (seq - 1) MOD 3 + 1, IF(%3 MOD 2 = 1, 1, 2), "
                                       "1 + (%4 * 3 + (seq - 1) MOD 3) * 104729 MOD %5, 5, 0, 0, 'N' FROM %6")
                            .arg(i0)
                            .arg(m0)
                            .arg(mov, tr)
                            .arg(produtos)
                            .arg(Faixa(1, 6 * quantas)));
}

// `quantos` sales more, the first of them the sale number `primeiro` of the
// history (which places it in the year); each table's rows keyed after its
// greatest key, so that sales the program stored in between keep theirs.
void Vendas(QSqlDatabase& db, qlonglong primeiro, qlonglong quantos, int produtos, int locais) {
  // Needed because a MariaDB sequence counts down when its end is below its start: seq_1_to_0
  // would give two rows, not none.
  if (quantos <= 0) return;
  // All the offsets are read before the first insert of the slice. Sale seq of the slice then has
  // the key v0 + seq, its movement m0 + seq and its cash account c0 + seq, and later statements
  // rely on these to link the rows. A key read after its table was filled would point past them.
  const qlonglong v0 = MaiorChave(db, "vendas", "idVenda"), iv0 = MaiorChave(db, "itens_vendas", "idVendaItem"),
                  m0 = MaiorChave(db, "movimentacao", "idMovimentacao"),
                  i0 = MaiorChave(db, "itens", "idMovimentacaoItem"), c0 = MaiorChave(db, "contas", "idConta"),
                  l0 = MaiorChave(db, "livro_caixa", "idLivroCaixa");
  const QString faixa = Faixa(1, quantos), faixa3 = Faixa(1, 3 * quantos);
  // The number in the history is separate from the key v0 + seq: it decides day, time, products,
  // location and amounts, while the key only has to be free.
  const QString n = QStringLiteral("(%1 + seq - 1)").arg(primeiro);  // the sale's number in the history
  const QString dia = DiaDaVenda(n), hora = HoraDaVenda(n);
  // The total of 9.75 is three lines of one unit at 3.25; a change to the lines' price or count
  // must change it here and in the accounts too.
  ExecutarHistorico(db, QStringLiteral("INSERT INTO vendas (idVenda, tipo, status, dtVenda, hrVenda, subtotal, vTotal, "
                                       "qtdeParcelas, versao, estacao) SELECT %4 + seq, 'NOR', 'F', %1, %2, 9.75, 9.75, 0, "
                                       "1, 'CAIXA1' FROM %3")
                            .arg(dia, hora, faixa)
                            .arg(v0));
  // Line seq of the slice belongs to its sale k.
  const QString k = QStringLiteral("((seq - 1) DIV 3 + 1)");
  const QString nk = QStringLiteral("(%1 + %2 - 1)").arg(primeiro).arg(k);
  // Multiplying by a prime scatters neighbouring numbers over the catalogue. With 1000 products,
  // sale 1 uses 3, 4 and 5, which become products 758, 677 and 596. The outer 1 + keeps the result
  // within 1..produtos.
  const QString produto = QStringLiteral("(1 + (%1 * 3 + (seq - 1) MOD 3) * 7919 MOD %2)").arg(nk).arg(produtos);
  // The location of sale n: they take turns.
  const auto local = [locais](const QString& venda) { return QStringLiteral("(1 + (%1) MOD %2)").arg(venda).arg(locais); };
  // The location is 1 + number MOD locais: with two locations sale 1 takes location 2 and sale 2
  // location 1, and with one location the result is 1 throughout. It is worked out from the sale,
  // not the line, so the three lines of a sale share it.
  ExecutarHistorico(db, QStringLiteral("INSERT INTO itens_vendas (idVendaItem, idVenda, idItem, idEstoque, dtInclusao, "
                                       "idProduto, nome, un, tipo, qtde, valUn, vSubTotal, vTotal, cancelado) "
                                       "SELECT %5 + seq, %6 + %1, (seq - 1) MOD 3 + 1, %7, %2, %3, CONCAT('PRODUTO ', %3), "
                                       "'UN', 'P', 1, 3.25, 3.25, 3.25, 'N' FROM %4")
                            .arg(k, DiaDaVenda(nk), produto, faixa3)
                            .arg(iv0)
                            .arg(v0)
                            .arg(local(nk)));
  // One exit movement a sale, tied to it through v0 + seq. Both tables run over the same sequence,
  // which is what keeps the pairs matched.
  ExecutarHistorico(db, QStringLiteral("INSERT INTO movimentacao (idMovimentacao, idVenda, tpNota, stMov, modoMov, "
                                       "dtMovimentacao, hrMovimentacao, dtEmissao, hrEmissao, totalBruto, totalLiquido) "
                                       "SELECT %4 + seq, %5 + seq, 'VB', 'E', 'S', %1, %2, %1, %2, 9.75, 9.75 FROM %3")
                            .arg(dia, hora, faixa)
                            .arg(m0)
                            .arg(v0));
  // Uses the same product, quantity and location expressions as the sale's lines above. They must
  // stay the same, since the stock of the locations is built from these rows and not from
  // itens_vendas.
  ExecutarHistorico(db, QStringLiteral("INSERT INTO itens (idMovimentacaoItem, idMovimentacao, idItem, idEstoque, "
                                       "idProduto, qtde, valUn, subTotal, cancelado) "
                                       "SELECT %4 + seq, %5 + %1, (seq - 1) MOD 3 + 1, %6, %2, 1, 3.25, 3.25, 'N' FROM %3")
                            .arg(k, produto, faixa3)
                            .arg(i0)
                            .arg(m0)
                            .arg(local(nk)));
  // The cash account of every sale, paid at the sale, with its cash-book entry.
  const QString valor = QStringLiteral("IF(%1 MOD 2 = 0, 4.75, 9.75)").arg(n);
  // An odd sale pays 9.75 in cash; an even one pays 4.75 here and leaves 5.00 to the credit
  // account below. idOrigem holds the key of the movement, m0 + seq, while the text in historico
  // carries the key of the sale.
  ExecutarHistorico(db, QStringLiteral("INSERT INTO contas (idConta, tpOrigem, tipo, status, idOrigem, parcela, "
                                       "qtdeParcelas, historico, codContasCaixa, caixaLancamento, idCaixa, dtLancamento, "
                                       "dtVencimento, valor, caixaBaixa, dtBaixa, codTipoPg, valBaixa) "
                                       "SELECT %4 + seq, 'MOV', 'C', 'P', %5 + seq, 1, 1, CONCAT('VENDA ', %6 + seq), "
                                       "'1.01', 1, 1, ADDTIME(%1, %2), %1, %7, 1, ADDTIME(%1, %2), 'DN', %7 FROM %3")
                            .arg(dia, hora, faixa)
                            .arg(c0)
                            .arg(m0)
                            .arg(v0)
                            .arg(valor));
  // docGerador points back at the cash account, c0 + seq, and the amount is the same expression,
  // so account and cash book agree.
  ExecutarHistorico(db, QStringLiteral("INSERT INTO livro_caixa (idLivroCaixa, dtLancamento, dtCadastro, tipo, valor, "
                                       "historico, codContasCaixa, caixa, idCaixa, docGerador, codTipoPg) "
                                       "SELECT %4 + seq, ADDTIME(%1, %2), ADDTIME(%1, %2), 'C', %6, "
                                       "CONCAT('VENDA ', %5 + seq), '1.01', 1, 1, %7 + seq, 'DN' FROM %3")
                            .arg(dia, hora, faixa)
                            .arg(l0)
                            .arg(v0)
                            .arg(valor)
                            .arg(c0));
  // Every second sale of the history: the rest on credit, due 30 days
  // later, still open for the sales of the last two months.
  const QString par = QStringLiteral("%1 MOD 2 = 0").arg(n);
  // Keys start after the `quantos` cash accounts just written: with c0 = 0 and 100 sales, the
  // credit of sale 2 gets key 102. The filter skips odd sales and so leaves gaps in the keys,
  // which does no harm because the next slice reads the greatest key again.
  ExecutarHistorico(db, QStringLiteral("INSERT INTO contas (idConta, tpOrigem, tipo, status, idOrigem, idPessoa, "
                                       "parcela, qtdeParcelas, historico, codContasCaixa, caixaLancamento, idCaixa, "
                                       "dtLancamento, dtVencimento, valor, codTipoPg) "
                                       "SELECT %4 + %5 + seq, 'MOV', 'C', IF(%1 + INTERVAL 60 DAY >= CURDATE(), 'A', 'P'), "
                                       "%6 + seq, NULL, 1, 1, CONCAT('VENDA ', %7 + seq), '1.01', 1, 1, ADDTIME(%1, %2), "
                                       "%1 + INTERVAL 30 DAY, 5.00, 'CR' FROM %3 WHERE %8")
                            .arg(dia, hora, faixa)
                            .arg(c0)
                            .arg(quantos)
                            .arg(m0)
                            .arg(v0)
                            .arg(par));
  // A transfer needs a location 2 to go to.
  if (locais > 1) Transferencias(db, primeiro, quantos, produtos);
}

// The stock of each location as the schema's step builds it from the
// movements (the rows above were written without the stock triggers).
void MontarEstoquesDosLocais(QSqlDatabase& db) {
  // Whatever standard exception the schema's step raises leaves here as std::runtime_error with
  // the same message, the one type this code reports failures with.
  try {
    RefazerEstoqueLocal(db);
  } catch (const std::exception& e) {
    throw std::runtime_error(e.what());
  }
  ExecutarHistorico(db, QStringLiteral("COMMIT"));
  // The table has just been filled anew, so the optimiser's statistics are refreshed before
  // queries are measured on it.
  ExecutarHistorico(db, QStringLiteral("ANALYZE TABLE produtos_estoque_local"));
}

// Every product enters every location with 100,000 units: issued
// adjustment entries of 10,000 lines each.
void Abertura(QSqlDatabase& db, int produtos, int locais) {
  // Rounded up: 25,000 products need three entries at each location, the last with 5,000 lines.
  const qlonglong blocos = (produtos + 9999) / 10000;
  const qlonglong m0 = MaiorChave(db, "movimentacao", "idMovimentacao"), i0 = MaiorChave(db, "itens", "idMovimentacaoItem");
  // Dated 366 days back, one day before the earliest sale, so the stock is there before anything
  // leaves it.
  ExecutarHistorico(db, QStringLiteral("INSERT INTO movimentacao (idMovimentacao, tpNota, stMov, modoMov, dtMovimentacao, "
                                       "dtEmissao, docProprio) SELECT %1 + seq, 'AJU', 'E', 'E', CURDATE() - INTERVAL 366 DAY, "
                                       "CURDATE() - INTERVAL 366 DAY, 'S' FROM %2")
                            .arg(m0)
                            .arg(Faixa(1, blocos * locais)));
  // Line seq: product (seq - 1) MOD produtos + 1 at location (seq - 1) DIV produtos + 1.
  const QString produto = QStringLiteral("((seq - 1) MOD %1 + 1)").arg(produtos);
  const QString local = QStringLiteral("((seq - 1) DIV %1 + 1)").arg(produtos);
  ExecutarHistorico(db, QStringLiteral("INSERT INTO itens (idMovimentacaoItem, idMovimentacao, idItem, idEstoque, idProduto, "
                                       "qtde, valUn, subTotal, cancelado) SELECT %1 + seq, %2 + (%3 - 1) * %4 + "
                                       "(%5 - 1) DIV 10000 + 1, (%5 - 1) MOD 10000 + 1, %3, %5, 100000, 0, 0, 'N' FROM %6")
                            .arg(i0)
                            .arg(m0)
                            .arg(local)
                            .arg(blocos)
                            .arg(produto)
                            .arg(Faixa(1, qlonglong(produtos) * locais)));
}

}  // namespace

// Pads the id to nine digits, so ids must not be longer. The check digit weighs the twelve digits
// 1, 3, 1, 3 and so on: id 1 gives 7 + 24 + 9 + 3 = 43, hence 7, and the code 7890000000017. The
// outer remainder turns a 10 into 0 when the sum is a multiple of ten. PreencherHistorico builds
// the same code in SQL; the two must change together.
QString CodigoDeBarrasDoHistorico(qlonglong id) {
  const QString base = QStringLiteral("789") + QStringLiteral("%1").arg(id, 9, 10, QLatin1Char('0'));
  int soma = 0;
  for (int i = 0; i < 12; ++i) soma += (base[i].unicode() - '0') * (i % 2 == 0 ? 1 : 3);
  return base + QChar(u'0' + (10 - soma % 10) % 10);
}

int VendasNoHistorico(QSqlDatabase& db) {
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM vendas")) || !q.next())
    throw std::runtime_error(q.lastError().text().toStdString());
  return q.value(0).toInt();
}

int TamanhoDoHistorico(int n) {
  // Read once for the whole process, so setting the variable later has no effect; set but empty
  // counts as not set.
  static const bool fumaca = !qEnvironmentVariableIsEmpty("TARV_BENCH_FUMACA");
  // In a brief run 100,000 becomes 5,000 and 10,000 becomes 1,000, the floor. Sizes up to 1,000
  // stay as they are.
  return fumaca && n > 1000 ? std::max(1000, n / 20) : n;
}

// `vendas` is the total to reach, not the number to add.
void CrescerHistorico(QSqlDatabase& db, int vendas, int locais) {
  vendas = TamanhoDoHistorico(vendas);
  QSqlQuery p(db);
  if (!p.exec(QStringLiteral("SELECT COUNT(*) FROM produtos")) || !p.next())
    throw std::runtime_error(p.lastError().text().toStdString());
  const int produtos = p.value(0).toInt();
  // The product formulas take a remainder by this count, which has no value for zero.
  if (produtos == 0) throw std::runtime_error("histórico sem produtos");
  // New sales go on from the number of stored ones. From 0 to 45,000 the loop makes slices
  // starting at 1, 20,001 and 40,001, the last with 5,000 sales. When there are enough already,
  // nothing is written and the stock isn't built again.
  const int atual = VendasNoHistorico(db);
  if (vendas <= atual) return;
  // A user variable of the session: it affects this connection alone, so the inserts must run on
  // the same `db`.
  ExecutarHistorico(db, QStringLiteral("SET @exec_trigger = 1"));
  // In slices, so that no statement holds a large transaction's locks.
  for (qlonglong de = atual + 1; de <= vendas; de += 20000)
    Vendas(db, de, qMin<qlonglong>(vendas - de + 1, 20000), produtos, std::max(locais, 1));
  ExecutarHistorico(db, QStringLiteral("SET @exec_trigger = NULL"));
  // Once after the last slice, since each build goes over the movements anew.
  MontarEstoquesDosLocais(db);
  ExecutarHistorico(db, QStringLiteral("ANALYZE TABLE vendas, itens_vendas, movimentacao, itens, contas, livro_caixa"));
}

void PreencherHistorico(QSqlDatabase& db, const THistorico& pedido) {
  THistorico h = pedido;
  h.Vendas = TamanhoDoHistorico(h.Vendas);
  ExecutarHistorico(db, QStringLiteral("SET @exec_trigger = 1"));
  // Location 1 is written even if Locais is 0 or less. A location that exists already becomes
  // active and keeps its description.
  for (int l = 1; l <= std::max(h.Locais, 1); ++l)
    ExecutarHistorico(db, QStringLiteral("INSERT INTO estoque (idEstoque, status, descricao) VALUES (%1, 'A', '%2') "
                                         "ON DUPLICATE KEY UPDATE status = 'A'")
                              .arg(l)
                              .arg(l == 1 ? QStringLiteral("GERAL") : QStringLiteral("LOCAL %1").arg(l)));
  // A plain INSERT, unlike the ones below: groups stored already make it fail, which stops a
  // second filling of the same database early.
  ExecutarHistorico(db, QStringLiteral("INSERT INTO grupo_produtos (idgrupoProduto, idCategoria, descricao, tipo, SubTipo, "
                                       "comissaoVenda, tpRestaurante, tpFracionado) VALUES "
                                       "(900, 1, 'GERAL', 'P', '00', 0, 'N', 'N'), (901, 1, 'SERVICOS', 'S', '07', 0, 'N', 'N')"));
  // IGNORE keeps rows that are there already. Vendas writes these payment types, till 1 and
  // account 1.01 into its accounts and cash book.
  ExecutarHistorico(db, QStringLiteral("INSERT IGNORE INTO tipo_pg (codTipoPg, descricao, tPag) VALUES "
                                       "('DN', 'DINHEIRO', 1), ('CR', 'CREDIARIO', 5)"));
  ExecutarHistorico(db, QStringLiteral("INSERT IGNORE INTO caixas (idCaixa, tipo, descricao) VALUES (1, 'C', 'UM')"));
  ExecutarHistorico(db, QStringLiteral("INSERT IGNORE INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento, "
                                       "tpTransferencia) VALUES ('1.01', 'VENDAS', 'L', 'C', 0)"));
  // Products 7, 57, 107 and so on are stored with status I, and those divisible by ten go to group
  // 901; the sales still draw from the whole range. Without products, a request for sales ends in
  // the exception of CrescerHistorico.
  if (h.Produtos > 0) {
    const QString base = QStringLiteral("CONCAT('789', LPAD(seq, 9, '0'))");
    QStringList soma;
    // Builds the weighted sum as twelve SQL terms. SUBSTRING counts from 1, hence i + 1, while the
    // weight goes by i from 0 as in CodigoDeBarrasDoHistorico.
    for (int i = 0; i < 12; ++i)
      soma << QStringLiteral("%1 * SUBSTRING(%2, %3, 1)").arg(i % 2 == 0 ? 1 : 3).arg(base).arg(i + 1);
    const QString ean = QStringLiteral("CONCAT(%1, MOD(10 - MOD(%2, 10), 10))").arg(base, soma.join(QStringLiteral(" + ")));
    // Registered as a shop registers them: with the tax codes an NFC-e and
    // the movement of a sale ask for.
    ExecutarHistorico(db, QStringLiteral("INSERT INTO produtos (idProduto, idgrupoProduto, nome, un, valVenda, tpManufatura, "
                                         "status, codBarras, ncm, cstICMS, cstPIS, cstCOFINS, cstIPI, codCfop) "
                                         "SELECT seq, IF(seq MOD 10 = 0, 901, 900), CONCAT('PRODUTO ', seq), 'UN', 3.25, "
                                         "'T', IF(seq MOD 50 = 7, 'I', 'A'), %1, '22021000', '102', '49', '49', '53', "
                                         "'5102' FROM %2")
                              .arg(ean, Faixa(1, h.Produtos)));
    // The upsert gives the same figure whether or not a product has a stock row yet.
    ExecutarHistorico(db, QStringLiteral("INSERT INTO produtos_estoque (idProduto, estoque) SELECT idProduto, 100000 "
                                         "FROM produtos ON DUPLICATE KEY UPDATE estoque = 100000"));
    // Has to come before the sales and needs the products' ids to run from 1 without gaps, as the
    // sequence above makes them.
    if (h.Locais > 1) Abertura(db, h.Produtos, h.Locais);
  }
  ExecutarHistorico(db, QStringLiteral("SET @exec_trigger = NULL"));
  ExecutarHistorico(db, QStringLiteral("COMMIT"));
  ExecutarHistorico(db, QStringLiteral("ANALYZE TABLE produtos, produtos_estoque, grupo_produtos"));
  // CrescerHistorico ends with the stock build itself, so a history without sales has to ask for
  // it here.
  if (h.Vendas > 0)
    CrescerHistorico(db, h.Vendas, h.Locais);
  else
    MontarEstoquesDosLocais(db);
}

}  // namespace testsupport
