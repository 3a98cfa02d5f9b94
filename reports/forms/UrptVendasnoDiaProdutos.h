#pragma once
// UrptVendasnoDiaProdutos: TrptVendasnoDiaProdutos, "Produtos Vendidos por
// Dia" (A4 portrait): the products leaving through the issued outgoing
// fiscal movements of a period, summed per product and day, grouped by day
// with day totals and a grand total; optionally of one seller and one
// product.

#include "reports/forms/base/UControlesRelatorio.h"
#include "reports/forms/base/UrptFiltrado.h"

#include <QtSql/QSqlDatabase>

class QLineEdit;

class TrptVendasnoDiaProdutos : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptVendasnoDiaProdutos(QSqlDatabase conexao, QWidget* parent = nullptr);

  QLineEdit* edtPessoas = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QLineEdit* edtProduto = nullptr;
  QPushButton* BitBtn2 = nullptr;
  TPeriodoEdits Periodo;
  bool gZebrado = false;

  void BitBtn1Click();
  void BitBtn2Click();
  void BtnPrintClick() override;

 private:
  QSqlDatabase fConexao;
};
