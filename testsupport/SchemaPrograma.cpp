#include "testsupport/SchemaPrograma.h"

#include "schema/UDefTarvECF.h"
#include "testsupport/TestDatabase.h"

#include <QtSql/QSqlDatabase>

#include <atomic>

namespace testsupport {

void ConstruirSchemaPrograma(const QString& banco) {
  static std::atomic<int> contador{0};
  const QString nome = QStringLiteral("schema_programa_%1").arg(contador++);
  const ServerInfo info = TestServer();
  auto construir = [&] {
    QSqlDatabase tcp = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nome);
    tcp.setHostName(info.host.isEmpty() ? QStringLiteral("127.0.0.1") : info.host);
    tcp.setPort(info.port);
    tcp.setUserName(info.user);
    tcp.setPassword(info.password);
    tcp.setDatabaseName(banco);
    TDefTarvECF def(tcp, false);
    def.CriarBD();
  };
  try {
    construir();
  } catch (...) {
    QSqlDatabase::removeDatabase(nome);
    throw;
  }
  QSqlDatabase::removeDatabase(nome);
}

}  // namespace testsupport
