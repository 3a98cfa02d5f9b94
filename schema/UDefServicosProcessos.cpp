/*
 * Describes nine tables, some for service documents and some for processes, as TTabela objects
 * filled with columns, foreign keys and extras. The SQL here is only text held by the object until
 * the build runs it. Foreign keys tie servicos_itens to servicos, and arquivos through
 * processos_historico to processos, so a referenced table must exist before the key that points at
 * it. Two tables also carry extras: a query, the column to read from its result, the value that
 * calls for action, and the statements to run then, which bring older databases to the present
 * shape.
 */
#include "schema/UDefServicosProcessos.h"

using enum TObrigatoriedade;
using enum TOption;

std::unique_ptr<TTabela> TabelaServicos() {
  auto t = NovaTabela(1, "servicos");
  t->AddCampo("idServico", tpInteger, 0, 0, "", true, AutoInc, true);
  // No foreign key is declared for the sale or the person, so the database accepts an id without a
  // matching row and keeps it when that row is deleted.
  t->AddCampo("idVenda", tpBigInt, 0, 0, "", false, Nulo, false);
  t->AddCampo("idPessoa", tpInteger, 0, 0, "", false, Nulo, false);
  t->AddCampo("bairro", tpString, 30, 0, "", false, Nulo, false);
  t->AddCampo("logradouro", tpString, 40, 0, "", false, Nulo, false);
  t->AddCampo("numero", tpString, 5, 0, "", false, Nulo, false);
  t->AddCampo("codcidade", tpString, 7, 0, "", false, Nulo, false);
  // The default counts only when an insert leaves the column out. Such a row starts as S here, A
  // in statusRps and N in cancelado, but the columns are nullable, so readers must still expect
  // NULL.
  t->AddCampo("modoServ", tpString, 1, 0, "S", false, Nulo, false, "E: Entrada / S: Saida");
  t->AddCampo("dtEmissao", tpDate, 0, 0, "", false, Nulo, false);
  t->AddCampo("dtPrestacao", tpDate, 0, 0, "", false, Nulo, false);
  t->AddCampo("especie", tpString, 2, 0, "", false, Nulo, false);
  t->AddCampo("serie", tpString, 6, 0, "", false, Nulo, false);
  // An NF-e access key has 44 digits, far more than a BIGINT holds, so it is kept as text.
  t->AddCampo("chaveNFe", tpString, 44, 0, "", false, Nulo, false);
  t->AddCampo("fContinuo", tpString, 1, 0, "N", false, Nulo, false);
  t->AddCampo("statusRps", tpString, 1, 0, "A", false, Nulo, false, "A: Aguardando; E: Enviado; R: Recebido");
  t->AddCampo("cancelado", tpString, 1, 0, "N", false, Nulo, false);
  t->AddCampo("motivoCancelamento", tpString, 50, 0, "", false, Nulo, false);
  // Ten digits with two decimals reach 99999999.99, while vTotal of an item has nine and stops at
  // 9999999.99. Nothing in these definitions derives this total from the items; whoever writes
  // them has to keep the two in step.
  t->AddCampo("vTotal", tpDecimal, 10, 2, "0", true, Nulo, false);
  t->AddCampo("codServio", tpString, 2, 0, "", false, Nulo, false,
              "Utilizado para estabelecimentos do município de Maceió estado de Alagoas");
  t->AddCampo("vRecTribCofins", tpDecimal, 10, 2, "0", true, Nulo, false);
  t->AddCampo("vRecTribPis", tpDecimal, 10, 2, "0", true, Nulo, false);
  t->AddCampo("vRecTribCsl", tpDecimal, 10, 2, "0", true, Nulo, false);
  t->AddCampo("vRecTribIrpj", tpDecimal, 10, 2, "0", true, Nulo, false);
  t->AddCampo("vCofinsRetFonte", tpDecimal, 10, 2, "0", true, Nulo, false);
  t->AddCampo("vPisRetFonte", tpDecimal, 10, 2, "0", true, Nulo, false);
  t->AddCampo("vCslRetFonte", tpDecimal, 10, 2, "0", true, Nulo, false);
  t->AddCampo("vIrpjRetFonte", tpDecimal, 10, 2, "0", true, Nulo, false);
  t->AddCampo("vInssRetFonte", tpDecimal, 10, 2, "0", true, Nulo, false);
  t->AddCampo("vIrrfRetFonte", tpDecimal, 10, 2, "0", true, Nulo, false);
  t->AddCampo("AMIDF", tpString, 10, 0, "", false, Nulo, false);
  t->AddCampo("obs", tpText, 0, 0, "", false, Nulo, false);
  t->AddCampo("vSus", tpDecimal, 10, 2, "0", true, Nulo, false);
  t->AddCampo("issRetido", tpString, 9, 0, "N", false, Nulo, false);
  return t;
}

