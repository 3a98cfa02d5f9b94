/*
 * Computes the net value of a coupon item and writes the item as one PCC line of 30 fields. Two
 * private flags steer the line: whether the item is cancelled, fixed at construction, and whether
 * the company is under the normal regime, set through EhEmpNormal before GetRegistros. ValorTotal
 * feeds the net value and the tax bases alike, so a change to it moves all of them.
 */
#include "export/uDtoPCC.h"

#include "export/UDocumentosFortes.h"

TPccDto::TPccDto() { TPccDto::Clear(); }

// The delegated constructor clears the fields first and the flag is set after it. SetValorDesconto
// reads the flag, so it has to be known before a discount is given. Clear keeps both flags.
TPccDto::TPccDto(bool cancelado) : TPccDto() { fCancelado = cancelado; }

void TPccDto::Clear() {
  Produto = 0;
  Quantidade = ValorBruto = Aliquota = Acrescimo = fValorDesconto = Currency();
  AliquotaCofinsPer = AliquotaCofinsVal = ValorCofins = AliquotaPisPer = AliquotaPisVal = ValorPis = Currency();
  UnidadeMedida.clear();
  Csta.clear();
  Cstb.clear();
  Csosn.clear();
  Cfop = TributacaoIcms = CstPis = CstCofins = NaturezaReceitaCofins = NaturezaReceitaPis = 0;
  TipoCalculoCofins = TipoCalculoPis = 0;
}

// Gross 100.00, discount 10.00 and surcharge 2.00 give 92.00; the same item cancelled gives 2.00.
Currency TPccDto::ValorTotal() const { return fCancelado ? Acrescimo : ValorBruto - fValorDesconto + Acrescimo; }

int CodigoTributacaoIcms(const QString& cst) {
  // The whole text is read as one number, so "060" is 60 and gives 1, "102" gives 1 and "020"
  // gives 0.
  const int n = UDocumentosFortes::CodigoInteiro(cst);
  if (n == 40) return 2;
  if (n == 41) return 3;
  if (n == 60 || n > 100) return 1;
  return 0;
}

QStringList TPccDto::GetRegistros() const {
  namespace doc = UDocumentosFortes;
  // Called only for its check: the result is dropped, and a code that is not a number raises
  // before any part of the line is built.
  doc::InteiroDaColuna(Csta + Cstb, QStringLiteral("CST do ICMS do produto %1").arg(Produto));
  const bool f = !fCancelado, normal = bEmpNormal;
  // The codes 7, 8 and 49 leave out the base and both rates of their own tax; COFINS and PIS are
  // decided separately.
  const bool cofins = !doc::UmDe(CstCofins, {7, 8, 49}), pis = !doc::UmDe(CstPis, {7, 8, 49});
  const QString codSitTribCsosn = normal ? QString() : QStringLiteral("0");
  const Currency base = ValorTotal();

  QString l = QStringLiteral("PCC");
  l += GetStrInteiro(Produto);                                                  // 1
  l += GetStrValor(Quantidade, 2);                                              // 2
  l += GetStrTexto(UnidadeMedida);                                              // 3
  l += GetStrValor(ValorBruto, 2);                                              // 4
  l += GetStrInteiro(Cfop);                                                     // 5
  l += GetStrInteiro(TributacaoIcms);                                           // 6
  l += GetStrValor(base, 2, f && TributacaoIcms == 0);                          // 7
  l += GetStrValor(Aliquota, 2, f && TributacaoIcms == 0);                      // 8
  l += GetStrValor(base, 2, f && cofins);                                       // 9
  l += GetStrValor(base, 2, f && pis);                                          // 10
  l += GetStrTexto(Csta, f && normal);                                          // 11
  l += GetStrTexto(Cstb, f && normal);                                          // 12
  l += GetStrZeros(CstPis, 2, f && normal);                                     // 13
  l += GetStrZeros(CstCofins, 2, f && normal);                                  // 14
  // The revenue nature goes out only for codes 2 to 9, each tax looking at its own code: COFINS 4
  // with PIS 1 fills field 15 and leaves 16 empty.
  l += GetStrInteiro(NaturezaReceitaCofins, f && normal && CstCofins >= 2 && CstCofins <= 9);  // 15
  l += GetStrInteiro(NaturezaReceitaPis, f && normal && CstPis >= 2 && CstPis <= 9);           // 16
  // The gross value appears again here only for a cancelled item, while fields 18 and 19 are
  // filled only for one in force.
  l += GetStrValor(ValorBruto, 2, fCancelado);                                  // 17
  l += GetStrValor(fValorDesconto, 2, f);                                       // 18
  l += GetStrValor(base, 2, f);                                                 // 19
  l += GetStrInteiro(TipoCalculoCofins);                                        // 20
  l += GetStrValor(AliquotaCofinsPer, 2, cofins);                               // 21
  l += GetStrValor(AliquotaCofinsVal, 2, cofins);                               // 22
  l += GetStrValor(ValorCofins, 2);                                             // 23
  l += GetStrInteiro(TipoCalculoPis);                                           // 24
  l += GetStrValor(AliquotaPisPer, 2, pis);                                     // 25
  l += GetStrValor(AliquotaPisVal, 2, pis);                                     // 26
  l += GetStrValor(ValorPis, 2, f);                                             // 27
  l += GetStrValor(Acrescimo, 2);                                               // 28
  l += GetStrTexto(codSitTribCsosn);                                            // 29
  l += GetStrTexto(normal ? QString() : Csosn);                                 // 30
  return {l};
}
