#include "core/UFuncoesBanco.h"

#include "core/UQuery.h"

#include "testsupport/DialogHook.h"
#include "testsupport/DuasEstacoes.h"
#include "testsupport/PrivateTemp.h"
#include "core/ConfiguracoesTeste.h"
#include "testsupport/TestDatabase.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <thread>

namespace {

class UFuncoesBancoDb : public configuracoesteste::BancoConfiguracoes {};

TEST_F(UFuncoesBancoDb, SettingsAreReadAndWrittenUpperCased) {
  EXPECT_EQ(GetConfig("Backup", "data", "padrão", db_).toString(), "padrão");
  SetConfig("Backup", "data", "24/09/2019", false, db_);
  SetConfig("BACKUP", "DATA", "25/09/2019", false, db_);  // the same row
  EXPECT_EQ(GetConfig("backup", "Data", QString(), db_).toString(), "25/09/2019");
  QSqlQuery q(db_);
  ASSERT_TRUE(q.exec("SELECT grupo, chave, COUNT(*) FROM configuracoes GROUP BY grupo, chave"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), "BACKUP");
  EXPECT_EQ(q.value(1).toString(), "DATA");
  EXPECT_EQ(q.value(2).toInt(), 1);
  // A value with quotes is stored as given.
  SetConfig("x", "y", "a'b\"c\\", true, db_);
  EXPECT_EQ(GetConfig("X", "Y", QString(), db_).toString(), "a'b\"c\\");
  // An empty value is stored as an empty text, not refused as NULL.
  for (const QVariant& vazio : {QVariant(QString()), QVariant(QStringLiteral("")), QVariant()}) {
    SetConfig("x", "y", vazio, true, db_);
    EXPECT_EQ(GetConfig("X", "Y", "padrão", db_).toString(), "");
  }

  QSqlDatabase semTabela = testsupport::OpenConnection("sem_tabela");
  try {
    GetConfig("a", "b", 1, semTabela);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith("Erro GetConfig.\r")) << e.Message().toStdString();
  }
}

// Several settings written in one statement end as the same calls one
// after the other would leave them: upper-cased keys, the later of two
// values for one key, an empty value as an empty text; an error says
// "Erro SetConfig.".
// Two sessions that change the same two rows in opposite orders deadlock,
// and the server rolls one of them back whole.  That one's transaction is
// run again from its start: both finish, each change is there exactly
// once, and only the loser ran twice.
TEST_F(UFuncoesBancoDb, ATransactionLostToADeadlockRunsAgainWhole) {
  testsupport::Exec(db_, "CREATE TABLE IF NOT EXISTS impasse (id INT PRIMARY KEY, v INT NOT NULL) ENGINE = InnoDB");
  testsupport::Exec(db_, "DELETE FROM impasse");
  testsupport::Exec(db_, "INSERT INTO impasse (id, v) VALUES (1, 0), (2, 0)");
  std::atomic<int> comecaram{0};
  int tentativas[2] = {0, 0}, desfeitas[2] = {0, 0}, impasses[2] = {0, 0};
  bool perdeu[2] = {true, true};
  testsupport::EmDuasEstacoes(db().name(), [&](int n, QSqlDatabase& c) {
    testsupport::Exec(c, "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED");
    testsupport::Exec(c, "SET SESSION autocommit = 0");
    const int antes = ImpassesDaLinha();
    perdeu[n] = RepetirAposImpasse(
        c, 4,
        [&] {
          ++tentativas[n];
          QSqlQuery q(c);
          ExecutarSQLPreparado(q, QStringLiteral("UPDATE impasse SET v = v + 1 WHERE id = ?"), {n + 1});
          if (tentativas[n] == 1) {  // both hold their first row before either asks for the other's
            ++comecaram;
            while (comecaram.load() < 2) std::this_thread::yield();
          }
          ExecutarSQLPreparado(q, QStringLiteral("UPDATE impasse SET v = v + 10 WHERE id = ?"), {2 - n});
          return c.commit();
        },
        [&] { ++desfeitas[n]; });
    impasses[n] = ImpassesDaLinha() - antes;
  });
  EXPECT_FALSE(perdeu[0]);
  EXPECT_FALSE(perdeu[1]);
  EXPECT_EQ(tentativas[0] + tentativas[1], 3);
  EXPECT_EQ(impasses[0] + impasses[1], 1);
  EXPECT_EQ(desfeitas[0], tentativas[0] - 1);
  EXPECT_EQ(desfeitas[1], tentativas[1] - 1);
  QSqlQuery q(db_);
  ASSERT_TRUE(q.exec("SELECT GROUP_CONCAT(v ORDER BY id) FROM impasse"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), "11,11");
}

