#pragma once
// UrptContraCheque: TrptContraCheque, "Contra Cheque": the salary receipt
// ("Recibo de Pagamento de Salário") of one employee or of every employee
// for a reference month: the company, the employee, the month's payables
// of the employee as earnings (at least ten lines, remainders left out),
// the totals and the signature block.  Its filter panel: the employee and
// the month (twelve months from six months back).  A4 portrait; database
// errors are not wrapped.

#include "backoffice/URelatoriosFinanceiros.h"
#include "reports/forms/base/UrptFiltrado.h"

#include <QtSql/QSqlDatabase>

class QComboBox;
class QLineEdit;

class TrptContraCheque : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptContraCheque(QSqlDatabase conexao, QWidget* parent = nullptr);

  QLineEdit* edtPessoas = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QComboBox* cbReferente = nullptr;
  qint64 idPessoa = 0;  // 0: every employee

  TRelatoriosFinanceiros& Relatorios() { return fRelatorios; }
  void FormShow();
  void BitBtn1Click();
  void BtnPrintClick() override;
  // The header texts of the company and the month.
  void QuickRepBeforePrint();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QSqlDatabase fConexao;
  TRelatoriosFinanceiros fRelatorios;
};
