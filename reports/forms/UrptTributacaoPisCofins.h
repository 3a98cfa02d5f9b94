#pragma once
// UrptTributacaoPisCofins: TrptTributacaoPisCofins, "Relatório de
// tributação PIS/COFINS": per product, the quantity and value of the items
// of one direction carrying one chosen PIS code in a date range, striped,
// with the grand total.  Changing the direction refills the code list and
// leaves no code chosen; printing then asks for one.

#include "reports/forms/base/UControlesRelatorio.h"
#include "reports/forms/base/UrptFiltrado.h"

#include <QtSql/QSqlDatabase>

class QComboBox;
class QDateEdit;

class TrptTributacaoPisCofins : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptTributacaoPisCofins(QSqlDatabase conexao, QWidget* parent = nullptr);
  QComboBox* cbMovimentacao = nullptr;
  QComboBox* cbCST = nullptr;
  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  bool gZebrado = false;
  void Filtrar();
  void BtnPrintClick() override;

 private:
  QSqlDatabase fConexao;
};
