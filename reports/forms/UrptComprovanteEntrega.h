#pragma once
// UrptComprovanteEntrega: TrptComprovanteEntrega, the delivery receipt of a
// sale (caption "Comprovante de Entrega"): TrptVenda with the receipt's
// title, no totals and the declaration of receipt in every print type.

#include "reports/forms/UrptVenda.h"

class TrptComprovanteEntrega : public TrptVenda {
  Q_OBJECT
 public:
  explicit TrptComprovanteEntrega(QSqlDatabase conexao, QWidget* parent = nullptr);
};
