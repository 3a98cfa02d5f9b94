/*
 * Converts tax codes to and from text, rounds the product values of a CF-e item and adds items and
 * payments up to the figures of the sale. The product setters adjust a value on entry, GetSubtotal
 * and GetTotal round once more per item, and the sums of TSATDto add those rounded results. A
 * discount or surcharge on the whole sale goes through Ratear, which writes a share into each
 * item; from there it reaches GetTotal and GetValorLei12741. Shares are not recomputed when an
 * item changes later, so the items must be complete before SetDesconto or SetAcrecimo.
 */
#include "core/uDtoSAT.h"

#include "core/uSatErros.h"
#include "voza/base/VOZaUtilNumeros.h"

#include <array>

namespace {

// The position of a text is the numeric value of its enum member, so the order must follow
// TCstCsosn exactly.
const std::array<const char*, 28> kCstCsosn = {"",    "000", "010", "020", "030", "040", "041", "045", "050", "051",
                                               "060", "070", "080", "081", "090", "",    "",    "",    "101", "102",
                                               "103", "201", "202", "203", "300", "400", "500", "900"};
// Serves PIS and COFINS alike, so TCstPis and TCstCofins must number their members identically:
// "01" is 0, "49" is 9.
const std::array<const char*, 34> kCstPis = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50", "51",
                                             "52", "53", "54", "55", "56", "60", "61", "62", "63", "64", "65", "66",
                                             "67", "70", "71", "72", "73", "74", "75", "98", "99", ""};

template <class E, std::size_t N>
std::optional<E> DoTexto(const std::array<const char*, N>& tabela, const QString& cst) {
  // The match is exact, without trimming or padding, and the first equal entry wins.
  for (std::size_t i = 0; i < N; ++i)
    if (cst == QLatin1String(tabela[i])) return E(i);
  return std::nullopt;
}

void RequerNaoNegativo(Currency valor, const char* mensagem) {
  // Zero passes. The setters call this before they assign, so a refused value leaves the old one
  // in place.
  if (valor < Currency()) throw ESat(QString::fromUtf8(mensagem));
}

Currency Ajustado(Currency valor, int decimais, bool truncar) {
  // The digit argument is a negative power of ten: -2 keeps two decimals. 1.239 becomes 1.23 when
  // truncated and 1.24 when rounded.
  const double v = truncar ? TruncarDecimais(valor.ToDouble(), -decimais) : ArredondarABNT(valor.ToDouble(), -decimais);
  return Currency::FromDoubleHalfEven(v);
}

}  // namespace

// at() throws std::out_of_range for an enum value beyond the table instead of reading past it.
QString CstCsosnTexto(TCstCsosn cst) { return QLatin1String(kCstCsosn.at(std::size_t(cst))); }
QString CstPisTexto(TCstPis cst) { return QLatin1String(kCstPis.at(std::size_t(cst))); }
QString CstCofinsTexto(TCstCofins cst) { return QLatin1String(kCstPis.at(std::size_t(cst))); }
std::optional<TCstCsosn> CstCsosnDoTexto(const QString& cst) { return DoTexto<TCstCsosn>(kCstCsosn, cst); }
std::optional<TCstPis> CstPisDoTexto(const QString& cst) { return DoTexto<TCstPis>(kCstPis, cst); }
std::optional<TCstCofins> CstCofinsDoTexto(const QString& cst) { return DoTexto<TCstCofins>(kCstPis, cst); }

// --- taxes

bool TICMSSATDto::StringToCst(const QString& cst) {
  const auto c = CstCsosnDoTexto(cst);
  CSTValido = c.has_value();
  // After a failed match CST may still hold an earlier code, so read it together with CSTValido;
  // the next match sets the flag back to true.
  if (c) CST = *c;
  return CSTValido;
}

bool TPISSATDto::StringToCst(const QString& cst) {
  const auto c = CstPisDoTexto(cst);
  CSTValido = c.has_value();
  if (c) CST = *c;
  return CSTValido;
}

bool TCOFINSSATDto::StringToCst(const QString& cst) {
  const auto c = CstCofinsDoTexto(cst);
  CSTValido = c.has_value();
  if (c) CST = *c;
  return CSTValido;
}

// --- payments

void TFormaPgtoSATDto::SetValor(Currency valor) {
  RequerNaoNegativo(valor, "O valor deve ser maior ou igual a zero.");
  fValor = valor;
}

