/*
 * Checks the money arithmetic of sale lines and sales, and the copying, clearing and searching of
 * their records. Tables of cases run one getter on a fresh line and compare it with a hand-worked
 * amount, while a long pseudo-random run holds the exact products of ValoresVenda against the
 * floating-point rules of TCalculo. The sale tests then build sales from Linha and check how line
 * amounts, advance payments, interest and freight add up. No test here opens a database.
 */
#include "sale/records/uDtoVenda.h"

#include "sale/records/uDtoPessoa.h"
#include "sale/records/uCalculo.h"
#include "sale/records/uDtoPlanoVendas.h"
#include "testsupport/Valores.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using testsupport::C;

// Fields not passed keep the defaults of a new line, so Cancelado stays "N" and the line counts as
// active. The caller owns the line until it moves it into a sale's Itens.
std::unique_ptr<TItemVendaDto> Linha(const char* valUn, const char* qtde, const char* tipo = "P") {
  auto i = std::make_unique<TItemVendaDto>();
  i->ValUn = C(valUn);
  i->Qtde = C(qtde);
  i->Tipo = QString::fromLatin1(tipo);
  return i;
}

TEST(ItemVendaDto, LineTotals) {
  struct Caso {
    const char* nome;
    std::function<void(TItemVendaDto&)> preparar;
    std::function<Currency(const TItemVendaDto&)> getter;
    const char* esperado;
  };
  // The inner lambda captures c3 by value because it is stored in the table and runs after sub has
  // returned.
  auto sub = [](bool c3) { return [c3](const TItemVendaDto& i) { return i.GetSubTotal(c3); }; };
  const std::vector<Caso> casos = {
      {"fuel is truncated", [](TItemVendaDto& i) { i.ValUn = C("3.333"); i.Qtde = C("3"); i.Tipo = "C"; }, sub(true),
       "9.99"},
      {"lower-case fuel too", [](TItemVendaDto& i) { i.ValUn = C("3.333"); i.Qtde = C("3"); i.Tipo = "c"; }, sub(true),
       "9.99"},
      {"a product is ABNT-rounded", [](TItemVendaDto& i) { i.ValUn = C("3.333"); i.Qtde = C("3"); i.Tipo = "P"; },
       sub(true), "10.00"},
      {"ABNT keeps an even digit before a bare 5",
       [](TItemVendaDto& i) { i.ValUn = C("2.345"); i.Qtde = C("1"); i.Tipo = "P"; }, sub(false), "2.34"},
      {"with commission 3", [](TItemVendaDto& i) { i.ValUn = C("10"); i.VComissao3 = C("0.5"); i.Qtde = C("2"); },
       sub(true), "21.00"},
      {"without commission 3", [](TItemVendaDto& i) { i.ValUn = C("10"); i.VComissao3 = C("0.5"); i.Qtde = C("2"); },
       sub(false), "20.00"},
      {"commission 3 of the line",
       [](TItemVendaDto& i) { i.ValUn = C("10"); i.VComissao3 = C("0.5"); i.Qtde = C("2"); },
       [](const TItemVendaDto& i) { return i.GetComissao3(); }, "1.00"},
      {"total adds own and apportioned surcharges, less discounts",
       [](TItemVendaDto& i) {
         // 10 x 3 = 30.00, plus 1.50 and 0.25, less 2.00 and 0.755, leaves 28.995.
         i.ValUn = C("10"); i.Qtde = C("3"); i.VAcrescimo = C("1.5"); i.VAcrRateio = C("0.25");
         i.VDesconto = C("2"); i.VDesRateio = C("0.755");
       },
       [](const TItemVendaDto& i) { return i.GetTotal(true); }, "29.00"},  // 28.995: a bare 5 after an odd 9 goes up
      {"discount percentage of the subtotal with commission 3",
       [](TItemVendaDto& i) { i.ValUn = C("90"); i.VComissao3 = C("10"); i.Qtde = C("3"); i.VDesconto = C("10"); },
       [](const TItemVendaDto& i) { return i.GetPDescontoTotal(); }, "3.333"},
      {"a zero subtotal gives percentages 0",
       [](TItemVendaDto& i) { i.VAcrescimo = C("5"); i.VDesconto = C("5"); },
       [](const TItemVendaDto& i) { return i.GetPAcrescimoTotal() + i.GetPDescontoTotal(); }, "0"},
      {"seller's commission on the total without commission 3 keeps four decimals",
       [](TItemVendaDto& i) {
         // 33.33 x 2.5% = 0.83325, where the bare 5 follows an even 2 and is dropped. With
         // commission 3 in the base it would be 34.33 x 2.5% = 0.85825, so the case also tells the
         // two bases apart.
         i.ValUn = C("33.33"); i.VComissao3 = C("1"); i.Qtde = C("1"); i.PComissaoVendedor = C("2.5");
       },
       [](const TItemVendaDto& i) { return i.GetVComissaoVendedor(); }, "0.8332"},  // 0.83325 to four decimals
      {"cost, weights", [](TItemVendaDto& i) { i.Qtde = C("2.5"); i.CustoUn = C("4"); i.PesoBruto = C("1.2"); },
       [](const TItemVendaDto& i) { return i.GetCustoTotal() + i.GetTotalPesoBruto(); }, "13"},
  };
  // The line is created inside the loop so that no field set by one case leaks into the next.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TItemVendaDto i;
    c.preparar(i);
    // Both sides are printed with four decimals, so "0" and "10.00" match their amounts and a
    // difference in the fourth decimal still fails.
    EXPECT_EQ(c.getter(i).ToString(4), C(c.esperado).ToString(4));
  }
}

