#include "core/uBLO.h"

#include "core/UFuncoesBanco.h"

#include "testsupport/DuasEstacoes.h"
#include "testsupport/TestDatabase.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <gtest/gtest.h>

#include <set>

namespace {

// The settings table and the id function, as the schema creates them.
void CriarGetId(QSqlDatabase& db) {
  testsupport::Exec(db,
                    "CREATE TABLE configuracoes (grupo varchar(50) NOT NULL, chave varchar(50) NOT NULL, "
                    "valor varchar(500) NOT NULL, PRIMARY KEY (grupo, chave))");
  for (const QString& sql : SQLInstalarGetId(db.databaseName())) testsupport::Exec(db, sql);
}

struct TClienteDto : TDto {
  QString GetTableName() const override { return QStringLiteral("clientes_bo"); }
  TIntegerField IdCliente{Column("IdCliente"), "idCliente", "ID", TKeyField::AutoInc, 0};
  TStringField Nome{Column("Nome"), "nome", "Nome", TKeyField::Normal, QString(), 40};
  TCurrencyField Limite{Column("Limite"), "limite", "Limite", TKeyField::Normal, Currency(), 2};
  TBooleanField Ativo{Column("Ativo"), "ativo", "Ativo", TKeyField::Normal, true};
  TDateField Nascimento{Column("Nascimento"), "nascimento", "Nascimento", TKeyField::Normal, CampoUtil::DiaZero()};
  TStringField Obs{Column("Obs"), "obs", "Obs", TKeyField::Normal, QString(), 100};
};

// With a column that only a join gives.
struct TClienteGrupoDto : TClienteDto {
  TStringField Grupo{Column("Grupo"), "grupo", "Grupo", TKeyField::ForeignField, QString(), 30};
};

// Two key columns, no generated key.
struct TPrecoDto : TDto {
  QString GetTableName() const override { return QStringLiteral("precos_bo"); }
  TIntegerField IdTabela{Column("IdTabela"), "idTabela", "Tabela", TKeyField::PrimaryKey, 0};
  TIntegerField IdProduto{Column("IdProduto"), "idProduto", "Produto", TKeyField::PrimaryKey, 0};
  TCurrencyField Preco{Column("Preco"), "preco", "Preço", TKeyField::Normal, Currency(), 4};
};

class TBLOTest : public testsupport::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    QSqlDatabase db = connection();
    CriarGetId(db);
    testsupport::Exec(db,
                      "CREATE TABLE clientes_bo (idCliente int NOT NULL AUTO_INCREMENT PRIMARY KEY, "
                      "nome varchar(40), limite decimal(15,2), ativo char(1), nascimento date, obs varchar(100)) "
                      "AUTO_INCREMENT=100");
    testsupport::Exec(db,
                      "CREATE TABLE precos_bo (idTabela int NOT NULL, idProduto int NOT NULL, preco decimal(15,4), "
                      "PRIMARY KEY (idTabela, idProduto))");
  }
  void SetUp() override {
    DatabaseTest::SetUp();
    db_ = connection();
    testsupport::Exec(db_, "DELETE FROM clientes_bo");
    testsupport::Exec(db_, "DELETE FROM precos_bo");
  }
  QStringList Linha(const QString& sql) {
    QSqlQuery q(db_);
    EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    QStringList r;
    if (q.next())
      for (int i = 0; i < q.record().count(); ++i) r << (q.value(i).isNull() ? "NULL" : q.value(i).toString());
    return r;
  }
  int NovoCliente(TBLO<TClienteDto>& bo, const QString& nome) {
    auto c = std::make_unique<TClienteDto>();
    c->Nome.SetValue(nome);
    c->Limite.SetValue(Currency::FromString("150,25"));
    c->Nascimento.SetValue(QDate(1990, 5, 17));
    c->Ativo.SetValue(true);
    bo.SetDto(c.get());
    const TReturnBoolean r = bo.Insert();
    EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
    return c->IdCliente.Value();
  }
  QSqlDatabase db_;
};

