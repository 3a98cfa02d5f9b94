#include "sale/records/uDtoItensVenda.h"

#include "core/uHelpers.h"
#include "sale/records/uCalculo.h"

#include <algorithm>

namespace ValoresVenda {

namespace {

using I128 = __int128;

I128 Potencia10(int n) {
  I128 p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// The exact product at eight decimals, split at the kept decimals.
struct TProduto {
  bool negativo;
  I128 mantido;  // the kept digits
  I128 resto;    // the 8 - decimais digits after them
  I128 passo;    // 10^(8 - decimais)
};

TProduto Dividir(Currency a, Currency b, int decimais) {
  decimais = std::clamp(decimais, 0, 4);
  I128 p = I128(a.Raw()) * I128(b.Raw());
  const bool negativo = p < 0;
  if (negativo) p = -p;
  const I128 passo = Potencia10(8 - decimais);
  return {negativo, p / passo, p % passo, passo};
}

Currency Montar(const TProduto& p, I128 mantido, int decimais) {
  const I128 raw = mantido * Potencia10(4 - std::clamp(decimais, 0, 4));
  return Currency::FromRaw(std::int64_t(p.negativo ? -raw : raw));
}

}  // namespace

Currency ProdutoABNT(Currency a, Currency b, int decimais) {
  const TProduto p = Dividir(a, b, decimais);
  I128 k = p.mantido;
  const I128 doisDigitos = p.resto * 100 / p.passo;  // the two digits after the kept ones
  if (doisDigitos > 50) {
    ++k;
  } else if (doisDigitos == 50) {
    // An odd digit goes up; an even one only when what follows the first
    // discarded digit exceeds the tolerance (0.00001 of that digit's unit).
    const I128 unidade = p.passo / 10;
    const I128 alem = p.resto % unidade;
    if (k % 2 != 0 || alem * 100000 > unidade) ++k;
  }
  return Montar(p, k, decimais);
}

Currency ProdutoTruncado(Currency a, Currency b, int decimais) {
  const TProduto p = Dividir(a, b, decimais);
  return Montar(p, p.mantido, decimais);
}

Currency Percentual(Currency valor, Currency base) {
  if (base == Currency()) return Currency();
  return Currency::FromDoubleHalfEven(TCalculo::Arredondamento(valor / base * 100.0, -3));
}

}  // namespace ValoresVenda

void TItemVendaDto::Clear() { *this = TItemVendaDto(); }

Currency TItemVendaDto::GetValUn(bool Comissao3) const { return Comissao3 ? ValUn + VComissao3 : ValUn; }

Currency TItemVendaDto::GetSubTotal(bool pComissao3) const {
  if (Tipo.size() == 1 && Tipo[0].toUpper() == QLatin1Char('C'))
    return ValoresVenda::ProdutoTruncado(GetValUn(pComissao3), Qtde, 2);
  return ValoresVenda::ProdutoABNT(GetValUn(pComissao3), Qtde, 2);
}

// The sum is exact at four decimals, where the ABNT rule of TCalculo and the
// exact one agree.
Currency TItemVendaDto::GetTotal(bool pComissao3) const {
  return (GetSubTotal(pComissao3) + GetVAcrescimoTotal() - GetVDescontoTotal()).RoundABNT(2);
}

Currency TItemVendaDto::PercentualDoSubTotal(Currency valor) const {
  return ValoresVenda::Percentual(valor, GetSubTotal(true));
}

Currency TItemVendaDto::GetPAcrescimoTotal() const { return PercentualDoSubTotal(GetVAcrescimoTotal()); }
Currency TItemVendaDto::GetPDescontoTotal() const { return PercentualDoSubTotal(GetVDescontoTotal()); }

Currency TItemVendaDto::ComissaoSobreTotal(Currency percentual) const {
  return Currency::FromDoubleHalfEven(GetTotal(false).ToDouble() * percentual.ToDouble() / 100.0);
}

Currency TItemVendaDto::GetVComissaoVendedor() const { return ComissaoSobreTotal(PComissaoVendedor); }
Currency TItemVendaDto::GetVComissaoGrupoProdutos() const { return ComissaoSobreTotal(PComissaoGrupoProdutos); }
Currency TItemVendaDto::GetVComissaoTabelaPreco() const { return ComissaoSobreTotal(PComissaoTabelaPreco); }

QString TItemVendaDto::GetM2() const {
  return TCurrencyHelper::ToStr(QtdeM2) + QStringLiteral(" X ") + TCurrencyHelper::ToStr(AlturaM2) +
         QStringLiteral(" X ") + TCurrencyHelper::ToStr(LarguraM2);
}

TItemVendaDto* TListaItensVendaDto::Find(const QVariant& idItem) const {
  return FindPorNumero(idItem, [](const TItemVendaDto& c) { return c.IdItem; });
}