// The exact products agree with the floating-point rules of TCalculo where a
// double still holds the product exactly enough (some hundreds; above that
// only the exact product keeps its ties).
TEST(ItemVendaDto, ExactProductsFollowTheRoundingRules) {
  // The fixed seed gives the same factors on each run, so a failing pair can be reproduced.
  std::uint64_t semente = 12345;
  // A linear congruential generator that relies on unsigned arithmetic wrapping at 64 bits. The
  // low bits of such a sequence repeat quickly, hence the shift by 33; the 31 bits left are
  // reduced to 0 to limite - 1.
  auto proximo = [&semente](std::int64_t limite) {
    semente = semente * 6364136223846793005ULL + 1442695040888963407ULL;
    return std::int64_t((semente >> 33) % std::uint64_t(limite));
  };
  // Raw values count ten-thousandths. One price in three is a multiple of 50, that is of 0.005,
  // and can therefore end in a bare 5 at the third decimal.
  for (int n = 0; n < 20000; ++n) {
    // Prices to 4 decimals up to 100.00 and quantities to 3 decimals up to 5, many of them ties.
    const Currency a = Currency::FromRaw(n % 3 == 0 ? proximo(20000) * 50 : proximo(1000000));
    // One quantity in five is exactly 1 (raw 10000), which leaves the price itself as the product.
    // When n is a multiple of 15 both choices meet, and a price such as 2.345 becomes a tie at two
    // decimals.
    const Currency b = Currency::FromRaw(n % 5 == 0 ? 10000 : proximo(5000) * 10);
    const double produto = a.ToDouble() * b.ToDouble();
    // TCalculo takes the place to round to as a power of ten, so two decimals are passed as -2,
    // while ValoresVenda takes the 2 itself.
    for (int d : {2, 3}) {
      ASSERT_EQ(ValoresVenda::ProdutoABNT(a, b, d), Currency::FromDoubleHalfEven(TCalculo::Arredondamento(produto, -d)))
          << a.ToString(4).toStdString() << " x " << b.ToString(4).toStdString() << " at " << d;
      ASSERT_EQ(ValoresVenda::ProdutoTruncado(a, b, d), Currency::FromDoubleHalfEven(TCalculo::Truncamento(produto, -d)))
          << a.ToString(4).toStdString() << " x " << b.ToString(4).toStdString() << " at " << d;
      // Half-even rounding does not depend on the sign: -2.345 must give -2.34, just as 2.345
      // gives 2.34.
      ASSERT_EQ(ValoresVenda::ProdutoABNT(-a, b, d), -ValoresVenda::ProdutoABNT(a, b, d));
    }
  }
}

