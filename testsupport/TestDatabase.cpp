#include "testsupport/TestDatabase.h"

#include "core/UFuncoesBanco.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QRandomGenerator>
#include <QtCore/QThread>
#include <QtCore/QRegularExpression>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <atomic>
#include <memory>

#include <csignal>

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

namespace {
QString env(const char* name) { return qEnvironmentVariable(name); }

// A test session reads NOW() and CURDATE() in the zone the program's own
// sessions read them: the tests' zone, not the server's.
void FusoDoPrograma(QSqlDatabase& db) {
  try {
    DefinirFusoDaSessao(db);
  } catch (const std::exception& e) {
    ADD_FAILURE() << "the test session's zone: " << e.what();
  }
}
}  // namespace

ServerInfo TestServer() {
  ServerInfo info;
  info.user = env("TARV_TEST_MYSQL_USER");
  if (info.user.isEmpty()) info.user = QStringLiteral("root");
  info.password = env("TARV_TEST_MYSQL_PASSWORD");
  if (!env("TARV_TEST_MYSQL_HOST").isEmpty()) {
    info.host = env("TARV_TEST_MYSQL_HOST");
    info.port = env("TARV_TEST_MYSQL_PORT").isEmpty() ? 3306 : env("TARV_TEST_MYSQL_PORT").toInt();
    info.socket = env("TARV_TEST_MYSQL_SOCKET");
    return info;
  }
#ifdef TARV_TEST_DB_DIR
  const QString dir = QStringLiteral(TARV_TEST_DB_DIR);
#else
  const QString dir;
#endif
  info.socket = env("TARV_TEST_MYSQL_SOCKET");
  if (info.socket.isEmpty()) info.socket = dir + QStringLiteral("/mysqld.sock");
  QFile portFile(dir + QStringLiteral("/port"));
  if (portFile.open(QIODevice::ReadOnly)) info.port = QString::fromLatin1(portFile.readAll()).trimmed().toInt();
  // The private server's root password of this run (scripts/test-mariadb.sh).
  if (!qEnvironmentVariableIsSet("TARV_TEST_MYSQL_PASSWORD")) {
    QFile passwordFile(dir + QStringLiteral("/password"));
    if (passwordFile.open(QIODevice::ReadOnly)) info.password = QString::fromLatin1(passwordFile.readAll()).trimmed();
  }
  return info;
}

QSqlDatabase OpenConnection(const QString& connectionName, const QString& database) {
  const ServerInfo info = TestServer();
  QSqlDatabase db = QSqlDatabase::contains(connectionName) ? QSqlDatabase::database(connectionName, false)
                                                           : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connectionName);
  // Updates count the rows found, as on the program's own connection.
  const QString encontradas = QStringLiteral("CLIENT_FOUND_ROWS=1");
  if (info.host.isEmpty()) {
    db.setHostName(QStringLiteral("localhost"));
    db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + info.socket + QLatin1Char(';') + encontradas);
  } else {
    db.setHostName(info.host);
    db.setPort(info.port);
    db.setConnectOptions(info.socket.isEmpty() ? encontradas
                                               : QStringLiteral("UNIX_SOCKET=") + info.socket + QLatin1Char(';') + encontradas);
  }
  db.setUserName(info.user);
  db.setPassword(info.password);
  db.setDatabaseName(database);
  if (!db.open()) {
    ADD_FAILURE() << "no test database server: " << db.lastError().text().toStdString()
                  << " (run the tests through ctest or scripts/test.sh)";
    return db;
  }
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("SET SESSION lock_wait_timeout = %1").arg(kEsperaTravaSegundos)))
    ADD_FAILURE() << "the test session's lock wait: " << q.lastError().text().toStdString();
  // The tests' data read "today" on the program's clock, whatever the server's zone.
  FusoDoPrograma(db);
  return db;
}

