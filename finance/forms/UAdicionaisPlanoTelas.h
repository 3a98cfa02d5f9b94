#pragma once
// Two groups of small registers.  The add-ons of an account ("Adicionais"):
// numbered lines (description, quantity, unit value, total) of the account
// current in the shared accounts query, numbered from 1 on and never
// reusing a number inside the account.  The sale plans ("Plano de
// Vendas"): minimum entry, maximum discount and surcharge, interest,
// commission, the interval list of the instalments ("30\60\90") and the
// payment types of entry and instalments.

#include "shell/forms/UfchBase.h"
#include "shell/forms/UlstBase.h"

#include <QtSql/QSqlDatabase>

class QComboBox;
class QGroupBox;
class QRadioButton;
class QSpinBox;

class TlstDescriminacao : public TlstBase {
  Q_OBJECT
 public:
  TlstDescriminacao(TQuery* adicionais, TQuery* contas);
  void FormShow() override;
  void BtnAddClick(QObject* Sender) override;

 private:
  TQuery* fContas;
};

class TfchDescriminacao : public TfchBase {
  Q_OBJECT
 public:
  TfchDescriminacao(TDataSource* fonte, TQuery* contas, QSqlDatabase conexao);
  void FormCreate() override;
  void BtnOkClick(QObject* Sender) override;
  void CalcularTotalAdicional();

  // The number the next new line takes.
  int ContadorItem = 1;
  TDBEditEx *dbeNome = nullptr, *dbeQtde = nullptr, *dbeValUn = nullptr, *dbeTotal = nullptr;

 private:
  void Numerar();
  TQuery* fContas;
  QSqlDatabase fConexao;
};

class TlstPlanoVendas : public TlstBase {
  Q_OBJECT
 public:
  TlstPlanoVendas(TQuery* planos, QSqlDatabase conexao);
  void FormShow() override;
  void BtnLocalizarClick();

 private:
  QSqlDatabase fConexao;
};

class TfchPlanoVendas : public TfchBase {
  Q_OBJECT
 public:
  TfchPlanoVendas(TDataSource* fonte, QSqlDatabase conexao);
  void FormCreate() override;
  void BtnOkClick(QObject* Sender) override;
  // Instalments of the interval list (the list's leading and trailing "\" removed).
  int ContarParcelas();
  void seQtdeParcelasChange();
  void DBEditEx6Exit();
  void DesabilitarBaixaEntrada();
  bool ValidarPlano();

  QComboBox *cbAtivo = nullptr, *cbTipoPgEnt = nullptr, *cbTipoPgPar = nullptr;
  TDBEditEx *dbeNome = nullptr, *dbeEntradaMin = nullptr, *dbeIntervalo = nullptr;
  QSpinBox* seQtdeParcelas = nullptr;
  QGroupBox* rgBaixarEntrada = nullptr;
  QRadioButton *rbBaixarSim = nullptr, *rbBaixarNao = nullptr;

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override;

 private:
  QSqlDatabase fConexao;
};
