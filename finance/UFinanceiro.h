#pragma once
// TCalculaPrecoVenda: the sale price of a product from its purchase price.
// The percentages and the purchase price are inputs, the values outputs;
// LucroPer and PrecoVenda are inputs or outputs depending on the
// calculation.  R2 and R3 are the ABNT roundings to 2 and 3 decimals
// (TCalculo::Arredondamento); every other result keeps 4 decimals (nearest
// 1/10,000, ties to even).  A zero divisor raises EDivisaoPorZero and
// leaves the outputs as the failed step left them.

#include "voza/base/Currency.h"
#include "voza/base/Exception.h"

TARV_DECLARE_EXCEPTION(EDivisaoPorZero, Exception)

class TCalculaPrecoVenda {
 public:
  // ---- Inputs ----
  Currency PrecoCompra;
  Currency DescontoPer, FretePer, SeguroPer, OutrasDespPer, IPIPer, AgregacaoPer, ImpCompraPer;
  Currency ImpVendaPer, CustoPer, ComissaoPer;
  Currency LucroPer;    // input of CalculoEspecial/CalculoFiscal, output of CalculoInverso
  Currency PrecoVenda;  // output of CalculoEspecial/CalculoFiscal, input of CalculoInverso

  // ---- Outputs ----
  Currency DescontoVal, FreteVal, SeguroVal, OutrasDespVal, IPIVal, AgregacaoVal, ImpCompraVal;
  Currency ValorAquisicao;
  Currency ImpVendaVal, CustoVal, ComissaoVal, LucroVal;

  // From the margin to the price: (acquisition + cost + margin) x factor,
  // factor = 100 / (100 - (sale taxes % + commission %)) to 4 decimals.
  void CalculoEspecial();
  // The fiscal variant: every rounding R2, no IPI, and the cost and margin
  // percentages inside the factor with the sale taxes.
  void CalculoFiscal();
  // From a given PrecoVenda to the margin: LucroVal and LucroPer.
  void CalculoInverso();

 private:
  void Aquisicao();
};
