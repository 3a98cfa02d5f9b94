/*
 * Builds the tables of fiscal movements in databases of their own on the test server and checks
 * them from the outside, through information_schema and through the stock that results from plain
 * SQL statements. One test compares a fresh build with written-out descriptions, one upgrades an
 * older layout, and a parameterised one plays stock cases with replication off and on. They share
 * a fixture that holds one connection and the name of the database under test. A test names its
 * database first, has it built by estoqueteste::Montar, selects it with USE where it needs
 * unqualified names, and leaves the removal to TearDown.
 */
#include "schema/UDefMovimentacaoFiscal.h"

#include "schema/EstoqueTeste.h"

#include <gtest/gtest.h>

using schemateste::Coluna;

namespace {

// Shared state of all the tests. Statements go through one connection, so the selected database
// and session variables such as @m and @exec_trigger carry over from one call to the next.
class TabelasDeMovimentacao : public testsupport::DatabaseTest {
 protected:
  // Drops the test's database even when an assertion ended the test early. IF EXISTS covers a
  // build that failed before creating anything. An empty schema_ means that the test named no
  // database, so there is nothing to drop.
  void TearDown() override {
    if (!schema_.isEmpty()) testsupport::Exec(app_, "DROP DATABASE IF EXISTS `" + schema_ + "`");
    // The tests may have selected the database that was just dropped, which leaves the session
    // with no default database. Going back to the fixture's own one makes unqualified names work
    // again, so this has to follow the DROP.
    testsupport::Exec(app_, "USE `" + db().name() + "`");
  }
  void Exec(const QString& sql) { testsupport::Exec(app_, sql); }
  // Gives back a single column, which is why the queries here join what they want to compare into
  // one string per row with CONCAT or CONCAT_WS.
  QStringList Linhas(const QString& sql) { return Coluna(app_, sql); }
  // Must be set before the database is created, because TearDown knows by this name alone what to
  // remove.
  QString schema_;
  // A copy of a QSqlDatabase refers to the same underlying connection, so this opens no second
  // session.
  QSqlDatabase app_ = connection();
};

// Written from the table descriptions: the columns as the server must report them.
const std::vector<estoqueteste::TabelaEsperada> kTabelasMovimentacaoFiscal = {
    {"movimentacao",
     {
      "idMovimentacao bigint(20) unsigned NO - PRI",
      "idVenda bigint(20) YES NULL MUL",
      "idSolicitacao bigint(20) YES NULL -",
      "uuId varchar(36) YES NULL -",
      "numFabricacao varchar(20) YES NULL MUL",
      "stMov varchar(1) YES 'M' -",
      "tpNota varchar(4) YES NULL MUL",
      "modoMov varchar(1) YES '-' -",
      "englobamento varchar(1) YES 'N' -",
      "dtMovimentacao date NO - MUL",
      "hrMovimentacao time YES NULL -",
      "tpEmissao varchar(1) YES '1' -",
      "dtEmissao date NO - MUL",
      "hrEmissao time YES NULL -",
      "numNF int(11) YES NULL MUL",
      "iest varchar(20) YES NULL -",
      "idPessoa int(11) YES NULL -",
      "cpfCnpj varchar(18) YES NULL -",
      "rgIe varchar(20) YES NULL -",
      "nomePessoa varchar(50) YES NULL -",
      "codcidade varchar(7) YES NULL -",
      "codPais varchar(4) YES '1058' -",
      "uf varchar(2) YES NULL -",
      "cidade varchar(30) YES NULL -",
      "bairro varchar(50) YES NULL -",
      "logradouro varchar(50) YES NULL -",
      "numero varchar(6) YES NULL -",
      "complemento varchar(100) YES NULL -",
      "cep varchar(10) YES NULL -",
      "telefone varchar(13) YES NULL -",
      "emial varchar(100) YES NULL -",
      "totalBruto decimal(10,2) YES 0.00 -",
      "valAcrecimo decimal(10,2) YES 0.00 -",
      "valDesconto decimal(10,2) YES 0.00 -",
      "valOutrasDespesas decimal(10,2) YES 0.00 -",
      "valFrete decimal(10,2) YES 0.00 -",
      "valSeguro decimal(10,2) YES 0.00 -",
      "bcICMS decimal(10,2) YES 0.00 -",
      "valICMS decimal(10,2) YES 0.00 -",
      "somaICMSST varchar(1) YES 'S' -",
      "bcICMSST decimal(10,2) YES 0.00 -",
      "valICMSST decimal(10,2) YES 0.00 -",
      "valPIS decimal(10,2) YES 0.00 -",
      "valCOFINS decimal(10,2) YES 0.00 -",
      "valIPI decimal(10,2) YES 0.00 -",
      "valII decimal(10,2) YES 0.00 -",
      "valFCP decimal(10,2) YES 0.00 -",
      "valFCPST decimal(10,2) YES 0.00 -",
      "valFCPSTRet decimal(10,2) YES 0.00 -",
      "totalLiquido decimal(10,2) YES 0.00 -",
      "troco decimal(9,3) YES 0.000 -",
      "idNatOp int(11) YES NULL -",
      "idAidf int(11) YES NULL -",
      "especie varchar(5) YES NULL -",
      "serie varchar(5) YES NULL -",
      "aidf varchar(25) YES NULL -",
      "docProprio varchar(1) YES 'S' -",
      "chaveNFe varchar(44) YES NULL MUL",
      "motivoCancelamento varchar(50) YES NULL -",
      "IdTransportador int(11) YES NULL -",
      "modFrete int(4) YES 0 -",
      "qtdeVolumes int(11) YES NULL -",
      "especieVolumes varchar(60) YES NULL -",
      "marcaVolumes varchar(60) YES NULL -",
      "numeracaoVolumes varchar(60) YES NULL -",
      "pesoL decimal(9,3) YES NULL -",
      "pesoB decimal(9,3) YES NULL -",
      "infAdFisco varchar(2000) YES NULL -",
      "infCpl varchar(5000) YES NULL -",
      "enderecoTransp varchar(60) YES NULL -",
      "cidadeTransp varchar(30) YES NULL -",
      "UfTransp varchar(5) YES NULL -",
      "finNFe int(4) YES 1 -",
      "placaVeicTransp varchar(8) YES NULL -",
      "ufVeicTrans varchar(45) YES NULL -",
      "RNTC varchar(20) YES NULL -",
      "idOperador int(11) YES NULL -",
      "numCCe int(11) YES 0 -",
      "textoCCe varchar(1000) YES NULL -",
      "nDI varchar(12) YES NULL -",
      "dDI date YES NULL -",
      "xLocDesemb varchar(60) YES NULL -",
      "UFDesemb varchar(2) YES NULL -",
      "dDesemb date YES NULL -",
      "tpViaTransp varchar(2) YES NULL -",
      "vAFRMM decimal(9,2) YES NULL -",
      "tpIntermedio varchar(1) YES NULL -",
      "UFSaidaPais varchar(2) YES NULL -",
      "xLocExporta varchar(60) YES NULL -",
      "xLocDespacho varchar(60) YES NULL -",
      "idEcf bigint(20) unsigned YES NULL -",
      "CCF int(11) YES NULL -",
      "dtExportacao datetime YES NULL -"},
     {"uuId|Armazena a id unica da movimentacao fiscal. Usado para registrar os itens da composição (indice tecnico de produção)",
      "stMov|M: Montando / A: Aprovada / P: Pronta / E: Emitida / C: Cancelada / R: Rasurada",
      "tpNota|NF1 / NFe / NVC / CF / CNF",
      "modoMov|E: Entrada / S: Saida / -: Sem movimentaçao",
      "englobamento|S: Sim; N: Não",
      "tpEmissao|Indica o tipo de emissao da movimentacao 1: Normal; 6: SVC-AN; 7: SVC-RS; 9: Off-line da NFC-e",
      "numNF|Numero da NF",
      "iest|IE do Substituto Tributário",
      "idPessoa|Destinatario/Remetente",
      "totalBruto|somatório dos subTotais dos itens",
      "totalLiquido|totalBruto + valAcrecimo - valDesconto",
      "docProprio|Documento proprio: S-Sim / N-Nao",
      "modFrete|Por conta do: 0-emitente; 1-destinatario",
      "finNFe|1: Normal 2: Complementar 3: Ajuste 4: Devolução",
      "dtExportacao|quando o arquivo da transferência foi exportado"}},
    {"itens",
     {
      "idMovimentacaoItem bigint(20) unsigned NO - PRI",
      "idMovimentacao bigint(20) unsigned NO - MUL",
      "idItem int(4) unsigned NO - -",
      "idEstoque int(10) unsigned YES 0 -",
      "tipo varchar(1) YES NULL -",
      "idProduto bigint(20) unsigned NO - MUL",
      "qtde decimal(9,3) unsigned YES 0.000 -",
      "valUn decimal(10,4) unsigned YES 0.0000 -",
      "pesoLiquido decimal(9,4) YES NULL -",
      "pesoBruto decimal(9,4) YES NULL -",
      "codCfop varchar(4) YES NULL -",
      "valAcrecimo decimal(9,2) unsigned YES 0.00 -",
      "valDesconto decimal(9,2) unsigned YES 0.00 -",
      "subTotal decimal(9,2) unsigned YES 0.00 -",
      "valFrete decimal(10,2) unsigned YES 0.00 -",
      "valSeguro decimal(10,2) unsigned YES 0.00 -",
      "valOutrasDespesas decimal(10,2) unsigned YES 0.00 -",
      "orig int(4) YES 0 -",
      "cstICMS varchar(3) YES NULL -",
      "pRedICMS decimal(5,2) unsigned YES 0.00 -",
      "bcICMS decimal(10,2) unsigned YES 0.00 -",
      "pICMS decimal(5,2) unsigned YES 0.00 -",
      "vICMS decimal(9,2) unsigned YES 0.00 -",
      "cstIPI varchar(3) YES NULL -",
      "bcIPI decimal(10,2) unsigned YES 0.00 -",
      "pIPI decimal(5,2) unsigned YES 0.00 -",
      "vIPI decimal(9,2) unsigned YES 0.00 -",
      "bcII decimal(10,2) unsigned YES 0.00 -",
      "vDespAdu decimal(9,2) unsigned YES 0.00 -",
      "vII decimal(9,2) unsigned YES 0.00 -",
      "vIOF decimal(9,2) unsigned YES 0.00 -",
      "pAgrICMSST decimal(5,2) unsigned YES 0.00 -",
      "pRedICMSST decimal(5,2) unsigned YES 0.00 -",
      "bcICMSST decimal(10,2) unsigned YES 0.00 -",
      "pICMSST decimal(5,2) unsigned YES 0.00 -",
      "vICMSST decimal(9,2) unsigned YES 0.00 -",
      "cstPIS varchar(2) YES NULL -",
      "bcPIS decimal(10,2) unsigned YES 0.00 -",
      "pPIS decimal(5,2) unsigned YES 0.00 -",
      "vPIS decimal(9,2) unsigned YES 0.00 -",
      "cstCOFINS varchar(2) YES NULL -",
      "bcCOFINS decimal(10,2) unsigned YES 0.00 -",
      "pCOFINS decimal(5,2) unsigned YES 0.00 -",
      "vCOFINS decimal(9,2) unsigned YES 0.00 -",
      "bcFCP decimal(10,2) unsigned YES 0.00 -",
      "pFCP decimal(6,2) unsigned YES 0.00 -",
      "vFCP decimal(9,2) unsigned YES 0.00 -",
      "bcFCPST decimal(10,2) unsigned YES 0.00 -",
      "pFCPST decimal(6,2) unsigned YES 0.00 -",
      "vFCPST decimal(9,2) unsigned YES 0.00 -",
      "bcFCPSTRet decimal(10,2) unsigned YES 0.00 -",
      "pFCPSTRet decimal(6,2) unsigned YES 0.00 -",
      "vFCPSTRet decimal(9,2) unsigned YES 0.00 -",
      "pFCPUFDest decimal(6,3) unsigned YES 0.000 -",
      "pICMSUFDest decimal(6,3) unsigned YES 0.000 -",
      "nAdicao int(10) unsigned YES NULL -",
      "nSeqAdic int(10) unsigned YES NULL -",
      "cFabricante varchar(60) YES NULL -",
      "veic_tpOperacao int(4) YES NULL -",
      "veic_chassi varchar(17) YES NULL -",
      "veic_codCor varchar(4) YES NULL -",
      "veic_descCor varchar(40) YES NULL -",
      "veic_potencia int(4) unsigned YES NULL -",
      "veic_cilindrada int(4) unsigned YES NULL -",
      "veic_numSerie varchar(9) YES NULL -",
      "veic_tpCombustivel int(4) unsigned YES NULL -",
      "veic_numMotor varchar(21) YES NULL -",
      "veic_cmt decimal(9,4) unsigned YES NULL -",
      "veic_distEntreEixos decimal(5,3) unsigned YES NULL -",
      "veic_anoModelo int(4) unsigned YES NULL -",
      "veic_anoFabricacao int(4) unsigned YES NULL -",
      "veic_tpPintura varchar(1) YES NULL -",
      "veic_tpVeiculo int(4) unsigned YES NULL -",
      "veic_especieVeiculo int(4) unsigned YES NULL -",
      "veic_codMarcaModelo int(10) unsigned YES NULL -",
      "veic_corDENETRAN int(4) unsigned YES NULL -",
      "veic_lotacao int(4) unsigned YES NULL -",
      "med_nLote varchar(20) YES NULL -",
      "med_qLote decimal(11,3) unsigned YES NULL -",
      "med_dFab date YES NULL -",
      "med_dVal date YES NULL -",
      "med_vPMC decimal(10,2) unsigned YES NULL -",
      "idTanque int(10) unsigned YES NULL -",
      "comb_cProdANP varchar(9) YES NULL -",
      "comb_pGLP decimal(7,4) unsigned YES NULL -",
      "comb_pGNn decimal(7,4) unsigned YES NULL -",
      "comb_pGNi decimal(7,4) unsigned YES NULL -",
      "comb_CODIF varchar(21) YES NULL -",
      "comb_qTemp decimal(9,3) YES NULL -",
      "comb_qBCprod decimal(9,3) YES NULL -",
      "comb_vAliqProd decimal(10,3) YES NULL -",
      "comb_vCIDE decimal(10,3) YES NULL -",
      "infAdicionais varchar(500) YES NULL -",
      "cancelado varchar(1) YES 'N' MUL",
      "qtdeDevolvida decimal(9,3) unsigned YES 0.000 -",
      "codAliquota varchar(5) YES NULL MUL"},
     {"subTotal|NFe: qtde * valUn; ECF: (qtde * valUn) + valAcrecimo - valDesconto",
      "orig|0- Nacional; 1-Importada",
      "cstICMS|CST ou CSOSN",
      "pRedICMS|percentual de reduçao da base de calculo do ICMS",
      "bcICMS|base de calculo do ICMS",
      "pICMS|Aliquota do ICMS",
      "bcIPI|base de calculo do IPI",
      "pIPI|Aliquota do IPI",
      "bcII|base de calculo do II",
      "vDespAdu|valor das despesas aduaneiras",
      "pAgrICMSST|percentual de adiçao da base de calculo do ICMS ST",
      "pRedICMSST|percentual de reduçao da base de calculo do ICMS ST",
      "bcICMSST|base de calculo do ICMS ST",
      "pICMSST|Aliquota do ICMS ST",
      "bcPIS|base de calculo do PIS",
      "pPIS|Aliquota do PIS",
      "bcCOFINS|base de calculo do COFINS",
      "pCOFINS|Aliquota do COFINS",
      "bcFCP|base de calculo do FCP",
      "pFCP|Aliquota do FCP",
      "bcFCPST|base de calculo do FCP Substituição",
      "pFCPST|Aliquota do FCP Substituição",
      "bcFCPSTRet|base de calculo do FCP Substituição Retido",
      "pFCPSTRet|Aliquota do FCP Substituição Retido",
      "veic_tpOperacao|1 – Venda concessionária, 2 – Faturamento direto para consumidor final 3 – Venda direta para grandes consumidores (frotista, governo,..., 0 – Outros",
      "idTanque|Registra em qual tanque o combustível foi descarregado",
      "cancelado|N: Não, S: Sim",
      "qtdeDevolvida|Indica a qtde do item devolvida impedindo que devoluções distintas ultrapassem a qtde vendida",
      "codAliquota|código da aliquota para ECF"}},
    {"itens_composicao",
     {
      "idItemComposicao bigint(20) unsigned NO - PRI",
      "idMovimentacao bigint(20) unsigned NO - -",
      "idMovimentacaoItem bigint(20) unsigned NO - MUL",
      "idEstoque int(10) unsigned YES 0 -",
      "idProduto bigint(20) unsigned NO - -",
      "qtde decimal(9,3) YES 0.000 -"},
     {}},
    {"notas_referenciadas",
     {
      "idNotasReferenciadas bigint(20) unsigned NO - PRI",
      "idMovimentacao bigint(20) unsigned NO - MUL",
      "tipo int(10) unsigned NO - -",
      "refNFe varchar(44) YES NULL -",
      "cUF int(10) unsigned YES NULL -",
      "dtEmissao date YES NULL -",
      "CNPJ varchar(14) YES NULL -",
      "modelo int(11) YES NULL -",
      "serie int(11) YES NULL -",
      "nNF int(11) YES NULL -",
      "nECF int(11) YES NULL -",
      "nCOO int(11) YES NULL -"},
     {"tipo|1: NFe, 2: NF, 3: Cupom"}}
};

// Starts from no database at all, with replication off. The expected lists are literal text, so a
// changed column, key or index in the definitions has to be changed here as well.
TEST_F(TabelasDeMovimentacao, ColunasChavesEIndicesComoDescritos) {
  schema_ = db().name() + "_col";
  // Stops the test if the build throws, since the comparisons below would then only report missing
  // tables.
  ASSERT_NO_THROW(estoqueteste::Montar(schema_, false));
  // An expected column reads name, type, nullability, default, key. A nullable column without a
  // default shows NULL, as in "idVenda bigint(20) YES NULL MUL"; a NOT NULL one shows a dash, as
  // in "dtEmissao date NO - MUL"; a dash in the last place means no key. The second list of a
  // table pairs column names with their comments.
  estoqueteste::CompararColunas(app_, schema_, kTabelasMovimentacaoFiscal);
  // The keys that lead to movimentacao and itens cascade in both rules, so items, composition
  // lines and referenced documents follow their movement. Those to produtos and aliquotas have NO
  // ACTION in one of them. The list has no key on itens_composicao.idMovimentacao: a composition
  // line hangs on its movement through its item.
  EXPECT_EQ(estoqueteste::ChavesEstrangeiras(app_, schema_,
                                             "'movimentacao','itens','itens_composicao','notas_referenciadas'"),
            (QStringList{
                "itens FK_itens_aliquotas (codAliquota) > aliquotas (codAliquota) CASCADE / NO ACTION",
                "itens FK_itens_movimentacao (idMovimentacao) > movimentacao (idMovimentacao) CASCADE / CASCADE",
                "itens FK_itens_produtos (idProduto) > produtos (idProduto) CASCADE / NO ACTION",
                "itens_composicao FK_itens_composicao_itens (idMovimentacaoItem) > itens (idMovimentacaoItem) CASCADE / CASCADE",
                "notas_referenciadas FK_NotasReferenciadas_movimentacao (idMovimentacao) > movimentacao (idMovimentacao) CASCADE / CASCADE",
            }));
  // SEQ_IN_INDEX keeps the columns in index order, so (cancelado,idMovimentacao) does not pass for
  // the reverse. The name filter leaves out primary keys and indexes named otherwise. The query
  // covers the whole database, so a new IDX index on any table that Montar builds, such as compras
  // or produtos, also changes this list.
  EXPECT_EQ(Linhas("SELECT CONCAT(TABLE_NAME, ' ', INDEX_NAME, ' (', GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX), "
                   "')') FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = '" + schema_ +
                   "' AND INDEX_NAME LIKE 'IDX%' GROUP BY TABLE_NAME, INDEX_NAME ORDER BY TABLE_NAME, INDEX_NAME"),
            (QStringList{"compras IDX_Compras_Movimentacao (idMovimentacao)",
                         "compras_notas IDX_ComprasNotas_Nota (idMovimentacao,idProduto)",
                         "devolucoes IDX_Devolucoes_Venda (idMovimentacaoVenda,situacao)",
                         "itens IDX_Itens1 (cancelado,idMovimentacao)", "itens IDX_Itens2 (cancelado)",
                         "itens IDX_ItensECF1 (cancelado,codAliquota)", "movimentacao IDX_Movimentacao1 (dtMovimentacao)",
                         "movimentacao IDX_Movimentacao2 (numFabricacao,dtMovimentacao)",
                         "movimentacao IDX_Movimentacao3 (tpNota,stMov,numFabricacao,dtMovimentacao)",
                         "movimentacao IDX_Movimentacao_Chave (chaveNFe)",
                         "movimentacao IDX_Movimentacao_Emissao (dtEmissao)",
                         "movimentacao IDX_Movimentacao_Numero (numNF)",
                         "movimentacao IDX_Movimentacao_Venda (idVenda)",
                         "produtos IDX_Produtos_CodBarras (codBarras)",
                         "produtos_barras IDX_ProdutosBarras_CodBarras (codBarras)"}));
  // Pins the versions of the three tables, so a definition whose version is raised needs its
  // number raised here too.
  EXPECT_EQ(TabelaMovimentacao(false)->Versao(), 18);
  EXPECT_EQ(TabelaItens(false)->Versao(), 17);
  EXPECT_EQ(TabelaItensComposicao(false)->Versao(), 6);
}

// An older database whose items were keyed by (idMovimentacao, idItem), and
// whose composition rows pointed to them that way, gets the item id column
// and its composition rows linked to the same items.
TEST_F(TabelasDeMovimentacao, ItensAntigosGanhamChavePropriaEComposicaoReligada) {
  // Unlike the column test, this one creates the database and its old tables itself, so Montar
  // meets existing data and has to convert it.
  schema_ = db().name() + "_old";
  // Prefix for the statements below, which run before USE while the default database is still the
  // fixture's own.
  const QString s = "`" + schema_ + "`.";
  Exec("CREATE DATABASE `" + schema_ + "`");
  // The tables are created parents first, since the foreign keys further down need the tables they
  // refer to.
  Exec("CREATE TABLE " + s + "produtos (idProduto BIGINT UNSIGNED NOT NULL AUTO_INCREMENT, PRIMARY KEY (idProduto)) "
       "ENGINE=InnoDB DEFAULT CHARSET=utf8");
  // Besides the key it has just the two dates, the other columns that the current description
  // declares NOT NULL without a default.
  Exec("CREATE TABLE " + s + "movimentacao (idMovimentacao BIGINT UNSIGNED NOT NULL AUTO_INCREMENT, "
       "dtMovimentacao DATE NOT NULL, dtEmissao DATE NOT NULL, PRIMARY KEY (idMovimentacao)) "
       "ENGINE=InnoDB DEFAULT CHARSET=utf8");
  // The referenced table needs no prefix: MySQL looks for it in the database of the table being
  // created, not in the selected one.
  Exec("CREATE TABLE " + s + "itens (idMovimentacao BIGINT UNSIGNED NOT NULL, idItem INT(4) UNSIGNED NOT NULL, "
       "idProduto BIGINT UNSIGNED NOT NULL, qtde DECIMAL(9,3) UNSIGNED DEFAULT '0', PRIMARY KEY (idMovimentacao, idItem), "
       "CONSTRAINT FK_itens_movimentacao FOREIGN KEY (idMovimentacao) REFERENCES movimentacao (idMovimentacao) "
       "ON DELETE CASCADE ON UPDATE CASCADE) ENGINE=InnoDB DEFAULT CHARSET=utf8");
  // This constraint has the same name as the current one but other columns, so the build cannot
  // settle for finding the name; it has to replace the key.
  Exec("CREATE TABLE " + s + "itens_composicao (idItemComposicao BIGINT UNSIGNED NOT NULL AUTO_INCREMENT, "
       "idMovimentacao BIGINT UNSIGNED NOT NULL, idItem INT(4) UNSIGNED NOT NULL, idProduto BIGINT UNSIGNED NOT NULL, "
       "qtde DECIMAL(9,3) UNSIGNED DEFAULT '0', PRIMARY KEY (idItemComposicao), "
       "CONSTRAINT FK_itens_composicao_itens FOREIGN KEY (idMovimentacao, idItem) REFERENCES itens (idMovimentacao, "
       "idItem) ON DELETE CASCADE ON UPDATE CASCADE) ENGINE=InnoDB DEFAULT CHARSET=utf8");
  Exec("INSERT INTO " + s + "produtos VALUES (7), (8), (9)");
  Exec("INSERT INTO " + s + "movimentacao VALUES (1, '2020-01-02', '2020-01-02'), (2, '2020-01-03', '2020-01-03')");
  // Item number 1 occurs in both movements and product 8 in two items, so neither identifies an
  // item alone. Only the pair of movement and item number does.
  Exec("INSERT INTO " + s + "itens VALUES (1, 1, 7, 2), (1, 2, 8, 1), (2, 1, 8, 4)");
  Exec("INSERT INTO " + s + "itens_composicao VALUES (10, 1, 2, 9, 3), (11, 2, 1, 9, 12)");
  try {
    // Converts the old tables. The catch reports the message of the exception and ends the test,
    // as the checks below depend on a finished conversion.
    estoqueteste::Montar(schema_, false);
  } catch (const Exception& e) {
    FAIL() << e.what();
  }
  // From here on the queries name the tables without a prefix.
  Exec("USE `" + schema_ + "`");
  // The new ids follow the order of the old primary key: (1,1) becomes 1, (1,2) becomes 2 and
  // (2,1) becomes 3. Movement, item number and product stay as they were.
  EXPECT_EQ(Linhas("SELECT CONCAT_WS('|', idMovimentacaoItem, idMovimentacao, idItem, idProduto) FROM itens ORDER BY 1"),
            (QStringList{"1|1|1|7", "2|1|2|8", "3|2|1|8"}));
  EXPECT_EQ(Linhas("SELECT CONCAT_WS('|', idItemComposicao, idMovimentacaoItem) FROM itens_composicao ORDER BY 1"),
            (QStringList{"10|2", "11|3"}));
  // The id is generated in itens and merely referred to in itens_composicao. The second expected
  // string ends in a space because CONCAT_WS skips nulls but not the empty EXTRA.
  EXPECT_EQ(Linhas("SELECT CONCAT_WS(' ', TABLE_NAME, COLUMN_NAME, COLUMN_KEY, EXTRA) FROM information_schema.COLUMNS "
                   "WHERE TABLE_SCHEMA = '" + schema_ + "' AND COLUMN_NAME = 'idMovimentacaoItem' ORDER BY 1"),
            (QStringList{"itens idMovimentacaoItem PRI auto_increment", "itens_composicao idMovimentacaoItem MUL "}));
  // One key must remain on the composition lines, by item id; the old one over two columns has to
  // be gone.
  EXPECT_EQ(estoqueteste::ChavesEstrangeiras(app_, schema_, "'itens_composicao'"),
            QStringList{"itens_composicao FK_itens_composicao_itens (idMovimentacaoItem) > itens (idMovimentacaoItem) "
                        "CASCADE / CASCADE"});
}

// One stock case: the statements, then the stock of every product whose
// stock is not zero and the composition rows ("product:quantity").
struct CasoEstoque {
  // Shown by SCOPED_TRACE when a check of the case fails.
  const char* nome;
  // Run in order on one connection; those after kId count on the @m it has set.
  std::vector<QString> comandos;
  // Pairs joined by commas in order of product, for example "21:-4,22:-1"; empty when no product
  // has stock other than zero.
  const char* estoque;
  // Same form as the stock, but the quantities are what was consumed and thus positive: "21:4"
  // goes with a stock of "21:-4".
  const char* composicao;
};

// Inserts a movement with its status and direction. The letter E means issued in the first
// argument and entry in the second, so Mov("E", "S") is an issued exit. The id is left to the
// server, so kId has to follow before any Item. The two dates have no default and must be given.
QString Mov(const char* stMov, const char* modoMov) {
  return QStringLiteral("INSERT INTO movimentacao (stMov, modoMov, dtMovimentacao, dtEmissao) VALUES ('%1', '%2', "
                        "'2024-05-02', '2024-05-02')")
      .arg(stMov, modoMov);
}
// Adds an item to the movement in @m. The quantity and the CFOP go into the statement as written,
// so the caller supplies the quotes: NULL gives a null, "'5102'" a code and "''" an empty string.
// The cancelled flag is quoted by the template and is passed bare.
QString Item(int n, int produto, const char* qtde, const char* cfop = "NULL", const char* cancelado = "N") {
  return QStringLiteral("INSERT INTO itens (idMovimentacao, idItem, idProduto, qtde, codCfop, cancelado) "
                        "VALUES (@m, %1, %2, %3, %4, '%5')")
      .arg(n)
      .arg(produto)
      .arg(qtde, cfop, cancelado);
}
// Has to run straight after Mov. Items have generated ids too, so after the first Item
// LAST_INSERT_ID() would no longer give the movement. Keeping it in @m lets several items and
// later updates use it.
const QString kId = "SET @m = LAST_INSERT_ID()";
// Touches the header alone, so the stock of items already entered has to be moved by the triggers
// of movimentacao, not by those of itens.
const QString kEmitir = "UPDATE movimentacao SET stMov = 'E' WHERE idMovimentacao = @m";
// The way back: what issuing took from stock must return and the composition lines must go, as the
// cases expect both results empty.
const QString kReabrir = "UPDATE movimentacao SET stMov = 'M' WHERE idMovimentacao = @m";
// Makes a sale of the made product 20 lower its own stock too. For 2 units the cases expect 20:-2
// besides 21:-4 and 22:-1; without this row 20 stays untouched. Zerar removes the row, so it holds
// for one case.
const QString kProducaoPropria =
    "INSERT INTO configuracoes VALUES ('ESTOQUE', 'CALCULAR_PRODUCAO_PROPRIA', 'S')";
// Makes an entry of a made product consume its components: receiving 2 of product 20 gives 21:-4
// and 22:-1, where without this row nothing moves. Product 20 itself does not rise, as own
// production is still not calculated. Zerar removes this row too.
const QString kModuloProducao = "INSERT INTO configuracoes VALUES ('ESTOQUE', 'MODULO_PRODUCAO', 'S')";

// Products: 10 bought for resale; 20 made in-house from 21 (2 each), 22 (0.5)
// and the service 23; 30 a bought kit holding 21.  CFOP 5102 moves stock,
// 5949 does not, 9999 is unknown.  Unless a case says otherwise own
// production is not calculated and the production module is off, so the
// components of a made product are consumed on exits.
const std::vector<CasoEstoque> kCasos = {
    {"entrada", {Mov("E", "E"), kId, Item(1, 10, "5")}, "10:5", ""},
    {"saida", {Mov("E", "S"), kId, Item(1, 10, "3")}, "10:-3", ""},
    {"sem direcao baixa como saida", {Mov("E", "-"), kId, Item(1, 10, "2")}, "10:-2", ""},
    {"item cancelado e cancelamento por alteracao",
     {Mov("E", "S"), kId, Item(1, 10, "3", "NULL", "S"), Item(2, 10, "4"),
      "UPDATE itens SET cancelado = 'S' WHERE idMovimentacao = @m AND idItem = 2"},
     "",
     ""},
    {"CFOP que nao movimenta estoque",
     {Mov("E", "S"), kId, Item(1, 10, "3", "'5949'"), Item(2, 10, "1", "'5102'"), Item(3, 10, "7", "'9999'"),
      Item(4, 10, "2", "''")},
     "10:-3",
     ""},
    {"fabricado consome os componentes", {Mov("E", "S"), kId, Item(1, 20, "2")}, "21:-4,22:-1", "21:4,22:1"},
    {"fabricado com producao propria",
     {kProducaoPropria, Mov("E", "S"), kId, Item(1, 20, "2")},
     "20:-2,21:-4,22:-1",
     "21:4,22:1"},
    {"entrada de fabricado sem modulo de producao", {Mov("E", "E"), kId, Item(1, 20, "2")}, "", ""},
    {"entrada de fabricado com modulo de producao",
     {kModuloProducao, Mov("E", "E"), kId, Item(1, 20, "2")},
     "21:-4,22:-1",
     "21:4,22:1"},
    {"kit de terceiros nao consome componentes", {Mov("E", "S"), kId, Item(1, 30, "1")}, "30:-1", ""},
    {"movimentacao em montagem nao mexe",
     {Mov("M", "S"), kId, Item(1, 10, "3"), Item(2, 20, "1"),
      "UPDATE itens SET qtde = 5 WHERE idMovimentacao = @m AND idItem = 1",
      "DELETE FROM itens WHERE idMovimentacao = @m AND idItem = 2"},
     "",
     ""},
    // The same document, issued after its items were entered or entered while
    // issued, moves the same stock.
    {"emitida depois dos itens",
     {Mov("M", "S"), kId, Item(1, 10, "3"), Item(2, 20, "1"), Item(3, 30, "1"), Item(4, 20, "1", "NULL", "S"),
      Item(5, 20, "1", "'5949'"), kEmitir},
     "10:-3,21:-2,22:-0.5,30:-1",
     "21:2,22:0.5"},
    {"itens lancados na emitida",
     {Mov("E", "S"), kId, Item(1, 10, "3"), Item(2, 20, "1"), Item(3, 30, "1"), Item(4, 20, "1", "NULL", "S"),
      Item(5, 20, "1", "'5949'")},
     "10:-3,21:-2,22:-0.5,30:-1",
     "21:2,22:0.5"},
    {"emitida volta a montagem", {Mov("E", "S"), kId, Item(1, 10, "3"), Item(2, 20, "1"), kReabrir}, "", ""},
    {"emitida, reaberta e emitida de novo",
     {Mov("E", "S"), kId, Item(1, 10, "3"), Item(2, 20, "1"), kReabrir, kEmitir},
     "10:-3,21:-2,22:-0.5",
     "21:2,22:0.5"},
    {"alteracao de itens da emitida",
     {Mov("E", "S"), kId, Item(1, 10, "3"), Item(2, 20, "1"),
      "UPDATE itens SET qtde = 5 WHERE idMovimentacao = @m AND idItem = 1",
      "UPDATE itens SET qtde = 2 WHERE idMovimentacao = @m AND idItem = 2"},
     "10:-5,21:-4,22:-1",
     "21:4,22:1"},
    {"exclusao de item da emitida",
     {Mov("E", "S"), kId, Item(1, 10, "3"), Item(2, 20, "1"), "DELETE FROM itens WHERE idMovimentacao = @m AND idItem = 2"},
     "10:-3",
     ""},
    {"exclusao da movimentacao emitida",
     {Mov("E", "S"), kId, Item(1, 10, "3"), Item(2, 20, "1"), "DELETE FROM movimentacao WHERE idMovimentacao = @m"},
     "",
     ""},
};

// Builds the tables with replication off or on, builds them a second time
// (nothing may change), then plays the stock cases.
class EstoquePorGatilhos : public TabelasDeMovimentacao, public ::testing::WithParamInterface<bool> {
 protected:
  // Describes the database as a list of strings, so that two builds can be compared with one
  // EXPECT_EQ. It covers columns, indexes, foreign key rules, triggers, routines and the rows of
  // four tables, where a repeated build could insert its data twice. Trigger and routine bodies go
  // in as MD5 sums, which reveal a change without filling the output. COALESCE keeps a null
  // default visible, since CONCAT_WS would drop it.
  QStringList Retrato() {
    const QString s = "'" + schema_ + "'";
    QStringList r;
    r << Linhas("SELECT CONCAT_WS(' ', TABLE_NAME, COLUMN_NAME, ORDINAL_POSITION, COLUMN_TYPE, IS_NULLABLE, "
                "COALESCE(COLUMN_DEFAULT, '-'), COLUMN_KEY, EXTRA, COLUMN_COMMENT) FROM information_schema.COLUMNS "
                "WHERE TABLE_SCHEMA = " + s + " ORDER BY TABLE_NAME, ORDINAL_POSITION")
      << Linhas("SELECT CONCAT_WS(' ', TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX, COLUMN_NAME, NON_UNIQUE) FROM "
                "information_schema.STATISTICS WHERE TABLE_SCHEMA = " + s + " ORDER BY 1")
      << Linhas("SELECT CONCAT_WS(' ', TABLE_NAME, CONSTRAINT_NAME, UPDATE_RULE, DELETE_RULE) FROM "
                "information_schema.REFERENTIAL_CONSTRAINTS WHERE CONSTRAINT_SCHEMA = " + s + " ORDER BY 1")
      << Linhas("SELECT CONCAT_WS(' ', TRIGGER_NAME, MD5(ACTION_STATEMENT)) FROM information_schema.TRIGGERS "
                "WHERE EVENT_OBJECT_SCHEMA = " + s + " ORDER BY 1")
      << Linhas("SELECT CONCAT_WS(' ', ROUTINE_NAME, MD5(ROUTINE_DEFINITION)) FROM information_schema.ROUTINES "
                "WHERE ROUTINE_SCHEMA = " + s)
      << Linhas("SELECT CONCAT_WS('|', grupo, chave, valor) FROM `" + schema_ + "`.configuracoes ORDER BY 1")
      << Linhas("SELECT CONCAT_WS('|', idCategoria, descricao) FROM `" + schema_ + "`.categorias ORDER BY 1")
      << Linhas("SELECT CONCAT_WS('|', idgrupoProduto, descricao, idCategoria) FROM `" + schema_ +
                "`.grupo_produtos ORDER BY 1")
      << Linhas("SELECT CONCAT_WS('|', idEstoque, descricao) FROM `" + schema_ + "`.estoque ORDER BY 1");
    return r;
  }
  // Gives the stock in the form of CasoEstoque::estoque. The zeros are trimmed before the point,
  // so -4.000 becomes "-4." and then "-4", while 10.000 stays "10" because the point stops the
  // trimming. GROUP_CONCAT gives null when no row is left, which COALESCE turns into an empty
  // string.
  QString Estoque() {
    return Linhas("SELECT COALESCE(GROUP_CONCAT(CONCAT(idProduto, ':', TRIM(TRAILING '.' FROM TRIM(TRAILING '0' "
                  "FROM estoque))) ORDER BY idProduto), '') FROM produtos_estoque WHERE estoque <> 0")
        .value(0);
  }
  // Reads the composition lines of all movements, which are those of the current case because
  // Zerar has emptied the table. Ordering by quantity as well puts two lines of the same product
  // in a fixed order.
  QString Composicao() {
    return Linhas("SELECT COALESCE(GROUP_CONCAT(CONCAT(idProduto, ':', TRIM(TRAILING '.' FROM TRIM(TRAILING '0' "
                  "FROM qtde))) ORDER BY idProduto, qtde), '') FROM itens_composicao")
        .value(0);
  }
  // Brings the data back to the start before a case. Items have no statement of their own: they go
  // with movimentacao through the foreign key. The stock rows stay and are set to zero, which
  // Estoque leaves out. @exec_trigger is 0 during the reset and must end as NULL, because it lasts
  // as long as the connection and would otherwise reach the statements of the case.
  void Zerar() {
    for (const char* c : {"SET @exec_trigger = 0", "DELETE FROM itens_composicao", "DELETE FROM movimentacao",
                          "UPDATE produtos_estoque SET estoque = 0",
                          "DELETE FROM configuracoes WHERE grupo = 'ESTOQUE'", "SET @exec_trigger = NULL"})
      Exec(c);
  }
};

TEST_P(EstoquePorGatilhos, CasosDeEstoqueComESemReplicacao) {
  const bool sincronizar = GetParam();
  // A different suffix for each run keeps the two databases apart.
  schema_ = db().name() + (sincronizar ? "_rep" : "_est");
  ASSERT_NO_THROW(estoqueteste::Montar(schema_, sincronizar));
  // Counts the triggers of the whole database, so one added to or taken from any table that Montar
  // builds changes these numbers.
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM information_schema.TRIGGERS WHERE EVENT_OBJECT_SCHEMA = '" + schema_ + "'"),
            QStringList{sincronizar ? "63" : "9"});

