#pragma once
// Blocks E (ICMS assessment), H (inventory) and K (production and stock
// control) of the EFD file.

#include "fiscalfiles/UBaseEFD.h"

class TBlocoE : public TBaseEFD {
 public:
  explicit TBlocoE(QSqlDatabase conector);
  QDate DataInicio, DataFim;
  // Block C's analytic totals (not owned); their ST values count as credits of their state.
  void SetLstC190(const TLstC190* lista) { fLstC190 = lista; }
  TBaseEFD& GetStrings();

 private:
  Currency Soma(const QString& sql, const QVariantList& valores) const;
  void RegistroE116(Currency aRecolher);
  void RegistrosE200(const QString& uf);
  const TLstC190* fLstC190 = nullptr;
};

class TBlocoH : public TBaseEFD {
 public:
  explicit TBlocoH(QSqlDatabase conector);
  QDate DataFim;  // the inventory date; invalid: no inventory
  TBaseEFD& GetStrings();
};

class TBlocoK : public TBaseEFD {
 public:
  explicit TBlocoK(QSqlDatabase conector);
  QDate DataInicio, DataFim;
  QString IDs;  // the products of records 0200, joined by ", "
  TBaseEFD& GetStrings();

 private:
  void RegistrosK200();
  void RegistrosK230();
};
