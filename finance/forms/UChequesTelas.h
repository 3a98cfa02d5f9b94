#pragma once
// The cheque register: TlstCheques lists the cheques of a period (by the
// date recorded or the "bom para" date), status and kind of the linked
// account; TfchCheques records one, optionally tied to an open account
// whose value and due date it copies.  Recording, clearing or returning a
// cheque writes only `cheques`: it neither settles the account nor touches
// the cash book.  Both work on the shared query zqCheques.

#include "shell/forms/UfchBase.h"
#include "shell/forms/UlstBase.h"

#include <QtSql/QSqlDatabase>

class QComboBox;
class QDateEdit;
class QRadioButton;

class TlstCheques : public TlstBase {
  Q_OBJECT
 public:
  TlstCheques(TQuery* cheques, QSqlDatabase conexao);
  void FormShow() override;
  void Filtrar();
  void BtnLocalizarClick();

  QComboBox *cbStatus = nullptr, *cbTipo = nullptr;
  QRadioButton *rbCadastro = nullptr, *rbBomPara = nullptr;
  QDateEdit *dtpInicio = nullptr, *dtpFim = nullptr;

 private:
  QSqlDatabase fConexao;
  bool fMostrado = false;
};

class TfchCheques : public TfchBase {
  Q_OBJECT
 public:
  TfchCheques(TDataSource* fonte, QSqlDatabase conexao);
  void FormCreate() override;
  void FormShow() override;
  void btnContaClick();
  void btnBancoClick();
  void BtnOkClick(QObject* Sender) override;

  QComboBox *cbStatus = nullptr, *cbTipo = nullptr;
  QPushButton *btnConta = nullptr, *btnBanco = nullptr;

 private:
  QSqlDatabase fConexao;
};