TFormaPgtoSATDto* TListaFormaPgtoSATDto::Add() {
  auto* p = new TFormaPgtoSATDto();
  // The list takes ownership here; the caller gets the pointer only to fill the payment in and
  // must not delete it.
  TListaDto::Add(p);
  return p;
}

// --- product part

TIndicadorRegra TProdutoSATDto::GetIndRegra() const {
  // The setters apply this rule at the moment they are called, so EhCombustivel must be set before
  // them; a later change does not readjust stored values.
  return EhCombustivel ? TIndicadorRegra::irTruncamento : TIndicadorRegra::irArredondamento;
}

Currency TProdutoSATDto::Ajustar(Currency valor, int decimais) const {
  return Ajustado(valor, decimais, GetIndRegra() == TIndicadorRegra::irTruncamento);
}

void TProdutoSATDto::SetQuantidade(Currency valor) {
  RequerNaoNegativo(valor, "A quantidade deve ser maior ou igual a zero.");
  fQuantidade = Ajustar(valor, 4);
}

void TProdutoSATDto::SetValUnitario(Currency valor) {
  RequerNaoNegativo(valor, "O valor unitário deve ser maior ou igual a zero.");
  // A price of 2.3456 is kept as 2.345 for fuel and as 2.346 otherwise.
  fValUnitario = Ajustar(valor, 3);
}

void TProdutoSATDto::SetValDesconto(Currency valor) {
  RequerNaoNegativo(valor, "O valor de desconto deve ser maior ou igual a zero.");
  fValDesconto = Ajustar(valor, 2);
}

void TProdutoSATDto::SetValOutro(Currency valor) {
  RequerNaoNegativo(valor, "O valor de outros deve ser maior ou igual a zero.");
  fValOutro = Ajustar(valor, 2);
}

Currency TProdutoSATDto::GetSubtotal() const {
  const bool truncar = GetIndRegra() == TIndicadorRegra::irTruncamento;
  // Multiplied as doubles so that the product is cut only once, to cents: 3.333 × 1.5 = 4.9995
  // gives 4.99 for fuel and 5.00 otherwise.
  const double v = fValUnitario.ToDouble() * fQuantidade.ToDouble();
  return Currency::FromDoubleHalfEven(truncar ? TruncarDecimais(v, -2) : ArredondarABNT(v, -2));
}

// Discount and surcharge include the shares written by Ratear, so the total changes after a
// discount on the whole sale.
Currency TProdutoSATDto::GetTotal() const { return Ajustar(GetSubtotal() - GetDesconto() + GetAcrescimo(), 2); }

// --- items

Currency TItemSATDto::GetValorLei12741() const {
  const double t = Produto.GetTotal().ToDouble();
  const TLei12741& l = Impostos.Lei12741;
  // A total of 50.00 with rates 13.45, 18 and 0 gives 6.725 + 9 + 0 = 15.7250.
  return Currency::FromDoubleHalfEven(t * l.Nacional.ToDouble() / 100.0 + t * l.Estadual.ToDouble() / 100.0 +
                                      t * l.Municipal.ToDouble() / 100.0);
}

TItemSATDto* TListaItensSATDto::Add() {
  auto* item = new TItemSATDto();
  // Counts on from the number of the last item, not from Count(): after an item numbered 7 comes
  // 8.
  item->Item = Count() == 0 ? 1 : GetObject(Count() - 1)->Item + 1;
  TListaDto::Add(item);
  return item;
}

void TListaItensSATDto::Delete(int Index) {
  TListaDto::Delete(Index);
  // Removing the second of 1, 2, 3 leaves 1, 3, which becomes 1, 2; item numbers noted elsewhere
  // before the call no longer fit.
  for (int i = 0; i < Count(); ++i) GetObject(i)->Item = i + 1;
}

// --- the CF-e

void TSATDto::Clear() {
  Destinatario.Clear();
  Itens.Clear();
  Pagamento.Clear();
  InfCpl.clear();
  Chave.clear();
  Data = QDate();
  Hora = QTime();
  NumCFe = 0;
  NumSerie = 0;
}

namespace {
template <class L, class F>
Currency Soma(const L& lista, F&& valor) {
  // Starts at zero, which is the result for an empty list. Adding rounded items can differ from
  // rounding the sum: three subtotals of 0.333 count as 0.33 each and give 0.99.
  Currency s;
  for (const auto& e : lista) s += valor(*e);
  return s;
}
}  // namespace