// A failure that met no deadlock is never run again: a refusal comes back
// as it is, an error goes on to the caller.
TEST_F(UFuncoesBancoDb, AFailureWithoutADeadlockRunsOnce) {
  int vezes = 0;
  EXPECT_FALSE(RepetirAposImpasse(db_, 4, [&] { return ++vezes == 0; }, nullptr));
  EXPECT_EQ(vezes, 1);
  vezes = 0;
  EXPECT_THROW(RepetirAposImpasse(
                   db_, 4,
                   [&]() -> bool {
                     ++vezes;
                     QSqlQuery q(db_);
                     ExecutarSQLPreparado(q, QStringLiteral("SELECT * FROM tabela_que_nao_existe"));
                     return true;
                   },
                   nullptr),
               Exception);
  EXPECT_EQ(vezes, 1);
}

TEST_F(UFuncoesBancoDb, SettingsWrittenTogetherAreTheCallsInOrder) {
  SetConfigs({{"Email", "Porta", "587"}, {"email", "PORTA", "465"}, {"InfoGeral", "tpEmissao", 1},
              {"x", "vazio", QVariant()}, {"x", "aspas", "a'b\\"}},
             false, db_);
  QSqlQuery q(db_);
  ASSERT_TRUE(q.exec("SELECT CONCAT(grupo, '/', chave, '=', valor) FROM configuracoes ORDER BY 1"));
  QStringList linhas;
  while (q.next()) linhas << q.value(0).toString();
  EXPECT_EQ(linhas, (QStringList{"EMAIL/PORTA=465", "INFOGERAL/TPEMISSAO=1", "X/ASPAS=a'b\\", "X/VAZIO="}));
  QSqlDatabase semTabela = testsupport::OpenConnection("sem_tabela_configs");
  try {
    SetConfigs({{"a", "b", 1}}, false, semTabela);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith("Erro SetConfig.\r")) << e.Message().toStdString();
  }
}

// Settings read together are found whatever the case the caller writes,
// accented names too.
TEST_F(UFuncoesBancoDb, SettingsReadTogetherAreFoundInAnyCase) {
  SetConfig("InfoGeral", "ModoVenda", "2", false, db_);
  SetConfig("Impressão", "Cabeçalho", "sim", false, db_);
  SetConfig("Nfe", "Série", "3", false, db_);
  const TConfigLidas c = TConfigLidas::Ler(
      db_, {{"infogeral", "modovenda"}, {"IMPRESSÃO", "cabeçalho"}, {"NFE", "SÉRIE"}, {"InfoGeral", "Falta"}});
  EXPECT_EQ(c.Valor("INFOGERAL", "ModoVenda", 0).toString(), "2");
  EXPECT_EQ(c.Valor("impressão", "CABEÇALHO", QString()).toString(), "sim");
  EXPECT_EQ(c.Valor("nfe", "série", QString()).toString(), "3");
  EXPECT_TRUE(c.Lida("infogeral", "FALTA"));
  EXPECT_EQ(c.Valor("InfoGeral", "Falta", "padrão").toString(), "padrão");
  EXPECT_FALSE(c.Lida("InfoGeral", "Outra"));
}

