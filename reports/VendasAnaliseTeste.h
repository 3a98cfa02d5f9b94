#pragma once
// The sales analyses' fixture: groups BASICO (1) and ACABAMENTO (2), three
// products, sales 1 and 2 finished by seller 7 at 00:00:00 of 01/03/2025
// and 23:59:59 of 31/03/2025 (a cancelled line in sale 1), sale 3 open,
// sale 4 finished on 01/04/2025, sale 5 finished by seller 8.  March:
// CIMENTO 700 (cost 400), AREIA 400 (cost 200, 300 of it seller 8's), PISO 200 (cost 20).

#include "testsupport/BancoProgramaTeste.h"

#include <gtest/gtest.h>

namespace vendasanalise {

// A program database whose sales tables a fixture fills itself.
class BancoVendasLimpo : public testsupport::BancoProgramaTest {
 protected:
};

class BancoVendasAnalise : public BancoVendasLimpo {
 protected:
  void SetUp() override {
    BancoVendasLimpo::SetUp();
    if (HasFatalFailure()) return;
    Esvaziar({"itens_vendas", "vendas", "produtos", "grupo_produtos"});
    Exec("INSERT INTO grupo_produtos (idgrupoProduto, descricao) VALUES (1, 'BASICO'), (2, 'ACABAMENTO')");
    Exec("INSERT INTO produtos (idProduto, idgrupoProduto, nome, un, status) VALUES "
         "(10, 1, 'CIMENTO', 'SC', 'A'), (11, 1, 'AREIA', 'M3', 'A'), (12, 2, 'PISO', 'M2', 'A')");
    // Sales: 1 and 2 finished at the edges of March, 3 open, 4 finished in April, 5 of another seller.
    Exec("INSERT INTO vendas (idVenda, status, dtVenda, hrVenda, idVendedor) VALUES "
         "(1, 'F', '2025-03-01', '00:00:00', 7), (2, 'F', '2025-03-31', '23:59:59', 7), "
         "(3, 'A', '2025-03-10', '10:00:00', 7), (4, 'F', '2025-04-01', '00:00:00', 7), "
         "(5, 'F', '2025-03-15', '12:00:00', 8)");
    Exec("INSERT INTO itens_vendas (idVenda, idItem, idProduto, nome, qtde, vAquisicao, vTotal, cancelado) VALUES "
         "(1, 1, 10, 'CIMENTO', 10, 20, 350, 'N'), (1, 2, 11, 'AREIA', 1, 50, 100, 'N'), "
         "(1, 3, 12, 'PISO', 5, 10, 999, 'S'), (2, 1, 10, 'CIMENTO', 10, 20, 350, 'N'), "
         "(2, 2, 12, 'PISO', 2, 10, 200, 'N'), (3, 1, 12, 'PISO', 9, 10, 900, 'N'), "
         "(4, 1, 11, 'AREIA', 9, 10, 900, 'N'), (5, 1, 11, 'AREIA', 3, 50, 300, 'N')");
    Restaurar();
  }
};

// Values per payment type, March 2025: types Boleto (BO), Cheque (CH,
// unused) and Dinheiro (DI).  Sale 21 of 100,00 in cash (DI, settled) at
// 00:00:00 of 01/03; sale 22 of 200,00 with an entry of 50,00 (DI, settled at
// 23:59:59 of 31/03) and 2 x 75,00 (BO, one due in March); sale 23 of 120,00
// as 2 x 60,00 (BO, one due in March) through its service, at 23:59:59 of
// 31/03; sale 24 of 80,00 whose movement is "C"; sale 25 in April; two
// "RST:" accounts of 30,00 in DI, one settled, one due in March.
class BancoTiposPagamento : public BancoVendasAnalise {
 protected:
  void SetUp() override {
    BancoVendasAnalise::SetUp();
    if (HasFatalFailure()) return;
    Esvaziar({"contas", "movimentacao", "servicos", "vendas", "tipo_pg"});
    Exec("INSERT INTO tipo_pg (codTipoPg, descricao) VALUES ('DI', 'Dinheiro'), ('BO', 'Boleto'), ('CH', 'Cheque')");
    Exec("INSERT INTO vendas (idVenda, status, dtVenda, hrVenda, vTotal, vEntrada, vParcela) VALUES "
         "(21, 'F', '2025-03-01', '00:00:00', 100, 0, 0), (22, 'F', '2025-03-10', '10:00:00', 200, 50, 75), "
         "(23, 'F', '2025-03-31', '23:59:59', 120, 0, 60), (24, 'F', '2025-03-12', '09:00:00', 80, 0, 0), "
         "(25, 'F', '2025-04-01', '00:00:00', 999, 0, 0)");
    Exec("INSERT INTO movimentacao (idMovimentacao, idVenda, stMov, dtMovimentacao, dtEmissao) VALUES "
         "(101, 21, 'E', '2025-03-01', '2025-03-01'), (102, 22, 'E', '2025-03-10', '2025-03-10'), "
         "(104, 24, 'C', '2025-03-12', '2025-03-12'), (105, 25, 'E', '2025-04-01', '2025-04-01')");
    Exec("INSERT INTO servicos (idServico, idVenda, statusRps) VALUES (201, 23, 'A')");
    Exec("INSERT INTO contas (idConta, tpOrigem, idOrigem, idCaixa, codTipoPg, tipo, status, parcela, valor, "
         "valBaixa, dtLancamento, dtVencimento, dtBaixa, historico) VALUES "
         "(1, 'MOV', 101, 1, 'DI', 'C', 'P', 0, 100, 100, '2025-03-01 00:00:00', '2025-03-01', '2025-03-01 00:00:00', NULL), "
         "(2, 'MOV', 102, 1, 'DI', 'C', 'P', 1, 50, 50, '2025-03-10 10:00:00', '2025-03-10', '2025-03-31 23:59:59', 'Entrada'), "
         "(3, 'MOV', 102, 1, 'BO', 'C', 'A', 2, 75, 0, '2025-03-10 10:00:00', '2025-03-31', NULL, 'Parcela 2'), "
         "(4, 'MOV', 102, 1, 'BO', 'C', 'A', 3, 75, 0, '2025-03-10 10:00:00', '2025-04-10', NULL, 'Parcela 3'), "
         "(5, 'SER', 201, 1, 'BO', 'C', 'A', 1, 60, 0, '2025-03-31 23:59:59', '2025-03-20', NULL, NULL), "
         "(6, 'SER', 201, 1, 'BO', 'C', 'A', 2, 60, 0, '2025-03-31 23:59:59', '2025-04-20', NULL, NULL), "
         "(7, 'MOV', 104, 1, 'DI', 'C', 'A', 0, 80, 0, '2025-03-12 09:00:00', '2025-05-01', NULL, NULL), "
         "(8, 'MOV', 102, 1, 'DI', 'C', 'A', 1, 30, 0, '2025-03-15 10:00:00', '2025-03-15', NULL, 'RST: resto da conta 2'), "
         "(9, 'MOV', 102, 1, 'DI', 'C', 'P', 1, 30, 30, '2025-03-16 10:00:00', '2025-03-16', '2025-03-16 10:00:00', 'Saldo RST: 3'), "
         "(10, 'MOV', 105, 1, 'DI', 'C', 'A', 0, 999, 0, '2025-04-01 00:00:00', '2025-04-01', NULL, NULL)");
    Restaurar();
  }
};

// Sales by product, March 2025: customers 50 (classification 1 OURO), 51
// (2 PRATA) and 52 (none) on sales 1, 2 and 5; sale 1 issued with an access
// key and invoice 123, sales 2 and 5 issued without one; sale 6 (PISO 500,00)
// finished without an issued movement.
class BancoProdutosVenda : public BancoVendasAnalise {
 protected:
  void SetUp() override {
    BancoVendasAnalise::SetUp();
    if (HasFatalFailure()) return;
    Esvaziar({"movimentacao", "classificacao", "pessoas"});
    Exec("INSERT INTO classificacao (idClassificacao, descricao) VALUES (1, 'OURO'), (2, 'PRATA')");
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, idClassificacao) VALUES "
         "(50, 'ANA', 1), (51, 'BETO', 2), (52, 'CAIO', NULL)");
    Exec("UPDATE vendas SET idCliente = 50, razaoSocial = 'ANA' WHERE idVenda = 1");
    Exec("UPDATE vendas SET idCliente = 51, razaoSocial = 'BETO' WHERE idVenda = 2");
    Exec("UPDATE vendas SET idCliente = 52, razaoSocial = 'CAIO' WHERE idVenda = 5");
    Exec("INSERT INTO vendas (idVenda, status, dtVenda, hrVenda, idVendedor, idCliente, razaoSocial) VALUES "
         "(6, 'F', '2025-03-20', '10:00:00', 7, 50, 'ANA')");
    Exec("INSERT INTO itens_vendas (idVenda, idItem, idProduto, nome, qtde, vAquisicao, vTotal, cancelado) VALUES "
         "(6, 1, 12, 'PISO', 5, 10, 500, 'N')");
    Exec("INSERT INTO movimentacao (idMovimentacao, idVenda, stMov, chaveNFe, numNF, dtMovimentacao, dtEmissao) VALUES "
         "(301, 1, 'E', 'K1', 123, '2025-03-01', '2025-03-01'), (302, 2, 'E', NULL, NULL, '2025-03-31', '2025-03-31'), "
         "(305, 5, 'E', NULL, NULL, '2025-03-15', '2025-03-15'), (306, 6, 'C', 'K6', 9, '2025-03-20', '2025-03-20')");
    Restaurar();
  }
};

