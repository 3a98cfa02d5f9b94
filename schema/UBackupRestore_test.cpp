#include "schema/UBackupRestore.h"

#include "testsupport/DialogHook.h"
#include "testsupport/DiscoCheio.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <gtest/gtest.h>

#include <ctime>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>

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

// A backup or restore killed mid-way leaves its option file, with the
// password; the next one removes it: the folder of a process that is gone,
// and an earlier build's (unnamed) one once it is a minute old.  A running
// process's folder and another user's stay.
TEST_F(BackupRestoreTest, TheNextBackupRemovesTheOptionFileAKilledOneLeft) {
  QProcess filho;
  filho.start(QStringLiteral("true"), QStringList());
  ASSERT_TRUE(filho.waitForFinished());
  const qint64 morto = filho.processId() > 0 ? filho.processId() : 999999;
  const auto sobra = [](const QString& nome) {
    const QString pasta = QDir::temp().filePath(nome);
    EXPECT_TRUE(QDir().mkpath(pasta));
    QFile f(QDir(pasta).filePath(QStringLiteral("cliente.cnf")));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[client]\npassword=\"segredo\"\n");
    return pasta;
  };
  const QString deMorto = sobra(QStringLiteral("tarv-bkp-%1-Ab12Cd").arg(morto));
  const QString antiga = sobra(QStringLiteral("tarv-bkp-Xy34Zw"));
  {
    // Two minutes old, on the file system's clock.
    struct stat feita {};
    ASSERT_EQ(::stat(QFile::encodeName(antiga).constData(), &feita), 0);
    const timespec tempos[2] = {{0, UTIME_OMIT}, {feita.st_mtim.tv_sec - 120, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(antiga).constData(), tempos, 0), 0);
  }
  const QString deVivo = sobra(QStringLiteral("tarv-bkp-%1-Ef56Gh").arg(QCoreApplication::applicationPid()));
  const QString recente = sobra(QStringLiteral("tarv-bkp-Qr78St"));

  QTemporaryDir pasta;
  TBackup backup;
  backup.SetConector(connection());
  backup.SetLocal(pasta.filePath("copia.sql"));
  ASSERT_TRUE(backup.Execute(false)) << backup.Erro().toStdString();
  EXPECT_FALSE(QFileInfo::exists(deMorto));
  EXPECT_FALSE(QFileInfo::exists(antiga));
  EXPECT_TRUE(QFileInfo::exists(deVivo));
  EXPECT_TRUE(QFileInfo::exists(recente));
  QDir(deVivo).removeRecursively();
  QDir(recente).removeRecursively();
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
  const QString banco = DatabaseTest::db().name();
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath("ruim.sql");
  // A file that looks like a whole backup of this database, with a
  // statement the server refuses (a long one) in its middle.
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("-- MariaDB dump 10.19\n\nCREATE DATABASE /*!32312 IF NOT EXISTS*/ `" + banco.toUtf8() +
          "`;\n\nUSE `" + banco.toUtf8() + "`;\nCREATE TABLE ok_antes (id int);\nISTO NAO E SQL " +
          QByteArray(20000, 'x') + ";\n-- Dump completed on 2026-03-05 10:00:00\n");
  f.close();
  testsupport::DialogHook hook;
  TRestore restore;
  restore.SetConector(con);
  restore.SetArquivo(arquivo);
  EXPECT_FALSE(restore.Execute());
  EXPECT_TRUE(restore.Erro().contains("ERROR 1064")) << restore.Erro().toStdString();
  EXPECT_TRUE(restore.Erro().contains(arquivo)) << restore.Erro().toStdString();
  EXPECT_FALSE(restore.Erro().contains("xxxxxxxxxx")) << "the statement is not quoted";
  // Nothing of the file reached the database.
  EXPECT_TRUE(Linhas(con, QStringLiteral("SHOW TABLES FROM `%1` LIKE 'ok_antes'").arg(banco)).isEmpty());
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

// ---- Restores of the program's database, all or nothing ----

#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "schema/UDefTarvECF.h"
#include "schema/UVerificarCodigo.h"
#include "testsupport/SchemaPrograma.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QThread>

#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>

