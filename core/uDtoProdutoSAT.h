#pragma once
// The product part of a CF-e item.  The value setters refuse a negative value
// with ESat and keep the value to its decimals (quantity 4, unit price 3,
// discount and surcharge 2): truncated for fuel, ABNT-rounded otherwise.

#include "core/uSatEnumerators.h"
#include "voza/base/Currency.h"

#include <QtCore/QString>

class TProdutoSATDto {
 public:
  void Clear() { *this = TProdutoSATDto(); }

  QString Codigo;  // the product's register identifier
  QString EAN;     // empty when the product has no valid GTIN
  bool EhCombustivel = false;
  QString Nome;
  QString NCM;
  QString CFOP;
  QString Unidade;
  Currency ValRatDesc;  // share of a discount on the whole sale
  Currency ValRatAcr;   // share of a surcharge on the whole sale

  Currency Quantidade() const { return fQuantidade; }
  Currency ValUnitario() const { return fValUnitario; }
  Currency ValDesconto() const { return fValDesconto; }
  Currency ValOutro() const { return fValOutro; }
  void SetQuantidade(Currency valor);
  void SetValUnitario(Currency valor);
  void SetValDesconto(Currency valor);
  void SetValOutro(Currency valor);

  TIndicadorRegra GetIndRegra() const;
  // ValUnitario × Quantidade to 2 decimals by the item's rule.
  Currency GetSubtotal() const;
  Currency GetDesconto() const { return fValDesconto + ValRatDesc; }
  Currency GetAcrescimo() const { return fValOutro + ValRatAcr; }
  // GetSubtotal - GetDesconto + GetAcrescimo, to 2 decimals by the item's rule.
  Currency GetTotal() const;

 private:
  Currency Ajustar(Currency valor, int decimais) const;
  Currency fQuantidade;
  Currency fValUnitario;
  Currency fValDesconto;
  Currency fValOutro;
};
