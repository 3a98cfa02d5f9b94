#include "core/UQuery.h"

#include "core/UFuncoesBanco.h"

#include "core/uSysErrors.h"
#include "testsupport/TestDatabase.h"

#include <QtSql/QSqlQuery>
#include <gtest/gtest.h>

namespace {

QStringList Linhas(std::initializer_list<const char*> l) {
  QStringList r;
  for (const char* s : l) r << QString::fromUtf8(s);
  return r;
}

class QueryDb : public testsupport::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    QSqlDatabase db = connection();
    testsupport::Exec(db,
                      "CREATE TABLE clientes_q (idCliente int NOT NULL AUTO_INCREMENT PRIMARY KEY, "
                      "nome varchar(40) NOT NULL, limite decimal(15,2) NULL, nascimento date NULL, "
                      "alterado timestamp NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP)");
    testsupport::Exec(db, "CREATE TABLE pedidos_q (idPedido int NOT NULL PRIMARY KEY, cliente varchar(40))");
    testsupport::Exec(db,
                      "CREATE TABLE itens_q (idItem int NOT NULL AUTO_INCREMENT PRIMARY KEY, idPedido int NOT NULL, "
                      "produto varchar(40), qtde decimal(10,3), valUn decimal(15,2))");
  }
  void SetUp() override {
    DatabaseTest::SetUp();
    db_ = connection();
    testsupport::Exec(db_, "TRUNCATE TABLE clientes_q");
    testsupport::Exec(db_,
                      "INSERT INTO clientes_q (idCliente, nome, limite, nascimento) VALUES "
                      "(1, 'Ana', 1234.50, '1980-02-29'), (2, 'bruno', NULL, NULL), (3, 'Carla', 0.10, '2001-12-31')");
    testsupport::Exec(db_, "TRUNCATE TABLE pedidos_q");
    testsupport::Exec(db_, "INSERT INTO pedidos_q VALUES (1, 'Ana'), (2, 'Bruno'), (3, 'Sem itens')");
    testsupport::Exec(db_, "TRUNCATE TABLE itens_q");
    testsupport::Exec(db_,
                      "INSERT INTO itens_q (idPedido, produto, qtde, valUn) VALUES "
                      "(1, 'Arroz', 2, 10.50), (1, 'Feijão', 1.5, 8.00), (2, 'Café', 3, 12.25)");

    clientes_.DeleteSQL = Linhas({"DELETE FROM clientes_q", "WHERE", "  idCliente = :old_idCliente"});
    clientes_.InsertSQL = Linhas({"INSERT INTO clientes_q (", "  idCliente,", "  limite,", "  nascimento,", "  nome",
                                  ") VALUES (", "  :new_idCliente,", "  :new_limite,", "  :new_nascimento,",
                                  "  :new_nome", ")"});
    clientes_.ModifySQL = Linhas({"UPDATE clientes_q", "SET", "  idCliente = :new_idCliente,", "  limite = :new_limite,",
                                  "  nascimento = :new_nascimento,", "  nome = :new_nome", "WHERE",
                                  "  idCliente = :old_idCliente"});
    itens_.ModifySQL = Linhas({"UPDATE itens_q SET qtde = :new_qtde WHERE idItem = :old_idItem"});
  }

  // The list-query layout of the clients list.
  void Clientes(TQuery& q) {
    q.SetName(QStringLiteral("zqClientes"));
    q.SetConnection(db_);
    q.SetSQL(QStringList{"SELECT *", "", "FROM clientes_q", "", "", "", "ORDER BY idCliente", ""});
  }

  QVariant Ler(const QString& sql) {
    QSqlQuery q(db_);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.exec(sql) || !q.next()) return QStringLiteral("<sem linha>");
    return q.value(0);
  }

  QSqlDatabase db_;
  TUpdateSQL clientes_;
  TUpdateSQL itens_;
};

QStringList Nomes(TQuery& q, const char* campo) {
  QStringList r;
  for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName(campo).AsString();
  return r;
}

