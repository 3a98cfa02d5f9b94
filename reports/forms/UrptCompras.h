#pragma once
// UrptCompras: TrptCompras, "Lista de Pedidos de Compras": the purchase
// orders issued in a period (both days included), of one status ("Todos",
// "Aberto", "Finalizado") and optionally of one supplier.  Orders of
// suppliers without a registered city are not listed.  A4 landscape.

#include "reports/URelatoriosCadastro.h"
#include "reports/forms/base/UrptFiltrado.h"

#include <QtSql/QSqlDatabase>

class QDateEdit;
class QLineEdit;
class TRadioGrupo;

class TrptCompras : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptCompras(QSqlDatabase conexao, QWidget* parent = nullptr);

  QLineEdit* edtFornecedor = nullptr;
  QPushButton* BitBtn3 = nullptr;
  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  TRadioGrupo* rgStatus = nullptr;
  qint64 idFornecedor = 0;
  bool gZebrado = false;
  // Shows the supplier list; tests replace it.
  std::function<bool(QVariantMap& linha)> EscolherFornecedor;

  void BitBtn3Click();
  void BtnPrintClick() override;

 private:
  QSqlDatabase fConexao;
  TRelatoriosCadastro fRelatorios;
};
