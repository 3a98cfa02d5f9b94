/*
 * Turns dates, amounts and typed texts into the forms that SQL, the screen and calculations need.
 * Typed amounts pass through NumeroDigitado, which reduces them to one plain comma form before
 * Currency reads them; integers pass through LerInteiro. Amounts going out are built by FormaCurta
 * (shortest form) or Fixo (set decimals), and ToStrF chooses between these and an exponent form.
 * The functions keep no state of their own; display formats take their separators and currency
 * text from FormatoRegional.
 */
#include "core/uHelpers.h"

#include "core/UString.h"
#include "core/uSysErrors.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QStringList>

#include <cmath>
#include <cstdlib>

namespace {


// The day the stored value 0 stands for.
const QDate kDataZero(1899, 12, 30);

// Shortest plain form of the amount with the given decimal separator.
QString FormaCurta(Currency valor, QChar separador) {
  // Four decimals guarantee a comma in the text, and the comma stops the loop from eating zeros of
  // the whole part: "10,0000" becomes "10," and then "10".
  QString t = valor.ToString(4);
  while (t.endsWith(QLatin1Char('0'))) t.chop(1);
  if (t.endsWith(QLatin1Char(','))) t.chop(1);
  if (t == QLatin1String("-0")) t = QStringLiteral("0");
  // Must come last, because the steps above look for the comma.
  t.replace(QLatin1Char(','), separador);
  return t;
}

// Fixed with the decimals, optionally with thousands dots; half away from zero.
QString Fixo(Currency valor, int decimais, bool milhar) {
  // A negative count is read as 0. Currency supplies at most four decimals and the rest is filled
  // with zeros: 1.5 with six decimals reads "1,500000".
  decimais = std::max(decimais, 0);
  QString t = valor.ToString(std::min(decimais, 4), milhar ? QLatin1Char('.') : QChar());
  if (decimais > 4) t += QString(decimais - 4, QLatin1Char('0'));
  return t;
}

[[noreturn]] void ErroInteiro(const QString& texto) {
  throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
}

// A whole integer text: optional sign and decimal digits only.
bool LerInteiro(const QString& texto, int& valor) {
  // The characters are checked first because toInt by itself would accept surrounding blanks.
  if (texto.isEmpty()) return false;
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const QChar c = texto[i];
    const bool sinal = i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+'));
    if (!sinal && (c < QLatin1Char('0') || c > QLatin1Char('9'))) return false;
  }
  bool ok = false;
  // Still fails for a lone sign and for a number outside the int range, such as 2147483648.
  valor = texto.toInt(&ok, 10);
  return ok;
}

}  // namespace

// --- TDateHelper

QString TDateHelper::ToSQL(const QDate& data) {
  // A null date would format as an empty text, so it is replaced before the literal is built.
  return LiteralSQL((data.isNull() ? kDataZero : data).toString(QStringLiteral("yyyy-MM-dd")));
}

QString TDateHelper::FormatOrEmpty(const QDate& data, const QString& formato) {
  // Date 0 arrives in two forms, null or as the stored day 1899-12-30; both must read as blank.
  if (data.isNull() || data == kDataZero) return {};
  return FormatarDataHoraMascara(data.startOfDay(), formato, FormatoRegional());
}

// --- TDateTimeHelper

QDateTime TDateTimeHelper::DateOnly(const QDateTime& dataHora) {
  if (!dataHora.isValid()) return {};
  // Uses the first moment of the day in local time, which also exists on days when a clock change
  // skips midnight.
  return dataHora.date().startOfDay();
}