TEST_F(TBLOTest, DefaultSelectListsTheStoredColumnsOfTheRecord) {
  TBLO<TClienteGrupoDto> bo(db_);
  EXPECT_EQ(bo.GetDefaultSelect(),
            (QStringList{"SELECT", "  clientes_bo.idCliente,", "  clientes_bo.nome,", "  clientes_bo.limite,",
                         "  clientes_bo.ativo,", "  clientes_bo.nascimento,", "  clientes_bo.obs", "FROM clientes_bo"}));
}

TEST_F(TBLOTest, InsertTakesTheKeyFromGetIdAndWritesOnlyWhatIsSet) {
  TBLO<TClienteDto> bo(db_);
  TClienteDto c;
  c.IdCliente.SetValue(7);  // replaced by getId
  c.Nome.SetValue("Maria d'Ávila");
  c.Ativo.SetValue(false);
  bo.SetDto(&c);
  const TReturnBoolean r = bo.Insert();
  ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
  EXPECT_TRUE(r.Value);
  EXPECT_EQ(c.IdCliente.Value(), 100);
  EXPECT_EQ(c.State(), TState::Ready);
  EXPECT_EQ(bo.SQL(), "INSERT INTO clientes_bo (`idCliente`, `nome`, `ativo`) VALUES (?, ?, ?)");
  EXPECT_EQ(Linha("SELECT idCliente, nome, limite, ativo, nascimento FROM clientes_bo"),
            (QStringList{"100", "Maria d'Ávila", "NULL", "N", "NULL"}));
}

TEST_F(TBLOTest, ReadRecordsComeBackReadyWithTheirValuesAndNulls) {
  TBLO<TClienteDto> bo(db_);
  const int id = NovoCliente(bo, "Ana");
  auto r = bo.SelectAll();
  std::unique_ptr<TObjLst<TClienteDto>> lista(r.Value);
  ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
  ASSERT_EQ(lista->Count(), 1);
  TClienteDto* c = lista->Items(0);
  EXPECT_EQ(c->IdCliente.Value(), id);
  EXPECT_EQ(c->Nome.Value(), "Ana");
  EXPECT_EQ(c->Limite.Value(), Currency::FromString("150,25"));
  EXPECT_TRUE(c->Ativo.Value());
  EXPECT_EQ(c->Nascimento.Value(), QDate(1990, 5, 17));
  EXPECT_TRUE(c->Obs.IsNull());
  EXPECT_EQ(c->State(), TState::Ready);
}

TEST_F(TBLOTest, UpdateSetsOnlyChangedColumnsAndNullsAndFindsTheRowByItsOldKey) {
  TBLO<TClienteDto> bo(db_);
  NovoCliente(bo, "Ana");
  auto r = bo.SelectAll();
  std::unique_ptr<TObjLst<TClienteDto>> lista(r.Value);
  TClienteDto* c = lista->Items(0);
  bo.SetDto(c);

  // Nothing changed: nothing written (a null column read null included).
  TReturnBoolean u = bo.Update();
  EXPECT_FALSE(u.HasError);
  EXPECT_FALSE(u.Value);
  EXPECT_EQ(u.Mensage, "clientes_bo: Não existem campos para atualizar");

  // A changed column is written only while it holds what was read.
  c->Obs.SetValue("ok");
  ASSERT_FALSE(bo.Update().HasError);
  EXPECT_EQ(bo.SQL(), "UPDATE clientes_bo\nSET\n`obs` = ?\nWHERE\n`idCliente` = ?\nAND `obs` IS NULL");
  u = bo.Update();
  EXPECT_FALSE(u.HasError);
  EXPECT_FALSE(u.Value);
  EXPECT_EQ(u.Mensage, "clientes_bo: Não existem campos para atualizar");

  c->Nome.SetValue("Ana Paula");
  c->IdCliente.SetValue(555);
  EXPECT_EQ(c->State(), TState::Update);
  u = bo.Post();
  ASSERT_FALSE(u.HasError) << u.Mensage.toStdString();
  EXPECT_EQ(bo.SQL(), "UPDATE clientes_bo\nSET\n`idCliente` = ?\n,`nome` = ?\nWHERE\n`idCliente` = ?\nAND `nome` <=> ?");
  EXPECT_EQ(Linha("SELECT idCliente, nome, obs FROM clientes_bo"), (QStringList{"555", "Ana Paula", "ok"}));
  EXPECT_EQ(c->State(), TState::Ready);
}

