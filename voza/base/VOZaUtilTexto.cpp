/*
 * Converts text between Unicode, Windows-1252 and UTF-8, and builds on that the padding,
 * filtering, searching and line cutting used for fixed-width fields and printers. Encoding to the
 * code page ends in AcrescentarAnsi and decoding in DecodificarAnsiEm, which share one constant
 * table for the codes 0x80 to 0x9F. A character the code page lacks becomes "?" on the way to
 * bytes, so routines that pass through bytes and back can lose characters. No state is kept
 * between calls. Lengths and columns count UTF-16 units in a QString and bytes in a QByteArray.
 */
#include "voza/base/VOZaUtilTexto.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <QtCore/QStringDecoder>

#include <algorithm>
#include <cstring>

namespace {

// Windows-1252 codes 0x80..0x9F.  The five codes the code page leaves unassigned
// (81, 8D, 8F, 90, 9D) map to the C1 control of the same number, as Windows
// itself converts them, so that every byte survives a round trip.
constexpr char16_t kCp1252Alto[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

// Outside 0x80 to 0x9F the byte value and the code point are equal, so the table covers just those
// 32 codes.
char16_t Cp1252ParaUnicode(uint8_t b) {
  return (b >= 0x80 && b <= 0x9F) ? kCp1252Alto[b - 0x80] : char16_t(b);
}

// The Windows-1252 byte of a code point, or -1 when the code page lacks it.
int UnicodeParaCp1252(char32_t u) {
  // The code points 0x80 to 0x9F are left out of the shortcut on purpose: U+0080 has no byte here,
  // while U+0081 is found in the table. The euro sign, U+20AC, is at index 0 and gives 0x80.
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return int(u);
  for (int i = 0; i < 32; ++i)
    if (kCp1252Alto[i] == u) return 0x80 + i;
  return -1;
}

// The first n characters; nothing for n <= 0.
QString Esquerda(const QString& s, int n) { return n <= 0 ? QString() : s.left(n); }

// The no-break space (160) is not counted as blank, so trimming keeps it.
bool EhBrancoOuControle(QChar c) { return c.unicode() <= 32; }

// Removes characters up to the blank (code 32) at both ends.
QString ApararBrancos(const QString& s) {
  // f is one past the last kept character. In a text of blanks i meets f and the result is empty.
  qsizetype i = 0, f = s.size();
  while (i < f && EhBrancoOuControle(s.at(i))) ++i;
  while (f > i && EhBrancoOuControle(s.at(f - 1))) --f;
  return s.mid(i, f - i);
}

// The predicate sees single UTF-16 units, so a character outside the basic plane is tested as two
// halves.
template <typename Pred>
QString Filtrar(const QString& s, Pred p) {
  QString r;
  r.reserve(s.size());
  for (QChar c : s)
    if (p(c)) r.append(c);
  return r;
}

// True for an empty text, so SoLetras, SoAlfanumericos, EhHexadecimal and EhBinario accept one;
// SoNumeros refuses it explicitly.
template <typename Pred>
bool Todos(const QString& s, Pred p) {
  return std::all_of(s.begin(), s.end(), p);
}

// A carriage return on its own stays; callers that want it changed do so themselves.
QString SoLF(QString s) { return s.replace(QLatin1String("\r\n"), QLatin1String("\n")); }

}  // namespace

// ---- Conversions between text kinds ----

QString TextoNativo(const QString& Texto) { return Texto; }

// Doubles backslashes and single quotes, then puts the text in single quotes: d'agua gives
// 'd''agua'. The doubled backslash suits a server that reads it as an escape; one that does not
// would store both.
QString LiteralSQL(const QString& Texto) {
  QString t = Texto;
  t.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
  t.replace(QLatin1Char('\''), QLatin1String("''"));
  return QLatin1Char('\'') + t + QLatin1Char('\'');
}

QString LimitarAoAnsi(const QString& Texto) { return AnsiParaTexto(TextoParaAnsi(Texto)); }

namespace {
// Printable ASCII only: the same in every normal form and in the code page.
bool SoAsciiImprimivel(const QString& Texto) {
  for (const QChar c : Texto)
    if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
  return true;
}
}  // namespace

// Covers codes below 32, DEL and the range up to 0x9F. One blank replaces one character, so the
// length and the columns stay the same.
QString ControlesEmBranco(const QString& Texto) {
  const auto controle = [](QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F); };
  if (std::none_of(Texto.begin(), Texto.end(), controle)) return Texto;
  QString r = Texto;
  for (QChar& c : r)
    if (controle(c)) c = QLatin1Char(' ');
  return r;
}

