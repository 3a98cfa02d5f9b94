// Two stations on one database, each a process of its own as in a shop:
// this one holds the program's shared list of products (kept prepared, with
// the update object the data module gives it) and a list of its own, while
// another run of this test program changes the tables under them: it
// restores a backup whose products table has its columns in another order,
// moves a column by ALTER, and makes a table again with its columns in
// another order.  After each change the lists read every value under its own
// name, and a product saved from the list is stored right, on the same
// session all along.

#include "core/UQuery.h"
#include "schema/UBackupRestore.h"
#include "shell/UConsultasDM1.h"
#include "testsupport/DialogHook.h"
#include "testsupport/EstacaoFilha.h"
#include "testsupport/ProdutosTeste.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

namespace esquemaduasestacoes {

const char* const kVariavelBanco = "TARV_ESQUEMA_ESTACOES_BANCO";
const char* const kVariavelPasso = "TARV_ESQUEMA_ESTACOES_PASSO";
const char* const kVariavelArquivo = "TARV_ESQUEMA_ESTACOES_ARQUIVO";

QString Ler(QSqlDatabase c, const QString& sql) {
  QSqlQuery q(c);
  if (!q.exec(sql)) return q.lastError().text();
  return q.next() ? q.value(0).toString() : QStringLiteral("<nada>");
}

// The column's definition as the server gives it ("`nome` varchar(120) NOT NULL").
QString Definicao(QSqlDatabase c, const QString& tabela, const QString& coluna) {
  QSqlQuery q(c);
  if (!q.exec(QStringLiteral("SHOW CREATE TABLE `%1`").arg(tabela)) || !q.next()) return {};
  for (QString linha : q.value(1).toString().split(QLatin1Char('\n'))) {
    linha = linha.trimmed();
    if (!linha.startsWith(QLatin1Char('`') + coluna + QLatin1Char('`'))) continue;
    if (linha.endsWith(QLatin1Char(','))) linha.chop(1);
    return linha;
  }
  return {};
}

// Moves the column of produtos to after another.
void Mover(QSqlDatabase c, const QString& coluna, const QString& depoisDe) {
  const QString def = Definicao(c, QStringLiteral("produtos"), coluna);
  ASSERT_FALSE(def.isEmpty()) << coluna.toStdString();
  testsupport::Exec(c, QStringLiteral("ALTER TABLE produtos MODIFY COLUMN %1 AFTER `%2`").arg(def, depoisDe));
}

class EsquemaDuasEstacoes : public produtosteste::BancoProdutos {
 protected:
  // The other station's change n, in a process of its own, to its end.
  void OutraEstacao(int passo) {
    testsupport::TEstacaoFilha outra({QStringLiteral("--gtest_filter=EsquemaDuasEstacoesFilho.DISABLED_Mudar"),
                                      QStringLiteral("--gtest_also_run_disabled_tests")},
                                     kVariavelBanco, db().name(), kVariavelPasso, passo);
    ASSERT_TRUE(outra.Iniciou()) << outra.Erro().toStdString();
    EXPECT_TRUE(outra.Terminou(QDeadlineTimer(180000))) << outra.Saida().toStdString();
  }
  QString Posicao(const char* coluna) {
    return Ler(connection(), QStringLiteral("SELECT ORDINAL_POSITION FROM information_schema.COLUMNS WHERE "
                                              "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'produtos' AND "
                                              "COLUMN_NAME = '%1'")
                                   .arg(QLatin1String(coluna)));
  }
};

TEST_F(EsquemaDuasEstacoes, AStationReadsAndSavesRightAfterAnotherStationChangedTheTablesUnderItsLists) {
  QSqlDatabase c = connection();
  Produto(1, QStringLiteral("ARROZ TIPO 1"));
  Exec("SET FOREIGN_KEY_CHECKS = 0");
  Exec("UPDATE produtos SET ncm = '10063021', un = 'KG' WHERE idProduto = 1");
  Exec("SET FOREIGN_KEY_CHECKS = 1");
  Exec("DROP TABLE IF EXISTS lista_estacoes");
  Exec("CREATE TABLE lista_estacoes (a int NOT NULL PRIMARY KEY, b varchar(10), c varchar(10))");
  Exec("INSERT INTO lista_estacoes VALUES (1, 'um', 'x'), (2, 'dois', 'y')");
  ASSERT_TRUE(c.commit());

  // The backup of the database with the product's name after its NCM; the
  // live table back in its own order.
  const QString antesDoNome = Ler(c, QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE "
                                                      "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'produtos' AND "
                                                      "ORDINAL_POSITION = (SELECT ORDINAL_POSITION - 1 FROM "
                                                      "information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                                                      "AND TABLE_NAME = 'produtos' AND COLUMN_NAME = 'nome')"));
  const QString posicaoDoNome = Posicao("nome");
  Mover(c, QStringLiteral("nome"), QStringLiteral("ncm"));
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("outra_ordem.sql"));
  {
    TBackup b;
    b.SetConector(c);
    b.SetLocal(arquivo);
    ASSERT_TRUE(b.Execute(false)) << b.Erro().toStdString();
  }
  Mover(c, QStringLiteral("nome"), antesDoNome);
  ASSERT_EQ(Posicao("nome"), posicaoDoNome);
  qputenv(kVariavelArquivo, QFile::encodeName(arquivo));

