// The CF-e data objects: the setters' rounding and refusals, the codes, the
// item list's numbering and the spreading of a sale-level value.

#include "core/uDtoSAT.h"

#include "core/uSatErros.h"
#include "testsupport/Valores.h"

#include <gtest/gtest.h>

using testsupport::M;

namespace {

// Each case runs as an ordinary item and as fuel, because EhCombustivel switches the item from
// rounding to truncation. The flag is set before the value, as it governs what the setter does.
TEST(DtoSATTest, SetterArredondaOuTruncaPelaRegraDoItem) {
  struct Caso {
    const char *valor, *arredondado, *truncado;
    void (TProdutoSATDto::*set)(Currency);
    Currency (TProdutoSATDto::*get)() const;
  };
  // The unit price keeps three decimals, the discount and the other amounts two. Ties go to the
  // even digit: 0.125 becomes 0.12 and 0.135 becomes 0.14, while truncation gives 0.12 and 0.13.
  for (const Caso& c : {Caso{"2.3456", "2.346", "2.345", &TProdutoSATDto::SetValUnitario, &TProdutoSATDto::ValUnitario},
                        Caso{"0.1250", "0.12", "0.12", &TProdutoSATDto::SetValDesconto, &TProdutoSATDto::ValDesconto},
                        Caso{"0.1350", "0.14", "0.13", &TProdutoSATDto::SetValDesconto, &TProdutoSATDto::ValDesconto},
                        Caso{"0.1350", "0.14", "0.13", &TProdutoSATDto::SetValOutro, &TProdutoSATDto::ValOutro}}) {
    for (bool combustivel : {false, true}) {
      TProdutoSATDto p;
      p.EhCombustivel = combustivel;
      (p.*c.set)(Currency::FromDoubleHalfEven(QString::fromLatin1(c.valor).toDouble()));
      EXPECT_EQ((p.*c.get)(), M(combustivel ? c.truncado : c.arredondado)) << c.valor << " combustível " << combustivel;
    }
  }
  TProdutoSATDto p;
  struct Recusa {
    void (TProdutoSATDto::*set)(Currency);
    const char* mensagem;
  };
  for (const Recusa& r : {Recusa{&TProdutoSATDto::SetQuantidade, "A quantidade deve ser maior ou igual a zero."},
                          Recusa{&TProdutoSATDto::SetValUnitario, "O valor unitário deve ser maior ou igual a zero."},
                          Recusa{&TProdutoSATDto::SetValDesconto, "O valor de desconto deve ser maior ou igual a zero."},
                          Recusa{&TProdutoSATDto::SetValOutro, "O valor de outros deve ser maior ou igual a zero."}}) {
    // The failure line is reached only when the setter accepts the negative value; otherwise the
    // whole message is compared, since each field has its own.
    try {
      (p.*r.set)(M("-0.01"));
      ADD_FAILURE() << r.mensagem;
    } catch (const ESat& e) {
      EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(r.mensagem));
    }
  }
  TFormaPgtoSATDto pg;
  EXPECT_THROW(pg.SetValor(M("-1")), ESat);
  EXPECT_EQ(pg.Codigo, 1);
}

TEST(DtoSATTest, TotaisDoItemPelaRegra) {
  TProdutoSATDto p;
  p.SetQuantidade(M("3"));
  p.SetValUnitario(M("0.345"));  // 1.035
  p.SetValDesconto(M("0.10"));
  p.ValRatAcr = M("0.02");
  EXPECT_EQ(p.GetSubtotal(), M("1.04"));
  EXPECT_EQ(p.GetTotal(), M("0.96"));
  // Changing the flag after the values were set still changes the subtotal, so it is worked out on
  // each call: 1.035 is now cut to 1.03.
  p.EhCombustivel = true;
  EXPECT_EQ(p.GetIndRegra(), TIndicadorRegra::irTruncamento);
  EXPECT_EQ(p.GetSubtotal(), M("1.03"));
}

