#pragma once
// Definitions of the tables of transport documents: electronic cargo
// manifests with their cities, carried invoices, transport units, seals,
// route states, toll vouchers, drivers and vehicles, and the transport
// documents received for the fiscal books.
//
// Each routine returns a new table; the caller takes it over.

#include "schema/UTabela.h"

#include <memory>

std::unique_ptr<TTabela> TabelaManifesto();
std::unique_ptr<TTabela> TabelaCidadeManifesto();
std::unique_ptr<TTabela> TabelaNfeManifesto();
std::unique_ptr<TTabela> TabelaUnidadesTransporte();
std::unique_ptr<TTabela> TabelaLacres();
std::unique_ptr<TTabela> TabelaPercuso();
std::unique_ptr<TTabela> TabelaValesPed();
std::unique_ptr<TTabela> TabelaMotorista();
std::unique_ptr<TTabela> TabelaVeiculos();
std::unique_ptr<TTabela> TabelaConhecimentoTransporte();
