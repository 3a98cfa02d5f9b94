/*
 * Turns one printer's day into the lines of the import file: a CFC line of 35 fields in fixed
 * order, then the lines of the coupons and those of the ICF totals. The total methods walk the
 * coupons' items on each call and store nothing. GetRegistros does not call them, so fields such
 * as VendaBruta and Descontos must be filled in before the lines are requested.
 */
#include "export/uDtoCFC.h"

TCfcDto::TCfcDto() { TCfcDto::Clear(); }

// The lists own their records, so clearing them destroys every coupon, item and ICF total;
// pointers taken from them end here.
void TCfcDto::Clear() {
  fNumFabricacao.clear();
  Estabelecimento = Numero = CooReducao = CooInicial = CooFinal = ContadorReducao = NumeroCro = 0;
  AidfMre = NumeroMre = Servico = 0;
  Data = QDate();
  VendaBruta = TotalizacaoGeral = Cancelamentos = Descontos = Substituicao = Isentas = NaoIncidencia = Currency();
  ServicosIss = Acrescimo = Currency();
  ReceitaTributavelCofins = ReceitaTributavelPis = ReceitaTributavelCsl1 = ReceitaTributavelCsl2 = Currency();
  ReceitaTributavelIrpj1 = ReceitaTributavelIrpj2 = ReceitaTributavelIrpj3 = ReceitaTributavelIrpj4 = Currency();
  MapaResumoEcf = false;
  SerieMre.clear();
  SubserieMre.clear();
  Observacao.clear();
  Fatura.clear();
  LstRegCCF.clear();
  LstRegICF.clear();
}

Currency TCfcDto::GetTotalBruto() const {
  Currency t;
  for (const auto& c : LstRegCCF)
    for (const auto& p : c->LstRegPCC) t += p->ValorBruto + p->Acrescimo;
  return t;
}

// Only the item's own state is consulted here, not SituacaoCoo of its coupon.
Currency TCfcDto::GetTotalCancelado() const {
  Currency t;
  for (const auto& c : LstRegCCF)
    for (const auto& p : c->LstRegPCC)
      if (p->Cancelado()) t += p->ValorBruto + p->Acrescimo;
  return t;
}

Currency TCfcDto::GetTotalDesconto() const {
  Currency t;
  for (const auto& c : LstRegCCF)
    for (const auto& p : c->LstRegPCC) t += p->ValorDesconto();
  return t;
}

// Both levels must be in force. Two items with a surcharge of 1.00, one of them cancelled, give
// 1.00; if the coupon has situation 2 they give nothing.
Currency TCfcDto::GetTotalAcrescimo() const {
  Currency t;
  for (const auto& c : LstRegCCF)
    if (c->SituacaoCoo != 2)
      for (const auto& p : c->LstRegPCC)
        if (!p->Cancelado()) t += p->Acrescimo;
  return t;
}

Currency TCfcDto::GetTotalLiquido() const {
  Currency t;
  for (const auto& c : LstRegCCF)
    for (const auto& p : c->LstRegPCC) t += p->ValorTotal();
  return t;
}

// Fields are told apart by position alone, and the helpers bring their own separators, so a field
// without a value still has to be appended or all later ones shift.
QStringList TCfcDto::GetRegistros() const {
  QString l = QStringLiteral("CFC");
  l += GetStrZeros(Estabelecimento, 4);                      // 1
  l += GetStrData(Data, QStringLiteral("yyyymmdd"));         // 2
  l += GetStrZeros(Numero, 3);                               // 3
  l += GetStrInteiro(CooReducao);                            // 4
  l += GetStrInteiro(CooInicial);                            // 5
  l += GetStrInteiro(CooFinal);                              // 6
  l += GetStrInteiro(ContadorReducao);                       // 7
  l += GetStrInteiro(NumeroCro);                             // 8
  // The order inside the braces is the order of the fields.
  for (Currency v : {VendaBruta, TotalizacaoGeral, Cancelamentos, Descontos, Substituicao, Isentas, NaoIncidencia,
                     ServicosIss})
    l += GetStrValor(v, 2);                                  // 9 to 16
  l += GetStrLogico(MapaResumoEcf);                          // 17
  l += GetStrInteiro(AidfMre);                               // 18
  l += GetStrTexto(SerieMre);                                // 19
  l += GetStrTexto(SubserieMre);                             // 20
  l += GetStrInteiro(NumeroMre);                             // 21
  l += GetStrInteiro(Servico);                               // 22
  for (Currency v : {ReceitaTributavelCofins, ReceitaTributavelPis, ReceitaTributavelCsl1, ReceitaTributavelCsl2,
                     ReceitaTributavelIrpj1, ReceitaTributavelIrpj2, ReceitaTributavelIrpj3, ReceitaTributavelIrpj4})
    l += GetStrValor(v, 2);                                  // 23 to 30
  l += GetStrTexto(Observacao);                              // 31
  l += GetStrTexto(Fatura);                                  // 32
  l += GetStrValor(Acrescimo, 2);                            // 33
  // The establishment is written a second time, besides field 1.
  l += GetStrZeros(Estabelecimento, 4);                      // 34
  l += GetStrTexto({}, false);                               // 35
  QStringList linhas{l};
  for (const auto& c : LstRegCCF) linhas << c->GetRegistros();
  for (const auto& i : LstRegICF) linhas << i->GetRegistros();
  return linhas;
}
