/*
 * Checks the table definitions against a real database server rather than against the objects that
 * describe them. The first test builds the tables on an empty schema, compares the catalogue with
 * a hand-written list, and builds again to prove that nothing moves. The second starts from an old
 * people table with rows in it and follows the migration extras through to the data. The last
 * turns replication on and follows one long note from the insert into the log. A changed column
 * definition therefore has to be changed in the expected list as well.
 */
#include "schema/UDefEmpresaPessoas.h"

#include "schema/TabelasTeste.h"

#include <gtest/gtest.h>

using schemateste::Coluna;
using tabelasteste::TabelaEsperada;
using tabelasteste::Texto;

namespace {

// The columns of every table, as the catalogue must report them after a build.
const std::vector<TabelaEsperada> kTabelasEmpresaPessoas = {
    {"empresa",
     {
         {"razaoSocial", "varchar(45)", "NO", "", "PRI"},
         {"nomeFantasia", "varchar(45)", "NO", "", ""},
         {"cnpj", "varchar(18)", "NO", "", ""},
         {"cpf", "varchar(14)", "YES", "", ""},
         {"ie", "varchar(20)", "YES", "", ""},
         {"im", "varchar(15)", "YES", "", ""},
         {"cnae", "varchar(7)", "YES", "", ""},
         {"suframa", "varchar(9)", "YES", "", ""},
         {"perfil", "varchar(1)", "YES", "'A'", "", "A-Perfil A; B-Perfil B; C-Perfil C"},
         {"tpAtividade", "varchar(1)", "YES", "'1'", "", "0-Industrial ou equiparado a industrial; 1-Outros"},
         {"diaPagamentoICMS", "int(11)", "YES", "20", ""},
         {"codigoReceita", "varchar(5)", "YES", "", ""},
         {"crt", "int(4)", "YES", "", "", "1-SN; 2-SN excesso; 3-Regime Normal"},
         {"lucro", "varchar(1)", "YES", "", "", "R-Real, P-Presumido"},
         {"codCidade", "varchar(7)", "YES", "", ""},
         {"uf", "varchar(2)", "YES", "", ""},
         {"cidade", "varchar(30)", "YES", "", ""},
         {"bairro", "varchar(30)", "YES", "", ""},
         {"logradouro", "varchar(40)", "YES", "", ""},
         {"numero", "varchar(5)", "YES", "", ""},
         {"complemento", "varchar(15)", "YES", "", ""},
         {"cep", "varchar(10)", "YES", "", ""},
         {"tel", "varchar(13)", "YES", "", ""},
         {"email", "varchar(100)", "YES", "", ""},
         {"homePage", "varchar(100)", "YES", "", ""},
         {"ambiente", "int(4)", "YES", "", "", "1-Produção; 2-Homologação"},
         {"aguardando", "varchar(150)", "YES", "", ""},
         {"arquivadas", "varchar(150)", "YES", "", ""},
         {"enviar", "varchar(150)", "YES", "", ""},
         {"enviadas", "varchar(150)", "YES", "", ""},
         {"retorno", "varchar(150)", "YES", "", ""},
         {"recusadas", "varchar(150)", "YES", "", ""},
         {"contadorNome", "varchar(45)", "YES", "", ""},
         {"contadorCpf", "varchar(14)", "YES", "", ""},
         {"contadorCrc", "varchar(11)", "YES", "", ""},
         {"contadorCnpj", "varchar(18)", "YES", "", ""},
         {"contadorCodCidade", "varchar(7)", "YES", "", ""},
         {"contadoruf", "varchar(2)", "YES", "", ""},
         {"contadorcidade", "varchar(30)", "YES", "", ""},
         {"contadorBairro", "varchar(30)", "YES", "", ""},
         {"contadorLogradouro", "varchar(30)", "YES", "", ""},
         {"contadorNumero", "varchar(5)", "YES", "", ""},
         {"contadorComplemento", "varchar(15)", "YES", "", ""},
         {"contadorCep", "varchar(10)", "YES", "", ""},
         {"contadorTel", "varchar(13)", "YES", "", ""},
         {"contadorFax", "varchar(13)", "YES", "", ""},
         {"contadorEMail", "varchar(100)", "YES", "", ""},
         {"diasAtrazo", "int(11)", "YES", "0", ""},
         {"multa", "decimal(5,2)", "YES", "0.00", ""},
         {"jurosDia", "decimal(5,2)", "YES", "0.00", ""},
         {"tributacaoIss", "int(4)", "YES", "", "", "registra o tipo de tributação do ISS de acordo com a cidade"},
         {"pastaISS", "varchar(150)", "YES", "", ""},
         {"cnaeSecundarios", "varchar(150)", "YES", "", ""},
         {"pNfse", "varchar(30)", "YES", "", ""},
         {"idToken", "varchar(6)", "YES", "", ""},
         {"csc", "varchar(36)", "YES", "", ""},
     }},
    {"pessoas",
     {
         {"idPessoa", "int(10) unsigned auto_increment", "NO", "", "PRI"},
         {"tpCliente", "varchar(1)", "YES", "'N'", ""},
         {"tpFornecedor", "varchar(1)", "YES", "'N'", ""},
         {"tpTransportador", "varchar(1)", "YES", "'N'", ""},
         {"tpFuncionario", "varchar(1)", "YES", "'N'", ""},
         {"tpCredenciada", "varchar(1)", "YES", "'N'", ""},
         {"tpBeneficiario", "varchar(1)", "YES", "'N'", ""},
         {"tpFinanceira", "varchar(1)", "YES", "'N'", ""},
         {"tpRevendedor", "varchar(1)", "YES", "'N'", ""},
         {"tpVendedor", "varchar(1)", "YES", "'N'", ""},
         {"codCidade", "varchar(7)", "YES", "", "MUL"},
         {"status", "varchar(1)", "YES", "'A'", "", "A: Ativo; I: Inativo; B: Baixada; D: Desvinculada"},
         {"codPais", "varchar(4)", "YES", "'1058'", ""},
         {"tipo", "varchar(1)", "YES", "", "", "F: Fisica; J: Juridica"},
         {"idClassificacao", "int(10) unsigned", "YES", "0", ""},
         {"idContador", "int(10) unsigned", "YES", "", ""},
         {"idRevendedor", "int(10) unsigned", "YES", "", ""},
         {"mensalista", "varchar(1)", "YES", "'N'", ""},
         {"tipoMensalidade", "varchar(1)", "YES", "'M'", "", "M: Mensal; A: Anual"},
         {"razaoSocial", "varchar(45)", "NO", "", ""},
         {"nomeFantasia", "varchar(45)", "YES", "", ""},
         {"cpfCnpj", "varchar(18)", "YES", "", ""},
         {"rgIe", "varchar(20)", "YES", "", ""},
         {"im", "varchar(15)", "YES", "", ""},
         {"suframa", "varchar(9)", "YES", "", ""},
         {"bairro", "varchar(30)", "YES", "", ""},
         {"logradouro", "varchar(40)", "YES", "", ""},
         {"numero", "varchar(5)", "YES", "", ""},
         {"complemento", "varchar(100)", "YES", "", ""},
         {"cep", "varchar(10)", "YES", "", ""},
         {"tel", "varchar(13)", "YES", "", ""},
         {"cel", "varchar(13)", "YES", "", ""},
         {"email", "varchar(100)", "YES", "", ""},
         {"idGerente", "int(10) unsigned", "YES", "", "",
          "Indica quem é o gerente de vendas responsável pelo vendedor"},
         {"tpGerente", "varchar(1)", "YES", "'N'", "", "Indica que a pessoa é um gerente de vendas"},
         {"comissaoGerente", "decimal(5,2) unsigned", "YES", "0.00", ""},
         {"salarioFixo", "decimal(8,2) unsigned", "YES", "0.00", ""},
         {"comissaoVenda", "decimal(5,2) unsigned", "YES", "0.00", ""},
         {"comissaoServico", "decimal(5,2) unsigned", "YES", "0.00", ""},
         {"limiteCredito", "decimal(8,2) unsigned", "YES", "0.00", ""},
         {"obs", "text", "YES", "", ""},
         {"placaVeiculo", "varchar(9)", "YES", "", ""},
         {"ufVeiculo", "varchar(2)", "YES", "", ""},
         {"rntc", "varchar(20)", "YES", "", "", "ANTT"},
         {"diaVencimento", "int(11)", "YES", "0", ""},
         {"idPlanoVenda", "int(11)", "YES", "", "", "Id do plano de vendas preferencial do cliente"},
         {"idTabelaPreco", "int(11)", "YES", "", "", "Id da tabela de preço do cliente"},
         {"PontosPorValorPago", "int(11)", "YES", "0", ""},
         {"dtNascimento", "date", "YES", "", ""},
         {"profissao", "varchar(45)", "YES", "", ""},
         {"nomeMae", "varchar(45)", "YES", "", ""},
         {"estadoCivil", "varchar(2)", "YES", "'So'", "",
          "So: Solteiro; C: Casado; Se: Separado; D: Divorciado; V: Viuvo"},
         {"adicional", "varchar(1)", "YES", "'S'", ""},
         {"contratoNumero", "varchar(15)", "YES", "", ""},
         {"contratoData", "date", "YES", "", ""},
         {"contratoValor", "decimal(8,2)", "YES", "", ""},
         {"idFaixaPreco", "int(10) unsigned", "YES", "", "", "Código da Faixa de Preço para Ajuste Automático"},
         {"dtAdmissao", "date", "YES", "", ""},
         {"dtSaida", "date", "YES", "", ""},
         {"idRota", "int(10) unsigned", "YES", "", ""},
         {"ordem", "int(10) unsigned", "YES", "", ""},
         {"pRT", "decimal(5,2) unsigned", "YES", "", ""},
         {"coordenadas", "varchar(40)", "YES", "", ""},
         {"usuarioRevendedor", "varchar(20)", "YES", "", ""},
         {"senhaRevendedor", "varchar(15)", "YES", "", ""},
     }},
    {"classificacao",
     {
         {"idClassificacao", "int(10) unsigned auto_increment", "NO", "", "PRI"},
         {"descricao", "varchar(30)", "YES", "", ""},
         {"corLetra", "int(11)", "YES", "", ""},
         {"corRealce", "int(11)", "YES", "", ""},
     }},
    {"cnaes",
     {
         {"idCnae", "int(10) unsigned", "NO", "", "PRI"},
         {"descricao", "varchar(170)", "NO", "", ""},
     }},
    {"cidades",
     {
         {"codCidade", "varchar(7)", "NO", "", "PRI"},
         {"uf", "varchar(2)", "YES", "", ""},
         {"cidade", "varchar(30)", "YES", "", ""},
     }},
    {"paises",
     {
         {"codPais", "varchar(4)", "NO", "", "PRI"},
         {"pais", "varchar(60)", "YES", "", ""},
     }},
    {"rotas",
     {
         {"idRota", "int(10) unsigned auto_increment", "NO", "", "PRI"},
         {"nome", "varchar(50)", "YES", "", ""},
         {"idVendedor", "int(10) unsigned", "YES", "", ""},
         {"taxaEntrega", "decimal(5,2) unsigned", "YES", "0.00", ""},
     }},
    {"prospeccao",
     {
         {"idProspeccao", "bigint(20) unsigned auto_increment", "NO", "", "PRI"},
         {"idVendedor", "int(10) unsigned", "YES", "", ""},
         {"idVenda", "bigint(20) unsigned", "YES", "", ""},
         {"status", "varchar(1)", "YES", "'A'", "", "A: Aguardando, N: Negociando, C: Cancelada, F: Finalizada"},
         {"reacao", "int(10) unsigned", "YES", "", "",
          "0: Indiferente; 1: Receptivo; 2: Demonstrou Interesse; 3: Outros"},
         {"solicitouOrcamento", "varchar(1)", "YES", "'N'", ""},
         {"dtProspeccao", "date", "YES", "", ""},
         {"hrProspeccao", "time", "YES", "", ""},
         {"nome", "varchar(45)", "NO", "", ""},
         {"responsavel", "varchar(45)", "YES", "", ""},
         {"tel", "varchar(13)", "YES", "", ""},
         {"cel", "varchar(13)", "YES", "", ""},
         {"obs", "text", "YES", "", ""},
         {"coordenadas", "varchar(40)", "YES", "", ""},
     }},
    {"mala_direta",
     {
         {"idMalaDireta", "int(10) unsigned auto_increment", "NO", "", "PRI"},
         {"tipo", "int(10) unsigned", "YES", "0", "", "0: Mala direta; 1: Contrato"},
         {"descricao", "varchar(50)", "YES", "", ""},
         {"texto", "text", "YES", "", ""},
     }},
    {"pontuacao_fidelidade",
     {
         {"idPontuacao", "bigint(20) unsigned auto_increment", "NO", "", "PRI"},
         {"idCliente", "int(10) unsigned", "NO", "", ""},
         {"dtLancamento", "date", "YES", "", ""},
         {"tipo", "int(10) unsigned", "NO", "", ""},
         {"pontos", "int(10) unsigned", "NO", "1", ""},
         {"idVenda", "bigint(20) unsigned", "YES", "", ""},
         {"idMovimentacao", "bigint(20) unsigned", "YES", "", ""},
     }},
};

// Creates the tables afresh at every call, because a build takes its registry over and cannot
// share it with the next one. That is why the tests hand this function itself to the helpers that
// build more than once.
tabelasteste::Registro TabelasEmpresaPessoas() {
  tabelasteste::Registro r;
  // The entries follow the names of the routines, not the order of the expected list. This also
  // puts cidades ahead of pessoas, whose foreign key points to it.
  r.emplace_back(TabelaCidades(), 1);
  r.emplace_back(TabelaClassificacao(), 1);
  r.emplace_back(TabelaCnaes(), 1);
  r.emplace_back(TabelaEmpresa(), 2);
  r.emplace_back(TabelaMalaDireta(), 1);
  r.emplace_back(TabelaPaises(), 1);
  r.emplace_back(TabelaPessoas(), 2);
  r.emplace_back(TabelaPontuacaoFidelidade(), 5);
  r.emplace_back(TabelaProspeccao(), 1);
  r.emplace_back(TabelaRotas(), 2);
  return r;
}

// The tables on an empty server, with replication off and on; a second build
// with the same definitions leaves the database as it was.
class EmpresaPessoas : public tabelasteste::GrupoTest {};

TEST_P(EmpresaPessoas, CriaAsTabelasComoDescritasESegundaConstrucaoNaoMudaNada) {
  // A fatal assertion inside a helper leaves only that helper; the macro makes the test stop here
  // as well, instead of querying tables that were not built as expected. The last argument lists
  // the foreign keys to be found: one, from pessoas to cidades.
  ASSERT_NO_FATAL_FAILURE(
      ConstruirEConferir(TabelasEmpresaPessoas, kTabelasEmpresaPessoas,
                         {"pessoas.fk_Clientes_Cidades1 (codCidade) -> cidades (codCidade) CASCADE/NO ACTION"}));
  // Reads the whole table, so it proves both that the row for places abroad was inserted and that
  // nothing else was. CONCAT_WS leaves NULL values out, so a missing uf would show up as
  // 9999999|EXTERIOR and fail.
  EXPECT_EQ(Texto(Coluna(app_, "SELECT CONCAT_WS('|', codCidade, uf, cidade) FROM `" + schema_ + "`.cidades")),
            Texto(QStringList{"9999999|EX|EXTERIOR"}));

  // Exercises the conditions of the extras on new tables: the count for cidades is now 1, so the
  // row is not inserted again, and `grupo` and the other old shapes in pessoas do not exist, so
  // their statements must stay idle.
  SegundaConstrucaoNaoMudaNada(TabelasEmpresaPessoas);
}

// Runs the test twice, with false and with true. The lambda supplies the last part of the test
// name, which GoogleTest requires to be unique and made of plain letters, digits or underscores;
// hence Desligada and Ligada instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Replicacao, EmpresaPessoas, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Ligada" : "Desligada"); });

// An older people table: the role flags come from the old column `grupo`,
// which then goes, `complemento` grows, `idPlanoVenda` becomes signed and the
// birthday moves to `dtNascimento`.
class PessoasAntigas : public testsupport::DatabaseTest {};

TEST_F(PessoasAntigas, ConstrucaoMigraGrupoComplementoEAniversario) {
  QSqlDatabase app = connection();
  // A second database beside the one of the fixture, so the old table can be set up by hand before
  // any build has touched the schema.
  const QString s = db().name() + "_old";
  // There is no IF NOT EXISTS, so a database of this name left from elsewhere makes the step fail
  // instead of mixing its content into the test.
  testsupport::Exec(app, "CREATE DATABASE `" + s + "`");
  // Only seven columns, and none of the role flags. The build has to add the missing ones before
  // the extras run, since their updates write to tpCliente, tpFornecedor and tpTransportador. The
  // three old shapes are those the checks look for: a column `grupo`, VARCHAR(15) and an unsigned
  // INT.
  testsupport::Exec(app,
                    "CREATE TABLE `" + s +
                        "`.pessoas (idPessoa INT UNSIGNED NOT NULL AUTO_INCREMENT, "
                        "razaoSocial VARCHAR(45) NOT NULL, grupo VARCHAR(1), complemento VARCHAR(15), "
                        "idPlanoVenda INT UNSIGNED, dtNascimento DATE, dtAniversario DATE, PRIMARY KEY (idPessoa)) "
                        "ENGINE=InnoDB DEFAULT CHARSET=utf8");
  // Each row covers its own case: C with only the old birthday, F with two different dates, T with
  // none, and X, a letter that no update knows. The ids follow the order of insertion, which the
  // query below relies on.
  testsupport::Exec(app,
                    "INSERT INTO `" + s +
                        "`.pessoas (razaoSocial, grupo, complemento, dtNascimento, "
                        "dtAniversario) VALUES ('Cliente', 'C', 'Sala 2', NULL, '1980-05-17'), "
                        "('Fornecedor', 'F', NULL, '1990-01-02', '1970-03-04'), ('Transportador', 'T', NULL, NULL, "
                        "NULL), ('Outro', 'X', NULL, NULL, NULL)");
  // Two tables are enough: pessoas is the one under test and cidades must be there for its foreign
  // key.
  tabelasteste::Registro r;
  r.emplace_back(TabelaCidades(), 1);
  r.emplace_back(TabelaPessoas(), 2);
  // The registry is moved into the build and must not be used afterwards. The second argument
  // switches replication, off in this test.
  ASSERT_NO_THROW(tabelasteste::Construir(s, false, std::move(r), app));

  // IFNULL is needed because CONCAT_WS would silently skip a NULL date and shorten the line.
  // Cliente gets 1980-05-17 from the old column, while Fornecedor keeps 1990-01-02 although its
  // old column said 1970-03-04. Outro has N in all three flags, which come from the column
  // defaults.
  EXPECT_EQ(Texto(Coluna(app,
                         "SELECT CONCAT_WS('|', razaoSocial, tpCliente, tpFornecedor, tpTransportador, "
                         "IFNULL(dtNascimento, '-')) FROM `" +
                             s + "`.pessoas ORDER BY idPessoa")),
            Texto(QStringList{"Cliente|S|N|N|1980-05-17", "Fornecedor|N|S|N|1990-01-02", "Transportador|N|N|S|-",
                              "Outro|N|N|N|-"}));
  // The query asks for three columns and expects two: the absence of `grupo` is the proof that it
  // was dropped. The type is int(10), the one the extra writes, whereas a table created from the
  // definition has int(11). The comparison includes the display width, so it relies on a server
  // that reports it.
  EXPECT_EQ(Texto(Coluna(app,
                         "SELECT CONCAT_WS('|', COLUMN_NAME, COLUMN_TYPE) FROM information_schema.COLUMNS WHERE "
                         "TABLE_SCHEMA = '" +
                             s +
                             "' AND TABLE_NAME = 'pessoas' AND COLUMN_NAME IN ('grupo', "
                             "'complemento', 'idPlanoVenda') ORDER BY 1")),
            Texto(QStringList{"complemento|varchar(100)", "idPlanoVenda|int(10)"}));
  // The test made this database itself, outside the fixture's own, so it also removes it.
  testsupport::Exec(app, "DROP DATABASE `" + s + "`");
}

}  // namespace