QString TDateTimeHelper::ToSQL(const QDateTime& dataHora) {
  const QDateTime v = dataHora.isValid() ? dataHora : QDateTime(kDataZero, QTime(0, 0));
  return LiteralSQL(v.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

QString TDateTimeHelper::FormatOrEmpty(const QDateTime& dataHora, const QString& formato) {
  // Only midnight of day zero counts as empty; 1899-12-30 08:00 is still formatted.
  if (!dataHora.isValid() || dataHora == QDateTime(kDataZero, QTime(0, 0))) return {};
  return FormatarDataHoraMascara(dataHora, formato, FormatoRegional());
}

// --- TStrHelper

QVariant TStrHelper::BracketCode(const QString& texto) {
  // The result differs in type as well as value: an integer for "not found", a string for a code,
  // even a numeric one.
  if (!texto.contains(QLatin1Char(']'))) return QVariant(-1);
  return QVariant(CodigoEntreColchetes(texto));
}

// Counts UTF-16 units, so a character outside the basic plane, such as an emoji, counts as two.
int TStrHelper::Length(const QString& texto) { return int(texto.size()); }

namespace {

bool SoDigitos(QStringView t) {
  // Accepts ASCII digits only, and an empty text passes, so callers that need a digit must test
  // for emptiness themselves.
  for (QChar c : t)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

// "1.234.567": a first group of one to three digits, then groups of three.
bool GruposDeMilhar(const QStringList& grupos) {
  // A single group has no dot and therefore proves no grouping.
  if (grupos.size() < 2) return false;
  for (qsizetype i = 0; i < grupos.size(); ++i) {
    const QString& g = grupos.at(i);
    if (!SoDigitos(g) || (i == 0 ? (g.isEmpty() || g.size() > 3) : g.size() != 3)) return false;
  }
  return true;
}

}  // namespace

bool TStrHelper::NumeroDigitado(const QString& texto, QString& normal) {
  QString t = texto.trimmed();
  QString sinal;
  if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
    if (t.startsWith(QLatin1Char('-'))) sinal = QStringLiteral("-");
    // Blanks after the sign are not trimmed, so "- 5" is refused further down.
    t.remove(0, 1);
  }
  QString inteiro, fracao;
  const qsizetype virgula = t.indexOf(QLatin1Char(','));
  if (virgula >= 0) {
    inteiro = t.left(virgula);
    fracao = t.mid(virgula + 1);
    // Nothing but digits may follow the first comma, which refuses both "1,234.56" and "1,2,3".
    if (!SoDigitos(fracao)) return false;
    if (inteiro.contains(QLatin1Char('.'))) {
      const QStringList grupos = inteiro.split(QLatin1Char('.'));
      if (!GruposDeMilhar(grupos)) return false;
      inteiro = grupos.join(QString());
    }
  } else if (t.contains(QLatin1Char('.'))) {
    const QStringList grupos = t.split(QLatin1Char('.'));
    // Grouping is tried before the decimal point: "1.234" becomes 1234, while "12.90" fails on its
    // two-digit group and is read as 12,90.
    if (GruposDeMilhar(grupos)) {
      inteiro = grupos.join(QString());
    } else {
      // Several dots that do not group thousands, as in "1.23.4", have no reading.
      if (grupos.size() != 2) return false;
      inteiro = grupos.at(0);
      fracao = grupos.at(1);
    }
  } else {
    inteiro = t;
  }
  // One side of the comma may be empty but not both: ",5" gives "0,5", "5," gives "5", and ","
  // alone is refused.
  if (!SoDigitos(inteiro) || !SoDigitos(fracao) || (inteiro.isEmpty() && fracao.isEmpty())) return false;
  if (inteiro.isEmpty()) inteiro = QStringLiteral("0");
  // The output is written only on success; after false the caller's text is unchanged.
  normal = sinal + inteiro + (fracao.isEmpty() ? QString() : QLatin1Char(',') + fracao);
  return true;
}

Currency TStrHelper::ToCurrency(const QString& texto) {
  QString normal;
  bool ok = NumeroDigitado(texto, normal);
  // The flag is reused: it first tells whether the text is a number, then whether Currency could
  // hold it. Either failure raises the same error, which quotes the text as typed.
  const Currency valor = ok ? Currency::FromString(normal, &ok) : Currency();
  if (!ok) throw EConvertError(QStringLiteral("O conteudo '%1' não é um valor válido").arg(texto));
  return valor;
}

Currency TStrHelper::ToCurrencyDef(const QString& texto) {
  QString normal;
  bool ok = NumeroDigitado(texto, normal);
  const Currency valor = ok ? Currency::FromString(normal, &ok) : Currency();
  return ok ? valor : Currency();
}

int TStrHelper::ToInteger(const QString& texto) {
  int valor = 0;
  // Only the conversion sees the trimmed text; the error shows the original.
  if (!LerInteiro(texto.trimmed(), valor)) ErroInteiro(texto);
  return valor;
}

int TStrHelper::ToIntegerDef(const QString& texto) {
  int valor = 0;
  // " 5" gives 0 here, whereas ToInteger reads it as 5.
  return LerInteiro(texto, valor) ? valor : 0;
}

// --- TCurrencyHelper

QString TCurrencyHelper::ToStrF(Currency valor, TFloatFormat formato, int digitos) {
  const TFormatoRegional& regional = FormatoRegional();
  switch (formato) {
    case TFloatFormat::ffGeneral:
      return FormaCurta(valor, regional.SeparadorDecimal);
    case TFloatFormat::ffExponent: {
      // d,ddddddddddddddE+dddd: 15 significant digits, at least `digitos` in the exponent.
      const QString t = QString::number(valor.ToDouble(), 'E', 14);
      const qsizetype e = t.indexOf(QLatin1Char('E'));
      const QString mantissa = t.left(e).replace(QLatin1Char('.'), regional.SeparadorDecimal);
      // Qt writes at least two exponent digits, so the exponent is read as a number and padded
      // anew: 1234.5 has "+03", which becomes "+0003" for four digits and "+3" for 0.
      const int expoente = t.mid(e + 1).toInt();
      const QString digitosExp = QString::number(std::abs(expoente)).rightJustified(std::max(digitos, 0), QLatin1Char('0'));
      return mantissa + QLatin1Char('E') + (expoente < 0 ? QLatin1Char('-') : QLatin1Char('+')) + digitosExp;
    }
    case TFloatFormat::ffFixed:
      return Fixo(valor, digitos, false);
    case TFloatFormat::ffNumber:
      return Fixo(valor, digitos, true);
    case TFloatFormat::ffCurrency: {
      // The magnitude is formatted alone so that the minus can stand before the currency text.
      const QString numero = Fixo(valor < Currency() ? -valor : valor, digitos, true);
      const QString simbolo = regional.TextoMoeda + QLatin1Char(' ');
      // True when the text holds only zeros and separators. An amount that rounds to zero loses
      // its minus: -0.004 with two decimals shows 0,00 unsigned.
      const bool zero = numero.count(QLatin1Char('0')) + numero.count(QLatin1Char('.')) +
                            numero.count(QLatin1Char(',')) == numero.size();
      return (valor < Currency() && !zero ? QStringLiteral("-") : QString()) + simbolo + numero;
    }
  }
  return {};
}

// The point is fixed here, whatever the regional record says, and the number is not quoted.
QString TCurrencyHelper::ToSQL(Currency valor) { return FormaCurta(valor, QLatin1Char('.')); }

QString TCurrencyHelper::ToStr(Currency valor) { return FormaCurta(valor, FormatoRegional().SeparadorDecimal); }
