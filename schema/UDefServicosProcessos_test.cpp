/*
 * Checks that the schema builder makes the service and process tables as described, and that it
 * upgrades an older layout without losing rows. Two tables of expected values, one for columns and
 * one for foreign keys, are compared with what the server's catalogue reports after a build. The
 * same table list feeds both tests: one starts from an empty server, the other from a hand-written
 * database with composite primary keys. Each test then builds a second time and expects no
 * difference, so a definition change has to be matched in the expected values here.
 */
#include "schema/UDefServicosProcessos.h"

#include <gtest/gtest.h>

#include "schema/TabelasTeste.h"

using schemateste::Coluna;
using tabelasteste::TabelaEsperada;
using tabelasteste::Texto;

namespace {

// The columns of every table, as the catalogue must report them after a build.
const std::vector<TabelaEsperada> kTabelasServicosProcessos = {
    {"servicos",
     {
         {"idServico", "int(10) unsigned auto_increment", "NO", "", "PRI"},
         {"idVenda", "bigint(20)", "YES", "", ""},
         {"idPessoa", "int(11)", "YES", "", ""},
         {"bairro", "varchar(30)", "YES", "", ""},
         {"logradouro", "varchar(40)", "YES", "", ""},
         {"numero", "varchar(5)", "YES", "", ""},
         {"codcidade", "varchar(7)", "YES", "", ""},
         {"modoServ", "varchar(1)", "YES", "'S'", "", "E: Entrada / S: Saida"},
         {"dtEmissao", "date", "YES", "", ""},
         {"dtPrestacao", "date", "YES", "", ""},
         {"especie", "varchar(2)", "YES", "", ""},
         {"serie", "varchar(6)", "YES", "", ""},
         {"chaveNFe", "varchar(44)", "YES", "", ""},
         {"fContinuo", "varchar(1)", "YES", "'N'", ""},
         {"statusRps", "varchar(1)", "YES", "'A'", "", "A: Aguardando; E: Enviado; R: Recebido"},
         {"cancelado", "varchar(1)", "YES", "'N'", ""},
         {"motivoCancelamento", "varchar(50)", "YES", "", ""},
         {"vTotal", "decimal(10,2) unsigned", "YES", "0.00", ""},
         {"codServio", "varchar(2)", "YES", "", "",
          "Utilizado para estabelecimentos do município de Maceió estado de Alagoas"},
         {"vRecTribCofins", "decimal(10,2) unsigned", "YES", "0.00", ""},
         {"vRecTribPis", "decimal(10,2) unsigned", "YES", "0.00", ""},
         {"vRecTribCsl", "decimal(10,2) unsigned", "YES", "0.00", ""},
         {"vRecTribIrpj", "decimal(10,2) unsigned", "YES", "0.00", ""},
         {"vCofinsRetFonte", "decimal(10,2) unsigned", "YES", "0.00", ""},
         {"vPisRetFonte", "decimal(10,2) unsigned", "YES", "0.00", ""},
         {"vCslRetFonte", "decimal(10,2) unsigned", "YES", "0.00", ""},
         {"vIrpjRetFonte", "decimal(10,2) unsigned", "YES", "0.00", ""},
         {"vInssRetFonte", "decimal(10,2) unsigned", "YES", "0.00", ""},
         {"vIrrfRetFonte", "decimal(10,2) unsigned", "YES", "0.00", ""},
         {"AMIDF", "varchar(10)", "YES", "", ""},
         {"obs", "text", "YES", "", ""},
         {"vSus", "decimal(10,2) unsigned", "YES", "0.00", ""},
         {"issRetido", "varchar(9)", "YES", "'N'", ""},
     }},
    {"servicos_itens",
     {
         {"idServicoItem", "int(10) unsigned auto_increment", "NO", "", "PRI"},
         {"idServico", "int(10) unsigned", "NO", "", "MUL"},
         {"idItem", "int(10) unsigned", "NO", "", ""},
         {"cancelado", "varchar(1)", "YES", "'N'", ""},
         {"motivoCancelamento", "varchar(50)", "YES", "", ""},
         {"idProduto", "bigint(20) unsigned", "NO", "", "MUL"},
         {"valUn", "decimal(9,3) unsigned", "YES", "0.000", ""},
         {"qtde", "decimal(10,3) unsigned", "YES", "0.000", ""},
         {"vSubTotal", "decimal(9,2) unsigned", "YES", "0.00", ""},
         {"codigoISS", "varchar(6)", "YES", "", ""},
         {"atividade", "varchar(9)", "YES", "", ""},
         {"bcISS", "decimal(9,2) unsigned", "YES", "0.00", ""},
         {"aliquotaISS", "decimal(5,2) unsigned", "YES", "0.00", ""},
         {"vISS", "decimal(9,2) unsigned", "YES", "0.00", ""},
         {"cstPIS", "varchar(2)", "YES", "", ""},
         {"bcPIS", "decimal(9,2) unsigned", "YES", "0.00", "", "base de calculo do PIS"},
         {"pPIS", "decimal(5,2) unsigned", "YES", "0.00", "", "Aliquota do PIS"},
         {"vPIS", "decimal(9,2) unsigned", "YES", "0.00", ""},
         {"cstCOFINS", "varchar(2)", "YES", "", ""},
         {"bcCOFINS", "decimal(9,2) unsigned", "YES", "0.00", "", "base de calculo do COFINS"},
         {"pCOFINS", "decimal(5,2) unsigned", "YES", "0.00", "", "Aliquota do COFINS"},
         {"vCOFINS", "decimal(9,2) unsigned", "YES", "0.00", ""},
         {"obs", "text", "YES", "", ""},
         {"vIRRF", "decimal(9,2) unsigned", "YES", "0.00", ""},
         {"vINSS", "decimal(9,2) unsigned", "YES", "0.00", ""},
         {"vCSLL", "decimal(9,2) unsigned", "YES", "0.00", ""},
         {"numRps", "int(10) unsigned", "YES", "", ""},
         {"codVerRps", "varchar(8)", "YES", "", ""},
         {"numNfse", "int(10) unsigned", "YES", "", ""},
         {"codVerNfse", "varchar(8)", "YES", "", ""},
         {"deducoes", "decimal(9,2) unsigned", "YES", "0.00", ""},
         {"descCondicional", "decimal(9,2) unsigned", "YES", "0.00", ""},
         {"descIncondicional", "decimal(9,2) unsigned", "YES", "0.00", ""},
         {"retencoesFederais", "decimal(9,2) unsigned", "YES", "0.00", ""},
         {"outrasRetencoes", "decimal(9,2) unsigned", "YES", "0.00", ""},
         {"vTotal", "decimal(9,2) unsigned", "YES", "0.00", ""},
     }},
    {"rps",
     {
         {"numero", "int(10) unsigned", "NO", "", "PRI"},
         {"codVer", "varchar(8)", "NO", "", ""},
         {"disponivel", "varchar(1)", "YES", "'S'", "", "Indica se o PRS já foi utilizado"},
     }},
    {"cps",
     {
         {"codServico", "varchar(4)", "NO", "", "PRI"},
         {"descricao", "varchar(500)", "NO", "", ""},
     }},
    {"processos",
     {
         {"idProcesso", "bigint(20) unsigned auto_increment", "NO", "", "PRI"},
         {"idCriador", "int(10) unsigned", "YES", "", "MUL"},
         {"idCliente", "int(10) unsigned", "YES", "", ""},
         {"idProprietario", "int(10) unsigned", "YES", "", "MUL"},
         {"descricao", "varchar(100)", "YES", "", ""},
     }},
    {"processos_base",
     {
         {"idProcessoBase", "int(10) unsigned auto_increment", "NO", "", "PRI"},
         {"descricao", "text", "NO", "", ""},
         {"praso", "int(11)", "NO", "1", ""},
     }},
    {"processos_historico",
     {
         {"idProcessoHistorico", "bigint(20) unsigned auto_increment", "NO", "", "PRI"},
         {"idProcesso", "bigint(20) unsigned", "NO", "", "MUL"},
         {"idOperador", "int(10) unsigned", "NO", "", "MUL"},
         {"dtHrRegistro", "timestamp on update current_timestamp()", "YES", "current_timestamp()", ""},
         {"status", "int(11)", "YES", "", "",
          "1: Criacao; 2: Conferencia1; 3: Conferencia2; 4: NaCentral; 5: SaiuParaEntrega; 6: Entregue; "
          "7: Recusado; 8: Fechado; 9: NaoEncontrado;"},
         {"descricao", "text", "YES", "", ""},
     }},
    {"processos_itens",
     {
         {"idProcessoItem", "bigint(20) unsigned auto_increment", "NO", "", "PRI"},
         {"idProcesso", "bigint(20) unsigned", "NO", "", "MUL"},
         {"idItem", "int(10) unsigned", "NO", "", ""},
         {"idProcessoBase", "int(10) unsigned", "YES", "", ""},
         {"descricao", "text", "YES", "", ""},
         {"praso", "int(11)", "NO", "1", ""},
         {"conclusao", "datetime", "YES", "", ""},
     }},
    {"arquivos",
     {
         {"idArquivo", "bigint(20) unsigned auto_increment", "NO", "", "PRI"},
         {"idProcessoHistorico", "bigint(20) unsigned", "YES", "", "MUL"},
         {"nome", "varchar(50)", "YES", "", ""},
         {"conteudo", "longblob", "YES", "", ""},
     }},
};

// These tables with stand-ins for the products and the operators.
tabelasteste::Registro TabelasServicosProcessos() {
  // A call makes new definitions, because the table factories hand out owned objects that go to
  // one build. That is why the first test passes this function itself and the second calls it
  // again for its second build. The number beside each of the group's nine tables is the one
  // kTabelas in UDefTarvECF.cpp registers it with, and a change there belongs here too.
  tabelasteste::Registro r;
  r.emplace_back(tabelasteste::Substituta("acesso_operadores", "idOperador", tpInteger, 0, false), 0);
  // Parent of servicos_itens.idProduto, which is bigint(20) unsigned, hence the larger type here
  // than for the operators.
  r.emplace_back(tabelasteste::Substituta("produtos", "idProduto", tpBigInt, 0, false), 0);
  // The group's tables follow in name order, so arquivos comes before processos_historico, which
  // it references: this order alone does not put parents first. Its 0 means no replication
  // triggers, not a place ahead of its parent, which has 4.
  r.emplace_back(TabelaArquivos(), 0);
  r.emplace_back(TabelaCps(), 1);
  r.emplace_back(TabelaProcessos(), 3);
  r.emplace_back(TabelaProcessosBase(), 1);
  r.emplace_back(TabelaProcessosHistorico(), 4);
  r.emplace_back(TabelaProcessosItens(), 4);
  r.emplace_back(TabelaRps(), 1);
  r.emplace_back(TabelaServicos(), 3);
  // One above servicos, which has 3, just as processos_historico and processos_itens are one above
  // processos.
  r.emplace_back(TabelaServicosItens(), 4);
  return r;
}

// Each text reads table.constraint (column) -> parent (column), then the update rule and the
// delete rule, in that order. For example, FK_servicosItens_produtos is declared ON DELETE NO
// ACTION ON UPDATE CASCADE in the old database below and appears here as CASCADE/NO ACTION. The
// lambda runs once, when the constant is initialised, so the list can be sorted and still be
// const.
const QStringList kChavesServicosProcessos = [] {
  QStringList chaves{
      "arquivos.fk_arquivo_processosHistorico (idProcessoHistorico) -> processos_historico (idProcessoHistorico) "
      "CASCADE/CASCADE",
      "processos.fk1_processos_operadores (idCriador) -> acesso_operadores (idOperador) CASCADE/NO ACTION",
      "processos.fk2_processos_operadores (idProprietario) -> acesso_operadores (idOperador) CASCADE/NO ACTION",
      "processos_historico.fk_processosHistorico_operadores (idOperador) -> acesso_operadores (idOperador) "
      "CASCADE/NO ACTION",
      "processos_historico.fk_processosHistorico_processos (idProcesso) -> processos (idProcesso) CASCADE/CASCADE",
      "processos_itens.fk1_processosItens_processos (idProcesso) -> processos (idProcesso) CASCADE/CASCADE",
      "servicos_itens.FK_servicosItens_produtos (idProduto) -> produtos (idProduto) CASCADE/NO ACTION",
      "servicos_itens.FK_servicosItens_servicos (idServico) -> servicos (idServico) CASCADE/CASCADE",
  };
  // Case-sensitive order by character code, so the literals above may be written in any order. A
  // dot sorts before an underscore, which puts the keys of processos ahead of those of
  // processos_historico.
  chaves.sort();
  return chaves;
}();

// Adds nothing to its base, but gives the tests a suite name of their own for the instantiation
// below. The parameter is a bool, the replication switch.
class ServicosProcessos : public tabelasteste::GrupoTest {};

// The tables on an empty server, with replication off and on; a second build
// with the same definitions leaves the database as it was.
TEST_P(ServicosProcessos, CriaAsTabelasComoDescritasESegundaConstrucaoNaoMudaNada) {
  // A fatal failure inside a helper only leaves that helper. The wrapper ends the test as well, so
  // the second build is not tried on a database that already failed the check.
  ASSERT_NO_FATAL_FAILURE(
      ConstruirEConferir(TabelasServicosProcessos, kTabelasServicosProcessos, kChavesServicosProcessos));

  // Relies on the database the check above has just built, so the two calls cannot change places.
  SegundaConstrucaoNaoMudaNada(TabelasServicosProcessos);
}

// Runs the suite with false and then true. The lambda turns the value into the last part of the
// test name, Desligada or Ligada, where GoogleTest would otherwise put an index.
INSTANTIATE_TEST_SUITE_P(Replicacao, ServicosProcessos, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Ligada" : "Desligada"); });

// An older database whose service items and process steps are keyed by their
// parent and the item number, with the foreign keys on the old keys.
class ServicosItensAntigos : public testsupport::DatabaseTest {};

// Writes the old layout by hand, fills it, builds over it, then checks in turn the rows, the new
// key columns, the primary keys, the foreign keys and a repeated build. Tables the old database
// lacks, such as rps or arquivos, have to be created by the same build.
TEST_F(ServicosItensAntigos, ItensDeServicoEEtapasGanhamChavePropria) {
  QSqlDatabase app = connection();
  // A second database beside the fixture's own, named after it so that the two stay distinct on
  // the server.
  const QString s = db().name() + "_old";
  // InnoDB is required here: the test depends on foreign keys that the server really enforces.
  const QString fim = " ENGINE=InnoDB DEFAULT CHARSET=utf8";
  auto exec = [&](const QString& sql) { testsupport::Exec(app, sql); };
  exec("CREATE DATABASE `" + s + "`");
  // The statements below name their tables without a database, so the old one must be the default
  // until the rows are in.
  exec("USE `" + s + "`");
  // Parents are created before the tables that reference them, since the server rejects a foreign
  // key to a missing table.
  exec("CREATE TABLE produtos (idProduto BIGINT UNSIGNED NOT NULL AUTO_INCREMENT, PRIMARY KEY (idProduto))" + fim);
  exec("CREATE TABLE servicos (idServico INT UNSIGNED NOT NULL AUTO_INCREMENT, PRIMARY KEY (idServico))" + fim);
  // The primary key starts with idServico, so it is also the index that FK_servicosItens_servicos
  // stands on. InnoDB does not let that index go while the foreign key needs it and no other index
  // can take its place, which is what makes this upgrade more than adding a column.
  exec(
      "CREATE TABLE servicos_itens (idServico INT UNSIGNED NOT NULL, idItem INT UNSIGNED NOT NULL, "
      "idProduto BIGINT UNSIGNED NOT NULL, vTotal DECIMAL(9,2) UNSIGNED DEFAULT '0', "
      "PRIMARY KEY (idServico, idItem), CONSTRAINT FK_servicosItens_servicos FOREIGN KEY (idServico) "
      "REFERENCES servicos (idServico) ON DELETE CASCADE ON UPDATE CASCADE, CONSTRAINT FK_servicosItens_produtos "
      "FOREIGN KEY (idProduto) REFERENCES produtos (idProduto) ON DELETE NO ACTION ON UPDATE CASCADE)" +
      fim);
  // Holds only its key. The build must add idCriador and idProprietario, and create
  // acesso_operadores, before the two operator keys in the expected list can exist.
  exec("CREATE TABLE processos (idProcesso BIGINT UNSIGNED NOT NULL AUTO_INCREMENT, PRIMARY KEY (idProcesso))" + fim);
  // The same situation with a single foreign key: idProcesso leads the primary key and carries the
  // reference to processos.
  exec(
      "CREATE TABLE processos_itens (idProcesso BIGINT UNSIGNED NOT NULL, idItem INT UNSIGNED NOT NULL, "
      "praso INT NOT NULL DEFAULT '1', PRIMARY KEY (idProcesso, idItem), CONSTRAINT fk1_processosItens_processos "
      "FOREIGN KEY (idProcesso) REFERENCES processos (idProcesso) ON DELETE CASCADE ON UPDATE CASCADE)" +
      fim);
  exec("INSERT INTO produtos VALUES (1)");
  // Ids 5 and 6 cannot be mistaken for the new item keys, which are expected to be 1 to 3.
  exec("INSERT INTO servicos VALUES (5), (6)");
  // Values go by position: service, item, product, total. Item 1 occurs under both services and
  // service 5 occurs twice, so neither column could serve as a key alone.
  exec("INSERT INTO servicos_itens VALUES (5, 1, 1, 10.50), (5, 2, 1, 3), (6, 1, 1, 7.25)");
  exec("INSERT INTO processos VALUES (8)");
  // Process 8 with two steps whose praso values, 2 and 5, differ from the default of 1, so a value
  // lost and refilled by the default would show.
  exec("INSERT INTO processos_itens VALUES (8, 1, 2), (8, 2, 5)");
  // Makes the fixture's database the default again. From here on the old one is reached only by
  // its full name, so a build that leaned on the connection's default would miss it.
  exec("USE `" + db().name() + "`");

  // Fatal on an exception, because the queries below read columns that only this build adds.
  ASSERT_NO_THROW(tabelasteste::Construir(s, false, TabelasServicosProcessos(), app));

  // Ends with the dot, so each query appends its table name directly.
  const QString em = " FROM `" + s + "`.";
  // The new numbers follow the old key order: 5/1 becomes 1, 5/2 becomes 2 and 6/1 becomes 3. The
  // total inserted as 3 reads 3.00 because the column is DECIMAL(9,2). CONCAT_WS skips NULLs, so a
  // lost value would show as a missing field.
  EXPECT_EQ(Texto(Coluna(app, "SELECT CONCAT_WS('|', idServicoItem, idServico, idItem, vTotal)" + em +
                                  "servicos_itens ORDER BY idServicoItem")),
            Texto(QStringList{"1|5|1|10.50", "2|5|2|3.00", "3|6|1|7.25"}));
  // Both steps keep their process, item number and praso, and are numbered 1 and 2 in the old key
  // order.
  EXPECT_EQ(Texto(Coluna(app, "SELECT CONCAT_WS('|', idProcessoItem, idProcesso, idItem, praso)" + em +
                                  "processos_itens ORDER BY idProcessoItem")),
            Texto(QStringList{"1|8|1|2", "2|8|2|5"}));
  // The new key column is what the upgrade step adds (a BIGINT, where a new
  // table gets an INT); the build leaves existing columns as they are.
  EXPECT_EQ(Texto(Coluna(app,
                         "SELECT CONCAT_WS('|', TABLE_NAME, COLUMN_NAME, ORDINAL_POSITION, COLUMN_TYPE, EXTRA, "
                         "COLUMN_KEY) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = '" +
                             s + "' AND COLUMN_NAME IN ('idServicoItem', 'idProcessoItem') ORDER BY TABLE_NAME")),
            Texto(QStringList{"processos_itens|idProcessoItem|1|bigint(20) unsigned|auto_increment|PRI",
                              "servicos_itens|idServicoItem|1|bigint(20) unsigned|auto_increment|PRI"}));
  // STATISTICS has one row for each column of an index, joined here in key order. A primary key
  // left as it was would read servicos_itens:idServico,idItem and fail the comparison.
  EXPECT_EQ(Texto(Coluna(app,
                         "SELECT CONCAT(TABLE_NAME, ':', GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX)) FROM "
                         "information_schema.STATISTICS WHERE TABLE_SCHEMA = '" +
                             s +
                             "' AND INDEX_NAME = 'PRIMARY' AND TABLE_NAME IN ('servicos_itens', 'processos_itens') "
                             "GROUP BY TABLE_NAME ORDER BY TABLE_NAME")),
            Texto(QStringList{"processos_itens:idProcessoItem", "servicos_itens:idServicoItem"}));
  // Every foreign key of the group is there once, the dropped ones rebuilt.
  EXPECT_EQ(Texto(tabelasteste::ChavesNoBanco(app, s)), Texto(kChavesServicosProcessos));

  // The steps run once: a further build finds nothing left to change.
  const QStringList antes = tabelasteste::Retrato(app, s);
  ASSERT_NO_THROW(tabelasteste::Construir(s, false, TabelasServicosProcessos(), app));
  EXPECT_EQ(Texto(tabelasteste::Retrato(app, s)), Texto(antes));
  // The test created this database itself, so it also removes it.
  testsupport::Exec(app, "DROP DATABASE `" + s + "`");
}

}  // namespace
