#pragma once
// A checker of SINTEGRA files (ICMS agreement 57/95), written apart from the
// program's writer from the agreement's manual: every line 126 characters
// and CR LF, the record type known, each field of its record's layout with
// digits only where the field is numeric and real dates, records 10 and 11
// first and 90 last, every pair of record 90 equal to the lines of its type,
// "99" equal to the file's line count and the last character of every 90
// line equal to the number of 90 lines.

#include <QtCore/QByteArray>
#include <QtCore/QStringList>

namespace testsupport {

// The problems found in the lines of a file (empty: the file passes).
QStringList VerificarSINTEGRA(const QStringList& linhas);
// The same on the file's bytes: one byte a character, CR LF after every
// line, the last one included.
QStringList VerificarArquivoSINTEGRA(const QByteArray& bytes);

}  // namespace testsupport
