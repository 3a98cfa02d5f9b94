#pragma once
// TfrmRT ("Recursos Terceiros"): attaches a beneficiary - a person who earns
// a percentage of the sale - to an order and computes what he earns.  The
// caller fills the four RT values and ValorVenda, shows the dialog and, on
// OK, copies the RT values back into the sale.  A typed id is looked up at
// once (any person; an id that finds no one clears the beneficiary); the
// list button lists the registered beneficiaries.  "Salvar" computes vRT =
// pRT / 100 x ValorVenda to four decimals and closes with OK, or asks for a
// beneficiary; "Cancelar" and Esc close with Cancel.

#include "voza/base/Currency.h"

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

class QLineEdit;
class QPushButton;

class TfrmRT : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmRT(QSqlDatabase conector, QWidget* parent = nullptr);

  int IdPessoaRT = 0;
  QString NomeRT;
  Currency pRT;
  Currency vRT;
  Currency ValorVenda;

  QLineEdit* edtID;
  QLineEdit* EdtNome;
  QPushButton* btnBeneficiario;
  QPushButton* BtnOk;
  QPushButton* BtnCancel;

  void FormShow();
  void btnBeneficiarioClick();
  void BuscarBeneficiario(const QString& id);
  void BtnOkClick();

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QSqlDatabase fConector;
};