namespace {

// What a database holds, table by table (row count and checksum), with its
// routines, triggers and views.
using TRetrato = std::map<QString, QString>;

// Waits until no session of the server runs a LOCK TABLES (a restore's look
// at the tables, ended by its bound or killed a moment after it).
void EsperarSemLockTables(QSqlDatabase c) {
  QElapsedTimer desde;
  desde.start();
  while (desde.elapsed() < 120000) {
    QSqlQuery q(c);
    if (!q.exec("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID <> CONNECTION_ID() AND INFO LIKE "
                "'%LOCK TABLES%' AND INFO NOT LIKE '%PROCESSLIST%'") ||
        !q.next() || q.value(0).toInt() == 0)
      return;
    QThread::msleep(100);
  }
}

// The restore's bound and hook as a test found them, put back when it ends.
struct VoltaDoRestore {
  int espera = TRestore::EsperaBloqueio;
  ~VoltaDoRestore() {
    TRestore::EsperaBloqueio = espera;
    TRestore::AoComando = nullptr;
  }
};

TRetrato Retrato(QSqlDatabase c, const QString& banco) {
  TRetrato r;
  QSqlQuery q(c);
  q.prepare("SELECT TABLE_NAME, TABLE_TYPE FROM information_schema.TABLES WHERE TABLE_SCHEMA = ?");
  q.addBindValue(banco);
  EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
  QStringList tabelas;
  while (q.next()) {
    if (q.value(1).toString() == "VIEW")
      r["view " + q.value(0).toString()] = "";
    else
      tabelas << q.value(0).toString();
  }
  for (const QString& t : tabelas) {
    QSqlQuery n(c);
    const QString nome = QStringLiteral("`%1`.`%2`").arg(banco, t);
    EXPECT_TRUE(n.exec("SELECT COUNT(*) FROM " + nome) && n.next()) << n.lastError().text().toStdString();
    const QString linhas = n.value(0).toString();
    EXPECT_TRUE(n.exec("CHECKSUM TABLE " + nome) && n.next()) << n.lastError().text().toStdString();
    r["table " + t] = linhas + "|" + n.value(1).toString();
  }
  q.prepare("SELECT 'trigger', TRIGGER_NAME FROM information_schema.TRIGGERS WHERE EVENT_OBJECT_SCHEMA = ? UNION ALL "
            "SELECT ROUTINE_TYPE, ROUTINE_NAME FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = ?");
  q.addBindValue(banco);
  q.addBindValue(banco);
  EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
  while (q.next()) r[q.value(0).toString().toLower() + " " + q.value(1).toString()] = "";
  return r;
}

// The entries that differ, for a readable failure.
std::string Diferencas(const TRetrato& a, const TRetrato& b) {
  std::string d;
  for (const auto& [k, v] : a) {
    auto it = b.find(k);
    if (it == b.end()) d += "only before: " + k.toStdString() + "\n";
    else if (it->second != v) d += k.toStdString() + ": " + v.toStdString() + " -> " + it->second.toStdString() + "\n";
  }
  for (const auto& [k, v] : b)
    if (!a.count(k)) d += "only after: " + k.toStdString() + "\n";
  return d;
}

QStringList Linhas(QSqlDatabase c, const QString& sql) {
  QSqlQuery q(c);
  EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
  QStringList r;
  while (q.next()) r << q.value(0).toString();
  return r;
}

bool BancoExiste(QSqlDatabase c, const QString& banco) {
  QSqlQuery q(c);
  q.prepare("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?");
  q.addBindValue(banco);
  return q.exec() && q.next() && q.value(0).toInt() > 0;
}

// Chosen statements of the swap, counted in the restore's own session.
struct PontoDaTroca {
  const char* nome;
  // Whether the statement about to run is the one to stop at (after
  // the statements seen so far: RENAME TABLE, CREATE).
  std::function<bool(const QString& comando, int renomeou, int criou)> aqui;
  bool doArquivo;        // the database holds the file's rows after it
  const char* mensagem;  // what the message says when the server dies there
  bool trocaComecou;     // the live database had begun to change
};

std::vector<PontoDaTroca> PontosDaTroca(const QString& banco) {
  const QString vivo = EntreCrases(banco) + QLatin1Char('.');
  return {
      {"before the first trigger drop of the live database",
       [vivo](const QString& cmd, int, int) { return cmd.startsWith("DROP TRIGGER IF EXISTS " + vivo); }, false,
       "ficou como estava antes do restore", false},
      {"just before RENAME TABLE", [](const QString& cmd, int, int) { return cmd.startsWith("RENAME TABLE"); }, false,
       "tem os registros de antes do restore, mas parte das suas rotinas e gatilhos ficou por refazer", true},
      {"just after RENAME TABLE", [](const QString&, int renomeou, int) { return renomeou == 1; }, true,
       "já tem os registros do backup", true},
      {"while the code is built again", [](const QString& cmd, int renomeou, int criou) {
         return renomeou > 0 && cmd.startsWith("CREATE") && criou == 5;
       }, true, "já tem os registros do backup", true},
  };
}

// The restore's hook that calls parar at the point's statement, once.
std::function<void(const QString&)> ParadaNaTroca(const PontoDaTroca& ponto, bool& parou,
                                                  std::function<void(const QString&)> parar) {
  auto renomeou = std::make_shared<int>(0), criou = std::make_shared<int>(0);
  return [&ponto, &parou, parar, renomeou, criou](const QString& comando) {
    if (parou) return;
    if (ponto.aqui(comando, *renomeou, *criou)) {
      parou = true;
      parar(comando);
      return;
    }
    if (*renomeou > 0) ++*renomeou;
    if (comando.startsWith("RENAME TABLE")) *renomeou = 1;
    if (*renomeou > 0 && comando.startsWith("CREATE")) ++*criou;
  };
}

class RestoreProgramaTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    loja() = std::make_unique<testsupport::SuiteDatabase>(QStringLiteral("rst_loja"));
    outra() = std::make_unique<testsupport::SuiteDatabase>(QStringLiteral("rst_outra"));
    try {
      testsupport::ConstruirSchemaPrograma(loja()->name());
      testsupport::ConstruirSchemaPrograma(outra()->name());
      // The schema with replication on: every replicated table's triggers.
      replicado() = std::make_unique<testsupport::SuiteDatabase>(QStringLiteral("rst_repl"));
      testsupport::ConstruirSchemaPrograma(replicado()->name());
      {
        QSqlDatabase r = replicado()->connection();
        TDefTarvECF def(r, true);
        RefazerObjetosDeCodigo(r, *def.DadosTabela(), TDefTarvECF::NomeBloqueio(replicado()->name()), 60);
      }
      QSqlDatabase c = loja()->connection();
      // A few hundred sales with their items (the stock triggers count them).
      testsupport::Exec(c, "SET SESSION autocommit = 1");
      testsupport::Exec(c, "INSERT INTO produtos (idProduto, idgrupoProduto, nome, valVenda, valCompra, tpManufatura, "
                           "status) SELECT seq, 1, CONCAT('PRODUTO ', seq), 10, 5, 'T', 'A' FROM seq_1_to_40");
      testsupport::Exec(c, "INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, modoMov, dtMovimentacao, dtEmissao, "
                           "nomePessoa, infCpl, totalLiquido) SELECT seq, 'E', 'NFCe', 'S', '2026-03-05', '2026-03-05', "
                           "'CONSUMIDOR', REPEAT('observação ', 20), 30 FROM seq_1_to_300");
      testsupport::Exec(c, "INSERT INTO itens (idMovimentacao, idItem, idProduto, qtde, valUn, subTotal, idEstoque, "
                           "cancelado) SELECT 1 + (seq DIV 3), 1 + (seq MOD 3), 1 + (seq MOD 40), 1, 10, 10, 1, 'N' "
                           "FROM seq_0_to_899");
    } catch (const std::exception& e) {
      Erro() = QString::fromUtf8(e.what());
    }
  }
  static void TearDownTestSuite() {
    loja().reset();
    outra().reset();
    replicado().reset();
  }
  static std::unique_ptr<testsupport::SuiteDatabase>& loja() {
    static std::unique_ptr<testsupport::SuiteDatabase> b;
    return b;
  }
  static std::unique_ptr<testsupport::SuiteDatabase>& replicado() {
    static std::unique_ptr<testsupport::SuiteDatabase> b;
    return b;
  }
  static std::unique_ptr<testsupport::SuiteDatabase>& outra() {
    static std::unique_ptr<testsupport::SuiteDatabase> b;
    return b;
  }
  static QString& Erro() {
    static QString e;
    return e;
  }
  void SetUp() override {
    ASSERT_TRUE(Erro().isEmpty()) << Erro().toStdString();
    ASSERT_TRUE(pasta.isValid());
    c = loja()->connection();
    banco = loja()->name();
  }
  QString Backup(QSqlDatabase conexao, const QString& nome) {
    TBackup b;
    b.SetConector(conexao);
    b.SetLocal(pasta.filePath(nome));
    EXPECT_TRUE(b.Execute(false)) << b.Erro().toStdString();
    return b.Local();
  }
  QString Arquivo(const QString& nome, const QByteArray& conteudo) {
    QFile f(pasta.filePath(nome));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    return f.fileName();
  }
  // Today's rows: what a restore replaces.
  void VendasDeHoje() {
    testsupport::Exec(c, "SET SESSION autocommit = 1");
    testsupport::Exec(c, "UPDATE movimentacao SET totalLiquido = totalLiquido + 1 WHERE idMovimentacao <= 10");
    testsupport::Exec(c, "DELETE FROM itens WHERE idMovimentacao = 300");
  }
  // A counter sale of two units of product 7 on the connection, as the
  // stock triggers see it; the stock of the product it leaves, before and after.
  std::pair<double, double> VenderDoisDoProduto7(QSqlDatabase conexao) {
    testsupport::Exec(conexao, "SET SESSION autocommit = 0");
    const std::int64_t idMov = SQLGetNextId(conexao, {"SELECT *", "FROM movimentacao"});
    const std::int64_t idItem = SQLGetNextId(conexao, {"SELECT *", "FROM itens"});
    const QString estoque = "SELECT CAST(estoque AS CHAR) FROM produtos_estoque WHERE idProduto = 7";
    const double antes = Linhas(conexao, estoque).value(0, "-1").toDouble();
    testsupport::Exec(conexao, QStringLiteral("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, modoMov, "
                                              "dtMovimentacao, dtEmissao, nomePessoa, totalLiquido) VALUES (%1, 'E', "
                                              "'NFCe', 'S', CURDATE(), CURDATE(), 'CONSUMIDOR', 20)")
                                   .arg(idMov));
    testsupport::Exec(conexao, QStringLiteral("INSERT INTO itens (idMovimentacaoItem, idMovimentacao, idItem, idProduto, "
                                              "qtde, valUn, subTotal, idEstoque, cancelado) VALUES (%1, %2, 1, 7, 2, 10, "
                                              "20, 1, 'N')")
                                   .arg(idItem)
                                   .arg(idMov));
    testsupport::Exec(conexao, "COMMIT");
    testsupport::Exec(conexao, "SET SESSION autocommit = 1");
    return {antes, Linhas(conexao, estoque).value(0, "-1").toDouble()};
  }
  // After a swap stopped half-way: a running station sells nothing on the
  // database until the start-up check has built the code and taken the
  // mark off, which leaves it exactly as esperado, and selling again.
  void ConferirAposATroca(QSqlDatabase estacao, const TRetrato& esperado) {
    EXPECT_TRUE(BancoEmRestore(estacao));
    TDefTarvECF def(c, false);
    RefazerObjetosDeCodigo(c, *def.DadosTabela(), TDefTarvECF::NomeBloqueio(banco), 60);
    RetirarMarcaRestore(c);
    EXPECT_FALSE(BancoEmRestore(estacao));
    const TRetrato depois = Retrato(c, banco);
    EXPECT_TRUE(depois == esperado) << Diferencas(esperado, depois);
    const auto [estoqueAntes, estoqueDepois] = VenderDoisDoProduto7(c);
    EXPECT_DOUBLE_EQ(estoqueDepois, estoqueAntes - 2);
  }
  QByteArray Ler(const QString& arquivo) {
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }
  // Writes over the file in place (the same file, as a copy over it does).
  void Sobrescrever(const QString& arquivo, const QByteArray& conteudo) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(0));
    ASSERT_EQ(f.write(conteudo), conteudo.size());
  }
  QSqlDatabase c;
  QString banco;
  QTemporaryDir pasta;
  testsupport::DialogHook hook;
};