// Turns text into characters the code page holds, still as Unicode. The result can be longer than
// the input (the ligature U+FB01 becomes "fi"), so a field width has to be applied after this
// call, not before.
QString TextoCampoFixo(const QString& Texto) {
  if (SoAsciiImprimivel(Texto)) return Texto;
  // Composing first joins a letter and its combining accent into one character, which the code
  // page may have; otherwise the accent would be handled apart and become "?".
  const QString t = Texto.normalized(QString::NormalizationForm_C);
  QString r;
  r.reserve(t.size());
  const auto controle = [](char32_t u) { return u < 32 || (u >= 0x7F && u <= 0x9F); };
  for (qsizetype i = 0; i < t.size(); ++i) {
    char32_t u = t.at(i).unicode();
    if (QChar::isHighSurrogate(u) && i + 1 < t.size() && t.at(i + 1).isLowSurrogate()) {
      u = QChar::surrogateToUcs4(t.at(i), t.at(i + 1));
      ++i;
    }
    if (controle(u)) {
      r.append(QLatin1Char(' '));
    } else if (u == 0xDF || u == 0x1E9E) {
      // The sharp s has no capital of one character in the code page: its
      // letters, so that an upper-cased field reads "SS" and not "ß" or "B".
      r.append(u == 0xDF ? QLatin1String("ss") : QLatin1String("SS"));
    } else if (UnicodeParaCp1252(u) >= 0) {
      r.append(QChar(char16_t(u)));
    } else {
      // Compatibility letters without their marks, each one of the code page.
      const QString d = QString::fromUcs4(&u, 1).normalized(QString::NormalizationForm_KD);
      QString letras;
      for (QChar c : d) {
        if (c.isMark()) continue;
        // One part without a place in the code page discards the whole group: U+2153 (one third)
        // splits into 1, U+2044 and 3, and since U+2044 is lacking the result is a single "?" and
        // not "13".
        if (c.isSurrogate() || UnicodeParaCp1252(c.unicode()) < 0 || controle(c.unicode())) {
          letras.clear();
          break;
        }
        letras.append(c);
      }
      // Also reached by a combining mark with no letter before it, which leaves nothing to keep.
      if (letras.isEmpty()) r.append(QLatin1Char('?'));
      else r.append(letras);
    }
  }
  return r;
}

void MaiusculasCampoFixoNoTexto(QString& Texto) {
  // Text already in capitals (the common case) is left untouched.
  qsizetype i = 0;
  const qsizetype n = Texto.size();
  // Reading through constData does not detach a shared text; the writable pointer is taken further
  // down, once a change may be needed.
  const QChar* lido = Texto.constData();
  // Eight characters at a time (a loop the compiler vectorises), then one
  // by one from the block that holds a small letter or another alphabet.
  const auto outra = [](char16_t u) { return u >= 0x80 || (u >= u'a' && u <= u'z'); };
  for (; i + 8 <= n; i += 8) {
    bool alguma = false;
    for (qsizetype k = 0; k < 8; ++k) alguma |= outra(lido[i + k].unicode());
    if (alguma) break;
  }
  while (i < n && !outra(lido[i].unicode())) ++i;
  if (i == n) return;
  QChar* const dados = Texto.data();
  // Starts at the first character not yet settled, which may be inside a block: with i at 3,
  // positions 3 to 7 go one by one and the blocks resume at 8.
  for (; i < n; ++i) {
    // A block of eight ASCII characters at once.
    if ((i & 7) == 0 && i + 8 <= n) {
      bool ascii = true;
      for (qsizetype k = 0; k < 8; ++k) ascii &= dados[i + k].unicode() < 0x80;
      if (ascii) {
        for (qsizetype k = 0; k < 8; ++k) {
          const char16_t u = dados[i + k].unicode();
          dados[i + k] = QChar(char16_t(u - (u >= u'a' && u <= u'z' ? 32 : 0)));
        }
        // Seven here and one from the loop itself make the eight characters just converted.
        i += 7;
        continue;
      }
    }
    QChar& c = dados[i];
    const char16_t u = c.unicode();
    if (u < 0x80) {
      if (u >= u'a' && u <= u'z') c = QChar(char16_t(u - 32));
      continue;
    }
    if (c.isSurrogate()) continue;
    const QChar m = c.toUpper();
    // A capital that the code page lacks is not taken: the micro sign U+00B5 would become the
    // Greek U+039C, so it stays as it is, while U+00FF becomes U+0178, which has the byte 0x9F.
    if (UnicodeParaCp1252(m.unicode()) >= 0) c = m;
  }
}

