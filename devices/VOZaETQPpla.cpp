/*
 * Builds PPLA commands, whose fields have fixed widths, so numbers are range-checked and then
 * padded with zeros. Small helpers make the fields, and the drawing methods join them in the order
 * orientation, type, multipliers, position and data. Values out of range throw Exception. One
 * piece of state lasts between calls: the reverse flag, which decides whether a text needs a mode
 * switch in front of it.
 */
#include "devices/VOZaETQPpla.h"

#include "devices/VOZaDeviceUtil.h"
#include "devices/VOZaImage.h"

#include <algorithm>

using VOZaDeviceUtil::ParaAnsi;

namespace {

const QByteArray STXPpla("\x02");

// Pads but does not cut: a number longer than ATamanho would shift the fields after it, and a
// negative one would carry its sign. Callers therefore check the range first.
QByteArray Digitos(qint64 AValor, int ATamanho) { return QByteArray::number(AValor).rightJustified(ATamanho, '0'); }

// 0 to 9 as the digit, 10 to 23 as the letters "A" to "N".
QByteArray Multiplicador(int AValor) {
  if (AValor < 0 || AValor >= 24) throw Exception(QStringLiteral("Informe um valor entre 0 e 24"));
  // Adding 55 maps 10 to 65, the letter "A", and 23 to 78, the letter "N".
  return AValor < 10 ? QByteArray::number(AValor) : QByteArray(1, static_cast<char>(AValor + 55));
}

// Relies on the numeric order of the enum: orNormal gives 1 and or90 gives 4. Reordering its
// values would change the output.
QByteArray Orientacao(TVOZaETQOrientacao AValor) { return QByteArray::number(static_cast<int>(AValor) + 1); }

// Three digits of a size passed as it is.
QByteArray Tamanho(int AValor, const char* ANome) {
  // Sizes are not converted, so the current unit has no influence on them.
  if (AValor < 0 || AValor > 999)
    throw Exception(QString::fromUtf8(ANome) + QStringLiteral(" deve ser de 0 a 999"));
  return Digitos(AValor, 3);
}

const QByteArray PrefixoLinhaCaixa("1X11000");

}  // namespace

TVOZaETQPpla::TVOZaETQPpla(TVOZaETQ& AOwner) : TVOZaETQClass(AOwner) {
  fpModeloStr = QStringLiteral("PPLA");
  fpLimiteCopias = 9999;
}

// Brings a position to tenths of a millimetre, or to hundredths of an inch when the unit is
// inches: 5 mm gives 50 and 2 inches give 200.
int TVOZaETQPpla::ConverterPosicao(int AValor) const {
  qint64 r = AValor;
  switch (Unidade()) {
    case etqMilimetros: r = qint64(AValor) * 10; break;
    case etqPolegadas: r = qint64(AValor) * 100; break;
    // Dots go through whole millimetres first: 80 dots are 10 mm, hence 100. Fractions of a
    // millimetre are lost.
    case etqDots: r = qint64(ConverterUnidade(etqMilimetros, AValor)) * 10; break;
    case etqDecimoDeMilimetros: break;
  }
  // The products are made in 64 bits and cannot overflow. Clamping lets the result fit an int and
  // still keeps bad values outside the 0 to 9999 that callers accept.
  return static_cast<int>(std::clamp<qint64>(r, -1, 1000000));
}

QByteArray TVOZaETQPpla::Posicao(int aVertical, int aHorizontal) const {
  const int v = ConverterPosicao(aVertical);
  // Vertical is checked first, so it is the one named when both are wrong.
  if (v < 0 || v > 9999) throw Exception(QStringLiteral("Vertical deve ser de 0 a 9999"));
  const int h = ConverterPosicao(aHorizontal);
  if (h < 0 || h > 9999) throw Exception(QStringLiteral("Horizontal deve ser de 0 a 9999"));
  return Digitos(v, 4) + Digitos(h, 4);
}

QByteArray TVOZaETQPpla::ComandoAbertura() { return STXPpla + 'L'; }
QByteArray TVOZaETQPpla::ComandoUnidade() { return STXPpla + (Unidade() == etqPolegadas ? 'n' : 'm'); }

QByteArray TVOZaETQPpla::ComandoTemperatura() {
  const int t = Temperatura();
  if (t < 0 || t > 20) throw Exception(QStringLiteral("Temperatura deve ser de 0 a 20"));
  // Zero is accepted but sends no command, leaving the printer's own setting in force.
  return t == 0 ? QByteArray() : "H" + Digitos(t, 2);
}

QByteArray TVOZaETQPpla::ComandoTamanhoPixel() { return "D11"; }