TEST_F(QueryDb, OpensWithDeclaredFieldsFirstAndWalksTheRows) {
  TQuery q;
  Clientes(q);
  q.AddField("nome", "Nome");
  q.AddField("limite", "Limite").Currency = true;
  q.Open();
  ASSERT_EQ(q.State(), TDataSetState::dsBrowse);

  // Declared fields keep their order and labels; the other columns follow, hidden.
  ASSERT_EQ(q.FieldCount(), 5);
  const char* ordem[] = {"nome", "limite", "idCliente", "nascimento", "alterado"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(q.Fields(i).FieldName, ordem[i]);
    EXPECT_EQ(q.Fields(i).Index(), i);
    EXPECT_EQ(q.Fields(i).Visible, i < 2) << ordem[i];
  }
  EXPECT_EQ(q.FieldByName("NOME").DisplayName(), "Nome");
  EXPECT_EQ(q.FieldByName("idCliente").DisplayName(), "idCliente");
  // Types and the auto-increment flag come from the result.
  EXPECT_TRUE(q.FieldByName("idCliente").AutoGenerateValue);
  EXPECT_FALSE(q.FieldByName("nome").AutoGenerateValue);
  EXPECT_EQ(q.FieldByName("idCliente").DataType, TFieldDataType::ftInteger);
  EXPECT_EQ(q.FieldByName("nome").DataType, TFieldDataType::ftString);
  EXPECT_EQ(q.FieldByName("nome").Size, 40);
  EXPECT_EQ(q.FieldByName("limite").DataType, TFieldDataType::ftBCD);
  EXPECT_EQ(q.FieldByName("nascimento").DataType, TFieldDataType::ftDate);
  EXPECT_EQ(q.FieldByName("alterado").DataType, TFieldDataType::ftDateTime);

  EXPECT_EQ(q.RecordCount(), 3);
  EXPECT_EQ(q.RecNo(), 1);
  EXPECT_TRUE(q.Bof());
  EXPECT_EQ(Nomes(q, "nome"), (QStringList{"Ana", "bruno", "Carla"}));
  EXPECT_TRUE(q.Eof());
  EXPECT_EQ(q.RecNo(), 3);
  q.Prior();
  EXPECT_EQ(q.RecNo(), 2);
  EXPECT_FALSE(q.Eof());

  // Values in the program's formats; exact decimals.
  q.First();
  EXPECT_EQ(q.FieldByName("limite").DisplayText(), "R$ 1.234,50");
  EXPECT_EQ(q.FieldByName("limite").AsString(), "1234,5");
  EXPECT_EQ(q.FieldByName("limite").AsCurrency(), Currency::FromRaw(12345000));
  EXPECT_EQ(q.FieldByName("nascimento").DisplayText(), "29/02/1980");
  EXPECT_EQ(q.FieldByName("nascimento").AsDate(), QDate(1980, 2, 29));
  EXPECT_EQ(q.FieldByName("idCliente").AsInteger(), 1);
  q.Next();
  EXPECT_TRUE(q.FieldByName("limite").IsNull());
  EXPECT_EQ(q.FieldByName("limite").DisplayText(), "");
  EXPECT_EQ(q.FieldByName("limite").AsCurrency(), Currency());
  q.Next();
  EXPECT_EQ(q.FieldByName("limite").DisplayText(), "R$ 0,10");

  // Locate, with and without case; a failed search stays on the row.
  EXPECT_TRUE(q.Locate("nome", "BRUNO", TLocateOption::loCaseInsensitive));
  EXPECT_EQ(q.RecNo(), 2);
  EXPECT_FALSE(q.Locate("nome", "BRUNO"));
  EXPECT_EQ(q.RecNo(), 2);
  EXPECT_TRUE(q.Locate("nome", "car", TLocateOption::loCaseInsensitive | TLocateOption::loPartialKey));
  EXPECT_EQ(q.RecNo(), 3);
  EXPECT_TRUE(q.Locate("idCliente", 1));
  EXPECT_TRUE(q.Locate("nome;idCliente", QVariantList{"Carla", 3}));
  EXPECT_FALSE(q.Locate("nome;idCliente", QVariantList{"Carla", 1}));

  // Ordering in memory keeps the current row; bookmarks survive it.
  const TBookmark carla = q.GetBookmark();
  q.SetSortType(TSortType::stDescending);
  q.SetSortedFields("'nome'");
  EXPECT_EQ(q.RecNo(), 1);
  EXPECT_EQ(Nomes(q, "nome"), (QStringList{"Carla", "bruno", "Ana"}));
  q.SetSortType(TSortType::stAscending);
  EXPECT_EQ(Nomes(q, "nome"), (QStringList{"Ana", "bruno", "Carla"}));
  q.GotoBookmark(carla);
  EXPECT_EQ(q.FieldByName("nome").AsString(), "Carla");

  // Refresh reads rows added meanwhile and returns to the same key.
  q.SetSortedFields(QString());
  testsupport::Exec(db_, "INSERT INTO clientes_q (idCliente, nome) VALUES (0, 'Aaron')");
  q.Refresh();
  EXPECT_EQ(q.RecordCount(), 4);
  EXPECT_EQ(q.FieldByName("nome").AsString(), "Carla");
  EXPECT_EQ(q.FieldCount(), 5);

  q.Close();
  EXPECT_FALSE(q.Active());
  EXPECT_EQ(q.RecordCount(), 0);
  EXPECT_EQ(q.FieldCount(), 5);  // the declarations stay
}

