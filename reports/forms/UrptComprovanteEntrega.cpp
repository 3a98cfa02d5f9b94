/*
 * Sets up the sale report as a delivery receipt with its own window title.
 */
#include "reports/forms/UrptComprovanteEntrega.h"

TrptComprovanteEntrega::TrptComprovanteEntrega(QSqlDatabase conexao, QWidget* parent) : TrptVenda(conexao, parent) {
  TipoRelatorio = TTipoRelatorio::trComprovanteEntrega;
  setWindowTitle(QStringLiteral("Comprovante de Entrega"));
}
