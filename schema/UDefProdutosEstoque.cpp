/*
 * Builds in memory the descriptions of the product, price, stock and fuel-station tables: columns,
 * foreign keys, indexes and conditional steps. A table function starts from NovaTabela with a
 * revision and a name, adds to that object and hands it over; only RefazerEstoqueLocal talks to a
 * server. A step added by AddExtras pairs a query, a result column and an expected value with the
 * statements to run when they match, at a given moment of the build. Statements carry the
 * placeholder :schema until a real database name replaces it. SQLProdutos and
 * SQLMontarEstoqueLocal supply text that is used in two places each, so both uses stay alike.
 */
#include "schema/UDefProdutosEstoque.h"

#include "core/UFuncoesBanco.h"
#include "schema/USGDB.h"
#include "voza/base/Exception.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

using enum TObrigatoriedade;
using enum TOption;

namespace {

// The products as the base program knows them (revision 5).
std::unique_ptr<TTabela> TabelaProdutosBase(bool Sincronizar) {
  auto t = NovaTabela(5, "produtos");
  // The arguments after the type are size, decimals, default, unsigned, null rule, key membership
  // and an optional column comment. For example 5, 2, "0", true, Nulo, false on a tpDecimal is
  // reported by the server as decimal(5,2) unsigned, nullable, default 0.00, outside the key.
  t->AddCampo("idProduto", tpBigInt, 0, 0, "", true, AutoInc, true);
  // Type and sign must equal those of grupo_produtos.idgrupoProduto, because InnoDB refuses a
  // foreign key between integer columns that differ in size or sign. The same holds for idMarca
  // and marcas.
  t->AddCampo("idgrupoProduto", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("idMarca", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("idCnae", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("codServico", tpString, 4, 0, "", false, Nulo, false);
  t->AddCampo("codFortes", tpInteger, 0, 0, "", true, Nulo, false, "código usado para a exportação para o fortes");
  t->AddCampo("status", tpString, 1, 0, "A", false, Nulo, false, "A: ativo; I: inativo");
  // Codes like this one are text and not numbers, so that leading zeros survive: 01012100 stays
  // eight characters long.
  t->AddCampo("ncm", tpString, 8, 0, "", false, Nulo, false, "Nomenclatura comum do mercosul");
  t->AddCampo("cest", tpString, 7, 0, "", false, Nulo, false, "Código Especificador da Substituição Tributária");
  t->AddCampo("dtCadastro", tpDate, 0, 0, "", false, Nulo, false);
  t->AddCampo("dtAtualizacao", tpDate, 0, 0, "", false, Nulo, false);
  t->AddCampo("nome", tpString, 50, 0, "", false, Nulo, false);
  t->AddCampo("descricao", tpText, 0, 0, "", false, Nulo, false);
  t->AddCampo("referencia", tpString, 200, 0, "", false, Nulo, false);
  t->AddCampo("un", tpString, 3, 0, "UN", false, Nulo, false);
  t->AddCampo("codBarras", tpString, 20, 0, "", false, Nulo, false);
  t->AddCampo("localizacao", tpString, 50, 0, "", false, Nulo, false, "Local onde o produto esta localizado, partilheira");
  // Unsigned, so a minimum below zero can't be stored, whereas the current stock in
  // produtos_estoque is signed and may go negative.
  t->AddCampo("EstoqueMin", tpDecimal, 9, 4, "0", true, Nulo, false);
  t->AddCampo("idOperador", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("tpManufatura", tpString, 1, 0, "T", false, Nulo, false, "P: propria; T: terceiros");
  t->AddCampo("IAT", tpString, 1, 0, "A", false, Nulo, false, "Indicador de Arredondamento ou Truncamento");
  t->AddCampo("pesoLiquido", tpDecimal, 9, 4, "", false, Nulo, false);
  t->AddCampo("pesoBruto", tpDecimal, 9, 4, "", false, Nulo, false);
  t->AddCampo("controleNumSerie", tpString, 1, 0, "N", false, Nulo, false, "S:sim, N:nao");
  t->AddCampo("cstICMSEnt", tpString, 3, 0, "", false, Nulo, false, "CST ou CSOSN");
  // The decimal(5,2) unsigned used for the percentages holds 0.00 to 999.99. There is no room for
  // a negative rate, so a reduction has to be written as a positive number in its own field.
  t->AddCampo("pRedICMSEnt", tpDecimal, 5, 2, "0", true, Nulo, false, "percentual de reduçao da base de calculo do ICMS");
  t->AddCampo("pICMSEnt", tpDecimal, 5, 2, "0", true, Nulo, false, "Aliquota do ICMS");
  t->AddCampo("pAgrICMSSTEnt", tpDecimal, 5, 2, "0", true, Nulo, false, "percentual de adiçao da base de calculo do ICMS ST");
  t->AddCampo("pRedICMSSTEnt", tpDecimal, 5, 2, "0", true, Nulo, false, "percentual de reduçao da base de calculo do ICMS ST");
  t->AddCampo("pICMSSTEnt", tpDecimal, 5, 2, "0", true, Nulo, false, "Aliquota do ICMS ST");
  t->AddCampo("cstPISEnt", tpString, 2, 0, "", false, Nulo, false);
  t->AddCampo("pPISEnt", tpDecimal, 5, 2, "0", true, Nulo, false, "Aliquota do PIS");
  t->AddCampo("cstCOFINSEnt", tpString, 2, 0, "", false, Nulo, false);
  t->AddCampo("pCOFINSEnt", tpDecimal, 5, 2, "0", true, Nulo, false, "Aliquota do COFINS");
  t->AddCampo("cstIPIEnt", tpString, 2, 0, "", false, Nulo, false);
  t->AddCampo("pIPIEnt", tpDecimal, 5, 2, "0", true, Nulo, false, "Aliquota do IPI");
  t->AddCampo("codCfop", tpString, 4, 0, "", false, Nulo, false);
  t->AddCampo("pSN", tpDecimal, 5, 2, "0", true, Nulo, false, "percentual do Simples Nacional");
  t->AddCampo("cstICMS", tpString, 3, 0, "", false, Nulo, false, "CST ou CSOSN");
  t->AddCampo("pRedICMS", tpDecimal, 5, 2, "0", true, Nulo, false, "percentual de reduçao da base de calculo do ICMS");
  t->AddCampo("pICMS", tpDecimal, 5, 2, "0", true, Nulo, false, "Aliquota do ICMS");
  t->AddCampo("pAgrICMSST", tpDecimal, 5, 2, "0", true, Nulo, false, "percentual de adiçao da base de calculo do ICMS ST");
  t->AddCampo("pRedICMSST", tpDecimal, 5, 2, "0", true, Nulo, false, "percentual de reduçao da base de calculo do ICMS ST");
  t->AddCampo("pICMSST", tpDecimal, 5, 2, "0", true, Nulo, false, "Aliquota do ICMS ST");
  t->AddCampo("cstIPI", tpString, 2, 0, "", false, Nulo, false);
  t->AddCampo("pIPI", tpDecimal, 5, 2, "0", true, Nulo, false, "Aliquota do IPI");
  t->AddCampo("exIPI", tpString, 2, 0, "0", false, Nulo, false, "Código EX, conforme a tabela do IPI");
  t->AddCampo("cstPIS", tpString, 2, 0, "", false, Nulo, false);
  t->AddCampo("pPIS", tpDecimal, 5, 2, "0", true, Nulo, false, "Aliquota do PIS");
  t->AddCampo("idNatReceitaPIS", tpInteger, 0, 0, "", true, Nulo, false);
  // The width 6 is repeated in the ALTER TABLE of the widening step below. Change both together,
  // or an older database and a new one end up with different columns.
  t->AddCampo("natReceitaPIS", tpString, 6, 0, "", false, Nulo, false, "Natureza da Receita do PIS conforme \"Tabela Auxiliar Natureza da Receita\"");
  t->AddCampo("natComtribuicaoEstPIS", tpString, 2, 0, "", false, Nulo, false, "Natureza da Contribuição do Estorno PIS. conforme tabela 4.3.5 do SPED");
  t->AddCampo("natCreditoEstPIS", tpString, 3, 0, "", false, Nulo, false, "Natureza do Crédito do Estorno PIS. conforme tabela 4.3.6 do SPED");
  t->AddCampo("cstCOFINS", tpString, 2, 0, "", false, Nulo, false);
  t->AddCampo("pCOFINS", tpDecimal, 5, 2, "0", true, Nulo, false, "Aliquota do COFINS");
  t->AddCampo("idNatReceitaCOFINS", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("natReceitaCOFINS", tpString, 6, 0, "", false, Nulo, false, "Natureza da Receita do COFINS conforme \"Tabela Auxiliar Natureza da Receita\"");
  t->AddCampo("natComtribuicaoEstCOFINS", tpString, 2, 0, "", false, Nulo, false, "Natureza da Contribuição do Estorno COFINS. conforme tabela 4.3.5 do SPED");
  t->AddCampo("natCreditoEstCOFINS", tpString, 3, 0, "", false, Nulo, false, "Natureza do Crédito do Estorno COFINS. conforme tabela 4.3.6 do SPED");
  t->AddCampo("qtdeDiasVenc", tpInteger, 0, 0, "1", true, Nulo, false);
  t->AddCampo("cargaBalanca", tpString, 1, 0, "N", false, Nulo, false, "Indica se o produto ira para carga da balança.");
  // With nine digits, three of them decimals, the largest amount is 999999.999. The extra decimal
  // place keeps unit prices such as 2.499 exact.
  t->AddCampo("valCompra", tpDecimal, 9, 3, "0", true, Nulo, false);
  t->AddCampo("pDescontoComp", tpDecimal, 5, 2, "0", true, Nulo, false);
  t->AddCampo("pFrete", tpDecimal, 5, 2, "0", true, Nulo, false);
  t->AddCampo("pSeguro", tpDecimal, 5, 2, "0", true, Nulo, false);
  t->AddCampo("pOutrDesp", tpDecimal, 5, 2, "0", true, Nulo, false);
  t->AddCampo("pAgregacao", tpDecimal, 5, 2, "0", true, Nulo, false);
  t->AddCampo("pImpCompra", tpDecimal, 5, 2, "0", true, Nulo, false);
  t->AddCampo("valAquisicao", tpDecimal, 9, 3, "0", true, Nulo, false);
  t->AddCampo("pCusto", tpDecimal, 5, 2, "0", true, Nulo, false);
  // Wider than the neighbouring percentages: decimal(9,3) goes up to 999999.999, where a
  // decimal(5,2) would stop at 999.99. A product bought at 0.10 and sold at 2.00 already has a
  // markup of 1900 percent.
  t->AddCampo("pLucro", tpDecimal, 9, 3, "0", true, Nulo, false);
  t->AddCampo("pComissao", tpDecimal, 5, 2, "0", true, Nulo, false);
  t->AddCampo("pImpVenda", tpDecimal, 5, 2, "0", true, Nulo, false);
  t->AddCampo("valVenda", tpDecimal, 9, 3, "0", true, Nulo, false);
  t->AddCampo("custo", tpDecimal, 9, 3, "0", true, Nulo, false);
  t->AddCampo("comb_cProdANP", tpString, 9, 0, "", false, Nulo, false);
  t->AddCampo("comb_CODIF", tpString, 21, 0, "", false, Nulo, false);
  t->AddCampo("automatico", tpString, 1, 0, "N", false, Nulo, false, "S:sim, N: não. Indica se um produto foi criado pelo sistema e não pode ser alterado diretamente pelo operador");
  t->AddChaveEstrangeira("FK1_produtos_grupoProdutos", "grupo_produtos", {{"idgrupoProduto", "idgrupoProduto"}},
                         Cascade, NoAction);
  t->AddChaveEstrangeira("FK1_produtos_marcas", "marcas", {{"idMarca", "idMarca"}}, Cascade, NoAction);
  // Item entry finds a product by its bar code.
  t->AddIndice("IDX_Produtos_CodBarras", ikIndex, {"codBarras"});
  // Widens the column in databases that still have it with 3 characters. The step compares the
  // length with exactly 3, so a column that already has 6 is left alone and the ALTER TABLE isn't
  // repeated at each build.
  t->AddExtras(oeDepoisDasFK, R"SQL(SELECT CHARACTER_MAXIMUM_LENGTH
FROM information_schema.`COLUMNS`
WHERE
  TABLE_SCHEMA = ":schema"
  AND TABLE_NAME = "produtos"
  AND COLUMN_NAME = "natReceitaPIS")SQL", "CHARACTER_MAXIMUM_LENGTH", "3",
               {R"SQL(ALTER TABLE :schema.`produtos`
MODIFY COLUMN `natReceitaPIS` VARCHAR(6) CHARACTER SET utf8 COLLATE utf8_general_ci DEFAULT NULL)SQL"});
  // The same widening for the COFINS column. It is a step of its own because each column is tested
  // by its own query: a database may have one of them at 6 and the other still at 3.
  t->AddExtras(oeDepoisDasFK, R"SQL(SELECT CHARACTER_MAXIMUM_LENGTH
FROM information_schema.`COLUMNS`
WHERE
  TABLE_SCHEMA = ":schema"
  AND TABLE_NAME = "produtos"
  AND COLUMN_NAME = "natReceitaCOFINS")SQL", "CHARACTER_MAXIMUM_LENGTH", "3",
               {R"SQL(ALTER TABLE :schema.`produtos`
MODIFY COLUMN `natReceitaCOFINS` VARCHAR(6) CHARACTER SET utf8 COLLATE utf8_general_ci DEFAULT NULL)SQL"});
  // Every build: a stock row for each product that has none.
  t->AddExtras(oeDepoisDasFK, R"SQL(SELECT 1)SQL", "1", "1", {R"SQL(INSERT INTO :schema.`produtos_estoque`(`idProduto`)
SELECT `idProduto` FROM :schema.`produtos`
WHERE `idProduto` NOT IN(SELECT `idProduto` FROM :schema.`produtos_estoque`))SQL"});
  // The stock row must come from one trigger only. If this trigger existed next to a replication
  // trigger holding the same line, a new product would insert its row twice and the second insert
  // would hit the primary key of produtos_estoque, making the product's own INSERT fail.
  if (!Sincronizar) {
    // The step looks for the trigger by name and creates it when the count is 0. It doesn't
    // compare the body, so a changed line in SQLProdutos does not by itself reach a database where
    // a trigger of this name is already present.
    TExtras& e = t->AddExtras(oeDepoisDasFK, R"SQL(SELECT COALESCE(COUNT(*), 0) AS qtde
FROM `information_schema`.`TRIGGERS`
WHERE
  EVENT_OBJECT_SCHEMA = ":schema"
  AND TRIGGER_NAME= "produtos_after_insert_tr")SQL", "qtde", "0", {});
    // The trigger is put together from three pieces: the header up to BEGIN, the shared line from
    // SQLProdutos, and END. A statement added to SQLProdutos must therefore end with its own
    // semicolon.
    e.AddSQLExecucao() = LinhasSQL(R"SQL(CREATE TRIGGER :schema.`produtos_after_insert_tr` AFTER INSERT ON :schema.`produtos`
FOR EACH ROW
BEGIN)SQL") + SQLProdutos().Insert + QStringList{"END;"};
  }
  return t;
}

}  // namespace

// Gives the body line that creates the stock row of a new product. It uses NEW, which exists only
// inside a row trigger, so the text can't be run as a statement of its own. Only Insert is filled;
// changing or deleting a product needs no line here, since the foreign key of produtos_estoque
// cascades.
TSQL SQLProdutos() {
  TSQL sql;
  // Only the key is given; estoque takes its column default, so a new product starts with 0.000.
  sql.Insert = LinhasSQL(R"SQL(  INSERT INTO :schema.`produtos_estoque`(`idProduto`) VALUES(NEW.idProduto);)SQL");
  return sql;
}

// The fiscal-printer layer adds the printer's tax-rate code (revision 5 + 1).
std::unique_ptr<TTabela> TabelaProdutos(bool Sincronizar) {
  auto t = TabelaProdutosBase(Sincronizar);
  t->AddCampo("codAliquota", tpString, 5, 0, "", false, Nulo, false);
  // Both sides are strings of a code, so the two columns need compatible character sets and
  // collations for the key to be accepted. The column may stay NULL, and a NULL isn't checked
  // against aliquotas.
  t->AddChaveEstrangeira("fk_Produtos_Aliquotas1", "aliquotas", {{"codAliquota", "codAliquota"}}, Cascade, NoAction);
  // SetVersao adds to the revision of the base instead of replacing it: 5 from TabelaProdutosBase
  // and 1 from here give the 6 that the test expects from Versao().
  t->SetVersao(1);
  return t;
}

std::unique_ptr<TTabela> TabelaProdutosEstoque() {
  auto t = NovaTabela(2, "produtos_estoque");
  // The product id is both the primary key and the foreign key, which limits a product to one
  // stock row. Being NOT NULL also matters to the step in TabelaProdutosBase that adds lacking
  // rows: one NULL in the list of its NOT IN would make the condition true for no product at all.
  t->AddCampo("idProduto", tpBigInt, 0, 0, "", true, NaoNulo, true);
  // Signed, so that sales entered before the purchase can take the stock below zero. A stock of
  // 2.000 less a sale of 5.000 is stored as -3.000 instead of being refused.
  t->AddCampo("estoque", tpDecimal, 10, 3, "0", false, Nulo, false);
  t->AddCampo("alterado", tpTimeStampUp, 0, 0, "", false, Nulo, false);
  // A stock row follows its product when the id changes and goes away with it. MySQL doesn't run
  // triggers for rows touched by a cascade, so such changes pass by the trigger text of
  // SQLProdutosEstoque.
  t->AddChaveEstrangeira("fk_produtos_estoque_produtos", "produtos", {{"idProduto", "idProduto"}}, Cascade, Cascade);
  return t;
}

TSQL SQLProdutosEstoque() {
  TSQL sql;
  // sql_sync.versao is NOT NULL: without the version row the difference is
  // written with version 0, as the replication triggers do, instead of making
  // every stock change fail.
  sql.Update = LinhasSQL(R"SQL(  IF (@exec_trigger IS NULL) THEN
  BEGIN
    SET @Versao = COALESCE((SELECT `valor` FROM :schema.`configuracoes` WHERE `grupo` = "MYSQL" AND `chave` = "VERSAO_BD"), 0);
    INSERT INTO :schema.`sql_sync` (
      `ordem`
      ,`tabela`
      ,`transacao`
      ,`versao`
      ,`sql`
    ) VALUES (
      7
      ,"produtos_estoque"
      ,3
      ,@Versao
      ,CONCAT("{",'"Qtde"'," : ", NEW.`estoque` - OLD.`estoque`, ",", '"idProduto"'," : ", OLD.`idProduto`, "}")
    );
    END;
  END IF;)SQL");
  return sql;
}

// Describes one row per product and location, the pair being the primary key. The filling step
// counts over a subquery with LIMIT 1, so its answer is 0 or 1 and it costs the same on a large
// table as on a small one. It runs as the last kind of step because its statement reads itens,
// movimentacao, cfops and itens_composicao, which must be in place by then.
std::unique_ptr<TTabela> TabelaProdutosEstoqueLocal() {
  auto t = NovaTabela(1, "produtos_estoque_local");
  t->AddCampo("idProduto", tpBigInt, 0, 0, "", true, NaoNulo, true);
  t->AddCampo("idEstoque", tpInteger, 0, 0, "", true, NaoNulo, true);
  // Signed, as more may have gone out of a location than came in. NOT NULL with default 0 lets the
  // totals be added to without a COALESCE.
  t->AddCampo("movimentos", tpDecimal, 15, 3, "0", false, NaoNulo, false,
              "Entradas menos saídas dos itens emitidos que movimentam estoque");
  // Consumption is kept as a plain sum with a plus sign, unlike movimentos, where what goes out is
  // already negative. Whoever combines the two has to mind that difference.
  t->AddCampo("composicao", tpDecimal, 15, 3, "0", false, NaoNulo, false, "Consumo dos itens da composição");
  // Filled from the movements while it is empty: one statement, so that a
  // build stopped anywhere leaves it either empty or whole, and the next
  // build fills it then.
  t->AddExtras(oePorUltimo, R"SQL(SELECT COUNT(*) AS qtde
FROM (SELECT 1 FROM :schema.`produtos_estoque_local` LIMIT 1) AS l)SQL",
               "qtde", "0", {SQLMontarEstoqueLocal()});
  return t;
}

// Both halves of the union give the same four columns with 0 in the one they don't feed, and the
// outer SUM merges them. An entry of 10, an issue of 3 and a composition use of 2, all for product
// 7 at location 1, become the row 7, 1, 7.000, 2.000. UNION ALL is needed because a plain UNION
// would drop one of two identical lines. cfops.estoque = 0 is the value that counts; a code not
// found in cfops joins as NULL and its line is left out. The composition half tests only the
// location. The INSERT has no duplicate handling, so the table must be empty.
QString SQLMontarEstoqueLocal() {
  // The lines the stock triggers count: those of issued movements, not
  // cancelled, at a location, whose operation code moves stock or that have
  // none; an entry adds, anything else takes out.
  return QStringLiteral(R"SQL(INSERT INTO :schema.`produtos_estoque_local` (`idProduto`, `idEstoque`, `movimentos`, `composicao`)
SELECT l.`idProduto`, l.`idEstoque`, SUM(l.`movimentos`), SUM(l.`composicao`)
FROM (
  SELECT i.`idProduto`, i.`idEstoque`, IF(mo.`modoMov` = "E", COALESCE(i.`qtde`, 0), -COALESCE(i.`qtde`, 0)) AS `movimentos`, 0 AS `composicao`
  FROM :schema.`itens` AS i
    JOIN :schema.`movimentacao` AS mo ON (mo.`idMovimentacao` = i.`idMovimentacao` AND mo.`stMov` = "E")
    LEFT JOIN :schema.`cfops` AS cf ON (cf.`codCfop` = i.`codCfop`)
  WHERE i.`cancelado` = "N" AND i.`idEstoque` IS NOT NULL
    AND (cf.`estoque` = 0 OR i.`codCfop` IS NULL OR i.`codCfop` = "")
  UNION ALL
  SELECT ic.`idProduto`, ic.`idEstoque`, 0, COALESCE(ic.`qtde`, 0)
  FROM :schema.`itens_composicao` AS ic
  WHERE ic.`idEstoque` IS NOT NULL
) AS l
GROUP BY l.`idProduto`, l.`idEstoque`)SQL");
}

// Empties the table and fills it again, in that order, since the plain INSERT would collide with
// the primary key of rows still there. DELETE is used and not TRUNCATE, which commits implicitly
// in MySQL and would take the decision away from the caller. If the second statement raises, the
// deletion has already been done on the connection: the caller must roll back, and without an open
// transaction the table is left empty until a later build or call fills it.
void RefazerEstoqueLocal(QSqlDatabase conexao) {
  // This is the name configured on the connection, not the database chosen later with USE. The
  // statements are qualified with it, so they work on that database whatever the session has
  // selected.
  const QString banco = conexao.databaseName();
  for (const QString& sql : {QStringLiteral("DELETE FROM :schema.`produtos_estoque_local`"), SQLMontarEstoqueLocal()}) {
    // A new query object for each statement, so nothing of the DELETE's result is carried into the
    // INSERT. It shares the connection, and with it the transaction of the caller.
    QSqlQuery q(conexao);
    if (!q.exec(TrocarSchema(sql, banco))) throw Exception(QStringLiteral("RefazerEstoqueLocal: ") + TextoDoErro(q.lastError()));
  }
}

// A product can have any number of rows here, next to the one code in produtos.codBarras. The
// index isn't unique, so the server accepts the same code for two products, and a search by code
// must be ready for more than one answer.
std::unique_ptr<TTabela> TabelaProdutosBarras() {
  auto t = NovaTabela(1, "produtos_barras");
  t->AddCampo("idProdutoBarra", tpBigInt, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idProduto", tpBigInt, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("codBarras", tpString, 20, 0, "", false, NaoNulo, false);
  t->AddChaveEstrangeira("FK1_produtos_barras_produtos", "produtos", {{"idProduto", "idProduto"}}, Cascade, Cascade);
  // Item entry finds a product by any of its bar codes.
  t->AddIndice("IDX_ProdutosBarras_CodBarras", ikIndex, {"codBarras"});
  return t;
}

std::unique_ptr<TTabela> TabelaProdutosImagem() {
  auto t = NovaTabela(1, "produtos_imagem");
  t->AddCampo("idImagem", tpBigInt, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idProduto", tpBigInt, 0, 0, "", true, Nulo, false);
  t->AddCampo("nome", tpString, 50, 0, "", false, Nulo, false);
  // MEDIUMTEXT takes up to 16 MB, where a TEXT column would stop at 64 KB, too little for many
  // pictures.
  t->AddCampo("base64", tpMediumText, 0, 0, "", false, Nulo, false);
  t->AddChaveEstrangeira("FK_imagem_produtos", "produtos", {{"idProduto", "idProduto"}}, Cascade, Cascade);
  return t;
}

// The first group takes its category by a subquery, which gives NULL while categorias is empty. On
// a fresh database the order of the two tables' steps doesn't matter: if the group comes first,
// the steps of TabelaCategorias copy it into a category 1 and set its idCategoria, ending with the
// same 1 and "GERAL" as the other way round.
std::unique_ptr<TTabela> TabelaGrupoProdutos() {
  auto t = NovaTabela(2, "grupo_produtos");
  t->AddCampo("idgrupoProduto", tpInteger, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idCategoria", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("tpRestaurante", tpString, 1, 0, "N", false, Nulo, false, "S: Sim; N: Não");
  t->AddCampo("tpFracionado", tpString, 1, 0, "N", false, Nulo, false, "S: Sim; N: Não");
  t->AddCampo("descricao", tpString, 25, 0, "", false, Nulo, false);
  t->AddCampo("tipo", tpString, 1, 0, "", false, Nulo, false, "P-Produto / S-Serviço / V-Veiculo");
  t->AddCampo("SubTipo", tpString, 2, 0, "", false, Nulo, false, "00 Mercadoria para Revenda; 01 Matéria-Prima; 02 Embalagem; 03 Produto em Processo; 04 Produto Acabado; 05 Subproduto; 06 Produto Intermediário; 07 Material de Uso e Consumo; 08 Ativo Imobilizado; 09 Serviços; 10 Outros insumos; 99 Outras");
  t->AddCampo("comissaoVenda", tpDecimal, 5, 2, "0", true, Nulo, false);
  t->AddChaveEstrangeira("FK1_grupo_produtos_categorias", "categorias", {{"idCategoria", "idCategoria"}}, Cascade,
                         NoAction);
  t->AddExtras(oeDepoisDasFK, R"SQL(SELECT COUNT(*) AS qtde
FROM :schema.`grupo_produtos`)SQL", "qtde", "0",
               // The group and its category in one statement: a build stopped
               // between the two would leave the group without it for good.
               {R"SQL(INSERT INTO :schema.`grupo_produtos` (`idgrupoProduto`,`descricao`,`tipo`,`SubTipo`,`idCategoria`) VALUES (1,"GERAL","P","00",(SELECT `idCategoria` FROM :schema.`categorias` LIMIT 1)))SQL"});
  return t;
}

std::unique_ptr<TTabela> TabelaGrupoProdutosImagem() {
  auto t = NovaTabela(1, "grupo_produtos_imagem");
  t->AddCampo("idImagem", tpBigInt, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idGrupoProduto", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("nome", tpString, 50, 0, "", false, Nulo, false);
  t->AddCampo("base64", tpMediumText, 0, 0, "", false, Nulo, false);
  // The referenced column is declared as idgrupoProduto, with a small g. Column names in MySQL
  // ignore case, so the key is accepted and is reported with the spelling of the referenced table.
  t->AddChaveEstrangeira("FK_imagem_grupoProdutos", "grupo_produtos", {{"idGrupoProduto", "idGrupoProduto"}}, Cascade,
                         Cascade);
  return t;
}

// The two steps depend on their order and on the second query running after the first step's
// statements. With groups 1 and 5 the first step creates categories 1 and 5, so the second finds a
// count of 2 and does nothing; with no groups the first inserts nothing and the second adds
// "GERAL". Reusing the group's id as category id is what lets the UPDATE link each group without
// looking anything up.
std::unique_ptr<TTabela> TabelaCategorias() {
  auto t = NovaTabela(1, "categorias");
  t->AddCampo("idCategoria", tpInteger, 0, 0, "", true, AutoInc, true);
  // As long as grupo_produtos.descricao, which is copied into it; a shorter column here could
  // refuse or cut a group's name.
  t->AddCampo("descricao", tpString, 25, 0, "", false, Nulo, false);
  // A database without categories gets one per existing group...
  t->AddExtras(oeDepoisDasFK, R"SQL(SELECT COUNT(*) AS qtde
FROM :schema.`categorias`)SQL", "qtde", "0", {R"SQL(INSERT INTO :schema.`categorias` (`idCategoria`,`descricao`)
SELECT `idgrupoProduto`, `descricao` FROM :schema.`grupo_produtos`)SQL", R"SQL(UPDATE :schema.`grupo_produtos` SET `idCategoria` = `idgrupoProduto` WHERE `idCategoria` IS NULL)SQL"});
  // ... and a fresh one (no groups either) the category "GERAL".
  t->AddExtras(oeDepoisDasFK, R"SQL(SELECT COUNT(*) AS qtde
FROM :schema.`categorias`)SQL", "qtde", "0", {R"SQL(INSERT INTO :schema.`categorias` (`idCategoria`,`descricao`) VALUES (1,"GERAL"))SQL"});
  return t;
}

std::unique_ptr<TTabela> TabelaMarcas() {
  auto t = NovaTabela(1, "marcas");
  t->AddCampo("idMarca", tpInteger, 0, 0, "", true, AutoInc, true);
  t->AddCampo("descricao", tpString, 50, 0, "", false, NaoNulo, false);
  return t;
}

// The key is the pair of composite and component, so a component is listed once per composite and
// its whole amount goes into qtde. Both columns point to produtos with cascading keys: deleting a
// product removes its own recipe and also takes it out of the recipes of others.
std::unique_ptr<TTabela> TabelaComposicao() {
  auto t = NovaTabela(3, "composicao");
  t->AddCampo("idComposto", tpBigInt, 0, 0, "", true, NaoNulo, true, "ID do produto composto");
  t->AddCampo("idComponente", tpBigInt, 0, 0, "", true, NaoNulo, true, "ID do componente que tam é um produto");
  t->AddCampo("qtde", tpDecimal, 9, 3, "0", true, NaoNulo, false);
  t->AddCampo("perda", tpDecimal, 8, 3, "0", true, Nulo, false, "A perda deve estar incluída na quantidade. Campo meramente informativo");
  t->AddChaveEstrangeira("FK_composicao_produtos_1", "produtos", {{"idComposto", "idProduto"}}, Cascade, Cascade);
  t->AddChaveEstrangeira("FK_composicao_produtos_2", "produtos", {{"idComponente", "idProduto"}}, Cascade, Cascade);
  return t;
}

// An empty table gets location 1, "GERAL". The step tests for an empty table and not for id 1, so
// a database with locations of its own receives nothing.
std::unique_ptr<TTabela> TabelaEstoque() {
  auto t = NovaTabela(1, "estoque");
  t->AddCampo("idEstoque", tpInteger, 0, 0, "", true, AutoInc, true);
  t->AddCampo("status", tpString, 1, 0, "A", false, Nulo, false);
  t->AddCampo("descricao", tpString, 30, 0, "", false, Nulo, false);
  t->AddExtras(oeDepoisDasFK, R"SQL(SELECT COUNT(*) AS qtde
FROM :schema.`estoque`)SQL", "qtde", "0", {R"SQL(INSERT INTO :schema.`estoque` (`idEstoque`,`status`,`descricao`) VALUES ("1","A","GERAL"))SQL"});
  return t;
}

std::unique_ptr<TTabela> TabelaFaixaPreco() {
  auto t = NovaTabela(1, "faixa_preco");
  t->AddCampo("idFaixaPreco", tpInteger, 0, 0, "", true, AutoInc, true);
  t->AddCampo("descricao", tpString, 30, 0, "", false, Nulo, false);
  // Signed, so a band can lower a price as well as raise it: -10.00 and 10.00 both fit.
  t->AddCampo("percentual", tpDecimal, 7, 2, "0.00", false, Nulo, false);
  return t;
}

std::unique_ptr<TTabela> TabelaTabelaPrecos() {
  auto t = NovaTabela(1, "tabela_precos");
  t->AddCampo("idTabelaPreco", tpInteger, 0, 0, "", true, AutoInc, true);
  t->AddCampo("status", tpString, 1, 0, "A", false, Nulo, false);
  t->AddCampo("nome", tpString, 30, 0, "", false, NaoNulo, false);
  t->AddCampo("descricao", tpString, 100, 0, "", false, Nulo, false);
  t->AddCampo("comissaoVenda", tpDecimal, 5, 2, "0", false, Nulo, false);
  return t;
}

// The old key allowed one price per product in a price table; with idPreco as key the pair may
// repeat, for example with a minimum qtde of 0 and another of 10. The upgrade step recognises the
// old form by idTabelaPreco still being part of the primary key, which stops being true once it
// has run. The foreign keys go first, as InnoDB won't give up an index that one of them needs.
// Adding idPreco and exchanging the primary key share one ALTER TABLE because an AUTO_INCREMENT
// column must be a key from the start.
std::unique_ptr<TTabela> TabelaPrecos() {
  auto t = NovaTabela(3, "precos");
  t->AddCampo("idPreco", tpBigInt, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idTabelaPreco", tpInteger, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("idProduto", tpBigInt, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("valVenda", tpDecimal, 9, 3, "0", true, Nulo, false);
  t->AddCampo("qtde", tpInteger, 0, 0, "0", true, Nulo, false, "indica a quantidade minima vendida de um produto para entar nesta tabela de preço");
  t->AddChaveEstrangeira("FK_precos_produtos", "produtos", {{"idProduto", "idProduto"}}, Cascade, Cascade);
  t->AddChaveEstrangeira("FK_precos_tabelaPrecos", "tabela_precos", {{"idTabelaPreco", "idTabelaPreco"}}, Cascade,
                         Cascade);
  // An old table keyed by (idTabelaPreco, idProduto) gets its own id column
  // before the tables are compared; the build rebuilds the foreign keys.
  t->AddExtras(oeAntesDasTabelas, R"SQL(SELECT COLUMN_KEY
FROM information_schema. `COLUMNS`
WHERE
  TABLE_SCHEMA    = ":schema"
  AND TABLE_NAME  = "precos"
  AND COLUMN_NAME = "idTabelaPreco")SQL", "COLUMN_KEY", "PRI", {R"SQL(ALTER TABLE `:schema`.`precos`
  DROP FOREIGN KEY `FK_precos_produtos`,
  DROP FOREIGN KEY `FK_precos_tabelaPrecos`)SQL", R"SQL(ALTER TABLE `:schema`.`precos`
  ADD COLUMN `idPreco` BIGINT(20) UNSIGNED NOT NULL AUTO_INCREMENT FIRST,
  DROP PRIMARY KEY,
  ADD PRIMARY KEY (`idPreco`))SQL"});
  return t;
}

std::unique_ptr<TTabela> TabelaFornecedorProdutos() {
  auto t = NovaTabela(4, "fornecedor_produtos");
  t->AddCampo("idFornecedorProduto", tpBigInt, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idPessoa", tpInteger, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("idProduto", tpBigInt, 0, 0, "", true, NaoNulo, false);
  // The width and the NOT NULL are repeated in the widening step below and have to change together
  // with it.
  t->AddCampo("codFornecedor", tpString, 60, 0, "", false, NaoNulo, false);
  t->AddCampo("fatorConversao", tpDecimal, 9, 3, "1", false, Nulo, false);
  t->AddChaveEstrangeira("FK1_fornecedorProdutos_pessoas", "pessoas", {{"idPessoa", "idPessoa"}}, Cascade, NoAction);
  t->AddChaveEstrangeira("FK1_fornecedorProdutos_produtos", "produtos", {{"idProduto", "idProduto"}}, Cascade,
                         NoAction);
  // Acts only on a column of exactly 20 characters; one that already has 60 doesn't match and
  // isn't altered again.
  t->AddExtras(oeDepoisDasFK, R"SQL(SELECT CHARACTER_MAXIMUM_LENGTH
FROM information_schema.`COLUMNS`
WHERE
  TABLE_SCHEMA = ":schema"
  AND TABLE_NAME = "fornecedor_produtos"
  AND COLUMN_NAME = "codFornecedor")SQL", "CHARACTER_MAXIMUM_LENGTH", "20",
               {R"SQL(ALTER TABLE :schema.`fornecedor_produtos`
MODIFY COLUMN `codFornecedor` VARCHAR(60) CHARACTER SET utf8 COLLATE utf8_general_ci NOT NULL)SQL"});
  // The same change of key as in TabelaPrecos. It is added after the widening step but runs before
  // it, because the moment given in the first argument decides, not the position in this function.
  t->AddExtras(oeAntesDasTabelas, R"SQL(SELECT COLUMN_KEY
FROM information_schema. `COLUMNS`
WHERE
  TABLE_SCHEMA    = ":schema"
  AND TABLE_NAME  = "fornecedor_produtos"
  AND COLUMN_NAME = "idPessoa")SQL", "COLUMN_KEY", "PRI",
               {R"SQL(ALTER TABLE `:schema`.`fornecedor_produtos`
  DROP FOREIGN KEY `FK1_fornecedorProdutos_pessoas`,
  DROP FOREIGN KEY `FK1_fornecedorProdutos_produtos`)SQL", R"SQL(ALTER TABLE `:schema`.`fornecedor_produtos`
  ADD COLUMN `idFornecedorProduto` BIGINT(20) UNSIGNED NOT NULL AUTO_INCREMENT FIRST,
  DROP PRIMARY KEY,
  ADD PRIMARY KEY (`idFornecedorProduto`))SQL"});
  return t;
}

// Serial numbers are unique within a product; two products may carry the same one.
std::unique_ptr<TTabela> TabelaNumSeries() {
  auto t = NovaTabela(1, "num_series");
  t->AddCampo("idProduto", tpBigInt, 0, 0, "", true, NaoNulo, true);
  // Declared as nullable, but a column of a primary key can't be: the server makes it NOT NULL,
  // and the test expects it so.
  t->AddCampo("numSerie", tpString, 50, 0, "", false, Nulo, true);
  t->AddCampo("idMovimentacaoEntrada", tpBigInt, 0, 0, "", false, Nulo, false);
  t->AddCampo("idMovimentacaoSaida", tpBigInt, 0, 0, "", false, Nulo, false);
  t->AddChaveEstrangeira("FK1_numSeries_produtos", "produtos", {{"idProduto", "idProduto"}}, Cascade, Cascade);
  return t;
}

// A tank holds one product, while a product may be in several tanks. The key isn't generated, so
// the number has to be given on insert. The cascades run on from here: deleting a product deletes
// its tanks, with them their readings and nozzles, and with the nozzles their recorded
// interruptions.
std::unique_ptr<TTabela> TabelaTanques() {
  auto t = NovaTabela(1, "tanques");
  t->AddCampo("idTanque", tpInteger, 0, 0, "", true, NaoNulo, true, "Número do tanque no posto");
  t->AddCampo("idProduto", tpBigInt, 0, 0, "", true, NaoNulo, false, "O combustível que o tanque guarda");
  t->AddChaveEstrangeira("FK_tanques_produtos", "produtos", {{"idProduto", "idProduto"}}, Cascade, Cascade);
  return t;
}

// The tank and the date form the key, so there is one row per tank and day, holding both the
// opening and the closing volume. A second reading for the same day has to update that row.
std::unique_ptr<TTabela> TabelaTanqueLeitura() {
  auto t = NovaTabela(1, "tanque_leitura");
  t->AddCampo("idTanque", tpInteger, 0, 0, "", true, NaoNulo, true);
  t->AddCampo("dtLeitura", tpDate, 0, 0, "", false, NaoNulo, true);
  t->AddCampo("inicioDia", tpDecimal, 12, 3, "0", false, NaoNulo, false, "Volume do tanque na abertura do dia");
  t->AddCampo("fimDia", tpDecimal, 12, 3, "0", false, NaoNulo, false, "Volume do tanque no fechamento do dia");
  t->AddChaveEstrangeira("FK_tanque_leitura_tanques", "tanques", {{"idTanque", "idTanque"}}, Cascade, Cascade);
  return t;
}

std::unique_ptr<TTabela> TabelaBombas() {
  auto t = NovaTabela(1, "bombas");
  t->AddCampo("idBomba", tpInteger, 0, 0, "", true, NaoNulo, true);
  t->AddCampo("fabricante", tpString, 60, 0, "", false, Nulo, false);
  t->AddCampo("modelo", tpString, 20, 0, "", false, Nulo, false);
  t->AddCampo("numSerie", tpString, 20, 0, "", false, Nulo, false);
  t->AddCampo("tipoMedicao", tpString, 1, 0, "1", false, Nulo, false, "0: analógica; 1: digital");
  return t;
}

// A nozzle belongs to one pump and draws from one tank, and both references are required. It
// disappears with either of them, so removing a tank also removes nozzles from pumps that stay.
std::unique_ptr<TTabela> TabelaBicos() {
  auto t = NovaTabela(1, "bicos");
  t->AddCampo("idBico", tpInteger, 0, 0, "", true, NaoNulo, true);
  t->AddCampo("idBomba", tpInteger, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("idTanque", tpInteger, 0, 0, "", true, NaoNulo, false);
  t->AddChaveEstrangeira("FK_bicos_bombas", "bombas", {{"idBomba", "idBomba"}}, Cascade, Cascade);
  t->AddChaveEstrangeira("FK_bicos_tanques", "tanques", {{"idTanque", "idTanque"}}, Cascade, Cascade);
  return t;
}

// The key joins the seal with the pump: the same seal text may appear on two pumps, but only once
// on each.
std::unique_ptr<TTabela> TabelaBombasLacres() {
  auto t = NovaTabela(1, "bombas_lacres");
  t->AddCampo("lacre", tpString, 20, 0, "", false, NaoNulo, true);
  t->AddCampo("idBomba", tpInteger, 0, 0, "", true, NaoNulo, true);
  t->AddCampo("idOperador", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("descricao", tpString, 100, 0, "", false, Nulo, false);
  t->AddCampo("dtAplicacao", tpDate, 0, 0, "", false, NaoNulo, false);
  t->AddChaveEstrangeira("FK_bombas_lacres_bombas", "bombas", {{"idBomba", "idBomba"}}, Cascade, Cascade);
  return t;
}

// The key is the nozzle with the date and time, so a nozzle can have several interruptions on one
// day, provided their times differ.
std::unique_ptr<TTabela> TabelaDescontinuidadeEncerrante() {
  auto t = NovaTabela(1, "descontinuidade_encerrante");
  t->AddCampo("idBico", tpInteger, 0, 0, "", true, NaoNulo, true);
  t->AddCampo("dtDescontinuidade", tpDateTime, 0, 0, "", false, NaoNulo, true);
  t->AddCampo("numero", tpInteger, 0, 0, "0", true, NaoNulo, false, "Número da intervenção");
  t->AddCampo("motivo", tpString, 50, 0, "", false, Nulo, false);
  t->AddCampo("nomeTecnico", tpString, 30, 0, "", false, Nulo, false);
  // Fourteen characters for the CNPJ and eleven for the CPF leave room for the digits alone,
  // without dots, dashes or slashes. As text they keep their leading zeros.
  t->AddCampo("CNPJEmpresa", tpString, 14, 0, "", false, Nulo, false);
  t->AddCampo("CPFTecnico", tpString, 11, 0, "", false, Nulo, false);
  t->AddChaveEstrangeira("FK_descontinuidade_bicos", "bicos", {{"idBico", "idBico"}}, Cascade, Cascade);
  return t;
}
