#pragma once
// MDC, the filling station's fuel book: for each fuel and each day of the
// period whose tanks were measured and on which it was sold, one MDC line;
// after it, for each tank of the fuel, the MDT line of the tank's day
// (opening, received, available, sold, book stock, loss, gain, closing),
// each followed by the VDT lines of the tank's nozzles (meter readings and
// calibration draws).  A failure in a tank's or a nozzle's lines costs only
// those lines ("MDT: " or "VDT: " and the message in Erros).

#include "core/UVolumesLMC.h"
#include "export/UBaseFortes.h"

class TMDC : public UBaseFortes::TRegistroFortes {
 public:
  explicit TMDC(QSqlDatabase conexao);
  QDate DtFim;
  QDate DtInicio;
  QString Estabelecimento;

 protected:
  void GerarLinhas() override;

 private:
  void GerarMDT(const LMC::TLeituraTanque& leitura, bool primeiro);
  void GerarVDT(const QVariant& tanque, const QDate& dia);
};
