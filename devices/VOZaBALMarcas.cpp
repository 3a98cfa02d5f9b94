/*
 * Turns the raw answers of many scale models into one double: a weight, or a negative code such as
 * -1 for unstable and -2 for negative. The drivers build on TVOZaBALClass and change what differs:
 * how the weight is requested, where an answer ends and how its text is parsed. Results and raw
 * bytes are kept in the inherited UltimoPesoLido and UltimaResposta. The text helpers count
 * characters from 1 and use 0 for not found, while Qt calls such as mid and indexOf count from 0,
 * so the parsers mix both styles.
 */
#include "devices/VOZaBALMarcas.h"

#include "devices/VOZaDeviceUtil.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QTime>

#include <algorithm>

using VOZaBALTexto::Copiar;
using VOZaBALTexto::CR;
using VOZaBALTexto::Em;
using VOZaBALTexto::ETX;
using VOZaBALTexto::LF;
using VOZaBALTexto::Pos;
using VOZaBALTexto::Separador;
using VOZaBALTexto::SOH;
using VOZaBALTexto::STX;
using VOZaBALTexto::Texto;
using VOZaBALTexto::UltimaPos;

namespace {

// The standard conversion; on an error the letter mapping with that fallback.
double PadraoOuLetra(const QString& campo, int divisor, double fallback, bool comS = true) {
  // Only a conversion error leads to the letter mapping; any other exception goes on to the
  // caller.
  try {
    return TVOZaBALClass::ConversaoPadrao(campo, divisor);
  } catch (const EVOZaConversaoException&) {
    return TVOZaBALClass::MapearLetra(campo, fallback, comS);
  }
}

// A floating-point number after "." and "," become the separator; on an error the letter mapping.
double FloatOuLetra(const QString& campo, double fallback) {
  try {
    return TVOZaBALClass::LerFloat(TVOZaBALClass::TrocarSeparadores(campo));
  } catch (const EVOZaConversaoException&) {
    return TVOZaBALClass::MapearLetra(campo, fallback);
  }
}

// Unlike FloatOuLetra, letters are not mapped here, so an unreadable field gives the same 0 as an
// empty scale.
double FloatOuZero(const QString& campo) {
  try {
    return TVOZaBALClass::LerFloat(TVOZaBALClass::TrocarSeparadores(campo));
  } catch (const EVOZaConversaoException&) {
    return 0;
  }
}

// A field of 11 characters or more gives its first 6 read as a number / 1000.
double CampoLongoOuPadrao(const QString& campo, double fallback, bool letraN) {
  try {
    const QString t = TVOZaBALClass::TrocarSeparadores(campo);
    // The length is measured after the separator swap. "00123400000" has 11 characters, so
    // "001234" is read and gives 1.234; a shorter field goes through the standard conversion.
    if (t.size() < 11) return TVOZaBALClass::ConversaoPadrao(t, 1000);
    return TVOZaBALClass::LerFloat(t.left(6)) / 1000;
  } catch (const EVOZaConversaoException&) {
    // With letraN set, a leading "N" gives -2 and other unreadable text gives 0; the fallback
    // argument is not used on this path.
    if (letraN) return campo.trimmed().startsWith(QLatin1Char('N')) ? -2 : 0;
    return TVOZaBALClass::MapearLetra(campo, fallback);
  }
}

// The text after a leading STX, cut before the first ETX.
QString SemMolduras(QString t) {
  if (t.startsWith(STX)) t.remove(0, 1);
  // Pos counts from 1, so an ETX at position 6 keeps the 5 characters before it.
  const int e = Pos(ETX, t);
  if (e > 0) t = t.left(e - 1);
  return t;
}

// The last word before the tag (case ignored), by the standard conversion; 0 on any failure.
double ValorAntes(const QString& texto, const QString& tag) {
  const int p = static_cast<int>(texto.indexOf(tag, 0, Qt::CaseInsensitive));
  if (p < 0) return 0;
  // Trimming first removes the blanks between number and tag; otherwise the last blank found would
  // be the one after the number.
  const QString antes = texto.left(p).trimmed();
  const int branco = static_cast<int>(antes.lastIndexOf(QLatin1Char(' ')));
  if (branco < 0) return 0;
  try {
    return TVOZaBALClass::ConversaoPadrao(antes.mid(branco), 1000);
  } catch (const EVOZaConversaoException&) {
    return 0;
  }
}

// Weightech: the text after the first LF must have the length; "1" first is unstable.
double Weightech(const QString& s, int tamanho, int posicao) {
  // The position counted from 1 is also the index, counted from 0, of the character after the LF,
  // so mid(lf) drops the LF itself.
  const int lf = Pos(LF, s);
  const QString t = lf > 0 ? s.mid(lf) : s;
  // A cut or overlong line gives 0 before any character is looked at, because the field position
  // holds only for the exact length.
  if (t.size() != tamanho) return 0;
  if (t.startsWith(QLatin1Char('1'))) return -1;
  return FloatOuZero(Copiar(t, posicao, 7));
}
}  // namespace

