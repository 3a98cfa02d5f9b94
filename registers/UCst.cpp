/*
 * Supplies the tax code lists as texts of the form "[code] description". The tables are constant
 * UTF-8 arrays that Lista copies into a new QStringList on each call. The ICMS and PIS/COFINS
 * lists depend on the company's tax regime, given as an argument or taken from Empresa, while the
 * IPI, contribution and credit lists are the same for everyone. Codes have gaps, so a position in
 * a list is not a code; the code has to be read from between the brackets.
 */
#include "registers/UCst.h"

#include "core/UConstantes.h"

namespace {

// Offered to companies in the normal regime. These are three-digit codes with a leading 0, the
// same shape as the cstICMS values in the tax tables.
const char* const kIcmsNormal[] = {
    "[000] Tributada integralmente",
    "[010] Tributada e com cobrança do ICMS por substituição tributária",
    "[020] Com redução de base de cálculo",
    "[030] Isenta ou não tributada e com cobrança do ICMS por substituição tributária",
    "[040] Isenta",
    "[041] Não tributa",
    "[050] Suspensão",
    "[060] Cobrado anteriormente por substituição tributária",
    "[070] Com redução de base de cálculo e cobrança do ICMS por substituição tributária",
    "[090] Outros",
};
// The counterpart for companies outside the normal regime. 201, 202 and 203 repeat 101, 102 and
// 103 with tax substitution added. Both ICMS tables have ten entries, so a saved position would
// silently change meaning with the regime: position 1 is 010 in one and 102 in the other.
const char* const kIcmsSimples[] = {
    "[101] Tributada pelo Simples Nacional com permissão de crédito",
    "[102] Tributada pelo Simples Nacional sem permissão de crédito",
    "[103] Isenção do Simples Nacional para faixa de receita bruta",
    "[201] Tributada pelo Simples Nacional com permissão de crédito e com cobrança do ICMS por Substituição Tributária",
    "[202] Tributada pelo Simples Nacional sem permissão de crédito e com cobrança do ICMS por Substituição Tributária",
    "[203] Isenção do Simples Nacional para faixa de receita bruta e com cobrança do ICMS por Substituição Tributária",
    "[300] Imune",
    "[400] Não tributada pelo Simples Nacional",
    "[500] ICMS cobrado anteriormente por substituição tributária (substituido) ou por antecipação",
    "[900] Outros",
};
// The codes 50 to 56 give a right to credit and 60 to 66 are the presumed credits for the same
// kinds of revenue, so 53 pairs with 63. 70 to 75 carry no credit. The text of 51 has a longer
// dash than its neighbours, which matters to anything that compares whole texts.
const char* const kPisCofinsEntrada[] = {
    "[50] Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Tributada no Mercado Interno",
    "[51] Operação com Direito a Crédito – Vinculada Exclusivamente a Receita Não Tributada no Mercado Interno",
    "[52] Operação com Direito a Crédito - Vinculada Exclusivamente a Receita de Exportação",
    "[53] Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno",
    "[54] Operação com Direito a Crédito - Vinculada a Receitas Tributadas no Mercado Interno e de Exportação",
    "[55] Operação com Direito a Crédito - Vinculada a Receitas Não-Tributadas no Mercado Interno e de Exportação",
    "[56] Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno, e de Exportação",
    "[60] Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Tributada no Mercado Interno",
    "[61] Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Não-Tributada no Mercado Interno",
    "[62] Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita de Exportação",
    "[63] Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno",
    "[64] Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas no Mercado Interno e de Exportação",
    "[65] Crédito Presumido - Operação de Aquisição Vinculada a Receitas Não-Tributadas no Mercado Interno e de Exportação",
    "[66] Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno, e de Exportação",
    "[67] Crédito Presumido - Outras Operações",
    "[70] Operação de Aquisição sem Direito a Crédito",
    "[71] Operação de Aquisição com Isenção",
    "[72] Operação de Aquisição com Suspensão",
    "[73] Operação de Aquisição a Alíquota Zero",
    "[74] Operação de Aquisição sem Incidência da Contribuição",
    "[75] Operação de Aquisição por Substituição Tributária",
    "[98] Outras Operações de Entrada",
};
// The codes are not consecutive: position 2 holds 04, not 03.
const char* const kPisCofinsSaida[] = {
    "[01] Operação Tributável (base de cálculo = valor da operação alíquota normal (cumulativo/não cumulativo))",
    "[02] Operação Tributável (base de cálculo = valor da operação (alíquota diferenciada))",
    "[04] Operação Tributável (tributação monofásica (alíquota zero))",
    "[06] Operação Tributável (alíquota zero)",
    "[07] Operação Isenta da Contribuição",
    "[08] Operação Sem Incidência da Contribuição",
    "[09] Operação com Suspensão da Contribuição",
    "[49] Outras Operações de Saída",
};
// Each entry code has its exit counterpart 50 higher in the next table: 03 pairs with 53 and 49
// with 99.
const char* const kIpiEntrada[] = {
    "[00] Entrada com recuperação de crédito",
    "[01] Entrada tributada com alíquota zero",
    "[03] Entrada não-tributada",
    "[04] Entrada imune",
    "[05] Entrada com suspensão",
    "[49] Outras entradas",
};
const char* const kIpiSaida[] = {
    "[50] Saída tributada",
    "[51] Saída tributada com alíquota zero",
    "[52] Saída isenta",
    "[53] Saída não-tributada",
    "[54] Saída imune",
    "[55] Saída com suspensão",
    "[99] Outras saídas",
};
// 01 to 04 are the non-cumulative contributions and 51 to 54 the cumulative ones in the same
// order. Position 4 already holds 31, so codes cannot be worked out from positions.
const char* const kContribuicao[] = {
    "[01] Contribuição não-cumulativa apurada a alíquota básica",
    "[02] Contribuição não-cumulativa apurada a alíquotas diferenciadas",
    "[03] Contribuição não-cumulativa apurada a alíquota por unidade de medida de produto",
    "[04] Contribuição não-cumulativa apurada a alíquota básica – Atividade Imobiliária",
    "[31] Contribuição apurada por substituição tributária",
    "[32] Contribuição apurada por substituição tributária – Vendas à Zona Franca de Manaus",
    "[51] Contribuição cumulativa apurada a alíquota básica",
    "[52] Contribuição cumulativa apurada a alíquotas diferenciadas",
    "[53] Contribuição cumulativa apurada a alíquota por unidade de medida de produto",
    "[54] Contribuição cumulativa apurada a alíquota básica – Atividade Imobiliária",
    "[70] Contribuição apurada da Atividade Imobiliária - RET",
    "[71] Contribuição apurada de SCP – Incidência Não Cumulativa",
    "[72] Contribuição apurada de SCP – Incidência Cumulativa",
    "[99] Contribuição para o PIS/Pasep – Folha de Salários",
};
// The first digit tells the revenue the credit is tied to: 1 taxed domestic, 2 untaxed domestic, 3
// export. The last two digits tell the origin of the credit, so 108, 208 and 308 are all imports.
// 109 has no counterpart in the other two groups.
const char* const kCredito[] = {
    "[101] Crédito vinculado à receita tributada no mercado interno – Alíquota Básica",
    "[102] Crédito vinculado à receita tributada no mercado interno – Alíquotas Diferenciadas",
    "[103] Crédito vinculado à receita tributada no mercado interno – Alíquota por Unidade de Produto",
    "[104] Crédito vinculado à receita tributada no mercado interno – Estoque de Abertura",
    "[105] Crédito vinculado à receita tributada no mercado interno – Aquisição Embalagens para revenda",
    "[106] Crédito vinculado à receita tributada no mercado interno – Presumido da Agroindústria",
    "[108] Crédito vinculado à receita tributada no mercado interno – Importação",
    "[109] Crédito vinculado à receita tributada no mercado interno – Atividade Imobiliária",
    "[199] Crédito vinculado à receita tributada no mercado interno – Outros",
    "[201] Crédito vinculado à receita não tributada no mercado interno – Alíquota Básica",
    "[202] Crédito vinculado à receita não tributada no mercado interno – Alíquotas Diferenciadas",
    "[203] Crédito vinculado à receita não tributada no mercado interno – Alíquota por Unidade de Produto",
    "[204] Crédito vinculado à receita não tributada no mercado interno – Estoque de Abertura",
    "[205] Crédito vinculado à receita não tributada no mercado interno – Aquisição Embalagens para revenda",
    "[206] Crédito vinculado à receita não tributada no mercado interno – Presumido da Agroindústria",
    "[208] Crédito vinculado à receita não tributada no mercado interno – Importação",
    "[299] Crédito vinculado à receita não tributada no mercado interno – Outros",
    "[301] Crédito vinculado à receita de exportação – Alíquota Básica",
    "[302] Crédito vinculado à receita de exportação – Alíquotas Diferenciadas",
    "[303] Crédito vinculado à receita de exportação – Alíquota por Unidade de Produto",
    "[304] Crédito vinculado à receita de exportação – Estoque de Abertura",
    "[305] Crédito vinculado à receita de exportação – Aquisição Embalagens para revenda",
    "[306] Crédito vinculado à receita de exportação – Presumido da Agroindústria",
    "[308] Crédito vinculado à receita de exportação – Importação",
    "[399] Crédito vinculado à receita de exportação – Outros",
};

// Kept out of the PIS/COFINS tables because it is added just for companies outside the normal
// regime.
constexpr const char* kOutras = "[99] Outras Operações";
// The CRT value of the normal regime. The code compares with nothing else, so any other value, 0
// included, is handled as Simples Nacional.
constexpr int kRegimeNormal = 3;

// Taking the array by reference lets N follow from the table, so a new entry needs no count to be
// updated.
template <std::size_t N>
QStringList Lista(const char* const (&itens)[N]) {
  QStringList l;
  // One place more than the table, for the entry the PIS/COFINS lists may append: 22 entries
  // reserve 23.
  l.reserve(int(N) + 1);
  // The literals hold accented letters in UTF-8, so they are converted explicitly.
  for (const char* i : itens) l << QString::fromUtf8(i);
  return l;
}

}  // namespace

