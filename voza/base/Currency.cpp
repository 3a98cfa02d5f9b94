#include "voza/base/Currency.h"
#include <QtCore/QRegularExpression>
#include <algorithm>

Currency Currency::FromString(const QString& text, bool* ok) {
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
  if (frac.size() > 4) {
    // Round the fifth and later digits half to even.
    const QString kept = frac.left(4);
    const QString rest = frac.mid(4);
    bool okW = true;
    std::int64_t raw = (whole.isEmpty() ? 0 : whole.toLongLong(&okW)) * Scale + kept.toLongLong();
    if (!okW) return {};
    const int first = rest[0].digitValue();
    const bool beyond = rest.mid(1).contains(QRegularExpression(QStringLiteral("[1-9]")));
    if (first > 5 || (first == 5 && (beyond || (raw % 2) != 0))) ++raw;
    if (ok) *ok = true;
    return FromRaw(negative ? -raw : raw);
  }
  frac = frac.leftJustified(4, QLatin1Char('0'));
  bool okW = true;
  const std::int64_t raw = (whole.isEmpty() ? 0 : whole.toLongLong(&okW)) * Scale + frac.toLongLong();
  if (!okW) return {};
  if (ok) *ok = true;
  return FromRaw(negative ? -raw : raw);
}

QString Currency::ToString(int decimals) const {
  decimals = std::clamp(decimals, 0, 4);
  std::int64_t div = 1;
  for (int i = decimals; i < 4; ++i) div *= 10;
  // Round half away from zero to the shown decimals.
  std::int64_t v = raw_ < 0 ? -raw_ : raw_;
  v = (v + div / 2) / div;
  std::int64_t unit = 1;
  for (int i = 0; i < decimals; ++i) unit *= 10;
  QString out = QString::number(v / unit);
  if (decimals > 0) out += QLatin1Char(',') + QString::number(v % unit).rightJustified(decimals, QLatin1Char('0'));
  if (raw_ < 0 && v != 0) out.prepend(QLatin1Char('-'));
  return out;
}