TVOZaBALFilizola::TVOZaBALFilizola(QObject* AOwner) : TVOZaBALClass(AOwner) {
  ModeloStr = QStringLiteral("Filizola");
}
TVOZaBALUrano::TVOZaBALUrano(QObject* AOwner) : TVOZaBALClass(AOwner) {
  ModeloStr = QStringLiteral("Urano");
}
TVOZaBALUranoPOP::TVOZaBALUranoPOP(QObject* AOwner) : TVOZaBALClass(AOwner) {
  ModeloStr = QStringLiteral("Urano");
}
TVOZaBALRinnert::TVOZaBALRinnert(QObject* AOwner) : TVOZaBALClass(AOwner) {
  ModeloStr = QStringLiteral("Rinnert");
}
TVOZaBALMuller::TVOZaBALMuller(QObject* AOwner) : TVOZaBALClass(AOwner) {
  ModeloStr = QStringLiteral("Muller");
}
TVOZaBALLucasTec::TVOZaBALLucasTec(QObject* AOwner) : TVOZaBALClass(AOwner) {
  ModeloStr = QStringLiteral("LucasTec");
}
TVOZaBALMagna::TVOZaBALMagna(QObject* AOwner) : TVOZaBALClass(AOwner) {
  ModeloStr = QStringLiteral("Magna");
}
TVOZaBALDigitron::TVOZaBALDigitron(QObject* AOwner) : TVOZaBALClass(AOwner) {
  ModeloStr = QStringLiteral("Digitron");
}
TVOZaBALDigitron_UL::TVOZaBALDigitron_UL(QObject* AOwner) : TVOZaBALClass(AOwner) {
  ModeloStr = QStringLiteral("Digitron_UL");
}
TVOZaBALLider::TVOZaBALLider(QObject* AOwner) : TVOZaBALClass(AOwner) {
  ModeloStr = QStringLiteral("Lider");
}
TVOZaBALSaturno::TVOZaBALSaturno(QObject* AOwner) : TVOZaBALClass(AOwner) {
  ModeloStr = QStringLiteral("Saturno");
}
TVOZaBALAFTS::TVOZaBALAFTS(QObject* AOwner) : TVOZaBALClass(AOwner) {
  ModeloStr = QStringLiteral("AFTS");
}
TVOZaBALLibratek::TVOZaBALLibratek(QObject* AOwner) : TVOZaBALClass(AOwner) {
  ModeloStr = QStringLiteral("Libratek");
  // LeSerial passes these to Copiar as start and count, so PosFim is a length: characters 7 to 15
  // are taken.
  PosIni = 7;
  PosFim = 9;
}
TVOZaBALMicheletti::TVOZaBALMicheletti(QObject* AOwner) : TVOZaBALClass(AOwner) {
  ModeloStr = QStringLiteral("Micheletti");
}
TVOZaBALAlfa::TVOZaBALAlfa(QObject* AOwner) : TVOZaBALClass(AOwner) {
  ModeloStr = QStringLiteral("Alfa");
}
TVOZaBALWeightechWT1000::TVOZaBALWeightechWT1000(QObject* AOwner) : TVOZaBALClass(AOwner) {
  ModeloStr = QStringLiteral("Weightech WT1000");
}
TVOZaBALWeightechWT3000_ABS::TVOZaBALWeightechWT3000_ABS(QObject* AOwner) : TVOZaBALClass(AOwner) {
  ModeloStr = QStringLiteral("Weightech WT3000_ABS");
}
TVOZaBALMarelCG62XL::TVOZaBALMarelCG62XL(QObject* AOwner) : TVOZaBALClass(AOwner) {
  ModeloStr = QStringLiteral("Marel");
}
TVOZaBALPrecision::TVOZaBALPrecision(QObject* AOwner) : TVOZaBALClass(AOwner) {
  ModeloStr = QStringLiteral("Precision");
}

