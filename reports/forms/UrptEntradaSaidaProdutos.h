#pragma once
// UrptEntradaSaidaProdutos: TrptEntradaSaidaProdutos, "Entrada e Saída de
// Produtos": per product its balance at the start of the period, what
// entered and left in it (compositions consumed count as exits) and the
// final balance, grouped by product group; optionally one location and
// one kind of document.  With "Avarias" the "Entradas" column is blank.
// A4 landscape.  Database errors are not wrapped.

#include "reports/URelatoriosEstoque.h"
#include "reports/forms/base/UrptFiltrado.h"

#include <QtSql/QSqlDatabase>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QTimeEdit;
class TRadioGrupo;

class TrptEntradaSaidaProdutos : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptEntradaSaidaProdutos(QSqlDatabase conexao, QWidget* parent = nullptr);

  QComboBox* cbEstoque = nullptr;
  QLineEdit* edtGrupoProdutos = nullptr;
  QPushButton* btnGrupoProdutos = nullptr;
  QLineEdit* edtProdutos = nullptr;
  QPushButton* btnProdutos = nullptr;
  QDateEdit* dpInicio = nullptr;
  QTimeEdit* tpInicio = nullptr;
  QDateEdit* dpFim = nullptr;
  QTimeEdit* tpFim = nullptr;
  TRadioGrupo* rgStatus = nullptr;
  TRadioGrupo* rgTipo = nullptr;

  void btnGrupoProdutosClick();
  void btnProdutosClick();
  void BtnPrintClick() override;

 private:
  QSqlDatabase fConexao;
  TRelatoriosEstoque fRelatorios;
};
