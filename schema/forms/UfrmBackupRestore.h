#pragma once
// The backup window (modal, from the menu and at closing time) and the
// restore window (a child of the main window).  Both take the connection of
// the data module; the restore window frees itself when closed.

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

#include <memory>

class QLabel;
class QPushButton;
class TRestore;

// Installs the program's file dialogs for backup and restore, unless others
// (a test's, say) are installed already.
void InstalarDialogosArquivo();

class TfrmBackup : public QDialog {
 public:
  explicit TfrmBackup(QSqlDatabase conect, QWidget* parent = nullptr);

  QLabel* Lbd = nullptr;
  QLabel* LqtdeTabs = nullptr;
  QLabel* LqtdeRegs = nullptr;
  QLabel* LdtBkp = nullptr;
  QLabel* lStatus = nullptr;
  QPushButton* btnBackup = nullptr;
  QPushButton* btnSair = nullptr;

  // The text beside "Status:".
  void Status(const QString& texto);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void btnBackupClick();

  QSqlDatabase FConect;
};

class TfrmRestore : public QWidget {
 public:
  explicit TfrmRestore(QSqlDatabase conect, QWidget* parent = nullptr);
  ~TfrmRestore() override;

  QLabel* Lbd = nullptr;
  QLabel* LdtBkp = nullptr;
  QLabel* labelArquivo = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* btnRestore = nullptr;
  QPushButton* btnSair = nullptr;

  TRestore* Restore() const { return restore.get(); }

 private:
  void BitBtn1Click();
  void btnRestoreClick();

  std::unique_ptr<TRestore> restore;
};
