#pragma once
// TfchRotas: "Ficha de Rotas", a route's name and its salesman.  Saving
// without a name says "Informe o nome da rota.", without a salesman
// "Selecione um vendedor."; otherwise the salesman's code and name go to the
// row and the record form saves it.

#include "shell/forms/UfchBase.h"

#include <QtSql/QSqlDatabase>

class QComboBox;

class TfchRotas : public TfchBase {
  Q_OBJECT
 public:
  TfchRotas(TDataSource* fonte, QSqlDatabase conexao);

  TDBEditEx* dbeNomeRota = nullptr;
  QComboBox* cbVendedor = nullptr;

  void FormShow() override;
  void BtnOkClick(QObject* Sender) override;

 private:
  QSqlDatabase fConexao;
};
