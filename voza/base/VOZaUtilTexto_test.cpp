/*
 * Pins down, by exact values, how the text helpers convert, pad, filter, search, wrap and test
 * text. Each test stands alone and shares no state with another. Many of them walk a local table
 * of cases and print the input or the step on failure, so a new edge case is usually just one more
 * row. Expected texts are typed in UTF-8 and turned into QString, while byte results are compared
 * with QByteArray literals written in hexadecimal escapes where the exact code matters.
 */
#include "voza/base/VOZaUtilTexto.h"

#include "testsupport/Valores.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Q;
// Reads up to the first NUL, so bytes that contain one, or that need an exact count, are built
// with an explicit length instead.
QByteArray Bytes(const char* s) { return QByteArray(s); }

// ---- Text kinds ----

TEST(VOZaUtilTexto, AnsiConvertsThroughWindows1252) {
  // Latin-1 range, the 0x80..0x9F specials and an unassigned code, both ways.
  const QByteArray bytes("\xC1\xE7\xE3o \x80\x93\x94\x99\x81\xFF", 11);
  // Code 0x81 has no character in Windows-1252, so it is expected to travel as U+0081. It is
  // appended as a QChar because it can't be typed legibly in the literal.
  const QString texto = Q("Áção €“”™") + QChar(0x81) + QChar(0xFF);
  EXPECT_EQ(AnsiParaTexto(bytes), texto);
  EXPECT_EQ(TextoParaAnsi(texto), bytes);
  // Walks the 256 byte values so that no byte is lost on a round trip. ASSERT stops at the first
  // bad one and prints its number.
  for (int b = 0; b < 256; ++b) {
    const QByteArray um(1, char(b));
    ASSERT_EQ(TextoParaAnsi(AnsiParaTexto(um)), um) << b;
  }
}

TEST(VOZaUtilTexto, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  // Greek letter, a CJK character and an emoji (surrogate pair: one mark).
  EXPECT_EQ(TextoParaAnsi(Q("aβ中😀b")), Bytes("a???b"));
  // Same replacement, but the result stays a QString: "ā" is outside the code page and "ç" and "ã"
  // are in it.
  EXPECT_EQ(LimitarAoAnsi(Q("Ação ā")), Q("Ação ?"));
}

// Fixed-width records count bytes, so a field must have as many bytes as characters once
// converted. The table shows what is folded, composed or blanked to keep that true.
TEST(VOZaUtilTexto, FixedFieldTextIsOneBytePerCharacter) {
  struct Caso {
    const char* entrada;
    const char* campo;
    const char* maiusculas;
  };
  for (const Caso& c : {Caso{"Müßiggang", "Müssiggang", "MÜSSIGGANG"},  // its letters
                        Caso{"ẞ", "SS", "SS"},
                        Caso{"ﬁm", "fim", "FIM"},             // ligature: its letters
                        Caso{"a😀b", "a?b", "A?B"},            // outside the basic plane: one mark
                        Caso{"e\u0301", "é", "É"},             // composed first
                        Caso{"a\r\nb\x1d\x1e\x1f\x7f\u0085c", "a  b     c", "A  B     C"},
                        Caso{"βµÿ", "?µÿ", "?µŸ"},             // µ has no upper case in the code page
                        Caso{"€œ", "€œ", "€Œ"}}) {
    // The upper case is taken from the finished field and not from the raw input. For "Müßiggang"
    // the ß has already become "ss" by then, which gives "MÜSSIGGANG" with the same length.
    const QString campo = TextoCampoFixo(Q(c.entrada));
    EXPECT_EQ(campo, Q(c.campo)) << c.entrada;
    // Guards the width rule itself: "Müssiggang" must give 10 characters and 10 bytes, or columns
    // after it in a record would shift.
    EXPECT_EQ(TextoParaAnsi(campo).size(), campo.size()) << c.entrada;
    EXPECT_EQ(MaiusculasCampoFixo(campo), Q(c.maiusculas)) << c.entrada;
  }
}