std::unique_ptr<TTabela> TabelaServicosItens() {
  auto t = NovaTabela(4, "servicos_itens");
  // The items' own key, which lets other columns change without touching the row's identity. The
  // pair idServico and idItem, the key in older databases, is no longer held unique by this
  // definition.
  t->AddCampo("idServicoItem", tpInteger, 0, 0, "", true, AutoInc, true);
  // Type and flags have to stay in line with idServico in servicos: MySQL refuses a foreign key
  // between integer columns of different size or sign.
  t->AddCampo("idServico", tpInteger, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("idItem", tpInteger, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("cancelado", tpString, 1, 0, "N", false, Nulo, false);
  t->AddCampo("motivoCancelamento", tpString, 50, 0, "", false, Nulo, false);
  t->AddCampo("idProduto", tpBigInt, 0, 0, "", true, NaoNulo, false);
  // Price and quantity have three decimals each, but vSubTotal has two, so their product is
  // rounded when stored: 1.255 times 1.500 is 1.8825 and becomes 1.88.
  t->AddCampo("valUn", tpDecimal, 9, 3, "0", true, Nulo, false);
  t->AddCampo("qtde", tpDecimal, 10, 3, "0", true, Nulo, false);
  t->AddCampo("vSubTotal", tpDecimal, 9, 2, "0", true, Nulo, false);
  t->AddCampo("codigoISS", tpString, 6, 0, "", false, Nulo, false);
  t->AddCampo("atividade", tpString, 9, 0, "", false, Nulo, false);
  t->AddCampo("bcISS", tpDecimal, 9, 2, "0", true, Nulo, false);
  t->AddCampo("aliquotaISS", tpDecimal, 5, 2, "0", true, Nulo, false);
  t->AddCampo("vISS", tpDecimal, 9, 2, "0", true, Nulo, false);
  t->AddCampo("cstPIS", tpString, 2, 0, "", false, Nulo, false);
  t->AddCampo("bcPIS", tpDecimal, 9, 2, "0", true, Nulo, false, "base de calculo do PIS");
  t->AddCampo("pPIS", tpDecimal, 5, 2, "0", true, Nulo, false, "Aliquota do PIS");
  t->AddCampo("vPIS", tpDecimal, 9, 2, "0", true, Nulo, false);
  t->AddCampo("cstCOFINS", tpString, 2, 0, "", false, Nulo, false);
  t->AddCampo("bcCOFINS", tpDecimal, 9, 2, "0", true, Nulo, false, "base de calculo do COFINS");
  t->AddCampo("pCOFINS", tpDecimal, 5, 2, "0", true, Nulo, false, "Aliquota do COFINS");
  t->AddCampo("vCOFINS", tpDecimal, 9, 2, "0", true, Nulo, false);
  t->AddCampo("obs", tpText, 0, 0, "", false, Nulo, false);
  t->AddCampo("vIRRF", tpDecimal, 9, 2, "0", true, Nulo, false);
  t->AddCampo("vINSS", tpDecimal, 9, 2, "0", true, Nulo, false);
  t->AddCampo("vCSLL", tpDecimal, 9, 2, "0", true, Nulo, false);
  // NULL means that no RPS is assigned, which is why there is no default of 0. The repair below
  // treats number and code as a pair: 0 with an empty code becomes NULL in both, 0 with a code
  // stays, and 15 with an empty code stays too.
  t->AddCampo("numRps", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("codVerRps", tpString, 8, 0, "", false, Nulo, false);
  // Mended apart from the RPS pair, so a line can lose an empty NFS-e number and still keep its
  // RPS number.
  t->AddCampo("numNfse", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("codVerNfse", tpString, 8, 0, "", false, Nulo, false);
  t->AddCampo("deducoes", tpDecimal, 9, 2, "0", true, Nulo, false);
  t->AddCampo("descCondicional", tpDecimal, 9, 2, "0", true, Nulo, false);
  t->AddCampo("descIncondicional", tpDecimal, 9, 2, "0", true, Nulo, false);
  t->AddCampo("retencoesFederais", tpDecimal, 9, 2, "0", true, Nulo, false);
  t->AddCampo("outrasRetencoes", tpDecimal, 9, 2, "0", true, Nulo, false);
  t->AddCampo("vTotal", tpDecimal, 9, 2, "0", true, Nulo, false);
  // Both actions cascade, so deleting a service document deletes its items as well.
  t->AddChaveEstrangeira("FK_servicosItens_servicos", "servicos", {{"idServico", "idServico"}}, Cascade, Cascade);
  // Only one of the two actions cascades; the other is NO ACTION, with which MySQL refuses the
  // change to a product while an item still refers to it.
  t->AddChaveEstrangeira("FK_servicosItens_produtos", "produtos", {{"idProduto", "idProduto"}}, Cascade, NoAction);
  // Older databases keyed the items by service document and item number: the
  // table gets a key of its own.  The foreign key to the document goes first so
  // that the old primary key can be dropped; the build creates it again.
  t->AddExtras(oeAntesDasTabelas, R"SQL(SELECT COLUMN_KEY
FROM information_schema. `COLUMNS`
WHERE
  TABLE_SCHEMA    = ":schema"
  AND TABLE_NAME  = "servicos_itens"
  AND COLUMN_NAME = "idServico")SQL",
               "COLUMN_KEY", "PRI",
               {R"SQL(ALTER TABLE `:schema`.`servicos_itens` DROP FOREIGN KEY `FK_servicosItens_servicos`)SQL",
                R"SQL(ALTER TABLE `:schema`.`servicos_itens`
  ADD COLUMN `idServicoItem` BIGINT(20) UNSIGNED NOT NULL AUTO_INCREMENT FIRST,
  DROP PRIMARY KEY,
  ADD PRIMARY KEY (`idServicoItem`))SQL"});
  // An earlier program stored the lines of a sale's service order with RPS
  // and NFS-e number 0 (and empty codes) instead of none, so that no RPS
  // could be handed to them.  A number 0 without its code, or an empty code
  // without its number, is no number at all: NULL.  Each statement leaves
  // what it mends mended, so a build stopped between them completes it.
  t->AddExtras(oeDepoisDasFK,
               R"SQL(SELECT IF(COUNT(*) > 0, 1, 0) AS Qtde FROM `:schema`.`servicos_itens`
WHERE (`numRps` = 0 AND IFNULL(`codVerRps`, "") = "")
   OR (`numRps` IS NULL AND `codVerRps` = "")
   OR (`numNfse` = 0 AND IFNULL(`codVerNfse`, "") = "")
   OR (`numNfse` IS NULL AND `codVerNfse` = ""))SQL",
               "Qtde", "1",
               {R"SQL(UPDATE `:schema`.`servicos_itens`
  SET `numRps` = NULL, `codVerRps` = NULL
WHERE IFNULL(`numRps`, 0) = 0
  AND IFNULL(`codVerRps`, "") = ""
  AND (`numRps` IS NOT NULL OR `codVerRps` IS NOT NULL))SQL",
                R"SQL(UPDATE `:schema`.`servicos_itens`
  SET `numNfse` = NULL, `codVerNfse` = NULL
WHERE IFNULL(`numNfse`, 0) = 0
  AND IFNULL(`codVerNfse`, "") = ""
  AND (`numNfse` IS NOT NULL OR `codVerNfse` IS NOT NULL))SQL"});
  // Both extras switch themselves off. Once the key is replaced, COLUMN_KEY of idServico is no
  // longer PRI; once the numbers are mended, the count is 0 and Qtde is 0. The IF turns a count
  // such as 37 into 1, so that one fixed value can be compared. The number repair needs its
  // columns in place and therefore belongs to the later stage.
  return t;
}

std::unique_ptr<TTabela> TabelaRps() {
  auto t = NovaTabela(1, "rps");
  // Not generated by the database: the writer supplies the number, and the key refuses a
  // duplicate. No foreign key links it to numRps in servicos_itens.
  t->AddCampo("numero", tpInteger, 0, 0, "", true, NaoNulo, true);
  t->AddCampo("codVer", tpString, 8, 0, "", false, NaoNulo, false);
  t->AddCampo("disponivel", tpString, 1, 0, "S", false, Nulo, false, "Indica se o PRS já foi utilizado");
  return t;
}

std::unique_ptr<TTabela> TabelaCps() {
  auto t = NovaTabela(1, "cps");
  // Text rather than a number, so leading zeros survive: 0107 and 107 are different keys.
  t->AddCampo("codServico", tpString, 4, 0, "", false, NaoNulo, true);
  t->AddCampo("descricao", tpString, 500, 0, "", false, NaoNulo, false);
  return t;
}

std::unique_ptr<TTabela> TabelaProcessos() {
  auto t = NovaTabela(1, "processos");
  t->AddCampo("idProcesso", tpBigInt, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idCriador", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("idCliente", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("idProprietario", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("descricao", tpString, 100, 0, "", false, Nulo, false);
  // Creator and owner both refer to idOperador, each through a constraint of its own, since MySQL
  // wants constraint names unique within a database. Either column may be NULL, and then it is not
  // checked. idCliente has no foreign key at all.
  t->AddChaveEstrangeira("fk1_processos_operadores", "acesso_operadores", {{"idCriador", "idOperador"}}, Cascade,
                         NoAction);
  t->AddChaveEstrangeira("fk2_processos_operadores", "acesso_operadores", {{"idProprietario", "idOperador"}}, Cascade,
                         NoAction);
  return t;
}

std::unique_ptr<TTabela> TabelaProcessosBase() {
  auto t = NovaTabela(1, "processos_base");
  t->AddCampo("idProcessoBase", tpInteger, 0, 0, "", true, AutoInc, true);
  t->AddCampo("descricao", tpText, 0, 0, "", false, NaoNulo, false);
  t->AddCampo("praso", tpInteger, 0, 0, "1", false, NaoNulo, false);
  return t;
}

std::unique_ptr<TTabela> TabelaProcessosHistorico() {
  auto t = NovaTabela(1, "processos_historico");
  t->AddCampo("idProcessoHistorico", tpBigInt, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idProcesso", tpBigInt, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("idOperador", tpInteger, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("dtHrRegistro", tpTimeStampUp, 0, 0, "", false, Nulo, false);
  // The table processos has no status column, so the state of a process has to be read from its
  // history rows. The codes are stored as plain integers; renumbering them would change the
  // meaning of existing rows.
  t->AddCampo("status", tpInteger, 0, 0, "", false, Nulo, false,
              "1: Criacao; 2: Conferencia1; 3: Conferencia2; 4: NaCentral; 5: SaiuParaEntrega; 6: Entregue; "
              "7: Recusado; 8: Fechado; 9: NaoEncontrado;");
  t->AddCampo("descricao", tpText, 0, 0, "", false, Nulo, false);
  // Deleting a process takes its history with it, and through the history the attached files.
  t->AddChaveEstrangeira("fk_processosHistorico_processos", "processos", {{"idProcesso", "idProcesso"}}, Cascade,
                         Cascade);
  t->AddChaveEstrangeira("fk_processosHistorico_operadores", "acesso_operadores", {{"idOperador", "idOperador"}},
                         Cascade, NoAction);
  return t;
}

std::unique_ptr<TTabela> TabelaProcessosItens() {
  auto t = NovaTabela(3, "processos_itens");
  t->AddCampo("idProcessoItem", tpBigInt, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idProcesso", tpBigInt, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("idItem", tpInteger, 0, 0, "", true, NaoNulo, false);
  // Nullable and without a foreign key, so a step may exist with no standard step behind it. The
  // item has its own descricao and praso, and a later edit in processos_base does not reach them.
  t->AddCampo("idProcessoBase", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("descricao", tpText, 0, 0, "", false, Nulo, false);
  t->AddCampo("praso", tpInteger, 0, 0, "1", false, NaoNulo, false);
  t->AddCampo("conclusao", tpDateTime, 0, 0, "", false, Nulo, false);
  t->AddChaveEstrangeira("fk1_processosItens_processos", "processos", {{"idProcesso", "idProcesso"}}, Cascade, Cascade);
  // Older databases keyed the steps by process and item number: the table gets
  // a key of its own, its foreign key dropped first and created again by the
  // build.
  t->AddExtras(oeAntesDasTabelas, R"SQL(SELECT COLUMN_KEY
FROM information_schema.`COLUMNS`
WHERE
  TABLE_SCHEMA    = ":schema"
  AND TABLE_NAME  = "processos_itens"
  AND COLUMN_NAME = "idProcesso")SQL",
               "COLUMN_KEY", "PRI",
               {R"SQL(ALTER TABLE `:schema`.`processos_itens` DROP FOREIGN KEY `fk1_processosItens_processos`)SQL",
                R"SQL(ALTER TABLE `:schema`.`processos_itens`
  ADD COLUMN `idProcessoItem` BIGINT(20) UNSIGNED NOT NULL AUTO_INCREMENT FIRST,
  DROP PRIMARY KEY,
  ADD PRIMARY KEY (`idProcessoItem`))SQL"});
  // The extra runs only while idProcesso is still part of the primary key. In a table already
  // built with idProcessoItem the query no longer answers PRI, and the statements are skipped.
  return t;
}

std::unique_ptr<TTabela> TabelaArquivos() {
  auto t = NovaTabela(1, "arquivos");
  t->AddCampo("idArquivo", tpBigInt, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idProcessoHistorico", tpBigInt, 0, 0, "", true, Nulo, false);
  t->AddCampo("nome", tpString, 50, 0, "", false, Nulo, false);
  t->AddCampo("conteudo", tpLogBlob, 0, 0, "", false, Nulo, false);
  // Last link of the cascade: deleting process 7 deletes its history rows, and each of those
  // deletes its files, contents included, since conteudo is stored in the row itself. A file with
  // NULL in idProcessoHistorico belongs to no history row and is left alone.
  t->AddChaveEstrangeira("fk_arquivo_processosHistorico", "processos_historico",
                         {{"idProcessoHistorico", "idProcessoHistorico"}}, Cascade, Cascade);
  return t;
}
