#pragma once
// Money: a 64-bit integer counting ten-thousandths, as the program's stored
// values and fiscal formats expect.  Conversions from floating point round the
// scaled value half to even, as the original currency type did.

#include <QtCore/QString>

#include <cmath>
#include <compare>
#include <cstdint>

class Currency {
 public:
  static constexpr std::int64_t Scale = 10000;

  constexpr Currency() = default;
  constexpr Currency(int units) : raw_(std::int64_t(units) * Scale) {}  // NOLINT: money from whole units
  static constexpr Currency FromRaw(std::int64_t raw) {
    Currency c;
    c.raw_ = raw;
    return c;
  }
  static Currency FromDouble(double value) { return FromRaw(static_cast<std::int64_t>(std::nearbyint(value * Scale))); }
  // Accepts "1234,56", "1.234,56", "1234.56" and a leading sign; ok is false
  // (and the result zero) for anything else.
  static Currency FromString(const QString& text, bool* ok = nullptr);

  constexpr std::int64_t Raw() const { return raw_; }
  double ToDouble() const { return double(raw_) / Scale; }
  // Fixed decimals (0 to 4), decimal comma, no thousands separator: "1234,50".
  QString ToString(int decimals = 2) const;

  constexpr Currency operator-() const { return FromRaw(-raw_); }
  constexpr Currency& operator+=(Currency o) { raw_ += o.raw_; return *this; }
  constexpr Currency& operator-=(Currency o) { raw_ -= o.raw_; return *this; }
  friend constexpr Currency operator+(Currency a, Currency b) { return a += b; }
  friend constexpr Currency operator-(Currency a, Currency b) { return a -= b; }
  friend constexpr Currency operator*(Currency a, std::int64_t n) { return FromRaw(a.raw_ * n); }
  friend constexpr Currency operator*(std::int64_t n, Currency a) { return FromRaw(a.raw_ * n); }
  // Products with a factor are rounded back to four decimals, half to even.
  friend Currency operator*(Currency a, double f) { return FromRaw(static_cast<std::int64_t>(std::nearbyint(double(a.raw_) * f))); }
  friend Currency operator*(double f, Currency a) { return a * f; }
  friend Currency operator*(Currency a, Currency b) { return a * b.ToDouble(); }
  friend double operator/(Currency a, Currency b) { return double(a.raw_) / double(b.raw_); }
  friend Currency operator/(Currency a, double d) { return FromRaw(static_cast<std::int64_t>(std::nearbyint(double(a.raw_) / d))); }

  friend constexpr bool operator==(Currency, Currency) = default;
  friend constexpr auto operator<=>(Currency, Currency) = default;

 private:
  std::int64_t raw_ = 0;
};
