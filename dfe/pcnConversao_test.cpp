/*
 * Checks the tables that turn enum members into the short codes of the documents and back. One
 * test walks kTabelas, whose entries wrap each pair of converters in functions over plain ints, so
 * a single loop can drive tables of different enum types. The other tests hold what that loop does
 * not express: readers tried alone, the BuscarValorPorTexto lookup, members that share a code, and
 * descriptions, groups and state codes. Readers report success through a bool passed by reference,
 * often set beforehand to the opposite of the expected result.
 */
#include "dfe/pcnConversao.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One code table as the format documents it: the code of each member in
// ordinal order ("-" for a member that writes no code), and the member a
// failed reading falls back to.
struct Tabela {
  // Labels failures and also selects the CSOSNIcms exception in the loop, so it has to stay equal
  // to the Base given to TABELA.
  const char* Nome;
  std::function<QString(int)> ParaTexto;
  std::function<int(bool&, const QString&)> DeTexto;
  // Split at the commas, so an empty piece is a member that writes the empty text: "0,1,2," gives
  // four members, the last one empty.
  QString Codigos;
  // Held per table because the fallback need not be ordinal 0: CRT names crtRegimeNormal, which is
  // also what "3" at ordinal 2 reads as.
  int Recurso;
};

// Base is pasted into both function names (BaseToStr, StrToBase) and becomes Nome. Enum is given
// apart because the type names do not follow from Base by one rule: TpcnCRT, TpcteProp, TUnidMed.
#define TABELA(Enum, Base, Codigos, Recurso)                                                              \
  Tabela {                                                                                                \
    #Base, [](int v) { return Base##ToStr(static_cast<Enum>(v)); },                                       \
        [](bool& ok, const QString& s) { return int(StrTo##Base(ok, s)); }, QStringLiteral(Codigos), Recurso \
  }

// The position of a code is the numeric value of its member, so codes follow the enum and not
// their own order: in CstIpi ordinal 1 is "49" and ordinal 4 is "01". A member inserted into an
// enum shifts the codes after it here too.
const Tabela kTabelas[] = {
    TABELA(TpcnIndicadorPagamento, IndicadorPagamento, "0,1,2,", ipVista),
    TABELA(TpcnTipoImpressao, TipoImpressao, "0,1,2,3,4,5", tiSemGeracao),
    TABELA(TpcnTipoEmissao, TipoEmissao, "1,2,3,4,5,6,7,8,9", teNormal),
    TABELA(TpcnTipoAmbiente, TipoAmbiente, "1,2", taProducao),
    TABELA(TpcnProcessoEmissao, ProcessoEmissao, "0,1,2,3", peAplicativoContribuinte),
    TABELA(TpcnOrigemMercadoria, OrigemMercadoria, "0,1,2,3,4,5,6,7,8", oeNacional),
    TABELA(TpcnDeterminacaoBaseIcms, DeterminacaoBaseIcms, "0,1,2,3,", dbiMargemValorAgregado),
    TABELA(TpcnDeterminacaoBaseIcmsST, DeterminacaoBaseIcmsST, "0,1,2,3,4,5,6", dbisPrecoTabelado),
    TABELA(TpcnMotivoDesoneracaoICMS, MotivoDesoneracaoICMS, "1,2,3,4,5,6,7,8,9,10,11,12,16,90", mdiTaxi),
    TABELA(TpcnCstIpi, CstIpi, "00,49,50,99,01,02,03,04,05,51,52,53,54,55", ipi00),
    TABELA(TpcnIndicadorProcesso, IndicadorProcesso, "0,1,2,3,9", ipSEFAZ),
    TABELA(TpcnCRT, CRT, "1,2,3", crtRegimeNormal),
    TABELA(TpcnIndicadorTotal, IndicadorTotal, "1,0", itNaoSomaTotalNFe),
    TABELA(TpcnECFModRef, ECFModRef, ",2B,2C,2D", ECFModRefVazio),
    TABELA(TpcnISSQNcSitTrib, ISSQNcSitTrib, ",N,R,S,I", ISSQNcSitTribVazio),
    TABELA(TpcteTipoRodado, TipoRodado, "00,01,02,03,04,05,06", trNaoAplicavel),
    TABELA(TpcteTipoCarroceria, TipoCarroceria, "00,01,02,03,04,05", tcNaoAplicavel),
    TABELA(TpcnDestinoOperacao, DestinoOperacao, "1,2,3", doInterna),
    TABELA(TpcnConsumidorFinal, ConsumidorFinal, "0,1", cfNao),
    TABELA(TpcnPresencaComprador, PresencaComprador, "0,1,2,3,4,5,9", pcNao),
    TABELA(TpcnFormaPagamento, FormaPagamento, "01,02,03,04,05,10,11,12,13,14,15,90,99", fpDinheiro),
    TABELA(TpcnBandeiraCartao, BandeiraCartao, "01,02,03,04,05,06,07,08,09,99", bcVisa),
    TABELA(TpcnRegTrib, RegTrib, "1,3", RTRegimeNormal),
    TABELA(TpcnRegTribISSQN, RegTribISSQN, "1,2,3,4,5,6,0", RTISSNenhum),
    TABELA(TpcnindRatISSQN, IndRatISSQN, "S,N", irSim),
    TABELA(TpcnindRegra, IndRegra, "A,T", irArredondamento),
    TABELA(TpcnCodigoMP, CodigoMP, "01,02,03,04,05,10,11,12,13,99", mpDinheiro),
    TABELA(TpcnUnidTransp, UnidTransp, "1,2,3,4,5,6,7", utRodoTracao),
    TABELA(TpcnUnidCarga, UnidCarga, "1,2,3,4", ucContainer),
    TABELA(TpcnindIEDest, IndIEDest, "1,2,9", inContribuinte),
    TABELA(TpcnTipoViaTransp, TipoViaTransp, "1,2,3,4,5,6,7,8,9,10,11,12", tvMaritima),
    TABELA(TpcnTipoIntermedio, TipoIntermedio, "1,2,3", tiContaPropria),
    TABELA(TpcnindISS, IndISS, "1,2,3,4,5,6,7", iiExigivel),
    TABELA(TpcnindIncentivo, IndIncentivo, "1,2", iiSim),
    TABELA(TpcnTipoAutor, TipoAutor, "1,2,3,5,6,9", taEmpresaEmitente),
    TABELA(TpcnIndOperacao, IndOperacao, "1,2,3", ioConsultaCSC),
    TABELA(TpcteProp, Prop, "0,1,2", tpTACAgregado),
    TABELA(TUnidMed, UnidMed, "00,01,02,03,04,05", uM3),
    TABELA(TTipoNavegacao, TipoNavegacao, "0,1", tnInterior),
    TABELA(TtpIntegra, TpIntegra, ",1,2", tiNaoInformado),
    TABELA(TIndicador, Indicador, "1,0", tiSim),
    TABELA(TpcnTipoNFe, TipoNFe, "0,1", tnEntrada),
    TABELA(TpcnCstPis, CstPis,
           "01,02,03,04,05,06,07,08,09,49,50,51,52,53,54,55,56,60,61,62,63,64,65,66,67,70,71,72,73,74,75,98,99",
           pis01),
    TABELA(TpcnCstCofins, CstCofins,
           "01,02,03,04,05,06,07,08,09,49,50,51,52,53,54,55,56,60,61,62,63,64,65,66,67,70,71,72,73,74,75,98,99",
           cof01),
    TABELA(TpcnCSOSNIcms, CSOSNIcms, "0,101,102,103,201,202,203,300,400,500,900", csosnVazio),
};

#undef TABELA

// Every table, both ways: each member writes its code and reads back from
// it; codes are compared without regard to case; an unknown code falls back
// to the table's first member with ok false; a member outside the table
// writes the empty text.
TEST(CodeTables, EveryTableConvertsBothWays) {
  for (const Tabela& t : kTabelas) {
    SCOPED_TRACE(t.Nome);
    // The default split keeps empty pieces; skipping them would shift the ordinals of tables such
    // as ",1,2", where "1" is member 1.
    const QStringList codigos = t.Codigos.split(QLatin1Char(','));
    for (int ordinal = 0; ordinal < codigos.size(); ++ordinal) {
      const QString& codigo = codigos[ordinal];
      EXPECT_EQ(t.ParaTexto(ordinal), codigo) << "member " << ordinal;
      // This member writes "0" but "0" does not read back as a known code, so only the writing is
      // checked here; SharedCodesAndSplitTables checks the reading.
      if (codigo == QLatin1String("0") && QLatin1String(t.Nome) == QLatin1String("CSOSNIcms")) continue;
      bool ok = false;
      // Lower case makes the letter codes test the case rule ("2B" is read as "2b"); digits are
      // unchanged by it.
      EXPECT_EQ(t.DeTexto(ok, codigo.toLower()), ordinal) << "code " << codigo.toStdString();
      EXPECT_TRUE(ok) << codigo.toStdString();
    }
    bool ok = true;
    // "X7" is in none of the lists above, and ok starts true so that the reader has to clear it.
    EXPECT_EQ(t.DeTexto(ok, QStringLiteral("X7")), t.Recurso);
    EXPECT_FALSE(ok);
    // Five past the count is beyond the last ordinal: a table of three codes has ordinals 0 to 2
    // and is asked for 8.
    EXPECT_EQ(t.ParaTexto(int(codigos.size()) + 5), QString());
  }
}

TEST(CodeTables, ReadOnlyTables) {
  struct Caso {
    std::function<int(bool&, const QString&)> Ler;
    const char* Codigo;
    int Esperado;
    bool Ok;
  };
  // The failing rows return a real member, so only ok tells a fallback from a match. "6" fails
  // where "06" is the code: no zero is added or dropped.
  const Caso casos[] = {
      {[](bool& ok, const QString& s) { return int(StrToSituacaoDFe(ok, s)); }, "3", snCancelado, true},
      {[](bool& ok, const QString& s) { return int(StrToSituacaoDFe(ok, s)); }, "5", snAutorizado, false},
      {[](bool& ok, const QString& s) { return int(StrToModal(ok, s)); }, "06", mdMultimodal, true},
      {[](bool& ok, const QString& s) { return int(StrToModal(ok, s)); }, "6", mdRodoviario, false},
  };
  for (const Caso& c : casos) {
    // Starting from the opposite value, the check on ok passes only if the reader assigns it, on
    // success as well as on failure.
    bool ok = !c.Ok;
    EXPECT_EQ(c.Ler(ok, QString::fromLatin1(c.Codigo)), c.Esperado) << c.Codigo;
    EXPECT_EQ(ok, c.Ok) << c.Codigo;
  }
}

// A code is found without regard to case as Unicode folds it, the last
// matching entry winning; ASCII codes and the letters that fold into ASCII.
TEST(CodeTables, CodesFoundWithoutRegardToCase) {
  struct Caso {
    const char16_t* Texto;
    // Only a view of its texts: the array behind it lives as long as casos, which is why the loop
    // below takes each case by reference.
    std::initializer_list<const char16_t*> Textos;
    int Esperado;  // the value of the entry found; the first one when none
    bool Ok;
  };
  // "ab" matches neither "abc" nor "a", so a match needs the whole text. In the row with "1"
  // twice, entries 1 and 3 both match and 3 is expected.
  const Caso casos[] = {
      {u"AbC", {u"x", u"abc"}, 2, true},
      {u"ab", {u"abc", u"a"}, 1, false},
      {u"k", {u"x", u"\u212A"}, 2, true},      // the Kelvin sign folds to k
      {u"S", {u"x", u"\u017F"}, 2, true},      // so does the long s to s
      {u"\u00C7A", {u"x", u"\u00E7a"}, 2, true},
      {u"1", {u"1", u"01", u"1"}, 3, true},
      {u"", {u"x", u""}, 2, true},
  };
  for (const Caso& c : casos) {
    QStringList textos;
    QList<int> valores;
    for (const char16_t* t : c.Textos) {
      textos.append(QString::fromUtf16(t));
      // Values are positions counted from 1, taken before the append: three texts get 1, 2 and 3.
      // Most rows begin with "x", so a result of 2 cannot be the first-entry fallback.
      valores.append(int(valores.size()) + 1);
    }
    bool ok = !c.Ok;
    EXPECT_EQ(BuscarValorPorTexto(ok, QString::fromUtf16(c.Texto), textos, valores), c.Esperado)
        << QString::fromUtf16(c.Texto).toStdString();
    EXPECT_EQ(ok, c.Ok) << QString::fromUtf16(c.Texto).toStdString();
  }
}

// Tables where a member has two codes, or whose reading and writing tables differ.
TEST(CodeTables, SharedCodesAndSplitTables) {
  bool ok = false;
  // Reading accepts more than writing produces: no CRT member writes the empty text, yet it reads
  // as crtRegimeNormal with ok true.
  EXPECT_EQ(StrToCRT(ok, QString()), crtRegimeNormal);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToCRT(ok, QStringLiteral("3")), crtRegimeNormal);
  EXPECT_TRUE(ok);
  // "0" is likewise read but never written, as RegTrib writes only "1" and "3".
  EXPECT_EQ(StrToRegTrib(ok, QStringLiteral("0")), RTRegimeNormal);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToIndicadorPagamento(ok, QString()), ipNenhum);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToTipoAmbiente(ok, QString()), taProducao);  // the empty text is a code only where listed
  EXPECT_FALSE(ok);
  EXPECT_EQ(StrToTipoEmissao(ok, QStringLiteral("01")), teNormal);  // "1" and "01" are different codes
  EXPECT_FALSE(ok);

  // The reverse of the round trip: csosnVazio writes "0", which is refused on reading, while the
  // empty text is accepted for it. The value is the same both times, so ok is what differs.
  EXPECT_EQ(StrToCSOSNIcms(ok, QStringLiteral("0")), csosnVazio);
  EXPECT_FALSE(ok);
  EXPECT_EQ(StrToCSOSNIcms(ok, QString()), csosnVazio);
  EXPECT_TRUE(ok);

  struct Cst {
    TpcnCSTIcms Membro;
    const char* Escrita;
    // Null when the member has no code to read back. It differs from Escrita where members write
    // the same code: cst10-like "10" needs "10part" to reach cstPart10.
    const char* Leitura;
  };
  const Cst csts[] = {
      {cst00, "00", "00"},          {cst45, "45", "45"},         {cst90, "90", "90"},
      {cstICMSOutraUF, "90", "91"}, {cstICMSSN, "SN", "sn"},     {cstPart10, "10", "10part"},
      {cstPart90, "90", "90PART"},  {cstRep41, "41", "41rep"},   {cstRep60, "60", "60rep"},
      {cstVazio, "", nullptr},
  };
  for (const Cst& c : csts) {
    EXPECT_EQ(CSTIcmsToStr(c.Membro), QString::fromLatin1(c.Escrita)) << c.Escrita;
    // cstVazio writes the empty text, but reading that gives cst00 with ok false, as checked after
    // the loop.
    if (!c.Leitura) continue;
    EXPECT_EQ(StrToCSTIcms(ok, QString::fromLatin1(c.Leitura)), c.Membro) << c.Leitura;
    EXPECT_TRUE(ok);
  }
  EXPECT_EQ(StrToCSTIcms(ok, QString()), cst00);
  EXPECT_FALSE(ok);
}

