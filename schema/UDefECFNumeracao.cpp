#include "schema/UDefECFNumeracao.h"

using enum TObrigatoriedade;
using enum TOption;

std::unique_ptr<TTabela> TabelaEcf() {
  auto t = NovaTabela(1, "ecf");
  t->AddCampo("idEcf", tpBigInt, 0, 0, "", true, AutoInc, true);
  t->AddCampo("numFabricacao", tpString, 20, 0, "", false, NaoNulo, false, "Número de fabricação da ECf");
  t->AddCampo("numECF", tpInteger, 0, 0, "", false, NaoNulo, false);
  t->AddCampo("IdentNacional", tpString, 6, 0, "", false, Nulo, false);
  t->AddCampo("letraMFAdicional", tpString, 1, 0, "", false, Nulo, false);
  t->AddCampo("tipo", tpString, 7, 0, "", false, Nulo, false);
  t->AddCampo("marca", tpString, 20, 0, "", false, Nulo, false);
  t->AddCampo("modelo", tpString, 20, 0, "", false, Nulo, false);
  t->AddCampo("versaoSB", tpString, 10, 0, "", false, Nulo, false);
  t->AddCampo("dtInstalacaoSB", tpDate, 0, 0, "", false, Nulo, false);
  t->AddCampo("hrInstalacaoSB", tpTime, 0, 0, "", false, Nulo, false);
  // An id without automatic numbering gets it at the end of the build.
  t->AddExtras(oePorUltimo,
               R"(SELECT EXTRA
FROM information_schema.`COLUMNS`
WHERE
  TABLE_SCHEMA = ":schema"
  AND TABLE_NAME = "ecf"
  AND COLUMN_NAME = "idEcf")",
               "EXTRA", "", {R"(ALTER TABLE :schema.`ecf`
  MODIFY COLUMN `idEcf` BIGINT(20) UNSIGNED NOT NULL AUTO_INCREMENT)"});
  return t;
}

std::unique_ptr<TTabela> TabelaReducoes() {
  auto t = NovaTabela(1, "reducoes");
  t->AddCampo("idReducao", tpBigInt, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idEcf", tpBigInt, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("numFabricacao", tpString, 20, 0, "", false, NaoNulo, false);
  t->AddCampo("dtMovimento", tpDate, 0, 0, "", false, NaoNulo, false);
  t->AddCampo("dtEmissao", tpDate, 0, 0, "", false, Nulo, false);
  t->AddCampo("hrEmissao", tpTime, 0, 0, "", false, Nulo, false);
  t->AddCampo("numOrdUsu", tpSmallInt, 0, 0, "", false, Nulo, false);
  t->AddCampo("CRO", tpSmallInt, 0, 0, "", false, Nulo, false);
  t->AddCampo("CRZ", tpSmallInt, 0, 0, "", false, Nulo, false);
  t->AddCampo("COO", tpSmallInt, 0, 0, "", false, Nulo, false);
  t->AddCampo("ISSQN", tpString, 1, 0, "", false, Nulo, false);
  t->AddCampo("GT", tpDecimal, 18, 2, "", true, Nulo, false);
  t->AddCampo("GTInicial", tpDecimal, 18, 2, "", true, Nulo, false);
  t->AddChaveEstrangeira("FK_reducoes_ecf", "ecf", {{"idEcf", "idEcf"}}, Cascade, Cascade);
  // An id that is not yet BIGINT becomes one.  The totalizers reference it, so
  // this runs before the foreign keys are built: their key is dropped (it may
  // not exist yet), their column takes the same type and the build then puts
  // the key back.  Later, the server would refuse both the key (types differ)
  // and the change of a referenced column.
  t->AddExtras(oeAntesDasFK,
               R"(SELECT IF(DATA_TYPE <> "bigint", "ALTERAR", "OK") AS tipo
FROM information_schema.`COLUMNS`
WHERE
  TABLE_SCHEMA = ":schema"
  AND TABLE_NAME = "reducoes"
  AND COLUMN_NAME = "idReducao")",
               "tipo", "ALTERAR",
               {R"(ALTER TABLE `:schema`.`totalizadores`
  DROP FOREIGN KEY `FK_totalizadores_reducoes`)",
                R"(ALTER TABLE :schema.`totalizadores`
  MODIFY COLUMN `idReducao` BIGINT(20) UNSIGNED NOT NULL)",
                R"(ALTER TABLE :schema.`reducoes`
  MODIFY COLUMN `idReducao` BIGINT(20) UNSIGNED NOT NULL AUTO_INCREMENT)"});
  return t;
}

