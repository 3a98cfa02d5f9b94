/*
 * Pins the results of the date, text, amount and focus helpers by comparing literal inputs with
 * exact expected outputs. Most tests are tables of cases run in a loop, and the failing row is
 * named by a trace or a streamed text. The tests share no state; the one that depends on the
 * machine's time zone sets it through a scoped object. The focus test passes a plain struct
 * instead of a widget, so the helper has to go on accepting any type with those members.
 */
#include "core/uHelpers.h"

#include "core/uSysErrors.h"

#include "testsupport/MaquinaDaLoja.h"
#include "testsupport/Valores.h"

#include <gtest/gtest.h>

namespace {

using testsupport::M;
using testsupport::Q;

TEST(uHelpersDates, SqlLiteralsAndBlankZeroDates) {
  EXPECT_EQ(TDateHelper::ToSQL(QDate(2019, 9, 24)), "'2019-09-24'");
  EXPECT_EQ(TDateTimeHelper::ToSQL(QDateTime(QDate(2019, 9, 24), QTime(14, 5))), "'2019-09-24 14:05:00'");
  EXPECT_EQ(TDateTimeHelper::DateOnly(QDateTime(QDate(2019, 9, 24), QTime(23, 59, 59))),
            QDateTime(QDate(2019, 9, 24), QTime(0, 0)));

  // In these masks mm is the month and nn the minutes, so 08:07 on 4 September 2019 prints as
  // 04/09/19 08:07.
  EXPECT_EQ(TDateHelper::FormatOrEmpty(QDate(2019, 9, 4), Q("dd/mm/yyyy")), "04/09/2019");
  EXPECT_EQ(TDateTimeHelper::FormatOrEmpty(QDateTime(QDate(2019, 9, 4), QTime(8, 7)), Q("dd/mm/yy hh:nn")),
            "04/09/19 08:07");
  // The blank result must win over the mask, so the same dates are tried with a full mask, a
  // partial one and an empty one. Both a null date and 1899-12-30, the day zero, count as blank.
  for (const char* formato : {"dd/mm/yyyy", "yyyy", ""}) {
    EXPECT_EQ(TDateHelper::FormatOrEmpty(QDate(), Q(formato)), "");
    EXPECT_EQ(TDateHelper::FormatOrEmpty(QDate(1899, 12, 30), Q(formato)), "");
    EXPECT_EQ(TDateTimeHelper::FormatOrEmpty(QDateTime(), Q(formato)), "");
  }
  // Only exactly 0 is blank for a date-time: midnight of another day is not.
  EXPECT_EQ(TDateTimeHelper::FormatOrEmpty(QDateTime(QDate(1899, 12, 30), QTime(6, 0)), Q("hh:nn")), "06:00");
}

// 2018-11-04 began at 01:00 in São Paulo: the day is still a day there, at
// its first moment, and prints as itself.
TEST(uHelpersDates, ADayWithoutLocalMidnightIsStillItself) {
  for (const char* zona : {"UTC", "America/Sao_Paulo"}) {
    SCOPED_TRACE(zona);
    // Rebuilt on each pass so that the zone is in force before the local date-times below are
    // made.
    testsupport::TZonaDaMaquina maquina(zona);
    EXPECT_EQ(TDateHelper::FormatOrEmpty(QDate(2018, 11, 4), Q("dd/mm/yyyy")), "04/11/2018");
    const QDateTime dia = TDateTimeHelper::DateOnly(QDateTime(QDate(2018, 11, 4), QTime(10, 30)));
    // An assertion rather than an expectation, because the checks below read this value and mean
    // nothing if it is invalid.
    ASSERT_TRUE(dia.isValid());
    EXPECT_EQ(dia.date(), QDate(2018, 11, 4));
    // An upper bound rather than an exact time: the first moment of the day is 00:00 in UTC and
    // 01:00 in São Paulo, and both must pass.
    EXPECT_LE(dia.time(), QTime(1, 0));
    EXPECT_EQ(TDateTimeHelper::FormatOrEmpty(dia, Q("dd/mm/yyyy")), "04/11/2018");
  }
}

// The two readers of amounts differ on purpose: FromString reads stored
// texts (the last separator is the decimal one), ToCurrency reads what a
// person types in pt-BR (a "." groups thousands where it can, else it is
// the decimal point).
TEST(uHelpersStrings, FromStringAndToCurrencyReadDifferentTexts) {
  struct Caso {
    const char* texto;
    // Raw values count ten-thousandths, so 1,234 is 12340 and 10 is 100000.
    std::int64_t fromString, toCurrency;
  };
  // The first row is the one where the readers part: "1.234" is 1,234 as a stored text but 1234 as
  // a typed one. In the other rows they must agree.
  const Caso casos[] = {
      {"1.234", 12340, 12340000},         {"1.234,5", 12345000, 12345000}, {"1,234", 12340, 12340},
      {"1234.56", 12345600, 12345600}, {"10", 100000, 100000},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(Currency::FromString(Q(c.texto)).Raw(), c.fromString);
    EXPECT_EQ(TStrHelper::ToCurrency(Q(c.texto)).Raw(), c.toCurrency);
  }
}

TEST(uHelpersStrings, ToCurrency) {
  struct Caso {
    const char* texto;
    const char* valor;
  };
  for (const Caso& c : {Caso{"1.234,56", "1234,56"}, Caso{"12,3", "12,3"}, Caso{"-0,5", "-0,5"},
                        Caso{"1.000.000", "1000000"}, Caso{" 7 ", "7"}}) {
    EXPECT_EQ(TStrHelper::ToCurrency(Q(c.texto)), M(c.valor)) << c.texto;
    EXPECT_EQ(TStrHelper::ToCurrencyDef(Q(c.texto)), M(c.valor)) << c.texto;
  }
  // Caught by hand because the message is checked too, with the refused text quoted in it; the
  // failure line is reached when nothing is thrown.
  try {
    TStrHelper::ToCurrency(Q("12,3a"));
    ADD_FAILURE() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), Q("O conteudo '12,3a' não é um valor válido"));
  }
  // The same bad input is an error for ToCurrency and zero for ToCurrencyDef, be it an empty text
  // or one with two decimal commas.
  EXPECT_THROW(TStrHelper::ToCurrency(Q("")), EConvertError);
  EXPECT_EQ(TStrHelper::ToCurrencyDef(Q("")), Currency());
  EXPECT_EQ(TStrHelper::ToCurrencyDef(Q("1,2,3")), Currency());
}

