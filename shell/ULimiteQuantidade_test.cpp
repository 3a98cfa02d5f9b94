// The bounds of the quantity boxes come from the columns of the program's
// own tables, and their words name the field.
#include "shell/ULimiteQuantidade.h"

#include "schema/UTabela.h"

#include <gtest/gtest.h>

namespace {

Currency C(const char* t) { return Currency::FromString(QString::fromLatin1(t)); }

TEST(LimiteQuantidade, TheBoundsAreWhatTheColumnsHold) {
  TTabela t(1);
  t.AddCampo(QStringLiteral("qtde"), tpDecimal, 9, 3, QString(), true, TObrigatoriedade::Nulo, false);
  t.AddCampo(QStringLiteral("valor"), tpDecimal, 8, 2, QString(), true, TObrigatoriedade::Nulo, false);
  t.AddCampo(QStringLiteral("fino"), tpDecimal, 12, 6, QString(), true, TObrigatoriedade::Nulo, false);
  t.AddCampo(QStringLiteral("nome"), tpString, 20, 0, QString(), false, TObrigatoriedade::Nulo, false);
  EXPECT_EQ(LimiteQuantidade::MaiorValorDaColuna(t, QStringLiteral("qtde")), C("999999.999"));
  EXPECT_EQ(LimiteQuantidade::MaiorValorDaColuna(t, QStringLiteral("VALOR")), C("999999.99"));
  EXPECT_EQ(LimiteQuantidade::MaiorValorDaColuna(t, QStringLiteral("fino")), C("999999.9999"));
  EXPECT_EQ(LimiteQuantidade::MaiorValorDaColuna(t, QStringLiteral("nome")), Currency());
  EXPECT_EQ(LimiteQuantidade::MaiorValorDaColuna(t, QStringLiteral("outra")), Currency());

  // A sale: its line's quantity, the line's total as the movement keeps it,
  // the sale's total as the sale and its account keep it.
  EXPECT_EQ(LimiteQuantidade::Venda().Qtde, C("999999.999"));
  EXPECT_EQ(LimiteQuantidade::Venda().Linha, C("9999999.99"));
  EXPECT_EQ(LimiteQuantidade::Venda().Documento, C("999999.99"));
  EXPECT_EQ(LimiteQuantidade::Movimento().Qtde, C("999999.999"));
  EXPECT_EQ(LimiteQuantidade::Compra().Linha, C("9999999.999"));
}

TEST(LimiteQuantidade, TheWordsNameTheField) {
  const auto& v = LimiteQuantidade::Venda();
  struct {
    const char* qtde;
    const char* valorUn;
    const char* documento;
    const char* motivo;  // empty: stored
  } casos[] = {
      {"999999.999", "0.5", "0", ""},
      {"7891234567895", "3", "0", "O campo Quantidade aceita no máximo 999.999,999 (foi informado 7.891.234.567.895,000)."},
      {"999999", "10.5", "0",
       "O campo Quantidade: 999.999,000 dá um item de 10.499.989,50, acima do maior total de um item que o sistema "
       "guarda (9.999.999,99)."},
      {"10", "3", "999980",
       "O campo Quantidade: com este item de 30,00, a venda chegaria a 1.000.010,00, acima do maior total que o "
       "sistema guarda (999.999,99)."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.qtde);
    EXPECT_EQ(LimiteQuantidade::Motivo(v, C(c.qtde), C(c.valorUn), C(c.documento)), QString::fromUtf8(c.motivo));
  }
  // The counter's quantity: its default, the shop's, none, never past a line.
  EXPECT_EQ(LimiteQuantidade::QuantidadeBalcao(QVariant()), Currency(1000));
  EXPECT_EQ(LimiteQuantidade::QuantidadeBalcao(QStringLiteral("250,5")), C("250.5"));
  EXPECT_EQ(LimiteQuantidade::QuantidadeBalcao(QStringLiteral("0")), Currency());
  EXPECT_EQ(LimiteQuantidade::QuantidadeBalcao(QStringLiteral("5000000")), v.Qtde);
}

}  // namespace
