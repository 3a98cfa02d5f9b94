#pragma once
// UrptInventario: TrptInventario, "Inventário do Estoque": the stock each
// product had at a chosen moment (only positive stocks), valued at its
// purchase price, grouped by product group with totals per group and
// overall; movements limited to the checked entry and exit CFOPs and to the
// checked CSTs (CSOSN when the company's CRT is not 3), those of the
// product's register when "Utilizar CST do Cadastro" is checked.
// Line and group values show 3 decimals without thousands separators, the
// grand total with them; values are summed as four-decimal Currency.
// A4 landscape.  Database errors are not wrapped.

#include "reports/URelatoriosEstoque.h"
#include "reports/forms/base/UrptFiltrado.h"
#include "voza/base/Currency.h"

#include <QtSql/QSqlDatabase>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTimeEdit;
class TCheckLista;

class TrptInventario : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptInventario(QSqlDatabase conexao, QWidget* parent = nullptr);

  QComboBox* cbGrupo = nullptr;
  QComboBox* cbStatus = nullptr;
  QLineEdit* edtMarca = nullptr;
  QPushButton* btnVendedor = nullptr;
  QDateEdit* dpFim = nullptr;
  QTimeEdit* tpFim = nullptr;
  TCheckLista* clbCfopEntrada = nullptr;
  TCheckLista* clbCfopSaida = nullptr;
  QLabel* LabelCST = nullptr;
  TCheckLista* clbCST = nullptr;
  QCheckBox* cbUtilizarCSTCadastro = nullptr;

  Currency totalGrupo, totalGeral;
  bool gZebrado = false;

  void btnVendedorClick();
  void BtnPrintClick() override;

 private:
  QDateTime MomentoEscolhido() const;
  QSqlDatabase fConexao;
  TRelatoriosEstoque fRelatorios;
};
