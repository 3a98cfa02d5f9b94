// TVenda: creation, reset, loading and the building operations of a sale.

#include "sale/controller/uVenda.h"

#include "core/UFuncoesBanco.h"
#include "core/uClassErrors.h"
#include "finance/accounts/UFinanceiro.h"
#include "sale/records/uBloFormaPgto.h"
#include "sale/records/uDtoPessoa.h"
#include "sale/records/uDtoPlanoVendas.h"

#include <QtSql/QSqlQuery>

#include <algorithm>
#include <chrono>

namespace {

// Today's date for the lines of a sale.  Reading the clock as a local date
// reads the time zone again each time; a line entered within a second of
// the previous one takes the same reading.
QDate HojeDaVenda() {
  using Relogio = std::chrono::steady_clock;
  // Each thread keeps its own reading, so no lock is needed.
  thread_local QDate hoje;
  thread_local Relogio::time_point validaAte;
  const Relogio::time_point agora = Relogio::now();
  // The default QDate is invalid, which forces a reading on a thread's first call. The steady
  // clock keeps the one-second limit right when the system time is changed; just after midnight a
  // line may still get the previous day for up to a second.
  if (!hoje.isValid() || agora >= validaAte) {
    hoje = QDate::currentDate();
    validaAte = agora + std::chrono::seconds(1);
  }
  return hoje;
}

}  // namespace

TVenda::TVenda(QSqlDatabase conector, TModoVenda pTipoVenda)
    : fConector(conector),
      fVendaBlo(std::make_unique<TVendaBlo>(conector)),
      fMovimentacaoBlo(CriarMovimentacaoBlo(conector)),
      fServicoBlo(CriarServicoBlo(conector)),
      fSatDto(std::make_unique<TSATDto>()),
      fTipoVenda(pTipoVenda) {
  Clear();
}

TVenda::~TVenda() = default;

// Resets the state of one sale but leaves fTipoVenda, so the mode given to the constructor holds
// for the sales that follow. The payment list is emptied and not released; it may be the one a
// caller gave to SetPagamento, which must therefore still exist here.
void TVenda::Clear() {
  fVendaBlo->Clear();
  fSatDto->Clear();
  fMovimentacaoBlo->Clear();
  fServicoBlo->Clear();
  fVTroco = Currency();
  fLinhaTroco = -1;
  fIdMov = 0;
  fIdServ = 0;
  bTaxaServico = false;
  fTipoComissao = TTipoComissao::Normal;
  fIdEntregador = 0;
  fAcrescimoMaior = fDescontoMaior = fEntradaMenor = fPagamentoParcial = fRegistroAlterado = false;
  fCreditoCliente = Currency();
  fCreditoLiberado = fLimiteUltrapassado = false;
  if (fLstFormaPgto) fLstFormaPgto->Clear();
}

TListaFormaPgto* TVenda::NovaListaPropria() {
  // The replaced list lives until the next replacement, so a pointer taken before this call stays
  // valid through one replacement but not through two.
  fListaSubstituida = std::move(fListaPropria);
  fListaPropria = std::make_unique<TListaFormaPgto>();
  fLstFormaPgto = fListaPropria.get();
  return fLstFormaPgto;
}

bool TVenda::NewVenda() {
  Clear();
  NovaListaPropria();
  return true;
}

// The reset comes first, so a failed search also loses the sale that was loaded before.
bool TVenda::SelectVenda(std::int64_t id, bool Arredondar) {
  Clear();
  TVendaDto* venda = fVendaBlo->SelectVenda(id, Arredondar);
  if (!venda || venda->IdVenda <= 0) return false;
  CarregarPgtoParcial();
  return true;
}

