#pragma once
// pmdfeConversaoMDFe: the enumerations only the MDF-e uses and their
// conversions to the codes of the XML, to service and schema names and
// back, over the code-table engines of pcnConversao (last match wins; no
// match gives the first member with ok false; a member without a code gives
// the empty text).  The MDF-e event codes are registered under "MDFe" in the
// shared registry of event-code readers when the program starts.

#include "dfe/pcnConversao.h"

#include <QtCore/QString>

enum TTpEmitenteMDFe : int { teTransportadora, teTranspCargaPropria, teTranspCTeGlobalizado };
enum TModalMDFe : int { moRodoviario, moAereo, moAquaviario, moFerroviario };
enum TVersaoMDFe : int { ve100, ve300 };
enum TLayOutMDFe : int {
  LayMDFeRecepcao, LayMDFeRetRecepcao, LayMDFeConsulta, LayMDFeStatusServico, LayMDFeEvento, LayMDFeConsNaoEnc,
  LayMDFeDistDFeInt, LayMDFeRecepcaoSinc
};
enum TSchemaMDFe : int {
  schErro, schMDFe, schEventoMDFe, schconsReciMDFe, schconsSitMDFe, schconsStatServMDFe, schmdfeModalAereo,
  schmdfeModalAquaviario, schmdfeModalFerroviario, schmdfeModalRodoviario, schevCancMDFe, schevEncMDFe,
  schevIncCondutorMDFe, schdistDFeInt, schconsMDFeNaoEnc, schevInclusaoDFeMDFe
};
// The state of the MDF-e component (no conversion).
enum TStatusVOZaMDFe : int {
  stMDFeIdle, stMDFeStatusServico, stMDFeRecepcao, stMDFeRetRecepcao, stMDFeConsulta, stMDFeRecibo, stMDFeEmail,
  stMDFeEvento, stMDFeDistDFeInt, stMDFeEnvioWebService
};
enum TTransportadorMDFe : int { ttNenhum, ttETC, ttTAC, ttCTC };
enum TRspSegMDFe : int { rsEmitente, rsTomadorServico };

QString TpEmitenteMDFeToStr(TTpEmitenteMDFe t);                       // "tpEmit": "1", "2", "3"
TTpEmitenteMDFe StrToTpEmitenteMDFe(bool& ok, const QString& s);
QString ModalMDFeToStr(TModalMDFe t);                                 // "modal": "1" to "4"
TModalMDFe StrToModalMDFe(bool& ok, const QString& s);
QString TransportadorMDFeToStr(TTransportadorMDFe t);                 // "tpTransp": "0" to "3"
TTransportadorMDFe StrToTransportadorMDFe(bool& ok, const QString& s);
QString RspSegMDFeToStr(TRspSegMDFe t);                               // "respSeg": "1", "2"
TRspSegMDFe StrToRspSegMDFe(bool& ok, const QString& s);
QString RspSegMDFeToDescricao(TRspSegMDFe t);                         // "EMITENTE", "TOMADOR SERVICO"
QString VersaoMDFeToStr(TVersaoMDFe t);                               // "1.00", "3.00"
TVersaoMDFe StrToVersaoMDFe(bool& ok, const QString& s);
// ve100 for exactly 1, ve300 for exactly 3; anything else ve100 with ok false.
TVersaoMDFe DblToVersaoMDFe(bool& ok, double d);
double VersaoMDFeToDbl(TVersaoMDFe t);                                // 1.0, 3.0; 0 for another ordinal
// The "versaoModal" text: the layout version whatever the modal.
QString VersaoModalMDFeToStr(TVersaoMDFe t, TModalMDFe m);
QString LayOutMDFeToServico(TLayOutMDFe t);                           // the endpoint key name
TLayOutMDFe ServicoToLayOutMDFe(bool& ok, const QString& s);
TSchemaMDFe LayOutMDFeToSchema(TLayOutMDFe t);                        // schErro outside the eight layouts
QString SchemaMDFeToStr(TSchemaMDFe t);                               // the member's name without "sch"
// "-99999", "110111", "110112", "110114", "110115".
TpcnTpEvento StrToTpEventoMDFe(bool& ok, const QString& s);
