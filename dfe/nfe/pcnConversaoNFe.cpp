/*
 * Turns the members of the NF-e enumerations into the codes of the message layout and back, and
 * into the texts printed on the DANFE. The layout conversions are thin calls on constant
 * TTabelaCodigos tables: Texto goes from member to code, and Valor goes from code to member and
 * reports through ok. The schema stems and several vehicle texts come instead from plain arrays
 * where the position is the key, so the order of their entries is part of the data. Event codes
 * take one more path: a static initializer registers StrToTpEventoNFe under "NFe", and the shared
 * StrToTpEvento then reaches this table by that name. The tables are constant, so the registration
 * is the one step here that changes state outside the file.
 */
#include "dfe/nfe/pcnConversaoNFe.h"

#include <array>

namespace {

// The first row also serves as the answer for an unknown code: "5" reads as fnNormal with ok
// false. Putting another row first would change that fallback.
const TTabelaCodigos kFinNFe = {{u"1", fnNormal}, {u"2", fnComplementar}, {u"3", fnAjuste}, {u"4", fnDevolucao}};
const TTabelaCodigos kVersaoQrCode = {{u"0", veqr000}, {u"1", veqr100}, {u"2", veqr200}};
const TTabelaCodigos kModeloDF = {{u"55", moNFe}, {u"65", moNFCe}};
const TTabelaCodigos kVersaoDF = {{u"2.00", ve200}, {u"3.00", ve300}, {u"3.10", ve310}, {u"4.00", ve400}};
// The code "0" belongs to the last member, so code and ordinal differ here: toVendaConcessionaria
// is ordinal 0 but writes "1", and toOutros is ordinal 3 but writes "0". Casting the number in the
// XML straight to the enumeration would pick the wrong member.
const TTabelaCodigos kTipoOperacao = {
    {u"1", toVendaConcessionaria}, {u"2", toFaturamentoDireto}, {u"3", toVendaDireta}, {u"0", toOutros}};
const TTabelaCodigos kCondicaoVeiculo = {{u"1", cvAcabado}, {u"2", cvInacabado}, {u"3", cvSemiAcabado}};
const TTabelaCodigos kTipoArma = {{u"0", taUsoPermitido}, {u"1", taUsoRestrito}};
// The row with the empty code makes a missing indicator a valid reading. A text that matches no
// row, such as "X", still falls back to ieRelevante, so ok has to be looked at before the member
// is used.
const TTabelaCodigos kIndEscala = {{u"S", ieRelevante}, {u"N", ieNaoRelevante}, {u"", ieNenhum}};
// Codes and ordinals agree up to "4" and then part: mfSemFrete is ordinal 5 and writes "9".
const TTabelaCodigos kModFrete = {{u"0", mfContaEmitente},     {u"1", mfContaDestinatario},
                                  {u"2", mfContaTerceiros},    {u"3", mfProprioRemetente},
                                  {u"4", mfProprioDestinatario}, {u"9", mfSemFrete}};
// Row order matters for the three "RecepcaoEvento" rows, because the last match wins. Moving
// LayNFeEventoAN above the other two would change what ServicoToLayOut returns for that name.
const TTabelaCodigos kServicos = {{u"NfeRecepcao", LayNfeRecepcao},
                                  {u"NfeRetRecepcao", LayNfeRetRecepcao},
                                  {u"NfeCancelamento", LayNfeCancelamento},
                                  {u"NfeInutilizacao", LayNfeInutilizacao},
                                  {u"NfeConsultaProtocolo", LayNfeConsulta},
                                  {u"NfeStatusServico", LayNfeStatusServico},
                                  {u"NfeConsultaCadastro", LayNfeCadastro},
                                  {u"RecepcaoEvento", LayNFeCCe},
                                  {u"RecepcaoEvento", LayNFeEvento},
                                  {u"RecepcaoEvento", LayNFeEventoAN},
                                  {u"NfeConsultaDest", LayNFeConsNFeDest},
                                  {u"NfeDownloadNF", LayNFeDownloadNFe},
                                  {u"NfeAutorizacao", LayNfeAutorizacao},
                                  {u"NfeRetAutorizacao", LayNfeRetAutorizacao},
                                  {u"AdministrarCSCNFCe", LayAdministrarCSCNFCe},
                                  {u"NFeDistribuicaoDFe", LayDistDFeInt},
                                  {u"EventoEPEC", LayNFCeEPEC}};
// Keys are the letter "e" followed by the event code. The cancellation event is tied to schcancNFe
// and not to schEnvEventoCancNFe, which has no row and so writes the empty text.
const TTabelaCodigos kSchemaEvento = {{u"e110110", schEnvCCe},
                                      {u"e110111", schcancNFe},
                                      {u"e110112", schCancSubst},
                                      {u"e110140", schEnvEPEC},
                                      {u"e111500", schPedProrrog1},
                                      {u"e111501", schPedProrrog2},
                                      {u"e111502", schCanPedProrrog1},
                                      {u"e111503", schCanPedProrrog2},
                                      {u"e210200", schManifDestConfirmacao},
                                      {u"e210210", schManifDestCiencia},
                                      {u"e210220", schManifDestDesconhecimento},
                                      {u"e210240", schManifDestOperNaoRealizada}};
// teNaoMapeado has to stay in the first row, since that row is the result for a code without a
// match. The text "-99999" matches its row and gives the same member with ok true, so ok, not the
// member, tells whether the code was found.
const TTabelaCodigos kEventosNFe = {{u"-99999", teNaoMapeado},
                                    {u"110110", teCCe},
                                    {u"110111", teCancelamento},
                                    {u"110112", teCancSubst},
                                    {u"110140", teEPECNFe},
                                    {u"111500", tePedProrrog1},
                                    {u"111501", tePedProrrog2},
                                    {u"111502", teCanPedProrrog1},
                                    {u"111503", teCanPedProrrog2},
                                    {u"210200", teManifDestConfirmacao},
                                    {u"210210", teManifDestCiencia},
                                    {u"210220", teManifDestDesconhecimento},
                                    {u"210240", teManifDestOperNaoRealizada},
                                    {u"610600", teRegistroCTe},
                                    {u"610614", teMDFeAutorizadoComCTe}};

// Indexed by the ordinal of TSchemaNFe, so both lists must keep the same order: schconsSitNFe is
// ordinal 9 and entry 9 is "consSitNFe". A member inserted in the enumeration without its stem at
// the same place would shift the names after it.
constexpr std::array<const char16_t*, 28> kStemsSchema = {
    u"Erro",          u"Nfe",           u"cancNFe",          u"InutNFe",          u"EnvCCe",
    u"EnvEventoCancNFe", u"EnvConfRecebto", u"EnvEPEC",       u"consReciNFe",      u"consSitNFe",
    u"consStatServ",  u"consCad",       u"envEvento",        u"consNFeDest",      u"downloadNFe",
    u"retEnviNFe",    u"admCscNFCe",    u"distDFeInt",       u"eventoEPEC",       u"CancSubst",
    u"PedProrrog1",   u"PedProrrog2",   u"CanPedProrrog1",   u"CanPedProrrog2",   u"ManifDestConfirmacao",
    u"ManifDestCiencia", u"ManifDestDesconhecimento", u"ManifDestOperNaoRealizada"};

// The text of a 1-based code in a fixed list, or the fallback.
template <std::size_t N>
QString TextoDaLista(int Codigo, const std::array<const char16_t*, N>& Lista, const QString& Senao) {
  // The lower bound must be tested before the index is formed: a code of 0 would pass the
  // comparison with N, and 0 - 1 converted to std::size_t is a huge index. With N = 16, codes 1 to
  // 16 use entries 0 to 15, and 17 gets the fallback.
  if (Codigo >= 1 && std::size_t(Codigo) <= N) return QString::fromUtf16(Lista[std::size_t(Codigo - 1)]);
  return Senao;
}

// A code given as text: a text that is not a number counts as 0.
int CodigoDoTexto(const QString& s) {
  // Spaces at the ends and leading zeros don't matter: " 07 " gives 7. The 0 returned for a
  // non-number lies outside the 1-based lists, which is how such a text ends in the fallback of
  // TextoDaLista.
  bool ok = false;
  const int n = s.trimmed().toInt(&ok);
  return ok ? n : 0;
}

const QString kNaoDefinido = QStringLiteral("NÃO DEFINIDO");
const QString kNaoDefinida = QStringLiteral("NÃO DEFINIDA");

// The NF-e reader of event codes is in the shared registry from the start.
[[maybe_unused]] const bool kEventosRegistrados = (RegistrarEventosNFe(), true);

}  // namespace