// Every road of the restore window: the message, and the database after it
// compared with the one before (a refused or failed restore) or with the
// file (a finished one), never a mix.
TEST_F(RestoreProgramaTest, RestoreLeavesTheDatabaseAsBeforeOrAsTheFile) {
  const TRetrato doArquivo = Retrato(c, banco);
  ASSERT_GT(doArquivo.size(), 100u);
  ASSERT_TRUE(doArquivo.count("function getId")) << Diferencas(doArquivo, {});
  const QString bom = Backup(c, "loja.sql");
  const QString deOutra = Backup(outra()->connection(), "outra.sql");
  QByteArray inteiro;
  {
    QFile f(bom);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    inteiro = f.readAll();
  }
  ASSERT_TRUE(inteiro.contains("CREATE DEFINER")) << "the backup carries the routines";
  const QString truncado = Arquivo("cortado.sql", inteiro.left(inteiro.size() * 6 / 10));
  const QString texto = Arquivo("leia-me.txt", "Lista de compras\nCAFE\nACUCAR\n");
  const QString figura = Arquivo("logo.png", QByteArray::fromHex("89504e470d0a1a0a0000000d49484452") + QByteArray(4000, '\x07'));
  const TRetrato deOutraAntes = Retrato(c, outra()->name());

  struct Caso {
    const char* nome;
    QString arquivo;
    int matarEm;     // the load's share at which the client is killed (0: never)
    bool conclui;    // the restore finishes
    QString mensagem;  // the start of the message shown
  };
  const QString recusado = QString::fromUtf8("O arquivo não é um backup completo deste banco de dados.");
  const QString falhou = QString::fromUtf8("Falha no restore do banco de dados \"%1\"").arg(banco);
  const std::vector<Caso> casos{
      {"truncated", truncado, 0, false, recusado},
      {"another company's", deOutra, 0, false, recusado},
      {"a text file", texto, 0, false, recusado},
      {"a picture", figura, 0, false, recusado},
      {"killed at 10 %", bom, 10, false, falhou},
      {"killed at 50 %", bom, 50, false, falhou},
      {"killed at 90 %", bom, 90, false, falhou},
      {"the good file", bom, 0, true, QString()},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    VendasDeHoje();
    const TRetrato antes = Retrato(c, banco);
    ASSERT_FALSE(antes == doArquivo);
    hook.clear();
    TRestore r;
    r.SetConector(c);
    r.SetArquivo(caso.arquivo);
    bool matou = false;
    r.Progresso = [&](int feito) {
      if (caso.matarEm > 0 && !matou && feito >= caso.matarEm && r.ProcessoCliente() > 0) {
        ::kill(pid_t(r.ProcessoCliente()), SIGKILL);
        matou = true;
      }
    };
    EXPECT_EQ(r.Execute(), caso.conclui) << r.Erro().toStdString();
    EXPECT_EQ(matou, caso.matarEm > 0);
    if (caso.conclui) {
      EXPECT_TRUE(hook.shown().isEmpty());
      const TRetrato depois = Retrato(c, banco);
      EXPECT_TRUE(depois == doArquivo) << Diferencas(doArquivo, depois);
    } else {
      ASSERT_EQ(hook.shown().size(), 1);
      const QString msg = hook.shown()[0].texto;
      std::cout << "  " << caso.nome << ": " << msg.toStdString() << "\n";
      EXPECT_TRUE(msg.startsWith(caso.mensagem)) << msg.toStdString();
      // The problem and the file, never the statement.
      EXPECT_TRUE(msg.contains(QDir::toNativeSeparators(caso.arquivo))) << msg.toStdString();
      EXPECT_LT(msg.size(), 600) << msg.toStdString();
      EXPECT_FALSE(msg.contains("INSERT INTO")) << msg.toStdString();
      const TRetrato depois = Retrato(c, banco);
      EXPECT_TRUE(depois == antes) << Diferencas(antes, depois);
    }
    EXPECT_FALSE(BancoExiste(c, TRestore::BancoTemporario(banco)));
    EXPECT_FALSE(BancoExiste(c, TRestore::BancoAnterior(banco)));
  }
  // The other company's database was never touched.
  EXPECT_TRUE(Retrato(c, outra()->name()) == deOutraAntes);
}

// Restored into an empty database (the database was lost): every table,
// trigger and routine comes back, and a sale takes its keys and moves the
// stock at once.
TEST_F(RestoreProgramaTest, IntoAnEmptyDatabaseASaleFinishes) {
  const TRetrato doArquivo = Retrato(c, banco);
  const QString bom = Backup(c, "loja.sql");
  testsupport::Exec(c, QStringLiteral("DROP DATABASE `%1`").arg(banco));
  testsupport::Exec(c, QStringLiteral("CREATE DATABASE `%1`").arg(banco));
  testsupport::Exec(c, QStringLiteral("USE `%1`").arg(banco));
  TRestore r;
  r.SetConector(c);
  r.SetArquivo(bom);
  ASSERT_TRUE(r.Execute()) << r.Erro().toStdString();
  const TRetrato depois = Retrato(c, banco);
  EXPECT_TRUE(depois == doArquivo) << Diferencas(doArquivo, depois);

  // The start-up check finds nothing to build.
  TDefTarvECF def(c, false);
  EXPECT_TRUE(ObjetosFaltando(c, banco, ObjetosDeCodigo(*def.DadosTabela())).empty());

  testsupport::Exec(c, "SET SESSION autocommit = 0");
  const std::int64_t idMov = SQLGetNextId(c, {"SELECT *", "FROM movimentacao"});
  const std::int64_t idItem = SQLGetNextId(c, {"SELECT *", "FROM itens"});
  const QString estoque = "SELECT CAST(estoque AS CHAR) FROM produtos_estoque WHERE idProduto = 7";
  const QStringList antes = Linhas(c, estoque);
  testsupport::Exec(c, QStringLiteral("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, modoMov, dtMovimentacao, "
                                      "dtEmissao, nomePessoa, totalLiquido) VALUES (%1, 'E', 'NFCe', 'S', CURDATE(), "
                                      "CURDATE(), 'CONSUMIDOR', 20)").arg(idMov));
  testsupport::Exec(c, QStringLiteral("INSERT INTO itens (idMovimentacaoItem, idMovimentacao, idItem, idProduto, qtde, "
                                      "valUn, subTotal, idEstoque, cancelado) VALUES (%1, %2, 1, 7, 2, 10, 20, 1, 'N')")
                           .arg(idItem)
                           .arg(idMov));
  testsupport::Exec(c, "COMMIT");
  testsupport::Exec(c, "SET SESSION autocommit = 1");
  ASSERT_EQ(antes.size(), 1);
  EXPECT_DOUBLE_EQ(Linhas(c, estoque).value(0).toDouble(), antes[0].toDouble() - 2);
}

// The restore holds its lock from the click on: while the file is still
// being checked, a station already sells nothing that the swap would lose;
// an invalid file then leaves the lock, and the station sells again.
TEST_F(RestoreProgramaTest, FromTheClickOnAStationSellsNothing) {
  const QString bom = Backup(c, "loja.sql");
  QSqlDatabase estacao = testsupport::OpenConnection(QStringLiteral("estacao_clique_%1").arg(banco), banco);
  std::optional<bool> vistoNaConferencia;
  TRestore::AoComando = [&](const QString& comando) {
    if (comando == QLatin1String("CONFERIR O ARQUIVO")) vistoNaConferencia = BancoEmRestore(estacao);
  };
  {
    TRestore r;
    r.SetConector(c);
    r.SetArquivo(bom);
    EXPECT_TRUE(r.Execute()) << r.Erro().toStdString();
  }
  ASSERT_TRUE(vistoNaConferencia.has_value());
  EXPECT_TRUE(*vistoNaConferencia);

  const QString ruim = QDir(QFileInfo(bom).absolutePath()).filePath(QStringLiteral("nao-e-backup.sql"));
  {
    QFile f(ruim);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("isto nao e um backup\n");
  }
  vistoNaConferencia.reset();
  testsupport::DialogHook hook;
  {
    TRestore r;
    r.SetConector(c);
    r.SetArquivo(ruim);
    EXPECT_FALSE(r.Execute());
  }
  TRestore::AoComando = nullptr;
  ASSERT_TRUE(vistoNaConferencia.has_value());
  EXPECT_TRUE(*vistoNaConferencia);
  EXPECT_FALSE(BancoEmRestore(estacao));
  estacao.close();
}

