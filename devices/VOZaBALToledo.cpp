/*
 * Parses the answers of the Toledo models and of Magellan into a weight or a negative code. The
 * fixed positions and status letters differ by model, and TVOZaBALToledo also has to recognise
 * which of several protocols it received. Parsers may change inherited or member state on the way:
 * UltimaResposta is cut to the frame used, and fpDecimais and fpProtocolo keep what the last
 * answer showed. Quadro decides when enough bytes have arrived, so its terminators must match what
 * the parsers expect.
 */
#include "devices/VOZaBALToledo.h"

#include "voza/base/VOZaUtil.h"

using VOZaBALTexto::Copiar;
using VOZaBALTexto::CR;
using VOZaBALTexto::Em;
using VOZaBALTexto::ETX;
using VOZaBALTexto::LF;
using VOZaBALTexto::Pos;
using VOZaBALTexto::Separador;
using VOZaBALTexto::STX;
using VOZaBALTexto::Texto;
using VOZaBALTexto::UltimaPos;

namespace {
// Tests the bit of value 8: true for "H" (0x48), false for "0" (0x30).
bool Bit3(QChar c) { return (c.unicode() & 8) != 0; }
}  // namespace

// ---------------------------------------------------------------- Toledo

TVOZaBALToledo::TVOZaBALToledo(QObject* AOwner) : TVOZaBALClass(AOwner) { ModeloStr = QStringLiteral("Toledo"); }

// Shows the protocol found by the last parsed answer, so it is meaningful only after
// InterpretarRepostaPeso has run.
QString TVOZaBALToledo::SufixoLogLeitura() const { return QStringLiteral(" - Protocolo: ") + fpProtocolo; }

double TVOZaBALToledo::InterpretarRepostaPeso(const QByteArray& aResposta) {
  if (aResposta.isEmpty()) return 0;
  const QString s = Texto(aResposta);
  // Starts at the last STX. Without one, a is 0 and the positions below count from the start of
  // the text.
  const int a = UltimaPos(QString(STX), s);
  QString campo;
  // The order of these tests matters: this frame also contains an ETX and would pass for Protocolo
  // B if that were tested first.
  if (Copiar(s, a + 1, 2) == QLatin1String("02") && Em(s, a + 60) == ETX) {
    const int e = Pos(ETX, s, a + 1);
    fpProtocolo = QStringLiteral("Protocolo Eth");
    UltimaResposta = Copiar(s, a, (e > 0 ? e : s.size() + 1) - a).toLatin1();
    campo = Copiar(s, a + 6, 6).trimmed();
  } else if (Em(s, a + 21) == CR) {
    fpProtocolo = QStringLiteral("Protocolo A");
    // fpDecimais is a member, so the 100 set here outlasts this call.
    if (Bit3(Em(s, 9))) fpDecimais = 100;
    campo = Copiar(s, a + 2, 6).trimmed();
  } else if (Pos(ETX, s, a + 1) > 0) {
    const int e = Pos(ETX, s, a + 1);
    fpProtocolo = QStringLiteral("Protocolo B");
    // With STX at 1 and ETX at 7, the count 7 - 1 - 1 = 5 takes just the characters between them.
    campo = Copiar(s, a + 1, e - a - 1).trimmed();
  } else {
    // Without a CR the rest of the text is the field, and fpProtocolo keeps its earlier value.
    int e = Pos(CR, s, a + 1);
    if (e > 0)
      fpProtocolo = QStringLiteral("Protocolo C");
    else
      e = s.size() + 1;
    campo = Copiar(s, a + 1, e - a - 1).trimmed();
  }
  try {
    return ConversaoPadrao(campo, fpDecimais);
  } catch (const EVOZaConversaoException&) {
    return MapearLetra(campo, 0);
  }
}

// ---------------------------------------------------------------- Toledo 2090

TVOZaBALToledo2090::TVOZaBALToledo2090(QObject* AOwner) : TVOZaBALClass(AOwner) {
  ModeloStr = QStringLiteral("Toledo 2090");
}

void TVOZaBALToledo2090::SolicitarPeso() { EnviarPedido(QByteArray(1, '\x05'), false); }

