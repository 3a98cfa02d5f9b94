#include "dfe/mdfe/pmdfeLista.h"

#include <QtCore/QString>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct TItemListaTeste {
  QString Nome;
  bool operator==(const TItemListaTeste&) const = default;
};
using TListaTeste = pmdfeMDFe::TColecao<TItemListaTeste>;

TEST(ListaMDFe, EntradasFicamNoLugarTrocasEComparacao) {
  TListaTeste l;
  EXPECT_EQ(l.Count(), 0);
  EXPECT_THROW(l.Items(0), std::out_of_range);  // position 0 of an empty list
  EXPECT_THROW(l.Items(-1), std::out_of_range);
  TItemListaTeste& primeiro = l.New();
  primeiro.Nome = QStringLiteral("a");
  for (int i = 1; i < 40; ++i) l.Add().Nome = QString::number(i);
  // Every entry is where it was while others were added.
  EXPECT_EQ(&l[0], &primeiro);
  EXPECT_EQ(l.Count(), 40);
  EXPECT_EQ(l.GetItem(39).Nome, QStringLiteral("39"));
  EXPECT_THROW(l.Items(40), std::out_of_range);

  // SetItem puts an entry in place of the first and of a later one; a null one changes nothing.
  auto novo = std::make_unique<TItemListaTeste>();
  novo->Nome = QStringLiteral("x");
  l.SetItem(0, std::move(novo));
  l.SetItem(5, std::make_unique<TItemListaTeste>(TItemListaTeste{QStringLiteral("y")}));
  l.SetItem(1, nullptr);
  EXPECT_EQ(l[0].Nome, QStringLiteral("x"));
  EXPECT_EQ(l[1].Nome, QStringLiteral("1"));
  EXPECT_EQ(l[5].Nome, QStringLiteral("y"));
  EXPECT_THROW(l.SetItem(40, std::make_unique<TItemListaTeste>()), std::out_of_range);

  TListaTeste outra;
  outra.New().Nome = QStringLiteral("x");
  for (int i = 1; i < 40; ++i) outra.New().Nome = i == 5 ? QStringLiteral("y") : QString::number(i);
  EXPECT_TRUE(l == outra);
  outra[39].Nome = QStringLiteral("z");
  EXPECT_FALSE(l == outra);

  l.Clear();
  EXPECT_EQ(l.Count(), 0);
  l.New().Nome = QStringLiteral("de novo");
  EXPECT_EQ(l.Count(), 1);
  EXPECT_EQ(l[0].Nome, QStringLiteral("de novo"));
  EXPECT_FALSE(l == outra);
}

}  // namespace
