#include "schema/UDefCodigosFiscais.h"

using enum TObrigatoriedade;
using enum TOption;

std::unique_ptr<TTabela> TabelaCfops() {
  auto t = NovaTabela(1, "cfops");
  t->AddCampo("codCfop", tpString, 4, 0, "", false, NaoNulo, true);
  t->AddCampo("idNatOp", tpInteger, 0, 0, "0", true, Nulo, false);
  t->AddCampo("descricao", tpString, 255, 0, "", false, Nulo, false);
  t->AddCampo("estoque", tpInteger, 0, 0, "0", false, Nulo, false);
  t->AddChaveEstrangeira("FK_cfops_NatOp", "nat_op", {{"idNatOp", "idNatOp"}}, Cascade, NoAction);
  t->AddExtras(oeDepoisDasFK,
               R"(SELECT C.COLUMN_DEFAULT FROM information_schema.`COLUMNS` C
WHERE
  C.TABLE_SCHEMA = ":schema"
  AND C.TABLE_NAME = "cfops"
  AND C.COLUMN_NAME = "idNatOp")",
               "COLUMN_DEFAULT", "0",
               {R"(ALTER TABLE `:schema`.`cfops` MODIFY COLUMN `idNatOp` INT(10) UNSIGNED DEFAULT NULL;)"});
  return t;
}

std::unique_ptr<TTabela> TabelaNatOp() {
  auto t = NovaTabela(2, "nat_op");
  t->AddCampo("idNatOp", tpInteger, 0, 0, "", true, AutoInc, true);
  t->AddCampo("descricao", tpString, 60, 0, "", false, NaoNulo, false);
  t->AddCampo("tipo", tpString, 1, 0, "", false, NaoNulo, false, "E-Entrada; S-Saida");
  t->AddCampo("obs", tpText, 0, 0, "", false, Nulo, false, "Observação que será incluida na nota");
  t->AddCampo("alteraProduto", tpString, 1, 0, "S", false, NaoNulo, false);
  t->AddCampo("transferencia", tpString, 1, 0, "N", false, NaoNulo, false, "S: sim; N: não");
  t->AddExtras(oeDepoisDasFK,
               R"(SELECT TABLE_ROWS
FROM `TABLES`
WHERE
  TABLE_SCHEMA = ":schema"
  AND TABLE_NAME = "nat_op")",
               "TABLE_ROWS", "0",
               // One statement: a build stopped between two rows would leave the
               // table with one of them and the step would not run again.  The
               // server's row count is an estimate (a table just loaded from a
               // backup may show none): the rows go in only while the table is
               // really empty.
               {R"(INSERT INTO :schema.`nat_op` (`idNatOp`,`descricao`,`tipo`)
SELECT n.idNatOp, n.descricao, n.tipo
FROM (SELECT 1 AS idNatOp, "COMPRA" AS descricao, "E" AS tipo UNION ALL SELECT 2, "VENDA", "S") AS n
WHERE NOT EXISTS (SELECT 1 FROM :schema.`nat_op`))"});
  return t;
}

std::unique_ptr<TTabela> TabelaAliquotas() {
  auto t = NovaTabela(1, "aliquotas");
  t->AddCampo("codAliquota", tpString, 5, 0, "", false, NaoNulo, true);
  t->AddCampo("descricao", tpString, 45, 0, "", false, Nulo, false);
  t->AddCampo("ordem", tpString, 2, 0, "", false, Nulo, false, "Armazena a ordem das aliquotas na impressora");
  t->AddCampo("codCfop", tpString, 4, 0, "", false, Nulo, false);
  return t;
}

