#pragma once
// TfrmVersoes: the release notes, one branch per release with its notes;
// only the newest release is open when the window shows.

#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

class QPushButton;
class QTreeWidget;

struct TNotasVersao {
  QString Versao;  // four dotted parts
  QString Data;    // dd/mm/yyyy
  QStringList Notas;
};

class TfrmVersoes : public QDialog {
 public:
  explicit TfrmVersoes(QWidget* parent = nullptr);

  // Every release in ascending order, with its notes in the order written.
  static const QList<TNotasVersao>& Versoes();

  QTreeWidget* tvVersoes;
  QPushButton* BtnOk;

  // Rebuilds the tree (on every showing).
  void FormShow();

 protected:
  void showEvent(QShowEvent* e) override;
};