  if (sincronizar) {
    // What the schema class records once a build is done: the version of
    // each table with triggers, so that the next build leaves them alone.
    TDB registro;
    // This object is not built here; it serves as the list from which names and versions are read.
    registro.Sincronizar = true;
    estoqueteste::Registrar(registro, true);
    Exec("SET @exec_trigger = 0");
    // Looks at the last extra step alone, so a table counts as having triggers when that step
    // carries the expected name. The test for an empty list comes first because back() needs an
    // element. The key uses the upper-case name: a table itens would be recorded as
    // VERSAO_BD_ITENS.
    for (const auto& t : registro.Tabelas())
      if (!t->Extras.empty() && t->Extras.back()->Nome.startsWith("Triggers da tabela "))
        Exec(QStringLiteral("INSERT INTO `%1`.configuracoes VALUES ('MYSQL', 'VERSAO_BD_%2', '%3')")
                 .arg(schema_, t->Nome.toUpper())
                 .arg(t->Versao()));
    Exec("SET @exec_trigger = NULL");
  }
  // Taken after the versions are recorded, because the snapshot includes the rows of configuracoes
  // and they would otherwise count as a difference.
  const QStringList antes = Retrato();
  try {
    estoqueteste::Montar(schema_, sincronizar);
  } catch (const Exception& e) {
    FAIL() << e.what();
  }
  // A second build must be without effect: a recreated trigger with another body, a moved column
  // or a repeated row of initial data would show here.
  EXPECT_EQ(Retrato(), antes);

