#pragma once
// The chart of cash accounts ("Plano de Contas do Caixa") and the cost
// centres: a list and a record form each, on the data module's shared
// queries zqContasCaixa and zqCentroCusto.  A cash account's code is typed
// (digits and "." only); its five classifications are lists of bracketed
// codes written into the row on saving; DRG "[N] Não" forces the DRG base
// "[0] Sem base".

#include "shell/forms/UfchBase.h"
#include "shell/forms/UlstBase.h"

#include <QtSql/QSqlDatabase>

class TComboBoxEx2;

class TlstContasCaixa : public TlstBase {
  Q_OBJECT
 public:
  TlstContasCaixa(TQuery* consulta, QSqlDatabase conexao);
  void FormShow() override;
  void BtnLocalizarClick();

 private:
  QSqlDatabase fConexao;
};

class TfchContasCaixa : public TfchBase {
  Q_OBJECT
 public:
  explicit TfchContasCaixa(TDataSource* fonte);
  void FormCreate() override;
  void BtnOkClick(QObject* Sender) override;
  void cbDrgChange();

  TDBEditEx* dbeDescricao = nullptr;
  TComboBoxEx2* cbTipo = nullptr;
  TComboBoxEx2* cbTipoLancamento = nullptr;
  TComboBoxEx2* cbDrg = nullptr;
  TComboBoxEx2* cbDrgBase = nullptr;
  TComboBoxEx2* cbTransferencia = nullptr;
};

class TlstCentroCusto : public TlstBase {
  Q_OBJECT
 public:
  TlstCentroCusto(TQuery* consulta, QSqlDatabase conexao);
  void FormShow() override;
  void BtnLocalizarClick();

 private:
  QSqlDatabase fConexao;
};

class TfchCentroCusto : public TfchBase {
  Q_OBJECT
 public:
  explicit TfchCentroCusto(TDataSource* fonte);
  void BtnOkClick(QObject* Sender) override;
  TDBEditEx* dbeDescricao = nullptr;
};