// ---------------------------------------------------------------- weighing

double TVOZaBALFilizola::LePeso(int t) { return AguardarRespostaPeso(t, true); }
double TVOZaBALUrano::LePeso(int t) { return AguardarRespostaPeso(t, true); }
double TVOZaBALRinnert::LePeso(int t) { return AguardarRespostaPeso(t, true); }
double TVOZaBALMuller::LePeso(int t) { return AguardarRespostaPeso(t, true); }
double TVOZaBALWeightechWT1000::LePeso(int t) { return AguardarRespostaPeso(t, true); }
double TVOZaBALWeightechWT3000_ABS::LePeso(int t) { return AguardarRespostaPeso(t, true); }
double TVOZaBALMarelCG62XL::LePeso(int t) { return AguardarRespostaPeso(t, true); }
// Lider passes false as the second argument, where the drivers above pass true.
double TVOZaBALLider::LePeso(int t) { return AguardarRespostaPeso(t, false); }

// Runs its own cycle: request, a fixed pause of 600 ms, then one read. The pause comes on top of
// MillisecTimeOut. The -1 set first is what the caller gets if the read stores no weight.
double TVOZaBALUranoPOP::LePeso(int MillisecTimeOut) {
  UltimoPesoLido = -1;
  SolicitarPeso();
  VOZaDeviceUtil::Dormir(600);
  LeSerial(MillisecTimeOut);
  return UltimoPesoLido;
}

void TVOZaBALMagna::SolicitarPeso() { EnviarPedido(QByteArray("P")); }
// This override and the next send nothing, so a reading depends on what the scale transmits by
// itself.
void TVOZaBALPrecision::SolicitarPeso() {}
void TVOZaBALLibratek::SolicitarPeso() {}

// Repeats LeSerial until a positive weight arrives or the time is over. A timeout of 0 or less
// reads nothing and returns 0.
double TVOZaBALLibratek::LePeso(int MillisecTimeOut) {
  UltimoPesoLido = 0;
  UltimaResposta.clear();
  const qint64 limite = VOZaDeviceUtil::AgoraMs() + MillisecTimeOut;
  // Zero and the negative codes count as "try again"; the last of them is returned if time runs
  // out. Each pass gets only the time that is left, so the passes share one limit.
  while (UltimoPesoLido <= 0 && limite > VOZaDeviceUtil::AgoraMs())
    LeSerial(static_cast<int>(limite - VOZaDeviceUtil::AgoraMs()));
  return UltimoPesoLido;
}

