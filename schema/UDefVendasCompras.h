#pragma once
// Definitions of the tables of sales, purchases and deliveries: sales with
// their items, sales plans and commissions, deliveries with their items,
// purchases with their items and internal requests with their items.
//
// Each routine returns a new table; the caller takes it over.

#include "schema/UTabela.h"

#include <memory>

std::unique_ptr<TTabela> TabelaVendas();
std::unique_ptr<TTabela> TabelaItensVendas();
std::unique_ptr<TTabela> TabelaPlanoVendas();
std::unique_ptr<TTabela> TabelaComissoes();
std::unique_ptr<TTabela> TabelaEntrega();
std::unique_ptr<TTabela> TabelaEntregaItens();
std::unique_ptr<TTabela> TabelaCompras();
std::unique_ptr<TTabela> TabelaItensCompras();
std::unique_ptr<TTabela> TabelaComprasNotas();
std::unique_ptr<TTabela> TabelaSolicitacao();
std::unique_ptr<TTabela> TabelaSolicitacaoItens();
