#include "schema/UDefMovimentacaoFiscal.h"

using enum TObrigatoriedade;
using enum TOption;

namespace {

// A step that creates a stock trigger when it is missing: the trigger's
// heading lines, the statements of its part of the table's trigger SQL, END.
void ExtraGatilho(TTabela& t, const QString& consulta, const QString& cabecalho, const QStringList& corpo) {
  TExtras& e = t.AddExtras(oeDepoisDasFK, consulta, "qtde", "0", {});
  e.AddSQLExecucao() = LinhasSQL(cabecalho) + corpo + QStringList{"END;"};
}

// A stock trigger of an older build whose composition lines took their keys
// from getId inside the writing statement (the key table's lock then lasted
// as long as the statement, waiting on another station's stock row) is
// dropped, so that the step after it creates it anew.
void ExtraGatilhoSemGetId(TTabela& t, const QString& gatilho) {
  t.AddExtras(oeDepoisDasFK,
              QStringLiteral("SELECT IF(COUNT(*) > 0, 1, 0) AS velho\n"
                             "FROM `information_schema`.`TRIGGERS`\n"
                             "WHERE\n"
                             "  EVENT_OBJECT_SCHEMA = \":schema\"\n"
                             "  AND TRIGGER_NAME = \"%1\"\n"
                             "  AND ACTION_STATEMENT LIKE '%getId(\"itens_composicao\")%'")
                  .arg(gatilho),
              "velho", "1", {QStringLiteral("DROP TRIGGER IF EXISTS `:schema`.`%1`").arg(gatilho)});
}

// The movements as the base program knows them (revision 12).
std::unique_ptr<TTabela> TabelaMovimentacaoBase(bool Sincronizar) {
  auto t = NovaTabela(12, "movimentacao");
  t->AddCampo("idMovimentacao", tpBigInt, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idVenda", tpBigInt, 0, 0, "", false, Nulo, false);
  t->AddCampo("idSolicitacao", tpBigInt, 0, 0, "", false, Nulo, false);
  t->AddCampo("uuId", tpString, 36, 0, "", false, Nulo, false, "Armazena a id unica da movimentacao fiscal. Usado para registrar os itens da composição (indice tecnico de produção)");
  t->AddCampo("numFabricacao", tpString, 20, 0, "", false, Nulo, false);
  t->AddCampo("stMov", tpString, 1, 0, "M", false, Nulo, false, "M: Montando / A: Aprovada / P: Pronta / E: Emitida / C: Cancelada / R: Rasurada");
  t->AddCampo("tpNota", tpString, 4, 0, "", false, Nulo, false, "NF1 / NFe / NVC / CF / CNF");
  t->AddCampo("modoMov", tpString, 1, 0, "-", false, Nulo, false, "E: Entrada / S: Saida / -: Sem movimentaçao");
  t->AddCampo("englobamento", tpString, 1, 0, "N", false, Nulo, false, "S: Sim; N: Não");
  t->AddCampo("dtMovimentacao", tpDate, 0, 0, "", false, NaoNulo, false);
  t->AddCampo("hrMovimentacao", tpTime, 0, 0, "", false, Nulo, false);
  t->AddCampo("tpEmissao", tpString, 1, 0, "1", false, Nulo, false, "Indica o tipo de emissao da movimentacao 1: Normal; 6: SVC-AN; 7: SVC-RS; 9: Off-line da NFC-e");
  t->AddCampo("dtEmissao", tpDate, 0, 0, "", false, NaoNulo, false);
  t->AddCampo("hrEmissao", tpTime, 0, 0, "", false, Nulo, false);
  t->AddCampo("numNF", tpInteger, 0, 0, "", false, Nulo, false, "Numero da NF");
  t->AddCampo("iest", tpString, 20, 0, "", false, Nulo, false, "IE do Substituto Tributário");
  t->AddCampo("idPessoa", tpInteger, 0, 0, "", false, Nulo, false, "Destinatario/Remetente");
  t->AddCampo("cpfCnpj", tpString, 18, 0, "", false, Nulo, false);
  t->AddCampo("rgIe", tpString, 20, 0, "", false, Nulo, false);
  t->AddCampo("nomePessoa", tpString, 50, 0, "", false, Nulo, false);
  t->AddCampo("codcidade", tpString, 7, 0, "", false, Nulo, false);
  t->AddCampo("codPais", tpString, 4, 0, "1058", false, Nulo, false);
  t->AddCampo("uf", tpString, 2, 0, "", false, Nulo, false);
  t->AddCampo("cidade", tpString, 30, 0, "", false, Nulo, false);
  t->AddCampo("bairro", tpString, 50, 0, "", false, Nulo, false);
  t->AddCampo("logradouro", tpString, 50, 0, "", false, Nulo, false);
  t->AddCampo("numero", tpString, 6, 0, "", false, Nulo, false);
  t->AddCampo("complemento", tpString, 100, 0, "", false, Nulo, false);
  t->AddCampo("cep", tpString, 10, 0, "", false, Nulo, false);
  t->AddCampo("telefone", tpString, 13, 0, "", false, Nulo, false);
  t->AddCampo("emial", tpString, 100, 0, "", false, Nulo, false);
  t->AddCampo("totalBruto", tpDecimal, 10, 2, "0", false, Nulo, false, "somatório dos subTotais dos itens");
  t->AddCampo("valAcrecimo", tpDecimal, 10, 2, "0", false, Nulo, false);
  t->AddCampo("valDesconto", tpDecimal, 10, 2, "0", false, Nulo, false);
  t->AddCampo("valOutrasDespesas", tpDecimal, 10, 2, "0", false, Nulo, false);
  t->AddCampo("valFrete", tpDecimal, 10, 2, "0", false, Nulo, false);
  t->AddCampo("valSeguro", tpDecimal, 10, 2, "0", false, Nulo, false);
  t->AddCampo("bcICMS", tpDecimal, 10, 2, "0", false, Nulo, false);
  t->AddCampo("valICMS", tpDecimal, 10, 2, "0", false, Nulo, false);
  t->AddCampo("somaICMSST", tpString, 1, 0, "S", false, Nulo, false);
  t->AddCampo("bcICMSST", tpDecimal, 10, 2, "0", false, Nulo, false);
  t->AddCampo("valICMSST", tpDecimal, 10, 2, "0", false, Nulo, false);
  t->AddCampo("valPIS", tpDecimal, 10, 2, "0", false, Nulo, false);
  t->AddCampo("valCOFINS", tpDecimal, 10, 2, "0", false, Nulo, false);
  t->AddCampo("valIPI", tpDecimal, 10, 2, "0", false, Nulo, false);
  t->AddCampo("valII", tpDecimal, 10, 2, "0", false, Nulo, false);
  t->AddCampo("valFCP", tpDecimal, 10, 2, "0", false, Nulo, false);
  t->AddCampo("valFCPST", tpDecimal, 10, 2, "0", false, Nulo, false);
  t->AddCampo("valFCPSTRet", tpDecimal, 10, 2, "0", false, Nulo, false);
  t->AddCampo("totalLiquido", tpDecimal, 10, 2, "0", false, Nulo, false, "totalBruto + valAcrecimo - valDesconto");
  t->AddCampo("troco", tpDecimal, 9, 3, "0", false, Nulo, false);
  t->AddCampo("idNatOp", tpInteger, 0, 0, "", false, Nulo, false);
  t->AddCampo("idAidf", tpInteger, 0, 0, "", false, Nulo, false);
  t->AddCampo("especie", tpString, 5, 0, "", false, Nulo, false);
  t->AddCampo("serie", tpString, 5, 0, "", false, Nulo, false);
  t->AddCampo("aidf", tpString, 25, 0, "", false, Nulo, false);
  t->AddCampo("docProprio", tpString, 1, 0, "S", false, Nulo, false, "Documento proprio: S-Sim / N-Nao");
  t->AddCampo("chaveNFe", tpString, 44, 0, "", false, Nulo, false);
  t->AddCampo("motivoCancelamento", tpString, 50, 0, "", false, Nulo, false);
  t->AddCampo("IdTransportador", tpInteger, 0, 0, "", false, Nulo, false);
  t->AddCampo("modFrete", tpSmallInt, 0, 0, "0", false, Nulo, false, "Por conta do: 0-emitente; 1-destinatario");
  t->AddCampo("qtdeVolumes", tpInteger, 0, 0, "", false, Nulo, false);
  t->AddCampo("especieVolumes", tpString, 60, 0, "", false, Nulo, false);
  t->AddCampo("marcaVolumes", tpString, 60, 0, "", false, Nulo, false);
  t->AddCampo("numeracaoVolumes", tpString, 60, 0, "", false, Nulo, false);
  t->AddCampo("pesoL", tpDecimal, 9, 3, "", false, Nulo, false);
  t->AddCampo("pesoB", tpDecimal, 9, 3, "", false, Nulo, false);
  t->AddCampo("infAdFisco", tpString, 2000, 0, "", false, Nulo, false);
  t->AddCampo("infCpl", tpString, 5000, 0, "", false, Nulo, false);
  t->AddCampo("enderecoTransp", tpString, 60, 0, "", false, Nulo, false);
  t->AddCampo("cidadeTransp", tpString, 30, 0, "", false, Nulo, false);
  t->AddCampo("UfTransp", tpString, 5, 0, "", false, Nulo, false);
  t->AddCampo("finNFe", tpSmallInt, 0, 0, "1", false, Nulo, false, "1: Normal 2: Complementar 3: Ajuste 4: Devolução");
  t->AddCampo("placaVeicTransp", tpString, 8, 0, "", false, Nulo, false);
  t->AddCampo("ufVeicTrans", tpString, 45, 0, "", false, Nulo, false);
  t->AddCampo("RNTC", tpString, 20, 0, "", false, Nulo, false);
  t->AddCampo("idOperador", tpInteger, 0, 0, "", false, Nulo, false);
  t->AddCampo("numCCe", tpInteger, 0, 0, "0", false, Nulo, false);
  t->AddCampo("textoCCe", tpString, 1000, 0, "", false, Nulo, false);
  t->AddCampo("nDI", tpString, 12, 0, "", false, Nulo, false);
  t->AddCampo("dDI", tpDate, 0, 0, "", false, Nulo, false);
  t->AddCampo("xLocDesemb", tpString, 60, 0, "", false, Nulo, false);
  t->AddCampo("UFDesemb", tpString, 2, 0, "", false, Nulo, false);
  t->AddCampo("dDesemb", tpDate, 0, 0, "", false, Nulo, false);
  t->AddCampo("tpViaTransp", tpString, 2, 0, "", false, Nulo, false);
  t->AddCampo("vAFRMM", tpDecimal, 9, 2, "", false, Nulo, false);
  t->AddCampo("tpIntermedio", tpString, 1, 0, "", false, Nulo, false);
  t->AddCampo("UFSaidaPais", tpString, 2, 0, "", false, Nulo, false);
  t->AddCampo("xLocExporta", tpString, 60, 0, "", false, Nulo, false);
  t->AddCampo("xLocDespacho", tpString, 60, 0, "", false, Nulo, false);
  t->AddIndice("IDX_Movimentacao1", ikIndex, {"dtMovimentacao"});
  t->AddIndice("IDX_Movimentacao2", ikIndex, {"numFabricacao", "dtMovimentacao"});
  t->AddIndice("IDX_Movimentacao3", ikIndex, {"tpNota", "stMov", "numFabricacao", "dtMovimentacao"});
  // A sale saved again finds its earlier movements by the sale.
  t->AddIndice("IDX_Movimentacao_Venda", ikIndex, {"idVenda"});
  // The till's report finds the movements of its period by their day of emission.
  t->AddIndice("IDX_Movimentacao_Emissao", ikIndex, {"dtEmissao"});
  // A document is found by its access key (cancelled at the counter, settled
  // after a lost answer, checked before a note is saved or imported) and a
  // coupon or note by its number, without reading every movement.
  t->AddIndice("IDX_Movimentacao_Chave", ikIndex, {"chaveNFe"});
  t->AddIndice("IDX_Movimentacao_Numero", ikIndex, {"numNF"});
  // An old key column without AUTO_INCREMENT (the catalogue's EXTRA is empty).
  t->AddExtras(oeDepoisDasFK, R"SQL(SELECT EXTRA
FROM information_schema. `COLUMNS`
WHERE
  TABLE_SCHEMA    = ":schema"
  AND TABLE_NAME  = "movimentacao"
  AND COLUMN_NAME = "idMovimentacao")SQL", "EXTRA", "", {R"SQL(ALTER TABLE :schema.`movimentacao`
  MODIFY COLUMN `idMovimentacao` BIGINT(20) UNSIGNED NOT NULL AUTO_INCREMENT)SQL"});
  if (!Sincronizar) {
    const TSQL sql = SQLMovimentacao();
    ExtraGatilhoSemGetId(*t, QStringLiteral("movimentacao_after_update_tr"));
    ExtraGatilho(*t, R"SQL(SELECT COALESCE(COUNT(*), 0) AS qtde
FROM `information_schema`.`TRIGGERS`
WHERE
  EVENT_OBJECT_SCHEMA = ":schema"
  AND TRIGGER_NAME = "movimentacao_after_update_tr")SQL", R"SQL(CREATE DEFINER = CURRENT_USER TRIGGER :schema.`movimentacao_after_update_tr` AFTER UPDATE ON :schema.`movimentacao`
FOR EACH ROW
BEGIN)SQL", sql.Update);
    ExtraGatilho(*t, R"SQL(SELECT COALESCE(COUNT(*), 0) AS qtde
FROM `information_schema`.`TRIGGERS`
WHERE
  EVENT_OBJECT_SCHEMA = ":schema"
  AND TRIGGER_NAME = "movimentacao_before_delete_tr")SQL", R"SQL(CREATE DEFINER = CURRENT_USER TRIGGER :schema.`movimentacao_before_delete_tr` BEFORE DELETE ON :schema.`movimentacao`
FOR EACH ROW
BEGIN)SQL", sql.Delete);
  }
  t->AddExtras(oeDepoisDasFK, R"SQL(SELECT CHARACTER_MAXIMUM_LENGTH
FROM information_schema.`COLUMNS`
WHERE
  TABLE_SCHEMA    = ":schema"
  AND TABLE_NAME  = "movimentacao"
  AND COLUMN_NAME = "aidf")SQL", "CHARACTER_MAXIMUM_LENGTH", "10", {R"SQL(ALTER TABLE :schema.`movimentacao`
MODIFY COLUMN `aidf` VARCHAR(25) CHARACTER SET utf8 COLLATE utf8_general_ci DEFAULT NULL)SQL"});
  t->AddExtras(oeDepoisDasFK, R"SQL(SELECT CHARACTER_MAXIMUM_LENGTH
FROM information_schema.`COLUMNS`
WHERE
  TABLE_SCHEMA    = ":schema"
  AND TABLE_NAME  = "movimentacao"
  AND COLUMN_NAME = "complemento")SQL", "CHARACTER_MAXIMUM_LENGTH", "15", {R"SQL(ALTER TABLE :schema.`movimentacao`
MODIFY COLUMN `complemento` VARCHAR(100) CHARACTER SET utf8 COLLATE utf8_general_ci DEFAULT NULL)SQL"});
  t->AddExtras(oeDepoisDasFK, R"SQL(SELECT CHARACTER_MAXIMUM_LENGTH
FROM information_schema.`COLUMNS`
WHERE
  TABLE_SCHEMA    = ":schema"
  AND TABLE_NAME  = "movimentacao"
  AND COLUMN_NAME = "tpNota")SQL", "CHARACTER_MAXIMUM_LENGTH", "3", {R"SQL(ALTER TABLE :schema.`movimentacao`
MODIFY COLUMN `tpNota` VARCHAR(4) CHARACTER SET utf8 COLLATE utf8_general_ci DEFAULT NULL)SQL"});
  return t;
}

// The items as the base program knows them (revision 14).
std::unique_ptr<TTabela> TabelaItensBase(bool Sincronizar) {
  auto t = NovaTabela(14, "itens");
  t->AddCampo("idMovimentacaoItem", tpBigInt, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idMovimentacao", tpBigInt, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("idItem", tpSmallInt, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("idEstoque", tpInteger, 0, 0, "0", true, Nulo, false);
  t->AddCampo("tipo", tpString, 1, 0, "", false, Nulo, false);
  t->AddCampo("idProduto", tpBigInt, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("qtde", tpDecimal, 9, 3, "0", true, Nulo, false);
  // Four decimals, as the program's money: the unit value of a supplier's
  // line converted into the company's unit (10,00 for 4,5) is not cut.
  t->AddCampo("valUn", tpDecimal, 10, 4, "0", true, Nulo, false);
  t->AddCampo("pesoLiquido", tpDecimal, 9, 4, "", false, Nulo, false);
  t->AddCampo("pesoBruto", tpDecimal, 9, 4, "", false, Nulo, false);
  t->AddCampo("codCfop", tpString, 4, 0, "", false, Nulo, false);
  t->AddCampo("valAcrecimo", tpDecimal, 9, 2, "0", true, Nulo, false);
  t->AddCampo("valDesconto", tpDecimal, 9, 2, "0", true, Nulo, false);
  t->AddCampo("subTotal", tpDecimal, 9, 2, "0", true, Nulo, false, "NFe: qtde * valUn; ECF: (qtde * valUn) + valAcrecimo - valDesconto");
  t->AddCampo("valFrete", tpDecimal, 10, 2, "0", true, Nulo, false);
  t->AddCampo("valSeguro", tpDecimal, 10, 2, "0", true, Nulo, false);
  t->AddCampo("valOutrasDespesas", tpDecimal, 10, 2, "0", true, Nulo, false);
  t->AddCampo("orig", tpSmallInt, 0, 0, "0", false, Nulo, false, "0- Nacional; 1-Importada");
  t->AddCampo("cstICMS", tpString, 3, 0, "", false, Nulo, false, "CST ou CSOSN");
  t->AddCampo("pRedICMS", tpDecimal, 5, 2, "0", true, Nulo, false, "percentual de reduçao da base de calculo do ICMS");
  t->AddCampo("bcICMS", tpDecimal, 10, 2, "0", true, Nulo, false, "base de calculo do ICMS");
  t->AddCampo("pICMS", tpDecimal, 5, 2, "0", true, Nulo, false, "Aliquota do ICMS");
  t->AddCampo("vICMS", tpDecimal, 9, 2, "0", true, Nulo, false);
  t->AddCampo("cstIPI", tpString, 3, 0, "", false, Nulo, false);
  t->AddCampo("bcIPI", tpDecimal, 10, 2, "0", true, Nulo, false, "base de calculo do IPI");
  t->AddCampo("pIPI", tpDecimal, 5, 2, "0", true, Nulo, false, "Aliquota do IPI");
  t->AddCampo("vIPI", tpDecimal, 9, 2, "0", true, Nulo, false);
  t->AddCampo("bcII", tpDecimal, 10, 2, "0", true, Nulo, false, "base de calculo do II");
  t->AddCampo("vDespAdu", tpDecimal, 9, 2, "0", true, Nulo, false, "valor das despesas aduaneiras");
  t->AddCampo("vII", tpDecimal, 9, 2, "0", true, Nulo, false);
  t->AddCampo("vIOF", tpDecimal, 9, 2, "0", true, Nulo, false);
  t->AddCampo("pAgrICMSST", tpDecimal, 5, 2, "0", true, Nulo, false, "percentual de adiçao da base de calculo do ICMS ST");
  t->AddCampo("pRedICMSST", tpDecimal, 5, 2, "0", true, Nulo, false, "percentual de reduçao da base de calculo do ICMS ST");
  t->AddCampo("bcICMSST", tpDecimal, 10, 2, "0", true, Nulo, false, "base de calculo do ICMS ST");
  t->AddCampo("pICMSST", tpDecimal, 5, 2, "0", true, Nulo, false, "Aliquota do ICMS ST");
  t->AddCampo("vICMSST", tpDecimal, 9, 2, "0", true, Nulo, false);
  t->AddCampo("cstPIS", tpString, 2, 0, "", false, Nulo, false);
  t->AddCampo("bcPIS", tpDecimal, 10, 2, "0", true, Nulo, false, "base de calculo do PIS");
  t->AddCampo("pPIS", tpDecimal, 5, 2, "0", true, Nulo, false, "Aliquota do PIS");
  t->AddCampo("vPIS", tpDecimal, 9, 2, "0", true, Nulo, false);
  t->AddCampo("cstCOFINS", tpString, 2, 0, "", false, Nulo, false);
  t->AddCampo("bcCOFINS", tpDecimal, 10, 2, "0", true, Nulo, false, "base de calculo do COFINS");
  t->AddCampo("pCOFINS", tpDecimal, 5, 2, "0", true, Nulo, false, "Aliquota do COFINS");
  t->AddCampo("vCOFINS", tpDecimal, 9, 2, "0", true, Nulo, false);
  t->AddCampo("bcFCP", tpDecimal, 10, 2, "0", true, Nulo, false, "base de calculo do FCP");
  t->AddCampo("pFCP", tpDecimal, 6, 2, "0", true, Nulo, false, "Aliquota do FCP");
  t->AddCampo("vFCP", tpDecimal, 9, 2, "0", true, Nulo, false);
  t->AddCampo("bcFCPST", tpDecimal, 10, 2, "0", true, Nulo, false, "base de calculo do FCP Substituição");
  t->AddCampo("pFCPST", tpDecimal, 6, 2, "0", true, Nulo, false, "Aliquota do FCP Substituição");
  t->AddCampo("vFCPST", tpDecimal, 9, 2, "0", true, Nulo, false);
  t->AddCampo("bcFCPSTRet", tpDecimal, 10, 2, "0", true, Nulo, false, "base de calculo do FCP Substituição Retido");
  t->AddCampo("pFCPSTRet", tpDecimal, 6, 2, "0", true, Nulo, false, "Aliquota do FCP Substituição Retido");
  t->AddCampo("vFCPSTRet", tpDecimal, 9, 2, "0", true, Nulo, false);
  t->AddCampo("pFCPUFDest", tpDecimal, 6, 3, "0", true, Nulo, false);
  t->AddCampo("pICMSUFDest", tpDecimal, 6, 3, "0", true, Nulo, false);
  t->AddCampo("nAdicao", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("nSeqAdic", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("cFabricante", tpString, 60, 0, "", false, Nulo, false);
  t->AddCampo("veic_tpOperacao", tpSmallInt, 0, 0, "", false, Nulo, false, "1 – Venda concessionária, 2 – Faturamento direto para consumidor final 3 – Venda direta para grandes consumidores (frotista, governo,..., 0 – Outros");
  t->AddCampo("veic_chassi", tpString, 17, 0, "", false, Nulo, false);
  t->AddCampo("veic_codCor", tpString, 4, 0, "", false, Nulo, false);
  t->AddCampo("veic_descCor", tpString, 40, 0, "", false, Nulo, false);
  t->AddCampo("veic_potencia", tpSmallInt, 0, 0, "", true, Nulo, false);
  t->AddCampo("veic_cilindrada", tpSmallInt, 0, 0, "", true, Nulo, false);
  t->AddCampo("veic_numSerie", tpString, 9, 0, "", false, Nulo, false);
  t->AddCampo("veic_tpCombustivel", tpSmallInt, 0, 0, "", true, Nulo, false);
  t->AddCampo("veic_numMotor", tpString, 21, 0, "", false, Nulo, false);
  t->AddCampo("veic_cmt", tpDecimal, 9, 4, "", true, Nulo, false);
  t->AddCampo("veic_distEntreEixos", tpDecimal, 5, 3, "", true, Nulo, false);
  t->AddCampo("veic_anoModelo", tpSmallInt, 0, 0, "", true, Nulo, false);
  t->AddCampo("veic_anoFabricacao", tpSmallInt, 0, 0, "", true, Nulo, false);
  t->AddCampo("veic_tpPintura", tpString, 1, 0, "", false, Nulo, false);
  t->AddCampo("veic_tpVeiculo", tpSmallInt, 0, 0, "", true, Nulo, false);
  t->AddCampo("veic_especieVeiculo", tpSmallInt, 0, 0, "", true, Nulo, false);
  t->AddCampo("veic_codMarcaModelo", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("veic_corDENETRAN", tpSmallInt, 0, 0, "", true, Nulo, false);
  t->AddCampo("veic_lotacao", tpSmallInt, 0, 0, "", true, Nulo, false);
  t->AddCampo("med_nLote", tpString, 20, 0, "", false, Nulo, false);
  t->AddCampo("med_qLote", tpDecimal, 11, 3, "", true, Nulo, false);
  t->AddCampo("med_dFab", tpDate, 0, 0, "", false, Nulo, false);
  t->AddCampo("med_dVal", tpDate, 0, 0, "", false, Nulo, false);
  t->AddCampo("med_vPMC", tpDecimal, 10, 2, "", true, Nulo, false);
  t->AddCampo("idTanque", tpInteger, 0, 0, "", true, Nulo, false, "Registra em qual tanque o combustível foi descarregado");
  t->AddCampo("comb_cProdANP", tpString, 9, 0, "", false, Nulo, false);
  t->AddCampo("comb_pGLP", tpDecimal, 7, 4, "", true, Nulo, false);
  t->AddCampo("comb_pGNn", tpDecimal, 7, 4, "", true, Nulo, false);
  t->AddCampo("comb_pGNi", tpDecimal, 7, 4, "", true, Nulo, false);
  t->AddCampo("comb_CODIF", tpString, 21, 0, "", false, Nulo, false);
  t->AddCampo("comb_qTemp", tpDecimal, 9, 3, "", false, Nulo, false);
  t->AddCampo("comb_qBCprod", tpDecimal, 9, 3, "", false, Nulo, false);
  t->AddCampo("comb_vAliqProd", tpDecimal, 10, 3, "", false, Nulo, false);
  t->AddCampo("comb_vCIDE", tpDecimal, 10, 3, "", false, Nulo, false);
  t->AddCampo("infAdicionais", tpString, 500, 0, "", false, Nulo, false);
  t->AddCampo("cancelado", tpString, 1, 0, "N", false, Nulo, false, "N: Não, S: Sim");
  t->AddCampo("qtdeDevolvida", tpDecimal, 9, 3, "0", true, Nulo, false, "Indica a qtde do item devolvida impedindo que devoluções distintas ultrapassem a qtde vendida");
  t->AddChaveEstrangeira("FK_itens_movimentacao", "movimentacao", {{"idMovimentacao", "idMovimentacao"}}, Cascade,
                         Cascade);
  t->AddChaveEstrangeira("FK_itens_produtos", "produtos", {{"idProduto", "idProduto"}}, Cascade, NoAction);
  t->AddIndice("IDX_Itens1", ikIndex, {"cancelado", "idMovimentacao"});
  t->AddIndice("IDX_Itens2", ikIndex, {"cancelado"});
  if (!Sincronizar) {
    const TSQL sql = SQLItens();
    ExtraGatilhoSemGetId(*t, QStringLiteral("itens_after_insert_tr"));
    ExtraGatilhoSemGetId(*t, QStringLiteral("itens_after_update_tr"));
    ExtraGatilho(*t, R"SQL(SELECT COALESCE(COUNT(*), 0) AS qtde
FROM `information_schema`.`TRIGGERS`
WHERE
  EVENT_OBJECT_SCHEMA = ":schema"
  AND TRIGGER_NAME= "itens_after_insert_tr")SQL", R"SQL(CREATE DEFINER = CURRENT_USER TRIGGER :schema.`itens_after_insert_tr` AFTER INSERT ON :schema.`itens`
FOR EACH ROW
BEGIN)SQL", sql.Insert);
    ExtraGatilho(*t, R"SQL(SELECT COALESCE(COUNT(*), 0) AS qtde
FROM `information_schema`.`TRIGGERS`
WHERE
  EVENT_OBJECT_SCHEMA = ":schema"
  AND TRIGGER_NAME= "itens_after_update_tr")SQL", R"SQL(CREATE DEFINER = CURRENT_USER TRIGGER :schema.`itens_after_update_tr` AFTER UPDATE ON :schema.`itens`
FOR EACH ROW
BEGIN)SQL", sql.Update);
    ExtraGatilho(*t, R"SQL(SELECT COALESCE(COUNT(*), 0) AS qtde
FROM `information_schema`.`TRIGGERS`
WHERE
  EVENT_OBJECT_SCHEMA = ":schema"
  AND TRIGGER_NAME= "itens_before_delete_tr")SQL", R"SQL(CREATE DEFINER = CURRENT_USER TRIGGER :schema.`itens_before_delete_tr` BEFORE DELETE ON :schema.`itens`
FOR EACH ROW
BEGIN)SQL", sql.Delete);
  }
  // The unit value was once DECIMAL(9,3); widening it keeps every value stored.
  t->AddExtras(oeDepoisDasFK, R"SQL(SELECT NUMERIC_PRECISION
FROM information_schema.`COLUMNS`
WHERE
  TABLE_SCHEMA    = ":schema"
  AND TABLE_NAME  = "itens"
  AND COLUMN_NAME = "valUn")SQL", "NUMERIC_PRECISION", "9", {R"SQL(ALTER TABLE `:schema`.`itens`
  MODIFY COLUMN `valUn` DECIMAL(10,4) UNSIGNED DEFAULT '0.0000')SQL"});
  // An old itens_composicao linked to the items by (idMovimentacao, idItem)
  // gets the column idMovimentacaoItem ...
  t->AddExtras(oeAntesDasTabelas, R"SQL(SELECT COUNT(*) AS Qtde
FROM information_schema.`COLUMNS`
WHERE
  TABLE_SCHEMA    = ":schema"
  AND TABLE_NAME  = "itens_composicao"
  AND COLUMN_NAME = "idItem")SQL", "Qtde", "1", {R"SQL(ALTER TABLE `:schema`.`itens_composicao`
  DROP FOREIGN KEY `FK_itens_composicao_itens`,
  DROP INDEX `FK_itens_composicao_itens`)SQL", R"SQL(ALTER TABLE `:schema`.`itens_composicao`
  ADD COLUMN `idMovimentacaoItem` BIGINT(20) UNSIGNED NOT NULL AFTER `idMovimentacao`)SQL"});
  // ... an old itens keyed by idMovimentacao its own id column ...
  t->AddExtras(oeAntesDasTabelas, R"SQL(SELECT COLUMN_KEY
FROM information_schema.`COLUMNS`
WHERE
  TABLE_SCHEMA    = ":schema"
  AND TABLE_NAME  = "itens"
  AND COLUMN_NAME = "idMovimentacao")SQL", "COLUMN_KEY", "PRI", {R"SQL(ALTER TABLE `:schema`.`itens` DROP FOREIGN KEY `FK_itens_movimentacao`)SQL", R"SQL(ALTER TABLE `:schema`.`itens`
  ADD COLUMN `idMovimentacaoItem` BIGINT(20) UNSIGNED NOT NULL AUTO_INCREMENT FIRST,
  DROP PRIMARY KEY,
  ADD PRIMARY KEY (`idMovimentacaoItem`))SQL"});
  // ... and the composition rows are linked to the items, with no stock effect.
  t->AddExtras(oeAntesDasTabelas, R"SQL(SELECT COUNT(*) AS Qtde
FROM information_schema.`COLUMNS`
WHERE
  TABLE_SCHEMA    = ":schema"
  AND TABLE_NAME  = "itens_composicao"
  AND COLUMN_NAME = "idItem")SQL", "Qtde", "1",
               {R"SQL(SET @exec_trigger = 0)SQL", R"SQL(ALTER TABLE `:schema`.`itens` ADD INDEX `Index_itens_temp`(`idMovimentacao`, `idItem`))SQL", R"SQL(ALTER TABLE `:schema`.`itens_composicao` ADD INDEX `Index_itensComposicao_temp`(`idMovimentacao`, `idItem`))SQL", R"SQL(UPDATE `:schema`.itens_composicao AS ic
SET ic.idMovimentacaoItem = (
  SELECT i.idMovimentacaoItem
  FROM `:schema`.itens AS i
  WHERE
    i.idMovimentacao = ic.idMovimentacao
    AND i.idItem = ic.idItem
))SQL",
                // A build stopped after the keys were made runs this step again: the
                // temporary index has then taken the place of the index of
                // FK_itens_movimentacao, which goes first (the build makes it again).
                R"SQL(ALTER TABLE `:schema`.`itens` DROP FOREIGN KEY `FK_itens_movimentacao`)SQL",
                R"SQL(ALTER TABLE `:schema`.`itens` DROP INDEX `Index_itens_temp`)SQL",
                R"SQL(ALTER TABLE `:schema`.`itens_composicao` DROP INDEX `Index_itensComposicao_temp`)SQL", R"SQL(SET @exec_trigger = NULL)SQL"});
  return t;
}

// The quantity of an item at its location added to (or, with tirar, taken
// from) what the movements put there, in the sign of the movement's mode
// (an entry adds, any other mode takes out, as the stock of a location is
// read).  linha is NEW or OLD, modo the variable holding the mode.
QString EstoqueLocalDoItem(const char* linha, const char* modo, bool tirar, const char* origem) {
  return QStringLiteral(R"SQL(/*%4: Estoque do local*/
    IF (%1.idEstoque IS NOT NULL) THEN
      INSERT INTO :schema.`produtos_estoque_local`(`idProduto`, `idEstoque`, `movimentos`)
      VALUES (%1.idProduto, %1.idEstoque, IF(%2 = "E", %3, %5) * COALESCE(%1.qtde, 0))
      ON DUPLICATE KEY UPDATE `movimentos` = `movimentos` + VALUES(`movimentos`);
    END IF;)SQL")
      .arg(QLatin1String(linha), QLatin1String(modo), tirar ? QStringLiteral("-1") : QStringLiteral("1"),
           QLatin1String(origem), tirar ? QStringLiteral("1") : QStringLiteral("-1"));
}

// The same for every counted item of a movement at once, in the mode of
// the movement's row modo (OLD or NEW), its items found by the key of the
// row chave (an update finds them under the new key, to which the key's
// change has already carried them).
QString EstoqueLocalDaMovimentacao(const char* modo, const char* chave, bool tirar) {
  return QStringLiteral(R"SQL(      INSERT INTO :schema.`produtos_estoque_local`(`idProduto`, `idEstoque`, `movimentos`)
      SELECT i.`idProduto`, i.`idEstoque`, SUM(IF(%1.modoMov = "E", %2, %3) * COALESCE(i.`qtde`, 0))
      FROM :schema.`itens` i
        LEFT JOIN :schema.`cfops` AS c ON(c.`codCfop` = i.`codCfop`)
      WHERE i.`idMovimentacao` = %4.idMovimentacao
        AND i.`cancelado` = "N"
        AND i.`idEstoque` IS NOT NULL
        AND (c.`estoque` = 0 OR i.`codCfop` is null OR i.`codCfop` = "")
      GROUP BY i.`idProduto`, i.`idEstoque`
      ON DUPLICATE KEY UPDATE `movimentos` = `movimentos` + VALUES(`movimentos`);)SQL")
      .arg(QLatin1String(modo), tirar ? QStringLiteral("-1") : QStringLiteral("1"),
           tirar ? QStringLiteral("1") : QStringLiteral("-1"), QLatin1String(chave));
}

// What a composition line consumes at its location, added (or taken back).
QString EstoqueLocalDaComposicao(const char* linha, bool tirar) {
  return QStringLiteral(R"SQL(    IF (%1.idEstoque IS NOT NULL) THEN
      INSERT INTO :schema.`produtos_estoque_local`(`idProduto`, `idEstoque`, `composicao`)
      VALUES (%1.idProduto, %1.idEstoque, %2COALESCE(%1.qtde, 0))
      ON DUPLICATE KEY UPDATE `composicao` = `composicao` + VALUES(`composicao`);
    END IF;)SQL")
      .arg(QLatin1String(linha), tirar ? QStringLiteral("-") : QString());
}

// A return undone (its note deleted, or cancelled once issued) takes back
// what it gave, by counter-entries: the customer's credit (refused when the
// customer has spent it), the seller's commission debit, the loyalty points
// it took back and the quantities it marked as returned on the sold items.
// chave is OLD.
QString DesfazerDevolucao(const char* chave) {
  return QStringLiteral(R"SQL(/*movimentacao: Desfaz a devolucao*/
    IF (EXISTS (SELECT 1 FROM :schema.`devolucoes` WHERE `idMovimentacao` = %1.idMovimentacao AND `situacao` = "A")) THEN
    BEGIN
      SELECT MAX(`idPessoa`), MAX(`idVendedor`), MAX(`idVenda`), ROUND(SUM(`vCredito`), 3), ROUND(SUM(`vComissao`), 3)
        INTO @devPessoa, @devVendedor, @devVenda, @devCredito, @devComissao
      FROM :schema.`devolucoes` WHERE `idMovimentacao` = %1.idMovimentacao AND `situacao` = "A";
      IF (@devPessoa > 0 AND @devCredito > 0) THEN
        IF (COALESCE((SELECT SUM(IF(`tipo` = "C", `vValor`, -`vValor`)) FROM :schema.`diferenca` WHERE `idPessoa` = @devPessoa), 0) < @devCredito) THEN
          SIGNAL SQLSTATE "45000" SET MESSAGE_TEXT = "O cliente já usou o crédito desta devolução: a devolução não pode ser desfeita.";
        END IF;
        INSERT INTO :schema.`diferenca` (`idPessoa`, `dtBase`, `tipo`, `vValor`, `historico`)
        VALUES (@devPessoa, CURDATE(), "D", @devCredito, CONCAT("Devolução desfeita MOV: ", %1.idMovimentacao));
      END IF;
      IF (@devVendedor > 0 AND @devComissao > 0) THEN
        INSERT INTO :schema.`comissoes` (`idVendedor`, `dtBase`, `tipo`, `status`, `vValor`, `historico`)
        VALUES (@devVendedor, DATE_ADD(CURDATE(), INTERVAL 1 MONTH), "C", "A", @devComissao, CONCAT("Devolução desfeita Venda: ", COALESCE(@devVenda, 0)));
      END IF;
      SET @devPontos = (SELECT SUM(`pontos`) FROM :schema.`devolucoes` WHERE `idMovimentacao` = %1.idMovimentacao AND `situacao` = "A");
      IF (@devPessoa > 0 AND @devPontos > 0) THEN
        INSERT INTO :schema.`pontuacao_fidelidade` (`idCliente`, `dtLancamento`, `tipo`, `pontos`, `idVenda`)
        VALUES (@devPessoa, CURDATE(), 1, @devPontos, @devVenda);
      END IF;
      UPDATE :schema.`itens` i
        JOIN :schema.`devolucoes` d ON (d.`idMovimentacaoVenda` = i.`idMovimentacao` AND d.`idItem` = i.`idItem`)
      SET i.`qtdeDevolvida` = GREATEST(i.`qtdeDevolvida` - d.`qtde`, 0)
      WHERE d.`idMovimentacao` = %1.idMovimentacao AND d.`situacao` = "A";
      UPDATE :schema.`devolucoes` SET `situacao` = "D" WHERE `idMovimentacao` = %1.idMovimentacao AND `situacao` = "A";
    END;
    END IF;)SQL")
      .arg(QLatin1String(chave));
}

// A sold movement is not cancelled while a return of it stands: its cancel
// would give back to stock and to the customer what the return already did.
QString RecusarCancelamentoDevolvido(const char* chave) {
  return QStringLiteral(R"SQL(/*movimentacao: Venda com devolucao*/
    IF (EXISTS (SELECT 1 FROM :schema.`devolucoes` WHERE `idMovimentacaoVenda` = %1.idMovimentacao AND `situacao` = "A")) THEN
      SIGNAL SQLSTATE "45000" SET MESSAGE_TEXT = "Esta venda tem devolução: desfaça a devolução antes de cancelar a venda.";
    END IF;)SQL")
      .arg(QLatin1String(chave));
}

// A purchase order received by the movement that goes (cancelled, or
// deleted) is open again: its goods are no longer in, and finishing it
// again enters them.  The payables its finishing launched go with it: the
// open ones are cancelled, and while one of them is paid the entry stays
// (its payment is reversed first), so that finishing again charges once.
// chave is OLD.
QString ReabrirPedidoDeCompra(const char* chave) {
  return QStringLiteral(R"SQL(/*movimentacao: Pedido de compra recebido volta a aberto*/
    IF (EXISTS (SELECT 1 FROM :schema.`compras` WHERE `idMovimentacao` = %1.idMovimentacao AND `status` = "F")) THEN
    BEGIN
      IF (EXISTS (SELECT 1 FROM :schema.`contas` WHERE `tpOrigem` = "MOV" AND `idOrigem` = %1.idMovimentacao AND `status` = "P")) THEN
        SIGNAL SQLSTATE "45000" SET MESSAGE_TEXT = "Esta entrada é de um pedido de compra com contas a pagar já baixadas: estorne as baixas antes de cancelar a entrada.";
      END IF;
      UPDATE :schema.`contas` SET `status` = "C", `dtCancelamento` = NOW(), `motivoCancelamento` = "Entrada do pedido de compra cancelada"
      WHERE `tpOrigem` = "MOV" AND `idOrigem` = %1.idMovimentacao AND `status` = "A";
      DELETE FROM :schema.`compras_notas` WHERE `idCompra` IN (SELECT `idCompra` FROM :schema.`compras` WHERE `idMovimentacao` = %1.idMovimentacao AND `status` = "F");
      UPDATE :schema.`compras` SET `status` = "A", `idMovimentacao` = NULL
      WHERE `idMovimentacao` = %1.idMovimentacao AND `status` = "F";
    END;
    END IF;)SQL")
      .arg(QLatin1String(chave));
}

// A supplier's note that goes (cancelled, or deleted) no longer serves the
// orders that took its goods as received: an order it closed is open again,
// as if its own entry had gone.  While such an order entered the rest with
// an entry of its own, the note stays: that entry is cancelled first (the
// order then opens), so that finishing it again enters every unit once.
// chave is OLD.
QString ReabrirPedidoDaNota(const char* chave) {
  return QStringLiteral(R"SQL(/*movimentacao: Pedido de compra recebido pela nota volta a aberto*/
    IF (EXISTS (SELECT 1 FROM :schema.`compras_notas` WHERE `idMovimentacao` = %1.idMovimentacao)) THEN
    BEGIN
      SET @notaPedido = (SELECT MIN(c.`idCompra`) FROM :schema.`compras` c JOIN :schema.`compras_notas` cn ON (cn.`idCompra` = c.`idCompra`)
                         WHERE cn.`idMovimentacao` = %1.idMovimentacao AND c.`status` = "F" AND c.`idMovimentacao` IS NOT NULL);
      IF (@notaPedido IS NOT NULL) THEN
        SET @notaMensagem = CONCAT("Esta nota deu entrada em parte do pedido de compra ", @notaPedido, ", que deu entrada no restante: cancele antes a entrada do pedido (ele volta a aberto) e depois a nota.");
        SIGNAL SQLSTATE "45000" SET MESSAGE_TEXT = @notaMensagem;
      END IF;
      UPDATE :schema.`compras` c JOIN :schema.`compras_notas` cn ON (cn.`idCompra` = c.`idCompra`) SET c.`status` = "A"
      WHERE cn.`idMovimentacao` = %1.idMovimentacao AND c.`status` = "F";
      DELETE cn FROM :schema.`compras_notas` cn JOIN :schema.`compras` c ON (c.`idCompra` = cn.`idCompra`) WHERE c.`status` = "A";
      DELETE FROM :schema.`compras_notas` WHERE `idMovimentacao` = %1.idMovimentacao;
    END;
    END IF;)SQL")
      .arg(QLatin1String(chave));
}

}  // namespace

// A move between the places of one store (@entre_locais set by the program
// for its two halves) moves the product itself and consumes no component.
//
// When a movement becomes issued, its composition rows are written for the
// same items as the item triggers write them: items that are not cancelled,
// whose operation code moves stock and whose product is made in-house.  Any
// other item would consume components that the document never used, and
// those rows would outlive the item (a cascaded delete fires no trigger).
TSQL SQLMovimentacao() {
  TSQL sql;
  sql.Update = LinhasSQL(R"SQL(/*movimentacao: Update*/
  IF (@exec_trigger IS NULL) THEN
  BEGIN
    SET @CalcProducao   = (SELECT COALESCE((SELECT `valor` FROM :schema.`configuracoes` WHERE `grupo` = "ESTOQUE" AND `chave` = "CALCULAR_PRODUCAO_PROPRIA"), "N"));
    SET @ModuloProducao = (SELECT COALESCE((SELECT `valor` FROM :schema.`configuracoes` WHERE `grupo` = "ESTOQUE" AND `chave` = "MODULO_PRODUCAO"), "N"));
    SET @modo = IF(@ModuloProducao = "N", "S", "E");
    IF (OLD.stMov = "E" AND (NEW.stMov <> "E")) THEN
    BEGIN
      UPDATE :schema.`produtos_estoque` pe
      SET 
        pe.`estoque` = COALESCE(pe.`estoque`, 0) - COALESCE(
          (
            SELECT IF(OLD.modoMov = "E", +COALESCE(SUM(i.`qtde`), 0), -COALESCE(SUM(i.`qtde`), 0))
            FROM :schema.`itens` i
              LEFT JOIN :schema.`cfops` AS c ON(c.`codCfop` = i.`codCfop`)
              LEFT JOIN :schema.`produtos` p ON(p.`idProduto` = i.`idProduto`)
            WHERE i.`idProduto` = pe.`idProduto`
              AND i.`idMovimentacao` = NEW.idMovimentacao
              AND (c.`estoque` = 0 OR i.`codCfop` is null OR i.`codCfop` = "")
              AND IF(@CalcProducao = "S", True, p.`tpManufatura` = "T")
              AND i.`cancelado` = "N"
          ), 
        0)
      WHERE pe.`idProduto` IN(
          SELECT `idProduto`
          FROM :schema.`itens`
          WHERE `idMovimentacao` = NEW.idMovimentacao
        );
/*movimentacao: Remove Itens da Composicao*/
      IF (OLD.modoMov = @modo OR (OLD.finNFe = 4 AND OLD.modoMov = "E")) THEN
        DELETE FROM :schema.`itens_composicao` WHERE `idMovimentacao` = NEW.idMovimentacao;
      END IF;
    END;
    ELSEIF (OLD.stMov <> "E" AND (NEW.stMov = "E")) THEN
    BEGIN
      UPDATE :schema.`produtos_estoque` pe
      SET 
        pe.`estoque` = COALESCE(pe.`estoque`, 0) + COALESCE(
          (
            SELECT IF(NEW.modoMov = "E", +COALESCE(SUM(i.`qtde`), 0), -COALESCE(SUM(i.`qtde`), 0))
            FROM :schema.`itens` i
              LEFT JOIN :schema.`cfops` AS c ON(c.`codCfop` = i.`codCfop`)
              LEFT JOIN :schema.`produtos` p ON(p.`idProduto` = i.`idProduto`)
            WHERE i.`idProduto` = pe.`idProduto`
              AND i.`idMovimentacao` = NEW.idMovimentacao
              AND (c.`estoque` = 0 OR i.`codCfop` is null OR i.`codCfop` = "")
              AND IF(@CalcProducao = "S", True, p.`tpManufatura` = "T")
              AND i.`cancelado` = "N"
          ), 
        0)
      WHERE pe.`idProduto` IN(
          SELECT `idProduto`
          FROM :schema.`itens`
          WHERE `idMovimentacao` = NEW.idMovimentacao
        );
/*movimentacao: Adiciona Itens da Composicao*/
      IF (NEW.modoMov = @modo AND @entre_locais IS NULL) THEN
        INSERT INTO :schema.`itens_composicao`(`idItemComposicao`, `idMovimentacao`, `idMovimentacaoItem`, `idEstoque`, `idProduto`, `qtde`)
        SELECT NEXT VALUE FOR :schema.`chaves_itens_composicao`, i.`idMovimentacao`, i.`idMovimentacaoItem`, i.`idEstoque`, c.`idComponente`, i.`qtde` * c.`qtde`
        FROM :schema.`itens` i
          JOIN :schema.`produtos`       pc ON (pc.`idProduto`    = i.`idProduto`)
          LEFT JOIN :schema.`cfops`     cf ON (cf.`codCfop`      = i.`codCfop`)
          JOIN :schema.`composicao`     c ON (c.`idComposto`     = i.`idProduto`)
          JOIN :schema.`produtos`       p ON (p.`idProduto`      = c.idComponente)
          JOIN :schema.`grupo_produtos` g ON (g.`idGrupoproduto` = p.`idGrupoProduto`)
        WHERE
          g.tipo <> "S"
          AND i.`idMovimentacao` = NEW.idMovimentacao
          AND i.`cancelado` = "N"
          AND (cf.`estoque` = 0 OR i.`codCfop` is null OR i.`codCfop` = "")
          AND pc.`tpManufatura` = "P";
      END IF;
/*movimentacao: Devolucao devolve o que a venda consumiu da composicao*/
      IF (NEW.finNFe = 4 AND NEW.modoMov = "E" AND NEW.modoMov <> @modo) THEN
        INSERT INTO :schema.`itens_composicao`(`idItemComposicao`, `idMovimentacao`, `idMovimentacaoItem`, `idEstoque`, `idProduto`, `qtde`)
        SELECT NEXT VALUE FOR :schema.`chaves_itens_composicao`, i.`idMovimentacao`, i.`idMovimentacaoItem`, i.`idEstoque`, ic.`idProduto`, -ROUND(ic.`qtde` * d.`qtde` / v.`qtde`, 3)
        FROM :schema.`devolucoes` d
          JOIN :schema.`itens` i ON (i.`idMovimentacao` = d.`idMovimentacao` AND i.`idItem` = d.`idItem`)
          JOIN :schema.`itens` v ON (v.`idMovimentacao` = d.`idMovimentacaoVenda` AND v.`idItem` = d.`idItem`)
          JOIN :schema.`itens_composicao` ic ON (ic.`idMovimentacaoItem` = v.`idMovimentacaoItem`)
        WHERE d.`idMovimentacao` = NEW.idMovimentacao
          AND d.`situacao` = "A"
          AND i.`cancelado` = "N"
          AND v.`qtde` > 0;
      END IF;
    END;
    END IF;
/*movimentacao: Estoque dos locais*/
    IF (OLD.stMov <=> "E" AND NOT (NEW.stMov <=> "E" AND NEW.modoMov <=> OLD.modoMov)) THEN
)SQL" + EstoqueLocalDaMovimentacao("OLD", "NEW", true) + R"SQL(
    END IF;
    IF (NEW.stMov <=> "E" AND NOT (OLD.stMov <=> "E" AND NEW.modoMov <=> OLD.modoMov)) THEN
)SQL" + EstoqueLocalDaMovimentacao("NEW", "NEW", false) + R"SQL(
    END IF;
    IF (NEW.stMov <=> "C" AND NOT (OLD.stMov <=> "C")) THEN
    BEGIN
)SQL" + RecusarCancelamentoDevolvido("OLD") + R"SQL(
)SQL" + DesfazerDevolucao("OLD") + R"SQL(
)SQL" + ReabrirPedidoDeCompra("OLD") + R"SQL(
)SQL" + ReabrirPedidoDaNota("OLD") + R"SQL(
    END;
    END IF;
  END;
  END IF;)SQL");
  sql.Delete = LinhasSQL(R"SQL(/*movimentacao: Delete*/
  IF (@exec_trigger IS NULL) THEN
  BEGIN
    SET @CalcProducao   = (SELECT COALESCE((SELECT `valor` FROM :schema.`configuracoes` WHERE `grupo` = "ESTOQUE" AND `chave` = "CALCULAR_PRODUCAO_PROPRIA"), "N"));
    SET @ModuloProducao = (SELECT COALESCE((SELECT `valor` FROM :schema.`configuracoes` WHERE `grupo` = "ESTOQUE" AND `chave` = "MODULO_PRODUCAO"), "N"));
    SET @modo = IF(@ModuloProducao = "N", "S", "E");
    IF (OLD.stMov = "E") THEN
    BEGIN
      UPDATE :schema.`produtos_estoque` pe
      SET 
        pe.`estoque` = COALESCE(pe.`estoque`, 0) - COALESCE(
          (
            SELECT IF(OLD.modoMov = "E", +COALESCE(SUM(i.`qtde`), 0), -COALESCE(SUM(i.`qtde`), 0))
            FROM :schema.`itens` i
              LEFT JOIN :schema.`cfops` AS c ON(c.`codCfop` = i.`codCfop`)
              LEFT JOIN :schema.`produtos` p ON(p.`idProduto` = i.`idProduto`)
            WHERE i.`idProduto` = pe.`idProduto`
              AND i.`idMovimentacao` = OLD.idMovimentacao
              AND (c.`estoque` = 0 OR i.`codCfop` is null OR i.`codCfop` = "")
              AND IF(@CalcProducao = "S", True, p.`tpManufatura` = "T")
              AND i.`cancelado` = "N"
          ), 
        0)
      WHERE pe.`idProduto` IN(
          SELECT `idProduto`
          FROM :schema.`itens`
          WHERE `idMovimentacao` = OLD.idMovimentacao
        );
/*movimentacao: Remove Itens da Composicao*/
      IF (OLD.modoMov = @modo) THEN
        DELETE FROM :schema.`itens_composicao` WHERE `idMovimentacao` = OLD.idMovimentacao;
      END IF;
/*movimentacao: Estoque dos locais*/
)SQL" + EstoqueLocalDaMovimentacao("OLD", "OLD", true) + R"SQL(
    END;
    END IF;
)SQL" + RecusarCancelamentoDevolvido("OLD") + R"SQL(
)SQL" + DesfazerDevolucao("OLD") + R"SQL(
)SQL" + ReabrirPedidoDeCompra("OLD") + R"SQL(
)SQL" + ReabrirPedidoDaNota("OLD") + R"SQL(
/*movimentacao: Composicao que sobrou (a chave estrangeira a apagaria sem gatilho)*/
    DELETE ic FROM :schema.`itens_composicao` ic
      JOIN :schema.`itens` i ON (i.`idMovimentacaoItem` = ic.`idMovimentacaoItem`)
    WHERE i.`idMovimentacao` = OLD.idMovimentacao;
  END;
  END IF;)SQL");
  return sql;
}

// The fiscal-printer layer adds the printer and the coupon counter (revision 12 + 1).
std::unique_ptr<TTabela> TabelaMovimentacao(bool Sincronizar) {
  auto t = TabelaMovimentacaoBase(Sincronizar);
  t->AddCampo("idEcf", tpBigInt, 0, 0, "", true, Nulo, false);
  t->AddCampo("CCF", tpInteger, 0, 0, "", false, Nulo, false);
  t->SetVersao(1);
  // Its triggers keep the stock of each location too: one revision more, so
  // that an older database gets them in place of its old ones.
  t->SetVersao(1);
  // They undo a return whose note goes and refuse the cancel of a returned sale.
  t->SetVersao(1);
  // They open again the purchase order whose entry goes.
  t->SetVersao(1);
  // And the purchase order whose supplier's note goes.
  t->SetVersao(1);
  // A transfer keeps when its file was exported, so that cancelling it
  // afterwards is asked.
  t->AddCampo("dtExportacao", tpDateTime, 0, 0, "", false, Nulo, false, "quando o arquivo da transferência foi exportado");
  t->SetVersao(1);
  return t;
}

TSQL SQLItens() {
  TSQL sql;
  sql.Insert = LinhasSQL(R"SQL(/*itens: Insert*/
IF (@exec_trigger IS NULL) THEN
BEGIN
  SET @CalcProducao =   (SELECT COALESCE((SELECT `valor` FROM :schema.`configuracoes` WHERE `grupo` = "ESTOQUE" AND `chave` = "CALCULAR_PRODUCAO_PROPRIA"), "N"));
  SET @ModuloProducao = (SELECT COALESCE((SELECT `valor` FROM :schema.`configuracoes` WHERE `grupo` = "ESTOQUE" AND `chave` = "MODULO_PRODUCAO"), "N"));
  SET @stMov =          (SELECT `stMov`        FROM :schema.`movimentacao` WHERE `idMovimentacao` = NEW.idMovimentacao);
  SET @tpManufatura =   (SELECT `tpManufatura` FROM :schema.`produtos`     WHERE `idProduto`      = NEW.idProduto);
  SET @estoque =        (SELECT `estoque`      FROM :schema.`cfops`        WHERE `codCfop`        = NEW.codCfop);
  SET @modoMov =        (SELECT `modoMov`      FROM :schema.`movimentacao` WHERE `idMovimentacao` = NEW.idMovimentacao);
  SET @modo =           IF(@ModuloProducao = "N", "S", "E");
  IF (@stMov = "E" AND NEW.cancelado = "N" AND (@estoque = 0 OR NEW.codCfop is null OR NEW.codCfop = "")) THEN
  BEGIN
/*itens: Calculo de Estoque*/
    IF (@CalcProducao = "S" OR @tpManufatura = "T") THEN
      UPDATE :schema.`produtos_estoque` pe
      SET pe.`estoque` = COALESCE(pe.`estoque`, 0)
        + COALESCE((SELECT IF(@modoMov = "E", +COALESCE(NEW.qtde, 0), -COALESCE(NEW.qtde, 0))), 0)
      WHERE pe.`idProduto` = NEW.idProduto;
    END IF;
)SQL" + EstoqueLocalDoItem("NEW", "@modoMov", false, "itens") + R"SQL(
/*itens: Adiciona Itens da Composicao*/
    IF (@modoMov = @modo AND @tpManufatura = "P" AND @entre_locais IS NULL) THEN
      INSERT INTO :schema.`itens_composicao`(`idItemComposicao`, `idMovimentacao`, `idMovimentacaoItem`, `idEstoque`, `idProduto`, `qtde`)
      SELECT NEXT VALUE FOR :schema.`chaves_itens_composicao`, NEW.idMovimentacao, NEW.idMovimentacaoItem, NEW.idEstoque, c.`idComponente`, NEW.qtde * c.`qtde`
      FROM :schema.`composicao` c
        JOIN :schema.`produtos`       p ON (p.`idProduto`      = c.idComponente)
        JOIN :schema.`grupo_produtos` g ON (g.`idGrupoproduto` = p.`idGrupoProduto`)
      WHERE
        g.`tipo` <> "S"
        AND c.`idComposto` = NEW.idProduto;
    END IF;
  END;
  END IF;
END;
END IF;)SQL");
  sql.Update = LinhasSQL(R"SQL(/*itens: Update*/
IF (@exec_trigger IS NULL) THEN
BEGIN
  SET @CalcProducao =    (SELECT COALESCE((SELECT `valor` FROM :schema.`configuracoes` WHERE `grupo` = "ESTOQUE" AND `chave` = "CALCULAR_PRODUCAO_PROPRIA"), "N"));
  SET @ModuloProducao =  (SELECT COALESCE((SELECT `valor` FROM :schema.`configuracoes` WHERE `grupo` = "ESTOQUE" AND `chave` = "MODULO_PRODUCAO"), "N"));
  SET @stMovOLD =        (SELECT `stMov`        FROM :schema.`movimentacao` WHERE `idMovimentacao` = OLD.idMovimentacao);
  SET @tpManufaturaOLD = (SELECT `tpManufatura` FROM :schema.`produtos`     WHERE `idProduto`      = OLD.idProduto);
  SET @estoqueOLD =      (SELECT `estoque`      FROM :schema.`cfops`        WHERE `codCfop`        = OLD.codCfop);
  SET @modoMovOLD =      (SELECT `modoMov`      FROM :schema.`movimentacao` WHERE `idMovimentacao` = OLD.idMovimentacao);
  SET @stMovNEW =        (SELECT `stMov`        FROM :schema.`movimentacao` WHERE `idMovimentacao` = NEW.idMovimentacao);
  SET @tpManufaturaNEW = (SELECT `tpManufatura` FROM :schema.`produtos`     WHERE `idProduto`      = NEW.idProduto);
  SET @estoqueNEW =      (SELECT `estoque`      FROM :schema.`cfops`        WHERE `codCfop`        = NEW.codCfop);
  SET @modoMovNEW =      (SELECT `modoMov`      FROM :schema.`movimentacao` WHERE `idMovimentacao` = NEW.idMovimentacao);
  SET @modo =             IF(@ModuloProducao = "N", "S", "E");
  IF (@stMovOLD = "E" AND OLD.cancelado = "N" AND (@estoqueOLD = 0 OR OLD.codCfop is null OR OLD.codCfop = "")) THEN
  BEGIN
/*itens: Calculo de Estoque*/
    IF (@CalcProducao = "S" OR @tpManufaturaOLD = "T") THEN
      UPDATE :schema.`produtos_estoque` pe
      SET pe.`estoque` = COALESCE(pe.`estoque`, 0)
        - COALESCE((SELECT IF(@modoMovOLD = "E", +COALESCE(OLD.qtde, 0), -COALESCE(OLD.qtde, 0))), 0)
      WHERE pe.`idProduto` = OLD.idProduto;
    END IF;
)SQL" + EstoqueLocalDoItem("OLD", "@modoMovOLD", true, "itens") + R"SQL(
/*itens: Remove Itens da Composicao*/
    IF (@modoMovOLD = @modo AND @tpManufaturaOLD = "P") THEN
      DELETE FROM :schema.`itens_composicao` WHERE `idMovimentacaoItem` = OLD.idMovimentacaoItem;
    END IF;
  END;
  END IF;
  IF (@stMovNEW = "E" AND NEW.cancelado = "N" AND (@estoqueNEW = 0 OR NEW.codCfop is null OR NEW.codCfop = "")) THEN
  BEGIN
/*itens: Calculo de Estoque*/
    IF (@CalcProducao = "S" OR @tpManufaturaNEW = "T") THEN
      UPDATE :schema.`produtos_estoque` pe
      SET pe.`estoque` = COALESCE(pe.`estoque`, 0)
        + COALESCE((SELECT IF(@modoMovNEW = "E", +COALESCE(NEW.qtde, 0), -COALESCE(NEW.qtde, 0))), 0)
      WHERE pe.`idProduto` = NEW.idProduto;
    END IF;
)SQL" + EstoqueLocalDoItem("NEW", "@modoMovNEW", false, "itens") + R"SQL(
/*itens: Adiciona Itens da Composicao  */
    IF (@modoMovNEW = @modo AND @tpManufaturaNEW = "P" AND @entre_locais IS NULL) THEN
      INSERT INTO :schema.`itens_composicao`(`idItemComposicao`, `idMovimentacao`, `idMovimentacaoItem`, `idEstoque`, `idProduto`, `qtde`)
      SELECT NEXT VALUE FOR :schema.`chaves_itens_composicao`, NEW.idMovimentacao, NEW.idMovimentacaoItem, NEW.idEstoque, c.`idComponente`, NEW.qtde * c.`qtde`
      FROM :schema.`composicao` c
        JOIN :schema.`produtos`       p ON (p.`idProduto`      = c.idComponente)
        JOIN :schema.`grupo_produtos` g ON (g.`idGrupoproduto` = p.`idGrupoProduto`)
      WHERE
        g.tipo <> "S"
        AND c.`idComposto` = NEW.idProduto;
    END IF;
  END;
  END IF;
END;
END IF;)SQL");
  sql.Delete = LinhasSQL(R"SQL(/*itens: Delete*/
IF (@exec_trigger IS NULL) THEN
BEGIN
  SET @CalcProducao =   (SELECT COALESCE((SELECT `valor` FROM :schema.`configuracoes` WHERE `grupo` = "ESTOQUE" AND `chave` = "CALCULAR_PRODUCAO_PROPRIA"), "N"));
  SET @ModuloProducao = (SELECT COALESCE((SELECT `valor` FROM :schema.`configuracoes` WHERE `grupo` = "ESTOQUE" AND `chave` = "MODULO_PRODUCAO"), "N"));
  SET @stMov =          (SELECT `stMov`        FROM :schema.`movimentacao` WHERE `idMovimentacao` = OLD.idMovimentacao);
  SET @tpManufatura =   (SELECT `tpManufatura` FROM :schema.`produtos`     WHERE `idProduto`      = OLD.idProduto);
  SET @estoque =        (SELECT `estoque`      FROM :schema.`cfops`        WHERE `codCfop`        = OLD.codCfop);
  SET @modoMov =        (SELECT `modoMov`      FROM :schema.`movimentacao` WHERE `idMovimentacao` = OLD.idMovimentacao);
  SET @modo =           IF(@ModuloProducao = "N", "S", "E");
  IF (@stMov = "E" AND OLD.cancelado = "N" AND (@estoque = 0 OR OLD.codCfop is null OR OLD.codCfop = "")) THEN
  BEGIN
/*itens: Calculo de Estoque*/
    IF (@CalcProducao = "S" OR @tpManufatura = "T") THEN
      UPDATE :schema.`produtos_estoque` pe
      SET pe.`estoque` = COALESCE(pe.`estoque`, 0)
        - COALESCE((SELECT IF(@modoMov = "E", +COALESCE(OLD.qtde, 0), -COALESCE(OLD.qtde, 0))), 0)
      WHERE pe.`idProduto` = OLD.idProduto;
    END IF;
)SQL" + EstoqueLocalDoItem("OLD", "@modoMov", true, "itens") + R"SQL(
/*itens: Remove Itens da Composicao*/
    IF (@modoMov = @modo AND @tpManufatura = "P" AND @entre_locais IS NULL) THEN
      DELETE FROM :schema.`itens_composicao` WHERE `idMovimentacaoItem` = OLD.idMovimentacaoItem;
    END IF;
  END;
  END IF;
/*itens: Composicao que sobrou (a chave estrangeira a apagaria sem gatilho)*/
  DELETE FROM :schema.`itens_composicao` WHERE `idMovimentacaoItem` = OLD.idMovimentacaoItem;
END;
END IF;)SQL");
  return sql;
}

// The fiscal-printer layer adds the printer's tax-rate code (revision 14 + 1).
std::unique_ptr<TTabela> TabelaItens(bool Sincronizar) {
  auto t = TabelaItensBase(Sincronizar);
  t->AddCampo("codAliquota", tpString, 5, 0, "", false, Nulo, false, "código da aliquota para ECF");
  t->AddChaveEstrangeira("FK_itens_aliquotas", "aliquotas", {{"codAliquota", "codAliquota"}}, Cascade, NoAction);
  t->AddIndice("IDX_ItensECF1", ikIndex, {"cancelado", "codAliquota"});
  t->SetVersao(1);
  // Its triggers keep the stock of each location too (one revision more).
  t->SetVersao(1);
  // A move between places consumes no component (one more).
  t->SetVersao(1);
  return t;
}

TSQL SQLItensComposicao() {
  TSQL sql;
  sql.Insert = LinhasSQL(R"SQL(  IF (@exec_trigger IS NULL) THEN
  BEGIN
    UPDATE :schema.`produtos_estoque` pe
    SET pe.`estoque` = COALESCE(pe.`estoque`, 0)
                      -COALESCE(NEW.qtde, 0) 
    WHERE pe.`idProduto` = NEW.idProduto;
)SQL" + EstoqueLocalDaComposicao("NEW", false) + R"SQL(
  END;
  END IF;)SQL");
  sql.Update = LinhasSQL(R"SQL(  IF (@exec_trigger IS NULL) THEN
  BEGIN
    UPDATE :schema.`produtos_estoque` pe
    SET pe.`estoque` = COALESCE(pe.`estoque`, 0)
                      +COALESCE(OLD.qtde, 0) 
    WHERE pe.`idProduto` = OLD.idProduto;
    UPDATE :schema.`produtos_estoque` pe
    SET pe.`estoque` = COALESCE(pe.`estoque`, 0)
                      -COALESCE(NEW.qtde, 0) 
    WHERE pe.`idProduto` = NEW.idProduto;
)SQL" + EstoqueLocalDaComposicao("OLD", true) + QStringLiteral("\n") + EstoqueLocalDaComposicao("NEW", false) + R"SQL(
  END;
  END IF;)SQL");
  sql.Delete = LinhasSQL(R"SQL(  IF (@exec_trigger IS NULL) THEN
  BEGIN
    UPDATE :schema.`produtos_estoque` pe
    SET pe.`estoque` = COALESCE(pe.`estoque`, 0)
                      +COALESCE(OLD.qtde, 0) 
    WHERE pe.`idProduto` = OLD.idProduto;
)SQL" + EstoqueLocalDaComposicao("OLD", true) + R"SQL(
  END;
  END IF;)SQL");
  return sql;
}

std::unique_ptr<TTabela> TabelaItensComposicao(bool Sincronizar) {
  // Revision 5: its triggers keep the consumption at each location too.
  // Revision 6: a return note's lines give back (a negative consumption)
  // what the sale's lines consumed.
  auto t = NovaTabela(6, "itens_composicao");
  t->AddCampo("idItemComposicao", tpBigInt, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idMovimentacao", tpBigInt, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("idMovimentacaoItem", tpBigInt, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("idEstoque", tpInteger, 0, 0, "0", true, Nulo, false);
  t->AddCampo("idProduto", tpBigInt, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("qtde", tpDecimal, 9, 3, "0", false, Nulo, false);
  t->AddChaveEstrangeira("FK_itens_composicao_itens", "itens", {{"idMovimentacaoItem", "idMovimentacaoItem"}},
                         Cascade, Cascade);
  // The keys of the lines the stock triggers write come from a sequence of
  // the server: taking one holds no lock past the call, so the trigger never
  // waits on another station for a key.  It starts above the rows there are
  // and keeps this server's share of the keys (IDSERV modulo QTDESERV).
  t->AddExtras(oeDepoisDasFK, R"SQL(SELECT COUNT(*) AS qtde
FROM `information_schema`.`TABLES`
WHERE
  TABLE_SCHEMA = ":schema"
  AND TABLE_NAME = "chaves_itens_composicao")SQL",
               "qtde", "0",
               {R"SQL(SELECT
  GREATEST(COALESCE((SELECT CAST(valor AS SIGNED) FROM `:schema`.`configuracoes` WHERE grupo = "MYSQL" AND chave = "QTDESERV"), 1), 1),
  COALESCE((SELECT CAST(valor AS SIGNED) FROM `:schema`.`configuracoes` WHERE grupo = "MYSQL" AND chave = "IDSERV"), 1),
  COALESCE((SELECT MAX(idItemComposicao) FROM `:schema`.`itens_composicao`), 0) + 1
INTO @chaves_passo, @chaves_servidor, @chaves_piso)SQL",
                R"SQL(SET @chaves_sql = CONCAT("CREATE SEQUENCE IF NOT EXISTS `:schema`.`chaves_itens_composicao` START WITH ",
  CAST(@chaves_piso + MOD(MOD(@chaves_servidor - @chaves_piso, @chaves_passo) + @chaves_passo, @chaves_passo) AS SIGNED),
  " MINVALUE 1 INCREMENT BY ", CAST(@chaves_passo AS SIGNED)))SQL",
                R"SQL(PREPARE chaves_criar FROM @chaves_sql)SQL", R"SQL(EXECUTE chaves_criar)SQL",
                R"SQL(DEALLOCATE PREPARE chaves_criar)SQL"});
  if (!Sincronizar) {
    const TSQL sql = SQLItensComposicao();
    ExtraGatilho(*t, R"SQL(SELECT COALESCE(COUNT(*), 0) AS qtde
FROM `information_schema`.`TRIGGERS`
WHERE
  EVENT_OBJECT_SCHEMA = ":schema"
  AND TRIGGER_NAME= "itens_composicao_after_insert_tr")SQL", R"SQL(CREATE DEFINER = CURRENT_USER TRIGGER :schema.`itens_composicao_after_insert_tr` AFTER INSERT ON :schema.`itens_composicao`
FOR EACH ROW
BEGIN)SQL", sql.Insert);
    ExtraGatilho(*t, R"SQL(SELECT COALESCE(COUNT(*), 0) AS qtde
FROM `information_schema`.`TRIGGERS`
WHERE
  EVENT_OBJECT_SCHEMA = ":schema"
  AND TRIGGER_NAME= "itens_composicao_after_update_tr")SQL", R"SQL(CREATE DEFINER = CURRENT_USER TRIGGER :schema.`itens_composicao_after_update_tr` AFTER UPDATE ON :schema.`itens_composicao`
FOR EACH ROW
BEGIN)SQL", sql.Update);
    ExtraGatilho(*t, R"SQL(SELECT COALESCE(COUNT(*), 0) AS qtde
FROM `information_schema`.`TRIGGERS`
WHERE
  EVENT_OBJECT_SCHEMA = ":schema"
  AND TRIGGER_NAME= "itens_composicao_before_delete_tr")SQL", R"SQL(CREATE DEFINER = CURRENT_USER TRIGGER :schema.`itens_composicao_before_delete_tr` BEFORE DELETE ON :schema.`itens_composicao`
FOR EACH ROW
BEGIN)SQL", sql.Delete);
  }
  return t;
}

// What each line of a return gave, kept so that undoing the return takes
// back exactly that: the sold movement and item, the quantity marked as
// returned on it, the shares of the customer's credit and of the seller's
// commission debit, and the loyalty points taken back.  "A" while the
// return stands, "D" once undone.
std::unique_ptr<TTabela> TabelaDevolucoes() {
  auto t = NovaTabela(1, "devolucoes");
  t->AddCampo("idMovimentacao", tpBigInt, 0, 0, "", true, NaoNulo, true, "a nota de devolução");
  t->AddCampo("idItem", tpSmallInt, 0, 0, "", true, NaoNulo, true);
  t->AddCampo("idMovimentacaoVenda", tpBigInt, 0, 0, "", true, NaoNulo, false, "a movimentação devolvida");
  t->AddCampo("idVenda", tpBigInt, 0, 0, "", true, Nulo, false);
  t->AddCampo("idPessoa", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("idVendedor", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("qtde", tpDecimal, 9, 3, "0", true, NaoNulo, false);
  t->AddCampo("vCredito", tpDecimal, 12, 4, "0", true, NaoNulo, false);
  t->AddCampo("vComissao", tpDecimal, 12, 4, "0", true, NaoNulo, false);
  t->AddCampo("pontos", tpInteger, 0, 0, "0", true, NaoNulo, false);
  t->AddCampo("situacao", tpString, 1, 0, "A", false, NaoNulo, false, "A: ativa; D: desfeita");
  t->AddIndice("IDX_Devolucoes_Venda", ikIndex, {"idMovimentacaoVenda", "situacao"});
  return t;
}

std::unique_ptr<TTabela> TabelaNotasReferenciadas() {
  auto t = NovaTabela(1, "notas_referenciadas");
  t->AddCampo("idNotasReferenciadas", tpBigInt, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idMovimentacao", tpBigInt, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("tipo", tpInteger, 0, 0, "", true, NaoNulo, false, "1: NFe, 2: NF, 3: Cupom");
  t->AddCampo("refNFe", tpString, 44, 0, "", false, Nulo, false);
  t->AddCampo("cUF", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("dtEmissao", tpDate, 0, 0, "", false, Nulo, false);
  t->AddCampo("CNPJ", tpString, 14, 0, "", false, Nulo, false);
  t->AddCampo("modelo", tpInteger, 0, 0, "", false, Nulo, false);
  t->AddCampo("serie", tpInteger, 0, 0, "", false, Nulo, false);
  t->AddCampo("nNF", tpInteger, 0, 0, "", false, Nulo, false);
  t->AddCampo("nECF", tpInteger, 0, 0, "", false, Nulo, false);
  t->AddCampo("nCOO", tpInteger, 0, 0, "", false, Nulo, false);
  t->AddChaveEstrangeira("FK_NotasReferenciadas_movimentacao", "movimentacao", {{"idMovimentacao", "idMovimentacao"}},
                         Cascade, Cascade);
  return t;
}

// Each key posted to the authority, recorded (and committed) before the
// post: "P" while its answer is not known, "A" authorised, "R" answered
// without an authorisation (or found not to be at the authority).  The
// signed text posted is kept, so that a key found authorised later is
// taken with its own document.  The number columns find every key one
// number of a series was sent under.
std::unique_ptr<TTabela> TabelaNfeEnvios() {
  auto t = NovaTabela(1, "nfe_envios");
  t->AddCampo("chaveNFe", tpString, 44, 0, "", false, NaoNulo, true);
  t->AddCampo("cnpj", tpString, 14, 0, "", false, NaoNulo, false);
  t->AddCampo("modelo", tpSmallInt, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("serie", tpInteger, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("nNF", tpInteger, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("situacao", tpString, 1, 0, "P", false, NaoNulo, false,
              "P: enviada sem resposta; A: autorizada; R: respondida sem autorização");
  t->AddCampo("dtEnvio", tpDateTime, 0, 0, "", false, Nulo, false);
  t->AddCampo("xml", tpMediumText, 0, 0, "", false, Nulo, false);
  t->AddIndice("IDX_NfeEnvios_Numero", ikIndex, {"cnpj", "modelo", "serie", "nNF"});
  // The start-up check reads the keys still waiting for their answer.
  t->AddIndice("IDX_NfeEnvios_Pendentes", ikIndex, {"cnpj", "situacao"});
  return t;
}

// Every signed text posted under a key, by its digest: a key posted again
// after the authority said it did not hold it may carry another text, and
// the one the authority answers for later is taken from here.
// Each event of a key (cancel, correction letter) recorded, and committed,
// before it goes: "P" while its answer is not known, "A" registered at the
// authority (its protocol and processed event kept), "N" found not to be
// there.  The text is the one sent under that number, and once the
// authority answered, the one it holds.
std::unique_ptr<TTabela> TabelaNfeEventos() {
  auto t = NovaTabela(1, "nfe_eventos");
  t->AddCampo("chaveNFe", tpString, 44, 0, "", false, NaoNulo, true);
  t->AddCampo("tpEvento", tpInteger, 0, 0, "", true, NaoNulo, true);
  t->AddCampo("nSeqEvento", tpSmallInt, 0, 0, "", true, NaoNulo, true);
  t->AddCampo("situacao", tpString, 1, 0, "P", false, NaoNulo, false,
              "P: enviado sem resposta; A: registrado; N: não consta na SEFAZ");
  t->AddCampo("dtEnvio", tpDateTime, 0, 0, "", false, Nulo, false);
  t->AddCampo("texto", tpText, 0, 0, "", false, Nulo, false);
  t->AddCampo("protocolo", tpString, 20, 0, "", false, Nulo, false);
  t->AddCampo("xml", tpMediumText, 0, 0, "", false, Nulo, false);
  return t;
}

// Each range of numbers of a series sent to be voided, recorded (and
// committed) before it goes: "P" while its answer is not known (its numbers
// are never given to a note), "A" voided (the authority's answer, or its
// statement that the range is voided already, kept), "N" refused.
std::unique_ptr<TTabela> TabelaNfeInutilizacoes() {
  auto t = NovaTabela(1, "nfe_inutilizacoes");
  t->AddCampo("cnpj", tpString, 14, 0, "", false, NaoNulo, true);
  t->AddCampo("modelo", tpSmallInt, 0, 0, "", true, NaoNulo, true);
  t->AddCampo("serie", tpInteger, 0, 0, "", true, NaoNulo, true);
  t->AddCampo("nNFIni", tpInteger, 0, 0, "", true, NaoNulo, true);
  t->AddCampo("nNFFin", tpInteger, 0, 0, "", true, NaoNulo, true);
  t->AddCampo("situacao", tpString, 1, 0, "P", false, NaoNulo, false,
              "P: enviada sem resposta; A: inutilizada; N: recusada");
  t->AddCampo("dtEnvio", tpDateTime, 0, 0, "", false, Nulo, false);
  t->AddCampo("justificativa", tpText, 0, 0, "", false, Nulo, false);
  t->AddCampo("protocolo", tpString, 20, 0, "", false, Nulo, false);
  t->AddCampo("xml", tpMediumText, 0, 0, "", false, Nulo, false);
  return t;
}

std::unique_ptr<TTabela> TabelaNfeEnviosTextos() {
  auto t = NovaTabela(1, "nfe_envios_textos");
  t->AddCampo("chaveNFe", tpString, 44, 0, "", false, NaoNulo, true);
  t->AddCampo("digest", tpString, 88, 0, "", false, NaoNulo, true);
  t->AddCampo("dtEnvio", tpDateTime, 0, 0, "", false, Nulo, false);
  t->AddCampo("xml", tpMediumText, 0, 0, "", false, Nulo, false);
  return t;
}
