/*
 * Loads the sale into a local object declared before the screen that borrows its pointer, so it
 * outlives that screen; a failed load confirms nothing.
 */
#include "backoffice/forms/UReprocessarPedido.h"

#include "backoffice/forms/UfmdVendas.h"
#include "sale/controller/uVenda.h"

#include <memory>

void TReprocessarPedidoTela::Reprocessar(QSqlDatabase conexao, std::int64_t idVenda) {
  TVenda venda(conexao, TModoVenda::Pedidos);
  if (!venda.SelectVenda(idVenda, false)) return;
  venda.CalcularPlanoVenda(true);
  auto tela = std::make_unique<TfmdVendas>(conexao, nullptr);
  tela->ConfirmacaoManual = false;
  tela->Execute(&venda, false);
  tela->BtnOkClick();
}
