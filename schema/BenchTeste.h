#pragma once
// What the benchmarks of the schema share: the administrative connection
// on the test server and its statements, the clock of the timed parts, the
// leading arguments of the MariaDB client tools for the test server (the
// password in an option file readable by its owner only) and running such a
// tool.  Used by the *_bench.cpp files only.

#include "testsupport/BenchBanco.h"
#include "testsupport/BenchMain.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QFileDevice>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryFile>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <chrono>
#include <stdexcept>
#include <string>

namespace benchschema {

inline QSqlDatabase Admin() {
  testsupport::Aplicacao<QCoreApplication>();
  return testsupport::AdminDeBench();
}

inline void Exec(const QString& sql) {
  QSqlQuery q(Admin());
  if (!q.exec(sql)) throw std::runtime_error(sql.toStdString() + ": " + q.lastError().text().toStdString());
}

// Drops a database after a failure, keeping the first error.
inline void Descartar(const QString& nome) {
  try {
    Exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(nome));
  } catch (const std::exception&) {
  }
}

using Relogio = std::chrono::steady_clock;

inline double Segundos(Relogio::time_point inicio) {
  return std::chrono::duration<double>(Relogio::now() - inicio).count();
}

// A value of an option file, quoted.
inline QString ValorOpcao(QString v) {
  v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  v.replace(QLatin1Char('"'), QStringLiteral("\\\""));
  return QLatin1Char('"') + v + QLatin1Char('"');
}

// The leading arguments of the client tools: the option file with the
// password or none at all, then the server.
class OpcoesCliente {
 public:
  OpcoesCliente() {
    const testsupport::ServerInfo info = testsupport::TestServer();
    if (info.password.isEmpty()) {
      args_ << QStringLiteral("--no-defaults");
    } else {
      arquivo_.setFileTemplate(QStringLiteral("/tmp/schema_bench_XXXXXX.cnf"));
      if (!arquivo_.open()) throw std::runtime_error("option file: " + arquivo_.errorString().toStdString());
      arquivo_.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
      arquivo_.write(("[client]\npassword=" + ValorOpcao(info.password) + "\n").toUtf8());
      arquivo_.flush();
      args_ << QStringLiteral("--defaults-file=") + arquivo_.fileName();
    }
    args_ << QStringLiteral("--user=") + info.user;
    if (info.host.isEmpty()) {
      args_ << QStringLiteral("--protocol=socket") << QStringLiteral("--socket=") + info.socket;
    } else {
      args_ << QStringLiteral("--host=") + info.host << QStringLiteral("--port=%1").arg(info.port);
      if (!info.socket.isEmpty()) args_ << QStringLiteral("--socket=") + info.socket;
    }
  }
  const QStringList& Args() const { return args_; }

 private:
  QTemporaryFile arquivo_;
  QStringList args_;
};

inline QString Ferramenta(const char* nome) {
  const QString caminho = QStandardPaths::findExecutable(QString::fromLatin1(nome));
  if (caminho.isEmpty()) throw std::runtime_error(std::string(nome) + " not found on PATH");
  return caminho;
}

// Runs a client tool; returns what it wrote on stdout.
inline QByteArray Rodar(const QString& programa, const QStringList& args, const QByteArray& entrada = {}) {
  QProcess p;
  p.start(programa, args);
  if (!p.waitForStarted()) throw std::runtime_error(programa.toStdString() + ": " + p.errorString().toStdString());
  p.write(entrada);
  p.closeWriteChannel();
  if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    throw std::runtime_error(programa.toStdString() + " failed: " + p.readAllStandardError().toStdString());
  return p.readAllStandardOutput();
}

}  // namespace benchschema
