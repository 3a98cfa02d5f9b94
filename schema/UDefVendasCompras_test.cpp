/*
 * Builds the sales and purchase tables on a database server and checks what the server's catalogue
 * then says about them. One test starts from nothing: it creates the tables from the definitions,
 * compares columns and foreign keys with the lists written out here, and builds a second time. The
 * other creates older tables by hand, fills them with a few rows, runs the same build over them
 * and checks that rows, keys and column types have reached the present shape. Both take their
 * definitions from TabelasVendasCompras, so a changed column or key has to be changed in the
 * expectations too.
 */
#include "schema/UDefVendasCompras.h"

#include "schema/TabelasTeste.h"
#include "schema/UDefEmpresaPessoas.h"

#include <gtest/gtest.h>

using schemateste::Coluna;
using tabelasteste::TabelaEsperada;
using tabelasteste::Texto;

namespace {

// The columns of every table, as the catalogue must report them after a build.
const std::vector<TabelaEsperada> kTabelasVendasCompras = {
    {"vendas",
     {
         {"idVenda", "bigint(20) unsigned auto_increment", "NO", "", "PRI"},
         {"idCliente", "int(10) unsigned", "YES", "", "MUL"},
         {"tipo", "varchar(3)", "YES", "'NOR'", "",
          "NOR=Normal ABS=Abastecimento ESP=Venda em Espera PET=Serviçoes Pet Shop"},
         {"razaoSocial", "varchar(45)", "YES", "", ""},
         {"cpfCnpj", "varchar(18)", "YES", "", ""},
         {"idVendedor", "int(10) unsigned", "YES", "", "MUL"},
         {"idPlanoVenda", "int(10) unsigned", "YES", "", "MUL"},
         {"status", "varchar(1)", "YES", "'A'", "MUL", "A: Aberta, R: Reservado, C: Cancelada, F: Finalizada"},
         {"dtVenda", "date", "YES", "", "MUL"},
         {"hrVenda", "time", "YES", "", ""},
         {"comissao", "decimal(8,2) unsigned", "YES", "0.00", ""},
         {"custoVenda", "decimal(9,3) unsigned", "YES", "0.000", ""},
         {"subtotal", "decimal(9,3) unsigned", "YES", "0.000", ""},
         {"pDesconto", "decimal(5,3) unsigned", "YES", "0.000", ""},
         {"pAcrescimo", "decimal(6,3) unsigned", "YES", "0.000", ""},
         {"vDesconto", "decimal(9,3) unsigned", "YES", "0.000", ""},
         {"vAcrescimo", "decimal(9,3) unsigned", "YES", "0.000", ""},
         {"tipoFrete", "int(11)", "YES", "1", "", "0:FOB, 1:CIF"},
         {"frete", "decimal(9,3) unsigned", "YES", "0.000", ""},
         {"entrada", "varchar(1)", "YES", "'N'", ""},
         {"vEntrada", "decimal(9,3) unsigned", "YES", "0.000", ""},
         {"pJuros", "decimal(5,2) unsigned", "YES", "0.00", ""},
         {"vJuros", "decimal(9,3) unsigned", "YES", "0.000", ""},
         {"qtdeParcelas", "int(10) unsigned", "YES", "", ""},
         {"vParcela", "decimal(9,3) unsigned", "YES", "0.000", ""},
         {"vTotal", "decimal(10,3) unsigned", "YES", "0.000", ""},
         {"pesoLiquido", "decimal(9,4)", "YES", "", ""},
         {"pesoBruto", "decimal(9,4)", "YES", "", ""},
         {"intervalo", "varchar(100)", "YES", "", ""},
         {"obs", "text", "YES", "", ""},
         {"idOrdemServico", "bigint(20) unsigned", "YES", "", ""},
         {"placaVeiculo", "varchar(8)", "YES", "", ""},
         {"chassiVeiculo", "varchar(17)", "YES", "", ""},
         {"idPessoaRT", "int(10) unsigned", "YES", "", ""},
         {"nomeRT", "varchar(45)", "YES", "", ""},
         {"pRT", "decimal(5,2) unsigned", "YES", "", ""},
         {"vRT", "decimal(9,3) unsigned", "YES", "", ""},
         {"idBico", "int(10) unsigned", "YES", "", "", "O bico que abasteceu (venda de combustível)"},
         {"encerranteInicial", "decimal(15,3) unsigned", "YES", "", "", "Encerrante do bico antes do abastecimento"},
         {"encerranteFinal", "decimal(15,3) unsigned", "YES", "", "", "Encerrante do bico depois do abastecimento"},
         {"versao", "bigint(20)", "YES", "0", "", "Marca da última gravação: muda a cada gravação da venda"},
         {"estacao", "varchar(50)", "YES", "", "", "Estação da última gravação da venda"},
         {"idQmc", "int(10) unsigned", "YES", "", "", "A mesa, conta, quarto ou entrega (qmc) da venda do restaurante"},
     }},
    {"itens_vendas",
     {
         {"idVendaItem", "bigint(20) unsigned auto_increment", "NO", "", "PRI"},
         {"idVenda", "bigint(20) unsigned", "NO", "", "MUL"},
         {"idItem", "int(4) unsigned", "NO", "", ""},
         {"idEstoque", "int(10) unsigned", "YES", "", ""},
         {"idTabelaPreco", "int(10) unsigned", "YES", "", ""},
         {"dtInclusao", "date", "YES", "", ""},
         {"idProduto", "bigint(20) unsigned", "NO", "", "MUL"},
         {"nome", "varchar(50)", "YES", "", ""},
         {"un", "varchar(3)", "YES", "'UN'", ""},
         {"tipo", "varchar(1)", "YES", "", ""},
         {"qtde", "decimal(9,3) unsigned", "YES", "0.000", ""},
         {"custoUn", "decimal(9,3) unsigned", "YES", "0.000", ""},
         {"valUn", "decimal(9,3) unsigned", "YES", "0.000", ""},
         {"pesoLiquido", "decimal(9,4)", "YES", "", ""},
         {"pesoBruto", "decimal(9,4)", "YES", "", ""},
         {"pAcrescimo", "decimal(6,3) unsigned", "YES", "0.000", ""},
         {"vAcrescimo", "decimal(9,3) unsigned", "YES", "0.000", ""},
         {"vAquisicao", "decimal(9,3) unsigned", "YES", "0.000", ""},
         {"pDesconto", "decimal(5,3) unsigned", "YES", "0.000", ""},
         {"vDesconto", "decimal(9,3) unsigned", "YES", "0.000", ""},
         {"vComissao3", "decimal(9,3) unsigned", "YES", "0.000", "", "Valor pago a outras pessoas por indicação"},
         {"vSubTotal", "decimal(10,3) unsigned", "YES", "0.000", ""},
         {"vTotal", "decimal(10,3) unsigned", "YES", "0.000", ""},
         {"cstICMS", "varchar(3)", "YES", "", "", "CST ou CSOSN"},
         {"pICMS", "decimal(5,2) unsigned", "YES", "0.00", "", "Aliquota do ICMS"},
         {"obs", "text", "YES", "", ""},
         {"pComissaoGrupoProdutos", "decimal(5,2) unsigned", "YES", "0.00", "", "percentual do grupo de produtos"},
         {"pComissaoTabelaPreco", "decimal(5,2) unsigned", "YES", "0.00", "", "percentual da tabela de preco"},
         {"idVendedor", "int(10) unsigned", "YES", "", ""},
         {"pComissaoVendedor", "decimal(6,3) unsigned", "YES", "0.000", "", "percentual pago ao garçom \"10%\""},
         {"qtdeM2", "decimal(9,3) unsigned", "YES", "0.000", "", "Quantidade da Peça"},
         {"alturaM2", "decimal(9,3) unsigned", "YES", "0.000", "", "Altura da Peça"},
         {"larguraM2", "decimal(9,3) unsigned", "YES", "0.000", "", "Largura da Peça"},
         {"cancelado", "varchar(1)", "YES", "'N'", "", "N: Nao; S: Sim"},
         {"idVendaOrigem", "bigint(20) unsigned", "YES", "0", "",
          "A venda de onde o item foi transferido (mesa ou conta do restaurante); 0: não transferido"},
         {"transferido", "varchar(1)", "YES", "'N'", "", "S: transferido para outra venda; N: Nao"},
     }},
    {"plano_vendas",
     {
         {"idPlanoVenda", "int(10) unsigned auto_increment", "NO", "", "PRI"},
         {"nome", "varchar(50)", "NO", "", ""},
         {"ativo", "varchar(1)", "YES", "'N'", ""},
         {"entradaMin", "decimal(5,2) unsigned", "YES", "0.00", ""},
         {"descontoMax", "decimal(5,2) unsigned", "YES", "0.00", ""},
         {"acrescimoMax", "decimal(5,2) unsigned", "YES", "0.00", ""},
         {"juros", "decimal(5,2) unsigned", "YES", "0.00", ""},
         {"comissao", "decimal(5,2) unsigned", "YES", "0.00", ""},
         {"intervalo", "varchar(100)", "YES", "", ""},
         {"codTipoPgEnt", "varchar(2)", "NO", "", "MUL"},
         {"codTipoPgPar", "varchar(2)", "NO", "", "MUL"},
         {"baixarEntrada", "varchar(1)", "YES", "'N'", "", "N: Nao; S: Sim"},
     }},
    {"comissoes",
     {
         {"idComissao", "bigint(20) unsigned auto_increment", "NO", "", "PRI"},
         {"idVendedor", "int(10) unsigned", "NO", "", ""},
         {"idConta", "bigint(20) unsigned", "YES", "", "MUL"},
         {"dtBase", "date", "YES", "", ""},
         {"dtFechamento", "date", "YES", "", ""},
         {"tipo", "varchar(1)", "YES", "", "", "C: credito; D: debito"},
         {"status", "varchar(1)", "YES", "'A'", "", "A: Aberta, C: Cancelada, G: Gerada"},
         {"vValor", "decimal(10,3) unsigned", "YES", "0.000", ""},
         {"historico", "varchar(100)", "YES", "'0'", ""},
     }},
    {"entrega",
     {
         {"idEntrega", "int(10) unsigned auto_increment", "NO", "", "PRI"},
         {"idVenda", "bigint(20) unsigned", "NO", "", ""},
         {"situacao", "varchar(1)", "YES", "'A'", "", "A: Aguardando; S: Saiu p/ entrega; E: Entregue R: Recusa"},
         {"geracao", "timestamp on update current_timestamp()", "YES", "current_timestamp()", ""},
         {"dtSaida", "date", "YES", "", ""},
         {"hrSaida", "time", "YES", "", ""},
         {"idRespEntrega", "int(10) unsigned", "YES", "", ""},
         {"dtEntrega", "date", "YES", "", ""},
         {"hrEntrega", "time", "YES", "", ""},
         {"respRecebimento", "varchar(50)", "YES", "", ""},
         {"qtdeVolumes", "int(11)", "YES", "", ""},
         {"motivoRecusa", "varchar(100)", "YES", "", ""},
     }},
    {"entrega_itens",
     {
         {"idEntregaItem", "int(10) unsigned auto_increment", "NO", "", "PRI"},
         {"idEntrega", "int(10) unsigned", "NO", "", "MUL"},
         {"idItem", "int(4) unsigned", "NO", "", ""},
         {"idProduto", "bigint(20) unsigned", "NO", "", ""},
         {"nome", "varchar(50)", "YES", "", ""},
         {"un", "varchar(3)", "YES", "'UN'", ""},
         {"qtde", "decimal(9,3) unsigned", "YES", "0.000", ""},
         {"qtdeDevolvida", "decimal(9,3) unsigned", "YES", "0.000", ""},
     }},
    {"compras",
     {
         {"idCompra", "bigint(20) unsigned auto_increment", "NO", "", "PRI"},
         {"idPessoa", "int(10) unsigned", "YES", "", "MUL"},
         {"status", "varchar(1)", "YES", "'A'", ""},
         {"dtEmissao", "date", "NO", "", ""},
         {"hrEmissao", "time", "YES", "", ""},
         {"praso", "int(10) unsigned", "YES", "", ""},
         {"codTipoPgEnt", "varchar(2)", "YES", "", ""},
         {"codTipoPgPar", "varchar(2)", "YES", "", ""},
         {"entrada", "varchar(1)", "YES", "'N'", ""},
         {"vEntrada", "decimal(9,3) unsigned", "YES", "0.000", ""},
         {"qtdeParcelas", "int(10) unsigned", "YES", "", ""},
         {"vParcela", "decimal(9,3) unsigned", "YES", "0.000", ""},
         {"intervalo", "varchar(100)", "YES", "", ""},
         {"vTotal", "decimal(10,2)", "YES", "0.00", ""},
         {"obs", "text", "YES", "", ""},
         {"idMovimentacao", "bigint(20) unsigned", "YES", "", "MUL", "a entrada que recebeu o pedido"},
     }},
    {"itens_compras",
     {
         {"idCompraItem", "bigint(20) unsigned auto_increment", "NO", "", "PRI"},
         {"idCompra", "bigint(20) unsigned", "NO", "", "MUL"},
         {"idItem", "int(4) unsigned", "NO", "", ""},
         {"idProduto", "bigint(20) unsigned", "NO", "", "MUL"},
         {"qtde", "decimal(9,3) unsigned", "YES", "0.000", ""},
         {"valUn", "decimal(9,3) unsigned", "YES", "0.000", ""},
         {"valFrete", "decimal(9,3) unsigned", "YES", "0.000", ""},
         {"subTotal", "decimal(10,3) unsigned", "YES", "0.000", ""},
     }},
    {"solicitacao",
     {
         {"idSolicitacao", "bigint(20) unsigned auto_increment", "NO", "", "PRI"},
         {"status", "varchar(1)", "YES", "'0'", "",
          "0: Montando / 1: Aguardando / 2: Negada / 3: Autorizada / 4: Cancelada"},
         {"dtEmissao", "date", "YES", "", ""},
         {"hrEmissao", "time", "YES", "", ""},
         {"dtResposta", "date", "YES", "", ""},
         {"hrResposta", "time", "YES", "", ""},
         {"idSolicitante", "int(11)", "YES", "", "", "Destinatario/Remetente"},
         {"nomeSolicitante", "varchar(50)", "YES", "", ""},
         {"motivoSolicitacao", "varchar(50)", "YES", "", ""},
         {"motivoCancelamento", "varchar(50)", "YES", "", ""},
         {"obs", "text", "YES", "", ""},
         {"idOperador", "int(11)", "YES", "", ""},
     }},
    {"solicitacao_itens",
     {
         {"idSolicitacaoItem", "bigint(20) unsigned auto_increment", "NO", "", "PRI"},
         {"idSolicitacao", "bigint(20) unsigned", "NO", "", "MUL"},
         {"idItem", "int(4) unsigned", "NO", "", ""},
         {"tipo", "varchar(1)", "YES", "", ""},
         {"idProduto", "bigint(20) unsigned", "NO", "", "MUL"},
         {"qtde", "decimal(9,3) unsigned", "YES", "0.000", ""},
         {"cancelado", "varchar(1)", "YES", "'N'", "", "N: Não, S: Sim"},
     }},
};

// These tables with the people tables they reference and stand-ins for the
// products and the payment types.
tabelasteste::Registro TabelasVendasCompras() {
  // The number beside a table grows along the foreign keys: in each key expected below, the table
  // referred to has a lower number than the one that refers to it. For example tipo_pg is 0,
  // plano_vendas 2, vendas 3 and itens_vendas 4. Keep to this when adding a table with a key.
  tabelasteste::Registro r;
  r.emplace_back(TabelaCidades(), 1);
  r.emplace_back(TabelaComissoes(), 6);
  r.emplace_back(TabelaCompras(), 3);
  r.emplace_back(TabelaEntrega(), 4);
  r.emplace_back(TabelaEntregaItens(), 5);
  r.emplace_back(TabelaItensCompras(), 4);
  r.emplace_back(TabelaItensVendas(), 4);
  r.emplace_back(TabelaPessoas(), 2);
  r.emplace_back(TabelaPlanoVendas(), 2);
  r.emplace_back(tabelasteste::Substituta("produtos", "idProduto", tpBigInt, 0, false), 0);
  r.emplace_back(TabelaSolicitacao(), 3);
  r.emplace_back(TabelaSolicitacaoItens(), 4);
  // The target of both payment type keys of plano_vendas, with the same two-character text code as
  // codTipoPgEnt and codTipoPgPar.
  r.emplace_back(tabelasteste::Substituta("tipo_pg", "codTipoPg", tpString, 2, true), 0);
  r.emplace_back(TabelaVendas(), 3);
  return r;
}

// Adds nothing to GrupoTest; a class of its own gives these tests their suite name and lets them
// be instantiated apart from other groups.
class VendasCompras : public tabelasteste::GrupoTest {};

// The tables on an empty server, with replication off and on; a second build
// with the same definitions leaves the database as it was.
TEST_P(VendasCompras, CriaAsTabelasComoDescritasESegundaConstrucaoNaoMudaNada) {
  // A line reads: table, constraint, column, the table and column it points to, and the two
  // actions in the order the definition gives them. The lines are sorted by table and constraint,
  // not by place in the definition: FK_itensVendas_produtos comes before FK_itensVendas_vendas.
  // The key of pessoas is listed because the people tables are built along with the others, while
  // entrega and comissoes have no line since they define no keys.
  QStringList chaves{
      "compras.FK_compras_fornecedores (idPessoa) -> pessoas (idPessoa) CASCADE/NO ACTION",
      "entrega_itens.FK_entregaItens_entrega (idEntrega) -> entrega (idEntrega) CASCADE/CASCADE",
      "itens_compras.FK_itensCompras_compras (idCompra) -> compras (idCompra) CASCADE/CASCADE",
      "itens_compras.FK_itensCompras_produtos (idProduto) -> produtos (idProduto) CASCADE/NO ACTION",
      "itens_vendas.FK_itensVendas_produtos (idProduto) -> produtos (idProduto) CASCADE/NO ACTION",
      "itens_vendas.FK_itensVendas_vendas (idVenda) -> vendas (idVenda) CASCADE/CASCADE",
      "pessoas.fk_Clientes_Cidades1 (codCidade) -> cidades (codCidade) CASCADE/NO ACTION",
      "plano_vendas.FK_PlanoVendas_tipoPg_1 (codTipoPgEnt) -> tipo_pg (codTipoPg) CASCADE/NO ACTION",
      "plano_vendas.FK_PlanoVendas_tipoPg_2 (codTipoPgPar) -> tipo_pg (codTipoPg) CASCADE/NO ACTION",
      "solicitacao_itens.FK_itensSolicitacao_produtos (idProduto) -> produtos (idProduto) CASCADE/NO ACTION",
      "solicitacao_itens.FK_itensSolicitacao_solicitacao (idSolicitacao) -> solicitacao (idSolicitacao) "
      "CASCADE/CASCADE",
      "vendas.FK_vendas_pessoas_1 (idCliente) -> pessoas (idPessoa) CASCADE/NO ACTION",
      "vendas.FK_vendas_pessoas_2 (idVendedor) -> pessoas (idPessoa) CASCADE/NO ACTION",
      "vendas.FK_vendas_planoVendas (idPlanoVenda) -> plano_vendas (idPlanoVenda) CASCADE/NO ACTION",
  };
  // A fatal failure inside a helper leaves just that helper, so the macro is needed to end the
  // test here; without it the second build would go on over tables already known to be wrong. The
  // function itself is passed and not its result, so the helper can call it for a fresh set of
  // definitions.
  ASSERT_NO_FATAL_FAILURE(ConstruirEConferir(TabelasVendasCompras, kTabelasVendasCompras, chaves));

  // This time the tables are already in their final shape, so the queries of the extras read a
  // precision of 6, MUL and auto_increment, and their ALTER statements have nothing to do.
  SegundaConstrucaoNaoMudaNada(TabelasVendasCompras);
}

// Bool() supplies false and true, so the test runs twice. The lambda turns the value into the last
// part of the test name, Desligada or Ligada, which may contain just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Replicacao, VendasCompras, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Ligada" : "Desligada"); });

// An older database whose item tables are keyed by parent and item number
// (with a log table hanging on the sales items), whose surcharge percentages
// are still DECIMAL(5,3) and whose requests have no automatic id.
class VendasAntigas : public testsupport::DatabaseTest {};

// Runs the extras for real. The schema made here has just the columns that the conversions and
// their keys need; the build has to add the remaining ones, and to create tables such as pessoas
// and plano_vendas that are absent, while keeping the rows already stored.
TEST_F(VendasAntigas, ItensGanhamChavePropriaEColunasAntigasSaoRedefinidas) {
  QSqlDatabase app = connection();
  // A second schema beside the fixture's own, so that the build meets nothing but the old tables
  // created below.
  const QString s = db().name() + "_old";
  // InnoDB is named outright because the foreign keys are the point of the test: an engine without
  // them, such as MyISAM, would accept the clauses and ignore them, and the conversions would then
  // fail to find the keys they drop.
  const QString fim = " ENGINE=InnoDB DEFAULT CHARSET=utf8";
  auto exec = [&](const QString& sql) { testsupport::Exec(app, sql); };
  exec("CREATE DATABASE `" + s + "`");
  // From here on the table names in the statements carry no schema, so they land in the one just
  // created.
  exec("USE `" + s + "`");
  exec("CREATE TABLE produtos (idProduto BIGINT UNSIGNED NOT NULL AUTO_INCREMENT, PRIMARY KEY (idProduto))" + fim);
  exec(
      "CREATE TABLE vendas (idVenda BIGINT UNSIGNED NOT NULL AUTO_INCREMENT, "
      "pAcrescimo DECIMAL(5,3) UNSIGNED DEFAULT '0.000', PRIMARY KEY (idVenda))" +
      fim);
  // The old shape of the sales lines: idVenda is part of the primary key, which is what makes
  // COLUMN_KEY read PRI and starts the rebuild. The foreign key must bear the name
  // FK_itensVendas_vendas, as the extra drops it by that name. The surcharge has the narrow type
  // that the other extra looks for.
  exec(
      "CREATE TABLE itens_vendas (idVenda BIGINT UNSIGNED NOT NULL, idItem INT(4) UNSIGNED NOT NULL, "
      "idProduto BIGINT UNSIGNED NOT NULL, pAcrescimo DECIMAL(5,3) UNSIGNED DEFAULT '0.000', "
      "PRIMARY KEY (idVenda, idItem), CONSTRAINT FK_itensVendas_vendas FOREIGN KEY (idVenda) "
      "REFERENCES vendas (idVenda) ON DELETE CASCADE ON UPDATE CASCADE)" +
      fim);
  // Refers to the two-column primary key of itens_vendas. While this key stands the server will
  // not let that primary key go, so the build succeeds only if the log's key is dropped first.
  // Constraint and index share one name, and the extra drops both.
  exec(
      "CREATE TABLE itens_vendas_log (idLog INT UNSIGNED NOT NULL AUTO_INCREMENT, idVenda BIGINT UNSIGNED NOT "
      "NULL, idItem INT(4) UNSIGNED NOT NULL, PRIMARY KEY (idLog), CONSTRAINT FK_itensVendasLog_itensVendas "
      "FOREIGN KEY FK_itensVendasLog_itensVendas (idVenda, idItem) REFERENCES itens_vendas (idVenda, idItem))" +
      fim);
  exec(
      "CREATE TABLE entrega (idEntrega INT UNSIGNED NOT NULL AUTO_INCREMENT, idVenda BIGINT UNSIGNED NOT NULL, "
      "PRIMARY KEY (idEntrega))" +
      fim);
  exec(
      "CREATE TABLE entrega_itens (idEntrega INT UNSIGNED NOT NULL, idItem INT(4) UNSIGNED NOT NULL, "
      "idProduto BIGINT UNSIGNED NOT NULL, PRIMARY KEY (idEntrega, idItem), CONSTRAINT FK_entregaItens_entrega "
      "FOREIGN KEY (idEntrega) REFERENCES entrega (idEntrega) ON DELETE CASCADE ON UPDATE CASCADE)" +
      fim);
  exec(
      "CREATE TABLE compras (idCompra BIGINT UNSIGNED NOT NULL AUTO_INCREMENT, dtEmissao DATE NOT NULL, "
      "PRIMARY KEY (idCompra))" +
      fim);
  exec(
      "CREATE TABLE itens_compras (idCompra BIGINT UNSIGNED NOT NULL, idItem INT(4) UNSIGNED NOT NULL, "
      "idProduto BIGINT UNSIGNED NOT NULL, PRIMARY KEY (idCompra, idItem), CONSTRAINT FK_itensCompras_compras "
      "FOREIGN KEY (idCompra) REFERENCES compras (idCompra) ON DELETE CASCADE ON UPDATE CASCADE)" +
      fim);
  // Already a primary key but without AUTO_INCREMENT, so the ALTER in TabelaSolicitacao has
  // something to add. It also explains why the row below is inserted with its id given as 7.
  exec("CREATE TABLE solicitacao (idSolicitacao BIGINT UNSIGNED NOT NULL, PRIMARY KEY (idSolicitacao))" + fim);
  exec(
      "CREATE TABLE solicitacao_itens (idSolicitacao BIGINT UNSIGNED NOT NULL, idItem INT(4) UNSIGNED NOT NULL, "
      "idProduto BIGINT UNSIGNED NOT NULL, PRIMARY KEY (idSolicitacao, idItem), CONSTRAINT "
      "FK_itensSolicitacao_solicitacao FOREIGN KEY (idSolicitacao) REFERENCES solicitacao (idSolicitacao) "
      "ON DELETE CASCADE ON UPDATE CASCADE)" +
      fim);
  exec("INSERT INTO produtos VALUES (1)");
  exec("INSERT INTO vendas VALUES (10, 1.5), (11, 0)");
  // Two lines in sale 10 and one in sale 11, so that idItem 1 occurs twice and the new ids have to
  // run on across sales. The 2.25 shows whether a surcharge survives the wider type.
  exec("INSERT INTO itens_vendas VALUES (10, 1, 1, 0), (10, 2, 1, 2.25), (11, 1, 1, 0)");
  // Points to an existing line, as the key demands, so the log's key is dropped from a table that
  // has a row in it.
  exec("INSERT INTO itens_vendas_log (idVenda, idItem) VALUES (10, 2)");
  exec("INSERT INTO entrega VALUES (3, 10)");
  exec("INSERT INTO entrega_itens VALUES (3, 1, 1), (3, 2, 1)");
  exec("INSERT INTO compras VALUES (5, '2020-01-02')");
  exec("INSERT INTO itens_compras VALUES (5, 1, 1), (5, 2, 1)");
  exec("INSERT INTO solicitacao VALUES (7)");
  exec("INSERT INTO solicitacao_itens VALUES (7, 1, 1)");
  // Takes the connection back to the fixture's schema. The build gets the old schema's name as an
  // argument and the queries below write it out, so neither depends on the current one.
  exec("USE `" + db().name() + "`");

  // Reports a statement the server refuses, if the build raises it as an exception, and ends the
  // test, since the checks below make sense only on converted tables. The definitions are the same
  // ones the first test uses, so the old tables have to arrive at the same shape as new ones.
  ASSERT_NO_THROW(tabelasteste::Construir(s, false, TabelasVendasCompras(), app));

  // Ends in a dot after the quoted schema, so a table name can be put directly behind it.
  const QString em = " FROM `" + s + "`.";
  // The new ids follow the order of the old key: (10, 1) becomes 1, (10, 2) becomes 2 and (11, 1)
  // becomes 3. With three decimals the surcharges read 0.000 and 2.250. CONCAT_WS leaves nulls
  // out, so an empty column would shorten the text and fail the comparison.
  EXPECT_EQ(Texto(Coluna(app, "SELECT CONCAT_WS('|', idVendaItem, idVenda, idItem, pAcrescimo)" + em +
                                  "itens_vendas ORDER BY idVendaItem")),
            Texto(QStringList{"1|10|1|0.000", "2|10|2|2.250", "3|11|1|0.000"}));
  // Delivery 3 keeps its two lines under their old item numbers; the leading 1 and 2 are the ids
  // the rebuild handed out.
  EXPECT_EQ(Texto(Coluna(app, "SELECT CONCAT_WS('|', idEntregaItem, idEntrega, idItem)" + em + "entrega_itens")),
            Texto(QStringList{"1|3|1", "2|3|2"}));
  EXPECT_EQ(Texto(Coluna(app, "SELECT CONCAT_WS('|', idCompraItem, idCompra, idItem)" + em + "itens_compras")),
            Texto(QStringList{"1|5|1", "2|5|2"}));
  EXPECT_EQ(
      Texto(Coluna(app, "SELECT CONCAT_WS('|', idSolicitacaoItem, idSolicitacao, idItem)" + em + "solicitacao_itens")),
      Texto(QStringList{"1|7|1"}));
  // Lists the columns of each primary key in their order within the index. A table left
  // unconverted would show two names, such as itens_vendas:idVenda,idItem; the new shape shows the
  // single id.
  EXPECT_EQ(Texto(Coluna(app,
                         "SELECT CONCAT(TABLE_NAME, ':', GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX)) FROM "
                         "information_schema.STATISTICS WHERE TABLE_SCHEMA = '" +
                             s +
                             "' AND INDEX_NAME = 'PRIMARY' AND TABLE_NAME IN ('itens_vendas', 'entrega_itens', "
                             "'itens_compras', 'solicitacao_itens') GROUP BY TABLE_NAME ORDER BY TABLE_NAME")),
            Texto(QStringList{"entrega_itens:idEntregaItem", "itens_compras:idCompraItem", "itens_vendas:idVendaItem",
                              "solicitacao_itens:idSolicitacaoItem"}));
  // IFNULL is needed because CONCAT_WS skips a null together with its separator: idSolicitacao has
  // no default, and the empty text in its place gives the two bars before auto_increment. The
  // closing bar on the surcharge lines is their empty EXTRA. Sorting by the joined text puts the
  // tables in alphabetical order.
  EXPECT_EQ(Texto(Coluna(
                app,
                "SELECT CONCAT_WS('|', TABLE_NAME, COLUMN_NAME, COLUMN_TYPE, IFNULL(COLUMN_DEFAULT, ''), EXTRA) FROM "
                "information_schema.COLUMNS WHERE TABLE_SCHEMA = '" +
                    s +
                    "' AND COLUMN_NAME IN ('pAcrescimo', 'idSolicitacao') AND TABLE_NAME IN ('vendas', "
                    "'itens_vendas', 'solicitacao') ORDER BY 1")),
            Texto(QStringList{"itens_vendas|pAcrescimo|decimal(6,3) unsigned|0.000|",
                              "solicitacao|idSolicitacao|bigint(20) unsigned||auto_increment",
                              "vendas|pAcrescimo|decimal(6,3) unsigned|0.000|"}));
  const QStringList chaves = tabelasteste::ChavesNoBanco(app, s);
  // The rebuild drops each of these keys and the build has to put it back: no match would mean it
  // is lost, two that it was added twice. The space and bracket appended to the name end it, so a
  // longer constraint name that begins the same way is not counted.
  for (const char* k : {"entrega_itens.FK_entregaItens_entrega", "itens_compras.FK_itensCompras_compras",
                        "itens_vendas.FK_itensVendas_vendas", "solicitacao_itens.FK_itensSolicitacao_solicitacao"})
    EXPECT_EQ(chaves.filter(QString(k) + " (").size(), 1) << k;
  // The log's key is gone for good: its target, the old two-column primary key, no longer exists,
  // and the log table is not among the definitions built here. The dot keeps the filter to keys
  // that belong to that table.
  EXPECT_TRUE(chaves.filter("itens_vendas_log.").isEmpty()) << chaves.join("\n").toStdString();
  // The test created this schema under its own name, so it removes it itself at the end.
  testsupport::Exec(app, "DROP DATABASE `" + s + "`");
}

}  // namespace