// The two lists replace each other and have no code in common, so a code saved under one regime is
// not found in the other's list.
QStringList TCst::Icms(int crt) { return crt == kRegimeNormal ? Lista(kIcmsNormal) : Lista(kIcmsSimples); }

// For crt 3 the list has 22 entries and ends with 98; for crt 1 it has 23 and ends with 99. The
// extra entry goes last, so earlier positions are the same in both regimes.
QStringList TCst::PisCofinsEntrada(int crt) {
  QStringList l = Lista(kPisCofinsEntrada);
  if (crt != kRegimeNormal) l << QString::fromUtf8(kOutras);
  return l;
}

// Same rule as for entries: eight codes ending with 49 in the normal regime, nine ending with 99
// otherwise.
QStringList TCst::PisCofinsSaida(int crt) {
  QStringList l = Lista(kPisCofinsSaida);
  if (crt != kRegimeNormal) l << QString::fromUtf8(kOutras);
  return l;
}

// The forms without an argument read the regime from the global Empresa at the moment of the call.
// A list fetched earlier does not follow a later change of company or regime, so it has to be
// fetched again.
QStringList TCst::Icms() { return Icms(Empresa.CRT); }
QStringList TCst::PisCofinsEntrada() { return PisCofinsEntrada(Empresa.CRT); }
QStringList TCst::PisCofinsSaida() { return PisCofinsSaida(Empresa.CRT); }
// From here on the lists ignore the regime, so there is no variant that takes a crt.
QStringList TCst::IpiEntrada() { return Lista(kIpiEntrada); }
QStringList TCst::IpiSaida() { return Lista(kIpiSaida); }
QStringList TCst::CodigoContribuicao() { return Lista(kContribuicao); }
QStringList TCst::CodigoCredito() { return Lista(kCredito); }