// Hand-picked products, some beyond the range of the random run, for which the exact result is
// known.
TEST(ItemVendaDto, LargeProductsKeepTheirTies) {
  // 552.875 x 85.204 = 47,107.1615 exactly: a bare 5 after an odd 1 goes up.
  EXPECT_EQ(ValoresVenda::ProdutoABNT(Currency::FromString("552.875"), Currency::FromString("85.204"), 3),
            Currency::FromString("47107.162"));
  // 0.005 keeps the even 0; 0.0150 goes up to 0.02; 2.345 x 1.0001 = 2.34523450 goes up.
  EXPECT_EQ(ValoresVenda::ProdutoABNT(Currency::FromString("0.005"), Currency(1), 2), Currency());
  // The 1 before the bare 5 is odd, so it goes up to the even 2.
  EXPECT_EQ(ValoresVenda::ProdutoABNT(Currency::FromString("0.015"), Currency(1), 2), Currency::FromString("0.02"));
  // The even 4 would stay before a bare 5, but the digits after the 5 put the product past the
  // half.
  EXPECT_EQ(ValoresVenda::ProdutoABNT(Currency::FromString("2.345"), Currency::FromString("1.0001"), 2),
            Currency::FromString("2.35"));
  // Truncation cuts toward zero: -9.999 becomes -9.99, where rounding down would give -10.00.
  EXPECT_EQ(ValoresVenda::ProdutoTruncado(Currency::FromString("-3.333"), Currency(3), 2), Currency::FromString("-9.99"));
  // 95 x 45.705 = 4,341.975 exactly, which a double holds as 4,341.97499...
  EXPECT_EQ(ValoresVenda::ProdutoTruncado(Currency(95), Currency::FromString("45.705"), 3),
            Currency::FromString("4341.975"));
}

TEST(ItemVendaDto, ClearCloneAndArea) {
  TItemVendaDto i;
  EXPECT_EQ(i.Cancelado, "N");
  EXPECT_TRUE(i.CobrarTaxaServico);
  i.Nome = "PISO";
  // The id does not fit in 32 bits, so a narrower field or copy on the way would change it.
  i.IdProduto = 5000000000LL;
  i.QtdeM2 = C("2");
  i.AlturaM2 = C("1.5");
  i.LarguraM2 = C("0.8");
  i.CobrarTaxaServico = false;
  i.UsoProlongado = true;
  // The text uses the decimal comma and drops trailing zeros.
  EXPECT_EQ(i.GetM2(), "2 X 1,5 X 0,8");
  // The copy is taken before Clear so that the last check can show it shares nothing with the
  // cleared line.
  auto copia = i.Clone();
  EXPECT_EQ(copia->Nome, "PISO");
  EXPECT_EQ(copia->IdProduto, 5000000000LL);
  EXPECT_FALSE(copia->CobrarTaxaServico);
  // Clear goes back to the defaults of a new line, which are not all zero or false: Cancelado is
  // "N" and CobrarTaxaServico is true.
  i.Clear();
  EXPECT_TRUE(i.Nome.isEmpty());
  EXPECT_EQ(i.IdProduto, 0);
  EXPECT_EQ(i.Cancelado, "N");
  EXPECT_TRUE(i.CobrarTaxaServico);
  EXPECT_FALSE(i.UsoProlongado);
  EXPECT_EQ(copia->Nome, "PISO");
}

TEST(VendaDto, SaleTotalsCountOnlyActiveLines) {
  TVendaDto v;
  v.Itens.Add(Linha("40", "2"));   // 80.00
  v.Itens.Add(Linha("20", "1"));   // 20.00
  // An empty or lower-case flag takes a line out of the sale just as "S" does; the active lines
  // carry an upper-case "N".
  for (const char* cancelado : {"S", "", "n"}) {
    auto fora = Linha("1000", "1");
    fora->Cancelado = QString::fromLatin1(cancelado);
    // This discount would show up in GetVDescontoTotal below if an inactive line were counted.
    fora->VDesconto = C("7");
    v.Itens.Add(std::move(fora));
  }
  auto pago = std::make_unique<TPgtoAntecipado>();
  pago->Valor = C("30");
  v.LstPgtoParcial.Add(std::move(pago));

  EXPECT_EQ(v.GetQtdeItens(), 2);
  EXPECT_EQ(v.GetSubTotal(true), C("100"));
  EXPECT_EQ(v.GetTotalPagoAntecipado(), C("30"));
  // 100.00 of active lines less the 30.00 already paid.
  EXPECT_EQ(v.GetTotal(true, false, false), C("70"));
  v.VJuros = C("5");
  v.Frete = C("8");
  // 70 + 5 of interest + 8 of freight = 83. With the third argument false the freight stays out
  // and 75 is left.
  EXPECT_EQ(v.GetTotal(true, true, true), C("83"));
  EXPECT_EQ(v.GetTotal(true, true, false), C("75"));
  EXPECT_EQ(v.GetVDescontoTotal(), Currency());

  // Discounts of 10.00 on 300.00.
  TVendaDto d;
  // The line's own discount of 4 and its apportioned 6 count together: 10 / 300 = 3.333%, kept to
  // three decimals.
  d.Itens.Add(Linha("100", "3"));
  d.Itens.GetObject(0)->VDesconto = C("4");
  d.Itens.GetObject(0)->VDesRateio = C("6");
  EXPECT_EQ(d.GetPDescontoTotal(), C("3.333"));
  EXPECT_EQ(d.GetPAcrescimoTotal(), Currency());
  // A sale without lines has a zero subtotal, and the percentage is then 0 instead of a division
  // by zero.
  EXPECT_EQ(TVendaDto().GetPDescontoTotal(), Currency());
}

