/*
 * Builds sales through the sale controller on a test database connection and checks the arithmetic
 * of its lines, discounts, surcharges, payments and plan. Every test starts from a new empty sale,
 * adds lines, calls one of the controller's setters and then reads the effect on the very line
 * objects it handed over. Order matters within a test, since discounts and payments are worked out
 * from the lines present at that moment and later steps build on the amounts left by earlier ones.
 */
#include "sale/controller/uVenda.h"

#include "core/uClassErrors.h"
#include "sale/controller/VendaControllerTeste.h"
#include "testsupport/Valores.h"

#include <gtest/gtest.h>

namespace {

using testsupport::C;

class VendaMontagem : public vendasteste::BancoVenda {
 protected:
  void SetUp() override {
    BancoVenda::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // sale would be created on a connection that may not be ready.
    if (HasFatalFailure()) return;
    venda = std::make_unique<TVenda>(connection(), TModoVenda::VendaBalcao);
    venda->NewVenda();
  }

  // The line is given to the sale and not freed here; the returned pointer lets a test read the
  // amounts the controller writes into it later.
  TItemVendaDto* Linha(const char* valUn, const char* qtde = "1") {
    auto* i = new TItemVendaDto();
    i->IdProduto = 1;
    i->Nome = "ITEM";
    i->Tipo = "P";
    i->ValUn = C(valUn);
    i->Qtde = C(qtde);
    venda->AddItem(i);
    return i;
  }

  static std::unique_ptr<TFormaPgtoDto> Forma(TTipoFormaPgto tipo, const char* valor, std::uint8_t tPag = 1) {
    return vendacontroleteste::NovaForma("DN", "DINHEIRO", tPag, tipo, valor);
  }

