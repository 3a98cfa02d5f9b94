/*
 * Checks the definitions against a real server in two ways: by building them on an empty database
 * and by upgrading an old one written out by hand. The expected columns and keys are spelled out
 * here as the catalogue reports them, so a change to a definition has to be repeated in these
 * lists. Both ways end with a second build that must change nothing, which shows that the upgrade
 * steps stop matching once they have run. TabelasContasCaixa supplies the tables for all the tests
 * and makes new ones at each call.
 */
#include "schema/UDefContasCaixa.h"

#include <gtest/gtest.h>

#include "schema/TabelasTeste.h"
#include "schema/UDefVendasCompras.h"

using schemateste::Coluna;
using tabelasteste::TabelaEsperada;
using tabelasteste::Texto;

namespace {

// The columns of every table, as the catalogue must report them after a build.
const std::vector<TabelaEsperada> kTabelasContasCaixa = {
    {"contas",
     {
         {"idConta", "bigint(20) unsigned auto_increment", "NO", "", "PRI"},
         {"tpOrigem", "varchar(10)", "NO", "'-'", "MUL", "DNF: Doc Nao Fiscal; MOV: movimentacao; -: não informado"},
         {"tipo", "varchar(1)", "YES", "", "", "C: credito; D: debito"},
         {"status", "varchar(1)", "YES", "", "MUL", "A: Aberta; P: Paga; C: Cancelada"},
         {"idOrigem", "bigint(20) unsigned", "YES", "", "", "registra a id do codumento de origem"},
         {"idPessoa", "int(10) unsigned", "YES", "", "", "Id da pessoa associada a conta"},
         {"parcela", "int(10) unsigned", "YES", "0", ""},
         {"qtdeParcelas", "int(10) unsigned", "YES", "0", ""},
         {"historico", "varchar(1000)", "YES", "'0'", ""},
         {"codContasCaixa", "varchar(12)", "YES", "'0'", "MUL"},
         {"caixaLancamento", "int(10) unsigned", "YES", "", "", "Id do operador responsavel pelo lançamento"},
         {"idCaixa", "int(10) unsigned", "NO", "", "MUL", "financeiro"},
         {"dtLancamento", "datetime", "YES", "", ""},
         {"dtVencimento", "date", "YES", "", ""},
         {"dtPrevisao", "date", "YES", "", ""},
         {"valor", "decimal(8,2) unsigned", "YES", "0.00", ""},
         {"valDesconto", "decimal(8,2) unsigned", "YES", "0.00", ""},
         {"valMulta", "decimal(8,2) unsigned", "YES", "0.00", "", "Percentual de multa"},
         {"valJuros", "decimal(8,2) unsigned", "YES", "0.00", "", "Percentual de juros por dia de atraso"},
         {"valTaxa", "decimal(8,2) unsigned", "YES", "0.00", "",
          "é o valor descontado da empresa pela operadora ao financiar a venda"},
         {"caixaBaixa", "int(10) unsigned", "YES", "", "", "Id do operador responsavel pela baixa"},
         {"dtBaixa", "datetime", "YES", "", "", "Data em que a conta foi paga"},
         {"codTipoPg", "varchar(2)", "NO", "", "MUL"},
         {"valBaixa", "decimal(8,2)", "YES", "0.00", "", "Valor recebido"},
         {"motivoExtorno", "varchar(50)", "YES", "", "", "Motivo pelo qual a conta foi estornada"},
         {"caixaExtorno", "int(10) unsigned", "YES", "", "", "Id do operador responsavel pelo extorno"},
         {"dtExtorno", "datetime", "YES", "", "", "Data em que a conta foi paga"},
         {"motivoCancelamento", "varchar(50)", "YES", "", "", "Motivo pelo qual a conta foi cancelada"},
         {"dtCancelamento", "datetime", "YES", "", "", "Data em que a conta foi cancelada"},
         {"idBancoBoleto", "int(10) unsigned", "YES", "", "", "Banco do boleto"},
         {"idCentroCusto", "int(10) unsigned", "YES", "", ""},
         {"TipoIntegracao", "int(10) unsigned", "YES", "", "", "1: TEF; 2: POS"},
         {"NumeroControle", "varchar(6)", "YES", "", "MUL"},
         {"CNPJRedeAdquirente", "varchar(14)", "YES", "", ""},
         {"CodigoBandeira", "int(10) unsigned", "YES", "", "",
          "01: Visa;  02: Mastercard; 03: American Express; 04: Sorocred; 05: Diners Club; 06: Elo; 07: Hipercard; "
          "08: Aura; 09: Cabal; 99: Outros"},
         {"NumeroAutorizacaoRede", "varchar(20)", "YES", "", ""},
         {"IdFila", "varchar(9)", "YES", "", ""},
         {"BinCartao", "varchar(6)", "YES", "", ""},
         {"DonoCartao", "varchar(45)", "YES", "", ""},
         {"DataExpiracao", "varchar(5)", "YES", "", ""},
         {"InstituicaoFinanceira", "varchar(45)", "YES", "", ""},
         {"UltimosQuatroDigitos", "varchar(4)", "YES", "", ""},
         {"obs", "text", "YES", "", ""},
         {"dtUltimaAlteracao", "timestamp on update current_timestamp()", "NO", "current_timestamp()", "",
          "Data da ultima alteração do registro."},
         {"codTipoPgLancamento", "varchar(2)", "YES", "", "",
          "Tipo de pagamento com que a conta foi lançada, guardado quando a baixa o troca"},
         {"chaveTEF", "varchar(36)", "YES", "", "MUL", "Chave do pedido do pagamento TEF, feita antes de pedir o cartão"},
     }},
    {"descriminacao",
     {
         {"idConta", "bigint(20) unsigned", "NO", "", "PRI"},
         {"idItem", "int(4) unsigned", "NO", "", "PRI"},
         {"nome", "varchar(50)", "YES", "", ""},
         {"qtde", "decimal(9,3) unsigned", "YES", "0.000", ""},
         {"valUn", "decimal(9,3) unsigned", "YES", "0.000", ""},
         {"vTotal", "decimal(10,3) unsigned", "YES", "0.000", ""},
     }},
    {"cheques",
     {
         {"idCheque", "int(10) unsigned auto_increment", "NO", "", "PRI"},
         {"idConta", "bigint(20) unsigned", "YES", "", "MUL"},
         {"codBanco", "varchar(5)", "NO", "", "MUL"},
         {"agencia", "varchar(6)", "YES", "", ""},
         {"conta", "varchar(10)", "YES", "", ""},
         {"numero", "varchar(15)", "YES", "", ""},
         {"valor", "decimal(10,2) unsigned", "YES", "0.00", ""},
         {"dtCadastro", "date", "YES", "", ""},
         {"bomPara", "date", "YES", "", ""},
         {"status", "varchar(1)", "NO", "'A'", "", "A: Aberto; D: Devolvido; Compensado"},
         {"proprietario", "varchar(50)", "YES", "", ""},
         {"cpf", "varchar(14)", "YES", "", ""},
         {"fone1", "varchar(13)", "YES", "", ""},
         {"forne2", "varchar(13)", "YES", "", ""},
     }},
    {"diferenca",
     {
         {"idDiferenca", "bigint(20) unsigned auto_increment", "NO", "", "PRI"},
         {"idPessoa", "int(10) unsigned", "NO", "", "MUL"},
         {"dtBase", "date", "YES", "", ""},
         {"tipo", "varchar(1)", "YES", "", "", "C: credito; D: debito"},
         {"vValor", "decimal(10,3) unsigned", "YES", "0.000", ""},
         {"historico", "varchar(100)", "YES", "'0'", ""},
     }},
    {"contas_caixa",
     {
         {"codContasCaixa", "varchar(12)", "NO", "", "PRI"},
         {"descricao", "varchar(45)", "YES", "", ""},
         {"tipo", "varchar(1)", "YES", "", "", "S:soma; L:lançamento; B: conta banco"},
         {"tipoLancamento", "varchar(1)", "YES", "", "", "C: credito; D: debito"},
         {"drg", "varchar(1)", "YES", "'N'", "", "DRG"},
         {"drgBase", "int(11)", "YES", "0", "", "1: Contas; 2:Livro caixa; 3:Vendas"},
         {"tpTransferencia", "int(11)", "YES", "0", "", "0: Não; 1:Sim"},
     }},
    {"caixas",
     {
         {"idCaixa", "int(10) unsigned auto_increment", "NO", "", "PRI"},
         {"tipo", "varchar(1)", "YES", "", "", "C: Caixa; B: banco"},
         {"descricao", "varchar(45)", "YES", "", ""},
         {"codBanco", "varchar(20)", "YES", "", ""},
         {"layout", "int(10) unsigned", "YES", "", "", "Layout do boleto ex SICOB/SIGCB"},
         {"agencia", "varchar(20)", "YES", "", ""},
         {"conta", "varchar(20)", "YES", "", ""},
         {"codigoCedente", "varchar(20)", "YES", "", ""},
         {"convenio", "varchar(20)", "YES", "", ""},
         {"carteira", "varchar(3)", "YES", "", ""},
         {"modalidade", "varchar(3)", "YES", "", ""},
         {"aceite", "varchar(1)", "YES", "", ""},
         {"vCusto", "decimal(5,2)", "YES", "", ""},
         {"obsDoBoleto", "text", "YES", "", ""},
         {"razaoSocial", "varchar(45)", "YES", "", ""},
         {"cnpj", "varchar(18)", "YES", "", ""},
         {"codCidade", "varchar(7)", "YES", "", ""},
         {"uf", "varchar(2)", "YES", "", ""},
         {"cidade", "varchar(30)", "YES", "", ""},
         {"bairro", "varchar(30)", "YES", "", ""},
         {"logradouro", "varchar(40)", "YES", "", ""},
         {"numero", "varchar(5)", "YES", "", ""},
     }},
    {"livro_caixa",
     {
         {"idLivroCaixa", "int(10) unsigned auto_increment", "NO", "", "PRI"},
         {"dtLancamento", "datetime", "YES", "", "", "Data e hora em que o valor deve ser contabilizado"},
         {"dtCadastro", "datetime", "YES", "", "", "Data de Lançamento do Registro"},
         {"tipo", "varchar(1)", "YES", "", "", "C: credito; D: debito"},
         {"valor", "decimal(8,2) unsigned", "YES", "0.00", ""},
         {"historico", "varchar(100)", "YES", "", ""},
         {"codContasCaixa", "varchar(12)", "YES", "", "MUL"},
         {"caixa", "int(10) unsigned", "YES", "", "", "operador que gerou o lançamento"},
         {"idCaixa", "int(10) unsigned", "NO", "", "MUL", "financeiro"},
         {"docGerador", "varchar(20)", "YES", "", "MUL"},
         {"codTipoPg", "varchar(2)", "YES", "", "MUL"},
         {"leitura", "decimal(12,3) unsigned", "YES", "0.000", "", "Leitura água/Energia/KM"},
     }},
    {"tipo_pg",
     {
         {"idTipoPg", "int(10) unsigned auto_increment", "NO", "", "PRI"},
         {"codTipoPg", "varchar(2)", "NO", "", "UNI"},
         {"descricao", "varchar(20)", "NO", "", ""},
         {"idPessoa", "int(10) unsigned", "YES", "", "",
          "Quando a forma de pagamento possuir uma financeira o contas a receber será lançado no nome dessa "
          "financeira (operações com cartão de grédito)"},
         {"parcelado", "varchar(1)", "YES", "'N'", "",
          "indica se o valor pago será recebido parcelado ou em cota única com 30 dias"},
         {"taxa", "decimal(5,2) unsigned", "YES", "0.00", "",
          "taxa é o valor descontado da empresa pela operadora ao financiar a venda"},
         {"tPag", "int(10) unsigned", "NO", "1", "",
          "tPag: 01=Dinheiro; 02=Cheque; 03=Cartão de Crédito; 04=Cartão de Débito; 05=Crédito Loja; 10=Vale "
          "Alimentação; 11=Vale Refeição; 12=Vale Presente; 13=Vale Combustível; 99=Outros"},
     }},
    {"bancos",
     {
         {"codBanco", "varchar(5)", "NO", "", "PRI"},
         {"nome", "varchar(60)", "NO", "", ""},
     }},
    {"centro_custo",
     {
         {"idCentroCusto", "int(10) unsigned auto_increment", "NO", "", "PRI"},
         {"descricao", "varchar(45)", "YES", "", ""},
     }},
    {"maquineta_pos",
     {
         {"idMaquinetaPOS", "int(10) unsigned auto_increment", "NO", "", "PRI"},
         {"descricao", "varchar(25)", "NO", "", ""},
         {"adquirente", "varchar(50)", "NO", "", ""},
         {"serial", "varchar(20)", "NO", "", ""},
         {"codigoEstabelecimento", "varchar(20)", "NO", "", ""},
         {"ChaveRequisicao", "varchar(50)", "NO", "", ""},
         {"tpMaquineta", "int(10) unsigned", "NO", "0", "", "0: Manual; 1: Integrado"},
     }},
};

// The foreign keys of these tables (the sales plans of the other group only
// where a test adds them).
const QStringList kChavesContasCaixa = {
    "cheques.FK_cheques_1 (idConta) -> contas (idConta) NO ACTION/NO ACTION",
    "cheques.FK_cheques_2 (codBanco) -> bancos (codBanco) NO ACTION/NO ACTION",
    "contas.FK_contas_contasCaixa (codContasCaixa) -> contas_caixa (codContasCaixa) CASCADE/NO ACTION",
    "contas.FK_contas_tipoPg (codTipoPg) -> tipo_pg (codTipoPg) CASCADE/NO ACTION",
    "descriminacao.FK1_descriminacao_contas (idConta) -> contas (idConta) CASCADE/CASCADE",
    "diferenca.FK_diferenca_pessoas (idPessoa) -> pessoas (idPessoa) CASCADE/CASCADE",
    "livro_caixa.FK_livro_caixa_1 (codContasCaixa) -> contas_caixa (codContasCaixa) CASCADE/NO ACTION",
    "livro_caixa.FK_livro_caixa_4 (codTipoPg) -> tipo_pg (codTipoPg) CASCADE/NO ACTION",
};

// These tables, with the priorities they are registered with, and a stand-in
// for the people; with the sales plans too when asked for.
tabelasteste::Registro TabelasContasCaixa(bool comPlanoVendas = false) {
  // Each entry pairs a table with its priority, and the order of the entries is the order in which
  // the revision test lists the names. Priorities do not simply follow the foreign keys:
  // descriminacao (3) and cheques (6) both refer to contas (5).
  tabelasteste::Registro r;
  // diferenca has a foreign key to pessoas, so the build needs a table of that name with an
  // integer id. The real definition belongs to another group.
  r.emplace_back(tabelasteste::Substituta("pessoas", "idPessoa", tpInteger, 0, false), 0);
  r.emplace_back(TabelaContas(), 5);
  r.emplace_back(TabelaDescriminacao(), 3);
  r.emplace_back(TabelaCheques(), 6);
  r.emplace_back(TabelaDiferenca(), 3);
  r.emplace_back(TabelaContasCaixa(), 1);
  r.emplace_back(TabelaCaixas(), 1);
  r.emplace_back(TabelaLivroCaixa(), 6);
  r.emplace_back(TabelaTipoPg(), 1);
  r.emplace_back(TabelaBancos(), 1);
  r.emplace_back(TabelaCentroCusto(), 1);
  r.emplace_back(TabelaMaquinetaPos(), 1);
  // The upgrade of tipo_pg drops two foreign keys of plano_vendas. The test of that upgrade
  // therefore needs this definition, so that the build can put them back.
  if (comPlanoVendas) r.emplace_back(TabelaPlanoVendas(), 2);
  return r;
}

// Each routine gives its table's name and revision (the revisions add up to
// the database version).
TEST(ContasCaixaDefinicao, NomesERevisoes) {
  QStringList revisoes;
  for (const auto& par : TabelasContasCaixa()) revisoes << par.first->Nome + " " + QString::number(par.first->Versao());
  // When a definition gets a new revision, its number has to change here as well.
  EXPECT_EQ(Texto(revisoes), Texto(QStringList{"pessoas 1", "contas 8", "descriminacao 1", "cheques 1", "diferenca 1",
                                               "contas_caixa 1", "caixas 1", "livro_caixa 2", "tipo_pg 2", "bancos 1",
                                               "centro_custo 1", "maquineta_pos 2"}));
}

// Adds nothing to the group fixture. It exists to give these tests a name of their own and to be
// instantiated below with replication off and on.
class ContasCaixa : public tabelasteste::GrupoTest {};

// The tables on an empty server, with replication off and on; a second build
// with the same definitions leaves the database as it was.
TEST_P(ContasCaixa, CriaAsTabelasComoDescritasESegundaConstrucaoNaoMudaNada) {
  // A fatal failure inside a helper ends only the helper. This wrapper ends the test as well, so
  // the index query below does not run against a half-built database. The tables are passed as a
  // lambda so that new ones can be made whenever they are needed.
  ASSERT_NO_FATAL_FAILURE(
      ConstruirEConferir([] { return TabelasContasCaixa(); }, kTabelasContasCaixa, kChavesContasCaixa));
  // The column list shows only that codTipoPg is unique. This query also pins the index name and
  // its columns: NON_UNIQUE 0 means that duplicates are refused, and SEQ_IN_INDEX would put the
  // columns of a longer index in order.
  EXPECT_EQ(Texto(tabelasteste::Linhas(app_,
                                       "SELECT INDEX_NAME, COLUMN_NAME, NON_UNIQUE FROM information_schema.STATISTICS "
                                       "WHERE TABLE_SCHEMA = ? AND TABLE_NAME = 'tipo_pg' ORDER BY 1, SEQ_IN_INDEX",
                                       schema_)),
            Texto(QStringList{"IDX_CodTipoPg | codTipoPg | 0", "PRIMARY | idTipoPg | 0"}));

  // Uses newly made tables with the same definitions, so a difference can only come from the build
  // doing something again.
  SegundaConstrucaoNaoMudaNada([] { return TabelasContasCaixa(); });
}

// Bool() runs each test with false and then true, and the lambda names the runs Desligada and
// Ligada in place of the default 0 and 1.
INSTANTIATE_TEST_SUITE_P(Replicacao, ContasCaixa, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Ligada" : "Desligada"); });

// An older database: payment types keyed by their code, with the accounts,
// the cash book and the sales plans referencing it; accounts whose id has no
// automatic numbering, whose fine and interest are DECIMAL(5,2), whose
// history is 100 characters long and whose dates are plain dates, with rows
// that have no time of last change or no forecast date; a cash book with
// plain dates and bank accounts with a two-character wallet.
class ContasAntigas : public testsupport::DatabaseTest {
 protected:
  // Runs after a failed assertion too, so the old schema does not stay behind for the next run. IF
  // EXISTS covers a test that stopped before creating it.
  void TearDown() override { testsupport::Exec(app_, "DROP DATABASE IF EXISTS `" + s_ + "`"); }
  // Sends the statement over the shared connection, so a table name without a schema goes to
  // whatever database the last USE chose.
  void Exec(const QString& sql) { testsupport::Exec(app_, sql); }
  QStringList Valores(const QString& sql) { return Coluna(app_, sql); }
  // Copies of a QSqlDatabase refer to the same connection, so a USE sent through this one also
  // holds for the other users of that connection.
  QSqlDatabase app_ = connection();
  // A schema of its own, named after the test database, so that the old tables can be written by
  // hand without meeting the ones the fixture provides.
  const QString s_ = db().name() + "_old";
};

// Writes the old tables and rows, builds the present definitions over them, then checks in turn
// the payment types, keys, columns, kept values and filled dates. Each old table holds just the
// columns that the upgrade steps and keys touch, and the build has to add the others.
TEST_F(ContasAntigas, TiposDePagamentoGanhamIdEContasSaoAtualizadas) {
  // InnoDB is needed because the test depends on real foreign keys. The common character set
  // matters as well, since text columns joined by a key must agree in it.
  const QString fim = " ENGINE=InnoDB DEFAULT CHARSET=utf8";
  Exec("CREATE DATABASE `" + s_ + "`");
  // The CREATE and INSERT statements that follow name their tables without a schema, so they
  // depend on this.
  Exec("USE `" + s_ + "`");
  // Comes first because the other tables refer to it. With codTipoPg as the primary key, the
  // catalogue reports PRI for the column, which is the value that sets off the change of key.
  Exec(
      "CREATE TABLE tipo_pg (codTipoPg VARCHAR(2) NOT NULL, descricao VARCHAR(20) NOT NULL, "
      "PRIMARY KEY (codTipoPg))" +
      fim);
  // Several steps are set off by this one table: the id without numbering, precision 5 in
  // valMulta, length 100 in historico and type date in dtLancamento. The key must be called
  // FK_contas_tipoPg, because the upgrade drops it by that name.
  Exec(
      "CREATE TABLE contas (idConta BIGINT UNSIGNED NOT NULL, status VARCHAR(1), historico VARCHAR(100) "
      "DEFAULT '0', codContasCaixa VARCHAR(12), codTipoPg VARCHAR(2) NOT NULL, idCaixa INT UNSIGNED NOT NULL, "
      "dtLancamento DATE, "
      "dtVencimento DATE, dtPrevisao DATE, valMulta DECIMAL(5,2) UNSIGNED DEFAULT '0.00', valJuros DECIMAL(5,2) "
      "UNSIGNED DEFAULT '0.00', dtBaixa DATE, dtExtorno DATE, dtCancelamento DATETIME, dtUltimaAlteracao "
      "TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP, PRIMARY KEY (idConta), "
      "CONSTRAINT FK_contas_tipoPg FOREIGN KEY (codTipoPg) REFERENCES tipo_pg (codTipoPg) ON UPDATE CASCADE)" +
      fim);
  // Has no codContasCaixa, although the key on that column is expected at the end, so the build
  // must add the column before the key. The existing key has the name that the upgrade drops.
  Exec(
      "CREATE TABLE livro_caixa (idLivroCaixa INT UNSIGNED NOT NULL AUTO_INCREMENT, dtLancamento DATE, "
      "dtCadastro DATE, idCaixa INT UNSIGNED NOT NULL, codTipoPg VARCHAR(2), PRIMARY KEY (idLivroCaixa), "
      "CONSTRAINT FK_livro_caixa_4 FOREIGN KEY (codTipoPg) REFERENCES tipo_pg (codTipoPg) ON UPDATE CASCADE)" +
      fim);
  // Two columns refer to the same payment code through separate keys. Both keys have to be dropped
  // before the primary key of tipo_pg can change.
  Exec(
      "CREATE TABLE plano_vendas (idPlanoVenda INT UNSIGNED NOT NULL AUTO_INCREMENT, nome VARCHAR(50) NOT NULL, "
      "codTipoPgEnt VARCHAR(2) NOT NULL, codTipoPgPar VARCHAR(2) NOT NULL, PRIMARY KEY (idPlanoVenda), "
      "CONSTRAINT FK_PlanoVendas_tipoPg_1 FOREIGN KEY (codTipoPgEnt) REFERENCES tipo_pg (codTipoPg) "
      "ON UPDATE CASCADE, CONSTRAINT FK_PlanoVendas_tipoPg_2 FOREIGN KEY (codTipoPgPar) REFERENCES tipo_pg "
      "(codTipoPg) ON UPDATE CASCADE)" +
      fim);
  // A wallet two characters long is what the step for caixas looks for.
  Exec(
      "CREATE TABLE caixas (idCaixa INT UNSIGNED NOT NULL AUTO_INCREMENT, carteira VARCHAR(2), "
      "PRIMARY KEY (idCaixa))" +
      fim);
  // 'DI' goes in before 'CC' on purpose for the numbering check: ids given in the order of the old
  // key make CC 1 and DI 2, while the order of insertion would give the reverse.
  Exec("INSERT INTO tipo_pg VALUES ('DI', 'Dinheiro'), ('CC', 'Cartão de Crédito')");
  // With a row in place, the rebuilt keys are checked against real data: 'DI' must still be found
  // in tipo_pg by both columns.
  Exec("INSERT INTO plano_vendas VALUES (1, 'À vista', 'DI', 'DI')");
  // Plain dates, which must come out of the change to DATETIME as midnight of the same day.
  Exec("INSERT INTO livro_caixa VALUES (1, '2020-01-02', '2020-01-03', 1, 'DI')");
  // Fills the old two characters completely, so the value would show any loss when the column is
  // widened.
  Exec("INSERT INTO caixas VALUES (1, '17')");
  // As long as the old column allows, so that any shortening would show. Each letter is one byte,
  // so LENGTH, which counts bytes, must still give 100 afterwards.
  const QString historico = QString(100, QLatin1Char('h'));
  // id, status, entry, payment, reversal, cancellation, last change, due, forecast.
  Exec(
      "INSERT INTO contas (idConta, status, historico, codTipoPg, idCaixa, valMulta, valJuros, dtLancamento, "
      "dtBaixa, dtExtorno, dtCancelamento, dtUltimaAlteracao, dtVencimento, dtPrevisao) VALUES "
      "(1, 'P', '" +
      historico +
      "', 'DI', 1, 2.5, 0.33, '2021-03-01', '2021-03-04', NULL, NULL, 0, "
      "'2021-03-10', '2021-03-10'), "
      "(2, 'P', '', 'DI', 1, 0, 0, '2021-03-01', NULL, NULL, NULL, 0, '2021-03-10', '2021-03-10'), "
      "(3, 'A', '', 'CC', 1, 0, 0, '2020-01-02', NULL, NULL, NULL, 0, '2020-02-02', '2020-02-02'), "
      "(4, 'A', '', 'CC', 1, 0, 0, '2020-01-02', NULL, '2022-05-06', NULL, 0, '2020-02-02', '2020-02-02'), "
      "(5, 'C', '', 'CC', 1, 0, 0, '2020-01-02', NULL, NULL, '2023-07-08 09:10:11', 0, '2020-02-02', "
      "'2020-02-02'), "
      "(6, 'C', '', 'CC', 1, 0, 0, '1965-04-05', NULL, NULL, NULL, 0, '1965-05-05', '1965-05-05'), "
      "(7, 'A', '', 'CC', 1, 0, 0, '2020-01-02', NULL, NULL, NULL, '2024-02-03 04:05:06', '2020-02-02', "
      "'2020-02-02'), "
      "(8, 'A', '', 'CC', 1, 0, 0, NULL, NULL, NULL, NULL, '2024-02-03 04:05:06', '2025-06-07', NULL), "
      "(9, 'A', '', 'CC', 1, 0, 0, NULL, NULL, NULL, NULL, '2024-02-03 04:05:06', '2025-06-08', '0000-00-00'), "
      "(10, 'A', '', 'CC', 1, 0, 0, NULL, NULL, NULL, NULL, '2024-02-03 04:05:06', '2025-06-09', '2025-01-01')");
  // Returns the connection to the test's own database before the build. From here on the old
  // schema is reached by its name and not as the current database.
  Exec("USE `" + db().name() + "`");

  // Includes the sales plans, whose keys the upgrade drops. An exception ends the test here, since
  // the checks below would mean nothing on a partly upgraded schema.
  ASSERT_NO_THROW(tabelasteste::Construir(s_, false, TabelasContasCaixa(true), app_));

  // Ends with the dot, so a query goes on directly with a table name: em + "caixas" reads from
  // caixas in the old schema.
  const QString em = " FROM `" + s_ + "`.";
  // The payment types are numbered in the order of their old key and stay
  // unique by code; every key that referenced the code is back.
  EXPECT_EQ(
      Texto(Valores("SELECT CONCAT_WS('|', idTipoPg, codTipoPg, descricao, tPag)" + em + "tipo_pg ORDER BY idTipoPg")),
      Texto(QStringList{"1|CC|Cartão de Crédito|1", "2|DI|Dinheiro|1"}));
  // The same result as on an empty server: the primary key has moved to idTipoPg, and the code has
  // its own unique index.
  EXPECT_EQ(Texto(tabelasteste::Linhas(app_,
                                       "SELECT INDEX_NAME, COLUMN_NAME, NON_UNIQUE FROM information_schema.STATISTICS "
                                       "WHERE TABLE_SCHEMA = ? AND TABLE_NAME = 'tipo_pg' ORDER BY 1, SEQ_IN_INDEX",
                                       s_)),
            Texto(QStringList{"IDX_CodTipoPg | codTipoPg | 0", "PRIMARY | idTipoPg | 0"}));
  // A copy, because the shared list is constant and is also used by the test on an empty server,
  // where the sales plans do not exist.
  QStringList chaves = kChavesContasCaixa;
  chaves << "plano_vendas.FK_PlanoVendas_tipoPg_1 (codTipoPgEnt) -> tipo_pg (codTipoPg) CASCADE/NO ACTION"
         << "plano_vendas.FK_PlanoVendas_tipoPg_2 (codTipoPgPar) -> tipo_pg (codTipoPg) CASCADE/NO ACTION";
  // The lists are compared in order, so the added keys are sorted in with the rest.
  chaves.sort();
  // Comparing the complete list also catches a key that was left over or created twice, not just
  // one that is missing.
  EXPECT_EQ(Texto(tabelasteste::ChavesNoBanco(app_, s_)), Texto(chaves));

  // The old columns take their present form, their values kept.
  EXPECT_EQ(Texto(tabelasteste::Linhas(
                app_,
                "SELECT TABLE_NAME, COLUMN_NAME, CONCAT_WS(' ', COLUMN_TYPE, NULLIF(EXTRA, '')), "
                "IFNULL(COLUMN_DEFAULT, ''), COLUMN_COMMENT FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = ? "
                "AND CONCAT(TABLE_NAME, '.', COLUMN_NAME) IN ('contas.idConta', 'contas.valMulta', "
                "'contas.valJuros', 'contas.historico', 'contas.dtLancamento', 'contas.dtBaixa', 'contas.dtExtorno', "
                "'livro_caixa.dtLancamento', 'livro_caixa.dtCadastro', 'caixas.carteira') ORDER BY 1, 2",
                s_)),
            Texto(QStringList{
                "caixas | carteira | varchar(3) | NULL | ",
                "contas | dtBaixa | datetime | NULL | ",
                "contas | dtExtorno | datetime | NULL | ",
                "contas | dtLancamento | datetime | NULL | ",
                "contas | historico | varchar(1000) | NULL | ",
                "contas | idConta | bigint(20) unsigned auto_increment |  | ",
                "contas | valJuros | decimal(8,2) unsigned | 0.00 | Percentual de juros por dia de atraso",
                "contas | valMulta | decimal(8,2) unsigned | 0.00 | Percentual de multa",
                "livro_caixa | dtCadastro | datetime | NULL | ",
                "livro_caixa | dtLancamento | datetime | NULL | ",
            }));
  // Account 1 carries the values at risk in the changes of type: the full history, 2.5 and 0.33
  // moved to DECIMAL(8,2), and two dates that gain a time. Midnight is right, since a DATE has no
  // time to keep.
  EXPECT_EQ(Texto(Valores("SELECT CONCAT_WS('|', LENGTH(historico), valMulta, valJuros, dtLancamento, dtBaixa)" + em +
                          "contas WHERE idConta = 1")),
            Texto(QStringList{"100|2.50|0.33|2021-03-01 00:00:00|2021-03-04 00:00:00"}));
  // Both dates must have changed, although the step looks at the type of dtLancamento alone.
  EXPECT_EQ(Texto(Valores("SELECT CONCAT_WS('|', dtLancamento, dtCadastro)" + em + "livro_caixa")),
            Texto(QStringList{"2020-01-02 00:00:00|2020-01-03 00:00:00"}));
  EXPECT_EQ(Texto(Valores("SELECT carteira" + em + "caixas")), Texto(QStringList{"17"}));

  // The time of last change comes from the date that matches the status,
  // never before 1970-01-01 (the first instant a TIMESTAMP holds from that
  // day on in the server's zone); a time already set stays.
  const QString piso =
      Valores("SELECT CAST(FROM_UNIXTIME(GREATEST(1, UNIX_TIMESTAMP('1970-01-01'))) AS CHAR)").value(0);
  // Account 1 takes its payment date and 2, paid without one, the floor. Account 3 takes its
  // launch date, while 4 takes its reversal date, though it has both. Account 5 takes its
  // cancellation, and 6, cancelled without a date, falls back to a launch in 1965, which the floor
  // replaces. Account 7 already had a time and keeps it. The floor depends on the server's zone:
  // at UTC it is 1970-01-01 00:00:01, three hours west of it 1970-01-01 00:00:00.
  EXPECT_EQ(
      Texto(Valores("SELECT CONCAT_WS('|', idConta, status, dtUltimaAlteracao)" + em +
                    "contas WHERE idConta <= 7 ORDER BY idConta")),
      Texto(QStringList{"1|P|2021-03-04 00:00:00", "2|P|" + piso, "3|A|2020-01-02 00:00:00", "4|A|2022-05-06 00:00:00",
                        "5|C|2023-07-08 09:10:11", "6|C|" + piso, "7|A|2024-02-03 04:05:06"}));
  // Accounts without a forecast date are expected on their due date.
  EXPECT_EQ(
      Texto(Valores("SELECT CONCAT_WS('|', idConta, dtPrevisao)" + em + "contas WHERE idConta >= 8 ORDER BY idConta")),
      Texto(QStringList{"8|2025-06-07", "9|2025-06-08", "10|2025-01-01"}));

  // Every step now finds nothing to do.
  const QStringList antes = tabelasteste::Retrato(app_, s_);
  // A step whose query still matched after its own statements would run again at every build. This
  // second pass over the upgraded schema is there to show such a step.
  ASSERT_NO_THROW(tabelasteste::Construir(s_, false, TabelasContasCaixa(true), app_));
  // Compared with the picture taken just before the second build, so only what that build did can
  // make a difference.
  EXPECT_EQ(Texto(tabelasteste::Retrato(app_, s_)), Texto(antes));
}

}  // namespace
