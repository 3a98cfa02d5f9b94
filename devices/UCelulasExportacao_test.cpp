// A printed text read as the figure or date it shows, and a row's cells
// fitted into the page's width.

#include "devices/UCelulasExportacao.h"

#include <QtCore/QDateTime>

#include <gtest/gtest.h>

#include <numeric>

namespace {

TEST(CelulaDoTexto, FiguresAndDatesInTheProgramsFormAreTyped) {
  struct Caso {
    const char* texto;
    double valor;
    const char* formato;
  };
  const Caso casos[] = {
      {"R$ 1.234,50", 1234.5, "\"R$ \"#,##0.00"},
      {"-R$ 5,00", -5, "\"R$ \"#,##0.00"},
      {"R$1234,56", 1234.56, "\"R$\"#,##0.00"},
      {"R$ 0,00", 0, "\"R$ \"#,##0.00"},
      {"1.234.567,891", 1234567.891, "#,##0.000"},
      {"3,500", 3.5, "0.000"},
      {"0,10", 0.1, "0.00"},
      {"-2,5", -2.5, "0.0"},
      {"12,50%", 12.5, "0.00\"%\""},
      {"7,5 %", 7.5, "0.0\" %\""},
      {"100%", 100, "0\"%\""},
      {"R$ 19", 19, "\"R$ \"#,##0"},
      {"30,000$", 30, "0.000\"$\""},
      {"1.234,50$", 1234.5, "#,##0.00\"$\""},
      {"-0,05$", -0.05, "0.00\"$\""},
      {"0,00 $", 0, "0.00\" $\""},
  };
  for (const Caso& c : casos) {
    const TCelulaExportada cel = CelulaDoTexto(QString::fromUtf8(c.texto));
    EXPECT_EQ(cel.Texto, QString::fromUtf8(c.texto));
    ASSERT_FALSE(cel.Dado.isNull()) << c.texto;
    EXPECT_DOUBLE_EQ(cel.Dado.toDouble(), c.valor) << c.texto;
    EXPECT_EQ(cel.Formato, QString::fromUtf8(c.formato)) << c.texto;
  }
  const TCelulaExportada dia = CelulaDoTexto(QStringLiteral("29/02/2024"));
  EXPECT_EQ(dia.Dado, QVariant(QDate(2024, 2, 29)));
  EXPECT_EQ(dia.Formato, QStringLiteral("dd/mm/yyyy"));
  const TCelulaExportada momento = CelulaDoTexto(QStringLiteral("31/12/2026 23:59:58"));
  EXPECT_EQ(momento.Dado, QVariant(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58))));
  EXPECT_EQ(momento.Formato, QStringLiteral("dd/mm/yyyy hh:mm:ss"));
  EXPECT_EQ(CelulaDoTexto(QStringLiteral("01/03/2027 08:05")).Formato, QStringLiteral("dd/mm/yyyy hh:mm"));
}

TEST(CelulaDoTexto, CodesDocumentsAndWordsStayText) {
  for (const char* t : {"", "00123", "00000001/3", "7891234567890", "123.456.789-01", "12.345.678/0001-95",
                        "80000-000", "(41) 3333-4444", "1.01.001", "1.001", "0012,5", "29/02/2025", "31/04/2026",
                        "12/2026", "25:00", "ARROZ 5KG", "Total: R$ 5,00", "--5,0", "-R$ -5,00", "Página 1",
                        "=1+1", "1,5L", "1234567890123456,5", "5,00% 5,00$", "R$ 5,00$", "5$%", "$5,00"}) {
    const TCelulaExportada c = CelulaDoTexto(QString::fromUtf8(t));
    EXPECT_TRUE(c.Dado.isNull()) << t;
    EXPECT_EQ(c.Texto, QString::fromUtf8(t));
  }
  // Where the page prints counts and totals a whole number is a figure; a
  // code with its zeros never is.
  EXPECT_TRUE(CelulaDoTexto(QStringLiteral("12")).Dado.isNull());
  EXPECT_EQ(CelulaDoTexto(QStringLiteral("12"), true).Dado, QVariant(12.0));
  EXPECT_EQ(CelulaDoTexto(QStringLiteral("12"), true).Formato, QStringLiteral("0"));
  EXPECT_EQ(CelulaDoTexto(QStringLiteral("1.250"), true).Formato, QStringLiteral("#,##0"));
  EXPECT_TRUE(CelulaDoTexto(QStringLiteral("0042"), true).Dado.isNull());
}

double Soma(const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); }

TEST(LargurasNaPagina, ARowNeverPassesThePageAndShortTextsStayWhole) {
  // A row that fits keeps the widths it asked for.
  EXPECT_EQ(LargurasNaPagina({20, 30}, {10, 25}, {5, 8}, 100), (std::vector<double>{20, 30}));
  // Too wide: the room beyond the texts goes first, the texts stay whole.
  const std::vector<double> folga = LargurasNaPagina({40, 80}, {20, 60}, {10, 10}, 100);
  EXPECT_NEAR(Soma(folga), 100, 1e-6);
  EXPECT_GE(folga[0], 20 - 1e-9);
  EXPECT_GE(folga[1], 60 - 1e-9);
  // A sentence of 416 mm beside a number and a value on a 190 mm page: the
  // sentence wraps, the number and the value keep their whole width.
  const std::vector<double> nota = LargurasNaPagina({20, 416, 30}, {20, 416, 30}, {20, 25, 30}, 190);
  EXPECT_NEAR(Soma(nota), 190, 1e-6);
  EXPECT_DOUBLE_EQ(nota[0], 20);
  EXPECT_DOUBLE_EQ(nota[2], 30);
  EXPECT_NEAR(nota[1], 140, 1e-6);
  // Two long texts share the room: the wider gives up more, neither goes
  // under its longest word.
  const std::vector<double> duas = LargurasNaPagina({150, 300}, {150, 300}, {30, 40}, 200);
  EXPECT_NEAR(Soma(duas), 200, 1e-6);
  EXPECT_NEAR(duas[0], 100, 1e-6);
  EXPECT_NEAR(duas[1], 100, 1e-6);
  // Words longer than the page: in proportion, within the page.
  const std::vector<double> palavras = LargurasNaPagina({300, 100}, {300, 100}, {300, 100}, 200);
  EXPECT_NEAR(Soma(palavras), 200, 1e-6);
  EXPECT_NEAR(palavras[0], 150, 1e-6);
}

}  // namespace
