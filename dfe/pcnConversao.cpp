/*
 * Converts between the short codes written in fiscal XML documents and the enum values the program
 * works with. Constant tables pair each text with an integer value, and thin functions look them
 * up in either direction, casting the integer back to the enum. Where writing and reading need
 * different texts, as for CSOSN and ICMS CST, there are two tables. Event codes stand apart: they
 * are written from an array indexed by the enum, but read through functions that must first be
 * registered per document family. Schema names are matched against an ordered list, and an unknown
 * one raises an exception instead of giving a fallback.
 */
#include "dfe/pcnConversao.h"

#include "voza/base/Exception.h"

#include <array>

namespace {

// Texts equal without regard to case, as QString::compare gives it: two
// ASCII texts compare by their small letters, any other pair goes to it.
bool IguaisSemCaixa(QStringView a, QStringView b) {
  // Only A to Z are shifted, by 32: 'B' (66) becomes 98, which is 'b'. Digits and signs pass
  // unchanged.
  auto minuscula = [](char16_t c) { return c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c; };
  auto ascii = [](QStringView s) {
    for (const QChar c : s)
      if (c.unicode() >= 0x80) return false;
    return true;
  };
  // Texts of the same length are settled in one pass as long as both are ASCII, which covers the
  // numeric codes without a call to Qt's comparison.
  if (a.size() == b.size()) {
    qsizetype i = 0;
    for (; i < a.size(); ++i) {
      const char16_t x = a[i].unicode();
      const char16_t y = b[i].unicode();
      // One non-ASCII character on either side ends the quick pass; the whole texts are then
      // compared again from the start by Qt below.
      if (x >= 0x80 || y >= 0x80) break;
      if (minuscula(x) != minuscula(y)) return false;
    }
    // Reached with i at the end only when every pair matched, so two empty texts are also equal.
    // That lets an empty text serve as a code in the tables.
    if (i == a.size()) return true;
  } else if (ascii(a) && ascii(b)) {
    // ASCII letters fold one to one, so ASCII texts of different lengths can never be equal.
    return false;
  }
  // Handles accented texts, where 'Ç' and 'ç' must match and the shift by 32 above does not apply.
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

// Finds the value whose text matches without regard to case. The result is usable even on failure:
// ok turns false and the first value of the list comes back, so a caller that ignores ok cannot
// tell a fallback from a match. The order of the pairs is therefore part of the behaviour.
int BuscarValorPorTexto(bool& ok, const QString& Texto, const QStringList& Textos, const QList<int>& Valores) {
  int resultado = -1;
  // The shorter list sets the limit, so an unpaired text or value at the end is ignored.
  const qsizetype n = std::min(Textos.size(), Valores.size());
  for (qsizetype i = 0; i < n; ++i) {
    // The loop runs on after a match, so with repeated texts the last one wins. Adding a break
    // would change which value such a text gives.
    if (IguaisSemCaixa(Texto, Textos[i])) resultado = Valores[i];
  }
  // -1 marks "not found", so no table may use -1 as a real value: it would be reported as a
  // failure.
  ok = resultado != -1;
  // With codes "1" and "2" and the text "3", ok is false and the value of "1" is returned. Only an
  // empty list gives -1.
  if (!ok) resultado = Valores.isEmpty() ? -1 : Valores.first();
  return resultado;
}

// The reverse search. A value with several texts gives the last of them, so the preferred spelling
// for writing must stand last in its table.
QString BuscarTextoPorValor(int Valor, const QStringList& Textos, const QList<int>& Valores) {
  QString resultado;
  const qsizetype n = std::min(Textos.size(), Valores.size());
  for (qsizetype i = 0; i < n; ++i) {
    if (Valores[i] == Valor) resultado = Textos[i];
  }
  // Empty when the value has no pair, which looks the same as a pair whose text is empty; no flag
  // tells the two apart.
  return resultado;
}

// Each pair adds one entry to both lists, so a text and its value share the same index, as the
// searches above require. The texts must end in a null character, because fromUtf16 gets no
// length.
TTabelaCodigos::TTabelaCodigos(std::initializer_list<std::pair<const char16_t*, int>> Pares) {
  for (const auto& [texto, valor] : Pares) {
    textos_.append(QString::fromUtf16(texto));
    valores_.append(valor);
  }
}

namespace {

// Enumerators turn into plain integers here, so the compiler does not notice one from another
// enum; the prefixes do not help, since ip also opens the names in kIndicadorProcesso. The empty
// text is a real code in this table: it is found and means ipNenhum, while an unknown text falls
// back to ipVista.
const TTabelaCodigos kIndicadorPagamento = {{u"0", ipVista}, {u"1", ipPrazo}, {u"2", ipOutras}, {u"", ipNenhum}};

const TTabelaCodigos kTipoImpressao = {{u"0", tiSemGeracao}, {u"1", tiRetrato}, {u"2", tiPaisagem}, {u"3", tiSimplificado}, {u"4", tiNFCe}, {u"5", tiMsgEletronica}};

// The values start with te, as the event types further down do, yet they belong to another enum.
// Mixing them would compile.
const TTabelaCodigos kTipoEmissao = {{u"1", teNormal}, {u"2", teContingencia}, {u"3", teSCAN}, {u"4", teDPEC}, {u"5", teFSDA}, {u"6", teSVCAN}, {u"7", teSVCRS}, {u"8", teSVCSP}, {u"9", teOffLine}};

// Production stands first, so under the fallback rule of BuscarValorPorTexto an empty or unknown
// text gives taProducao with ok false. Swapping the pairs would change what the answer readers
// store for such a text.
const TTabelaCodigos kTipoAmbiente = {{u"1", taProducao}, {u"2", taHomologacao}};

const TTabelaCodigos kProcessoEmissao = {{u"0", peAplicativoContribuinte}, {u"1", peAvulsaFisco}, {u"2", peAvulsaContribuinte}, {u"3", peContribuinteAplicativoFisco}};

const TTabelaCodigos kOrigemMercadoria = {{u"0", oeNacional}, {u"1", oeEstrangeiraImportacaoDireta}, {u"2", oeEstrangeiraAdquiridaBrasil}, {u"3", oeNacionalConteudoImportacaoSuperior40}, {u"4", oeNacionalProcessosBasicos}, {u"5", oeNacionalConteudoImportacaoInferiorIgual40}, {u"6", oeEstrangeiraImportacaoDiretaSemSimilar}, {u"7", oeEstrangeiraAdquiridaBrasilSemSimilar}, {u"8", oeNacionalConteudoImportacaoSuperior70}};

// The empty text stands last and is a code of its own, dbiNenhum. An unknown text such as "9"
// instead falls back to the first pair, dbiMargemValorAgregado.
const TTabelaCodigos kDeterminacaoBaseIcms = {{u"0", dbiMargemValorAgregado}, {u"1", dbiPauta}, {u"2", dbiPrecoTabelado}, {u"3", dbiValorOperacao}, {u"", dbiNenhum}};

const TTabelaCodigos kDeterminacaoBaseIcmsST = {{u"0", dbisPrecoTabelado}, {u"1", dbisListaNegativa}, {u"2", dbisListaPositiva}, {u"3", dbisListaNeutra}, {u"4", dbisMargemValorAgregado}, {u"5", dbisPauta}, {u"6", dbisValordaOperacao}};

// The codes have gaps: after "12" come only "16" and "90". A text in a gap, such as "13", is not
// found.
const TTabelaCodigos kMotivoDesoneracaoICMS = {{u"1", mdiTaxi}, {u"2", mdiDeficienteFisico}, {u"3", mdiProdutorAgropecuario}, {u"4", mdiFrotistaLocadora}, {u"5", mdiDiplomaticoConsular}, {u"6", mdiAmazoniaLivreComercio}, {u"7", mdiSuframa}, {u"8", mdiVendaOrgaosPublicos}, {u"9", mdiOutros}, {u"10", mdiDeficienteCondutor}, {u"11", mdiDeficienteNaoCondutor}, {u"12", mdiOrgaoFomento}, {u"16", mdiOlimpiadaRio2016}, {u"90", mdiSolicitadoFisco}};

// The pairs are not in numeric order. That does not affect the search, but ipi00 must stay first
// to remain the fallback.
const TTabelaCodigos kCstIpi = {{u"00", ipi00}, {u"49", ipi49}, {u"50", ipi50}, {u"99", ipi99}, {u"01", ipi01}, {u"02", ipi02}, {u"03", ipi03}, {u"04", ipi04}, {u"05", ipi05}, {u"51", ipi51}, {u"52", ipi52}, {u"53", ipi53}, {u"54", ipi54}, {u"55", ipi55}};

const TTabelaCodigos kIndicadorProcesso = {{u"0", ipSEFAZ}, {u"1", ipJusticaFederal}, {u"2", ipJusticaEstadual}, {u"3", ipSecexRFB}, {u"9", ipOutros}};

// crtRegimeNormal appears twice on purpose of both directions: the empty text and "3" both read as
// it, and since the last match wins it is written as "3". Moving the empty pair to the end would
// make it write an empty text.
const TTabelaCodigos kCRT = {{u"", crtRegimeNormal}, {u"1", crtSimplesNacional}, {u"2", crtSimplesExcessoReceita}, {u"3", crtRegimeNormal}};

const TTabelaCodigos kIndicadorTotal = {{u"0", itNaoSomaTotalNFe}, {u"1", itSomaTotalNFe}};

// The empty text comes first, so it is both a valid code and the fallback; only ok tells an absent
// model from an unknown one.
const TTabelaCodigos kECFModRef = {{u"", ECFModRefVazio}, {u"2B", ECFModRef2B}, {u"2C", ECFModRef2C}, {u"2D", ECFModRef2D}};

// Letters match in either case: "n" reads as ISSQNcSitTribNORMAL, and writing gives the capital.
const TTabelaCodigos kISSQNcSitTrib = {{u"", ISSQNcSitTribVazio}, {u"N", ISSQNcSitTribNORMAL}, {u"R", ISSQNcSitTribRETIDA}, {u"S", ISSQNcSitTribSUBSTITUTA}, {u"I", ISSQNcSitTribISENTA}};

const TTabelaCodigos kTipoRodado = {{u"00", trNaoAplicavel}, {u"01", trTruck}, {u"02", trToco}, {u"03", trCavaloMecanico}, {u"04", trVAN}, {u"05", trUtilitario}, {u"06", trOutros}};

const TTabelaCodigos kTipoCarroceria = {{u"00", tcNaoAplicavel}, {u"01", tcAberta}, {u"02", tcFechada}, {u"03", tcGraneleira}, {u"04", tcPortaContainer}, {u"05", tcSider}};

const TTabelaCodigos kDestinoOperacao = {{u"1", doInterna}, {u"2", doInterestadual}, {u"3", doExterior}};

const TTabelaCodigos kConsumidorFinal = {{u"0", cfNao}, {u"1", cfConsumidorFinal}};

const TTabelaCodigos kPresencaComprador = {{u"0", pcNao}, {u"1", pcPresencial}, {u"2", pcInternet}, {u"3", pcTeleatendimento}, {u"4", pcEntregaDomicilio}, {u"5", pcPresencialForaEstabelecimento}, {u"9", pcOutros}};

// The codes are texts, not numbers, so the leading zero counts: "1" does not match "01" and falls
// back to fpDinheiro with ok false.
const TTabelaCodigos kFormaPagamento = {{u"01", fpDinheiro}, {u"02", fpCheque}, {u"03", fpCartaoCredito}, {u"04", fpCartaoDebito}, {u"05", fpCreditoLoja}, {u"10", fpValeAlimentacao}, {u"11", fpValeRefeicao}, {u"12", fpValePresente}, {u"13", fpValeCombustivel}, {u"14", fpDuplicataMercantil}, {u"15", fpBoletoBancario}, {u"90", fpSemPagamento}, {u"99", fpOutro}};

const TTabelaCodigos kBandeiraCartao = {{u"01", bcVisa}, {u"02", bcMasterCard}, {u"03", bcAmericanExpress}, {u"04", bcSorocred}, {u"05", bcDinersClub}, {u"06", bcElo}, {u"07", bcHipercard}, {u"08", bcAura}, {u"09", bcCabal}, {u"99", bcOutros}};

// "0" and "3" both read as RTRegimeNormal, which is written as "3", the later pair. "2" has no
// pair.
const TTabelaCodigos kRegTrib = {{u"0", RTRegimeNormal}, {u"1", RTSimplesNacional}, {u"3", RTRegimeNormal}};

const TTabelaCodigos kRegTribISSQN = {{u"0", RTISSNenhum}, {u"1", RTISSMicroempresaMunicipal}, {u"2", RTISSEstimativa}, {u"3", RTISSSociedadeProfissionais}, {u"4", RTISSCooperativa}, {u"5", RTISSMEI}, {u"6", RTISSMEEPP}};

const TTabelaCodigos kIndRatISSQN = {{u"S", irSim}, {u"N", irNao}};

const TTabelaCodigos kIndRegra = {{u"A", irArredondamento}, {u"T", irTruncamento}};

// Shares its codes with kFormaPagamento but has no "14", "15" or "90", so those texts are not
// found here although they are valid there.
const TTabelaCodigos kCodigoMP = {{u"01", mpDinheiro}, {u"02", mpCheque}, {u"03", mpCartaodeCredito}, {u"04", mpCartaodeDebito}, {u"05", mpCreditoLoja}, {u"10", mpValeAlimentacao}, {u"11", mpValeRefeicao}, {u"12", mpValePresente}, {u"13", mpValeCombustivel}, {u"99", mpOutros}};

const TTabelaCodigos kUnidTransp = {{u"1", utRodoTracao}, {u"2", utRodoReboque}, {u"3", utNavio}, {u"4", utBalsa}, {u"5", utAeronave}, {u"6", utVagao}, {u"7", utOutros}};

const TTabelaCodigos kUnidCarga = {{u"1", ucContainer}, {u"2", ucULD}, {u"3", ucPallet}, {u"4", ucOutros}};

const TTabelaCodigos kIndIEDest = {{u"1", inContribuinte}, {u"2", inIsento}, {u"9", inNaoContribuinte}};

// Whole texts are compared, so "1" never matches "10", "11" or "12", and "01" matches nothing.
const TTabelaCodigos kTipoViaTransp = {{u"1", tvMaritima}, {u"2", tvFluvial}, {u"3", tvLacustre}, {u"4", tvAerea}, {u"5", tvPostal}, {u"6", tvFerroviaria}, {u"7", tvRodoviaria}, {u"8", tvConduto}, {u"9", tvMeiosProprios}, {u"10", tvEntradaSaidaFicta}, {u"11", tvCourier}, {u"12", tvHandcarry}};

const TTabelaCodigos kTipoIntermedio = {{u"1", tiContaPropria}, {u"2", tiContaOrdem}, {u"3", tiEncomenda}};

const TTabelaCodigos kIndISS = {{u"1", iiExigivel}, {u"2", iiNaoIncidencia}, {u"3", iiIsencao}, {u"4", iiExportacao}, {u"5", iiImunidade}, {u"6", iiExigSuspDecisaoJudicial}, {u"7", iiExigSuspProcessoAdm}};

const TTabelaCodigos kIndIncentivo = {{u"1", iiSim}, {u"2", iiNao}};

// "4", "7" and "8" have no pair and give the first value, taEmpresaEmitente, with ok false.
const TTabelaCodigos kTipoAutor = {{u"1", taEmpresaEmitente}, {u"2", taEmpresaDestinataria}, {u"3", taEmpresa}, {u"5", taFisco}, {u"6", taRFB}, {u"9", taOutros}};

const TTabelaCodigos kIndOperacao = {{u"1", ioConsultaCSC}, {u"2", ioNovoCSC}, {u"3", ioRevogaCSC}};

const TTabelaCodigos kProp = {{u"0", tpTACAgregado}, {u"1", tpTACIndependente}, {u"2", tpOutros}};

const TTabelaCodigos kUnidMed = {{u"00", uM3}, {u"01", uKG}, {u"02", uTON}, {u"03", uUNIDADE}, {u"04", uLITROS}, {u"05", uMMBTU}};

const TTabelaCodigos kSituacaoDFe = {{u"1", snAutorizado}, {u"2", snDenegado}, {u"3", snCancelado}, {u"4", snEncerrado}};

const TTabelaCodigos kModal = {{u"01", mdRodoviario}, {u"02", mdAereo}, {u"03", mdAquaviario}, {u"04", mdFerroviario}, {u"05", mdDutoviario}, {u"06", mdMultimodal}};

const TTabelaCodigos kTipoNavegacao = {{u"0", tnInterior}, {u"1", tnCabotagem}};

// An empty text is found as tiNaoInformado with ok true; an unknown one gives the same value with
// ok false.
const TTabelaCodigos kTpIntegra = {{u"", tiNaoInformado}, {u"1", tiPagIntegrado}, {u"2", tiPagNaoIntegrado}};

// tiSim stands first although its code is the higher one, so an unknown or empty text falls back
// to tiSim. Sorting the pairs by code would turn that fallback into tiNao.
const TTabelaCodigos kIndicador = {{u"1", tiSim}, {u"0", tiNao}};

const TTabelaCodigos kTipoNFe = {{u"0", tnEntrada}, {u"1", tnSaida}};

// Holds the same 33 codes as kCstCofins, but with values of a separate enum, so a new code has to
// be added to both.
const TTabelaCodigos kCstPis = {{u"01", pis01}, {u"02", pis02}, {u"03", pis03}, {u"04", pis04}, {u"05", pis05}, {u"06", pis06}, {u"07", pis07}, {u"08", pis08}, {u"09", pis09}, {u"49", pis49}, {u"50", pis50}, {u"51", pis51}, {u"52", pis52}, {u"53", pis53}, {u"54", pis54}, {u"55", pis55}, {u"56", pis56}, {u"60", pis60}, {u"61", pis61}, {u"62", pis62}, {u"63", pis63}, {u"64", pis64}, {u"65", pis65}, {u"66", pis66}, {u"67", pis67}, {u"70", pis70}, {u"71", pis71}, {u"72", pis72}, {u"73", pis73}, {u"74", pis74}, {u"75", pis75}, {u"98", pis98}, {u"99", pis99}};

const TTabelaCodigos kCstCofins = {{u"01", cof01}, {u"02", cof02}, {u"03", cof03}, {u"04", cof04}, {u"05", cof05}, {u"06", cof06}, {u"07", cof07}, {u"08", cof08}, {u"09", cof09}, {u"49", cof49}, {u"50", cof50}, {u"51", cof51}, {u"52", cof52}, {u"53", cof53}, {u"54", cof54}, {u"55", cof55}, {u"56", cof56}, {u"60", cof60}, {u"61", cof61}, {u"62", cof62}, {u"63", cof63}, {u"64", cof64}, {u"65", cof65}, {u"66", cof66}, {u"67", cof67}, {u"70", cof70}, {u"71", cof71}, {u"72", cof72}, {u"73", cof73}, {u"74", cof74}, {u"75", cof75}, {u"98", cof98}, {u"99", cof99}};
// Used only for writing. It differs from the reading table in one pair: csosnVazio is written as
// "0" here but read from the empty text there.
const TTabelaCodigos kCSOSNIcmsEscrita = {
    {u"0", csosnVazio}, {u"101", csosn101}, {u"102", csosn102}, {u"103", csosn103}, {u"201", csosn201},
    {u"202", csosn202}, {u"203", csosn203}, {u"300", csosn300}, {u"400", csosn400}, {u"500", csosn500},
    {u"900", csosn900}};
// "0" has no pair here, so reading back a written csosnVazio gives csosnVazio only through the
// fallback, with ok false. The empty pair must stay first for that.
const TTabelaCodigos kCSOSNIcmsLeitura = {
    {u"", csosnVazio}, {u"101", csosn101}, {u"102", csosn102}, {u"103", csosn103}, {u"201", csosn201},
    {u"202", csosn202}, {u"203", csosn203}, {u"300", csosn300}, {u"400", csosn400}, {u"500", csosn500},
    {u"900", csosn900}};

// Used only for writing, because several values share a text: "90" stands for cst90,
// cstICMSOutraUF and cstPart90. Searched by text, the last match would win and "90" would read as
// cstPart90.
const TTabelaCodigos kCSTIcmsEscrita = {
    {u"", cstVazio}, {u"00", cst00}, {u"10", cst10}, {u"20", cst20}, {u"30", cst30}, {u"40", cst40},
    {u"41", cst41}, {u"45", cst45}, {u"50", cst50}, {u"51", cst51}, {u"60", cst60}, {u"70", cst70},
    {u"80", cst80}, {u"81", cst81}, {u"90", cst90}, {u"90", cstICMSOutraUF}, {u"SN", cstICMSSN},
    {u"10", cstPart10}, {u"90", cstPart90}, {u"41", cstRep41}, {u"60", cstRep60}};
// The reading side gives each value a text of its own: "90" is cst90, "91" cstICMSOutraUF and
// "90part" cstPart90. So cstPart90, written as "90", reads back as cst90 unless the caller adds
// the suffix. The empty text has no pair and falls back to cst00 with ok false.
const TTabelaCodigos kCSTIcmsLeitura = {
    {u"00", cst00}, {u"10", cst10}, {u"20", cst20}, {u"30", cst30}, {u"40", cst40}, {u"41", cst41},
    {u"45", cst45}, {u"50", cst50}, {u"51", cst51}, {u"60", cst60}, {u"70", cst70}, {u"80", cst80},
    {u"81", cst81}, {u"90", cst90}, {u"91", cstICMSOutraUF}, {u"SN", cstICMSSN}, {u"10part", cstPart10},
    {u"90part", cstPart90}, {u"41rep", cstRep41}, {u"60rep", cstRep60}};

// Serves only the direction from value to text, since the identifiers repeat: "06" covers cst40,
// cst41 and cst50. cst45, cstVazio, cstICMSOutraUF and cstICMSSN have no pair and give an empty
// text.
const TTabelaCodigos kCSTIcmsIdCampo = {
    {u"02", cst00}, {u"03", cst10}, {u"04", cst20}, {u"05", cst30}, {u"06", cst40}, {u"06", cst41},
    {u"06", cst50}, {u"07", cst51}, {u"08", cst60}, {u"09", cst70}, {u"10", cst80}, {u"11", cst81},
    {u"12", cst90}, {u"10a", cstPart10}, {u"10a", cstPart90}, {u"10b", cstRep41}, {u"10b", cstRep60}};

// Texts for display, not for the XML. The u prefix stores the accents as UTF-16, the form the
// table's constructor expects.
const TTabelaCodigos kFormaPagamentoDescricao = {
    {u"Dinheiro", fpDinheiro}, {u"Cheque", fpCheque}, {u"Cartão de Crédito", fpCartaoCredito},
    {u"Cartão de Débito", fpCartaoDebito}, {u"Crédito Loja", fpCreditoLoja},
    {u"Vale Alimentação", fpValeAlimentacao}, {u"Vale Refeição", fpValeRefeicao},
    {u"Vale Presente", fpValePresente}, {u"Vale Combustível", fpValeCombustivel},
    {u"Duplicata Mercantil", fpDuplicataMercantil}, {u"Boleto Bancário", fpBoletoBancario},
    {u"Sem Pagamento", fpSemPagamento}, {u"Outro", fpOutro}};
// Kept apart from the list above because the values belong to another enum; the last text also
// differs, "Outros" against "Outro".
const TTabelaCodigos kCodigoMPDescricao = {
    {u"Dinheiro", mpDinheiro}, {u"Cheque", mpCheque}, {u"Cartão de Crédito", mpCartaodeCredito},
    {u"Cartão de Débito", mpCartaodeDebito}, {u"Crédito Loja", mpCreditoLoja},
    {u"Vale Alimentação", mpValeAlimentacao}, {u"Vale Refeição", mpValeRefeicao},
    {u"Vale Presente", mpValePresente}, {u"Vale Combustível", mpValeCombustivel}, {u"Outros", mpOutros}};
const TTabelaCodigos kBandeiraCartaoDescricao = {
    {u"Visa", bcVisa}, {u"MasterCard", bcMasterCard}, {u"AmericanExpress", bcAmericanExpress},
    {u"Sorocred", bcSorocred}, {u"Diners Club", bcDinersClub}, {u"Elo", bcElo}, {u"Hipercard", bcHipercard},
    {u"Aura", bcAura}, {u"Cabal", bcCabal}, {u"Outros", bcOutros}};
const TTabelaCodigos kIndicadorProcessoDescricao = {
    {u"SEFAZ", ipSEFAZ}, {u"JUSTIÇA FEDERAL", ipJusticaFederal}, {u"JUSTIÇA ESTADUAL", ipJusticaEstadual},
    {u"SECEX / RFB", ipSecexRFB}, {u"OUTROS", ipOutros}};

// Sigla points at a literal of plain ASCII letters, so the table can be built at compile time and
// read as Latin-1.
struct TUFCodigo {
  int Codigo;
  const char* Sigla;
};
// Ordered by the names of the states, not by code, so it must be searched from the start; a binary
// search on Codigo would fail.
constexpr TUFCodigo kUFsPorCodigo[] = {{12, "AC"}, {27, "AL"}, {16, "AP"}, {13, "AM"}, {29, "BA"}, {23, "CE"}, {53, "DF"},
                                       {32, "ES"}, {52, "GO"}, {21, "MA"}, {51, "MT"}, {50, "MS"}, {31, "MG"}, {15, "PA"},
                                       {25, "PB"}, {41, "PR"}, {26, "PE"}, {22, "PI"}, {33, "RJ"}, {24, "RN"}, {43, "RS"},
                                       {11, "RO"}, {14, "RR"}, {42, "SC"}, {35, "SP"}, {28, "SE"}, {17, "TO"}};

}  // namespace

// The pattern of the functions that follow: ToStr gives the code for the XML, and a value without
// a pair gives an empty text. A new enum needs its table above and its functions here.
QString IndicadorPagamentoToStr(TpcnIndicadorPagamento t) { return kIndicadorPagamento.Texto(t); }
// The table answers an integer, so the cast restores the enum. It checks nothing: the result is
// valid because the values come from the table's own pairs.
TpcnIndicadorPagamento StrToIndicadorPagamento(bool& ok, const QString& s) { return static_cast<TpcnIndicadorPagamento>(kIndicadorPagamento.Valor(ok, s)); }
QString TipoImpressaoToStr(TpcnTipoImpressao t) { return kTipoImpressao.Texto(t); }
TpcnTipoImpressao StrToTipoImpressao(bool& ok, const QString& s) { return static_cast<TpcnTipoImpressao>(kTipoImpressao.Valor(ok, s)); }
QString TipoEmissaoToStr(TpcnTipoEmissao t) { return kTipoEmissao.Texto(t); }
TpcnTipoEmissao StrToTipoEmissao(bool& ok, const QString& s) { return static_cast<TpcnTipoEmissao>(kTipoEmissao.Valor(ok, s)); }
QString TipoAmbienteToStr(TpcnTipoAmbiente t) { return kTipoAmbiente.Texto(t); }
// The request writers use the function above and the answer readers this one. The readers do not
// check ok, so the fallback value decides what they store.
TpcnTipoAmbiente StrToTipoAmbiente(bool& ok, const QString& s) { return static_cast<TpcnTipoAmbiente>(kTipoAmbiente.Valor(ok, s)); }
QString ProcessoEmissaoToStr(TpcnProcessoEmissao t) { return kProcessoEmissao.Texto(t); }
TpcnProcessoEmissao StrToProcessoEmissao(bool& ok, const QString& s) { return static_cast<TpcnProcessoEmissao>(kProcessoEmissao.Valor(ok, s)); }
QString OrigemMercadoriaToStr(TpcnOrigemMercadoria t) { return kOrigemMercadoria.Texto(t); }
TpcnOrigemMercadoria StrToOrigemMercadoria(bool& ok, const QString& s) { return static_cast<TpcnOrigemMercadoria>(kOrigemMercadoria.Valor(ok, s)); }
QString DeterminacaoBaseIcmsToStr(TpcnDeterminacaoBaseIcms t) { return kDeterminacaoBaseIcms.Texto(t); }
TpcnDeterminacaoBaseIcms StrToDeterminacaoBaseIcms(bool& ok, const QString& s) { return static_cast<TpcnDeterminacaoBaseIcms>(kDeterminacaoBaseIcms.Valor(ok, s)); }
QString DeterminacaoBaseIcmsSTToStr(TpcnDeterminacaoBaseIcmsST t) { return kDeterminacaoBaseIcmsST.Texto(t); }
TpcnDeterminacaoBaseIcmsST StrToDeterminacaoBaseIcmsST(bool& ok, const QString& s) { return static_cast<TpcnDeterminacaoBaseIcmsST>(kDeterminacaoBaseIcmsST.Valor(ok, s)); }
QString MotivoDesoneracaoICMSToStr(TpcnMotivoDesoneracaoICMS t) { return kMotivoDesoneracaoICMS.Texto(t); }
TpcnMotivoDesoneracaoICMS StrToMotivoDesoneracaoICMS(bool& ok, const QString& s) { return static_cast<TpcnMotivoDesoneracaoICMS>(kMotivoDesoneracaoICMS.Valor(ok, s)); }
QString CstIpiToStr(TpcnCstIpi t) { return kCstIpi.Texto(t); }
TpcnCstIpi StrToCstIpi(bool& ok, const QString& s) { return static_cast<TpcnCstIpi>(kCstIpi.Valor(ok, s)); }
QString IndicadorProcessoToStr(TpcnIndicadorProcesso t) { return kIndicadorProcesso.Texto(t); }
TpcnIndicadorProcesso StrToIndicadorProcesso(bool& ok, const QString& s) { return static_cast<TpcnIndicadorProcesso>(kIndicadorProcesso.Valor(ok, s)); }
QString CRTToStr(TpcnCRT t) { return kCRT.Texto(t); }
// Reading and writing are not exact inverses: an empty text reads as crtRegimeNormal, which is
// then written as "3".
TpcnCRT StrToCRT(bool& ok, const QString& s) { return static_cast<TpcnCRT>(kCRT.Valor(ok, s)); }
QString IndicadorTotalToStr(TpcnIndicadorTotal t) { return kIndicadorTotal.Texto(t); }
TpcnIndicadorTotal StrToIndicadorTotal(bool& ok, const QString& s) { return static_cast<TpcnIndicadorTotal>(kIndicadorTotal.Valor(ok, s)); }
QString ECFModRefToStr(TpcnECFModRef t) { return kECFModRef.Texto(t); }
TpcnECFModRef StrToECFModRef(bool& ok, const QString& s) { return static_cast<TpcnECFModRef>(kECFModRef.Valor(ok, s)); }
QString ISSQNcSitTribToStr(TpcnISSQNcSitTrib t) { return kISSQNcSitTrib.Texto(t); }
TpcnISSQNcSitTrib StrToISSQNcSitTrib(bool& ok, const QString& s) { return static_cast<TpcnISSQNcSitTrib>(kISSQNcSitTrib.Valor(ok, s)); }
QString TipoRodadoToStr(TpcteTipoRodado t) { return kTipoRodado.Texto(t); }
TpcteTipoRodado StrToTipoRodado(bool& ok, const QString& s) { return static_cast<TpcteTipoRodado>(kTipoRodado.Valor(ok, s)); }
QString TipoCarroceriaToStr(TpcteTipoCarroceria t) { return kTipoCarroceria.Texto(t); }
TpcteTipoCarroceria StrToTipoCarroceria(bool& ok, const QString& s) { return static_cast<TpcteTipoCarroceria>(kTipoCarroceria.Valor(ok, s)); }
QString DestinoOperacaoToStr(TpcnDestinoOperacao t) { return kDestinoOperacao.Texto(t); }
TpcnDestinoOperacao StrToDestinoOperacao(bool& ok, const QString& s) { return static_cast<TpcnDestinoOperacao>(kDestinoOperacao.Valor(ok, s)); }
QString ConsumidorFinalToStr(TpcnConsumidorFinal t) { return kConsumidorFinal.Texto(t); }
TpcnConsumidorFinal StrToConsumidorFinal(bool& ok, const QString& s) { return static_cast<TpcnConsumidorFinal>(kConsumidorFinal.Valor(ok, s)); }
QString PresencaCompradorToStr(TpcnPresencaComprador t) { return kPresencaComprador.Texto(t); }
TpcnPresencaComprador StrToPresencaComprador(bool& ok, const QString& s) { return static_cast<TpcnPresencaComprador>(kPresencaComprador.Valor(ok, s)); }
QString FormaPagamentoToStr(TpcnFormaPagamento t) { return kFormaPagamento.Texto(t); }
TpcnFormaPagamento StrToFormaPagamento(bool& ok, const QString& s) { return static_cast<TpcnFormaPagamento>(kFormaPagamento.Valor(ok, s)); }
QString BandeiraCartaoToStr(TpcnBandeiraCartao t) { return kBandeiraCartao.Texto(t); }
TpcnBandeiraCartao StrToBandeiraCartao(bool& ok, const QString& s) { return static_cast<TpcnBandeiraCartao>(kBandeiraCartao.Valor(ok, s)); }
QString RegTribToStr(TpcnRegTrib t) { return kRegTrib.Texto(t); }
TpcnRegTrib StrToRegTrib(bool& ok, const QString& s) { return static_cast<TpcnRegTrib>(kRegTrib.Valor(ok, s)); }
QString RegTribISSQNToStr(TpcnRegTribISSQN t) { return kRegTribISSQN.Texto(t); }
TpcnRegTribISSQN StrToRegTribISSQN(bool& ok, const QString& s) { return static_cast<TpcnRegTribISSQN>(kRegTribISSQN.Valor(ok, s)); }
QString IndRatISSQNToStr(TpcnindRatISSQN t) { return kIndRatISSQN.Texto(t); }
TpcnindRatISSQN StrToIndRatISSQN(bool& ok, const QString& s) { return static_cast<TpcnindRatISSQN>(kIndRatISSQN.Valor(ok, s)); }
QString IndRegraToStr(TpcnindRegra t) { return kIndRegra.Texto(t); }
TpcnindRegra StrToIndRegra(bool& ok, const QString& s) { return static_cast<TpcnindRegra>(kIndRegra.Valor(ok, s)); }
QString CodigoMPToStr(TpcnCodigoMP t) { return kCodigoMP.Texto(t); }
TpcnCodigoMP StrToCodigoMP(bool& ok, const QString& s) { return static_cast<TpcnCodigoMP>(kCodigoMP.Valor(ok, s)); }
QString UnidTranspToStr(TpcnUnidTransp t) { return kUnidTransp.Texto(t); }
TpcnUnidTransp StrToUnidTransp(bool& ok, const QString& s) { return static_cast<TpcnUnidTransp>(kUnidTransp.Valor(ok, s)); }
QString UnidCargaToStr(TpcnUnidCarga t) { return kUnidCarga.Texto(t); }
TpcnUnidCarga StrToUnidCarga(bool& ok, const QString& s) { return static_cast<TpcnUnidCarga>(kUnidCarga.Valor(ok, s)); }
QString IndIEDestToStr(TpcnindIEDest t) { return kIndIEDest.Texto(t); }
TpcnindIEDest StrToIndIEDest(bool& ok, const QString& s) { return static_cast<TpcnindIEDest>(kIndIEDest.Valor(ok, s)); }
QString TipoViaTranspToStr(TpcnTipoViaTransp t) { return kTipoViaTransp.Texto(t); }
TpcnTipoViaTransp StrToTipoViaTransp(bool& ok, const QString& s) { return static_cast<TpcnTipoViaTransp>(kTipoViaTransp.Valor(ok, s)); }
QString TipoIntermedioToStr(TpcnTipoIntermedio t) { return kTipoIntermedio.Texto(t); }
TpcnTipoIntermedio StrToTipoIntermedio(bool& ok, const QString& s) { return static_cast<TpcnTipoIntermedio>(kTipoIntermedio.Valor(ok, s)); }
QString IndISSToStr(TpcnindISS t) { return kIndISS.Texto(t); }
TpcnindISS StrToIndISS(bool& ok, const QString& s) { return static_cast<TpcnindISS>(kIndISS.Valor(ok, s)); }
QString IndIncentivoToStr(TpcnindIncentivo t) { return kIndIncentivo.Texto(t); }
TpcnindIncentivo StrToIndIncentivo(bool& ok, const QString& s) { return static_cast<TpcnindIncentivo>(kIndIncentivo.Valor(ok, s)); }
QString TipoAutorToStr(TpcnTipoAutor t) { return kTipoAutor.Texto(t); }
TpcnTipoAutor StrToTipoAutor(bool& ok, const QString& s) { return static_cast<TpcnTipoAutor>(kTipoAutor.Valor(ok, s)); }
QString IndOperacaoToStr(TpcnIndOperacao t) { return kIndOperacao.Texto(t); }
TpcnIndOperacao StrToIndOperacao(bool& ok, const QString& s) { return static_cast<TpcnIndOperacao>(kIndOperacao.Valor(ok, s)); }
QString PropToStr(TpcteProp t) { return kProp.Texto(t); }
TpcteProp StrToProp(bool& ok, const QString& s) { return static_cast<TpcteProp>(kProp.Valor(ok, s)); }
QString UnidMedToStr(TUnidMed t) { return kUnidMed.Texto(t); }
TUnidMed StrToUnidMed(bool& ok, const QString& s) { return static_cast<TUnidMed>(kUnidMed.Valor(ok, s)); }
// This enum and the next have only the reading direction here.
TSituacaoDFe StrToSituacaoDFe(bool& ok, const QString& s) { return static_cast<TSituacaoDFe>(kSituacaoDFe.Valor(ok, s)); }
TpcteModal StrToModal(bool& ok, const QString& s) { return static_cast<TpcteModal>(kModal.Valor(ok, s)); }
QString TipoNavegacaoToStr(TTipoNavegacao t) { return kTipoNavegacao.Texto(t); }
TTipoNavegacao StrToTipoNavegacao(bool& ok, const QString& s) { return static_cast<TTipoNavegacao>(kTipoNavegacao.Valor(ok, s)); }
QString TpIntegraToStr(TtpIntegra t) { return kTpIntegra.Texto(t); }
TtpIntegra StrToTpIntegra(bool& ok, const QString& s) { return static_cast<TtpIntegra>(kTpIntegra.Valor(ok, s)); }
QString IndicadorToStr(TIndicador t) { return kIndicador.Texto(t); }
TIndicador StrToIndicador(bool& ok, const QString& s) { return static_cast<TIndicador>(kIndicador.Valor(ok, s)); }
QString TipoNFeToStr(TpcnTipoNFe t) { return kTipoNFe.Texto(t); }
TpcnTipoNFe StrToTipoNFe(bool& ok, const QString& s) { return static_cast<TpcnTipoNFe>(kTipoNFe.Valor(ok, s)); }
QString CstPisToStr(TpcnCstPis t) { return kCstPis.Texto(t); }
TpcnCstPis StrToCstPis(bool& ok, const QString& s) { return static_cast<TpcnCstPis>(kCstPis.Valor(ok, s)); }
QString CstCofinsToStr(TpcnCstCofins t) { return kCstCofins.Texto(t); }
TpcnCstCofins StrToCstCofins(bool& ok, const QString& s) { return static_cast<TpcnCstCofins>(kCstCofins.Valor(ok, s)); }

// Writing and reading go to different tables, so a change to a code usually has to be made in
// both.
QString CSOSNIcmsToStr(TpcnCSOSNIcms t) { return kCSOSNIcmsEscrita.Texto(t); }
TpcnCSOSNIcms StrToCSOSNIcms(bool& ok, const QString& s) {
  return static_cast<TpcnCSOSNIcms>(kCSOSNIcmsLeitura.Valor(ok, s));
}
QString CSTIcmsToStr(TpcnCSTIcms t) { return kCSTIcmsEscrita.Texto(t); }
// Accepts the suffixed forms, such as "10part" and "41rep", that CSTIcmsToStr never writes. A
// caller that wants those values must build the suffixed text first.
TpcnCSTIcms StrToCSTIcms(bool& ok, const QString& s) { return static_cast<TpcnCSTIcms>(kCSTIcmsLeitura.Valor(ok, s)); }

// The description functions have no reverse: the texts are meant for people, and a value without
// one gives an empty text.
QString FormaPagamentoToDescricao(TpcnFormaPagamento t) { return kFormaPagamentoDescricao.Texto(t); }
QString CodigoMPToDescricao(TpcnCodigoMP t) { return kCodigoMPDescricao.Texto(t); }
QString BandeiraCartaoToDescricao(TpcnBandeiraCartao t) { return kBandeiraCartaoDescricao.Texto(t); }
QString IndicadorProcessoToDescricao(TpcnIndicadorProcesso t) { return kIndicadorProcessoDescricao.Texto(t); }

QString CSTIcmsToIdCampo(TpcnCSTIcms t) { return kCSTIcmsIdCampo.Texto(t); }

// Several codes share one XML group, named after its lowest code: 102, 103, 300 and 400 all give
// "102", and 202 and 203 give "202". csosnVazio takes the default and gives an empty text.
QString CSOSNIcmsToGrupo(TpcnCSOSNIcms t) {
  switch (t) {
    case csosn101: return QStringLiteral("101");
    case csosn102: case csosn103: case csosn300: case csosn400: return QStringLiteral("102");
    case csosn201: return QStringLiteral("201");
    case csosn202: case csosn203: return QStringLiteral("202");
    case csosn500: return QStringLiteral("500");
    case csosn900: return QStringLiteral("900");
    default: return QString();
  }
}

// Groups the codes exactly as CSOSNIcmsToGrupo does, so csosn300 gives "10d" here and "102" there.
// A code moved in one switch must be moved in the other.
QString CSOSNIcmsToIdCampo(TpcnCSOSNIcms t) {
  switch (t) {
    case csosn101: return QStringLiteral("10c");
    case csosn102: case csosn103: case csosn300: case csosn400: return QStringLiteral("10d");
    case csosn201: return QStringLiteral("10e");
    case csosn202: case csosn203: return QStringLiteral("10f");
    case csosn500: return QStringLiteral("10g");
    case csosn900: return QStringLiteral("10h");
    default: return QString();
  }
}

// Walks the table until the code matches: 35 gives "SP".
QString CodigoUFToSigla(int Codigo) {
  for (const auto& uf : kUFsPorCodigo) {
    if (uf.Codigo == Codigo) return QString::fromLatin1(uf.Sigla);
  }
  // An unknown code, 0 included, gives an empty text and no error.
  return QString();
}

// ---- Event types and DF-e schema names ----

namespace {
// The position is the ordinal of TpcnTpEvento, so entries may not be sorted, removed or inserted
// without the same change in the enum. Some codes appear twice: "110112" at positions 7 and 53,
// "110115" at 35 and 57. A code alone therefore does not name one event, and reading it needs the
// document family.
const std::array<const char16_t*, 58> kCodigosEvento{
    u"-99999", u"110110", u"110111", u"210200", u"210210", u"210220", u"210240", u"110112", u"110113", u"110114",
    u"110160", u"310620", u"510620", u"110140", u"610600", u"610501", u"610550", u"610601", u"610611", u"990900",
    u"111500", u"111501", u"111502", u"111503", u"411500", u"411501", u"411502", u"411503", u"610500", u"990910",
    u"000000", u"610610", u"610110", u"110170", u"310610", u"110115", u"310611", u"610614", u"610510", u"610514",
    u"610554", u"610615", u"790700", u"240130", u"240131", u"240140", u"240150", u"240160", u"240170", u"440130",
    u"440140", u"440150", u"440160", u"110112", u"110116", u"110180", u"110181", u"110115"};

// Paired by value, so unlike the codes above the order carries no meaning for the search by value.
// It holds 55 names against 58 codes; an event without a name gives an empty text.
const TTabelaCodigos kNomesEvento{
    {u"NaoMapeado", teNaoMapeado}, {u"CCe", teCCe}, {u"Cancelamento", teCancelamento},
    {u"ManifDestConfirmacao", teManifDestConfirmacao}, {u"ManifDestCiencia", teManifDestCiencia},
    {u"ManifDestDesconhecimento", teManifDestDesconhecimento},
    {u"ManifDestOperNaoRealizada", teManifDestOperNaoRealizada}, {u"Encerramento", teEncerramento},
    {u"EPEC", teEPEC}, {u"InclusaoCondutor", teInclusaoCondutor}, {u"MultiModal", teMultiModal},
    {u"RegistroPassagem", teRegistroPassagem}, {u"RegistroPassagemBRId", teRegistroPassagemBRId},
    {u"EPECNFe", teEPECNFe}, {u"RegistroCTe", teRegistroCTe},
    {u"RegistroPassagemNFeCancelado", teRegistroPassagemNFeCancelado},
    {u"RegistroPassagemNFeRFID", teRegistroPassagemNFeRFID}, {u"CTeCancelado", teCTeCancelado},
    {u"MDFeCancelado", teMDFeCancelado}, {u"VistoriaSuframa", teVistoriaSuframa}, {u"PedProrrog1", tePedProrrog1},
    {u"PedProrrog2", tePedProrrog2}, {u"CanPedProrrog1", teCanPedProrrog1}, {u"CanPedProrrog2", teCanPedProrrog2},
    {u"EventoFiscoPP1", teEventoFiscoPP1}, {u"EventoFiscoPP2", teEventoFiscoPP2},
    {u"EventoFiscoCPP1", teEventoFiscoCPP1}, {u"EventoFiscoCPP2", teEventoFiscoCPP2},
    {u"RegistroPassagemNFe", teRegistroPassagemNFe}, {u"ConfInternalizacao", teConfInternalizacao},
    {u"CTeAutorizado", teCTeAutorizado}, {u"MDFeAutorizado", teMDFeAutorizado},
    {u"PrestDesacordo", tePrestDesacordo}, {u"GTV", teGTV}, {u"MDFeAutorizado2", teMDFeAutorizado2},
    {u"NaoEmbarque", teNaoEmbarque}, {u"MDFeCancelado2", teMDFeCancelado2},
    {u"MDFeAutorizadoComCTe", teMDFeAutorizadoComCTe}, {u"RegPasNfeProMDFe", teRegPasNfeProMDFe},
    {u"RegPasNfeProMDFeCte", teRegPasNfeProMDFeCte}, {u"RegPasAutMDFeComCte", teRegPasAutMDFeComCte},
    {u"CancelamentoMDFeAutComCTe", teCancelamentoMDFeAutComCTe}, {u"AverbacaoExportacao", teAverbacaoExportacao},
    {u"AutCteComplementar", teAutCteComplementar}, {u"CancCteComplementar", teCancCteComplementar},
    {u"CTeSubstituicao", teCTeSubstituicao}, {u"CTeAnulacao", teCTeAnulacao}, {u"LiberacaoEPEC", teLiberacaoEPEC},
    {u"LiberacaoPrazoCanc", teLiberacaoPrazoCanc}, {u"AutorizadoRedespacho", teAutorizadoRedespacho},
    {u"AutorizadoRedespIntermed", teautorizadoRedespIntermed},
    {u"AutorizadoSubcontratacao", teAutorizadoSubcontratacao},
    {u"AutorizadoServMultimodal", teautorizadoServMultimodal}, {u"CancelamentoPorSubstituicao", teCancSubst},
    {u"AlteracaoPoltrona", teAlteracaoPoltrona}};

// The index of a name becomes the TSchemaDFe value in StrToSchemaDFe, so the order must follow
// that enum. The list is built once, on the first call.
const QStringList& NomesSchemaDFe() {
  static const QStringList l{QStringLiteral("schresNFe"),        QStringLiteral("schresEvento"),
                             QStringLiteral("schprocNFe"),       QStringLiteral("schprocEventoNFe"),
                             QStringLiteral("schresCTe"),        QStringLiteral("schprocCTe"),
                             QStringLiteral("schprocCTeOS"),     QStringLiteral("schprocEventoCTe"),
                             QStringLiteral("schresMDFe"),       QStringLiteral("schprocMDFe"),
                             QStringLiteral("schprocEventoMDFe"), QStringLiteral("schresBPe"),
                             QStringLiteral("schprocBPe"),       QStringLiteral("schprocEventoBPe")};
  return l;
}

// A static inside the function is created on first use, so a reader can be registered even while
// other files' global objects are still being built. The list has no lock, so registration should
// be finished before threads read it.
std::vector<TStrToTpEventoDFe>& RegistroEventos() {
  static std::vector<TStrToTpEventoDFe> r;
  return r;
}
}  // namespace

// Indexes directly by ordinal: value 2 gives "110111". at() raises std::out_of_range for a value
// beyond the array, and a negative one becomes a huge index and raises too.
QString TpEventoToStr(TpcnTpEvento t) { return QString::fromUtf16(kCodigosEvento.at(std::size_t(t))); }

QString TpEventoToNome(TpcnTpEvento t) { return kNomesEvento.Texto(t); }

// Adds the reader that turns codes into events for one document family. The first registration of
// a name wins and later ones are ignored without notice, so replacing a reader requires
// LimparRegistroStrToTpEvento first.
void RegistrarStrToTpEvento(TStrToTpEvento AReader, const QString& ADFe) {
  // Stored in capitals, and the lookup does the same, so "NFe" and "nfe" name one family.
  const QString nome = ADFe.toUpper();
  for (const auto& e : RegistroEventos())
    if (e.NomeDFe == nome) return;
  RegistroEventos().push_back(TStrToTpEventoDFe{AReader, nome});
}

// Hands the text to the reader registered for ADFe; names are unique in the list, so at most one
// runs. ok is written only by that reader. Without one the result is teNaoMapeado and ok keeps the
// caller's value, so the caller should set it to false beforehand.
TpcnTpEvento StrToTpEvento(bool& ok, const QString& s, const QString& ADFe) {
  TpcnTpEvento r = teNaoMapeado;
  const QString nome = ADFe.toUpper();
  for (const auto& e : RegistroEventos())
    if (e.NomeDFe == nome && e.StrToTpEventoMethod) r = e.StrToTpEventoMethod(ok, s);
  return r;
}

// Empties the registry for every family at once; until readers are registered again, StrToTpEvento
// answers teNaoMapeado.
void LimparRegistroStrToTpEvento() { RegistroEventos().clear(); }

// Accepts a schema name with or without its version part and "sch" prefix. "procNFe_v1.00.xsd" is
// cut to "procNFe", becomes "schprocNFe" and matches index 2.
TSchemaDFe StrToSchemaDFe(const QString& s) {
  QString nome = s;
  // Cuts at the first underscore; a name without one is used whole, so an extension such as ".xsd"
  // would then stay and prevent a match.
  const qsizetype p = nome.indexOf(QLatin1Char('_'));
  if (p >= 0) nome = nome.left(p);
  // This test respects case while the comparison below does not: "RESNFE" becomes "schRESNFE" and
  // is found, but a prefix must be in small letters to be recognised.
  if (!nome.startsWith(QLatin1String("sch"))) nome.prepend(QStringLiteral("sch"));
  const QStringList& nomes = NomesSchemaDFe();
  for (int i = 0; i < nomes.size(); ++i)
    if (nomes.at(i).compare(nome, Qt::CaseInsensitive) == 0) return TSchemaDFe(i);
  // There is no ok flag or fallback here, so callers must be ready for the exception. An empty
  // text also ends here, as "sch", and the message shows the name after the cut and the prefix.
  throw Exception(QStringLiteral("\"%1\" não é um valor TSchemaDFe válido.").arg(nome));
}
