/*
 * Converts loose QVariant values to and from the types that record fields hold, and builds the
 * concrete field classes. The Para functions test a variant's type before reading it and return
 * nullopt when the value does not fit, so the caller decides what a refusal means. Text comes out
 * in day-first form with a decimal comma for display, and in ISO form or with a decimal point for
 * SQL. The field constructors add a type and a size to what TCustomField sets up, and three small
 * functions link a field to its owning TDto.
 */
#include "core/uCustomField.h"

#include "core/uDTO.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QLocale>

#include <cmath>
#include <limits>

namespace CampoUtil {

namespace {

const QString kFormatoData = QStringLiteral("dd/MM/yyyy");
// Serves both display and SQL: VarToStr and both TraitsCampo<QTime> functions use it, so changing
// it for the screen also changes the SQL literal.
const QString kFormatoHora = QStringLiteral("hh:mm:ss");
const QString kFormatoDataHora = QStringLiteral("dd/MM/yyyy hh:mm:ss");
// The two SQL patterns are also input formats in DataHoraDoTexto, so dates written with them can
// be read back.
const QString kSqlData = QStringLiteral("yyyy-MM-dd");
const QString kSqlDataHora = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// Currency is not a built-in Qt type and has no QMetaType constant to put in a switch, so it is
// tested on its own before the switches on typeId.
bool EhCurrency(const QVariant& v) { return v.metaType() == QMetaType::fromType<Currency>(); }

// A single QChar counts as text, so the character 1 reads as the number 1 and as true.
bool EhTexto(const QVariant& v) {
  const int t = v.typeId();
  return t == QMetaType::QString || t == QMetaType::QByteArray || t == QMetaType::QChar;
}

bool EhReal(const QVariant& v) { return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float; }

// Adds the quotes and escapes nothing, so it fits only text that cannot hold a quote, such as the
// formatted dates and times below.
QString Quoted(const QString& s) { return QLatin1Char('\'') + s + QLatin1Char('\''); }

// A day count with the time of day as fraction, day zero 30/12/1899.
std::optional<QDateTime> DeDias(double dias) {
  // Refuses NaN, infinity and counts beyond three million days either way, which also keeps the
  // cast to qint64 below in range.
  if (!std::isfinite(dias) || std::fabs(dias) > 3.0e6) return std::nullopt;
  const double inteiro = std::trunc(dias);
  // The fraction counts forward from midnight even for negative days: -1.25 is day -1 (29/12/1899)
  // at 06:00, not 18:00 of the day before. Rounding to the millisecond absorbs the error of the
  // binary fraction.
  const auto ms = static_cast<qint64>(std::llround(std::fabs(dias - inteiro) * 86400000.0));
  return QDateTime(DiaZero().addDays(static_cast<qint64>(inteiro)), HoraZero()).addMSecs(ms);
}

std::optional<QDateTime> DataHoraDoTexto(const QString& texto) {
  const QString t = texto.trimmed();
  // A format must match the whole text, so the order only decides which is tried first. Year-first
  // and day-first forms cannot be taken for each other.
  for (const QString& f : {kSqlDataHora, kFormatoDataHora, QStringLiteral("yyyy-MM-ddThh:mm:ss"),
                           QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"), QStringLiteral("dd/MM/yyyy hh:mm")}) {
    const QDateTime dt = QDateTime::fromString(t, f);
    if (dt.isValid()) return dt;
  }
  // Text with a date alone becomes midnight of that day. A time alone matches nothing here;
  // ParaTime handles it before it gets this far.
  for (const QString& f : {kSqlData, kFormatoData}) {
    const QDate d = QDate::fromString(t, f);
    if (d.isValid()) return QDateTime(d, HoraZero());
  }
  return std::nullopt;
}

}  // namespace

// Numeric dates count from this day, so 0 is 30/12/1899 and 1 is 31/12/1899. A time without a date
// is also placed on it.
QDate DiaZero() { return QDate(1899, 12, 30); }
QTime HoraZero() { return QTime(0, 0); }
QDateTime DataHoraZero() { return QDateTime(DiaZero(), HoraZero()); }

QString CurrencyCurto(Currency valor, QChar separador) {
  const std::int64_t raw = valor.Raw();
  // The magnitude as unsigned, so that the smallest amount has one too.
  const std::uint64_t abs = raw < 0 ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
  QString out = QString::number(abs / std::uint64_t(Currency::Scale));
  const auto frac = abs % std::uint64_t(Currency::Scale);
  if (frac != 0) {
    // The zeros on the left must be put back before those on the right are cut: for 1.05 the
    // remainder is 500, padded to 0500 and cut to 05. Without the padding it would read 1,5.
    QString f = QString::number(frac).rightJustified(4, QLatin1Char('0'));
    while (f.endsWith(QLatin1Char('0'))) f.chop(1);
    out += separador + f;
  }
  // The sign comes from the raw value because the whole part may be zero: -0.05 has to give -0,05.
  if (raw < 0) out.prepend(QLatin1Char('-'));
  return out;
}

QString CurrencySQL(Currency valor) { return CurrencyCurto(valor, QLatin1Char('.')); }

Currency ArredondarCurrency(Currency valor, int decimais) {
  // The sign of decimais is ignored, so -2 rounds like 2. Currency holds four decimals, so from 4
  // on there is nothing to round.
  if (std::abs(decimais) >= 4) return valor;
  return valor.RoundABNT(std::abs(decimais));
}


QString VarToStr(const QVariant& valor) {
  // Invalid and null values both become empty text, so the result cannot tell a null from an empty
  // string.
  if (!valor.isValid() || valor.isNull()) return {};
  if (EhCurrency(valor)) return CurrencyCurto(valor.value<Currency>(), QLatin1Char(','));
  switch (valor.typeId()) {
    case QMetaType::Bool:
      return valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
      // Takes the shortest digits that read back as the same double, in the C locale so the
      // machine's settings do not matter, then swaps the point for a comma: 150.25 gives 150,25.
      return QLocale::c()
          .toString(valor.toDouble(), 'g', QLocale::FloatingPointShortest)
          .replace(QLatin1Char('.'), QLatin1Char(','));
    case QMetaType::QDate:
      return valor.toDate().toString(kFormatoData);
    case QMetaType::QTime:
      return valor.toTime().toString(kFormatoHora);
    case QMetaType::QDateTime:
      return valor.toDateTime().toString(kFormatoDataHora);
    default:
      return valor.toString();
  }
}

// Bool is left out on purpose of the callers' results: ParaInt64 and ParaCurrency return nullopt
// for true instead of 1.
bool EhInteiro(const QVariant& valor) {
  switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
      return true;
    default:
      return false;
  }
}

std::optional<QString> ParaTexto(const QVariant& valor) {
  if (!valor.isValid()) return std::nullopt;
  // These types go through VarToStr to get the display format; QVariant's own toString would write
  // true in lower case and dates in ISO form. A null of one of these types gives empty text, not
  // nullopt.
  if (EhCurrency(valor) || valor.typeId() == QMetaType::Bool || EhReal(valor) || valor.typeId() == QMetaType::QDate ||
      valor.typeId() == QMetaType::QTime || valor.typeId() == QMetaType::QDateTime)
    return VarToStr(valor);
  if (valor.typeId() == QMetaType::QByteArray) return QString::fromUtf8(valor.toByteArray());
  if (valor.canConvert<QString>()) return valor.toString();
  return std::nullopt;
}

std::optional<std::int64_t> ParaInt64(const QVariant& valor) {
  if (EhInteiro(valor)) {
    if (valor.typeId() == QMetaType::ULongLong || valor.typeId() == QMetaType::ULong) {
      const auto u = valor.toULongLong();
      // Compared while still unsigned, because a value above the signed maximum would turn
      // negative in the cast.
      if (u > std::uint64_t(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
      return std::int64_t(u);
    }
    return valor.toLongLong();
  }
  if (EhReal(valor) || EhCurrency(valor)) {
    const double d = EhCurrency(valor) ? valor.value<Currency>().ToDouble() : valor.toDouble();
    // The limit lies just under 2^63, about 9.22e18, so the cast below cannot overflow.
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) return std::nullopt;
    // In the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<std::int64_t>(std::nearbyint(d));
  }
  if (EhTexto(valor)) {
    bool ok = false;
    // The whole text must be an integer; 12,5 is refused, not rounded as the real number 12.5
    // would be.
    const qlonglong n = valor.toString().trimmed().toLongLong(&ok);
    if (ok) return n;
  }
  return std::nullopt;
}

// Narrows the result of ParaInt64 and refuses what does not fit: 2147483648 gives nullopt instead
// of wrapping.
std::optional<std::int32_t> ParaInteger(const QVariant& valor) {
  const auto n = ParaInt64(valor);
  if (!n || *n < std::numeric_limits<std::int32_t>::min() || *n > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(*n);
}

std::optional<Currency> ParaCurrency(const QVariant& valor) {
  if (EhCurrency(valor)) return valor.value<Currency>();
  if (EhInteiro(valor)) {
    const auto n = ParaInt64(valor);
    // Checked by division before the multiplication below, which could overflow for a large whole
    // number.
    if (!n || std::llabs(*n) > std::numeric_limits<std::int64_t>::max() / Currency::Scale) return std::nullopt;
    return Currency::FromRaw(*n * Currency::Scale);
  }
  if (EhReal(valor)) {
    const double d = valor.toDouble();
    // Once scaled by 10000 this limit is 9.2e18, still inside the 64-bit raw value.
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e14) return std::nullopt;
    return Currency::FromDoubleHalfEven(d);
  }
  if (EhTexto(valor)) {
    bool ok = false;
    const Currency c = Currency::FromString(valor.toString(), &ok);
    if (ok) return c;
  }
  return std::nullopt;
}

std::optional<bool> ParaBoolean(const QVariant& valor) {
  if (valor.typeId() == QMetaType::Bool) return valor.toBool();
  // Any integer other than zero is true, while text is limited to the words below: the number 2 is
  // true but the text 2 is refused.
  if (EhInteiro(valor)) return valor.toLongLong() != 0;
  if (EhTexto(valor)) {
    const QString t = valor.toString().trimmed().toUpper();
    if (t == QLatin1String("TRUE") || t == QLatin1String("S") || t == QLatin1String("1")) return true;
    if (t == QLatin1String("FALSE") || t == QLatin1String("N") || t == QLatin1String("0")) return false;
  }
  return std::nullopt;
}

// A date gets midnight and a time gets day zero, so every accepted input ends up with both parts.
std::optional<QDateTime> ParaDateTime(const QVariant& valor) {
  switch (valor.typeId()) {
    case QMetaType::QDateTime:
      if (valor.toDateTime().isValid()) return valor.toDateTime();
      return std::nullopt;
    case QMetaType::QDate:
      if (valor.toDate().isValid()) return QDateTime(valor.toDate(), HoraZero());
      return std::nullopt;
    case QMetaType::QTime:
      if (valor.toTime().isValid()) return QDateTime(DiaZero(), valor.toTime());
      return std::nullopt;
    default:
      break;
  }
  if (EhTexto(valor)) return DataHoraDoTexto(valor.toString());
  // Only real numeric types count as days; text such as 1,5 was already refused above. The number
  // 1.5 gives 31/12/1899 12:00.
  if (EhReal(valor) || EhInteiro(valor)) return DeDias(valor.toDouble());
  return std::nullopt;
}

std::optional<QDate> ParaDate(const QVariant& valor) {
  if (valor.typeId() == QMetaType::QDate) {
    if (valor.toDate().isValid()) return valor.toDate();
    return std::nullopt;
  }
  if (valor.typeId() == QMetaType::QDateTime) {
    if (valor.toDateTime().isValid()) return valor.toDateTime().date();
    return std::nullopt;
  }
  if (EhTexto(valor)) {
    const auto dt = DataHoraDoTexto(valor.toString());
    return dt ? std::optional<QDate>(dt->date()) : std::nullopt;
  }
  // A time has no date part, so it answers with the same day that ParaDateTime joins to it.
  if (valor.typeId() == QMetaType::QTime) return DiaZero();
  const auto dt = ParaDateTime(valor);
  return dt ? std::optional<QDate>(dt->date()) : std::nullopt;
}

std::optional<QTime> ParaTime(const QVariant& valor) {
  if (valor.typeId() == QMetaType::QTime) {
    if (valor.toTime().isValid()) return valor.toTime();
    return std::nullopt;
  }
  if (valor.typeId() == QMetaType::QDateTime) {
    if (valor.toDateTime().isValid()) return valor.toDateTime().time();
    return std::nullopt;
  }
  if (EhTexto(valor)) {
    const QString t = valor.toString().trimmed();
    // Text with a time alone is tried first. When none of these fits, ParaDateTime below reads a
    // full date and time, so 17/05/1990 08:30 gives 08:30 and a date alone gives midnight.
    for (const QString& f : {kFormatoHora, QStringLiteral("hh:mm"), QStringLiteral("hh:mm:ss.zzz")}) {
      const QTime h = QTime::fromString(t, f);
      if (h.isValid()) return h;
    }
  }
  const auto dt = ParaDateTime(valor);
  return dt ? std::optional<QTime>(dt->time()) : std::nullopt;
}

// A field without a parent is never taken as belonging to an excluded record.
bool ParentExcluido(const TDto* parent) { return parent && parent->State() == TState::Excluded; }

// Does nothing for a field that has no parent.
void ParentChangeState(TDto* parent) {
  if (parent) parent->ChangeState();
}

// Unlike the two functions above, this one does not test parent, so it must be called with an
// existing record.
void RegistrarColuna(TDto* parent, const QString& aPropertyName, TBaseField* field) {
  parent->RegisterColumn(aPropertyName, field);
}

QString TraitsCampo<QDate>::SQL(const QDate& v) { return Quoted(v.toString(kSqlData)); }
QString TraitsCampo<QDate>::Texto(const QDate& v) { return v.toString(kFormatoData); }
QString TraitsCampo<QTime>::SQL(const QTime& v) { return Quoted(v.toString(kFormatoHora)); }
QString TraitsCampo<QTime>::Texto(const QTime& v) { return v.toString(kFormatoHora); }
// Milliseconds are not in the pattern, so they are dropped from the SQL literal, as they are from
// the display text.
QString TraitsCampo<QDateTime>::SQL(const QDateTime& v) { return Quoted(v.toString(kSqlDataHora)); }
QString TraitsCampo<QDateTime>::Texto(const QDateTime& v) { return v.toString(kFormatoDataHora); }

}  // namespace CampoUtil

namespace {

// Runs while the arguments for TCustomField are being evaluated, so a refused field throws before
// any part of the base is built. Only PrimaryKey is refused; other kinds pass through unchanged.
TKeyField SemChavePrimaria(TKeyField k, const char* classe) {
  if (k == TKeyField::PrimaryKey)
    throw ENotImplemented(QString::fromLatin1(classe) + QStringLiteral(" não pode ser TKeyField.PrimaryKey"));
  return k;
}

}  // namespace

TStringField::TStringField(const TFieldParent& aParent, const QString& aFieldName, const QString& aDisplayName,
                           TKeyField aKeyField, const QString& aDefaultValueField, std::int32_t aMaxSize)
    : TCustomField(aParent, aFieldName, aDisplayName, aKeyField, aDefaultValueField) {
  // The TCustomField constructor does not receive the type or the size, so they are not set yet
  // while it runs.
  fFieldType = TFieldType::String;
  fMaxSize = aMaxSize;
}

// The copy keeps the same parent pointer, and the caller owns the new field. fMaxSize is passed on
// because here it comes from the declaration; types with a fixed size get it again from their
// constructor.
std::unique_ptr<TStringField> TStringField::Clone() const {
  auto c = std::make_unique<TStringField>(fParent, fFieldName, fDisplayField, fKeyField, fDefaultValue, fMaxSize);
  c->CopiarDe(*this);
  return c;
}

TIntegerField::TIntegerField(const TFieldParent& aParent, const QString& aFieldName, const QString& aDisplayName,
                             TKeyField aKeyField, std::int32_t aDefaultValueField)
    : TCustomField(aParent, aFieldName, aDisplayName, aKeyField, aDefaultValueField) {
  fFieldType = TFieldType::Integer;
  // Any number of nine digits fits in 32 bits, while one of ten may not.
  fMaxSize = 9;
}

std::unique_ptr<TIntegerField> TIntegerField::Clone() const {
  auto c = std::make_unique<TIntegerField>(fParent, fFieldName, fDisplayField, fKeyField, fDefaultValue);
  c->CopiarDe(*this);
  return c;
}

TInt64Field::TInt64Field(const TFieldParent& aParent, const QString& aFieldName, const QString& aDisplayName,
                         TKeyField aKeyField, std::int64_t aDefaultValueField)
    : TCustomField(aParent, aFieldName, aDisplayName, aKeyField, aDefaultValueField) {
  fFieldType = TFieldType::Int64;
  // Any number of 18 digits fits in 64 bits, while one of 19 may not.
  fMaxSize = 18;
}

std::unique_ptr<TInt64Field> TInt64Field::Clone() const {
  auto c = std::make_unique<TInt64Field>(fParent, fFieldName, fDisplayField, fKeyField, fDefaultValue);
  c->CopiarDe(*this);
  return c;
}

TCurrencyField::TCurrencyField(const TFieldParent& aParent, const QString& aFieldName, const QString& aDisplayName,
                               TKeyField aKeyField, Currency aDefaultValueField, std::int16_t aQtdeDecimals)
    : TCustomField(aParent, aFieldName, aDisplayName, SemChavePrimaria(aKeyField, "TCurrencyField"),
                   aDefaultValueField) {
  fFieldType = TFieldType::Currency;
  fMaxSize = 19;
  fQtdeDecimals = aQtdeDecimals;
}

// Passes fQtdeDecimals on, or the copy would lose the number of decimals declared for this field.
// The key kind is checked again on the way.
std::unique_ptr<TCurrencyField> TCurrencyField::Clone() const {
  auto c =
      std::make_unique<TCurrencyField>(fParent, fFieldName, fDisplayField, fKeyField, fDefaultValue, fQtdeDecimals);
  c->CopiarDe(*this);
  return c;
}

TBooleanField::TBooleanField(const TFieldParent& aParent, const QString& aFieldName, const QString& aDisplayName,
                             TKeyField aKeyField, bool aDefaultValueField)
    : TCustomField(aParent, aFieldName, aDisplayName, SemChavePrimaria(aKeyField, "TBooleanField"),
                   aDefaultValueField) {
  fFieldType = TFieldType::Boolean;
  fMaxSize = 5;
}

std::unique_ptr<TBooleanField> TBooleanField::Clone() const {
  auto c = std::make_unique<TBooleanField>(fParent, fFieldName, fDisplayField, fKeyField, fDefaultValue);
  c->CopiarDe(*this);
  return c;
}

TDateField::TDateField(const TFieldParent& aParent, const QString& aFieldName, const QString& aDisplayName,
                       TKeyField aKeyField, const QDate& aDefaultValueField)
    : TCustomField(aParent, aFieldName, aDisplayName, aKeyField, aDefaultValueField) {
  fFieldType = TFieldType::Date;
  // As long as a date in kFormatoData; the time and date-time fields below likewise match the
  // length of their display formats, 8 and 19.
  fMaxSize = 10;
}

std::unique_ptr<TDateField> TDateField::Clone() const {
  auto c = std::make_unique<TDateField>(fParent, fFieldName, fDisplayField, fKeyField, fDefaultValue);
  c->CopiarDe(*this);
  return c;
}

TTimeField::TTimeField(const TFieldParent& aParent, const QString& aFieldName, const QString& aDisplayName,
                       TKeyField aKeyField, const QTime& aDefaultValueField)
    : TCustomField(aParent, aFieldName, aDisplayName, aKeyField, aDefaultValueField) {
  fFieldType = TFieldType::Time;
  fMaxSize = 8;
}

std::unique_ptr<TTimeField> TTimeField::Clone() const {
  auto c = std::make_unique<TTimeField>(fParent, fFieldName, fDisplayField, fKeyField, fDefaultValue);
  c->CopiarDe(*this);
  return c;
}

TDateTimeField::TDateTimeField(const TFieldParent& aParent, const QString& aFieldName, const QString& aDisplayName,
                               TKeyField aKeyField, const QDateTime& aDefaultValueField)
    : TCustomField(aParent, aFieldName, aDisplayName, aKeyField, aDefaultValueField) {
  fFieldType = TFieldType::DateTime;
  fMaxSize = 19;
}

std::unique_ptr<TDateTimeField> TDateTimeField::Clone() const {
  auto c = std::make_unique<TDateTimeField>(fParent, fFieldName, fDisplayField, fKeyField, fDefaultValue);
  c->CopiarDe(*this);
  return c;
}
