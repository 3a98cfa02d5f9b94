// The offset of the documents' date-times: the UF table with Brazil's
// daylight-time rules, the manual text and the machine's zone.
#include "dfe/pcnAuxiliar.h"
#include "voza/base/Exception.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

QDateTime D(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

struct ModoPCN {
  ModoPCN() {
    antigo.Assign(ObterTimeZoneConf());
    TTimeZoneConf c;
    c.SetModoDeteccao(tzPCN);
    ObterTimeZoneConf().Assign(c);
  }
  ~ModoPCN() { ObterTimeZoneConf().Assign(antigo); }
  TTimeZoneConf antigo;
};

TEST(FusoHorario, TabelaDasUFs) {
  ModoPCN pcn;
  struct Caso {
    const char* uf;
    QDateTime data;
    const char* esperado;
  } const casos[] = {
      {"SP", D(2017, 12, 1), "-02:00"}, {"SP", D(2018, 12, 1), "-02:00"}, {"SP", D(2018, 10, 28), "-03:00"},
      {"SP", D(2018, 11, 4), "-02:00"}, {"BA", D(2018, 12, 1), "-03:00"}, {"AM", D(2018, 12, 1), "-04:00"},
      {"MT", D(2018, 12, 1), "-03:00"}, {"MT", D(2018, 6, 1), "-04:00"}, {"AC", D(2018, 12, 1), "-05:00"},
      {"91", D(2018, 12, 1), "-02:00"}, {"", D(2018, 12, 1), "-02:00"},  {"EX", D(2018, 12, 1), "-03:00"},
      {"sp", D(2018, 12, 1), "-03:00"},
      // No daylight time since the end of the last period.
      {"SP", D(2019, 2, 17), "-02:00"}, {"SP", D(2019, 11, 10), "-03:00"}, {"SP", D(2025, 12, 1), "-03:00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.uf) + " " + c.data.toString(Qt::ISODate).toStdString());
    EXPECT_EQ(std::string(c.esperado), TimeZoneStrDaUF(QString::fromLatin1(c.uf), c.data).toStdString());
  }
}

TEST(FusoHorario, DatasDoCalendario) {
  EXPECT_EQ(D(2012, 2, 26), FimHorarioVerao(2012));  // the third Sunday was carnival Sunday
  EXPECT_EQ(D(2013, 2, 17), FimHorarioVerao(2013));
  EXPECT_EQ(D(2018, 11, 4), InicioHorarioVerao(2018));
  EXPECT_EQ(D(2017, 10, 15), InicioHorarioVerao(2017));
  EXPECT_EQ(D(2019, 4, 21), DataPascoa(2019));
  EXPECT_EQ(D(2019, 3, 5), DataCarnaval(2019));
  EXPECT_EQ(D(2012, 4, 8), DataPascoa(2012));
  EXPECT_EQ(D(2049, 4, 18), DataPascoa(2049));
  EXPECT_EQ(D(2076, 4, 19), DataPascoa(2076));
}

TEST(FusoHorario, TextoManualEModos) {
  TTimeZoneConf c;
  c.SetTimeZoneStr(QStringLiteral("-03:00"));
  EXPECT_EQ(QString(), c.TimeZoneStr());  // ignored outside tzManual
  c.SetModoDeteccao(tzManual);
  EXPECT_EQ(TimeZoneStrSistema(), c.TimeZoneStr());
  struct Caso {
    const char* valor;
    const char* erro;
  } const casos[] = {
      {"-3:00", "Tamanho de TimeZone deve ser 6. Ex: -03:00"},
      {"*03:00", "Primeiro caractere deve ser \"+,-\". Ex: -03:00"},
      {"-03-00", "Quarto caractere deve ser \":\". Ex: -03:00"},
      {"-12:00", "Hora deve estar entre -11 a +14. Ex: -03:00"},
      {"-0a:00", "Hora deve estar entre -11 a +14. Ex: -03:00"},
      {"-03:60", "Minuto deve estar entre 0 a 59. Ex: -03:00"},
  };
  const QString antes = c.TimeZoneStr();
  for (const Caso& k : casos) {
    try {
      c.SetTimeZoneStr(QString::fromLatin1(k.valor));
      ADD_FAILURE() << k.valor;
    } catch (const Exception& e) {
      EXPECT_EQ(QString::fromUtf8(k.erro).toStdString(), e.Message().toStdString());
    }
    EXPECT_EQ(antes, c.TimeZoneStr());
  }
  c.SetTimeZoneStr(QStringLiteral("+05:45"));
  EXPECT_EQ(QStringLiteral("+05:45"), c.TimeZoneStr());
  c.SetModoDeteccao(tzPCN);
  EXPECT_EQ(QString(), c.TimeZoneStr());
}

TEST(FusoHorario, ZonaDaMaquina) {
  const QByteArray antigo = qgetenv("TZ");
  qputenv("TZ", "Asia/Kolkata");
  ::tzset();
  EXPECT_EQ(QStringLiteral("+05:30"), TimeZoneStrSistema());
  qputenv("TZ", "America/Sao_Paulo");
  ::tzset();
  EXPECT_EQ(QStringLiteral("-03:00"), TimeZoneStrSistema());
  if (antigo.isEmpty())
    qunsetenv("TZ");
  else
    qputenv("TZ", antigo);
  ::tzset();
}

}  // namespace
