#pragma once
// A checker of EFD ICMS/IPI files (layout 013), written apart from the
// program's writer from the practical guide's record layouts: every line
// "|REG|...|" with the record's number of fields, each block opened by its
// x001 and closed by its x990 with the block's line count, the opening
// indicator 0 exactly when the block has data, the blocks in the order
// 0 B C D E G H K 1 9, every 9900 counter equal to the lines of its type and
// 9999 equal to the file's line count.

#include <QtCore/QByteArray>
#include <QtCore/QStringList>

namespace testsupport {

// The problems found in the lines of a file (empty: the file passes).
QStringList VerificarEFD(const QStringList& linhas);
// The same on the file's bytes: Windows-1252 without byte-order mark, CR LF
// after every line, the last one included.
QStringList VerificarArquivoEFD(const QByteArray& bytes);

}  // namespace testsupport
