#pragma once
// UrptEstoque: TrptEstoque, "Posição do Estoque": every product with its
// unit, minimum stock, computed stock (in a location when one is chosen),
// sale price (of the chosen price table when the product has one) and
// stock value, grouped by product group with "Total por Grupo" and
// "Total Geral".  A4 landscape.  Database errors are not wrapped.

#include "reports/URelatoriosEstoque.h"
#include "reports/forms/base/UrptFiltrado.h"

#include <QtSql/QSqlDatabase>

class QComboBox;
class QLineEdit;
class TRadioGrupo;

class TrptEstoque : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptEstoque(QSqlDatabase conexao, QWidget* parent = nullptr);

  QComboBox* ComboGrupo = nullptr;
  QLineEdit* edtMarca = nullptr;
  QPushButton* btnVendedor = nullptr;
  QComboBox* cbEstoque = nullptr;
  QComboBox* cbTabelaPrecos = nullptr;
  TRadioGrupo* rgStatus = nullptr;
  bool gZebrado = false;

  void MontaBomboGrupo();
  void btnVendedorClick();
  void BtnPrintClick() override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QSqlDatabase fConexao;
  TRelatoriosEstoque fRelatorios;
};