// A database user whose rights stop at the company's database: the restore
// refuses before touching anything and says which rights to grant; granted
// as it says, the same restore finishes.
TEST_F(RestoreProgramaTest, WithoutTheRightsOnTheScratchDatabasesItSaysWhichToGrant) {
  const TRetrato doArquivo = Retrato(c, banco);
  const QString bom = Backup(c, "loja.sql");
  VendasDeHoje();
  const TRetrato antes = Retrato(c, banco);
  const QString usuario = QStringLiteral("rst_restrito");
  const QStringList maquinas{QStringLiteral("localhost"), QStringLiteral("%")};
  for (const QString& m : maquinas) {
    testsupport::Exec(c, QStringLiteral("DROP USER IF EXISTS '%1'@'%2'").arg(usuario, m));
    testsupport::Exec(c, QStringLiteral("CREATE USER '%1'@'%2' IDENTIFIED BY 'restrita'").arg(usuario, m));
    testsupport::Exec(c, QStringLiteral("GRANT ALL PRIVILEGES ON `%1`.* TO '%2'@'%3'")
                             .arg(QString(banco).replace("_", "\\_"), usuario, m));
  }
  const QString nome = QStringLiteral("rst_restrito_conexao");
  {
    QSqlDatabase restrita = QSqlDatabase::cloneDatabase(c, nome);
    restrita.setUserName(usuario);
    restrita.setPassword(QStringLiteral("restrita"));
    ASSERT_TRUE(restrita.open()) << restrita.lastError().text().toStdString();
    TRestore r;
    r.SetConector(restrita);
    r.SetArquivo(bom);
    EXPECT_FALSE(r.Execute());
    const QString mensagem = TRestore::MensagemSemDireitos(QDir::toNativeSeparators(bom), usuario, banco);
    EXPECT_EQ(r.Erro(), mensagem);
    ASSERT_EQ(hook.shown().size(), 1);
    EXPECT_EQ(hook.shown()[0].texto, mensagem);
    EXPECT_FALSE(mensagem.contains("denied")) << "the server's English stays in the log";
    const TRetrato depois = Retrato(c, banco);
    EXPECT_TRUE(depois == antes) << Diferencas(antes, depois);
    EXPECT_FALSE(BancoExiste(c, TRestore::BancoTemporario(banco)));
    EXPECT_FALSE(BancoExiste(c, TRestore::BancoAnterior(banco)));

    // The grants the message gives, for each of the user's hosts (the
    // file's routines and triggers, of the server's administrator, become
    // the restoring user's).
    QStringList grants;
    for (const QString& linha : mensagem.split('\r'))
      if (linha.startsWith("GRANT ")) grants << linha.chopped(1);
    ASSERT_EQ(grants.size(), 2) << mensagem.toStdString();
    for (const QString& m : maquinas) {
      for (const QString& g : grants) testsupport::Exec(c, QString(g).replace("<estação>", m));
    }
    hook.clear();
    EXPECT_TRUE(r.Execute()) << r.Erro().toStdString();
    restrita.close();
  }
  QSqlDatabase::removeDatabase(nome);
  for (const QString& m : maquinas) testsupport::Exec(c, QStringLiteral("DROP USER '%1'@'%2'").arg(usuario, m));
  const TRetrato restaurado = Retrato(c, banco);
  EXPECT_TRUE(restaurado == doArquivo) << Diferencas(doArquivo, restaurado);
}

// A backup made without the routines (as the program made them before):
// right after the restore, the check the program installs builds them again.
TEST_F(RestoreProgramaTest, ABackupWithoutRoutinesGetsThemBackAfterTheRestore) {
  testsupport::Exec(c, QStringLiteral("DROP FUNCTION `%1`.getId").arg(banco));
  testsupport::Exec(c, QStringLiteral("DROP FUNCTION `%1`.getIds").arg(banco));
  const QString antigo = Backup(c, "sem_rotinas.sql");
  int chamadas = 0;
  TAposRestore anterior = SetAposRestore([&](QSqlDatabase conexao) {
    ++chamadas;
    TDefTarvECF def(conexao, false);
    RefazerObjetosDeCodigo(conexao, *def.DadosTabela(), TDefTarvECF::NomeBloqueio(banco), 60);
  });
  TRestore r;
  r.SetConector(c);
  r.SetArquivo(antigo);
  const bool ok = r.Execute();
  SetAposRestore(anterior);
  ASSERT_TRUE(ok) << r.Erro().toStdString();
  EXPECT_EQ(chamadas, 1);
  const TRetrato depois = Retrato(c, banco);
  EXPECT_TRUE(depois.count("function getId") && depois.count("function getIds")) << Diferencas({}, depois);
  testsupport::Exec(c, "SET SESSION autocommit = 1");
  EXPECT_GT(SQLGetNextId(c, {"SELECT *", "FROM movimentacao"}), 0);
}

// The child of the test below: the program restoring, stopped halfway by
// the test (it waits at half the load until it is killed).
TEST(RestoreFilho, RestauraAteSerMorto) {
  const QString banco = qEnvironmentVariable("TARV_RESTORE_FILHO_BANCO");
  if (banco.isEmpty()) GTEST_SKIP() << "run by KilledMidRestore";
  QSqlDatabase c = testsupport::OpenConnection("filho", banco);
  TRestore r;
  r.SetConector(c);
  r.SetArquivo(qEnvironmentVariable("TARV_RESTORE_FILHO_ARQUIVO"));
  r.Progresso = [&](int feito) {
    if (feito < 50) return;
    std::printf("CLIENTE %lld\n", static_cast<long long>(r.ProcessoCliente()));
    std::fflush(stdout);
    for (;;) pause();  // until the test kills it
  };
  r.Execute();
}

// The program killed in the middle of a restore: the loading client ends
// with it, the database is the one before, and the program starts again on
// it (a second restore meanwhile is refused while the first runs).
TEST_F(RestoreProgramaTest, KilledMidRestoreThenStartedAgain) {
  const QString bom = Backup(c, "loja.sql");
  VendasDeHoje();
  const TRetrato antes = Retrato(c, banco);
  QProcess filho;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("TARV_RESTORE_FILHO_BANCO", banco);
  env.insert("TARV_RESTORE_FILHO_ARQUIVO", bom);
  filho.setProcessEnvironment(env);
  filho.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=RestoreFilho.*"});
  ASSERT_TRUE(filho.waitForStarted());
  qint64 cliente = 0;
  QElapsedTimer relogio;
  relogio.start();
  while (cliente == 0 && relogio.elapsed() < 120000 && filho.state() == QProcess::Running) {
    filho.waitForReadyRead(200);
    while (filho.canReadLine()) {
      const QByteArray linha = filho.readLine();
      if (linha.startsWith("CLIENTE ")) cliente = linha.mid(8).trimmed().toLongLong();
    }
  }
  ASSERT_GT(cliente, 0) << filho.readAllStandardError().toStdString();

  // Whether a restore holds the database (what the start-up check asks).
  auto emRestore = [&] {
    QSqlQuery q(c);
    q.prepare("SELECT IS_USED_LOCK(?)");
    q.addBindValue(TRestore::NomeBloqueio(banco));
    EXPECT_TRUE(q.exec() && q.next()) << q.lastError().text().toStdString();
    return !q.value(0).isNull();
  };
  // While it runs, a second restore is refused, and so is the program's start.
  {
    EXPECT_TRUE(emRestore());
    TRestore segundo;
    segundo.SetConector(c);
    segundo.SetArquivo(bom);
    EXPECT_FALSE(segundo.Execute());
    ASSERT_EQ(hook.shown().size(), 1);
    EXPECT_TRUE(hook.shown()[0].texto.startsWith(QString::fromUtf8("Já existe um restore"))) << hook.shown()[0].texto.toStdString();
  }

  ::kill(pid_t(filho.processId()), SIGKILL);
  filho.waitForFinished();
  // The client goes with the program: its process descriptor turns readable
  // when it ends (a process already gone cannot be opened).
  bool vivo = false;
  const int pidfd = int(::syscall(SYS_pidfd_open, pid_t(cliente), 0));
  if (pidfd >= 0) {
    pollfd fim{pidfd, POLLIN, 0};
    vivo = ::poll(&fim, 1, 5000) != 1;
    ::close(pidfd);
  }
  EXPECT_FALSE(vivo) << "the client " << cliente << " outlived the program";

  // Started again: the database is the one before, nothing to build, no restore holds it.
  const TRetrato depois = Retrato(c, banco);
  EXPECT_TRUE(depois == antes) << Diferencas(antes, depois);
  TDefTarvECF def(c, false);
  EXPECT_TRUE(ObjetosFaltando(c, banco, ObjetosDeCodigo(*def.DadosTabela())).empty());
  EXPECT_FALSE(emRestore());
  // And the next restore finishes, the scratch database left behind gone.
  TRestore r;
  r.SetConector(c);
  r.SetArquivo(bom);
  EXPECT_TRUE(r.Execute()) << r.Erro().toStdString();
  EXPECT_FALSE(BancoExiste(c, TRestore::BancoTemporario(banco)));
}

