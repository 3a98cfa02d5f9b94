/*
 * Checks the finance calculations that need no database, mostly through tables of cases.
 * TCalcularParcelamento and TBaixa are filled through their fields and then asked for results, so
 * the inputs must be set before the calculation or the getters are called. The splitting functions
 * work as a pair: ParcelasAlemDoValor says whether a total bears that many instalments, and
 * PartesComResto then divides it so that the parts add up exactly.
 */
#include "finance/accounts/UFinanceiro.h"

#include "testsupport/Valores.h"

#include <gtest/gtest.h>

namespace {

using testsupport::C;

TEST(CalcularParcelamento, CompoundInterestOverTheInstalments) {
  struct Caso {
    const char* nome;
    const char *capital, *entrada;
    bool comEntrada;
    int quantidade;
    const char* juros;
    // Expected values go to four decimals, the precision Currency keeps, so a cut in the factor or
    // the instalment shows up here.
    const char *entradaDepois, *capitalParcelado, *valJuros, *parcela, *montante;
  };
  const Caso casos[] = {
      // factor 1.02^3 = 1.061208 kept as 1.0612; 3 × 353.7333 loses a ten-thousandth
      {"no down payment", "1000", "0", false, 3, "2", "0", "1061.2", "61.2", "353.7333", "1061.1999"},
      // factor 1.02^4 = 1.08243216 kept as 1.0824 on 800.00
      {"down payment of 200", "1000", "200", true, 4, "2", "200", "865.92", "65.92", "216.48", "1065.92"},
      {"a down payment above the capital is cut to it", "1000", "1500", true, 3, "2", "1000", "0", "0", "0", "1000"},
      {"a down payment without ComEntrada is dropped", "1000", "200", false, 2, "0", "0", "1000", "0", "500", "1000"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TCalcularParcelamento p;
    p.Capital = C(c.capital);
    p.Entrada = C(c.entrada);
    p.ComEntrada = c.comEntrada;
    p.Quantidade = c.quantidade;
    p.PerJuros = C(c.juros);
    p.CalcularComJurosComposto();
    // Entrada is input and result at once: the calculation writes back the down payment it really
    // used, 1000 for the 1500 given, or 0 when ComEntrada is false.
    EXPECT_EQ(p.Entrada, C(c.entradaDepois));
    EXPECT_EQ(p.CapitalParcelado, C(c.capitalParcelado));
    EXPECT_EQ(p.ValJuros, C(c.valJuros));
    EXPECT_EQ(p.Parcela, C(c.parcela));
    // The total is built from the rounded instalment and not from CapitalParcelado: 4 × 216.48 +
    // 200 = 1065.92.
    EXPECT_EQ(p.Montante, C(c.montante));
  }
}

TEST(CalcularParcelamento, NoInstalmentsKeepsTheInstalmentAndAddsTheEntry) {
  TCalcularParcelamento p;
  p.Capital = Currency(500);
  p.Entrada = Currency(100);
  p.ComEntrada = true;
  p.Quantidade = 0;
  p.PerJuros = Currency(5);
  p.Parcela = Currency(77);
  p.CalcularComJurosComposto();
  EXPECT_EQ(p.CapitalParcelado, Currency(400));  // factor 1 with no period
  // With no instalments there is nothing to divide by, so the earlier value stays. It does not
  // enter the total either, which is 400 + 100.
  EXPECT_EQ(p.Parcela, Currency(77));
  EXPECT_EQ(p.Montante, Currency(500));
}

TEST(Baixa, FineInterestAndDiscountByCalendarDays) {
  struct Caso {
    const char* nome;
    const char* valor;
    QDate vencimento;
    QDateTime baixa;
    // The fine is a percentage charged once, interest and discount are percentages per day: 1000
    // paid 5 days late gives 2% = 20 and 5 × 0.033% = 1.65.
    const char *multa, *juros, *desconto;
    // Both limits are inclusive, and once passed they are not subtracted: 500 paid 5 days early
    // with a limit of 2 gets 5 × 0.1% = 2.50 off, not 3 days' worth.
    int tolerancia, diasDesconto;
    const char *esperadaMulta, *esperadoJuros, *esperadoDesconto, *devido;
  };
  const QDate dia10(2026, 3, 10);
  const Caso casos[] = {
      {"5 days late", "1000", dia10, QDateTime(QDate(2026, 3, 15), QTime(9, 0)), "2", "0.033", "0", 0, 0, "20", "1.65",
       "0", "1021.65"},
      {"5 days within a tolerance of 5", "1000", dia10, QDateTime(QDate(2026, 3, 15), QTime(9, 0)), "2", "0.033", "0",
       5, 0, "0", "0", "0", "1000"},
      {"past a tolerance of 4 every day counts", "1000", dia10, QDateTime(QDate(2026, 3, 15), QTime(9, 0)), "2",
       "0.033", "0", 4, 0, "20", "1.65", "0", "1021.65"},
      {"late in the evening adds no day", "1000", dia10, QDateTime(QDate(2026, 3, 10), QTime(23, 59)), "2", "0.033",
       "0.1", 0, 0, "0", "0", "0", "1000"},
      {"5 days early past 2", "500", dia10, QDateTime(QDate(2026, 3, 5), QTime(8, 0)), "2", "0.033", "0.1", 0, 2, "0",
       "0", "2.5", "497.5"},
      {"2 days early within 2", "500", dia10, QDateTime(QDate(2026, 3, 8), QTime(8, 0)), "2", "0.033", "0.1", 0, 2,
       "0", "0", "0", "500"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TBaixa b;
    b.Valor = C(c.valor);
    b.DtVencimento = c.vencimento;
    b.DtBaixa = c.baixa;
    b.PerMulta = C(c.multa);
    b.PerJuros = C(c.juros);
    b.PerDesconto = C(c.desconto);
    b.DesconciderarDias = std::int16_t(c.tolerancia);
    b.DiasDesconto = std::int16_t(c.diasDesconto);
    EXPECT_EQ(b.GetMulta(), C(c.esperadaMulta));
    EXPECT_EQ(b.GetJuros(), C(c.esperadoJuros));
    EXPECT_EQ(b.GetDesconto(), C(c.esperadoDesconto));
    // The amount due is the value plus fine and interest less the discount, for example 500 - 2.50
    // = 497.50.
    EXPECT_EQ(b.ValorDevido(), C(c.devido));
  }
  TBaixa b;
  b.DtVencimento = dia10;
  b.DtBaixa = QDateTime(QDate(2026, 3, 7), QTime(12, 0));
  // Three calendar days early, whatever the hour: true gives the count as negative before the due
  // date, false gives it as positive.
  EXPECT_EQ(b.GetDiasParaPgto(true), -3);
  EXPECT_EQ(b.GetDiasParaPgto(false), 3);
  b.Clear();
  EXPECT_FALSE(b.DtVencimento.isValid());
  EXPECT_EQ(b.GetIdContaResto(), 0);
}

// Every total of 0,01 to 0,99 over 1 to 24 instalments: the plan it bears
// has no instalment under a cent and sums to it; one it cannot bear is
// refused naming the most it bears.  Larger totals keep the rounded parts.
TEST(PartesComResto, NoInstalmentIsZeroOrBelowAndTheyAddUp) {
  for (int centavos = 1; centavos <= 99; ++centavos) {
    // A raw unit is a ten-thousandth, so one cent is 100 of them.
    const Currency total = Currency::FromRaw(std::int64_t(centavos) * 100);
    for (int n = 1; n <= 24; ++n) {
      SCOPED_TRACE(QStringLiteral("%1 em %2").arg(total.ToString(2)).arg(n).toStdString());
      const QString recusa = ParcelasAlemDoValor(total, n);
      // Each instalment needs at least one cent, so the number of cents is also the most
      // instalments: 3 cents in 4 parts is refused and the message names 3.
      if (n > centavos) {
        EXPECT_EQ(recusa, QStringLiteral("R$ %1 não pode ser dividido em %2 parcelas: cada uma ficaria em R$ 0,00 ou "
                                         "menos. Este valor comporta no máximo %3. Nada foi gravado.")
                              .arg(total.ToString(2))
                              .arg(n)
                              .arg(centavos == 1 ? QStringLiteral("1 parcela") : QStringLiteral("%1 parcelas").arg(centavos)));
        continue;
      }
      EXPECT_TRUE(recusa.isEmpty());
      // The rounded share is only a proposal, since repeating it can pass the total;
      // PartesComResto lowers it where needed and leaves the remainder to the last part.
      const std::vector<Currency> partes = PartesComResto(total, (total / double(n)).RoundABNT(2), n);
      ASSERT_EQ(int(partes.size()), n);
      Currency soma;
      for (const Currency p : partes) {
        EXPECT_GE(p, Currency::FromRaw(100));
        EXPECT_EQ(p, p.RoundABNT(2));
        soma += p;
      }
      EXPECT_EQ(soma, total);
    }
  }
  const auto texto = [](const std::vector<Currency>& v) {
    QStringList l;
    for (const Currency c : v) l << c.ToString(2);
    return l.join(u' ');
  };
  EXPECT_EQ(texto(PartesComResto(C("200"), C("66.67"), 3)), QStringLiteral("66,67 66,67 66,66"));
  // Nine parts of 0.02 make 0.18, more than the total, so the share drops to 0.01 and the last
  // part takes 0.15 - 0.09 = 0.06. In the next split eleven shares of 0.01 already pass 0.10, so
  // they drop to zero.
  EXPECT_EQ(texto(PartesComResto(C("0.15"), C("0.02"), 10)),
            QStringLiteral("0,01 0,01 0,01 0,01 0,01 0,01 0,01 0,01 0,01 0,06"));
  // A commission share may be nothing, never below it.
  EXPECT_EQ(texto(PartesComResto(C("0.10"), C("0.01"), 12)),
            QStringLiteral("0,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00 0,10"));
  // What the program keeps: 999.999,99, named when passed.
  EXPECT_TRUE(ValorAlemDoGuardado(C("999999.99")).isEmpty());
  // The refusal is returned as text and not raised; an empty string means that the value fits.
  EXPECT_EQ(ValorAlemDoGuardado(C("1000000")),
            QStringLiteral("O valor de R$ 1.000.000,00 passa do maior valor que o programa guarda, R$ 999.999,99: "
                           "divida-o em mais parcelas ou em mais de um lançamento. Nada foi gravado."));
}

}  // namespace
