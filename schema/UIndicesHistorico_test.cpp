// The reads of the counter, the till and the accounts on a database that
// holds a shop's history: each goes through an index, and the indexes the
// upgrade adds change no result (the same rows in the same order as the
// same statements gave without them).
#include "testsupport/HistoricoTeste.h"
#include "testsupport/SchemaPrograma.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kVendasHistorico = 20000;

struct TLeitura {
  const char* Nome;
  QString SQL;
  QVariantList Valores;
};

// The access key the fixture gives a movement of the history.
QString ChaveDoHistorico(int idMovimentacao) {
  return QStringLiteral("4126121234567800019565001") + QString::number(idMovimentacao).rightJustified(19, u'0');
}

// The program's own statements, with values of the history's middle.
std::vector<TLeitura> Leituras() {
  const QDate dia = QDate::currentDate().addDays(-180);
  const QDateTime inicio(dia, QTime(8, 0)), fim(dia, QTime(18, 0));
  // The month of today: the credit of the last two months is still open.
  const QDate mes(QDate::currentDate().year(), QDate::currentDate().month(), 1);
  return {
      {"movimentos de uma venda salva de novo", QStringLiteral("UPDATE movimentacao SET stMov = 'C' WHERE idVenda = ?"),
       {qlonglong(12346)}},
      {"pagamentos de uma venda",
       QStringLiteral("SELECT c.idConta, c.dtLancamento, c.codTipoPg, t.descricao, c.valor, t.tPag\n"
                      "FROM contas c LEFT JOIN tipo_pg t ON t.codTipoPg = c.codTipoPg\n"
                      "WHERE c.tpOrigem = ? AND c.idOrigem = ? AND c.status <> 'C' AND c.tipo = 'C'\n"
                      "ORDER BY c.idConta"),
       {QStringLiteral("MOV"), qlonglong(12346)}},
      {"NFC-e pendentes do caixa",
       QStringLiteral("SELECT COUNT(*) AS Qtde\n"
                      "FROM contas AS c JOIN movimentacao m ON(m.idMovimentacao = c.idOrigem)\n"
                      "WHERE c.tpOrigem = 'MOV'\n  AND c.status <> 'C'\n  AND m.tpNota = 'NFCe'\n  AND m.stMov = 'M'\n"
                      "  AND c.idCaixa = ?\n  AND ADDTIME(m.dtEmissao, m.hrEmissao) BETWEEN ? AND ?\n"
                      "  AND IFNULL(c.historico, '') NOT LIKE '%RST:%'"),
       {1, inicio, fim}},
      {"livro caixa do turno",
       QStringLiteral("SELECT IFNULL(l.codContasCaixa, ''), l.tipo, SUM(l.valor)\nFROM livro_caixa l\n"
                      "  LEFT JOIN contas c ON(c.idConta = l.docGerador)\nWHERE l.idCaixa = ?\n"
                      "  AND (c.status <> 'C' OR c.status IS NULL)\n  AND l.dtLancamento BETWEEN ? AND ?\n"
                      "  AND IFNULL(l.historico, '') NOT LIKE '%[PgCred]%'\n"
                      "  AND IFNULL(l.historico, '') NOT LIKE '%Pagamento C/Saldo%'\nGROUP BY 1, 2"),
       {1, inicio, fim}},
      {"lançamentos do turno em ordem",
       QStringLiteral("SELECT l.idLivroCaixa, l.valor FROM livro_caixa l WHERE l.idCaixa = ? AND l.dtLancamento "
                      "BETWEEN ? AND ?\nORDER BY l.idLivroCaixa"),
       {1, inicio, fim}},
      {"contas canceladas do turno",
       QStringLiteral("SELECT COUNT(*), SUM(c.valor) FROM contas c\n"
                      "WHERE c.tpOrigem = 'MOV' AND c.status = 'C' AND c.idCaixa = ?\n  AND c.dtCancelamento BETWEEN ? AND ?"),
       {1, inicio, fim}},
      {"crédito usado na baixa de uma conta",
       QStringLiteral("SELECT COALESCE(SUM(CASE WHEN historico LIKE ? THEN valor ELSE -valor END), 0)\n"
                      "FROM livro_caixa\nWHERE docGerador = ? AND (historico LIKE ? OR historico LIKE ?)"),
       {QStringLiteral("Pagamento C/Saldo Conta: 1234 %"), QStringLiteral("1234"),
        QStringLiteral("Pagamento C/Saldo Conta: 1234 %"), QStringLiteral("Estorno Pagamento C/Saldo Conta: 1234 %")}},
      {"vendas em espera", QStringLiteral("SELECT\n  COUNT(*) AS Qtde\nFROM vendas\nWHERE status = 'A'\n  AND tipo = 'ESP'"),
       {}},
      {"contas a receber de um mês",
       QStringLiteral("SELECT c.idConta, c.dtVencimento, c.valor FROM contas c WHERE c.tipo = ? AND c.status = 'A' "
                      "AND c.dtVencimento BETWEEN ? AND ? ORDER BY c.dtVencimento, c.idConta"),
       {QStringLiteral("C"), mes, mes.addMonths(1).addDays(-1)}},
      {"vendas do turno por forma de pagamento",
       QStringLiteral("SELECT t.codTipoPg, (SELECT COALESCE(SUM(c.valor), 0)\n"
                      "   FROM movimentacao m STRAIGHT_JOIN contas c ON (c.idOrigem = m.idMovimentacao)\n"
                      "   WHERE c.tpOrigem = 'MOV' AND c.status <> 'C' AND m.stMov <> 'C' AND c.codTipoPg = t.codTipoPg\n"
                      "     AND c.idCaixa = ? AND m.dtEmissao BETWEEN DATE(?) AND DATE(?)\n"
                      "     AND ADDTIME(m.dtEmissao, m.hrEmissao) BETWEEN ? AND ?) AS Vendas\n"
                      "FROM tipo_pg t GROUP BY t.codTipoPg ORDER BY t.codTipoPg"),
       {1, inicio, fim, inicio, fim}},
      {"recebimentos do turno por forma de pagamento",
       QStringLiteral("SELECT t.codTipoPg, (SELECT COALESCE(SUM(IF(l.tipo = 'C', l.valor, -l.valor)), 0)\n"
                      "   FROM livro_caixa l\n"
                      "   WHERE l.idCaixa = ? AND l.codTipoPg = t.codTipoPg AND l.dtLancamento BETWEEN ? AND ?\n"
                      "     AND NOT IFNULL(l.codContasCaixa IN ('SUP', 'BAT'), FALSE)) AS Recebimentos\n"
                      "FROM tipo_pg t GROUP BY t.codTipoPg ORDER BY t.codTipoPg"),
       {1, inicio, fim}},
      {"vendas do turno por vendedor",
       QStringLiteral("SELECT v.idVendedor, SUM(c.valor) AS Vendas\nFROM contas c\n"
                      "  INNER JOIN movimentacao m ON (m.idMovimentacao = c.idOrigem)\n"
                      "  INNER JOIN vendas v ON (v.idVenda = m.idVenda)\nWHERE c.tpOrigem = 'MOV'\n"
                      "  AND c.status <> 'C' AND m.stMov <> 'C' AND c.idCaixa = ?\n"
                      "  AND m.dtEmissao BETWEEN DATE(?) AND DATE(?) AND ADDTIME(m.dtEmissao, m.hrEmissao) BETWEEN ? AND ?\n"
                      "GROUP BY v.idVendedor ORDER BY v.idVendedor"),
       {1, inicio, fim, inicio, fim}},
      {"vendas canceladas do turno",
       QStringLiteral("SELECT i.idVenda, i.idItem FROM itens_vendas i INNER JOIN vendas v ON (v.idVenda = i.idVenda)\n"
                      "WHERE (i.cancelado = 'S' OR v.status = 'C')\n"
                      "  AND v.dtVenda BETWEEN DATE(?) AND DATE(?) AND ADDTIME(v.dtVenda, v.hrVenda) BETWEEN ? AND ?\n"
                      "ORDER BY i.idVenda, i.idItem"),
       {inicio, fim, inicio, fim}},
      {"contas abertas da lista de um mês",
       QStringLiteral("SELECT c.idConta, c.valor FROM contas AS c WHERE (c.tipo= ? AND c.status= 'A' AND "
                      "(c.dtVencimento BETWEEN ? AND ? OR c.dtVencimento < CURDATE())) ORDER BY c.idConta"),
       {QStringLiteral("C"), mes, mes.addMonths(1).addDays(-1)}},
      {"contas pagas da lista de um mês",
       QStringLiteral("SELECT c.idConta, c.valBaixa FROM contas AS c WHERE (c.tipo= ? AND c.status= 'P' AND "
                      "(c.dtBaixa BETWEEN ? AND ?)) ORDER BY c.idConta"),
       {QStringLiteral("C"), QDateTime(dia.addDays(-15), QTime(0, 0)), QDateTime(dia.addDays(15), QTime(23, 59, 59))}},
      {"movimentação de uma chave, cancelada no balcão",
       QStringLiteral("SELECT idMovimentacao FROM movimentacao WHERE chaveNFe = ? ORDER BY idMovimentacao"),
       {ChaveDoHistorico(10001)}},
      {"chave repetida na ficha da nota",
       QStringLiteral("SELECT COUNT(*) FROM movimentacao WHERE chaveNFe = ? AND idMovimentacao <> ?"),
       {ChaveDoHistorico(10001), qlonglong(10002)}},
      {"cupom de um COO", QStringLiteral("SELECT idMovimentacao FROM movimentacao WHERE tpNota = 'CF' AND numNF = ? "
                                         "ORDER BY idMovimentacao"),
       {10002}},
      {"notas enviadas sem resposta",
       QStringLiteral("SELECT chaveNFe, xml, modelo FROM nfe_envios WHERE cnpj = ? AND situacao = 'P' "
                      "ORDER BY dtEnvio, chaveNFe"),
       {QStringLiteral("12345678000195")}},
  };
}