// Products per day, March 2025: movement 401 of sale 1 (seller 7) issued on
// 01/03 without issue or movement time; 402 without a sale at 10:00 of 01/03;
// 403 of sale 5 (seller 8) on 02/03 with a stock-moving CFOP line; a
// transfer, an incoming and a cancelled movement that never count.
class BancoProdutosDia : public BancoVendasAnalise {
 protected:
  void SetUp() override {
    BancoVendasAnalise::SetUp();
    if (HasFatalFailure()) return;
    Esvaziar({"itens", "movimentacao", "cfops"});
    Exec("INSERT INTO cfops (codCfop, estoque) VALUES ('5102', 0), ('5927', 1)");
    Exec("INSERT INTO movimentacao (idMovimentacao, idVenda, stMov, modoMov, tpNota, dtMovimentacao, dtEmissao, "
         "hrEmissao, hrMovimentacao) VALUES "
         "(401, 1, 'E', 'S', 'NFe', '2025-03-01', '2025-03-01', NULL, NULL), "
         "(402, NULL, 'E', 'S', 'NFe', '2025-03-01', '2025-03-01', '10:00:00', NULL), "
         "(403, 5, 'E', 'S', 'CF', '2025-03-02', '2025-03-02', NULL, '09:00:00'), "
         "(404, 1, 'E', 'S', 'TRA', '2025-03-03', '2025-03-03', '09:00:00', NULL), "
         "(405, 1, 'E', 'E', 'NFe', '2025-03-03', '2025-03-03', '09:00:00', NULL), "
         "(406, 1, 'C', 'S', 'NFe', '2025-03-03', '2025-03-03', '09:00:00', NULL)");
    Exec("INSERT INTO itens (idMovimentacao, idItem, idProduto, qtde, valUn, subTotal, valDesconto, valAcrecimo, "
         "codCfop, cancelado) VALUES "
         "(401, 1, 10, 10, 35, 350, 10, 5, '5102', 'N'), (401, 2, 11, 1, 100, 100, 0, 0, NULL, 'N'), "
         "(401, 3, 12, 9, 10, 90, 0, 0, '5102', 'S'), (402, 1, 10, 2, 40, 80, 0, 0, '', 'N'), "
         "(403, 1, 11, 3, 100, 300, 0, 0, '5927', 'N'), (403, 2, 12, 1, 50, 50, 0, 0, '5102', 'N'), "
         "(404, 1, 10, 5, 35, 175, 0, 0, NULL, 'N'), (405, 1, 10, 5, 35, 175, 0, 0, NULL, 'N'), "
         "(406, 1, 10, 5, 35, 175, 0, 0, NULL, 'N')");
    Restaurar();
  }
};

