#pragma once
// Definitions of the tables of company, people and places: the company
// record, people and organisations in every role with their classifications,
// activity codes, cities and countries, delivery routes, prospecting
// contacts, direct-mail texts and loyalty points.
//
// Each routine returns a new table; the caller takes it over.

#include "schema/UTabela.h"

#include <memory>

std::unique_ptr<TTabela> TabelaEmpresa();
std::unique_ptr<TTabela> TabelaPessoas();
std::unique_ptr<TTabela> TabelaClassificacao();
std::unique_ptr<TTabela> TabelaCnaes();
std::unique_ptr<TTabela> TabelaCidades();
std::unique_ptr<TTabela> TabelaPaises();
std::unique_ptr<TTabela> TabelaRotas();
std::unique_ptr<TTabela> TabelaProspeccao();
std::unique_ptr<TTabela> TabelaMalaDireta();
std::unique_ptr<TTabela> TabelaPontuacaoFidelidade();
