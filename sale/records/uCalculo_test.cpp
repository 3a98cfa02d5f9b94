/*
 * Pins down the money arithmetic with literal values: rounding and truncation, the percentage and
 * value pair, the surcharge or discount calculator and the apportioning. M turns text with a
 * decimal comma into money. Besides results, the tests fix the exact error texts and the rule that
 * a refused call leaves the object or the cells as they were.
 */
#include "sale/records/uCalculo.h"

#include "core/uClassErrors.h"
#include "testsupport/Valores.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using testsupport::M;

// An exact half goes to the even digit, so 2.345 falls to 2.34 and 2.355 rises to 2.36. Anything
// clearly above the half goes up, as 2.3451 does.
TEST(TCalculo, ArredondamentoByAbnt) {
  struct Caso {
    double valor;
    int digito;
    double esperado;
  };
  // 2.675 has no exact binary form and is stored slightly below the half, yet must round as a tie
  // to 2.68. The case 0.125 with digit 2 shows that the sign of the position does not matter.
  const Caso casos[] = {
      {2.345, -2, 2.34},       {2.355, -2, 2.36},        {2.345000001, -2, 2.34}, {2.3450001, -2, 2.35},
      {2.3451, -2, 2.35},      {2.346, -2, 2.35},        {-2.355, -2, -2.36},     {-1.005, -2, -1.00},
      {2.675, -2, 2.68},       {2.665, -2, 2.66},        {0.125, 2, 0.12},        {10.0, -2, 10.0},
      {1.23456, -3, 1.235},    {1.2345, -3, 1.234},      {19.995, -2, 20.0},      {0.0, -2, 0.0},
  };
  for (const Caso& c : casos)
    EXPECT_DOUBLE_EQ(TCalculo::Arredondamento(c.valor, c.digito), c.esperado) << c.valor << " at " << c.digito;
}

// The cut goes toward zero, so -2.999 becomes -2.99 and not -3.00.
TEST(TCalculo, Truncamento) {
  EXPECT_DOUBLE_EQ(TCalculo::Truncamento(2.999, -2), 2.99);
  EXPECT_DOUBLE_EQ(TCalculo::Truncamento(-2.999, -2), -2.99);
  EXPECT_DOUBLE_EQ(TCalculo::Truncamento(5, -2), 5.0);
  EXPECT_DOUBLE_EQ(TCalculo::Truncamento(2.3, -2), 2.3);  // binary noise does not cut to 2.29
}

// NaN goes to one routine and infinity to the other; both are refused as not finite. Only the
// start of the message is compared, up to the \r that separates the routine name from the cause.
TEST(TCalculo, ErrorsAreRaisedAgainWithTheRoutineName) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  try {
    TCalculo::Arredondamento(nan, -2);
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("TCalculo.Arredondamento: \r"))) << e.what();
  }
  try {
    TCalculo::Truncamento(std::numeric_limits<double>::infinity(), -2);
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("TCalculo.Truncamento: \r"))) << e.what();
  }
}

// Compares the whole message, unlike the test above, because the setters raise their errors
// without a routine name in front. A call that raises nothing fails the test.
void ExpectMessage(const std::function<void()>& chamada, const char* mensagem) {
  try {
    chamada();
    ADD_FAILURE() << "no error, expected: " << mensagem;
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QString::fromUtf8(mensagem));
  }
}

TEST(TPercentualValor, EachSideRecomputesTheOtherFromTheCurrentPrincipal) {
  TPercentualValor pv;
  pv.SetPrincipal(M("80"));
  pv.SetPercentual(M("12,5"));
  EXPECT_EQ(pv.Valor(), M("10"));
  EXPECT_EQ(pv.Montante(), M("90"));
  pv.SetValor(M("1"));
  // 1 / 80 * 100 = 1.25: the percentage follows the value just written, and the earlier 12.5 is
  // lost.
  EXPECT_EQ(pv.Percentual(), M("1,25"));
  pv.SetValor(M("0,01"));
  EXPECT_EQ(pv.Percentual(), M("0,0125"));  // kept at four decimals
  pv.SetPercentual(M("-10"));               // a negative percentage is accepted
  EXPECT_EQ(pv.Valor(), M("-8"));

  // A new principal leaves the old value until a side is written again.
  pv.SetPercentual(M("10"));
  pv.SetPrincipal(M("200"));
  EXPECT_EQ(pv.Valor(), M("8"));
  pv.SetPercentual(M("10"));
  EXPECT_EQ(pv.Valor(), M("20"));
}

