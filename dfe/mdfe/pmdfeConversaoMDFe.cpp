// pmdfeConversaoMDFe: the MDF-e code tables.

#include "dfe/mdfe/pmdfeConversaoMDFe.h"

namespace {

// Converts between the MDF-e enumerations and their texts, mostly through constant tables that
// serve both directions: Texto goes from member to text, Valor from text to member, reporting
// through ok. The version as a number, the layout's schema and the schema's name are worked out by
// switch, comparison or array instead. While the program starts, the event reader is also put in
// the shared registry, so callers can reach it by the name "MDFe" as well as directly.
const TTabelaCodigos kTpEmitente = {
    {u"1", teTransportadora}, {u"2", teTranspCargaPropria}, {u"3", teTranspCTeGlobalizado}};
// Codes run one ahead of the ordinals (moRodoviario is 0 but "1"), so a cast can't replace the
// table.
const TTabelaCodigos kModal = {{u"1", moRodoviario}, {u"2", moAereo}, {u"3", moAquaviario}, {u"4", moFerroviario}};
// Here codes do equal ordinals, and ttNenhum has a real code, "0", not an empty text.
const TTabelaCodigos kTransportador = {{u"0", ttNenhum}, {u"1", ttETC}, {u"2", ttTAC}, {u"3", ttCTC}};
const TTabelaCodigos kRspSeg = {{u"1", rsEmitente}, {u"2", rsTomadorServico}};
// A second table over the members of kRspSeg, for display wording; a new member needs a row in
// both.
const TTabelaCodigos kRspSegDescricao = {{u"EMITENTE", rsEmitente}, {u"TOMADOR SERVICO", rsTomadorServico}};
const TTabelaCodigos kVersao = {{u"1.00", ve100}, {u"3.00", ve300}};
const TTabelaCodigos kServico = {
    {u"MDFeRecepcao", LayMDFeRecepcao},           {u"MDFeRetRecepcao", LayMDFeRetRecepcao},
    {u"MDFeConsultaProtocolo", LayMDFeConsulta},  {u"MDFeStatusServico", LayMDFeStatusServico},
    {u"RecepcaoEvento", LayMDFeEvento},           {u"MDFeConsNaoEnc", LayMDFeConsNaoEnc},
    {u"MDFeDistDFeInt", LayMDFeDistDFeInt},       {u"MDFeRecepcaoSinc", LayMDFeRecepcaoSinc}};
// "-99999" reads as teNaoMapeado with ok true, while an unknown code gives the same member with ok
// false, so only ok tells them apart.
const TTabelaCodigos kEvento = {{u"-99999", teNaoMapeado},
                                {u"110111", teCancelamento},
                                {u"110112", teEncerramento},
                                {u"110114", teInclusaoCondutor},
                                {u"110115", teInclusaoDFe}};

// The registry entry of the MDF-e event codes, made when the program starts.
const bool kRegistrado = [] {
  // Hands over the function's address, so kEvento isn't read at this point.
  RegistrarStrToTpEvento(&StrToTpEventoMDFe, QStringLiteral("MDFe"));
  return true;
}();

}  // namespace

QString TpEmitenteMDFeToStr(TTpEmitenteMDFe t) { return kTpEmitente.Texto(t); }
TTpEmitenteMDFe StrToTpEmitenteMDFe(bool& ok, const QString& s) { return TTpEmitenteMDFe(kTpEmitente.Valor(ok, s)); }
QString ModalMDFeToStr(TModalMDFe t) { return kModal.Texto(t); }
TModalMDFe StrToModalMDFe(bool& ok, const QString& s) { return TModalMDFe(kModal.Valor(ok, s)); }
QString TransportadorMDFeToStr(TTransportadorMDFe t) { return kTransportador.Texto(t); }
TTransportadorMDFe StrToTransportadorMDFe(bool& ok, const QString& s) {
  return TTransportadorMDFe(kTransportador.Valor(ok, s));
}
QString RspSegMDFeToStr(TRspSegMDFe t) { return kRspSeg.Texto(t); }
TRspSegMDFe StrToRspSegMDFe(bool& ok, const QString& s) { return TRspSegMDFe(kRspSeg.Valor(ok, s)); }
QString RspSegMDFeToDescricao(TRspSegMDFe t) { return kRspSegDescricao.Texto(t); }
QString VersaoMDFeToStr(TVersaoMDFe t) { return kVersao.Texto(t); }
TVersaoMDFe StrToVersaoMDFe(bool& ok, const QString& s) { return TVersaoMDFe(kVersao.Valor(ok, s)); }

// Exact comparison works for literals and parsed texts, since 1 and 3 have exact binary forms;
// 3.01 falls through to the last lines.
TVersaoMDFe DblToVersaoMDFe(bool& ok, double d) {
  ok = true;
  if (d == 1.0) return ve100;
  if (d == 3.0) return ve300;
  ok = false;
  return ve100;
}

double VersaoMDFeToDbl(TVersaoMDFe t) {
  switch (t) {
    case ve100: return 1.0;
    case ve300: return 3.0;
  }
  return 0;
}

QString VersaoModalMDFeToStr(TVersaoMDFe t, TModalMDFe) { return kVersao.Texto(t); }

QString LayOutMDFeToServico(TLayOutMDFe t) { return kServico.Texto(t); }
TLayOutMDFe ServicoToLayOutMDFe(bool& ok, const QString& s) { return TLayOutMDFe(kServico.Valor(ok, s)); }

// Two layouts share schMDFe, so the mapping can't be reversed. With no default case, a compiler's
// switch warnings can point out a new member left without one.
TSchemaMDFe LayOutMDFeToSchema(TLayOutMDFe t) {
  switch (t) {
    case LayMDFeRecepcao: return schMDFe;
    case LayMDFeRetRecepcao: return schconsReciMDFe;
    case LayMDFeConsulta: return schconsSitMDFe;
    case LayMDFeStatusServico: return schconsStatServMDFe;
    case LayMDFeEvento: return schEventoMDFe;
    case LayMDFeConsNaoEnc: return schconsMDFeNaoEnc;
    case LayMDFeDistDFeInt: return schdistDFeInt;
    case LayMDFeRecepcaoSinc: return schMDFe;
  }
  return schErro;
}

QString SchemaMDFeToStr(TSchemaMDFe t) {
  // Indexed by ordinal: the 16 names must keep the order of TSchemaMDFe, or later members get the
  // wrong name.
  static const char* const nomes[] = {
      "schErro", "schMDFe", "schEventoMDFe", "schconsReciMDFe", "schconsSitMDFe", "schconsStatServMDFe",
      "schmdfeModalAereo", "schmdfeModalAquaviario", "schmdfeModalFerroviario", "schmdfeModalRodoviario",
      "schevCancMDFe", "schevEncMDFe", "schevIncCondutorMDFe", "schdistDFeInt", "schconsMDFeNaoEnc",
      "schevInclusaoDFeMDFe"};
  const int i = int(t);
  if (i < 0 || i >= int(std::size(nomes))) return QString();
  // Drops the three letters of "sch": ordinal 3, "schconsReciMDFe", gives "consReciMDFe".
  return QString::fromLatin1(nomes[i]).mid(3);
}

TpcnTpEvento StrToTpEventoMDFe(bool& ok, const QString& s) {
  (void)kRegistrado;
  return TpcnTpEvento(kEvento.Valor(ok, s));
}
