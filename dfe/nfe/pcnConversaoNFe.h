#pragma once
// pcnConversaoNFe: the enumerations that belong to the NF-e alone and their
// conversions: the layout codes of purpose, model, version, QR-code version,
// vehicle sale type and condition, weapon type, production scale and freight
// mode; the names of the NF-e web services and of their schemas; the status
// of the NF-e component; the texts the printed DANFE shows for vehicles,
// weapons and freight; and the NF-e event codes.  The shared enumerations
// and the look-up engines are in dfe/pcnConversao.h, with the same rules:
// a member outside a table writes the empty text; reading ignores case, the
// last match wins, and no match gives the table's first member, ok false.
//
// The NF-e reader of event codes is registered under "NFe" with the shared
// registry (StrToTpEvento) when the program starts.

#include "dfe/pcnConversao.h"

#include <QtCore/QString>

// Enumerations (member order is the ordinal the models store: keep it).
enum TpcnFinalidadeNFe : int { fnNormal, fnComplementar, fnAjuste, fnDevolucao };
enum TpcnModeloDF : int { moNFe, moNFCe };
enum TpcnVersaoDF : int { ve200, ve300, ve310, ve400 };
enum TpcnVersaoQrCode : int { veqr000, veqr100, veqr200 };
enum TpcnTipoOperacao : int { toVendaConcessionaria, toFaturamentoDireto, toVendaDireta, toOutros };
enum TpcnCondicaoVeiculo : int { cvAcabado, cvInacabado, cvSemiAcabado };
enum TpcnTipoArma : int { taUsoPermitido, taUsoRestrito };
enum TpcnIndEscala : int { ieRelevante, ieNaoRelevante, ieNenhum };
enum TpcnModalidadeFrete : int {
  mfContaEmitente, mfContaDestinatario, mfContaTerceiros, mfProprioRemetente, mfProprioDestinatario, mfSemFrete
};
enum TLayOut : int {
  LayNfeRecepcao, LayNfeRetRecepcao, LayNfeCancelamento, LayNfeInutilizacao, LayNfeConsulta, LayNfeStatusServico,
  LayNfeCadastro, LayNFeCCe, LayNFeEvento, LayNFeEventoAN, LayNFeConsNFeDest, LayNFeDownloadNFe,
  LayNfeAutorizacao, LayNfeRetAutorizacao, LayAdministrarCSCNFCe, LayDistDFeInt, LayNFCeEPEC
};
enum TStatusVOZaNFe : int {
  stIdle, stNFeStatusServico, stNFeRecepcao, stNFeRetRecepcao, stNFeConsulta, stNFeCancelamento,
  stNFeInutilizacao, stNFeRecibo, stNFeCadastro, stNFeEmail, stNFeCCe, stNFeEvento, stConsNFeDest,
  stDownloadNFe, stAdmCSCNFCe, stDistDFeInt, stEnvioWebService
};
// The schemas of the NF-e: the name without "sch" is the file name's stem.
enum TSchemaNFe : int {
  schErro, schNfe, schcancNFe, schInutNFe, schEnvCCe, schEnvEventoCancNFe, schEnvConfRecebto, schEnvEPEC,
  schconsReciNFe, schconsSitNFe, schconsStatServ, schconsCad, schenvEvento, schconsNFeDest, schdownloadNFe,
  schretEnviNFe, schadmCscNFCe, schdistDFeInt, scheventoEPEC, schCancSubst, schPedProrrog1, schPedProrrog2,
  schCanPedProrrog1, schCanPedProrrog2, schManifDestConfirmacao, schManifDestCiencia,
  schManifDestDesconhecimento, schManifDestOperNaoRealizada
};

