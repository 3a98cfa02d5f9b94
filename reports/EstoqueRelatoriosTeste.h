#pragma once
// The stock reports' fixture, shared by the report tests: the products
// fixture's database with three locations, a group of type "S", products of
// kinds T, P and K, movements at the edges of January 2026 (the start moment
// and 23:59:59 of the last day), a cancelled line, a cancelled movement,
// stock and non-stock CFOPs, items without CFOP, a composition, a matched
// and an unmatched transfer, stored stock rows and a supplier.
//
// Figures worked by hand (setting CALCULAR_PRODUCAO_PROPRIA missing):
//   ARROZ (10, T)     all time 1079: loc 1 1066, loc 2 -7, loc 3 20
//   BOLO (11, P)      0 (own production)       CESTA (12, K) 0
//   INSTALACAO (13)   group "S": -1 (its consumption)
//   FEIJAO (14, I)    0                         MILHO (15) 7 (no time: emission 23:00)
//   SAL (16)          21 (entry on 10/01 09:00)

#include "testsupport/ProdutosTeste.h"

namespace estoquerelatorios {

class BancoRelatoriosEstoque : public produtosteste::BancoProdutos {
 protected:
  void SetUp() override {
    BancoProdutos::SetUp();
    if (HasFatalFailure()) return;
    Exec("SET @exec_trigger = 1");
    Exec("DELETE FROM cfops WHERE codCfop IN ('1102', '5102', '5949')");
    Exec("INSERT INTO cfops (codCfop, idNatOp, descricao, estoque) VALUES ('1102', NULL, 'COMPRA', 0), "
         "('5102', NULL, 'VENDA', 0), ('5949', NULL, 'OUTRA SAIDA', 1)");
    Exec("INSERT INTO estoque (idEstoque, status, descricao) VALUES (2, 'A', 'LOJA CENTRO'), (3, 'A', 'DEPOSITO')");
    Exec("INSERT INTO produtos (idProduto, idgrupoProduto, nome, un, valVenda, valCompra, valAquisicao, EstoqueMin, "
         "tpManufatura, status, cstICMS) VALUES "
         "(10, 1, 'ARROZ', 'PC', 20, 15, 15, 5, 'T', 'A', '000'), "
         "(11, 1, 'BOLO', 'UN', 30, 10, 10, 5, 'P', 'A', '000'), "
         "(12, 1, 'CESTA', 'UN', 50, 40, 40, 3, 'K', 'A', '000'), "
         "(13, 2, 'INSTALACAO', 'SV', 80, 0, 0, 0, 'T', 'A', '000'), "
         "(14, 1, 'FEIJAO', 'PC', 9, 6, 6, 0, 'T', 'I', '000'), "
         "(15, 1, 'MILHO', 'PC', 4, 2, 2, 10, 'T', 'A', '060'), "
         "(16, 1, 'SAL', 'PC', 2, 1, 1, 0, 'T', 'A', '000')");
    Exec("INSERT INTO tabela_precos (idTabelaPreco, nome) VALUES (1, 'ATACADO')");
    Exec("INSERT INTO precos (idTabelaPreco, idProduto, valVenda) VALUES (1, 10, 18)");
    // Movements: id, stMov, tpNota, modoMov, date, time, emission time, uuId.
    Exec("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, modoMov, dtMovimentacao, hrMovimentacao, "
         "dtEmissao, hrEmissao, uuId) VALUES "
         "(1, 'E', 'NFe', 'E', '2025-12-20', '10:00:00', '2025-12-20', '10:00:00', NULL), "
         "(2, 'E', 'CF', 'S', '2026-01-01', '00:00:00', '2026-01-01', '00:00:00', NULL), "
         "(3, 'C', 'NFe', 'E', '2026-01-10', '10:00:00', '2026-01-10', '10:00:00', NULL), "
         "(4, 'E', 'AVA', 'S', '2026-01-31', '23:59:59', '2026-01-31', '23:59:59', NULL), "
         "(5, 'E', 'NFe', 'E', '2026-02-01', '00:00:00', '2026-02-01', '00:00:00', NULL), "
         "(6, 'E', 'TRA', 'S', '2026-01-15', '08:00:00', '2026-01-15', '08:00:00', 'T1'), "
         "(7, 'E', 'TRA', 'E', '2026-01-15', '08:00:00', '2026-01-15', '08:00:00', 'T1'), "
         "(8, 'E', 'TRA', 'S', '2026-01-20', '09:00:00', '2026-01-20', '09:00:00', 'T2'), "
         "(9, 'E', 'CF', 'S', '2026-01-05', '12:00:00', '2026-01-05', '12:00:00', NULL), "
         "(10, 'E', 'NFe', 'E', '2026-01-31', NULL, '2026-01-31', '23:00:00', NULL), "
         "(11, 'E', 'NFe', 'E', '2026-01-10', '09:00:00', '2026-01-10', '09:00:00', NULL)");
    // Items: movement, item, location, product, quantity, CFOP, CST, cancelled.
    Exec("INSERT INTO itens (idMovimentacaoItem, idMovimentacao, idItem, idEstoque, idProduto, qtde, codCfop, "
         "cstICMS, cancelado) VALUES "
         "(1, 1, 1, 1, 10, 100, '1102', '060', 'N'), (2, 1, 2, 1, 11, 10, NULL, '000', 'N'), "
         "(3, 1, 3, 1, 13, 5, '', '000', 'N'), "
         "(4, 2, 1, 1, 10, 10, '5102', '000', 'N'), (5, 2, 2, 1, 10, 7, '5102', '000', 'S'), "
         "(6, 2, 3, 1, 10, 3, '5949', '000', 'N'), "
         "(7, 3, 1, 1, 10, 50, NULL, '000', 'N'), "
         "(8, 4, 1, 2, 10, 2, NULL, '000', 'N'), "
         "(9, 5, 1, 1, 10, 1000, NULL, '000', 'N'), "
         "(10, 6, 1, 1, 10, 20, NULL, '000', 'N'), (11, 7, 1, 3, 10, 20, NULL, '000', 'N'), "
         "(12, 8, 1, 1, 10, 4, NULL, '000', 'N'), "
         "(13, 9, 1, 2, 12, 1, '5102', '000', 'N'), "
         "(14, 10, 1, 1, 15, 7, NULL, '060', 'N'), "
         "(15, 11, 1, 1, 16, 21, NULL, '000', 'N')");
    // The basket sold on 05/01 consumed 5 of ARROZ and 1 of INSTALACAO in location 2.
    Exec("INSERT INTO itens_composicao (idMovimentacao, idMovimentacaoItem, idEstoque, idProduto, qtde) VALUES "
         "(9, 13, 2, 10, 5), (9, 13, 2, 13, 1)");
    Exec("DELETE FROM produtos_estoque");
    Exec("INSERT INTO produtos_estoque (idProduto, estoque) VALUES (10, 3), (11, 5), (15, 1)");
    Fornecedor();
    Exec("INSERT INTO fornecedor_produtos (idPessoa, idProduto, codFornecedor) VALUES (7, 10, 'A-10')");
    Exec("SET @exec_trigger = NULL");
  }
};

}  // namespace estoquerelatorios
