#pragma once
// UrptCobranca: the collection reports over open receivables.
// TrptCobranca, "Contas a Receber(Cobrança)": one sheet grouped by customer
// with the address and telephones, each account's gross value, the other
// expenses itemised on it and the amount to collect; per customer the count
// and sums, at the end the number of customers and the total (A4
// landscape).  TrptParcelasEmAberto, "Final do Contrato": the last
// instalment (N of N) of contracts falling due in a month of this year,
// rows shaded silver first.

#include "backoffice/URelatoriosFinanceiros.h"
#include "reports/forms/base/UrptFiltrado.h"

#include <QtSql/QSqlDatabase>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QSpinBox;

class TrptCobranca : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptCobranca(QSqlDatabase conexao, QWidget* parent = nullptr);

  QLineEdit* edtPessoas = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  QCheckBox* cbMostrarVencidas = nullptr;
  QLineEdit* edtUF = nullptr;
  QLineEdit* edtCidade = nullptr;
  QPushButton* BitBtn2 = nullptr;
  QLineEdit* edtRota = nullptr;
  QPushButton* btnRota = nullptr;
  QComboBox* cbFormaPgto = nullptr;
  QString IdPessoa, CodCidade, IdRota;  // empty: no filter
  bool gZebrado = false;
  int ContasCliente = 0, Clientes = 0;

  TRelatoriosFinanceiros& Relatorios() { return fRelatorios; }
  void BitBtn1Click();
  void BitBtn2Click();
  void btnRotaClick();
  void BtnPrintClick() override;

 private:
  QSqlDatabase fConexao;
  TRelatoriosFinanceiros fRelatorios;
};

class TrptParcelasEmAberto : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptParcelasEmAberto(QSqlDatabase conexao, QWidget* parent = nullptr);

  QSpinBox* SpinEdit1 = nullptr;
  QLineEdit* edtPessoas = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QLineEdit* edtCidade = nullptr;
  QPushButton* BitBtn2 = nullptr;
  QComboBox* cbMes = nullptr;
  qint64 IdPessoa = 0;
  QString CodCidade;
  bool gZebrado = false;

  TRelatoriosFinanceiros& Relatorios() { return fRelatorios; }
  void BitBtn1Click();
  void BitBtn2Click();
  void BtnPrintClick() override;

 private:
  QSqlDatabase fConexao;
  TRelatoriosFinanceiros fRelatorios;
};
