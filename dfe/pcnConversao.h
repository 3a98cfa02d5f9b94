#pragma once
// pcnConversao: the enumerations of the fiscal XML formats (NF-e, NFC-e,
// CF-e, MDF-e, events) and, for each, the pair of conversions between the
// member and its code text: <Name>ToStr for the writers and StrTo<Name> with a
// success flag for the readers.  Every conversion is one constant table of
// (code, member) pairs; none raises:
//  - reading visits every pair and the last one whose code equals the text
//    (case ignored) wins; no match gives the first pair's member and ok false;
//  - writing gives the code of the last pair holding the member, or the empty
//    text when none holds it.
// Member order is the ordinal the object models store: keep it.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <initializer_list>
#include <utility>
#include <vector>

// The two engines over a table kept as parallel lists of codes and ordinals.
int BuscarValorPorTexto(bool& ok, const QString& Texto, const QStringList& Textos, const QList<int>& Valores);
QString BuscarTextoPorValor(int Valor, const QStringList& Textos, const QList<int>& Valores);

// One constant code table; the conversions below are one call of it.
class TTabelaCodigos {
 public:
  TTabelaCodigos(std::initializer_list<std::pair<const char16_t*, int>> Pares);
  int Valor(bool& ok, const QString& Texto) const { return BuscarValorPorTexto(ok, Texto, textos_, valores_); }
  QString Texto(int Valor) const { return BuscarTextoPorValor(Valor, textos_, valores_); }
  const QStringList& Textos() const { return textos_; }
  const QList<int>& Valores() const { return valores_; }

 private:
  QStringList textos_;
  QList<int> valores_;
};

// Enumerations without a conversion here.
enum TDetFormato : int { tdetInteger, tdetMascara };
enum TpcnTipoCampo : int {
  tcStr, tcInt, tcDat, tcDatHor, tcEsp, tcDe2, tcDe3, tcDe4, tcDe10, tcHor, tcDe6,
  tcDatCFe, tcHorCFe, tcDatVcto, tcDatHorCFe, tcBoolStr, tcStrOrig, tcNumStr
};
enum TpcnFormatoGravacao : int { fgXML, fgTXT };
enum TpcnTagAssinatura : int { taSempre, taNunca, taSomenteSeAssinada, taSomenteParaNaoAssinada };
enum TpcnPercentualTributos : int { ptValorProdutos, ptValorNF, ptPersonalizado };
enum TPosRecibo : int { prCabecalho, prRodape, prEsquerda };
enum TPosReciboLayout : int { prlPadrao, prlBarra };
enum TpcnTamanhoPapel : int { tpA4, tpA4_2vias, tpA5 };
enum TpcnindISSRet : int { iirSim, iirNao };
enum TImprimirUnidQtdeValor : int { iuComercial, iuTributavel, iuComercialETributavel };
enum TForcarGeracaoTag : int { fgtNunca, fgtSomenteProducao, fgtSomenteHomologacao, fgtSempre };

// Code tables (the XML field in the comment).
// "indPag"
enum TpcnIndicadorPagamento : int { ipVista, ipPrazo, ipOutras, ipNenhum };
QString IndicadorPagamentoToStr(TpcnIndicadorPagamento t);
TpcnIndicadorPagamento StrToIndicadorPagamento(bool& ok, const QString& s);

// "tpImp"
enum TpcnTipoImpressao : int { tiSemGeracao, tiRetrato, tiPaisagem, tiSimplificado, tiNFCe, tiMsgEletronica };
QString TipoImpressaoToStr(TpcnTipoImpressao t);
TpcnTipoImpressao StrToTipoImpressao(bool& ok, const QString& s);

// "tpEmis"
enum TpcnTipoEmissao : int { teNormal, teContingencia, teSCAN, teDPEC, teFSDA, teSVCAN, teSVCRS, teSVCSP, teOffLine };
QString TipoEmissaoToStr(TpcnTipoEmissao t);
TpcnTipoEmissao StrToTipoEmissao(bool& ok, const QString& s);

