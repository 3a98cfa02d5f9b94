// The sale-price calculator: the worked figures of the product register and
// the roundings that make them differ from plain arithmetic.

#include "finance/accounts/UFinanceiro.h"

#include "testsupport/Valores.h"

#include <gtest/gtest.h>

namespace {

using testsupport::C;
// Amounts are compared as text with four decimals, so a difference in the last place Currency
// shows fails the test and is readable in the message.
std::string S(Currency c) { return c.ToString(4).toStdString(); }

// Discount and freight are both taken from the purchase price: 100 - 10 + 5 = 95, with freight 5
// and not 5 % of 90. The margin is 50 % of 95. In the second case the tax is 10 % of 158,3318,
// rounded to 15,833, which leaves 158,3318 - 15,833 - 95 = 47,4988.
TEST(TCalculaPrecoVenda, MarginToPriceWithDiscountFreightAndSaleTax) {
  struct Caso {
    const char* impVenda;
    const char* aquisicao, *lucroVal, *preco, *impVendaVal, *lucroReal;
  };
  // The factor is 100 / 90 kept as 1,1111, so 142,5 x 1,1111 = 158,33175 -> 158,3318 (not 158,3333).
  for (const Caso& c : {Caso{"0", "95", "47,5", "142,5", "0", "47,5"},
                        Caso{"10", "95", "47,5", "158,3318", "15,833", "47,4988"}}) {
    SCOPED_TRACE(c.impVenda);
    TCalculaPrecoVenda p;
    p.PrecoCompra = C("100");
    p.DescontoPer = C("10");
    p.FretePer = C("5");
    p.LucroPer = C("50");
    p.ImpVendaPer = C(c.impVenda);
    p.CalculoEspecial();
    EXPECT_EQ(S(p.DescontoVal), S(C("10")));
    EXPECT_EQ(S(p.FreteVal), S(C("5")));
    EXPECT_EQ(S(p.ValorAquisicao), S(C(c.aquisicao)));
    EXPECT_EQ(S(p.LucroVal), S(C(c.lucroVal)));
    EXPECT_EQ(S(p.PrecoVenda), S(C(c.preco)));
    EXPECT_EQ(S(p.ImpVendaVal), S(C(c.impVendaVal)));
    EXPECT_EQ(S(p.PrecoVenda - p.ImpVendaVal - p.ValorAquisicao - p.CustoVal - p.ComissaoVal), S(C(c.lucroReal)));
  }
}

// The tax is 18 % of 100 + 30, so 23,4, but the 30 itself stays out of the acquisition value: 100
// + 23,4 = 123,4.
TEST(TCalculaPrecoVenda, AddedValueRaisesOnlyThePurchaseTaxBase) {
  TCalculaPrecoVenda p;
  p.PrecoCompra = C("100");
  p.AgregacaoPer = C("30");
  p.ImpCompraPer = C("18");
  p.CalculoEspecial();
  EXPECT_EQ(S(p.AgregacaoVal), S(C("30")));
  EXPECT_EQ(S(p.ImpCompraVal), S(C("23,4")));
  EXPECT_EQ(S(p.ValorAquisicao), S(C("123,4")));
  EXPECT_EQ(S(p.PrecoVenda), S(C("123,4")));
}

// Cost plus margin is 130, and 130 x 1,1111 = 144,443; an unrounded factor would give 144,4444.
TEST(TCalculaPrecoVenda, TheFactorKeepsFourDecimals) {
  TCalculaPrecoVenda p;
  p.PrecoCompra = C("100");
  p.LucroPer = C("30");
  p.ImpVendaPer = C("10");
  p.CalculoEspecial();
  EXPECT_EQ(S(p.PrecoVenda), S(C("144,443")));
  EXPECT_EQ(S(p.ImpVendaVal), S(C("14,444")));
}

// The rounded amounts feed the next step: 10,005 - 0,333 = 9,672, and 9,672 + 0,75 = 10,422.
TEST(TCalculaPrecoVenda, PurchaseTaxIsRoundedToTwoDecimalsAndTheRestToThree) {
  TCalculaPrecoVenda p;
  p.PrecoCompra = C("10,005");
  p.DescontoPer = C("3,33");   // 0,3331665 -> 0,333
  p.ImpCompraPer = C("7,77");  // of 9,672 -> 0,7515144 -> 0,75
  p.CustoPer = C("1");         // of 10,422 -> 0,10422 -> 0,104
  p.CalculoEspecial();
  EXPECT_EQ(S(p.DescontoVal), S(C("0,333")));
  EXPECT_EQ(S(p.ImpCompraVal), S(C("0,75")));
  EXPECT_EQ(S(p.ValorAquisicao), S(C("10,422")));
  EXPECT_EQ(S(p.CustoVal), S(C("0,104")));
}

// The margin is a percentage of the acquisition value 95, not of the price: 47,5 x 100 / 95 = 50.
TEST(TCalculaPrecoVenda, PriceToMarginGivesTheMarginBackAndANegativeOneBelowCost) {
  TCalculaPrecoVenda p;
  p.PrecoCompra = C("100");
  p.DescontoPer = C("10");
  p.FretePer = C("5");
  p.PrecoVenda = C("142,5");
  p.CalculoInverso();
  EXPECT_EQ(S(p.LucroVal), S(C("47,5")));
  EXPECT_EQ(S(p.LucroPer), S(C("50")));

  p.PrecoVenda = C("90");
  p.CalculoInverso();
  EXPECT_EQ(S(p.LucroVal), S(C("-5")));
  EXPECT_EQ(S(p.LucroPer), S(C("-5,2632")));  // -5 x 100 / 95
}

// Tax and commission of 60 + 40 leave 100 - 100 = 0 to divide by.
TEST(TCalculaPrecoVenda, ZeroDivisorsFail) {
  TCalculaPrecoVenda p;
  p.PrecoCompra = C("100");
  p.ImpVendaPer = C("60");
  p.ComissaoPer = C("40");
  EXPECT_THROW(p.CalculoEspecial(), EDivisaoPorZero);

  // Without a purchase price the acquisition value is zero, and the margin percentage has nothing
  // to divide by.
  TCalculaPrecoVenda semCompra;
  semCompra.PrecoVenda = C("10");
  EXPECT_THROW(semCompra.CalculoInverso(), EDivisaoPorZero);
}

// The factor is 100 / (100 - 10 - 5 - 25) = 1,6667. The commission is not part of it and is just
// taken from the finished price: 3 % of 166,67 = 5,00. The amounts here have two decimals.
TEST(TCalculaPrecoVenda, FiscalCalculationPutsCostAndMarginInTheFactor) {
  TCalculaPrecoVenda p;
  p.PrecoCompra = C("100");
  p.IPIPer = C("10");
  p.IPIVal = C("1,234");  // left as it was
  p.ImpVendaPer = C("10");
  p.CustoPer = C("5");
  p.LucroPer = C("25");
  p.ComissaoPer = C("3");
  p.CalculoFiscal();
  EXPECT_EQ(S(p.ValorAquisicao), S(C("100")));
  EXPECT_EQ(S(p.IPIVal), S(C("1,234")));
  EXPECT_EQ(S(p.PrecoVenda), S(C("166,67")));  // 100 x 1,6667
  EXPECT_EQ(S(p.ImpVendaVal), S(C("16,67")));
  EXPECT_EQ(S(p.CustoVal), S(C("8,33")));
  EXPECT_EQ(S(p.ComissaoVal), S(C("5")));
  EXPECT_EQ(S(p.LucroVal), S(C("41,67")));
}

}  // namespace
