/*
 * Runs TPessoasBlo against a test database and checks the stored rows as well as the record in
 * memory. The suite builds the tables once; SetUp empties them and puts back two cities and one
 * route, both before a test and before each entry of the case table. The tests cover the write by
 * key, the failed write and the search by document number. Since TPessoasBlo does not free its
 * record, each test releases it itself.
 */
#include "registers/uBloPessoas.h"

#include "core/uClassErrors.h"
#include "schema/TabelasTeste.h"
#include "schema/UDefEmpresaPessoas.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Shared fixture: the tables live for the whole suite, their rows for one test or one case. The
// connection is kept in c for the helpers.
class PessoasBlo : public testsupport::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    tabelasteste::Registro r;
    // Cities and routes are listed before the persons that refer to them.
    r.emplace_back(TabelaCidades(), 1);
    r.emplace_back(TabelaRotas(), 1);
    r.emplace_back(TabelaPessoas(), 2);
    tabelasteste::Construir(db().name(), false, std::move(r), connection());
  }
  void SetUp() override {
    DatabaseTest::SetUp();
    c = connection();
    // Persons go first, since a person row that names a city could block the deletion of that
    // city.
    Sql("DELETE FROM pessoas");
    Sql("DELETE FROM rotas");
    Sql("DELETE FROM cidades");
    Sql("ALTER TABLE pessoas AUTO_INCREMENT = 1");
    Sql("DELETE FROM chaves_id");  // and the key row of getId starts again with it
    Sql("INSERT INTO cidades VALUES ('3550308', 'SP', 'SAO PAULO'), ('2927408', 'BA', 'SALVADOR')");
    Sql("INSERT INTO rotas (idRota, nome, taxaEntrega) VALUES (3, 'ROTA NORTE', 4.50)");
  }
  void Sql(const QString& s) { testsupport::Exec(c, s); }
  QStringList Linhas(const QString& sql) { return tabelasteste::Linhas(c, sql, db().name()); }
  // Gives the write tests a common starting record; a field it leaves out, such as
  // idClassificacao, is then expected with its empty value, here 0. The amount is given with a
  // decimal comma: "1234,56" must come back from the table as 1234.56.
  static void Preencher(TPessoaDto& r) {
    r.SetTpcliente("S");
    r.SetTpfornecedor("N");
    r.SetTipo("F");
    r.SetStatus("A");
    r.SetCodpais("1058");
    r.SetCodcidade("2927408");
    r.SetRazaosocial("MARIA DA SILVA");
    r.SetCpfcnpj("11144477735");
    r.SetNumero("12");
    r.SetLimitecredito(Currency::FromString("1234,56"));
    r.SetDtnascimento(QDate(1990, 5, 17));
  }
  QSqlDatabase c;
};

