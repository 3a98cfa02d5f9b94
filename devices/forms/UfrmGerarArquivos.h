#pragma once
// UfrmGerarArquivos: "Gerar arquivos de carga", the modal form that writes
// the product table of the shop's Toledo scales ("CADASTRO.TXT") into the
// folder kept in the settings (InfoGeral / PastaCargaBalancas).

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

// The folder dialog of the form: true with the chosen folder.  Default: the
// platform's folder dialog; tests put a stand-in.
std::function<bool(QWidget* pai, const QString& titulo, QString& pasta)>& SelecionarPastaCarga();

class TfrmGerarArquivos : public QDialog {
 public:
  explicit TfrmGerarArquivos(QSqlDatabase AConexao, QWidget* AParent = nullptr);

  // The stored folder into the box, "Produtos" checked.
  void FormShow();
  // "...": a folder chosen is shown with a trailing separator and stored at once.
  void Button1Click();
  // "Gravar".
  void btnImprimirClick();

  QListWidget* clbArquivos = nullptr;
  QRadioButton* rbToledo = nullptr;
  QLineEdit* edtPasta = nullptr;
  QToolButton* Button1 = nullptr;
  QPushButton* btnImprimir = nullptr;
  QPushButton* BtnSair = nullptr;

 protected:
  void showEvent(QShowEvent* AEvento) override;

 private:
  QSqlDatabase fConexao;
};
