#pragma once
// Definitions of the tables of accounts and cash: receivables and payables
// with their itemisation and cheques, personal differences, the chart of
// cash-book accounts, cash and bank accounts, the cash book, payment types,
// banks, cost centres and card terminals.
//
// Each routine returns a new table; the caller takes it over.

#include "schema/UTabela.h"

#include <memory>

std::unique_ptr<TTabela> TabelaContas();
std::unique_ptr<TTabela> TabelaDescriminacao();
std::unique_ptr<TTabela> TabelaCheques();
std::unique_ptr<TTabela> TabelaDiferenca();
std::unique_ptr<TTabela> TabelaContasCaixa();
std::unique_ptr<TTabela> TabelaCaixas();
std::unique_ptr<TTabela> TabelaLivroCaixa();
std::unique_ptr<TTabela> TabelaTipoPg();
std::unique_ptr<TTabela> TabelaBancos();
std::unique_ptr<TTabela> TabelaCentroCusto();
std::unique_ptr<TTabela> TabelaMaquinetaPos();