TEST_F(PessoasBlo, WritesInsertOrUpdateByTheKeyWithItsCutsAndCity) {
  // One write: the rows in antes are inserted, the record gets id and the changes of ajustar, and
  // after Gravar the key must be idDepois and the query must return esperado. An empty antes
  // inserts nothing, and an empty consulta stands for the common query in linha.
  struct Caso {
    const char* nome;
    const char* antes;  // rows present before
    int id;
    std::function<void(TPessoaDto&)> ajustar;
    int idDepois;
    const char* consulta;
    QStringList esperado;
  };
  // IFNULL shows a missing city as '-'. PontosPorValorPago is not in the column list of
  // TPessoasBlo, so it reveals whether an update leaves other columns alone: the 9 stored
  // beforehand must still be 9.
  const QString linha = "SELECT idPessoa, razaoSocial, numero, IFNULL(codCidade, '-'), tpCliente, limiteCredito, "
                        "dtNascimento, idClassificacao, PontosPorValorPago FROM pessoas ORDER BY idPessoa";
  // Id 0 means insert: with row 10 present the new key must be 11, and on an empty table 1. Id 7
  // or 5 means update, and when row 7 is absent none is inserted in its place.
  const std::vector<Caso> casos = {
      {"a new record takes the getId key", "INSERT INTO pessoas (idPessoa, razaoSocial) VALUES (10, 'OUTRA')", 0,
       [](TPessoaDto&) {}, 11, "",
       {"10 | OUTRA |  | - | N | 0 |  | 0 | 0", "11 | MARIA DA SILVA | 12 | 2927408 | S | 1234.56 | 1990-05-17 | 0 | 0"}},
      {"7 updates row 7 and keeps the columns outside the list",
       "INSERT INTO pessoas (idPessoa, razaoSocial, codCidade, PontosPorValorPago) VALUES (7, 'X', '3550308', 9)", 7,
       [](TPessoaDto&) {}, 7, "", {"7 | MARIA DA SILVA | 12 | 2927408 | S | 1234.56 | 1990-05-17 | 0 | 9"}},
      {"7 absent changes nothing", "INSERT INTO pessoas (idPessoa, razaoSocial) VALUES (8, 'OITO')", 7,
       [](TPessoaDto&) {}, 7, "", {"8 | OITO |  | - | N | 0 |  | 0 | 0"}},
      {"an empty city keeps the default on insert", "", 0, [](TPessoaDto& r) { r.SetCodcidade(""); }, 1, "",
       {"1 | MARIA DA SILVA | 12 | - | S | 1234.56 | 1990-05-17 | 0 | 0"}},
      {"an empty city keeps the stored one on update",
       "INSERT INTO pessoas (idPessoa, razaoSocial, codCidade) VALUES (5, 'X', '3550308')", 5,
       [](TPessoaDto& r) { r.SetCodcidade(""); }, 5, "",
       {"5 | MARIA DA SILVA | 12 | 3550308 | S | 1234.56 | 1990-05-17 | 0 | 0"}},
      {"a long name keeps 45 and a number its last 5", "", 0,
       [](TPessoaDto& r) {
         // These 60 letters exceed the limit of 45, so only 5 B remain, while the number below
         // loses its first digit.
         r.SetRazaosocial(QString(40, 'A') + QString(20, 'B'));
         r.SetNomefantasia(QString(60, 'F'));
         r.SetNumero("123456");
       },
       1, "SELECT CONCAT(razaoSocial, '|', nomeFantasia, '|', numero) FROM pessoas",
       {QString(40, 'A') + QString(5, 'B') + "|" + QString(45, 'F') + "|23456"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // GoogleTest calls SetUp once for the whole test, so it is called again here to give each case
    // fresh tables and a key counter that starts over.
    SetUp();
    if (*caso.antes) Sql(caso.antes);
    TPessoasBlo blo(c);
    Preencher(*blo.Registro());
    // ForceId changes the key without loading the row, so the values from Preencher stay.
    blo.Registro()->ForceId(caso.id);
    caso.ajustar(*blo.Registro());
    ASSERT_NO_THROW(blo.Gravar());
    EXPECT_EQ(blo.Registro()->Idpessoa(), caso.idDepois);
    EXPECT_EQ(tabelasteste::Texto(Linhas(*caso.consulta ? QString(caso.consulta) : linha)),
              tabelasteste::Texto(caso.esperado));
    delete blo.Registro();
  }
}

// The insert is refused only after getId has supplied a key, so the zero id checked below shows
// that the record was emptied again.
TEST_F(PessoasBlo, AFailedWriteEmptiesTheRecordAndNamesTheCause) {
  TPessoasBlo blo(c);
  std::unique_ptr<TPessoaDto> dono(blo.Registro());
  Preencher(*blo.Registro());
  blo.Registro()->SetCodcidade("1234567");  // no such city: the foreign key refuses it
  try {
    blo.Gravar();
    FAIL() << "no error";
  } catch (const Exception& e) {
    const QString m = e.Message();
    EXPECT_TRUE(m.startsWith("TPessoasBlo.Gravar: Erro ao Gravar Pessoas.\r")) << m.toStdString();
    EXPECT_TRUE(m.contains("foreign key", Qt::CaseInsensitive)) << m.toStdString();
  }
  EXPECT_EQ(blo.Registro()->Idpessoa(), 0);
  EXPECT_TRUE(blo.Registro()->Razaosocial().isEmpty());
  EXPECT_EQ(blo.Registro()->Limitecredito(), Currency());
  EXPECT_TRUE(Linhas("SELECT idPessoa FROM pessoas").isEmpty());
}

// Stores one number with punctuation and one without, then searches for each in the other form to
// show that neither is converted.
TEST_F(PessoasBlo, FindsByTheCpfCnpjExactlyAsStored) {
  Sql("INSERT INTO pessoas (idPessoa, razaoSocial, cpfCnpj, codCidade, idRota, dtNascimento, comissaoVenda) VALUES "
      "(1, 'PONTUADA', '11.222.333/0001-81', '3550308', 3, '1980-02-03', 2.5), (2, 'NUA', '11144477735', NULL, 0, "
      "NULL, 0)");
  TPessoasBlo blo(c);
  std::unique_ptr<TPessoaDto> dono(blo.Registro());
  EXPECT_THROW(blo.SelectByCpfCnpj(""), EParamError);
  // EXPECT_THROW gives no access to the exception, so the call is repeated to read its message.
  try {
    blo.SelectByCpfCnpj("");
  } catch (const EParamError& e) {
    EXPECT_EQ(e.Message(), "Informe o CPF/CNPJ da pessoa");
  }
  blo.Registro()->SetRazaosocial("ANTES");
  EXPECT_EQ(blo.SelectByCpfCnpj("11222333000181"), nullptr);
  EXPECT_EQ(blo.SelectByCpfCnpj("111.444.777-35"), nullptr);
  EXPECT_EQ(blo.Registro()->Razaosocial(), "ANTES");  // a miss leaves the record as it was

  TPessoaDto* p = blo.SelectByCpfCnpj("11.222.333/0001-81");
  ASSERT_EQ(p, blo.Registro());
  EXPECT_EQ(p->Idpessoa(), 1);
  EXPECT_EQ(p->Razaosocial(), "PONTUADA");
  EXPECT_EQ(p->Dtnascimento(), QDate(1980, 2, 3));
  EXPECT_EQ(p->Comissaovenda(), Currency::FromString("2,5"));
  EXPECT_EQ(p->Idrota(), 3);
  EXPECT_TRUE(p->Cidade().isEmpty());  // city and route names come only with the id load
  EXPECT_TRUE(p->Nomerota().isEmpty());

  // Setting the id loads the city, its state and the route.
  p->SetIdpessoa(1);
  EXPECT_EQ(p->Cidade(), "SAO PAULO");
  EXPECT_EQ(p->Uf(), "SP");
  EXPECT_EQ(p->Nomerota(), "ROTA NORTE");
  EXPECT_EQ(p->Taxarota(), Currency::FromString("4,5"));
  // No street is stored for this person, so the address starts with the separator.
  EXPECT_EQ(p->GetEndereco(), ", SAO PAULO");
  // Person 2 has no city and route 0, so the city and the fee loaded for person 1 must disappear.
  p->SetIdpessoa(2);
  EXPECT_EQ(p->Razaosocial(), "NUA");
  EXPECT_TRUE(p->Cidade().isEmpty());
  EXPECT_EQ(p->Taxarota(), Currency());
  p->SetIdpessoa(99);  // no such person: everything empty, the id too
  EXPECT_EQ(p->Idpessoa(), 0);
  EXPECT_TRUE(p->Razaosocial().isEmpty());
}

}  // namespace
