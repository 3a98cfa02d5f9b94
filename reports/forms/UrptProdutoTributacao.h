#pragma once
// UrptProdutoTributacao: TrptProdutosTributacao, "Produtos por Tributação"
// (A4 landscape, title "Produto por Tributação"): the products with their
// ICMS or CSOSN, PIS and COFINS settings, purchase price and the sale price
// of a chosen price table (the product's own without a price there),
// filtered by group, NCM, status and codes, or one chosen product alone
// (every other filter locked until "Limpar").

#include "reports/forms/base/UControlesRelatorio.h"
#include "reports/forms/base/UrptFiltrado.h"

#include <QtSql/QSqlDatabase>

class QComboBox;
class QLineEdit;

class TrptProdutosTributacao : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptProdutosTributacao(QSqlDatabase conexao, QWidget* parent = nullptr);
  QLineEdit* edtProduto = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QComboBox* cbGrupoProduto = nullptr;
  QLineEdit* edNCM = nullptr;
  QPushButton* bitNCM = nullptr;
  QComboBox* cbStatus = nullptr;
  QComboBox* cbICMS = nullptr;
  QComboBox* cbPIS = nullptr;
  QComboBox* cbCOFINS = nullptr;
  QComboBox* cbTabelaPrecos = nullptr;
  QPushButton* Button1 = nullptr;
  void BitBtn1Click();
  void bitNCMClick();
  void Button1Click();
  // The product chosen in the lookup: every other filter locked.
  void EscolherProduto(const QString& id, const QString& produto);
  void BtnPrintClick() override;

 private:
  QSqlDatabase fConexao;
};
