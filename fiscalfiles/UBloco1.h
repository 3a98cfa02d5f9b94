#pragma once
// Block 1 of the EFD file: the obligation indicators (1010) and, for a fuel
// retailer, the fuel movement book: per fuel and day (1300), per tank
// (1310) and per nozzle (1320), and the pumps (1350) with their seals (1360)
// and nozzles (1370).

#include "fiscalfiles/UBaseEFD.h"

class TBloco1 : public TBaseEFD {
 public:
  explicit TBloco1(QSqlDatabase conector);
  QDate DataInicio, DataFim;
  bool GravarDadosLMC = true;
  TBaseEFD& GetStrings();

 private:
  void RegistrosCombustivel();
  void RegistrosBombas();
};