TEST(CodeTables, DescriptionsGroupsAndUfs) {
  EXPECT_EQ(FormaPagamentoToDescricao(fpCartaoCredito), QStringLiteral("Cartão de Crédito"));
  EXPECT_EQ(FormaPagamentoToDescricao(fpOutro), QStringLiteral("Outro"));
  EXPECT_EQ(CodigoMPToDescricao(mpOutros), QStringLiteral("Outros"));
  EXPECT_EQ(BandeiraCartaoToDescricao(bcDinersClub), QStringLiteral("Diners Club"));
  EXPECT_EQ(IndicadorProcessoToDescricao(ipSecexRFB), QStringLiteral("SECEX / RFB"));
  // 40 is a member number and not a payment code; the table has 13 members, 0 to 12, so there is
  // no description to give.
  EXPECT_EQ(FormaPagamentoToDescricao(static_cast<TpcnFormaPagamento>(40)), QString());

  EXPECT_EQ(CSTIcmsToIdCampo(cst41), QStringLiteral("06"));
  EXPECT_EQ(CSTIcmsToIdCampo(cstRep60), QStringLiteral("10b"));
  // Members without a field id give the empty text, not an error, so a caller has to be ready for
  // it.
  EXPECT_EQ(CSTIcmsToIdCampo(cst45), QString());
  EXPECT_EQ(CSTIcmsToIdCampo(cstICMSSN), QString());
  // Several codes can share a group: csosn400 is written in the group named "102", so the group
  // name cannot be taken from the code itself.
  EXPECT_EQ(CSOSNIcmsToGrupo(csosn400), QStringLiteral("102"));
  EXPECT_EQ(CSOSNIcmsToIdCampo(csosn203), QStringLiteral("10f"));
  EXPECT_EQ(CSOSNIcmsToGrupo(csosnVazio), QString());

  // The argument is the state's own numeric code, not an ordinal; a number that is no state, such
  // as 90 below, gives the empty text.
  EXPECT_EQ(CodigoUFToSigla(35), QStringLiteral("SP"));
  EXPECT_EQ(CodigoUFToSigla(11), QStringLiteral("RO"));
  EXPECT_EQ(CodigoUFToSigla(90), QString());
}

}  // namespace
