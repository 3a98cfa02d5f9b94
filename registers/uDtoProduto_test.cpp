// The product objects: the price tier of a quantity, the rounded tier value
// and its copies, the extended name, the group kind, and the record object's
// column rules (the name's width, each amount with its column's decimals).
#include "registers/Dto/Produtos.h"
#include "registers/uDtoProduto.h"

#include "testsupport/Valores.h"

#include <gtest/gtest.h>

namespace {

using testsupport::C;

std::unique_ptr<TPrecoDto> Tier(int id, int minimo, const char* valor) {
  auto p = std::make_unique<TPrecoDto>();
  p->ID = id;
  p->QtdeMinima = minimo;
  p->SetValor(C(valor));
  return p;
}

TEST(ProdutoDto, FaixaDePrecoPelaQuantidade) {
  // A default QSqlDatabase is not a usable connection; it is enough here because no method called
  // in these tests runs a query.
  TProdutoDto p{QSqlDatabase()};
  EXPECT_EQ(p.GetValorVenda(C("5")), nullptr);  // no tiers: no price
  p.ListaPrecos().Add(Tier(0, 0, "10"));
  p.ListaPrecos().Add(Tier(7, 10, "9"));
  p.ListaPrecos().Add(Tier(8, 50, "8"));
  // The quantities sit on both sides of each minimum: 9.999 stays in the first tier while exactly
  // 10 enters the second, and 49.5 against 50 does the same for the third. The 0 case matches
  // because the comparison is inclusive.
  const struct {
    const char* qtde;
    int tabela;
  } casos[] = {{"9.999", 0}, {"10", 7}, {"49.5", 7}, {"50", 8}, {"0", 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.qtde);
    // Must be an ASSERT, since the next line dereferences the result.
    ASSERT_NE(p.GetValorVenda(C(c.qtde)), nullptr);
    EXPECT_EQ(p.GetValorVenda(C(c.qtde))->ID, c.tabela);
  }
  // Below the lowest minimum, 0, so the search runs through all three tiers without a match.
  EXPECT_EQ(p.GetValorVenda(C("-1")), nullptr);
}

TEST(ProdutoDto, ValorDaFaixaLeTresDecimaisEACopiaGuardaOArredondado) {
  TProdutoDto p{QSqlDatabase()};
  p.ListaPrecos().Add(Tier(3, 0, "12.3456"));
  p.nome = QStringLiteral("ARROZ");
  p.Quantidade = C("2");
  EXPECT_EQ(p.ListaPrecos().First()->Valor(), C("12.346"));
  auto copia = p.Clone();
  ASSERT_EQ(copia->ListaPrecos().Count(), 1);
  EXPECT_NE(copia->ListaPrecos().First(), p.ListaPrecos().First());  // a copy, not the same tier
  EXPECT_EQ(copia->ListaPrecos().First()->Valor(), C("12.346"));
  // The copied tier already stores 12.346, so the unrounded amount is put back to make the tier's
  // own Clone do the rounding again.
  copia->ListaPrecos().First()->SetValor(C("12.3456"));
  EXPECT_EQ(copia->ListaPrecos().First()->Clone()->Valor(), C("12.346"));
  EXPECT_EQ(copia->nome, QStringLiteral("ARROZ"));
  EXPECT_EQ(copia->Quantidade, C("2"));
}

TEST(ProdutoDto, NomeEstendido) {
  TProdutoDto p{QSqlDatabase()};
  p.nome = QStringLiteral("ARROZ 5KG");
  // PercentIBPTax is still 0, so the missing tiers do not matter and the name comes back
  // unchanged.
  EXPECT_EQ(p.GetNomeEstendido(C("1")), QStringLiteral("ARROZ 5KG"));
  p.cest = QStringLiteral("1234567");
  // The CEST prefix does not depend on the tax: it appears with no rate and no tier.
  EXPECT_EQ(p.GetNomeEstendido(C("1")), QStringLiteral("CEST1234567 ARROZ 5KG"));
  p.ListaPrecos().Add(Tier(0, 0, "20"));
  p.PercentIBPTax = C("12.5");
  // 3 × 20 = 60; 12.5 % of it is 7.50
  EXPECT_EQ(p.GetNomeEstendido(C("3")), QStringLiteral("CEST1234567 ARROZ 5KG Impostos: 12,50% 7,50$"));
  EXPECT_EQ(p.GetNomeEstendido(C("-1")), QStringLiteral("CEST1234567 ARROZ 5KG"));  // no tier, no tax text
}

TEST(ProdutoDto, ClearTipoDoGrupoETamanho) {
  TProdutoDto p{QSqlDatabase()};
  EXPECT_TRUE(p.controleNumSerie);
  // These values are moved away from their defaults first; otherwise the checks after Clear would
  // pass even if it did nothing.
  p.controleNumSerie = false;
  p.ID = 5;
  p.SetEstoque(C("3"));
  p.ListaPrecos().Add(Tier(0, 0, "1"));
  p.Clear();
  EXPECT_TRUE(p.controleNumSerie);
  EXPECT_EQ(p.ID, 0);
  EXPECT_EQ(p.Estoque(), Currency());
  EXPECT_TRUE(p.ListaPrecos().Empty());
  // Lower case on purpose, to go through the upper-casing before the code is looked up.
  p.Tipo = QStringLiteral("s");
  EXPECT_EQ(p.GetTipoToEnum(), TTipoGrupo::tgServico);
  p.Tipo = QStringLiteral("X");
  EXPECT_FALSE(p.GetTipoToEnum().has_value());
  EXPECT_EQ(TTamanhoDto().ID, -1);
}

TEST(ProdutosDto, CadaValorComOsDecimaisDaSuaColuna) {
  Dto::Produtos::TProdutosDto p;
  EXPECT_EQ(p.GetTableName(), QStringLiteral("produtos"));
  p.Nome.SetValue(QString(60, QLatin1Char('N')));
  // This is the width of the record's field; a row saved through TProdutosBlo ends up with 45
  // characters.
  EXPECT_EQ(p.Nome.Value().size(), 50);
  // Each case writes more decimals than the field keeps, except 2.5001, which shows that
  // EstoqueMin holds four. The tie 17.125 becomes 17.12, not 17.13, because the digit before the 5
  // is even.
  const struct {
    TCurrencyField* campo;
    const char* escrito;
    const char* guardado;
  } casos[] = {
      {&p.ValVenda, "12.3456", "12.346"},     {&p.ValCompra, "0.83333", "0.833"},
      {&p.ValCompra, "10.0004", "10"},        {&p.PesoLiquido, "1.23456", "1.2346"},
      {&p.EstoqueMin, "2.5001", "2.5001"},    {&p.PICMS, "17.125", "17.12"},
      {&p.PAgregacao, "33.333", "33.33"},     {&p.Custo, "4.5678", "4.568"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.escrito);
    c.campo->SetValue(C(c.escrito));
    EXPECT_EQ(c.campo->Value(), C(c.guardado));
  }
  EXPECT_EQ(p.EstoqueTotal.KeyField(), TKeyField::ForeignField);
  EXPECT_NE(p.FieldByProperty(QStringLiteral("PAgregacao")), nullptr);
}

}  // namespace