TEST_F(TBLOTest, DeleteWithTwoKeysAndPostOnFinishedRecordsRunsNothing) {
  TBLO<TPrecoDto> bo(db_);
  TPrecoDto p;
  p.IdTabela.SetValue(1);
  p.IdProduto.SetValue(2);
  p.Preco.SetValue(Currency::FromString("9,9999"));
  bo.SetDto(&p);
  ASSERT_FALSE(bo.Post().HasError);
  EXPECT_EQ(Linha("SELECT preco FROM precos_bo"), QStringList{"9.9999"});

  const QString anterior = bo.SQL();
  TReturnBoolean r = bo.Post();  // Ready
  EXPECT_FALSE(r.HasError);
  EXPECT_TRUE(r.Value);
  EXPECT_EQ(bo.SQL(), anterior);

  p.SetForDeleting();
  r = bo.Post();
  ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
  EXPECT_EQ(bo.SQL(), "DELETE FROM precos_bo\nWHERE\n`idTabela` = ?\nAND `idProduto` = ?");
  EXPECT_EQ(p.State(), TState::Excluded);
  EXPECT_TRUE(Linha("SELECT COUNT(*) FROM precos_bo") == QStringList{"0"});
  r = bo.Post();  // Excluded
  EXPECT_FALSE(r.HasError);
}

// A record read writes only the columns it changed, and only while those
// still hold what it read: another station's change of another column
// stays; its change of the same column refuses the save, nothing written,
// the record keeping what was typed.  A column emptied or filled counts too.
TEST_F(TBLOTest, ASaveWritesOnlyItsChangesAndNeverOverAnotherStations) {
  QSqlDatabase outra = db().connection(QStringLiteral("outra_estacao"));
  TBLO<TClienteDto> bo(db_);
  const int id = NovoCliente(bo, "Carla");
  auto lido = bo.SelectBy("idCliente", id);
  std::unique_ptr<TObjLst<TClienteDto>> lista(lido.Value);
  ASSERT_EQ(lista->Count(), 1);
  TClienteDto* c = lista->Items(0);
  bo.SetDto(c);
  auto linha = [&] {
    return Linha(QString("SELECT nome, limite, obs FROM clientes_bo WHERE idCliente = %1").arg(id));
  };

  testsupport::Exec(outra, QString("UPDATE clientes_bo SET limite = 300 WHERE idCliente = %1").arg(id));
  c->Nome.SetValue("Carla Dias");
  TReturnBoolean r = bo.Post();
  ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
  EXPECT_EQ(linha(), (QStringList{"Carla Dias", "300", "NULL"}));

  // The same column changed by the other station since: refused.
  testsupport::Exec(outra, QString("UPDATE clientes_bo SET nome = 'Carla D.' WHERE idCliente = %1").arg(id));
  c->Nome.SetValue("Carla Souza");
  r = bo.Post();
  EXPECT_TRUE(r.HasError);
  EXPECT_EQ(r.Mensage, "clientes_bo: O registro foi alterado ou excluído por outro usuário.");
  EXPECT_EQ(c->Nome.Value(), "Carla Souza");
  EXPECT_EQ(linha(), (QStringList{"Carla D.", "300", "NULL"}));

  // A column the other station emptied since it was read: refused.
  testsupport::Exec(outra, QString("UPDATE clientes_bo SET obs = 'da outra' WHERE idCliente = %1").arg(id));
  lido = bo.SelectBy("idCliente", id);
  lista.reset(lido.Value);
  c = lista->Items(0);
  bo.SetDto(c);
  testsupport::Exec(outra, QString("UPDATE clientes_bo SET obs = NULL WHERE idCliente = %1").arg(id));
  c->Obs.SetValue("desta");
  r = bo.Post();
  EXPECT_TRUE(r.HasError);
  EXPECT_EQ(linha(), (QStringList{"Carla D.", "300", "NULL"}));
}

