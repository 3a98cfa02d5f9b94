#include "voza/base/Currency.h"

#include "voza/base/VOZaUtilNumeros.h"

#include <algorithm>
#include <iterator>

namespace {

// The common form, read without copies: an optional sign, up to 14 digits,
// and one "." or "," followed by digits (as a DECIMAL column reads).  False
// for anything else, which the general reading below takes.
bool LerDecimalSimples(QStringView s, std::int64_t& raw) {
  qsizetype i = 0;
  const qsizetype n = s.size();
  bool negative = false;
  if (i < n && (s[i] == u'-' || s[i] == u'+')) negative = s[i++] == u'-';
  std::int64_t whole = 0;
  int digitsWhole = 0;
  while (i < n && s[i] >= u'0' && s[i] <= u'9') {
    if (++digitsWhole > 14) return false;
    whole = whole * 10 + (s[i++].unicode() - u'0');
  }
  std::int64_t frac = 0;
  int digitsFrac = 0;
  int first = -1;        // the fifth decimal
  bool beyond = false;   // a non-zero digit after it
  if (i < n && (s[i] == u'.' || s[i] == u',')) {
    ++i;
    while (i < n && s[i] >= u'0' && s[i] <= u'9') {
      const int d = s[i++].unicode() - u'0';
      if (digitsFrac < 4) frac = frac * 10 + d;
      else if (digitsFrac == 4) first = d;
      else beyond = beyond || d != 0;
      ++digitsFrac;
    }
  }
  if (i != n || (digitsWhole == 0 && digitsFrac == 0)) return false;
  for (int k = std::min(digitsFrac, 4); k < 4; ++k) frac *= 10;
  raw = whole * Currency::Scale + frac;
  if (first > 5 || (first == 5 && (beyond || (raw % 2) != 0))) ++raw;
  if (negative) raw = -raw;
  return true;
}

}  // namespace

Currency Currency::FromString(const QString& text, bool* ok) {
  if (std::int64_t raw = 0; !text.isEmpty() && LerDecimalSimples(QStringView(text), raw)) {
    if (ok) *ok = true;
    return FromRaw(raw);
  }
  QString s = text.trimmed();
  if (ok) *ok = false;
  bool negative = false;
  if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
    negative = s.startsWith(QLatin1Char('-'));
    s.remove(0, 1);
  }
  // The last separator is the decimal one; the others group thousands.
  const qsizetype comma = s.lastIndexOf(QLatin1Char(','));
  const qsizetype dot = s.lastIndexOf(QLatin1Char('.'));
  const qsizetype sep = std::max(comma, dot);
  QString whole = sep < 0 ? s : s.left(sep);
  QString frac = sep < 0 ? QString() : s.mid(sep + 1);
  if (comma >= 0 && dot >= 0) whole.remove(sep == comma ? QLatin1Char('.') : QLatin1Char(','));
  if (whole.isEmpty() && frac.isEmpty()) return {};
  for (QChar c : whole + frac)
    if (!c.isDigit() || c.unicode() > '9') return {};
  // Whole and fraction counted wide, so that a value beyond the range is
  // refused instead of wrapping into another amount.
  qsizetype zeros = 0;
  while (zeros < whole.size() && whole.at(zeros) == QLatin1Char('0')) ++zeros;
  whole.remove(0, zeros);
  if (whole.size() > 18) return {};
  const __int128 inteiro = whole.isEmpty() ? 0 : whole.toLongLong();
  __int128 raw = inteiro * Scale + frac.left(4).leftJustified(4, QLatin1Char('0')).toLongLong();
  if (frac.size() > 4) {
    // Round the fifth and later digits half to even.
    const QString rest = frac.mid(4);
    const int first = rest[0].digitValue();
    bool beyond = false;
    for (qsizetype i = 1; i < rest.size() && !beyond; ++i) beyond = rest[i] != QLatin1Char('0');
    if (first > 5 || (first == 5 && (beyond || (raw % 2) != 0))) ++raw;
  }
  if (negative) raw = -raw;
  if (raw < INT64_MIN || raw > INT64_MAX) return {};
  if (ok) *ok = true;
  return FromRaw(static_cast<std::int64_t>(raw));
}

void Currency::Estouro() {
  throw ECurrencyOverflow(QString::fromUtf8("Valor monetário fora do limite (de -922.337.203.685.477,5808 a "
                                            "922.337.203.685.477,5807): a conta não pode ser feita."));
}

namespace {

// 10^(4 - decimals): the raw units of the last decimal kept.
std::int64_t Passo(int decimals) {
  std::int64_t passo = 1;
  for (int i = std::clamp(decimals, 0, 4); i < 4; ++i) passo *= 10;
  return passo;
}

}  // namespace

Currency Currency::FromDoubleABNT(double value, int decimals) {
  return FromDoubleHalfEven(ArredondarABNT(value, decimals, 0.00001));
}

Currency Currency::RoundHalfAway(int decimals) const {
  const std::int64_t passo = Passo(decimals);
  const std::int64_t v = raw_ < 0 ? -raw_ : raw_;
  const std::int64_t r = (v + passo / 2) / passo * passo;
  return FromRaw(raw_ < 0 ? -r : r);
}

Currency Currency::RoundABNT(int decimals) const {
  // On an exact amount NBR 5891 keeps below a half, goes up above it, and
  // takes an exact half to the even digit.
  const std::int64_t passo = Passo(decimals);
  const std::int64_t v = raw_ < 0 ? -raw_ : raw_;
  std::int64_t k = v / passo;
  const std::int64_t resto = v % passo;
  if (resto * 2 > passo || (resto * 2 == passo && k % 2 != 0)) ++k;
  return FromRaw(raw_ < 0 ? -k * passo : k * passo);
}

namespace {

// Written backwards into a buffer of its own: one allocation for the text.
QString TextoDoValor(std::int64_t bruto, std::int64_t passo, int decimals, char16_t milhar) {
  std::uint64_t v = (bruto < 0 ? 0 - std::uint64_t(bruto) : std::uint64_t(bruto)) / std::uint64_t(passo);
  const bool negativo = bruto < 0 && v != 0;
  char16_t buf[48];
  char16_t* fim = buf + std::size(buf);
  char16_t* p = fim;
  for (int i = 0; i < decimals; ++i, v /= 10) *--p = char16_t(u'0' + v % 10);
  if (decimals > 0) *--p = u',';
  int digitos = 0;
  do {
    if (milhar && digitos > 0 && digitos % 3 == 0) *--p = milhar;
    *--p = char16_t(u'0' + v % 10);
    v /= 10;
    ++digitos;
  } while (v != 0);
  if (negativo) *--p = u'-';
  return QString(reinterpret_cast<const QChar*>(p), fim - p);
}

}  // namespace

QString Currency::ToString(int decimals) const { return ToString(decimals, QChar()); }

QString Currency::ToString(int decimals, QChar milhar) const {
  decimals = std::clamp(decimals, 0, 4);
  const std::int64_t passo = Passo(decimals);
  return TextoDoValor(RoundHalfAway(decimals).raw_, passo, decimals, milhar.unicode());
}