// Reads and parses in one step, storing the result in UltimoPesoLido for the loop in LePeso.
// "ST,GS,   12.345" has the number in characters 7 to 15 and gives 12.345.
void TVOZaBALLibratek::LeSerial(int MillisecTimeOut) {
  UltimoPesoLido = 0;
  UltimaResposta.clear();
  // Declared outside the try block so that the final log line can show the field even when its
  // conversion fails.
  QString campo;
  try {
    UltimaResposta = LerResposta(MillisecTimeOut);
    GravarLogRX(UltimaResposta, QStringLiteral("- "));
    const QString s = Texto(UltimaResposta);
    campo = TrocarSeparadores(Copiar(s, PosIni, PosFim).trimmed());
    // The first two characters decide what the field means. Only "ST" converts it; with "OL" a "-"
    // at position 7 selects -2 instead of -10, and an unknown prefix leaves the 0 set at the
    // start.
    const QString st = s.left(2);
    if (st == QLatin1String("ST"))
      UltimoPesoLido = LerFloat(campo);
    else if (st == QLatin1String("OL"))
      UltimoPesoLido = Em(s, 7) == QLatin1Char('-') ? -2 : -10;
    else if (st == QLatin1String("US"))
      UltimoPesoLido = -1;
  } catch (...) {
    // Any exception, from the read as well as from the conversion, becomes -9, so LePeso can go on
    // looping until its limit.
    UltimoPesoLido = -9;
  }
  GravarLogFinal(QStringLiteral(" , Resposta: "), campo.toLatin1());
}

void TVOZaBALLucasTec::LeSerial(int MillisecTimeOut) { LerLinhasIguais(MillisecTimeOut, 4, true); }

// ---------------------------------------------------------------- answers

double TVOZaBALLucasTec::InterpretarRepostaPeso(const QByteArray& aResposta) {
  if (aResposta.isEmpty()) return 0;
  QString t = Texto(aResposta);
  const int p = Pos(STX, t);
  if (p > 0) t = t.mid(p);
  // This test needs the exact case and the blank after "B", while ValorAntes ignores case. Without
  // this mark the answer gives 0.
  if (!t.contains(QLatin1String("kg B "))) return 0;
  const double L = ValorAntes(t, QStringLiteral("kg L"));
  const double T = ValorAntes(t, QStringLiteral("kg T"));
  const double B = ValorAntes(t, QStringLiteral("kg B"));
  // With B = 10.5 and T = 2, a positive L is returned, or 10.5 if L is 0. With B = 1 and T = 2 the
  // result is -2. A missing tag counts as 0.
  if (B >= T) return L > 0 ? L : B;
  return -2;
}

double TVOZaBALFilizola::InterpretarRepostaPeso(const QByteArray& aResposta) {
  QString t = Texto(aResposta);
  if (t.startsWith(STX)) t.remove(0, 1);
  // ETX is looked for first; CR cuts the text only when there is no ETX.
  if (t.contains(ETX))
    t = t.left(Pos(ETX, t) - 1);
  else if (t.contains(CR))
    t = t.left(Pos(CR, t) - 1);
  if (t.isEmpty()) return 0;
  return CampoLongoOuPadrao(t, 0, false);
}

double TVOZaBALUrano::InterpretarRepostaPeso(const QByteArray& aResposta) {
  const QString s = Texto(aResposta);
  if (s.isEmpty()) return 0;
  // m marks where the value starts: the first ":" or, without one, the first "N0".
  int m = Pos(QStringLiteral(":"), s);
  if (m == 0) m = Pos(QStringLiteral("N0"), s);
  const int k = Pos(QStringLiteral("PESO"), s);
  QString campo;
  // A blank two places before "PESO" or a "-" right after the mark replaces the number by a
  // letter. Otherwise the field runs from m + 2 to two places before the first "g": with m = 5 and
  // "g" at 15, it is 15 - 2 - 7 + 1 = 7 characters, 7 to 13.
  if (Em(s, k - 2) == QLatin1Char(' '))
    campo = QStringLiteral("I");
  else if (Em(s, m + 1) == QLatin1Char('-'))
    campo = QStringLiteral("N");
  else
    campo = Copiar(s, m + 2, Pos(QStringLiteral("g"), s) - 2 - (m + 2) + 1).trimmed();
  if (campo.isEmpty()) return 0;
  return PadraoOuLetra(campo, 1000, 0, false);
}

