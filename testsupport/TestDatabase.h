#pragma once
// The private MariaDB server of a test run and one database per test suite.
//
// The server is the one CTest starts (scripts/test-mariadb.sh) unless the
// environment names another:
//   TARV_TEST_MYSQL_HOST, TARV_TEST_MYSQL_PORT, TARV_TEST_MYSQL_SOCKET,
//   TARV_TEST_MYSQL_USER, TARV_TEST_MYSQL_PASSWORD
// The private server's root has a password generated for the run, read from
// the server's folder (TARV_TEST_DB_DIR/password).

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <functional>
#include <gtest/gtest.h>

namespace testsupport {

struct ServerInfo {
  QString host;      // empty: unix socket
  int port = 0;
  QString socket;
  QString user;
  QString password;
};

// Where the test server is.  Fails the calling test when none is reachable.
ServerInfo TestServer();

// How long, in seconds, a statement of the tests' sessions waits for a lock
// on a table or database (metadata, LOCK TABLES) before it fails with the
// server's "Lock wait timeout exceeded": well within a test's own time
// limit, so that a wait that does not end fails the test with the server's
// sessions named instead of hanging it.  The private test server starts
// with the same bound for every session (the program's and its tools').
inline constexpr int kEsperaTravaSegundos = 180;

// Opens a Qt MySQL connection on the test server (database may be empty),
// its lock waits bounded by kEsperaTravaSegundos.
QSqlDatabase OpenConnection(const QString& connectionName, const QString& database = {});

// The other sessions of the server, the longest in their state first, one
// a line ("id db command seconds state: statement"), for a failure that
// says who waits for whom.
QString SessoesDoServidor(QSqlDatabase& db);

// Whether the read sql (its placeholders bound to banco) looks at the one
// database only, as the server's plan says: a read of information_schema
// that scans every database opens every table of the shared server, and
// waits for (and holds up) the work of every other suite on them.
bool LeUmBancoSo(QSqlDatabase& db, const QString& sql, const QString& banco);

// A database of its own, created on construction and dropped on destruction.
class SuiteDatabase {
 public:
  explicit SuiteDatabase(const QString& suiteName);
  ~SuiteDatabase();
  SuiteDatabase(const SuiteDatabase&) = delete;
  SuiteDatabase& operator=(const SuiteDatabase&) = delete;

  const QString& name() const { return name_; }
  // A connection on this database, opened once per name and closed with the suite.
  QSqlDatabase connection(const QString& connectionName = QStringLiteral("default"));

 private:
  QString name_;
  QString adminConnection_;
  QStringList connections_;
};

// Base for test suites that need a database: one database for the whole suite.
class DatabaseTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  // Fails the test at once when the suite's database could not be reached.
  void SetUp() override;
  static SuiteDatabase& db();
  static QSqlDatabase connection() { return db().connection(); }
};

// Runs one statement on a connection; fails the test with the driver's
// text (and, for a lock waited for in vain, the server's other sessions).
void Exec(QSqlDatabase& db, const QString& sql);

// A counter of the server's own for the connection's session (SHOW SESSION
// STATUS: "Com_stmt_prepare", "Questions", ...); -1 when it cannot be read.
qint64 ContadorDaSessao(QSqlDatabase& db, const char* nome);

// Waits until another session of the server is waiting for the named lock
// (GET_LOCK), as the server's own process list shows it; false when none
// did within timeoutMs.  For tests that hold a lock and must know that the
// code under test has reached it before they let go.
bool WaitForLockWaiter(QSqlDatabase& db, const QString& lockName, int timeoutMs = 120000);

// The same for a row lock: until another session of this database is in a
// locking read (SELECT … FOR UPDATE) that has not finished, or done() says
// the other side finished without waiting; false when neither came within
// timeoutMs.
bool WaitForRowLockWaiter(QSqlDatabase& db, const std::function<bool()>& done = {}, int timeoutMs = 120000);

// A MariaDB server of one test's own, for a test that kills it (kill -9)
// and starts it again on the same data: the run's server is shared by every
// test of a parallel run.  Started in a temporary folder by
// scripts/test-mariadb.sh with every commit written to its log at once (a
// killed process loses nothing committed), and stopped on destruction
// whatever happened.  Erro() says why it could not start.
class ServidorPrivado {
 public:
  // discoMiB > 0: the server's data and tmp folders on a file system of
  // that size of its own (a tmpfs in a mount namespace of the server's, as
  // root only), which the test may fill (PastaDoDisco); Erro() says why
  // there is none.
  explicit ServidorPrivado(int discoMiB = 0);
  ~ServidorPrivado();
  ServidorPrivado(const ServidorPrivado&) = delete;
  ServidorPrivado& operator=(const ServidorPrivado&) = delete;

  const QString& Erro() const { return erro_; }
  // A connection through its TCP port, as the program's own (an empty
  // database: none); opened again when it exists.  Closed on destruction.
  QSqlDatabase Conexao(const QString& nome, const QString& banco = {});
  // SIGKILL to the server, and back only once its process has ended.
  void Matar();
  // Starts it again on the data the kill left; false (and Erro()) when it did not come up.
  bool Reiniciar();
  // A clean shutdown (SIGTERM), back once its process has ended.
  void Parar();
  // The server's own file system, as this process reaches it (empty
  // without one).
  QString PastaDoDisco() const;

 private:
  bool Script(const QString& acao, int discoMiB = 0);
  // Sends the signal to the server and waits for its process to end.
  void Sinal(int sinal);
  QString pasta_;
  bool disco_ = false;
  QString erro_;
  int porta_ = 0;
  QString senha_;
  QStringList conexoes_;
};

}  // namespace testsupport
