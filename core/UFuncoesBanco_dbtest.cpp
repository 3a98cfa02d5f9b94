#include "core/UFuncoesBanco.h"

#include "testsupport/DialogHook.h"
#include "testsupport/TestDatabase.h"
#include "voza/base/Exception.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <gtest/gtest.h>

namespace {

class UFuncoesBancoDb : public testsupport::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    QSqlDatabase db = connection();
    testsupport::Exec(db,
                      "CREATE TABLE configuracoes (grupo varchar(50) NOT NULL, chave varchar(50) NOT NULL, "
                      "valor varchar(500) NOT NULL, PRIMARY KEY (grupo, chave))");
  }
  void SetUp() override {
    DatabaseTest::SetUp();
    db_ = connection();
    testsupport::Exec(db_, "DELETE FROM configuracoes");
  }
  QSqlDatabase db_;
};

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

  QSqlDatabase semTabela = testsupport::OpenConnection("sem_tabela");
  try {
    GetConfig("a", "b", 1, semTabela);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith("Erro GetConfig.\r")) << e.Message().toStdString();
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

}  // namespace