// A piece of work's settings, read together when it starts: its connection
// answers them from that read while it lasts (another station's change is
// not seen), a setting it writes or one it did not ask for comes from the
// table, another connection reads the table, and once it ends the table
// answers again.  Inner pieces hide the outer one until they end.
TEST_F(UFuncoesBancoDb, SettingsOfAPieceOfWorkAreReadOnceAndOnlyWhileItLasts) {
  SetConfig("InfoGeral", "codContasCaixaVenda", "1.01", false, db_);
  SetConfig("vendas", "habilitarPromissoria", "false", false, db_);
  SetConfig("InfoGeral", "Outra", "a", false, db_);
  QSqlDatabase estacao2 = db().connection("segunda_estacao");
  const auto mudarNaOutraEstacao = [&](const QString& chave, const QString& valor) {
    SetConfig("InfoGeral", chave, valor, false, estacao2);
  };
  {
    const TConfigDaTarefa tarefa(
        db_, {{"InfoGeral", "codContasCaixaVenda"}, {"vendas", "habilitarPromissoria"}, {"NFCe", "ativado"}});
    mudarNaOutraEstacao("codContasCaixaVenda", "2.02");
    mudarNaOutraEstacao("Outra", "b");
    mudarNaOutraEstacao("ativado", "x");  // another group: the row asked for is still missing
    EXPECT_EQ(GetConfig("infogeral", "CODCONTASCAIXAVENDA", QString(), db_).toString(), "1.01");
    EXPECT_EQ(GetConfig("NFCe", "ativado", "padrão", db_).toString(), "padrão");
    EXPECT_EQ(GetConfig("InfoGeral", "Outra", QString(), db_).toString(), "b");
    EXPECT_EQ(GetConfig("InfoGeral", "codContasCaixaVenda", QString(), estacao2).toString(), "2.02");
    SetConfig("vendas", "habilitarPromissoria", true, false, db_);
    EXPECT_EQ(GetConfig("vendas", "habilitarPromissoria", false, db_).toString(), "true");
    {
      const TConfigDaTarefa interna(db_, {{"InfoGeral", "Outra"}});
      mudarNaOutraEstacao("Outra", "c");
      EXPECT_EQ(GetConfig("InfoGeral", "Outra", QString(), db_).toString(), "b");
      EXPECT_EQ(GetConfig("InfoGeral", "codContasCaixaVenda", QString(), db_).toString(), "2.02");
    }
    EXPECT_EQ(GetConfig("InfoGeral", "codContasCaixaVenda", QString(), db_).toString(), "1.01");
  }
  EXPECT_EQ(GetConfig("InfoGeral", "codContasCaixaVenda", QString(), db_).toString(), "2.02");
  // A read that fails leaves each setting to be read, and to fail, when asked for.
  QSqlDatabase semTabela = testsupport::OpenConnection("sem_tabela_tarefa");
  const TConfigDaTarefa tarefa(semTabela, {{"a", "b"}});
  EXPECT_THROW(GetConfig("a", "b", 1, semTabela), Exception);
}

// Where SQL must hold a text as a literal, the server reads back exactly the
// text: no quote or backslash in it ends the literal or changes it.
TEST_F(UFuncoesBancoDb, ALiteralReadsBackAsTheSameText) {
  const QString textos[] = {
      QStringLiteral("Zé d'Ávila"), QStringLiteral("C:\\Tarv\\"), QStringLiteral("\\' OR 1=1 -- "),
      QStringLiteral("fim\\"), QStringLiteral("\\n não é quebra"), QStringLiteral("''"), QString(),
  };
  for (const QString& t : textos) {
    SCOPED_TRACE(t.toStdString());
    QSqlQuery q(db_);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ") + LiteralSQL(t) + QStringLiteral(", 1"))) << q.lastError().text().toStdString();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), t);
    EXPECT_EQ(q.value(1).toInt(), 1);
  }
}

TEST_F(UFuncoesBancoDb, VerificarVersaoBancoCodes) {
  struct Caso {
    const char* atual;  // stored "VersaoAtual"; null: none
    const char* programa;
    int qtdeServ, idServ, versaoBd, versaoPrograma;
    int esperado;
  };
  testsupport::DialogHook hook;
  for (const Caso& c : {Caso{"2.0.0.9", "2.0.0.10", 1, 1, 0, 5, 1}, Caso{"2.0.0.10", "2.0.0.10", 1, 1, 0, 5, 0},
                        Caso{"2.0.1.0", "2.0.0.10", 1, 1, 0, 5, 2}, Caso{nullptr, "2.0.0.10", 1, 1, 0, 5, 1},
                        Caso{nullptr, "2.0.0.10", 2, 2, 4, 5, 3}, Caso{nullptr, "2.0.0.10", 2, 2, 5, 5, 1},
                        Caso{"2.0.0.9", "2.0.0.10", 2, 2, 4, 5, 3}, Caso{"x.y", "2.0.0.10", 1, 1, 0, 5, 1}}) {
    testsupport::Exec(db_, "DELETE FROM configuracoes");
    SetConfig("MYSQL", "QTDESERV", c.qtdeServ, false, db_);
    SetConfig("MYSQL", "IDSERV", c.idServ, false, db_);
    SetConfig("MYSQL", "VERSAO_BD", c.versaoBd, false, db_);
    if (c.atual) SetConfig("TARV", "VersaoAtual", c.atual, false, db_);
    EXPECT_EQ(VerificarVersaoBanco("TARV", db_, c.versaoPrograma, c.programa), c.esperado)
        << (c.atual ? c.atual : "-") << " " << c.qtdeServ << c.idServ << c.versaoBd;
  }
  ASSERT_EQ(hook.shown().size(), 1);  // only the older program warns
  EXPECT_EQ(hook.shown()[0].titulo, "Versão");
  EXPECT_EQ(hook.shown()[0].texto,
            "A Versão atual do Sistema(2.0.0.10)\ré diferente da Versão do Banco de Dados(2.0.1.0).\r"
            "O Uso poderá provocar instabilidade em algumas partes do sistema.");
}

