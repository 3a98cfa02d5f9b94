#pragma once
// UrptListasProdutos: the product register lists of Cadastro > Relatórios.
//
// TrptRelacaoSimplesProduto, "Relação Simples de Produtos": every product
// (inactive too) by name, with group, unit and the price of the chosen
// table ("- Padrão": the product's own price), and the count.
// TrptProdutoFornecedor, "Produto por Fornecedor": products grouped by
// supplier, "SEM FORNECEDOR" first; a product with two suppliers is listed
// under each; the lookup's row "[0] Todos" drops the filter.
// TrptPrecosPorProduto, "Preços por Produto" (A4 landscape): each product's
// own price and its price in up to seven checked tables (the first seven
// active ones when none is checked), blank where a table has no price;
// the columns are preco1..preco7 and the names (blanks as "_") only their
// titles.  Without a chosen product the status choice decides.
// TrptComposicao, "Composição": the active products not bought from third
// parties, each with its components block (printed empty with "Qtde" 0
// when it has none) and sums that restart per product.

#include "reports/URelatoriosCadastro.h"
#include "reports/URelatoriosEstoque.h"
#include "reports/forms/base/UrptFiltrado.h"

#include <QtSql/QSqlDatabase>

#include <array>

class QComboBox;
class QLineEdit;
class QListWidgetItem;
class TCheckLista;
class TRadioGrupo;

class TrptRelacaoSimplesProduto : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptRelacaoSimplesProduto(QSqlDatabase conexao, QWidget* parent = nullptr);
  QComboBox* cbGrupoProdutos = nullptr;
  QComboBox* cbTabelaPrecos = nullptr;
  bool gZebrado = false;
  void BtnPrintClick() override;

 private:
  TRelatoriosCadastro fRelatorios;
};

class TrptProdutoFornecedor : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptProdutoFornecedor(QSqlDatabase conexao, QWidget* parent = nullptr);
  QLineEdit* edtFornecedor = nullptr;
  QPushButton* BitBtn1 = nullptr;
  bool gZebrado = false;
  void BitBtn1Click();
  void BtnPrintClick() override;

 private:
  QSqlDatabase fConexao;
  TRelatoriosCadastro fRelatorios;
};

class TrptPrecosPorProduto : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptPrecosPorProduto(QSqlDatabase conexao, QWidget* parent = nullptr);
  QLineEdit* edtProdutos = nullptr;
  QPushButton* btnProdutos = nullptr;
  QComboBox* cbGrupoProduto = nullptr;
  TRadioGrupo* rgStatus = nullptr;
  TCheckLista* clbTabelaPrecos = nullptr;
  std::array<TElemento*, 7> aQRL{};
  std::array<TElemento*, 7> aQRDBT{};
  void btnProdutosClick();
  void clbTabelaPrecosClickCheck(QListWidgetItem* item);
  // The columns of the tables (at most seven): titles and preco1..preco7.
  void MostrarTabelas(const std::vector<TLocalRelatorio>& tabelas);
  void BtnPrintClick() override;

 private:
  QSqlDatabase fConexao;
  TRelatoriosCadastro fRelatorios;
};

class TrptComposicao : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptComposicao(QSqlDatabase conexao, QWidget* parent = nullptr);
  QComboBox* cbGrupo = nullptr;
  QLineEdit* edtProduto = nullptr;
  QPushButton* BitBtn2 = nullptr;
  bool gZebrado = false;
  TSubDetalhe* QRSubDetail1 = nullptr;
  void cbGrupoChange();
  void BitBtn2Click();
  void BtnPrintClick() override;

 private:
  QSqlDatabase fConexao;
  TRelatoriosCadastro fRelatorios;
};