// The file is read once: what was checked is what is loaded.  Copied over
// in place after its check (another company's whole backup, or the same
// backup cut short), the load refuses the first line the check would have
// refused and nothing of either database changes; moved away and replaced
// under its name, the file that was checked is the one restored.
TEST_F(RestoreProgramaTest, TheBytesCheckedAreTheBytesLoaded) {
  const TRetrato doArquivo = Retrato(c, banco);
  const QString bom = Backup(c, "loja.sql");
  const QByteArray original = Ler(bom);
  const QByteArray deOutra = Ler(Backup(outra()->connection(), "outra.sql"));
  struct Caso {
    const char* nome;
    std::function<void()> trocar;
    bool conclui;
  };
  const std::vector<Caso> casos{
      {"another company's backup copied over it", [&] { Sobrescrever(bom, deOutra); }, false},
      {"the same backup cut short copied over it", [&] { Sobrescrever(bom, original.left(original.size() * 7 / 10)); },
       false},
      {"replaced under its name by another file",
       [&] {
         ASSERT_TRUE(QFile::rename(bom, bom + ".lido"));
         ASSERT_TRUE(QFile::copy(Arquivo("outra.sql", deOutra), bom));
       },
       true},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    QFile::remove(bom);
    QFile::remove(bom + ".lido");
    Sobrescrever(bom, original);
    VendasDeHoje();
    const TRetrato antes = Retrato(c, banco);
    const TRetrato outraAntes = Retrato(c, outra()->name());
    hook.clear();
    bool trocou = false;
    TRestore::AoComando = [&](const QString& comando) {
      if (!trocou && comando.startsWith("CREATE DATABASE IF NOT EXISTS")) {
        trocou = true;
        caso.trocar();
      }
    };
    TRestore r;
    r.SetConector(c);
    r.SetArquivo(bom);
    const bool ok = r.Execute();
    TRestore::AoComando = nullptr;
    EXPECT_TRUE(trocou);
    EXPECT_EQ(ok, caso.conclui) << r.Erro().toStdString();
    const TRetrato depois = Retrato(c, banco);
    if (caso.conclui) {
      EXPECT_TRUE(depois == doArquivo) << Diferencas(doArquivo, depois);
    } else {
      EXPECT_TRUE(r.Erro().contains(QString::fromUtf8("o arquivo mudou depois de verificado"))) << r.Erro().toStdString();
      EXPECT_TRUE(r.Erro().contains(QString::fromUtf8("ficou como estava antes do restore"))) << r.Erro().toStdString();
      EXPECT_TRUE(depois == antes) << Diferencas(antes, depois);
    }
    EXPECT_TRUE(Retrato(c, outra()->name()) == outraAntes);
    EXPECT_FALSE(BancoExiste(c, TRestore::BancoTemporario(banco)));
    EXPECT_FALSE(BancoExiste(c, TRestore::BancoAnterior(banco)));
  }
}

// Another station idle after a read (autocommit off, as the program's own
// connections are) holds its table until it commits.  Whether it read
// before the restore began, while the file loaded or right before the
// tables move, the restore stops, names the station, and leaves every row,
// trigger and routine as they were, with replication off and on.  One test
// for each database and table the station reads, each with the three
// moments.
struct LeituraDaEstacao {
  bool replicacao;
  const char* tabela;
};
void PrintTo(const LeituraDaEstacao& l, std::ostream* os) {
  *os << (l.replicacao ? "replication on, " : "replication off, ") << l.tabela;
}

class RestoreEstacaoLendo : public RestoreProgramaTest, public ::testing::WithParamInterface<LeituraDaEstacao> {};

TEST_P(RestoreEstacaoLendo, AStationHoldingAReadStopsTheRestoreBeforeAnythingChanges) {
  QSqlDatabase conexao = GetParam().replicacao ? replicado()->connection() : c;
  const QString nomeBanco = GetParam().replicacao ? replicado()->name() : banco;
  const QString tabela = QString::fromLatin1(GetParam().tabela);
  // The looks at the tables that nothing holds end as soon as a busy
  // server has opened them: their bound is far off.  The one the station
  // holds a table for, and the swap's statements that follow it, give up
  // at a short bound.
  constexpr int kFolga = 120, kCurta = 3;
  const VoltaDoRestore volta;
  const QString arquivo = Backup(conexao, QStringLiteral("%1.sql").arg(nomeBanco));
  testsupport::Exec(conexao, "SET SESSION autocommit = 1");
  testsupport::Exec(conexao, "UPDATE produtos SET valVenda = valVenda + 1 WHERE idProduto <= 5");
  const TRetrato antes = Retrato(conexao, nomeBanco);
  ASSERT_GT(std::count_if(antes.begin(), antes.end(), [](const auto& e) { return e.first.startsWith("trigger "); }), 3);
  const QString vivo = EntreCrases(nomeBanco) + QLatin1Char('.');
  // When the station reads (before the restore, while the file loads, or
  // between the swap's check of the tables and their move), and the look
  // at the tables that the short bound is for.
  struct Momento {
    const char* nome;
    int lookCurta;
    std::function<bool(const QString&, int)> aqui;
  };
  const std::vector<Momento> quando{
      {"read before", 1, [](const QString&, int) { return false; }},
      {"read while the file loads", 2, [](const QString& cmd, int travas) { return cmd == "LOCK TABLES" && travas == 2; }},
      {"read just before the swap", 2,
       [&](const QString& cmd, int) { return cmd.startsWith("DROP TRIGGER IF EXISTS " + vivo); }},
  };
  for (const Momento& momento : quando) {
    SCOPED_TRACE(std::string(GetParam().replicacao ? "replication on, " : "replication off, ") + GetParam().tabela +
                 ", " + momento.nome);
    QSqlDatabase estacao = testsupport::OpenConnection(QStringLiteral("estacao_%1").arg(nomeBanco), nomeBanco);
    testsupport::Exec(estacao, "SET SESSION autocommit = 0");
    auto ler = [&] { Linhas(estacao, QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)); };
    const bool antesDoRestore = &momento == &quando[0];
    if (antesDoRestore) ler();
    bool leu = antesDoRestore;
    bool ok = false;
    QString msg;
    for (int vez = 0; vez < 3; ++vez) {
      int travas = 0;
      TRestore::AoComando = [&](const QString& comando) {
        if (comando == "LOCK TABLES") {
          ++travas;
          TRestore::EsperaBloqueio = travas >= momento.lookCurta ? kCurta : kFolga;
        }
        if (!leu && momento.aqui(comando, travas)) {
          leu = true;
          ler();
        }
      };
      hook.clear();
      TRestore r;
      r.SetConector(conexao);
      r.SetArquivo(arquivo);
      ok = r.Execute();
      TRestore::AoComando = nullptr;
      msg = r.Erro();
      // A busy server may not give the tables within the short bound before
      // the station has read anything (right before the swap): the restore
      // then says that the server did not answer, a case of its own
      // (below).  This one is run again once the server has let that look go.
      if (leu || ok || !msg.contains(QString::fromUtf8("não respondeu a tempo"))) break;
      EsperarSemLockTables(conexao);
    }
    EXPECT_TRUE(leu);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(msg.contains(QString::fromUtf8("outras estações estão usando o banco de dados"))) << msg.toStdString();
    EXPECT_TRUE(msg.contains(estacao.userName() + "@")) << msg.toStdString();
    EXPECT_TRUE(msg.contains(QString::fromUtf8("ficou como estava antes do restore"))) << msg.toStdString();
    estacao.rollback();
    const TRetrato depois = Retrato(conexao, nomeBanco);
    EXPECT_TRUE(depois == antes) << Diferencas(antes, depois);
    EXPECT_FALSE(BancoEmRestore(estacao));
    EXPECT_FALSE(BancoExiste(conexao, TRestore::BancoTemporario(nomeBanco)));
    EXPECT_FALSE(BancoExiste(conexao, TRestore::BancoAnterior(nomeBanco)));
    estacao.close();
  }
}

