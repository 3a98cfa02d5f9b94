/*
 * Describes the accounts and cash tables as objects and leaves the database itself alone: a
 * routine starts a table with its revision and name, adds columns, then foreign keys and indexes,
 * and hands it over. Where an older database may differ, it also adds an upgrade step: a query,
 * the column and value to look for in its result, and the statements to run on a match. Once those
 * statements have changed that state, the query no longer matches and a later build passes over
 * the step. Tables refer to one another only by names inside strings, so a renamed table, column
 * or key must be changed in the key lists and in the SQL alike.
 */
#include "schema/UDefContasCaixa.h"

using enum TObrigatoriedade;
using enum TOption;

// The central table: items and cheques point to it, and it points to payment types and cash-book
// accounts. Its upgrade steps use the stage after the foreign keys. A step may probe one column
// and change several: the type of dtLancamento also decides for dtBaixa and dtExtorno, and the
// precision of valMulta also decides for valJuros. MODIFY COLUMN replaces the whole definition of
// a column, so a default or comment that is to survive has to be repeated in the ALTER.
std::unique_ptr<TTabela> TabelaContas() {
  // The first argument is the table's revision. It counts towards the database version and the
  // tests pin it, so a change of it has to be made there too.
  auto t = NovaTabela(8, "contas");
  // The arguments are name, type, size, decimals, default, unsigned, nullability, primary key and
  // column comment. For example valor, given as tpDecimal, 8, 2, "0", true, Nulo, false, becomes a
  // nullable DECIMAL(8,2) UNSIGNED with default 0.00 outside the key.
  t->AddCampo("idConta", tpBigInt, 0, 0, "", true, AutoInc, true);
  // Says which kind of document idOrigem belongs to, so the two are read together and share an
  // index. A row inserted without it gets "-", never NULL.
  t->AddCampo("tpOrigem", tpString, 10, 0, "-", false, NaoNulo, false,
              "DNF: Doc Nao Fiscal; MOV: movimentacao; -: não informado");
  t->AddCampo("tipo", tpString, 1, 0, "", false, Nulo, false, "C: credito; D: debito");
  // The upgrade statements below and two indexes depend on these letters. A reversed account has
  // no letter of its own: it is "A" again, with dtExtorno filled in.
  t->AddCampo("status", tpString, 1, 0, "", false, Nulo, false, "A: Aberta; P: Paga; C: Cancelada");
  // No foreign key guards this id, so the database accepts one whose document does not exist.
  t->AddCampo("idOrigem", tpBigInt, 0, 0, "", true, Nulo, false, "registra a id do codumento de origem");
  t->AddCampo("idPessoa", tpInteger, 0, 0, "", true, Nulo, false, "Id da pessoa associada a conta");
  t->AddCampo("parcela", tpInteger, 0, 0, "0", true, Nulo, false);
  t->AddCampo("qtdeParcelas", tpInteger, 0, 0, "0", true, Nulo, false);
  t->AddCampo("historico", tpString, 1000, 0, "0", false, Nulo, false);
  // Left out of an insert, this becomes the text '0', which the key to contas_caixa accepts only
  // if an account with that code exists. An explicit NULL is not checked by the key.
  t->AddCampo("codContasCaixa", tpString, 12, 0, "0", false, Nulo, false);
  // Here, in caixaBaixa and in caixaExtorno, "caixa" means the operator who acted. The till or
  // bank account is idCaixa.
  t->AddCampo("caixaLancamento", tpInteger, 0, 0, "", true, Nulo, false, "Id do operador responsavel pelo lançamento");
  // Holds an id of the caixas table with the same type, but without a foreign key. It must be
  // given on insert, as it is neither nullable nor defaulted.
  t->AddCampo("idCaixa", tpInteger, 0, 0, "", true, NaoNulo, false, "financeiro");
  t->AddCampo("dtLancamento", tpDateTime, 0, 0, "", false, Nulo, false);
  t->AddCampo("dtVencimento", tpDate, 0, 0, "", false, Nulo, false);
  // The last upgrade step copies dtVencimento here when the forecast is NULL or the zero date: an
  // account due on 2025-06-07 with no forecast gets 2025-06-07. A forecast already set is kept.
  t->AddCampo("dtPrevisao", tpDate, 0, 0, "", false, Nulo, false);
  // Unsigned with eight digits, two of them decimals, so the largest amount is 999999.99 and a
  // negative one cannot be stored. Whether it is a credit or a debit is told by tipo.
  t->AddCampo("valor", tpDecimal, 8, 2, "0", true, Nulo, false);
  t->AddCampo("valDesconto", tpDecimal, 8, 2, "0", true, Nulo, false);
  // This and valJuros are percentages, unlike the amounts around them. The DECIMAL(5,2) of older
  // databases ended at 999.99.
  t->AddCampo("valMulta", tpDecimal, 8, 2, "0", true, Nulo, false, "Percentual de multa");
  t->AddCampo("valJuros", tpDecimal, 8, 2, "0", true, Nulo, false, "Percentual de juros por dia de atraso");
  t->AddCampo("valTaxa", tpDecimal, 8, 2, "0", true, Nulo, false,
              "é o valor descontado da empresa pela operadora ao financiar a venda");
  t->AddCampo("caixaBaixa", tpInteger, 0, 0, "", true, Nulo, false, "Id do operador responsavel pela baixa");
  // Also the source of dtUltimaAlteracao when an old paid account has none. A paid account without
  // this date falls to the 1970 floor, because a comparison with NULL sends IF to its second
  // value.
  t->AddCampo("dtBaixa", tpDateTime, 0, 0, "", false, Nulo, false, "Data em que a conta foi paga");
  // The type in force now, which the settlement may replace. It is required and must exist in
  // tipo_pg.
  t->AddCampo("codTipoPg", tpString, 2, 0, "", false, NaoNulo, false);
  // The only signed amount of this table, so the database accepts a negative value here.
  t->AddCampo("valBaixa", tpDecimal, 8, 2, "0", false, Nulo, false, "Valor recebido");
  t->AddCampo("motivoExtorno", tpString, 50, 0, "", false, Nulo, false, "Motivo pelo qual a conta foi estornada");
  t->AddCampo("caixaExtorno", tpInteger, 0, 0, "", true, Nulo, false, "Id do operador responsavel pelo extorno");
  // On an account with status "A" this date marks a reversal for the upgrade step, which then
  // prefers it to dtLancamento: launched on 2020-01-02 and reversed on 2022-05-06, the account
  // takes 2022-05-06 as its last change.
  t->AddCampo("dtExtorno", tpDateTime, 0, 0, "", false, Nulo, false, "Data em que a conta foi paga");
  t->AddCampo("motivoCancelamento", tpString, 50, 0, "", false, Nulo, false, "Motivo pelo qual a conta foi cancelada");
  // A cancelled account may lack this date, and the upgrade then falls back to dtLancamento. That
  // is why status "C" has two UPDATE statements, one for each case.
  t->AddCampo("dtCancelamento", tpDateTime, 0, 0, "", false, Nulo, false, "Data em que a conta foi cancelada");
  t->AddCampo("idBancoBoleto", tpInteger, 0, 0, "", true, Nulo, false, "Banco do boleto");
  t->AddCampo("idCentroCusto", tpInteger, 0, 0, "", true, Nulo, false);
  // From here to UltimosQuatroDigitos the columns are nullable, so an account that is not paid by
  // card can leave them out.
  t->AddCampo("TipoIntegracao", tpInteger, 0, 0, "", true, Nulo, false, "1: TEF; 2: POS");
  // Kept as text, so leading zeros survive: "000123" does not become 123. The index below spells
  // the name with a small n, which works because MySQL column names ignore case.
  t->AddCampo("NumeroControle", tpString, 6, 0, "", false, Nulo, false);
  // Fourteen characters hold a CNPJ as bare digits. With its punctuation it takes eighteen, the
  // size that caixas.cnpj has.
  t->AddCampo("CNPJRedeAdquirente", tpString, 14, 0, "", false, Nulo, false);
  // An integer, so the code listed as 01 is stored and compared as 1.
  t->AddCampo("CodigoBandeira", tpInteger, 0, 0, "", true, Nulo, false,
              "01: Visa;  02: Mastercard; 03: American Express; 04: Sorocred; 05: Diners Club; 06: Elo; "
              "07: Hipercard; 08: Aura; 09: Cabal; 99: Outros");
  t->AddCampo("NumeroAutorizacaoRede", tpString, 20, 0, "", false, Nulo, false);
  t->AddCampo("IdFila", tpString, 9, 0, "", false, Nulo, false);
  t->AddCampo("BinCartao", tpString, 6, 0, "", false, Nulo, false);
  t->AddCampo("DonoCartao", tpString, 45, 0, "", false, Nulo, false);
  // Five characters of text and not a date, so sorting or comparing this column does not follow
  // time.
  t->AddCampo("DataExpiracao", tpString, 5, 0, "", false, Nulo, false);
  t->AddCampo("InstituicaoFinanceira", tpString, 45, 0, "", false, Nulo, false);
  t->AddCampo("UltimosQuatroDigitos", tpString, 4, 0, "", false, Nulo, false);
  t->AddCampo("obs", tpText, 0, 0, "", false, Nulo, false);
  // The server fills this on insert and renews it when an UPDATE changes the row, unless the
  // statement sets the column itself. The upgrade statements do set it, which is how an old date
  // can be written here without being replaced by the current time.
  t->AddCampo("dtUltimaAlteracao", tpTimeStampUp, 0, 0, "", false, NaoNulo, false,
              "Data da ultima alteração do registro.");
  // The settlement writes the type of the payment over codTipoPg; the type
  // the account was launched with (a sale's payment) is kept here then, so
  // that what a closed till sold reads the same ever after.  Last, so that
  // an upgraded table and a new one list their columns alike.
  t->AddCampo("codTipoPgLancamento", tpString, 2, 0, "", false, Nulo, false,
              "Tipo de pagamento com que a conta foi lançada, guardado quando a baixa o troca");
  // The index on this column is not unique, so the database does not refuse two accounts with the
  // same key.
  t->AddCampo("chaveTEF", tpString, 36, 0, "", false, Nulo, false,
              "Chave do pedido do pagamento TEF, feita antes de pedir o cartão");
  // A payment code changed in tipo_pg is carried over to the accounts, while a type in use cannot
  // be deleted. codTipoPgLancamento is outside this key and keeps the code as it was written. The
  // upgrade in TabelaTipoPg drops this key by its name, so both places must agree.
  t->AddChaveEstrangeira("FK_contas_tipoPg", "tipo_pg", {{"codTipoPg", "codTipoPg"}}, Cascade, NoAction);
  t->AddChaveEstrangeira("FK_contas_contasCaixa", "contas_caixa", {{"codContasCaixa", "codContasCaixa"}}, Cascade,
                         NoAction);
  // The accounts of a document (a sale's payments), those of a till's
  // period, those of a status due or paid in a period are read through an
  // index each.
  t->AddIndice("IDX_Contas_Origem", ikIndex, {"tpOrigem", "idOrigem"});
  // The till comes first because it is matched exactly, and the date second because it is searched
  // as a range. In the opposite order the index could not narrow a period to one till.
  t->AddIndice("IDX_Contas_Caixa", ikIndex, {"idCaixa", "dtLancamento"});
  // Serves queries that fix the status and give a range of due dates, such as open accounts due
  // this week.
  t->AddIndice("IDX_Contas_Vencimento", ikIndex, {"status", "dtVencimento"});
  t->AddIndice("IDX_Contas_Baixa", ikIndex, {"status", "dtBaixa"});
  // Those a till's shift cancelled.
  t->AddIndice("IDX_Contas_Cancelamento", ikIndex, {"idCaixa", "dtCancelamento"});
  // The card payment of a control number (the start's question for a card
  // left pending).
  t->AddIndice("IDX_Contas_NumeroControle", ikIndex, {"numeroControle"});
  // The card line of one request (the start's question, by the request's key).
  t->AddIndice("IDX_Contas_ChaveTEF", ikIndex, {"chaveTEF"});
  // An id that lost its automatic numbering gets it back.
  t->AddExtras(oeDepoisDasFK,
               R"(SELECT EXTRA
FROM information_schema. `COLUMNS`
WHERE
  TABLE_SCHEMA = ":schema"
  AND TABLE_NAME = "contas"
  AND COLUMN_NAME = "idConta")",
               "EXTRA", "", {R"(ALTER TABLE :schema.`contas`
  MODIFY COLUMN `idConta` BIGINT(20) UNSIGNED NOT NULL AUTO_INCREMENT)"});
  // Fine and interest were once DECIMAL(5,2).
  t->AddExtras(oeDepoisDasFK,
               R"(SELECT NUMERIC_PRECISION
FROM information_schema. `COLUMNS`
WHERE
  TABLE_SCHEMA = ":schema"
  AND TABLE_NAME = "contas"
  AND COLUMN_NAME = "valMulta")",
               "NUMERIC_PRECISION", "5", {R"(ALTER TABLE `:schema`.`contas`
  MODIFY COLUMN `valMulta` DECIMAL(8,2) UNSIGNED DEFAULT '0.00' COMMENT 'Percentual de multa',
  MODIFY COLUMN `valJuros` DECIMAL(8,2) UNSIGNED DEFAULT '0.00' COMMENT 'Percentual de juros por dia de atraso')"});
  // The history was once 100 characters long.
  t->AddExtras(oeDepoisDasFK,
               R"(SELECT CHARACTER_MAXIMUM_LENGTH
FROM information_schema.`COLUMNS`
WHERE
  TABLE_SCHEMA = ":schema"
  AND TABLE_NAME = "contas"
  AND COLUMN_NAME = "historico")",
               "CHARACTER_MAXIMUM_LENGTH", "100", {R"(ALTER TABLE :schema.`contas`
MODIFY COLUMN `historico` VARCHAR(1000) CHARACTER SET utf8 COLLATE utf8_general_ci DEFAULT NULL)"});
  // Entry, payment and reversal dates were once plain dates.
  t->AddExtras(oeDepoisDasFK,
               R"(SELECT COLUMN_TYPE
FROM information_schema. `COLUMNS`
WHERE
  TABLE_SCHEMA = ":schema"
  AND TABLE_NAME = "contas"
  AND COLUMN_NAME = "dtLancamento")",
               "COLUMN_TYPE", "date", {R"(ALTER TABLE `:schema`.`contas`
 MODIFY COLUMN `dtLancamento` DATETIME DEFAULT NULL,
 MODIFY COLUMN `dtBaixa` DATETIME DEFAULT NULL,
 MODIFY COLUMN `dtExtorno` DATETIME DEFAULT NULL)"});
  // Rows from before the time of last change existed take it from the date
  // that matches their status, never earlier than 1970-01-01.  The floor is
  // also kept at the first second a TIMESTAMP holds (FROM_UNIXTIME(1)):
  // midnight of 1970-01-01 cannot be stored on a server at UTC or east of it,
  // and strict mode would stop the build there.
  t->AddExtras(oeDepoisDasFK,
               R"(SELECT IF(COUNT(*) > 0, 1, 0) AS Qtde FROM `:schema`.`contas`
WHERE `dtUltimaAlteracao` = 0)",
               "Qtde", "1",
               {R"(UPDATE `:schema`.`contas`
  SET `dtUltimaAlteracao` = GREATEST(IF(`dtBaixa` > "1970-01-01", `dtBaixa`, "1970-01-01"), FROM_UNIXTIME(1))
WHERE `dtUltimaAlteracao` = 0
  AND `status` = "P")",
                R"(UPDATE `:schema`.`contas`
  SET `dtUltimaAlteracao` = GREATEST(IF(`dtLancamento` > "1970-01-01", `dtLancamento`, "1970-01-01"), FROM_UNIXTIME(1))
WHERE `dtUltimaAlteracao` = 0
  AND `status` = "A"
  AND `dtExtorno` IS NULL)",
                R"(UPDATE `:schema`.`contas`
  SET `dtUltimaAlteracao` = GREATEST(IF(`dtExtorno` > "1970-01-01", `dtExtorno`, "1970-01-01"), FROM_UNIXTIME(1))