// A server in another zone (here Tokyo's +09:00) reads NOW() and CURDATE()
// on the station's clock once the session has the station's zone: its name
// when the server's tables know it, else its offset (a half-hour one too).
TEST_F(UFuncoesBancoDb, TheSessionReadsTheStationsClockWhateverTheServersZone) {
  struct Caso {
    const char* tz;
    const char* deslocamento;  // what the session gets when the server cannot name the zone
  } casos[] = {
      {"America/Sao_Paulo", nullptr},
      {"America/Manaus", nullptr},
      {"Asia/Kolkata", nullptr},
      {"<-0130>1:30", "-01:30"},  // a zone given by its rule, no name the server knows
  };
  QSqlQuery q(db_);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tz);
    {
      testsupport::TVariavelDeAmbiente tz("TZ", c.tz);
      ::tzset();
      ASSERT_TRUE(q.exec("SET SESSION time_zone = '+09:00'"));
      const QDate antes = QDate::currentDate();
      const QString dado = DefinirFusoDaSessao(db_);
      const int minutos = QDateTime::currentDateTime().offsetFromUtc() / 60;
      ASSERT_TRUE(q.exec("SELECT TIMESTAMPDIFF(MINUTE, UTC_TIMESTAMP(), NOW()), CURDATE(), @@session.time_zone") &&
                  q.next());
      EXPECT_EQ(q.value(0).toInt(), minutos);
      EXPECT_TRUE(q.value(1).toDate() == antes || q.value(1).toDate() == QDate::currentDate());
      const QString zona = q.value(2).toString();
      ASSERT_TRUE(q.exec(QStringLiteral("SELECT CONVERT_TZ(UTC_TIMESTAMP(), '+00:00', '%1') IS NOT NULL")
                             .arg(QLatin1String(c.tz))) &&
                  q.next());
      const bool conhecida = q.value(0).toInt() == 1;
      EXPECT_EQ(zona, c.deslocamento ? QString::fromLatin1(c.deslocamento) : conhecida ? QString::fromLatin1(c.tz) : dado);
      EXPECT_FALSE(FusoDaSessaoVencido(dado));
      // An offset the station's zone has left since (a change of summer time) is stale.
      EXPECT_EQ(FusoDaSessaoVencido(QStringLiteral("+14:00")), minutos != 14 * 60);
    }
    ::tzset();
  }
  DefinirFusoDaSessao(db_);
}

TEST_F(UFuncoesBancoDb, ServerIdentifiersAndSessionVariables) {
  testsupport::DialogHook hook;
  EXPECT_TRUE(VerificarVersaoMySQL(db_));
  EXPECT_TRUE(hook.shown().isEmpty());
  EXPECT_EQ(GerarUUID(db_).size(), 36);
  EXPECT_NE(GerarUUID(db_), GerarUUID(db_));

  DefinirUsuarioSessao(db_, "7", "O'Hara \\ x");
  QSqlQuery q(db_);
  ASSERT_TRUE(q.exec("SELECT @IdUser, @User") && q.next());
  EXPECT_EQ(q.value(0).toString(), "7");
  EXPECT_EQ(q.value(1).toString(), "O'Hara \\ x");
  LimparUsuarioSessao(db_);
  ASSERT_TRUE(q.exec("SELECT @IdUser IS NULL AND @User IS NULL") && q.next());
  EXPECT_EQ(q.value(0).toInt(), 1);

  EXPECT_TRUE(ExecutarSQL(db_, "CREATE TABLE lista_t (id int PRIMARY KEY, nome varchar(10))", false));
  ExecutarSQL(db_, "INSERT INTO lista_t VALUES (1, 'Um'), (2, 'Dois')", true);
  EXPECT_EQ(MontarListaSQL(db_, "SELECT * FROM lista_t ORDER BY id", "nome", "Todos", "id"),
            (QStringList{"Todos", "[1] Um", "[2] Dois"}));
  EXPECT_EQ(MontarListaSQL(db_, "SELECT * FROM lista_t ORDER BY id", "nome", "", ""), (QStringList{"Um", "Dois"}));
  EXPECT_THROW(ExecutarSQL(db_, "SELEC 1", false), Exception);
}

}  // namespace

