#pragma once
// TCalcularParcelamento: spreads a capital, less an optional down payment,
// over equal instalments with compound interest.  Money results keep four
// decimals; the growth factor is kept to four decimals before use.

#include "voza/base/Currency.h"

class TCalcularParcelamento {
 public:
  // With ComEntrada a down payment above the capital is cut to the capital;
  // without it Entrada becomes 0.  Then CapitalParcelado = (Capital -
  // Entrada) × (1 + PerJuros/100)^Quantidade, ValJuros its growth, and with
  // at least one instalment Parcela = CapitalParcelado / Quantidade and
  // Montante = Quantidade × Parcela + Entrada (Parcela untouched and Montante
  // = Entrada + CapitalParcelado otherwise).
  void CalcularComJurosComposto();

  Currency Capital;
  Currency Entrada;
  bool ComEntrada = false;
  int Quantidade = 0;
  Currency PerJuros;  // percentage per period
  Currency CapitalParcelado;
  Currency ValJuros;
  Currency Parcela;
  Currency Montante;
};
