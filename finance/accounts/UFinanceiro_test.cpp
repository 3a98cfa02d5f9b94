#include "finance/accounts/UFinanceiro.h"

#include <gtest/gtest.h>

namespace {

Currency C(const char* texto) { return Currency::FromString(QString::fromLatin1(texto)); }

TEST(CalcularParcelamento, CompoundInterestOverTheInstalments) {
  struct Caso {
    const char* nome;
    const char *capital, *entrada;
    bool comEntrada;
    int quantidade;
    const char* juros;
    const char *entradaDepois, *capitalParcelado, *valJuros, *parcela, *montante;
  };
  const Caso casos[] = {
      // factor 1.02^3 = 1.061208 kept as 1.0612; 3 × 353.7333 loses a ten-thousandth
      {"no down payment", "1000", "0", false, 3, "2", "0", "1061.2", "61.2", "353.7333", "1061.1999"},
      // factor 1.02^4 = 1.08243216 kept as 1.0824 on 800.00
      {"down payment of 200", "1000", "200", true, 4, "2", "200", "865.92", "65.92", "216.48", "1065.92"},
      {"a down payment above the capital is cut to it", "1000", "1500", true, 3, "2", "1000", "0", "0", "0", "1000"},
      {"a down payment without ComEntrada is dropped", "1000", "200", false, 2, "0", "0", "1000", "0", "500", "1000"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TCalcularParcelamento p;
    p.Capital = C(c.capital);
    p.Entrada = C(c.entrada);
    p.ComEntrada = c.comEntrada;
    p.Quantidade = c.quantidade;
    p.PerJuros = C(c.juros);
    p.CalcularComJurosComposto();
    EXPECT_EQ(p.Entrada, C(c.entradaDepois));
    EXPECT_EQ(p.CapitalParcelado, C(c.capitalParcelado));
    EXPECT_EQ(p.ValJuros, C(c.valJuros));
    EXPECT_EQ(p.Parcela, C(c.parcela));
    EXPECT_EQ(p.Montante, C(c.montante));
  }
}

TEST(CalcularParcelamento, NoInstalmentsKeepsTheInstalmentAndAddsTheEntry) {
  TCalcularParcelamento p;
  p.Capital = Currency(500);
  p.Entrada = Currency(100);
  p.ComEntrada = true;
  p.Quantidade = 0;
  p.PerJuros = Currency(5);
  p.Parcela = Currency(77);
  p.CalcularComJurosComposto();
  EXPECT_EQ(p.CapitalParcelado, Currency(400));  // factor 1 with no period
  EXPECT_EQ(p.Parcela, Currency(77));
  EXPECT_EQ(p.Montante, Currency(500));
}

}  // namespace
