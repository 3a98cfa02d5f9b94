// The offset of the documents' date-times: the UF table with Brazil's
// daylight-time rules, the manual text and the machine's zone.
#include "dfe/pcnAuxiliar.h"
#include "testsupport/MaquinaDaLoja.h"
#include "voza/base/Exception.h"

#include <gtest/gtest.h>

#include <QtCore/QTimeZone>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

// The machine zones the rule must answer alike in: UTC, the zones of
// Brazil's daylight-time states (São Paulo, Cuiabá, where 2017-10-15 and
// 2018-11-04 began at 01:00) and those without it.
const char* const kZonasDaMaquina[] = {"UTC", "America/Sao_Paulo", "America/Cuiaba", "America/Manaus",
                                       "America/Rio_Branco", "America/Noronha"};

using testsupport::TZonaDaMaquina;

// One wall-clock moment in each form a caller may hold it: the machine's
// local time (which Qt holds as invalid on a skipped hour), UTC, a fixed
// offset and the zone of São Paulo.
std::vector<QDateTime> Formas(const QDate& dia, const QTime& hora) {
  return {QDateTime(dia, hora), QDateTime(dia, hora, Qt::UTC), QDateTime(dia, hora, Qt::OffsetFromUTC, -3 * 3600),
          QDateTime(dia, hora, QTimeZone("America/Sao_Paulo"))};
}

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

TEST(FusoHorario, TabelaDasUFsIgualEmTodaZonaDaMaquina) {
  ModoPCN pcn;
  const QTime meiaNoite(0, 0);
  struct Caso {
    const char* uf;
    QDate dia;
    QTime hora;
    bool verao;  // of the UF as given ("91" and "" are DF's)
    const char* esperado;
  } const casos[] = {
      {"SP", {2017, 12, 1}, meiaNoite, true, "-02:00"}, {"SP", {2018, 12, 1}, meiaNoite, true, "-02:00"},
      {"SP", {2018, 10, 28}, meiaNoite, false, "-03:00"}, {"BA", {2018, 12, 1}, meiaNoite, false, "-03:00"},
      {"AM", {2018, 12, 1}, meiaNoite, false, "-04:00"}, {"MT", {2018, 12, 1}, meiaNoite, true, "-03:00"},
      {"MT", {2018, 6, 1}, meiaNoite, false, "-04:00"},  {"AC", {2018, 12, 1}, meiaNoite, false, "-05:00"},
      {"91", {2018, 12, 1}, meiaNoite, true, "-02:00"}, {"", {2018, 12, 1}, meiaNoite, true, "-02:00"},
      {"EX", {2018, 12, 1}, meiaNoite, false, "-03:00"}, {"sp", {2018, 12, 1}, meiaNoite, false, "-03:00"},
      // The first days of a period began at 01:00 in São Paulo and Cuiabá:
      // their 00:00 is in the period wherever the machine is.
      {"SP", {2018, 11, 4}, meiaNoite, true, "-02:00"}, {"SP", {2018, 11, 4}, {0, 30}, true, "-02:00"},
      {"SP", {2018, 11, 3}, {23, 59, 59}, false, "-03:00"}, {"SP", {2017, 10, 15}, meiaNoite, true, "-02:00"},
      {"MT", {2017, 10, 15}, meiaNoite, true, "-03:00"}, {"MS", {2017, 10, 14}, {23, 59}, false, "-04:00"},
      // The end day counts at 00:00 exactly; the hour before it came twice.
      {"SP", {2018, 2, 18}, meiaNoite, true, "-02:00"}, {"SP", {2018, 2, 18}, {0, 0, 1}, false, "-03:00"},
      {"SP", {2018, 2, 17}, {23, 30}, true, "-02:00"},
      // No daylight time since the end of the last period.
      {"SP", {2019, 2, 17}, meiaNoite, true, "-02:00"}, {"SP", {2019, 2, 17}, {0, 0, 1}, false, "-03:00"},
      {"SP", {2019, 11, 10}, meiaNoite, false, "-03:00"}, {"SP", {2025, 12, 1}, meiaNoite, false, "-03:00"},
  };
  for (const char* zona : kZonasDaMaquina) {
    TZonaDaMaquina maquina(zona);
    for (const Caso& c : casos) {
      const std::vector<QDateTime> formas = Formas(c.dia, c.hora);
      for (size_t f = 0; f < formas.size(); ++f) {
        SCOPED_TRACE(std::string(zona) + " " + c.uf + " " + c.dia.toString(Qt::ISODate).toStdString() + " " +
                     c.hora.toString(Qt::ISODate).toStdString() + " forma " + std::to_string(f));
        EXPECT_EQ(std::string(c.esperado), TimeZoneStrDaUF(QString::fromLatin1(c.uf), formas[f]).toStdString());
        const QString uf = c.uf[0] == '9' || !*c.uf ? QStringLiteral("DF") : QString::fromLatin1(c.uf);
        EXPECT_EQ(c.verao, EmHorarioDeVerao(uf, formas[f]));
      }
    }
  }
  EXPECT_FALSE(EmHorarioDeVerao(QStringLiteral("SP"), QDateTime()));
}

TEST(FusoHorario, DatasDoCalendarioIguaisEmTodaZonaDaMaquina) {
  for (const char* zona : kZonasDaMaquina) {
    SCOPED_TRACE(zona);
    TZonaDaMaquina maquina(zona);
    EXPECT_EQ(QDate(2012, 2, 26), FimHorarioVerao(2012));  // the third Sunday was carnival Sunday
    EXPECT_EQ(QDate(2013, 2, 17), FimHorarioVerao(2013));
    EXPECT_EQ(QDate(2018, 2, 18), FimHorarioVerao(2018));
    EXPECT_EQ(QDate(2018, 11, 4), InicioHorarioVerao(2018));  // began at 01:00 in São Paulo
    EXPECT_EQ(QDate(2017, 10, 15), InicioHorarioVerao(2017));
    EXPECT_EQ(QDate(2017, 10, 1), PrimeiroDomingo(2017, 10));
    EXPECT_EQ(QDate(2017, 10, 15), TerceiroDomingo(2017, 10));
    EXPECT_EQ(QDate(2019, 4, 21), DataPascoa(2019));
    EXPECT_EQ(QDate(2019, 3, 5), DataCarnaval(2019));
    EXPECT_EQ(QDate(2012, 4, 8), DataPascoa(2012));
    EXPECT_EQ(QDate(2049, 4, 18), DataPascoa(2049));
    EXPECT_EQ(QDate(2076, 4, 19), DataPascoa(2076));
  }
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
  {
    TZonaDaMaquina maquina("Asia/Kolkata");
    EXPECT_EQ(QStringLiteral("+05:30"), TimeZoneStrSistema());
  }
  TZonaDaMaquina maquina("America/Sao_Paulo");
  EXPECT_EQ(QStringLiteral("-03:00"), TimeZoneStrSistema());
}

}  // namespace