INSTANTIATE_TEST_SUITE_P(Leituras, RestoreEstacaoLendo,
                         ::testing::Values(LeituraDaEstacao{false, "produtos"}, LeituraDaEstacao{false, "itens"},
                                           LeituraDaEstacao{false, "vendas"}, LeituraDaEstacao{true, "produtos"},
                                           LeituraDaEstacao{true, "itens"}, LeituraDaEstacao{true, "vendas"}),
                         [](const ::testing::TestParamInfo<LeituraDaEstacao>& p) {
                           return std::string(p.param.replicacao ? "ReplicationOn_" : "ReplicationOff_") +
                                  p.param.tabela;
                         });

// A restore that stopped drops its scratch database however long a busy
// server's other work holds a table of it, past the short bound of the
// look at the tables too: nothing is left behind for the next restore.
TEST_F(RestoreProgramaTest, AScratchDatabaseHeldPastTheLooksBoundIsStillDropped) {
  const QString arquivo = Backup(c, "loja.sql");
  VendasDeHoje();
  const TRetrato antes = Retrato(c, banco);
  const QString temporario = TRestore::BancoTemporario(banco);
  constexpr int kCurta = 2;
  const VoltaDoRestore volta;
  TRestore::EsperaBloqueio = kCurta;
  // A station holding a table of the live database stops the restore at its first look.
  QSqlDatabase estacao = testsupport::OpenConnection(QStringLiteral("sobra_estacao"), banco);
  testsupport::Exec(estacao, "SET SESSION autocommit = 0");
  Linhas(estacao, "SELECT COUNT(*) FROM produtos");

  // The other work, on a thread of its own: a session that reads a table of
  // the scratch database and lets it go once the restore's drop of that
  // database has waited past the look's bound.
  std::mutex trava;
  std::condition_variable mudou;
  bool pedir = false, segurando = false, fim = false, viuEsperar = false;
  QString falha;
  std::thread outra([&] {
    const QString nome = QStringLiteral("sobra_outra");
    {
      {
        std::unique_lock<std::mutex> l(trava);
        mudou.wait(l, [&] { return pedir || fim; });
        if (fim) return;
      }
      QSqlDatabase o = testsupport::OpenConnection(nome);
      auto rodar = [&](const QString& sql) {
        QSqlQuery q(o);
        if (!q.exec(sql) && falha.isEmpty()) falha = sql + ": " + q.lastError().text();
        return q;
      };
      rodar("SET SESSION autocommit = 0");
      rodar(QStringLiteral("CREATE TABLE `%1`.ocupada (id INT)").arg(temporario));
      rodar(QStringLiteral("SELECT COUNT(*) FROM `%1`.ocupada").arg(temporario));
      {
        std::lock_guard<std::mutex> l(trava);
        segurando = true;
      }
      mudou.notify_all();
      for (;;) {
        {
          std::unique_lock<std::mutex> l(trava);
          if (mudou.wait_for(l, std::chrono::milliseconds(20), [&] { return fim; })) break;
        }
        QSqlQuery q = rodar(QStringLiteral("SELECT MAX(TIME_MS) FROM information_schema.PROCESSLIST WHERE ID <> "
                                           "CONNECTION_ID() AND INFO LIKE 'DROP DATABASE IF EXISTS `%1`%'")
                                .arg(temporario));
        if (q.next() && !q.value(0).isNull() && q.value(0).toDouble() > (kCurta + 1) * 1000.0) {
          viuEsperar = true;
          break;
        }
      }
      rodar("ROLLBACK");
      o.close();
    }
    QSqlDatabase::removeDatabase(nome);
  });
  TRestore::AoComando = [&](const QString& comando) {
    if (comando != "LOCK TABLES" || pedir) return;
    std::unique_lock<std::mutex> l(trava);
    pedir = true;
    mudou.notify_all();
    mudou.wait(l, [&] { return segurando || !falha.isEmpty(); });
  };
  TRestore r;
  r.SetConector(c);
  r.SetArquivo(arquivo);
  const bool ok = r.Execute();
  TRestore::AoComando = nullptr;
  {
    std::lock_guard<std::mutex> l(trava);
    fim = true;
  }
  mudou.notify_all();
  outra.join();
  estacao.rollback();
  estacao.close();
  ASSERT_TRUE(falha.isEmpty()) << falha.toStdString();
  EXPECT_TRUE(pedir);
  EXPECT_TRUE(viuEsperar) << "the drop of the scratch database did not wait for its table";
  EXPECT_FALSE(ok);
  const QString msg = r.Erro();
  EXPECT_TRUE(msg.contains(QString::fromUtf8("outras estações estão usando o banco de dados"))) << msg.toStdString();
  EXPECT_TRUE(msg.contains(QString::fromUtf8("ficou como estava antes do restore"))) << msg.toStdString();
  EXPECT_FALSE(msg.contains(QString::fromUtf8("ficou no servidor"))) << msg.toStdString();
  EXPECT_FALSE(BancoExiste(c, temporario));
  EXPECT_FALSE(BancoExiste(c, TRestore::BancoAnterior(banco)));
  const TRetrato depois = Retrato(c, banco);
  EXPECT_TRUE(depois == antes) << Diferencas(antes, depois);
}

