#pragma once
// UBalancaVOZaQt: the scale singleton's weight box and state label bound to
// a QLineEdit and a QLabel.  A binding outlives its widget safely: once the
// widget is gone the calls do nothing.

#include "devices/UBalancaVOZa.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

class TEditBalancaQt : public IEditBalanca {
 public:
  explicit TEditBalancaQt(QLineEdit* AEdit) : fEdit(AEdit) {}
  void SetText(const QString& ATexto) override {
    if (fEdit) fEdit->setText(ATexto);
  }

 private:
  QPointer<QLineEdit> fEdit;
};

class TLabelBalancaQt : public ILabelBalanca {
 public:
  explicit TLabelBalancaQt(QLabel* ALabel) : fLabel(ALabel) {}
  void SetVisible(bool AVisivel) override {
    if (fLabel) fLabel->setVisible(AVisivel);
  }
  void SetCaption(const QString& ATexto) override {
    if (fLabel) fLabel->setText(ATexto);
  }

 private:
  QPointer<QLabel> fLabel;
};
