#include "core/uBLL.h"

#include "core/uClassErrors.h"
#include "voza/base/VOZaUtil.h"

namespace {

// Two decimals by the ABNT rule, kept as money.
Currency Round2(double value) { return Currency::FromDoubleABNT(value, 2); }

// rate % of base, rounded to 2 decimals.
Currency Percentual(Currency aliquota, Currency base) {
  return Round2(aliquota.ToDouble() / 100.0 * base.ToDouble());
}

void RefuseNegative(Currency value, const char* message) {
  if (value < Currency()) throw EParamError(QString::fromUtf8(message));
}

}  // namespace

void TcalcularImpostos::SetQtde(Currency value) {
  if (value <= Currency()) throw EParamError(QStringLiteral("A quantidade deve ser maior que zero."));
  fQtde = value;
}

void TcalcularImpostos::SetValorUnit(Currency value) {
  RefuseNegative(value, "O valor unitário deve ser maior ou igual a ZERO.");
  fValUn = value;
}

void TcalcularImpostos::SetValorOutrasDespesas(Currency value) {
  RefuseNegative(value, "O valor de outras despesas deve ser maior ou igual a ZERO.");
  fOutrDesp = value;
}

void TcalcularImpostos::SetValorSeguro(Currency value) {
  RefuseNegative(value, "O valor do seguro deve ser maior ou igual a ZERO.");
  fSeguro = value;
}

void TcalcularImpostos::SetValorDesconto(Currency value) {
  RefuseNegative(value, "O valor do desconto deve ser maior ou igual a ZERO.");
  fDesconto = value;
}

void TcalcularImpostos::SetFrete(std::int32_t modalidade, Currency value) {
  RefuseNegative(value, "O valor do frete deve ser maior ou igual a ZERO.");
  fModFrete = modalidade;
  fFrete = value;
}

Currency TcalcularImpostos::GetSubTotal() const { return Round2(fQtde.ToDouble() * fValUn.ToDouble()); }

void TcalcularImpostos::Calcular() {
  auto simples = [this](TPisCofinsIpi& h) {
    h.BC = GetSubTotal() - fDesconto;
    h.Valor = Percentual(h.Aliquota, h.BC);
  };
  simples(fPis);
  simples(fCofins);
  simples(fIpi);

  // A zero rate leaves the holder as it was.
  auto fcp = [this](TFCP& h) {
    if (h.Aliquota <= Currency()) return;
    h.BC = GetSubTotal() - fDesconto;
    h.Valor = Percentual(h.Aliquota, h.BC);
  };
  fcp(fFCP);
  fcp(fFCPST);
  fcp(fFCPSTRet);

  const Currency frete = fModFrete == 0 ? fFrete : Currency();

  const double bcIcms = (GetSubTotal() + fOutrDesp + fSeguro - fDesconto + frete).ToDouble();
  fIcms.BC = Round2(bcIcms - fIcms.PercentRed.ToDouble() / 100.0 * bcIcms);
  fIcms.Valor = Percentual(fIcms.Aliquota, fIcms.BC);

  const double bcSt = (GetSubTotal() + fOutrDesp + fSeguro - fDesconto + fIpi.Valor + frete).ToDouble();
  fIcmsSt.BC = Round2(bcSt + fIcmsSt.PercentAgr.ToDouble() / 100.0 * bcSt -
                      fIcmsSt.PercentRed.ToDouble() / 100.0 * bcSt);
  fIcmsSt.Valor = Percentual(fIcmsSt.Aliquota, fIcmsSt.BC) - fIcms.Valor;
  if (fIcmsSt.Valor < Currency()) fIcmsSt.Valor = Currency();
}

void TcalcularImpostos::Limpar() {
  fQtde = Currency();
  fValUn = Currency();
  fIcms = TICMS{};
  fIcmsSt = TICMSST{};
  for (TPisCofinsIpi* h : {&fPis, &fCofins, &fIpi}) {
    h->BC = Currency();
    h->Aliquota = Currency();
    h->Valor = Currency();
  }
  for (TFCP* h : {&fFCP, &fFCPST, &fFCPSTRet}) *h = TFCP{};
}