// "finNFe": "1" to "4".
QString FinNFeToStr(TpcnFinalidadeNFe t);
TpcnFinalidadeNFe StrToFinNFe(bool& ok, const QString& s);
// QR-code version: "0", "1", "2".
QString VersaoQrCodeToStr(TpcnVersaoQrCode t);
// "mod": "55", "65".
QString ModeloDFToStr(TpcnModeloDF t);
TpcnModeloDF StrToModeloDF(bool& ok, const QString& s);
// "versao": "2.00", "3.00", "3.10", "4.00".
QString VersaoDFToStr(TpcnVersaoDF t);
// "tpOp" of a vehicle: "1", "2", "3", "0".
QString tpOPToStr(TpcnTipoOperacao t);
TpcnTipoOperacao StrTotpOP(bool& ok, const QString& s);
// "condVeic": "1", "2", "3".
QString condVeicToStr(TpcnCondicaoVeiculo t);
TpcnCondicaoVeiculo StrTocondVeic(bool& ok, const QString& s);
// "tpArma": "0", "1".
QString tpArmaToStr(TpcnTipoArma t);
TpcnTipoArma StrTotpArma(bool& ok, const QString& s);
// "indEscala": "S", "N", and the empty text for ieNenhum (so the empty text reads as ieNenhum, ok true).
QString IndEscalaToStr(TpcnIndEscala t);
TpcnIndEscala StrToIndEscala(bool& ok, const QString& s);
// "modFrete": "0" to "4" and "9".
QString modFreteToStr(TpcnModalidadeFrete t);
TpcnModalidadeFrete StrTomodFrete(bool& ok, const QString& s);

// The web-service name (the key of the endpoint table).  Three layouts share
// "RecepcaoEvento"; reading it gives the last of them, LayNFeEventoAN.
QString LayOutToServico(TLayOut t);
TLayOut ServicoToLayOut(bool& ok, const QString& s);
// The schema of a service's request; schErro for a layout without one.
TSchemaNFe LayOutToSchema(TLayOut t);
// The stem of the schema file ("consSitNFe").
QString SchemaNFeToStr(TSchemaNFe t);
// The stem of an event's schema file ("e110111"); empty for other schemas.
QString SchemaEventoToStr(TSchemaNFe t);
// "NFCe" for moNFCe, "NFe" for anything else.
QString ModeloDFToPrefixo(TpcnModeloDF t);

// Version numbers: 2, 3, 3.1, 4 (0 for anything else); from a number by
// ranges (below 3.00 ve200 ... from 4.00 on ve400), ok always set.
double VersaoDFToDbl(TpcnVersaoDF t);
TpcnVersaoDF DblToVersaoDF(bool& ok, double d);
double VersaoQrCodeToDbl(TpcnVersaoQrCode t);

// The NF-e event codes ("110111" teCancelamento); teNaoMapeado, ok false, for any other.
TpcnTpEvento StrToTpEventoNFe(bool& ok, const QString& s);
// Registers StrToTpEventoNFe under "NFe" (done once at start-up; calling it again does nothing).
void RegistrarEventosNFe();

// Texts of the printed DANFE; a code outside a table gives the fallback
// named beside it, with nothing between the code and the fallback text.
QString VeiculosRestricaoStr(int tpRest);                // 5 -> "5NÃO DEFINIDO"
QString VeiculosCorDENATRANStr(const QString& cCor);     // "abc" -> "abcNÃO DEFINIDA"
QString VeiculosCondicaoStr(TpcnCondicaoVeiculo t);
QString VeiculosVinStr(const QString& VIN);              // other than "R" or "N": "NÃO DEFINIDA"
QString VeiculosEspecieStr(int espVeic);                 // number + "NÃO DEFINIDA"
QString VeiculosTipoStr(int tpVeic);                     // number + "NÃO DEFINIDO"
QString VeiculosCombustivelStr(const QString& tpComb);   // text + "NÃO DEFINIDO"
QString VeiculosTipoOperStr(TpcnTipoOperacao t);
QString ArmaTipoStr(TpcnTipoArma t);
// The freight text by the layout: ve400 "0 - REMETENTE"/"1 - DESTINATARIO",
// earlier layouts "0 - EMITENTE"/"1 - DEST/REM"; the other four are common.
QString modFreteToDesStr(TpcnModalidadeFrete t, TpcnVersaoDF versao);
