#pragma once
// TrptReducoesZ ("Reduções Z"): the Z reductions of a period, every printer,
// grouped by printer ("Impressora:" brand and model) with the gross sale of
// each reduction (GT less the initial GT), its cancellations, discounts and
// surcharges and the net sale; "Total do ECF:" closes each printer and
// "Total Geral:" the report.  A reduction without one of the three
// totalizers has no net sale.  The lines are striped, the first one white.

#include "reports/URelatorio.h"
#include "reports/forms/base/UrptFiltrado.h"

#include <QtCore/QDate>
#include <QtSql/QSqlDatabase>

class QDateEdit;
class QLineEdit;

// The rows of the report for the period, bound as parameters.
TDadosRelatorio DadosReducoesZ(QSqlDatabase conexao, const QDate& inicio, const QDate& fim);

class TrptReducoesZ : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptReducoesZ(QSqlDatabase conexao, QWidget* parent = nullptr);

  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  QLineEdit* edtEcfs = nullptr;  // "Todas": the report covers every printer
  bool gZebrado = false;

  void BtnPrintClick() override;

 private:
  QSqlDatabase fConexao;
};
