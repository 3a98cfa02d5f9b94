#include "core/uBLL.h"

#include "core/uClassErrors.h"

#include "testsupport/Valores.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using testsupport::M;

// One item of quantity 1 at the unit value.
TcalcularImpostos Item(const char* valorUnit) {
  TcalcularImpostos c;
  c.SetQtde(1);
  c.SetValorUnit(M(valorUnit));
  return c;
}

TEST(TcalcularImpostos, IcmsBaseReduction) {
  TcalcularImpostos c = Item("100");
  c.ICMS().PercentRed = M("33,33");
  c.ICMS().Aliquota = 18;
  c.Calcular();
  EXPECT_EQ(c.ICMS().BC, M("66,67"));
  EXPECT_EQ(c.ICMS().Valor, M("12,00"));
}

TEST(TcalcularImpostos, IcmsStAddsIpiAndMarginThenSubtractsOwnIcms) {
  TcalcularImpostos c = Item("100");
  c.IPI().Aliquota = 10;
  c.ICMS().Aliquota = 18;
  c.ICMSST().PercentAgr = 40;
  c.ICMSST().Aliquota = 18;
  c.Calcular();
  EXPECT_EQ(c.IPI().Valor, M("10"));
  EXPECT_EQ(c.ICMS().BC, M("100"));
  EXPECT_EQ(c.ICMS().Valor, M("18"));
  EXPECT_EQ(c.ICMSST().BC, M("154"));
  EXPECT_EQ(c.ICMSST().Valor, M("9,72"));

  // No margin and an ST rate below the own rate: never negative.
  c.ICMSST().PercentAgr = 0;
  c.ICMSST().Aliquota = 12;
  c.Calcular();
  EXPECT_EQ(c.ICMSST().Valor, Currency());
}

TEST(TcalcularImpostos, FreightEntersBothIcmsBasesOnlyInModeZero) {
  struct Caso {
    int modo;
    const char* bcIcms;
    const char* bcSt;
  };
  for (const Caso& caso : {Caso{0, "150", "150"}, Caso{1, "100", "100"}, Caso{9, "100", "100"}}) {
    TcalcularImpostos c = Item("100");
    c.SetFrete(caso.modo, 50);
    c.Calcular();
    EXPECT_EQ(c.ICMS().BC, M(caso.bcIcms)) << "mode " << caso.modo;
    EXPECT_EQ(c.ICMSST().BC, M(caso.bcSt)) << "mode " << caso.modo;
    EXPECT_EQ(c.PIS().BC, M("100")) << "freight never enters PIS";
  }
}

TEST(TcalcularImpostos, BasesTakeExpensesInsuranceAndDiscount) {
  TcalcularImpostos c;
  c.SetQtde(2);
  c.SetValorUnit(M("50"));
  c.SetValorOutrasDespesas(M("7"));
  c.SetValorSeguro(M("3"));
  c.SetValorDesconto(M("10"));
  c.PIS().Aliquota = M("1,65");
  c.COMFINS().Aliquota = M("7,6");
  c.Calcular();
  EXPECT_EQ(c.PIS().BC, M("90"));
  EXPECT_EQ(c.PIS().Valor, M("1,48"));  // 1.485: exactly half after an even digit, kept
  EXPECT_EQ(c.COMFINS().Valor, M("6,84"));
  EXPECT_EQ(c.ICMS().BC, M("100"));
}

TEST(TcalcularImpostos, SubtotalRoundsByAbnt) {
  struct Caso {
    const char* qtde;
    const char* valor;
    const char* subtotal;
  };
  for (const Caso& caso : {Caso{"3", "0,335", "1,00"},     // 1.005: even digit kept (half-up would give 1.01)
                           Caso{"1,5", "2,33", "3,50"},    // 3.495: odd digit rounded up
                           Caso{"0,333", "10", "3,33"}}) {
    TcalcularImpostos c;
    c.SetQtde(M(caso.qtde));
    c.SetValorUnit(M(caso.valor));
    EXPECT_EQ(c.GetSubTotal(), M(caso.subtotal)) << caso.qtde << " x " << caso.valor;
  }
}