std::unique_ptr<TTabela> TabelaTotalizadores() {
  auto t = NovaTabela(1, "totalizadores");
  t->AddCampo("idReducao", tpBigInt, 0, 0, "", true, NaoNulo, true);
  t->AddCampo("codTotalizador", tpString, 7, 0, "", false, NaoNulo, true);
  t->AddCampo("valor", tpDecimal, 13, 2, "0", true, Nulo, false);
  t->AddChaveEstrangeira("FK_totalizadores_reducoes", "reducoes", {{"idReducao", "idReducao"}}, Cascade, Cascade);
  return t;
}

std::unique_ptr<TTabela> TabelaDocsNaoFiscais() {
  auto t = NovaTabela(1, "docs_nao_fiscais");
  t->AddCampo("idDocsNaoFiscais", tpBigInt, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idEcf", tpBigInt, 0, 0, "", true, Nulo, false);
  t->AddCampo("numFabricacao", tpString, 20, 0, "", false, Nulo, false);
  t->AddCampo("coo", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("gnf", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("grg", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("cdc", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("cer", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("denominacao", tpString, 2, 0, "", false, Nulo, false,
              "CM:Conferência de Mesa, RV: Registro de Venda, CC: Comprovante de Crédito ou Débito, "
              "CN: Comprovante Não-Fiscal, NC: Comprovante Não-Fiscal Cancelamento, RG: Relatório Gerencial");
  t->AddCampo("dtEmissao", tpDate, 0, 0, "", false, Nulo, false);
  t->AddCampo("hrEmissao", tpTime, 0, 0, "", false, Nulo, false);
  t->AddCampo("idVenda", tpBigInt, 0, 0, "", false, Nulo, false, "Id da venda relacionada (caso exista)");
  // An id without automatic numbering gets it at the end of the build.
  t->AddExtras(oePorUltimo,
               R"(SELECT EXTRA
FROM information_schema.`COLUMNS`
WHERE
  TABLE_SCHEMA = ":schema"
  AND TABLE_NAME = "docs_nao_fiscais"
  AND COLUMN_NAME = "idDocsNaoFiscais")",
               "EXTRA", "", {R"(ALTER TABLE :schema.`docs_nao_fiscais`
  MODIFY COLUMN `idDocsNaoFiscais` BIGINT(20) UNSIGNED NOT NULL AUTO_INCREMENT)"});
  return t;
}

std::unique_ptr<TTabela> TabelaAidfs() {
  auto t = NovaTabela(1, "aidfs");
  t->AddCampo("idAidf", tpInteger, 0, 0, "", true, AutoInc, true);
  t->AddCampo("especie", tpString, 5, 0, "", false, Nulo, false, "NFCV, NF1, NFE, CF, ect.");
  t->AddCampo("serie", tpString, 5, 0, "", false, Nulo, false);
  t->AddCampo("aidf", tpString, 25, 0, "", false, Nulo, false);
  t->AddCampo("numInicial", tpInteger, 0, 0, "1", true, NaoNulo, false);
  t->AddCampo("numFinal", tpInteger, 0, 0, "99999999", true, NaoNulo, false);
  t->AddCampo("ultimoNumero", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("dtInicio", tpDate, 0, 0, "", false, Nulo, false, "Inicio da Validade");
  t->AddCampo("dtFim", tpDate, 0, 0, "", false, Nulo, false, "Fim da validade");
  // An empty table starts with the series of the NF-e and of the NFC-e.
  t->AddExtras(oeDepoisDasFK,
               R"(SELECT COUNT(*) AS qtde
FROM :schema.`aidfs`)",
               "qtde", "0",
               // One statement, so that a stopped build cannot leave one series alone.
               {R"(INSERT INTO :schema.`aidfs` (`especie`,`serie`,`aidf`) VALUES ("NFE","1","NFE"), ("NFCE","1","NFCE"))"});
  // The authorisation was once ten characters long.
  t->AddExtras(oeDepoisDasFK,
               R"(SELECT CHARACTER_MAXIMUM_LENGTH
FROM information_schema.`COLUMNS`
WHERE
  TABLE_SCHEMA = ":schema"
  AND TABLE_NAME = "aidfs"
  AND COLUMN_NAME = "aidf")",
               "CHARACTER_MAXIMUM_LENGTH", "10", {R"(ALTER TABLE :schema.`aidfs`
MODIFY COLUMN `aidf` VARCHAR(25) CHARACTER SET utf8 COLLATE utf8_general_ci DEFAULT NULL)"});
  return t;
}