TEST_F(QueryDb, ResultColumnsAndErrorsOfOpening) {
  // Without declarations every column is a visible field.
  TQuery q;
  Clientes(q);
  q.SQL()[4] = "WHERE idCliente > :minimo";
  q.ParamByName("minimo").SetAsInteger(1);
  q.Open();
  EXPECT_EQ(q.RecordCount(), 2);
  // The fields made from the result survive a refresh and a reopening.
  TField* nome = &q.FieldByName("nome");
  nome->DisplayLabel = "Nome";
  q.Refresh();
  q.Close();
  q.Open();
  EXPECT_EQ(&q.FieldByName("nome"), nome);
  EXPECT_EQ(nome->DisplayLabel, "Nome");
  ASSERT_EQ(q.FieldCount(), 5);
  for (int i = 0; i < q.FieldCount(); ++i) EXPECT_TRUE(q.Fields(i).Visible);
  EXPECT_TRUE(q.Fields(0).AutoGenerateValue);

  // A declared field the result does not have makes the opening fail.
  TQuery d;
  Clientes(d);
  d.AddField("naoExiste");
  try {
    d.Open();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "zqClientes: Campo 'naoExiste' não encontrado");
  }
  EXPECT_FALSE(d.Active());

  TQuery ruim;
  ruim.SetConnection(db_);
  ruim.SetSQL("SELECT * FROM nao_existe");
  try {
    ruim.Open();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.Message().startsWith("SQL Error: ")) << e.Message().toStdString();
  }
  EXPECT_FALSE(ruim.Active());

  // A statement with parameters; a value with quotes reaches the server bound.
  TQuery x;
  x.SetConnection(db_);
  x.SetSQL("UPDATE clientes_q SET nome = :nome WHERE idCliente = :id");
  x.ParamByName("nome").SetAsString("O'Hara'); DROP TABLE clientes_q; --");
  x.ParamByName("id").SetAsInteger(2);
  EXPECT_EQ(x.ExecSQL(), 1);
  EXPECT_EQ(Ler("SELECT nome FROM clientes_q WHERE idCliente = 2").toString(), "O'Hara'); DROP TABLE clientes_q; --");
}

TEST_F(QueryDb, EditsInsertsAndDeletesThroughTheUpdateObject) {
  TQuery q;
  Clientes(q);
  q.Open();
  // Without an update object the query is read-only.
  EXPECT_FALSE(q.CanModify());
  try {
    q.Edit();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "zqClientes: Não é possível alterar uma consulta somente leitura");
  }
  EXPECT_THROW(q.FieldByName("nome").SetAsString("x"), EDatabaseError);  // browsing
  q.SetUpdateObject(&clientes_);
  EXPECT_TRUE(q.CanModify());

  QStringList eventos;
  q.BeforePost = [&](TQuery&) { eventos << "BeforePost"; };
  q.AfterPost = [&](TQuery&) { eventos << "AfterPost"; };
  q.OnNewRecord = [&](TQuery& d) {
    eventos << "OnNewRecord";
    d.FieldByName("limite").SetAsCurrency(Currency(0));
  };

  // Edit: the key itself changes, the WHERE uses the value as read.
  ASSERT_TRUE(q.Locate("idCliente", 1));
  q.Edit();
  EXPECT_EQ(q.State(), TDataSetState::dsEdit);
  EXPECT_FALSE(q.Modified());
  q.FieldByName("idCliente").SetAsInteger(10);
  q.FieldByName("nome").SetAsString("Ana Maria");
  q.FieldByName("nascimento").SetAsString("01/03/1980");
  EXPECT_TRUE(q.Modified());
  EXPECT_EQ(q.FieldByName("idCliente").OldValue().toInt(), 1);
  q.Post();
  EXPECT_EQ(q.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(Ler("SELECT nome FROM clientes_q WHERE idCliente = 10").toString(), "Ana Maria");
  EXPECT_EQ(Ler("SELECT nascimento FROM clientes_q WHERE idCliente = 10").toDate(), QDate(1980, 3, 1));
  EXPECT_EQ(Ler("SELECT COUNT(*) FROM clientes_q WHERE idCliente = 1").toInt(), 0);
  EXPECT_EQ(q.FieldByName("nome").AsString(), "Ana Maria");
  EXPECT_EQ(q.FieldByName("idCliente").OldValue().toInt(), 10);

  // Append: the auto-increment key comes back from the server.
  q.Append();
  EXPECT_EQ(q.State(), TDataSetState::dsInsert);
  EXPECT_FALSE(q.Modified());  // the defaults of OnNewRecord do not count
  EXPECT_EQ(q.FieldByName("limite").AsString(), "0");
  EXPECT_TRUE(q.FieldByName("idCliente").IsNull());
  EXPECT_EQ(q.RecordCount(), 3);
  q.FieldByName("nome").SetAsString("Daniel");
  q.FieldByName("limite").SetAsString("1.000,25");
  q.Post();
  const int novo = q.FieldByName("idCliente").AsInteger();
  EXPECT_EQ(novo, 11);
  EXPECT_EQ(Ler("SELECT idCliente FROM clientes_q WHERE nome = 'Daniel'").toInt(), novo);
  EXPECT_EQ(Ler("SELECT limite FROM clientes_q WHERE nome = 'Daniel'").toString(), "1000.25");
  EXPECT_EQ(q.RecordCount(), 4);
  EXPECT_EQ(q.RecNo(), 4);
  EXPECT_EQ(eventos, (QStringList{"BeforePost", "AfterPost", "OnNewRecord", "BeforePost", "AfterPost"}));

  // Insert before the current row, then cancel: back where it was.
  q.First();
  q.Next();  // bruno
  q.Insert();
  EXPECT_EQ(q.RecNo(), 2);
  q.FieldByName("nome").SetAsString("Descartado");
  q.Cancel();
  EXPECT_EQ(q.RecordCount(), 4);
  EXPECT_EQ(q.FieldByName("nome").AsString(), "bruno");
  // An unmodified new row is dropped when the cursor moves on.
  q.Append();
  q.First();
  EXPECT_EQ(q.RecordCount(), 4);
  EXPECT_EQ(q.State(), TDataSetState::dsBrowse);
  // A modified row is posted when the cursor moves on.
  q.Edit();
  q.FieldByName("nome").SetAsString("Ana Paula");
  q.Next();
  EXPECT_EQ(Ler("SELECT nome FROM clientes_q WHERE idCliente = 10").toString(), "Ana Paula");
  // Cancel of an edit restores the row.
  q.Edit();
  q.FieldByName("nome").SetAsString("Outro");
  q.Cancel();
  EXPECT_EQ(q.FieldByName("nome").AsString(), "bruno");

  // Delete removes the row as read, even while editing it.
  ASSERT_TRUE(q.Locate("nome", "Daniel"));
  q.Edit();
  q.FieldByName("idCliente").SetAsInteger(99);
  q.Delete();
  EXPECT_EQ(q.RecordCount(), 3);
  EXPECT_EQ(Ler("SELECT COUNT(*) FROM clientes_q").toInt(), 3);
  EXPECT_EQ(Ler("SELECT COUNT(*) FROM clientes_q WHERE nome = 'Daniel'").toInt(), 0);
  EXPECT_EQ(q.RecNo(), 3);  // the last row stays current

  q.ReadOnly = true;
  EXPECT_FALSE(q.CanModify());
  EXPECT_THROW(q.Delete(), EDatabaseError);
}

