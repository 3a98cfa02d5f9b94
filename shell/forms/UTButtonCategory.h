#pragma once
// TButtonCategoryEx: one category of the side button bar: a caption and its
// buttons, each with a hint and, when given, the action it runs.

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>

class QLabel;
class QVBoxLayout;

using TButtonItem = QToolButton;

class TButtonCategoryEx : public QWidget {
 public:
  TButtonCategoryEx(const QString& caption, QWidget* parent = nullptr);

  QString Caption() const;
  // The category's colour; an invalid colour: the bar's own.  The gradient
  // colour clNone: no gradient.
  void SetColor(const QColor& cor);
  QColor Color() const { return fCor; }

  // When add: a new button with the hint Cap and the action act (when
  // given), else null.
  TButtonItem* AddItem(const QString& Cap, QAction* act, bool add);
  TButtonItem* AddItem(QAction* act, bool add);  // the hint is the action's caption
  QList<TButtonItem*> Items() const;

 private:
  QLabel* fTitulo;
  QVBoxLayout* fLayout;
  QColor fCor;
  QList<QPointer<TButtonItem>> fItems;
};
