#pragma once
// uSatIntegradorStatus: the answers of the MF-e integrator to the SAT
// functions, read from the integrator client's field list (the answer split
// at each "|", field 0 first) into the records of the SAT interface.

#include "core/uSatRegistros.h"

#include <QtCore/QStringList>

class TSatIntegradorStatus {
 public:
  // Session, return code and message (fields 0, 1, 2).
  static TResposta RetornoPadrao(const QStringList& Campos);
  // Sale and cancellation: also the error code (2), the message (3) and,
  // on 06000 or 07000, the CF-e decoded from field 6.
  static TResposta RetornoVendaCancelamento(const QStringList& Campos);
  // Log extraction: on 15000 the log decoded from field 5.
  static TResposta RetornoExtrairLog(const QStringList& Campos);
  // The operational status (28 fields or more), or the empty status.
  static TSatStatus RetornoStatusOperacional(const QStringList& Campos);
};