// Two stations on the same row: a save or delete that finds the row gone or
// re-keyed by the other one fails and keeps what was typed; a delete takes
// the row as it was read, not the key being typed.
TEST_F(TBLOTest, ASaveOrDeleteThatFindsNoRowFailsAndKeepsWhatWasTyped) {
  QSqlDatabase outra = db().connection(QStringLiteral("outra_estacao"));
  TBLO<TClienteDto> bo(db_);
  const int id = NovoCliente(bo, "Ana");
  const int vizinho = NovoCliente(bo, "Bruno");
  auto lido = bo.SelectBy("idCliente", id);
  std::unique_ptr<TObjLst<TClienteDto>> lista(lido.Value);
  ASSERT_EQ(lista->Count(), 1);
  TClienteDto* c = lista->Items(0);
  bo.SetDto(c);

  const QString alterado = "clientes_bo: O registro foi alterado ou excluído por outro usuário.";
  // What the other station does to the row read: re-keys it, deletes it.
  for (const char* sql : {"UPDATE clientes_bo SET idCliente = 900 WHERE idCliente = %1",
                          "DELETE FROM clientes_bo WHERE idCliente = %1"}) {
    SCOPED_TRACE(sql);
    if (Linha(QString("SELECT COUNT(*) FROM clientes_bo WHERE idCliente = %1").arg(id)) == QStringList{"0"})
      testsupport::Exec(db_, QString("INSERT INTO clientes_bo (idCliente, nome) VALUES (%1, 'Ana')").arg(id));
    testsupport::Exec(outra, QString(sql).arg(id));
    c->Nome.SetValue("Ana Paula");
    TReturnBoolean r = bo.Post();
    EXPECT_TRUE(r.HasError);
    EXPECT_EQ(r.Mensage, alterado);
    EXPECT_EQ(c->State(), TState::Update);
    EXPECT_EQ(c->Nome.Value(), "Ana Paula");
    c->SetForDeleting();
    r = bo.Post();
    EXPECT_TRUE(r.HasError);
    EXPECT_EQ(r.Mensage, alterado);
    EXPECT_EQ(c->State(), TState::Delete);
    testsupport::Exec(db_, "DELETE FROM clientes_bo WHERE idCliente = 900");
    c->SetState(TState::Update);
  }

  // The row read is deleted, even with the key edited to the neighbour's.
  testsupport::Exec(db_, QString("INSERT INTO clientes_bo (idCliente, nome) VALUES (%1, 'Ana')").arg(id));
  c->IdCliente.SetValue(vizinho);
  c->SetForDeleting();
  const TReturnBoolean r = bo.Post();
  ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
  EXPECT_EQ(c->State(), TState::Excluded);
  EXPECT_EQ(Linha("SELECT GROUP_CONCAT(nome) FROM clientes_bo"), QStringList{"Bruno"});
}

TEST_F(TBLOTest, FailuresComeBackInTheResultWithTheTableName) {
  TBLO<TPrecoDto> bo(db_);
  TPrecoDto a, b;
  for (TPrecoDto* p : {&a, &b}) {
    p->IdTabela.SetValue(1);
    p->IdProduto.SetValue(1);
  }
  bo.SetDto(&a);
  ASSERT_FALSE(bo.Insert().HasError);
  bo.SetDto(&b);
  const TReturnBoolean dup = bo.Insert();
  EXPECT_TRUE(dup.HasError);
  EXPECT_TRUE(dup.Mensage.startsWith("precos_bo: Duplicate entry")) << dup.Mensage.toStdString();
  EXPECT_EQ(b.State(), TState::Insert);  // not marked as stored

  TPrecoDto vazio;  // every column null
  bo.SetDto(&vazio);
  EXPECT_EQ(bo.Insert().Mensage, "precos_bo: Não existem campos para inserir");

  // A select without the join of a foreign column.
  TBLO<TClienteGrupoDto> bg(db_);
  TClienteGrupoDto atual;
  bg.SetDto(&atual);
  TBLO<TClienteDto> bc(db_);
  NovoCliente(bc, "Ana");
  auto r = bg.SelectAll();
  std::unique_ptr<TObjLst<TClienteGrupoDto>> lista(r.Value);
  EXPECT_TRUE(r.HasError);
  EXPECT_TRUE(r.Mensage.startsWith("clientes_bo.grupo: ")) << r.Mensage.toStdString();
  ASSERT_NE(lista, nullptr);
  EXPECT_EQ(lista->Count(), 0);
}