  std::unique_ptr<TVenda> venda;
};

// The next number is the highest present plus one, not the line count: with 1, 2 and 5 left the
// new line is 6. Cancelling keeps the line in the list, so the count stays 4 and the following
// line is 7.
TEST_F(VendaMontagem, LinesAreNumberedAboveTheHighestEvenCancelledOrRemoved) {
  Linha("1");
  TItemVendaDto* segunda = Linha("1");
  for (int i = 0; i < 3; ++i) Linha("1");  // 3, 4, 5
  TVendaDto& v = *venda->GetDados();
  venda->DeletarItem(v.Itens.GetObject(2));
  venda->DeletarItem(v.Itens.GetObject(2));  // lines 1, 2, 5 remain
  EXPECT_EQ(Linha("1")->IdItem, 6);

  venda->CancelItem(segunda);
  EXPECT_EQ(v.Itens.Count(), 4);
  EXPECT_EQ(segunda->Cancelado, "S");
  EXPECT_EQ(Linha("1")->IdItem, 7);
  EXPECT_TRUE(v.DeleteItems.empty());  // nothing was stored yet
  EXPECT_TRUE(venda->RegistroAlterado());

  // Editing hands over a copy, which takes the old line's place.
  auto copia = v.Itens.GetObject(0)->Clone();
  copia->Qtde = C("3");
  // Ownership leaves the smart pointer before the call; the old line is matched by its IdItem,
  // which the copy shares.
  TItemVendaDto* nova = copia.release();
  venda->EditarItem(nova);
  EXPECT_EQ(v.Itens.GetObject(0), nova);
  EXPECT_EQ(v.Itens.GetObject(0)->IdItem, 1);

  // A local object can be passed here only because an unknown number is turned down and the object
  // never enters the list.
  TItemVendaDto fora;
  fora.IdItem = 99;
  EXPECT_THROW(venda->EditarItem(&fora), EParamError);
  EXPECT_EQ(venda->DeletarItem(&fora), -1);
  EXPECT_THROW(venda->AddItem(nullptr), EParamError);
}

TEST_F(VendaMontagem, DiscountIsApportionedWithTheRemainderOnTheLargestLine) {
  TItemVendaDto* a = Linha("100");
  TItemVendaDto* b = Linha("100");
  TItemVendaDto* c = Linha("100");

  // 10 / 3 rounds to 3.33 a line, which adds up to 9.99; the missing cent goes to the largest
  // line, here the first of three equal ones.
  venda->SetValDesconto(C("10"), false);
  EXPECT_EQ(a->VDesRateio, C("3.34"));
  EXPECT_EQ(b->VDesRateio, C("3.33"));
  EXPECT_EQ(c->VDesRateio, C("3.33"));
  EXPECT_EQ(venda->GetDados()->GetVDescontoTotal(), C("10"));

  // A surcharge replaces every apportioned discount.
  venda->SetValAcrescimo(C("3"), false);
  EXPECT_EQ(a->VDesRateio, Currency());
  EXPECT_EQ(a->VAcrRateio, C("1"));
  EXPECT_EQ(venda->GetDados()->GetVAcrescimoTotal(), C("3"));

  // Zerar works in cents too and clears the lines' own amounts.
  b->VDesconto = C("5");
  venda->SetValDesconto(C("10"), true);
  EXPECT_EQ(a->VDesRateio, C("3.34"));
  EXPECT_EQ(b->VDesRateio, C("3.33"));
  EXPECT_EQ(b->VDesconto, Currency());
  EXPECT_EQ(a->VAcrRateio, Currency());

  // Cancelled lines take no share.
  venda->CancelItem(c);
  // 1.00 is split over the two active lines. The cancelled line is skipped altogether, so it keeps
  // the 3.33 from the earlier call.
  venda->SetValDesconto(C("1"), false);
  EXPECT_EQ(a->VDesRateio, C("0.5"));
  EXPECT_EQ(b->VDesRateio, C("0.5"));
  EXPECT_EQ(c->VDesRateio, C("3.33"));
}

TEST_F(VendaMontagem, PercentageDiscountAndItsLimits) {
  TItemVendaDto* a = Linha("33.33");
  TItemVendaDto* b = Linha("66.67");
  // 10% of 100.00 is 10.00: the shares 3.333 and 6.667 round to 3.33 and 6.67, leaving no
  // remainder.
  venda->SetPerDesconto(C("10"), false);
  EXPECT_EQ(a->VDesRateio + b->VDesRateio, C("10"));
  EXPECT_EQ(b->VDesRateio, C("6.67"));

  EXPECT_NO_THROW(venda->SetPerDesconto(C("99.99"), false));
  EXPECT_EQ(a->VDesRateio + b->VDesRateio, C("99.99"));

  struct Caso {
    const char* nome;
    std::function<void()> chamada;
    const char* mensagem;
  };
  const Caso casos[] = {
      {"percent 100", [&] { venda->SetPerDesconto(C("100"), false); },
       "A porcentagem desconto é maior que o valor da venda."},
      {"percent negative", [&] { venda->SetPerAcrescimo(C("-1"), false); },
       "A porcentagem do Acréscimo deve ser maior ou igual a zero."},
      {"value over subtotal", [&] { venda->SetValDesconto(C("100.01"), false); },
       "O valor do desconto é maior que o valor da venda."},
      {"value negative", [&] { venda->SetValAcrescimo(C("-0.01"), false); },
       "O valor do Acréscimo deve ser maior ou igual a zero."},
      {"customer negative", [&] { venda->SetCliente(-1); }, "A ID do cliente deve ser maior ou igual a zero."},
  };
  // Each call must raise EParamError with exactly this message. ADD_FAILURE does not end the test,
  // so the remaining cases still run.
  for (const Caso& caso : casos) {
    try {
      caso.chamada();
      ADD_FAILURE() << caso.nome << " was accepted";
    } catch (const EParamError& e) {
      EXPECT_EQ(MensagemDe(e), QString::fromUtf8(caso.mensagem)) << caso.nome;
    }
  }
  // Refused calls change nothing.
  EXPECT_EQ(a->VDesRateio + b->VDesRateio, C("99.99"));
}

// By value, even a zero discount raises when the only line is cancelled, while the percentage form
// returns without an error.
TEST_F(VendaMontagem, DiscountOnASaleWithoutActiveLinesIsRefused) {
  TItemVendaDto* a = Linha("10");
  venda->CancelItem(a);
  EXPECT_THROW(venda->SetValDesconto(C("0"), true), EPropertyError);
  EXPECT_NO_THROW(venda->SetPerDesconto(C("10"), false));
}

// The payment lines may fall one cent short of the total, or more when partial payment is on. Any
// excess is change and is taken off an entry line, whose value is rewritten in the list.
TEST_F(VendaMontagem, PaymentLinesCoverTheTotalAndGiveTheChange) {
  struct Caso {
    const char* nome;
    const char* total;
    std::vector<std::tuple<TTipoFormaPgto, const char*, std::uint8_t>> linhas;
    bool parcial;
    const char* erro;           // empty: accepted
    const char* troco;
    std::vector<const char*> depois;  // the line values after the change came off
  };
  const auto E = TTipoFormaPgto::tfpEntrada, S = TTipoFormaPgto::tfpSem, P = TTipoFormaPgto::tfpParcela;
  // In "change off the entry", 50 + 10 - 45 gives 15 of change, so the entry drops to 35 and the
  // instalment stays at 10. In the last case 40 + 50 - 50 gives 40, taken from the line with tPag
  // 1 although the one with tPag 3 comes first.
  const Caso casos[] = {
      {"short by a cent", "50", {{E, "30", 1}, {S, "19.99", 1}}, false, "", "0", {"30", "19.99"}},
      {"short by two cents", "50", {{E, "30", 1}, {S, "19.98", 1}}, false,
       "A soma das formas de pagamento é MENOR que o valor total da venda.", "0", {}},
      {"partial payment", "50", {{E, "10", 1}}, true, "", "0", {"10"}},
      {"change off the entry", "45", {{E, "50", 1}, {P, "10", 5}}, false, "", "15", {"35", "10"}},
      {"change without entry", "45", {{P, "50", 5}}, false,
       "O valor do troco é maior que o valor da entrada, por favor reduza o valor do parcelamento.", "", {}},
      {"change off cash, not the card", "50", {{E, "40", 3}, {E, "50", 1}}, false, "", "40", {"40", "10"}},
  };
  std::vector<std::unique_ptr<TListaFormaPgto>> listas;  // held by the controller until the next sale
  for (const Caso& caso : casos) {
    venda->NewVenda();
    Linha(caso.total);
    venda->SetPagamentoParcial(caso.parcial);
    // Allocated one by one so that their addresses hold when the vector grows; the sale keeps the
    // pointer it is given, not a copy.
    listas.push_back(std::make_unique<TListaFormaPgto>());
    TListaFormaPgto& lista = *listas.back();
    for (const auto& [tipo, valor, tPag] : caso.linhas) lista.Add(Forma(tipo, valor, tPag));
    try {
      venda->SetPagamento(&lista);
      // Getting this far is right only for cases that expect no error; a refused case has to
      // arrive in the catch below with its own message.
      EXPECT_STREQ(caso.erro, "") << caso.nome;
      EXPECT_EQ(venda->GetTroco(), C(caso.troco)) << caso.nome;
      for (int i = 0; i < int(caso.depois.size()); ++i)
        EXPECT_EQ(lista.GetObject(i)->Valor, C(caso.depois[std::size_t(i)])) << caso.nome << " line " << i;
      EXPECT_EQ(venda->GetListaFormaPgto(), &lista);
    } catch (const Exception& e) {
      EXPECT_EQ(MensagemDe(e), QString::fromUtf8(caso.erro)) << caso.nome;
    }
  }
}

// The two intervals in "30\60" make two instalments. Of the 100, 20 is the down payment, and with
// no interest the other 80 gives 40 for each.
TEST_F(VendaMontagem, PlanComputesDownPaymentInterestAndInstalment) {
  Linha("100");
  TPlanoVendasDto plano;
  plano.IdPlanoVenda = 3;
  plano.Intervalo = "30\\60";
  plano.EntradaMin = C("20");
  plano.Juros = Currency();
  venda->SetPlanoVenda(&plano);
  TVendaDto& v = *venda->GetDados();
  EXPECT_EQ(v.QtdeParcelas, 2);
  EXPECT_EQ(v.Entrada, "S");
  EXPECT_EQ(v.VEntrada, C("20"));
  EXPECT_EQ(v.VParcela, C("40"));
  EXPECT_THROW(venda->SetPlanoVenda(nullptr), EParamError);
}

}  // namespace
