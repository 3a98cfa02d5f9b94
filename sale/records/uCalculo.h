#pragma once
// The arithmetic every money calculation of the sale, the payment form, the
// accounts and the fiscal documents leans on: ABNT rounding and truncation to
// a number of decimals, a percentage/value pair on a principal, a surcharge or
// discount calculator, and the apportioning of a value over money cells with
// the rounding remainder on the largest cell.
//
// Intermediate arithmetic is floating point; a result stored back into money
// is rounded to 0.0001, ties to even.  Percentages are money (10 % is 10.0000).

#include "voza/base/Currency.h"

#include <vector>

// A rounding position: -2 means two decimal places (only the absolute value counts).
using TRoundToRange = int;

class TCalculo {
 public:
  // Value rounded to |Digit| decimals by ABNT NBR 5891 (tolerance 0.00001).
  // Errors are raised again as "TCalculo.Arredondamento: \r" + message.
  static double Arredondamento(double Value, TRoundToRange Digit);
  // Value cut toward zero to |Digit| decimals.
  // Errors are raised again as "TCalculo.Truncamento: \r" + message.
  static double Truncamento(double Value, TRoundToRange Digit);
};

// A percentage and the value it stands for on a principal.  Writing the
// percentage recomputes the value and vice versa, from the principal current
// at that moment; writing the principal recomputes neither.
class TPercentualValor {
 public:
  Currency Principal() const { return fPrincipal; }
  Currency Percentual() const { return fPercentual; }
  Currency Valor() const { return fValor; }
  Currency Montante() const { return fPrincipal + fValor; }

  void SetPrincipal(Currency v);   // above zero
  void SetPercentual(Currency p);  // needs a principal; a negative percentage is accepted
  void SetValor(Currency v);       // needs a principal; zero or more

 private:
  Currency fPercentual;
  Currency fValor;
  Currency fPrincipal;
};

// Surcharge or discount on a principal: at most one of the two parts is
// non-zero; writing either side zeroes the other.
class TCalcAcrescimoDesconto {
 public:
  Currency Principal() const { return fPrincipal; }
  Currency PercentualAcrescimo() const { return fAcrescimo.Percentual(); }
  Currency PercentualDesconto() const { return fDesconto.Percentual(); }
  Currency ValorAcrescimo() const { return fAcrescimo.Valor(); }
  Currency ValorDesconto() const { return fDesconto.Valor(); }
  Currency Montante() const { return fPrincipal + fAcrescimo.Valor() - fDesconto.Valor(); }

  void SetPrincipal(Currency v);
  void SetPercentualAcrescimo(Currency p);
  void SetPercentualDesconto(Currency p);
  void SetValorAcrescimo(Currency v);
  void SetValorDesconto(Currency v);

 private:
  TPercentualValor fAcrescimo;
  TPercentualValor fDesconto;
  Currency fPrincipal;
};

// Spreads a value over the caller's money cells in proportion to their
// values.  The cells belong to the caller and must outlive the apportioning.
class TRateamento {
 public:
  void AddValor(Currency* celula);  // the order of the calls is the order of apportioning
  void Clear();
  void SetQtdeDecimais(int qtde);   // a rounding position, -2 by default
  // Adds each cell's share to it; the remainder left by rounding goes to the
  // largest cell (the earliest among equals).  Raises EParamError, touching no
  // cell, when the cells sum to zero.  The result is always false.
  bool Ratear(Currency valor);

 private:
  std::vector<Currency*> fConjunto;
  int qtdeDec = -2;
};
