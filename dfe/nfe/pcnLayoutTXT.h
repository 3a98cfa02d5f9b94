#pragma once
// pcnLayoutTXT: the rows of the NF-e TXT layout, one table per layout
// version (1.10, 2.00, 3.10, 4.00).  A row is "<group id>", blanks, the
// record id and, for every field, "|" + the field's XML tag + "¨".  The
// writer copies the rows of a group into its TXT text when it opens that
// group and fills the fields as it writes them (TGerador's TXT mode); the
// TXT reader finds a value by the position of its field in the row.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The rows of the version ("1.10", "2.00", "3.10" or "4.00") in table order,
// upper case (the letters a to z only), each followed by a line feed and a
// carriage return, as single-byte text of the system code page ("¨" is byte
// A8).  Any other version gives the empty text.
QByteArray CarregarLayoutTXT(const QString& Versao);

// The same rows as a line list for the generator's LayoutArquivoTXT: the
// text split at either line-break character, empty lines left out.
QStringList LinhasLayoutTXT(const QString& Versao);
