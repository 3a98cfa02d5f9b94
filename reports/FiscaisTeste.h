#pragma once
// The fiscal reports' fixture, March 2025 (sums worked out by hand below).
//
// Documents (status E unless said):
//   201 entry NFe, blank species, 01/03 00:00:00, FORNECEDOR A (60), nature 2:
//       CIMENTO 2 x 50 (CFOP 1102, CST 000, PIS 50); ARGAMASSA (id 123456789,
//       name of 50 characters) 1234,5 x 1 (1102, 000, 50).
//       Totals 1334,50 / 100,00 / 18,00 / 0 / 0 / 1334,50.
//   207 entry VB, 05/03 without times, AREIA 4 x 25 (1102, 060, 50).  Totals 100 / 0 / 0 / 0 / 0 / 100.
//   202 exit CF, 10/03 10:00, CLIENTE B (61), nature 1:
//       CIMENTO 1 x 35 (+1 other, -2 discount; 5102, 000, 01); AREIA 3 x 50
//       (5405, 060, 01); PISO 1 x 15 cancelled (5102, 000, 01); CIMENTO
//       1 x 35 cancelled (5102, 000, 01).  Totals 235 / 50 / 9 / 5 / 10 / 230.
//       Instalments: DI 01/03 50, DI 02/03 50, BO 03/03 130.
//   203 exit NFCe, 31/03 without movement time, issued 23:59:59, CLIENTE B:
//       CIMENTO 1 x 35 (5102, 000, 01) and CIMENTO 2 x 30 (5102, 000, PIS 99).
//       Totals 95 / 95 / 17,10 / 0 / 0 / 95.  Instalment DI 01/01 95.
//   201 has the instalment BO 01/01 1334,50.
//   204 exit VB at 00:00:00 of 01/04 (one second late): AREIA 1 x 999 (6102).
//   205 exit "AJU" 20/03: CIMENTO 1 x 10 (5102, 000, 01).
//   206 exit NFe in status C, 15/03: CIMENTO 1 x 500 (5102).
// Products: 10 CIMENTO (A, group 1, NCM 25232910, 000/01/01, bought 20, sold
// 35), 11 AREIA (A, group 1, NCM 25051000, 060/01/03, 30, 50), 12 PISO (I,
// group 2, 69089000, 000/99/99, 10, 15), 123456789 ARGAMASSA (A, group 2,
// 38245000, 060/49/49, 5, 9).  Price table 1 ATACADO: CIMENTO 30 (from 1
// unit) and 28 (from 10); table 2 VAREJO: none.
// CFOPs 1102, 5102, 5405, 5929, 6102; CSTs 000, 060, 090 (ICMS), 101 (CSOSN).

#include "core/UConstantes.h"
#include "testsupport/BancoProgramaTeste.h"

#include <gtest/gtest.h>