// "tpAmb"
enum TpcnTipoAmbiente : int { taProducao, taHomologacao };
QString TipoAmbienteToStr(TpcnTipoAmbiente t);
TpcnTipoAmbiente StrToTipoAmbiente(bool& ok, const QString& s);

// "procEmi"
enum TpcnProcessoEmissao : int { peAplicativoContribuinte, peAvulsaFisco, peAvulsaContribuinte, peContribuinteAplicativoFisco };
QString ProcessoEmissaoToStr(TpcnProcessoEmissao t);
TpcnProcessoEmissao StrToProcessoEmissao(bool& ok, const QString& s);

// "orig"
enum TpcnOrigemMercadoria : int { oeNacional, oeEstrangeiraImportacaoDireta, oeEstrangeiraAdquiridaBrasil, oeNacionalConteudoImportacaoSuperior40, oeNacionalProcessosBasicos, oeNacionalConteudoImportacaoInferiorIgual40, oeEstrangeiraImportacaoDiretaSemSimilar, oeEstrangeiraAdquiridaBrasilSemSimilar, oeNacionalConteudoImportacaoSuperior70 };
QString OrigemMercadoriaToStr(TpcnOrigemMercadoria t);
TpcnOrigemMercadoria StrToOrigemMercadoria(bool& ok, const QString& s);

// "modBC"
enum TpcnDeterminacaoBaseIcms : int { dbiMargemValorAgregado, dbiPauta, dbiPrecoTabelado, dbiValorOperacao, dbiNenhum };
QString DeterminacaoBaseIcmsToStr(TpcnDeterminacaoBaseIcms t);
TpcnDeterminacaoBaseIcms StrToDeterminacaoBaseIcms(bool& ok, const QString& s);

// "modBCST"
enum TpcnDeterminacaoBaseIcmsST : int { dbisPrecoTabelado, dbisListaNegativa, dbisListaPositiva, dbisListaNeutra, dbisMargemValorAgregado, dbisPauta, dbisValordaOperacao };
QString DeterminacaoBaseIcmsSTToStr(TpcnDeterminacaoBaseIcmsST t);
TpcnDeterminacaoBaseIcmsST StrToDeterminacaoBaseIcmsST(bool& ok, const QString& s);

// "motDesICMS"
enum TpcnMotivoDesoneracaoICMS : int { mdiTaxi, mdiDeficienteFisico, mdiProdutorAgropecuario, mdiFrotistaLocadora, mdiDiplomaticoConsular, mdiAmazoniaLivreComercio, mdiSuframa, mdiVendaOrgaosPublicos, mdiOutros, mdiDeficienteCondutor, mdiDeficienteNaoCondutor, mdiOrgaoFomento, mdiOlimpiadaRio2016, mdiSolicitadoFisco };
QString MotivoDesoneracaoICMSToStr(TpcnMotivoDesoneracaoICMS t);
TpcnMotivoDesoneracaoICMS StrToMotivoDesoneracaoICMS(bool& ok, const QString& s);

// "CST (IPI)"
enum TpcnCstIpi : int { ipi00, ipi49, ipi50, ipi99, ipi01, ipi02, ipi03, ipi04, ipi05, ipi51, ipi52, ipi53, ipi54, ipi55 };
QString CstIpiToStr(TpcnCstIpi t);
TpcnCstIpi StrToCstIpi(bool& ok, const QString& s);

// "indProc"
enum TpcnIndicadorProcesso : int { ipSEFAZ, ipJusticaFederal, ipJusticaEstadual, ipSecexRFB, ipOutros };
QString IndicadorProcessoToStr(TpcnIndicadorProcesso t);
TpcnIndicadorProcesso StrToIndicadorProcesso(bool& ok, const QString& s);

// "CRT"
enum TpcnCRT : int { crtSimplesNacional, crtSimplesExcessoReceita, crtRegimeNormal };
QString CRTToStr(TpcnCRT t);
TpcnCRT StrToCRT(bool& ok, const QString& s);

