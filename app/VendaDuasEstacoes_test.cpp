// Two tills finishing sales of one product at the same moment, each a
// process of its own as in a shop: this test program run twice more, each
// run on its own connection to the suite's database, wired as the program
// wires itself (InstalarPrograma), finishing its sales on the counter-sale
// screen (F6, paid in cash, the program's own movements and stock).  Both
// start together once both are ready; afterwards every sale is stored once
// with its movement, its line, its account and its cash-book row, every key
// is distinct, and the stock went down by exactly the number sold.

#include "app/EstacaoDeVendaTeste.h"
#include "app/UInstalarPrograma.h"
#include "app/VendasConstrutorTeste.h"
#include "core/UFuncoesBanco.h"
#include "sale/screen/VendaBalcaoFinalizarTeste.h"
#include "testsupport/EstacaoFilha.h"

#include <QtCore/QDeadlineTimer>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kVendasPorEstacao = 200;
const char* const kVariavelBanco = "TARV_DUAS_ESTACOES_BANCO";
const char* const kVariavelEstacao = "TARV_DUAS_ESTACOES_ESTACAO";
constexpr int kVendasDoConstrutor = 100;
constexpr int kVendasDeVariosProdutos = 300;
constexpr int kProdutos = 5;

// One till: this test program running the disabled test below against the
// suite's database.  It says when it is ready and waits for the start.
class EstacaoFilha : public testsupport::TEstacaoFilha {
 public:
  EstacaoFilha(const QString& banco, int estacao,
               const QString& filho = QStringLiteral("VendaDuasEstacoesFilho.DISABLED_Vender"))
      : TEstacaoFilha({QStringLiteral("--gtest_filter=") + filho, QStringLiteral("--gtest_also_run_disabled_tests")},
                      kVariavelBanco, banco, kVariavelEstacao, estacao) {
    EXPECT_TRUE(Iniciou()) << Erro().toStdString();
  }
  std::string Saida() const { return TEstacaoFilha::Saida().toStdString(); }
};

class VendaDuasEstacoes : public vendabalcaoteste::FinalizarBalcao {
 protected:
  // The product as the product screen keeps it (its taxes and CFOP), 1,000 in stock.
  void ProdutoEmEstoque() {
    Exec("UPDATE produtos SET cstICMS = '00', cstPIS = '01', cstCOFINS = '01', cstIPI = '53', pICMS = 18, "
         "codCfop = '5102' WHERE idProduto = 1");
    Exec("REPLACE INTO cfops (codCfop, descricao, estoque) VALUES ('5102', 'VENDA', 0)");
    Exec("UPDATE produtos_estoque SET estoque = 1000 WHERE idProduto = 1");
    ASSERT_TRUE(connection().commit());
  }
  // Products 2 to kProdutos like the first, 1,000 of each in stock.
  void ProdutosEmEstoque() {
    for (int p = 2; p <= kProdutos; ++p)
      Exec(QStringLiteral("INSERT INTO produtos (idProduto, idgrupoProduto, nome, valVenda, tpManufatura, status) "
                          "VALUES (%1, 1, 'PRODUTO %1', 10, 'T', 'A')")
               .arg(p));
    Exec("UPDATE produtos SET cstICMS = '00', cstPIS = '01', cstCOFINS = '01', cstIPI = '53', pICMS = 18, "
         "codCfop = '5102' WHERE idProduto > 1");
    ProdutoEmEstoque();
    Exec("UPDATE produtos_estoque SET estoque = 1000");
    ASSERT_TRUE(connection().commit());
    ASSERT_EQ(Um("SELECT CONCAT_WS(' ', COUNT(*), SUM(estoque = 1000)) FROM produtos_estoque"),
              QStringLiteral("%1 %1").arg(kProdutos));
  }
  // What the tills committed: n sales, all finished, worth total together,
  // each with its own entry movement.
  void VendasComMovimento(int n, const char* total) {
    connection().rollback();  // a fresh view of what the tills committed
    const QString vendas = QString::number(n);
    EXPECT_EQ(Um("SELECT CONCAT_WS(' ', COUNT(*), COUNT(DISTINCT idVenda), SUM(status = 'F'), SUM(vTotal)) FROM vendas"),
              vendas + " " + vendas + " " + vendas + " " + QLatin1String(total));
    EXPECT_EQ(Um("SELECT CONCAT_WS(' ', COUNT(*), COUNT(DISTINCT idMovimentacao), COUNT(DISTINCT idVenda), "
                 "SUM(tpNota = 'VB' AND stMov = 'E')) FROM movimentacao"),
              vendas + " " + vendas + " " + vendas + " " + vendas);
  }
};

