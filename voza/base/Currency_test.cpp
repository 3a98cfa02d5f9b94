#include "voza/base/Currency.h"

#include <gtest/gtest.h>

#include <type_traits>

// Money never comes from floating point without a named rounding.
static_assert(!std::is_convertible_v<double, Currency>);
static_assert(!std::is_constructible_v<Currency, double>);
static_assert(!std::is_constructible_v<Currency, float>);
static_assert(std::is_convertible_v<int, Currency>);

TEST(Currency, ParsesBrazilianAndDotNotation) {
  struct Case { const char* text; std::int64_t raw; bool ok; };
  const Case cases[] = {
      {"1234,56", 12345600, true},  {"1.234,56", 12345600, true}, {"1234.5", 12345000, true},
      {"-0,0001", -1, true},        {"10", 100000, true},         {"0,00005", 0, true},
      {"0,00015", 2, true},         {"0,000051", 1, true},        {"abc", 0, false},
      {"", 0, false},               {"1,2a", 0, false},
  };
  for (const auto& c : cases) {
    bool ok = false;
    const Currency v = Currency::FromString(QString::fromUtf8(c.text), &ok);
    EXPECT_EQ(ok, c.ok) << c.text;
    EXPECT_EQ(v.Raw(), c.raw) << c.text;
  }
}

TEST(Currency, EachRoundingByItsName) {
  struct Caso {
    std::int64_t raw;
    int decimais;
    std::int64_t meioLonge, abnt;
  };
  const Caso casos[] = {
      {26750, 2, 26800, 26800},   // 2.675: the kept 7 is odd, ABNT goes up too
      {26650, 2, 26700, 26600},   // 2.665: ABNT stays on the even 6
      {26651, 2, 26700, 26700},   // 2.6651: above the half, both go up
      {26649, 2, 26600, 26600},
      {-26650, 2, -26700, -26600},
      {-26750, 2, -26800, -26800},
      {1250, 2, 1300, 1200},      // 0.125
      {15000, 0, 20000, 20000},   // 1.5
      {25000, 0, 30000, 20000},   // 2.5
      {12345, 4, 12345, 12345},
      {12345, 9, 12345, 12345},   // beyond four decimals: nothing to round
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.raw);
    const Currency v = Currency::FromRaw(c.raw);
    EXPECT_EQ(v.RoundHalfAway(c.decimais).Raw(), c.meioLonge);
    EXPECT_EQ(v.RoundABNT(c.decimais).Raw(), c.abnt);
  }
  // From floating point: the scaled value half to even, or ABNT at the decimals asked.
  EXPECT_EQ(Currency::FromDoubleHalfEven(0.08).Raw(), 800);
  EXPECT_EQ(Currency::FromDoubleHalfEven(1.23456).Raw(), 12346);
  EXPECT_EQ(Currency::FromDoubleHalfEven(-0.00004).Raw(), 0);
  EXPECT_EQ(Currency::FromDoubleABNT(2.675, 2).Raw(), 26800);  // the double is 2.67499999...
  EXPECT_EQ(Currency::FromDoubleABNT(2.665, -2).Raw(), 26600);
  EXPECT_EQ(Currency::FromDoubleABNT(-2.675, 2).Raw(), -26800);
  // The shown text rounds half away from zero.
  EXPECT_EQ(Currency::FromRaw(26650).ToString(2), QStringLiteral("2,67"));
}

TEST(Currency, ArithmeticStaysExact) {
  Currency sum;
  for (int i = 0; i < 10; ++i) sum += Currency::FromDoubleHalfEven(0.1);
  EXPECT_EQ(sum, Currency(1));
  EXPECT_EQ((Currency::FromString(QStringLiteral("10,00")) * 0.333).Raw(), 33300);
  EXPECT_EQ(Currency::FromRaw(-12345).ToString(2), QStringLiteral("-1,23"));
  EXPECT_EQ(Currency::FromRaw(12350).ToString(2), QStringLiteral("1,24"));
  EXPECT_EQ(Currency::FromRaw(-1).ToString(2), QStringLiteral("0,00"));
  EXPECT_EQ(Currency(7).ToString(0), QStringLiteral("7"));
}

// The limits of the 64-bit count: a text one past them, or of 20 digits, is
// refused; nothing wraps into another (negative) amount.
TEST(Currency, TextsBeyondTheRangeAreRefused) {
  struct Case { const char* text; std::int64_t raw; bool ok; };
  const Case cases[] = {
      {"922337203685477,5807", INT64_MAX, true},
      {"922.337.203.685.477,5807", INT64_MAX, true},
      {"-922337203685477,5808", INT64_MIN, true},
      {"922337203685477,5808", 0, false},
      {"-922337203685477,5809", 0, false},
      {"922337203685477,58075", 0, false},  // rounds up past the limit
      {"1000000000000000", 0, false},
      {"9223372036854775807", 0, false},
      {"12345678901234567890.00", 0, false},
      {"-12345678901234567890", 0, false},
      {"0000000000000000000001,50", 15000, true},
      {"-1,5", -15000, true},
  };
  for (const auto& c : cases) {
    bool ok = !c.ok;
    const Currency v = Currency::FromString(QString::fromUtf8(c.text), &ok);
    EXPECT_EQ(ok, c.ok) << c.text;
    EXPECT_EQ(v.Raw(), c.raw) << c.text;
  }
}

TEST(Currency, ArithmeticPastTheRangeRaises) {
  const Currency maximo = Currency::FromRaw(INT64_MAX);
  const Currency minimo = Currency::FromRaw(INT64_MIN);
  EXPECT_THROW(maximo + Currency::FromRaw(1), ECurrencyOverflow);
  EXPECT_THROW(minimo - Currency::FromRaw(1), ECurrencyOverflow);
  EXPECT_THROW(-minimo, ECurrencyOverflow);
  EXPECT_THROW(maximo * std::int64_t(2), ECurrencyOverflow);
  EXPECT_THROW(Currency(100000000) * Currency(100000000), ECurrencyOverflow);
  EXPECT_THROW(maximo * 1.5, ECurrencyOverflow);
  EXPECT_THROW(Currency(1) / 0.0, ECurrencyOverflow);
  EXPECT_THROW(Currency::FromDoubleHalfEven(1e30), ECurrencyOverflow);
  try {
    (void)(maximo + maximo);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8("Valor monetário fora do limite"))) << e.what();
  }
  // Right at the limits nothing raises.
  EXPECT_EQ((maximo - Currency::FromRaw(1) + Currency::FromRaw(1)).Raw(), INT64_MAX);
  EXPECT_EQ((Currency(10000000) * Currency(10000000)).Raw(), std::int64_t(100000000000000) * 10000);
}