// Sales in a period, March 2025: plans 1 "A VISTA" (entradaMin 100) and 2
// "3X" (entradaMin 50); sale 31 of 100,00 on plan 1 at 00:00:00 of 01/03 by
// seller 7 to customer 50 (OURO), commission 5,00, one item of CIMENTO
// (tax 10 %); sale 32 of 500,00 on plan 2 at 23:59:59 of 31/03 by seller 8,
// discount 5,00, entry 50,00 and 03 X 150,00, items of AREIA (no tax
// percentage) and PISO (item discount 2,00); sale 33 of 200,00 without plan
// or items; sales open, cancelled, of total 0 and of April never listed.
class BancoVendasPeriodo : public BancoVendasAnalise {
 protected:
  void SetUp() override {
    BancoVendasAnalise::SetUp();
    if (HasFatalFailure()) return;
    Esvaziar({"itens_vendas", "vendas", "plano_vendas", "pessoas", "classificacao", "setores_por_operador"});
    Exec("DELETE FROM configuracoes WHERE grupo = 'InfoGeral' AND chave = 'SenhaDesconto'");
    Exec("UPDATE produtos SET pImpVenda = 10 WHERE idProduto = 10");
    Exec("UPDATE produtos SET pImpVenda = NULL WHERE idProduto = 11");
    Exec("UPDATE produtos SET pImpVenda = 0 WHERE idProduto = 12");
    Exec("INSERT INTO classificacao (idClassificacao, descricao) VALUES (1, 'OURO')");
    Exec("INSERT INTO plano_vendas (idPlanoVenda, nome, entradaMin, comissao, codTipoPgEnt, codTipoPgPar) "
         "VALUES (1, 'A VISTA', 100, 5, 'DI', 'DI'), "
         "(2, '3X', 50, 3, 'DI', 'BO')");
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, idClassificacao, tel, cel, tpCliente, tpVendedor, tpFuncionario) "
         "VALUES (50, 'ANA', 1, '1111', '9999', 'S', 'N', 'N'), (51, 'BETO', NULL, NULL, NULL, 'S', 'N', 'N'), "
         "(7, 'VENDEDOR SETE', NULL, NULL, NULL, 'N', 'S', 'S'), (8, 'VENDEDOR OITO', NULL, NULL, NULL, 'N', 'S', 'S')");
    Exec("INSERT INTO vendas (idVenda, status, dtVenda, hrVenda, idVendedor, idCliente, idPlanoVenda, vTotal, comissao, "
         "pDesconto, vDesconto, vEntrada, qtdeParcelas, vParcela) VALUES "
         "(31, 'F', '2025-03-01', '00:00:00', 7, 50, 1, 100, 5, 0, 0, 100, 0, 0), "
         "(32, 'F', '2025-03-31', '23:59:59', 8, 51, 2, 500, 15, 1, 5, 50, 3, 150), "
         "(33, 'F', '2025-03-10', '10:00:00', 7, 51, NULL, 200, 0, 0, 0, 0, 0, 0), "
         "(34, 'A', '2025-03-11', '10:00:00', 7, 50, 1, 300, 0, 0, 0, 0, 0, 0), "
         "(35, 'C', '2025-03-12', '10:00:00', 7, 50, 1, 300, 0, 0, 0, 0, 0, 0), "
         "(36, 'F', '2025-03-13', '10:00:00', 7, 50, 1, 0, 0, 0, 0, 0, 0, 0), "
         "(37, 'F', '2025-04-01', '00:00:00', 7, 50, 1, 300, 0, 0, 0, 0, 0, 0)");
    Exec("INSERT INTO itens_vendas (idVenda, idItem, idProduto, nome, qtde, valUn, vAquisicao, custoUn, vDesconto, "
         "vTotal, cancelado) VALUES "
         "(31, 1, 10, 'CIMENTO', 2, 50, 20, 5, 0, 100, 'N'), (32, 1, 11, 'AREIA', 1, 497, 300, 0, 0, 497, 'N'), "
         "(32, 2, 12, 'PISO', 1, 10, 2, 1, 2, 8, 'N')");
    Restaurar();
  }
};

}  // namespace vendasanalise
