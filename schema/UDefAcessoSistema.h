#pragma once
// Definitions of the tables of access, operators and system: operators with
// their grants and logins, shifts on cash accounts, sectors, the hour bank,
// internal messages, the application log, the company-wide settings (whose
// steps install the identifier function getId), the replication log sql_sync
// and the update marker block.
//
// Each routine returns a new table; the caller takes it over.

#include "schema/UTabela.h"

#include <memory>

std::unique_ptr<TTabela> TabelaAcessoOperadores();
std::unique_ptr<TTabela> TabelaAcessoLogados();
std::unique_ptr<TTabela> TabelaAcessoMenu();
std::unique_ptr<TTabela> TabelaAcessoMenuex();
std::unique_ptr<TTabela> TabelaEntradaOperadores();
std::unique_ptr<TTabela> TabelaOperadorCaixa();
std::unique_ptr<TTabela> TabelaSetores();
std::unique_ptr<TTabela> TabelaSetoresPorOperador();
std::unique_ptr<TTabela> TabelaBancoHoras();
std::unique_ptr<TTabela> TabelaMensagens();
std::unique_ptr<TTabela> TabelaLogs();
std::unique_ptr<TTabela> TabelaConfiguracoes();
std::unique_ptr<TTabela> TabelaSqlSync();
std::unique_ptr<TTabela> TabelaBlock();
