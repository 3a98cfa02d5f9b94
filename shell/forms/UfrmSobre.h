#pragma once
// TfrmSobre: the about window: the picture, the product name and the
// version running; "Versões" opens the release notes.

#include <QtWidgets/QDialog>

class QLabel;
class QPushButton;

class TfrmSobre : public QDialog {
 public:
  explicit TfrmSobre(QWidget* parent = nullptr);

  QLabel* lbVersao;
  QPushButton* BitBtn1;
  QPushButton* BtnOk;

  // Opens the release notes modally and frees them.
  void BitBtn1Click();
};