WHERE `dtUltimaAlteracao` = 0
  AND `status` = "A"
  AND `dtExtorno` IS NOT NULL)",
                R"(UPDATE `:schema`.`contas`
  SET `dtUltimaAlteracao` = GREATEST(IF(`dtCancelamento` > "1970-01-01", `dtCancelamento`, "1970-01-01"), FROM_UNIXTIME(1))
WHERE `dtUltimaAlteracao` = 0
  AND `status` = "C"
  AND `dtCancelamento` IS NOT NULL)",
                R"(UPDATE `:schema`.`contas`
  SET `dtUltimaAlteracao` = GREATEST(IF(`dtLancamento` > "1970-01-01", `dtLancamento`, "1970-01-01"), FROM_UNIXTIME(1))
WHERE `dtUltimaAlteracao` = 0
  AND `status` = "C"
  AND `dtCancelamento` IS NULL)"});
  // Accounts without a forecast date are expected on their due date.
  t->AddExtras(oeDepoisDasFK,
               R"(SELECT IF(COUNT(*) > 0, 1, 0) AS Qtde FROM `:schema`.`contas`
WHERE `dtPrevisao` IS NULL
   OR `dtPrevisao` = 0)",
               "Qtde", "1", {R"(UPDATE `:schema`.`contas`
  SET `dtPrevisao` = `dtVencimento`
WHERE `dtPrevisao` IS NULL
   OR `dtPrevisao` = 0)"});
  return t;
}