TEST_F(TBLOTest, SelectByBindsValuesAndAcceptsOnlyTheRecordsColumns) {
  TBLO<TClienteDto> bo(db_);
  NovoCliente(bo, "O'Brien");
  NovoCliente(bo, "Zé");

  auto porNome = bo.SelectBy("nome", QVariant(QStringLiteral("O'Brien")));
  std::unique_ptr<TObjLst<TClienteDto>> l1(porNome.Value);
  ASSERT_FALSE(porNome.HasError) << porNome.Mensage.toStdString();
  ASSERT_EQ(l1->Count(), 1);

  TClienteDto filtro;
  filtro.Limite.SetValue(Currency::FromString("150,25"));
  filtro.Nascimento.SetValue(QDate(1990, 5, 17));
  filtro.Ativo.SetValue(true);
  auto porCampos = bo.SelectBy(std::vector<const TBaseField*>{&filtro.Limite, &filtro.Nascimento, &filtro.Ativo});
  std::unique_ptr<TObjLst<TClienteDto>> l2(porCampos.Value);
  ASSERT_FALSE(porCampos.HasError) << porCampos.Mensage.toStdString();
  EXPECT_EQ(l2->Count(), 2);

  auto porValorReal = bo.SelectBy("clientes_bo.limite", QVariant(150.25));
  std::unique_ptr<TObjLst<TClienteDto>> l3(porValorReal.Value);
  EXPECT_EQ(l3 ? l3->Count() : -1, 2);

  struct Caso {
    QString nome;
    QVariant valor;
    QString mensagem;
  };
  for (const Caso& c : {Caso{"   ", QVariant(1), "Informe o nome do campo."},
                        Caso{"nome", QVariant(), "Informe o valor do filtro."},
                        Caso{"nome = nome OR 1", QVariant(1), "clientes_bo: o campo \"nome = nome OR 1\" não pertence à tabela."}}) {
    auto r = bo.SelectBy(c.nome, c.valor);
    EXPECT_TRUE(r.HasError);
    EXPECT_EQ(r.Value, nullptr);
    EXPECT_EQ(r.Mensage, c.mensagem);
  }
  auto nenhum = bo.SelectBy(std::vector<TFiltro>{});
  EXPECT_EQ(nenhum.Mensage, "Informe no mínimo um filtro.");
}

}  // namespace

// One business object saving several records prepares its statements once
// (the server's counters say so), and a connection closed and opened again
// in between gets them prepared anew.
TEST_F(TBLOTest, StatementsArePreparedOncePerObjectAndAgainAfterAReconnect) {
  TBLO<TClienteDto> bo(db_);
  const qint64 preparados = testsupport::ContadorDaSessao(db_, "Com_stmt_prepare");
  const qint64 executados = testsupport::ContadorDaSessao(db_, "Com_stmt_execute");
  const qint64 repreparados = testsupport::ContadorDaSessao(db_, "Com_stmt_reprepare");
  for (const char* nome : {"Ana", "Bia", "Caio"}) NovoCliente(bo, QString::fromLatin1(nome));
  // The server prepares a statement again by itself when a table's definition
  // left its cache (other databases come and go meanwhile); such a prepare
  // and its execution are the server's, not the object's.
  const qint64 doServidor = testsupport::ContadorDaSessao(db_, "Com_stmt_reprepare") - repreparados;
  // The INSERT, and the reservation of keys that serves many records (or none, left from before).
  const qint64 reservas = testsupport::ContadorDaSessao(db_, "Com_stmt_prepare") - preparados - doServidor - 1;
  EXPECT_LE(reservas, 1);
  EXPECT_EQ(testsupport::ContadorDaSessao(db_, "Com_stmt_execute") - executados - doServidor, 3 + reservas);

  db_.close();
  ASSERT_TRUE(db_.open()) << db_.lastError().text().toStdString();
  NovoCliente(bo, "Duda");
  EXPECT_EQ(Linha("SELECT COUNT(*), MAX(nome) FROM clientes_bo"), (QStringList{"4", "Duda"}));
}

