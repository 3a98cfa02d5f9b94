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

#include <QtSql/QSqlDatabase>

#include <memory>

// With Sincronizar (replication on) the step that creates the stock trigger
// produtos_after_insert_tr is left out: its line goes into the replication
// insert trigger through SQLProdutos.
std::unique_ptr<TTabela> TabelaProdutos(bool Sincronizar);
TSQL SQLProdutos();
std::unique_ptr<TTabela> TabelaProdutosEstoque();
// Records each stock change in sql_sync as a difference (transacao 3).
TSQL SQLProdutosEstoque();
// The stock of each product at each stock location (produtos_estoque_local):
// what its issued movement lines put in and take out (movimentos) and what
// the composition lines consume (composicao), kept by the stock triggers of
// itens, itens_composicao and movimentacao, so that the stock of a location
// is read from one row whatever the history.  Its build step fills it from
// the movements once, when it is empty (an upgraded database).
std::unique_ptr<TTabela> TabelaProdutosEstoqueLocal();
// The one statement that fills the empty table from the movements (the
// ":schema" placeholder still in it).
QString SQLMontarEstoqueLocal();
// Fills the table again from the movements of the connection's database
// (after a restore, whatever the file held); the caller commits.  Raises
// Exception with the server's text when it refuses.
void RefazerEstoqueLocal(QSqlDatabase conexao);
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
