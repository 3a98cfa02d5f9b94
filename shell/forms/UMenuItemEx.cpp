/*
 * Builds menu entries in code and ties an entry to a shared action: a click on the entry triggers
 * the action, and the action's enabled state is copied to the entry. Sub-entries go into a menu
 * that is made when the first one is added.
 */
#include "shell/forms/UMenuItemEx.h"

#include <QtWidgets/QMenu>

TMenuItemEx::TMenuItemEx(QObject* AOwner, const QString& cap, QAction* act) : QAction(AOwner), fAcao(act) {
  setText(cap);
  if (act) {
    setText(act->text());
    setEnabled(act->isEnabled());
    // The action is the context object, so the link ends with it.
    connect(this, &QAction::triggered, act, [act] { act->trigger(); });
    connect(act, &QAction::enabledChanged, this, &QAction::setEnabled);
  } else if (cap == QLatin1String("-")) {
    setSeparator(true);
  }
}

QMenu* TMenuItemEx::Submenu() {
  if (!fMenu) {
    // The menu has no parent widget, so the entry's destruction must release it.
    fMenu = new QMenu(text());
    connect(this, &QObject::destroyed, fMenu, &QObject::deleteLater);
    setMenu(fMenu);
  }
  return fMenu;
}

TMenuItemEx* TMenuItemEx::AddItem(QObject* AOwner, const QString& cap, QAction* act, bool add) {
  if (!add) return nullptr;
  auto* item = new TMenuItemEx(AOwner ? AOwner : this, cap, act);
  Submenu()->addAction(item);
  fItens.append(item);
  return item;
}

TMenuItemEx* TMenuItemEx::AddItem(QObject* AOwner, QAction* act, bool add) {
  return AddItem(AOwner, act ? act->text() : QStringLiteral("-"), act, add);
}

TMenuItemEx* TMenuItemEx::AddItem(QObject* AOwner, const QString& cap, bool add) {
  return AddItem(AOwner, cap, nullptr, add);
}

QList<TMenuItemEx*> TMenuItemEx::Itens() const {
  QList<TMenuItemEx*> r;
  for (const auto& i : fItens)
    if (i) r.append(i.data());
  return r;
}

QStringList TMenuItemEx::ToString(int tamanho) const {
  QStringList r;
  const QString titulo = QString(text()).remove(QLatin1Char('&'));
  // For "&Vendas", sub-entry "Pedidos" and tamanho 25: "Vendas:>  Pedidos" plus eight blanks.
  for (TMenuItemEx* i : Itens()) r.append((titulo + QStringLiteral(":>  ") + i->text()).leftJustified(tamanho, QLatin1Char(' ')));
  return r;
}