// Both tills started together once both are ready, each ending by itself with success.
void LargarJuntas(EstacaoFilha& a, EstacaoFilha& b) {
  const QDeadlineTimer pronto(120000);
  ASSERT_TRUE(a.Pronta(pronto)) << a.Saida();
  ASSERT_TRUE(b.Pronta(pronto)) << b.Saida();
  a.Largar();
  b.Largar();
  const QDeadlineTimer fim(300000);
  EXPECT_TRUE(a.Terminou(fim)) << a.Saida();
  EXPECT_TRUE(b.Terminou(fim)) << b.Saida();
}

TEST_F(VendaDuasEstacoes, TwoTillsFinishingSalesAtOnceLoseNothing) {
  ProdutoEmEstoque();

  EstacaoFilha a(db().name(), 0), b(db().name(), 1);
  LargarJuntas(a, b);

  VendasComMovimento(2 * kVendasPorEstacao, "4000.000");
  const QString vendas = QString::number(2 * kVendasPorEstacao);
  EXPECT_EQ(Um("SELECT CONCAT_WS(' ', COUNT(*), COUNT(DISTINCT i.idMovimentacao)) FROM itens i "
               "JOIN movimentacao m ON (m.idMovimentacao = i.idMovimentacao)"),
            vendas + " " + vendas);
  EXPECT_EQ(Um("SELECT CONCAT_WS(' ', COUNT(*), COUNT(DISTINCT idOrigem), SUM(status = 'P')) FROM contas "
               "WHERE tpOrigem = 'MOV'"),
            vendas + " " + vendas + " " + vendas);
  EXPECT_EQ(Um("SELECT CONCAT_WS(' ', COUNT(*), COUNT(DISTINCT idLivroCaixa), SUM(valor)) FROM livro_caixa"),
            vendas + " " + vendas + " 4000.00");
  // Each till's cash: its own sales.
  EXPECT_EQ(Um("SELECT GROUP_CONCAT(CONCAT(idCaixa, ':', n) ORDER BY idCaixa) FROM "
               "(SELECT idCaixa, COUNT(*) n FROM livro_caixa GROUP BY idCaixa) t"),
            QStringLiteral("3:%1,4:%1").arg(kVendasPorEstacao));
  EXPECT_EQ(Um("SELECT estoque FROM produtos_estoque WHERE idProduto = 1"), "600.000");
}