QString SessoesDoServidor(QSqlDatabase& db) {
  QSqlQuery q(db);
  // An idle session may hold the lock (LOCK TABLES, an open transaction): all of them, the longest first.
  if (!q.exec(QStringLiteral("SELECT ID, DB, COMMAND, TIME, STATE, LEFT(INFO, 300) FROM information_schema.PROCESSLIST "
                             "WHERE ID <> CONNECTION_ID() AND COMMAND <> 'Daemon' ORDER BY TIME DESC LIMIT 60")))
    return QStringLiteral("(the server's sessions could not be read: %1)").arg(q.lastError().text());
  QStringList linhas;
  while (q.next())
    linhas << QStringLiteral("%1 %2 %3 %4s %5: %6")
                  .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                       q.value(4).toString(), q.value(5).toString().simplified());
  return linhas.join(QLatin1Char('\n'));
}

bool LeUmBancoSo(QSqlDatabase& db, const QString& sql, const QString& banco) {
  QSqlQuery q(db);
  if (!q.prepare(QStringLiteral("EXPLAIN ") + sql)) {
    ADD_FAILURE() << "EXPLAIN " << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return false;
  }
  for (int i = 0; i < sql.count(QLatin1Char('?')); ++i) q.addBindValue(banco);
  if (!q.exec()) {
    ADD_FAILURE() << "EXPLAIN " << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return false;
  }
  const int extra = q.record().indexOf(QStringLiteral("Extra"));
  while (q.next())
    if (q.value(extra).toString().contains(QLatin1String("Scanned all databases"))) return false;
  return true;
}

namespace {
void RemoverSobrasDeGatilhos(QSqlDatabase& db, const QString& erro) {
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("rmdir '\\./([A-Za-z0-9_]+)'")).match(erro);
  if (!m.hasMatch()) return;
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("SELECT @@datadir")) || !q.next()) return;
  QDir pasta(QDir(q.value(0).toString()).filePath(m.captured(1)));
  if (!pasta.exists()) return;
  for (const QString& f : pasta.entryList({QStringLiteral("*.TRG-"), QStringLiteral("*.TRN-")}, QDir::Files))
    pasta.remove(f);
}
}  // namespace

qint64 ContadorDaSessao(QSqlDatabase& db, const char* nome) {
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("SHOW SESSION STATUS LIKE '%1'").arg(QLatin1String(nome))) || !q.next()) return -1;
  return q.value(1).toLongLong();
}

void Exec(QSqlDatabase& db, const QString& sql) {
  QSqlQuery q(db);
  // Under heavy disk load the server can fail to remove a dropped database's
  // folder for a moment (error 1010, "Directory not empty"): try that again.
  // Under load the server may also leave the backup file of a trigger
  // rewrite ("<table>.TRG-") behind in the folder, which then never empties
  // by itself: on the private test server, whose folder is on this machine,
  // such leftovers are removed before trying again.
  for (int tentativa = 0; tentativa < 20; ++tentativa) {
    if (q.exec(sql)) return;
    if (q.lastError().nativeErrorCode() != QLatin1String("1010")) break;
    RemoverSobrasDeGatilhos(db, q.lastError().databaseText());
    QThread::msleep(200);
  }
  const QSqlError erro = q.lastError();
  ADD_FAILURE() << sql.toStdString() << ": " << erro.text().toStdString()
                << (erro.nativeErrorCode() == QLatin1String("1205")
                        ? "\nthe server's other sessions:\n" + SessoesDoServidor(db).toStdString()
                        : std::string());
}

bool WaitForLockWaiter(QSqlDatabase& db, const QString& lockName, int timeoutMs) {
  QElapsedTimer t;
  t.start();
  for (;;) {
    QSqlQuery q(db);
    // A statement prepared with placeholders shows them in the list, one
    // sent as text shows the name: both are waits for a user lock.
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID <> CONNECTION_ID() "
                             "AND STATE = 'User lock' AND (INSTR(INFO, ?) > 0 OR INFO LIKE 'SELECT GET\\_LOCK(?%')"));
    q.addBindValue(lockName);
    if (q.exec() && q.next() && q.value(0).toInt() > 0) return true;
    if (t.elapsed() >= timeoutMs) return false;
    QThread::msleep(20);
  }
}