QByteArray TVOZaETQPpla::ComandoVelocidade() {
  const int v = Velocidade();
  if (v <= 0) return {};
  if (v > 4) throw Exception(QStringLiteral("Velocidade deve ser de 1 a 4 "));
  // Speeds 1 to 4 become the letters A to D, so 4 gives "PD".
  return QByteArray("P") + static_cast<char>('A' + v - 1);
}

QByteArray TVOZaETQPpla::TratarComandoAntesDeEnviar(const QByteArray& aCmd) {
  return TrocarQuebras(aCmd, QStringLiteral("\r"));
}

QByteArray TVOZaETQPpla::ComandoLimparMemoria() { return STXPpla + 'Q'; }

QByteArray TVOZaETQPpla::ComandoCopias(int NumCopias) {
  // The result is dropped, as the count is written below in four digits; the limit of 9999 set in
  // the constructor fits that width.
  TVOZaETQClass::ComandoCopias(NumCopias);
  return "Q" + Digitos(NumCopias, 4);
}

QByteArray TVOZaETQPpla::ComandoImprimir() { return "E"; }

QByteArray TVOZaETQPpla::ComandoAvancarEtiqueta(int aAvancoEtq) {
  return aAvancoEtq <= 0 ? QByteArray() : STXPpla + 'f' + Digitos(aAvancoEtq, 3);
}

QByteArray TVOZaETQPpla::ComandosFinalizarEtiqueta(int NumCopias, int aAvancoEtq) {
  if (aAvancoEtq < 0 || aAvancoEtq > 779) throw Exception(QStringLiteral("Avanço de Etiquetas deve ser de 0 a 779"));
  // The advance is sent with an offset of 220, so 0 gives "f220". The upper limit of 779 gives
  // 999, the largest value that fits three digits.
  return TVOZaETQClass::ComandosFinalizarEtiqueta(NumCopias, aAvancoEtq + 220);
}

QByteArray TVOZaETQPpla::ComandoImprimirTexto(TVOZaETQOrientacao aOrientacao, const QString& aFonte,
                                              int aMultHorizontal, int aMultVertical, int aVertical, int aHorizontal,
                                              const QString& aTexto, int aSubFonte, bool aImprimirReverso) {
  if (aTexto.size() >= 256) throw Exception(QStringLiteral("Tamanho máximo para o texto 255 caracteres"));
  const QChar fonte = aFonte.isEmpty() ? QLatin1Char('0') : aFonte.at(0);
  if (fonte < QLatin1Char('0') || fonte > QLatin1Char('9')) throw Exception(QStringLiteral("Fonte deve ser de 0 a 9"));
  QByteArray r;
  // Sends the switch only on a change: texts with true, false and false get "A5", "A1" and no
  // prefix. The flag is not reset here between labels.
  if (aImprimirReverso != fImprimirReverso) {
    fImprimirReverso = aImprimirReverso;
    r = aImprimirReverso ? "A5\r\n" : "A1\r\n";
  }
  r += Orientacao(aOrientacao) + static_cast<char>(fonte.unicode()) + Multiplicador(aMultHorizontal) +
       Multiplicador(aMultVertical);
  if (aSubFonte < 0 || aSubFonte > 999) throw Exception(QStringLiteral("Subfonte deve ser de 0 a 999"));
  // The subfont is used with font 9 alone; other fonts send 000, although the range check above
  // still applies to them.
  r += fonte == QLatin1Char('9') ? Digitos(aSubFonte, 3) : QByteArray("000");
  return r + Posicao(aVertical, aHorizontal) + DadosSemQuebras(aTexto);
}

QString TVOZaETQPpla::ConverterTipoBarras(TVOZaTipoCodBarra TipoBarras) {
  switch (TipoBarras) {
    case barEAN13: return QStringLiteral("F");
    case barEAN8: return QStringLiteral("G");
    case barINTERLEAVED: return QStringLiteral("D");
    case barCODE128: return QStringLiteral("E");
    case barCODE39: return QStringLiteral("A");
    case barCODE93: return QStringLiteral("O");
    case barUPCA: return QStringLiteral("B");
    case barCODABAR: return QStringLiteral("I");
    case barMSI: return QStringLiteral("K");
    default: return {};
  }
}