Currency TSATDto::GetSubtotal() const { return Soma(Itens, [](const TItemSATDto& i) { return i.Produto.GetSubtotal(); }); }
Currency TSATDto::GetTotal() const { return Soma(Itens, [](const TItemSATDto& i) { return i.Produto.GetTotal(); }); }
// Only the item's own discount, unlike GetDesconto of the product, which adds the share;
// GetTotalDesconto joins the two.
Currency TSATDto::GetDesconto() const { return Soma(Itens, [](const TItemSATDto& i) { return i.Produto.ValDesconto(); }); }
Currency TSATDto::GetAcrecimo() const { return Soma(Itens, [](const TItemSATDto& i) { return i.Produto.ValOutro(); }); }
Currency TSATDto::GetRatDesconto() const { return Soma(Itens, [](const TItemSATDto& i) { return i.Produto.ValRatDesc; }); }
Currency TSATDto::GetRatAcrecimo() const { return Soma(Itens, [](const TItemSATDto& i) { return i.Produto.ValRatAcr; }); }
Currency TSATDto::GetTotalPago() const { return Soma(Pagamento, [](const TFormaPgtoSATDto& p) { return p.Valor(); }); }
Currency TSATDto::GetValorICMS() const { return Soma(Itens, [](const TItemSATDto& i) { return i.Impostos.ICMS.Valor; }); }
Currency TSATDto::GetValorPIS() const { return Soma(Itens, [](const TItemSATDto& i) { return i.Impostos.PIS.Valor; }); }
Currency TSATDto::GetValorCOFINS() const { return Soma(Itens, [](const TItemSATDto& i) { return i.Impostos.COFINS.Valor; }); }
Currency TSATDto::GetValorLei12741() const { return Soma(Itens, [](const TItemSATDto& i) { return i.GetValorLei12741(); }); }

void TSATDto::SetDesconto(Currency Valor) { Ratear(Valor, true); }
void TSATDto::SetAcrecimo(Currency Valor) { Ratear(Valor, false); }

void TSATDto::Ratear(Currency Valor, bool desconto) {
  std::vector<Currency> liquidos;
  Currency soma;
  int maior = -1;
  for (int i = 0; i < Itens.Count(); ++i) {
    const TProdutoSATDto& p = Itens.GetObject(i)->Produto;
    // Earlier shares stay out of the net value, so a second call replaces the first spread instead
    // of building on it.
    const Currency n = p.GetSubtotal() + p.ValOutro() - p.ValDesconto();
    liquidos.push_back(n);
    soma += n;
    // The strict comparison keeps the first of equally large items.
    if (n > Currency() && (maior < 0 || n > liquidos[std::size_t(maior)])) maior = i;
  }
  // Without an item of positive net value there is nowhere to put the remainder.
  if (maior < 0 || soma == Currency())
    throw ESat(QStringLiteral("Não há item com valor líquido maior que zero para ratear o valor."));
  // The sum cannot be zero here, and no item has been written yet if the check above throws. The
  // factor keeps four decimals: 10.00 over nets of 20000.00 and 10000.00 gives 0.0003, shares of
  // 6.00 and 3.00, and a remainder of 1.00.
  const Currency fator = Currency::FromDoubleHalfEven(Valor / soma);
  Currency rateado;
  for (int i = 0; i < Itens.Count(); ++i) {
    TProdutoSATDto& p = Itens.GetObject(i)->Produto;
    const Currency parte = Currency::FromDoubleABNT(fator.ToDouble() * liquidos[std::size_t(i)].ToDouble(), 2);
    rateado += parte;
    (desconto ? p.ValRatDesc : p.ValRatAcr) = parte;
    (desconto ? p.ValRatAcr : p.ValRatDesc) = Currency();
  }
  // Makes the shares add up to Valor exactly. 10.00 over three nets of 10.00 gives 3 × 3.33 =
  // 9.99, so the first item gets 3.34; for 20.00 the shares come to 20.01 and the first drops from
  // 6.67 to 6.66.
  if (rateado != Valor) {
    TProdutoSATDto& p = Itens.GetObject(maior)->Produto;
    (desconto ? p.ValRatDesc : p.ValRatAcr) += Valor - rateado;
  }
}