TEST(TcalcularImpostos, FcpWithZeroRateKeepsWhatItHeldUntilLimpar) {
  TcalcularImpostos c = Item("100");
  c.FCP().Aliquota = 2;
  c.Calcular();
  EXPECT_EQ(c.FCP().Valor, M("2"));
  c.FCP().Aliquota = 0;
  c.Calcular();
  EXPECT_EQ(c.FCP().BC, M("100"));
  EXPECT_EQ(c.FCP().Valor, M("2"));
  c.Limpar();
  EXPECT_EQ(c.FCP().BC, Currency());
  EXPECT_EQ(c.FCP().Valor, Currency());
}

TEST(TcalcularImpostos, LimparKeepsExpensesDiscountFreightAndPisCst) {
  TcalcularImpostos c = Item("100");
  c.SetValorDesconto(M("5"));
  c.SetFrete(1, M("8"));
  c.ICMS().CST = QStringLiteral("00");
  c.PIS().CST = QStringLiteral("01");
  c.PIS().Aliquota = M("1,65");
  c.ICMSST().PercentAgr = 40;
  c.Calcular();
  c.Limpar();
  EXPECT_EQ(c.Qtde(), Currency());
  EXPECT_EQ(c.ValorUnit(), Currency());
  EXPECT_EQ(c.ValorDesconto(), M("5"));
  EXPECT_EQ(c.ModFrete(), 1);
  EXPECT_EQ(c.Frete(), M("8"));
  EXPECT_EQ(c.ICMS().CST, "");
  EXPECT_EQ(c.PIS().CST, "01");
  EXPECT_EQ(c.PIS().Aliquota, Currency());
  EXPECT_EQ(c.ICMSST().PercentAgr, Currency());
  // Without a new quantity the discount set earlier is still subtracted.
  c.Calcular();
  EXPECT_EQ(c.GetSubTotal(), Currency());
  EXPECT_EQ(c.PIS().BC, M("-5"));
}

TEST(TcalcularImpostos, SettersRefuseInvalidValuesAndKeepTheField) {
  TcalcularImpostos c;
  c.SetQtde(3);
  c.SetValorUnit(M("2"));
  c.SetValorOutrasDespesas(M("2"));
  c.SetValorSeguro(M("2"));
  c.SetValorDesconto(M("2"));
  c.SetFrete(1, M("2"));

  struct Caso {
    std::function<void()> chamada;
    const char* mensagem;
  };
  const Caso casos[] = {
      {[&] { c.SetQtde(0); }, "A quantidade deve ser maior que zero."},
      {[&] { c.SetQtde(M("-1")); }, "A quantidade deve ser maior que zero."},
      {[&] { c.SetValorUnit(M("-0,01")); }, "O valor unitário deve ser maior ou igual a ZERO."},
      {[&] { c.SetValorOutrasDespesas(M("-1")); }, "O valor de outras despesas deve ser maior ou igual a ZERO."},
      {[&] { c.SetValorSeguro(M("-1")); }, "O valor do seguro deve ser maior ou igual a ZERO."},
      {[&] { c.SetValorDesconto(M("-1")); }, "O valor do desconto deve ser maior ou igual a ZERO."},
      {[&] { c.SetFrete(0, M("-1")); }, "O valor do frete deve ser maior ou igual a ZERO."},
  };
  for (const Caso& caso : casos) {
    try {
      caso.chamada();
      ADD_FAILURE() << "no error for: " << caso.mensagem;
    } catch (const EParamError& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(caso.mensagem));
    }
  }
  EXPECT_EQ(c.Qtde(), 3);
  EXPECT_EQ(c.ValorUnit(), M("2"));
  EXPECT_EQ(c.ValorOutrasDespesas(), M("2"));
  EXPECT_EQ(c.ValorSeguro(), M("2"));
  EXPECT_EQ(c.ValorDesconto(), M("2"));
  EXPECT_EQ(c.ModFrete(), 1);
  EXPECT_EQ(c.Frete(), M("2"));

  c.SetValorUnit(0);  // zero is a valid unit value
  EXPECT_EQ(c.ValorUnit(), Currency());
}

}  // namespace