QString MaiusculasCampoFixo(const QString& Texto) {
  QString r = Texto;
  MaiusculasCampoFixoNoTexto(r);
  return r;
}

QByteArray TextoParaAnsi(const QString& Texto) {
  QByteArray r;
  AcrescentarAnsi(r, Texto);
  return r;
}

// Appends to what Destino already holds, so a record can be built piece by piece without temporary
// arrays.
void AcrescentarAnsi(QByteArray& Destino, QStringView Texto) {
  const qsizetype antes = Destino.size();
  // One byte per UTF-16 unit is the upper limit, since a surrogate pair gives a single byte. The
  // surplus is cut off at the end.
  Destino.resize(antes + Texto.size());
  char* out = Destino.data() + antes;
  const QChar* in = Texto.data();
  const qsizetype n = Texto.size();
  for (qsizetype i = 0; i < n; ++i) {
    char32_t u = in[i].unicode();
    if (u < 0x80) {  // ASCII is the same in the code page
      *out++ = char(u);
      continue;
    }
    // The pair is joined first, so that a character outside the basic plane gives one "?" and not
    // two.
    if (QChar::isHighSurrogate(u) && i + 1 < n && in[i + 1].isLowSurrogate()) {
      u = QChar::surrogateToUcs4(in[i], in[i + 1]);
      ++i;
    }
    const int b = UnicodeParaCp1252(u);
    *out++ = b < 0 ? '?' : char(b);
  }
  Destino.truncate(out - Destino.constData());
}

QString AnsiParaTexto(const QByteArray& Texto) {
  // The characters may start uninitialised because the decoder writes exactly one for each byte.
  QString r(Texto.size(), Qt::Uninitialized);
  DecodificarAnsiEm(Texto, r.data());
  return r;
}