bool WaitForRowLockWaiter(QSqlDatabase& db, const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer t;
  t.start();
  for (;;) {
    if (done && done()) return false;
    QSqlQuery q(db);
    // A locking read of this database still running in another session:
    // its wait for the row may begin while the read is being planned, when
    // innodb_trx does not list it as waiting yet.
    if (q.exec(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID <> CONNECTION_ID() "
                              "AND DB = DATABASE() AND COMMAND <> 'Sleep' AND INFO LIKE '%FOR UPDATE%'")) &&
        q.next() && q.value(0).toInt() > 0)
      return true;
    if (t.elapsed() >= timeoutMs) return false;
    QThread::msleep(20);
  }
}

SuiteDatabase::SuiteDatabase(const QString& suiteName) {
  static std::atomic<int> counter{0};
  QString base = suiteName.toLower();
  base.replace(QRegularExpression(QStringLiteral("[^a-z0-9_]")), QStringLiteral("_"));
  // Process id, counter and a random part: names never repeat within a run,
  // even when process ids do.
  name_ = QStringLiteral("t_%1_%2_%3_%4")
              .arg(base.left(32))
              .arg(getpid())
              .arg(counter++)
              .arg(QRandomGenerator::global()->bounded(0x1000000), 6, 16, QLatin1Char('0'));
  adminConnection_ = QStringLiteral("admin_") + name_;
  QSqlDatabase admin = OpenConnection(adminConnection_);
  Exec(admin, QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name_));
  Exec(admin, QStringLiteral("CREATE DATABASE `%1`").arg(name_));
}

SuiteDatabase::~SuiteDatabase() {
  for (const QString& c : connections_) {
    QSqlDatabase::database(c, false).close();
    QSqlDatabase::removeDatabase(c);
  }
  {
    QSqlDatabase admin = QSqlDatabase::database(adminConnection_, false);
    if (admin.isOpen()) Exec(admin, QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name_));
    admin.close();
  }
  QSqlDatabase::removeDatabase(adminConnection_);
}

QSqlDatabase SuiteDatabase::connection(const QString& connectionName) {
  const QString full = name_ + QLatin1Char('_') + connectionName;
  if (connections_.contains(full)) return QSqlDatabase::database(full);
  connections_ << full;
  return OpenConnection(full, name_);
}

namespace {
std::unique_ptr<SuiteDatabase>& suiteDb() {
  static std::unique_ptr<SuiteDatabase> db;
  return db;
}
}  // namespace

void DatabaseTest::SetUpTestSuite() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_suite();
  suiteDb() = std::make_unique<SuiteDatabase>(QString::fromUtf8(info ? info->name() : "suite"));
}

void DatabaseTest::SetUp() {
  ASSERT_TRUE(suiteDb() && db().connection().isOpen()) << "the test database server is not reachable";
}

void DatabaseTest::TearDownTestSuite() { suiteDb().reset(); }

SuiteDatabase& DatabaseTest::db() { return *suiteDb(); }

namespace {
QString LerArquivo(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed() : QString();
}
}  // namespace

ServidorPrivado::ServidorPrivado(int discoMiB) {
  QTemporaryDir pasta(QDir::temp().filePath(QStringLiteral("tarv-servidor-XXXXXX")));
  if (!pasta.isValid()) {
    erro_ = QStringLiteral("no temporary folder for a server of its own");
    return;
  }
  pasta.setAutoRemove(false);
  pasta_ = pasta.path();
  if (!Script(QStringLiteral("start"), discoMiB)) return;
  disco_ = discoMiB > 0;
  porta_ = LerArquivo(pasta_ + QStringLiteral("/port")).toInt();
  senha_ = LerArquivo(pasta_ + QStringLiteral("/password"));
  if (porta_ <= 0 || senha_.isEmpty()) erro_ = QStringLiteral("the server of its own left no port or password");
}

ServidorPrivado::~ServidorPrivado() {
  for (const QString& c : conexoes_) {
    QSqlDatabase::database(c, false).close();
    QSqlDatabase::removeDatabase(c);
  }
  if (pasta_.isEmpty()) return;
  Script(QStringLiteral("stop"));
  QDir(pasta_).removeRecursively();
}

