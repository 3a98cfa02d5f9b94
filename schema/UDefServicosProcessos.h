#pragma once
// Definitions of the tables of services and processes: service documents
// with their items, the provisional service receipt numbers and the service
// code list, and the processes followed for customers with their standard
// steps, steps, history and attached files.
//
// Each routine returns a new table; the caller takes it over.

#include "schema/UTabela.h"

#include <memory>

std::unique_ptr<TTabela> TabelaServicos();
std::unique_ptr<TTabela> TabelaServicosItens();
std::unique_ptr<TTabela> TabelaRps();
std::unique_ptr<TTabela> TabelaCps();
std::unique_ptr<TTabela> TabelaProcessos();
std::unique_ptr<TTabela> TabelaProcessosBase();
std::unique_ptr<TTabela> TabelaProcessosHistorico();
std::unique_ptr<TTabela> TabelaProcessosItens();
std::unique_ptr<TTabela> TabelaArquivos();
