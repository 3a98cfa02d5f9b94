#pragma once
// Definitions of the tables of fiscal codes and tax rules: operation codes
// (whose stock flag the stock triggers read), natures of operation, the fiscal
// printer's tax rates, tax rules by operation code and product classification,
// tax situation codes, product classification and tax substitution codes,
// revenue natures and fuel product codes.
//
// Each routine returns a new table; the caller takes it over.

#include "schema/UTabela.h"

#include <memory>

std::unique_ptr<TTabela> TabelaCfops();
std::unique_ptr<TTabela> TabelaNatOp();
std::unique_ptr<TTabela> TabelaAliquotas();
std::unique_ptr<TTabela> TabelaImpostos();
std::unique_ptr<TTabela> TabelaCsts();
std::unique_ptr<TTabela> TabelaNcm();
std::unique_ptr<TTabela> TabelaCest();
std::unique_ptr<TTabela> TabelaNatReceita();
std::unique_ptr<TTabela> TabelaSimp();
