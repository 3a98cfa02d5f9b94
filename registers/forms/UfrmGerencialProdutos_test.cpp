// "Ajuste por Grupo" ▸ "Calcular" over a group of 10,004 products, with
// another station saving one of them half-way through the pass.

#include "registers/forms/UfrmGerencialProdutos.h"

#include "core/UQuery.h"
#include "schema/uFactorySQLUpdate.h"
#include "testsupport/BancoProgramaTeste.h"
#include "testsupport/LinhaCompleta.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <gtest/gtest.h>

namespace {

class RecalculoDoGrupo : public testsupport::BancoProgramaTest {};

constexpr int kProdutos = 10004;

// The products of group 900: purchase 5,00, no ICMS; 10003 already holds
// what the other station will give 10004 (purchase 6,00, ICMS 17).
void CriarGrupo(QSqlDatabase c) {
  QVariantMap valores = testsupport::ValoresExigidos(
      c, QStringLiteral("produtos"),
      {{"idgrupoProduto", 900}, {"valCompra", "5"}, {"pICMSEnt", "0"}, {"pLucro", "30"}, {"nome", "PRODUTO"}});
  valores.remove(QStringLiteral("idProduto"));
  QStringList colunas{QStringLiteral("idProduto")}, expressoes{QStringLiteral("n.i")};
  QVariantList vs;
  for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
    colunas << QLatin1Char('`') + it.key() + QLatin1Char('`');
    expressoes << QStringLiteral("?");
    vs << it.value();
  }
  QSqlQuery q(c);
  ASSERT_TRUE(q.exec("SET FOREIGN_KEY_CHECKS = 0, @exec_trigger = 1"));
  ASSERT_TRUE(q.exec("DELETE FROM produtos WHERE idgrupoProduto = 900"));
  ASSERT_TRUE(q.exec(QStringLiteral("SET SESSION max_recursive_iterations = %1").arg(kProdutos + 1)));
  ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO produtos (%1) WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                       "FROM n WHERE i < %2) SELECT %3 FROM n")
                            .arg(colunas.join(QStringLiteral(", ")))
                            .arg(kProdutos)
                            .arg(expressoes.join(QStringLiteral(", ")))));
  for (const QVariant& v : vs) q.addBindValue(v);
  ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
  ASSERT_TRUE(q.exec("UPDATE produtos SET valCompra = 6, pICMSEnt = 17 WHERE idProduto = 10003"));
  ASSERT_TRUE(q.exec("SET FOREIGN_KEY_CHECKS = 1, @exec_trigger = NULL"));
}

QStringList Produto(QSqlDatabase c, int id) {
  QSqlQuery q(c);
  q.exec(QStringLiteral("SELECT nome, pICMSEnt, valCompra, pImpCompra, pLucro, valVenda FROM produtos WHERE idProduto = %1")
             .arg(id));
  QStringList r;
  if (q.next())
    for (int i = 0; i < 6; ++i) r << q.value(i).toString();
  return r;
}

}  // namespace

// The other station's name, tax and purchase price stay, and the product's
// new price is worked from them; every product is written once.
TEST_F(RecalculoDoGrupo, OutraEstacaoGravaNoMeioDoCalculo) {
  QSqlDatabase a = connection();
  CriarGrupo(a);
  QSqlDatabase b = db().connection(QStringLiteral("estacao_b"));
  for (QSqlDatabase* c : {&a, &b}) {
    QSqlQuery s(*c);
    ASSERT_TRUE(s.exec("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED"));
    ASSERT_TRUE(s.exec("SET SESSION autocommit = 0"));
  }
  TQuery lista;
  lista.SetConnection(a);
  lista.SetSQL(QStringList{QStringLiteral("SELECT p.*"), QString(), QStringLiteral("FROM produtos AS p"), QString(),
                           QStringLiteral("WHERE p.idgrupoProduto = 900"), QString(), QStringLiteral("ORDER BY p.idProduto"),
                           QString()});
  TFactorySQLUpdate::Create(&lista);
  lista.Open();
  ASSERT_EQ(lista.RecordCount(), kProdutos);

  TOpcoesRecalculo opcoes;
  opcoes.Substituir = true;
  opcoes.Percentuais[8] = Currency(40);  // margin
  opcoes.ObterImpCompra = true;
  bool gravou = false;
  const int linhas = RecalcularPrecos(lista, opcoes, [&](int n) {
    if (n != kProdutos / 2) return;
    QSqlQuery q(b);
    gravou = q.exec("UPDATE produtos SET nome = 'PRODUTO NOVO', pICMSEnt = 17, valCompra = 6 WHERE idProduto = 10004") &&
             q.exec("COMMIT");
  });
  QSqlQuery(a).exec("COMMIT");
  ASSERT_TRUE(gravou);
  EXPECT_EQ(linhas, kProdutos);

  const QStringList novo = Produto(a, 10004), igual = Produto(a, 10003), antigo = Produto(a, 1);
  ASSERT_EQ(novo.size(), 6);
  EXPECT_EQ(novo[0], QStringLiteral("PRODUTO NOVO"));
  EXPECT_EQ(novo[1].toDouble(), 17);
  EXPECT_EQ(novo[2].toDouble(), 6);
  EXPECT_EQ(novo[3].toDouble(), 17);  // the purchase taxes of its ICMS
  EXPECT_EQ(novo[4].toDouble(), 40);
  // Worked from 6,00 and 17 %, as the product that held them all along.
  EXPECT_EQ(novo.mid(1), igual.mid(1));
  EXPECT_NE(novo[5], antigo[5]);
  EXPECT_EQ(antigo[0], QStringLiteral("PRODUTO"));
  // The list shows what was stored.
  ASSERT_TRUE(lista.Locate(QStringLiteral("idProduto"), 10004));
  EXPECT_EQ(lista.FieldByName(QStringLiteral("nome")).AsString(), QStringLiteral("PRODUTO NOVO"));
}