double TVOZaBALToledo2090::InterpretarRepostaPeso(const QByteArray& aResposta) {
  if (aResposta.isEmpty()) return -9;
  QString s = Texto(aResposta);
  // CR LF must be joined before single CRs are replaced; otherwise each pair would make two breaks
  // and linhas[1] would be an empty line.
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(CR, LF);
  QStringList linhas = s.split(LF);
  if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
  // A non-empty answer with fewer than two lines throws instead of returning -9, so callers must
  // be ready for EVOZaException.
  if (linhas.size() < 2) throw EVOZaException(QStringLiteral("Índice da lista fora dos limites (1)"));
  const QString L = linhas[1];
  if (!((Em(L, 1) == STX || Em(L, 2) == STX) && (L.size() == 16 || L.size() == 17))) return -9;
  // The line length sets the scale: 16 characters mean a divisor of 1000, 17 mean 100.
  const int divisor = L.size() == 16 ? 1000 : 100;
  const QString campo = Copiar(L, 5, 7);
  if (campo.isEmpty()) return -9;
  double w = 0;
  try {
    w = ConversaoPadrao(campo, divisor);
  } catch (const EVOZaConversaoException&) {
    return -9;
  }
  // The third character qualifies the weight: "r" turns a positive one into -2 but leaves zero as
  // it is, and "s" gives -10 for any weight.
  const QChar st = Em(L, 3).toLower();
  // A negative weight is told as negative (-2), never as a figure the
  // scale state would read as another condition (-1,234 is "unstable").
  if (st == QLatin1Char('r')) return w > 0 ? -2 : w;
  if (st == QLatin1Char('s')) return -10;
  return w;
}

// ---------------------------------------------------------------- Toledo 2090N

TVOZaBALToledo2090N::TVOZaBALToledo2090N(QObject* AOwner) : TVOZaBALClass(AOwner) {
  ModeloStr = QStringLiteral("Toledo 2090N");
}

double TVOZaBALToledo2090N::InterpretarRepostaPeso(const QByteArray& aResposta) {
  const QString s = Texto(aResposta);
  const int f = Pos(STX, s);
  int e = Pos(ETX, s, f + 1);
  if (e == 0) e = s.size() + 1;
  UltimaResposta = Copiar(s, f, e - f).toLatin1();
  const QString peso = Copiar(s, f + 4, 6).trimmed();
  const QString tara = Copiar(s, f + 10, 6).trimmed();
  if (peso.isEmpty()) return 0;
  try {
    const double W = ConversaoPadrao(peso, 1000);
    // A tara that cannot be read ends in the catch below, so the result is 0 even when peso was
    // good.
    const double T = LerFloat(tara);
    const QChar st = Em(s, 3).toLower();
    // The status letters depend on the tara. Without one, "x" gives -1 and "s" gives -10; with
    // one, "y" gives -1, "s" gives 0, and "r" no longer changes the weight.
    if (T <= 0) {
      if (st == QLatin1Char('x')) return -1;
      if (st == QLatin1Char('r')) return -2;
      if (st == QLatin1Char('s')) return -10;
      return W;
    }
    if (st == QLatin1Char('y')) return -1;
    if (st == QLatin1Char('s')) return 0;
    return W;
  } catch (const EVOZaConversaoException&) {
    return 0;
  }
}

// ---------------------------------------------------------------- Toledo 2180

TVOZaBALToledo2180::TVOZaBALToledo2180(QObject* AOwner) : TVOZaBALClass(AOwner) {
  ModeloStr = QStringLiteral("Toledo 2180");
}

void TVOZaBALToledo2180::LeSerial(int MillisecTimeOut) { LerLinhasIguais(MillisecTimeOut, 5, false); }

double TVOZaBALToledo2180::InterpretarRepostaPeso(const QByteArray& aResposta) {
  if (aResposta.isEmpty()) return 0;
  const QString s = Texto(aResposta);
  const int p = Pos(QStringLiteral("`"), s);
  if (p == 0) return 0;
  QString campo = Copiar(s, p + 1, 6);
  // The sixth digit is the decimal: "001234" becomes "00123.4" and gives 123.4.
  campo = campo.left(5) + QLatin1Char('.') + campo.mid(5);
  try {
    return LerFloat(TrocarSeparadores(campo));
  } catch (const EVOZaConversaoException&) {
    return 0;
  }
}

// ---------------------------------------------------------------- Toledo 9091

TVOZaBALToledo9091_8530_8540::TVOZaBALToledo9091_8530_8540(QObject* AOwner) : TVOZaBALClass(AOwner) {
  ModeloStr = QStringLiteral("Toledo 9091 8530 8540");
}

double TVOZaBALToledo9091_8530_8540::InterpretarRepostaPeso(const QByteArray& aResposta) {
  const QString s = Texto(aResposta);
  if (s.isEmpty() || !s.contains(STX)) return -9;
  // A blank at position 4 moves the six-digit field one place to the right.
  const QString campo = Em(s, 4) == QLatin1Char(' ') ? Copiar(s, 5, 6) : Copiar(s, 4, 6);
  try {
    return LerInteiro(campo);
  } catch (const EVOZaConversaoException&) {
    return 0;
  }
}