// The items of an account. They are keyed by account and item number together, so item 1 can exist
// in every account, and the numbers come from whoever inserts, as neither column numbers itself.
std::unique_ptr<TTabela> TabelaDescriminacao() {
  auto t = NovaTabela(1, "descriminacao");
  t->AddCampo("idConta", tpBigInt, 0, 0, "", true, NaoNulo, true);
  // The catalogue reports this type as int(4) unsigned, which is what the tests expect.
  t->AddCampo("idItem", tpSmallInt, 0, 0, "", true, NaoNulo, true);
  t->AddCampo("nome", tpString, 50, 0, "", false, Nulo, false);
  t->AddCampo("qtde", tpDecimal, 9, 3, "0", true, Nulo, false);
  t->AddCampo("valUn", tpDecimal, 9, 3, "0", true, Nulo, false);
  // Stored as given: the database does not check it against qtde times valUn. It has three
  // decimals, one more than contas.valor.
  t->AddCampo("vTotal", tpDecimal, 10, 3, "0", true, Nulo, false);
  // Cascades on both sides: deleting an account deletes its items, and a changed id follows
  // through to them.
  t->AddChaveEstrangeira("FK1_descriminacao_contas", "contas", {{"idConta", "idConta"}}, Cascade, Cascade);
  return t;
}

