#pragma once
// The program's whole schema on a database of the test server, built by the
// schema class itself as the program's first start builds it.

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

namespace testsupport {

// Builds (or completes) the whole schema on the database `banco` of the
// test server.  On the run's private server the schema class builds it once
// for the whole run, in a database of its own, and every empty database
// asking for it receives a copy of that one (tables with their keys, foreign
// keys and rows, views, routines and triggers): a build costs many seconds
// of the server's time and hundreds of suites ask for the same result.  A
// database that already holds tables, or a developer's own server, gets the
// class's build.  The schema class connects through TCP with the settings
// of the connection it is given, so this one points at the server's port.
// Raises what the build raises.
void ConstruirSchemaPrograma(const QString& banco);

// The whole schema on the database of the connection, with the program's
// version stored as the one it was built for, so that the program started
// on it goes straight to its main window.  False when the version row is
// not written.
bool ConstruirBancoDoPrograma(QSqlDatabase conexao, const QString& versao);

// The schema class's own build on `banco`, never a copy: for the test that
// proves the copy equal to it.
void ConstruirSchemaProgramaPelaClasse(const QString& banco);

}  // namespace testsupport
