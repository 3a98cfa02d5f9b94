#pragma once
// UrptDezMelhoresClientesVendas and UrptVendasporVendedor: the customer and
// seller ranking screens.  TrptDezMelhoresClientesVendas ranks the
// customers of the finished sales of a period by value bought, optionally
// of one seller and one city, as a grid and a pie; TrptVendasporVendedor
// shows the ten sellers of the dates by value sold less returns, and
// "Outros", as a pie only, optionally for one city.  Both recompute at once
// on every filter change and print only the chart.

#include "reports/forms/base/UGraficoRanking.h"

#include <QtSql/QSqlDatabase>

class QDateEdit;
class QLineEdit;
class QSpinBox;
class QTimeEdit;

class TrptDezMelhoresClientesVendas : public TTelaRanking {
  Q_OBJECT
 public:
  explicit TrptDezMelhoresClientesVendas(QSqlDatabase conexao, QWidget* parent = nullptr);

  QLineEdit* edtCodigo = nullptr;
  QLineEdit* edtNome = nullptr;
  QPushButton* btnClentes = nullptr;
  QLineEdit* edtCidades = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* Button2 = nullptr;
  QSpinBox* SpinEdit1 = nullptr;
  QDateEdit* dpInicio = nullptr;
  QTimeEdit* tpInicio = nullptr;
  QDateEdit* dpFim = nullptr;
  QTimeEdit* tpFim = nullptr;

  const std::vector<TLinhaCurvaAbc>& cdsClientes() const { return fLinhas; }
  void CarregarDados();
  void btnClentesClick();
  void BitBtn1Click();
  void Button2Click();
  void BtnPrintClick();

 private:
  QSqlDatabase fConexao;
  QString fCidade;  // empty: every city
  std::vector<TLinhaCurvaAbc> fLinhas;
  bool fPronto = false;
};

class TrptVendasporVendedor : public TTelaRanking {
  Q_OBJECT
 public:
  explicit TrptVendasporVendedor(QSqlDatabase conexao, QWidget* parent = nullptr);

  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  QLineEdit* edtCidades = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* Button2 = nullptr;

  const std::vector<TLinhaCurvaAbc>& cdsVendedores() const { return fLinhas; }
  void CarregarDados();
  void BitBtn1Click();
  void Button2Click();
  void BtnPrintClick();

 private:
  QSqlDatabase fConexao;
  QString fCidade;
  std::vector<TLinhaCurvaAbc> fLinhas;
  bool fPronto = false;
};
