#include "finance/accounts/UFinanceiro.h"

#include <cmath>

void TCalcularParcelamento::CalcularComJurosComposto() {
  if (!ComEntrada)
    Entrada = Currency();
  else if (Entrada > Capital)
    Entrada = Capital;
  const Currency financiado = Capital - Entrada;
  const Currency fator = Currency::FromDoubleHalfEven(std::pow(1.0 + PerJuros.ToDouble() / 100.0, Quantidade));
  CapitalParcelado = financiado * fator;
  ValJuros = CapitalParcelado - financiado;
  if (Quantidade < 1) {
    Montante = Entrada + CapitalParcelado;
    return;
  }
  Parcela = CapitalParcelado / double(Quantidade);
  Montante = Parcela * std::int64_t(Quantidade) + Entrada;
}
