#pragma once
// PAR, the participants: every person named by a movement of the period
// (coupons aside), by a freight note received in it and by a service
// document issued in it, once each, in the order of their ids.

#include "export/UBaseFortes.h"

class TPAR : public UBaseFortes::TRegistroFortes {
 public:
  explicit TPAR(QSqlDatabase conexao);
  QDate DtInicio;
  QDate DtFim;
  // Only the NF-e movements: no freight notes and no service documents.
  bool SNFE = false;
  // No freight notes.
  bool ZODO = false;

 protected:
  void GerarLinhas() override;
};
