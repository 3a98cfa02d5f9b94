#pragma once
// TfrmVisualizarCaixa ("Visualizar Caixa"): the read-only window in which
// the till control shows the movement report of a shift, in a fixed-width
// font so that the report's columns stay aligned.  "Sair" (and Esc) close it.

#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

class QPlainTextEdit;
class QPushButton;

class TfrmVisualizarCaixa : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmVisualizarCaixa(QWidget* parent = nullptr);

  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* BtnOk = nullptr;

  // The report's lines into the memo.
  void SetLinhas(const QStringList& linhas);
  // Shows the lines modally over the active window, then frees the window.
  static void Exibir(const QStringList& linhas);
};
