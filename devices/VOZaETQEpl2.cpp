/*
 * Turns label operations into EPL2 command bytes and returns them to the caller, without adding to
 * the job or keeping state between calls. Setup methods read the current settings through the base
 * class getters and return an empty array when a setting needs no command. Drawing methods pass
 * positions and sizes through Dots, so the result depends on the unit in force at the time of the
 * call. Text goes through Dados, which quotes it. Values out of range throw Exception before a
 * byte is returned.
 */
#include "devices/VOZaETQEpl2.h"

#include "devices/VOZaDeviceUtil.h"
#include "devices/VOZaImage.h"

using VOZaDeviceUtil::ParaAnsi;

namespace {

QByteArray Rotacao(TVOZaETQOrientacao AValor) {
  switch (AValor) {
    case or270: return "3";
    case or180: return "2";
    case or90: return "1";
    default: return "0";
  }
}

void VerificarMultiplicador(int AValor) {
  if (AValor < 1 || AValor > 24) throw Exception(QStringLiteral("Multiplicador deve ser de 1 a 24"));
}

}  // namespace

// The model name appears in refusals such as "não suportado por: EPL2", and the copy limit in
// "NumCopias deve ser de 1 a 65535".
TVOZaETQEpl2::TVOZaETQEpl2(TVOZaETQ& AOwner) : TVOZaETQClass(AOwner) {
  fpModeloStr = QStringLiteral("EPL2");
  fpLimiteCopias = 65535;
}

// Takes vertical first but writes horizontal first: vertical 10 and horizontal 20 in dots give
// "20,10".
QByteArray TVOZaETQEpl2::Par(int aVertical, int aHorizontal) const {
  return N(Dots(aHorizontal)) + ',' + N(Dots(aVertical));
}

QByteArray TVOZaETQEpl2::Dados(const QString& aTexto) {
  QByteArray d = DadosSemQuebras(aTexto);
  // Text that already opens with a quote counts as quoted by the caller and goes out as it is,
  // with no escaping and no closing quote added.
  if (d.startsWith('"')) return d;
  // Backslashes must be doubled before quotes are escaped; in the other order the backslash put
  // before a quote would itself be doubled. So a"b becomes "a\"b".
  d.replace("\\", "\\\\");
  d.replace("\"", "\\\"");
  return '"' + d + '"';
}

QByteArray TVOZaETQEpl2::NomeImagem(const QString& aNomeImagem) {
  return '"' + ParaAnsi(CodigoNomeImagem(aNomeImagem, 16)) + '"';
}

QByteArray TVOZaETQEpl2::ComandoAbertura() { return "R0,0"; }

QByteArray TVOZaETQEpl2::ComandoBackFeed() {
  switch (BackFeed()) {
    case bfOn: return "JF";
    case bfOff: return "JB";
    // Other states give no command, and the start block then has no line for it.
    default: return {};
  }
}

QByteArray TVOZaETQEpl2::ComandoTemperatura() {
  const int t = Temperatura();
  if (t < 0 || t > 15) throw Exception(QStringLiteral("Temperatura deve ser de 0 a 15"));
  return "D" + N(t);
}

// Whatever is not ogTop counts as bottom, the untouched default setting included.
QByteArray TVOZaETQEpl2::ComandoOrigemCoordenadas() { return Origem() == ogTop ? "ZT" : "ZB"; }

QByteArray TVOZaETQEpl2::ComandoVelocidade() {
  const int v = Velocidade();
  // A negative speed means that none was set. Zero is a real speed here and is sent as "S0".
  if (v < 0) return {};
  if (v > 6) throw Exception(QStringLiteral("Velocidade deve ser de 0 a 6"));
  return "S" + N(v);
}

QByteArray TVOZaETQEpl2::ComandoLimparMemoria() { return "N"; }

QByteArray TVOZaETQEpl2::ComandoCopias(int NumCopias) {
  // The base result is dropped, since the EPL2 form is built below. There is no range check of its
  // own here.
  TVOZaETQClass::ComandoCopias(NumCopias);
  return "P" + N(NumCopias);
}

QByteArray TVOZaETQEpl2::ComandoImprimirTexto(TVOZaETQOrientacao aOrientacao, const QString& aFonte,
                                              int aMultHorizontal, int aMultVertical, int aVertical, int aHorizontal,
                                              const QString& aTexto, int, bool aImprimirReverso) {
  // Just the first character of the font counts, and an empty font means 3.
  QChar fonte = aFonte.isEmpty() ? QLatin1Char('3') : aFonte.at(0);
  if (fonte < QLatin1Char('0') || fonte > QLatin1Char('5'))
    throw Exception(QStringLiteral("Fonte deve ser de \"0\" a \"5\""));
  // Font 0 is accepted as another name for the default font 3, so "0" is written as 3 in the
  // command.
  if (fonte == QLatin1Char('0')) fonte = QLatin1Char('3');
  VerificarMultiplicador(aMultHorizontal);
  VerificarMultiplicador(aMultVertical);
  // Font 5 gets its text in capitals: "abc" is sent as "ABC".
  const QString texto = fonte == QLatin1Char('5') ? aTexto.toUpper() : aTexto;
  return "A" + Par(aVertical, aHorizontal) + ',' + Rotacao(aOrientacao) + ',' + static_cast<char>(fonte.unicode()) +
         ',' + N(aMultHorizontal) + ',' + N(aMultVertical) + ',' + (aImprimirReverso ? 'R' : 'N') + ',' +
         Dados(texto);
}