// Chooses the encoding by the byte order mark, which is dropped from the result. Without one the
// bytes are read as Windows-1252, so unmarked UTF-8 shows two or more characters per accented
// letter, the form DesfazerUTF8ComoAnsi turns back.
QString TextoDeArquivoExterno(const QByteArray& Bytes) {
  if (Bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(Bytes.mid(3));
  if (Bytes.startsWith("\xFF\xFE") || Bytes.startsWith("\xFE\xFF")) {
    QStringDecoder d(Bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
    return d.decode(Bytes.mid(2));
  }
  return AnsiParaTexto(Bytes);
}

// Destino must have room for one character per byte. The returned pointer is just past the last
// one written, so another piece can follow.
QChar* DecodificarAnsiEm(QByteArrayView Texto, QChar* Destino) {
  const auto* in = reinterpret_cast<const uint8_t*>(Texto.data());
  for (qsizetype i = 0; i < Texto.size(); ++i)
    Destino[i] = in[i] < 0x80 ? QChar(char16_t(in[i])) : QChar(Cp1252ParaUnicode(in[i]));
  return Destino + Texto.size();
}

QByteArray TextoParaUTF8(const QString& Texto) { return Texto.toUtf8(); }

QString UTF8ParaTexto(const QByteArray& Texto) {
  // Stateless decoding reports a sequence cut off at the end as an error instead of waiting for
  // more bytes.
  QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString r = dec.decode(Texto);
  // One invalid sequence rejects the UTF-8 reading of the whole text, which is then read as
  // Windows-1252.
  if (dec.hasError()) r.clear();
  if (r.isEmpty()) return AnsiParaTexto(Texto);
  return r;
}

// Repairs UTF-8 that was once read as Windows-1252. Each run of code page characters is turned
// back into bytes and, if these are valid UTF-8, replaced by that reading: U+00C3 U+00A9 gives the
// bytes C3 A9 and so "é". A correct "é" gives the lone byte E9, which is not valid UTF-8, and
// stays.
QString DesfazerUTF8ComoAnsi(const QString& Texto, bool* Mudou) {
  if (Mudou) *Mudou = false;
  QString r;
  const qsizetype n = Texto.size();
  qsizetype i = 0;
  bool mudou = false;
  while (i < n) {
    qsizetype j = i;
    bool alto = false;
    while (j < n && !Texto[j].isSurrogate() && UnicodeParaCp1252(Texto[j].unicode()) >= 0) {
      alto = alto || Texto[j].unicode() >= 0x80;
      ++j;
    }
    // A character outside the code page can't come from such a misreading; it is copied and
    // separates the runs.
    if (j == i) {
      r += Texto[i++];
      continue;
    }
    const QStringView trecho = QStringView(Texto).mid(i, j - i);
    i = j;
    // A run of plain ASCII would decode to itself, so it is not tried and does not count as a
    // change.
    if (alto) {
      QByteArray bytes;
      AcrescentarAnsi(bytes, trecho);
      QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
      const QString lido = dec.decode(bytes);
      // A run is replaced whole or not at all: one correctly read accent beside a damaged one
      // makes the bytes invalid and keeps both as they were.
      if (!dec.hasError()) {
        r += lido;
        mudou = true;
        continue;
      }
    }
    r += trecho;
  }
  if (Mudou) *Mudou = mudou;
  return mudou ? r : Texto;
}

QString DecodificarTexto(const QByteArray& Texto, bool EhUTF8) {
  return EhUTF8 ? UTF8ParaTexto(Texto) : AnsiParaTexto(Texto);
}

// Takes the byte as the code point itself: 0x80 gives U+0080 here and not the euro sign that
// AnsiParaTexto gives.
QChar ByteParaCaractere(uint8_t B) { return QChar(char16_t(B)); }

// ---- Padding, cutting and widths ----

QString CompletarDireita(const QString& Texto, int Tamanho, QChar Caractere) {
  if (Texto.size() >= Tamanho) return Esquerda(Texto, Tamanho);
  return Texto + QString(Tamanho - Texto.size(), Caractere);
}

QString CompletarEsquerda(const QString& Texto, int Tamanho, QChar Caractere) {
  // Text that is too long keeps its left part: "12345" at width 3 gives "123", so a number loses
  // its last digits.
  if (Texto.size() >= Tamanho) return Esquerda(Texto, Tamanho);
  return QString(Tamanho - Texto.size(), Caractere) + Texto;
}

QString CompletarCentro(const QString& Texto, int Tamanho, QChar Caractere) {
  if (Texto.size() >= Tamanho) return Esquerda(Texto, Tamanho);
  // An odd remainder goes to the right: "ab" at width 5 gets one character before it and two
  // after.
  const int esquerda = (Tamanho - int(Texto.size())) / 2;
  return CompletarDireita(QString(esquerda, Caractere) + Texto, Tamanho, Caractere);
}

QString CompletarZeros(const QString& Texto, int Tamanho) {
  return CompletarEsquerda(ApararBrancos(Texto), Tamanho, QLatin1Char('0'));
}

QString NumeroComZeros(int64_t Numero, int Tamanho) {
  return CompletarZeros(QString::number(qlonglong(Numero)), Tamanho);
}

QString RemoverZerosEsquerda(const QString& Texto) {
  // Stops before the last character, so "000" gives "0". For empty text the signed limit is -1 and
  // the loop does not run.
  qsizetype i = 0;
  while (i < Texto.size() - 1 && Texto.at(i) == QLatin1Char('0')) ++i;
  return Texto.mid(i);
}

QString Espacos(int Quantidade) { return Quantidade <= 0 ? QString() : QString(Quantidade, QLatin1Char(' ')); }

int ComprimentoTexto(const QString& Texto) { return int(Texto.size()); }

// Spreads the free width over the separators, replacing them with runs of Caractere; without a
// separator the text is just padded on the right.
QString JustificarTexto(const QString& Texto, int Tamanho, const QString& Separador, QChar Caractere, bool Aparar_) {
  QString s = Esquerda(Texto, Tamanho);
  QString sep = Separador;
  if (sep == QString(Caractere)) {
    // Separators equal to the fill character are swapped for code 255. Trimming removes codes up
    // to 32, so blanks used as separators survive it, even at the ends.
    const QString troca(QChar(char16_t(255)));
    s.replace(sep, troca);
    sep = troca;
  }
  int n = ContarOcorrencias(s, sep);
  if (n == 0) return CompletarDireita(s, Tamanho, Caractere);
  if (Aparar_) {
    s = ApararBrancos(s);
    // Trimming may take away separators that are blanks themselves.
    n = ContarOcorrencias(s, sep);
    if (n == 0) return CompletarDireita(s, Tamanho, Caractere);
  }
  const int L = int(s.size());
  // L - n is the text without separators, each taken as one character. "a b c" at width 10 has 3
  // letters and 2 separators: q = 7 / 2 = 3 and r = 10 - 9 = 1, so the last gap gets 4 and the
  // first 3. The earlier returns ensure that n is not 0.
  const int q = (Tamanho - (L - n)) / n;
  const int r = Tamanho - ((L - n) + q * n);
  QString out;
  out.reserve(Tamanho);
  int i = n;  // separators are numbered n .. 1 from the left
  qsizetype pos = 0;
  while (true) {
    const qsizetype p = s.indexOf(sep, pos);
    if (p < 0) break;
    out += s.mid(pos, p - pos);
    out += QString(i <= r ? q + 1 : q, Caractere);
    pos = p + sep.size();
    --i;
  }
  out += s.mid(pos);
  return out;
}

// ---- Filters ----

namespace {

// Every character "0"-"9" (an empty text too): eight characters at a time
// where the machine compares them so.
bool TodosDigitos(QStringView Texto) {
  const char16_t* t = Texto.utf16();
  const qsizetype n = Texto.size();
  qsizetype i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_set1_epi16(short(u'0'));
  const __m128i nove = _mm_set1_epi16(9);
  for (; i + 8 <= n; i += 8) {
    // A digit less "0" is 0 to 9: past 9 (as unsigned) the saturated
    // difference is not zero.
    const __m128i d = _mm_sub_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i)), zero);
    // Both sides of the range fail: "/" less "0" wraps round to 0xFFFF and ":" gives 10. The mask
    // is 0xFFFF when all eight comparisons hold.
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_subs_epu16(d, nove), _mm_setzero_si128())) != 0xFFFF) return false;
  }
