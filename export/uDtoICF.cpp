/*
 * Turns the totals gathered for one group into a single ICF line of 19 fields. The caller fills
 * the public fields and calls SetEhSimples before GetRegistros, because the regime decides which
 * fields carry a value. The field order is the same for both regimes.
 */
#include "export/uDtoICF.h"

TIcfDto::TIcfDto() { TIcfDto::Clear(); }

// The regime flag is not reset here, so a reused object keeps writing for the same kind of
// company.
void TIcfDto::Clear() {
  CstPis = CstCofins = Cfop = CodSitTribCsosn = MunicipioOrigem = 0;
  Valor = BaseCalculo = Aliquota = IcmsDebitado = Isentas = Outras = Currency();
  Uf.clear();
  CstA.clear();
  CstB.clear();
  Csosn.clear();
  UfOrigem.clear();
  SubstituicaoIcms = SubstituicaoCofins = SubstituicaoPisPasep = CofinsMonofasico = PisMonofasico = false;
}

QStringList TIcfDto::GetRegistros() const {
  // Exactly one of the two is true: fields 9 to 11 and 14 to 17 go with one regime, 12 and 13 with
  // the other.
  const bool simples = bEhSimples, normal = !bEhSimples;
  QString l = QStringLiteral("ICF");
  l += GetStrValor(Valor, 2);                                              // 1
  l += GetStrTexto(Uf);                                                    // 2
  l += GetStrInteiro(Cfop);                                                // 3
  // With Valor 0 and BaseCalculo 50.00 the base goes out as 0; with Valor 80.00 it goes out as
  // 50.00.
  l += GetStrValor(Valor == Currency() ? Currency() : BaseCalculo, 2);     // 4
  l += GetStrValor(Aliquota, 2);                                           // 5
  l += GetStrValor(IcmsDebitado, 2);                                       // 6
  l += GetStrValor(Isentas, 2);                                            // 7
  l += GetStrValor(Outras, 2);                                             // 8
  l += GetStrLogico(SubstituicaoIcms, simples);                            // 9
  l += GetStrLogico(SubstituicaoCofins, simples);                          // 10
  l += GetStrLogico(SubstituicaoPisPasep, simples);                        // 11
  l += GetStrTexto(CstA, normal);                                          // 12
  l += GetStrTexto(CstB, normal);                                          // 13
  l += GetStrInteiro(CodSitTribCsosn, simples);                            // 14
  l += GetStrTexto(Csosn, simples);                                        // 15
  l += GetStrLogico(CofinsMonofasico, simples);                            // 16
  l += GetStrLogico(PisMonofasico, simples);                               // 17
  l += GetStrTexto(UfOrigem, false);                                       // 18
  l += GetStrInteiro(MunicipioOrigem, false);                              // 19
  return {l};
}
