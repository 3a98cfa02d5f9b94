/*
 * Opens the given query before TlstBase::FormShow runs, and names the record form used for
 * editing.
 */
#include "registers/forms/UlstOperadores.h"

TlstOperadores::TlstOperadores(TQuery* consulta) {
  setWindowTitle(QStringLiteral("Lista de Operadores por Setor"));
  ZQMestre = consulta;
  Ficha = QStringLiteral("TfchOperadores");
}

void TlstOperadores::FormShow() {
  if (ZQMestre) ZQMestre->Open();
  TlstBase::FormShow();
}