  // This station's lists, read once, their statements kept.
  TConsultasDM1 dm(c);
  dm.CriaUpdateSQL();
  TQuery* produtos = dm.Consulta(QStringLiteral("zqProdutos"));
  ASSERT_NE(produtos, nullptr);
  produtos->Open();
  TQuery lista;
  lista.SetConnection(c);
  lista.SetSQL(QStringLiteral("SELECT * FROM lista_estacoes ORDER BY a"));
  lista.Open();
  const QString sessao = Ler(c, QStringLiteral("SELECT CONNECTION_ID()"));
  c.rollback();  // an idle station holds no table
  auto produto1 = [&](const char* campo) {
    EXPECT_TRUE(produtos->Locate(QStringLiteral("idProduto"), 1));
    return produtos->FieldByName(QString::fromLatin1(campo)).AsString();
  };
  EXPECT_EQ(produto1("nome"), QStringLiteral("ARROZ TIPO 1"));
  EXPECT_EQ(produto1("ncm"), QStringLiteral("10063021"));

  // Saved from the list: the name changes, and nothing else.
  auto salvarNome = [&](const QString& nome) {
    produto1("nome");
    produtos->Edit();
    produtos->FieldByName(QStringLiteral("nome")).SetAsString(nome);
    produtos->Post();
    ASSERT_TRUE(c.commit());
    EXPECT_EQ(Ler(c, QStringLiteral("SELECT CONCAT_WS('|', nome, ncm, un) FROM produtos WHERE idProduto = 1")),
              nome + QStringLiteral("|10063021|KG"));
    c.rollback();
  };

  // The other station restores the backup: the name after the NCM now.
  OutraEstacao(0);
  ASSERT_EQ(Posicao("nome").toInt(), Posicao("ncm").toInt() + 1);
  c.rollback();
  produtos->Refresh();
  EXPECT_EQ(produto1("nome"), QStringLiteral("ARROZ TIPO 1"));
  EXPECT_EQ(produto1("ncm"), QStringLiteral("10063021"));
  EXPECT_EQ(produto1("un"), QStringLiteral("KG"));
  salvarNome(QStringLiteral("ARROZ TIPO 2"));

  // It moves the NCM to the front by ALTER.
  OutraEstacao(1);
  ASSERT_EQ(Posicao("ncm"), QStringLiteral("2"));
  c.rollback();
  produtos->Refresh();
  EXPECT_EQ(produto1("nome"), QStringLiteral("ARROZ TIPO 2"));
  EXPECT_EQ(produto1("ncm"), QStringLiteral("10063021"));
  salvarNome(QStringLiteral("ARROZ TIPO 3"));

  // It makes a table again with its columns the other way round.
  OutraEstacao(2);
  lista.Refresh();
  QStringList linhas;
  for (lista.First(); !lista.Eof(); lista.Next())
    linhas << lista.FieldByName(QStringLiteral("a")).AsString() + QLatin1Char('|') +
                  lista.FieldByName(QStringLiteral("b")).AsString() + QLatin1Char('|') +
                  lista.FieldByName(QStringLiteral("c")).AsString();
  EXPECT_EQ(linhas, (QStringList{QStringLiteral("1|um|x"), QStringLiteral("2|dois|y")}));

  EXPECT_EQ(Ler(c, QStringLiteral("SELECT CONNECTION_ID()")), sessao);
  c.rollback();
  qunsetenv(kVariavelArquivo);
  Exec("DROP TABLE IF EXISTS lista_estacoes");
}

// ---- The other station ----

TEST(EsquemaDuasEstacoesFilho, DISABLED_Mudar) {
  const QString banco = qEnvironmentVariable(kVariavelBanco);
  if (banco.isEmpty()) GTEST_SKIP() << "run by EsquemaDuasEstacoes";
  const int passo = qEnvironmentVariableIntValue(kVariavelPasso);
  const QString nome = QStringLiteral("outra_estacao");
  {
    QSqlDatabase c = testsupport::OpenConnection(nome, banco);
    ASSERT_TRUE(c.isOpen());
    testsupport::Exec(c, "SET SESSION autocommit = 1");
    if (passo == 0) {
      testsupport::DialogHook hook;
      TRestore r;
      r.SetConector(c);
      r.SetArquivo(qEnvironmentVariable(kVariavelArquivo));
      EXPECT_TRUE(r.Execute()) << r.Erro().toStdString();
    } else if (passo == 1) {
      Mover(c, QStringLiteral("ncm"), QStringLiteral("idProduto"));
    } else {
      testsupport::Exec(c, "DROP TABLE lista_estacoes");
      testsupport::Exec(c, "CREATE TABLE lista_estacoes (c varchar(10), b varchar(10), a int NOT NULL PRIMARY KEY)");
      testsupport::Exec(c, "INSERT INTO lista_estacoes (a, b, c) VALUES (1, 'um', 'x'), (2, 'dois', 'y')");
    }
    c.close();
  }
  QSqlDatabase::removeDatabase(nome);
}

}  // namespace esquemaduasestacoes
