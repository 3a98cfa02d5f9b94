// The movement record in memory: what a cleared record holds, the line total
// of fuel and of other goods, finding a line, and clones that share nothing.

#include "sale/records/uDtoMovimentacao.h"

#include <gtest/gtest.h>

namespace {

// Builds amounts from decimal text, so the expected values in the tables below never pass through
// a binary floating-point number.
Currency Moeda(const char* t) { return Currency::FromString(QString::fromLatin1(t)); }

TEST(MovimentacaoRegistro, LimpoTemOsCodigosIniciaisESemLinhas) {
  TMovimentacao m;
  m.TpNota = QStringLiteral("NFe");
  m.StMov = QStringLiteral("E");
  m.ModoMov = QStringLiteral("S");
  m.NumNf = 7;
  m.DtEmissao = QDate(2026, 3, 14);
  m.Itens.Add(std::make_unique<TItemMovimentacaoDto>());
  m.LstNFRef.Add(std::make_unique<TNotasReferenciadas>());
  m.Clear();
  EXPECT_EQ(m.TpNota, "-");
  EXPECT_EQ(m.StMov, "M");
  EXPECT_EQ(m.TpEmissao, "1");
  EXPECT_TRUE(m.ModoMov.isEmpty());
  EXPECT_EQ(m.NumNf, 0);
  // A cleared date is a null QDate, which reports itself as not valid.
  EXPECT_FALSE(m.DtEmissao.isValid());
  EXPECT_EQ(m.Itens.Count(), 0);
  EXPECT_EQ(m.LstNFRef.Count(), 0);
  EXPECT_EQ(TItemMovimentacaoDto().Cancelado, "N");
}

TEST(MovimentacaoRegistro, TotalDaLinhaTruncaCombustivelEArredondaOsDemais) {
  struct Caso {
    const char* tipo;
    const char* qtde;
    const char* valUn;
    const char* desconto;
    const char* acrescimo;
    const char* total;
  } casos[] = {
      {"C", "1.005", "3.999", "0", "0", "4.01"},  // 4.018995 cut
      {"c", "1.005", "3.999", "0", "0", "4.01"},
      {"P", "1.005", "3.999", "0", "0", "4.02"},  // rounded
      {"P", "2", "10.5", "1.25", "0.30", "20.05"},
  };
  for (const Caso& c : casos) {
    TItemMovimentacaoDto i;
    i.Tipo = QString::fromLatin1(c.tipo);
    i.Qtde = Moeda(c.qtde);
    i.ValUn = Moeda(c.valUn);
    i.ValDesconto = Moeda(c.desconto);
    i.ValAcrescimo = Moeda(c.acrescimo);
    EXPECT_EQ(i.GetTotal(), Moeda(c.total)) << c.tipo << " " << c.qtde << " x " << c.valUn;
  }
}

// Changes every level of the clone (header text, a line, a reference, the number of lines) and
// then checks that the source kept its own values.
TEST(MovimentacaoRegistro, CloneEIndependenteEAchaALinhaPeloNumero) {
  TMovimentacao m;
  m.NomePessoa = QStringLiteral("JOSÉ");
  for (int n : {1, 2}) {
    auto i = std::make_unique<TItemMovimentacaoDto>();
    i->IdItem = n;
    i->Qtde = Currency(n);
    m.Itens.Add(std::move(i));
  }
  auto ref = std::make_unique<TNotasReferenciadas>();
  ref->RefNFe = QStringLiteral("CHAVE");
  m.LstNFRef.Add(std::move(ref));

  std::unique_ptr<TMovimentacao> c = m.Clone();
  // The counts are asserted rather than expected because the statements below dereference a line
  // and a reference of the clone.
  ASSERT_EQ(c->Itens.Count(), 2);
  ASSERT_EQ(c->LstNFRef.Count(), 1);
  EXPECT_EQ(c->NomePessoa, "JOSÉ");
  c->NomePessoa = QStringLiteral("MARIA");
  c->Itens.Find(2)->Qtde = Currency(9);
  c->LstNFRef.GetObject(0)->RefNFe = QStringLiteral("OUTRA");
  // Removes by position, whereas Find goes by IdItem; index 0 here is the line numbered 1.
  c->Itens.Delete(0);
  EXPECT_EQ(m.NomePessoa, "JOSÉ");
  EXPECT_EQ(m.Itens.Count(), 2);
  // The text "2" must reach the same line as the number 2, still with its quantity of 2 and not
  // the clone's 9.
  EXPECT_EQ(m.Itens.Find(QStringLiteral("2"))->Qtde, Currency(2));
  EXPECT_EQ(m.LstNFRef.GetObject(0)->RefNFe, "CHAVE");
  EXPECT_EQ(m.Itens.Find(3), nullptr);
}

}  // namespace