namespace fiscaisteste {

inline constexpr const char* kNomeLongo = "ARGAMASSA COLANTE ACII CINZA USO INTERNO E EXTERNO";

class BancoFiscal : public testsupport::BancoProgramaTest {
 protected:
  void SetUp() override {
    BancoProgramaTest::SetUp();
    if (HasFatalFailure()) return;
    empresaAntes_ = Empresa;
    Esvaziar({"contas", "itens", "movimentacao", "precos", "tabela_precos", "produtos", "grupo_produtos", "pessoas",
              "cfops", "csts", "nat_op", "tipo_pg"});
    Exec("INSERT INTO grupo_produtos (idgrupoProduto, descricao) VALUES (1, 'BASICO'), (2, 'ACABAMENTO')");
    Exec((QStringLiteral(
              "INSERT INTO produtos (idProduto, idgrupoProduto, nome, un, status, ncm, cstICMS, pICMS, cstPIS, pPIS, "
              "cstCOFINS, pCOFINS, valCompra, valVenda) VALUES "
              "(10, 1, 'CIMENTO', 'SC', 'A', '25232910', '000', 18, '01', 1.65, '01', 7.6, 20, 35), "
              "(11, 1, 'AREIA', 'M3', 'A', '25051000', '060', 0, '01', 1.65, '03', 7.6, 30, 50), "
              "(12, 2, 'PISO', 'M2', 'I', '69089000', '000', 18, '99', 0, '99', 0, 10, 15), "
              "(123456789, 2, '") +
          QLatin1String(kNomeLongo) + QStringLiteral("', 'SC', 'A', '38245000', '060', 0, '49', 0, '49', 0, 5, 9)"))
             .toUtf8()
             .constData());
    Exec("INSERT INTO tabela_precos (idTabelaPreco, nome) VALUES (1, 'ATACADO'), (2, 'VAREJO')");
    Exec("INSERT INTO precos (idTabelaPreco, idProduto, valVenda, qtde) VALUES (1, 10, 28, 10), (1, 10, 30, 1)");
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, tpCliente, tpFornecedor) VALUES "
         "(60, 'FORNECEDOR A', 'N', 'S'), (61, 'CLIENTE B', 'S', 'N')");
    Exec("INSERT INTO nat_op (idNatOp, descricao, tipo) VALUES (1, 'VENDA', 'S'), (2, 'COMPRA', 'E')");
    Exec("INSERT INTO tipo_pg (codTipoPg, descricao) VALUES ('DI', 'Dinheiro'), ('BO', 'Boleto')");
    Exec("INSERT INTO cfops (codCfop, descricao) VALUES ('1102', 'COMPRA PARA COMERCIALIZACAO'), "
         "('5102', 'VENDA DE MERCADORIA'), ('5405', 'VENDA COM ST'), ('5929', 'LANCAMENTO CF'), "
         "('6102', 'VENDA FORA DO ESTADO')");
    Exec("INSERT INTO csts (codCst, icms, csosn, descricao) VALUES ('000', 'S', 'N', 'Tributada integralmente'), "
         "('060', 'S', 'N', 'Cobrado anteriormente'), ('090', 'S', 'N', 'Outros'), ('101', 'N', 'S', 'Simples')");
    Exec("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, especie, modoMov, serie, numNF, idPessoa, "
         "nomePessoa, idNatOp, dtMovimentacao, hrMovimentacao, dtEmissao, hrEmissao, totalBruto, bcICMS, valICMS, "
         "valOutrasDespesas, valDesconto, totalLiquido) VALUES "
         "(201, 'E', 'NFe', '', 'E', '1', 1001, 60, 'FORNECEDOR A', 2, '2025-03-01', '00:00:00', '2025-03-01', NULL, "
         "1334.5, 100, 18, 0, 0, 1334.5), "
         "(207, 'E', 'VB', 'VB', 'E', '1', 7001, 60, 'FORNECEDOR A', 2, '2025-03-05', NULL, '2025-03-05', NULL, "
         "100, 0, 0, 0, 0, 100), "
         "(202, 'E', 'CF', 'CF', 'S', '1', 2001, 61, 'CLIENTE B', 1, '2025-03-10', '10:00:00', '2025-03-10', NULL, "
         "235, 50, 9, 5, 10, 230), "
         "(203, 'E', 'NFCe', 'NFCe', 'S', '1', 3001, 61, 'CLIENTE B', 1, '2025-03-31', NULL, '2025-03-31', "
         "'23:59:59', 95, 95, 17.1, 0, 0, 95), "
         "(204, 'E', 'VB', 'VB', 'S', '1', 4001, 61, 'CLIENTE B', 1, '2025-04-01', '00:00:00', '2025-04-01', NULL, "
         "999, 0, 0, 0, 0, 999), "
         "(205, 'E', 'AJU', '', 'S', NULL, NULL, NULL, NULL, NULL, '2025-03-20', '08:00:00', '2025-03-20', NULL, "
         "10, 0, 0, 0, 0, 10), "
         "(206, 'C', 'NFe', 'NFe', 'S', '1', 6001, 61, 'CLIENTE B', 1, '2025-03-15', '09:00:00', '2025-03-15', NULL, "
         "500, 0, 0, 0, 0, 500)");
    Exec("INSERT INTO itens (idMovimentacao, idItem, idProduto, qtde, valUn, subTotal, valOutrasDespesas, valDesconto, "
         "bcICMS, vICMS, codCfop, cstICMS, cstPIS, cancelado) VALUES "
         "(201, 1, 10, 2, 50, 100, 0, 0, 100, 18, '1102', '000', '50', 'N'), "
         "(201, 2, 123456789, 1234.5, 1, 1234.5, 0, 0, 0, 0, '1102', '000', '50', 'N'), "
         "(207, 1, 11, 4, 25, 100, 0, 0, 0, 0, '1102', '060', '50', 'N'), "
         "(202, 1, 10, 1, 35, 35, 1, 2, 35, 6.3, '5102', '000', '01', 'N'), "
         "(202, 2, 11, 3, 50, 150, 0, 0, 0, 0, '5405', '060', '01', 'N'), "
         "(202, 3, 12, 1, 15, 15, 0, 0, 15, 2.7, '5102', '000', '01', 'S'), "
         "(202, 4, 10, 1, 35, 35, 0, 0, 35, 6.3, '5102', '000', '01', 'S'), "
         "(203, 1, 10, 1, 35, 35, 0, 0, 35, 6.3, '5102', '000', '01', 'N'), "
         "(203, 2, 10, 2, 30, 60, 0, 0, 60, 10.8, '5102', '000', '99', 'N'), "
         "(204, 1, 11, 1, 999, 999, 0, 0, 0, 0, '6102', '000', '01', 'N'), "
         "(205, 1, 10, 1, 10, 10, 0, 0, 0, 0, '5102', '000', '01', 'N'), "
         "(206, 1, 10, 1, 500, 500, 0, 0, 0, 0, '5102', '000', '01', 'N')");
    Exec("INSERT INTO contas (idConta, tpOrigem, idOrigem, idCaixa, codTipoPg, tipo, status, parcela, qtdeParcelas, "
         "valor, valBaixa, dtVencimento, dtBaixa) VALUES "
         "(1, 'MOV', 202, 1, 'DI', 'C', 'P', 1, 3, 50, 50, '2025-03-10', '2025-03-10'), "
         "(2, 'MOV', 202, 1, 'DI', 'C', 'A', 2, 3, 50, 0, '2025-04-10', NULL), "
         "(5, 'MOV', 202, 1, 'BO', 'C', 'A', 3, 3, 130, 0, '2025-05-10', NULL), "
         "(3, 'MOV', 203, 1, 'DI', 'C', 'P', 1, 1, 95, 95, '2025-03-31', '2025-03-31'), "
         "(4, 'MOV', 201, 1, 'BO', 'D', 'A', 1, 1, 1334.5, 0, '2025-04-01', NULL)");
    Restaurar();
  }
  void TearDown() override {
    Empresa = empresaAntes_;
    BancoProgramaTest::TearDown();
  }

 private:
  TEmpresa empresaAntes_;
};

}  // namespace fiscaisteste
