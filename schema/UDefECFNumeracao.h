#pragma once
// Definitions of the tables of fiscal printers and document numbering: the
// fiscal printers in use, their daily closing reports with the totalizers,
// the non-fiscal documents they print, and the authorised numbering ranges
// of fiscal document kinds and series.
//
// Each routine returns a new table; the caller takes it over.

#include "schema/UTabela.h"

#include <memory>

std::unique_ptr<TTabela> TabelaEcf();
std::unique_ptr<TTabela> TabelaReducoes();
std::unique_ptr<TTabela> TabelaTotalizadores();
std::unique_ptr<TTabela> TabelaDocsNaoFiscais();
std::unique_ptr<TTabela> TabelaAidfs();