TEST_F(QueryDb, AFailedPostKeepsTheRowAndReports) {
  TQuery q;
  Clientes(q);
  q.SetUpdateObject(&clientes_);
  q.Open();

  int erros = 0;
  QString ultimo;
  q.OnPostError = [&](TQuery&, const EDatabaseError& e, TDataAction& acao) {
    ++erros;
    ultimo = e.Message();
    EXPECT_EQ(acao, TDataAction::daFail);
  };
  q.Append();
  q.FieldByName("limite").SetAsString("50");  // nome left empty: NOT NULL
  try {
    q.Post();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.Message().startsWith("SQL Error: ")) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains("nome")) << e.Message().toStdString();
  }
  EXPECT_EQ(erros, 1);
  EXPECT_TRUE(ultimo.startsWith("SQL Error: "));
  // Nothing lost: still inserting, with what was typed.
  EXPECT_EQ(q.State(), TDataSetState::dsInsert);
  EXPECT_EQ(q.FieldByName("limite").AsString(), "50");
  EXPECT_EQ(q.RecordCount(), 3);
  EXPECT_EQ(Ler("SELECT COUNT(*) FROM clientes_q").toInt(), 3);

  // The handler may mend the row and ask for the post to run again.
  q.OnPostError = [&](TQuery& d, const EDatabaseError&, TDataAction& acao) {
    ++erros;
    d.FieldByName("nome").SetAsString("Emerson");
    acao = TDataAction::daRetry;
  };
  q.Post();
  EXPECT_EQ(erros, 2);
  EXPECT_EQ(q.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(Ler("SELECT limite FROM clientes_q WHERE nome = 'Emerson'").toString(), "50.00");

  // A duplicate key: the edit stays with its values; Cancel gives the row back.
  q.OnPostError = nullptr;
  ASSERT_TRUE(q.Locate("idCliente", 2));
  q.Edit();
  q.FieldByName("idCliente").SetAsInteger(1);
  q.FieldByName("nome").SetAsString("Bruno");
  try {
    q.Post();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.Message().contains("SQL Error: Duplicate entry ")) << e.Message().toStdString();
  }
  EXPECT_EQ(q.State(), TDataSetState::dsEdit);
  EXPECT_EQ(q.FieldByName("nome").AsString(), "Bruno");
  EXPECT_EQ(q.FieldByName("idCliente").AsInteger(), 1);
  q.Cancel();
  EXPECT_EQ(q.FieldByName("nome").AsString(), "bruno");
  EXPECT_EQ(q.FieldByName("idCliente").AsInteger(), 2);

  // A field declared required stops the post before the server; abort is silent.
  TQuery r;
  Clientes(r);
  r.AddField("nome", "Nome").Required = true;
  r.SetUpdateObject(&clientes_);
  r.Open();
  r.Append();
  try {
    r.Post();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "O campo 'Nome' deve ter um valor");
  }
  r.OnPostError = [](TQuery&, const EDatabaseError&, TDataAction& acao) { acao = TDataAction::daAbort; };
  EXPECT_THROW(r.Post(), EAbort);
  EXPECT_EQ(r.State(), TDataSetState::dsInsert);
  // A BeforePost that raises leaves the row too.
  r.BeforePost = [](TQuery&) { throw EAbort(QString()); };
  r.FieldByName("nome").SetAsString("Fábio");
  EXPECT_THROW(r.Post(), EAbort);
  EXPECT_EQ(r.FieldByName("nome").AsString(), "Fábio");
}

