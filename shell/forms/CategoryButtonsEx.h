#pragma once
// TCategoryButtonsEx: the side button bar built in code, one category after
// the other.

#include "shell/forms/UTButtonCategory.h"

#include <QtWidgets/QWidget>

class QVBoxLayout;

// A colour as the program stores it (0x00BBGGRR).
QColor CorDoSistema(int cor);
// clSkyBlue, the colour of the main form's categories.
constexpr int clSkyBlue = 0xF0CAA6;

class TCategoryButtonsEx : public QWidget {
 public:
  explicit TCategoryButtonsEx(QWidget* parent = nullptr);

  // When add: a new category; a cor above 0 becomes its colour (no gradient).
  TButtonCategoryEx* AddCategoria(const QString& cap, int cor, bool add);
  TButtonCategoryEx* AddCategoria(const QString& cap, bool add);
  QList<TButtonCategoryEx*> Categorias() const;

 private:
  QVBoxLayout* fLayout;
  QList<QPointer<TButtonCategoryEx>> fCategorias;
};
