#pragma once
// UrptPlanoContasCaixa: TrptPlanoContasCaixa, "Relatório do Plano de
// contas do Caixa": the cash-book total of a period for every entry of the
// chart of accounts (bank accounts left out), each total taking in the
// accounts below it; "Detalhado" lists the entries under each account.
// A top-level account (code of two characters or less) prints after a
// blank line; summing accounts print in bold.
//
// TrptDetalhesdaConta (same unit): "Detalhes das Contas": the sale items
// behind the itemised accounts settled in a period, by item name with the
// count and subtotal of each.

#include "backoffice/URelatoriosFinanceiros.h"
#include "reports/forms/base/UrptFiltrado.h"

#include <QtSql/QSqlDatabase>

class QDateEdit;
class QLineEdit;
class QTimeEdit;
class TRadioGrupo;

class TrptPlanoContasCaixa : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptPlanoContasCaixa(QSqlDatabase conexao, QWidget* parent = nullptr);

  QDateEdit* dpInicio = nullptr;
  QTimeEdit* tpInicio = nullptr;
  QDateEdit* dpFim = nullptr;
  QTimeEdit* tpFim = nullptr;
  QLineEdit* edtContas = nullptr;
  QPushButton* BitBtn1 = nullptr;
  TRadioGrupo* rgAgrupamento = nullptr;
  TRadioGrupo* rgTipo = nullptr;
  QString CodContaPlanoSelecionada;
  bool gZebrado = false;

  void BitBtn1Click();
  void edtContasChange();
  void BtnPrintClick() override;

 private:
  QSqlDatabase fConexao;
  TRelatoriosFinanceiros fRelatorios;
};

class TrptDetalhesdaConta : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptDetalhesdaConta(QSqlDatabase conexao, QWidget* parent = nullptr);

  QDateEdit* dpInicio = nullptr;
  QTimeEdit* tpInicio = nullptr;
  QDateEdit* dpFim = nullptr;
  QTimeEdit* tpFim = nullptr;
  bool gZebrado = false;

  void BtnPrintClick() override;

 private:
  TRelatoriosFinanceiros fRelatorios;
};