// The converters from here to StrTomodFrete share one pattern: the writer looks the member up, and
// the reader casts the integer from Valor to its own enumeration. The cast needs no range check
// because Valor returns a member held in the table, even when there is no match.
QString FinNFeToStr(TpcnFinalidadeNFe t) { return kFinNFe.Texto(t); }
TpcnFinalidadeNFe StrToFinNFe(bool& ok, const QString& s) { return TpcnFinalidadeNFe(kFinNFe.Valor(ok, s)); }
QString VersaoQrCodeToStr(TpcnVersaoQrCode t) { return kVersaoQrCode.Texto(t); }
QString ModeloDFToStr(TpcnModeloDF t) { return kModeloDF.Texto(t); }
TpcnModeloDF StrToModeloDF(bool& ok, const QString& s) { return TpcnModeloDF(kModeloDF.Valor(ok, s)); }
QString VersaoDFToStr(TpcnVersaoDF t) { return kVersaoDF.Texto(t); }
QString tpOPToStr(TpcnTipoOperacao t) { return kTipoOperacao.Texto(t); }
TpcnTipoOperacao StrTotpOP(bool& ok, const QString& s) { return TpcnTipoOperacao(kTipoOperacao.Valor(ok, s)); }
QString condVeicToStr(TpcnCondicaoVeiculo t) { return kCondicaoVeiculo.Texto(t); }
TpcnCondicaoVeiculo StrTocondVeic(bool& ok, const QString& s) {
  return TpcnCondicaoVeiculo(kCondicaoVeiculo.Valor(ok, s));
}
QString tpArmaToStr(TpcnTipoArma t) { return kTipoArma.Texto(t); }
TpcnTipoArma StrTotpArma(bool& ok, const QString& s) { return TpcnTipoArma(kTipoArma.Valor(ok, s)); }
QString IndEscalaToStr(TpcnIndEscala t) { return kIndEscala.Texto(t); }
TpcnIndEscala StrToIndEscala(bool& ok, const QString& s) { return TpcnIndEscala(kIndEscala.Valor(ok, s)); }
QString modFreteToStr(TpcnModalidadeFrete t) { return kModFrete.Texto(t); }
TpcnModalidadeFrete StrTomodFrete(bool& ok, const QString& s) { return TpcnModalidadeFrete(kModFrete.Valor(ok, s)); }

