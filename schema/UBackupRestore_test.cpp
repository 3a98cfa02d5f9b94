#include "schema/UBackupRestore.h"

#include "testsupport/DialogHook.h"
#include "testsupport/DiscoCheio.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <gtest/gtest.h>

namespace {

class BackupRestoreTest : public testsupport::DatabaseTest {
 protected:
  QStringList Linhas(QSqlDatabase db, const QString& sql) {
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    QStringList r;
    while (q.next()) {
      QStringList l;
      for (int i = 0; i < q.record().count(); ++i) l << (q.value(i).isNull() ? "NULL" : q.value(i).toString());
      r << l.join('|');
    }
    return r;
  }
  static QStringList PastasTemporarias() {
    return QDir::temp().entryList(QStringList{"tarv-bkp-*"}, QDir::Dirs | QDir::Hidden);
  }
};

TEST_F(BackupRestoreTest, BackupDropRestoreGivesTheSameRows) {
  QSqlDatabase con = connection();
  const QString banco = DatabaseTest::db().name();
  testsupport::Exec(con, "CREATE TABLE clientes (id int PRIMARY KEY, nome varchar(60), limite decimal(15,2), "
                        "nascimento date) DEFAULT CHARSET=utf8");
  testsupport::Exec(con, "INSERT INTO clientes VALUES (1, 'Zé d''Ávila', 10.50, '1990-05-17'), "
                        "(2, 'barra \\\\ e \"aspas\"', NULL, NULL), (3, 'linha\\r\\nnova', -1.25, '2000-02-29')");
  const QString tabela = QStringLiteral("`%1`.clientes").arg(banco);
  const QStringList antes = Linhas(con, "SELECT * FROM " + tabela + " ORDER BY id");
  ASSERT_EQ(antes.size(), 3);

  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath("Backup/copia.sql");  // the folder does not exist yet
  const QStringList temporarias = PastasTemporarias();
  TBackup backup;
  backup.SetConector(con);
  backup.SetLocal(arquivo);
  ASSERT_TRUE(backup.Execute(false)) << backup.Erro().toStdString();
  EXPECT_EQ(backup.DataBase(), banco);
  EXPECT_TRUE(QFile::exists(arquivo));
  EXPECT_EQ(QDir(pasta.filePath("Backup")).entryList(QDir::Files | QDir::Hidden), QStringList{"copia.sql"});
  EXPECT_EQ(PastasTemporarias(), temporarias);  // the option file went with its folder

  testsupport::Exec(con, QStringLiteral("DROP DATABASE `%1`").arg(banco));
  testsupport::DialogHook hook;
  TRestore restore;
  restore.SetConector(con);
  restore.SetArquivo(arquivo);
  ASSERT_TRUE(restore.Execute()) << restore.Erro().toStdString();
  EXPECT_TRUE(hook.shown().isEmpty());
  testsupport::Exec(con, QStringLiteral("USE `%1`").arg(banco));
  EXPECT_EQ(Linhas(con, "SELECT * FROM " + tabela + " ORDER BY id"), antes);
  EXPECT_EQ(PastasTemporarias(), temporarias);
}

TEST_F(BackupRestoreTest, WrongPasswordFailsWithTheToolsMessageAndLeavesNoFile) {
  QSqlDatabase con = connection();
  testsupport::Exec(con, "DROP USER IF EXISTS 'h2_bkp'@'localhost'");
  testsupport::Exec(con, "CREATE USER 'h2_bkp'@'localhost' IDENTIFIED BY 'certa'");
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath("falha.sql");
  TBackup backup;
  backup.SetConector(con);
  backup.SetUsuario("h2_bkp");
  backup.SetSenha("errada\"com'aspas");
  backup.SetLocal(arquivo);
  testsupport::DialogHook hook;
  EXPECT_FALSE(backup.Execute(true));
  EXPECT_TRUE(backup.Erro().startsWith("Falha no backup do banco de dados:\r")) << backup.Erro().toStdString();
  EXPECT_TRUE(backup.Erro().contains("Access denied")) << backup.Erro().toStdString();
  ASSERT_EQ(hook.shown().size(), 1);
  EXPECT_EQ(hook.shown()[0].titulo, "Backup");
  EXPECT_EQ(hook.shown()[0].texto, backup.Erro());
  EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{});
  testsupport::Exec(con, "DROP USER 'h2_bkp'@'localhost'");
}

