/*
 * Describes tables for selling, buying, delivering and requesting goods; nothing here runs SQL.
 * Each function gets a TTabela with a revision number and a name from NovaTabela, adds the columns
 * first, then any foreign keys and indexes, and returns it. Where a database may hold an older
 * shape, AddExtras attaches a catalogue query, the column and value that mark that shape, and the
 * ALTER statements that bring it up to date at a set moment of the build. The functions share no
 * state but depend on each other by name: a foreign key must point to a table and column of
 * matching type in another definition.
 */
#include "schema/UDefVendasCompras.h"

using enum TObrigatoriedade;
using enum TOption;

// The header row of a sale. Two keys lead to pessoas, for the customer and for the seller, and one
// to plano_vendas, so those tables have to exist before the keys of this one are made.
std::unique_ptr<TTabela> TabelaVendas() {
  auto t = NovaTabela(5, "vendas");
  // AddCampo takes name, type, length or total digits, decimals, default, unsigned, null rule,
  // primary key and an optional column comment. So the comissao line below, with 8, 2, "0", true,
  // Nulo and false, becomes a nullable decimal(8,2) unsigned with 0.00 as default.
  t->AddCampo("idVenda", tpBigInt, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idCliente", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("tipo", tpString, 3, 0, "NOR", false, Nulo, false,
              "NOR=Normal ABS=Abastecimento ESP=Venda em Espera PET=Serviçoes Pet Shop");
  t->AddCampo("razaoSocial", tpString, 45, 0, "", false, Nulo, false);
  t->AddCampo("cpfCnpj", tpString, 18, 0, "", false, Nulo, false);
  t->AddCampo("idVendedor", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("idPlanoVenda", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("status", tpString, 1, 0, "A", false, Nulo, false,
              "A: Aberta, R: Reservado, C: Cancelada, F: Finalizada");
  t->AddCampo("dtVenda", tpDate, 0, 0, "", false, Nulo, false);
  t->AddCampo("hrVenda", tpTime, 0, 0, "", false, Nulo, false);
  t->AddCampo("comissao", tpDecimal, 8, 2, "0", true, Nulo, false);
  t->AddCampo("custoVenda", tpDecimal, 9, 3, "0", true, Nulo, false);
  t->AddCampo("subtotal", tpDecimal, 9, 3, "0", true, Nulo, false);
  t->AddCampo("pDesconto", tpDecimal, 5, 3, "0", true, Nulo, false);
  // Six digits with three decimals reach 999.999, so a surcharge of 100% or more fits;
  // DECIMAL(5,3) ends at 99.999. Keep this line in step with the ALTER at the end of the function,
  // which gives older tables the same type.
  t->AddCampo("pAcrescimo", tpDecimal, 6, 3, "0", true, Nulo, false);
  t->AddCampo("vDesconto", tpDecimal, 9, 3, "0", true, Nulo, false);
  t->AddCampo("vAcrescimo", tpDecimal, 9, 3, "0", true, Nulo, false);
  t->AddCampo("tipoFrete", tpInteger, 0, 0, "1", false, Nulo, false, "0:FOB, 1:CIF");
  t->AddCampo("frete", tpDecimal, 9, 3, "0", true, Nulo, false);
  t->AddCampo("entrada", tpString, 1, 0, "N", false, Nulo, false);
  t->AddCampo("vEntrada", tpDecimal, 9, 3, "0", true, Nulo, false);
  t->AddCampo("pJuros", tpDecimal, 5, 2, "0", true, Nulo, false);
  t->AddCampo("vJuros", tpDecimal, 9, 3, "0", true, Nulo, false);
  t->AddCampo("qtdeParcelas", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("vParcela", tpDecimal, 9, 3, "0", true, Nulo, false);
  t->AddCampo("vTotal", tpDecimal, 10, 3, "0", true, Nulo, false);
  t->AddCampo("pesoLiquido", tpDecimal, 9, 4, "", false, Nulo, false);
  t->AddCampo("pesoBruto", tpDecimal, 9, 4, "", false, Nulo, false);
  t->AddCampo("intervalo", tpString, 100, 0, "", false, Nulo, false);
  t->AddCampo("obs", tpText, 0, 0, "", false, Nulo, false);
  // This id, like idPessoaRT, idBico and idQmc further down, has no foreign key in this
  // definition, so the server accepts a number with no row behind it. Code that joins on these
  // columns has to expect a missing match.
  t->AddCampo("idOrdemServico", tpBigInt, 0, 0, "", true, Nulo, false);
  t->AddCampo("placaVeiculo", tpString, 8, 0, "", false, Nulo, false);
  t->AddCampo("chassiVeiculo", tpString, 17, 0, "", false, Nulo, false);
  t->AddCampo("idPessoaRT", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("nomeRT", tpString, 45, 0, "", false, Nulo, false);
  t->AddCampo("pRT", tpDecimal, 5, 2, "", true, Nulo, false);
  t->AddCampo("vRT", tpDecimal, 9, 3, "", true, Nulo, false);
  t->AddCampo("idBico", tpInteger, 0, 0, "", true, Nulo, false, "O bico que abasteceu (venda de combustível)");
  // Fifteen digits leave twelve before the point, against six in the DECIMAL(9,3) amounts: a meter
  // reading of 1234567.890 fits here and would not fit there.
  t->AddCampo("encerranteInicial", tpDecimal, 15, 3, "", true, Nulo, false, "Encerrante do bico antes do abastecimento");
  t->AddCampo("encerranteFinal", tpDecimal, 15, 3, "", true, Nulo, false, "Encerrante do bico depois do abastecimento");
  t->AddCampo("versao", tpBigInt, 0, 0, "0", false, Nulo, false, "Marca da última gravação: muda a cada gravação da venda");
  t->AddCampo("estacao", tpString, 50, 0, "", false, Nulo, false, "Estação da última gravação da venda");
  t->AddCampo("idQmc", tpInteger, 0, 0, "", true, Nulo, false,
              "A mesa, conta, quarto ou entrega (qmc) da venda do restaurante");
  t->AddChaveEstrangeira("FK_vendas_pessoas_1", "pessoas", {{"idCliente", "idPessoa"}}, Cascade, NoAction);
  t->AddChaveEstrangeira("FK_vendas_pessoas_2", "pessoas", {{"idVendedor", "idPessoa"}}, Cascade, NoAction);
  t->AddChaveEstrangeira("FK_vendas_planoVendas", "plano_vendas", {{"idPlanoVenda", "idPlanoVenda"}}, Cascade,
                         NoAction);
  // The till counts the sales still open of a kind.
  t->AddIndice("IDX_Vendas_Status", ikIndex, {"status", "tipo"});
  // The till's report finds the sales of its period by their day.
  t->AddIndice("IDX_Vendas_Data", ikIndex, {"dtVenda"});
  // Widens the surcharge of tables that have it as DECIMAL(5,3). The query reads the present
  // precision; when that is 5 the ALTER runs, and from then on it reads 6, so a later build finds
  // nothing to change. A table just created from the columns above reads 6 from the start. The
  // strings in the SQL are in double quotes, which the server takes as text as long as ANSI_QUOTES
  // is off.
  t->AddExtras(oeDepoisDasFK,
               R"(SELECT NUMERIC_PRECISION
FROM information_schema. `COLUMNS`
WHERE
  TABLE_SCHEMA = ":schema"
  AND TABLE_NAME = "vendas"
  AND COLUMN_NAME = "pAcrescimo")",
               "NUMERIC_PRECISION", "5", {R"(ALTER TABLE `:schema`.`vendas`
  MODIFY COLUMN `pAcrescimo` DECIMAL(6,3) UNSIGNED DEFAULT '0.000')"});
  return t;
}

std::unique_ptr<TTabela> TabelaItensVendas() {
  auto t = NovaTabela(8, "itens_vendas");
  t->AddCampo("idVendaItem", tpBigInt, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idVenda", tpBigInt, 0, 0, "", true, NaoNulo, false);
  // The line's number within its sale. Despite the name of the type the server column is int(4)
  // unsigned, where the 4 is a display width and not a limit on the value.
  t->AddCampo("idItem", tpSmallInt, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("idEstoque", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("idTabelaPreco", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("dtInclusao", tpDate, 0, 0, "", false, Nulo, false);
  t->AddCampo("idProduto", tpBigInt, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("nome", tpString, 50, 0, "", false, Nulo, false);
  t->AddCampo("un", tpString, 3, 0, "UN", false, Nulo, false);
  t->AddCampo("tipo", tpString, 1, 0, "", false, Nulo, false);
  t->AddCampo("qtde", tpDecimal, 9, 3, "0", true, Nulo, false);
  t->AddCampo("custoUn", tpDecimal, 9, 3, "0", true, Nulo, false);
  t->AddCampo("valUn", tpDecimal, 9, 3, "0", true, Nulo, false);
  t->AddCampo("pesoLiquido", tpDecimal, 9, 4, "", false, Nulo, false);
  t->AddCampo("pesoBruto", tpDecimal, 9, 4, "", false, Nulo, false);
  t->AddCampo("pAcrescimo", tpDecimal, 6, 3, "0", true, Nulo, false);
  t->AddCampo("vAcrescimo", tpDecimal, 9, 3, "0", true, Nulo, false);
  t->AddCampo("vAquisicao", tpDecimal, 9, 3, "0", true, Nulo, false);
  t->AddCampo("pDesconto", tpDecimal, 5, 3, "0", true, Nulo, false);
  t->AddCampo("vDesconto", tpDecimal, 9, 3, "0", true, Nulo, false);
  t->AddCampo("vComissao3", tpDecimal, 9, 3, "0", true, Nulo, false, "Valor pago a outras pessoas por indicação");
  t->AddCampo("vSubTotal", tpDecimal, 10, 3, "0", true, Nulo, false);
  t->AddCampo("vTotal", tpDecimal, 10, 3, "0", true, Nulo, false);
  t->AddCampo("cstICMS", tpString, 3, 0, "", false, Nulo, false, "CST ou CSOSN");
  t->AddCampo("pICMS", tpDecimal, 5, 2, "0", true, Nulo, false, "Aliquota do ICMS");
  t->AddCampo("obs", tpText, 0, 0, "", false, Nulo, false);
  t->AddCampo("pComissaoGrupoProdutos", tpDecimal, 5, 2, "0", true, Nulo, false, "percentual do grupo de produtos");
  t->AddCampo("pComissaoTabelaPreco", tpDecimal, 5, 2, "0", true, Nulo, false, "percentual da tabela de preco");
  t->AddCampo("idVendedor", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("pComissaoVendedor", tpDecimal, 6, 3, "0", true, Nulo, false, "percentual pago ao garçom \"10%\"");
  t->AddCampo("qtdeM2", tpDecimal, 9, 3, "0", true, Nulo, false, "Quantidade da Peça");
  t->AddCampo("alturaM2", tpDecimal, 9, 3, "0", true, Nulo, false, "Altura da Peça");
  t->AddCampo("larguraM2", tpDecimal, 9, 3, "0", true, Nulo, false, "Largura da Peça");
  t->AddCampo("cancelado", tpString, 1, 0, "N", false, Nulo, false, "N: Nao; S: Sim");
  // Holds 0 rather than null for a line that was not transferred. A foreign key to vendas could
  // not stand on this column, since 0 would need a sale numbered 0 and automatic ids start at 1.
  t->AddCampo("idVendaOrigem", tpBigInt, 0, 0, "0", true, Nulo, false,
              "A venda de onde o item foi transferido (mesa ou conta do restaurante); 0: não transferido");
  t->AddCampo("transferido", tpString, 1, 0, "N", false, Nulo, false, "S: transferido para outra venda; N: Nao");
  // Both actions are Cascade, so deleting a sale deletes its lines and a changed idVenda is
  // carried into them. The name has to agree with the one in the last extra below, which drops the
  // key of an older table by it.
  t->AddChaveEstrangeira("FK_itensVendas_vendas", "vendas", {{"idVenda", "idVenda"}}, Cascade, Cascade);
  // The items of a sale in their order, by a name the till's reports ask for.
  t->AddIndice("IDX_ItensVendas_Venda", ikIndex, {"idVenda", "idItem"});
  t->AddChaveEstrangeira("FK_itensVendas_produtos", "produtos", {{"idProduto", "idProduto"}}, Cascade, NoAction);
  // The same widening as in TabelaVendas, for the surcharge of a line. The scale stays at three
  // decimals, so stored values keep their digits: 2.250 is still 2.250 afterwards.
  t->AddExtras(oeDepoisDasFK,
               R"(SELECT NUMERIC_PRECISION
FROM information_schema. `COLUMNS`
WHERE
  TABLE_SCHEMA = ":schema"
  AND TABLE_NAME = "itens_vendas"
  AND COLUMN_NAME = "pAcrescimo")",
               "NUMERIC_PRECISION", "5", {R"(ALTER TABLE `:schema`.`itens_vendas`
  MODIFY COLUMN `pAcrescimo` DECIMAL(6,3) UNSIGNED DEFAULT '0.000')"});
  // Clears the way for the key change below. If itens_vendas_log exists the count is 1 and its
  // foreign key on (idVenda, idItem) goes, because the server refuses to drop a primary key that
  // another table still refers to. The index is dropped by name as well, since removing a foreign
  // key leaves its index behind. On an empty schema the count is 0 and nothing runs.
  t->AddExtras(oeAntesDasTabelas,
               R"(SELECT COUNT(*) AS Qtde
FROM information_schema. `TABLES`
WHERE
  TABLE_SCHEMA    = ":schema"
  AND TABLE_NAME  = "itens_vendas_log")",
               "Qtde", "1", {R"(ALTER TABLE `:schema`.`itens_vendas_log`
  DROP FOREIGN KEY `FK_itensVendasLog_itensVendas`,
  DROP INDEX `FK_itensVendasLog_itensVendas`)"});
  // Gives an older table its own row id. COLUMN_KEY reads PRI while idVenda is part of the primary
  // key and MUL in the new shape, so the step does not repeat. The key to vendas goes first
  // because it leans on the old primary key as its index; the build makes it again from the
  // definition above. The new column and the exchange of primary keys share one ALTER, as the
  // server accepts an AUTO_INCREMENT column only if it is a key. Existing rows are numbered on the
  // way.
  t->AddExtras(oeAntesDasTabelas,
               R"(SELECT COLUMN_KEY
FROM information_schema. `COLUMNS`
WHERE
  TABLE_SCHEMA    = ":schema"
  AND TABLE_NAME  = "itens_vendas"
  AND COLUMN_NAME = "idVenda")",
               "COLUMN_KEY", "PRI",
               {R"(ALTER TABLE `:schema`.`itens_vendas` DROP FOREIGN KEY `FK_itensVendas_vendas`)",
                R"(ALTER TABLE `:schema`.`itens_vendas`
  ADD COLUMN `idVendaItem` BIGINT(20) UNSIGNED NOT NULL AUTO_INCREMENT FIRST,
  DROP PRIMARY KEY,
  ADD PRIMARY KEY (`idVendaItem`))"});
  return t;
}

// Both payment type codes are NaoNulo and keyed to tipo_pg, so a plan cannot be stored before the
// types it names exist. The same code may stand in both columns.
std::unique_ptr<TTabela> TabelaPlanoVendas() {
  auto t = NovaTabela(2, "plano_vendas");
  t->AddCampo("idPlanoVenda", tpInteger, 0, 0, "", true, AutoInc, true);
  t->AddCampo("nome", tpString, 50, 0, "", false, NaoNulo, false);
  t->AddCampo("ativo", tpString, 1, 0, "N", false, Nulo, false);
  t->AddCampo("entradaMin", tpDecimal, 5, 2, "0", true, Nulo, false);
  t->AddCampo("descontoMax", tpDecimal, 5, 2, "0", true, Nulo, false);
  t->AddCampo("acrescimoMax", tpDecimal, 5, 2, "0", true, Nulo, false);
  t->AddCampo("juros", tpDecimal, 5, 2, "0", true, Nulo, false);
  t->AddCampo("comissao", tpDecimal, 5, 2, "0", true, Nulo, false);
  t->AddCampo("intervalo", tpString, 100, 0, "", false, Nulo, false);
  t->AddCampo("codTipoPgEnt", tpString, 2, 0, "", false, NaoNulo, false);
  t->AddCampo("codTipoPgPar", tpString, 2, 0, "", false, NaoNulo, false);
  t->AddCampo("baixarEntrada", tpString, 1, 0, "N", false, Nulo, false, "N: Nao; S: Sim");
  t->AddChaveEstrangeira("FK_PlanoVendas_tipoPg_1", "tipo_pg", {{"codTipoPgEnt", "codTipoPg"}}, Cascade, NoAction);
  t->AddChaveEstrangeira("FK_PlanoVendas_tipoPg_2", "tipo_pg", {{"codTipoPgPar", "codTipoPg"}}, Cascade, NoAction);
  return t;
}

// The commission entries have no foreign keys: idVendedor must be filled in but is not checked
// against pessoas, and entries stay when the person they name is deleted.
std::unique_ptr<TTabela> TabelaComissoes() {
  auto t = NovaTabela(1, "comissoes");
  t->AddCampo("idComissao", tpBigInt, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idVendedor", tpInteger, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("idConta", tpBigInt, 0, 0, "", true, Nulo, false);
  t->AddCampo("dtBase", tpDate, 0, 0, "", false, Nulo, false);
  t->AddCampo("dtFechamento", tpDate, 0, 0, "", false, Nulo, false);
  // The direction of an entry is kept here because vValor is unsigned: a debit of 12.5 is stored
  // as D with 12.500, so whoever adds up the entries has to subtract the D rows.
  t->AddCampo("tipo", tpString, 1, 0, "", false, Nulo, false, "C: credito; D: debito");
  t->AddCampo("status", tpString, 1, 0, "A", false, Nulo, false, "A: Aberta, C: Cancelada, G: Gerada");
  t->AddCampo("vValor", tpDecimal, 10, 3, "0", true, Nulo, false);
  t->AddCampo("historico", tpString, 100, 0, "0", false, Nulo, false);
  // The till's closing report finds the commissions of its shift's accounts.
  t->AddIndice("IDX_Comissoes_Conta", ikIndex, {"idConta"});
  return t;
}

std::unique_ptr<TTabela> TabelaEntrega() {
  auto t = NovaTabela(1, "entrega");
  t->AddCampo("idEntrega", tpInteger, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idVenda", tpBigInt, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("situacao", tpString, 1, 0, "A", false, Nulo, false,
              "A: Aguardando; S: Saiu p/ entrega; E: Entregue R: Recusa");
  // The server fills this in on insert and sets it anew when an update changes the row, so it
  // tells the time of the last change and not of the delivery's creation.
  t->AddCampo("geracao", tpTimeStampUp, 0, 0, "", false, Nulo, false);
  t->AddCampo("dtSaida", tpDate, 0, 0, "", false, Nulo, false);
  t->AddCampo("hrSaida", tpTime, 0, 0, "", false, Nulo, false);
  t->AddCampo("idRespEntrega", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("dtEntrega", tpDate, 0, 0, "", false, Nulo, false);
  t->AddCampo("hrEntrega", tpTime, 0, 0, "", false, Nulo, false);
  t->AddCampo("respRecebimento", tpString, 50, 0, "", false, Nulo, false);
  t->AddCampo("qtdeVolumes", tpInteger, 0, 0, "", false, Nulo, false);
  t->AddCampo("motivoRecusa", tpString, 100, 0, "", false, Nulo, false);
  return t;
}

std::unique_ptr<TTabela> TabelaEntregaItens() {
  auto t = NovaTabela(3, "entrega_itens");
  t->AddCampo("idEntregaItem", tpInteger, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idEntrega", tpInteger, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("idItem", tpSmallInt, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("idProduto", tpBigInt, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("nome", tpString, 50, 0, "", false, Nulo, false);
  t->AddCampo("un", tpString, 3, 0, "UN", false, Nulo, false);
  t->AddCampo("qtde", tpDecimal, 9, 3, "0", true, Nulo, false);
  t->AddCampo("qtdeDevolvida", tpDecimal, 9, 3, "0", true, Nulo, false);
  t->AddChaveEstrangeira("FK_entregaItens_entrega", "entrega", {{"idEntrega", "idEntrega"}}, Cascade, Cascade);
  // The same rebuild as in TabelaItensVendas, started when idEntrega is part of the primary key.
  // It also restates idEntrega as INT UNSIGNED NOT NULL, which strips any AUTO_INCREMENT from it;
  // a table can have just one such column and the new id takes that place. The restated type must
  // match idEntrega in entrega, or the foreign key cannot be put back.
  t->AddExtras(oeAntesDasTabelas,
               R"(SELECT COLUMN_KEY
FROM information_schema. `COLUMNS`
WHERE
  TABLE_SCHEMA    = ":schema"
  AND TABLE_NAME  = "entrega_itens"
  AND COLUMN_NAME = "idEntrega")",
               "COLUMN_KEY", "PRI",
               {R"(ALTER TABLE `:schema`.`entrega_itens` DROP FOREIGN KEY `FK_entregaItens_entrega`)",
                R"(ALTER TABLE `:schema`.`entrega_itens`
  MODIFY COLUMN `idEntrega` INT(10) UNSIGNED NOT NULL,
  ADD COLUMN `idEntregaItem` INT(10) UNSIGNED NOT NULL AUTO_INCREMENT FIRST,
  DROP PRIMARY KEY,
  ADD PRIMARY KEY (`idEntregaItem`))"});
  return t;
}

std::unique_ptr<TTabela> TabelaCompras() {
  // Revision 2: the order keeps the entry movement its finishing made, so
  // that the cancel or delete of that movement opens the order again.
  auto t = NovaTabela(2, "compras");
  t->AddCampo("idCompra", tpBigInt, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idPessoa", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("status", tpString, 1, 0, "A", false, Nulo, false);
  t->AddCampo("dtEmissao", tpDate, 0, 0, "", false, NaoNulo, false);
  t->AddCampo("hrEmissao", tpTime, 0, 0, "", false, Nulo, false);
  t->AddCampo("praso", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("codTipoPgEnt", tpString, 2, 0, "", false, Nulo, false);
  t->AddCampo("codTipoPgPar", tpString, 2, 0, "", false, Nulo, false);
  t->AddCampo("entrada", tpString, 1, 0, "N", false, Nulo, false);
  t->AddCampo("vEntrada", tpDecimal, 9, 3, "0", true, Nulo, false);
  t->AddCampo("qtdeParcelas", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("vParcela", tpDecimal, 9, 3, "0", true, Nulo, false);
  t->AddCampo("intervalo", tpString, 100, 0, "", false, Nulo, false);
  t->AddCampo("vTotal", tpDecimal, 10, 2, "0", false, Nulo, false);
  t->AddCampo("obs", tpText, 0, 0, "", false, Nulo, false);
  // Null until an entry has received the order. The index below leads from an entry back to its
  // order, the direction needed when the entry is cancelled or deleted. With no foreign key here,
  // deleting the entry does not change this row by itself.
  t->AddCampo("idMovimentacao", tpBigInt, 0, 0, "", true, Nulo, false, "a entrada que recebeu o pedido");
  t->AddChaveEstrangeira("FK_compras_fornecedores", "pessoas", {{"idPessoa", "idPessoa"}}, Cascade, NoAction);
  t->AddIndice("IDX_Compras_Movimentacao", ikIndex, {"idMovimentacao"});
  return t;
}

// What a supplier's note brought that a purchase order took as received
// when it was finished: a note's quantities serve one order once, and the
// order opens again when that note is cancelled or deleted.
std::unique_ptr<TTabela> TabelaComprasNotas() {
  // A row holds the quantity of one product that one order took from one note. Adding up qtde for
  // a note and product tells how much is used: with rows of 4 and 6, a note that brought 10 has
  // nothing left to give.
  auto t = NovaTabela(1, "compras_notas");
  t->AddCampo("idCompraNota", tpBigInt, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idCompra", tpBigInt, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("idMovimentacao", tpBigInt, 0, 0, "", true, NaoNulo, false, "a nota do fornecedor");
  t->AddCampo("idProduto", tpBigInt, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("qtde", tpDecimal, 9, 3, "0", true, Nulo, false);
  t->AddChaveEstrangeira("FK_comprasNotas_compras", "compras", {{"idCompra", "idCompra"}}, Cascade, Cascade);
  // The note comes first, so the index serves a search for what was taken from a whole note as
  // well as for one product of it.
  t->AddIndice("IDX_ComprasNotas_Nota", ikIndex, {"idMovimentacao", "idProduto"});
  return t;
}

std::unique_ptr<TTabela> TabelaItensCompras() {
  auto t = NovaTabela(4, "itens_compras");
  t->AddCampo("idCompraItem", tpBigInt, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idCompra", tpBigInt, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("idItem", tpSmallInt, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("idProduto", tpBigInt, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("qtde", tpDecimal, 9, 3, "0", true, Nulo, false);
  t->AddCampo("valUn", tpDecimal, 9, 3, "0", true, Nulo, false);
  t->AddCampo("valFrete", tpDecimal, 9, 3, "0", true, Nulo, false);
  t->AddCampo("subTotal", tpDecimal, 10, 3, "0", true, Nulo, false);
  t->AddChaveEstrangeira("FK_itensCompras_compras", "compras", {{"idCompra", "idCompra"}}, Cascade, Cascade);
  t->AddChaveEstrangeira("FK_itensCompras_produtos", "produtos", {{"idProduto", "idProduto"}}, Cascade, NoAction);
  // Moves an older table from the key (idCompra, idItem) to idCompraItem, in the same two steps as
  // TabelaItensVendas. The foreign key dropped here comes back from the definition above, so both
  // places must use the same name.
  t->AddExtras(oeAntesDasTabelas,
               R"(SELECT COLUMN_KEY
FROM information_schema. `COLUMNS`
WHERE
  TABLE_SCHEMA    = ":schema"
  AND TABLE_NAME  = "itens_compras"
  AND COLUMN_NAME = "idCompra")",
               "COLUMN_KEY", "PRI",
               {R"(ALTER TABLE `:schema`.`itens_compras` DROP FOREIGN KEY `FK_itensCompras_compras`)",
                R"(ALTER TABLE `:schema`.`itens_compras`
  ADD COLUMN `idCompraItem` BIGINT(20) UNSIGNED NOT NULL AUTO_INCREMENT FIRST,
  DROP PRIMARY KEY,
  ADD PRIMARY KEY (`idCompraItem`))"});
  return t;
}

std::unique_ptr<TTabela> TabelaSolicitacao() {
  auto t = NovaTabela(1, "solicitacao");
  t->AddCampo("idSolicitacao", tpBigInt, 0, 0, "", true, AutoInc, true);
  t->AddCampo("status", tpString, 1, 0, "0", false, Nulo, false,
              "0: Montando / 1: Aguardando / 2: Negada / 3: Autorizada / 4: Cancelada");
  t->AddCampo("dtEmissao", tpDate, 0, 0, "", false, Nulo, false);
  t->AddCampo("hrEmissao", tpTime, 0, 0, "", false, Nulo, false);
  t->AddCampo("dtResposta", tpDate, 0, 0, "", false, Nulo, false);
  t->AddCampo("hrResposta", tpTime, 0, 0, "", false, Nulo, false);
  t->AddCampo("idSolicitante", tpInteger, 0, 0, "", false, Nulo, false, "Destinatario/Remetente");
  t->AddCampo("nomeSolicitante", tpString, 50, 0, "", false, Nulo, false);
  t->AddCampo("motivoSolicitacao", tpString, 50, 0, "", false, Nulo, false);
  t->AddCampo("motivoCancelamento", tpString, 50, 0, "", false, Nulo, false);
  t->AddCampo("obs", tpText, 0, 0, "", false, Nulo, false);
  t->AddCampo("idOperador", tpInteger, 0, 0, "", false, Nulo, false);
  // For older tables whose idSolicitacao is a primary key without automatic numbering. Once the
  // ALTER has run, EXTRA reads auto_increment and the step is not repeated. It can run after the
  // foreign keys are made because it restates the same BIGINT UNSIGNED, so the key from
  // solicitacao_itens still matches.
  t->AddExtras(oeDepoisDasFK,
               R"(SELECT EXTRA
FROM information_schema. `COLUMNS`
WHERE
  TABLE_SCHEMA = ":schema"
  AND TABLE_NAME = "solicitacao"
  AND COLUMN_NAME = "idSolicitacao")",
               "EXTRA", "", {R"(ALTER TABLE :schema.`solicitacao`
  MODIFY COLUMN `idSolicitacao` BIGINT(20) UNSIGNED NOT NULL AUTO_INCREMENT)"});
  return t;
}

std::unique_ptr<TTabela> TabelaSolicitacaoItens() {
  auto t = NovaTabela(3, "solicitacao_itens");
  t->AddCampo("idSolicitacaoItem", tpBigInt, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idSolicitacao", tpBigInt, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("idItem", tpSmallInt, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("tipo", tpString, 1, 0, "", false, Nulo, false);
  t->AddCampo("idProduto", tpBigInt, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("qtde", tpDecimal, 9, 3, "0", true, Nulo, false);
  t->AddCampo("cancelado", tpString, 1, 0, "N", false, Nulo, false, "N: Não, S: Sim");
  t->AddChaveEstrangeira("FK_itensSolicitacao_solicitacao", "solicitacao", {{"idSolicitacao", "idSolicitacao"}},
                         Cascade, Cascade);
  t->AddChaveEstrangeira("FK_itensSolicitacao_produtos", "produtos", {{"idProduto", "idProduto"}}, Cascade, NoAction);
  // The same rebuild for the lines of a request. A row keyed (7, 1) gets an idSolicitacaoItem and
  // keeps 7 and 1 as ordinary columns, so a search by request and item number still finds it.
  t->AddExtras(oeAntesDasTabelas,
               R"(SELECT COLUMN_KEY
FROM information_schema. `COLUMNS`
WHERE
  TABLE_SCHEMA    = ":schema"
  AND TABLE_NAME  = "solicitacao_itens"
  AND COLUMN_NAME = "idSolicitacao")",
               "COLUMN_KEY", "PRI",
               {R"(ALTER TABLE `:schema`.`solicitacao_itens` DROP FOREIGN KEY `FK_itensSolicitacao_solicitacao`)",
                R"(ALTER TABLE `:schema`.`solicitacao_itens`
  ADD COLUMN `idSolicitacaoItem` BIGINT(20) UNSIGNED NOT NULL AUTO_INCREMENT FIRST,
  DROP PRIMARY KEY,
  ADD PRIMARY KEY (`idSolicitacaoItem`))"});
  return t;
}
