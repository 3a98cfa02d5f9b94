/*
 * Writes a CF-e as a CPE line followed by the lines of its items, CFOP totals and payments. The
 * amounts in fields 8 to 12 are added up from LstPce at the time of writing, so the items must be
 * complete by then; the change, the taxable revenues and the texts come from the record's own
 * fields.
 */
#include "export/uDtoCPE.h"

#include "export/UDocumentosFortes.h"

TCpeDto::TCpeDto() { TCpeDto::Clear(); }

// The three lists own their records, which are destroyed here.
void TCpeDto::Clear() {
  IdMovimentacao = 0;
  Estabelecimento.clear();
  Data = QDate();
  ChaveEletronica.clear();
  Numeroserieecf.clear();
  Numero = Destinatario = CodigoContabil = 0;
  Situacao = TSituacaoCpe::Normal;
  Substituicao = Troco = Currency();
  ReceitaTributavelCofins = ReceitaTributavelPis = ReceitaTributavelCsl1 = ReceitaTributavelCsl2 = Currency();
  ReceitaTributavelIrpj1 = ReceitaTributavelIrpj2 = ReceitaTributavelIrpj3 = ReceitaTributavelIrpj4 = Currency();
  Fatura.clear();
  Observacao.clear();
  InformacoesAdicionais.clear();
  LstPce.clear();
  LstCFI.clear();
  LstFpc.clear();
}

Currency TCpeDto::GetTotalPagamento() const {
  Currency total;
  for (const auto& f : LstFpc) total += f->Valor;
  return total;
}

// Gross 100.00, discount 10.00, surcharge 2.00 and other expenses 3.00 give 95.00. The payments
// play no part, and without items the result is zero.
Currency TCpeDto::GetValorTotalLiquido() const {
  Currency bruto, desconto, acrescimo, outras;
  for (const auto& p : LstPce) {
    bruto += p->ValorBruto;
    desconto += p->Valordesconto;
    acrescimo += p->Acrescimo;
    outras += p->OutrasDespesas;
  }
  return bruto - desconto + acrescimo + outras;
}

QStringList TCpeDto::GetRegistros() const {
  // Any other situation, Invalido as well as Cancelado, leaves fields 7 and 8 uninformed; the
  // remaining sums and the child lines are still written.
  const bool normal = Situacao == TSituacaoCpe::Normal;
  Currency bruto, desconto, outras, icms, acrescimo;
  for (const auto& p : LstPce) {
    bruto += p->ValorBruto;
    desconto += p->Valordesconto;
    outras += p->OutrasDespesas;
    // The tax is worked out item by item and then added, since each item has its own rate: bases
    // of 100.00 at 18% and 50.00 at 12% give 18.00 + 6.00 = 24.00.
    icms += UDocumentosFortes::ValorPercentual(p->Basecalculo, p->Aliquota);  // whatever the item's code
    acrescimo += p->Acrescimo;
  }
  QString l = QStringLiteral("CPE");
  l += GetStrTexto(Estabelecimento);                              // 1
  l += GetStrData(Data, QStringLiteral("yyyymmdd"));              // 2
  l += GetStrTexto(ChaveEletronica);                              // 3
  l += GetStrTexto(Numeroserieecf);                               // 4
  l += GetStrInteiro(Numero);                                     // 5
  l += GetStrInteiro(int(Situacao));                              // 6
  l += GetStrInteiro(Destinatario, normal);                       // 7
  l += GetStrValor(bruto, 2, normal);                             // 8
  l += GetStrValor(desconto, 2);                                  // 9
  l += GetStrValor(outras, 2);                                    // 10
  l += GetStrValor(icms, 2);                                      // 11
  l += GetStrValor(acrescimo, 2);                                 // 12
  l += GetStrValor(Troco, 2);                                     // 13
  for (Currency v : {ReceitaTributavelCofins, ReceitaTributavelPis, ReceitaTributavelCsl1, ReceitaTributavelCsl2,
                     ReceitaTributavelIrpj1, ReceitaTributavelIrpj2, ReceitaTributavelIrpj3, ReceitaTributavelIrpj4})
    l += GetStrValor(v, 2);                                       // 14 to 21
  l += GetStrTexto(Fatura);                                       // 22
  // A line break inside the text would split the record in two, as each record is one line of the
  // file.
  l += GetStrTexto(UDocumentosFortes::SemQuebras(Observacao));                    // 23
  // The false keeps the place of field 24 without informing the code, so the fields after it stay
  // in position.
  l += GetStrInteiro(CodigoContabil, false);                      // 24
  l += GetStrTexto(UDocumentosFortes::SemQuebras(InformacoesAdicionais));         // 25
  QStringList linhas{l};
  for (const auto& p : LstPce) linhas << p->GetRegistros();
  for (const auto& c : LstCFI) linhas << c->GetRegistros();
  for (const auto& f : LstFpc) linhas << f->GetRegistros();
  return linhas;
}