double TVOZaBALUranoPOP::InterpretarRepostaPeso(const QByteArray& aResposta) {
  const QString s = Texto(aResposta);
  if (s.isEmpty()) return 0;
  QString campo;
  const int p = Pos(QStringLiteral("PESO L:"), s);
  if (p > 0) {
    // Positions are now relative to this 16-character piece. In "PESO L:  1,234kg" the colon is at
    // 7 and "g" at 16, so characters 9 to 14 give " 1,234".
    const QString t = Copiar(s, p, 16);
    const int c = Pos(QStringLiteral(":"), t);
    const int g = Pos(QStringLiteral("g"), t);
    campo = Copiar(t, c + 2, g - 2 - (c + 2) + 1);
  } else {
    const int k = Pos(QStringLiteral("kg"), s);
    // Without the label, the six characters that end two places before "kg" are taken; the one
    // right before "kg" is skipped. "  1,234 kg" gives " 1,234".
    if (k > 0) campo = Copiar(s, k - 7, 6);
  }
  campo = campo.trimmed();
  if (campo.isEmpty()) return 0;
  return PadraoOuLetra(campo, 1000, 0, false);
}

double TVOZaBALRinnert::InterpretarRepostaPeso(const QByteArray& aResposta) {
  const QString s = Texto(aResposta);
  QString t = s;
  const int p = Pos(QStringLiteral("+"), s);
  // Seven characters can include the ETX when the number is shorter: "+12.345" and ETX give
  // "12.345" after the chop below. Without a "+" the whole answer is the field.
  if (p > 0) t = Copiar(s, p + 1, 7);
  if (t.endsWith(ETX)) t.chop(1);
  if (t.isEmpty()) return 0;
  return FloatOuLetra(t, 0);
}

double TVOZaBALMuller::InterpretarRepostaPeso(const QByteArray& aResposta) {
  const QString s = Texto(aResposta);
  QString t = s;
  const int p = Pos(QStringLiteral("+"), s);
  if (p > 0) t = Copiar(s, p + 1, 7);
  // The closing ETX marks a field that can be used as it is; without it, the text is first
  // filtered by SomenteNumeros.
  if (t.endsWith(ETX))
    t.chop(1);
  else
    t = SomenteNumeros(t);
  if (t.isEmpty()) return 0;
  return FloatOuLetra(t, 0);
}

double TVOZaBALMagna::InterpretarRepostaPeso(const QByteArray& aResposta) {
  const QString s = Texto(aResposta);
  const int lf = Pos(LF, s);
  // An answer without LF gives an empty line and so a weight of 0; part of a line is never parsed.
  const QString linha = lf > 0 ? s.left(lf - 1) : QString();
  // The field runs from the first blank to the "k", or to the end of the line without a "k". In
  // "X: 12.500kg" these are positions 3 and 10, so 7 characters give "12.500" once trimmed.
  const int b = std::max(1, Pos(QStringLiteral(" "), linha));
  const int k = Pos(QStringLiteral("k"), linha);
  const QString campo = (k > 0 ? Copiar(linha, b, k - b) : Copiar(linha, b, linha.size())).trimmed();
  if (campo.isEmpty()) return 0;
  return CampoLongoOuPadrao(campo, 0, true);
}

double TVOZaBALDigitron::InterpretarRepostaPeso(const QByteArray& aResposta) {
  // The cut to 10 characters comes before the frame is removed, so STX counts as one of the ten.
  const QString t = SemMolduras(Texto(aResposta).left(10));
  // Nothing to read is reported as -9 here, not as the 0 that many other drivers return.
  if (t.isEmpty()) return -9;
  return PadraoOuLetra(t, 100, -9);
}