// The accounts a partial payment left with the sale as origin come back as
// its advance payments, so that finishing it charges only the rest.
void TVenda::CarregarPgtoParcial() {
  TVendaDto& v = Venda();
  // Emptied first, so that loading again does not count the same advance twice.
  v.LstPgtoParcial.Clear();
  QSqlQuery q(fConector);
  // The LEFT JOIN keeps an account whose payment type is no longer registered; leaving it out
  // would charge the customer again for money already received.
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT c.idConta, c.dtLancamento, c.codTipoPg, t.descricao, c.valor, t.tPag\n"
                                      "FROM contas c LEFT JOIN tipo_pg t ON t.codTipoPg = c.codTipoPg\n"
                                      "WHERE c.tpOrigem = ? AND c.idOrigem = ? AND c.status <> 'C' AND c.tipo = 'C'\n"
                                      "ORDER BY c.idConta"),
                       {Codigo(TTipoOrigem::toVenda), QVariant::fromValue<qlonglong>(v.IdVenda)});
  while (q.next()) {
    auto p = std::make_unique<TPgtoAntecipado>();
    p->IdConta = q.value(0).toLongLong();
    p->Lancamento = q.value(1).toDateTime();
    // A code 01 described as DINHEIRO gives "[01] DINHEIRO"; without a registered type the
    // brackets are followed by nothing.
    p->Forma = QStringLiteral("[%1] %2").arg(q.value(2).toString(), q.value(3).toString());
    p->Valor = MoedaDoBanco(q.value(4));
    p->fTipoNFCe = TFormaPgtoBlo::TipoNFCeDoTPag(q.value(5));
    v.LstPgtoParcial.Add(std::move(p));
  }
}

// The building operations get the sale through here, so calling them before NewVenda or
// SelectVenda has provided a record raises an error instead of using a null pointer.
TVendaDto& TVenda::Venda() const {
  TVendaDto* v = fVendaBlo->Registro();
  if (!v) throw EPropertyError(QStringLiteral("Selecione uma venda."));
  return *v;
}

// Operations that change the sale's value end here, because an order's down payment, interest and
// instalment depend on its total. In the other modes just the flag is set.
void TVenda::Alterado() {
  fRegistroAlterado = true;
  if (fTipoVenda == TModoVenda::Pedidos) CalcularPlanoVenda(true);
}

Currency TVenda::GetValorPago() const {
  Currency soma;
  if (fLstFormaPgto)
    for (const auto& l : *fLstFormaPgto) soma += l->Valor;
  return soma;
}

bool TVenda::GetVFPe() const {
  if (!fLstFormaPgto) return false;
  for (const auto& l : *fLstFormaPgto)
    if (l->Valor != Currency() && !l->IdPagamento.isEmpty()) return true;
  return false;
}

// --- lines

namespace {
void ExigirItem(const TItemVendaDto* item) {
  if (!item) throw EParamError(QStringLiteral("O items está em branco."));
}
}  // namespace

TReturnInteger TVenda::AddItem(TItemVendaDto* item) {
  TReturnInteger r;
  TVendaDto& v = Venda();
  ExigirItem(item);
  std::int32_t maior = 0;
  for (const auto& l : v.Itens) maior = std::max(maior, l->IdItem);
  item->IdItem = maior + 1;
  item->DtInclusao = HojeDaVenda();
  r.Value = v.Itens.Add(item);
  r.HasError = false;
  Alterado();
  return r;
}

// Finds the line by its address, not by its number, so a copy of a line is not found and gives -1.
// Otherwise the result is the position it had, which EditarItem uses to put the replacement in the
// same place.
int TVenda::DeletarItem(TItemVendaDto* item) {
  TVendaDto& v = Venda();
  ExigirItem(item);
  for (int i = 0; i < v.Itens.Count(); ++i) {
    if (v.Itens.GetObject(i) != item) continue;
    // A stored sale may have a row for this line, so its number is noted for removal. It has to be
    // read before Delete, after which the line may no longer exist.
    if (v.IdVenda > 0 && item->IdItem > 0) v.DeleteItems.push_back(item->IdItem);
    v.Itens.Delete(i);
    Alterado();
    return i;
  }
  return -1;
}

void TVenda::EditarItem(TItemVendaDto* item) {
  TVendaDto& v = Venda();
  ExigirItem(item);
  TItemVendaDto* atual = v.Itens.Find(item->IdItem);
  // The replacement must be another object with the same number: passing the line already in the
  // list would delete the very object that is inserted next.
  if (!atual || atual == item) throw EParamError(QStringLiteral("O items está em branco."));
  const int indice = DeletarItem(atual);
  v.Itens.Insert(indice, item);
  // DeletarItem has already recalculated an order without the line, so the plan is right again
  // only after this second call.
  Alterado();
}

