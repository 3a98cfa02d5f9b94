#pragma once
// UrptCustoVeiculo: TrptCustoVeiculo, "Custo por Veículo": the cash-book
// entries of the account that stands for one vehicle in a period, with the
// odometer reading of each, and the distance ("Total KM": highest less
// lowest reading, entries without a reading left out of it), the total cost
// and the cost per kilometre.  Only the chosen account itself is listed.

#include "reports/URelatoriosCadastro.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "reports/forms/base/UrptFiltrado.h"

#include <QtSql/QSqlDatabase>

class QLineEdit;

class TrptCustoVeiculo : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptCustoVeiculo(QSqlDatabase conexao, QWidget* parent = nullptr);
  QLineEdit* edtContas = nullptr;
  QPushButton* BitBtn1 = nullptr;
  TPeriodoEdits Periodo;
  bool gZebrado = false;
  void BitBtn1Click();
  void BtnPrintClick() override;

 private:
  QSqlDatabase fConexao;
  TRelatoriosCadastro fRelatorios;
};
