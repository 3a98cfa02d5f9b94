// The NF-e code tables: every converter both ways, the look-up rules (case
// ignored, last match, unmatched and empty codes), the version numbers, the
// DANFE texts and the event codes through the shared registry.
#include "dfe/nfe/pcnConversaoNFe.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One converter pair: every member writes its code and reads back from it.
struct TTabela {
  // Shown by SCOPED_TRACE, so a failure inside the shared loop names its table.
  const char* Nome;
  // Takes the member as int, so pairs for different enumerations can sit in one array and be
  // walked by ordinal.
  std::function<QString(int)> ParaTexto;
  std::function<int(bool&, const QString&)> ParaMembro;
  QStringList Codigos;  // in member order
};

// Wraps one writer and one reader. E is deduced from both pointers, so joining the writer of one
// enumeration to the reader of another doesn't compile.
template <class E>
TTabela Par(const char* nome, QString (*paraTexto)(E), E (*paraMembro)(bool&, const QString&), QStringList codigos) {
  return {nome, [paraTexto](int v) { return paraTexto(E(v)); },
          [paraMembro](bool& ok, const QString& s) { return int(paraMembro(ok, s)); }, std::move(codigos)};
}

// Walks each table by ordinal: entry i of Codigos must be what member i writes, and must read back
// with ok true. A member added to an enumeration needs its code at the same position here.
TEST(ConversaoNFe, TabelasNosDoisSentidos) {
  const TTabela tabelas[] = {
      Par("finNFe", FinNFeToStr, StrToFinNFe, {"1", "2", "3", "4"}),
      Par("mod", ModeloDFToStr, StrToModeloDF, {"55", "65"}),
      Par("tpOp", tpOPToStr, StrTotpOP, {"1", "2", "3", "0"}),
      Par("condVeic", condVeicToStr, StrTocondVeic, {"1", "2", "3"}),
      Par("tpArma", tpArmaToStr, StrTotpArma, {"0", "1"}),
      Par("indEscala", IndEscalaToStr, StrToIndEscala, {"S", "N", ""}),
      Par("modFrete", modFreteToStr, StrTomodFrete, {"0", "1", "2", "3", "4", "9"}),
      Par("servico", LayOutToServico, ServicoToLayOut,
          {"NfeRecepcao", "NfeRetRecepcao", "NfeCancelamento", "NfeInutilizacao", "NfeConsultaProtocolo",
           "NfeStatusServico", "NfeConsultaCadastro", "RecepcaoEvento", "RecepcaoEvento", "RecepcaoEvento",
           "NfeConsultaDest", "NfeDownloadNF", "NfeAutorizacao", "NfeRetAutorizacao", "AdministrarCSCNFCe",
           "NFeDistribuicaoDFe", "EventoEPEC"}),
  };
  for (const TTabela& t : tabelas) {
    SCOPED_TRACE(t.Nome);
    for (int i = 0; i < t.Codigos.size(); ++i) {
      EXPECT_EQ(t.Codigos[i], t.ParaTexto(i)) << i;
      // Starts as false on each pass, so the check below proves that the reader set it.
      bool ok = false;
      const int lido = t.ParaMembro(ok, t.Codigos[i]);
      EXPECT_TRUE(ok) << i;
      // A shared code reads as its last member.
      EXPECT_EQ(t.Codigos.lastIndexOf(t.Codigos[i]), lido) << i;
    }
    // The number of codes is the first ordinal past the last member, for example 4 for finNFe, and
    // must write the empty text.
    EXPECT_EQ(QString(), t.ParaTexto(int(t.Codigos.size()))) << "membro fora da tabela";
  }
  // These two writers have no reader that takes text, so they can't join the table loop and are
  // sampled here.
  EXPECT_EQ(QStringLiteral("0"), VersaoQrCodeToStr(veqr000));
  EXPECT_EQ(QStringLiteral("2"), VersaoQrCodeToStr(veqr200));
  EXPECT_EQ(QStringLiteral("3.10"), VersaoDFToStr(ve310));
  EXPECT_EQ(QStringLiteral("4.00"), VersaoDFToStr(ve400));
}