std::unique_ptr<TTabela> TabelaImpostos() {
  auto t = NovaTabela(2, "impostos");
  t->AddCampo("idImposto", tpInteger, 0, 0, "", true, AutoInc, true);
  t->AddCampo("codCfop", tpString, 4, 0, "", false, Nulo, false);
  t->AddCampo("codNcm", tpString, 8, 0, "", false, Nulo, false);
  t->AddCampo("operacao", tpString, 1, 0, "", false, Nulo, false, "E Entrada, S Saida");
  t->AddCampo("cstICMS", tpString, 3, 0, "", false, Nulo, false, "CST ou CSOSN");
  t->AddCampo("pRedICMS", tpDecimal, 5, 2, "0", true, Nulo, false, "percentual de reduçao da base de calculo do ICMS");
  t->AddCampo("pICMS", tpDecimal, 5, 2, "0", true, Nulo, false, "Aliquota do ICMS");
  t->AddCampo("pAgrICMSST", tpDecimal, 5, 2, "0", true, Nulo, false,
              "percentual de adiçao da base de calculo do ICMS ST");
  t->AddCampo("pRedICMSST", tpDecimal, 5, 2, "0", true, Nulo, false,
              "percentual de reduçao da base de calculo do ICMS ST");
  t->AddCampo("pICMSST", tpDecimal, 5, 2, "0", true, Nulo, false, "Aliquota do ICMS ST");
  t->AddCampo("cstPIS", tpString, 2, 0, "", false, Nulo, false);
  t->AddCampo("pPIS", tpDecimal, 5, 2, "0", true, Nulo, false, "Aliquota do PIS");
  t->AddCampo("idNatReceitaPIS", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("natReceitaPIS", tpString, 6, 0, "", false, Nulo, false,
              "Natureza da Receita do PIS conforme \"Tabela Auxiliar Natureza da Receita\"");
  t->AddCampo("natComtribuicaoEstPIS", tpString, 2, 0, "", false, Nulo, false,
              "Natureza da Contribuição do Estorno PIS. conforme tabela 4.3.5 do SPED");
  t->AddCampo("natCreditoEstPIS", tpString, 3, 0, "", false, Nulo, false,
              "Natureza do Crédito do Estorno PIS. conforme tabela 4.3.6 do SPED");
  t->AddCampo("cstCOFINS", tpString, 2, 0, "", false, Nulo, false);
  t->AddCampo("pCOFINS", tpDecimal, 5, 2, "0", true, Nulo, false, "Aliquota do COFINS");
  t->AddCampo("idNatReceitaCOFINS", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("natReceitaCOFINS", tpString, 6, 0, "", false, Nulo, false,
              "Natureza da Receita do COFINS conforme \"Tabela Auxiliar Natureza da Receita\"");
  t->AddCampo("natComtribuicaoEstCOFINS", tpString, 2, 0, "", false, Nulo, false,
              "Natureza da Contribuição do Estorno COFINS. conforme tabela 4.3.5 do SPED");
  t->AddCampo("natCreditoEstCOFINS", tpString, 3, 0, "", false, Nulo, false,
              "Natureza do Crédito do Estorno COFINS. conforme tabela 4.3.6 do SPED");
  t->AddCampo("cstIPI", tpString, 2, 0, "", false, Nulo, false);
  t->AddCampo("pIPI", tpDecimal, 5, 2, "0", true, Nulo, false, "Aliquota do IPI");
  return t;
}

std::unique_ptr<TTabela> TabelaCsts() {
  auto t = NovaTabela(1, "csts");
  t->AddCampo("codCst", tpString, 3, 0, "", false, NaoNulo, true);
  t->AddCampo("icms", tpString, 1, 0, "N", false, Nulo, false, "S: Sim; N: Não");
  t->AddCampo("csosn", tpString, 1, 0, "N", false, Nulo, false, "S: Sim; N: Não");
  t->AddCampo("pis", tpString, 1, 0, "N", false, Nulo, false, "S: Sim; N: Não");
  t->AddCampo("cofins", tpString, 1, 0, "N", false, Nulo, false, "S: Sim; N: Não");
  t->AddCampo("entrada", tpString, 1, 0, "N", false, Nulo, false, "S: Sim; N: Não");
  t->AddCampo("saida", tpString, 1, 0, "N", false, Nulo, false, "S: Sim; N: Não");
  t->AddCampo("tributavel", tpString, 1, 0, "N", false, Nulo, false, "S: Sim; N: Não; O: Outros");
  t->AddCampo("descricao", tpString, 150, 0, "", false, Nulo, false);
  return t;
}

std::unique_ptr<TTabela> TabelaNcm() {
  auto t = NovaTabela(1, "ncm");
  t->AddCampo("codNcm", tpString, 8, 0, "", false, NaoNulo, true);
  t->AddCampo("descricao", tpString, 100, 0, "", false, Nulo, false);
  t->AddCampo("pInternacional", tpDecimal, 5, 2, "0", true, Nulo, false);
  t->AddCampo("pNacional", tpDecimal, 5, 2, "0", true, Nulo, false);
  t->AddCampo("pEstadual", tpDecimal, 5, 2, "0", true, Nulo, false);
  t->AddCampo("pMunicipal", tpDecimal, 5, 2, "0", true, Nulo, false);
  return t;
}

std::unique_ptr<TTabela> TabelaCest() {
  auto t = NovaTabela(1, "cest");
  t->AddCampo("codNcm", tpString, 8, 0, "", false, NaoNulo, true);
  t->AddCampo("codCest", tpString, 7, 0, "", false, NaoNulo, true);
  t->AddCampo("descricao", tpString, 600, 0, "", false, Nulo, false);
  return t;
}

std::unique_ptr<TTabela> TabelaNatReceita() {
  auto t = NovaTabela(1, "nat_receita");
  t->AddCampo("idNatReceita", tpInteger, 0, 0, "", true, NaoNulo, true);
  t->AddCampo("cst", tpString, 2, 0, "", false, Nulo, false);
  t->AddCampo("natReceita", tpString, 6, 0, "", false, Nulo, false,
              "Natureza  da  Receita  do  PIS/COFINS  conforme  \"Tabela  Auxiliar Natureza da Receita\"");
  t->AddCampo("descricao", tpString, 300, 0, "", false, Nulo, false);
  return t;
}

std::unique_ptr<TTabela> TabelaSimp() {
  auto t = NovaTabela(1, "simp");
  t->AddCampo("comb_cProdANP", tpString, 9, 0, "", false, NaoNulo, true);
  t->AddCampo("produto", tpString, 95, 0, "", false, Nulo, false);
  return t;
}