// "indTot"
enum TpcnIndicadorTotal : int { itSomaTotalNFe, itNaoSomaTotalNFe };
QString IndicadorTotalToStr(TpcnIndicadorTotal t);
TpcnIndicadorTotal StrToIndicadorTotal(bool& ok, const QString& s);

// "mod (ECF)"
enum TpcnECFModRef : int { ECFModRefVazio, ECFModRef2B, ECFModRef2C, ECFModRef2D };
QString ECFModRefToStr(TpcnECFModRef t);
TpcnECFModRef StrToECFModRef(bool& ok, const QString& s);

// "cSitTrib"
enum TpcnISSQNcSitTrib : int { ISSQNcSitTribVazio, ISSQNcSitTribNORMAL, ISSQNcSitTribRETIDA, ISSQNcSitTribSUBSTITUTA, ISSQNcSitTribISENTA };
QString ISSQNcSitTribToStr(TpcnISSQNcSitTrib t);
TpcnISSQNcSitTrib StrToISSQNcSitTrib(bool& ok, const QString& s);

// "tpRod"
enum TpcteTipoRodado : int { trNaoAplicavel, trTruck, trToco, trCavaloMecanico, trVAN, trUtilitario, trOutros };
QString TipoRodadoToStr(TpcteTipoRodado t);
TpcteTipoRodado StrToTipoRodado(bool& ok, const QString& s);

// "tpCar"
enum TpcteTipoCarroceria : int { tcNaoAplicavel, tcAberta, tcFechada, tcGraneleira, tcPortaContainer, tcSider };
QString TipoCarroceriaToStr(TpcteTipoCarroceria t);
TpcteTipoCarroceria StrToTipoCarroceria(bool& ok, const QString& s);

// "idDest"
enum TpcnDestinoOperacao : int { doInterna, doInterestadual, doExterior };
QString DestinoOperacaoToStr(TpcnDestinoOperacao t);
TpcnDestinoOperacao StrToDestinoOperacao(bool& ok, const QString& s);

// "indFinal"
enum TpcnConsumidorFinal : int { cfNao, cfConsumidorFinal };
QString ConsumidorFinalToStr(TpcnConsumidorFinal t);
TpcnConsumidorFinal StrToConsumidorFinal(bool& ok, const QString& s);

// "indPres"
enum TpcnPresencaComprador : int { pcNao, pcPresencial, pcInternet, pcTeleatendimento, pcEntregaDomicilio, pcPresencialForaEstabelecimento, pcOutros };
QString PresencaCompradorToStr(TpcnPresencaComprador t);
TpcnPresencaComprador StrToPresencaComprador(bool& ok, const QString& s);

// "tPag"
enum TpcnFormaPagamento : int { fpDinheiro, fpCheque, fpCartaoCredito, fpCartaoDebito, fpCreditoLoja, fpValeAlimentacao, fpValeRefeicao, fpValePresente, fpValeCombustivel, fpDuplicataMercantil, fpBoletoBancario, fpSemPagamento, fpOutro };
QString FormaPagamentoToStr(TpcnFormaPagamento t);
TpcnFormaPagamento StrToFormaPagamento(bool& ok, const QString& s);

// "tBand"
enum TpcnBandeiraCartao : int { bcVisa, bcMasterCard, bcAmericanExpress, bcSorocred, bcDinersClub, bcElo, bcHipercard, bcAura, bcCabal, bcOutros };
QString BandeiraCartaoToStr(TpcnBandeiraCartao t);
TpcnBandeiraCartao StrToBandeiraCartao(bool& ok, const QString& s);

// "cRegTrib"
enum TpcnRegTrib : int { RTSimplesNacional, RTRegimeNormal };
QString RegTribToStr(TpcnRegTrib t);
TpcnRegTrib StrToRegTrib(bool& ok, const QString& s);

// "cRegTribISSQN"
enum TpcnRegTribISSQN : int { RTISSMicroempresaMunicipal, RTISSEstimativa, RTISSSociedadeProfissionais, RTISSCooperativa, RTISSMEI, RTISSMEEPP, RTISSNenhum };
QString RegTribISSQNToStr(TpcnRegTribISSQN t);
TpcnRegTribISSQN StrToRegTribISSQN(bool& ok, const QString& s);