// Before several calls ok is preset to the opposite of the expected result, so a reader that left
// it untouched would fail.
TEST(ConversaoNFe, RegrasDaBusca) {
  bool ok = false;
  EXPECT_EQ(LayNFeEventoAN, ServicoToLayOut(ok, QStringLiteral("RecepcaoEvento")));
  EXPECT_TRUE(ok);
  // Lower case must find the mixed-case row, and a name without a row must give the first row,
  // LayNfeRecepcao, with ok false.
  EXPECT_EQ(LayNfeAutorizacao, ServicoToLayOut(ok, QStringLiteral("nfeautorizacao")));
  EXPECT_TRUE(ok);
  EXPECT_EQ(LayNfeRecepcao, ServicoToLayOut(ok, QStringLiteral("NfeQualquer")));
  EXPECT_FALSE(ok);
  ok = true;
  EXPECT_EQ(fnNormal, StrToFinNFe(ok, QStringLiteral("5")));
  EXPECT_FALSE(ok);
  ok = false;
  EXPECT_EQ(ieNenhum, StrToIndEscala(ok, QString()));
  EXPECT_TRUE(ok);
  EXPECT_EQ(ieRelevante, StrToIndEscala(ok, QStringLiteral("s")));
  EXPECT_TRUE(ok);
  // The counterpart of the empty indEscala above: this table has no empty code, so the empty text
  // counts as no match.
  EXPECT_EQ(moNFe, StrToModeloDF(ok, QString()));
  EXPECT_FALSE(ok);
}

TEST(ConversaoNFe, SchemasEPrefixos) {
  // Lists the seventeen members of TLayOut, so a changed case in LayOutToSchema shows up with its
  // ordinal.
  const std::pair<TLayOut, TSchemaNFe> schemas[] = {
      {LayNfeRecepcao, schNfe},           {LayNfeAutorizacao, schNfe},       {LayNfeRetRecepcao, schconsReciNFe},
      {LayNfeCancelamento, schcancNFe},   {LayNfeInutilizacao, schInutNFe},  {LayNfeConsulta, schconsSitNFe},
      {LayNfeStatusServico, schconsStatServ}, {LayNfeCadastro, schconsCad},  {LayNFeCCe, schenvEvento},
      {LayNFeEvento, schenvEvento},       {LayNFeEventoAN, schenvEvento},    {LayNFeConsNFeDest, schconsNFeDest},
      {LayNFeDownloadNFe, schdownloadNFe}, {LayNfeRetAutorizacao, schretEnviNFe},
      {LayAdministrarCSCNFCe, schadmCscNFCe}, {LayDistDFeInt, schdistDFeInt}, {LayNFCeEPEC, scheventoEPEC}};
  for (const auto& [layout, schema] : schemas) EXPECT_EQ(schema, LayOutToSchema(layout)) << int(layout);
  // The enumeration has int as its fixed underlying type, so casting 99 to it is well defined and
  // reaches the final return.
  EXPECT_EQ(schErro, LayOutToSchema(TLayOut(99)));

  // Samples ordinals 0, 8, 5 and 27. An entry added or lost in the middle of the stem list would
  // move the last one and fail here.
  EXPECT_EQ(QStringLiteral("Erro"), SchemaNFeToStr(schErro));
  EXPECT_EQ(QStringLiteral("consReciNFe"), SchemaNFeToStr(schconsReciNFe));
  EXPECT_EQ(QStringLiteral("EnvEventoCancNFe"), SchemaNFeToStr(schEnvEventoCancNFe));
  EXPECT_EQ(QStringLiteral("ManifDestOperNaoRealizada"), SchemaNFeToStr(schManifDestOperNaoRealizada));

  // Covers the twelve rows of the event table, then two schemas without a row, which must give the
  // empty text.
  const std::pair<TSchemaNFe, const char*> eventos[] = {
      {schEnvCCe, "e110110"},       {schcancNFe, "e110111"},        {schCancSubst, "e110112"},
      {schEnvEPEC, "e110140"},      {schPedProrrog1, "e111500"},    {schPedProrrog2, "e111501"},
      {schCanPedProrrog1, "e111502"}, {schCanPedProrrog2, "e111503"}, {schManifDestConfirmacao, "e210200"},
      {schManifDestCiencia, "e210210"}, {schManifDestDesconhecimento, "e210220"},
      {schManifDestOperNaoRealizada, "e210240"}, {schEnvEventoCancNFe, ""}, {schNfe, ""}};
  for (const auto& [schema, stem] : eventos) EXPECT_EQ(QLatin1String(stem), SchemaEventoToStr(schema)) << int(schema);

  EXPECT_EQ(QStringLiteral("NFe"), ModeloDFToPrefixo(moNFe));
  EXPECT_EQ(QStringLiteral("NFCe"), ModeloDFToPrefixo(moNFCe));
}

