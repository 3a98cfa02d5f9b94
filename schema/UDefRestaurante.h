#pragma once
// Definitions of the restaurant tables that the counter sale, the product
// options and the till report read and write, kept in the same database by
// the sibling restaurant product: the options of a product
// (produtos_opcionais), the price of a product in a size (produtos_tamanho)
// and the restaurant's tables, tabs, rooms and deliveries (qmc).  Each holds
// only the columns those reads and writes use; the build creates them where
// they are missing, like every other table.

#include "schema/UTabela.h"

#include <memory>

std::unique_ptr<TTabela> TabelaProdutosOpcionais();
std::unique_ptr<TTabela> TabelaProdutosTamanho();
std::unique_ptr<TTabela> TabelaQmc();