// Cheques are held back from cascades: an account or bank that a cheque refers to can be neither
// deleted nor given another key until the cheque lets go of it.
std::unique_ptr<TTabela> TabelaCheques() {
  auto t = NovaTabela(1, "cheques");
  t->AddCampo("idCheque", tpInteger, 0, 0, "", true, AutoInc, true);
  // Nullable, so a cheque can be registered without belonging to an account.
  t->AddCampo("idConta", tpBigInt, 0, 0, "", true, Nulo, false);
  // Must match a row of bancos, whose key has the same type and size.
  t->AddCampo("codBanco", tpString, 5, 0, "", false, NaoNulo, false);
  t->AddCampo("agencia", tpString, 6, 0, "", false, Nulo, false);
  t->AddCampo("conta", tpString, 10, 0, "", false, Nulo, false);
  t->AddCampo("numero", tpString, 15, 0, "", false, Nulo, false);
  t->AddCampo("valor", tpDecimal, 10, 2, "0", true, Nulo, false);
  t->AddCampo("dtCadastro", tpDate, 0, 0, "", false, Nulo, false);
  t->AddCampo("bomPara", tpDate, 0, 0, "", false, Nulo, false);
  t->AddCampo("status", tpString, 1, 0, "A", false, NaoNulo, false, "A: Aberto; D: Devolvido; Compensado");
  t->AddCampo("proprietario", tpString, 50, 0, "", false, Nulo, false);
  t->AddCampo("cpf", tpString, 14, 0, "", false, Nulo, false);
  t->AddCampo("fone1", tpString, 13, 0, "", false, Nulo, false);
  t->AddCampo("forne2", tpString, 13, 0, "", false, Nulo, false);
  t->AddChaveEstrangeira("FK_cheques_1", "contas", {{"idConta", "idConta"}}, NoAction, NoAction);
  t->AddChaveEstrangeira("FK_cheques_2", "bancos", {{"codBanco", "codBanco"}}, NoAction, NoAction);
  return t;
}

