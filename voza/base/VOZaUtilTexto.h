#pragma once
// VOZaUtil, text routines: padding and cutting to a width, centring and
// justifying, filters and character tests, accent removal, counting,
// searching and removing pieces of text, breaking text into printer lines,
// and the conversions between the program's text kinds.
//
// Text is QString (positions count from 1, lengths count UTF-16 units).
// Byte text is QByteArray in the system code page, which is Windows-1252 on
// every machine (TextoParaAnsi/AnsiParaTexto are the one pair of conversions
// of the program), or raw UTF-8 bytes where a routine says so.
// No routine keeps state; all are safe from any thread.

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayList>
#include <QtCore/QChar>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <bitset>
#include <cstdint>
#include <initializer_list>

// A set of byte values 0..255; characters above 255 never belong to it.
class TConjuntoCaracteres {
 public:
  TConjuntoCaracteres() = default;
  TConjuntoCaracteres(std::initializer_list<unsigned char> Itens) {
    for (unsigned char c : Itens) fBits.set(c);
  }
  // Every byte value from De to Ate, both included.
  static TConjuntoCaracteres Faixa(unsigned char De, unsigned char Ate) {
    TConjuntoCaracteres r;
    for (int c = De; c <= Ate; ++c) r.fBits.set(static_cast<size_t>(c));
    return r;
  }
  TConjuntoCaracteres& Incluir(unsigned char c) { fBits.set(c); return *this; }
  TConjuntoCaracteres& Excluir(unsigned char c) { fBits.reset(c); return *this; }
  bool Contem(unsigned char c) const { return fBits.test(c); }
  bool Contem(QChar c) const { return c.unicode() <= 255 && fBits.test(c.unicode()); }
  bool Vazio() const { return fBits.none(); }
  TConjuntoCaracteres operator+(const TConjuntoCaracteres& o) const {
    TConjuntoCaracteres r;
    r.fBits = fBits | o.fBits;
    return r;
  }
  bool operator==(const TConjuntoCaracteres&) const = default;

 private:
  std::bitset<256> fBits;
};

// The line break of the program's messages and of the texts it writes for
// Windows peers: carriage return and line feed.
inline const QString kCRLF = QStringLiteral("\r\n");

// ---- Conversions between text kinds ----

// The text as a single-quoted MySQL literal: backslashes and quotes escaped
// ("\\" and "''"), so that nothing in it can end the literal.  Only for SQL
// text that cannot take a bound value (schema scripts, statements shown or
// stored as text); a value that is data is always bound.
QString LiteralSQL(const QString& Texto);

// The message text unchanged: the one place where message texts could be converted.
QString TextoNativo(const QString& Texto);
// The text through the system code page and back: what it cannot hold becomes "?".
QString LimitarAoAnsi(const QString& Texto);
// Text to Windows-1252 bytes; characters outside the code page become "?".
QByteArray TextoParaAnsi(const QString& Texto);
// TextoParaAnsi of Texto appended to Destino.
void AcrescentarAnsi(QByteArray& Destino, QStringView Texto);
// The text of a fixed-width field of a file: composed first, control
// characters (CR, LF, tab, the separators 28-31, DEL and C1) as blanks, and
// every character the code page lacks replaced by its compatibility letters
// without marks ("ﬁ" -> "fi") or else by one "?" (a character outside the
// basic plane is one "?", not two); the sharp s is "ss" ("ẞ" "SS").  Each character of the result is one
// byte of TextoParaAnsi, so padding or cutting it gives the width in bytes.
QString TextoCampoFixo(const QString& Texto);
// The text with every control character (CR, LF, tab, the rest below 32,
// DEL and C1) as one blank, so that a field of a line-per-record file
// stays on its line; the same text when it has none.
QString ControlesEmBranco(const QString& Texto);
// Upper case one character for one: a character whose upper case is not a
// single character of the code page ("ß", "µ") stays as it is.
QString MaiusculasCampoFixo(const QString& Texto);
// The same on the text itself.
void MaiusculasCampoFixoNoTexto(QString& Texto);
// Windows-1252 bytes to text (the five unassigned codes map to U+0081, U+008D, U+008F, U+0090, U+009D).
QString AnsiParaTexto(const QByteArray& Texto);
// The text of a file from outside (a bank's, a text editor's): a byte-order
// mark names UTF-8 or UTF-16 (little or big endian); without one the bytes
// are Windows-1252.
QString TextoDeArquivoExterno(const QByteArray& Bytes);
// The same written at Destino (room for one character a byte); answers the end of what was written.
QChar* DecodificarAnsiEm(QByteArrayView Texto, QChar* Destino);
// The UTF-8 encoding of the text, held as raw bytes.
QByteArray TextoParaUTF8(const QString& Texto);
// The bytes decoded as UTF-8; when that gives nothing (not UTF-8), decoded from the system code page.
QString UTF8ParaTexto(const QByteArray& Texto);
// Text a session wrote in UTF-8 while it declared Windows-1252 (the
// server's latin1), which the server kept one character for each byte: each
// run of code-page characters whose bytes are UTF-8 with a character beyond
// ASCII is given back as its writer meant it; the rest stays as it is.
// Changed tells whether any run was.
QString DesfazerUTF8ComoAnsi(const QString& Texto, bool* Mudou = nullptr);
// UTF8ParaTexto when EhUTF8, else AnsiParaTexto.
QString DecodificarTexto(const QByteArray& Texto, bool EhUTF8);
// The character whose code is the byte.
QChar ByteParaCaractere(uint8_t B);

// ---- Padding, cutting and widths (a longer text is cut to its first Tamanho characters) ----

