#pragma once
// Money: a 64-bit integer counting ten-thousandths, as the program's stored
// values and fiscal formats expect.  Nothing converts from floating point
// implicitly (Currency c = 0.08 does not compile): each conversion and each
// rounding says which rule it follows.
//   - half to even (FromDoubleHalfEven): the scaled binary value to the
//     nearest ten-thousandth, ties to even, as the original currency type did;
//   - half away from zero (RoundHalfAway): what the shown texts use;
//   - ABNT NBR 5891 (RoundABNT, FromDoubleABNT): the fiscal rule - a 5
//     followed by nothing else goes to the even digit, anything above goes up.
// Texts: FromString reads stored and typed texts where the last "," or "."
// is the decimal separator ("1.234" is 1,234); TStrHelper::ToCurrency reads
// pt-BR texts where "." only groups thousands ("1.234" is 1234).
// The range is that of the 64-bit count (about ±922 trillion): a text beyond
// it is refused (ok false), and arithmetic whose result would leave it
// raises ECurrencyOverflow instead of wrapping into another amount.

#include "voza/base/Exception.h"

#include <QtCore/QString>

#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>

// Money arithmetic whose result lies beyond the range of Currency.
TARV_DECLARE_EXCEPTION(ECurrencyOverflow, Exception)

class Currency {
 public:
  static constexpr std::int64_t Scale = 10000;

  constexpr Currency() = default;
  constexpr Currency(int units) : raw_(std::int64_t(units) * Scale) {}  // NOLINT: money from whole units
  // From floating point only through a named conversion.
  template <std::floating_point F>
  Currency(F) = delete;
  static constexpr Currency FromRaw(std::int64_t raw) {
    Currency c;
    c.raw_ = raw;
    return c;
  }
  // The value to four decimals, half to even.
  static Currency FromDoubleHalfEven(double value) { return FromRaw(RawDeDouble(std::nearbyint(value * Scale))); }
  // The value to abs(decimals) decimals by ABNT NBR 5891 (ArredondarABNT,
  // tolerance 0.00001, which wipes the binary noise of the double).
  static Currency FromDoubleABNT(double value, int decimals);
  // Stored and typed texts: "1234,56", "1.234,56", "1234.56", "1.234" (the
  // last separator is the decimal one, any other groups thousands) and a
  // leading sign; beyond four decimals half to even.  ok is false (and the
  // result zero) for anything else.
  static Currency FromString(const QString& text, bool* ok = nullptr);

  // The amount kept to 0-4 decimals (a value outside is clamped).
  Currency RoundHalfAway(int decimals) const;
  Currency RoundABNT(int decimals) const;

  constexpr std::int64_t Raw() const { return raw_; }
  double ToDouble() const { return double(raw_) / Scale; }
  // Fixed decimals (0 to 4) rounded half away from zero, decimal comma, no
  // thousands separator: "1234,50".
  QString ToString(int decimals = 2) const;
  // The same with `milhar` between each three digits of the whole part:
  // "1.234,50" with '.'.
  QString ToString(int decimals, QChar milhar) const;

  constexpr Currency operator-() const {
    if (raw_ == INT64_MIN) Estouro();
    return FromRaw(-raw_);
  }
  constexpr Currency& operator+=(Currency o) {
    if (__builtin_add_overflow(raw_, o.raw_, &raw_)) Estouro();
    return *this;
  }
  constexpr Currency& operator-=(Currency o) {
    if (__builtin_sub_overflow(raw_, o.raw_, &raw_)) Estouro();
    return *this;
  }
  friend constexpr Currency operator+(Currency a, Currency b) { return a += b; }
  friend constexpr Currency operator-(Currency a, Currency b) { return a -= b; }
  friend constexpr Currency operator*(Currency a, std::int64_t n) {
    std::int64_t r = 0;
    if (__builtin_mul_overflow(a.raw_, n, &r)) Estouro();
    return FromRaw(r);
  }
  friend constexpr Currency operator*(std::int64_t n, Currency a) { return a * n; }
  // Products and quotients with a factor are rounded back to four decimals,
  // half to even (as FromDoubleHalfEven).
  friend Currency operator*(Currency a, double f) { return FromRaw(RawDeDouble(std::nearbyint(double(a.raw_) * f))); }
  friend Currency operator*(double f, Currency a) { return a * f; }
  friend Currency operator*(Currency a, Currency b) { return a * b.ToDouble(); }
  friend double operator/(Currency a, Currency b) { return double(a.raw_) / double(b.raw_); }
  friend Currency operator/(Currency a, double d) { return FromRaw(RawDeDouble(std::nearbyint(double(a.raw_) / d))); }

  friend constexpr bool operator==(Currency, Currency) = default;
  friend constexpr auto operator<=>(Currency, Currency) = default;

 private:
  // Raises ECurrencyOverflow with the range in its message.
  [[noreturn]] static void Estouro();
  // A rounded double as the raw count; beyond the range (or not a number) raises.
  static std::int64_t RawDeDouble(double v) {
    // 2^63 is exact as a double; every double below it fits the count.
    if (!(v >= -9223372036854775808.0 && v < 9223372036854775808.0)) Estouro();
    return static_cast<std::int64_t>(v);
  }

  std::int64_t raw_ = 0;
};