QByteArray TVOZaETQPpla::ComandoImprimirBarras(TVOZaETQOrientacao aOrientacao, const QString& aTipoBarras,
                                               int aBarraLarga, int aBarraFina, int aVertical, int aHorizontal,
                                               const QString& aTexto, int aAlturaBarras,
                                               TVOZaETQBarraExibeCodigo aExibeCodigo) {
  QChar tipo = aTipoBarras.isEmpty() ? QLatin1Char('a') : aTipoBarras.at(0);
  // The case of the letter carries the choice: upper case prints the readable code, lower case
  // hides it. Only becNAO hides it, so becPadrao shows it.
  tipo = aExibeCodigo == becNAO ? tipo.toLower() : tipo.toUpper();
  const QChar maiuscula = tipo.toUpper();
  if (maiuscula < QLatin1Char('A') || maiuscula > QLatin1Char('T'))
    throw Exception(QStringLiteral("Tipo Cod.Barras deve ser de \"A\" a \"T\""));
  QByteArray r = Orientacao(aOrientacao) + static_cast<char>(tipo.unicode()) + Multiplicador(aBarraLarga) +
                 Multiplicador(aBarraFina);
  // Unlike the sizes of lines and boxes, the bar height is converted like a position: 80 mm would
  // give 800.
  const int altura = ConverterPosicao(aAlturaBarras);
  if (altura < 0 || altura > 999) throw Exception(QStringLiteral("Altura Barras deve ser de 0 a 999"));
  // Longer data is cut to 255 characters, whereas the text command refuses it.
  return r + Digitos(altura, 3) + Posicao(aVertical, aHorizontal) + DadosSemQuebras(aTexto.left(255));
}

QByteArray TVOZaETQPpla::ComandoImprimirLinha(int aVertical, int aHorizontal, int aLargura, int aAltura) {
  // Position and width are worked out in separate statements because C++ does not fix the order of
  // calls within one expression. This way the refusal names the first bad argument in a known
  // order.
  const QByteArray posicao = Posicao(aVertical, aHorizontal);
  const QByteArray largura = Tamanho(aLargura, "Largura");
  return PrefixoLinhaCaixa + posicao + 'L' + largura + Tamanho(aAltura, "Altura");
}

QByteArray TVOZaETQPpla::ComandoImprimirCaixa(int aVertical, int aHorizontal, int aLargura, int aAltura,
                                              int aEspVertical, int aEspHorizontal) {
  const QByteArray posicao = Posicao(aVertical, aHorizontal);
  const QByteArray largura = Tamanho(aLargura, "Largura");
  const QByteArray altura = Tamanho(aAltura, "Altura");
  const QByteArray espH = Tamanho(aEspHorizontal, "Espessura Horizontal");
  // Horizontal thickness is written before vertical: 3 vertical and 4 horizontal end in "004003".
  return PrefixoLinhaCaixa + posicao + 'B' + largura + altura + espH + Tamanho(aEspVertical, "Espessura Vertical");
}

QByteArray TVOZaETQPpla::ComandoImprimirImagem(int aMultImagem, int aVertical, int aHorizontal,
                                               const QString& aNomeImagem) {
  if (aMultImagem >= 100) throw Exception(QStringLiteral("Multiplicador Imagem deve ser de 0 a 99"));
  // Zero and negative multipliers count as 1 and are written "01".
  const int mult = aMultImagem < 2 ? 1 : aMultImagem;
  return "1Y" + Digitos(mult, 2) + "000" + Posicao(aVertical, aHorizontal) +
         ParaAnsi(CodigoNomeImagem(aNomeImagem, 16));
}

QByteArray TVOZaETQPpla::ComandoCarregarImagem(QIODevice& aStream, const QString& aNomeImagem, bool aFlipped,
                                               const QString& aTipo) {
  const QString tipo = TipoImagem(aTipo, QStringLiteral("BMP"));
  char letra = 0;
  if (tipo == QLatin1String("PCX")) {
    if (!EhImagemPCX(aStream, true)) throw Exception(QStringLiteral("Imagem não é PCX Monocromática"));
    letra = 'p';
  } else if (tipo == QLatin1String("BMP")) {
    if (!EhImagemBMP(aStream, true)) throw Exception(QStringLiteral("Imagem não é BMP Monocromática"));
    letra = 'b';
  } else if (tipo == QLatin1String("IMG")) {
    // IMG and HEX streams are sent without looking at their content; the monochrome check covers
    // just PCX and BMP.
    letra = 'i';
  } else if (tipo == QLatin1String("HEX")) {
    letra = 'f';
  } else {
    throw Exception(QStringLiteral("Formato de Imagem deve ser: BMP, PCX, IMG ou HEX, e Monocromática"));
  }
  // A flipped image is asked for with the capital of the same letter, so 'p' becomes 'P'.
  if (aFlipped) letra = static_cast<char>(letra - 'a' + 'A');
  // The name ends with a CR, and the raw image bytes follow with no length in front.
  return STXPpla + "IA" + letra + ParaAnsi(CodigoNomeImagem(aNomeImagem, 16)) + '\r' + LerStream(aStream);
}
