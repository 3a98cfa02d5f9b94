#pragma once
// Definitions of the tables of products, prices and stock: products with
// their tax settings, the current stock of each product (produtos_estoque,
// kept by triggers), extra barcodes and pictures, groups and categories,
// brands, bills of materials, stock locations, price bands, price tables and
// prices, supplier codes, serial numbers and the fuel tanks of a filling
// station (tanques: each tank holds one product).
//
// Each routine returns a new table; the caller takes it over.  The SQL*
// routines give the statements a table wants inside its triggers; they are
// registered with the table as its additional trigger SQL.

#include "schema/UDB.h"
#include "schema/UTabela.h"

#include <memory>

// With Sincronizar (replication on) the step that creates the stock trigger
// produtos_after_insert_tr is left out: its line goes into the replication
// insert trigger through SQLProdutos.
std::unique_ptr<TTabela> TabelaProdutos(bool Sincronizar);
TSQL SQLProdutos();
std::unique_ptr<TTabela> TabelaProdutosEstoque();
// Records each stock change in sql_sync as a difference (transacao 3).
TSQL SQLProdutosEstoque();
std::unique_ptr<TTabela> TabelaProdutosBarras();
std::unique_ptr<TTabela> TabelaProdutosImagem();
std::unique_ptr<TTabela> TabelaGrupoProdutos();
std::unique_ptr<TTabela> TabelaGrupoProdutosImagem();
std::unique_ptr<TTabela> TabelaCategorias();
std::unique_ptr<TTabela> TabelaMarcas();
std::unique_ptr<TTabela> TabelaComposicao();
std::unique_ptr<TTabela> TabelaEstoque();
std::unique_ptr<TTabela> TabelaFaixaPreco();
std::unique_ptr<TTabela> TabelaTabelaPrecos();
std::unique_ptr<TTabela> TabelaPrecos();
std::unique_ptr<TTabela> TabelaFornecedorProdutos();
std::unique_ptr<TTabela> TabelaNumSeries();
std::unique_ptr<TTabela> TabelaTanques();
// The fuel book of a filling station: each tank's daily readings, the pumps
// with their nozzles (each drawing from one tank) and seals, and the
// interruptions of a nozzle's meter.
std::unique_ptr<TTabela> TabelaTanqueLeitura();
std::unique_ptr<TTabela> TabelaBombas();
std::unique_ptr<TTabela> TabelaBicos();
std::unique_ptr<TTabela> TabelaBombasLacres();
std::unique_ptr<TTabela> TabelaDescontinuidadeEncerrante();