// The first three calls hit an object without a principal, the last two one that holds 50, 5 and
// 10 %. In both states the refused calls must change nothing.
TEST(TPercentualValor, GuardsLeaveTheObjectUnchanged) {
  TPercentualValor pv;
  ExpectMessage([&] { pv.SetPercentual(M("10")); }, "O valor principal deve ser maior que ZERO.");
  ExpectMessage([&] { pv.SetValor(M("10")); }, "O valor principal deve ser maior que ZERO.");
  ExpectMessage([&] { pv.SetPrincipal(Currency()); }, "O valor principal deve ser maior que ZERO.");
  EXPECT_EQ(pv.Percentual(), Currency());
  pv.SetPrincipal(M("50"));
  pv.SetValor(M("5"));
  ExpectMessage([&] { pv.SetValor(M("-1")); }, "O valor deve ser maior ou igual a que ZERO.");
  ExpectMessage([&] { pv.SetPrincipal(M("-1")); }, "O valor principal deve ser maior que ZERO.");
  EXPECT_EQ(pv.Valor(), M("5"));
  EXPECT_EQ(pv.Percentual(), M("10"));
  EXPECT_EQ(pv.Principal(), M("50"));
}

// Switches between the two sides on a principal of 200, alternating percentage and value, so that
// each of the four setters has to zero the opposite side at least once or leave it at zero.
TEST(TCalcAcrescimoDesconto, OneSideZeroesTheOther) {
  TCalcAcrescimoDesconto calc;
  calc.SetPrincipal(M("200"));
  calc.SetPercentualDesconto(M("10"));
  EXPECT_EQ(calc.ValorDesconto(), M("20"));
  EXPECT_EQ(calc.Montante(), M("180"));

  // 5 on 200 is 2.5 %, and the discount of 20 set before must vanish, or the total would be 185
  // instead of 205.
  calc.SetValorAcrescimo(M("5"));
  EXPECT_EQ(calc.PercentualAcrescimo(), M("2,5"));
  EXPECT_EQ(calc.ValorDesconto(), Currency());
  EXPECT_EQ(calc.PercentualDesconto(), Currency());
  EXPECT_EQ(calc.Montante(), M("205"));

  calc.SetValorDesconto(M("50"));
  EXPECT_EQ(calc.ValorAcrescimo(), Currency());
  EXPECT_EQ(calc.PercentualDesconto(), M("25"));
  EXPECT_EQ(calc.Montante(), M("150"));

  calc.SetPercentualAcrescimo(M("1"));
  EXPECT_EQ(calc.ValorAcrescimo(), M("2"));
  EXPECT_EQ(calc.ValorDesconto(), Currency());
  EXPECT_EQ(calc.Montante(), M("202"));
}

TEST(TCalcAcrescimoDesconto, GuardsComeBeforeAnyPartIsWritten) {
  TCalcAcrescimoDesconto vazio;
  // The order of these calls does not matter: each one is refused, so the principal stays at zero
  // for the next.
  for (const auto& setter : std::initializer_list<std::function<void()>>{
           [&] { vazio.SetPercentualAcrescimo(M("1")); }, [&] { vazio.SetPercentualDesconto(M("1")); },
           [&] { vazio.SetValorAcrescimo(M("1")); }, [&] { vazio.SetValorDesconto(M("1")); },
           [&] { vazio.SetPrincipal(Currency()); }})
    ExpectMessage(setter, "O valor principal deve ser maior que ZERO.");

  // A refused discount value must not wipe the surcharge already set.
  TCalcAcrescimoDesconto calc;
  calc.SetPrincipal(M("100"));
  calc.SetValorAcrescimo(M("7"));
  // The calculator zeroes the surcharge before it writes the discount, so a check made later,
  // inside the discount part, would already have lost the 7.
  ExpectMessage([&] { calc.SetValorDesconto(M("-1")); }, "O valor deve ser maior ou igual a que ZERO.");
  EXPECT_EQ(calc.ValorAcrescimo(), M("7"));
  EXPECT_EQ(calc.Montante(), M("107"));
  calc.SetValorDesconto(M("3"));
  ExpectMessage([&] { calc.SetValorAcrescimo(M("-1")); }, "O valor deve ser maior ou igual a que ZERO.");
  EXPECT_EQ(calc.ValorDesconto(), M("3"));
}

