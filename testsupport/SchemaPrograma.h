#pragma once
// The program's whole schema on a database of the test server, built by the
// schema class itself as the program's first start builds it.

#include <QtCore/QString>

namespace testsupport {

// Builds (or completes) the whole schema on the database `banco` of the
// test server.  The schema class connects through TCP with the settings of
// the connection it is given, so this one points at the server's port.
// Raises what the build raises.
void ConstruirSchemaPrograma(const QString& banco);

}  // namespace testsupport