  Exec("USE `" + schema_ + "`");
  // The block above sets this only with replication on; here both runs get the value under which
  // the cases are played.
  Exec("SET @exec_trigger = NULL");
  // Type S marks the group as services. Product 23 is put in it and therefore appears in no
  // expected stock, although it is a component of product 20. Group 1, used by the others, is not
  // inserted by this test.
  Exec("INSERT INTO grupo_produtos (idgrupoProduto, descricao, tipo) VALUES (2, 'SERVICOS', 'S')");
  // tpManufatura P marks product 20 as made in-house. Product 30 also has a component but is
  // marked T, which checks that having a composition is not enough to consume it.
  Exec("INSERT INTO produtos (idProduto, nome, tpManufatura, idgrupoProduto) VALUES (10, 'Revenda', 'T', 1), "
       "(20, 'Pão', 'P', 1), (21, 'Farinha', 'T', 1), (22, 'Açúcar', 'T', 1), (23, 'Mão de obra', 'T', 2), "
       "(30, 'Kit', 'T', 1)");
  // Quantities are per unit of the composed product: 2 units of product 20 take 2 x 2 = 4 of
  // product 21 and 2 x 0.5 = 1 of product 22.
  Exec("INSERT INTO composicao (idComposto, idComponente, qtde) VALUES (20, 21, 2), (20, 22, 0.5), (20, 23, 1), "
       "(30, 21, 1)");
  // The flag reads the other way round from its name: 0 lets the code move stock and 1 prevents
  // it. Code 9999 is left out on purpose. In the CFOP case the items of 3 (5949) and 7 (9999) do
  // not count, while those of 1 (5102) and 2 (empty code) do, which gives -3.
  Exec("INSERT INTO cfops (codCfop, estoque) VALUES ('5102', 0), ('5949', 1)");

