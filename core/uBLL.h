#pragma once
// Taxes of one document item (sale, purchase or invoice line): bases and
// amounts of ICMS, ICMS-ST, PIS, COFINS, IPI and the poverty-fund additionals.
//
// The caller fills the amounts through the setters and the rates (and
// reductions) directly in the holders, calls Calcular and reads the bases and
// values back from the holders.  Every result is rounded to 2 decimals by the
// ABNT rule; the arithmetic before rounding is done in floating point.

#include "core/uDTL.h"
#include "voza/base/Currency.h"

#include <cstdint>

class TcalcularImpostos {
 public:
  TcalcularImpostos() = default;

  // Each setter raises EParamError and keeps its field when the value is refused.
  void SetQtde(Currency value);                // above zero
  void SetValorUnit(Currency value);           // zero or more
  void SetValorOutrasDespesas(Currency value); // zero or more
  void SetValorSeguro(Currency value);         // zero or more
  void SetValorDesconto(Currency value);       // zero or more
  // Freight mode (the document's code; 0 adds the freight to the ICMS bases) and value.
  void SetFrete(std::int32_t modalidade, Currency value);

  Currency Qtde() const { return fQtde; }
  Currency ValorUnit() const { return fValUn; }
  Currency ValorOutrasDespesas() const { return fOutrDesp; }
  Currency ValorSeguro() const { return fSeguro; }
  Currency ValorDesconto() const { return fDesconto; }
  std::int32_t ModFrete() const { return fModFrete; }
  Currency Frete() const { return fFrete; }

  // Quantity times unit value, rounded to 2 decimals.
  Currency GetSubTotal() const;
  void Calcular();
  // Zeroes quantity, unit value and the holders' numbers (and the ICMS CST);
  // other expenses, insurance, discount and freight keep their values, and so
  // do the CST texts of PIS, COFINS and IPI.
  void Limpar();

  TICMS& ICMS() { return fIcms; }
  TICMSST& ICMSST() { return fIcmsSt; }
  TPisCofinsIpi& PIS() { return fPis; }
  TPisCofinsIpi& COMFINS() { return fCofins; }  // the COFINS holder
  TPisCofinsIpi& IPI() { return fIpi; }
  TFCP& FCP() { return fFCP; }
  TFCP& FCPST() { return fFCPST; }
  TFCP& FCPSTRet() { return fFCPSTRet; }

 private:
  Currency fQtde;
  Currency fValUn;
  Currency fOutrDesp;
  Currency fSeguro;
  Currency fDesconto;
  std::int32_t fModFrete = 0;
  Currency fFrete;
  TICMS fIcms;
  TICMSST fIcmsSt;
  TPisCofinsIpi fPis;
  TPisCofinsIpi fCofins;
  TPisCofinsIpi fIpi;
  TFCP fFCPST;
  TFCP fFCP;
  TFCP fFCPSTRet;
};