// The server waits for each table of a LOCK TABLES up to lock_wait_timeout
// in turn: stations that each hold one table and let it go before that wait
// runs out (a busy shop: one sale after another) would keep the look at the
// tables far past its bound, and the restore would go on whenever they
// happened to be done.  On a server of its own, stations hold the first
// tables the statement takes, each let go when the statement has waited
// half the bound more: the restore gives up at its bound while the later
// stations still hold theirs, names them (or says that the server did not
// answer in time when nothing shows who holds them), and leaves everything
// as it was.
TEST_F(RestoreProgramaTest, StationsTakingTurnsDoNotKeepTheLookAtTheTablesPastItsBound) {
  const QString bom = Backup(c, "loja.sql");
  testsupport::ServidorPrivado servidor;
  if (!servidor.Erro().isEmpty()) GTEST_SKIP() << "no server of its own here: " << servidor.Erro().toStdString();
  {
    QSqlDatabase admin = servidor.Conexao("turnos_admin");
    testsupport::Exec(admin, QStringLiteral("CREATE DATABASE `%1`").arg(banco));
  }
  struct VoltaAoDaSuite {
    QSqlDatabase& c;
    ~VoltaAoDaSuite() { c = loja()->connection(); }
  } volta{c};
  c = servidor.Conexao("turnos_loja", banco);
  {
    TRestore r;
    r.SetConector(c);
    r.SetArquivo(bom);
    ASSERT_TRUE(r.Execute()) << r.Erro().toStdString();
  }
  VendasDeHoje();
  const TRetrato antes = Retrato(c, banco);
  // The statement takes its tables in the order of their names' bytes.
  const QStringList tabelas = Linhas(c, QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE "
                                                       "TABLE_SCHEMA = '%1' AND TABLE_TYPE = 'BASE TABLE' ORDER BY "
                                                       "CAST(TABLE_NAME AS BINARY) LIMIT 24")
                                                  .arg(banco));
  ASSERT_EQ(tabelas.size(), 24);
  const int espera = TRestore::EsperaBloqueio;
  TRestore::EsperaBloqueio = 2;
  struct VoltaEspera {
    int valor;
    ~VoltaEspera() { TRestore::EsperaBloqueio = valor; }
  } voltaEspera{espera};

  // Stations that work on the database are named; those that name the
  // tables in full from no database do not show which one they use.
  for (const bool comBanco : {true, false}) {
    SCOPED_TRACE(comBanco ? "stations on the database" : "stations on no database");
    TDadosConexao dados = TDadosConexao::De(c);
    if (!comBanco) dados.Banco.clear();
    std::mutex trava;
    std::condition_variable mudou;
    bool prontas = false, fim = false;
    QString falha;
    std::atomic<int> soltas{0};
    // The stations, on a thread of their own (the restore holds this one).
    std::thread estacoes([&] {
      std::vector<std::unique_ptr<TConexaoDaLinha>> conexoes;
      auto rodar = [&](QSqlDatabase db, const QString& sql) {
        QSqlQuery q(db);
        if (!q.exec(sql) && falha.isEmpty()) falha = sql + ": " + q.lastError().text();
        return q;
      };
      for (const QString& t : tabelas) {
        conexoes.push_back(std::make_unique<TConexaoDaLinha>(dados, QStringLiteral("turnos_estacao")));
        QSqlDatabase db = conexoes.back()->Db();
        if (!db.open() && falha.isEmpty()) falha = db.lastError().text();
        rodar(db, QStringLiteral("SET SESSION autocommit = 0"));
        rodar(db, QStringLiteral("SELECT COUNT(*) FROM `%1`.`%2`").arg(banco, t));
      }
      TConexaoDaLinha olhar(dados, QStringLiteral("turnos_olhar"));
      QSqlDatabase o = olhar.Db();
      o.open();
      {
        std::lock_guard<std::mutex> l(trava);
        prontas = true;
      }
      mudou.notify_all();
      // How long the restore's look at the tables has waited, in ms (-1: none runs).
      auto esperou = [&]() -> qint64 {
        QSqlQuery q = rodar(o, QStringLiteral("SELECT MAX(TIME_MS) FROM information_schema.PROCESSLIST WHERE ID <> "
                                              "CONNECTION_ID() AND COMMAND = 'Query' AND INFO LIKE '%LOCK TABLES %'"));
        return q.next() && !q.value(0).isNull() ? qint64(q.value(0).toDouble()) : -1;
      };
      for (int i = 0; i < int(conexoes.size());) {
        {
          std::unique_lock<std::mutex> l(trava);
          if (mudou.wait_for(l, std::chrono::milliseconds(20), [&] { return fim; })) break;
        }
        if (esperou() < (i + 1) * TRestore::EsperaBloqueio * 500) continue;
        rodar(conexoes[i]->Db(), QStringLiteral("ROLLBACK"));
        soltas = ++i;
      }
      std::unique_lock<std::mutex> l(trava);
      mudou.wait(l, [&] { return fim; });
      l.unlock();
      for (auto& e : conexoes) rodar(e->Db(), QStringLiteral("ROLLBACK"));
    });
    bool ok = true;
    int soltasAoFim = 0;
    {
      std::unique_lock<std::mutex> l(trava);
      mudou.wait(l, [&] { return prontas; });
    }
    if (falha.isEmpty()) {
      hook.clear();
      TRestore r;
      r.SetConector(c);
      r.SetArquivo(bom);
      ok = r.Execute();
      soltasAoFim = soltas;
    }
    {
      std::lock_guard<std::mutex> l(trava);
      fim = true;
    }
    mudou.notify_all();
    estacoes.join();
    ASSERT_TRUE(falha.isEmpty()) << falha.toStdString();
    EXPECT_FALSE(ok);
    EXPECT_LT(soltasAoFim, tabelas.size()) << "every station had let go when the restore ended";
    ASSERT_EQ(hook.shown().size(), 1);
    const QString msg = hook.shown()[0].texto;
    if (comBanco) {
      EXPECT_TRUE(msg.contains(QString::fromUtf8("outras estações estão usando o banco de dados"))) << msg.toStdString();
      EXPECT_TRUE(msg.contains(c.userName() + "@")) << msg.toStdString();
    } else {
      // Nothing shows who holds the tables: the server did not answer in time.
      EXPECT_TRUE(msg.contains(QString::fromUtf8("o servidor do banco de dados não respondeu a tempo"))) << msg.toStdString();
    }
    EXPECT_TRUE(msg.contains(QString::fromUtf8("ficou como estava antes do restore"))) << msg.toStdString();
    const TRetrato depois = Retrato(c, banco);
    EXPECT_TRUE(depois == antes) << Diferencas(antes, depois);
    EXPECT_FALSE(BancoEmRestore(c));
    EXPECT_FALSE(BancoExiste(c, TRestore::BancoTemporario(banco)));
    EXPECT_FALSE(BancoExiste(c, TRestore::BancoAnterior(banco)));
  }
}

// What a start finds of a restore stopped before its swap (the load's
// scratch database, the backup's rows only) goes, and the start says so;
// the old rows a finished restore kept stay, named, with nothing run; while
// another session holds the restore's lock nothing is touched.
TEST_F(RestoreProgramaTest, TheStartDropsTheLoadsLeftoversAndKeepsTheOldRowsNamed) {
  const QString temporario = TRestore::BancoTemporario(banco);
  const QString anterior = TRestore::BancoAnterior(banco);
  const TRetrato antes = Retrato(c, banco);
  testsupport::Exec(c, QStringLiteral("CREATE DATABASE `%1`").arg(temporario));
  testsupport::Exec(c, QStringLiteral("CREATE TABLE `%1`.produtos (id INT PRIMARY KEY)").arg(temporario));
  testsupport::Exec(c, QStringLiteral("CREATE DATABASE `%1`").arg(anterior));
  testsupport::Exec(c, QStringLiteral("CREATE TABLE `%1`.movimentacao (id INT PRIMARY KEY)").arg(anterior));
  bool atualizou = false;
  const auto atualizar = [&](QSqlDatabase) { atualizou = true; };
  {
    QSqlDatabase outra = testsupport::OpenConnection("retomar_outra");
    testsupport::Exec(outra, QStringLiteral("DO GET_LOCK('%1', 0)").arg(TRestore::NomeBloqueio(banco)));
    const TRestoreRetomado ocupado = TRestore::Retomar(c, atualizar);
    EXPECT_TRUE(ocupado.Ocupado);
    EXPECT_TRUE(BancoExiste(c, temporario));
    testsupport::Exec(outra, QStringLiteral("DO RELEASE_LOCK('%1')").arg(TRestore::NomeBloqueio(banco)));
    outra.close();
  }
  QSqlDatabase::removeDatabase("retomar_outra");
  const TRestoreRetomado r = TRestore::Retomar(c, atualizar);
  EXPECT_FALSE(r.Ocupado || r.Concluido || r.Desfeito || atualizou);
  EXPECT_EQ(r.Apagados, QStringList{temporario});
  EXPECT_EQ(r.Guardado, anterior);
  EXPECT_FALSE(BancoExiste(c, temporario));
  EXPECT_TRUE(BancoExiste(c, anterior));
  EXPECT_EQ(TRestore::MensagemRetomada(banco, r),
            QString::fromUtf8("O banco de dados temporário \"%1\", que só tinha registros do backup, foi apagado.")
                .arg(temporario));
  const TRetrato depois = Retrato(c, banco);
  EXPECT_TRUE(depois == antes) << Diferencas(antes, depois);
  TRestore::ApagarGuardado(c);
  EXPECT_FALSE(BancoExiste(c, anterior));
  // Nothing left: one look, nothing said.
  const TRestoreRetomado nada = TRestore::Retomar(c, atualizar);
  EXPECT_TRUE(nada.Apagados.isEmpty() && nada.Guardado.isEmpty());
  EXPECT_TRUE(TRestore::MensagemRetomada(banco, nada).isEmpty());
}

