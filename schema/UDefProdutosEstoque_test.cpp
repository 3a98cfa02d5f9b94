/*
 * Builds real databases with estoqueteste::Montar and compares what the server reports with
 * expectations written by hand. One test checks columns, comments, foreign keys and step counts;
 * one checks the seeded rows and the stock row of each product, also after a second build; one
 * starts from older tables and checks that their rows survive the change of key. The tests share
 * the fixture's connection and name their own schema in schema_, which TearDown drops. The
 * expectations don't derive from the table definitions, so a change there has to be made here as
 * well.
 */
#include "schema/UDefProdutosEstoque.h"

#include "schema/EstoqueTeste.h"

#include <gtest/gtest.h>

using schemateste::Coluna;

namespace {

// Holds the connection and the name of the schema under test. A test must set schema_ before it
// builds anything, so that a build that fails halfway is still cleaned up.
class TabelasDeProdutos : public testsupport::DatabaseTest {
 protected:
  // Runs after a failed assertion too, so no schema stays behind. The drop is skipped when a test
  // ended before choosing a name. The USE is needed because some tests select their own schema,
  // and once that is dropped the session has no current database.
  void TearDown() override {
    if (!schema_.isEmpty()) testsupport::Exec(app_, "DROP DATABASE IF EXISTS `" + schema_ + "`");
    testsupport::Exec(app_, "USE `" + db().name() + "`");
  }
  void Exec(const QString& sql) { testsupport::Exec(app_, sql); }
  // Returns a single column, which is why the queries below join their fields with CONCAT or
  // CONCAT_WS. CONCAT_WS skips a NULL together with its separator, so an unexpected NULL shows up
  // as a shorter line.
  QStringList Linhas(const QString& sql) { return Coluna(app_, sql); }
  QString schema_;
  // Initialised while the fixture is being constructed, before any SetUp runs, so connection() has
  // to be usable by then.
  QSqlDatabase app_ = connection();
};

// Written from the table descriptions: the columns as the server must report them.
const std::vector<estoqueteste::TabelaEsperada> kTabelasProdutosEstoque = {
    {"produtos",
     {
      "idProduto bigint(20) unsigned NO - PRI",
      "idgrupoProduto int(10) unsigned YES NULL MUL",
      "idMarca int(10) unsigned YES NULL MUL",
      "idCnae int(10) unsigned YES NULL -",
      "codServico varchar(4) YES NULL -",
      "codFortes int(10) unsigned YES NULL -",
      "status varchar(1) YES 'A' -",
      "ncm varchar(8) YES NULL -",
      "cest varchar(7) YES NULL -",
      "dtCadastro date YES NULL -",
      "dtAtualizacao date YES NULL -",
      "nome varchar(50) YES NULL -",
      "descricao text YES NULL -",
      "referencia varchar(200) YES NULL -",
      "un varchar(3) YES 'UN' -",
      "codBarras varchar(20) YES NULL MUL",
      "localizacao varchar(50) YES NULL -",
      "EstoqueMin decimal(9,4) unsigned YES 0.0000 -",
      "idOperador int(10) unsigned YES NULL -",
      "tpManufatura varchar(1) YES 'T' -",
      "IAT varchar(1) YES 'A' -",
      "pesoLiquido decimal(9,4) YES NULL -",
      "pesoBruto decimal(9,4) YES NULL -",
      "controleNumSerie varchar(1) YES 'N' -",
      "cstICMSEnt varchar(3) YES NULL -",
      "pRedICMSEnt decimal(5,2) unsigned YES 0.00 -",
      "pICMSEnt decimal(5,2) unsigned YES 0.00 -",
      "pAgrICMSSTEnt decimal(5,2) unsigned YES 0.00 -",
      "pRedICMSSTEnt decimal(5,2) unsigned YES 0.00 -",
      "pICMSSTEnt decimal(5,2) unsigned YES 0.00 -",
      "cstPISEnt varchar(2) YES NULL -",
      "pPISEnt decimal(5,2) unsigned YES 0.00 -",
      "cstCOFINSEnt varchar(2) YES NULL -",
      "pCOFINSEnt decimal(5,2) unsigned YES 0.00 -",
      "cstIPIEnt varchar(2) YES NULL -",
      "pIPIEnt decimal(5,2) unsigned YES 0.00 -",
      "codCfop varchar(4) YES NULL -",
      "pSN decimal(5,2) unsigned YES 0.00 -",
      "cstICMS varchar(3) YES NULL -",
      "pRedICMS decimal(5,2) unsigned YES 0.00 -",
      "pICMS decimal(5,2) unsigned YES 0.00 -",
      "pAgrICMSST decimal(5,2) unsigned YES 0.00 -",
      "pRedICMSST decimal(5,2) unsigned YES 0.00 -",
      "pICMSST decimal(5,2) unsigned YES 0.00 -",
      "cstIPI varchar(2) YES NULL -",
      "pIPI decimal(5,2) unsigned YES 0.00 -",
      "exIPI varchar(2) YES '0' -",
      "cstPIS varchar(2) YES NULL -",
      "pPIS decimal(5,2) unsigned YES 0.00 -",
      "idNatReceitaPIS int(10) unsigned YES NULL -",
      "natReceitaPIS varchar(6) YES NULL -",
      "natComtribuicaoEstPIS varchar(2) YES NULL -",
      "natCreditoEstPIS varchar(3) YES NULL -",
      "cstCOFINS varchar(2) YES NULL -",
      "pCOFINS decimal(5,2) unsigned YES 0.00 -",
      "idNatReceitaCOFINS int(10) unsigned YES NULL -",
      "natReceitaCOFINS varchar(6) YES NULL -",
      "natComtribuicaoEstCOFINS varchar(2) YES NULL -",
      "natCreditoEstCOFINS varchar(3) YES NULL -",
      "qtdeDiasVenc int(10) unsigned YES 1 -",
      "cargaBalanca varchar(1) YES 'N' -",
      "valCompra decimal(9,3) unsigned YES 0.000 -",
      "pDescontoComp decimal(5,2) unsigned YES 0.00 -",
      "pFrete decimal(5,2) unsigned YES 0.00 -",
      "pSeguro decimal(5,2) unsigned YES 0.00 -",
      "pOutrDesp decimal(5,2) unsigned YES 0.00 -",
      "pAgregacao decimal(5,2) unsigned YES 0.00 -",
      "pImpCompra decimal(5,2) unsigned YES 0.00 -",
      "valAquisicao decimal(9,3) unsigned YES 0.000 -",
      "pCusto decimal(5,2) unsigned YES 0.00 -",
      "pLucro decimal(9,3) unsigned YES 0.000 -",
      "pComissao decimal(5,2) unsigned YES 0.00 -",
      "pImpVenda decimal(5,2) unsigned YES 0.00 -",
      "valVenda decimal(9,3) unsigned YES 0.000 -",
      "custo decimal(9,3) unsigned YES 0.000 -",
      "comb_cProdANP varchar(9) YES NULL -",
      "comb_CODIF varchar(21) YES NULL -",
      "automatico varchar(1) YES 'N' -",
      "codAliquota varchar(5) YES NULL MUL"},
     {"codFortes|código usado para a exportação para o fortes",
      "status|A: ativo; I: inativo",
      "ncm|Nomenclatura comum do mercosul",
      "cest|Código Especificador da Substituição Tributária",
      "localizacao|Local onde o produto esta localizado, partilheira",
      "tpManufatura|P: propria; T: terceiros",
      "IAT|Indicador de Arredondamento ou Truncamento",
      "controleNumSerie|S:sim, N:nao",
      "cstICMSEnt|CST ou CSOSN",
      "pRedICMSEnt|percentual de reduçao da base de calculo do ICMS",
      "pICMSEnt|Aliquota do ICMS",
      "pAgrICMSSTEnt|percentual de adiçao da base de calculo do ICMS ST",
      "pRedICMSSTEnt|percentual de reduçao da base de calculo do ICMS ST",
      "pICMSSTEnt|Aliquota do ICMS ST",
      "pPISEnt|Aliquota do PIS",
      "pCOFINSEnt|Aliquota do COFINS",
      "pIPIEnt|Aliquota do IPI",
      "pSN|percentual do Simples Nacional",
      "cstICMS|CST ou CSOSN",
      "pRedICMS|percentual de reduçao da base de calculo do ICMS",
      "pICMS|Aliquota do ICMS",
      "pAgrICMSST|percentual de adiçao da base de calculo do ICMS ST",
      "pRedICMSST|percentual de reduçao da base de calculo do ICMS ST",
      "pICMSST|Aliquota do ICMS ST",
      "pIPI|Aliquota do IPI",
      "exIPI|Código EX, conforme a tabela do IPI",
      "pPIS|Aliquota do PIS",
      "natReceitaPIS|Natureza da Receita do PIS conforme \"Tabela Auxiliar Natureza da Receita\"",
      "natComtribuicaoEstPIS|Natureza da Contribuição do Estorno PIS. conforme tabela 4.3.5 do SPED",
      "natCreditoEstPIS|Natureza do Crédito do Estorno PIS. conforme tabela 4.3.6 do SPED",
      "pCOFINS|Aliquota do COFINS",
      "natReceitaCOFINS|Natureza da Receita do COFINS conforme \"Tabela Auxiliar Natureza da Receita\"",
      "natComtribuicaoEstCOFINS|Natureza da Contribuição do Estorno COFINS. conforme tabela 4.3.5 do SPED",
      "natCreditoEstCOFINS|Natureza do Crédito do Estorno COFINS. conforme tabela 4.3.6 do SPED",
      "cargaBalanca|Indica se o produto ira para carga da balança.",
      "automatico|S:sim, N: não. Indica se um produto foi criado pelo sistema e não pode ser alterado diretamente pelo operador"}},
    {"produtos_estoque",
     {
      "idProduto bigint(20) unsigned NO - PRI",
      "estoque decimal(10,3) YES 0.000 -",
      "alterado timestamp YES current_timestamp() -"},
     {}},
    {"produtos_barras",
     {
      "idProdutoBarra bigint(20) unsigned NO - PRI",
      "idProduto bigint(20) unsigned NO - MUL",
      "codBarras varchar(20) NO - MUL"},
     {}},
    {"produtos_imagem",
     {
      "idImagem bigint(20) unsigned NO - PRI",
      "idProduto bigint(20) unsigned YES NULL MUL",
      "nome varchar(50) YES NULL -",
      "base64 mediumtext YES NULL -"},
     {}},
    {"grupo_produtos",
     {
      "idgrupoProduto int(10) unsigned NO - PRI",
      "idCategoria int(10) unsigned YES NULL MUL",
      "tpRestaurante varchar(1) YES 'N' -",
      "tpFracionado varchar(1) YES 'N' -",
      "descricao varchar(25) YES NULL -",
      "tipo varchar(1) YES NULL -",
      "SubTipo varchar(2) YES NULL -",
      "comissaoVenda decimal(5,2) unsigned YES 0.00 -"},
     {"tpRestaurante|S: Sim; N: Não",
      "tpFracionado|S: Sim; N: Não",
      "tipo|P-Produto / S-Serviço / V-Veiculo",
      "SubTipo|00 Mercadoria para Revenda; 01 Matéria-Prima; 02 Embalagem; 03 Produto em Processo; 04 Produto Acabado; 05 Subproduto; 06 Produto Intermediário; 07 Material de Uso e Consumo; 08 Ativo Imobilizado; 09 Serviços; 10 Outros insumos; 99 Outras"}},
    {"grupo_produtos_imagem",
     {
      "idImagem bigint(20) unsigned NO - PRI",
      "idGrupoProduto int(10) unsigned YES NULL MUL",
      "nome varchar(50) YES NULL -",
      "base64 mediumtext YES NULL -"},
     {}},
    {"categorias",
     {
      "idCategoria int(10) unsigned NO - PRI",
      "descricao varchar(25) YES NULL -"},
     {}},
    {"marcas",
     {
      "idMarca int(10) unsigned NO - PRI",
      "descricao varchar(50) NO - -"},
     {}},
    {"composicao",
     {
      "idComposto bigint(20) unsigned NO - PRI",
      "idComponente bigint(20) unsigned NO - PRI",
      "qtde decimal(9,3) unsigned NO 0.000 -",
      "perda decimal(8,3) unsigned YES 0.000 -"},
     {"idComposto|ID do produto composto",
      "idComponente|ID do componente que tam é um produto",
      "perda|A perda deve estar incluída na quantidade. Campo meramente informativo"}},
    {"estoque",
     {
      "idEstoque int(10) unsigned NO - PRI",
      "status varchar(1) YES 'A' -",
      "descricao varchar(30) YES NULL -"},
     {}},
    {"faixa_preco",
     {
      "idFaixaPreco int(10) unsigned NO - PRI",
      "descricao varchar(30) YES NULL -",
      "percentual decimal(7,2) YES 0.00 -"},
     {}},
    {"tabela_precos",
     {
      "idTabelaPreco int(10) unsigned NO - PRI",
      "status varchar(1) YES 'A' -",
      "nome varchar(30) NO - -",
      "descricao varchar(100) YES NULL -",
      "comissaoVenda decimal(5,2) YES 0.00 -"},
     {}},
    {"precos",
     {
      "idPreco bigint(20) unsigned NO - PRI",
      "idTabelaPreco int(10) unsigned NO - MUL",
      "idProduto bigint(20) unsigned NO - MUL",
      "valVenda decimal(9,3) unsigned YES 0.000 -",
      "qtde int(10) unsigned YES 0 -"},
     {"qtde|indica a quantidade minima vendida de um produto para entar nesta tabela de preço"}},
    {"fornecedor_produtos",
     {
      "idFornecedorProduto bigint(20) unsigned NO - PRI",
      "idPessoa int(10) unsigned NO - MUL",
      "idProduto bigint(20) unsigned NO - MUL",
      "codFornecedor varchar(60) NO - -",
      "fatorConversao decimal(9,3) YES 1.000 -"},
     {}},
    {"num_series",
     {
      "idProduto bigint(20) unsigned NO - PRI",
      "numSerie varchar(50) NO - PRI",
      "idMovimentacaoEntrada bigint(20) YES NULL -",
      "idMovimentacaoSaida bigint(20) YES NULL -"},
     {}},
    {"tanques",
     {
      "idTanque int(10) unsigned NO - PRI",
      "idProduto bigint(20) unsigned NO - MUL"},
     {"idTanque|Número do tanque no posto",
      "idProduto|O combustível que o tanque guarda"}}
};

// Checks the built tables against the lists above, where a column reads as name, type, nullable,
// default and key, with a dash for none: "codBarras varchar(20) YES NULL MUL" is a nullable column
// without a default that leads a non-unique index.
TEST_F(TabelasDeProdutos, ColunasEChavesComoDescritas) {
  schema_ = db().name() + "_col";
  // An assertion and not an expectation: without a finished build the comparisons below would only
  // add misleading failures.
  ASSERT_NO_THROW(estoqueteste::Montar(schema_, false));
  estoqueteste::CompararColunas(app_, schema_, kTabelasProdutosEstoque);
  // The result is compared as an ordered list, so a new key has to be put in its place by table
  // and name, and a new table has to be added to the filter as well. The text shows the referenced
  // column as its own table spells it, hence idgrupoProduto for the key declared with
  // idGrupoProduto.
  EXPECT_EQ(estoqueteste::ChavesEstrangeiras(
                app_, schema_,
                "'produtos','produtos_estoque','produtos_barras','produtos_imagem','grupo_produtos',"
                "'grupo_produtos_imagem','categorias','marcas','composicao','estoque','faixa_preco','tabela_precos',"
                "'precos','fornecedor_produtos','num_series','tanques'"),
            (QStringList{
                "composicao FK_composicao_produtos_1 (idComposto) > produtos (idProduto) CASCADE / CASCADE",
                "composicao FK_composicao_produtos_2 (idComponente) > produtos (idProduto) CASCADE / CASCADE",
                "fornecedor_produtos FK1_fornecedorProdutos_pessoas (idPessoa) > pessoas (idPessoa) CASCADE / NO ACTION",
                "fornecedor_produtos FK1_fornecedorProdutos_produtos (idProduto) > produtos (idProduto) CASCADE / NO ACTION",
                "grupo_produtos FK1_grupo_produtos_categorias (idCategoria) > categorias (idCategoria) CASCADE / NO ACTION",
                "grupo_produtos_imagem FK_imagem_grupoProdutos (idGrupoProduto) > grupo_produtos (idgrupoProduto) CASCADE / CASCADE",
                "num_series FK1_numSeries_produtos (idProduto) > produtos (idProduto) CASCADE / CASCADE",
                "precos FK_precos_produtos (idProduto) > produtos (idProduto) CASCADE / CASCADE",
                "precos FK_precos_tabelaPrecos (idTabelaPreco) > tabela_precos (idTabelaPreco) CASCADE / CASCADE",
                "produtos FK1_produtos_grupoProdutos (idgrupoProduto) > grupo_produtos (idgrupoProduto) CASCADE / NO ACTION",
                "produtos FK1_produtos_marcas (idMarca) > marcas (idMarca) CASCADE / NO ACTION",
                "produtos fk_Produtos_Aliquotas1 (codAliquota) > aliquotas (codAliquota) CASCADE / NO ACTION",
                "produtos_barras FK1_produtos_barras_produtos (idProduto) > produtos (idProduto) CASCADE / CASCADE",
                "produtos_estoque fk_produtos_estoque_produtos (idProduto) > produtos (idProduto) CASCADE / CASCADE",
                "produtos_imagem FK_imagem_produtos (idProduto) > produtos (idProduto) CASCADE / CASCADE",
                "tanques FK_tanques_produtos (idProduto) > produtos (idProduto) CASCADE / CASCADE",
            }));
  auto produtos = TabelaProdutos(false);
  // Revision 5 of the base plus the 1 added by TabelaProdutos.
  EXPECT_EQ(produtos->Versao(), 6);
  // Four steps: the widening of natReceitaPIS, that of natReceitaCOFINS, the lacking stock rows
  // and the insert trigger.
  EXPECT_EQ(produtos->Extras.size(), 4u);
  EXPECT_EQ(TabelaProdutos(true)->Extras.size(), 3u);  // the stock trigger goes into the replication trigger
}

// A fresh database gets its first category, group and stock location; every
// product has its stock row, made by the trigger or, for a product that lacks
// one, by the next build.  A database with groups but no categories gets one
// category per group.
TEST_F(TabelasDeProdutos, RegistrosIniciaisELinhaDeEstoquePorProduto) {
  schema_ = db().name() + "_ini";
  ASSERT_NO_THROW(estoqueteste::Montar(schema_, false));
  // The queries below use bare table names, so they depend on this selection; TearDown switches
  // back.
  Exec("USE `" + schema_ + "`");
  EXPECT_EQ(Linhas("SELECT CONCAT_WS('|', idCategoria, descricao) FROM categorias"), QStringList{"1|GERAL"});
  // The last field shows that the group was linked to the category. Had its subquery found nothing
  // and no later step set it, CONCAT_WS would have skipped the NULL and the line would end at 00.
  EXPECT_EQ(Linhas("SELECT CONCAT_WS('|', idgrupoProduto, descricao, tipo, SubTipo, idCategoria) FROM grupo_produtos"),
            QStringList{"1|GERAL|P|00|1"});
  EXPECT_EQ(Linhas("SELECT CONCAT_WS('|', idEstoque, status, descricao) FROM estoque"), QStringList{"1|A|GERAL"});

  // The variable belongs to the session and would keep a value set earlier on it. Trigger text
  // that tests it, such as that of SQLProdutosEstoque, acts only while it is NULL.
  Exec("SET @exec_trigger = NULL");
  // Two products in one statement, since the trigger works FOR EACH ROW and has to make a stock
  // row for both.
  Exec("INSERT INTO produtos (idProduto, nome) VALUES (1, 'Arroz'), (2, 'Feijão')");
  EXPECT_EQ(Linhas("SELECT CONCAT(idProduto, ':', estoque) FROM produtos_estoque ORDER BY idProduto"),
            (QStringList{"1:0.000", "2:0.000"}));
  // Only id and name were given, so the values here are the column defaults as the server applies
  // them.
  EXPECT_EQ(Linhas("SELECT CONCAT_WS('|', un, status, tpManufatura, IAT, exIPI, qtdeDiasVenc, automatico) "
                   "FROM produtos WHERE idProduto = 1"),
            QStringList{"UN|A|T|A|0|1|N"});

  // Product 2 loses its stock row while product 1 keeps its own, so the next build must add
  // exactly one row without colliding with the other.
  Exec("DELETE FROM produtos_estoque WHERE idProduto = 2");
  // The groups let go of their categories first, so that the foreign key neither refuses the
  // DELETE below nor carries it over to the groups.
  Exec("UPDATE grupo_produtos SET idCategoria = NULL");
  Exec("DELETE FROM categorias");
  // The id 5 leaves a gap on purpose for the check: a category numbered in sequence would get 2,
  // while one that takes over the group's id gets 5.
  Exec("INSERT INTO grupo_produtos (idgrupoProduto, descricao, tipo) VALUES (5, 'BEBIDAS', 'P')");
  // The build now runs over existing tables and rows, with categorias empty and two groups
  // present.
  ASSERT_NO_THROW(estoqueteste::Montar(schema_, false));
  EXPECT_EQ(Linhas("SELECT CONCAT(idProduto, ':', estoque) FROM produtos_estoque ORDER BY idProduto"),
            (QStringList{"1:0.000", "2:0.000"}));
  // Category 1 comes from the copied group 1 this time. The step that seeds "GERAL" must find the
  // table filled and stay out; otherwise it would insert id 1 again and the build would fail.
  EXPECT_EQ(Linhas("SELECT CONCAT_WS('|', idCategoria, descricao) FROM categorias ORDER BY idCategoria"),
            (QStringList{"1|GERAL", "5|BEBIDAS"}));
  // Both groups had a NULL category before the build, so the equal numbers come from its UPDATE.
  EXPECT_EQ(Linhas("SELECT CONCAT_WS('|', idgrupoProduto, idCategoria) FROM grupo_produtos ORDER BY 1"),
            (QStringList{"1|1", "5|5"}));
}

// Older precos and fornecedor_produtos keyed by their two references get a
// key column of their own before the tables are compared; rows are kept.
TEST_F(TabelasDeProdutos, TabelasAntigasGanhamChavePropria) {
  schema_ = db().name() + "_old";
  // The schema is created by hand, so that the build meets an existing database and has to convert
  // it.
  Exec("CREATE DATABASE `" + schema_ + "`");
  // The old form: the primary key is the pair of references, and there is neither idPreco nor
  // qtde.
  Exec("CREATE TABLE `" + schema_ + "`.precos (idTabelaPreco INT UNSIGNED NOT NULL, idProduto BIGINT UNSIGNED NOT NULL, "
       "valVenda DECIMAL(9,3) UNSIGNED DEFAULT '0', PRIMARY KEY (idTabelaPreco, idProduto)) ENGINE=InnoDB DEFAULT CHARSET=utf8");
  // Besides the old key, codFornecedor has the 20 characters that the widening step looks for, so
  // this one table goes through both of its steps.
  Exec("CREATE TABLE `" + schema_ + "`.fornecedor_produtos (idPessoa INT UNSIGNED NOT NULL, idProduto BIGINT UNSIGNED "
       "NOT NULL, codFornecedor VARCHAR(20) NOT NULL, PRIMARY KEY (idPessoa, idProduto)) ENGINE=InnoDB DEFAULT CHARSET=utf8");
  // Older forms of the tables they point to, with the rows referred to.
  Exec("CREATE TABLE `" + schema_ + "`.pessoas (idPessoa INT UNSIGNED NOT NULL AUTO_INCREMENT, PRIMARY KEY (idPessoa)) "
       "ENGINE=InnoDB DEFAULT CHARSET=utf8");
  // Products with nothing but their id, which makes the build add the remaining columns to a table
  // that holds a row.
  Exec("CREATE TABLE `" + schema_ + "`.produtos (idProduto BIGINT UNSIGNED NOT NULL AUTO_INCREMENT, "
       "PRIMARY KEY (idProduto)) ENGINE=InnoDB DEFAULT CHARSET=utf8");
  Exec("CREATE TABLE `" + schema_ + "`.tabela_precos (idTabelaPreco INT UNSIGNED NOT NULL AUTO_INCREMENT, "
       "nome VARCHAR(30) NOT NULL, PRIMARY KEY (idTabelaPreco)) ENGINE=InnoDB DEFAULT CHARSET=utf8");
  // The rows referred to must be there before the build adds the foreign keys, because MySQL
  // checks existing rows and would refuse a key with a price or supplier code pointing nowhere.
  Exec("INSERT INTO `" + schema_ + "`.pessoas VALUES (3)");
  Exec("INSERT INTO `" + schema_ + "`.produtos VALUES (7)");
  Exec("INSERT INTO `" + schema_ + "`.tabela_precos VALUES (1, 'Varejo'), (2, 'Atacado')");
  // The same product in two price tables, allowed by the old key, gives two rows to be numbered.
  Exec("INSERT INTO `" + schema_ + "`.precos (idTabelaPreco, idProduto, valVenda) VALUES (1, 7, 2.5), (2, 7, 3)");
  Exec("INSERT INTO `" + schema_ + "`.fornecedor_produtos VALUES (3, 7, 'ABC')");
  // The exception is caught here and not left to ASSERT_NO_THROW so that its text, with the reason
  // for the failure, appears in the report.
  try {
    estoqueteste::Montar(schema_, false);
  } catch (const Exception& e) {
    FAIL() << e.what();
  }
  Exec("USE `" + schema_ + "`");
  // The existing prices were numbered 1 and 2 by the new AUTO_INCREMENT column, kept their values,
  // and received 0 in the added qtde from its default.
  EXPECT_EQ(Linhas("SELECT CONCAT_WS('|', idPreco, idTabelaPreco, idProduto, valVenda, qtde) FROM precos ORDER BY 1"),
            (QStringList{"1|1|7|2.500|0", "2|2|7|3.000|0"}));
  // The supplier's code came through the widening unchanged, and the added conversion factor has
  // its default of 1.
  EXPECT_EQ(Linhas("SELECT CONCAT_WS('|', idFornecedorProduto, idPessoa, codFornecedor, fatorConversao) "
                   "FROM fornecedor_produtos"),
            QStringList{"1|3|ABC|1.000"});
  // Position 1 proves that the new keys were put in front of the old columns, and position 4 is
  // codFornecedor, behind idPessoa and idProduto. Its expected line ends in two spaces: COLUMN_KEY
  // and EXTRA are empty strings there, and CONCAT_WS drops NULLs but still writes the separator
  // for an empty string.
  EXPECT_EQ(Linhas("SELECT CONCAT_WS(' ', TABLE_NAME, COLUMN_NAME, COLUMN_TYPE, COLUMN_KEY, EXTRA) FROM "
                   "information_schema.COLUMNS WHERE TABLE_SCHEMA = '" + schema_ + "' AND ((TABLE_NAME = 'precos' "
                   "AND ORDINAL_POSITION = 1) OR (TABLE_NAME = 'fornecedor_produtos' AND ORDINAL_POSITION IN (1, 4))) "
                   "ORDER BY TABLE_NAME, ORDINAL_POSITION"),
            (QStringList{"fornecedor_produtos idFornecedorProduto bigint(20) unsigned PRI auto_increment",
                         "fornecedor_produtos codFornecedor varchar(60)  ",
                         "precos idPreco bigint(20) unsigned PRI auto_increment"}));
  // The product kept its row, got the columns it lacked and, from the build, its stock row.
  EXPECT_EQ(Linhas("SELECT CONCAT_WS('|', p.idProduto, p.un, p.tpManufatura, e.estoque) FROM produtos p "
                   "JOIN produtos_estoque e USING (idProduto)"),
            QStringList{"7|UN|T|0.000"});
}

}  // namespace