TEST_F(BackupRestoreTest, ABackupOnAFullDiskKeepsTheOldBackupAndSaysSo) {
  QSqlDatabase con = connection();
  testsupport::Exec(con, "CREATE TABLE IF NOT EXISTS cheio (id int PRIMARY KEY, texto varchar(200))");
  testsupport::Exec(con, "REPLACE INTO cheio VALUES (1, REPEAT('x', 200)), (2, REPEAT('y', 200))");
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath("copia.sql");
  {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("-- backup anterior\n");
  }
  TBackup backup;
  backup.SetConector(con);
  backup.SetLocal(arquivo);
  testsupport::DialogHook hook;
  {
    testsupport::DiscoCheio cheio(1000);
    EXPECT_FALSE(backup.Execute(true));
  }
  EXPECT_TRUE(backup.Erro().startsWith("Falha no backup do banco de dados:\r")) << backup.Erro().toStdString();
  EXPECT_TRUE(backup.Erro().contains(QString::fromUtf8("não há espaço livre no disco"))) << backup.Erro().toStdString();
  ASSERT_EQ(hook.shown().size(), 1);
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("-- backup anterior\n"));
  EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"copia.sql"});
}

TEST_F(BackupRestoreTest, RestoreReportsTheClientsFailureAndAMissingFile) {
  QSqlDatabase con = connection();
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath("ruim.sql");
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("CREATE TABLE ok_antes (id int);\nISTO NAO E SQL;\n");
  f.close();
  testsupport::DialogHook hook;
  TRestore restore;
  restore.SetConector(con);
  restore.SetArquivo(arquivo);
  EXPECT_FALSE(restore.Execute());
  EXPECT_TRUE(restore.Erro().contains("ERROR 1064")) << restore.Erro().toStdString();
  restore.SetArquivo(pasta.filePath("nao_existe.sql"));
  EXPECT_FALSE(restore.Execute());
  ASSERT_EQ(hook.shown().size(), 2);
  EXPECT_EQ(hook.shown()[0].titulo, "Restore");
  EXPECT_EQ(hook.shown()[1].texto, "Selecione um backup para restaurar.");
  EXPECT_EQ(hook.shown()[1].titulo, "Retore");
}

TEST_F(BackupRestoreTest, WithoutLocalTheDialogIsAskedAndCancellingRunsNothing) {
  QSqlDatabase con = connection();
  // A table of its own, so that the count below does not depend on which
  // test of the suite ran before this one.
  ASSERT_TRUE(QSqlQuery(con).exec("CREATE TABLE IF NOT EXISTS conta_backup (id int)"));
  TDialogoArquivo pedido;
  auto anterior = SetSelecionarArquivo([&](const TDialogoArquivo& d, QString&) {
    pedido = d;
    return false;
  });
  TBackup backup;
  backup.SetConector(con);
  EXPECT_FALSE(backup.Execute(true));
  EXPECT_TRUE(backup.Erro().isEmpty());
  EXPECT_EQ(pedido.Titulo, "Backup do Banco de dados");
  EXPECT_EQ(pedido.Filtro, "Backup|*.sql");
  EXPECT_TRUE(pedido.NomeProposto.startsWith(DatabaseTest::db().name().toUpper() + " ")) << pedido.NomeProposto.toStdString();
  EXPECT_TRUE(pedido.NomeProposto.endsWith(".sql"));
  SetSelecionarArquivo(anterior);
  // The progress total is the database's own table count, cancelled or not.
  QSqlQuery q(con);
  q.prepare("SELECT COUNT(*) FROM information_schema.TABLES WHERE table_schema = ?");
  q.addBindValue(DatabaseTest::db().name());
  ASSERT_TRUE(q.exec() && q.next());
  EXPECT_GT(q.value(0).toInt(), 0);
  EXPECT_EQ(backup.QuantidadeTabelas(), q.value(0).toInt());
}

TEST(LerNomeBackup, ReadsDatabaseDateAndTimeFromTheName) {
  const TNomeBackup n = LerNomeBackup("/tmp/LOJA 20240131 153045.sql");
  EXPECT_EQ(n.Banco, "LOJA");
  EXPECT_EQ(n.DataHora, "31/01/2024 15:30:45");
  EXPECT_EQ(TBackup::NomeProposto("loja", QDateTime(QDate(2024, 1, 31), QTime(15, 30, 45))),
            "LOJA 20240131 153045.sql");
  for (const char* outro : {"/tmp/copia_loja.sql", "/tmp/LOJA 2024-01-31.sql", "LOJA.sql"}) {
    const TNomeBackup o = LerNomeBackup(outro);
    EXPECT_EQ(o.Banco, "") << outro;
    EXPECT_EQ(o.DataHora, "") << outro;
  }
}

}  // namespace