namespace {

// Two stations saving at the same moment, each record committed on its own
// as a till does: every key is taken once, none is lost.
TEST_F(TBLOTest, TwoStationsSavingAtOnceNeverShareAKey) {
  constexpr int kPorEstacao = 200;
  std::vector<int> ids[2];
  QString erros[2];
  testsupport::EmDuasEstacoes(db().name(), [&](int n, QSqlDatabase& c) {
    TBLO<TClienteDto> bo(c);
    for (int i = 0; i < kPorEstacao && erros[n].isEmpty(); ++i) {
      TClienteDto cli;
      cli.Nome.SetValue(QStringLiteral("E%1-%2").arg(n).arg(i));
      c.transaction();
      bo.SetDto(&cli);
      const TReturnBoolean r = bo.Insert();
      if (r.HasError) erros[n] = r.Mensage;
      c.commit();
      ids[n].push_back(cli.IdCliente.Value());
    }
  });
  EXPECT_EQ(erros[0], QString());
  EXPECT_EQ(erros[1], QString());
  std::set<int> todos(ids[0].begin(), ids[0].end());
  todos.insert(ids[1].begin(), ids[1].end());
  EXPECT_EQ(todos.size(), std::size_t(2 * kPorEstacao));
  EXPECT_EQ(Linha("SELECT COUNT(*), COUNT(DISTINCT idCliente) FROM clientes_bo"),
            (QStringList{QString::number(2 * kPorEstacao), QString::number(2 * kPorEstacao)}));
}

// A row written with a key of its own where the reservation would go next:
// the save takes new keys instead of failing.
TEST_F(TBLOTest, ARowWithItsOwnKeyMovesTheReservationOn) {
  TBLO<TClienteDto> bo(db_);
  const int primeiro = NovoCliente(bo, "Ana");
  testsupport::Exec(db_, QStringLiteral("INSERT INTO clientes_bo (idCliente, nome) VALUES (%1, 'de fora'), (%2, 'de fora')")
                             .arg(primeiro + 1)
                             .arg(primeiro + 2));
  const int segundo = NovoCliente(bo, "Bia");
  EXPECT_GT(segundo, primeiro + 2);
  EXPECT_EQ(Linha("SELECT COUNT(*) FROM clientes_bo"), QStringList{"4"});
}

// A key taken inside a transaction still open neither holds the other
// station up nor comes back after a rollback.
TEST_F(TBLOTest, AKeyTakenInAnOpenTransactionIsNeitherWaitedForNorReused) {
  QSqlDatabase outra = db().connection(QStringLiteral("outra"));
  testsupport::Exec(outra, "SET SESSION innodb_lock_wait_timeout = 2");
  TBLO<TClienteDto> aqui(db_), ali(outra);
  TClienteDto a, b, c;
  a.Nome.SetValue(QStringLiteral("aberta"));
  b.Nome.SetValue(QStringLiteral("outra estação"));
  c.Nome.SetValue(QStringLiteral("depois"));
  ASSERT_TRUE(db_.transaction());
  aqui.SetDto(&a);
  ASSERT_FALSE(aqui.Insert().HasError);
  ASSERT_TRUE(outra.transaction());
  ali.SetDto(&b);
  const TReturnBoolean r = ali.Insert();  // would time out if it waited for the open transaction
  EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
  EXPECT_NE(a.IdCliente.Value(), b.IdCliente.Value());
  ASSERT_TRUE(outra.commit());
  ASSERT_TRUE(db_.rollback());
  aqui.SetDto(&c);
  ASSERT_FALSE(aqui.Insert().HasError);
  EXPECT_NE(c.IdCliente.Value(), a.IdCliente.Value());
  EXPECT_NE(c.IdCliente.Value(), b.IdCliente.Value());
  EXPECT_EQ(Linha("SELECT GROUP_CONCAT(nome ORDER BY nome) FROM clientes_bo"),
            QStringList{QString::fromUtf8("depois,outra estação")});
}

}  // namespace