// Amounts kept per person. vValor is unsigned, so tipo alone tells a credit from a debit, and a
// sum has to apply the sign itself.
std::unique_ptr<TTabela> TabelaDiferenca() {
  auto t = NovaTabela(1, "diferenca");
  t->AddCampo("idDiferenca", tpBigInt, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idPessoa", tpInteger, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("dtBase", tpDate, 0, 0, "", false, Nulo, false);
  t->AddCampo("tipo", tpString, 1, 0, "", false, Nulo, false, "C: credito; D: debito");
  t->AddCampo("vValor", tpDecimal, 10, 3, "0", true, Nulo, false);
  t->AddCampo("historico", tpString, 100, 0, "0", false, Nulo, false);
  // Deleting the person deletes these rows too. The table pessoas is defined outside this group
  // and must exist for the key to be created.
  t->AddChaveEstrangeira("FK_diferenca_pessoas", "pessoas", {{"idPessoa", "idPessoa"}}, Cascade, Cascade);
  return t;
}

// Keyed by a text code that the user of the table supplies. Changing a code here is carried over
// to contas and livro_caixa, while a code that either of them uses cannot be deleted.
std::unique_ptr<TTabela> TabelaContasCaixa() {
  auto t = NovaTabela(1, "contas_caixa");
  t->AddCampo("codContasCaixa", tpString, 12, 0, "", false, NaoNulo, true);
  t->AddCampo("descricao", tpString, 45, 0, "", false, Nulo, false);
  t->AddCampo("tipo", tpString, 1, 0, "", false, Nulo, false, "S:soma; L:lançamento; B: conta banco");
  t->AddCampo("tipoLancamento", tpString, 1, 0, "", false, Nulo, false, "C: credito; D: debito");
  t->AddCampo("drg", tpString, 1, 0, "N", false, Nulo, false, "DRG");
  t->AddCampo("drgBase", tpInteger, 0, 0, "0", false, Nulo, false, "1: Contas; 2:Livro caixa; 3:Vendas");
  t->AddCampo("tpTransferencia", tpInteger, 0, 0, "0", false, Nulo, false, "0: Não; 1:Sim");
  return t;
}

// Tills and bank accounts share this table and tipo tells them apart, so the banking and billing
// columns are nullable. contas and livro_caixa store idCaixa without a foreign key, and the
// database therefore does not stop the deletion of a till that is in use.
std::unique_ptr<TTabela> TabelaCaixas() {
  auto t = NovaTabela(1, "caixas");
  t->AddCampo("idCaixa", tpInteger, 0, 0, "", true, AutoInc, true);
  t->AddCampo("tipo", tpString, 1, 0, "", false, Nulo, false, "C: Caixa; B: banco");
  t->AddCampo("descricao", tpString, 45, 0, "", false, Nulo, false);
  // Wider than bancos.codBanco (20 characters against 5) and not tied to it by a key.
  t->AddCampo("codBanco", tpString, 20, 0, "", false, Nulo, false);
  t->AddCampo("layout", tpInteger, 0, 0, "", true, Nulo, false, "Layout do boleto ex SICOB/SIGCB");
  t->AddCampo("agencia", tpString, 20, 0, "", false, Nulo, false);
  t->AddCampo("conta", tpString, 20, 0, "", false, Nulo, false);
  t->AddCampo("codigoCedente", tpString, 20, 0, "", false, Nulo, false);
  t->AddCampo("convenio", tpString, 20, 0, "", false, Nulo, false);
  t->AddCampo("carteira", tpString, 3, 0, "", false, Nulo, false);
  t->AddCampo("modalidade", tpString, 3, 0, "", false, Nulo, false);
  t->AddCampo("aceite", tpString, 1, 0, "", false, Nulo, false);
  t->AddCampo("vCusto", tpDecimal, 5, 2, "", false, Nulo, false);
  t->AddCampo("obsDoBoleto", tpText, 0, 0, "", false, Nulo, false);
  t->AddCampo("razaoSocial", tpString, 45, 0, "", false, Nulo, false);
  t->AddCampo("cnpj", tpString, 18, 0, "", false, Nulo, false);
  t->AddCampo("codCidade", tpString, 7, 0, "", false, Nulo, false);
  t->AddCampo("uf", tpString, 2, 0, "", false, Nulo, false);
  t->AddCampo("cidade", tpString, 30, 0, "", false, Nulo, false);
  t->AddCampo("bairro", tpString, 30, 0, "", false, Nulo, false);
  t->AddCampo("logradouro", tpString, 40, 0, "", false, Nulo, false);
  t->AddCampo("numero", tpString, 5, 0, "", false, Nulo, false);
  // The wallet code was once two characters long.
  t->AddExtras(oeDepoisDasFK,
               R"(SELECT CHARACTER_MAXIMUM_LENGTH
FROM information_schema.`COLUMNS`
WHERE
  TABLE_SCHEMA = ":schema"
  AND TABLE_NAME = "caixas"
  AND COLUMN_NAME = "carteira")",
               "CHARACTER_MAXIMUM_LENGTH", "2", {R"(ALTER TABLE :schema.`caixas`
MODIFY COLUMN `carteira` VARCHAR(3) CHARACTER SET utf8 COLLATE utf8_general_ci DEFAULT NULL)"});
  return t;
}

std::unique_ptr<TTabela> TabelaLivroCaixa() {
  auto t = NovaTabela(2, "livro_caixa");
  t->AddCampo("idLivroCaixa", tpInteger, 0, 0, "", true, AutoInc, true);
  // The moment the entry counts in the book, which can differ from dtCadastro, the moment it was
  // recorded. The till indexes go by this one.
  t->AddCampo("dtLancamento", tpDateTime, 0, 0, "", false, Nulo, false,
              "Data e hora em que o valor deve ser contabilizado");
  t->AddCampo("dtCadastro", tpDateTime, 0, 0, "", false, Nulo, false, "Data de Lançamento do Registro");
  t->AddCampo("tipo", tpString, 1, 0, "", false, Nulo, false, "C: credito; D: debito");
  t->AddCampo("valor", tpDecimal, 8, 2, "0", true, Nulo, false);
  t->AddCampo("historico", tpString, 100, 0, "", false, Nulo, false);
  t->AddCampo("codContasCaixa", tpString, 12, 0, "", false, Nulo, false);
  // The operator, whereas idCaixa on the next line is the till or bank account.
  t->AddCampo("caixa", tpInteger, 0, 0, "", true, Nulo, false, "operador que gerou o lançamento");
  t->AddCampo("idCaixa", tpInteger, 0, 0, "", true, NaoNulo, false, "financeiro");
  t->AddCampo("docGerador", tpString, 20, 0, "", false, Nulo, false);
  // Optional here, though contas requires it. An entry without a type passes the foreign key
  // unchecked.
  t->AddCampo("codTipoPg", tpString, 2, 0, "", false, Nulo, false);
  t->AddCampo("leitura", tpDecimal, 12, 3, "0", true, Nulo, false, "Leitura água/Energia/KM");
  t->AddChaveEstrangeira("FK_livro_caixa_1", "contas_caixa", {{"codContasCaixa", "codContasCaixa"}}, Cascade, NoAction);
  // Dropped by this name in the upgrade of tipo_pg, so a rename must be made there as well.
  t->AddChaveEstrangeira("FK_livro_caixa_4", "tipo_pg", {{"codTipoPg", "codTipoPg"}}, Cascade, NoAction);
  // A till's entries of a period, and those of one payment type; the
  // entries of one account (what a reversal undoes).
  t->AddIndice("IDX_LivroCaixa_Caixa", ikIndex, {"idCaixa", "dtLancamento"});
  // Till and payment type are matched exactly and the date is a range, so the date stands last.
  t->AddIndice("IDX_LivroCaixa_CaixaTipoPg", ikIndex, {"idCaixa", "codTipoPg", "dtLancamento"});
  t->AddIndice("IDX_LivroCaixa_DocGerador", ikIndex, {"docGerador"});
  // Entry and registration dates were once plain dates.
  t->AddExtras(oeDepoisDasFK,
               R"(SELECT COLUMN_TYPE
FROM information_schema. `COLUMNS`
WHERE
  TABLE_SCHEMA = ":schema"
  AND TABLE_NAME = "livro_caixa"
  AND COLUMN_NAME = "dtLancamento")",
               "COLUMN_TYPE", "date", {R"(ALTER TABLE `:schema`.`livro_caixa`
 MODIFY COLUMN `dtLancamento` DATETIME DEFAULT NULL,
 MODIFY COLUMN `dtCadastro` DATETIME DEFAULT NULL)"});
  return t;
}

// Its upgrade step runs before the tables are built, because the ALTER itself adds idTipoPg, and a
// column already added by the build would make it fail. The order of the statements matters too:
// InnoDB does not let the primary key on codTipoPg go while foreign keys still depend on it.
std::unique_ptr<TTabela> TabelaTipoPg() {
  auto t = NovaTabela(2, "tipo_pg");
  t->AddCampo("idTipoPg", tpInteger, 0, 0, "", true, AutoInc, true);
  // No longer the primary key, yet still the column that other tables refer to, so it has to stay
  // required and unique.
  t->AddCampo("codTipoPg", tpString, 2, 0, "", false, NaoNulo, false);
  t->AddCampo("descricao", tpString, 20, 0, "", false, NaoNulo, false);
  t->AddCampo("idPessoa", tpInteger, 0, 0, "", true, Nulo, false,
              "Quando a forma de pagamento possuir uma financeira o contas a receber será lançado no nome dessa "
              "financeira (operações com cartão de grédito)");
  t->AddCampo("parcelado", tpString, 1, 0, "N", false, Nulo, false,
              "indica se o valor pago será recebido parcelado ou em cota única com 30 dias");
  t->AddCampo("taxa", tpDecimal, 5, 2, "0", true, Nulo, false,
              "taxa é o valor descontado da empresa pela operadora ao financiar a venda");
  // Types that existed before this column take the default 1, whatever their description: an old
  // "Cartão de Crédito" comes out of the upgrade with 1 and not 3.
  t->AddCampo("tPag", tpInteger, 0, 0, "1", true, NaoNulo, false,
              "tPag: 01=Dinheiro; 02=Cheque; 03=Cartão de Crédito; 04=Cartão de Débito; 05=Crédito Loja; "
              "10=Vale Alimentação; 11=Vale Refeição; 12=Vale Presente; 13=Vale Combustível; 99=Outros");
  // Besides refusing duplicate codes, this gives the foreign keys of contas and livro_caixa the
  // index they need on the referenced column once the primary key has moved to idTipoPg.
  t->AddIndice("IDX_CodTipoPg", ikUnique, {"codTipoPg"});
  // Payment types were once keyed by their code: the keys that reference the
  // code go first (the build puts them back), then the table gets its id.
  t->AddExtras(oeAntesDasTabelas,
               R"(SELECT COLUMN_KEY
FROM information_schema. `COLUMNS`
WHERE
  TABLE_SCHEMA    = ":schema"
  AND TABLE_NAME  = "tipo_pg"
  AND COLUMN_NAME = "codTipoPg")",
               "COLUMN_KEY", "PRI",
               {R"(ALTER TABLE `:schema`.`contas`
  DROP FOREIGN KEY `FK_contas_tipoPg`)",
                R"(ALTER TABLE `:schema`.`livro_caixa`
  DROP FOREIGN KEY `FK_livro_caixa_4`)",
                R"(ALTER TABLE `:schema`.`plano_vendas`
  DROP FOREIGN KEY `FK_PlanoVendas_tipoPg_1`)",
                R"(ALTER TABLE `:schema`.`plano_vendas`
  DROP FOREIGN KEY `FK_PlanoVendas_tipoPg_2`)",
                R"(ALTER TABLE `:schema`.`tipo_pg`
  ADD COLUMN `idTipoPg` INT(10) UNSIGNED NOT NULL AUTO_INCREMENT FIRST,
  DROP PRIMARY KEY,
  ADD PRIMARY KEY (`idTipoPg`))"});
  return t;
}