// Two tills finishing sales of one product through the program's own sale
// builder (TVenda, wired by InstalarPrograma, with the real movement, stock,
// accounts and commissions), each sale with a seller's commission and paid
// in two instalments: first one till alone, then both at once.  No sale may
// wait on a lock for more than a second (the tills' sessions give up after
// one), every row is there once, and the stock went down by exactly what
// was sold.  How long the two take against one alone is measured by
// app_duas_estacoes_bench (VendaDuasEstacoes_bench.cpp).
TEST_F(VendaDuasEstacoes, TwoTillsOnOneProductFinishAsFastAsOne) {
  ProdutoEmEstoque();
  const QString filho = QStringLiteral("VendaDuasEstacoesFilho.DISABLED_VenderPeloConstrutor");

  {
    EstacaoFilha a(db().name(), 0, filho);
    ASSERT_TRUE(a.Pronta(QDeadlineTimer(120000))) << a.Saida();
    a.Largar();
    ASSERT_TRUE(a.Terminou(QDeadlineTimer(300000))) << a.Saida();
  }
  EstacaoFilha a(db().name(), 0, filho), b(db().name(), 1, filho);
  LargarJuntas(a, b);

  VendasComMovimento(3 * kVendasDoConstrutor, "3000.000");
  const QString vendas = QString::number(3 * kVendasDoConstrutor);
  const QString parcelas = QString::number(6 * kVendasDoConstrutor);
  EXPECT_EQ(Um("SELECT CONCAT_WS(' ', COUNT(*), COUNT(DISTINCT i.idMovimentacaoItem), COUNT(DISTINCT i.idMovimentacao)) "
               "FROM itens i JOIN movimentacao m ON (m.idMovimentacao = i.idMovimentacao)"),
            vendas + " " + vendas + " " + vendas);
  EXPECT_EQ(Um("SELECT CONCAT_WS(' ', COUNT(*), COUNT(DISTINCT idVendaItem)) FROM itens_vendas"), vendas + " " + vendas);
  // Two instalments of each sale, each with its share of the commission.
  EXPECT_EQ(Um("SELECT CONCAT_WS(' ', COUNT(*), COUNT(DISTINCT idConta), COUNT(DISTINCT idOrigem), SUM(valor)) "
               "FROM contas WHERE tpOrigem = 'MOV' AND codTipoPg = '02'"),
            parcelas + " " + parcelas + " " + vendas + " 3000.00");
  EXPECT_EQ(Um("SELECT CONCAT_WS(' ', COUNT(DISTINCT idComissao), ROUND(SUM(vValor), 2)) FROM comissoes "
               "WHERE idVendedor = 30"),
            parcelas + " 300.00");
  EXPECT_EQ(Um("SELECT estoque FROM produtos_estoque WHERE idProduto = 1"), "700.000");
}

// Two tills selling the same products at the same moment, each sale of
// one unit of each, one till scanning them in one order and the other in
// the opposite, as the counter-sale screen finishes them.  Each sale's
// stock rows are taken in one order whatever the order of its lines, and a
// deadlock the server still breaks only makes the program store the sale
// again: no sale is refused or lost, each is stored once with its
// movement, its lines, its account and its cash-book row, and each
// product's stock went down by exactly what was sold.
TEST_F(VendaDuasEstacoes, TwoTillsSellingTheSameProductsInOtherOrdersLoseNoSale) {
  ProdutosEmEstoque();
  if (HasFatalFailure()) return;
  const QString filho = QStringLiteral("VendaDuasEstacoesFilho.DISABLED_VenderVariosProdutos");

  EstacaoFilha a(db().name(), 0, filho), b(db().name(), 1, filho);
  LargarJuntas(a, b);

  const int n = 2 * kVendasDeVariosProdutos;
  const QString vendas = QString::number(n), linhas = QString::number(n * kProdutos);
  const QString total = QString::number(n * kProdutos * 10);
  VendasComMovimento(n, (total + ".000").toLatin1().constData());
  EXPECT_EQ(Um("SELECT CONCAT_WS(' ', COUNT(*), COUNT(DISTINCT i.idMovimentacaoItem), COUNT(DISTINCT i.idMovimentacao)) "
               "FROM itens i JOIN movimentacao m ON (m.idMovimentacao = i.idMovimentacao)"),
            linhas + " " + linhas + " " + vendas);
  EXPECT_EQ(Um("SELECT CONCAT_WS(' ', COUNT(*), COUNT(DISTINCT idOrigem), SUM(status = 'P'), SUM(valor)) FROM contas "
               "WHERE tpOrigem = 'MOV'"),
            vendas + " " + vendas + " " + vendas + " " + total + ".00");
  EXPECT_EQ(Um("SELECT CONCAT_WS(' ', COUNT(*), SUM(valor)) FROM livro_caixa"), vendas + " " + total + ".00");
  EXPECT_EQ(Um("SELECT CONCAT_WS(' ', COUNT(*), MIN(estoque), MAX(estoque)) FROM produtos_estoque"),
            QStringLiteral("%1 %2.000 %2.000").arg(kProdutos).arg(1000 - n));
}

// ---- The tills that the tests above run ----

// Says the till is ready and waits for the start.
void EsperarLargada() {
  std::cout << testsupport::MarcaEstacaoPronta().constData() << std::endl;
  std::string largada;
  std::getline(std::cin, largada);
}