bool ServidorPrivado::Script(const QString& acao, int discoMiB) {
#ifdef TARV_TEST_DB_SCRIPT
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // A server of this test's own even when the run uses a developer's one.
  env.remove(QStringLiteral("TARV_TEST_MYSQL_HOST"));
  env.remove(QStringLiteral("TARV_TEST_MYSQL_DADOS"));
  env.insert(QStringLiteral("TARV_TEST_MYSQL_DURAVEL"), QStringLiteral("1"));
  p.setProcessChannelMode(QProcess::MergedChannels);
  if (discoMiB > 0) {
    // The server starts in a mount namespace of its own, with a tmpfs of
    // that size on the folder of its data; the namespace lives as long as
    // the server does.
    const QString disco = pasta_ + QStringLiteral("/disco");
    QDir().mkpath(disco);
    env.insert(QStringLiteral("TARV_TEST_MYSQL_DADOS"), disco);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("unshare"),
            {QStringLiteral("-m"), QStringLiteral("--propagation"), QStringLiteral("private"), QStringLiteral("bash"),
             QStringLiteral("-c"),
             QStringLiteral("mount -t tmpfs -o size=%1m tmpfs \"$1\" && exec bash \"$2\" start \"$3\"").arg(discoMiB),
             QStringLiteral("servidor"), disco, QStringLiteral(TARV_TEST_DB_SCRIPT), pasta_});
  } else {
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("bash"), {QStringLiteral(TARV_TEST_DB_SCRIPT), acao, pasta_});
  }
  if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    if (p.state() != QProcess::NotRunning) p.kill();
    erro_ = QStringLiteral("test-mariadb.sh %1: %2").arg(acao, QString::fromLocal8Bit(p.readAll()).trimmed());
    return false;
  }
  return true;
#else
  erro_ = QStringLiteral("no test-mariadb.sh in this build (%1)").arg(acao);
  return false;
#endif
}

QSqlDatabase ServidorPrivado::Conexao(const QString& nome, const QString& banco) {
  QSqlDatabase db = QSqlDatabase::contains(nome) ? QSqlDatabase::database(nome, false)
                                                 : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nome);
  if (!conexoes_.contains(nome)) conexoes_ << nome;
  db.close();
  db.setHostName(QStringLiteral("127.0.0.1"));
  db.setPort(porta_);
  db.setConnectOptions(QStringLiteral("CLIENT_FOUND_ROWS=1"));
  db.setUserName(QStringLiteral("root"));
  db.setPassword(senha_);
  db.setDatabaseName(banco);
  if (!db.open()) {
    ADD_FAILURE() << "the server of its own: " << db.lastError().text().toStdString();
    return db;
  }
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("SET SESSION lock_wait_timeout = %1").arg(kEsperaTravaSegundos)))
    ADD_FAILURE() << "the server of its own, its lock wait: " << q.lastError().text().toStdString();
  FusoDoPrograma(db);
  return db;
}

void ServidorPrivado::Matar() { Sinal(SIGKILL); }

void ServidorPrivado::Parar() { Sinal(SIGTERM); }

void ServidorPrivado::Sinal(int sinal) {
  const pid_t pid = pid_t(LerArquivo(pasta_ + QStringLiteral("/mysqld.pid")).toLongLong());
  ASSERT_GT(pid, 0) << "the server of its own has no pid file";
  // Its process descriptor turns readable when it ends (a zombie no one has
  // reaped yet holds nothing either); one already gone cannot be opened.
  const int pidfd = int(::syscall(SYS_pidfd_open, pid, 0));
  ASSERT_EQ(::kill(pid, sinal), 0);
  if (pidfd < 0) return;
  pollfd fim{pidfd, POLLIN, 0};
  // A clean shutdown writes what it holds first.
  const int pronto = ::poll(&fim, 1, 180000);
  ::close(pidfd);
  ASSERT_EQ(pronto, 1) << "the server did not end";
  // A clean shutdown removes its pid file itself; a kill leaves it.
  QFile::remove(pasta_ + QStringLiteral("/mysqld.pid"));
}

QString ServidorPrivado::PastaDoDisco() const {
  if (!disco_) return {};
  const QString pid = LerArquivo(pasta_ + QStringLiteral("/mysqld.pid"));
  return QStringLiteral("/proc/%1/root%2/disco").arg(pid, pasta_);
}

bool ServidorPrivado::Reiniciar() { return Script(QStringLiteral("restart")); }

}  // namespace testsupport