TEST(TRateamento, SpreadsWithTheRemainderOnTheLargestCell) {
  struct Caso {
    const char* valor;
    std::vector<const char*> antes;
    std::vector<const char*> depois;
  };
  // In the second case -0.05 / 40 = -0.00125 rounds to zero at two decimals, so the cell of 30
  // takes the full -0.05. In the last one 3.005 is a tie and goes to the even 3.00, which makes
  // 1.50 for each cell.
  const Caso casos[] = {
      // Factor 0.0333... rounded to 0.03: 3.00 each, the remaining 1.00 to the first (ties keep the earliest).
      {"10", {"100", "100", "100"}, {"104", "103", "103"}},
      // Factor -0.00: no shares, the whole value on the largest cell.
      {"-0,05", {"10", "30"}, {"10", "29,95"}},
      // Exact factor: nothing left over.
      {"10", {"20", "30", "50"}, {"22", "33", "55"}},
      // Shares 0.29 + 0.44 + 0.29 overshoot: the largest cell, in the middle, gives back 0.02.
      {"1", {"1", "1,5", "1"}, {"1,29", "1,92", "1,29"}},
      // The value itself is rounded to two decimals first.
      {"3,005", {"50", "50"}, {"51,50", "51,50"}},
  };
  for (const Caso& c : casos) {
    std::vector<Currency> celulas;
    for (const char* v : c.antes) celulas.push_back(M(v));
    TRateamento r;
    // The addresses are taken in a second loop, after the vector has its final size; a push_back
    // that made it grow would move the cells and leave the pointers dangling.
    for (Currency& cel : celulas) r.AddValor(&cel);
    EXPECT_FALSE(r.Ratear(M(c.valor)));
    Currency somaAntes, somaDepois;
    for (std::size_t i = 0; i < celulas.size(); ++i) {
      EXPECT_EQ(celulas[i], M(c.depois[i])) << c.valor << " cell " << i;
      somaAntes += M(c.antes[i]);
      somaDepois += celulas[i];
    }
    // Whatever the shares were, the cells together must grow by exactly the rounded value, with no
    // cent lost or gained.
    EXPECT_EQ(somaDepois - somaAntes, Currency::FromDoubleHalfEven(TCalculo::Arredondamento(M(c.valor).ToDouble(), -2)))
        << c.valor;
  }
}

// 5 and -5 sum to zero, which would make the factor a division by zero. An instance without cells
// has the same zero total and is refused in the same way.
TEST(TRateamento, ZeroTotalIsRefusedBeforeAnyCellIsTouched) {
  Currency a = M("5"), b = M("-5");
  TRateamento r;
  r.AddValor(&a);
  r.AddValor(&b);
  EXPECT_THROW(r.Ratear(M("10")), EParamError);
  EXPECT_EQ(a, M("5"));
  EXPECT_EQ(b, M("-5"));

  TRateamento semCelulas;
  EXPECT_THROW(semCelulas.Ratear(M("1")), EParamError);
}

// After Clear the cells a and b must stay untouched, and the new cell takes the full 1.50: the
// factor is 1.5 / 3 = 0.5, so 3 becomes 4.50.
TEST(TRateamento, ClearReusesAndDecimalsChangeTheRounding) {
  Currency a = M("1"), b = M("2");
  TRateamento r;
  r.AddValor(&a);
  r.AddValor(&b);
  r.Clear();
  Currency c = M("3");
  r.AddValor(&c);
  r.Ratear(M("1,5"));
  EXPECT_EQ(a, M("1"));
  EXPECT_EQ(b, M("2"));
  EXPECT_EQ(c, M("4,5"));

  // With three decimals the factor keeps one more digit.
  Currency x = M("100"), y = M("100"), z = M("100");
  TRateamento r3;
  // At three decimals 10 / 300 becomes 0.033, where two decimals would give 0.03 and leave a
  // remainder of 1 instead of 0.1.
  r3.SetQtdeDecimais(-3);
  for (Currency* cel : {&x, &y, &z}) r3.AddValor(cel);
  r3.Ratear(M("10"));
  EXPECT_EQ(x, M("103,4"));  // 3.3 each, the remaining 0.1 to the first
  EXPECT_EQ(y, M("103,3"));
  EXPECT_EQ(z, M("103,3"));
}

}  // namespace