QSqlQuery Rodar(QSqlDatabase& db, const QString& sql, const QVariantList& valores) {
  QSqlQuery q(db);
  EXPECT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
  for (const QVariant& v : valores) q.addBindValue(v);
  EXPECT_TRUE(q.exec()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
  return q;
}

// The rows of a reading, each as one text; an UPDATE gives the rows it
// would change (read, then rolled back).
QStringList Linhas(QSqlDatabase& db, const TLeitura& l) {
  QStringList r;
  if (l.SQL.startsWith(QLatin1String("UPDATE"))) {
    QSqlQuery q = Rodar(db, l.SQL, l.Valores);
    r << QStringLiteral("alteradas %1").arg(q.numRowsAffected());
    QSqlQuery c = Rodar(db, QStringLiteral("SELECT idMovimentacao, stMov FROM movimentacao WHERE idVenda = ? "
                                           "ORDER BY idMovimentacao"), l.Valores);
    while (c.next()) r << c.value(0).toString() + QLatin1Char('|') + c.value(1).toString();
    db.rollback();
    return r;
  }
  QSqlQuery q = Rodar(db, l.SQL, l.Valores);
  while (q.next()) {
    QStringList campos;
    for (int i = 0; i < q.record().count(); ++i) campos << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
    r << campos.join(QLatin1Char('|'));
  }
  return r;
}

// The tables of the plan that the server reads whole (every row, or every
// entry of an index) and that hold more than a few hundred rows (a grown
// table, not a register of payment types), or of which it reads more than a
// few days of the history by any way.
QStringList LidasInteiras(QSqlDatabase& db, const TLeitura& l) {
  QSqlQuery q = Rodar(db, QStringLiteral("EXPLAIN ") + l.SQL, l.Valores);
  QStringList r;
  while (q.next())
    if (const QString tipo = q.value(QStringLiteral("type")).toString();
        ((tipo == QLatin1String("ALL") || tipo == QLatin1String("index")) && q.value(QStringLiteral("rows")).toLongLong() > 500) ||
        q.value(QStringLiteral("rows")).toLongLong() > 5000)
      r << q.value(QStringLiteral("table")).toString();
  return r;
}

class IndicesHistorico : public testsupport::DatabaseTest {};

// A shop of 20,000 sales read by the program's statements: first as an older
// program left it (without the indexes), then after the upgrade has added
// them.  Every statement gives the same rows in the same order, and after the
// upgrade none of them reads a grown table whole.
TEST_F(IndicesHistorico, LeiturasPorIndiceComOsMesmosResultados) {
  QSqlDatabase c = connection();
  const QString banco = db().name();
  ASSERT_NO_THROW(testsupport::ConstruirSchemaPrograma(banco));
  testsupport::Exec(c, "USE `" + banco + "`");
  try {
    testsupport::PreencherHistorico(c, {5000, kVendasHistorico});
  } catch (const std::exception& e) {
    FAIL() << e.what();
  }
  // Some accounts cancelled, some sales waiting, some lines cancelled, a pending
  // NFC-e: rows for every reading.
  testsupport::Exec(c, "UPDATE contas SET status = 'C' WHERE idConta MOD 97 = 0");
  testsupport::Exec(c, "UPDATE vendas SET status = 'A', tipo = 'ESP' WHERE idVenda MOD 1000 = 5");
  testsupport::Exec(c, "UPDATE itens_vendas SET cancelado = 'S' WHERE idVendaItem MOD 7 = 0");
  testsupport::Exec(c, "UPDATE movimentacao SET tpNota = 'NFCe', stMov = 'M' WHERE idMovimentacao MOD 50 = 1");
  testsupport::Exec(c, "UPDATE movimentacao SET stMov = 'C' WHERE idVenda = 12346");
  testsupport::Exec(c, "INSERT INTO movimentacao (idMovimentacao, idVenda, tpNota, stMov, modoMov, dtMovimentacao, "
                        "dtEmissao) VALUES (900001, 12346, 'VB', 'E', 'S', CURDATE(), CURDATE())");
  // Every movement a document with its key and number, most of them coupons,
  // each key recorded as sent and a few still waiting for their answer.
  testsupport::Exec(c, "UPDATE movimentacao SET chaveNFe = CONCAT('4126121234567800019565001', "
                        "LPAD(idMovimentacao, 19, '0')), numNF = idMovimentacao");
  testsupport::Exec(c, "UPDATE movimentacao SET tpNota = 'CF' WHERE tpNota = 'VB' AND idMovimentacao < 900000");
  testsupport::Exec(c, "INSERT INTO nfe_envios (chaveNFe, cnpj, modelo, serie, nNF, situacao, dtEnvio, xml) "
                        "SELECT chaveNFe, '12345678000195', 65, 1, numNF, IF(idMovimentacao MOD 1000 = 7, 'P', 'A'), "
                        "ADDTIME(dtEmissao, '10:00:00'), 'x' FROM movimentacao WHERE idMovimentacao < 900000");
  testsupport::Exec(c, "COMMIT");

  testsupport::Exec(c, "ALTER TABLE movimentacao DROP INDEX IDX_Movimentacao_Venda, DROP INDEX IDX_Movimentacao_Emissao, "
                        "DROP INDEX IDX_Movimentacao_Chave, DROP INDEX IDX_Movimentacao_Numero");
  testsupport::Exec(c, "ALTER TABLE nfe_envios DROP INDEX IDX_NfeEnvios_Pendentes");
  testsupport::Exec(c, "ALTER TABLE contas DROP INDEX IDX_Contas_Origem, DROP INDEX IDX_Contas_Caixa, "
                        "DROP INDEX IDX_Contas_Vencimento, DROP INDEX IDX_Contas_Baixa, DROP INDEX IDX_Contas_Cancelamento, DROP INDEX IDX_Contas_NumeroControle");
  testsupport::Exec(c, "ALTER TABLE livro_caixa DROP INDEX IDX_LivroCaixa_Caixa, DROP INDEX IDX_LivroCaixa_CaixaTipoPg, DROP INDEX IDX_LivroCaixa_DocGerador");
  testsupport::Exec(c, "ALTER TABLE vendas DROP INDEX IDX_Vendas_Status, DROP INDEX IDX_Vendas_Data");
  const std::vector<TLeitura> leituras = Leituras();
  std::vector<QStringList> antes;
  for (const TLeitura& l : leituras) {
    SCOPED_TRACE(l.Nome);
    // Without the indexes each of them reads a grown table whole.
    EXPECT_NE(LidasInteiras(c, l), QStringList{});
    antes.push_back(Linhas(c, l));
  }

  ASSERT_NO_THROW(testsupport::ConstruirSchemaPrograma(banco));
  testsupport::Exec(c, "USE `" + banco + "`");
  testsupport::Exec(c, "ANALYZE TABLE vendas, movimentacao, contas, livro_caixa, nfe_envios");
  for (std::size_t i = 0; i < leituras.size(); ++i) {
    SCOPED_TRACE(leituras[i].Nome);
    EXPECT_FALSE(antes[i].isEmpty());
    EXPECT_EQ(Linhas(c, leituras[i]), antes[i]);
    EXPECT_EQ(LidasInteiras(c, leituras[i]), QStringList{});
  }
}

}  // namespace