std::unique_ptr<TTabela> TabelaBancos() {
  auto t = NovaTabela(1, "bancos");
  t->AddCampo("codBanco", tpString, 5, 0, "", false, NaoNulo, true);
  t->AddCampo("nome", tpString, 60, 0, "", false, NaoNulo, false);
  return t;
}

// contas.idCentroCusto holds these ids without a foreign key, so deleting a cost centre leaves its
// id in the accounts.
std::unique_ptr<TTabela> TabelaCentroCusto() {
  auto t = NovaTabela(1, "centro_custo");
  t->AddCampo("idCentroCusto", tpInteger, 0, 0, "", true, AutoInc, true);
  t->AddCampo("descricao", tpString, 45, 0, "", false, Nulo, false);
  return t;
}

// Every column is required, so an insert must supply all but the self-numbered id and tpMaquineta,
// which starts as 0 (manual).
std::unique_ptr<TTabela> TabelaMaquinetaPos() {
  auto t = NovaTabela(2, "maquineta_pos");
  t->AddCampo("idMaquinetaPOS", tpInteger, 0, 0, "", true, AutoInc, true);
  t->AddCampo("descricao", tpString, 25, 0, "", false, NaoNulo, false);
  t->AddCampo("adquirente", tpString, 50, 0, "", false, NaoNulo, false);
  t->AddCampo("serial", tpString, 20, 0, "", false, NaoNulo, false);
  t->AddCampo("codigoEstabelecimento", tpString, 20, 0, "", false, NaoNulo, false);
  t->AddCampo("ChaveRequisicao", tpString, 50, 0, "", false, NaoNulo, false);
  t->AddCampo("tpMaquineta", tpInteger, 0, 0, "0", true, NaoNulo, false, "0: Manual; 1: Integrado");
  return t;
}
