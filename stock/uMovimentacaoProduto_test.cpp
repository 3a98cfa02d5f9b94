// The product movement view over a fixture month.

#include "stock/MovimentosTeste.h"
#include "stock/uMovimentacaoProduto.h"
#include "testsupport/Golden.h"

namespace {

// The rows give product 1 a short history around February 2026. The quantities differ from one
// another, so a movement counted or left out by mistake shifts a total by an amount that tells
// which one it was.
class MovimentacaoProduto : public movimentosteste::BancoMovimentos {
 protected:
  void SetUp() override {
    BancoMovimentos::SetUp();
    Produto(1, QStringLiteral("CAFE"));
    Fornecedor();
    Exec("SET @exec_trigger = 1");
    // With the checks off, items and sales may name parents such as product 2 or client 9 that are
    // not inserted here. The setting belongs to the session, and turning it on again below does
    // not recheck rows already stored.
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    // (id, date, stMov, tpNota, modoMov, person, quantity of product 1)
    Mov(199, "2026-01-20", "E", "NFe", "S", "NULL", "NULL");
    // The item is of product 2, and its composition row consumes 1 of product 1. With the
    // adjustment of 10 on 31 January this gives the opening balance 10 - 1 = 9 that ArvoreDoMes
    // expects.
    Exec("INSERT INTO itens (idMovimentacaoItem, idMovimentacao, idItem, idProduto, qtde) VALUES (9199, 199, 1, 2, 1)");
    Exec("INSERT INTO itens_composicao (idMovimentacao, idMovimentacaoItem, idProduto, qtde) VALUES (199, 9199, 1, 1)");
    Mov(200, "2026-01-31", "E", "AJU", "E", "NULL", "10");
    Mov(201, "2026-02-03", "E", "TRA", "S", "NULL", "4");
    Mov(202, "2026-02-10", "E", "AVA", "S", "NULL", "1.5");
    Mov(203, "2026-02-15", "E", "NFe", "E", "7", "20");
    Mov(204, "2026-02-15", "E", "PRO", "E", "NULL", "3");
    Mov(205, "2026-02-20", "C", "AJU", "E", "NULL", "100");
    Exec("INSERT INTO vendas (idVenda, idCliente, razaoSocial, status, dtVenda) VALUES "
         "(50, 9, 'CLIENTE NOVE', 'F', '2026-02-03'), (51, 9, 'CLIENTE NOVE', 'A', '2026-02-04')");
    Exec("INSERT INTO itens_vendas (idVenda, idItem, idProduto, qtde, cancelado) VALUES (50, 1, 1, 2, 'N'), "
         "(51, 1, 1, 5, 'N')");
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Exec("SET @exec_trigger = NULL");
    Pronto();
  }
  // The text "NULL" goes into the SQL as a real NULL for the person, and as quantity it skips the
  // item, so the caller inserts its own. Both dates take the same value because %5 occurs twice.
  void Mov(int id, const char* data, const char* st, const char* tp, const char* modo, const char* pessoa,
           const char* qtde) {
    Exec(QStringLiteral("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, modoMov, dtMovimentacao, dtEmissao, "
                        "idPessoa, nomePessoa) VALUES (%1, '%2', '%3', '%4', '%5', '%5', %6, %7)")
             .arg(id)
             .arg(QLatin1String(st), QLatin1String(tp), QLatin1String(modo), QLatin1String(data),
                  QLatin1String(pessoa),
                  QLatin1String(pessoa) == QLatin1String("NULL") ? QStringLiteral("NULL") : QStringLiteral("'DISTRIBUIDORA'")));
    if (QLatin1String(qtde) != QLatin1String("NULL"))
      Exec(QStringLiteral("INSERT INTO itens (idMovimentacao, idItem, idProduto, qtde) VALUES (%1, 1, 1, %2)")
               .arg(id)
               .arg(QLatin1String(qtde)));
  }
  TMovimentacaoProduto Visao(const char* manufatura = "T") {
    TMovimentacaoProduto v(connection());
    v.Inicio = QDate(2026, 2, 1);
    v.Fim = QDate(2026, 2, 28);
    v.IdProduto = 1;
    v.Manufatura = QString::fromLatin1(manufatura);
    return v;
  }
  // Two nodes come before day 1 in the tree, so day 15 is at index 16. Datas() has no such lead
  // and keeps day 15 at index 14.
  static QString Dia(const TMovimentacaoProduto& v, int dia) {
    return TMovimentacaoProduto::TextoArvore({v.MontarArvore()[size_t(dia + 1)]});
  }
};

TEST_F(MovimentacaoProduto, ArvoreDoMes) {
  TMovimentacaoProduto v = Visao();
  v.MontarDatas();
  ASSERT_EQ(28, v.Datas().Count());
  // The movement of the day before counts only in the opening balance, as
  // does the composition consumption before the period.
  EXPECT_EQ(Currency::FromString(QStringLiteral("9")), v.SaldoAnterior(QDate(2026, 1, 31)));
  EXPECT_GOLDEN(QStringLiteral("movimentacao_produto.txt"),
                TMovimentacaoProduto::TextoArvore(v.MontarArvore()).toUtf8());
}

TEST_F(MovimentacaoProduto, SemTiposMostraAProducao) {
  TMovimentacaoProduto v = Visao();
  v.MontarDatas();
  // Day 15 has two entries, 20 by invoice and 3 from production. The default types count the 20;
  // with all four flags off the production joins in and gives 23.
  EXPECT_EQ(Currency::FromString(QStringLiteral("20")), v.Datas().GetObject(14)->Entradas);
  v.Tipos = {false, false, false, false};
  v.MontarDatas();
  EXPECT_EQ(Currency::FromString(QStringLiteral("23")), v.Datas().GetObject(14)->Entradas);
  EXPECT_TRUE(Dia(v, 15).contains(QStringLiteral("  204 AJU      -")));
  v.Tipos = {false, true, false, false};  // only losses
  v.MontarDatas();
  // The transfer of 4 on day 3 drops out, while the loss of 1,5 on day 10 stays.
  EXPECT_EQ(Currency(), v.Datas().GetObject(2)->Saidas);
  EXPECT_EQ(Currency::FromString(QStringLiteral("1,5")), v.Datas().GetObject(9)->Saidas);
}

TEST_F(MovimentacaoProduto, ProdutoForaDoCalculoMostraSoVendas) {
  TMovimentacaoProduto v = Visao("P");
  // Manufacture "P" turns the calculation by movements off, so entries, exits and opening balance
  // read zero and the 2 units of sale 50 still show.
  ASSERT_FALSE(v.CalculaPorMovimentos());
  v.MontarDatas();
  const TMestre& dia3 = *v.Datas().GetObject(2);
  EXPECT_EQ(Currency::FromString(QStringLiteral("2")), dia3.Vendas);
  EXPECT_EQ(Currency(), dia3.Saidas);
  EXPECT_EQ(Currency(), v.Datas().GetObject(14)->Entradas);
  EXPECT_EQ(Currency(), v.SaldoAnterior(QDate(2026, 1, 31)));
  const std::vector<TNoArvore> a = v.MontarArvore();
  EXPECT_TRUE(a[1].Texto.endsWith(QStringLiteral("         0,00")));
  EXPECT_TRUE(a[4].Texto.endsWith(QStringLiteral("        0,00         0,00         2,00         0,00")));
  // With this setting at "S" the same "P" product is calculated by movements again.
  Config(QStringLiteral("Estoque"), QStringLiteral("CALCULAR_PRODUCAO_PROPRIA"), QStringLiteral("S"));
  EXPECT_TRUE(Visao("P").CalculaPorMovimentos());
}

}  // namespace