  // The checks are EXPECTs, so one failing case does not hide the others. In the case issued after
  // its items, 3 of product 10 give -3, one of product 20 gives 21:-2 and 22:-0.5, and one kit
  // gives 30:-1; the cancelled item and the one with 5949 add nothing.
  for (const CasoEstoque& caso : kCasos) {
    SCOPED_TRACE(caso.nome);
    Zerar();
    for (const QString& c : caso.comandos) Exec(c);
    EXPECT_EQ(Estoque().toStdString(), caso.estoque);
    EXPECT_EQ(Composicao().toStdString(), caso.composicao);
  }

  // With replication each stock change travels as a difference; without it
  // nothing is logged.
  Zerar();
  // Empties the log after the reset, so that it holds just what the next three statements cause.
  Exec("DELETE FROM sql_sync");
  Exec(Mov("E", "S"));
  Exec(kId);
  Exec(Item(1, 10, "3"));
  // The exit of 3 must be logged once, with Qtde -3.000 for product 10. The expected row also
  // fixes ordem and transacao, so it reacts to changes in how the log is numbered too. The column
  // name is in backquotes because SQL is a reserved word in MySQL.
  EXPECT_EQ(Linhas("SELECT CONCAT_WS('|', ordem, transacao, `sql`) FROM sql_sync WHERE tabela = 'produtos_estoque'"),
            sincronizar ? QStringList{R"(7|3|{"Qtde" : -3.000,"idProduto" : 10})"} : QStringList{});
  // Looks at the log for all tables: it must have rows with replication on and none with it off.
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM sql_sync").value(0) != "0", sincronizar);
}

// Runs the test once with false and once with true, which is what GetParam returns, and names the
// runs so that a failure tells which mode it came from.
INSTANTIATE_TEST_SUITE_P(Replicacao, EstoquePorGatilhos, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Ligada" : "Desligada"); });

}  // namespace
