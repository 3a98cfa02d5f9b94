/*
 * Describes ten transport tables in memory; nothing here reaches a database, and a later build
 * turns the descriptions into DDL. Each routine starts from NovaTabela, adds columns and then
 * foreign keys, and three of them also add an upgrade step: a query, the answer that triggers it,
 * and the commands to run. All tables but conhecimento_transporte form a tree under manifesto,
 * where cities hold invoices, invoices hold transport units, and seals hang from a manifest or a
 * unit. The routines share no state and may be called in any order, but the schema must also hold
 * aidfs, cidades, movimentacao and pessoas, which the foreign keys reference.
 */
#include "schema/UDefTransporte.h"

using enum TObrigatoriedade;
using enum TOption;

// A new row must supply dtEmissao, hrEmissao, tpEmit and idAidf, the columns that are NaoNulo and
// have no default. The others fall back to their default or to NULL, and the key numbers itself.
std::unique_ptr<TTabela> TabelaManifesto() {
  auto t = NovaTabela(1, "manifesto");
  // After the type come size, decimals, default, unsigned, nullability, primary key and an
  // optional column comment. This line therefore gives a bigint(20) unsigned auto_increment that
  // is the primary key. An empty default means that the column has none.
  t->AddCampo("idManifesto", tpBigInt, 0, 0, "", true, AutoInc, true);
  // The default is written bare, without SQL quotes: M here is reported by the catalogue as 'M',
  // while a "0" on a decimal with two places is reported as 0.00.
  t->AddCampo("situacao", tpString, 1, 0, "M", false, Nulo, false,
              "M: Montando / A: Aprovada / P: Pronta / E: Emitida / C: Cancelada / R: Rasurada");
  t->AddCampo("chaveMDFe", tpString, 44, 0, "", false, Nulo, false);
  t->AddCampo("dtEmissao", tpDate, 0, 0, "", false, NaoNulo, false);
  t->AddCampo("hrEmissao", tpTime, 0, 0, "", false, NaoNulo, false);
  t->AddCampo("dtIniViagem", tpDate, 0, 0, "", false, Nulo, false);
  t->AddCampo("hrIniViagem", tpTime, 0, 0, "", false, Nulo, false);
  t->AddCampo("numMDF", tpInteger, 0, 0, "", false, Nulo, false, "Numero da MDF");
  t->AddCampo("tpEmit", tpInteger, 0, 0, "", false, NaoNulo, false,
              "Tipo do Emitente: 1 - Prestador de serviço de transporte; 2 - Transportador de Carga Própria");
  t->AddCampo("UFIni", tpString, 2, 0, "", false, Nulo, false);
  t->AddCampo("UFFim", tpString, 2, 0, "", false, Nulo, false);
  t->AddCampo("RNTRC", tpString, 8, 0, "00000000", false, Nulo, false);
  t->AddCampo("CIOT", tpString, 12, 0, "000000000000", false, Nulo, false);
  // Unsigned because InnoDB accepts a foreign key between integer columns only when size and sign
  // agree; changing either here without changing aidfs.idAidf makes FK_manifesto_aidfs fail.
  t->AddCampo("idAidf", tpInteger, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("aidf", tpString, 10, 0, "", false, Nulo, false);
  t->AddCampo("serie", tpString, 5, 0, "", false, Nulo, false);
  // Ten digits in all, two of them decimals, so the largest value is 99999999.99; pesoCarga below,
  // with nine and three, stops at 999999.999.
  t->AddCampo("vCarga", tpDecimal, 10, 2, "0", false, Nulo, false);
  t->AddCampo("cUnid", tpString, 2, 0, "01", false, Nulo, false);
  t->AddCampo("pesoCarga", tpDecimal, 9, 3, "0", false, Nulo, false);
  t->AddCampo("codAgPorto", tpString, 16, 0, "", false, Nulo, false);
  t->AddCampo("motivoCancelamento", tpString, 50, 0, "", false, Nulo, false);
  t->AddCampo("infAdFisco", tpString, 2000, 0, "", false, Nulo, false);
  // Long varchar columns count towards MySQL's limit of 65535 bytes a row, unlike text columns.
  // With three-byte utf8, this one and infAdFisco can already take 21000 bytes together.
  t->AddCampo("infCpl", tpString, 5000, 0, "", false, Nulo, false);
  t->AddCampo("idOperador", tpInteger, 0, 0, "", false, Nulo, false);
  // The two actions are for update and then delete: a changed idAidf follows into the manifests,
  // but an aidfs row that a manifest still uses cannot be deleted.
  t->AddChaveEstrangeira("FK_manifesto_aidfs", "aidfs", {{"idAidf", "idAidf"}}, Cascade, NoAction);
  return t;
}

// One row per city and role, with C as the default role. Invoices attach to these rows and not to
// the manifest itself, so an invoice reaches its manifest through idCidadeManifesto and then
// idManifesto.
std::unique_ptr<TTabela> TabelaCidadeManifesto() {
  auto t = NovaTabela(1, "cidade_manifesto");
  t->AddCampo("idCidadeManifesto", tpBigInt, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idManifesto", tpBigInt, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("codCidade", tpString, 7, 0, "", false, NaoNulo, false);
  t->AddCampo("tipo", tpString, 1, 0, "C", false, NaoNulo, false, "C: Carrega; D: Descarga");
  // Deleting a manifest deletes its cities, and the same action on nfe_manifesto carries the
  // deletion on to their invoices.
  t->AddChaveEstrangeira("FK_cidade_manifesto_manifesto", "manifesto", {{"idManifesto", "idManifesto"}}, Cascade,
                         Cascade);
  // The key joins on text, so codCidade needs the same character set and collation in both tables.
  t->AddChaveEstrangeira("FK_cidade_manifesto_cidades", "cidades", {{"codCidade", "codCidade"}}, Cascade, NoAction);
  return t;
}

// The step at the end compares IS_NULLABLE with "NO". A new table answers "YES", because
// idMovimentacao is created as Nulo, and is left alone; an older one answers "NO", is altered, and
// answers "YES" from then on. The column type in the ALTER must stay equal to the one that
// AddCampo produces, or the two would describe different columns.
std::unique_ptr<TTabela> TabelaNfeManifesto() {
  auto t = NovaTabela(2, "nfe_manifesto");
  t->AddCampo("idNfeManifesto", tpBigInt, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idCidadeManifesto", tpBigInt, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("idMovimentacao", tpBigInt, 0, 0, "", true, Nulo, false);
  t->AddCampo("chaveNFe", tpString, 44, 0, "", false, Nulo, false);
  t->AddCampo("totalNFe", tpDecimal, 10, 2, "0", false, Nulo, false);
  // No default here, unlike totalNFe: an omitted weight stays NULL and can be told from a weight
  // of zero.
  t->AddCampo("pesoNFe", tpDecimal, 9, 3, "", false, Nulo, false);
  t->AddChaveEstrangeira("FK_nfe_manifesto_cidade_manifesto", "cidade_manifesto",
                         {{"idCidadeManifesto", "idCidadeManifesto"}}, Cascade, Cascade);
  // A NULL idMovimentacao is not checked against movimentacao, so this key and invoices without a
  // movement can exist together.
  t->AddChaveEstrangeira("FK_nfe_manifesto_movimentacao", "movimentacao", {{"idMovimentacao", "idMovimentacao"}},
                         Cascade, NoAction);
  // Older databases required the movement of every carried invoice; invoices
  // of other issuers have none, so the column becomes nullable.
  t->AddExtras(oeDepoisDasFK, R"SQL(SELECT IS_NULLABLE
FROM information_schema.`COLUMNS`
WHERE
  TABLE_SCHEMA = ":schema"
  AND TABLE_NAME = "nfe_manifesto"
  AND COLUMN_NAME = "idMovimentacao")SQL",
               "IS_NULLABLE", "NO", {R"SQL(ALTER TABLE :schema.`nfe_manifesto`
  MODIFY COLUMN `idMovimentacao` BIGINT(20) UNSIGNED DEFAULT NULL)SQL"});
  return t;
}

std::unique_ptr<TTabela> TabelaUnidadesTransporte() {
  auto t = NovaTabela(1, "unidades_transporte");
  t->AddCampo("idUnidTransp", tpInteger, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idNfeManifesto", tpBigInt, 0, 0, "", true, NaoNulo, false);
  // The column comment is stored in the catalogue and compared character by character by the test,
  // including the longer dash before the last item, so the source must stay in UTF-8.
  t->AddCampo(
      "tpUnidTransp", tpInteger, 0, 0, "1", false, NaoNulo, false,
      "1 - Rodoviário Tração; 2 - Rodoviário Reboque; 3 - Navio; 4 - Balsa; 5 - Aeronave; 6 - Vagão; 7 – Outros");
  t->AddCampo("identiUnidTransp", tpString, 20, 0, "", false, NaoNulo, false, "Placa do Veículo.");
  // Deletion does not cascade here: an invoice that still has units cannot be deleted, and neither
  // can the city or manifest above it until the units are gone.
  t->AddChaveEstrangeira("FK_unidades_transporte_nfe_manifesto", "nfe_manifesto",
                         {{"idNfeManifesto", "idNfeManifesto"}}, Cascade, NoAction);
  return t;
}

// Both parents are nullable, so a seal may name a manifest, a transport unit or both. Whichever
// parent it names takes the seal along when deleted.
std::unique_ptr<TTabela> TabelaLacres() {
  auto t = NovaTabela(1, "lacres");
  t->AddCampo("idLacre", tpInteger, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idManifesto", tpBigInt, 0, 0, "", true, Nulo, false);
  t->AddCampo("idUnidTransp", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("nLacre", tpString, 60, 0, "", false, NaoNulo, false);
  t->AddChaveEstrangeira("FK_lacres_manifesto", "manifesto", {{"idManifesto", "idManifesto"}}, Cascade, Cascade);
  t->AddChaveEstrangeira("FK_lacres_unidades_transporte", "unidades_transporte", {{"idUnidTransp", "idUnidTransp"}},
                         Cascade, Cascade);
  return t;
}

// The step at the end looks for idManifesto inside the primary key (COLUMN_KEY "PRI"). Once
// idPercuso is the key, the column shows as "MUL", so the step does not repeat; on an empty schema
// the query finds no row. The new column and the key change share one ALTER because MySQL demands
// that an AUTO_INCREMENT column be a key. InnoDB also refuses to drop an index that a foreign key
// still needs, hence the separate DROP before it.
std::unique_ptr<TTabela> TabelaPercuso() {
  auto t = NovaTabela(2, "percuso");
  t->AddCampo("idPercuso", tpBigInt, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idManifesto", tpBigInt, 0, 0, "", true, NaoNulo, false);
  // tpSmallInt does not produce SMALLINT: the catalogue reports this column as int(4) unsigned.
  t->AddCampo("idItem", tpSmallInt, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("UFPer", tpString, 2, 0, "", false, NaoNulo, false);
  // The upgrade step drops this key by name, so renaming it here also means thinking of older
  // databases, which hold it under this name.
  t->AddChaveEstrangeira("FK_percuso_manifesto", "manifesto", {{"idManifesto", "idManifesto"}}, Cascade, Cascade);
  // Older databases keyed the route by the manifest: the table gets a key of
  // its own.  The foreign key goes first so that the old primary key can be
  // dropped; the build creates it again.
  t->AddExtras(oeAntesDasTabelas, R"SQL(SELECT COLUMN_KEY
FROM information_schema. `COLUMNS`
WHERE
  TABLE_SCHEMA    = ":schema"
  AND TABLE_NAME  = "percuso"
  AND COLUMN_NAME = "idManifesto")SQL",
               "COLUMN_KEY", "PRI",
               {R"SQL(ALTER TABLE `:schema`.`percuso`
  DROP FOREIGN KEY `FK_percuso_manifesto`)SQL",
                R"SQL(ALTER TABLE `:schema`.`percuso`
  ADD COLUMN `idPercuso` BIGINT(20) UNSIGNED NOT NULL AUTO_INCREMENT FIRST,
  DROP PRIMARY KEY,
  ADD PRIMARY KEY (`idPercuso`))SQL"});
  return t;
}

std::unique_ptr<TTabela> TabelaValesPed() {
  auto t = NovaTabela(1, "vales_ped");
  t->AddCampo("idValesPed", tpInteger, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idManifesto", tpBigInt, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("CNPJForn", tpString, 18, 0, "", false, Nulo, false, "CNPJ da Empresa Fornecedora do Vale-Pedágio");
  t->AddCampo("CNPJPg", tpString, 18, 0, "", false, Nulo, false, "Responsável pelo pagamento do Vale-Pedágio");
  // Stored as a number, so leading zeros are lost: 00123 is read back as 123.
  t->AddCampo("nCompra", tpBigInt, 0, 0, "", false, Nulo, false,
              "Número de ordem do comprovante de compra do Vale-Pedágio");
  t->AddChaveEstrangeira("FK_vales_ped_manifesto", "manifesto", {{"idManifesto", "idManifesto"}}, Cascade, Cascade);
  return t;
}

// The link between manifests and people. With a key of its own, nothing in the table stops the
// same person from appearing twice on one manifest, which a key on both columns would refuse.
// FIRST in the upgrade step puts idMotorista where this definition lists it.
std::unique_ptr<TTabela> TabelaMotorista() {
  auto t = NovaTabela(2, "motorista");
  t->AddCampo("idMotorista", tpBigInt, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idManifesto", tpBigInt, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("idPessoa", tpInteger, 0, 0, "", true, NaoNulo, false);
  t->AddChaveEstrangeira("FK_motorista_manifesto", "manifesto", {{"idManifesto", "idManifesto"}}, Cascade, Cascade);
  t->AddChaveEstrangeira("FK_motorista_pessoas", "pessoas", {{"idPessoa", "idPessoa"}}, Cascade, NoAction);
  // Older databases keyed the drivers by the manifest: the table gets a key of
  // its own, its foreign keys dropped first and created again by the build.
  t->AddExtras(oeAntesDasTabelas, R"SQL(SELECT COLUMN_KEY
FROM information_schema. `COLUMNS`
WHERE
  TABLE_SCHEMA    = ":schema"
  AND TABLE_NAME  = "motorista"
  AND COLUMN_NAME = "idManifesto")SQL",
               "COLUMN_KEY", "PRI",
               {R"SQL(ALTER TABLE `:schema`.`motorista`
  DROP FOREIGN KEY `FK_motorista_manifesto`,
  DROP FOREIGN KEY `FK_motorista_pessoas`)SQL",
                R"SQL(ALTER TABLE `:schema`.`motorista`
  ADD COLUMN `idMotorista` BIGINT(20) UNSIGNED NOT NULL AUTO_INCREMENT FIRST,
  DROP PRIMARY KEY,
  ADD PRIMARY KEY (`idMotorista`))SQL"});
  return t;
}

std::unique_ptr<TTabela> TabelaVeiculos() {
  auto t = NovaTabela(1, "veiculos");
  t->AddCampo("idVeiculo", tpBigInt, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idManifesto", tpBigInt, 0, 0, "", true, NaoNulo, false);
  // Nullable, so a vehicle may have no person; when one is named, FK_veiculos_pessoas keeps that
  // person from being deleted.
  t->AddCampo("idPessoa", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("tipo", tpString, 1, 0, "T", false, NaoNulo, false, "T: Tração; R: Reboque");
  t->AddCampo("tipoProp", tpInteger, 0, 0, "", false, Nulo, false, "0-TAC – Agregado; 1-TAC Independente; 2 – Outros");
  t->AddCampo("cInt", tpString, 10, 0, "", false, Nulo, false);
  t->AddCampo("UF", tpString, 2, 0, "", false, Nulo, false);
  t->AddCampo("placaVeiculo", tpString, 7, 0, "", false, NaoNulo, false);
  t->AddCampo("RENAVAM", tpString, 11, 0, "", false, Nulo, false);
  t->AddCampo("tara", tpInteger, 0, 0, "", false, NaoNulo, false);
  t->AddCampo("capKG", tpInteger, 0, 0, "0", false, Nulo, false);
  t->AddCampo("capM3", tpInteger, 0, 0, "0", false, Nulo, false);
  t->AddCampo("tpRod", tpString, 2, 0, "", false, Nulo, false);
  t->AddCampo("tpCar", tpString, 2, 0, "", false, NaoNulo, false);
  t->AddChaveEstrangeira("FK_veiculos_manifesto", "manifesto", {{"idManifesto", "idManifesto"}}, Cascade, Cascade);
  t->AddChaveEstrangeira("FK_veiculos_pessoas", "pessoas", {{"idPessoa", "idPessoa"}}, Cascade, NoAction);
  return t;
}

std::unique_ptr<TTabela> TabelaConhecimentoTransporte() {
  auto t = NovaTabela(1, "conhecimento_transporte");
  t->AddCampo("idConhecimentoTransporte", tpBigInt, 0, 0, "", true, AutoInc, true);
  t->AddCampo("operacao", tpString, 1, 0, "E", false, Nulo, false);
  t->AddCampo("especie", tpString, 5, 0, "", false, Nulo, false);
  t->AddCampo("serie", tpString, 5, 0, "", false, Nulo, false);
  t->AddCampo("subserie", tpString, 5, 0, "", false, Nulo, false);
  t->AddCampo("numero", tpInteger, 0, 0, "", false, Nulo, false, "Numero da CT");
  t->AddCampo("dtEmissao", tpDate, 0, 0, "", false, NaoNulo, false);
  t->AddCampo("dtEntrada", tpDate, 0, 0, "", false, NaoNulo, false);
  t->AddCampo("frete", tpString, 1, 0, "C", false, Nulo, false, "C: CIF; F: FOB; S: Sem Frete; T: Terceiros");
  // A signed integer with no foreign key, so the database does not check that the number it holds
  // exists anywhere.
  t->AddCampo("remetente", tpInteger, 0, 0, "", false, Nulo, false, "Remetente/Prestador");
  t->AddCampo("cfop", tpString, 4, 0, "", false, Nulo, false);
  t->AddCampo("valorTotal", tpDecimal, 10, 2, "0", false, Nulo, false);
  t->AddCampo("cstICMS", tpString, 3, 0, "", false, Nulo, false, "CST ou CSOSN");
  t->AddCampo("bCalcICMS", tpDecimal, 10, 2, "0", false, Nulo, false);
  // Unsigned, as are aliqOrigem and aliqInterna, so a rate cannot be negative; five digits with
  // two decimals allow up to 999.99.
  t->AddCampo("pAliquICMS", tpDecimal, 5, 2, "0", true, Nulo, false, "Aliquota do ICMS");
  t->AddCampo("vICMS", tpDecimal, 10, 2, "0", false, Nulo, false);
  t->AddCampo("vIsentas", tpDecimal, 10, 2, "0", false, Nulo, false);
  t->AddCampo("vOutras", tpDecimal, 10, 2, "0", false, Nulo, false);
  t->AddCampo("ufColeta", tpString, 2, 0, "", false, Nulo, false, "UF Estado Coleta");
  t->AddCampo("codCidadeColeta", tpString, 7, 0, "", false, Nulo, false, "Cod. Cidade Coleta");
  t->AddCampo("difAliquotas", tpString, 1, 0, "N", false, Nulo, false);
  t->AddCampo("bCalcDifAliq", tpDecimal, 10, 2, "0", false, Nulo, false);
  t->AddCampo("aliqOrigem", tpDecimal, 5, 2, "0", true, Nulo, false);
  t->AddCampo("aliqInterna", tpDecimal, 5, 2, "0", true, Nulo, false);
  t->AddCampo("obs", tpText, 0, 0, "", false, Nulo, false);
  t->AddCampo("fatura", tpString, 1, 0, "N", false, Nulo, false, "N: Não Inform.; V: A vista; P: A prazo");
  t->AddCampo("chaveAcesso", tpString, 44, 0, "", false, Nulo, false);
  t->AddCampo("codInfComplementar", tpString, 6, 0, "", false, Nulo, false, "Código da Informação Complementar");
  t->AddCampo("bCalcCOFINSPISNCum", tpDecimal, 10, 2, "0", false, Nulo, false);
  t->AddCampo("cstPIS", tpString, 2, 0, "", false, Nulo, false);
  t->AddCampo("idNatReceitaPIS", tpInteger, 0, 0, "", true, Nulo, false);
  // The doubled spaces are part of the stored comment, and the test expects them exactly as
  // written.
  t->AddCampo("natReceitaPIS", tpString, 3, 0, "", false, Nulo, false,
              "Natureza  da  Receita  do  PIS  conforme  \"Tabela  Auxiliar Natureza da Receita\"");
  t->AddCampo("cstCOFINS", tpString, 2, 0, "", false, Nulo, false);
  t->AddCampo("idNatReceitaCOFINS", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("natReceitaCOFINS", tpString, 3, 0, "", false, Nulo, false,
              "Natureza  da  Receita  do  COFINS  conforme  \"Tabela  Auxiliar Natureza da Receita\"");
  t->AddCampo("cstCredCOFINSPIS", tpString, 2, 0, "", false, Nulo, false);
  t->AddCampo("natFrete", tpString, 1, 0, "", false, Nulo, false, "Indicador da Natureza do Frete do SPED PIS/COFINS");
  t->AddCampo("natCredito", tpString, 2, 0, "", false, Nulo, false,
              "Natureza da Base de Cálculo do Crédito do SPED PIS/COFINS");
  t->AddCampo("codIndContPrev", tpString, 8, 0, "", false, Nulo, false,
              "Código Indicador de Contribuição Previdenciária");
  // The pair gives the local column first and the referenced one second, which matters here
  // because the names differ. A NULL city of collection passes unchecked.
  t->AddChaveEstrangeira("FK_conhecimento_transporte_cidades", "cidades", {{"codCidadeColeta", "codCidade"}}, Cascade,
                         NoAction);
  return t;
}