QString LayOutToServico(TLayOut t) {
  // Writing takes the pair of the member itself (the shared name is the same for the three).
  return kServicos.Texto(t);
}
// Not a full inverse of LayOutToServico: LayNFeCCe and LayNFeEvento write "RecepcaoEvento" and
// come back as LayNFeEventoAN. Code that must remember which event layout it used has to keep the
// member, not the name.
TLayOut ServicoToLayOut(bool& ok, const QString& s) { return TLayOut(kServicos.Valor(ok, s)); }

// Several layouts may share a schema: both sending services give schNfe, and the three event
// layouts give schenvEvento. The switch has no default, so a compiler with switch warnings can
// point out a new layout that lacks a case.
TSchemaNFe LayOutToSchema(TLayOut t) {
  switch (t) {
    case LayNfeRecepcao: case LayNfeAutorizacao: return schNfe;
    case LayNfeRetRecepcao: return schconsReciNFe;
    case LayNfeCancelamento: return schcancNFe;
    case LayNfeInutilizacao: return schInutNFe;
    case LayNfeConsulta: return schconsSitNFe;
    case LayNfeStatusServico: return schconsStatServ;
    case LayNfeCadastro: return schconsCad;
    case LayNFeCCe: case LayNFeEvento: case LayNFeEventoAN: return schenvEvento;
    case LayNFeConsNFeDest: return schconsNFeDest;
    case LayNFeDownloadNFe: return schdownloadNFe;
    case LayNfeRetAutorizacao: return schretEnviNFe;
    case LayAdministrarCSCNFCe: return schadmCscNFCe;
    case LayDistDFeInt: return schdistDFeInt;
    case LayNFCeEPEC: return scheventoEPEC;
  }
  // Reached by a value that is no member, such as TLayOut(99).
  return schErro;
}

QString SchemaNFeToStr(TSchemaNFe t) {
  // A negative value becomes a huge std::size_t in this cast, so the single comparison below
  // rejects both ends of the range.
  const auto i = std::size_t(t);
  return i < kStemsSchema.size() ? QString::fromUtf16(kStemsSchema[i]) : QString();
}

