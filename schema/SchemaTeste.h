#pragma once
// What the schema tests share: an adapter and a builder on the test server,
// and reading a column of a query.  Used by the *_test.cpp files only.

#include "core/UGetSerial.h"
#include "schema/UDB.h"
#include "schema/USGDB.h"
#include "testsupport/TestDatabase.h"
#include "core/UPastaPrograma.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>

#include <memory>

namespace schemateste {

inline QString Host() {
  const auto info = testsupport::TestServer();
  return info.host.isEmpty() ? QStringLiteral("127.0.0.1") : info.host;
}

inline std::unique_ptr<TMysql> NovoAdaptador() {
  const auto info = testsupport::TestServer();
  return std::make_unique<TMysql>(Host(), info.user, info.password, info.port);
}

inline void Preparar(TDB& db, const QString& nome, bool sincronizar) {
  const auto info = testsupport::TestServer();
  db.Host = Host();
  db.Usuario = info.user;
  db.Senha = info.password;
  db.Porta = info.port;
  db.Nome = nome;
  db.Sincronizar = sincronizar;
}

// The copy the adapter makes before it touches an existing database.
inline QString ArquivoBackup(const QString& schema) {
  QString build = VersaoDoArquivo(QCoreApplication::applicationFilePath());
  for (int i = 0; i < 3; ++i) build = build.mid(build.indexOf(QLatin1Char('.')) + 1);
  return QDir(PastaDoPrograma())
      .filePath(QStringLiteral("Backup/") + schema.toLower() + QStringLiteral("_v") + build + QStringLiteral(".sql"));
}

// The first column of every row, as text ("NULL" for a null value).
inline QStringList Coluna(QSqlDatabase db, const QString& sql) {
  QStringList valores;
  QSqlQuery q(db);
  if (!q.exec(sql)) {
    ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return valores;
  }
  while (q.next()) valores << (q.value(0).isNull() ? QStringLiteral("NULL") : q.value(0).toString());
  return valores;
}

// A step that runs its statements always, with no recording in sql_sync.
inline std::unique_ptr<TExtras> Sempre(TOrdemExecucao ordem, const QStringList& comandos) {
  auto e = std::make_unique<TExtras>(false);
  e->OrdemExecucao = ordem;
  e->SQLConsulta << QStringLiteral("SELECT 0 AS Qtde");
  e->CampoRetConsulta = QStringLiteral("Qtde");
  e->Igualdade = QStringLiteral("0");
  for (const QString& c : comandos) e->AddSQLExecucao() << c;
  return e;
}

}  // namespace schemateste
