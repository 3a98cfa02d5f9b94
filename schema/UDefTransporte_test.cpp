/*
 * Checks the transport tables against a real MySQL server, in two ways. The parameterised test
 * builds them on an empty server and compares columns and foreign keys with the expected lists
 * below, then builds again to prove that nothing changes. The other test creates an older schema
 * by hand, fills it, runs the same build over it and checks that rows survive, keys are replaced
 * and the movement becomes optional. Both take their tables from TabelasTransporte and share the
 * two expected lists, so a change to a definition must be repeated there.
 */
#include "schema/UDefTransporte.h"

#include <gtest/gtest.h>

#include "schema/TabelasTeste.h"
#include "schema/UDefEmpresaPessoas.h"

using schemateste::Coluna;
using tabelasteste::TabelaEsperada;
using tabelasteste::Texto;

namespace {

// The columns of every table, as the catalogue must report them after a build.
const std::vector<TabelaEsperada> kTabelasTransporte = {
    {"manifesto",
     {
         {"idManifesto", "bigint(20) unsigned auto_increment", "NO", "", "PRI"},
         {"situacao", "varchar(1)", "YES", "'M'", "",
          "M: Montando / A: Aprovada / P: Pronta / E: Emitida / C: Cancelada / R: Rasurada"},
         {"chaveMDFe", "varchar(44)", "YES", "", ""},
         {"dtEmissao", "date", "NO", "", ""},
         {"hrEmissao", "time", "NO", "", ""},
         {"dtIniViagem", "date", "YES", "", ""},
         {"hrIniViagem", "time", "YES", "", ""},
         {"numMDF", "int(11)", "YES", "", "", "Numero da MDF"},
         {"tpEmit", "int(11)", "NO", "", "",
          "Tipo do Emitente: 1 - Prestador de serviço de transporte; 2 - Transportador de Carga Própria"},
         {"UFIni", "varchar(2)", "YES", "", ""},
         {"UFFim", "varchar(2)", "YES", "", ""},
         {"RNTRC", "varchar(8)", "YES", "'00000000'", ""},
         {"CIOT", "varchar(12)", "YES", "'000000000000'", ""},
         {"idAidf", "int(10) unsigned", "NO", "", "MUL"},
         {"aidf", "varchar(10)", "YES", "", ""},
         {"serie", "varchar(5)", "YES", "", ""},
         {"vCarga", "decimal(10,2)", "YES", "0.00", ""},
         {"cUnid", "varchar(2)", "YES", "'01'", ""},
         {"pesoCarga", "decimal(9,3)", "YES", "0.000", ""},
         {"codAgPorto", "varchar(16)", "YES", "", ""},
         {"motivoCancelamento", "varchar(50)", "YES", "", ""},
         {"infAdFisco", "varchar(2000)", "YES", "", ""},
         {"infCpl", "varchar(5000)", "YES", "", ""},
         {"idOperador", "int(11)", "YES", "", ""},
     }},
    {"cidade_manifesto",
     {
         {"idCidadeManifesto", "bigint(20) unsigned auto_increment", "NO", "", "PRI"},
         {"idManifesto", "bigint(20) unsigned", "NO", "", "MUL"},
         {"codCidade", "varchar(7)", "NO", "", "MUL"},
         {"tipo", "varchar(1)", "NO", "'C'", "", "C: Carrega; D: Descarga"},
     }},
    {"nfe_manifesto",
     {
         {"idNfeManifesto", "bigint(20) unsigned auto_increment", "NO", "", "PRI"},
         {"idCidadeManifesto", "bigint(20) unsigned", "NO", "", "MUL"},
         {"idMovimentacao", "bigint(20) unsigned", "YES", "", "MUL"},
         {"chaveNFe", "varchar(44)", "YES", "", ""},
         {"totalNFe", "decimal(10,2)", "YES", "0.00", ""},
         {"pesoNFe", "decimal(9,3)", "YES", "", ""},
     }},
    {"unidades_transporte",
     {
         {"idUnidTransp", "int(10) unsigned auto_increment", "NO", "", "PRI"},
         {"idNfeManifesto", "bigint(20) unsigned", "NO", "", "MUL"},
         {"tpUnidTransp", "int(11)", "NO", "1", "",
          "1 - Rodoviário Tração; 2 - Rodoviário Reboque; 3 - Navio; 4 - Balsa; 5 - Aeronave; 6 - Vagão; "
          "7 – Outros"},
         {"identiUnidTransp", "varchar(20)", "NO", "", "", "Placa do Veículo."},
     }},
    {"lacres",
     {
         {"idLacre", "int(10) unsigned auto_increment", "NO", "", "PRI"},
         {"idManifesto", "bigint(20) unsigned", "YES", "", "MUL"},
         {"idUnidTransp", "int(10) unsigned", "YES", "", "MUL"},
         {"nLacre", "varchar(60)", "NO", "", ""},
     }},
    {"percuso",
     {
         {"idPercuso", "bigint(20) unsigned auto_increment", "NO", "", "PRI"},
         {"idManifesto", "bigint(20) unsigned", "NO", "", "MUL"},
         {"idItem", "int(4) unsigned", "NO", "", ""},
         {"UFPer", "varchar(2)", "NO", "", ""},
     }},
    {"vales_ped",
     {
         {"idValesPed", "int(10) unsigned auto_increment", "NO", "", "PRI"},
         {"idManifesto", "bigint(20) unsigned", "NO", "", "MUL"},
         {"CNPJForn", "varchar(18)", "YES", "", "", "CNPJ da Empresa Fornecedora do Vale-Pedágio"},
         {"CNPJPg", "varchar(18)", "YES", "", "", "Responsável pelo pagamento do Vale-Pedágio"},
         {"nCompra", "bigint(20)", "YES", "", "", "Número de ordem do comprovante de compra do Vale-Pedágio"},
     }},
    {"motorista",
     {
         {"idMotorista", "bigint(20) unsigned auto_increment", "NO", "", "PRI"},
         {"idManifesto", "bigint(20) unsigned", "NO", "", "MUL"},
         {"idPessoa", "int(10) unsigned", "NO", "", "MUL"},
     }},
    {"veiculos",
     {
         {"idVeiculo", "bigint(20) unsigned auto_increment", "NO", "", "PRI"},
         {"idManifesto", "bigint(20) unsigned", "NO", "", "MUL"},
         {"idPessoa", "int(10) unsigned", "YES", "", "MUL"},
         {"tipo", "varchar(1)", "NO", "'T'", "", "T: Tração; R: Reboque"},
         {"tipoProp", "int(11)", "YES", "", "", "0-TAC – Agregado; 1-TAC Independente; 2 – Outros"},
         {"cInt", "varchar(10)", "YES", "", ""},
         {"UF", "varchar(2)", "YES", "", ""},
         {"placaVeiculo", "varchar(7)", "NO", "", ""},
         {"RENAVAM", "varchar(11)", "YES", "", ""},
         {"tara", "int(11)", "NO", "", ""},
         {"capKG", "int(11)", "YES", "0", ""},
         {"capM3", "int(11)", "YES", "0", ""},
         {"tpRod", "varchar(2)", "YES", "", ""},
         {"tpCar", "varchar(2)", "NO", "", ""},
     }},
    {"conhecimento_transporte",
     {
         {"idConhecimentoTransporte", "bigint(20) unsigned auto_increment", "NO", "", "PRI"},
         {"operacao", "varchar(1)", "YES", "'E'", ""},
         {"especie", "varchar(5)", "YES", "", ""},
         {"serie", "varchar(5)", "YES", "", ""},
         {"subserie", "varchar(5)", "YES", "", ""},
         {"numero", "int(11)", "YES", "", "", "Numero da CT"},
         {"dtEmissao", "date", "NO", "", ""},
         {"dtEntrada", "date", "NO", "", ""},
         {"frete", "varchar(1)", "YES", "'C'", "", "C: CIF; F: FOB; S: Sem Frete; T: Terceiros"},
         {"remetente", "int(11)", "YES", "", "", "Remetente/Prestador"},
         {"cfop", "varchar(4)", "YES", "", ""},
         {"valorTotal", "decimal(10,2)", "YES", "0.00", ""},
         {"cstICMS", "varchar(3)", "YES", "", "", "CST ou CSOSN"},
         {"bCalcICMS", "decimal(10,2)", "YES", "0.00", ""},
         {"pAliquICMS", "decimal(5,2) unsigned", "YES", "0.00", "", "Aliquota do ICMS"},
         {"vICMS", "decimal(10,2)", "YES", "0.00", ""},
         {"vIsentas", "decimal(10,2)", "YES", "0.00", ""},
         {"vOutras", "decimal(10,2)", "YES", "0.00", ""},
         {"ufColeta", "varchar(2)", "YES", "", "", "UF Estado Coleta"},
         {"codCidadeColeta", "varchar(7)", "YES", "", "MUL", "Cod. Cidade Coleta"},
         {"difAliquotas", "varchar(1)", "YES", "'N'", ""},
         {"bCalcDifAliq", "decimal(10,2)", "YES", "0.00", ""},
         {"aliqOrigem", "decimal(5,2) unsigned", "YES", "0.00", ""},
         {"aliqInterna", "decimal(5,2) unsigned", "YES", "0.00", ""},
         {"obs", "text", "YES", "", ""},
         {"fatura", "varchar(1)", "YES", "'N'", "", "N: Não Inform.; V: A vista; P: A prazo"},
         {"chaveAcesso", "varchar(44)", "YES", "", ""},
         {"codInfComplementar", "varchar(6)", "YES", "", "", "Código da Informação Complementar"},
         {"bCalcCOFINSPISNCum", "decimal(10,2)", "YES", "0.00", ""},
         {"cstPIS", "varchar(2)", "YES", "", ""},
         {"idNatReceitaPIS", "int(10) unsigned", "YES", "", ""},
         {"natReceitaPIS", "varchar(3)", "YES", "", "",
          "Natureza  da  Receita  do  PIS  conforme  \"Tabela  Auxiliar Natureza da Receita\""},
         {"cstCOFINS", "varchar(2)", "YES", "", ""},
         {"idNatReceitaCOFINS", "int(10) unsigned", "YES", "", ""},
         {"natReceitaCOFINS", "varchar(3)", "YES", "", "",
          "Natureza  da  Receita  do  COFINS  conforme  \"Tabela  Auxiliar Natureza da Receita\""},
         {"cstCredCOFINSPIS", "varchar(2)", "YES", "", ""},
         {"natFrete", "varchar(1)", "YES", "", "", "Indicador da Natureza do Frete do SPED PIS/COFINS"},
         {"natCredito", "varchar(2)", "YES", "", "", "Natureza da Base de Cálculo do Crédito do SPED PIS/COFINS"},
         {"codIndContPrev", "varchar(8)", "YES", "", "", "Código Indicador de Contribuição Previdenciária"},
     }},
};

// These tables with the cities they reference and stand-ins for the fiscal
// document numbering, the people and the fiscal movements.
tabelasteste::Registro TabelasTransporte() {
  // Builds a new set on each call, since a Registro owns its tables through unique_ptr and cannot
  // be copied. Tests that build twice therefore ask for it twice. Each table is listed after the
  // ones it references.
  tabelasteste::Registro r;
  // The three Substituta tables offer just the key that the foreign keys need. Its type must match
  // the referencing column: tpInteger for idAidf and idPessoa, tpBigInt for idMovimentacao.
  r.emplace_back(tabelasteste::Substituta("aidfs", "idAidf", tpInteger, 0, false), 0);
  r.emplace_back(TabelaCidades(), 1);
  r.emplace_back(tabelasteste::Substituta("movimentacao", "idMovimentacao", tpBigInt, 0, false), 0);
  r.emplace_back(tabelasteste::Substituta("pessoas", "idPessoa", tpInteger, 0, false), 0);
  // Needs cidades alone; it has no link to the manifest tables that follow.
  r.emplace_back(TabelaConhecimentoTransporte(), 2);
  r.emplace_back(TabelaManifesto(), 3);
  r.emplace_back(TabelaCidadeManifesto(), 4);
  r.emplace_back(TabelaNfeManifesto(), 5);
  r.emplace_back(TabelaUnidadesTransporte(), 6);
  // Listed after unidades_transporte because a seal may reference a unit as well as a manifest.
  r.emplace_back(TabelaLacres(), 4);
  r.emplace_back(TabelaPercuso(), 4);
  r.emplace_back(TabelaValesPed(), 4);
  r.emplace_back(TabelaMotorista(), 4);
  r.emplace_back(TabelaVeiculos(), 4);
  return r;
}

// One line per foreign key: table, constraint and column, then the referenced table and column,
// then the update and delete actions. Long entries are split into adjacent literals that the
// compiler joins, so a comma missing between two entries would silently merge two keys into one.
const QStringList kChavesTransporte = [] {
  QStringList chaves{
      "cidade_manifesto.FK_cidade_manifesto_cidades (codCidade) -> cidades (codCidade) CASCADE/NO ACTION",
      "cidade_manifesto.FK_cidade_manifesto_manifesto (idManifesto) -> manifesto (idManifesto) CASCADE/CASCADE",
      "conhecimento_transporte.FK_conhecimento_transporte_cidades (codCidadeColeta) -> cidades (codCidade) "
      "CASCADE/NO ACTION",
      "lacres.FK_lacres_manifesto (idManifesto) -> manifesto (idManifesto) CASCADE/CASCADE",
      "lacres.FK_lacres_unidades_transporte (idUnidTransp) -> unidades_transporte (idUnidTransp) CASCADE/CASCADE",
      "manifesto.FK_manifesto_aidfs (idAidf) -> aidfs (idAidf) CASCADE/NO ACTION",
      "motorista.FK_motorista_manifesto (idManifesto) -> manifesto (idManifesto) CASCADE/CASCADE",
      "motorista.FK_motorista_pessoas (idPessoa) -> pessoas (idPessoa) CASCADE/NO ACTION",
      "nfe_manifesto.FK_nfe_manifesto_cidade_manifesto (idCidadeManifesto) -> cidade_manifesto "
      "(idCidadeManifesto) CASCADE/CASCADE",
      "nfe_manifesto.FK_nfe_manifesto_movimentacao (idMovimentacao) -> movimentacao (idMovimentacao) "
      "CASCADE/NO ACTION",
      "percuso.FK_percuso_manifesto (idManifesto) -> manifesto (idManifesto) CASCADE/CASCADE",
      "unidades_transporte.FK_unidades_transporte_nfe_manifesto (idNfeManifesto) -> nfe_manifesto "
      "(idNfeManifesto) CASCADE/NO ACTION",
      "vales_ped.FK_vales_ped_manifesto (idManifesto) -> manifesto (idManifesto) CASCADE/CASCADE",
      "veiculos.FK_veiculos_manifesto (idManifesto) -> manifesto (idManifesto) CASCADE/CASCADE",
      "veiculos.FK_veiculos_pessoas (idPessoa) -> pessoas (idPessoa) CASCADE/NO ACTION",
  };
  // The lists are compared as text, where order counts; sorting lets entries be added above in any
  // position.
  chaves.sort();
  return chaves;
}();

// Adds nothing to GrupoTest, but gives the suite a name of its own, to which the parameters below
// are bound.
class Transporte : public tabelasteste::GrupoTest {};

// The tables on an empty server, with replication off and on; a second build
// with the same definitions leaves the database as it was.
TEST_P(Transporte, CriaAsTabelasComoDescritasESegundaConstrucaoNaoMudaNada) {
  // A fatal failure inside a helper only leaves that helper. The macro also ends the test, so the
  // second build does not run on a schema already known to be wrong. The function itself is
  // passed, not its result, so that the helper can ask for new tables.
  ASSERT_NO_FATAL_FAILURE(ConstruirEConferir(TabelasTransporte, kTabelasTransporte, kChavesTransporte));

  SegundaConstrucaoNaoMudaNada(TabelasTransporte);
}

// Bool() supplies false and then true, so the test runs twice, with names ending in /Desligada and
// /Ligada. GoogleTest needs such suffixes to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Replicacao, Transporte, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Ligada" : "Desligada"); });

// An older database whose route states and drivers are keyed by the manifest
// (with their foreign keys on the old keys) and whose carried invoices must
// name a movement.
class ManifestosAntigos : public testsupport::DatabaseTest {};

// Lays down the older schema with rows in it, builds over it and inspects the result. The old
// tables lack several columns and foreign keys of the current definitions, and some tables are
// absent altogether, so the upgrade steps are tried together with the ordinary work of the build.
TEST_F(ManifestosAntigos, PercursoEMotoristaGanhamChavePropriaENotaSemMovimentacaoPassaAValer) {
  QSqlDatabase app = connection();
  // A second schema beside the fixture's own, so the old tables do not mix with anything created
  // there.
  const QString s = db().name() + "_old";
  // InnoDB is needed because other engines such as MyISAM accept a FOREIGN KEY clause without
  // keeping it, and the upgrade steps must find real constraints to drop. One shared charset lets
  // codCidade be used in a key between two tables.
  const QString fim = " ENGINE=InnoDB DEFAULT CHARSET=utf8";
  auto exec = [&](const QString& sql) { testsupport::Exec(app, sql); };
  exec("CREATE DATABASE `" + s + "`");
  // Lets the statements below use bare table names; the connection returns to the fixture's
  // database before the build starts.
  exec("USE `" + s + "`");
  // Referenced tables come first, since MySQL refuses a foreign key to a table that does not exist
  // yet.
  exec("CREATE TABLE aidfs (idAidf INT UNSIGNED NOT NULL AUTO_INCREMENT, PRIMARY KEY (idAidf))" + fim);
  exec("CREATE TABLE pessoas (idPessoa INT UNSIGNED NOT NULL AUTO_INCREMENT, PRIMARY KEY (idPessoa))" + fim);
  exec(
      "CREATE TABLE movimentacao (idMovimentacao BIGINT UNSIGNED NOT NULL AUTO_INCREMENT, "
      "PRIMARY KEY (idMovimentacao))" +
      fim);
  exec("CREATE TABLE cidades (codCidade VARCHAR(7) NOT NULL, PRIMARY KEY (codCidade))" + fim);
  // Only the key and the mandatory columns without defaults. FK_manifesto_aidfs is left out on
  // purpose of the table's text, so its presence at the end shows that the build added it.
  exec(
      "CREATE TABLE manifesto (idManifesto BIGINT UNSIGNED NOT NULL AUTO_INCREMENT, dtEmissao DATE NOT NULL, "
      "hrEmissao TIME NOT NULL, tpEmit INT NOT NULL, idAidf INT UNSIGNED NOT NULL, PRIMARY KEY (idManifesto))" +
      fim);
  // The key covers idManifesto and idItem, which makes COLUMN_KEY of idManifesto read "PRI", the
  // answer that triggers the upgrade. FK_percuso_manifesto relies on this same key as its index,
  // so it has to be dropped before the key can be.
  exec(
      "CREATE TABLE percuso (idManifesto BIGINT UNSIGNED NOT NULL, idItem INT(4) UNSIGNED NOT NULL, "
      "UFPer VARCHAR(2) NOT NULL, PRIMARY KEY (idManifesto, idItem), CONSTRAINT FK_percuso_manifesto "
      "FOREIGN KEY (idManifesto) REFERENCES manifesto (idManifesto) ON DELETE CASCADE ON UPDATE CASCADE)" +
      fim);
  // The same situation with two foreign keys. The one to pessoas states no delete action, which
  // MySQL takes as NO ACTION, the same as in the current definition.
  exec(
      "CREATE TABLE motorista (idManifesto BIGINT UNSIGNED NOT NULL, idPessoa INT UNSIGNED NOT NULL, "
      "PRIMARY KEY (idManifesto, idPessoa), CONSTRAINT FK_motorista_manifesto FOREIGN KEY (idManifesto) "
      "REFERENCES manifesto (idManifesto) ON DELETE CASCADE ON UPDATE CASCADE, CONSTRAINT FK_motorista_pessoas "
      "FOREIGN KEY (idPessoa) REFERENCES pessoas (idPessoa) ON UPDATE CASCADE)" +
      fim);
  exec(
      "CREATE TABLE cidade_manifesto (idCidadeManifesto BIGINT UNSIGNED NOT NULL AUTO_INCREMENT, "
      "idManifesto BIGINT UNSIGNED NOT NULL, codCidade VARCHAR(7) NOT NULL, PRIMARY KEY (idCidadeManifesto))" +
      fim);
  // NOT NULL on idMovimentacao makes the query of the upgrade step answer "NO". Neither foreign
  // key of the table exists yet, and chaveNFe, totalNFe and pesoNFe are missing too.
  exec(
      "CREATE TABLE nfe_manifesto (idNfeManifesto BIGINT UNSIGNED NOT NULL AUTO_INCREMENT, "
      "idCidadeManifesto BIGINT UNSIGNED NOT NULL, idMovimentacao BIGINT(20) UNSIGNED NOT NULL, "
      "PRIMARY KEY (idNfeManifesto))" +
      fim);
  // Every row points to parents that exist, because the build adds foreign keys over this data and
  // MySQL rejects a key that existing rows violate.
  exec("INSERT INTO aidfs VALUES (1)");
  exec("INSERT INTO pessoas VALUES (4), (9)");
  exec("INSERT INTO movimentacao VALUES (30)");
  exec("INSERT INTO cidades VALUES ('2704302')");
  exec("INSERT INTO manifesto VALUES (10, '2020-01-02', '08:00', 1, 1), (11, '2020-01-03', '09:00', 1, 1)");
  // Manifest 10 has two route rows and manifest 11 one, so idManifesto repeats and could not serve
  // as a key alone. The drivers below are arranged likewise.
  exec("INSERT INTO percuso VALUES (10, 1, 'AL'), (10, 2, 'PE'), (11, 1, 'SE')");
  exec("INSERT INTO motorista VALUES (10, 4), (10, 9), (11, 4)");
  exec("INSERT INTO cidade_manifesto VALUES (20, 10, '2704302')");
  // The explicit key 40 moves the counter on, so the next invoice inserted without a key receives
  // 41.
  exec("INSERT INTO nfe_manifesto VALUES (40, 20, 30)");
  exec("USE `" + db().name() + "`");

  // The call is asserted because all later checks read what it leaves behind; an exception here
  // makes them meaningless.
  ASSERT_NO_THROW(tabelasteste::Construir(s, false, TabelasTransporte(), app));

  const QString em = " FROM `" + s + "`.";
  // The new column numbers existing rows in the order of the old key: (10, 1), (10, 2), (11, 1)
  // become 1, 2, 3. The other values must come through unchanged.
  EXPECT_EQ(Texto(Coluna(app, "SELECT CONCAT_WS('|', idPercuso, idManifesto, idItem, UFPer)" + em +
                                  "percuso ORDER BY idPercuso")),
            Texto(QStringList{"1|10|1|AL", "2|10|2|PE", "3|11|1|SE"}));
  EXPECT_EQ(Texto(Coluna(app, "SELECT CONCAT_WS('|', idMotorista, idManifesto, idPessoa)" + em +
                                  "motorista ORDER BY idMotorista")),
            Texto(QStringList{"1|10|4", "2|10|9", "3|11|4"}));
  // Lists the columns of each primary key in index order. If an old column had stayed in the key,
  // the result would read like "percuso:idPercuso,idManifesto" and not match.
  EXPECT_EQ(Texto(Coluna(app,
                         "SELECT CONCAT(TABLE_NAME, ':', GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX)) FROM "
                         "information_schema.STATISTICS WHERE TABLE_SCHEMA = '" +
                             s +
                             "' AND INDEX_NAME = 'PRIMARY' AND TABLE_NAME IN ('percuso', 'motorista') "
                             "GROUP BY TABLE_NAME ORDER BY TABLE_NAME")),
            Texto(QStringList{"motorista:idMotorista", "percuso:idPercuso"}));
  // The numbers are positions in kTabelasTransporte, counted from zero: 5 is percuso, 7 motorista
  // and 2 nfe_manifesto. Inserting or moving an entry there shifts them, so they must be updated
  // with it.
  tabelasteste::ConfereColunas(app, s,
                               {{"percuso", kTabelasTransporte[5].colunas},
                                {"motorista", kTabelasTransporte[7].colunas},
                                {"nfe_manifesto", kTabelasTransporte[2].colunas}});
  // Every foreign key of the group is there once, the dropped ones rebuilt.
  EXPECT_EQ(Texto(tabelasteste::ChavesNoBanco(app, s)), Texto(kChavesTransporte));

  // An invoice of another issuer, with no movement of this store, can now be carried.
  exec("INSERT INTO `" + s + "`.nfe_manifesto (idCidadeManifesto, chaveNFe) VALUES (20, '" + QString(44, '2') + "')");
  // CONCAT_WS skips NULL arguments, so without IFNULL the new row would read "41" and the missing
  // movement would not show. Row 40 keeps movement 30, which proves that making the column
  // nullable did not clear it.
  EXPECT_EQ(Texto(Coluna(app, "SELECT CONCAT_WS('|', idNfeManifesto, IFNULL(idMovimentacao, 'NULL'))" + em +
                                  "nfe_manifesto ORDER BY idNfeManifesto")),
            Texto(QStringList{"40|30", "41|NULL"}));

  // The steps run once: a further build finds nothing left to change.
  const QStringList antes = tabelasteste::Retrato(app, s);
  // Builds from a new set of tables, while the snapshot taken just before is the reference.
  // Repeating a step would try to drop or add something already changed, and would surface as an
  // exception here or as a difference below.
  ASSERT_NO_THROW(tabelasteste::Construir(s, false, TabelasTransporte(), app));
  EXPECT_EQ(Texto(tabelasteste::Retrato(app, s)), Texto(antes));
  // The test created this schema itself, outside the fixture's database, so it also removes it.
  testsupport::Exec(app, "DROP DATABASE `" + s + "`");
}

}  // namespace
