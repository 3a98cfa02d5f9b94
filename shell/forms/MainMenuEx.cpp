/*
 * Builds the menu bar from code and switches its sub-entries on and off from a flat list of
 * strings. Added entries are recorded in order, and that order decides which list line belongs to
 * which sub-entry, so adding or moving one shifts the lines after it. Switching everything at once
 * takes the same path, with a list generated to fit the menu.
 */
#include "shell/forms/MainMenuEx.h"

#include "core/Dialogos.h"

#include <QtWidgets/QMenu>

TMainMenuEx::TMainMenuEx(QWidget* parent) : QMenuBar(parent) {}

TMenuItemEx* TMainMenuEx::AddItem(const QString& cap, QAction* act, bool add) {
  if (!add) return nullptr;
  auto* item = new TMenuItemEx(this, cap, act);
  addAction(item);
  fItens.append(item);
  return item;
}

TMenuItemEx* TMainMenuEx::AddItem(QAction* act, bool add) { return AddItem(act->text(), act, add); }

TMenuItemEx* TMainMenuEx::AddItem(const QString& cap, bool add) { return AddItem(cap, nullptr, add); }

QList<TMenuItemEx*> TMainMenuEx::Itens() const {
  QList<TMenuItemEx*> r;
  // Entries destroyed elsewhere leave a null pointer here and are skipped.
  for (const auto& i : fItens)
    if (i) r.append(i.data());
  return r;
}

void TMainMenuEx::EnableMenus(const QStringList& list) {
  qsizetype linha = 0;
  bool falhou = false;
  for (TMenuItemEx* topo : Itens()) {
    for (TMenuItemEx* sub : topo->Itens()) {
      // Tested before each read, so a list that ends exactly with the last sub-entry passes, and
      // surplus lines are ignored.
      if (linha >= list.size()) {
        falhou = true;
        break;
      }
      const bool ativo = list.at(linha++) == QLatin1String("-1");
      sub->setEnabled(ativo);
      if (sub->Acao()) sub->Acao()->setEnabled(ativo);
    }
    if (falhou) break;
  }
  if (!falhou) return;
  Mensagem(QStringLiteral("Houve Alteração nos Menus, Ajuste na Ficha de Grupos!"), QStringLiteral("Atenção"),
           MB::OK | MB::ICONWARNING);
  // Sub-entries ahead of the shortfall have already been set, so all are switched back on.
  for (TMenuItemEx* topo : Itens())
    for (TMenuItemEx* sub : topo->Itens()) {
      sub->setEnabled(true);
      if (sub->Acao()) sub->Acao()->setEnabled(true);
    }
}

void TMainMenuEx::Todos(const QString& valor) {
  QStringList list;
  for (TMenuItemEx* topo : Itens()) {
    // Compared with its ampersand: changing the caption ends the exemption.
    const bool fiscal = topo->Caption() == QLatin1String("&MENU FISCAL");
    for (int i = 0; i < topo->Itens().size(); ++i) list.append(fiscal ? QStringLiteral("-1") : valor);
  }
  EnableMenus(list);
}

void TMainMenuEx::DisableAll() { Todos(QStringLiteral("0")); }
void TMainMenuEx::EnableAll() { Todos(QStringLiteral("-1")); }

QStringList TMainMenuEx::ToString() const {
  int tamanho = 0;
  for (TMenuItemEx* topo : Itens()) tamanho = std::max(tamanho, static_cast<int>(topo->Caption().size()));
  QStringList r;
  for (TMenuItemEx* topo : Itens()) r += topo->ToString(tamanho);
  return r;
}