// ---------------------------------------------------------------- Toledo BCS21

TVOZaBALToledoBCS21::TVOZaBALToledoBCS21(QObject* AOwner) : TVOZaBALClass(AOwner) {
  ModeloStr = QStringLiteral("Toledo BCS21");
}

double TVOZaBALToledoBCS21::InterpretarRepostaPeso(const QByteArray& aResposta) {
  if (aResposta.isEmpty()) return 0;
  const QString s = Texto(aResposta);
  const int a = UltimaPos(QString(STX), s);
  int e = Pos(CR, s, a + 1);
  if (e == 0) e = s.size() + 1;
  const QString campo = TrocarSeparadores(Copiar(s, a + 1, e - a - 1).trimmed());
  const QString st = campo.left(2).toUpper();
  try {
    // "S+0012.345" gives 12.345 from the 8 characters after the sign. "S-" gives -2, "D" with
    // either sign -1, and other prefixes 0; an unreadable number gives -9.
    if (st == QLatin1String("S+")) return LerFloat(Copiar(campo, 3, 8));
    if (st == QLatin1String("S-")) return -2;
    if (st == QLatin1String("D+") || st == QLatin1String("D-")) return -1;
    return 0;
  } catch (const EVOZaConversaoException&) {
    return -9;
  }
}

// ---------------------------------------------------------------- Magellan

TVOZaBALMagellan::TVOZaBALMagellan(QObject* AOwner) : TVOZaBALClass(AOwner) { ModeloStr = QStringLiteral("Magellan"); }

void TVOZaBALMagellan::SolicitarPeso() { EnviarPedido(QByteArray("W")); }

double TVOZaBALMagellan::InterpretarRepostaPeso(const QByteArray& aResposta) {
  const QString s = Texto(aResposta);
  QString campo;
  // Answers under 21 characters are cut by their terminators, first ETX, then CR, then the end of
  // the text; longer ones have the weight at fixed positions.
  if (s.size() < 21) {
    const int f = Pos(STX, s);
    int e = Pos(ETX, s);
    if (e == 0) e = Pos(CR, s);
    if (e == 0) e = s.size() + 1;
    campo = Copiar(s, f + 1, e - f - 1).trimmed();
  } else {
    if (Bit3(Em(s, 9))) fpDecimais = 100;
    campo = Copiar(s, 3, 6).trimmed();
  }
  if (campo.isEmpty()) return 0;
  campo.replace(QLatin1Char('.'), Separador());
  try {
    // An explicit decimal separator is trusted and no divisor applies. Otherwise "012345" with
    // fpDecimais 100 gives 123.45; the cast to double keeps the decimals.
    if (campo.contains(Separador())) return LerFloat(campo);
    return double(LerInteiro(campo)) / fpDecimais;
  } catch (const EVOZaConversaoException&) {
    return MapearLetra(campo, 0);
  }
}

TVOZaBALClass::TQuadro TVOZaBALToledo::Quadro(const QByteArray& a) const { return QuadroTerminado(a, QByteArray("\x03\r", 2), true); }

TVOZaBALClass::TQuadro TVOZaBALToledo2090N::Quadro(const QByteArray& a) const { return QuadroTerminado(a, QByteArray(1, '\x03'), true); }

TVOZaBALClass::TQuadro TVOZaBALToledoBCS21::Quadro(const QByteArray& a) const { return QuadroTerminado(a, QByteArray(1, '\r'), true); }

TVOZaBALClass::TQuadro TVOZaBALMagellan::Quadro(const QByteArray& a) const { return QuadroTerminado(a, QByteArray("\x03\r", 2), true); }

// Two lines: the answer is whole at the end of its second one.
TVOZaBALClass::TQuadro TVOZaBALToledo2090::Quadro(const QByteArray& a) const {
  int linhas = 0;
  for (qsizetype i = 0; i < a.size(); ++i) {
    if (a[i] != '\r' && a[i] != '\n') continue;
    // CR LF counts as one line end, as in the parser. For "A\r\nB\r\n" the second end is reached
    // at index 5, so the length returned is 6.
    if (a[i] == '\r' && i + 1 < a.size() && a[i + 1] == '\n') ++i;
    if (++linhas == 2) return {0, i + 1, false};
  }
  // No second line end has arrived yet, so there is no complete answer to hand on.
  return {0, -1};
}
