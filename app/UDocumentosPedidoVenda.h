#pragma once
// The documents of the orders screen and list: the proposal, its PDF for
// mailing, the delivery receipt, the profit of the sale (its preview alone)
// and the credit contract of the stored sale, through the sale document
// forms, on the calling screen's connection.

#include "backoffice/UPedidos.h"

class TDocumentosPedidoVenda : public Pedidos::IDocumentosPedido {
 public:
  void Proposta(QWidget* pai, QSqlDatabase conexao, std::int64_t idVenda) override;
  QString PropostaPDF(QWidget* pai, QSqlDatabase conexao, std::int64_t idVenda) override;
  void ComprovanteEntrega(QWidget* pai, QSqlDatabase conexao, std::int64_t idVenda) override;
  void GanhoPorVenda(QWidget* pai, QSqlDatabase conexao, std::int64_t idVenda) override;
  void Contrato(QWidget* pai, QSqlDatabase conexao, std::int64_t idVenda) override;
};
