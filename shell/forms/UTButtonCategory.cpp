/*
 * Builds a vertical panel with a bold caption label on top and tool buttons stacked beneath it.
 * The constructor sets up the label and layout that the other methods rely on, and the buttons are
 * child widgets of the panel, so Qt deletes them with it. The list keeps only guarded pointers.
 */
#include "shell/forms/UTButtonCategory.h"

#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

TButtonCategoryEx::TButtonCategoryEx(const QString& caption, QWidget* parent)
    : QWidget(parent), fTitulo(new QLabel(caption, this)), fLayout(new QVBoxLayout(this)) {
  QFont f = fTitulo->font();
  f.setBold(true);
  fTitulo->setFont(f);
  fLayout->setContentsMargins(2, 2, 2, 2);
  fLayout->setSpacing(2);
  fLayout->addWidget(fTitulo);
}

QString TButtonCategoryEx::Caption() const { return fTitulo->text(); }

void TButtonCategoryEx::SetColor(const QColor& cor) {
  fCor = cor;
  setAutoFillBackground(cor.isValid());
  QPalette p = palette();
  if (cor.isValid()) p.setColor(QPalette::Window, cor);
  setPalette(p);
}

TButtonItem* TButtonCategoryEx::AddItem(const QString& Cap, QAction* act, bool add) {
  if (!add) return nullptr;
  auto* b = new TButtonItem(this);
  b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  if (act) b->setDefaultAction(act);
  // Set after setDefaultAction, which copies the action's own tooltip to the button; in the
  // reverse order Cap would be lost.
  b->setToolTip(Cap);
  fLayout->addWidget(b);
  fItems.append(b);
  return b;
}

TButtonItem* TButtonCategoryEx::AddItem(QAction* act, bool add) {
  return AddItem(act ? act->text() : QString(), act, add);
}

QList<TButtonItem*> TButtonCategoryEx::Items() const {
  QList<TButtonItem*> r;
  for (const auto& b : fItems)
    if (b) r.append(b.data());
  return r;
}
