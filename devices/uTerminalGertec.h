#pragma once
// uTerminalGertec: the product table of Gertec price-check terminals,
// "PRICETAB.TXT": one line "barcode|name|R$ price|" per active product that
// has a barcode, ordered by barcode.

#include "core/uReturnCustom.h"

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

class TTerminalGertec {
 public:
  // The connection is kept, not owned.
  explicit TTerminalGertec(QSqlDatabase conector) : fConector(std::move(conector)) {}
  // Writes "PRICETAB.TXT" into the folder; a missing folder and an empty
  // selection are reported in the result, database and file errors raised.
  TReturnBoolean Salvar(const QString& pasta);

 private:
  QSqlDatabase fConector;
};
