#pragma once
// UrptGanhoPorVenda: TrptGanhoPorVenda, "Ganho por Venda" (A4 landscape):
// item by item what each sale earned - gross value, surcharge, discount,
// real value, cost of goods (CMV), taxes, commission and contribution
// margin (MC), each as a share and an amount - with the report's totals.
// Filtered by period, seller and status ("Aberto", "Finalizado", "Todos");
// a screen that shows one sale sets IdVenda and clicks BtnPrint, and the
// filters are left aside.  The totals restart at every report start.

#include "reports/forms/base/UControlesRelatorio.h"
#include "reports/forms/base/UrptFiltrado.h"
#include "voza/base/Currency.h"

#include <QtSql/QSqlDatabase>

class QComboBox;

class TrptGanhoPorVenda : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptGanhoPorVenda(QSqlDatabase conexao, QWidget* parent = nullptr);

  TPeriodoEdits Periodo;
  QComboBox* cbVendedor = nullptr;
  TRadioGrupo* rgSituacao = nullptr;
  // The sale number (decimal text) when the report is of one sale.
  QString IdVenda;
  Currency ttVenda, ttAcescrimo, ttDesconto, ttVD, ttCMV, ttImpostos, ttComissao, ttMC;
  bool gZebrado = false;

  void BtnPrintClick() override;

 private:
  void MontarRelatorio();
  void DetailBand1BeforePrint(TBanda& b);
  void ChildBand3BeforePrint(TBanda& b);
  QSqlDatabase fConexao;
};
