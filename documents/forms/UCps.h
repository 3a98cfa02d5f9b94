#pragma once
// The service-provision codes (table cps) that the products of service
// groups carry: TlstCps, their list ("Buscar" by code or description), and
// TfchCps, the record of one code, typed as two digits, a point and two
// digits and stored without the point.

#include "shell/forms/UfchBase.h"
#include "shell/forms/UlstBase.h"

#include <QtSql/QSqlDatabase>

class TlstCps : public TlstBase {
  Q_OBJECT
 public:
  TlstCps(TQuery* consulta, QSqlDatabase conexao);
  void FormShow() override;
  void BtnLocalizarClick();

 private:
  QSqlDatabase fConexao;
};

class TfchCps : public TfchBase {
  Q_OBJECT
 public:
  explicit TfchCps(TDataSource* fonte);
  TDBEditEx* dbeCodServico = nullptr;
  TDBEditEx* dbeDescricao = nullptr;
  void FormShow() override;
  void BtnOkClick(QObject* Sender) override;
};
