#pragma once
// TlstRotas: "Lista de rotas" over the data module's shared route query;
// its record form is TfchRotas.  A route with customers is not deleted
// ("Há Cliente cadastrados nesta rota"); "Montar rota" opens the customers
// of the current route (TfrmClienteRota); the print button opens the report
// "Clientes por rota" when the program has it.

#include "shell/forms/UlstBase.h"

#include <QtSql/QSqlDatabase>

class TlstRotas : public TlstBase {
  Q_OBJECT
 public:
  TlstRotas(TQuery* consulta, QSqlDatabase conexao);

  QPushButton* btnMontarRota = nullptr;

  void FormShow() override;
  void BtnDeleteClick(QObject* Sender) override;
  void btnMontarRotaClick();

 private:
  QSqlDatabase fConexao;
};