// Another station deleted or re-keyed the row on screen: saving or deleting
// it fails with the station's message, and the typed values stay.
TEST_F(QueryDb, APostOrDeleteThatFindsNoRowFailsAndKeepsTheEdit) {
  QSqlDatabase outra = db().connection(QStringLiteral("outra_estacao"));
  TQuery q;
  Clientes(q);
  q.SetUpdateObject(&clientes_);
  q.Open();
  const QString alterado = QString::fromUtf8("O registro foi alterado ou excluído por outro usuário.");

  // Saved with the values it already had: the row was found, so it is a success.
  ASSERT_TRUE(q.Locate("idCliente", 3));
  q.Edit();
  q.Post();
  EXPECT_EQ(q.State(), TDataSetState::dsBrowse);

  for (const char* sql : {"UPDATE clientes_q SET idCliente = 30 WHERE idCliente = 2",
                          "DELETE FROM clientes_q WHERE idCliente = 1"}) {
    SCOPED_TRACE(sql);
    testsupport::Exec(outra, sql);
    ASSERT_TRUE(q.Locate("idCliente", QString(sql).contains("DELETE") ? 1 : 2));
    q.Edit();
    q.FieldByName("nome").SetAsString("Digitado");
    try {
      q.Post();
      FAIL();
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message(), alterado);
    }
    EXPECT_EQ(q.State(), TDataSetState::dsEdit);
    EXPECT_EQ(q.FieldByName("nome").AsString(), "Digitado");
    q.Cancel();
    try {
      q.Delete();
      FAIL();
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message(), alterado);
    }
    EXPECT_EQ(q.RecordCount(), 3);
  }
  EXPECT_EQ(Ler("SELECT GROUP_CONCAT(nome ORDER BY idCliente) FROM clientes_q").toString(), "Carla,bruno");
}

