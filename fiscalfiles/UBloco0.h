#pragma once
// Block 0 of the EFD file: the company and the period, its complementary
// data, the accountant, the participants of the period's NF-e, the units,
// the items (with the composition of those made in-house) and the natures
// of operation.  The ids of the items written go to block K.

#include "fiscalfiles/UBaseEFD.h"

class TBloco0 : public TBaseEFD {
 public:
  explicit TBloco0(QSqlDatabase conector);
  QDate DataInicio, DataFim;
  QDate DataInventario;  // invalid: no inventory
  // The ids of the products of records 0200, in writing order, joined by ", ".
  const QString& IDs() const { return fIds; }
  TBaseEFD& GetStrings();

 private:
  void Registro0000();
  void Registro0005();
  void Registro0100();
  void Registros0150();
  QString ConjuntoProdutos();
  void Registros0190(const QString& produtos);
  void Registros0200(const QString& produtos);
  void Registros0400();
  QString fIds;
};

// The description of a commercial unit ("KG" -> "QUILOGRAMA"), upper or
// lower case alike; empty for a code not in the table.
QString DescricaoUnidadeEFD(const QString& un);
