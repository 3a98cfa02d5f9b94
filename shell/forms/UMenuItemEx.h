#pragma once
// TMenuItemEx: a menu entry built in code.  A top-level entry holds a menu
// of sub-entries; a sub-entry runs its action (a shared QAction, the
// program's TAction) and is enabled or disabled with it.

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtGui/QAction>

class QMenu;

class TMenuItemEx : public QAction {
 public:
  // caption "-" without an action is a separator; with an action the entry
  // takes the action's caption, as a linked menu item does.
  TMenuItemEx(QObject* AOwner, const QString& cap, QAction* act);

  // When add: a new entry owned by AOwner under this one, else null.
  TMenuItemEx* AddItem(QObject* AOwner, const QString& cap, QAction* act, bool add);
  // Caption from the action, or a separator without one.
  TMenuItemEx* AddItem(QObject* AOwner, QAction* act, bool add);
  TMenuItemEx* AddItem(QObject* AOwner, const QString& cap, bool add);

  QAction* Acao() const { return fAcao; }
  QList<TMenuItemEx*> Itens() const;
  // The caption as written (with its "&").
  QString Caption() const { return text(); }

  // One line per sub-entry: this caption without "&", ":>  ", the sub-entry's
  // caption, padded on the right with blanks to tamanho characters.
  QStringList ToString(int tamanho) const;

 private:
  QMenu* Submenu();
  QPointer<QAction> fAcao;
  QList<QPointer<TMenuItemEx>> fItens;
  QMenu* fMenu = nullptr;
};