TEST_F(QueryDb, DetailFollowsTheMasterRow) {
  TQuery mestre;
  mestre.SetConnection(db_);
  mestre.SetSQL("SELECT * FROM pedidos_q ORDER BY idPedido");
  TDataSource dsMestre(nullptr, &mestre);
  int avisos = 0;
  dsMestre.OnDataChange = [&](TDataSource&) { ++avisos; };

  TQuery detalhe;
  detalhe.SetConnection(db_);
  detalhe.SetSQL(QStringList{"SELECT *", "", "FROM itens_q", "", "WHERE idPedido= :idPedido", "", "ORDER BY idItem", ""});
  detalhe.SetMasterSource(&dsMestre);
  int leituras = 0;
  QObject::connect(&detalhe, &TQuery::DataSetChanged, [&] { ++leituras; });

  mestre.Open();
  EXPECT_GT(avisos, 0);
  detalhe.Open();
  EXPECT_EQ(Nomes(detalhe, "produto"), (QStringList{"Arroz", "Feijão"}));
  EXPECT_EQ(detalhe.ParamByName("idPedido").Value.toInt(), 1);

  mestre.Next();
  EXPECT_EQ(Nomes(detalhe, "produto"), (QStringList{"Café"}));
  mestre.Next();
  EXPECT_TRUE(detalhe.IsEmpty());
  EXPECT_TRUE(detalhe.Active());

  // Editing other master fields does not read the detail again.
  mestre.SetUpdateObject(&clientes_);  // any update object makes it editable
  const int antes = leituras;
  mestre.Edit();
  mestre.FieldByName("cliente").SetAsString("Outro");
  EXPECT_EQ(leituras, antes);
  mestre.Cancel();
  EXPECT_EQ(leituras, antes);

  mestre.First();
  EXPECT_EQ(detalhe.RecordCount(), 2);
  // A pending detail edit is written before the master leaves its row.
  detalhe.SetUpdateObject(&itens_);
  detalhe.Edit();
  detalhe.FieldByName("qtde").SetAsString("7");
  mestre.Next();
  EXPECT_EQ(detalhe.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(Ler("SELECT qtde FROM itens_q WHERE idItem = 1").toString(), "7.000");
  EXPECT_EQ(Nomes(detalhe, "produto"), (QStringList{"Café"}));
  mestre.Prior();
  // A new master row has no key yet, so no detail rows.
  mestre.Append();
  EXPECT_TRUE(detalhe.IsEmpty());
  mestre.Cancel();
  EXPECT_EQ(detalhe.RecordCount(), 2);

  // A closed detail stays closed when the master moves.
  detalhe.Close();
  mestre.Next();
  EXPECT_FALSE(detalhe.Active());
  detalhe.Open();
  EXPECT_EQ(Nomes(detalhe, "produto"), (QStringList{"Café"}));
}

TEST_F(QueryDb, CalculatedFieldsAreFilledForEveryRow) {
  TQuery q;
  q.SetName("zqItens");
  q.SetConnection(db_);
  q.SetSQL("SELECT * FROM itens_q ORDER BY idItem");
  q.AddCalcField("CodDescProd", TFieldDataType::ftString, "Produto");
  q.AddCalcField("subtotal", TFieldDataType::ftBCD, "Subtotal").Currency = true;
  int chamadas = 0;
  q.OnCalcFields = [&](TQuery& d) {
    ++chamadas;
    EXPECT_EQ(d.State(), TDataSetState::dsCalcFields);
    d.FieldByName("CodDescProd").SetAsString(d.FieldByName("idItem").AsString() + " " +
                                              d.FieldByName("produto").AsString());
    d.FieldByName("subtotal").SetAsCurrency(d.FieldByName("valUn").AsCurrency() * d.FieldByName("qtde").AsFloat());
  };
  q.SetUpdateObject(&itens_);
  q.Open();
  EXPECT_EQ(chamadas, 3);
  EXPECT_EQ(q.State(), TDataSetState::dsBrowse);
  // The data columns stay visible beside the calculated ones.
  EXPECT_TRUE(q.FieldByName("produto").Visible);
  EXPECT_EQ(q.FieldByName("CodDescProd").FieldKind, TFieldKind::fkCalculated);
  EXPECT_EQ(Nomes(q, "CodDescProd"), (QStringList{"1 Arroz", "2 Feijão", "3 Café"}));
  q.First();
  EXPECT_EQ(q.FieldByName("subtotal").DisplayText(), "R$ 21,00");
  EXPECT_EQ(q.TextoNaLinha(2, q.FieldByName("subtotal").Index()), "R$ 36,75");
  EXPECT_EQ(q.RecNo(), 1);  // reading another row does not move

  // Writing a data field recalculates the row; the program cannot write a calculated one.
  q.Edit();
  q.FieldByName("qtde").SetAsString("3");
  EXPECT_EQ(q.FieldByName("subtotal").AsCurrency(), Currency(31) + Currency::FromRaw(5000));
  EXPECT_THROW(q.FieldByName("subtotal").SetAsString("1"), EDatabaseError);
  q.Post();
  EXPECT_EQ(q.FieldByName("subtotal").DisplayText(), "R$ 31,50");
  EXPECT_EQ(Ler("SELECT qtde FROM itens_q WHERE idItem = 1").toString(), "3.000");
}

}  // namespace