QString TVOZaETQEpl2::ConverterTipoBarras(TVOZaTipoCodBarra TipoBarras) {
  switch (TipoBarras) {
    case barEAN13: return QStringLiteral("E30");
    case barEAN8: return QStringLiteral("E80");
    case barINTERLEAVED: return QStringLiteral("2");
    case barCODE128: return QStringLiteral("1");
    case barCODE39: return QStringLiteral("3");
    case barCODE93: return QStringLiteral("9");
    case barUPCA: return QStringLiteral("UA0");
    case barCODABAR: return QStringLiteral("K");
    case barMSI: return QStringLiteral("L");
    // An empty code marks a symbology this language lacks; the print call is then refused, as for
    // barSTANDARD.
    default: return {};
  }
}

QByteArray TVOZaETQEpl2::ComandoImprimirBarras(TVOZaETQOrientacao aOrientacao, const QString& aTipoBarras,
                                               int aBarraLarga, int aBarraFina, int aVertical, int aHorizontal,
                                               const QString& aTexto, int aAlturaBarras,
                                               TVOZaETQBarraExibeCodigo aExibeCodigo) {
  // The symbologies of fixed-ratio bars take a narrower range of narrow bars.
  static const QString fixos = QStringLiteral("E80;E82;E85;E30;E32;E35;UA0;UA2;UA5;UE0;UE2;UE5;2G");
  int minimo = 1;
  int maximo = 10;
  // The empty type has to be ruled out first, because contains is true for an empty string and
  // would impose the narrow range. With the test, an empty type keeps 1 to 10.
  if (!aTipoBarras.isEmpty() && fixos.contains(aTipoBarras)) {
    minimo = aTipoBarras == QLatin1String("2G") ? 3 : 2;
    maximo = 4;
  }
  if (aBarraFina < minimo || aBarraFina > maximo)
    throw Exception(QStringLiteral("Barra Fina para o Cod.Barras %1 deve ser de %2 a %3")
                        .arg(aTipoBarras)
                        .arg(minimo)
                        .arg(maximo));
  if (aBarraFina < 1 || aBarraFina > 10) throw Exception(QStringLiteral("Barra Fina deve ser de 1 a 10"));
  if (aBarraLarga < 2 || aBarraLarga > 30) throw Exception(QStringLiteral("Barra Larga deve ser de 2 a 30"));
  // Equal widths pass, for instance 10 and 10.
  if (aBarraLarga < aBarraFina)
    throw Exception(QStringLiteral("Barra Fina deve ser inferior ou Igual a Barra Larga"));
  // The command wants the narrow bar before the wide one, the reverse of the parameter order: wide
  // 3 and narrow 2 give "2,3". Bar widths go out unconverted, while the height is converted to
  // dots. becPadrao prints no readable code, the same as becNAO.
  return "B" + Par(aVertical, aHorizontal) + ',' + Rotacao(aOrientacao) + ',' + ParaAnsi(aTipoBarras) + ',' +
         N(aBarraFina) + ',' + N(aBarraLarga) + ',' + N(Dots(aAlturaBarras)) + ',' +
         (aExibeCodigo == becSIM ? 'B' : 'N') + ',' + Dados(aTexto);
}

QByteArray TVOZaETQEpl2::ComandoImprimirLinha(int aVertical, int aHorizontal, int aLargura, int aAltura) {
  return "LO" + Par(aVertical, aHorizontal) + ',' + N(Dots(aLargura)) + ',' + N(Dots(aAltura));
}

QByteArray TVOZaETQEpl2::ComandoImprimirCaixa(int aVertical, int aHorizontal, int aLargura, int aAltura,
                                              int aEspVertical, int aEspHorizontal) {
  // The command has a single thickness, so the larger of the two is used, with a minimum of 1 dot.
  const int espessura = Dots(qMax(aEspVertical, aEspHorizontal));
  // The second pair is the opposite corner, not a size. With vertical 10, horizontal 20, width 30
  // and height 40 in dots, it is 50,50.
  return "X" + Par(aVertical, aHorizontal) + ',' + N(espessura < 2 ? 1 : espessura) + ',' +
         Par(aVertical + aAltura, aHorizontal + aLargura);
}

// The image multiplier is ignored.
QByteArray TVOZaETQEpl2::ComandoImprimirImagem(int, int aVertical, int aHorizontal, const QString& aNomeImagem) {
  return "GG" + Par(aVertical, aHorizontal) + ',' + NomeImagem(aNomeImagem);
}

QByteArray TVOZaETQEpl2::ComandoCarregarImagem(QIODevice& aStream, const QString& aNomeImagem, bool,
                                               const QString& aTipo) {
  // The stream is inspected only if the type is PCX, as the condition stops at the first failure.
  if (TipoImagem(aTipo, QStringLiteral("PCX")) != QLatin1String("PCX") || !EhImagemPCX(aStream, true))
    throw Exception(QStringLiteral("Imagem não é PCX Monocromática"));
  const QByteArray dados = LerStream(aStream);
  const QByteArray q = NomeImagem(aNomeImagem);
  // The byte count comes before the data because the raw image may itself contain line feeds, so a
  // line end could not mark where it stops.
  return "GK" + q + '\n' + "GK" + q + '\n' + "GM" + q + N(static_cast<int>(dados.size())) + '\n' + dados;
}