// The swap stopped at chosen statements, by a kill of the program (the
// restore's session just ends) or of the server (its connection dies, and
// the restore says what the database holds): every station's sale is
// refused until the start-up check has built the code again, which leaves
// the database exactly as before the restore or exactly as the file, and
// selling again.
TEST_F(RestoreProgramaTest, ASwapStoppedHalfWaySellsNothingUntilTheStartUpCheck) {
  const TRetrato doArquivo = Retrato(c, banco);
  const QString bom = Backup(c, "loja.sql");
  const std::vector<PontoDaTroca> pontos = PontosDaTroca(banco);
  for (const PontoDaTroca& ponto : pontos) {
    for (const bool servidor : {false, true}) {
      SCOPED_TRACE(std::string(ponto.nome) + (servidor ? ", the server killed" : ", the program killed"));
      VendasDeHoje();
      const TRetrato antes = Retrato(c, banco);
      hook.clear();
      bool parou = false;
      TRestore::AoComando = ParadaNaTroca(ponto, parou, [&](const QString& comando) {
        if (!servidor) throw ERestoreInterrompido(QStringLiteral("parado em ") + comando);
        // The restore's session is the one that holds its lock.
        const QStringList sessao = Linhas(c, QStringLiteral("SELECT IS_USED_LOCK('%1')").arg(TRestore::NomeBloqueio(banco)));
        testsupport::Exec(c, "KILL CONNECTION " + sessao.value(0));
      });
      TRestore r;
      r.SetConector(c);
      r.SetArquivo(bom);
      bool ok = false, interrompido = false;
      try {
        ok = r.Execute();
      } catch (const ERestoreInterrompido&) {
        interrompido = true;
      }
      TRestore::AoComando = nullptr;
      ASSERT_TRUE(parou) << "the restore ended before it: " << r.Erro().toStdString();
      EXPECT_FALSE(ok);
      EXPECT_EQ(interrompido, !servidor);
      if (servidor) {
        ASSERT_EQ(hook.shown().size(), 1);
        const QString msg = hook.shown()[0].texto;
        EXPECT_TRUE(msg.contains(QString::fromUtf8(ponto.mensagem))) << msg.toStdString();
        if (ponto.doArquivo) {
          EXPECT_FALSE(msg.contains("ficou como estava")) << msg.toStdString();
          EXPECT_TRUE(msg.contains(TRestore::BancoAnterior(banco))) << msg.toStdString();
        }
      }
      QSqlDatabase estacao = testsupport::OpenConnection("estacao_troca", banco);
      ConferirAposATroca(estacao, ponto.doArquivo ? doArquivo : antes);
      estacao.close();
    }
  }
}

// The same swap on a server of the test's own, killed for real (kill -9)
// at the statements where the live database has begun to change, then
// started again: its crash recovery must leave what the restore said, and
// the start-up check the database exactly as before or as the file.
TEST_F(RestoreProgramaTest, TheServerKilledInTheSwapThenStartedAgain) {
  const QString bom = Backup(c, "loja.sql");
  testsupport::ServidorPrivado servidor;
  if (!servidor.Erro().isEmpty()) GTEST_SKIP() << "no server of its own here: " << servidor.Erro().toStdString();
  {
    QSqlDatabase admin = servidor.Conexao("proprio_admin");
    testsupport::Exec(admin, QStringLiteral("CREATE DATABASE `%1`").arg(banco));
  }
  // The fixture's helpers work on c: here, the server of its own, until
  // the test ends (before the server and its connections go).
  struct VoltaAoDaSuite {
    QSqlDatabase& c;
    ~VoltaAoDaSuite() { c = loja()->connection(); }
  } volta{c};
  c = servidor.Conexao("proprio_loja", banco);
  {
    TRestore r;
    r.SetConector(c);
    r.SetArquivo(bom);
    ASSERT_TRUE(r.Execute()) << r.Erro().toStdString();
  }
  const TRetrato doArquivo = Retrato(c, banco);
  ASSERT_GT(doArquivo.size(), 100u);
  for (const PontoDaTroca& ponto : PontosDaTroca(banco)) {
    if (!ponto.trocaComecou) continue;
    SCOPED_TRACE(ponto.nome);
    VendasDeHoje();
    const TRetrato antes = Retrato(c, banco);
    hook.clear();
    bool parou = false;
    TRestore::AoComando = ParadaNaTroca(ponto, parou, [&](const QString&) { servidor.Matar(); });
    TRestore r;
    r.SetConector(c);
    r.SetArquivo(bom);
    bool ok = true;
    try {
      ok = r.Execute();
    } catch (...) {
      TRestore::AoComando = nullptr;
      throw;
    }
    TRestore::AoComando = nullptr;
    ASSERT_TRUE(parou) << "the restore ended before it: " << r.Erro().toStdString();
    EXPECT_FALSE(ok);
    ASSERT_EQ(hook.shown().size(), 1);
    const QString msg = hook.shown()[0].texto;
    std::cout << "  " << ponto.nome << ": " << msg.toStdString() << "\n";
    EXPECT_FALSE(msg.contains("ficou como estava")) << msg.toStdString();
    EXPECT_TRUE(msg.contains(QString::fromUtf8(ponto.mensagem))) << msg.toStdString();
    if (ponto.doArquivo) EXPECT_TRUE(msg.contains(TRestore::BancoAnterior(banco))) << msg.toStdString();
    ASSERT_TRUE(servidor.Reiniciar()) << servidor.Erro().toStdString();
    c = servidor.Conexao("proprio_loja", banco);
    ASSERT_TRUE(c.isOpen());
    QSqlDatabase estacao = servidor.Conexao("proprio_estacao", banco);
    ConferirAposATroca(estacao, ponto.doArquivo ? doArquivo : antes);
    estacao.close();
  }
}

// A load that fails for want of room says that the server's disk is full.
TEST(RestoreDiscoCheio, TheServersFullDiskIsNamed) {
  // The texts of the client as the server gives them.
  for (const char* erro : {"ERROR 1114 (HY000) at line 2210: The table 'itens' is full",
                           "ERROR 3 (HY000) at line 75: Error writing file './loja__restore/x.frm' (Errcode: 28 \"No "
                           "space left on device\")",
                           "ERROR 1030 (HY000) at line 91: Got error 28 \"No space left on device\" from storage engine"})
    EXPECT_FALSE(MotivoRestoreSemEspaco(QString::fromUtf8(erro)).isEmpty()) << erro;
  EXPECT_TRUE(MotivoRestoreSemEspaco("ERROR 1062 (23000) at line 80: Duplicate entry '28' for key 'PRIMARY'").isEmpty());
}

}  // namespace

namespace {

// The start-up check's list comes from the build's own steps: the key
// routines and the stock triggers always (those of replication carry the
// stock), and every replicated table's three triggers with replication on.
TEST(ObjetosDeCodigo, TheBuildsOwnRoutinesAndTriggers) {
  for (const bool sincronizar : {false, true}) {
    SCOPED_TRACE(sincronizar);
    TDefTarvECF def(QSqlDatabase(), sincronizar);
    QStringList nomes;
    for (const TObjetoCodigo& o : ObjetosDeCodigo(*def.DadosTabela()))
      nomes << o.Tipo + " " + o.Nome + (o.Tabela.isEmpty() ? QString() : " ON " + o.Tabela);
    EXPECT_TRUE(nomes.contains("FUNCTION getId")) << nomes.join(", ").toStdString();
    EXPECT_TRUE(nomes.contains("FUNCTION getIds"));
    EXPECT_TRUE(nomes.contains("TRIGGER itens_after_insert_tr ON itens"));
    EXPECT_EQ(nomes.contains("TRIGGER pessoas_after_update_tr ON pessoas"), sincronizar);
    EXPECT_EQ(nomes.removeDuplicates(), 0);
  }
}

}  // namespace