double TVOZaBALDigitron_UL::InterpretarRepostaPeso(const QByteArray& aResposta) {
  QString t = Texto(aResposta).left(8);
  // Each prefix is removed at most once and in this order: "DF@01250" becomes "01250", but
  // "@D01250" becomes "D01250".
  for (QChar c : {QChar(QLatin1Char('D')), QChar(QLatin1Char('F')), QChar(QLatin1Char('@'))})
    if (t.startsWith(c)) t.remove(0, 1);
  if (t.isEmpty()) return -9;
  return PadraoOuLetra(t, 100, -9);
}

double TVOZaBALLider::InterpretarRepostaPeso(const QByteArray& aResposta) {
  const QString s = Texto(aResposta);
  if (s.isEmpty()) return 0;
  const QString u = s.toUpper();
  // Finds the last complete reading in the buffer by its status letter followed by STX. An "E"
  // reading is preferred even when an "I" reading comes after it.
  int p = static_cast<int>(u.lastIndexOf(QStringLiteral("E") + STX));
  if (p < 0) p = static_cast<int>(u.lastIndexOf(QStringLiteral("I") + STX));
  QString t = s;
  if (p >= 0) {
    // Keeps the status letter and its STX, then drops everything before the last SOH, so earlier
    // readings cannot mix with this one.
    t = s.left(p + 2);
    const int soh = static_cast<int>(t.lastIndexOf(SOH));
    if (soh >= 0) t = t.mid(soh);
  }
  if (t.startsWith(SOH)) t.remove(0, 1);
  if (t.endsWith(STX)) t.chop(1);
  // Blanks used as padding become zeros, so "  12.5E" turns into "0012.5E" and the number has no
  // gaps.
  t.replace(QLatin1Char(' '), QLatin1Char('0'));
  t = TrocarSeparadores(t);
  if (t.isEmpty()) return 0;
  // Works only after the STX has been removed, since the status letter must be the last character.
  // "E" gives the number, "I" gives -1 and anything else gives 0.
  const QChar st = t.back().toUpper();
  if (st == QLatin1Char('E')) {
    t.chop(1);
    try {
      return LerFloat(t);
    } catch (const EVOZaConversaoException&) {
      return 0;
    }
  }
  return st == QLatin1Char('I') ? -1 : 0;
}

double TVOZaBALSaturno::InterpretarRepostaPeso(const QByteArray& aResposta) {
  const QString s = Texto(aResposta);
  // The number is the text before the first "E" or, if there is none, before the first "O".
  // Without either mark the field stays empty and the result is 0.
  const int e = Pos(QStringLiteral("E"), s.toUpper());
  const int o = Pos(QStringLiteral("O"), s.toUpper());
  QString campo;
  if (e > 0)
    campo = s.left(e - 1);
  else if (o > 0)
    campo = s.left(o - 1);
  // Digits that arrive with the high bit set are brought back to plain ones: 0xB5 becomes "5".
  for (QChar& c : campo)
    if (c.unicode() >= 0xB0 && c.unicode() <= 0xB9) c = QChar(u'0' + (c.unicode() - 0xB0));
  if (campo.isEmpty()) return 0;
  try {
    return LerFloat(campo);
  } catch (const EVOZaConversaoException&) {
    return MapearLetra(campo, 0);
  }
}

double TVOZaBALAFTS::InterpretarRepostaPeso(const QByteArray& aResposta) {
  if (aResposta.isEmpty()) return 0;
  const QString campo = Copiar(Texto(aResposta), 2, 7).trimmed();
  // The digits arrive last one first. From "=05.2100" the field "05.2100" is turned round to
  // "0012.50", which gives 12.5.
  QString invertido;
  for (auto it = campo.crbegin(); it != campo.crend(); ++it) invertido += *it;
  return FloatOuLetra(invertido, 0);
}