#endif
  // Takes the last characters, or the whole text without SSE2. The cast makes codes below "0" wrap
  // to large values, so one comparison covers both ends.
  for (; i < n; ++i)
    if (char16_t(t[i] - u'0') > 9) return false;
  return true;
}

}  // namespace

QString SomenteNumeros(const QString& Texto) {
  // Digits only already (an agency, an account, an access key): the text itself.
  if (TodosDigitos(Texto)) return Texto;
  return Filtrar(Texto, EhDigito);
}

QString SomenteAlfanumericos(const QString& Texto) { return Filtrar(Texto, EhAlfanumerico); }

QString SomenteCaracteres(const QString& Texto, const TConjuntoCaracteres& Caracteres) {
  return Filtrar(Texto, [&](QChar c) { return Caracteres.Contem(c); });
}

// ---- Tests on a whole text ----

bool SoLetras(const QString& Texto) { return Todos(Texto, EhLetra); }
bool SoNumeros(const QString& Texto) { return !Texto.isEmpty() && TodosDigitos(Texto); }
bool SoAlfanumericos(const QString& Texto) { return Todos(Texto, EhAlfanumerico); }
bool EhHexadecimal(const QString& Texto) { return Todos(Texto, EhDigitoHex); }
bool EhBinario(const QString& Texto) { return Todos(Texto, EhDigitoBinario); }

// Checks the form alone: a length that is a multiple of 4, the standard alphabet and at most two
// "=" at the end. Line breaks and a third "=" are refused by the character loop.
bool EhBase64(const QString& Texto) {
  const qsizetype n = Texto.size();
  if (n == 0 || n % 4 != 0) return false;
  qsizetype fim = n;
  while (fim > 0 && n - fim < 2 && Texto.at(fim - 1) == QLatin1Char('=')) --fim;
  for (qsizetype i = 0; i < fim; ++i)
    if (!EhCaractereBase64(Texto.at(i))) return false;
  return true;
}

// ---- Tests on one character ----

bool EhLetra(QChar C) {
  // Letters mean ASCII here, so accented ones are refused and the filters built on this drop them.
  const char16_t u = C.unicode();
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}
bool EhDigito(QChar C) { return C.unicode() >= '0' && C.unicode() <= '9'; }
bool EhAlfanumerico(QChar C) { return EhLetra(C) || EhDigito(C); }
bool EhDigitoHex(QChar C) {
  const char16_t u = C.unicode();
  return EhDigito(C) || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
}
bool EhDigitoBinario(QChar C) { return C == QLatin1Char('0') || C == QLatin1Char('1'); }
bool EhCaractereBase64(QChar C) { return EhAlfanumerico(C) || C == QLatin1Char('+') || C == QLatin1Char('/'); }

