/*
 * Pins down the number, date, working-day and version routines with small tables of input and
 * expected result. Doubles are compared exactly, without a margin, so a result that is off by one
 * binary step fails. The number masks get a second check, in which the expected text is built
 * separately from the decimal expansion of the value and compared over fixed and pseudo-random
 * inputs. One test changes the numeric locale of the whole process and must put it back. The table
 * loops add the input to the failure message, so that a failing row can be found.
 */
#include "voza/base/VOZaUtil.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <charconv>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cmath>
#include <string>
#include <vector>

namespace {

QDateTime DH(int a, int m, int d, int h = 0, int n = 0, int s = 0) { return QDateTime(QDate(a, m, d), QTime(h, n, s)); }

// The sign of digitos has no effect on ArredondarABNT, which takes its absolute value; the table
// mixes -2 and 2 to hold it to that.
struct CasoArredondamento {
  double valor;
  int digitos;
  double esperado;
};

// The results are the doubles nearest to the decimal answers, so they compare exactly.
TEST(ArredondarABNT, RegraDaNorma) {
  // An exact half follows the parity of the kept digit: 25.5 to no decimals gives 26 because 5 is
  // odd, while 2.5 gives 2 because 2 is even. The negative rows must mirror the positive ones.
  const CasoArredondamento casos[] = {
      {2.675, -2, 2.68},    // kept digit odd: up
      {2.665, -2, 2.66},    // kept digit even, nothing after the 5: stays
      {0.125, 2, 0.12},     {0.135, 2, 0.14},    {-1.005, 2, -1.00},
      {2.66501, 2, 2.67},   // something after the 5: up
      {2.6651, 2, 2.67},    // D = 51
      {-2.675, 2, -2.68},   {1234.5678, 2, 1234.57},
      {2.5, 0, 2},          {3.5, 0, 4},         {25.5, 0, 26},
      {0.285, 2, 0.28},     // binary 0.28499999999999998: the noise is wiped, 8 is even
      {1.0049999, 2, 1.00}, {19.99, 2, 19.99},   {123456.785, 2, 123456.78},
      {0, 2, 0},            {10.0, 2, 10.0},     {0.0001, 3, 0.0},
  };
  for (const auto& c : casos)
    EXPECT_EQ(c.esperado, ArredondarABNT(c.valor, c.digitos, 0.00001)) << c.valor << " com " << c.digitos;
}

// The sign convention differs between the routines here: ArredondarDigito takes a power of ten, so
// -2 keeps two decimals and 2 rounds 1234 to 1200, while TruncarDecimais gives -3 and 3 the same
// meaning.
TEST(ArredondarDigito, MeiosParaLongeDoZeroETruncamento) {
  EXPECT_EQ(-3, ArredondarDigito(-2.5, 0));
  EXPECT_EQ(3, ArredondarDigito(2.5, 0));
  EXPECT_EQ(1200, ArredondarDigito(1234, 2));
  EXPECT_EQ(1.24, ArredondarDigito(1.235, -2));
  EXPECT_EQ(2.67, ArredondarDigito(2.675, -2));  // the binary value is below the half

  EXPECT_EQ(30, TruncarFixo(29.99999999999998));
  // Truncation goes towards zero; rounding down would give -30.
  EXPECT_EQ(-29, TruncarFixo(-29.4));

  // 2.3 * 100 is 229.99999999999997 in binary, so a plain truncation would lose a hundredth.
  EXPECT_EQ(2.3, TruncarDecimais(2.3, 2));  // not 2.29
  EXPECT_EQ(1.23, TruncarDecimais(1.239, 2));
  EXPECT_EQ(-1.23, TruncarDecimais(-1.239, 2));
  EXPECT_EQ(5, TruncarDecimais(5, 2));
  EXPECT_EQ(1.239, TruncarDecimais(1.2399, -3));

  // The difference of 1e-11 disappears when it is wiped at nine decimals, so the values are equal
  // even with tolerance 0.
  EXPECT_EQ(0, CompararValores(1.0, 1.00000000001, 0));
  EXPECT_EQ(-1, CompararValores(1.0, 1.01, 0.001));
  EXPECT_EQ(1, CompararValores(1.01, 1.0, 0.001));
  // In binary 1.01 - 1.0 is slightly more than 0.01. Wiping the noise brings it back to the
  // tolerance, which is itself included.
  EXPECT_EQ(0, CompararValores(1.01, 1.0, 0.01));
}

TEST(FormatarValorBR, MascarasComSeparadoresBrasileiros) {
  const struct {
    double valor;
    const char* mascara;
    const char* esperado;
  } casos[] = {
      {1234.5, "", "1.234,50"},
      {-1234567.891, "", "-1.234.567,89"},
      {50, "#00%", "50%"},
      {0.5, "#00%", "01%"},  // the mask does not scale
      {0.5, "#,##0.00", "0,50"},
      {1234567, "#,##0.00", "1.234.567,00"},
      {1, "0.##", "1"},
      {1.5, "0.0#", "1,5"},
      {1.256, "0.0#", "1,26"},
      {0, "#", ""},
      {7, "000", "007"},
      {-0.001, "0.00", "0,00"},  // rounds to zero: no sign
      {0.005, "0.00", "0,01"},
      {999.999, "#,##0.00", "1.000,00"},
      {0.125, "0.00", "0,13"},  // an exact half goes away from zero
      {12, "\"R$ \"0.00", "R$ 12,00"},
      {123, "0", "123"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(QString::fromUtf8(c.esperado), FormatarValorBR(c.valor, QString::fromUtf8(c.mascara)))
        << c.valor << " " << c.mascara;

  EXPECT_EQ("0", MascaraDecimais(0, true));
  EXPECT_EQ(",0.00", MascaraDecimais(2, true));
  EXPECT_EQ("0.000", MascaraDecimais(3, false));

  // 9 lies outside the masks 0 to 8 and so falls back to the two-decimal mask.
  EXPECT_EQ("1,50", FormatarMascaraValor(9, 1.5));
  EXPECT_EQ("1.234.567,50", FormatarMascaraValor(1, 1234567.5));
  EXPECT_EQ("1,500", FormatarMascaraValor(6, 1.5));
  EXPECT_EQ("15%", FormatarMascaraValor(8, 15));
}

// The digits of a mask of N decimals against the value's exact decimal
// expansion rounded half up at the N-th decimal (written out to 60 places by
// the C++ library), over values of every size the program formats, exact
// halves, values just under them, and values past 2^53.
TEST(FormatarValorBR, DecimaisDaExpansaoExataDoValor) {
  // Builds the expected text by working on decimal digits, so no binary rounding enters. For 0.125
  // and two decimals the digits are "012", the first dropped digit is 5, and the last one goes up
  // to give "0,13".
  const auto esperado = [](double v, int decimais) {
    // The largest double has 309 integer digits; with the point and 60 decimals that makes 370
    // characters, so the buffer holds any finite value.
    char buf[400];
    const std::to_chars_result fim = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed, 60);
    const std::string s(buf, fim.ptr);
    const std::size_t ponto = s.find('.');
    std::string digitos = s.substr(0, ponto) + s.substr(ponto + 1, std::size_t(decimais));
    if (s[ponto + 1 + std::size_t(decimais)] >= '5') {
      // Carries through trailing nines: 9.99 to one decimal has the digits "99", which become "00"
      // and then "100", read as "10,0".
      std::size_t i = digitos.size();
      while (i > 0 && digitos[i - 1] == '9') digitos[--i] = '0';
      if (i == 0) digitos.insert(digitos.begin(), '1');
      else ++digitos[i - 1];
    }
    // The integer part is measured from the end, because a carry may have added a digit in front
    // and the old position of the point no longer holds.
    std::string inteiro = digitos.substr(0, digitos.size() - std::size_t(decimais));
    const std::string fracao = digitos.substr(inteiro.size());
    // Leading zeros go but one digit stays, so that values below 1 still read "0,...".
    inteiro.erase(0, std::min(inteiro.find_first_not_of('0'), inteiro.size() - 1));
    // A negative value whose kept digits are all zero loses its sign: -0.0625 without decimals is
    // "0".
    const bool zero = digitos.find_first_not_of('0') == std::string::npos;
    return QString::fromLatin1((v < 0 && !zero ? "-" : "") + inteiro + (decimais > 0 ? "," + fracao : ""));
  };
  // The fixed values sit on the edges: 0.49999999999999994 is the last double below one half,
  // where adding 0.5 and truncating would give 1, and 4503599627370495.5 is the last one that
  // still holds a half.
  std::vector<double> valores{0,      0.5,     1.5,       2.5,      0.125,     0.005,          1.005,  2.675,
                              1e-7,   0.0625,  -0.0625,   -1.25,    123456.789, 9007199254740991.0, 9007199254740992.0,
                              1e17,   1e300,   5e-324,    0.49999999999999994, 4503599627370495.5};
  // A fixed seed makes a failure repeat on the next run. The shift-and-xor generator would stay at
  // zero if it were started there.
  std::uint64_t semente = 88172645463325252ull;
  const auto proximo = [&semente] {
    semente ^= semente << 13;
    semente ^= semente >> 7;
    semente ^= semente << 17;
    return semente;
  };
  for (int i = 0; i < 1000; ++i) {
    // Whole cents and thousandths (as a till keys them) and arbitrary doubles of many sizes.
    const double escala = std::pow(10.0, int(proximo() % 24) - 10);
    valores.push_back(double(proximo() % 100000000) / (i % 2 ? 100.0 : 1000.0));
    // The top 53 bits divided by 2^53 give a fraction from 0 up to but not including 1; the scale
    // runs from 1e-10 to 1e13, and one value in three is negative.
    valores.push_back((double(proximo() >> 11) / 9007199254740992.0) * escala * (i % 3 ? 1 : -1));
  }
  for (const double v : valores)
    for (int decimais = 0; decimais <= 17; ++decimais) {
      const QString mascara = decimais == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimais, QLatin1Char('0'));
      // An assertion that stops at the first mismatch, since one error in the routine could
      // otherwise print thousands of lines.
      ASSERT_EQ(esperado(v, decimais).toStdString(), FormatarValorBR(v, mascara).toStdString()) << v << " " << decimais;
    }
}

// The C library's numbers follow the locale Qt sets from the environment
// (a shop's machine in pt_BR writes "1,5"): the masks must not depend on it.
// Without an installed pt_BR locale one is compiled into a folder of the test.
TEST(FormatarValorBR, IndependeDaVirgulaDoLocaleDaBibliotecaC) {
  // The name is copied because a later setlocale call may overwrite the text the pointer refers
  // to.
  const std::string antes = std::setlocale(LC_NUMERIC, nullptr);
  QTemporaryDir pasta;
  bool ativo = std::setlocale(LC_NUMERIC, "pt_BR.UTF-8") != nullptr;
  if (!ativo && pasta.isValid() &&
      QProcess::execute(QStringLiteral("localedef"), {QStringLiteral("-i"), QStringLiteral("pt_BR"), QStringLiteral("-f"),
                                                      QStringLiteral("UTF-8"), pasta.filePath(QStringLiteral("pt_BR.UTF-8"))}) == 0) {
    // LOCPATH tells the C library where to look for compiled locales. It is changed just for the
    // one setlocale call, and a null value (not set) is told apart from an empty one when it is
    // put back.
    const QByteArray locpath = qgetenv("LOCPATH");
    qputenv("LOCPATH", QFile::encodeName(pasta.path()));
    ativo = std::setlocale(LC_NUMERIC, "pt_BR.UTF-8") != nullptr;
    if (locpath.isNull()) qunsetenv("LOCPATH");
    else qputenv("LOCPATH", locpath);
  }
  // Nothing needs restoring here, because a setlocale call that fails leaves the locale as it was.
  if (!ativo) GTEST_SKIP() << "sem locale pt_BR nem localedef";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.1f", 1.5);
  const std::string c = buf;
  const QString r = FormatarValorBR(1234.5, QStringLiteral(",0.00"));
  const QString q = FormatarValorBR(0.125, QStringLiteral("0.00"));
  // The results are gathered first and the locale is put back before the checks, so the following
  // tests run under the earlier one.
  std::setlocale(LC_NUMERIC, antes.c_str());
  EXPECT_EQ("1,5", c);  // the locale is in force
  EXPECT_EQ(QStringLiteral("1.234,50"), r);
  EXPECT_EQ(QStringLiteral("0,13"), q);
}

TEST(FloatParaTexto, SemMilharComOSeparadorPedido) {
  EXPECT_EQ("1234.5", FloatParaTexto(1234.5, QLatin1Char('.'), QString()));
  // The mask asks for grouping, but the thousands separator is left out all the same.
  EXPECT_EQ("1234.50", FloatParaTexto(1234.5, QLatin1Char('.'), QStringLiteral(",0.00")));
  EXPECT_EQ("0,1", FloatParaTexto(0.1, QLatin1Char(','), QString()));
  EXPECT_EQ("123456789012.5", FloatParaTexto(123456789012.5));
  EXPECT_EQ("0.00001", FloatParaTexto(0.00001));
  EXPECT_EQ("1E20", FloatParaTexto(1e20));
  EXPECT_EQ("-1.5E-6", FloatParaTexto(-1.5e-6));
  EXPECT_EQ("0", FloatParaTexto(0));

  EXPECT_EQ("1250", FloatParaTextoInteiro(12.5, 2));
  EXPECT_EQ("-5", FloatParaTextoInteiro(-0.5, 1));
  // -0.4 after scaling rounds to zero, and the minus sign must go with it.
  EXPECT_EQ("0", FloatParaTextoInteiro(-0.004, 2));
  // 0.29 * 100 is 28.999999999999996, so the routine has to round and not truncate.
  EXPECT_EQ("29", FloatParaTextoInteiro(0.29, 2));
}

TEST(TextoParaFloat, PontoOuVirgulaComoDecimal) {
  EXPECT_EQ(12.5, TextoParaFloat(QStringLiteral(" 12,5 ")));
  EXPECT_EQ(12.5, TextoParaFloat(QStringLiteral("12.5")));
  EXPECT_EQ(-3, TextoParaFloat(QStringLiteral("-3")));
  EXPECT_EQ(0.5, TextoParaFloat(QStringLiteral(",5")));
  // "1.234,56" is refused because both marks count as decimal separators, which leaves two of
  // them. Empty text raises here, unlike in TextoParaDataHora, where it means no date.
  for (const char* ruim : {"1.234,56", "abc", "", "1,2,3", "12a"})
    EXPECT_THROW(TextoParaFloat(QString::fromLatin1(ruim)), EVOZaConversaoException) << ruim;

  EXPECT_EQ(-1, TextoParaFloatDef(QStringLiteral("1.234,56"), -1));
  EXPECT_EQ(7, TextoParaFloatDef(QString(), 7));
  EXPECT_EQ(2.25, TextoParaFloatDef(QStringLiteral("2,25"), 7));
}

TEST(FormatarDataHora, MascarasESemData) {
  const QDateTime dt = DH(2019, 9, 24, 13, 45, 0);
  EXPECT_EQ("24/09/2019", FormatarData(dt));
  EXPECT_EQ("24/09/2019", FormatarData(dt.date()));
  EXPECT_EQ("24/09/2019 13:45:00", FormatarDataHora(dt));
  EXPECT_EQ("2019-09-24 13:45", FormatarDataHora(dt, QStringLiteral("yyyy-mm-dd hh:mm")));  // m after h: minutes
  EXPECT_EQ("24/9/19 1:45:0", FormatarDataHora(DH(2019, 9, 24, 1, 45), QStringLiteral("d/m/yy h:n:s")));
  EXPECT_EQ("00:00", FormatarData(dt, QStringLiteral("hh:nn")));  // the time is dropped
  EXPECT_EQ("30/12/1899 00:00:00", FormatarDataHora(QDateTime()));
  EXPECT_EQ("20190924", DataParaTextoCompacto(dt));
  EXPECT_EQ("20190924134500", DataHoraParaTextoCompacto(dt));
}

TEST(TextoParaDataHora, SeparadoresEFormatos) {
  const struct {
    const char* texto;
    const char* formato;
    QDateTime esperado;
  } casos[] = {
      {"24/09/2019", "", DH(2019, 9, 24)},
      {"24-09-2019 13:45:00", "", DH(2019, 9, 24, 13, 45)},
      {"2019-09-24", "yyyy-mm-dd", DH(2019, 9, 24)},
      {" 24/09/19 ", "", DH(2019, 9, 24)},
      {"24/09/1975 8:05", "", DH(1975, 9, 24, 8, 5)},
      {"13:45", "", DH(1899, 12, 30, 13, 45)},
      {"0", "", QDateTime()},
      {"", "", QDateTime()},
  };
  for (const auto& c : casos)
    EXPECT_EQ(c.esperado, TextoParaDataHora(QString::fromLatin1(c.texto), QString::fromLatin1(c.formato))) << c.texto;

  // These cover a day the month lacks, an hour past 23, trailing characters and an unfinished
  // date; none may be corrected silently.
  for (const char* ruim : {"31/02/2019", "abc", "24/09/2019 25:00", "24/09/2019x", "24/"})
    EXPECT_THROW(TextoParaDataHora(QString::fromLatin1(ruim)), EVOZaConversaoException) << ruim;

  EXPECT_EQ(QDateTime(), TextoParaDataHoraDef(QStringLiteral("31/02/2019"), QDateTime()));
  EXPECT_EQ(DH(2000, 1, 1), TextoParaDataHoraDef(QString(), DH(2000, 1, 1)));

  EXPECT_EQ(DH(2019, 9, 24, 13, 45), TextoCompactoParaDataHora(QStringLiteral("20190924134500")));
  EXPECT_EQ(DH(2019, 9, 24), TextoCompactoParaDataHora(QStringLiteral(" 20190924 ")));
  // "2019" fails because the missing month and day read as 0, whereas a missing time is a valid
  // midnight; hour 25 fails too.
  for (const char* ruim : {"2019", "", "20190230", "2019092425"})
    EXPECT_EQ(QDateTime(), TextoCompactoParaDataHora(QString::fromLatin1(ruim))) << ruim;
}

TEST(DiasUteis, SomarEContar) {
  const QDateTime sexta = DH(2019, 9, 27, 10, 30), sabado = DH(2019, 9, 28), segunda = DH(2019, 9, 30, 10, 30);
  EXPECT_EQ(segunda, SomarDiasUteis(1, sexta));
  // From a Saturday, 0 working days moves to Monday and keeps the midnight of the input.
  EXPECT_EQ(DH(2019, 9, 30), SomarDiasUteis(0, sabado));
  EXPECT_EQ(sexta, SomarDiasUteis(-1, segunda));
  EXPECT_EQ(DH(2019, 10, 2, 10, 30), SomarDiasUteis(0, DH(2019, 10, 2, 10, 30)));
  EXPECT_EQ(DH(2019, 10, 7, 10, 30), SomarDiasUteis(5, segunda));  // time of day kept
  EXPECT_TRUE(EhDiaUtil(sexta));
  EXPECT_FALSE(EhDiaUtil(sabado));

  EXPECT_EQ(1, ContarDiasUteis(sexta, segunda));
  EXPECT_EQ(0, ContarDiasUteis(segunda, segunda));
  EXPECT_EQ(5, ContarDiasUteis(segunda, DH(2019, 10, 7, 10, 30)));
  // The fifth step from Monday 10:30 lands on the next Monday at 10:30, past the 9:00 end, so just
  // four days count.
  EXPECT_EQ(4, ContarDiasUteis(segunda, DH(2019, 10, 7, 9, 0)));  // steps of 24 hours
  EXPECT_EQ(0, ContarDiasUteis(QDateTime(), segunda));
}

TEST(Versoes, NormalizarECompararPartes) {
  EXPECT_EQ("000000012", NormalizarParteVersao(QStringLiteral("12")));
  EXPECT_EQ("rc1", NormalizarParteVersao(QStringLiteral("rc1")));
  EXPECT_EQ("000000000", NormalizarParteVersao(QStringLiteral("  ")));
  // More than nine digits are cut to the first nine.
  EXPECT_EQ("123456789", NormalizarParteVersao(QStringLiteral("1234567890")));

  // Padding makes text order follow number order: "000000010" is after "000000009". A missing part
  // counts as zero, so "1.2" equals "1.2.0".
  const struct {
    const char* a;
    const char* b;
    char separador;
    int sinal;
  } casos[] = {
      {"1.2.10", "1.2.9", '.', 1}, {"2.0", "10.0", '.', -1},    {"1.2", "1.2.0", '.', 0},
      {" 1.0 ", "1.0", '.', 0},    {"2.0.0", "1.9.9", '.', 1},  {"1.0-rc1", "1.0-rc2", '-', -1},
      {"3.1", "3.1.1", '.', -1},   {"1.a", "1.B", '.', 1},  // text parts compare case-sensitively
  };
  for (const auto& c : casos) {
    const double r = CompararVersoes(QString::fromLatin1(c.a), QString::fromLatin1(c.b), QLatin1Char(c.separador));
    // Reduces the result to -1, 0 or 1, since its size carries no promise.
    EXPECT_EQ(c.sinal, (r > 0) - (r < 0)) << c.a << " x " << c.b;
  }
}

}  // namespace
