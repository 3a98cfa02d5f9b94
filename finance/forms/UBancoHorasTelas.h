#pragma once
// The time bank: TlstBancoHoras lists the hours of a period, of one
// employee or of all, with the opening balance, the period's credits and
// debits and the closing balance; TfchBancoHoras records one entry, whose
// hours move only in half-hour steps and never below zero.  Both work on
// the shared query zqBancoHoras.

#include "shell/forms/UfchBase.h"
#include "shell/forms/UlstBase.h"

#include <QtSql/QSqlDatabase>

class QDateEdit;
class QLineEdit;
class QRadioButton;
class QToolButton;

class TlstBancoHoras : public TlstBase {
  Q_OBJECT
 public:
  TlstBancoHoras(TQuery* horas, QSqlDatabase conexao);
  void FormCreate() override;
  void FormShow() override;
  void FormActivate() override;
  void BtnAddClick(QObject* Sender) override;
  void BtnEditClick(QObject* Sender) override;
  void FiltrarBancoHoras();
  void CalcularSaldosHoras();
  void btnClentesClick();
  void Button1Click();
  void BtnLocalizarClick();

  bool bCalcular = false;
  QDateEdit *dtpInicio = nullptr, *dtpFim = nullptr;
  QLineEdit *edtCodigo = nullptr, *edtNome = nullptr;
  QLineEdit *edtSaldoAnterior = nullptr, *edtCredDia = nullptr, *edtDebDia = nullptr, *edtSaldoAcumulado = nullptr;
  QPushButton *btnClentes = nullptr, *Button1 = nullptr;

 private:
  QSqlDatabase fConexao;
  bool fMontando = false;
  bool fMostrado = false;
};

class TfchBancoHoras : public TfchBase {
  Q_OBJECT
 public:
  TfchBancoHoras(TDataSource* fonte, QSqlDatabase conexao);
  void FormCreate() override;
  void BtnOkClick(QObject* Sender) override;
  void btnFuncionarioClick();
  void Subir();
  void Descer();

  double nHoras = 0;
  QRadioButton *rbCredito = nullptr, *rbDebito = nullptr;
  TDBEditEx *dbeHoras = nullptr, *dbeFuncionario = nullptr, *dbeDtLancamento = nullptr;
  QToolButton *btnMais = nullptr, *btnMenos = nullptr;
  QPushButton* btnFuncionario = nullptr;

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override;

 private:
  void MostrarHoras();
  QSqlDatabase fConexao;
};