namespace {

class ImagemProdutoDb : public testsupport::DatabaseTest {};

TEST_F(ImagemProdutoDb, PictureUpTo100KbIsStoredReplacedAndRemoved) {
  QSqlDatabase db = connection();
  testsupport::Exec(db, "CREATE TABLE produtos_imagem (idProduto bigint PRIMARY KEY, nome varchar(50), base64 longtext)");
  QTemporaryDir pasta;
  auto jpeg = [&](const QString& nome, int tamanho, char recheio) {
    QByteArray b(tamanho, recheio);
    b[0] = char(0xFF), b[1] = char(0xD8), b[2] = char(0xFF);
    QFile f(pasta.filePath(nome));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
    return b;
  };
  const QByteArray limite = jpeg("foto (1).jpg", 102400, 'a');
  GravarImagemProduto("42", pasta.filePath("foto (1).jpg"), false, db);
  EXPECT_EQ(CarregarImagemProduto("42", false, db), limite);

  jpeg("grande.jpg", 102401, 'b');
  try {
    GravarImagemProduto("42", pasta.filePath("grande.jpg"), false, db);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Tamanho da imagem excedeu 100 Kb.");
  }
  EXPECT_EQ(CarregarImagemProduto("42", false, db), limite);  // the old picture stays

  EXPECT_THROW(GravarImagemProduto("42", "", false, db), Exception);
  EXPECT_THROW(GravarImagemProduto("42 OR 1=1", pasta.filePath("foto (1).jpg"), false, db), Exception);
  ApagarImagemProduto("42", false, db);
  EXPECT_EQ(CarregarImagemProduto("42", false, db), QByteArray());
}

// A kept statement runs on the session its connection has now: after the
// connection is closed and opened again (NovaSessao), it is prepared again
// before it runs and runs once; on a session lost under it, a write is not
// run again blindly: the failure is the caller's, who asks the database.
TEST_F(UFuncoesBancoDb, AKeptStatementRunsOnTheSessionTheConnectionHasNow) {
  QSqlDatabase c = testsupport::OpenConnection(QStringLiteral("mantida"), db().name());
  ASSERT_TRUE(c.isOpen());
  testsupport::Exec(db_, "DELETE FROM configuracoes");
  const QString sql = QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('G', ?, 'v')");
  TConsultaMantida q;
  q.Executar(c, sql, {QStringLiteral("A")});
  const auto sessao = [&c] {
    QSqlQuery s(c);
    return s.exec("SELECT CONNECTION_ID()") && s.next() ? s.value(0).toInt() : -1;
  };
  const auto linhas = [this] {
    QSqlQuery s(db_);
    return s.exec("SELECT GROUP_CONCAT(chave ORDER BY chave) FROM configuracoes") && s.next() ? s.value(0).toString()
                                                                                               : QString();
  };

  // The session ended by another one, and the connection opened again.
  testsupport::Exec(db_, QStringLiteral("KILL CONNECTION %1").arg(sessao()));
  c.close();
  ASSERT_TRUE(c.open());
  NovaSessao(c);
  const qint64 preparadas = testsupport::ContadorDaSessao(c, "Com_stmt_prepare");
  q.Executar(c, sql, {QStringLiteral("B")});
  EXPECT_EQ(testsupport::ContadorDaSessao(c, "Com_stmt_prepare"), preparadas + 1);
  q.Executar(c, sql, {QStringLiteral("C")});
  EXPECT_EQ(testsupport::ContadorDaSessao(c, "Com_stmt_prepare"), preparadas + 1);  // kept again
  EXPECT_EQ(linhas(), "A,B,C");

  // The session lost under the statement: the write fails and is not sent again.
  testsupport::Exec(db_, QStringLiteral("KILL CONNECTION %1").arg(sessao()));
  EXPECT_THROW(q.Executar(c, sql, {QStringLiteral("D")}), Exception);
  EXPECT_EQ(linhas(), "A,B,C");
  c.close();
}

}  // namespace