// ---- Emptiness and choice ----

bool EstaVazio(const QString& Texto) { return Texto.isEmpty(); }
bool NaoEstaVazio(const QString& Texto) { return !Texto.isEmpty(); }
// An exact comparison: -0.0 counts as zero, while 0.001 and NaN do not.
bool ValorZerado(double Valor) { return Valor == 0.0; }
bool ValorNaoZerado(double Valor) { return Valor != 0.0; }
bool InteiroZerado(int64_t Valor) { return Valor == 0; }

QString TextoOuPadrao(const QString& Texto, const QString& Padrao, bool Aparar_) {
  // Trimming affects just the test for emptiness; a text that is not blank is returned with its
  // blanks.
  const bool vazio = Aparar_ ? ApararBrancos(Texto).isEmpty() : Texto.isEmpty();
  return vazio ? Padrao : Texto;
}

bool TextoNaLista(const QString& Texto, const QStringList& Lista) { return Lista.contains(Texto, Qt::CaseSensitive); }

// ---- Searching, counting and removing ----

int ContarOcorrencias(const QString& Texto, const QString& Trecho) {
  // An empty piece would match at every position, so it counts as none. The search moves on by one
  // character, so overlapping matches count: "aa" is found twice in "aaa".
  if (Trecho.isEmpty()) return 0;
  int n = 0;
  for (qsizetype p = Texto.indexOf(Trecho); p >= 0; p = Texto.indexOf(Trecho, p + 1)) ++n;
  return n;
}

// The result is a byte position counted from 1, and 0 means not found. An Ocorrencia below 1 is
// taken as the first.
int PosicaoOcorrencia(const QByteArray& Trecho, const QByteArray& Texto, int Ocorrencia) {
  if (Trecho.isEmpty()) return 0;
  const int alvo = std::max(1, Ocorrencia);
  int n = 0;
  for (qsizetype p = Texto.indexOf(Trecho); p >= 0; p = Texto.indexOf(Trecho, p + 1))
    if (++n == alvo) return int(p + 1);
  return 0;
}

int PosicaoUltimaOcorrencia(const QByteArray& Trecho, const QByteArray& Texto) {
  if (Trecho.isEmpty()) return 0;
  // lastIndexOf gives -1 when nothing is found, which the added 1 turns into 0.
  return int(Texto.lastIndexOf(Trecho) + 1);
}

QString RemoverTrecho(const QString& Trecho, const QString& Texto) {
  if (Trecho.isEmpty()) return Texto;
  QString r = Texto;
  return r.remove(Trecho, Qt::CaseSensitive);
}

QByteArray RemoverTrechos(const QByteArray& Texto, const QByteArrayList& Trechos) {
  if (Texto.isEmpty() || Trechos.isEmpty()) return Texto;
  QByteArrayList lista = Trechos;
  // Stable exchange sort by length, ascending.
  for (qsizetype i = 0; i + 1 < lista.size(); ++i)
    for (qsizetype j = 0; j + 1 < lista.size() - i; ++j)
      if (lista[j].size() > lista[j + 1].size()) lista.swapItemsAt(j, j + 1);
  QByteArray r = Texto;
  // Walks from the longest piece to the shortest, so that a short piece does not break up a longer
  // one containing it. Removing "ab" from "aabb" joins a new "ab", which the stepped-back search
  // removes as well.
  for (qsizetype k = lista.size() - 1; k >= 0; --k) {
    const QByteArray& t = lista[k];
    // An empty piece is found again and again without removing anything, so the loop below would
    // not end.
    if (t.isEmpty()) continue;
    // After a removal the search resumes where a piece formed by the joining could start.
    for (qsizetype p = r.indexOf(t); p >= 0; p = r.indexOf(t, std::max<qsizetype>(0, p - t.size() + 1)))
      r.remove(p, t.size());
  }
  return r;
}

