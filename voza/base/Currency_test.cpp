#include "voza/base/Currency.h"

#include <gtest/gtest.h>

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

TEST(Currency, ArithmeticStaysExact) {
  Currency sum;
  for (int i = 0; i < 10; ++i) sum += Currency::FromDouble(0.1);
  EXPECT_EQ(sum, Currency(1));
  EXPECT_EQ((Currency::FromString(QStringLiteral("10,00")) * 0.333).Raw(), 33300);
  EXPECT_EQ(Currency::FromRaw(-12345).ToString(2), QStringLiteral("-1,23"));
  EXPECT_EQ(Currency::FromRaw(12350).ToString(2), QStringLiteral("1,24"));
  EXPECT_EQ(Currency::FromRaw(-1).ToString(2), QStringLiteral("0,00"));
  EXPECT_EQ(Currency(7).ToString(0), QStringLiteral("7"));
}
