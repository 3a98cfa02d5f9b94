// The executable as a user starts it: the modes for installation scripts
// and the one-copy rule, with the program copied into a folder of its own
// (its company files, logs and backups go beside it) and offscreen.

#include "core/UGetSerial.h"
#include "core/UValidadores.h"
#include "testsupport/SchemaPrograma.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtSql/QSqlQuery>

#include <gtest/gtest.h>

namespace {


class ProgramaTest : public testsupport::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_TRUE(pasta.isValid());
    programa = QDir(pasta.path()).filePath(QStringLiteral("tarvpdv"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARVPDV_EXE), programa));
    QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    execucao = QDir(pasta.path()).filePath(QStringLiteral("run"));
    QDir().mkpath(execucao);
    QFile::setPermissions(execucao, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), execucao);
    ambiente.insert(QStringLiteral("TARV_MENSAGENS_NO_TERMINAL"), QStringLiteral("1"));
    // The program's folder is the copy's own.
    ambiente.remove(QStringLiteral("TARV_PASTA_PROGRAMA"));
  }
  void TearDown() override {
    for (auto& p : processos) {
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(5000);
      }
    }
  }

  QProcess& Iniciar(const QStringList& argumentos = {}) {
    processos.push_back(std::make_unique<QProcess>());
    QProcess& p = *processos.back();
    p.setProcessEnvironment(ambiente);
    p.setWorkingDirectory(pasta.path());
    p.start(programa, argumentos);
    EXPECT_TRUE(p.waitForStarted(10000));
    return p;
  }
  int Executar(const QStringList& argumentos, const QByteArray& entrada, QString* saida = nullptr) {
    QProcess& p = Iniciar(argumentos);
    p.write(entrada);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(30000));
    if (saida) *saida = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitCode();
  }
  // A database the program finds at its own version, so that it opens at once.
  // The whole schema of the program's version, so that the program goes
  // straight to its main window.
  void BancoPronto() {
    ASSERT_TRUE(testsupport::ConstruirBancoDoPrograma(connection(), VersaoDoArquivo(QCoreApplication::applicationFilePath())));
  }
  QStringList ArgumentosEmpresa(int porta) const {
    return {"--criar-empresa", "Teste", "--host", "127.0.0.1", "--porta", QString::number(porta), "--banco",
            db().name(), "--usuario", testsupport::TestServer().user};
  }
  // Waits until a session of the program is open on the suite's database.
  bool Conectado(int esperaMs) {
    QElapsedTimer t;
    t.start();
    QSqlDatabase c = connection();
    while (t.elapsed() < esperaMs) {
      QSqlQuery q(c);
      q.prepare("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = ? AND ID <> CONNECTION_ID()");
      q.addBindValue(db().name());
      if (q.exec() && q.next() && q.value(0).toInt() > 0) return true;
      QThread::msleep(200);
    }
    return false;
  }

  QTemporaryDir pasta;
  QString programa;
  QString execucao;
  QProcessEnvironment ambiente;
  std::vector<std::unique_ptr<QProcess>> processos;
};

// The connection test fails whenever the start would, and names what the
// server refused: the password, a database not granted; a database that is
// not there yet passes when the user may create it (the start creates it).
TEST_F(ProgramaTest, TheConnectionTestSaysWhatTheServerRefused) {
  const auto info = testsupport::TestServer();
  QSqlDatabase c = connection();
  // A user with the earlier set-up's grants on the database and the
  // reference one, and one without the restore's scratch database (where
  // the start's upgrade builds its model).
  const auto escapado = [](QString b) { return b.replace(u'_', QStringLiteral("\\_")); };
  for (const char* onde : {"%", "localhost"}) {
    for (const char* quem : {"tarv_cli_sem", "tarv_cli_readme", "tarv_cli_meio"}) {
      testsupport::Exec(c, QStringLiteral("DROP USER IF EXISTS '%1'@'%2'").arg(QLatin1String(quem), QLatin1String(onde)));
      testsupport::Exec(c, QStringLiteral("CREATE USER '%1'@'%2' IDENTIFIED BY 'senhacerta9'").arg(QLatin1String(quem), QLatin1String(onde)));
    }
    for (const QString& b : {db().name(), QStringLiteral("base_sistema"), db().name() + "__restore", db().name() + "__anterior"})
      testsupport::Exec(c, QStringLiteral("GRANT ALL PRIVILEGES ON `%1`.* TO 'tarv_cli_readme'@'%2'").arg(escapado(b), QLatin1String(onde)));
    testsupport::Exec(c, QStringLiteral("GRANT ALL PRIVILEGES ON `%1`.* TO 'tarv_cli_meio'@'%2'").arg(escapado(db().name()), QLatin1String(onde)));
  }
  struct Caso {
    const char* nome;
    QString usuario, senha, banco;
    int saida;
    const char* palavras;
  };
  const Caso casos[] = {
      {"refused password", info.user, info.password + "x", db().name(), 1, "recusou o usuário"},
      {"database not granted", "tarv_cli_sem", "senhacerta9", db().name(), 1, "não tem permissão de acesso ao banco"},
      {"database not there, may be created", info.user, info.password, db().name() + "_novo", 0, "será criado"},
      {"the database", info.user, info.password, db().name(), 0, ""},
      {"the earlier set-up's grants", "tarv_cli_readme", "senhacerta9", db().name(), 0, ""},
      {"no right on the scratch database", "tarv_cli_meio", "senhacerta9", db().name(), 1, "__restore"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    QDir(pasta.path()).remove(QStringLiteral("TARV Teste.cfg"));
    ASSERT_EQ(Executar({"--criar-empresa", "Teste", "--host", "127.0.0.1", "--porta", QString::number(info.port), "--banco",
                        k.banco, "--usuario", k.usuario},
                       k.senha.toUtf8() + "\n"),
              0);
    QString saida;
    EXPECT_EQ(Executar({"--testar-conexao"}, {}, &saida), k.saida) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QString::fromUtf8(k.palavras))) << saida.toStdString();
  }
  for (const char* onde : {"%", "localhost"})
    for (const char* quem : {"tarv_cli_sem", "tarv_cli_readme", "tarv_cli_meio"})
      testsupport::Exec(c, QStringLiteral("DROP USER IF EXISTS '%1'@'%2'").arg(QLatin1String(quem), QLatin1String(onde)));
}