// A list of named columns filtered again and again reads through one
// statement prepared once; the kept statements of a list and of ExecSQL
// serve again after the connection was closed and opened, and after the
// table changed under them.
TEST_F(QueryDb, KeptStatementsServeAgainAfterAReconnectAndATableChange) {
  TQuery lista;
  Clientes(lista);
  lista.SQL()[0] = "SELECT idCliente, nome, limite, nascimento";
  lista.SQL()[4] = "WHERE idCliente > :minimo";
  TQuery soma;
  soma.SetConnection(db_);
  soma.SetSQL("UPDATE clientes_q SET limite = limite + 1 WHERE idCliente = :id");

  const qint64 preparados = testsupport::ContadorDaSessao(db_, "Com_stmt_prepare");
  const qint64 repreparados = testsupport::ContadorDaSessao(db_, "Com_stmt_reprepare");
  for (int minimo : {0, 1, 2, 0}) {
    lista.Close();
    lista.ParamByName("minimo").SetAsInteger(minimo);
    lista.Open();
    EXPECT_EQ(lista.RecordCount(), 3 - minimo);
  }
  soma.ParamByName("id").SetAsInteger(1);
  EXPECT_EQ(soma.ExecSQL(), 1);
  EXPECT_EQ(soma.ExecSQL(), 1);
  // (A prepare the server makes again by itself, when the table's
  // definition left its cache, is the server's.)
  const qint64 doServidor = testsupport::ContadorDaSessao(db_, "Com_stmt_reprepare") - repreparados;
  EXPECT_EQ(testsupport::ContadorDaSessao(db_, "Com_stmt_prepare") - preparados - doServidor, 2);

  // A new session: both statements are prepared again on it, and the
  // write is carried out once.
  db_.close();
  ASSERT_TRUE(db_.open()) << db_.lastError().text().toStdString();
  lista.Close();
  lista.ParamByName("minimo").SetAsInteger(1);
  lista.Open();
  EXPECT_EQ(Nomes(lista, "nome"), (QStringList{"bruno", "Carla"}));
  EXPECT_EQ(soma.ExecSQL(), 1);
  EXPECT_EQ(Ler("SELECT limite FROM clientes_q WHERE idCliente = 1").toString(), "1237.50");

  // The table's columns change under the kept statement of a list.
  testsupport::Exec(db_, "CREATE TABLE mudanca_q (a int NOT NULL PRIMARY KEY, b varchar(10))");
  testsupport::Exec(db_, "INSERT INTO mudanca_q VALUES (1, 'um'), (2, 'dois')");
  TQuery mudanca;
  mudanca.SetConnection(db_);
  mudanca.SetSQL("SELECT * FROM mudanca_q WHERE a >= :a ORDER BY a");
  mudanca.ParamByName("a").SetAsInteger(1);
  mudanca.Open();
  EXPECT_EQ(Nomes(mudanca, "b"), (QStringList{"um", "dois"}));
  mudanca.Close();
  testsupport::Exec(db_, "ALTER TABLE mudanca_q ADD COLUMN c varchar(10) NOT NULL DEFAULT 'novo' FIRST");
  mudanca.Open();
  EXPECT_EQ(mudanca.FieldCount(), 3);
  EXPECT_EQ(Nomes(mudanca, "b"), (QStringList{"um", "dois"}));
  EXPECT_EQ(Nomes(mudanca, "c"), (QStringList{"novo", "novo"}));
  // The same number of columns in another order, by ALTER and by a table
  // made again: no code comes from the server, and nothing is said to the
  // program; the list reads every value under its own name.
  mudanca.Close();
  testsupport::Exec(db_, "ALTER TABLE mudanca_q MODIFY COLUMN c varchar(10) NOT NULL DEFAULT 'novo' AFTER b");
  mudanca.Open();
  EXPECT_EQ(Nomes(mudanca, "b"), (QStringList{"um", "dois"}));
  EXPECT_EQ(Nomes(mudanca, "c"), (QStringList{"novo", "novo"}));
  testsupport::Exec(db_, "ALTER TABLE mudanca_q MODIFY COLUMN b varchar(10) AFTER c");
  mudanca.Refresh();
  EXPECT_EQ(Nomes(mudanca, "b"), (QStringList{"um", "dois"}));
  EXPECT_EQ(Nomes(mudanca, "c"), (QStringList{"novo", "novo"}));
  mudanca.Close();
  testsupport::Exec(db_, "DROP TABLE mudanca_q");
  testsupport::Exec(db_, "CREATE TABLE mudanca_q (c varchar(10), b varchar(10), a int NOT NULL PRIMARY KEY)");
  testsupport::Exec(db_, "INSERT INTO mudanca_q (a, b, c) VALUES (1, 'um', 'x'), (2, 'dois', 'y')");
  mudanca.Open();
  EXPECT_EQ(Nomes(mudanca, "a"), (QStringList{"1", "2"}));
  EXPECT_EQ(Nomes(mudanca, "b"), (QStringList{"um", "dois"}));
  EXPECT_EQ(Nomes(mudanca, "c"), (QStringList{"x", "y"}));
  mudanca.Close();

  // A list that names its columns keeps their order whatever the table's;
  // a row that no longer fits what its statement was prepared for (a
  // longer text, a column of another type) is read through a statement
  // prepared again, never dropped.
  TQuery nomeadas;
  nomeadas.SetConnection(db_);
  nomeadas.SetSQL("SELECT a, b, c FROM mudanca_q WHERE a >= :a ORDER BY a");
  nomeadas.ParamByName("a").SetAsInteger(1);
  nomeadas.Open();
  EXPECT_EQ(Nomes(nomeadas, "b"), (QStringList{"um", "dois"}));
  testsupport::Exec(db_, "UPDATE mudanca_q SET c = a * 10");
  testsupport::Exec(db_, "ALTER TABLE mudanca_q MODIFY COLUMN b varchar(60) AFTER a, MODIFY COLUMN c int");
  testsupport::Exec(db_, "UPDATE mudanca_q SET b = CONCAT(b, REPEAT('-', 45))");
  nomeadas.Refresh();
  EXPECT_EQ(Nomes(nomeadas, "b"), (QStringList{"um" + QString(45, '-'), "dois" + QString(45, '-')}));
  EXPECT_EQ(Nomes(nomeadas, "c"), (QStringList{"10", "20"}));
  EXPECT_EQ(nomeadas.FieldByName("c").DataType, TFieldDataType::ftInteger);
  nomeadas.Close();

  mudanca.Close();
  testsupport::Exec(db_, "DROP TABLE mudanca_q");
}