TEST(VendaDto, FindAndClearKeepTheAttachedObjects) {
  // Both attached objects are declared before the sale, which holds plain pointers to them, so
  // they outlive it. The person gets an invalid connection because nothing here reaches the
  // database.
  TPessoaDto cliente{QSqlDatabase()};
  TPlanoVendasDto plano;
  TVendaDto v;
  v.Cliente = &cliente;
  v.PlanoVenda = &plano;
  cliente.ForceId(9);
  cliente.SetRazaosocial("JOSE");
  plano.IdPlanoVenda = 3;
  plano.Intervalo = "30";
  v.IdVenda = 12;
  // These values differ from the defaults "NOR" and 1, so the checks after Clear can tell a reset
  // from a field left alone.
  v.Tipo = "ESP";
  v.TipoFrete = 0;
  v.Status = TStatusVenda::svAberta;
  v.DeleteItems = {2, 3};
  auto l = Linha("1", "1");
  l->IdItem = 4;
  v.Itens.Add(std::move(l));
  // A line is found by its IdItem, given as a number or as text, and an unknown id gives null.
  EXPECT_EQ(v.Itens.Find(4), v.Itens.GetObject(0));
  EXPECT_EQ(v.Itens.Find(QStringLiteral("4")), v.Itens.GetObject(0));
  EXPECT_EQ(v.Itens.Find(5), nullptr);

  // Clear empties the attached objects too but keeps the pointers, so the sale goes on using the
  // same person and plan.
  v.Clear();
  EXPECT_EQ(v.Cliente, &cliente);
  EXPECT_EQ(v.PlanoVenda, &plano);
  EXPECT_EQ(cliente.Idpessoa(), 0);
  EXPECT_TRUE(cliente.Razaosocial().isEmpty());
  EXPECT_EQ(plano.IdPlanoVenda, 0);
  EXPECT_TRUE(plano.Intervalo.isEmpty());
  EXPECT_EQ(v.IdVenda, 0);
  EXPECT_EQ(v.Tipo, "NOR");
  EXPECT_EQ(v.TipoFrete, 1);
  EXPECT_EQ(v.Status, TStatusVenda::svTodos);
  EXPECT_TRUE(v.DeleteItems.empty());
  EXPECT_EQ(v.Itens.Count(), 0);
}

TEST(PlanoVendasDto, IntervalTexts) {
  struct Caso {
    const char* intervalo;
    int qtde;
    std::vector<int> dias;
  };
  // Each "\\" is one backslash in the text. A piece that is not a number counts as 30 days, so
  // "30\x\90" gives 30, 30, 90. A backslash at the end adds one more instalment of 30, and two in
  // a row give two instalments of 30 with the 60 left out. An empty text means no instalments.
  const Caso casos[] = {
      {"30\\60\\90", 3, {30, 60, 90}}, {"30", 1, {30}},           {"", 0, {}},
      {"30\\x\\90", 3, {30, 30, 90}},  {"30\\\\60", 2, {30, 30}}, {"30\\60\\", 3, {30, 60, 30}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.intervalo);
    TPlanoVendasDto p;
    p.Intervalo = QString::fromLatin1(c.intervalo);
    EXPECT_EQ(p.GetQtdeParcelas(), c.qtde);
    EXPECT_EQ(p.GetIntervalo(), c.dias);
  }
}

}  // namespace