TEST(ConversaoNFe, NumerosDeVersao) {
  // Each range is tried at its lower bound and at a point inside it. The bounds matter most: 3.10
  // must already be ve310, and 3.05 must still be ve300.
  const std::pair<double, TpcnVersaoDF> faixas[] = {{2.0, ve200}, {2.5, ve200},  {3.0, ve300}, {3.05, ve300},
                                                   {3.10, ve310}, {3.99, ve310}, {4.0, ve400}, {4.01, ve400}};
  for (const auto& [numero, versao] : faixas) {
    bool ok = false;
    EXPECT_EQ(versao, DblToVersaoDF(ok, numero)) << numero;
    EXPECT_TRUE(ok);
  }
  EXPECT_DOUBLE_EQ(2, VersaoDFToDbl(ve200));
  EXPECT_DOUBLE_EQ(3, VersaoDFToDbl(ve300));
  EXPECT_DOUBLE_EQ(3.1, VersaoDFToDbl(ve310));
  EXPECT_DOUBLE_EQ(4, VersaoDFToDbl(ve400));
  // 7 is no member, so this reaches the return after the switch.
  EXPECT_DOUBLE_EQ(0, VersaoDFToDbl(TpcnVersaoDF(7)));
  EXPECT_DOUBLE_EQ(0, VersaoQrCodeToDbl(veqr000));
  EXPECT_DOUBLE_EQ(1, VersaoQrCodeToDbl(veqr100));
  EXPECT_DOUBLE_EQ(2, VersaoQrCodeToDbl(veqr200));
}

// The list-based texts are tried at their ends and just beyond: colour 16 is the last entry and 17
// gets the fallback, species 8 is one past the list, and type 0 is one before it.
TEST(ConversaoNFe, TextosDoDANFE) {
  EXPECT_EQ(QStringLiteral("0-NÃO HÁ"), VeiculosRestricaoStr(0));
  EXPECT_EQ(QStringLiteral("9-OUTRAS"), VeiculosRestricaoStr(9));
  EXPECT_EQ(QStringLiteral("7NÃO DEFINIDO"), VeiculosRestricaoStr(7));
  EXPECT_EQ(QStringLiteral("07-GRENÁ"), VeiculosCorDENATRANStr(QStringLiteral("07")));
  EXPECT_EQ(QStringLiteral("16-FANTASIA"), VeiculosCorDENATRANStr(QStringLiteral("16")));
  EXPECT_EQ(QStringLiteral("abcNÃO DEFINIDA"), VeiculosCorDENATRANStr(QStringLiteral("abc")));
  EXPECT_EQ(QStringLiteral("17NÃO DEFINIDA"), VeiculosCorDENATRANStr(QStringLiteral("17")));
  EXPECT_EQ(QStringLiteral("3-SEMI-ACABADO"), VeiculosCondicaoStr(cvSemiAcabado));
  EXPECT_EQ(QStringLiteral("R-REMARCADO"), VeiculosVinStr(QStringLiteral("R")));
  EXPECT_EQ(QStringLiteral("N-NORMAL"), VeiculosVinStr(QStringLiteral("N")));
  // Guards the exact comparison: a lower-case letter must not be accepted.
  EXPECT_EQ(QStringLiteral("NÃO DEFINIDA"), VeiculosVinStr(QStringLiteral("n")));
  EXPECT_EQ(QStringLiteral("05-TRAÇÃO"), VeiculosEspecieStr(5));
  EXPECT_EQ(QStringLiteral("8NÃO DEFINIDA"), VeiculosEspecieStr(8));
  EXPECT_EQ(QStringLiteral("01-BICICLETA"), VeiculosTipoStr(1));
  EXPECT_EQ(QStringLiteral("26-MOTOR-CASA"), VeiculosTipoStr(26));
  EXPECT_EQ(QStringLiteral("0NÃO DEFINIDO"), VeiculosTipoStr(0));
  EXPECT_EQ(QStringLiteral("18-GASOLINA/ELÉTRICO"), VeiculosCombustivelStr(QStringLiteral("18")));
  // The spaces around the slash belong to this text, while the neighbouring fuel texts have none.
  EXPECT_EQ(QStringLiteral("10-DIESEL / GNC"), VeiculosCombustivelStr(QStringLiteral("10")));
  EXPECT_EQ(QStringLiteral("XNÃO DEFINIDO"), VeiculosCombustivelStr(QStringLiteral("X")));
  EXPECT_EQ(QStringLiteral("0-OUTROS"), VeiculosTipoOperStr(toOutros));
  EXPECT_EQ(QStringLiteral("2-FAT. DIRETO CONS. FINAL"), VeiculosTipoOperStr(toFaturamentoDireto));
  EXPECT_EQ(QStringLiteral("1-USO RESTRITO"), ArmaTipoStr(taUsoRestrito));
}