void TVenda::CancelItem(TItemVendaDto* item) {
  TVendaDto& v = Venda();
  ExigirItem(item);
  // The mark goes on the list's own line, so the caller may pass a copy. The line keeps its place
  // and number, and a number that is not found is ignored, unlike in EditarItem.
  TItemVendaDto* atual = v.Itens.Find(item->IdItem);
  if (!atual) return;
  atual->Cancelado = QStringLiteral("S");
  Alterado();
}

void TVenda::LimparItensDeletados() { Venda().DeleteItems.clear(); }

// --- apportioning

namespace {
// The shares are worked in the cents the order, its movement and its
// accounts store, so that the lines' shares add up to the whole stored.
constexpr int kDecimaisRateio = 2;

// tipo is a TRateio cast to int, so the order of that enum decides which field a share goes to: 0
// discount, 1 surcharge, anything else interest.
Currency& CelulaRateio(TItemVendaDto& l, int tipo) {
  return tipo == 0 ? l.VDesRateio : tipo == 1 ? l.VAcrRateio : l.VJuros;
}
void ZerarProprios(TItemVendaDto& l) {
  l.PDesconto = l.VDesconto = l.PAcrescimo = l.VAcrescimo = Currency();
}
}  // namespace

// Hands the shares to the active lines in order (clearing their own
// discounts and surcharges when asked), stops once the shares given exceed
// the target and puts the remainder on the line of the largest subtotal.
static void DistribuirRateio(TVendaDto& v, Currency alvo, bool Zerar, int tipo,
                             const std::function<Currency(Currency subTotal)>& parte) {
  Currency soma;
  TItemVendaDto* maior = nullptr;
  Currency maiorSub;
  for (const auto& l : v.Itens) {
    if (!l->Ativo()) continue;
    // Read before the line's own discounts are cleared, so it is the same figure the caller added
    // to its base.
    const Currency sub = l->GetSubTotal(true);
    const Currency share = parte(sub);
    if (Zerar) ZerarProprios(*l);
    if (soma > alvo) break;
    if (tipo == 0) {
      // A line holds either a discount share or a surcharge share: writing one clears the other,
      // while interest leaves both alone.
      l->VDesRateio = share;
      l->VAcrRateio = Currency();
    } else if (tipo == 1) {
      l->VAcrRateio = share;
      l->VDesRateio = Currency();
    } else {
      l->VJuros = share;
    }
    soma += share;
    // The strict comparison gives a tie to the first line.
    if (!maior || sub > maiorSub) {
      maior = l.get();
      maiorSub = sub;
    }
  }
  // The remainder has either sign. 10.00 over three lines of 10.00 gives 3.33 each, and the
  // missing 0.01 makes the first 3.34. At 10%, two lines of 0.06 get 0.01 each against a target of
  // 0.01, so the first goes back to 0.00.
  if (maior && soma != alvo) CelulaRateio(*maior, tipo) += alvo - soma;
}

void TVenda::RatearValor(Currency valor, bool Zerar, TRateio tipo) {
  TVendaDto& v = Venda();
  if (valor < Currency()) {
    throw EParamError(tipo == TRateio::Desconto    ? QStringLiteral("O valor do Desconto deve ser maior ou igual a zero.")
                      : tipo == TRateio::Acrescimo ? QStringLiteral("O valor do Acréscimo deve ser maior ou igual a zero.")
                                                   : QStringLiteral("O valor do juros deve ser maior ou igual a zero."));
  }
  if (tipo == TRateio::Desconto && valor > v.GetSubTotal(true))
    throw EParamError(QStringLiteral("O valor do desconto é maior que o valor da venda."));
  // A zero discount or surcharge matters only when it is to clear the lines' own values. Zero
  // interest goes on, since writing zero shares is how earlier interest is removed.
  if (tipo != TRateio::Juros && valor == Currency() && !Zerar) return;
  if (tipo == TRateio::Juros) Zerar = false;

  Currency base;
  for (const auto& l : v.Itens)
    if (l->Ativo()) base += l->GetSubTotal(true);
  // The guard keeps a positive value from being divided by a zero base. A sale without lines
  // passes when the value is zero and nothing is shared, but one whose lines are all inactive is
  // refused at any value.
  const bool semAtivos = v.GetQtdeItens() == 0;
  if ((semAtivos && !v.Itens.Empty()) || (v.Itens.Empty() && valor > Currency()) ||
      (base == Currency() && valor > Currency()))
    throw EPropertyError(QStringLiteral("A venda não tem itens ativos com valor para ratear."));
  // The factor keeps four decimals, as in 10.00 / 30.00 = 0.3333; what that loses is made up by
  // the remainder in DistribuirRateio.
  const Currency fator = base == Currency() ? Currency() : Currency::FromDoubleHalfEven(valor / base);
  const Currency alvo = valor.RoundABNT(kDecimaisRateio);
  DistribuirRateio(v, alvo, Zerar, int(tipo),
                   [&](Currency sub) { return ValoresVenda::ProdutoABNT(fator, sub, kDecimaisRateio); });
}