// A list by "*" is never kept: it runs as a plain statement whose result
// brings the columns the table has then, its values written as literals
// the server reads as it reads bound ones (a quote in a text, a date, a
// fraction), or it is prepared anew for a value that cannot be written so
// whatever the server's settings (a backslash).
TEST_F(QueryDb, AListByStarRunsWithItsValuesAsLiteralsOrPreparedAnew) {
  testsupport::Exec(db_, "INSERT INTO clientes_q (idCliente, nome, limite, nascimento) VALUES "
                         "(4, 'O''Neil', 5.50, '1999-01-01'), (5, 'barra \\\\ x', 5.50, '1999-01-01')");
  TQuery lista;
  Clientes(lista);
  lista.SQL()[4] = "WHERE nome = :nome AND nascimento >= :desde AND limite >= :minimo AND :nada IS NULL";
  const qint64 antes = testsupport::ContadorDaSessao(db_, "Com_stmt_prepare");
  for (const char* nome : {"O'Neil", "Ana", "O'Neil"}) {
    lista.Close();
    lista.ParamByName("nome").SetAsString(QString::fromUtf8(nome));
    lista.ParamByName("desde").SetAsDate(QDate(1980, 2, 29));
    lista.ParamByName("minimo").SetValue(5.5);
    lista.Open();
    EXPECT_EQ(Nomes(lista, "nome"), QStringList{QString::fromUtf8(nome)});
  }
  EXPECT_EQ(testsupport::ContadorDaSessao(db_, "Com_stmt_prepare") - antes, 0);
  lista.Close();
  lista.ParamByName("nome").SetAsString(QStringLiteral("barra \\ x"));
  lista.Open();
  EXPECT_EQ(Nomes(lista, "idCliente"), QStringList{QStringLiteral("5")});
  EXPECT_EQ(testsupport::ContadorDaSessao(db_, "Com_stmt_prepare") - antes, 1);
  EXPECT_EQ(lista.FieldByName("limite").AsCurrency(), Currency::FromString(QStringLiteral("5.50")));
  EXPECT_EQ(lista.FieldByName("nascimento").AsDate(), QDate(1999, 1, 1));
}

namespace {

// A server at its limit of prepared statements (a server of the test's own:
// the limit is the whole server's): the statement it refuses to prepare,
// through a query or a bound statement, reads in Portuguese, what happened
// and what to do, without the server's English.
TEST(QueryServidorNoLimite, AServerThatPreparesNoMoreSaysSoInPortuguese) {
  testsupport::ServidorPrivado servidor;
  if (!servidor.Erro().isEmpty()) GTEST_SKIP() << "no server of its own here: " << servidor.Erro().toStdString();
  QSqlDatabase admin = servidor.Conexao("limite_admin");
  testsupport::Exec(admin, "CREATE DATABASE limite_q");
  testsupport::Exec(admin, "CREATE TABLE limite_q.t (id int PRIMARY KEY, nome varchar(20))");
  // (Opened first: a session opened without the right to prepare falls back to statements it builds itself.)
  QSqlDatabase c = servidor.Conexao("limite_loja", "limite_q");
  testsupport::Exec(admin, "SET GLOBAL max_prepared_stmt_count = 0");
  const auto portugues = [](const QString& m) {
    EXPECT_TRUE(m.contains(QString::fromUtf8("não aceitou preparar mais uma consulta"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QString::fromUtf8("Feche as telas que não estiver usando"))) << m.toStdString();
    EXPECT_FALSE(m.contains(QLatin1String("SQL Error")) || m.contains(QLatin1String("Can't create"))) << m.toStdString();
  };
  {
    TQuery q;
    q.SetConnection(c);
    q.SetSQL("UPDATE t SET nome = :nome WHERE id = :id");
    q.ParamByName("nome").SetAsString("x");
    q.ParamByName("id").SetAsInteger(1);
    try {
      q.ExecSQL();
      ADD_FAILURE() << "prepared beyond the server's limit";
    } catch (const EDatabaseError& e) {
      portugues(e.Message());
    }
  }
  QSqlQuery q(c);
  try {
    ExecutarSQLPreparado(q, "SELECT nome FROM t WHERE id = ?", {1});
    ADD_FAILURE() << "prepared beyond the server's limit";
  } catch (const Exception& e) {
    portugues(e.Message());
  }
  // Any other refusal keeps the access layer's form the screens look for.
  testsupport::Exec(admin, "SET GLOBAL max_prepared_stmt_count = 16382");
  TQuery ruim;
  ruim.SetConnection(c);
  ruim.SetSQL("UPDATE nao_existe SET nome = :nome");
  ruim.ParamByName("nome").SetAsString("x");
  try {
    ruim.ExecSQL();
    ADD_FAILURE();
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.Message().startsWith("SQL Error: ")) << e.Message().toStdString();
  }
}

}  // namespace
