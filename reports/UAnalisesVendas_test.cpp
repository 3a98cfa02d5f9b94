// The ABC curve of sales: classes from the running share, and the rows of
// the finished sales of a period with their filters.
#include "reports/UAnalisesVendas.h"

#include "core/UFuncoesBanco.h"
#include "reports/VendasAnaliseTeste.h"

#include <gtest/gtest.h>

namespace {

using AnalisesVendas::ClassificarAbc;

// Each case is classed on its own by ClassificarAbc, which takes values already in ranking order
// and queries nothing. The limits are inclusive: a running share of exactly 80 is still A and 95
// still B, while 81 is B. In the second case the other product jumps from 80 to 100 and is C, with
// no B between them. The lone 35 reaches 100 and stays A, and the three zeros give share 0 without
// dividing by their total.
TEST(CurvaAbcVenda, ClassesFromTheRunningShare) {
  // Apart from the single value and the zeros, the values of a case add up to 100, so each value
  // is its own percentage and the running shares are whole numbers that compare exactly.
  struct Caso {
    std::vector<int> valores;
    std::vector<int> acumulados;
    std::vector<int> classes;
  } casos[] = {
      {{70, 20, 10}, {70, 90, 100}, {0, 1, 2}},
      {{80, 20}, {80, 100}, {0, 2}},
      {{35}, {100}, {0}},
      {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
      {{50, 31, 14, 5}, {50, 81, 95, 100}, {0, 1, 1, 2}},
  };
  for (const Caso& c : casos) {
    std::vector<Currency> v;
    for (int x : c.valores) v.push_back(Currency(x));
    const auto r = ClassificarAbc(v);
    // A size mismatch has to end the test here, because the loop below indexes r, c.acumulados and
    // c.classes with the same i.
    ASSERT_EQ(r.size(), c.valores.size());
    for (size_t i = 0; i < r.size(); ++i) {
      EXPECT_EQ(r[i].pAcumulado, Currency(c.acumulados[i])) << c.valores.size() << " " << i;
      EXPECT_EQ(r[i].tipo, c.classes[i]) << c.valores.size() << " " << i;
    }
  }
  // Shares kept to four decimals: 1/3 is 33,3333.
  const auto terco = ClassificarAbc({Currency(1), Currency(1), Currency(1)});
  EXPECT_EQ(terco[0].pSimples, Currency::FromString(QStringLiteral("33,3333")));
  // The running share adds up the shares already cut to four decimals: 3 x 33,3333 = 99,9999.
  // Working it out from the running value instead would give 100 here.
  EXPECT_EQ(terco[2].pAcumulado, Currency::FromString(QStringLiteral("99,9999")));
  EXPECT_EQ(AnalisesVendas::CorAbc(0), QColor(QStringLiteral("#80FF80")));
  EXPECT_EQ(AnalisesVendas::CorAbc(1), QColor(QStringLiteral("#FFFF80")));
  EXPECT_EQ(AnalisesVendas::CorAbc(2), QColor(QStringLiteral("#FF8080")));
}

// Flattens the rows into one text, a line per row, so that a single comparison checks order,
// values and row count together. UN is the one column left out.
QString Linhas(const TDadosRelatorio& d) {
  QStringList r;
  for (int i = 0; i < d.Count(); ++i) {
    QStringList l;
    for (const char* c : {"ID", "Nome", "Grupo", "Qtde", "Total", "Custo", "Lucro", "pSimples", "pAcumulado", "tipo"})
      l << d.Valor(i, QString::fromLatin1(c)).toString();
    r << l.join(u' ');
  }
  return r.join(u'\n');
}

using CurvaAbcVendaBanco = vendasanalise::BancoVendasAnalise;

// Expected shares: 700 / 1300 = 53.8462, 400 / 1300 = 30.7692 and 200 / 1300 = 15.3846. The
// running share passes 80 at the second product (84.6154, class B) and ends at 100 (class C).
TEST_F(CurvaAbcVendaBanco, FinishedSalesOfThePeriodRankedAndClassed) {
  AnalisesVendas::TFiltroCurvaAbcVenda f;
  f.Inicio = QDateTime(QDate(2025, 3, 1), QTime(0, 0));
  f.Fim = QDateTime(QDate(2025, 3, 31), QTime(23, 59, 59));
  // 700 + 400 + 200 = 1300 with seller 8's sale; without the open, April and cancelled lines.
  EXPECT_EQ(Linhas(AnalisesVendas::CurvaAbcVenda(connection(), f)).toStdString(),
            "10 CIMENTO BASICO 20 700 400 300 53.8462 53.8462 0\n"
            "11 AREIA BASICO 4 400 200 200 30.7692 84.6154 1\n"
            "12 PISO ACABAMENTO 2 200 20 180 15.3846 100 2");
  // With both filters the total is 800: AREIA keeps only seller 7's 100 of its 400, and PISO is
  // not in group 1. Shares are taken from the filtered total, so CIMENTO at 700 / 800 = 87.5 is B
  // even in first place.
  f.IdVendedor = 7;
  f.IdGrupo = 1;
  EXPECT_EQ(Linhas(AnalisesVendas::CurvaAbcVenda(connection(), f)).toStdString(),
            "10 CIMENTO BASICO 20 700 400 300 87.5 87.5 1\n"
            "11 AREIA BASICO 1 100 50 50 12.5 100 2");
  // A filter text never reaches the statement as text.
  f.IdVendedor = QStringLiteral("7 OR 1=1");
  // IdGrupo is still 1 from the step above, so the two rows are CIMENTO and AREIA again.
  EXPECT_EQ(AnalisesVendas::CurvaAbcVenda(connection(), f).Count(), 2);
}

}  // namespace

namespace {

using vendasanalise::BancoTiposPagamento;

QStringList LinhaTipoPg(const TDadosRelatorio& d, int i) {
  QStringList r{d.Valor(i, QStringLiteral("descricao")).toString()};
  for (const char* c : {"Avista", "Entrada", "Parcela", "APrazo", "VendasTotal", "vRecebido", "vEmAberto"})
    r << MoedaDoBanco(d.Valor(i, QString::fromLatin1(c))).ToString();
  return r;
}

TEST_F(BancoTiposPagamento, EveryTypeWithCashEntriesInstalmentsReceivedAndOpen) {
  const TDadosRelatorio d = AnalisesVendas::ValoresPorTipoPg(connection(), QDateTime(QDate(2025, 3, 1), QTime(0, 0)),
                                                             QDateTime(QDate(2025, 3, 31), QTime(23, 59, 59)));
  // The rows come by name, which is why the checks below can address Boleto, Cheque and Dinheiro
  // by index.
  ASSERT_EQ(d.Count(), 3);
  // Boleto: 2 x 75 after an entry and 2 x 60 without one, all instalments.
  EXPECT_EQ(LinhaTipoPg(d, 0), QStringList({"Boleto", "0,00", "0,00", "270,00", "270,00", "500,00", "0,00", "135,00"}));
  // Cheque never used: zeros (the period's sales total in every row).
  EXPECT_EQ(LinhaTipoPg(d, 1), QStringList({"Cheque", "0,00", "0,00", "0,00", "0,00", "500,00", "0,00", "0,00"}));
  // Dinheiro: the cash sale and the entry; the cancelled movement's 80 and
  // the "RST:" accounts stay out of the sale columns, the latter count in
  // received and open.
  EXPECT_EQ(LinhaTipoPg(d, 2), QStringList({"Dinheiro", "100,00", "50,00", "0,00", "50,00", "500,00", "180,00", "30,00"}));
  // APrazo is entries plus instalments, 50 + 270 = 320. The 500,00 is taken over from a row and
  // not added three times, while open accounts do add up: 135 + 0 + 30 = 165.
  const AnalisesVendas::TTotaisTipoPg t = AnalisesVendas::TotaisTipoPg(d);
  QStringList totais;
  for (const Currency& v : AnalisesVendas::ValoresTotaisTipoPg(t)) totais << v.ToString();
  EXPECT_EQ(totais, QStringList({"100,00", "50,00", "270,00", "320,00", "500,00", "180,00", "165,00"}));
}

// The sales total drops by 220, from 500 to 280: the 100 cash sale and 120 of Boleto instalments.
// The 50,00 entry stays in Entrada and only its settlement leaves vRecebido. Boleto's open 135,00
// does not move, as it goes by due date and not by sale.
TEST_F(BancoTiposPagamento, TheEdgesOfThePeriodCount) {
  // One second later at the start and earlier at the end: sale 21 (00:00:00)
  // and sale 23 (23:59:59) fall out, with the entry settled at 23:59:59.
  const TDadosRelatorio d = AnalisesVendas::ValoresPorTipoPg(connection(), QDateTime(QDate(2025, 3, 1), QTime(0, 0, 1)),
                                                             QDateTime(QDate(2025, 3, 31), QTime(23, 59, 58)));
  ASSERT_EQ(d.Count(), 3);
  EXPECT_EQ(LinhaTipoPg(d, 0), QStringList({"Boleto", "0,00", "0,00", "150,00", "150,00", "280,00", "0,00", "135,00"}));
  EXPECT_EQ(LinhaTipoPg(d, 2), QStringList({"Dinheiro", "0,00", "50,00", "0,00", "50,00", "280,00", "30,00", "30,00"}));
}

// The lines pair by index with ValoresTotaisTipoPg: 0 is vAvista, 3 is vAprazo, 6 is vEmAberto.
// Reordering one list means reordering the other.
TEST(ValoresPorTipoPg, TheSevenLinesExplainTheTotalsInOrder) {
  const QStringList l = AnalisesVendas::LinhasExplicacaoTipoPg();
  ASSERT_EQ(l.size(), 7);
  EXPECT_TRUE(l[0].startsWith(QStringLiteral("Val. Vendido à Vista:")));
  EXPECT_TRUE(l[3].startsWith(QStringLiteral("Val. Vendido à Prazo:")));
  EXPECT_EQ(l[6], QStringLiteral("Val. Em Aberto: Total de contas em aberto com vencimento no período."));
}

}  // namespace

namespace {

using vendasanalise::BancoVendasAnalise;

// Adds what the rankings need to the base data: a group type that is not left out as service, and
// acquisition values that make the costs 20 x 30 = 600, 4 x 10 = 40 and 2 x 5 = 10.
class RankingVendas : public BancoVendasAnalise {
 protected:
  void SetUp() override {
    BancoVendasAnalise::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // updates would still run on a database that was not set up.
    if (HasFatalFailure()) return;
    Exec("UPDATE grupo_produtos SET tipo = 'P'");
    Exec("UPDATE produtos SET valAquisicao = 30 WHERE idProduto = 10");
    Exec("UPDATE produtos SET valAquisicao = 10 WHERE idProduto = 11");
    Exec("UPDATE produtos SET valAquisicao = 5 WHERE idProduto = 12");
  }
  AnalisesVendas::TFiltroRankingVendas Marco(int quantidade) {
    AnalisesVendas::TFiltroRankingVendas f;
    f.Inicio = QDateTime(QDate(2025, 3, 1), QTime(0, 0));
    f.Fim = QDateTime(QDate(2025, 3, 31), QTime(23, 59, 59));
    f.Quantidade = quantidade;
    return f;
  }
};

// Qtde holds whatever figure the list is ranked by: a quantity, a cost or a sales value. ToString
// shows two decimals, so printed shares may seem not to add up: 76,92 + 15,38 gives 92,31 because
// the sum is made on 76,9231 + 15,3846.
QStringList Ranking(const std::vector<TLinhaCurvaAbc>& r) {
  QStringList s;
  for (const auto& l : r)
    s << QString::number(l.IdProduto) + u' ' + l.Nome + u' ' + l.Qtde.ToString() + u' ' + l.PSimples.ToString() +
             u' ' + l.PAcumulado.ToString();
  return s;
}

TEST_F(RankingVendas, TenAskedThreeSoldThreeRowsAndOutrosOfZero) {
  EXPECT_EQ(AnalisesVendas::TituloDezMaisProdutos(10), QStringLiteral("Top Dez produtos mais vendidos"));
  EXPECT_EQ(AnalisesVendas::TituloDezMaisProdutos(0), QStringLiteral("Todos os Produtos"));
  EXPECT_EQ(Ranking(AnalisesVendas::DezMaisProdutosVendidos(connection(), Marco(10))),
            QStringList({"10 CIMENTO 20,00 76,92 76,92", "11 AREIA 4,00 15,38 92,31", "12 PISO 2,00 7,69 100,00",
                         "0 Outros 0,00 0,00 100,00"}));
  // Count 0: every product, no "Outros".
  const auto todos = AnalisesVendas::DezMaisProdutosVendidos(connection(), Marco(0));
  ASSERT_EQ(todos.size(), 3u);
  EXPECT_EQ(todos.back().PAcumulado, Currency(100));
  // Count 1: the rest goes to "Outros".
  EXPECT_EQ(Ranking(AnalisesVendas::DezMaisProdutosVendidos(connection(), Marco(1))),
            QStringList({"10 CIMENTO 20,00 76,92 76,92", "0 Outros 6,00 23,08 100,00"}));
}

TEST_F(RankingVendas, CostAtTodaysAcquisitionValueAndServiceGroupsLeftOut) {
  auto f = Marco(0);
  f.Tipo = AnalisesVendas::TTipoRanking::trCusto;
  // 600 is 20 x 30 from the product table; the 400 that the ABC curve shows as Custo for the same
  // sales is not used.
  EXPECT_EQ(AnalisesVendas::DezMaisProdutosVendidos(connection(), f).front().Qtde, Currency(600));
  // At 1 each CIMENTO costs 20 x 1 = 20 and falls behind AREIA's 40, so the order follows the
  // current value even for past sales.
  Exec("UPDATE produtos SET valAquisicao = 1 WHERE idProduto = 10");
  const auto hoje = AnalisesVendas::DezMaisProdutosVendidos(connection(), f);
  EXPECT_EQ(hoje.front().Nome, QStringLiteral("AREIA"));
  EXPECT_EQ(hoje[1].Nome, QStringLiteral("CIMENTO"));
  EXPECT_EQ(hoje[1].Qtde, Currency(20));
  // Group 2 is PISO's, so two products remain.
  Exec("UPDATE grupo_produtos SET tipo = 'S' WHERE idgrupoProduto = 2");
  f.Tipo = AnalisesVendas::TTipoRanking::trVenda;
  const auto venda = AnalisesVendas::DezMaisProdutosVendidos(connection(), f);
  ASSERT_EQ(venda.size(), 2u);
  EXPECT_EQ(venda.front().Qtde, Currency(700));
  f.IdVendedor = 8;
  EXPECT_EQ(Ranking(AnalisesVendas::DezMaisProdutosVendidos(connection(), f)),
            QStringList({"11 AREIA 300,00 100,00 100,00"}));
}

// Customers: ANA has 450 + 300 = 750 of 1300, BETO 550. Sellers: 7 has 450 + 550 = 1000 and 8 has
// 300 - 400 = -100, which leaves a total of 900. Shares may therefore pass 100 or be negative:
// 1000 / 900 = 111,11, then -11,11 brings the running share back to 100.
TEST_F(RankingVendas, CustomersByValueAndSellersLessTheirReturns) {
  Esvaziar({"pessoas", "movimentacao", "itens"});
  Exec("INSERT INTO pessoas (idPessoa, razaoSocial) VALUES (7, 'SETE'), (8, 'OITO'), (50, 'ANA'), (51, 'BETO')");
  Exec("UPDATE vendas SET vTotal = 450, idCliente = 50, razaoSocial = 'ANA' WHERE idVenda = 1");
  Exec("UPDATE vendas SET vTotal = 550, idCliente = 51, razaoSocial = 'BETO' WHERE idVenda = 2");
  Exec("UPDATE vendas SET vTotal = 300, idCliente = 50, razaoSocial = 'ANA' WHERE idVenda = 5");
  // Seller 8 gave back 4 x 100,00 of his 300,00 sale.
  Exec("INSERT INTO movimentacao (idMovimentacao, idVenda, stMov, dtMovimentacao, dtEmissao) VALUES "
       "(501, 5, 'E', '2025-03-15', '2025-03-15')");
  Exec("INSERT INTO itens (idMovimentacao, idItem, idProduto, qtde, valUn, qtdeDevolvida) VALUES (501, 1, 11, 4, 100, 4)");
  Restaurar();
  EXPECT_EQ(AnalisesVendas::TituloDezMelhoresClientes(10), QStringLiteral("Top Dez melhores clientes"));
  EXPECT_EQ(Ranking(AnalisesVendas::DezMelhoresClientes(connection(), Marco(10))),
            QStringList({"50 ANA 750,00 57,69 57,69", "51 BETO 550,00 42,31 100,00", "0 Outros 0,00 0,00 100,00"}));
  // The null QVariant stands for every city. "Outros" closes the list even with nothing left over
  // for it.
  EXPECT_EQ(Ranking(AnalisesVendas::VendasPorVendedor(connection(), QDate(2025, 3, 1), QDate(2025, 3, 31), QVariant())),
            QStringList({"7 SETE 1000,00 111,11 111,11", "8 OITO -100,00 -11,11 100,00", "0 Outros 0,00 0,00 100,00"}));
}

}  // namespace
