#include "finance/UFinanceiro.h"

#include "sale/records/uCalculo.h"

namespace {

// p % of x, rounded to `casas` decimals by the ABNT rule.
Currency Percentual(Currency p, Currency x, int casas) {
  return Currency::FromDoubleHalfEven(TCalculo::Arredondamento(p.ToDouble() / 100.0 * x.ToDouble(), -casas));
}

// a x b kept to 4 decimals, ties to even, in exact integer arithmetic.
Currency Vezes(Currency a, Currency b) {
  const __int128 produto = static_cast<__int128>(a.Raw()) * b.Raw();
  __int128 q = produto / 10000;
  __int128 r = produto % 10000;
  if (r < 0) {
    r += 10000;
    q -= 1;
  }
  if (r > 5000 || (r == 5000 && (q % 2 != 0))) q += 1;
  return Currency::FromRaw(static_cast<std::int64_t>(q));
}

// 100 / (100 - soma) to 4 decimals.
Currency Fator(Currency soma) {
  const Currency divisor = Currency(100) - soma;
  if (divisor == Currency()) throw EDivisaoPorZero(QStringLiteral("Divisão por zero no cálculo do preço de venda."));
  return Currency::FromDoubleHalfEven(100.0 / divisor.ToDouble());
}

}  // namespace

void TCalculaPrecoVenda::Aquisicao() {
  DescontoVal = Percentual(DescontoPer, PrecoCompra, 3);
  FreteVal = Percentual(FretePer, PrecoCompra, 3);
  SeguroVal = Percentual(SeguroPer, PrecoCompra, 3);
  OutrasDespVal = Percentual(OutrasDespPer, PrecoCompra, 3);
  IPIVal = Percentual(IPIPer, PrecoCompra, 3);
  ValorAquisicao = PrecoCompra - DescontoVal + FreteVal + SeguroVal + OutrasDespVal + IPIVal;
  AgregacaoVal = Percentual(AgregacaoPer, ValorAquisicao, 3);
  ImpCompraVal = Percentual(ImpCompraPer, ValorAquisicao + AgregacaoVal, 2);
  ValorAquisicao += ImpCompraVal;
}

void TCalculaPrecoVenda::CalculoEspecial() {
  Aquisicao();
  CustoVal = Percentual(CustoPer, ValorAquisicao, 3);
  LucroVal = Percentual(LucroPer, ValorAquisicao, 3);
  const Currency fator = Fator(ImpVendaPer + ComissaoPer);
  PrecoVenda = Vezes(ValorAquisicao + CustoVal + LucroVal, fator);
  ImpVendaVal = Percentual(ImpVendaPer, PrecoVenda, 3);
  ComissaoVal = Percentual(ComissaoPer, PrecoVenda, 3);
}

void TCalculaPrecoVenda::CalculoFiscal() {
  DescontoVal = Percentual(DescontoPer, PrecoCompra, 2);
  FreteVal = Percentual(FretePer, PrecoCompra, 2);
  SeguroVal = Percentual(SeguroPer, PrecoCompra, 2);
  OutrasDespVal = Percentual(OutrasDespPer, PrecoCompra, 2);
  ValorAquisicao = PrecoCompra - DescontoVal + FreteVal + SeguroVal + OutrasDespVal;
  AgregacaoVal = Percentual(AgregacaoPer, ValorAquisicao, 2);
  ImpCompraVal = Percentual(ImpCompraPer, ValorAquisicao + AgregacaoVal, 2);
  ValorAquisicao += ImpCompraVal;
  const Currency fator = Fator(ImpVendaPer + CustoPer + LucroPer);
  PrecoVenda = Vezes(ValorAquisicao, fator);
  ImpVendaVal = Percentual(ImpVendaPer, PrecoVenda, 2);
  CustoVal = Percentual(CustoPer, PrecoVenda, 2);
  ComissaoVal = Percentual(ComissaoPer, PrecoVenda, 2);
  LucroVal = Percentual(LucroPer, PrecoVenda, 2);
}

void TCalculaPrecoVenda::CalculoInverso() {
  Aquisicao();
  CustoVal = Percentual(CustoPer, ValorAquisicao, 3);
  ImpVendaVal = Percentual(ImpVendaPer, PrecoVenda, 3);
  ComissaoVal = Percentual(ComissaoPer, PrecoVenda, 3);
  LucroVal = PrecoVenda - ImpVendaVal - ValorAquisicao - CustoVal - ComissaoVal;
  if (ValorAquisicao == Currency())
    throw EDivisaoPorZero(QStringLiteral("O valor de aquisição é zero: não há margem de lucro a calcular."));
  LucroPer = Currency::FromRaw(static_cast<std::int64_t>(
      std::nearbyint(double(LucroVal.Raw()) * 100.0 / double(ValorAquisicao.Raw()) * 10000.0)));
}