namespace {

// The list, record and delete routines on a query of the clients list.
class RotinasDeQueryDb : public testsupport::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    QSqlDatabase db = connection();
    configuracoesteste::CriarTabela(db);
    // The identifier function as the schema installs it (one server).
    for (const QString& sql : SQLInstalarGetId(db.databaseName())) testsupport::Exec(db, sql);
    testsupport::Exec(db,
                      "CREATE TABLE categorias (idCategoria int NOT NULL AUTO_INCREMENT PRIMARY KEY, "
                      "nome varchar(30) NOT NULL, ativo char(1) NULL)");
  }
  void SetUp() override {
    DatabaseTest::SetUp();
    db_ = connection();
    testsupport::Exec(db_, "TRUNCATE TABLE categorias");
    testsupport::Exec(db_, "DELETE FROM chaves_id");  // the keys start again with the table
    testsupport::Exec(db_, "INSERT INTO categorias VALUES (1, 'Bebidas', 'S'), (2, 'Limpeza', 'N'), (5, 'Frios', 'S')");
    upd_.DeleteSQL = QStringList{"DELETE FROM categorias", "WHERE", "  idCategoria = :old_idCategoria"};
    upd_.InsertSQL = QStringList{"INSERT INTO categorias (", "  idCategoria,", "  ativo,", "  nome", ") VALUES (",
                                 "  :new_idCategoria,", "  :new_ativo,", "  :new_nome", ")"};
    upd_.ModifySQL = QStringList{"UPDATE categorias", "SET", "  idCategoria = :new_idCategoria,",
                                 "  ativo = :new_ativo,", "  nome = :new_nome", "WHERE",
                                 "  idCategoria = :old_idCategoria"};
    q_ = std::make_unique<TQuery>();
    q_->SetName("zqCategorias");
    q_->SetConnection(db_);
    q_->SetSQL(QStringList{"SELECT *", "", "FROM categorias", "", "", "", "ORDER BY idCategoria", ""});
    q_->AddField("idCategoria", "ID");
    q_->AddField("nome", "Descrição").Required = true;
    q_->AddField("ativo", "Ativo");
    q_->SetUpdateObject(&upd_);
  }
  int Contar(const QString& where = QString()) {
    QSqlQuery q(db_);
    if (!q.exec("SELECT COUNT(*) FROM categorias " + where) || !q.next()) return -1;
    return q.value(0).toInt();
  }
  QSqlDatabase db_;
  TUpdateSQL upd_;
  std::unique_ptr<TQuery> q_;
};

TEST_F(RotinasDeQueryDb, ListLinesChangeAndTheQueryReopens) {
  TQuery& q = *q_;
  q.Open();
  SQLAddWhere(q, "nome LIKE 'L%'", true);
  EXPECT_EQ(q.SQL()[5], "WHERE nome LIKE 'L%'");
  ASSERT_TRUE(q.Active());
  EXPECT_EQ(q.RecordCount(), 1);
  // A filter the server refuses puts the old text back and reopens it.
  SQLAddWhere(q, "coluna_que_nao_existe = 1", true);
  EXPECT_EQ(q.SQL()[5], "WHERE nome LIKE 'L%'");
  EXPECT_TRUE(q.Active());
  EXPECT_EQ(q.RecordCount(), 1);
  // Without reopening the query is left closed with the new line.
  SQLAddWhere(q, "ativo = 'S'", false);
  EXPECT_FALSE(q.Active());
  EXPECT_EQ(q.SQL()[5], "WHERE ativo = 'S'");

  SQLSetOrder(q, "nome DESC");
  EXPECT_EQ(q.SQL()[6], "/*ORDER BY idCategoria*/");
  EXPECT_EQ(q.SQL()[7], "ORDER BY nome DESC");
  ASSERT_TRUE(q.Active());
  EXPECT_EQ(q.FieldByName("nome").AsString(), "Frios");
  EXPECT_EQ(q.RecordCount(), 2);

  SQLRemoveWhere(q, true);
  EXPECT_TRUE(q.SQL()[5].isEmpty());
  EXPECT_EQ(q.RecordCount(), 3);
  SQLRemoveOrder(q);
  EXPECT_FALSE(q.Active());
  EXPECT_EQ(q.SQL()[6], "ORDER BY idCategoria");
  EXPECT_TRUE(q.SQL()[7].isEmpty());

  SQLAddWhere(q, "ativo = 'N'", false);
  SQLSetOrder(q, "nome");
  SQLRemoveWhereAndOrder(q);
  EXPECT_FALSE(q.Active());
  EXPECT_EQ(q.SQL(), (QStringList{"SELECT *", "", "FROM categorias", "", "", "", "ORDER BY idCategoria", ""}));

  // A reopening that fails is raised with the routine's name.
  q.SQL()[2] = "FROM nao_existe";
  try {
    SQLRemoveWhere(q, true);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith("SQLRemoveWhere\rSQL Error: ")) << e.Message().toStdString();
  }
  q.SQL()[2] = "FROM categorias";

  EXPECT_EQ(SQLGetTableName(q), "categorias");
  EXPECT_EQ(SQLGetNextId(q), 6);
  auto criada = CriarQuery(db_, "SELECT nome\nFROM categorias\nWHERE idCategoria = 5", true);
  ASSERT_TRUE(criada->Active());
  EXPECT_EQ(criada->SQL().size(), 3);
  EXPECT_EQ(criada->FieldByName("nome").AsString(), "Frios");
  EXPECT_FALSE(CriarQuery(db_, "SELECT 1", false)->Active());
  EXPECT_THROW(CriarQuery(db_, "SELECT * FROM nao_existe", true), Exception);
}

