/*
 * Resets a sale and computes its totals. The line totals are not cached: each call walks Itens
 * again through SomaAtivos, which skips cancelled lines, so a changed line shows up in the next
 * call. Stored fields such as CustoVenda and PesoBruto are not updated by these getters.
 */
#include "sale/records/uDtoVenda.h"

#include "sale/records/uDtoPessoa.h"
#include "sale/records/uDtoPlanoVendas.h"

// The pointers already hold null from their member initializers, so Clear can test them here.
TVendaDto::TVendaDto() { Clear(); }

void TVendaDto::Clear() {
  // Empties the attached records but keeps the pointers, so anyone else holding the same person or
  // plan sees it emptied too.
  if (Cliente) Cliente->Clear();
  if (Vendedor) Vendedor->Clear();
  if (PlanoVenda) PlanoVenda->Clear();
  ChassiVeiculo.clear();
  Comissao = CustoVenda = Currency();
  DtVenda = QDate();
  HrVenda = QTime();
  Entrada.clear();
  Frete = Currency();
  IdOrdemServico = 0;
  IdPessoaRT = 0;
  IdVenda = 0;
  Intervalo.clear();
  Itens.Clear();
  NomeRT.clear();
  Obs.clear();
  PAcrescimo = PDesconto = PJuros = PRT = PesoBruto = PesoLiquido = Currency();
  PlacaVeiculo.clear();
  QtdeParcelas = 0;
  Status = TStatusVenda::svTodos;
  TipoFrete = 1;
  VAcrescimo = VDesconto = VEntrada = VParcela = VJuros = VRT = Currency();
  Tipo = QStringLiteral("NOR");
  IdBico = 0;
  EncerranteInicial = EncerranteFinal = Currency();
  DeleteItems.clear();
  LstPgtoParcial.Clear();
  KM = 0;
}

// Shared loop of the line totals: valor picks the amount from each active line, and a sale without
// active lines gives zero.
template <class F>
Currency TVendaDto::SomaAtivos(F&& valor) const {
  Currency soma;
  for (const auto& item : Itens)
    if (item->Ativo()) soma += valor(*item);
  return soma;
}

int TVendaDto::GetQtdeItens() const {
  int n = 0;
  for (const auto& item : Itens)
    if (item->Ativo()) ++n;
  return n;
}

Currency TVendaDto::GetSubTotal(bool pComissao3) const {
  return SomaAtivos([&](const TItemVendaDto& i) { return i.GetSubTotal(pComissao3); });
}

// With lines totalling 100, advance payments of 30, VJuros 5 and Frete 10, the result is 85 with
// both flags set and 70 with neither. Advance payments come off in every case, and nothing stops
// the result from going below zero.
Currency TVendaDto::GetTotal(bool pComissao3, bool pJuro, bool pFrete) const {
  Currency total = SomaAtivos([&](const TItemVendaDto& i) { return i.GetTotal(pComissao3); });
  total -= GetTotalPagoAntecipado();
  if (pJuro) total += VJuros;
  if (pFrete) total += Frete;
  return total;
}

Currency TVendaDto::GetVAcrescimoTotal() const {
  return SomaAtivos([](const TItemVendaDto& i) { return i.GetVAcrescimoTotal(); });
}

Currency TVendaDto::GetVDescontoTotal() const {
  return SomaAtivos([](const TItemVendaDto& i) { return i.GetVDescontoTotal(); });
}

// The base is the subtotal with pComissao3 true, the same one used for the discount, so the two
// percentages can be compared.
Currency TVendaDto::GetPAcrescimoTotal() const {
  return ValoresVenda::Percentual(GetVAcrescimoTotal(), GetSubTotal(true));
}

Currency TVendaDto::GetPDescontoTotal() const {
  return ValoresVenda::Percentual(GetVDescontoTotal(), GetSubTotal(true));
}

Currency TVendaDto::GetComissao3() const {
  return SomaAtivos([](const TItemVendaDto& i) { return i.GetComissao3(); });
}

Currency TVendaDto::GetCustoVenda() const {
  return SomaAtivos([](const TItemVendaDto& i) { return i.GetCustoTotal(); });
}

Currency TVendaDto::GetTotalPesoBruto() const {
  return SomaAtivos([](const TItemVendaDto& i) { return i.GetTotalPesoBruto(); });
}

Currency TVendaDto::GetTotalPesoLiquido() const {
  return SomaAtivos([](const TItemVendaDto& i) { return i.GetTotalPesoLiquido(); });
}

// Counts every advance payment in the list, whatever the state of the lines.
Currency TVendaDto::GetTotalPagoAntecipado() const {
  Currency soma;
  for (const auto& p : LstPgtoParcial) soma += p->Valor;
  return soma;
}
