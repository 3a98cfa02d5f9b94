/*
 * Checks the parsing of code and label, the lookup by code and the moments when the list may open.
 * Focus and hover are simulated by sending events straight to the box, so its handlers run with a
 * chosen reason and without a real mouse or keyboard.
 */
#include "shell/forms/ComboBoxEx2.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QEnterEvent>
#include <QtGui/QFocusEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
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
    // The type counts too: no code is the integer -1, while a code is text even when it is all
    // digits.
    EXPECT_EQ(c.GetCode().typeId(), k.codigo.typeId()) << k.indice;
    EXPECT_EQ(c.GetText(), k.texto) << k.indice;
  }
}

TEST(ComboBoxEx2, SetIndexByCode) {
  TComboBoxEx2 c;
  c.addItems({QStringLiteral("[0] Varejo"), QStringLiteral("[1] Atacado"), QStringLiteral("Sem código"),
              QStringLiteral("[10] Outro")});
  // The integer 1 is compared as the text "1"; the default 3 differs from the right answer, so a
  // failed lookup would show.
  c.SetIndexByCode(1, 3);
  EXPECT_EQ(c.currentIndex(), 1);
  // Codes match whole: "[1] Atacado" stands earlier in the list and must not be taken for "10".
  c.SetIndexByCode(QStringLiteral("10"), 0);
  EXPECT_EQ(c.currentIndex(), 3);
  c.SetIndexByCode(QStringLiteral("7"), 1);  // no item has it
  EXPECT_EQ(c.currentIndex(), 1);
  c.SetIndexByCode(QVariant::fromValue(nullptr), 0);  // Null does not convert
  EXPECT_EQ(c.currentIndex(), 0);
  c.SetIndexByCode(QVariant(), 0);  // unassigned: the first item without a code
  EXPECT_EQ(c.currentIndex(), 2);
}

TEST(ComboBoxEx2, TheListOpensOnlyWhenAskedOrWhenTabbedIntoOnScreen) {
  QWidget janela;
  auto* antes = new QLineEdit(&janela);
  auto* c = new TComboBoxEx2(&janela);
  c->addItems({"[1] UM", "[2] DOIS"});
  auto* l = new QHBoxLayout(&janela);
  l->addWidget(antes);
  l->addWidget(c);
  EXPECT_FALSE(c->AutoDrop());
  janela.show();
  auto aberta = [c] { return c->view()->isVisible(); };
  struct Caso {
    bool autoDrop;
    Qt::FocusReason motivo;
    bool abre;
  };
  for (const Caso& k : {Caso{false, Qt::TabFocusReason, false}, Caso{true, Qt::OtherFocusReason, false},
                        Caso{true, Qt::MouseFocusReason, false}, Caso{true, Qt::TabFocusReason, true}}) {
    SCOPED_TRACE(int(k.motivo));
    c->SetAutoDrop(k.autoDrop);
    QFocusEvent entra(QEvent::FocusIn, k.motivo);
    QCoreApplication::sendEvent(c, &entra);
    EXPECT_EQ(aberta(), k.abre);
    // The next case must start with the list closed, or its check would see the one opened here.
    c->hidePopup();
  }
  // A control not on screen never opens a list.
  c->hide();
  // AutoDrop is still true from the last case, so only the visibility test in focusInEvent keeps
  // the list shut.
  QFocusEvent foco(QEvent::FocusIn, Qt::TabFocusReason);
  QCoreApplication::sendEvent(c, &foco);
  EXPECT_FALSE(aberta());
}

TEST(ComboBoxEx2, HoveringKeepsTheFocusFromOpeningTheListAgain) {
  TComboBoxEx2 c;
  c.SetAutoDrop(true);
  EXPECT_TRUE(c.AutoDrop());
  QEnterEvent entra(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QCoreApplication::sendEvent(&c, &entra);
  EXPECT_FALSE(c.AutoDrop());
  QEvent sai(QEvent::Leave);
  QCoreApplication::sendEvent(&c, &sai);
  EXPECT_TRUE(c.AutoDrop());
}

}  // namespace