void TVenda::RatearPercentual(Currency percentual, bool Zerar, TRateio tipo) {
  TVendaDto& v = Venda();
  if (percentual < Currency()) {
    throw EParamError(tipo == TRateio::Desconto ? QStringLiteral("A porcentagem do Desconto deve ser maior ou igual a zero.")
                                                : QStringLiteral("A porcentagem do Acréscimo deve ser maior ou igual a zero."));
  }
  // The raw value has four decimals, so the limit is 99.99%: a discount of 100% is refused, while
  // a surcharge has no upper limit.
  if (tipo == TRateio::Desconto && percentual > Currency::FromRaw(999900))
    throw EParamError(QStringLiteral("A porcentagem desconto é maior que o valor da venda."));
  if (percentual == Currency() && !Zerar) return;
  const double p = percentual.ToDouble() / 100.0;
  Currency base;
  for (const auto& l : v.Itens)
    if (l->Ativo()) base += l->GetSubTotal(true);
  // The target comes from the whole base and not from the rounded shares, so the sale's total does
  // not depend on how it is split into lines.
  const Currency alvo = Currency::FromDoubleABNT(p * base.ToDouble(), kDecimaisRateio);
  DistribuirRateio(v, alvo, Zerar, int(tipo),
                   [&](Currency sub) { return Currency::FromDoubleABNT(p * sub.ToDouble(), kDecimaisRateio); });
}

// A sale-level discount or surcharge: nothing for 0 unless Zerar.
void TVenda::AplicarRateio(bool percentual, Currency valor, bool Zerar, TRateio tipo) {
  // Called for its exception alone, so that a missing sale is reported even when the value is
  // zero.
  Venda();
  if (valor == Currency() && !Zerar) return;
  if (percentual)
    RatearPercentual(valor, Zerar, tipo);
  else
    RatearValor(valor, Zerar, tipo);
  Alterado();
}

void TVenda::SetValDesconto(Currency valor, bool Zerar) { AplicarRateio(false, valor, Zerar, TRateio::Desconto); }
void TVenda::SetValAcrescimo(Currency valor, bool Zerar) { AplicarRateio(false, valor, Zerar, TRateio::Acrescimo); }
void TVenda::SetPerDesconto(Currency valor, bool Zerar) { AplicarRateio(true, valor, Zerar, TRateio::Desconto); }
void TVenda::SetPerAcrescimo(Currency valor, bool Zerar) { AplicarRateio(true, valor, Zerar, TRateio::Acrescimo); }

// Goes past AplicarRateio and so past Alterado: sharing the interest neither marks the sale as
// changed nor recalculates the plan.
void TVenda::RatearJurosItens(Currency valor) { RatearValor(valor, false, TRateio::Juros); }

// --- people and commission settings

void TVenda::SetCliente(int id) {
  TVendaDto& v = Venda();
  if (id < 0) throw EParamError(QStringLiteral("A ID do cliente deve ser maior ou igual a zero."));
  v.Cliente->SetIdpessoa(id);
  // The flag is set directly because the customer does not alter the total, so the plan need not
  // be recalculated.
  fRegistroAlterado = true;
}

void TVenda::SetVendedor(int id) {
  TVendaDto& v = Venda();
  if (id < 0) throw EParamError(QStringLiteral("A ID do vendedor deve ser maior ou igual a zero."));
  v.Vendedor->SetIdpessoa(id);
  fRegistroAlterado = true;
}