// "indRatISSQN"
enum TpcnindRatISSQN : int { irSim, irNao };
QString IndRatISSQNToStr(TpcnindRatISSQN t);
TpcnindRatISSQN StrToIndRatISSQN(bool& ok, const QString& s);

// "indRegra"
enum TpcnindRegra : int { irArredondamento, irTruncamento };
QString IndRegraToStr(TpcnindRegra t);
TpcnindRegra StrToIndRegra(bool& ok, const QString& s);

// "cMP"
enum TpcnCodigoMP : int { mpDinheiro, mpCheque, mpCartaodeCredito, mpCartaodeDebito, mpCreditoLoja, mpValeAlimentacao, mpValeRefeicao, mpValePresente, mpValeCombustivel, mpOutros };
QString CodigoMPToStr(TpcnCodigoMP t);
TpcnCodigoMP StrToCodigoMP(bool& ok, const QString& s);

// "tpUnidTransp"
enum TpcnUnidTransp : int { utRodoTracao, utRodoReboque, utNavio, utBalsa, utAeronave, utVagao, utOutros };
QString UnidTranspToStr(TpcnUnidTransp t);
TpcnUnidTransp StrToUnidTransp(bool& ok, const QString& s);

// "tpUnidCarga"
enum TpcnUnidCarga : int { ucContainer, ucULD, ucPallet, ucOutros };
QString UnidCargaToStr(TpcnUnidCarga t);
TpcnUnidCarga StrToUnidCarga(bool& ok, const QString& s);

// "indIEDest"
enum TpcnindIEDest : int { inContribuinte, inIsento, inNaoContribuinte };
QString IndIEDestToStr(TpcnindIEDest t);
TpcnindIEDest StrToIndIEDest(bool& ok, const QString& s);

// "tpViaTransp"
enum TpcnTipoViaTransp : int { tvMaritima, tvFluvial, tvLacustre, tvAerea, tvPostal, tvFerroviaria, tvRodoviaria, tvConduto, tvMeiosProprios, tvEntradaSaidaFicta, tvCourier, tvHandcarry };
QString TipoViaTranspToStr(TpcnTipoViaTransp t);
TpcnTipoViaTransp StrToTipoViaTransp(bool& ok, const QString& s);

// "tpIntermedio"
enum TpcnTipoIntermedio : int { tiContaPropria, tiContaOrdem, tiEncomenda };
QString TipoIntermedioToStr(TpcnTipoIntermedio t);
TpcnTipoIntermedio StrToTipoIntermedio(bool& ok, const QString& s);

// "indISS"
enum TpcnindISS : int { iiExigivel, iiNaoIncidencia, iiIsencao, iiExportacao, iiImunidade, iiExigSuspDecisaoJudicial, iiExigSuspProcessoAdm };
QString IndISSToStr(TpcnindISS t);
TpcnindISS StrToIndISS(bool& ok, const QString& s);

// "indIncentivo"
enum TpcnindIncentivo : int { iiSim, iiNao };
QString IndIncentivoToStr(TpcnindIncentivo t);
TpcnindIncentivo StrToIndIncentivo(bool& ok, const QString& s);

// "tpAutor"
enum TpcnTipoAutor : int { taEmpresaEmitente, taEmpresaDestinataria, taEmpresa, taFisco, taRFB, taOutros };
QString TipoAutorToStr(TpcnTipoAutor t);
TpcnTipoAutor StrToTipoAutor(bool& ok, const QString& s);

// "indOp"
enum TpcnIndOperacao : int { ioConsultaCSC, ioNovoCSC, ioRevogaCSC };
QString IndOperacaoToStr(TpcnIndOperacao t);
TpcnIndOperacao StrToIndOperacao(bool& ok, const QString& s);

// "tpProp"
enum TpcteProp : int { tpTACAgregado, tpTACIndependente, tpOutros };
QString PropToStr(TpcteProp t);
TpcteProp StrToProp(bool& ok, const QString& s);

