#pragma once
// UrptValorPorTipoPg: TrptValorPorTipoPg, "Valor por forma de pagamento"
// (A4 landscape): for every payment type what the finished sales of the
// period produced in receivable accounts - cash sales, entries and
// instalments of instalment sales - beside what was received and what is
// still open in the period; the summary explains and totals the columns.

#include "reports/UAnalisesVendas.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "reports/forms/base/UrptFiltrado.h"

#include <QtSql/QSqlDatabase>

class TrptValorPorTipoPg : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptValorPorTipoPg(QSqlDatabase conexao, QWidget* parent = nullptr);

  TPeriodoEdits Periodo;
  void BtnPrintClick() override;

  // The report's running totals, reset at every start.
  AnalisesVendas::TTotaisTipoPg Totais;
  bool gZebrado = false;

 private:
  QSqlDatabase fConexao;
};
