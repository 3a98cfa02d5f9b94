#pragma once
// TMainMenuEx: the main menu built in code, with the access rights applied
// to it as one line per sub-entry ("-1" enabled, anything else disabled).

#include "shell/forms/UMenuItemEx.h"

#include <QtWidgets/QMenuBar>

class TMainMenuEx : public QMenuBar {
 public:
  explicit TMainMenuEx(QWidget* parent = nullptr);

  // When add: a new top-level entry, else null.
  TMenuItemEx* AddItem(const QString& cap, QAction* act, bool add);
  TMenuItemEx* AddItem(QAction* act, bool add);  // the action must be given
  TMenuItemEx* AddItem(const QString& cap, bool add);

  QList<TMenuItemEx*> Itens() const;

  // Walks the top-level entries and their sub-entries in order, one line of
  // the list each.  A list shorter than the menu shows "Houve Alteração nos
  // Menus, Ajuste na Ficha de Grupos!" and enables everything.
  void EnableMenus(const QStringList& list);
  // Everything off (or on); the sub-entries of "&MENU FISCAL" stay on.
  void DisableAll();
  void EnableAll();

  // The lines of every top-level entry, padded to its longest caption.
  QStringList ToString() const;

 private:
  void Todos(const QString& valor);
  QList<QPointer<TMenuItemEx>> fItens;
};