// "cUnid"
enum TUnidMed : int { uM3, uKG, uTON, uUNIDADE, uLITROS, uMMBTU };
QString UnidMedToStr(TUnidMed t);
TUnidMed StrToUnidMed(bool& ok, const QString& s);

// "cSitDFe"
enum TSituacaoDFe : int { snAutorizado, snDenegado, snCancelado, snEncerrado };
TSituacaoDFe StrToSituacaoDFe(bool& ok, const QString& s);

// "modal"
enum TpcteModal : int { mdRodoviario, mdAereo, mdAquaviario, mdFerroviario, mdDutoviario, mdMultimodal };
TpcteModal StrToModal(bool& ok, const QString& s);

// "tpNav"
enum TTipoNavegacao : int { tnInterior, tnCabotagem };
QString TipoNavegacaoToStr(TTipoNavegacao t);
TTipoNavegacao StrToTipoNavegacao(bool& ok, const QString& s);

// "tpIntegra"
enum TtpIntegra : int { tiNaoInformado, tiPagIntegrado, tiPagNaoIntegrado };
QString TpIntegraToStr(TtpIntegra t);
TtpIntegra StrToTpIntegra(bool& ok, const QString& s);

// "indCanalVerde, indCarregaPosterior"
enum TIndicador : int { tiSim, tiNao };
QString IndicadorToStr(TIndicador t);
TIndicador StrToIndicador(bool& ok, const QString& s);

// "tpNF"
enum TpcnTipoNFe : int { tnEntrada, tnSaida };
QString TipoNFeToStr(TpcnTipoNFe t);
TpcnTipoNFe StrToTipoNFe(bool& ok, const QString& s);

// "CST (PIS)"
enum TpcnCstPis : int { pis01, pis02, pis03, pis04, pis05, pis06, pis07, pis08, pis09, pis49, pis50, pis51, pis52, pis53, pis54, pis55, pis56, pis60, pis61, pis62, pis63, pis64, pis65, pis66, pis67, pis70, pis71, pis72, pis73, pis74, pis75, pis98, pis99 };
QString CstPisToStr(TpcnCstPis t);
TpcnCstPis StrToCstPis(bool& ok, const QString& s);

// "CST (COFINS)"
enum TpcnCstCofins : int { cof01, cof02, cof03, cof04, cof05, cof06, cof07, cof08, cof09, cof49, cof50, cof51, cof52, cof53, cof54, cof55, cof56, cof60, cof61, cof62, cof63, cof64, cof65, cof66, cof67, cof70, cof71, cof72, cof73, cof74, cof75, cof98, cof99 };
QString CstCofinsToStr(TpcnCstCofins t);
TpcnCstCofins StrToCstCofins(bool& ok, const QString& s);
// "CSOSN": writing gives "0" for csosnVazio; reading takes the empty text as
// csosnVazio and does not know "0".
enum TpcnCSOSNIcms : int {
  csosnVazio, csosn101, csosn102, csosn103, csosn201, csosn202, csosn203, csosn300, csosn400, csosn500, csosn900
};
QString CSOSNIcmsToStr(TpcnCSOSNIcms t);
TpcnCSOSNIcms StrToCSOSNIcms(bool& ok, const QString& s);

// "CST" of the ICMS groups: the sharing (Part) and transfer (Rep) members
// write the plain CST of their group and read from "10part", "90part",
// "41rep", "60rep"; cstICMSOutraUF writes "90" and reads "91".
enum TpcnCSTIcms : int {
  cst00, cst10, cst20, cst30, cst40, cst41, cst45, cst50, cst51, cst60, cst70, cst80, cst81, cst90,
  cstPart10, cstPart90, cstRep41, cstVazio, cstICMSOutraUF, cstICMSSN, cstRep60
};
QString CSTIcmsToStr(TpcnCSTIcms t);
TpcnCSTIcms StrToCSTIcms(bool& ok, const QString& s);