void TVenda::SetEntregador(int id) {
  // Ignored without an error unless bTaxaServico is on, so that flag has to be set first; Clear
  // turns it off again.
  if (bTaxaServico) fIdEntregador = id;
}

void TVenda::SetComissaoTaxa(Currency valor) {
  if (bTaxaServico) Venda().Comissao = valor;
}

// --- plan and down payment

void TVenda::SetEntrada(Currency valor) {
  TVendaDto& v = Venda();
  v.VEntrada = valor.RoundABNT(2);
  v.Entrada = valor != Currency() ? QStringLiteral("S") : QStringLiteral("N");
  // False keeps the down payment just entered; true would replace it with the plan's minimum. A
  // plan without instalments recalculates it all the same.
  if (fTipoVenda == TModoVenda::Pedidos) CalcularPlanoVenda(false);
}

void TVenda::SetPlanoVenda(TPlanoVendasDto* plano) {
  if (!plano) throw EParamError(QStringLiteral("Informe o plano de vendas"));
  TVendaDto& v = Venda();
  v.PlanoVenda = plano;
  v.VEntrada = Currency();
  v.VParcela = Currency();
  // The terms are copied to the sale, and the calculation reads these copies, so they can differ
  // from the plan's own afterwards.
  v.QtdeParcelas = plano->GetQtdeParcelas();
  v.PJuros = plano->Juros;
  v.VJuros = Currency();
  v.Intervalo = plano->Intervalo;
  v.Entrada = plano->EntradaMin > Currency() ? QStringLiteral("S") : QStringLiteral("N");
  if (fTipoVenda == TModoVenda::Pedidos && !fLstFormaPgto) NovaListaPropria();
  // Cleared before the calculation: with fEntradaMenor still on, the down payment just set to zero
  // would pass as an agreed one and the plan's minimum would never be applied.
  fDescontoMaior = fAcrescimoMaior = fEntradaMenor = false;
  CalcularPlanoVenda(true);
  fRegistroAlterado = true;
}

void TVenda::CalcularPlanoVenda(bool RecalcularEntrada) {
  TVendaDto& v = Venda();
  if (!v.PlanoVenda || v.PlanoVenda->IdPlanoVenda <= 0) return;
  // Without instalments nothing is left to pay later, so a down payment is required and always
  // worked out anew.
  if (v.QtdeParcelas == 0) {
    v.Entrada = QStringLiteral("S");
    RecalcularEntrada = true;
  }
  TCalcularParcelamento calc;
  calc.ComEntrada = v.Entrada == QLatin1String("S");
  const Currency total = v.GetTotal(true, false, false);
  // A total of 200.00 with a minimum of 30% gives 60.00. When a smaller down payment was accepted,
  // say 20.00, it stays until the total drops below it; at 15.00 the minimum applies again and
  // gives 4.50.
  if (calc.ComEntrada && RecalcularEntrada && !(fEntradaMenor && v.VEntrada <= total))
    v.VEntrada = Currency::FromDoubleABNT(total.ToDouble() * v.PlanoVenda->EntradaMin.ToDouble() / 100.0, 2);
  calc.Quantidade = int(v.QtdeParcelas);
  calc.PerJuros = v.PJuros;
  calc.Capital = total;
  calc.Entrada = v.VEntrada;
  calc.CalcularComJurosComposto();
  v.VJuros = calc.ValJuros;
  // With 206.00 from GetTotal, 60.00 down and 2 instalments, each is 73.00. For zero instalments
  // the division is skipped and VParcela keeps its value.
  if (v.QtdeParcelas > 0) v.VParcela = (v.GetTotal(true, true, false) - v.VEntrada) / double(v.QtdeParcelas);
  if (v.PRT > Currency()) v.VRT = v.GetTotal(false, false, false) * v.PRT / 100.0;
}

// --- payment lines

namespace {
bool LinhaDeCartao(const TFormaPgtoDto& l) { return l.TEF || l.fTipoNFCe == 3 || l.fTipoNFCe == 4; }
}  // namespace

