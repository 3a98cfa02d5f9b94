#pragma once
// Small operations on the basic value types, grouped by the type they serve,
// so that call sites read TStrHelper::ToCurrency(texto): dates and amounts as
// SQL literals, dates formatted or left blank when zero, texts converted to
// amounts and integers with a readable error, the code of a bracketed-code
// item as a variant, and a focus move that never fails.
//
// Date 0 is a null QDate (a null QDateTime for date-times).  Number formats
// are the fixed pt-BR record (decimal comma, "." for thousands).

#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace TDateHelper {
// 'yyyy-MM-dd' quoted as an SQL literal; date 0 reads '1899-12-30' as it is stored.
QString ToSQL(const QDate& data);
// Formatted with a date-time format ("dd/mm/yyyy"); empty for date 0.
QString FormatOrEmpty(const QDate& data, const QString& formato);
}  // namespace TDateHelper

namespace TDateTimeHelper {
// The whole-day part (time of day cut off).
QDateTime DateOnly(const QDateTime& dataHora);
// 'yyyy-MM-dd hh:nn:ss' quoted as an SQL literal.
QString ToSQL(const QDateTime& dataHora);
// Formatted with a date-time format ("dd/mm/yyyy hh:nn"); empty for the value 0.
QString FormatOrEmpty(const QDateTime& dataHora, const QString& formato);
}  // namespace TDateTimeHelper

namespace TStrHelper {
// The text between the first "[" and the first "]" as a string; the integer -1 without "]".
QVariant BracketCode(const QString& texto);
int Length(const QString& texto);
// A number as a person types it, in its plain form ("-1234,5": an optional
// minus, the digits, the decimal comma and the decimals), or false when it
// is no number.  A comma is the decimal separator and dots before it group
// thousands ("1.234,56"); without a comma, dots that group thousands are
// dropped ("1.234" and "1.000.000") and a single dot that cannot group
// them is the decimal point ("2.5", "12.90"): a typed point never adds
// digits to the whole part.
bool NumeroDigitado(const QString& texto, QString& normal);
// Read as NumeroDigitado reads it, with the decimal comma; EConvertError
// "O conteudo 'x' não é um valor válido" when it does not convert.
Currency ToCurrency(const QString& texto);
// The same; 0 when it does not convert.
Currency ToCurrencyDef(const QString& texto);
// The trimmed text as an integer; EConvertError when it does not convert.
int ToInteger(const QString& texto);
// The text (not trimmed) as an integer; 0 when it does not convert.
int ToIntegerDef(const QString& texto);
}  // namespace TStrHelper

// The float formats of ToStrF.
enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

namespace TCurrencyHelper {
// General (shortest, digits ignored), exponent (digits: least exponent digits),
// fixed, number (thousands dots) or currency ("R$ 1.234,50", "-R$ 1,00") with
// that many decimals, rounded half away from zero.
QString ToStrF(Currency valor, TFloatFormat formato, int digitos);
// Shortest plain form with a decimal point: 1234,5 -> "1234.5", 10 -> "10".
QString ToSQL(Currency valor);
// Shortest plain form with the decimal comma: "1234,5".
QString ToStr(Currency valor);
}  // namespace TCurrencyHelper

namespace TWinControlHelper {
// Moves the keyboard focus to the control only when it and every control up
// its parent chain are shown and enabled; otherwise does nothing.  Works on any
// widget type (isHidden, isEnabled, parentWidget, setFocus), so this unit does
// not tie the logic library to the widget toolkit.
template <class Control>
void SafeSetFocus(Control* control) {
  for (auto* c = control; c; c = c->parentWidget())
    if (c->isHidden() || !c->isEnabled()) return;
  if (control) control->setFocus();
}
}  // namespace TWinControlHelper