TEST_F(ProgramaTest, TheCompanyFileModeWritesAFileTheConnectionTestReads) {
  const auto info = testsupport::TestServer();
  QString saida;
  EXPECT_EQ(Executar({"--testar-conexao"}, {}, &saida), 3) << saida.toStdString();

  // The password comes from standard input and is stored enciphered.
  ASSERT_EQ(Executar(ArgumentosEmpresa(info.port), info.password.toUtf8() + "\n", &saida), 0) << saida.toStdString();
  const QString arquivo = QDir(pasta.path()).filePath("TARV Teste.cfg");
  EXPECT_EQ(saida.trimmed(), arquivo);
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray texto = f.readAll();
  EXPECT_TRUE(texto.contains("[Servidor]"));
  EXPECT_FALSE(texto.contains(db().name().toUtf8()));
  EXPECT_EQ(f.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
  EXPECT_EQ(Executar({"--testar-conexao"}, {}, &saida), 0) << saida.toStdString();

  // A server that does not answer.
  ASSERT_EQ(Executar(ArgumentosEmpresa(1), info.password.toUtf8() + "\n"), 0);
  EXPECT_EQ(Executar({"--testar-conexao"}, {}, &saida), 1);
  EXPECT_TRUE(saida.contains(QString::fromUtf8("inacessível"))) << saida.toStdString();

  EXPECT_EQ(Executar({"--criar-empresa", "../fora", "--host", "h", "--porta", "1", "--banco", "b", "--usuario", "u"},
                     "x\n"),
            1);
  EXPECT_EQ(Executar({"--criar-empresa", "Outra", "--host", "h"}, "x\n"), 2);

  // The owner of the installation reads the day's support code on the terminal.
  ASSERT_EQ(Executar({"--codigo-suporte"}, {}, &saida), 0) << saida.toStdString();
  EXPECT_EQ(saida.trimmed(), UValidadores::SenhaDeSuporte());
  // A value the file cannot hold is refused by its name, and nothing is written.
  struct Caso {
    const char* banco;
    const char* usuario;
    const char* senha;
    const char* erro;
  };
  for (const Caso& c : {Caso{"lo'ja", "u", "x", "--banco"}, Caso{"loja", "u\"s", "x", "--usuario"},
                        Caso{"loja", "u", "s\u00e9\u00b2", "a senha"}}) {
    SCOPED_TRACE(c.erro);
    const auto empresas = [&] { return QDir(pasta.path()).entryList({QStringLiteral("*.cfg")}, QDir::Files); };
    for (const QString& f : empresas()) QFile::remove(QDir(pasta.path()).filePath(f));
    EXPECT_EQ(Executar({"--criar-empresa", "Nova", "--host", "h", "--porta", "1", "--banco", c.banco, "--usuario",
                        c.usuario},
                       QByteArray(c.senha) + "\n", &saida),
              2);
    EXPECT_TRUE(saida.contains(QString::fromUtf8(c.erro))) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QString::fromUtf8("Nenhum arquivo foi gravado"))) << saida.toStdString();
    EXPECT_FALSE(saida.contains("Password")) << saida.toStdString();
    EXPECT_EQ(empresas(), QStringList()) << saida.toStdString();
  }
}

TEST_F(ProgramaTest, ASecondCopyIsRefusedWhileTheFirstRunsAndAStaleLockIsTakenOver) {
  const auto info = testsupport::TestServer();
  BancoPronto();
  ASSERT_EQ(Executar(ArgumentosEmpresa(info.port), info.password.toUtf8() + "\n"), 0);

  QProcess& primeira = Iniciar();
  ASSERT_TRUE(Conectado(60000)) << primeira.readAllStandardError().toStdString();
  ASSERT_EQ(primeira.state(), QProcess::Running) << primeira.readAllStandardError().toStdString();

  QProcess& segunda = Iniciar();
  // The refusal comes after the second copy's own start-up, which on a busy
  // machine takes as long as the first copy's.
  const bool terminou = segunda.waitForFinished(60000);
  const QString erros = QString::fromUtf8(segunda.readAllStandardError());
  ASSERT_TRUE(terminou) << erros.toStdString();
  EXPECT_EQ(segunda.exitCode(), 0) << erros.toStdString();
  EXPECT_TRUE(erros.contains(QString::fromUtf8("Programa já aberto: Este programa já está aberto."))) << erros.toStdString();
  EXPECT_EQ(primeira.state(), QProcess::Running);

  // The first copy dies without cleaning up: the next one starts normally.
  primeira.kill();
  ASSERT_TRUE(primeira.waitForFinished(5000));
  QProcess& terceira = Iniciar();
  EXPECT_FALSE(terceira.waitForFinished(4000)) << terceira.readAllStandardError().toStdString();
  EXPECT_EQ(terceira.state(), QProcess::Running);
  EXPECT_FALSE(QString::fromUtf8(terceira.readAllStandardError()).contains(QString::fromUtf8("já está aberto")));
}

}  // namespace