// One till finishing its sales through the sale builder.
TEST(VendaDuasEstacoesFilho, DISABLED_VenderPeloConstrutor) {
  const QString banco = qEnvironmentVariable(kVariavelBanco);
  if (banco.isEmpty()) GTEST_SKIP() << "run by VendaDuasEstacoes";
  const int estacao = qEnvironmentVariableIntValue(kVariavelEstacao);
  const QString nome = QStringLiteral("estacao");
  {
    QSqlDatabase c = testsupport::OpenConnection(nome, banco);
    ASSERT_TRUE(c.isOpen());
    // A wait of more than a second on any lock fails the sale.
    testsupport::Exec(c, "SET SESSION innodb_lock_wait_timeout = 1");
    testsupport::Exec(c, "SET SESSION lock_wait_timeout = 1");
    const auto ini = estacaodevenda::PrepararEstacao(c, 3 + estacao);
    testsupport::DialogHook hook;
    vendabalcaoteste::ReiniciarControleCaixa(c);
    ASSERT_TRUE(c.commit());
    TVenda venda(c, TModoVenda::VendaBalcao);
    EsperarLargada();

    const QString falha = vendasconstrutor::Vender(c, venda, estacao, kVendasDoConstrutor, 1, 30);  // 10 % each
    vendabalcaoteste::EncerrarControleCaixa();
    c.close();
    EXPECT_EQ(falha, QString()) << falha.toStdString();
  }
  QSqlDatabase::removeDatabase(nome);
}

// The till of the counter-sale screen.

// `vendas` sales of the products given, in that order, each line one unit at
// 10.00, finished with F6 and paid in cash; what went wrong first, if anything.
void VenderNaTela(int vendas, const std::vector<std::int64_t>& produtos) {
  const QString banco = qEnvironmentVariable(kVariavelBanco);
  const int estacao = qEnvironmentVariableIntValue(kVariavelEstacao);
  const QString nome = QStringLiteral("estacao");
  {
    QSqlDatabase c = testsupport::OpenConnection(nome, banco);
    ASSERT_TRUE(c.isOpen());
    const auto ini = estacaodevenda::PrepararEstacao(c, 3 + estacao);
    testsupport::DialogHook hook;
    auto tela = estacaodevenda::TelaPagaEmDinheiro(c, hook);

    EsperarLargada();

    QString falha;
    for (int i = 0; i < vendas && falha.isEmpty(); ++i) {
      tela->IniciarVenda();
      for (const std::int64_t produto : produtos) {
        std::unique_ptr<TItemVendaDto> item = vendabalcaoteste::ItemProduto1("10");
        item->IdProduto = produto;
        tela->AdicionarItem(std::move(item));
      }
      tela->AtualizarTotais();
      formsteste::Tecla(tela->edtLancamento, Qt::Key_F6);
      QStringList avisos = hook.texts();
      avisos.removeAll(QStringLiteral("Deseja pagar?"));
      if (!tela->Itens().empty() || !avisos.isEmpty())
        falha = QStringLiteral("venda %1 da estação %2: %3").arg(i + 1).arg(estacao).arg(avisos.join(QStringLiteral(" | ")));
    }
    estacaodevenda::FecharTela(tela);
    c.close();
    EXPECT_EQ(falha, QString()) << falha.toStdString();
  }
  QSqlDatabase::removeDatabase(nome);
}

TEST(VendaDuasEstacoesFilho, DISABLED_Vender) {
  if (qEnvironmentVariable(kVariavelBanco).isEmpty()) GTEST_SKIP() << "run by VendaDuasEstacoes";
  VenderNaTela(kVendasPorEstacao, {1});
}

// Till 0 scans the products from the first, till 1 from the last.
TEST(VendaDuasEstacoesFilho, DISABLED_VenderVariosProdutos) {
  if (qEnvironmentVariable(kVariavelBanco).isEmpty()) GTEST_SKIP() << "run by VendaDuasEstacoes";
  std::vector<std::int64_t> produtos;
  for (int p = 1; p <= kProdutos; ++p) produtos.push_back(p);
  if (qEnvironmentVariableIntValue(kVariavelEstacao) == 1) std::reverse(produtos.begin(), produtos.end());
  VenderNaTela(kVendasDeVariosProdutos, produtos);
}

}  // namespace
