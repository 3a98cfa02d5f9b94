#pragma once
// VURaDORSegundoGrupo: the driver objects of the second group of fiscal
// printers (Schalter, Mecaf, Yanco, DataRegis, Urano, ICash, Quattro) and of
// the non-fiscal printer.  The component creates and owns one when its model
// is set; their protocols are not part of this version, so activating one,
// or any operation that would talk to it, raises the component's error
// naming the model.

#include "ecf/voza/VURaDORClass.h"

class TVURaDORSemProtocolo : public TVURaDORClass {
 public:
  TVURaDORSemProtocolo(TVURaDORComponente* AOwner, const QString& AModelo);
  void Ativar() override;

 protected:
  QByteArray EnviaComando_ECF(const QByteArray& cmd) override;
};

#define TARV_DRIVER_SEM_PROTOCOLO(Classe, Nome)                                              \
  class Classe : public TVURaDORSemProtocolo {                                               \
   public:                                                                                   \
    explicit Classe(TVURaDORComponente* AOwner) : TVURaDORSemProtocolo(AOwner, QStringLiteral(Nome)) {} \
  };

TARV_DRIVER_SEM_PROTOCOLO(TVURaDORNaoFiscal, "Não Fiscal")
TARV_DRIVER_SEM_PROTOCOLO(TVURaDORSchalter, "Schalter")
TARV_DRIVER_SEM_PROTOCOLO(TVURaDORMecaf, "Mecaf")
TARV_DRIVER_SEM_PROTOCOLO(TVURaDORYanco, "Yanco")
TARV_DRIVER_SEM_PROTOCOLO(TVURaDORDataRegis, "DataRegis")
TARV_DRIVER_SEM_PROTOCOLO(TVURaDORUrano, "Urano")
TARV_DRIVER_SEM_PROTOCOLO(TVURaDORICash, "ICash")
TARV_DRIVER_SEM_PROTOCOLO(TVURaDORQuattro, "Quattro")

#undef TARV_DRIVER_SEM_PROTOCOLO

// Registers the eight drivers with the component (called by the program's wiring).
void InstalarDriversSegundoGrupo();
