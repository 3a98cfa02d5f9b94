#pragma once
// uRptBonificacao: TrptBonificacao, "Relatório de bonificação" (A4
// landscape): the finished sales of a period that carry a bonus for a third
// party (the beneficiary of the sale), grouped by beneficiary, and a
// summary per beneficiary of sales and bonus with their totals.  A chosen
// beneficiary restricts both; "Todos" comes back only by reopening the
// report.  The summary is worked out before it prints, so every run shows
// the lines of its own data.

#include "reports/forms/base/UControlesRelatorio.h"
#include "reports/forms/base/UrptFiltrado.h"

#include <QtSql/QSqlDatabase>

class QLineEdit;

class TrptBonificacao : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptBonificacao(QSqlDatabase conexao, QWidget* parent = nullptr);

  QLineEdit* edtBeneficiario = nullptr;
  QPushButton* BitBtn1 = nullptr;
  TPeriodoEdits Periodo;
  // The chosen beneficiary's idPessoa; empty for all.
  QString sIdBeneficiario;

  void BitBtn1Click();
  void BtnPrintClick() override;

 private:
  QSqlDatabase fConexao;
  TDadosRelatorio fResumo;
};