TEST_F(RotinasDeQueryDb, SttSalvarChecksRequiredFieldsAndReportsErrors) {
  testsupport::DialogHook hook;
  TQuery& q = *q_;
  q.Open();
  EXPECT_TRUE(sttSalvar(q));  // browsing: nothing to save
  EXPECT_TRUE(hook.shown().isEmpty());

  // An empty required field stops the save; the auto-increment key is not required.
  q.FieldByName("idCategoria").Required = true;
  q.Append();
  q.FieldByName("ativo").SetAsString("S");
  EXPECT_FALSE(sttSalvar(q));
  ASSERT_EQ(hook.shown().size(), 1);
  EXPECT_EQ(hook.shown()[0].titulo, "Ação cancelada");
  EXPECT_EQ(hook.shown()[0].texto, "O campo Descrição está vazio!");
  EXPECT_EQ(hook.shown()[0].flags, MB::OK | MB::ICONERROR);
  EXPECT_EQ(q.State(), TDataSetState::dsInsert);
  EXPECT_EQ(q.FieldByName("ativo").AsString(), "S");

  q.FieldByName("nome").SetAsString("Padaria");
  EXPECT_TRUE(sttSalvar(q));
  EXPECT_EQ(q.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(Contar("WHERE nome = 'Padaria'"), 1);

  // A duplicate key is the program's message; the row stays in edit.
  hook.clear();
  q.Edit();
  q.FieldByName("idCategoria").SetAsInteger(1);
  EXPECT_FALSE(sttSalvar(q));
  ASSERT_EQ(hook.shown().size(), 1);
  EXPECT_EQ(hook.shown()[0].titulo, "Registro");
  EXPECT_EQ(hook.shown()[0].texto, "Já existe um registro com esse código.");
  EXPECT_EQ(q.State(), TDataSetState::dsEdit);
  q.Cancel();

  // A text longer than its column is refused before the server sees it,
  // naming the field; the row stays in edit.
  hook.clear();
  q.Edit();
  q.FieldByName("ativo").SetAsString("XYZ");  // char(1)
  EXPECT_FALSE(sttSalvar(q));
  ASSERT_EQ(hook.shown().size(), 1);
  EXPECT_EQ(hook.shown()[0].texto, "O campo Ativo aceita no máximo 1 caractere.");
  EXPECT_EQ(q.State(), TDataSetState::dsEdit);
  q.Cancel();

  // A column the server requires, left empty, is named in the user's words
  // (the form's caption when the form gives one), never in the server's.
  q.FieldByName("nome").Required = false;
  for (const auto& [nomeDoCampo, texto] :
       {std::pair{std::function<QString(const QString&)>{}, "O campo Descrição está vazio!"},
        std::pair{std::function<QString(const QString&)>{[](const QString& c) {
                    return c == QLatin1String("nome") ? QStringLiteral("Nome da categoria") : QString();
                  }},
                  "O campo Nome da categoria está vazio!"}}) {
    hook.clear();
    q.Edit();
    q.FieldByName("nome").Clear();  // NOT NULL on the server
    EXPECT_FALSE(sttSalvar(q, nomeDoCampo));
    ASSERT_EQ(hook.shown().size(), 1);
    EXPECT_EQ(hook.shown()[0].texto, QString::fromUtf8(texto));
    EXPECT_EQ(q.State(), TDataSetState::dsEdit);
    q.Cancel();
  }
  EXPECT_EQ(Contar("WHERE nome = 'Padaria'"), 1);

  // A figure out of its column's range is refused naming the column, in
  // Portuguese (the server's text goes to the log), and the form's work is
  // undone before the refusal shows; other errors are raised with the
  // routine's name.
  q.Edit();
  q.FieldByName("idCategoria").SetAsLargeInt(99999999999LL);  // out of the column's range
  hook.clear();
  int desfeito = -1;
  EXPECT_FALSE(sttSalvar(q, {}, [&] { desfeito = int(hook.shown().size()); }));
  EXPECT_EQ(desfeito, 0) << "undone before anything is shown";
  ASSERT_EQ(hook.shown().size(), 1);
  EXPECT_EQ(hook.shown()[0].texto, QStringLiteral("O valor do campo idCategoria é maior do que o campo aceita."));
  EXPECT_EQ(q.State(), TDataSetState::dsEdit);
  q.Cancel();
}

TEST_F(RotinasDeQueryDb, ApagarRegistroAsksAndDeletesTheCurrentRow) {
  testsupport::DialogHook hook;
  TQuery& q = *q_;
  q.Open();
  ASSERT_TRUE(q.Locate("idCategoria", 2));

  hook.Answer(IDNO);
  EXPECT_TRUE(ApagarRegistro(q));
  EXPECT_EQ(Contar(), 3);
  ASSERT_EQ(hook.shown().size(), 1);
  EXPECT_EQ(hook.shown()[0].titulo, "Apagar registro");
  EXPECT_EQ(hook.shown()[0].texto, "Deseja apagar o registro atual?");
  EXPECT_EQ(hook.shown()[0].flags, MB::YESNO | MB::ICONQUESTION);

  hook.Answer(IDYES);
  EXPECT_TRUE(ApagarRegistro(q));
  EXPECT_EQ(Contar(), 2);
  EXPECT_EQ(Contar("WHERE idCategoria = 2"), 0);
  EXPECT_EQ(q.RecordCount(), 2);

  // An error gives false without a message.
  hook.clear();
  q.SetUpdateObject(nullptr);
  hook.Answer(IDYES);
  EXPECT_FALSE(ApagarRegistro(q));
  EXPECT_EQ(hook.shown().size(), 1);  // only the question
  EXPECT_EQ(Contar(), 2);

  hook.clear();
  q.SetUpdateObject(&upd_);
  testsupport::Exec(db_, "DELETE FROM categorias");
  q.Refresh();
  EXPECT_FALSE(ApagarRegistro(q));
  ASSERT_EQ(hook.shown().size(), 1);
  EXPECT_EQ(hook.shown()[0].titulo, "Aviso");
  EXPECT_EQ(hook.shown()[0].texto, "A tabela não possui registros.");
  EXPECT_EQ(hook.shown()[0].flags, MB::OK | MB::ICONERROR);
}

TEST_F(RotinasDeQueryDb, AutoIncrementFieldIsNamedAndFilledWhileInserting) {
  testsupport::DialogHook hook;
  TQuery& q = *q_;
  q.Open();
  EXPECT_EQ(NomeCampoAutoInc(q), "idCategoria");

  PreencherAutoInc(q);  // browsing: nothing
  EXPECT_EQ(q.FieldByName("idCategoria").AsInteger(), 1);
  q.Append();
  PreencherAutoInc(q);
  EXPECT_EQ(q.FieldByName("idCategoria").AsInteger(), 6);
  q.FieldByName("idCategoria").SetAsInteger(9);
  PreencherAutoInc(q);  // a key already given stays
  EXPECT_EQ(q.FieldByName("idCategoria").AsInteger(), 9);
  q.Cancel();
  EXPECT_TRUE(hook.shown().isEmpty());

  // A query without the auto-increment column says so, captioned with its name.
  TQuery semChave;
  semChave.SetName("zqSemChave");
  semChave.SetConnection(db_);
  semChave.SetSQL("SELECT nome, ativo\nFROM categorias");
  semChave.SetUpdateObject(&upd_);
  semChave.Open();
  EXPECT_EQ(NomeCampoAutoInc(semChave), "");
  semChave.Append();
  PreencherAutoInc(semChave);
  ASSERT_EQ(hook.shown().size(), 1);
  EXPECT_EQ(hook.shown()[0].titulo, "zqSemChave");
  EXPECT_EQ(hook.shown()[0].texto, "Provavelmene falta um campo autoInc\rzqSemChave: Campo '' não encontrado");
  EXPECT_EQ(hook.shown()[0].flags, MB::OK | MB::ICONERROR);
}

}  // namespace