// The same schema can have two stems: schcancNFe gives "e110111" here and "cancNFe" in
// SchemaNFeToStr. Which function to call depends on whether the event's own schema or the
// service's schema is wanted.
QString SchemaEventoToStr(TSchemaNFe t) { return kSchemaEvento.Texto(t); }

QString ModeloDFToPrefixo(TpcnModeloDF t) { return t == moNFCe ? QStringLiteral("NFCe") : QStringLiteral("NFe"); }

double VersaoDFToDbl(TpcnVersaoDF t) {
  switch (t) {
    case ve200: return 2;
    case ve300: return 3;
    case ve310: return 3.1;
    case ve400: return 4;
  }
  return 0;
}

// Each bound is the number VersaoDFToDbl returns, so a version survives the trip there and back.
// The comparison is exact: 3.1 as a double gives ve310, but 3.1f widened to double is slightly
// below it and gives ve300. No number is refused: 0 gives ve200 and 9 gives ve400.
TpcnVersaoDF DblToVersaoDF(bool& ok, double d) {
  ok = true;
  if (d < 3.0) return ve200;
  if (d < 3.1) return ve300;
  if (d < 4.0) return ve310;
  return ve400;
}

// veqr000 shares the result 0 with values outside the enumeration, so 0 alone doesn't tell the two
// apart.
double VersaoQrCodeToDbl(TpcnVersaoQrCode t) {
  switch (t) {
    case veqr100: return 1;
    case veqr200: return 2;
    default: return 0;
  }
}

TpcnTpEvento StrToTpEventoNFe(bool& ok, const QString& s) { return TpcnTpEvento(kEventosNFe.Valor(ok, s)); }

// Called by the initializer of kEventosRegistrados above. The name given here is the key that
// callers of StrToTpEvento must pass to reach this reader.
void RegistrarEventosNFe() { RegistrarStrToTpEvento(&StrToTpEventoNFe, QStringLiteral("NFe")); }

// The codes run from 0 to 4 and then jump to 9, a shape the 1-based list of TextoDaLista can't
// hold. Codes 5 to 8 take the default branch.
QString VeiculosRestricaoStr(int tpRest) {
  switch (tpRest) {
    case 0: return QStringLiteral("0-NÃO HÁ");
    case 1: return QStringLiteral("1-ALIENAÇÃO FIDUCIÁRIA");
    case 2: return QStringLiteral("2-RESERVA DE DOMICÍLIO");
    case 3: return QStringLiteral("3-RESERVA DE DOMÍNIO");
    case 4: return QStringLiteral("4-PENHOR DE VEÍCULOS");
    case 9: return QStringLiteral("9-OUTRAS");
    default: return QString::number(tpRest) + kNaoDefinido;
  }
}

QString VeiculosCorDENATRANStr(const QString& cCor) {
  // The position gives the code, and the number inside each text is only printed. "7" and "07"
  // both reach entry 6, "07-GRENÁ".
  static constexpr std::array<const char16_t*, 16> kCores = {
      u"01-AMARELO", u"02-AZUL",    u"03-BEGE",  u"04-BRANCA", u"05-CINZA",    u"06-DOURADA",
      u"07-GRENÁ",   u"08-LARANJA", u"09-MARROM", u"10-PRATA", u"11-PRETA",    u"12-ROSA",
      u"13-ROXA",    u"14-VERDE",   u"15-VERMELHA", u"16-FANTASIA"};
  // The fallback keeps cCor as it was received, untrimmed, so the printed text shows exactly what
  // the document held.
  return TextoDaLista(CodigoDoTexto(cCor), kCores, cCor + kNaoDefinida);
}

QString VeiculosCondicaoStr(TpcnCondicaoVeiculo t) {
  switch (t) {
    case cvAcabado: return QStringLiteral("1-ACABADO");
    case cvInacabado: return QStringLiteral("2-INACABADO");
    case cvSemiAcabado: return QStringLiteral("3-SEMI-ACABADO");
  }
  return QString();
}

// Compared exactly, unlike the code tables, which ignore case: "n" isn't taken for "N". The
// fallback leaves out the text received.
QString VeiculosVinStr(const QString& VIN) {
  if (VIN == QLatin1String("R")) return QStringLiteral("R-REMARCADO");
  if (VIN == QLatin1String("N")) return QStringLiteral("N-NORMAL");
  return kNaoDefinida;
}

