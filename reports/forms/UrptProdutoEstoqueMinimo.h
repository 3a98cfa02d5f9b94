#pragma once
// UrptProdutoEstoqueMinimo: TrptProdutoEstoqueMinimo, "Produtos à baixo do
// Estoque Mínimo": the active products whose stored stock is below their
// minimum, grouped by supplier ("SEM FORNECEDOR" for none), with the
// quantity and purchase value needed to reach the minimum, counts and
// totals per supplier and overall.  A4 portrait, no filter line.

#include "reports/URelatoriosEstoque.h"
#include "reports/forms/base/UrptFiltrado.h"

#include <QtSql/QSqlDatabase>

class QLineEdit;

class TrptProdutoEstoqueMinimo : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptProdutoEstoqueMinimo(QSqlDatabase conexao, QWidget* parent = nullptr);

  QLineEdit* edtFornecedor = nullptr;
  QPushButton* BitBtn1 = nullptr;
  qint64 IdFornecedor = 0;
  bool gZebrado = false;

  void BitBtn1Click();
  void BtnPrintClick() override;

 private:
  QSqlDatabase fConexao;
  TRelatoriosEstoque fRelatorios;
};