void TVenda::SetPagamento(TListaFormaPgto* lst) {
  TVendaDto& v = Venda();
  const Currency total = v.GetTotal(true, true, true);
  Currency troco;
  if (!lst) throw EParamError(QStringLiteral("Forma de pagamento em branco"));
  Currency pago, entrada;
  for (const auto& l : *lst) {
    pago += l->Valor;
    if (l->Tipo == TTipoFormaPgto::tfpEntrada || l->Tipo == TTipoFormaPgto::tfpCredito) entrada += l->Valor;
  }
  // A shortfall of one cent is tolerated, as rounded instalments may miss the total: 99.99 for
  // 100.00 passes and 99.98 does not. A partial payment may be short by any amount.
  if (!fPagamentoParcial && total - pago > Currency::FromRaw(100))
    throw EParamError(QStringLiteral("A soma das formas de pagamento é MENOR que o valor total da venda."));
  if (pago > total) {
    troco = pago - total;
    // Change can come only from what is paid now: for a total of 100.00, 20.00 down and 110.00 in
    // instalments would need 30.00 back and is refused.
    if (entrada < troco)
      throw EPropertyError(
          QStringLiteral("O valor do troco é maior que o valor da entrada, por favor reduza o valor do parcelamento."));
  }
  // The change is given in cash: it comes off the first cash line large
  // enough, else the first other line paid now (no instalment, credit or
  // card line) large enough.
  int linha = -1;
  if (troco > Currency()) {
    // The first pass accepts cash lines alone and the second any other line that qualifies. For a
    // total of 80.00 paid with 50.00 by card and 40.00 in cash, the cash line drops to 30.00.
    for (int passo = 0; passo < 2 && linha < 0; ++passo) {
      for (int i = 0; i < lst->Count(); ++i) {
        const TFormaPgtoDto& l = *lst->GetObject(i);
        if (l.Valor < troco || l.Tipo == TTipoFormaPgto::tfpParcela || l.Tipo == TTipoFormaPgto::tfpCredito ||
            LinhaDeCartao(l))
          continue;
        if (passo == 0 && l.fTipoNFCe != 1) continue;
        linha = i;
        break;
      }
    }
    // This alters the caller's list, so passing the same list again finds no change left. If no
    // single line covers it, as with two cash lines of 10.00 for a total of 5.00, the values stay
    // and fLinhaTroco is -1.
    if (linha >= 0) lst->GetObject(linha)->Valor -= troco;
  }
  fVTroco = troco;
  fLinhaTroco = linha;
  // The list is kept by pointer and not copied, so it must live as long as this sale uses it. A
  // refused payment never gets here, and the previous list stays in force.
  fLstFormaPgto = lst;
}

void TVenda::GerarLstFormaPgto() {
  TVendaDto& v = Venda();
  TListaFormaPgto* lista = NovaListaPropria();
  if (!v.PlanoVenda) return;
  // The registered types live only during this call, so each payment line is a clone; a pointer
  // into this list would dangle afterwards.
  const std::unique_ptr<TListaFormaPgto> tipos = TFormaPgtoBlo(fConector).GetListaFormaPgto();
  auto copia = [&](const QString& codigo) {
    TFormaPgtoDto* tipo = tipos->Find(codigo);
    if (!tipo)
      throw EPropertyError(QStringLiteral("A forma de pagamento \"%1\" do plano de vendas não está cadastrada.").arg(codigo));
    return tipo->Clone();
  };
  // Freight is paid together with the down payment, in one line. With no down payment and 15.00 of
  // freight the line is 15.00 and RatearComissao is false, since it then holds nothing but
  // freight.
  if (v.VEntrada > Currency() || v.Frete > Currency()) {
    auto l = copia(v.PlanoVenda->CodTipoPgEnt);
    l->Tipo = TTipoFormaPgto::tfpEntrada;
    l->Valor = v.VEntrada + v.Frete;
    l->RatearComissao = v.VEntrada > Currency();
    lista->Add(std::move(l));
  }
  if (v.VParcela > Currency()) {
    auto l = copia(v.PlanoVenda->CodTipoPgPar);
    l->Tipo = TTipoFormaPgto::tfpParcela;
    l->Valor = v.VParcela;
    l->QtdeParcelas = std::int32_t(v.QtdeParcelas);
    l->SetVencimento(QDate::currentDate());
    lista->Add(std::move(l));
  }
}
