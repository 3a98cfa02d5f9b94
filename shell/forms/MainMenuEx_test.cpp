/*
 * Checks the menu bar's access rights and text listing, the category button bar and the striped
 * grid. The menu tests share a fixture that builds two top-level entries over real actions, so
 * they can check both the menu items and the actions behind them. The other two tests build their
 * own widgets.
 */
#include "shell/forms/CategoryButtonsEx.h"
#include "shell/forms/DBGridEx.h"
#include "shell/forms/MainMenuEx.h"
#include "testsupport/DialogHook.h"

#include <QtGui/QStandardItemModel>
#include <gtest/gtest.h>

namespace {

class MenuTest : public ::testing::Test {
 protected:
  // Three sub-entries go under the first menu, the separator included, and one under the second: a
  // full rights list has four lines, the fourth being for leituraX.
  void SetUp() override {
    cad = menu.AddItem(QStringLiteral("&Cadastros"), true);
    cad->AddItem(&menu, &clientes, true);
    cad->AddItem(&menu, &produtos, true);
    cad->AddItem(&menu, QStringLiteral("-"), true);
    ASSERT_EQ(menu.AddItem(QStringLiteral("Oculto"), false), nullptr);
    fiscal = menu.AddItem(QStringLiteral("&MENU FISCAL"), true);
    fiscal->AddItem(&menu, &leituraX, true);
  }
  // The actions are declared before the menu, so they are destroyed after it.
  QAction clientes{QStringLiteral("Clientes")};
  QAction produtos{QStringLiteral("Produtos")};
  QAction leituraX{QStringLiteral("Leitura X")};
  TMainMenuEx menu;
  TMenuItemEx* cad = nullptr;
  TMenuItemEx* fiscal = nullptr;
};

TEST_F(MenuTest, DisableAllSparesTheFiscalMenu) {
  menu.DisableAll();
  for (TMenuItemEx* i : cad->Itens()) EXPECT_FALSE(i->isEnabled()) << i->text().toStdString();
  EXPECT_FALSE(clientes.isEnabled());
  EXPECT_TRUE(fiscal->Itens().at(0)->isEnabled());
  EXPECT_TRUE(leituraX.isEnabled());
  menu.EnableAll();
  EXPECT_TRUE(clientes.isEnabled());
}

TEST_F(MenuTest, EnableMenusTakesOneLinePerSubItemAndAShortListEnablesAll) {
  testsupport::DialogHook hook;
  // The fourth line switches leituraX off: the fiscal exemption belongs to DisableAll and not to
  // EnableMenus.
  menu.EnableMenus({QStringLiteral("-1"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
  EXPECT_TRUE(clientes.isEnabled());
  EXPECT_FALSE(produtos.isEnabled());
  EXPECT_FALSE(leituraX.isEnabled());
  EXPECT_TRUE(hook.texts().isEmpty());

  // Three lines run out at leituraX. By then clientes and produtos have been switched off, so
  // finding them on again shows that the fallback undoes the partial pass.
  menu.EnableMenus({QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
  EXPECT_EQ(hook.texts(), QStringList{QStringLiteral("Houve Alteração nos Menus, Ajuste na Ficha de Grupos!")});
  EXPECT_TRUE(clientes.isEnabled());
  EXPECT_TRUE(produtos.isEnabled());
  EXPECT_TRUE(leituraX.isEnabled());
}

TEST_F(MenuTest, ToStringListsEverySubItemPadded) {
  const QStringList linhas = menu.ToString();
  const QStringList esperado{
      QStringLiteral("Cadastros:>  Clientes"), QStringLiteral("Cadastros:>  Produtos"),
      QStringLiteral("Cadastros:>  -          "), QStringLiteral("MENU FISCAL:>  Leitura X")};
  EXPECT_EQ(linhas.size(), 4);
  // The text is 14 characters long, so a width of 25 adds 11 trailing spaces.
  EXPECT_EQ(cad->ToString(25).at(2), QStringLiteral("Cadastros:>  -").leftJustified(25));
  EXPECT_EQ(linhas.at(0), esperado.at(0));
  EXPECT_EQ(linhas.at(3), esperado.at(3));
  // Items take their action's caption, and run it.
  int rodou = 0;
  QObject::connect(&clientes, &QAction::triggered, [&] { ++rodou; });
  cad->Itens().at(0)->trigger();
  EXPECT_EQ(rodou, 1);
  EXPECT_TRUE(cad->Itens().at(2)->isSeparator());
}

TEST(CategoryButtonsEx, CategoriesAndButtons) {
  TCategoryButtonsEx barra;
  QAction vendas(QStringLiteral("Vendas"));
  TButtonCategoryEx* cat = barra.AddCategoria(QStringLiteral("Movimento"), clSkyBlue, true);
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(cat->Color(), QColor(166, 202, 240));
  EXPECT_FALSE(barra.AddCategoria(QStringLiteral("Nada"), false));
  EXPECT_FALSE(barra.AddCategoria(QStringLiteral("Sem cor"), true)->Color().isValid());
  TButtonItem* b = cat->AddItem(&vendas, true);
  EXPECT_EQ(b->toolTip(), QStringLiteral("Vendas"));
  EXPECT_EQ(b->defaultAction(), &vendas);
  EXPECT_EQ(cat->AddItem(QStringLiteral("Caixa"), nullptr, true)->toolTip(), QStringLiteral("Caixa"));
  EXPECT_EQ(cat->AddItem(QStringLiteral("X"), nullptr, false), nullptr);
  // The button refused with a false flag is not counted, and neither is the refused category
  // below.
  EXPECT_EQ(cat->Items().size(), 2);
  EXPECT_EQ(barra.Categorias().size(), 2);
}

TEST(DBGridEx, ZebraRowsLeaveSelectedCellsAlone) {
  TDBGridEx grid;
  QStandardItemModel modelo(3, 1);
  grid.setModel(&modelo);
  grid.SetCorZebrado(QColor(255, 255, 225));
  auto* d = static_cast<TDBGridExDelegate*>(grid.itemDelegate());
  QStyleOptionViewItem op;
  d->initStyleOption(&op, modelo.index(0, 0));
  EXPECT_EQ(op.backgroundBrush.color(), QColor(255, 255, 225));
  // A fresh option for each row, so that no brush carries over from the row before.
  QStyleOptionViewItem op2;
  d->initStyleOption(&op2, modelo.index(1, 0));
  EXPECT_EQ(op2.backgroundBrush.color(), grid.palette().color(QPalette::Base));
  // Row 2 is even and would be striped like row 0, so an empty brush shows that selection takes
  // precedence.
  QStyleOptionViewItem sel;
  sel.state |= QStyle::State_Selected;
  d->initStyleOption(&sel, modelo.index(2, 0));
  EXPECT_EQ(sel.backgroundBrush.style(), Qt::NoBrush);
}

}  // namespace