QString TextoEntre(const QString& Texto, const QString& Inicio, const QString& Fim, bool ComMarcadores) {
  const qsizetype ini = Texto.indexOf(Inicio);
  if (ini < 0) return QString();
  if (!ComMarcadores) {
    // Searching after the opening marker lets both markers be the same: "|a|" between "|" and "|"
    // gives "a".
    const QString resto = Texto.mid(ini + Inicio.size());
    const qsizetype fim = resto.indexOf(Fim);
    return fim < 0 ? QString() : resto.left(fim);
  }
  const QString resto = Texto.mid(ini);
  const qsizetype fim = resto.indexOf(Fim);
  return fim < 0 ? QString() : resto.left(fim + Fim.size());
}

QString SubstituirTexto(const QString& Texto, const QString& Procurar, const QString& Substituir) {
  // Without a match the text returns untouched. With one, all of it passes through the code page,
  // and characters that it lacks come back as "?".
  if (Procurar.isEmpty() || !Texto.contains(Procurar, Qt::CaseSensitive)) return Texto;
  QByteArray b = TextoParaAnsi(Texto);
  b.replace(TextoParaAnsi(Procurar), TextoParaAnsi(Substituir));
  return AnsiParaTexto(b);
}

QString TrocarQuebrasLinha(const QString& Texto, const QString& NovaQuebra) {
  // A text of blanks and breaks alone keeps its breaks as they are.
  if (ApararBrancos(Texto).isEmpty()) return Texto;
  // CR LF is reduced first, so that it counts as one break; a lone CR follows. NovaQuebra goes in
  // last, so its own characters are not converted again.
  QString r = SoLF(Texto);
  r.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  if (NovaQuebra != QLatin1String("\n")) r.replace(QLatin1String("\n"), NovaQuebra);
  return r;
}

QByteArray TrocarQuebrasLinha(const QByteArray& Texto, const QByteArray& NovaQuebra) {
  // Breaks that are already single line feeds, put back as line feeds,
  // leave the text as it is.
  if (NovaQuebra.size() == 1 && NovaQuebra[0] == '\n' &&
      !std::memchr(Texto.constData(), '\r', size_t(Texto.size())))
    return Texto;
  // A text of blanks (codes up to 32) only stays as it is.
  if (std::all_of(Texto.begin(), Texto.end(), [](char c) { return uint8_t(c) <= 32; })) return Texto;
  QByteArray r;
  // The extra sixteenth is an estimate for breaks longer than the ones replaced; append still
  // grows the buffer if it falls short.
  r.reserve(Texto.size() + Texto.size() / 16);
  const char* p = Texto.constData();
  const char* const fim = p + Texto.size();
  const char* inicio = p;
  for (; p < fim; ++p) {
    if (*p != '\r' && *p != '\n') continue;
    r.append(inicio, p - inicio);
    r.append(NovaQuebra);
    if (*p == '\r' && p + 1 < fim && p[1] == '\n') ++p;  // CR LF is one break
    inicio = p + 1;
  }
  // The piece after the last break, which is empty when the text ends in one.
  r.append(inicio, fim - inicio);
  return r;
}

// Maps the accented letters of Windows-1252 by ranges: 227 (ã) falls in 224 to 230 and gives "a".
// Codes below 192 return unchanged, so the symbols from 128 to 191 are left to the caller.
uint8_t CaractereSemAcento(uint8_t B) {
  if (B < 192) return B;
  if (B <= 198) return 'A';
  if (B == 199) return 'C';
  if (B <= 203) return 'E';
  if (B <= 207) return 'I';
  if (B == 208) return 'D';
  if (B == 209) return 'N';
  if (B <= 214) return 'O';
  if (B == 215) return 'x';
  if (B == 216 || B == 248) return '0';
  if (B <= 220) return 'U';
  if (B == 221) return 'Y';
  if (B == 222 || B == 254) return 'b';
  if (B == 223) return 'B';
  if (B <= 230) return 'a';
  if (B == 231) return 'c';
  if (B <= 235) return 'e';
  if (B <= 239) return 'i';
  if (B == 240 || (B >= 242 && B <= 246)) return 'o';
  if (B == 241) return 'n';
  if (B == 247) return '/';
  if (B <= 252) return 'u';
  return 'y';  // 253, 255
}

QString RemoverAcentos(const QString& Texto) {
  QByteArray b = TextoParaAnsi(LimitarAoAnsi(Texto));
  for (char& c : b) {
    const uint8_t u = CaractereSemAcento(uint8_t(c));
    // Backspace, line feed, carriage return and printable ASCII stay. The rest, such as the tab or
    // the euro sign, becomes a blank, so the columns do not move.
    const bool mantem = u == 8 || u == 10 || u == 13 || (u >= 32 && u <= 126);
    c = mantem ? char(u) : ' ';
  }
  return AnsiParaTexto(b);
}