// With replication on, a customer note of 60,000 characters is saved and its
// row in the replication log holds all of it; a log of the older width
// (VARCHAR(20000)) is widened by the build, also when the build runs again.
class NotaLongaReplicada : public tabelasteste::GrupoTest {};

TEST_P(NotaLongaReplicada, ANotaInteiraNoLogDeReplicacao) {
  // Points the fixture at a database of its own. The queries below take the name from this member,
  // so it has to be set before the first build.
  schema_ = db().name() + "_nota";
  ASSERT_NO_THROW(tabelasteste::Construir(schema_, true, TabelasEmpresaPessoas(), app_));
  // The first build has just created the log; this puts its column back to the older width, so
  // that the next build meets a database that needs widening.
  testsupport::Exec(app_, "ALTER TABLE `" + schema_ + "`.sql_sync MODIFY COLUMN `sql` VARCHAR(20000) NOT NULL");
  // The first round has to widen the column, and the second meets one that is wide already and
  // must get through without an error.
  for (int vez = 0; vez < 2; ++vez)
    ASSERT_NO_THROW(tabelasteste::Construir(schema_, true, TabelasEmpresaPessoas(), app_));
  // DATA_TYPE gives the bare type name without a length, so a column still at VARCHAR(20000) would
  // read varchar.
  EXPECT_EQ(Texto(Coluna(app_, "SELECT DATA_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = '" + schema_ +
                                   "' AND TABLE_NAME = 'sql_sync' AND COLUMN_NAME = 'sql'")),
            "longtext");

  QString nota;
  for (int i = 0; nota.size() < 60000; ++i) nota += QStringLiteral("Linha %1 da nota \"do cliente\"; ").arg(i);
  nota.truncate(60000);
  // Clears what the builds may have logged, so that the count below concerns the insert that
  // follows and nothing earlier.
  testsupport::Exec(app_, "DELETE FROM `" + schema_ + "`.sql_sync");
  QSqlQuery q(app_);
  // The note goes in as a bound value, so its quotes need no escaping in this statement; the
  // escaping checked below is that of the log. Apart from the generated id, razaoSocial is the
  // only column that must have a value.
  ASSERT_TRUE(q.prepare("INSERT INTO `" + schema_ + "`.pessoas (razaoSocial, obs) VALUES ('CLIENTE DA NOTA', ?)"));
  q.addBindValue(nota);
  ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
  QString esperado = nota;
  // The log writes a quote inside a value as a backslash and a quote. The note has no backslashes
  // or line breaks, so this single replacement gives the logged form. It adds 3,703 characters,
  // one per quote, which makes 63,703.
  esperado.replace("\"", "\\\"");
  // LOCATE searches for the literal text, while LIKE would treat the backslashes as escape signs.
  // LENGTH counts bytes, and MAX gives NULL when no row matches, which reads as 0 below.
  ASSERT_TRUE(q.prepare("SELECT COUNT(*), MAX(LENGTH(`sql`)) FROM `" + schema_ +
                        "`.sql_sync WHERE tabela = 'pessoas' AND LOCATE(?, `sql`) > 0"));
  // The search text includes the closing quote, so a note cut short in the log is not found even
  // if its beginning is right. The blanks around the colon belong to the format of the log and
  // have to match it exactly.
  q.addBindValue("\"obs\" : \"" + esperado + "\"");
  ASSERT_TRUE(q.exec() && q.next()) << q.lastError().text().toStdString();
  // Exactly one row: 0 would mean that the note was not logged or not logged whole, and 2 that the
  // same insert was logged twice.
  EXPECT_EQ(q.value(0).toInt(), 1);
  EXPECT_GT(q.value(1).toInt(), 60000);
}

// The fixture takes a parameter, so the suite must be instantiated even for a single value. Only
// true makes sense here, as the test reads the replication log.
INSTANTIATE_TEST_SUITE_P(Replicacao, NotaLongaReplicada, ::testing::Values(true),
                         [](const auto&) { return std::string("Ligada"); });
