/*
 * Checks the code tables against their enumerations and the unit lookups against known rows. One
 * template walks the ordinals of an enumeration through Codigo and back through EnumDoCodigo; the
 * other tests pin single codes, captions and units, including texts that must find nothing.
 */
#include "core/UConstantes.h"

#include <gtest/gtest.h>

namespace {

// Every member's code reads back as the same member: catches a table out of
// order with its enumeration, a missing entry or two members sharing a code.
template <class E>
void ExpectRoundTrip(int count) {
  // Stops the helper on a size mismatch, before Codigo could throw on an ordinal past the table's
  // end.
  ASSERT_EQ(int(TabelaCodigos<E>::Codigos.size()), count);
  for (int i = 0; i < count; ++i) {
    const E membro = static_cast<E>(i);
    // EnumDoCodigo returns the first match, so with a repeated code the later member comes back as
    // the earlier one and fails here.
    EXPECT_EQ(EnumDoCodigo<E>(Codigo(membro)), membro) << "ordinal " << i;
  }
}

TEST(UConstantes, CodesReadBackAsTheirMembers) {
  // The counts are written by hand, as the language gives no member count; a new member needs its
  // code in the table and its count raised here.
  ExpectRoundTrip<TModoMov>(3);
  ExpectRoundTrip<TStatusConta>(3);
  ExpectRoundTrip<TStatusVenda>(11);
  ExpectRoundTrip<TTIpoManufatura>(4);
  ExpectRoundTrip<TTipoConta>(2);
  ExpectRoundTrip<TTipoEntrega>(4);
  ExpectRoundTrip<TTipoGrupo>(7);
  ExpectRoundTrip<TTipoNota>(15);
  ExpectRoundTrip<TTipoOrigem>(7);
}

TEST(UConstantes, CodesThatDifferFromTheMemberNames) {
  EXPECT_EQ(Codigo(TTipoNota::tnNFVC), "NVC");
  EXPECT_EQ(Codigo(TTipoNota::tnTrans), "TRA");
  EXPECT_EQ(Codigo(TTipoNota::tnProducao), "PRO");
  EXPECT_EQ(Codigo(TTipoNota::tnNFCe), "NFCe");
  EXPECT_EQ(Codigo(TStatusVenda::svAfericao), "1");
  EXPECT_EQ(Codigo(TTipoOrigem::toOrdemServico), "OS");
  EXPECT_EQ(Codigo(TModoMov::mmSem), "-");
  // Codes are compared as stored, letter case included.
  EXPECT_FALSE(EnumDoCodigo<TTipoNota>(u"NFE").has_value());
  EXPECT_FALSE(EnumDoCodigo<TTipoConta>(u"X").has_value());
}

TEST(UConstantes, SaleStateAllHasEmptyCodeAndCaption) {
  EXPECT_EQ(Codigo(TStatusVenda::svTodos), "");
  EXPECT_EQ(DescricaoStatusVenda(TStatusVenda::svTodos), "");
  // The empty text is a real code here, so it yields svTodos and not an absent value.
  EXPECT_EQ(EnumDoCodigo<TStatusVenda>(u""), TStatusVenda::svTodos);
  EXPECT_EQ(DescricaoStatusVenda(TStatusVenda::svAfericao), "Aferição");
  EXPECT_EQ(DescricaoStatusVenda(TStatusVenda::svEmitidoNF), "Emitido NF");
}

TEST(UConstantes, UnitsOfMeasure) {
  EXPECT_EQ(DescricaoUnidadeMedida(u"K"), "QUILATE");
  EXPECT_EQ(DescricaoUnidadeMedida(u"KG"), "QUILOGRAMA");
  EXPECT_EQ(DescricaoUnidadeMedida(u"G"), "GRAMAS");
  EXPECT_EQ(DescricaoUnidadeMedida(u"M3"), "METRO CÚBICO");
  EXPECT_EQ(DescricaoUnidadeMedida(u"VD"), "VIDRO");
  EXPECT_EQ(DescricaoUnidadeMedida(u"XX"), "");
}

TEST(UConstantes, CommercialUnitRowsAreFoundInUpperCase) {
  const TUnidadeComercial* kg = UnidadeComercial(u" kg ");
  // An assertion, because the lines below dereference the pointer.
  ASSERT_NE(kg, nullptr);
  EXPECT_EQ(kg->Codigo, u"KG");
  EXPECT_EQ(kg->Tipo, 6);
  EXPECT_EQ(kg->CodigoContabil, 14);
  // VD is the last row, which shows that the search reaches the table's end.
  ASSERT_NE(UnidadeComercial(u"VD"), nullptr);
  EXPECT_EQ(UnidadeComercial(u"VD")->CodigoContabil, 30);
  EXPECT_EQ(UnidadeComercial(u"XYZ"), nullptr);
  EXPECT_EQ(UnidadeComercial(u""), nullptr);
  // KG is the 24th row, so this fails if a row is inserted or removed above it.
  EXPECT_EQ(UnidadesMedida[23], u"KG");
}

}  // namespace
