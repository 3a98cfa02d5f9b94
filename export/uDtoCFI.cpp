/*
 * Writes the CFI line of one group of totals, choosing by the company's regime and the ICMS code
 * which of its 17 fields are informed.
 */
#include "export/uDtoCFI.h"

TCfiDto::TCfiDto(bool ehSimples) {
  TCfiDto::Clear();
  EhSimples = ehSimples;
}

// EhSimples is left alone: it belongs to the company, not to the group, and survives a reuse of
// the object.
void TCfiDto::Clear() {
  CstPis = CstCofins = Cfop = Csta = Cstb = Codigosituacao = Csosn = 0;
  Valor = Basecalculo = Aliquota = IcmsDebitado = Isentas = Outras = Currency();
  Uf.clear();
  SubstituicaoIcms = SubstituicaoCofins = SubstituicaoPisPasep = CofinsMonofasico = PisMonofasico = false;
}

QStringList TCfiDto::GetRegistros() const {
  const bool simples = EhSimples, normal = !EhSimples;
  // Decided by Cstb under both regimes, so it must be set even for a Simples company, whose line
  // leaves field 13 uninformed.
  const bool icms = UDocumentosFortes::CstComBaseIcms(Cstb);
  QString l = QStringLiteral("CFI");
  l += GetStrValor(Valor, 2);                              // 1
  l += GetStrTexto(Uf);                                    // 2
  l += GetStrInteiro(Cfop);                                // 3
  l += GetStrValor(Basecalculo, 2, icms);                  // 4
  l += GetStrValor(Aliquota, 2, icms);                     // 5
  l += GetStrValor(IcmsDebitado, 2, icms);                 // 6
  l += GetStrValor(Isentas, 2);                            // 7
  l += GetStrValor(Outras, 2);                             // 8
  // Outside Simples these three flags are still written, as false, whereas fields 16 and 17 are
  // passed as not informed.
  l += GetStrLogico(SubstituicaoIcms && simples);          // 9
  l += GetStrLogico(SubstituicaoCofins && simples);        // 10
  l += GetStrLogico(SubstituicaoPisPasep && simples);      // 11
  l += GetStrInteiro(Csta, normal);                        // 12
  l += GetStrInteiro(Cstb, normal);                        // 13
  l += GetStrInteiro(Codigosituacao, simples);             // 14
  l += GetStrInteiro(Csosn, simples);                      // 15
  l += GetStrLogico(CofinsMonofasico, simples);            // 16
  l += GetStrLogico(PisMonofasico, simples);               // 17
  return {l};
}