TEST(DtoSATTest, CodigosPeloTextoExato) {
  TICMSSATDto icms;
  EXPECT_TRUE(icms.StringToCst("102"));
  EXPECT_EQ(icms.CST, TCstCsosn::csosn102);
  EXPECT_EQ(icms.CstToString(), "102");
  EXPECT_FALSE(icms.StringToCst("00"));  // two characters match nothing
  EXPECT_FALSE(icms.CSTValido);
  EXPECT_TRUE(icms.StringToCst("090"));
  EXPECT_EQ(icms.CST, TCstCsosn::icms90);
  TPISSATDto pis;
  EXPECT_TRUE(pis.StringToCst("99"));
  EXPECT_EQ(pis.CST, TCstPis::pis99);
  // Pins the enumerator's number, so adding or removing one ahead of it without explicit values
  // fails here.
  EXPECT_EQ(int(TCstPis::pisVazio), 33);
  TCOFINSSATDto cofins;
  EXPECT_TRUE(cofins.StringToCst("49"));
  EXPECT_EQ(cofins.CstToString(), "49");
  EXPECT_EQ(CstCsosnTexto(TCstCsosn::cstPart10), "");
}

// With a quantity of 1 each item's subtotal equals the given price, which keeps the apportioning
// sums easy to follow.
void Itens(TSATDto& d, std::initializer_list<const char*> valores) {
  for (const char* v : valores) {
    TItemSATDto* i = d.Itens.Add();
    i->Produto.SetQuantidade(M("1"));
    i->Produto.SetValUnitario(M(v));
  }
}

// Item numbers follow the position, counted from 1. Deleting the first of three turns 2 and 3 into
// 1 and 2, and the next item added takes 3 again, with no gap or duplicate.
TEST(DtoSATTest, ListaDeItensNumeraERenumera) {
  TSATDto d;
  Itens(d, {"1", "2", "3"});
  EXPECT_EQ(d.Itens.GetObject(2)->Item, 3);
  d.Itens.Delete(0);
  ASSERT_EQ(d.Itens.Count(), 2);
  EXPECT_EQ(d.Itens.GetObject(0)->Item, 1);
  EXPECT_EQ(d.Itens.GetObject(1)->Item, 2);
  EXPECT_EQ(d.Itens.Add()->Item, 3);
  d.NumCFe = 5;
  d.Chave = "x";
  d.Clear();
  EXPECT_EQ(d.Itens.Count(), 0);
  EXPECT_EQ(d.NumCFe, 0);
  EXPECT_TRUE(d.Chave.isEmpty());
}

TEST(DtoSATTest, RateioDoValorDaVendaComSobraNoMaiorItem) {
  TSATDto d;
  // The third item is larger by a single cent, just enough to show which one receives the
  // remainder.
  Itens(d, {"10", "10", "10.01"});
  d.SetDesconto(M("1"));
  // factor 1 / 30.01 = 0.0333: 0.33 each, the remaining 0.01 on the largest.
  EXPECT_EQ(d.Itens.GetObject(0)->Produto.ValRatDesc, M("0.33"));
  EXPECT_EQ(d.Itens.GetObject(1)->Produto.ValRatDesc, M("0.33"));
  EXPECT_EQ(d.Itens.GetObject(2)->Produto.ValRatDesc, M("0.34"));
  EXPECT_EQ(d.GetRatDesconto(), M("1"));
  // Apportioning a surcharge replaces the discount apportioned before: its sum drops to zero, so
  // the two never add up on the items.
  d.SetAcrecimo(M("0.5"));
  EXPECT_EQ(d.GetRatDesconto(), Currency());
  EXPECT_EQ(d.GetRatAcrecimo(), M("0.5"));

  TSATDto vazio;
  // The factor divides by the total of the items, so an empty sale and one whose items total zero
  // are both refused.
  EXPECT_THROW(vazio.SetDesconto(M("1")), ESat);
  TSATDto zerado;
  Itens(zerado, {"0"});
  EXPECT_THROW(zerado.SetAcrecimo(M("1")), ESat);
}

}  // namespace
