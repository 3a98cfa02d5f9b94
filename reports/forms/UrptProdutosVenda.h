#pragma once
// UrptProdutosVenda: TrptProdutosVenda, "Relatórios de Vendas por Produto"
// (A4 portrait): one line per product and sale of the finished, issued
// sales of a period - date, sale, invoiced or not, invoice number, customer,
// quantity and value - optionally of one product and one customer
// classification, optionally grouped by classification and by product with
// their subtotals; the column heads print under each product group.

#include "reports/forms/base/UControlesRelatorio.h"
#include "reports/forms/base/UrptFiltrado.h"

#include <QtSql/QSqlDatabase>

class QCheckBox;
class QComboBox;
class QLineEdit;

class TrptProdutosVenda : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptProdutosVenda(QSqlDatabase conexao, QWidget* parent = nullptr);

  TPeriodoEdits Periodo;
  QLineEdit* edtProduto = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QComboBox* cbClassificacao = nullptr;
  QCheckBox* cbClassifi = nullptr;
  QCheckBox* cbProdutos = nullptr;
  bool gZebrado = false;

  void BitBtn1Click();
  void BtnPrintClick() override;

 private:
  QSqlDatabase fConexao;
  qlonglong fProduto = 0;  // the chosen product
};
