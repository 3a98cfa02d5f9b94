#pragma once
// UrptCurvaAbcVenda: TrptCurvaABCVenda, "Curva ABC da Venda" (A4
// landscape): the products of the finished sales of a period, optionally
// of one seller and one product group, ranked by value sold with their
// share, running share and ABC class as the line's colour (A green, B
// yellow, C red); the summary counts the products and sums quantity,
// value, cost and profit.  The seller chosen stays for the form's life.

#include "reports/forms/base/UrptFiltrado.h"
#include "reports/forms/base/UControlesRelatorio.h"

#include <QtSql/QSqlDatabase>

class QComboBox;
class QLineEdit;

class TrptCurvaABCVenda : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptCurvaABCVenda(QSqlDatabase conexao, QWidget* parent = nullptr);

  TPeriodoEdits Periodo;
  QLineEdit* edtPessoas = nullptr;
  QPushButton* btnVendedor = nullptr;
  QComboBox* cbGrupoProduto = nullptr;

  void btnVendedorClick();
  void BtnPrintClick() override;

 private:
  QSqlDatabase fConexao;
};