double TVOZaBALMicheletti::InterpretarRepostaPeso(const QByteArray& aResposta) {
  if (aResposta.isEmpty()) return 0;
  return FloatOuZero(Copiar(Texto(aResposta), 4, 7).trimmed());
}

double TVOZaBALAlfa::InterpretarRepostaPeso(const QByteArray& aResposta) {
  const QString s = Texto(aResposta);
  const QString campo = Copiar(s, 5, 6);
  if (campo.trimmed().isEmpty()) return 0;
  try {
    return ConversaoPadrao(campo, 100);
  } catch (const EVOZaConversaoException&) {
    // The letter mapping gets the whole answer, not just the six characters of the field.
    return MapearLetra(s, 0);
  }
}

double TVOZaBALWeightechWT1000::InterpretarRepostaPeso(const QByteArray& aResposta) {
  // The field is the last 7 of the 25 characters, 19 to 25.
  return Weightech(Texto(aResposta), 25, 19);
}

double TVOZaBALWeightechWT3000_ABS::InterpretarRepostaPeso(const QByteArray& aResposta) {
  // Characters 8 to 14 hold the weight; the last two of the 16 are not used.
  return Weightech(Texto(aResposta), 16, 8);
}

double TVOZaBALMarelCG62XL::InterpretarRepostaPeso(const QByteArray& aResposta) {
  if (aResposta.isEmpty()) return -9;
  const QString s = Texto(aResposta);
  // The last STX is used, so the newest frame counts when several have arrived; UltimaResposta is
  // cut down to it.
  const int f = UltimaPos(QString(STX), s);
  UltimaResposta = Copiar(s, f, s.size()).toLatin1();
  const QString campo = TrocarSeparadores(Copiar(s, f + 14, 9).trimmed());
  try {
    // A field with a decimal separator is read as it stands. One without it is taken as a whole
    // number, with no divisor.
    if (campo.contains(Separador())) return LerFloat(campo);
    return LerInteiro(campo);
  } catch (const EVOZaConversaoException&) {
    return MapearLetra(campo, -9);
  }
}

double TVOZaBALPrecision::InterpretarRepostaPeso(const QByteArray& aResposta) {
  if (aResposta.isEmpty()) return 0;
  const QString s = Texto(aResposta);
  const int a = Pos(STX, s);
  int e = Pos(CR, s, a + 1);
  if (e == 0) e = s.size() + 1;
  const QString quadro = Copiar(s, a, e - a);
  const QString campo = Copiar(quadro, a + 2, 6).trimmed();
  if (campo.isEmpty()) return 0;
  double W = 0;
  // The conversion comes before the status tests, so an unreadable field gives 0 whatever the
  // status; a readable one can still be replaced by 0, -1 or -2 below.
  try {
    W = ConversaoPadrao(campo, 1000);
  } catch (const EVOZaConversaoException&) {
    return 0;
  }
  const QChar st = Em(quadro, 1).toUpper();
  if (st == QLatin1Char('G') || st == QLatin1Char('F')) return 0;
  if (st == QLatin1Char('A') || st == QLatin1Char('@')) return -1;
  if (QStringLiteral("HTMLI").contains(st) && !st.isNull()) return -2;
  return W;
}

// ETX and CR both end the answer, in step with the two cuts InterpretarRepostaPeso makes.
TVOZaBALClass::TQuadro TVOZaBALFilizola::Quadro(const QByteArray& a) const { return QuadroTerminado(a, QByteArray("\x03\r", 2), false); }

TVOZaBALClass::TQuadro TVOZaBALPrecision::Quadro(const QByteArray& a) const { return QuadroTerminado(a, QByteArray(1, '\r'), true); }

// The terminator must stay LF, because the parser returns 0 for an answer without one.
TVOZaBALClass::TQuadro TVOZaBALMagna::Quadro(const QByteArray& a) const { return QuadroTerminado(a, QByteArray(1, '\n'), false); }
