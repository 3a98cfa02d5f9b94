/*
 * Rounds and cuts doubles, and builds the money calculations on top: a percentage or value on a
 * principal, and the spreading of an amount over cells. Results in floating point return to money
 * through Moeda. Both principal-based classes need SetPrincipal first, since their other setters
 * refuse a principal that is still zero. TRateamento changes the caller's own Currency objects
 * through the pointers AddValor collected.
 */
#include "sale/records/uCalculo.h"

#include "core/uClassErrors.h"
#include "voza/base/VOZaUtil.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr double kDeltaABNT = 0.00001;

void RequireFinite(double value) {
  if (!std::isfinite(value)) throw Exception(QStringLiteral("O valor informado não é um número válido."));
}

void RequirePrincipal(Currency principal) {
  if (principal <= Currency()) throw EParamError(QStringLiteral("O valor principal deve ser maior que ZERO."));
}

void RequireNotNegative(Currency valor) {
  if (valor < Currency()) throw EParamError(QStringLiteral("O valor deve ser maior ou igual a que ZERO."));
}

Currency Moeda(double value) { return Currency::FromDoubleHalfEven(value); }

}  // namespace

double TCalculo::Arredondamento(double Value, TRoundToRange Digit) {
  try {
    RequireFinite(Value);
    return ArredondarABNT(Value, Digit, kDeltaABNT);
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TCalculo.Arredondamento: "), e));
  }
}

double TCalculo::Truncamento(double Value, TRoundToRange Digit) {
  try {
    RequireFinite(Value);
    return TruncarDecimais(Value, Digit);
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TCalculo.Truncamento: "), e));
  }
}

// --- TPercentualValor

void TPercentualValor::SetPrincipal(Currency v) {
  RequirePrincipal(v);
  fPrincipal = v;
}

// 12.5 % on a principal of 80 gives 12.5 / 100 * 80 = 10.
void TPercentualValor::SetPercentual(Currency p) {
  RequirePrincipal(fPrincipal);
  fPercentual = p;
  fValor = Moeda(p.ToDouble() / 100.0 * fPrincipal.ToDouble());
}

// A value of 1 on a principal of 80 gives 1 / 80 * 100 = 1.25 %.
void TPercentualValor::SetValor(Currency v) {
  RequirePrincipal(fPrincipal);
  RequireNotNegative(v);
  fValor = v;
  fPercentual = Moeda(v.ToDouble() / fPrincipal.ToDouble() * 100.0);
}

// --- TCalcAcrescimoDesconto
// Every guard is checked before either part is written, so a refused value
// leaves both parts as they were.

void TCalcAcrescimoDesconto::SetPrincipal(Currency v) {
  RequirePrincipal(v);
  fPrincipal = v;
  fAcrescimo.SetPrincipal(v);
  fDesconto.SetPrincipal(v);
}

void TCalcAcrescimoDesconto::SetPercentualAcrescimo(Currency p) {
  RequirePrincipal(fPrincipal);
  fAcrescimo.SetPercentual(p);
  fDesconto.SetPercentual(Currency());
}

void TCalcAcrescimoDesconto::SetPercentualDesconto(Currency p) {
  RequirePrincipal(fPrincipal);
  fAcrescimo.SetPercentual(Currency());
  fDesconto.SetPercentual(p);
}

void TCalcAcrescimoDesconto::SetValorAcrescimo(Currency v) {
  RequirePrincipal(fPrincipal);
  RequireNotNegative(v);
  fAcrescimo.SetValor(v);
  fDesconto.SetValor(Currency());
}

void TCalcAcrescimoDesconto::SetValorDesconto(Currency v) {
  RequirePrincipal(fPrincipal);
  RequireNotNegative(v);
  fAcrescimo.SetValor(Currency());
  fDesconto.SetValor(v);
}

// --- TRateamento

void TRateamento::AddValor(Currency* celula) {
  if (!celula) throw EParamError(QStringLiteral("TRateamento.AddValor: célula não informada."));
  fConjunto.push_back(celula);
}

void TRateamento::Clear() { fConjunto.clear(); }

// Clear leaves this setting alone, so it also applies to the next set of cells.
void TRateamento::SetQtdeDecimais(int qtde) { qtdeDec = qtde; }

bool TRateamento::Ratear(Currency valor) {
  Currency total;
  for (const Currency* c : fConjunto) total += *c;
  if (total == Currency())
    throw EParamError(QStringLiteral("Não é possível ratear o valor: a soma das parcelas é zero."));

  const Currency alvo = Moeda(TCalculo::Arredondamento(valor.ToDouble(), qtdeDec));
  // The factor is rounded too, which is where most of the remainder comes from: 10 over a total of
  // 300 gives 0.03, not 0.0333.
  const double fator = TCalculo::Arredondamento(alvo / total, qtdeDec);

  Currency dado;
  // An empty list does not get this far, because its total of zero was refused above.
  Currency* maior = fConjunto.front();
  Currency maiorValor;
  for (Currency* c : fConjunto) {
    const Currency parte = Moeda(TCalculo::Arredondamento(fator * c->ToDouble(), qtdeDec));
    // Tested before the share is added, so the cell that crosses the target keeps its share and
    // the later ones get none. Spreading 1 over sixty cells of 1 gives a factor of 0.02: the 51st
    // cell brings the sum to 1.02 and the loop stops at the 52nd.
    if (std::llabs(dado.Raw()) > std::llabs(alvo.Raw())) break;
    const Currency antes = *c;
    *c += parte;
    dado += parte;
    // Compares the values from before the shares; the strict comparison keeps the earliest of
    // equal cells.
    if (antes > maiorValor) {
      maior = c;
      maiorValor = antes;
    }
  }
  // The remainder can be negative. For 1 over 1, 1.5 and 1 the factor is 0.29 and the shares 0.29
  // + 0.44 + 0.29 = 1.02, so the middle cell gives back 0.02 and ends at 1.92.
  if (dado != alvo) *maior += alvo - dado;
  return false;
}
