#include "shell/forms/ComboBoxEx2.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QEnterEvent>
#include <gtest/gtest.h>

namespace {

TEST(ComboBoxEx2, CodeAndTextOfTheCurrentItem) {
  TComboBoxEx2 c;
  c.addItems({QStringLiteral("[12] Caixa"), QStringLiteral("Sem Nat. Op."), QStringLiteral("Venda [5] balcão"),
              QStringLiteral("-Nenhum")});
  struct Caso {
    int indice;
    QVariant codigo;
    QString texto;
  };
  const Caso casos[] = {
      {0, QStringLiteral("12"), QStringLiteral("Caixa")},
      {1, -1, QStringLiteral("Sem Nat. Op.")},
      {2, QStringLiteral("5"), QStringLiteral("Venda  balcão")},
      {3, -1, QStringLiteral("Nenhum")},
  };
  for (const Caso& k : casos) {
    c.setCurrentIndex(k.indice);
    EXPECT_EQ(c.GetCode(), k.codigo) << k.indice;
    EXPECT_EQ(c.GetCode().typeId(), k.codigo.typeId()) << k.indice;
    EXPECT_EQ(c.GetText(), k.texto) << k.indice;
  }
}

TEST(ComboBoxEx2, SetIndexByCode) {
  TComboBoxEx2 c;
  c.addItems({QStringLiteral("[0] Varejo"), QStringLiteral("[1] Atacado"), QStringLiteral("Sem código"),
              QStringLiteral("[10] Outro")});
  c.SetIndexByCode(1, 3);
  EXPECT_EQ(c.currentIndex(), 1);
  c.SetIndexByCode(QStringLiteral("10"), 0);
  EXPECT_EQ(c.currentIndex(), 3);
  c.SetIndexByCode(QStringLiteral("7"), 1);  // no item has it
  EXPECT_EQ(c.currentIndex(), 1);
  c.SetIndexByCode(QVariant::fromValue(nullptr), 0);  // Null does not convert
  EXPECT_EQ(c.currentIndex(), 0);
  c.SetIndexByCode(QVariant(), 0);  // unassigned: the first item without a code
  EXPECT_EQ(c.currentIndex(), 2);
}

TEST(ComboBoxEx2, HoveringKeepsTheFocusFromOpeningTheListAgain) {
  TComboBoxEx2 c;
  EXPECT_TRUE(c.AutoDrop());
  QEnterEvent entra(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QCoreApplication::sendEvent(&c, &entra);
  EXPECT_FALSE(c.AutoDrop());
  QEvent sai(QEvent::Leave);
  QCoreApplication::sendEvent(&c, &sai);
  EXPECT_TRUE(c.AutoDrop());
}

}  // namespace