// Fills on the right up to Tamanho.
QString CompletarDireita(const QString& Texto, int Tamanho, QChar Caractere = QLatin1Char(' '));
// Fills on the left up to Tamanho.
QString CompletarEsquerda(const QString& Texto, int Tamanho, QChar Caractere = QLatin1Char(' '));
// Half the fill on the left, the rest (with an odd leftover) on the right.
QString CompletarCentro(const QString& Texto, int Tamanho, QChar Caractere = QLatin1Char(' '));
// Trims blanks, then fills on the left with "0".
QString CompletarZeros(const QString& Texto, int Tamanho);
// The decimal digits (a leading "-" for negatives) through CompletarZeros.
QString NumeroComZeros(int64_t Numero, int Tamanho);
// Removes leading "0" but never the last character.
QString RemoverZerosEsquerda(const QString& Texto);
// Quantidade blanks; empty for zero or less.
QString Espacos(int Quantidade);
// Number of characters.
int ComprimentoTexto(const QString& Texto);
// Fills a line to Tamanho by widening its separators.
QString JustificarTexto(const QString& Texto, int Tamanho, const QString& Separador = QStringLiteral(" "),
                        QChar Caractere = QLatin1Char(' '), bool Aparar = true);

// ---- Filters ----

// Keeps the digits "0"-"9" only.
QString SomenteNumeros(const QString& Texto);
// Keeps "A"-"Z", "a"-"z" and "0"-"9" only.
QString SomenteAlfanumericos(const QString& Texto);
// Keeps the characters whose code is in the set.
QString SomenteCaracteres(const QString& Texto, const TConjuntoCaracteres& Caracteres);

// ---- Tests on a whole text (an empty text passes all but SoNumeros and EhBase64) ----

bool SoLetras(const QString& Texto);          // every character "A"-"Z" or "a"-"z"
bool SoNumeros(const QString& Texto);         // not empty and every character "0"-"9"
bool SoAlfanumericos(const QString& Texto);   // every character a letter or a digit
bool EhHexadecimal(const QString& Texto);     // every character a hexadecimal digit
bool EhBinario(const QString& Texto);         // every character "0" or "1"
bool EhBase64(const QString& Texto);          // Base64 text: length a positive multiple of 4, up to two "=" at the end

// ---- Tests on one character ----

bool EhLetra(QChar C);            // "A"-"Z", "a"-"z"
bool EhDigito(QChar C);           // "0"-"9"
bool EhAlfanumerico(QChar C);     // letter or digit
bool EhDigitoHex(QChar C);        // "0"-"9", "A"-"F", "a"-"f"
bool EhDigitoBinario(QChar C);    // "0", "1"
bool EhCaractereBase64(QChar C);  // "+", "/", "0"-"9", "A"-"Z", "a"-"z"

// ---- Emptiness and choice ----

bool EstaVazio(const QString& Texto);     // no characters (blanks count)
bool NaoEstaVazio(const QString& Texto);  // at least one character
bool ValorZerado(double Valor);           // exactly 0
bool ValorNaoZerado(double Valor);        // not exactly 0
bool InteiroZerado(int64_t Valor);        // equal to 0
// Padrao when Texto (trimmed first when Aparar) is empty, else Texto untrimmed.
QString TextoOuPadrao(const QString& Texto, const QString& Padrao, bool Aparar = true);
// Whether Texto equals one element exactly.
bool TextoNaLista(const QString& Texto, const QStringList& Lista);

// ---- Searching, counting and removing ----

// Occurrences of Trecho, overlapping ones counted; 0 for an empty piece.
int ContarOcorrencias(const QString& Texto, const QString& Trecho);
// Position (from 1) of the n-th occurrence (overlapping allowed; n <= 1 gives the first); 0 when fewer.
int PosicaoOcorrencia(const QByteArray& Trecho, const QByteArray& Texto, int Ocorrencia = 1);
// Position (from 1) of the last occurrence; 0 when absent.
int PosicaoUltimaOcorrencia(const QByteArray& Trecho, const QByteArray& Texto);
// Texto without any occurrence of Trecho (left to right, no rescanning).
QString RemoverTrecho(const QString& Trecho, const QString& Texto);
// Removes every listed piece, longer pieces first, including pieces formed by the joining.
QByteArray RemoverTrechos(const QByteArray& Texto, const QByteArrayList& Trechos);
// What lies between the first start marker and the next end marker (with them when ComMarcadores).
QString TextoEntre(const QString& Texto, const QString& Inicio, const QString& Fim, bool ComMarcadores = false);
// Replaces every occurrence (through the system code page when it occurs).
QString SubstituirTexto(const QString& Texto, const QString& Procurar, const QString& Substituir);
// CR LF and lone CR become LF, then every LF becomes NovaQuebra.
QString TrocarQuebrasLinha(const QString& Texto, const QString& NovaQuebra);
// The same over bytes (each byte a Latin-1 character), in one pass.
QByteArray TrocarQuebrasLinha(const QByteArray& Texto, const QByteArray& NovaQuebra);
// The Windows-1252 byte without its accent (the table of RemoverAcentos).
uint8_t CaractereSemAcento(uint8_t B);
// Accents removed, the text limited to the code page, control and symbol codes turned into blanks.
QString RemoverAcentos(const QString& Texto);

// ---- Line formatting for printers ----

// Cuts byte text into lines of at most Colunas, each ending with LF; MaxLinhas 0 for no limit.
QByteArray FormatarLinhas(const QByteArray& Texto, int Colunas, int MaxLinhas = 0, bool Completar = false);
// Wraps text at word boundaries (the break set is LF and Quebra); lines joined by CR LF.
QString QuebrarTexto(const QString& Texto, int Colunas, QChar Quebra = QLatin1Char(' '));
