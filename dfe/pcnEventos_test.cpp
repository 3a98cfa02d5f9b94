// Event codes and names, the family registry of code readers, and the
// reading of DF-e schema names.
#include "dfe/pcnConversao.h"

#include "voza/base/Exception.h"

#include <gtest/gtest.h>

namespace {

// Knows a single code, so a result of teEncerramento shows that this reader was the one called.
TpcnTpEvento LeitorTeste(bool& ok, const QString& s) {
  ok = s == QLatin1String("110112");
  return ok ? teEncerramento : teNaoMapeado;
}
// Accepts any text with a different member, so it would give itself away if it replaced the first
// reader.
TpcnTpEvento OutroLeitor(bool& ok, const QString&) {
  ok = true;
  return teCancSubst;
}

TEST(EventosDFe, CodigosENomes) {
  EXPECT_EQ(QStringLiteral("110110"), TpEventoToStr(teCCe));
  EXPECT_EQ(QStringLiteral("-99999"), TpEventoToStr(teNaoMapeado));
  EXPECT_EQ(QStringLiteral("000000"), TpEventoToStr(teCTeAutorizado));
  // Two members share one code, so the code alone cannot tell them apart.
  EXPECT_EQ(TpEventoToStr(teEncerramento), TpEventoToStr(teCancSubst));
  EXPECT_EQ(QStringLiteral("110115"), TpEventoToStr(teInclusaoDFe));
  EXPECT_EQ(QStringLiteral("CancelamentoPorSubstituicao"), TpEventoToNome(teCancSubst));
  EXPECT_EQ(QStringLiteral("AutorizadoRedespIntermed"), TpEventoToNome(teautorizadoRedespIntermed));
  EXPECT_EQ(QStringLiteral("ManifDestCiencia"), TpEventoToNome(teManifDestCiencia));
  // A member can have a code and still no name.
  EXPECT_EQ(QString(), TpEventoToNome(teInclusaoDFe));
}

TEST(EventosDFe, RegistroPorFamilia) {
  // The registry outlives a test, so it is emptied before and after use.
  LimparRegistroStrToTpEvento();
  RegistrarStrToTpEvento(&LeitorTeste, QStringLiteral("NFe"));
  RegistrarStrToTpEvento(&OutroLeitor, QStringLiteral("nfe"));  // the first stays
  bool ok = false;
  EXPECT_EQ(teEncerramento, StrToTpEvento(ok, QStringLiteral("110112"), QStringLiteral("nfe")));
  EXPECT_TRUE(ok);
  // Set to true because a reader that failed would clear it; keeping true shows none ran.
  ok = true;
  EXPECT_EQ(teNaoMapeado, StrToTpEvento(ok, QStringLiteral("110112"), QStringLiteral("CTe")));
  EXPECT_TRUE(ok);  // untouched without a reader
  LimparRegistroStrToTpEvento();
}

TEST(EventosDFe, NomesDeSchema) {
  // The "sch" prefix may be absent, and the text from "_" on is ignored.
  EXPECT_EQ(schprocNFe, StrToSchemaDFe(QStringLiteral("procNFe_v4.00.xsd")));
  EXPECT_EQ(schresEvento, StrToSchemaDFe(QStringLiteral("schresEvento")));
  EXPECT_EQ(schresNFe, StrToSchemaDFe(QStringLiteral("RESNFE_v1.01.xsd")));
  try {
    // The prefix is recognized only in lower case: "SCH" gets another "sch" in front and matches
    // no schema.
    StrToSchemaDFe(QStringLiteral("SCHresNFe"));
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(QStringLiteral("\"schSCHresNFe\" não é um valor TSchemaDFe válido.").toStdString(), e.Message().toStdString());
  }
}

}  // namespace