// Printable descriptions (a member outside the table gives the empty text).
QString FormaPagamentoToDescricao(TpcnFormaPagamento t);
QString CodigoMPToDescricao(TpcnCodigoMP t);
QString BandeiraCartaoToDescricao(TpcnBandeiraCartao t);
QString IndicadorProcessoToDescricao(TpcnIndicadorProcesso t);

// Suffixes of the ICMS group identifiers of an alert ("N" + suffix) and of
// the Simples Nacional group element ("ICMSSN" + suffix).
QString CSTIcmsToIdCampo(TpcnCSTIcms t);
QString CSOSNIcmsToGrupo(TpcnCSOSNIcms t);
QString CSOSNIcmsToIdCampo(TpcnCSOSNIcms t);

// UF letters by IBGE code; empty for a code not in the table.
QString CodigoUFToSigla(int Codigo);

// ---- Event types and DF-e schema names ----

// Every event type of the fiscal formats; the code of each is six characters.
enum TpcnTpEvento : int {
  teNaoMapeado, teCCe, teCancelamento, teManifDestConfirmacao, teManifDestCiencia, teManifDestDesconhecimento,
  teManifDestOperNaoRealizada, teEncerramento, teEPEC, teInclusaoCondutor, teMultiModal, teRegistroPassagem,
  teRegistroPassagemBRId, teEPECNFe, teRegistroCTe, teRegistroPassagemNFeCancelado, teRegistroPassagemNFeRFID,
  teCTeCancelado, teMDFeCancelado, teVistoriaSuframa, tePedProrrog1, tePedProrrog2, teCanPedProrrog1,
  teCanPedProrrog2, teEventoFiscoPP1, teEventoFiscoPP2, teEventoFiscoCPP1, teEventoFiscoCPP2, teRegistroPassagemNFe,
  teConfInternalizacao, teCTeAutorizado, teMDFeAutorizado, tePrestDesacordo, teGTV, teMDFeAutorizado2,
  teNaoEmbarque, teMDFeCancelado2, teMDFeAutorizadoComCTe, teRegPasNfeProMDFe, teRegPasNfeProMDFeCte,
  teRegPasAutMDFeComCte, teCancelamentoMDFeAutComCTe, teAverbacaoExportacao, teAutCteComplementar,
  teCancCteComplementar, teCTeSubstituicao, teCTeAnulacao, teLiberacaoEPEC, teLiberacaoPrazoCanc,
  teAutorizadoRedespacho, teautorizadoRedespIntermed, teAutorizadoSubcontratacao, teautorizadoServMultimodal,
  teCancSubst, teAlteracaoPoltrona, teComprEntrega, teCancComprEntrega, teInclusaoDFe
};
// The code text ("110110"); two codes are shared by two members each.
QString TpEventoToStr(TpcnTpEvento t);
// The short name (a folder name of stored events); empty for the last three members.
QString TpEventoToNome(TpcnTpEvento t);

// A family's reader of event codes, registered under the family's name.
using TStrToTpEvento = TpcnTpEvento (*)(bool& ok, const QString& s);
struct TStrToTpEventoDFe {
  TStrToTpEvento StrToTpEventoMethod = nullptr;
  QString NomeDFe;  // upper case
};
// Adds the reader under the name (upper-cased); the first registration of a name stays.
void RegistrarStrToTpEvento(TStrToTpEvento AReader, const QString& ADFe);
// The member by the reader of that family; teNaoMapeado, ok untouched, when none is registered.
TpcnTpEvento StrToTpEvento(bool& ok, const QString& s, const QString& ADFe);
// Empties the registry (shut-down).
void LimparRegistroStrToTpEvento();

enum TSchemaDFe : int {
  schresNFe, schresEvento, schprocNFe, schprocEventoNFe, schresCTe, schprocCTe, schprocCTeOS, schprocEventoCTe,
  schresMDFe, schprocMDFe, schprocEventoMDFe, schresBPe, schprocBPe, schprocEventoBPe
};
// The member of a schema or file name ("procNFe_v4.00.xsd" gives schprocNFe);
// raises Exception when none matches.
TSchemaDFe StrToSchemaDFe(const QString& s);
