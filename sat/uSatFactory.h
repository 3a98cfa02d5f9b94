#pragma once
// uSatFactory: the configured SAT of the station, made once at start from
// the settings (TConfigSATBlo), configured and started.

#include "core/uDtoSAT.h"

#include <QtSql/QSqlDatabase>

#include <memory>

class TSatFactory {
 public:
  // None when the station has no SAT equipment; the SAT device (1) or the
  // MF-e behind the integrator (2), configured and started (whether or not
  // it answered).  Any error comes as "TSatFactory.GetTSat: " + the error,
  // and no instance is left behind.
  static std::shared_ptr<ISat> GetTSat(QSqlDatabase Conexao = QSqlDatabase());
};
