/*
 * Stacks category widgets from top to bottom and keeps a guarded pointer to each, so a listing
 * leaves out those already destroyed.
 */
#include "shell/forms/CategoryButtonsEx.h"

#include <QtWidgets/QVBoxLayout>

// Red is the low byte: 0xF0CAA6 gives red 166, green 202 and blue 240.
QColor CorDoSistema(int cor) { return QColor(cor & 0xFF, (cor >> 8) & 0xFF, (cor >> 16) & 0xFF); }

TCategoryButtonsEx::TCategoryButtonsEx(QWidget* parent) : QWidget(parent), fLayout(new QVBoxLayout(this)) {
  fLayout->setContentsMargins(0, 0, 0, 0);
  fLayout->setSpacing(4);
  fLayout->addStretch(1);
}

TButtonCategoryEx* TCategoryButtonsEx::AddCategoria(const QString& cap, int cor, bool add) {
  if (!add) return nullptr;
  auto* c = new TButtonCategoryEx(cap, this);
  if (cor > 0) c->SetColor(CorDoSistema(cor));
  // count() includes the stretch, so the first category goes in at 0 and the next at 1.
  fLayout->insertWidget(fLayout->count() - 1, c);  // before the closing stretch
  fCategorias.append(c);
  return c;
}

TButtonCategoryEx* TCategoryButtonsEx::AddCategoria(const QString& cap, bool add) { return AddCategoria(cap, 0, add); }

QList<TButtonCategoryEx*> TCategoryButtonsEx::Categorias() const {
  QList<TButtonCategoryEx*> r;
  for (const auto& c : fCategorias)
    if (c) r.append(c.data());
  return r;
}
