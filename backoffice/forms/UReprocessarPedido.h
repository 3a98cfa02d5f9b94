#pragma once
// The order stored again after its delivery ended: read back as an order,
// its plan recomputed with the entry, and confirmed on the order screen
// opened as a confirmation-only view (no question, no printout).

#include "stock/UControleEntrega.h"

class TReprocessarPedidoTela : public ControleEntrega::IReprocessarPedido {
 public:
  void Reprocessar(QSqlDatabase conexao, std::int64_t idVenda) override;
};
