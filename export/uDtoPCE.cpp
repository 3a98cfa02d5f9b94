/*
 * Holds one CF-e item, derives its tax and net values, and writes it as a PCE line of 29 fields.
 * The regime given to the constructor decides whether the Simples or the normal-regime code fields
 * are filled. The derived values are not written in the line; they are there for callers that
 * total the items. Both the line and the tax methods fall back to the gross value when a COFINS or
 * PIS base is zero.
 */
#include "export/uDtoPCE.h"

#include "export/UDocumentosFortes.h"

TPceDto::TPceDto(bool ehSimples) {
  TPceDto::Clear();
  EhSimples = ehSimples;
}

// The regime flag is kept. The calculation types become Sem here, so whoever fills the item sets
// them afterwards.
void TPceDto::Clear() {
  Produto = 0;
  Quantidade = ValorBruto = Valordesconto = OutrasDespesas = Acrescimo = Currency();
  Unidademedida.clear();
  Cfop = Csosna = Csosnb = Csta = Cstb = CstCofins = CstPis = 0;
  Basecalculo = Aliquota = BasecalculoCofins = AliquotaCofinsPer = AliquotaCofinsVal = Currency();
  BasecalculoPis = AliquotaPisPer = AliquotaPisVal = Currency();
  TipocalculoCofins = TipocalculoPis = TTipoCalculoPce::Sem;
  NaturezareceitaCofins = NaturezareceitaPis = CodigoContabil = 0;
}

Currency TPceDto::GetValorIcms() const {
  // Code 0 with base 100.00 and rate 18 gives 18.00; code 60 gives zero even if a base and a rate
  // are filled in.
  if (!UDocumentosFortes::CstComBaseIcms(Cstb)) return Currency();
  return UDocumentosFortes::ValorPercentualABNT(Basecalculo, Aliquota);
}

Currency TPceDto::GetValorCofins() const {
  // Zero means that no base was informed: gross 50.00, base 0 and rate 7.6 give 3.80. GetRegistros
  // repeats this fallback for fields 16 and 23, so the two places must change together.
  return UDocumentosFortes::ValorPercentualABNT(BasecalculoCofins == Currency() ? ValorBruto : BasecalculoCofins,
                                                AliquotaCofinsPer);
}

Currency TPceDto::GetValorPis() const {
  return UDocumentosFortes::ValorPercentualABNT(BasecalculoPis == Currency() ? ValorBruto : BasecalculoPis,
                                                AliquotaPisPer);
}

// Gross 100.00, discount 10.00, surcharge 2.00 and other expenses 3.00 give 95.00.
Currency TPceDto::GetValorLiquido() const { return ValorBruto - Valordesconto + Acrescimo + OutrasDespesas; }

QStringList TPceDto::GetRegistros() const {
  namespace doc = UDocumentosFortes;
  const bool simples = EhSimples, normal = !EhSimples;
  // The same test as in GetValorIcms, so fields 13 and 14 are filled exactly for the codes that
  // can yield ICMS.
  const bool icms = doc::CstComBaseIcms(Cstb);
  const bool naturezas = normal && CstCofins >= 2 && CstCofins <= 9;  // the COFINS code decides both
  const Currency baseCofins = BasecalculoCofins == Currency() ? ValorBruto : BasecalculoCofins;
  const Currency basePis = BasecalculoPis == Currency() ? ValorBruto : BasecalculoPis;
  const QString vazio = GetStrTexto({}, false);

  QString l = QStringLiteral("PCE");
  l += GetStrInteiro(Produto);                                        // 1
  l += GetStrValor(Quantidade, 2);                                    // 2
  l += GetStrTexto(Unidademedida);                                    // 3
  l += GetStrInteiro(Cfop);                                           // 4
  l += GetStrValor(ValorBruto, 2);                                    // 5
  l += GetStrValor(Valordesconto, 2);                                 // 6
  l += GetStrValor(OutrasDespesas, 2);                                // 7
  l += GetStrValor(Acrescimo, 2);                                     // 8
  l += GetStrInteiro(Csosna, simples);                                // 9
  l += GetStrInteiro(Csosnb, simples);                                // 10
  l += GetStrInteiro(Csta, normal);                                   // 11
  l += GetStrTexto(doc::DoisDigitos(Cstb), normal);                   // 12
  l += GetStrValor(Basecalculo, 2, icms);                             // 13
  l += GetStrValor(Aliquota, 2, icms);                                // 14
  l += GetStrTexto(doc::DoisDigitos(CstCofins), normal);              // 15
  l += GetStrValor(baseCofins, 2, normal);                            // 16
  l += GetStrInteiro(int(TipocalculoCofins), normal);                 // 17
  // The rate and per-unit fields stay empty here and in 25 to 27, but their places must be kept or
  // every later field would shift.
  l += vazio.repeated(3);                                             // 18, 19, 20
  l += GetStrInteiro(NaturezareceitaCofins, naturezas);               // 21
  l += GetStrTexto(doc::DoisDigitos(CstPis), normal);                 // 22
  l += GetStrValor(basePis, 2, normal);                               // 23
  l += GetStrInteiro(int(TipocalculoPis), normal);                    // 24
  l += vazio.repeated(3);                                             // 25, 26, 27
  l += GetStrInteiro(NaturezareceitaPis, naturezas);                  // 28
  l += vazio;                                                         // 29
  return {l};
}
