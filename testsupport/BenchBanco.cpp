/*
 * Opens the benchmarks' MySQL connections and gives each process a database of its own, created by
 * the caller's preparar and dropped at the end. The admin connection does the dropping, both
 * before the set-up, for leftovers under the same process id, and in the clean-up. Clean-ups run
 * last registered first, so the order in which connections are first requested decides the order
 * in which they close.
 */
#include "testsupport/BenchBanco.h"

#include "testsupport/BenchMain.h"
#include "testsupport/TestDatabase.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <stdexcept>

#include <unistd.h>

namespace testsupport {

namespace {

const QString kAdmin = QStringLiteral("tarv_bench_admin");

void Configurar(QSqlDatabase& db) {
  const ServerInfo info = TestServer();
  db.setHostName(info.host.isEmpty() ? QStringLiteral("127.0.0.1") : info.host);
  db.setPort(info.port);
  db.setUserName(info.user);
  db.setPassword(info.password);
  // With this option an UPDATE reports the rows it matched, not those it changed: 3 rows matched
  // and 1 altered gives 3.
  db.setConnectOptions(QStringLiteral("CLIENT_FOUND_ROWS=1"));
}

}  // namespace

QSqlDatabase AdminDeBench() {
  if (QSqlDatabase::contains(kAdmin)) {
    QSqlDatabase db = QSqlDatabase::database(kAdmin, false);
    // The false above keeps the lookup from opening the connection, so a closed one is reopened
    // here with its stored settings; if that fails, it is configured again below.
    if (db.isOpen() || db.open()) return db;
  }
  QSqlDatabase db = QSqlDatabase::contains(kAdmin) ? QSqlDatabase::database(kAdmin, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), kAdmin);
  Configurar(db);
  if (!db.open())
    throw std::runtime_error("sem servidor de teste (scripts/test-mariadb.sh start): " +
                             db.lastError().text().toStdString());
  // The static initializer registers the clean-up once, however often a lost connection brings
  // control back here.
  static const bool registrado = [] {
    AoTerminar([] {
      QSqlDatabase::database(kAdmin, false).close();
      QSqlDatabase::removeDatabase(kAdmin);
    });
    return true;
  }();
  (void)registrado;
  return db;
}

void DescartarBancoDeBench(const QString& banco) {
  QSqlQuery q(AdminDeBench());
  q.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(banco));
}

QSqlDatabase BancoDeBench(const QString& conexao, const QString& prefixo,
                          const std::function<void(QSqlDatabase&)>& preparar) {
  if (QSqlDatabase::contains(conexao)) {
    QSqlDatabase db = QSqlDatabase::database(conexao, false);
    if (db.isOpen() || db.open()) return db;
  }
  const QString banco = QStringLiteral("%1_%2").arg(prefixo).arg(getpid());
  AdminDeBench();  // the clean-up below runs before the admin connection closes
  DescartarBancoDeBench(banco);
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), conexao);
  Configurar(db);
  db.setDatabaseName(banco);
  // The names are captured by value because the clean-up runs long after this call has returned.
  AoTerminar([conexao, banco] {
    QSqlDatabase::database(conexao, false).close();
    QSqlDatabase::removeDatabase(conexao);
    DescartarBancoDeBench(banco);
  });
  preparar(db);
  if (!db.isOpen()) db.open();  // a database that preparar did not create stays closed
  return db;
}

qint64 ComandosDaSessao(QSqlDatabase& db) {
  QSqlQuery q(db);
  // The row holds the variable's name and then its value, hence value(1); -1 means that the count
  // could not be read.
  if (!q.exec(QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'")) || !q.next()) return -1;
  return q.value(1).toLongLong();
}

}  // namespace testsupport