// ---- Line formatting for printers ----

QByteArray FormatarLinhas(const QByteArray& Texto, int Colunas, int MaxLinhas, bool Completar) {
  // Cuts text into lines of Colunas characters, each ended by a line feed; MaxLinhas 0 means no
  // limit.
  const QString todo = SoLF(AnsiParaTexto(Texto));
  // A view walks the text, so that a long text is cut in one pass.
  QStringView resto(todo);
  QString r;
  r.reserve(todo.size() + todo.size() / std::max(Colunas, 1) + 1);
  int linhas = 0;
  // Positions below count from 1, as the printer layouts are described.
  while ((MaxLinhas == 0 || linhas < MaxLinhas) && !resto.isEmpty()) {
    const int n = int(resto.size());
    int P = int(resto.indexOf(QLatin1Char('\n'))) + 1;
    // P is the position just after the line. A break right after a full line stays within reach at
    // Colunas + 1, so it is consumed with that line and adds no blank one.
    if (P > 0 && P > Colunas + 1) P = Colunas + 1;
    if (P == 0) P = std::min(n, std::max(Colunas, 0)) + 1;
    const auto em = [&](int pos) { return pos >= 1 && pos <= n ? resto.at(pos - 1) : QChar(); };
    // A cut just after "<" or "</" would split a printer tag, so two more characters go along:
    // "abcd<b>x" at 5 columns is cut after "<b>".
    if (em(P - 1) == QLatin1Char('<') || (em(P - 2) == QLatin1Char('<') && em(P - 1) == QLatin1Char('/'))) P += 2;
    const QStringView linha = resto.left(P - 1);
    int consumidos = int(linha.size());
    if (em(P) == QLatin1Char('\n')) ++consumidos;
    // With Colunas 0 and no break ahead nothing is consumed, and the loop would not end.
    if (consumidos == 0) break;  // no column to fill: nothing more can be cut
    if (Completar)
      r += CompletarDireita(linha.toString(), Colunas);
    else
      r += linha;
    r += QLatin1Char('\n');
    resto = resto.mid(consumidos);
    ++linhas;
  }
  // Empty text still gives one line, filled with blanks when Completar is set.
  if (linhas == 0) r = (Completar ? Espacos(Colunas) : QString()) + QLatin1Char('\n');
  return TextoParaAnsi(r);
}

// Wraps at Quebra or a line feed, working with LF inside and returning CR LF. "aaa bbb ccc" at 7
// columns, breaking at blanks, gives "aaa bbb " and "ccc".
QString QuebrarTexto(const QString& Texto, int Colunas, QChar Quebra) {
  const QString t = SoLF(LimitarAoAnsi(Texto));
  const auto crlf = [](QString s) { return s.replace(QLatin1String("\n"), QLatin1String("\r\n")); };
  if (Colunas <= 0) return crlf(t);
  const QChar LF(QLatin1Char('\n'));
  const auto quebra = [&](QChar c) { return c == LF || c == Quebra; };
  const int n = int(t.size());
  const auto em = [&](int pos) { return t.at(pos - 1); };  // 1-based
  QString r;
  int I = 1;
  while (I <= n) {
    // Ends the previous piece, unless the text already had a line feed there, which would make a
    // blank line.
    if (I > 1 && em(I - 1) != LF) r += LF;
    int F = I + Colunas - 1;
    if (F < n) {
      // A break just past the last column is taken into the line, which may then be one character
      // longer than Colunas.
      if (quebra(em(F + 1))) {
        F = F + 1;
      } else {
        while (!quebra(em(F)) && F > I) --F;
        // No break was found going back, so a long word is cut at the full width.
        if (F == I) F = I + Colunas - 1;
      }
    }
    // A line feed inside the piece ends it earlier than the width does.
    const int lf = int(t.indexOf(LF, I - 1)) + 1;
    if (lf > 0 && lf < F) F = lf;
    r += t.mid(I - 1, F - I + 1);
    I = F + 1;
    // Break characters at the start of the next line are dropped, but line feeds among them are
    // kept, so blank lines survive.
    while (I <= n && quebra(em(I))) {
      if (em(I) == LF) r += LF;
      ++I;
    }
  }
  return crlf(r);
}