TEST(VOZaUtilTexto, Utf8FallsBackToTheCodePage) {
  EXPECT_EQ(TextoParaUTF8(Q("ção")), Bytes("\xC3\xA7\xC3\xA3o"));
  EXPECT_EQ(UTF8ParaTexto(Bytes("\xC3\xA7\xC3\xA3o")), Q("ção"));
  // The byte E7 opens a three-byte UTF-8 sequence, but E3 can't continue one. The whole text is
  // then read by the code page, where the same bytes are "ç" and "ã".
  EXPECT_EQ(UTF8ParaTexto(Bytes("\xE7\xE3o")), Q("ção"));  // not UTF-8: Windows-1252
  EXPECT_EQ(DecodificarTexto(Bytes("\xC3\xA7"), true), Q("ç"));
  // With the flag off the two bytes are taken one by one: C3 is "Ã" and A7 is "§". With it on they
  // form the single character "ç".
  EXPECT_EQ(DecodificarTexto(Bytes("\xC3\xA7"), false), Q("Ã§"));
  EXPECT_EQ(ByteParaCaractere(0xE9), QChar(0xE9));
}

// ---- Padding and widths ----

// What a session wrote in UTF-8 declaring latin1 is read back as meant;
// text of the code page, and what lies outside it, stay.
TEST(VOZaUtilTexto, Utf8KeptAsCodePageCharactersIsReadBackAsMeant) {
  struct Caso {
    const char* texto;  // in UTF-8
    const char* lido;
    bool mudou;
  };
  // In the third row the characters U+00E2, U+201A and U+00AC stand for the code page bytes E2 82
  // AC, which are the UTF-8 form of the euro sign. In the fifth, "Ã" is followed by a blank, which
  // continues no sequence, so the text stays.
  const Caso casos[] = {
      {"COMMENT 'Entradas menos sa\u00C3\u00ADdas'", "COMMENT 'Entradas menos sa\u00EDdas'", true},
      {"N\u00C3\u00A3o \u2205/\u2205 a\u00C3\u00A7\u00C3\u00A3o", "N\u00E3o \u2205/\u2205 a\u00E7\u00E3o", true},
      {"\u00E2\u201A\u00AC 10", "\u20AC 10", true},
      {"sa\u00EDdas e a\u00E7\u00E3o", "sa\u00EDdas e a\u00E7\u00E3o", false},
      {"\u00C3 s\u00F3", "\u00C3 s\u00F3", false},
      {"plain ascii", "plain ascii", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    // Starts at the opposite of the expected value, so the test fails if the function leaves the
    // flag unwritten in either case.
    bool mudou = !c.mudou;
    EXPECT_EQ(DesfazerUTF8ComoAnsi(QString::fromUtf8(c.texto), &mudou), QString::fromUtf8(c.lido));
    EXPECT_EQ(mudou, c.mudou);
  }
}

TEST(VOZaUtilTexto, PaddingCutsLongerTextToItsFirstCharacters) {
  struct Caso {
    // One pointer type fits the three padding functions, which lets them share a table and the
    // same checks for cut, zero and negative widths.
    QString (*f)(const QString&, int, QChar);
    const char* texto;
    int largura;
    char preenche;
    const char* esperado;
  };
  // When centring leaves an odd number of fill characters, the extra one goes to the right: "ab"
  // in 5 has three to place, one before and two after. Zero and negative widths give an empty
  // text.
  const Caso casos[] = {
      {CompletarDireita, "ab", 4, '*', "ab**"},     {CompletarDireita, "abcdef", 3, '*', "abc"},
      {CompletarDireita, "abc", 3, '*', "abc"},     {CompletarDireita, "abc", 0, '*', ""},
      {CompletarDireita, "abc", -2, '*', ""},       {CompletarEsquerda, "7", 3, '0', "007"},
      {CompletarEsquerda, "12345", 3, '0', "123"},  {CompletarEsquerda, "abc", -1, '0', ""},
      {CompletarCentro, "ab", 5, '-', "-ab--"},     {CompletarCentro, "ab", 6, '-', "--ab--"},
      {CompletarCentro, "abcdef", 4, '-', "abcd"},  {CompletarCentro, "", 3, '.', "..."},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(c.f(Q(c.texto), c.largura, QLatin1Char(c.preenche)), Q(c.esperado)) << c.texto << " " << c.largura;
}

TEST(VOZaUtilTexto, ZeroFilledNumbers) {
  // Blanks around the number are dropped before the zeros go in, otherwise they would take up
  // places of the width.
  EXPECT_EQ(CompletarZeros(Q("  42 "), 5), Q("00042"));
  EXPECT_EQ(NumeroComZeros(7, 4), Q("0007"));
  // A number too long for its width keeps its first digits, so 123456 in 4 places becomes 1234.
  // Callers must choose a width that holds the value.
  EXPECT_EQ(NumeroComZeros(123456, 4), Q("1234"));
  EXPECT_EQ(NumeroComZeros(12345, 3), Q("123"));
  // The sign counts as a plain character and the zeros go before it, so -5 in 3 places reads
  // "0-5".
  EXPECT_EQ(NumeroComZeros(-5, 3), Q("0-5"));
  // Needs more than 32 bits, which checks that the argument isn't narrowed on the way.
  EXPECT_EQ(NumeroComZeros(INT64_C(12345678901234), 14), Q("12345678901234"));
  EXPECT_EQ(RemoverZerosEsquerda(Q("00120")), Q("120"));
  // The last zero survives, so a text of zeros still reads as a number. An empty text stays empty
  // and gains no zero.
  EXPECT_EQ(RemoverZerosEsquerda(Q("000")), Q("0"));
  EXPECT_EQ(RemoverZerosEsquerda(Q("0")), Q("0"));
  EXPECT_EQ(RemoverZerosEsquerda(Q("0a0")), Q("a0"));
  EXPECT_EQ(RemoverZerosEsquerda(Q("")), Q(""));
  EXPECT_EQ(Espacos(3), Q("   "));
  EXPECT_EQ(Espacos(-1), Q(""));
  EXPECT_EQ(ComprimentoTexto(Q("ação")), 4);
}

TEST(VOZaUtilTexto, JustifyWidensSeparators) {
  // The three letters leave 6 of the 9 places, shared as 3 for each of the two separators. The
  // separator itself isn't kept.
  EXPECT_EQ(JustificarTexto(Q("A|B|C"), 9, Q("|"), QLatin1Char(' '), false), Q("A   B   C"));
  // Here 7 places are shared by two separators, and the one left over goes to the last gap: 3,
  // then 4.
  EXPECT_EQ(JustificarTexto(Q("A|B|C"), 10, Q("|"), QLatin1Char(' '), false), Q("A   B    C"));
  // Eight places over three gaps give 2 each and a remainder of 2, which widens the last two gaps:
  // 2, 3, 3.
  EXPECT_EQ(JustificarTexto(Q("A|B|C|D"), 12, Q("|"), QLatin1Char('.'), false), Q("A..B...C...D"));  // r = 2
  // With no separator to widen, the fill goes after the text.
  EXPECT_EQ(JustificarTexto(Q("AB"), 6, Q("|"), QLatin1Char('.'), false), Q("AB...."));
  // Separator and fill are the same: the inserted fill is never taken for a separator.
  EXPECT_EQ(JustificarTexto(Q("A B"), 5, Q(" "), QLatin1Char(' '), false), Q("A   B"));
  EXPECT_EQ(JustificarTexto(Q("TOTAL R$ 10,00"), 20, Q(" "), QLatin1Char(' '), true), Q("TOTAL    R$    10,00"));
  // Longer text is cut first; trimming drops blanks around.
  EXPECT_EQ(JustificarTexto(Q(" A|B "), 6, Q("|"), QLatin1Char('-'), true), Q("A----B"));
  // The cut to 4 leaves "A|BC", so the only separator has a single place to fill.
  EXPECT_EQ(JustificarTexto(Q("A|BCDEFG"), 4, Q("|"), QLatin1Char('-'), false), Q("A-BC"));
}

// ---- Filters and tests ----

TEST(VOZaUtilTexto, Filters) {
  // Sign and decimal comma are dropped with the rest: the result is the sequence of digits and not
  // the value.
  EXPECT_EQ(SomenteNumeros(Q("R$ -1.234,50")), Q("123450"));
  EXPECT_EQ(SomenteNumeros(Q("12.345-67")), Q("1234567"));
  // Only unaccented letters pass, so "ç" and "ã" are lost and "Ação" shrinks to "Ao".
  EXPECT_EQ(SomenteAlfanumericos(Q("Ação 1-B")), Q("Ao1B"));
  const TConjuntoCaracteres vogais{'a', 'e', 0xE7};
  EXPECT_EQ(SomenteCaracteres(Q("peça cafe ĉ"), vogais), Q("eçaae"));
  EXPECT_EQ(SomenteCaracteres(Q("x05y9"), TConjuntoCaracteres::Faixa('0', '9')), Q("059"));
  // The low byte of 0x1E7 is 0xE7, which is in the set. A lookup that cut the character to 8 bits
  // would wrongly find it.
  EXPECT_FALSE(vogais.Contem(QChar(0x1E7)));  // above 255: never in a set
}

TEST(VOZaUtilTexto, WholeTextTests) {
  struct Caso {
    const char* texto;
    bool letras, numeros, alfa, hex, bin, b64;
  };
  // The empty text passes the letters, alphanumeric, hexadecimal and binary tests but fails the
  // number and Base64 ones. Base64 also needs a length that is a multiple of four and at most two
  // "=" at the end, which is why "01", "Q===" and "Q=Q=" fail.
  const Caso casos[] = {
      {"", true, false, true, true, true, false},
      {"abcXYZ", true, false, true, false, false, false},
      {"0123", false, true, true, true, false, true},
      {"01", false, true, true, true, true, false},
      {"aF09", false, false, true, true, false, true},
      {"QQ==", false, false, false, false, false, true},
      {"Q===", false, false, false, false, false, false},
      {"QQ=", false, false, false, false, false, false},
      {"Q=Q=", false, false, false, false, false, false},
      {"ab+/", false, false, false, false, false, true},
      {"ação", false, false, false, false, false, false},
      {"12 3", false, false, false, false, false, false},
  };
  for (const Caso& c : casos) {
    const QString t = Q(c.texto);
    EXPECT_EQ(SoLetras(t), c.letras) << c.texto;
    EXPECT_EQ(SoNumeros(t), c.numeros) << c.texto;
    EXPECT_EQ(SoAlfanumericos(t), c.alfa) << c.texto;
    EXPECT_EQ(EhHexadecimal(t), c.hex) << c.texto;
    EXPECT_EQ(EhBinario(t), c.bin) << c.texto;
    EXPECT_EQ(EhBase64(t), c.b64) << c.texto;
  }
}

TEST(VOZaUtilTexto, EmptinessAndChoice) {
  EXPECT_TRUE(EstaVazio(Q("")));
  EXPECT_FALSE(EstaVazio(Q("  ")));
  EXPECT_TRUE(NaoEstaVazio(Q(" ")));
  EXPECT_TRUE(ValorZerado(0.0));
  // No tolerance is applied: the smallest difference from zero already counts as a value.
  EXPECT_TRUE(ValorNaoZerado(1e-300));
  EXPECT_TRUE(InteiroZerado(0));
  // The last argument decides whether a text of blanks counts as empty. When the text is kept, as
  // with " x ", it comes back with its blanks.
  EXPECT_EQ(TextoOuPadrao(Q("  "), Q("pad"), true), Q("pad"));
  EXPECT_EQ(TextoOuPadrao(Q("  "), Q("pad"), false), Q("  "));
  EXPECT_EQ(TextoOuPadrao(Q(" x "), Q("pad"), true), Q(" x "));
  EXPECT_TRUE(TextoNaLista(Q("b"), {Q("a"), Q("b")}));
  // The match is exact, both in case and in trailing blanks.
  EXPECT_FALSE(TextoNaLista(Q("B"), {Q("a"), Q("b")}));
  EXPECT_FALSE(TextoNaLista(Q("b "), {Q("a"), Q("b")}));
}

// ---- Searching, counting, removing ----

TEST(VOZaUtilTexto, OccurrencesOverlap) {
  // Matches may share characters: "aa" starts at the first and at the second "a". An empty piece
  // counts as not found.
  EXPECT_EQ(ContarOcorrencias(Q("aaa"), Q("aa")), 2);
  EXPECT_EQ(ContarOcorrencias(Q("abc"), Q("")), 0);
  // The piece comes first, then the text, then which occurrence is wanted. Positions count from 1,
  // so 0 can mean not found, and occurrence 0 is answered like the first.
  EXPECT_EQ(PosicaoOcorrencia(Bytes("a"), Bytes("banana"), 3), 6);
  EXPECT_EQ(PosicaoOcorrencia(Bytes("a"), Bytes("banana"), 0), 2);
  EXPECT_EQ(PosicaoOcorrencia(Bytes("a"), Bytes("banana"), 4), 0);
  EXPECT_EQ(PosicaoOcorrencia(Bytes("ana"), Bytes("banana"), 2), 4);
  EXPECT_EQ(PosicaoUltimaOcorrencia(Bytes("ana"), Bytes("banana")), 4);
  EXPECT_EQ(PosicaoUltimaOcorrencia(Bytes("x"), Bytes("banana")), 0);
}

TEST(VOZaUtilTexto, RemovingPieces) {
  // Taking out the inner "ab" leaves an outer "ab" that this function keeps. RemoverTrechos below
  // goes on until such pieces are gone too.
  EXPECT_EQ(RemoverTrecho(Q("ab"), Q("aabb")), Q("ab"));  // no rescanning
  EXPECT_EQ(RemoverTrecho(Q("A"), Q("aAa")), Q("aa"));
  // A full pass for "b" before "abc" would leave "acac", so the pieces have to be looked for
  // together and not one after the other.
  EXPECT_EQ(RemoverTrechos(Bytes("abcabc"), {Bytes("b"), Bytes("abc")}), Bytes(""));
  // An empty piece in the list is ignored, since it would match everywhere without removing
  // anything.
  EXPECT_EQ(RemoverTrechos(Bytes("a<b>c</b>"), {Bytes("<b>"), Bytes("</b>"), Bytes("")}), Bytes("ac"));
  EXPECT_EQ(RemoverTrechos(Bytes("xaby"), {}), Bytes("xaby"));
  // A piece formed by the joining of what a removal leaves goes too.
  EXPECT_EQ(RemoverTrechos(Bytes("xabababy"), {Bytes("ab")}), Bytes("xy"));
  EXPECT_EQ(RemoverTrechos(Bytes("aabb"), {Bytes("ab")}), Bytes(""));
  EXPECT_EQ(RemoverTrechos(Bytes("x<<b>b>y"), {Bytes("<b>")}), Bytes("xy"));
}

TEST(VOZaUtilTexto, TextBetweenMarkers) {
  EXPECT_EQ(TextoEntre(Q("x[a]y"), Q("["), Q("]"), false), Q("a"));
  EXPECT_EQ(TextoEntre(Q("x[a]y"), Q("["), Q("]"), true), Q("[a]"));
  // A missing end or start marker gives an empty text and not the part that was found.
  EXPECT_EQ(TextoEntre(Q("x[a"), Q("["), Q("]"), false), Q(""));
  EXPECT_EQ(TextoEntre(Q("xa]y"), Q("["), Q("]"), false), Q(""));
  EXPECT_EQ(TextoEntre(Q("<a><b>1</b></a>"), Q("<b>"), Q("</b>"), false), Q("1"));
  // With markers, an end marker inside the start marker is found first.
  EXPECT_EQ(TextoEntre(Q("x<ab>y"), Q("<ab>"), Q("b"), true), Q("<ab"));
}

TEST(VOZaUtilTexto, ReplaceAndLineBreaks) {
  EXPECT_EQ(SubstituirTexto(Q("a-b-c"), Q("-"), Q("+")), Q("a+b+c"));
  EXPECT_EQ(SubstituirTexto(Q("ação β"), Q("ç"), Q("c")), Q("acão ?"));  // through the code page
  EXPECT_EQ(SubstituirTexto(Q("β x"), Q("y"), Q("z")), Q("β x"));       // no hit: untouched
  EXPECT_EQ(SubstituirTexto(Q("abc"), Q(""), Q("z")), Q("abc"));
  // A CR LF pair counts as one break, so "|" appears once for it and once for the lone CR.
  EXPECT_EQ(TrocarQuebrasLinha(Q("a\r\nb\rc"), Q("|")), Q("a|b|c"));
  EXPECT_EQ(TrocarQuebrasLinha(Q("a\r\nb\rc\n"), Q("\n")), Q("a\nb\nc\n"));
  EXPECT_EQ(TrocarQuebrasLinha(Q("a\nb"), Q("\r\n")), Q("a\r\nb"));
  // A text made only of blanks or breaks comes back unchanged, so the lone CR LF in the next check
  // isn't turned into "|".
  EXPECT_EQ(TrocarQuebrasLinha(Q("  "), Q("|")), Q("  "));
  EXPECT_EQ(TrocarQuebrasLinha(Q("\r\n"), Q("|")), Q("\r\n"));
}

// Over bytes the breaks change as over the text of those bytes.
TEST(VOZaUtilTexto, TrocarQuebrasLinhaEmBytes) {
  const char* textos[] = {"a\r\nb\rc", "a\r\r\nb\n\n", "\r\n", "  \t", "", "x\r", "\xE7\xE3\r\n\x80"};
  for (const char* t : textos)
    for (const char* nova : {"|", "\n", "\r\n", ""}) {
      // Latin-1 maps each byte to one character and back, which makes the text version a fair
      // reference for the byte version, even for bytes above 127.
      const QByteArray b(t);
      EXPECT_EQ(TrocarQuebrasLinha(b, QByteArray(nova)),
                TrocarQuebrasLinha(QString::fromLatin1(b), QString::fromLatin1(nova)).toLatin1())
          << t << " / " << nova;
    }
}

TEST(VOZaUtilTexto, RemoveAccents) {
  // The "º" has code 186, inside the range that turns into blanks, so "Nº 5" ends up with two
  // blanks before the 5.
  EXPECT_EQ(RemoverAcentos(Q("Ação Nº 5")), Q("Acao N  5"));
  // Each character gives exactly one, which keeps the length. Signs without a base letter have
  // fixed substitutes, such as "x" for "×" and "0" for "Ø".
  EXPECT_EQ(RemoverAcentos(Q("ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞß")), Q("AAAAAAACEEEEIIIIDNOOOOOx0UUUUYbB"));
  EXPECT_EQ(RemoverAcentos(Q("àáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿ")), Q("aaaaaaaceeeeiiiionooooo/0uuuuyby"));
  // TAB, other controls and 127..191 become blanks; BS, LF, CR stay.
  EXPECT_EQ(RemoverAcentos(Q("a\tb\x01""c\x7F""d€e§\b\n\r")), Q("a b c d e \b\n\r"));
  EXPECT_EQ(RemoverAcentos(Q("中")), Q("?"));
}

// ---- Printer lines ----

TEST(VOZaUtilTexto, FormatLinesForPrinters) {
  struct Caso {
    const char* texto;
    int colunas, max;
    bool completa;
    const char* esperado;
  };
  // A tag isn't split when lines are left ragged, so "AB<e>" may pass the 3 columns. With completa
  // on, the cut falls at exactly 3 columns, tag or not, and short lines are filled with blanks. A
  // max of 2 drops the rest of the text, while 0 sets no limit.
  const Caso casos[] = {
      {"ABCDEFG", 3, 0, false, "ABC\nDEF\nG\n"},
      {"ABCDEFG", 3, 2, false, "ABC\nDEF\n"},
      {"ABCDEFG", 3, 0, true, "ABC\nDEF\nG  \n"},
      {"", 3, 0, true, "   \n"},
      {"", 3, 0, false, "\n"},
      {"AB<e>C", 3, 0, false, "AB<e>\nC\n"},
      {"AB<e>C", 3, 0, true, "AB<\nC  \n"},
      {"A</e>BC", 3, 0, false, "A</e>\nBC\n"},
      {"AB\r\nCDEF\nG", 3, 0, false, "AB\nCDE\nF\nG\n"},
      {"ABC\nD", 3, 0, false, "ABC\nD\n"},  // a break right after a full line is consumed with it
      {"A\n\nB", 5, 0, false, "A\n\nB\n"},
      {"ABC", 0, 0, false, "\n"},  // no column: nothing can be cut, and no endless loop
  };
  for (const Caso& c : casos)
    EXPECT_EQ(FormatarLinhas(Bytes(c.texto), c.colunas, c.max, c.completa), Bytes(c.esperado)) << c.texto;
  EXPECT_EQ(FormatarLinhas(QByteArray("\xC7\xC3O", 3), 2, 0, false), QByteArray("\xC7\xC3\nO\n", 5));
}

TEST(VOZaUtilTexto, WrapTextAtWords) {
  struct Caso {
    const char* texto;
    int colunas;
    char quebra;
    const char* esperado;
  };
  // The break character stays at the end of its line, so "abc " may be one longer than the 3
  // columns. With zero or negative columns nothing is wrapped, yet line breaks are still rewritten
  // as CR LF.
  const Caso casos[] = {
      {"um dois tres", 5, ' ', "um \r\ndois \r\ntres"},
      {"um dois tres", 20, ' ', "um dois tres"},
      {"abcdefghij", 4, ' ', "abcd\r\nefgh\r\nij"},       // no break: hard cut
      {"ab\ncd", 10, ' ', "ab\r\ncd"},
      {"ab\r\n\r\ncd", 10, ' ', "ab\r\n\r\ncd"},            // empty line kept
      {"a;b;c", 2, ';', "a;\r\nb;\r\nc"},
      {"abc def", 3, ' ', "abc \r\ndef"},                  // break right after the line ends it
      {"um dois", 0, ' ', "um dois"},
      {"x\ny", -1, ' ', "x\r\ny"},
      {"", 5, ' ', ""},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(QuebrarTexto(Q(c.texto), c.colunas, QLatin1Char(c.quebra)), Q(c.esperado)) << c.texto;
  EXPECT_EQ(QuebrarTexto(Q("açãoβ"), 10, QLatin1Char(' ')), Q("ação?"));
}

TEST(VOZaUtilTexto, DigitsOnlyAtEveryPlaceOfLongTexts) {
  // An access key read in blocks: one character that is no digit, at every
  // place, is found; the digits-only text comes back as it is.
  const QString chave = QStringLiteral("41180678393592000146558900000006041028190697");
  ASSERT_TRUE(SoNumeros(chave));
  // Equal addresses prove that the buffer is shared and no copy was made, which comparing the
  // contents couldn't show.
  EXPECT_EQ(SomenteNumeros(chave).constData(), chave.constData());
  // "/" and ":" are the neighbours of "0" and "9" in ASCII and catch a range that is off by one.
  // U+0660 and U+FF10 are digits for Unicode but not ASCII ones, and the last entry is the NUL
  // character.
  const char16_t outros[] = {u'/', u':', u' ', u'a', 0x0660, 0xFF10, 0};
  for (qsizetype p = 0; p < chave.size(); ++p)
    for (const char16_t o : outros) {
      QString t = chave;
      // Writing through the copy detaches it, so chave stays intact for the next round.
      t[p] = QChar(o);
      EXPECT_FALSE(SoNumeros(t)) << p << " " << int(o);
      QString esperado = chave;
      esperado.remove(p, 1);
      EXPECT_EQ(SomenteNumeros(t), esperado) << p << " " << int(o);
    }
  EXPECT_FALSE(SoNumeros(QString()));
  EXPECT_EQ(SomenteNumeros(QString()), QString());
}

}  // namespace
