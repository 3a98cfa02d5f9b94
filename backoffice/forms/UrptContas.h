#pragma once
// UrptContas: TrptContas, the printed list of accounts receivable ("C") or
// payable ("D"), open or settled: "Contas a Receber", "Contas Recebidas",
// "Contas a Pagar", "Contas Pagas".  Open receivables show the discount or
// the fine and interest they would carry if settled today (the settings of
// group "contas"); the rest show their stored values.  Filters: period,
// person, seller and route (receivables only), cost centre, chart-of-accounts
// entry, payment type and, in open mode, "Mostrar Apenas Contas Vencidas".
// A4 landscape.

#include "backoffice/URelatoriosFinanceiros.h"
#include "reports/forms/base/UrptFiltrado.h"

#include <QtSql/QSqlDatabase>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTimeEdit;

class TrptContas : public TrptFiltrado {
  Q_OBJECT
 public:
  // tipo: "C" receivables, else payables; baixadas: settled accounts.
  TrptContas(QSqlDatabase conexao, const QString& tipo, bool baixadas, QWidget* parent = nullptr);

  QDateEdit* dpInicio = nullptr;
  QTimeEdit* tpInicio = nullptr;
  QDateEdit* dpFim = nullptr;
  QTimeEdit* tpFim = nullptr;
  QLabel* lblPessoa = nullptr;
  QLineEdit* edtPessoas = nullptr;
  QPushButton* btnPessoa = nullptr;
  QLineEdit* edtVendedor = nullptr;
  QPushButton* btnVendedor = nullptr;
  QLineEdit* edtCentroCusto = nullptr;
  QPushButton* btnCentroCusto = nullptr;
  QLineEdit* edtRota = nullptr;
  QPushButton* btnRota = nullptr;
  QLineEdit* edtContasCaixa = nullptr;
  QPushButton* btnPlanoContas = nullptr;
  QComboBox* cbFormaPgto = nullptr;
  QCheckBox* cbMostrarVencidas = nullptr;
  QString idOrigem;  // the chosen person; empty: all
  bool gZebrado = false;

  QString Tipo() const { return fTipo; }
  bool Baixadas() const { return fBaixadas; }
  TRelatoriosFinanceiros& Relatorios() { return fRelatorios; }

  void BtnPrintClick() override;
  void cbMostrarVencidasClick();
  void btnPessoaClick();
  void btnVendedorClick();
  void btnCentroCustoClick();
  void btnRotaClick();
  void btnPlanoContasClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QString Pessoa() const;
  QSqlDatabase fConexao;
  QString fTipo;
  bool fBaixadas;
  TRelatoriosFinanceiros fRelatorios;
};
