// The income statement and the managerial statement on the program's
// schema: the tree lines worked out by hand, the signs of the accounts of
// the other kind, sum accounts, the dates each statement counts by, the
// margin figures and the monthly rows.

#include "backoffice/UDemonstrativoResultado.h"
#include "backoffice/BancoFinanceiroTeste.h"
#include "schema/UDefTarvECF.h"

#include <gtest/gtest.h>

namespace {

// The tests share one March 2019 window and fill the tables with the helpers below, so a row a
// test doesn't insert is not in its expected figures. Exec, Valor and connection() come from the
// base fixture.
class Demonstrativo : public financeiroteste::BancoFinanceiro {
 protected:
  // Takes the VALUES tuples as raw SQL in the order of the column list: code, description, 'S' for
  // a sum account or 'L' for a posting one, 'C' or 'D', whether it belongs to the statement, the
  // base its total comes from, and the transfer flag. A tuple such as ('1.1', 'VENDAS', 'L', 'C',
  // 'S', 1, 0) is a credit posting account fed by the accounts table.
  void Plano(const char* linhas) {
    Exec(QStringLiteral("INSERT INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento, drg, drgBase, "
                        "tpTransferencia) VALUES ") +
         QLatin1String(linhas));
  }
  // The same amount goes into both valor and valBaixa, so these tests can't tell face value from
  // settled value; a test for that difference needs its own INSERT. A null baixa leaves the
  // account without a settlement date.
  void Conta(int id, const char* tipo, const char* status, const char* valor, const char* lancamento,
             const char* vencimento, const char* baixa, const char* conta) {
    // The settlement placeholder %7 has no quotes around it, unlike the other dates, because it
    // receives either a quoted date or the bare word NULL. Quoting it in the template would turn
    // NULL into text.
    Exec(QStringLiteral("INSERT INTO contas (idConta, tipo, status, valor, valBaixa, dtLancamento, dtVencimento, dtBaixa, "
                        "historico, idPessoa, codTipoPg, idCaixa, codContasCaixa) VALUES (%1, '%2', '%3', %4, %4, '%5', "
                        "'%6', %7, 'CONTA', 20, 'DN', 1, '%8')")
             .arg(id)
             .arg(QLatin1String(tipo), QLatin1String(status), QLatin1String(valor), QLatin1String(lancamento),
                  QLatin1String(vencimento),
                  baixa ? QStringLiteral("'") + QLatin1String(baixa) + QStringLiteral("'") : QStringLiteral("NULL"),
                  QLatin1String(conta)));
  }
  // Drops the parents and the cells and keeps display order, so one list comparison checks
  // wording, padding and sequence together; the parents need their own checks.
  QStringList Textos(const TResultadoDemonstrativo& r) {
    QStringList l;
    for (const auto& x : r.Linhas) l << x.Texto;
    return l;
  }
  // Both ends belong to the period, and the last day counts in full: a settlement at 18:00 on the
  // 31st is still a March one.
  const QDate kInicio{2019, 3, 1}, kFim{2019, 3, 31};
};

TEST(LinhaDemonstrativo, LevelsAndPadding) {
  EXPECT_EQ(NivelLinha(QStringLiteral("1.10.2       X")), 2);
  // A summary caption begins with a blank, so the count stops before its padding dots and the
  // level is 0. Without that leading blank the filler would be taken for code levels.
  EXPECT_EQ(NivelLinha(QStringLiteral(" RECEITAS....")), 0);
  EXPECT_EQ(NivelLinha(QStringLiteral("SEMBRANCO")), 0);
  // The columns are 13 + 30 + 13 = 56 characters wide. In parentheses the value gets 14, so the
  // closing one stands in column 57 and the digits stay aligned with the plain lines.
  EXPECT_EQ(LinhaContaDemonstrativo(QStringLiteral("1.1"), QStringLiteral("VENDAS"), QStringLiteral("1,00"), false),
            QStringLiteral("1.1          VENDAS                                 1,00"));
  EXPECT_EQ(LinhaContaDemonstrativo(QStringLiteral("1.2"), QStringLiteral("DEVOLUCOES"), QStringLiteral("(1,00)"), true),
            QStringLiteral("1.2          DEVOLUCOES                            (1,00)"));
}

TEST(LinhaDemonstrativo, ManagerialLeafFromMinusOneIsNotShownNorAdded) {
  // These cases lie on both sides of the limit: -0,50 is printed and added, while exactly -1,00
  // already turns into dashes and stays out of the sum.
  auto t = ValorLinhaDemonstrativo(TTipoDemonstrativo::tdDRG, Currency::FromDoubleHalfEven(-0.5), false, "C");
  EXPECT_EQ(t.Texto, QStringLiteral("-0,50"));
  EXPECT_TRUE(t.Soma);
  t = ValorLinhaDemonstrativo(TTipoDemonstrativo::tdDRG, Currency(-1), false, "C");
  EXPECT_EQ(t.Texto, QStringLiteral("-----"));
  EXPECT_FALSE(t.Soma);
  // The income statement has no such cut-off. The amount comes in already negative, so the
  // parentheses replace the minus sign and adding it lowers the total by 3,00.
  t = ValorLinhaDemonstrativo(TTipoDemonstrativo::tdDRE, Currency(-3), false, "D");
  EXPECT_EQ(t.Texto, QStringLiteral("(3,00)"));
  EXPECT_TRUE(t.Parenteses);
  EXPECT_TRUE(t.Soma);
}

// Covers signs, code prefixes and settlement dates in one tree. Revenue is 10.000 + 700 - 300 =
// 10.400 and expenses are 2.500 - 200 = 2.300, which leaves a profit of 8.100.
TEST_F(Demonstrativo, IncomeStatementTreeAsWorkedOutByHand) {
  // Code 1.10 sits beside 1.1 to show that its 700 doesn't leak into 1.1, and its long description
  // shows the cut at 30 characters. Account 2.2 has base 0, so it is listed with 0,00 rather than
  // left out.
  Plano("('1', 'RECEITAS', 'S', 'C', 'S', 0, 0), ('1.1', 'VENDAS A PRAZO', 'L', 'C', 'S', 1, 0), "
        "('1.10', 'SERVICOS PRESTADOS NO BALCAO DA LOJA', 'L', 'C', 'S', 2, 0), "
        "('1.2', 'DEVOLUCOES', 'L', 'D', 'S', 1, 0), ('1.3', 'FORA DO DEMONSTRATIVO', 'L', 'C', 'N', 1, 0), "
        "('2', 'DESPESAS', 'S', 'D', 'S', 0, 0), ('2.1', 'ALUGUEL', 'L', 'D', 'S', 1, 0), "
        "('2.2', 'SEM BASE', 'L', 'D', 'S', 0, 0), ('2.3', 'ESTORNO', 'L', 'C', 'S', 1, 0)");
  // Entered in February but settled in March, so it counts here; the managerial statement, which
  // goes by entry date, would leave it out.
  Conta(1, "C", "P", "10000", "2019-02-20", "2019-03-10", "2019-03-10 10:00:00", "1.1");
  Conta(2, "D", "P", "300", "2019-03-01", "2019-03-12", "2019-03-12 10:00:00", "1.2");
  Conta(3, "D", "P", "2500", "2019-03-01", "2019-03-15", "2019-03-31 18:00:00", "2.1");
  // A credit under the expense group lowers that group, so it prints as (200,00) in the expected
  // tree.
  Conta(4, "C", "P", "200", "2019-03-01", "2019-03-20", "2019-03-20 10:00:00", "2.3");
  Conta(5, "C", "C", "999", "2019-03-01", "2019-03-10", "2019-03-10 10:00:00", "1.1");   // cancelled
  Conta(6, "C", "P", "400", "2019-03-01", "2019-03-10", "2019-04-01 10:00:00", "1.1");   // settled in April
  Conta(7, "C", "P", "50", "2019-03-01", "2019-03-10", "2019-03-10 10:00:00", "1.3");    // not in the statement
  // This entry reaches the statement because 1.10 has base 2, the cash book; the accounts with
  // base 1 don't read that table.
  Exec("INSERT INTO livro_caixa (dtLancamento, tipo, valor, historico, codContasCaixa, idCaixa, docGerador) VALUES "
       "('2019-03-05 09:00:00', 'C', 700, 'BALCAO', '1.10', 1, NULL)");

  const auto r = TDemonstrativoResultado(connection(), TTipoDemonstrativo::tdDRE).Calcular(kInicio, kFim);
  ASSERT_FALSE(r.SemReceita);
  // Codes sort as text, which puts 1.10 between 1.1 and 1.2. There are no sales, so cost, taxes
  // and commission are zero and the margin equals the revenue, 100,00%.
  const QStringList esperado = {
      " RECEITAS........................................10.400,00$",
      "1            RECEITAS                          10.400,00",
      "1.1          VENDAS A PRAZO                    10.000,00",
      "1.10         SERVICOS PRESTADOS NO BALCAO D       700,00",
      "1.2          DEVOLUCOES                          (300,00)",
      "-CMV..................................................0,00$   0,00%",
      "-IMPOSTOS.............................................0,00$   0,00%",
      "ICMS..................................................0,00$   0,00%",
      "PIS...................................................0,00$   0,00%",
      "COFINS................................................0,00$   0,00%",
      "IPI...................................................0,00$   0,00%",
      "-COMISSAO.............................................0,00$   0,00%",
      "VENDEDORES............................................0,00$   0,00%",
      "TERCEIROS.............................................0,00$   0,00%",
      "=MAR. CONTRIBUICÃO...............................10.400,00$ 100,00%",
      "-DESP OPERACIONAIS................................2.300,00$",
      "2            DESPESAS                           2.300,00",
      "2.1          ALUGUEL                            2.500,00",
      "2.2          SEM BASE                               0,00",
      "2.3          ESTORNO                             (200,00)",
      "=LUCRO LIQUIDO....................................8.100,00$",
  };
  EXPECT_EQ(Textos(r), esperado);
  EXPECT_EQ(r.Receita.ToString(), QStringLiteral("10400,00"));
  EXPECT_EQ(r.Margem.ToString(), QStringLiteral("10400,00"));
  EXPECT_EQ(r.DespesasOperacionais.ToString(), QStringLiteral("2300,00"));
  // Expenses divided by the margin's share of revenue: with a share of 100% the break-even point
  // is the expenses themselves, 2.300 / 1,00.
  EXPECT_EQ(r.PE, QStringLiteral("PE: 2.300,00$"));
  // The tree: accounts under the revenue line, children under their sum
  // account, the taxes under "-IMPOSTOS", the expenses under their line.
  ASSERT_EQ(r.Linhas.size(), size_t(esperado.size()));
  // Pai is a position in the same vector, so inserting or removing a line shifts the numbers
  // checked here as well as the expected texts.
  EXPECT_EQ(r.Linhas[0].Pai, -1);
  EXPECT_EQ(r.Linhas[1].Pai, 0);
  EXPECT_EQ(r.Linhas[2].Pai, 1);
  EXPECT_EQ(r.Linhas[3].Pai, 1);
  EXPECT_EQ(r.Linhas[4].Pai, 1);
  EXPECT_EQ(r.Linhas[5].Pai, -1);
  EXPECT_EQ(r.Linhas[7].Pai, 6);
  EXPECT_EQ(r.Linhas[12].Pai, 11);
  EXPECT_EQ(r.Linhas[15].Pai, -1);
  EXPECT_EQ(r.Linhas[16].Pai, 15);
  EXPECT_EQ(r.Linhas[17].Pai, 16);
  EXPECT_EQ(r.Linhas[20].Pai, -1);
}

// The expense of 100 falls in March for both statements, by settlement and by due date, yet no
// line is produced: without revenue the result is the flag alone, and callers must test it before
// using the lines.
TEST_F(Demonstrativo, NoRevenueGivesTheMessageAndAnEmptyTree) {
  Plano("('1', 'RECEITAS', 'S', 'C', 'S', 0, 0), ('1.1', 'VENDAS', 'L', 'C', 'S', 1, 0), "
        "('2', 'DESPESAS', 'S', 'D', 'S', 0, 0), ('2.1', 'ALUGUEL', 'L', 'D', 'S', 1, 0)");
  Conta(1, "D", "P", "100", "2019-03-01", "2019-03-15", "2019-03-15 10:00:00", "2.1");
  for (auto tipo : {TTipoDemonstrativo::tdDRE, TTipoDemonstrativo::tdDRG}) {
    const auto r = TDemonstrativoResultado(connection(), tipo).Calcular(kInicio, kFim);
    EXPECT_TRUE(r.SemReceita);
    EXPECT_TRUE(r.Linhas.empty());
  }
  EXPECT_EQ(kSemReceitaDemonstrativo, QStringLiteral("O periodo informado não possui receita."));
}

TEST_F(Demonstrativo, ManagerialStatementByEntryAndDueDatesWithItsMarginFigures) {
  Plano("('1', 'RECEITAS', 'S', 'C', 'S', 0, 0), ('1.1', 'VENDAS', 'L', 'C', 'S', 1, 0), "
        "('2', 'DESPESAS', 'S', 'D', 'S', 0, 0), ('2.1', 'ALUGUEL', 'L', 'D', 'S', 1, 0)");
  Conta(1, "C", "A", "10000", "2019-03-05 08:00:00", "2019-04-30", nullptr, "1.1");  // entered in March
  Conta(2, "C", "P", "500", "2019-02-25 08:00:00", "2019-03-10", "2019-03-10 10:00:00", "1.1");  // entered before
  Conta(3, "C", "C", "900", "2019-03-06 08:00:00", "2019-03-10", nullptr, "1.1");    // cancelled
  Conta(4, "D", "A", "2500", "2019-02-01 08:00:00", "2019-03-20", nullptr, "2.1");   // due in March
  Conta(5, "D", "A", "700", "2019-03-02 08:00:00", "2019-04-02", nullptr, "2.1");    // due after
  // The finished sale of 5.000 doesn't add to the revenue, because account 1.1 has base 1; it
  // matters only for its cost. The cancelled one must bring in neither its 900 nor its cost of
  // 800.
  Exec("INSERT INTO vendas (idVenda, status, dtVenda, vTotal, comissao) VALUES (1, 'F', '2019-03-10', 5000, 0), "
       "(2, 'C', '2019-03-11', 900, 0)");
  // The items name product 999, which this test doesn't insert, so the foreign key checks are
  // turned off for the session first.
  Exec("SET FOREIGN_KEY_CHECKS = 0");
  Exec("INSERT INTO itens_vendas (idVenda, idItem, idProduto, nome, qtde, vAquisicao, vTotal) VALUES "
       "(1, 1, 999, 'ITEM', 2, 2000, 5000), (2, 1, 999, 'ITEM', 1, 800, 900)");

  const auto r = TDemonstrativoResultado(connection(), TTipoDemonstrativo::tdDRG).Calcular(kInicio, kFim);
  EXPECT_EQ(r.Receita.ToString(), QStringLiteral("10000,00"));
  EXPECT_EQ(r.Margem.ToString(), QStringLiteral("6000,00"));
  EXPECT_EQ(r.DespesasOperacionais.ToString(), QStringLiteral("2500,00"));
  EXPECT_EQ(r.Lucratividade, QStringLiteral("Lucratividade: 35,000 %"));
  EXPECT_EQ(r.PE, QStringLiteral("PE: 4.166,67 $"));
  const QStringList l = Textos(r);
  EXPECT_TRUE(l.contains(QStringLiteral("-CMV..............................................4.000,00$  40,00%"))) << l.join('\n').toStdString();
  EXPECT_TRUE(l.contains(QStringLiteral("-IMPOSTOS.............................................0,00$   0,00%")));
  // The managerial tree stops at the tax total, whereas the income statement lists ICMS under it
  // even when zero.
  EXPECT_FALSE(l.contains(QStringLiteral("ICMS..................................................0,00$   0,00%")));
  EXPECT_EQ(l.last(), QStringLiteral("=LUCRO LIQUIDO....................................3.500,00$"));
}

// Revenue of 1.000 against a cost of 1.000 gives a zero margin with revenue present, so the dashes
// come from the margin rule and not from the missing-revenue exit.
TEST_F(Demonstrativo, ZeroMarginGivesNoBreakEvenFigure) {
  Plano("('1', 'RECEITAS', 'S', 'C', 'S', 0, 0), ('1.1', 'VENDAS', 'L', 'C', 'S', 1, 0)");
  Conta(1, "C", "A", "1000", "2019-03-05 08:00:00", "2019-04-30", nullptr, "1.1");
  Exec("INSERT INTO vendas (idVenda, status, dtVenda, vTotal, comissao) VALUES (1, 'F', '2019-03-10', 1000, 0)");
  Exec("SET FOREIGN_KEY_CHECKS = 0");
  Exec("INSERT INTO itens_vendas (idVenda, idItem, idProduto, nome, qtde, vAquisicao, vTotal) VALUES "
       "(1, 1, 999, 'ITEM', 1, 1000, 1000)");
  const auto r = TDemonstrativoResultado(connection(), TTipoDemonstrativo::tdDRG).Calcular(kInicio, kFim);
  EXPECT_EQ(r.Margem.ToString(), QStringLiteral("0,00"));
  EXPECT_EQ(r.PE, QStringLiteral("PE: -----"));
  EXPECT_EQ(r.Lucratividade, QStringLiteral("Lucratividade: -----"));
}

TEST_F(Demonstrativo, MonthlyRowsOverWholeMonths) {
  // There is no row for the group '2' here, and the expenses of 2.1 must still reach the monthly
  // figure.
  Plano("('1', 'RECEITAS', 'S', 'C', 'S', 0, 0), ('1.1', 'VENDAS', 'L', 'C', 'S', 1, 0), "
        "('2.1', 'ALUGUEL', 'L', 'D', 'S', 1, 0)");
  Conta(1, "C", "P", "300", "2019-01-02", "2019-01-03", "2019-01-03 10:00:00", "1.1");  // before the 15th
  Conta(2, "D", "P", "100", "2019-01-02", "2019-01-03", "2019-01-04 10:00:00", "2.1");
  Conta(3, "C", "P", "80", "2019-03-02", "2019-03-30", "2019-03-30 10:00:00", "1.1");   // after the 3rd
  // The period from 15 January to 3 March is widened to whole months, which brings in the
  // settlements of 3 January and 30 March. February has no movement but keeps its row with zeros,
  // so the months stay consecutive.
  const auto m = TDemonstrativoResultado(connection(), TTipoDemonstrativo::tdDRE)
                     .Grafico(QDate(2019, 1, 15), QDate(2019, 3, 3));
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0].Mes.Mes, QStringLiteral("01/2019"));
  EXPECT_EQ(m[1].Mes.Mes, QStringLiteral("02/2019"));
  EXPECT_EQ(m[2].Mes.Mes, QStringLiteral("03/2019"));
  EXPECT_EQ(m[0].Receita.ToString(), QStringLiteral("300,00"));
  EXPECT_EQ(m[0].Despesas.ToString(), QStringLiteral("100,00"));
  EXPECT_EQ(m[0].Lucro.ToString(), QStringLiteral("200,00"));
  EXPECT_EQ(m[1].Receita.ToString(), QStringLiteral("0,00"));
  EXPECT_EQ(m[2].Receita.ToString(), QStringLiteral("80,00"));
}

