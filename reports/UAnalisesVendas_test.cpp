// The ABC curve of sales: classes from the running share, and the rows of
// the finished sales of a period with their filters.
#include "reports/UAnalisesVendas.h"

#include "reports/VendasAnaliseTeste.h"

#include <gtest/gtest.h>

namespace {

using AnalisesVendas::ClassificarAbc;

TEST(CurvaAbcVenda, ClassesFromTheRunningShare) {
  struct Caso {
    std::vector<int> valores;
    std::vector<int> acumulados;
    std::vector<int> classes;
  } casos[] = {
      {{70, 20, 10}, {70, 90, 100}, {0, 1, 2}},
      {{80, 20}, {80, 100}, {0, 2}},
      {{35}, {100}, {0}},
      {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
      {{50, 31, 14, 5}, {50, 81, 95, 100}, {0, 1, 1, 2}},
  };
  for (const Caso& c : casos) {
    std::vector<Currency> v;
    for (int x : c.valores) v.push_back(Currency(x));
    const auto r = ClassificarAbc(v);
    ASSERT_EQ(r.size(), c.valores.size());
    for (size_t i = 0; i < r.size(); ++i) {
      EXPECT_EQ(r[i].pAcumulado, Currency(c.acumulados[i])) << c.valores.size() << " " << i;
      EXPECT_EQ(r[i].tipo, c.classes[i]) << c.valores.size() << " " << i;
    }
  }
  // Shares kept to four decimals: 1/3 is 33,3333.
  const auto terco = ClassificarAbc({Currency(1), Currency(1), Currency(1)});
  EXPECT_EQ(terco[0].pSimples, Currency::FromString(QStringLiteral("33,3333")));
  EXPECT_EQ(terco[2].pAcumulado, Currency::FromString(QStringLiteral("99,9999")));
  EXPECT_EQ(AnalisesVendas::CorAbc(0), QColor(QStringLiteral("#80FF80")));
  EXPECT_EQ(AnalisesVendas::CorAbc(1), QColor(QStringLiteral("#FFFF80")));
  EXPECT_EQ(AnalisesVendas::CorAbc(2), QColor(QStringLiteral("#FF8080")));
}

QString Linhas(const TDadosRelatorio& d) {
  QStringList r;
  for (int i = 0; i < d.Count(); ++i) {
    QStringList l;
    for (const char* c : {"ID", "Nome", "Grupo", "Qtde", "Total", "Custo", "Lucro", "pSimples", "pAcumulado", "tipo"})
      l << d.Valor(i, QString::fromLatin1(c)).toString();
    r << l.join(u' ');
  }
  return r.join(u'\n');
}

using CurvaAbcVendaBanco = vendasanalise::BancoVendasAnalise;

TEST_F(CurvaAbcVendaBanco, FinishedSalesOfThePeriodRankedAndClassed) {
  AnalisesVendas::TFiltroCurvaAbcVenda f;
  f.Inicio = QDateTime(QDate(2025, 3, 1), QTime(0, 0));
  f.Fim = QDateTime(QDate(2025, 3, 31), QTime(23, 59, 59));
  // 700 + 400 + 200 = 1300 with seller 8's sale; without the open, April and cancelled lines.
  EXPECT_EQ(Linhas(AnalisesVendas::CurvaAbcVenda(connection(), f)).toStdString(),
            "10 CIMENTO BASICO 20 700 400 300 53.8462 53.8462 0\n"
            "11 AREIA BASICO 4 400 200 200 30.7692 84.6154 1\n"
            "12 PISO ACABAMENTO 2 200 20 180 15.3846 100 2");
  f.IdVendedor = 7;
  f.IdGrupo = 1;
  EXPECT_EQ(Linhas(AnalisesVendas::CurvaAbcVenda(connection(), f)).toStdString(),
            "10 CIMENTO BASICO 20 700 400 300 87.5 87.5 1\n"
            "11 AREIA BASICO 1 100 50 50 12.5 100 2");
  // A filter text never reaches the statement as text.
  f.IdVendedor = QStringLiteral("7 OR 1=1");
  EXPECT_EQ(AnalisesVendas::CurvaAbcVenda(connection(), f).Count(), 2);
}

}  // namespace