TEST(ConversaoNFe, ModalidadeDeFretePorVersao) {
  // The first four rows cross the two version-dependent modes with ve400 and ve310. The ve200 row
  // shows that the older wording isn't tied to ve310, and the rest check modes whose text is the
  // same in any version.
  const struct {
    TpcnModalidadeFrete Modo;
    TpcnVersaoDF Versao;
    const char* Texto;
  } casos[] = {
      {mfContaEmitente, ve400, "0 - REMETENTE"},     {mfContaDestinatario, ve400, "1 - DESTINATARIO"},
      {mfContaEmitente, ve310, "0 - EMITENTE"},      {mfContaDestinatario, ve310, "1 - DEST/REM"},
      {mfContaDestinatario, ve200, "1 - DEST/REM"},  {mfContaTerceiros, ve400, "2 - TERCEIROS"},
      {mfProprioRemetente, ve200, "3 - PROP/REMT"},  {mfProprioDestinatario, ve300, "4 - PROP/DEST"},
      {mfSemFrete, ve400, "9 - SEM FRETE"},
  };
  // QLatin1String is enough because the freight texts are plain ASCII. The accented texts of the
  // previous test need QStringLiteral.
  for (const auto& c : casos) EXPECT_EQ(QLatin1String(c.Texto), modFreteToDesStr(c.Modo, c.Versao));
}

TEST(ConversaoNFe, EventosPeloRegistroComum) {
  bool ok = false;
  EXPECT_EQ(teCancelamento, StrToTpEventoNFe(ok, QStringLiteral("110111")));
  EXPECT_TRUE(ok);
  // The last row of the event table, so the look-up has to go through to its end.
  EXPECT_EQ(teMDFeAutorizadoComCTe, StrToTpEventoNFe(ok, QStringLiteral("610614")));
  EXPECT_EQ(teNaoMapeado, StrToTpEventoNFe(ok, QStringLiteral("999999")));
  EXPECT_FALSE(ok);
  // Registered at start-up: the shared reader finds it under the family name.
  ok = false;
  // No registration is made in this test: it passes only if the static initializer has already
  // run. ok was set back to false so that an old result can't satisfy the next check.
  EXPECT_EQ(teCancelamento, StrToTpEvento(ok, QStringLiteral("110111"), QStringLiteral("NFe")));
  EXPECT_TRUE(ok);
  // The family name is matched without regard to case as well.
  EXPECT_EQ(teManifDestCiencia, StrToTpEvento(ok, QStringLiteral("210210"), QStringLiteral("nfe")));
}

}  // namespace