// A typed point never makes a number larger: where it cannot group
// thousands it is the decimal point; where it is neither, the text is no number.
TEST(uHelpersStrings, ATypedPointIsReadAsThePersonMeantIt) {
  struct Caso {
    const char* texto;
    const char* normal;  // nullptr: no number
  };
  // A point groups when three digits follow it, so "1.234" is 1234 while "12.90" is 12,90. With
  // two points each later group needs three digits, which refuses "12.34.567" and "1.234.5". In
  // "12.3,4" the point cannot group and the comma already takes the decimal place.
  const Caso casos[] = {
      {"2.5", "2,5"},         {"7.6", "7,6"},          {"12.90", "12,90"},     {"0.5", "0,5"},
      {".5", "0,5"},          {"1.234", "1234"},       {"1.234,56", "1234,56"}, {"1.000.000", "1000000"},
      {"2,5", "2,5"},         {"-3", "-3"},            {"-2.5", "-2,5"},       {"12,", "12"},
      {"1.2.3", nullptr},     {"12.34.567", nullptr},  {"1.234.5", nullptr},   {"1,2.5", nullptr},
      {"12.3,4", nullptr},    {"2a", nullptr},         {"-", nullptr},         {"1-2", nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    QString normal;
    const bool ok = TStrHelper::NumeroDigitado(Q(c.texto), normal);
    EXPECT_EQ(ok, c.normal != nullptr);
    // For a refused text the content of normal is left unchecked; what counts is that all three
    // readers agree on the refusal.
    if (!c.normal) {
      EXPECT_THROW(TStrHelper::ToCurrency(Q(c.texto)), EConvertError);
      EXPECT_EQ(TStrHelper::ToCurrencyDef(Q(c.texto)), Currency());
      continue;
    }
    EXPECT_EQ(normal, Q(c.normal));
    EXPECT_EQ(TStrHelper::ToCurrency(Q(c.texto)), M(c.normal));
  }
}

TEST(uHelpersStrings, ToIntegerTrimsButToIntegerDefDoesNot) {
  EXPECT_EQ(TStrHelper::ToInteger(Q(" 42 ")), 42);
  EXPECT_EQ(TStrHelper::ToInteger(Q("-7")), -7);
  EXPECT_THROW(TStrHelper::ToInteger(Q("4,2")), EConvertError);
  EXPECT_THROW(TStrHelper::ToInteger(Q("")), EConvertError);
  // Too large for a 32-bit int: it must be reported, not wrapped round to some other number.
  EXPECT_THROW(TStrHelper::ToInteger(Q("99999999999")), EConvertError);
  EXPECT_EQ(TStrHelper::ToIntegerDef(Q("42")), 42);
  // The spaces that ToInteger accepts make this one fall back to 0.
  EXPECT_EQ(TStrHelper::ToIntegerDef(Q(" 42 ")), 0);
  EXPECT_EQ(TStrHelper::ToIntegerDef(Q("x")), 0);
}

TEST(uHelpersStrings, BracketCodeAndLength) {
  EXPECT_EQ(TStrHelper::BracketCode(Q("[7] Pix")), QVariant(Q("7")));
  EXPECT_EQ(TStrHelper::BracketCode(Q("Pix")), QVariant(-1));
  // Variants of different numeric types can compare equal, so the type is checked on its own: a
  // found code is a text, a missing one the int -1.
  EXPECT_EQ(TStrHelper::BracketCode(Q("Pix")).typeId(), QMetaType::Int);
  // Counts characters and not UTF-8 bytes, of which this word has six.
  EXPECT_EQ(TStrHelper::Length(Q("Ação")), 4);
}

TEST(uHelpersCurrency, PlainFormsAndFloatFormats) {
  EXPECT_EQ(TCurrencyHelper::ToSQL(M("1234,5")), "1234.5");
  EXPECT_EQ(TCurrencyHelper::ToSQL(M("10")), "10");
  EXPECT_EQ(TCurrencyHelper::ToSQL(M("-0,5")), "-0.5");
  EXPECT_EQ(TCurrencyHelper::ToSQL(M("0,0001")), "0.0001");
  EXPECT_EQ(TCurrencyHelper::ToStr(M("1234,5")), "1234,5");
  EXPECT_EQ(TCurrencyHelper::ToStr(Currency()), "0");

  struct Caso {
    TFloatFormat formato;
    int digitos;
    const char* valor;
    const char* texto;
  };
  // A value that rounds to zero loses its sign (-0,004 gives 0,00), places beyond the fourth are
  // filled with zeros, and in the exponent form the digit count sets the width of the exponent: 3
  // gives E+003.
  const Caso casos[] = {
      {TFloatFormat::ffFixed, 2, "1234,5", "1234,50"},
      {TFloatFormat::ffFixed, 2, "2,345", "2,35"},  // half away from zero
      {TFloatFormat::ffFixed, 0, "-2,5", "-3"},
      {TFloatFormat::ffNumber, 2, "1234567,891", "1.234.567,89"},
      {TFloatFormat::ffNumber, 2, "-1234", "-1.234,00"},
      {TFloatFormat::ffNumber, 0, "999", "999"},
      {TFloatFormat::ffNumber, 2, "100", "100,00"},
      {TFloatFormat::ffNumber, 2, "-999999,995", "-1.000.000,00"},  // the carry adds a group
      {TFloatFormat::ffNumber, 2, "-0,004", "0,00"},
      {TFloatFormat::ffNumber, 6, "1234,5", "1.234,500000"},
      {TFloatFormat::ffCurrency, 2, "1234,5", "R$ 1.234,50"},
      {TFloatFormat::ffCurrency, 2, "-1", "-R$ 1,00"},
      {TFloatFormat::ffGeneral, 2, "1234,5", "1234,5"},
      {TFloatFormat::ffExponent, 3, "1234,5", "1,23450000000000E+003"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(TCurrencyHelper::ToStrF(M(c.valor), c.formato, c.digitos), Q(c.texto)) << c.valor;
}

// Stands in for a widget: shown or hidden, enabled or not, with a parent.
struct FakeControl {
  bool hidden = false;
  bool enabled = true;
  FakeControl* parent = nullptr;
  int focusCalls = 0;
  bool isHidden() const { return hidden; }
  bool isEnabled() const { return enabled; }
  FakeControl* parentWidget() const { return parent; }
  void setFocus() { ++focusCalls; }
};

TEST(uHelpersControls, SafeSetFocusOnlyWhenTheWholeChainIsShownAndEnabled) {
  FakeControl form, tab, edit;
  tab.parent = &form;
  edit.parent = &tab;

  // The plain case brings the count to 1; each later check expects it to stay there, meaning no
  // further call.
  TWinControlHelper::SafeSetFocus(&edit);
  EXPECT_EQ(edit.focusCalls, 1);

  tab.hidden = true;  // a hidden tab sheet
  TWinControlHelper::SafeSetFocus(&edit);
  EXPECT_EQ(edit.focusCalls, 1);

  // Shown again, so that the disabled form two levels up is the one thing left to stop the focus.
  tab.hidden = false;
  form.enabled = false;
  TWinControlHelper::SafeSetFocus(&edit);
  EXPECT_EQ(edit.focusCalls, 1);

  // The cast gives the helper a type to work with, which a bare nullptr does not carry.
  TWinControlHelper::SafeSetFocus(static_cast<FakeControl*>(nullptr));  // no control: nothing
}

}  // namespace
