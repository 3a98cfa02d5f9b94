#pragma once
// UrptPedidoCompra: TrptPedidoCompra, the print of one purchase order (the
// supplier, the payment terms, the items, the total and the notes).  The
// purchase order list opens it by class name, sets sID to the order and
// invokes BtnPrintClick; the preview is shown and the form released once it
// closes.  An order without items gives "Não existe dados para exibir.".

#include "reports/URelatoriosCadastro.h"
#include "reports/forms/base/UrptSimples.h"

#include <QtSql/QSqlDatabase>

class QCloseEvent;

class TrptPedidoCompra : public TrptSimples {
  Q_OBJECT
  Q_PROPERTY(QString sID MEMBER sID)
 public:
  explicit TrptPedidoCompra(QSqlDatabase conexao, QWidget* parent = nullptr);

  QString sID;
  bool gZebrado = false;

  Q_INVOKABLE void BtnPrintClick();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  TRelatoriosCadastro fRelatorios;
};