QString VeiculosEspecieStr(int espVeic) {
  static constexpr std::array<const char16_t*, 7> kEspecies = {
      u"01-PASSAGEIRO", u"02-CARGA", u"03-MISTO", u"04-CORRIDA", u"05-TRAÇÃO", u"06-ESPECIAL", u"07-COLEÇÃO"};
  return TextoDaLista(espVeic, kEspecies, QString::number(espVeic) + kNaoDefinida);
}

QString VeiculosTipoStr(int tpVeic) {
  static constexpr std::array<const char16_t*, 26> kTipos = {
      u"01-BICICLETA",      u"02-CICLOMOTOR",        u"03-MOTONETA",        u"04-MOTOCICLETA",
      u"05-TRICICLO",       u"06-AUTOMÓVEL",         u"07-MICROONIBUS",     u"08-ONIBUS",
      u"09-BONDE",          u"10-REBOQUE",           u"11-SEMI-REBOQUE",    u"12-CHARRETE",
      u"13-CAMIONETA",      u"14-CAMINHÃO",          u"15-CARROÇA",         u"16-CARRO DE MÃO",
      u"17-CAMINHÃO TRATOR", u"18-TRATOR DE RODAS",  u"19-TRATOR DE ESTEIRAS", u"20-TRATOR MISTO",
      u"21-QUADRICICLO",    u"22-CHASSI/PLATAFORMA", u"23-CAMINHONETE",     u"24-SIDE-CAR",
      u"25-UTILITÁRIO",     u"26-MOTOR-CASA"};
  return TextoDaLista(tpVeic, kTipos, QString::number(tpVeic) + kNaoDefinido);
}

QString VeiculosCombustivelStr(const QString& tpComb) {
  static constexpr std::array<const char16_t*, 18> kCombustiveis = {
      u"01-ÁLCOOL",          u"02-GASOLINA",         u"03-DIESEL",           u"04-GASOGÊNIO",
      u"05-GÁS METANO",      u"06-ELETRICO/F INTERNA", u"07-ELETRICO/F EXTERNA", u"08-GASOLINA/GNC",
      u"09-ÁLCOOL/GNC",      u"10-DIESEL / GNC",     u"11-VIDE CAMPO OBSERVAÇÃO", u"12-ÁLCOOL/GNV",
      u"13-GASOLINA/GNV",    u"14-DIESEL/GNV",       u"15-GÁS NATURAL VEICULAR", u"16-ÁLCOOL/GASOLINA",
      u"17-GASOLINA/ÁLCOOL/GNV", u"18-GASOLINA/ELÉTRICO"};
  return TextoDaLista(CodigoDoTexto(tpComb), kCombustiveis, tpComb + kNaoDefinido);
}

// The digit in each text repeats the code of kTipoOperacao and must be changed together with it.
QString VeiculosTipoOperStr(TpcnTipoOperacao t) {
  switch (t) {
    case toVendaConcessionaria: return QStringLiteral("1-VENDA CONCESSIONÁRIA");
    case toFaturamentoDireto: return QStringLiteral("2-FAT. DIRETO CONS. FINAL");
    case toVendaDireta: return QStringLiteral("3-VENDA DIRETA");
    case toOutros: return QStringLiteral("0-OUTROS");
  }
  return QString();
}

QString ArmaTipoStr(TpcnTipoArma t) {
  switch (t) {
    case taUsoPermitido: return QStringLiteral("0-USO PERMITIDO");
    case taUsoRestrito: return QStringLiteral("1-USO RESTRITO");
  }
  return QString();
}

// Only the first two modes depend on the version. The test is for equality with ve400, so a later
// version added to the enumeration would get the earlier wording until it is handled here.
QString modFreteToDesStr(TpcnModalidadeFrete t, TpcnVersaoDF versao) {
  switch (t) {
    case mfContaEmitente: return versao == ve400 ? QStringLiteral("0 - REMETENTE") : QStringLiteral("0 - EMITENTE");
    case mfContaDestinatario:
      return versao == ve400 ? QStringLiteral("1 - DESTINATARIO") : QStringLiteral("1 - DEST/REM");
    case mfContaTerceiros: return QStringLiteral("2 - TERCEIROS");
    case mfProprioRemetente: return QStringLiteral("3 - PROP/REMT");
    case mfProprioDestinatario: return QStringLiteral("4 - PROP/DEST");
    case mfSemFrete: return QStringLiteral("9 - SEM FRETE");
  }
  return QString();
}
