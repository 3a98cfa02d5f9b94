#pragma once
// Definitions of the tables of fiscal movements: the movement header
// (movimentacao), its items with every tax base, rate and value (itens), the
// component consumption of composed products (itens_composicao) and the
// documents a movement refers to (notas_referenciadas), and every NF-e and
// NFC-e key posted to the authority with what came of it (nfe_envios).
//
// The stock of each product (produtos_estoque) and of each product at each
// stock location (produtos_estoque_local) are kept by triggers on itens,
// itens_composicao and movimentacao.  Before an item or a movement goes,
// its triggers delete the composition lines still linked to it, so that
// what those lines consumed comes back through their own trigger instead
// of going with the foreign key's cascade, which fires none.  Without replication the tables' own
// steps create them; with replication on (Sincronizar) those steps are left
// out and the same statements, given by the SQL* routines, are registered as
// the additional trigger SQL of the replication triggers.
//
// Each routine returns a new table; the caller takes it over.

#include "schema/UDB.h"
#include "schema/UTabela.h"

#include <memory>

std::unique_ptr<TTabela> TabelaMovimentacao(bool Sincronizar);
TSQL SQLMovimentacao();
std::unique_ptr<TTabela> TabelaItens(bool Sincronizar);
TSQL SQLItens();
std::unique_ptr<TTabela> TabelaItensComposicao(bool Sincronizar);
TSQL SQLItensComposicao();
std::unique_ptr<TTabela> TabelaDevolucoes();
std::unique_ptr<TTabela> TabelaNotasReferenciadas();
std::unique_ptr<TTabela> TabelaNfeEnvios();
std::unique_ptr<TTabela> TabelaNfeEnviosTextos();
std::unique_ptr<TTabela> TabelaNfeEventos();
std::unique_ptr<TTabela> TabelaNfeInutilizacoes();
