#pragma once
// TrptServicosEmitidosNoDia: "Serviços prestados no dia", the services
// issued in a period: one line per product and day with quantity, unit
// value and subtotal, grouped per day with the day's total and a grand
// total.  The seller (through the service's sale) and the product narrow
// it; every value reaches the server bound.

#include "reports/forms/base/UrptFiltrado.h"

#include <QtSql/QSqlDatabase>

class QDateEdit;
class QLineEdit;
class QPushButton;

class TrptServicosEmitidosNoDia : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptServicosEmitidosNoDia(QSqlDatabase conexao, QWidget* parent = nullptr);

  QLineEdit* edtPessoas = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QLineEdit* edtProduto = nullptr;
  QPushButton* BitBtn2 = nullptr;
  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  // The statement as designed, before the filter.
  QStringList FSQLBase;

  void BitBtn1Click();
  void BitBtn2Click();
  Q_INVOKABLE void BtnPrintClick() override;

 private:
  QSqlDatabase fConexao;
  bool gZebrado = false;
};