// The chart a new company receives: a month of finished sales is the
// revenue of the income statement as of the managerial one; a chart the
// shop already has is left as it is.
TEST_F(Demonstrativo, ANewCompanysChartGivesTheIncomeStatementItsRevenue) {
  TDefTarvECF::CaixaInicial(connection());
  // The sales of the 1st and the 31st test both ends of the month: 500 + 310 = 810. The cancelled
  // 90 and the April 70 stay out.
  Exec("INSERT INTO vendas (idVenda, status, dtVenda, vTotal, comissao) VALUES (1, 'F', '2019-03-01', 500, 0), "
       "(2, 'F', '2019-03-31', 310, 0), (3, 'C', '2019-03-11', 90, 0), (4, 'F', '2019-04-01', 70, 0)");
  for (auto tipo : {TTipoDemonstrativo::tdDRE, TTipoDemonstrativo::tdDRG}) {
    const auto r = TDemonstrativoResultado(connection(), tipo).Calcular(kInicio, kFim);
    EXPECT_FALSE(r.SemReceita) << int(tipo);
    EXPECT_EQ(r.Receita.ToString(), QStringLiteral("810,00")) << int(tipo);
  }
  // Marks both groups as outside the statement before the second call. If that call rewrote an
  // existing chart, the flags would come back as something other than "NN".
  Exec("UPDATE contas_caixa SET drg = 'N' WHERE codContasCaixa IN ('1', '2')");
  TDefTarvECF::CaixaInicial(connection());
  EXPECT_EQ(Valor(QStringLiteral("SELECT GROUP_CONCAT(drg ORDER BY codContasCaixa SEPARATOR '') FROM contas_caixa "
                                 "WHERE codContasCaixa IN ('1', '2')")),
            "NN");
}

}  // namespace
