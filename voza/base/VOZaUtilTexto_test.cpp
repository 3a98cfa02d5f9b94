#include "voza/base/VOZaUtilTexto.h"

#include <gtest/gtest.h>

namespace {

QString S(const char* u8) { return QString::fromUtf8(u8); }
QByteArray B(const char* s) { return QByteArray(s); }

// ---- Text kinds ----

TEST(VOZaUtilTexto, AnsiConvertsThroughWindows1252) {
  // Latin-1 range, the 0x80..0x9F specials and an unassigned code, both ways.
  const QByteArray bytes("\xC1\xE7\xE3o \x80\x93\x94\x99\x81\xFF", 11);
  const QString texto = S("Áção €“”™") + QChar(0x81) + QChar(0xFF);
  EXPECT_EQ(AnsiParaTexto(bytes), texto);
  EXPECT_EQ(TextoParaAnsi(texto), bytes);
  for (int b = 0; b < 256; ++b) {
    const QByteArray um(1, char(b));
    ASSERT_EQ(TextoParaAnsi(AnsiParaTexto(um)), um) << b;
  }
}

TEST(VOZaUtilTexto, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  // Greek letter, a CJK character and an emoji (surrogate pair: one mark).
  EXPECT_EQ(TextoParaAnsi(S("aβ中😀b")), B("a???b"));
  EXPECT_EQ(LimitarAoAnsi(S("Ação ā")), S("Ação ?"));
}

TEST(VOZaUtilTexto, Utf8FallsBackToTheCodePage) {
  EXPECT_EQ(TextoParaUTF8(S("ção")), B("\xC3\xA7\xC3\xA3o"));
  EXPECT_EQ(UTF8ParaTexto(B("\xC3\xA7\xC3\xA3o")), S("ção"));
  EXPECT_EQ(UTF8ParaTexto(B("\xE7\xE3o")), S("ção"));  // not UTF-8: Windows-1252
  EXPECT_EQ(DecodificarTexto(B("\xC3\xA7"), true), S("ç"));
  EXPECT_EQ(DecodificarTexto(B("\xC3\xA7"), false), S("Ã§"));
  EXPECT_EQ(ByteParaCaractere(0xE9), QChar(0xE9));
}

// ---- Padding and widths ----

TEST(VOZaUtilTexto, PaddingCutsLongerTextToItsFirstCharacters) {
  struct Caso {
    QString (*f)(const QString&, int, QChar);
    const char* texto;
    int largura;
    char preenche;
    const char* esperado;
  };
  const Caso casos[] = {
      {CompletarDireita, "ab", 4, '*', "ab**"},     {CompletarDireita, "abcdef", 3, '*', "abc"},
      {CompletarDireita, "abc", 3, '*', "abc"},     {CompletarDireita, "abc", 0, '*', ""},
      {CompletarDireita, "abc", -2, '*', ""},       {CompletarEsquerda, "7", 3, '0', "007"},
      {CompletarEsquerda, "12345", 3, '0', "123"},  {CompletarEsquerda, "abc", -1, '0', ""},
      {CompletarCentro, "ab", 5, '-', "-ab--"},     {CompletarCentro, "ab", 6, '-', "--ab--"},
      {CompletarCentro, "abcdef", 4, '-', "abcd"},  {CompletarCentro, "", 3, '.', "..."},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(c.f(S(c.texto), c.largura, QLatin1Char(c.preenche)), S(c.esperado)) << c.texto << " " << c.largura;
}

TEST(VOZaUtilTexto, ZeroFilledNumbers) {
  EXPECT_EQ(CompletarZeros(S("  42 "), 5), S("00042"));
  EXPECT_EQ(NumeroComZeros(7, 4), S("0007"));
  EXPECT_EQ(NumeroComZeros(123456, 4), S("1234"));
  EXPECT_EQ(NumeroComZeros(12345, 3), S("123"));
  EXPECT_EQ(NumeroComZeros(-5, 3), S("0-5"));
  EXPECT_EQ(NumeroComZeros(INT64_C(12345678901234), 14), S("12345678901234"));
  EXPECT_EQ(RemoverZerosEsquerda(S("00120")), S("120"));
  EXPECT_EQ(RemoverZerosEsquerda(S("000")), S("0"));
  EXPECT_EQ(RemoverZerosEsquerda(S("0")), S("0"));
  EXPECT_EQ(RemoverZerosEsquerda(S("0a0")), S("a0"));
  EXPECT_EQ(RemoverZerosEsquerda(S("")), S(""));
  EXPECT_EQ(Espacos(3), S("   "));
  EXPECT_EQ(Espacos(-1), S(""));
  EXPECT_EQ(ComprimentoTexto(S("ação")), 4);
}

TEST(VOZaUtilTexto, JustifyWidensSeparators) {
  EXPECT_EQ(JustificarTexto(S("A|B|C"), 9, S("|"), QLatin1Char(' '), false), S("A   B   C"));
  EXPECT_EQ(JustificarTexto(S("A|B|C"), 10, S("|"), QLatin1Char(' '), false), S("A   B    C"));
  EXPECT_EQ(JustificarTexto(S("A|B|C|D"), 12, S("|"), QLatin1Char('.'), false), S("A..B...C...D"));  // r = 2
  EXPECT_EQ(JustificarTexto(S("AB"), 6, S("|"), QLatin1Char('.'), false), S("AB...."));
  // Separator and fill are the same: the inserted fill is never taken for a separator.
  EXPECT_EQ(JustificarTexto(S("A B"), 5, S(" "), QLatin1Char(' '), false), S("A   B"));
  EXPECT_EQ(JustificarTexto(S("TOTAL R$ 10,00"), 20, S(" "), QLatin1Char(' '), true), S("TOTAL    R$    10,00"));
  // Longer text is cut first; trimming drops blanks around.
  EXPECT_EQ(JustificarTexto(S(" A|B "), 6, S("|"), QLatin1Char('-'), true), S("A----B"));
  EXPECT_EQ(JustificarTexto(S("A|BCDEFG"), 4, S("|"), QLatin1Char('-'), false), S("A-BC"));
}

// ---- Filters and tests ----

TEST(VOZaUtilTexto, Filters) {
  EXPECT_EQ(SomenteNumeros(S("R$ -1.234,50")), S("123450"));
  EXPECT_EQ(SomenteNumeros(S("12.345-67")), S("1234567"));
  EXPECT_EQ(SomenteAlfanumericos(S("Ação 1-B")), S("Ao1B"));
  const TConjuntoCaracteres vogais{'a', 'e', 0xE7};
  EXPECT_EQ(SomenteCaracteres(S("peça cafe ĉ"), vogais), S("eçaae"));
  EXPECT_EQ(SomenteCaracteres(S("x05y9"), TConjuntoCaracteres::Faixa('0', '9')), S("059"));
  EXPECT_FALSE(vogais.Contem(QChar(0x1E7)));  // above 255: never in a set
}

TEST(VOZaUtilTexto, WholeTextTests) {
  struct Caso {
    const char* texto;
    bool letras, numeros, alfa, hex, bin, b64;
  };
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
    const QString t = S(c.texto);
    EXPECT_EQ(SoLetras(t), c.letras) << c.texto;
    EXPECT_EQ(SoNumeros(t), c.numeros) << c.texto;
    EXPECT_EQ(SoAlfanumericos(t), c.alfa) << c.texto;
    EXPECT_EQ(EhHexadecimal(t), c.hex) << c.texto;
    EXPECT_EQ(EhBinario(t), c.bin) << c.texto;
    EXPECT_EQ(EhBase64(t), c.b64) << c.texto;
  }
}

TEST(VOZaUtilTexto, EmptinessAndChoice) {
  EXPECT_TRUE(EstaVazio(S("")));
  EXPECT_FALSE(EstaVazio(S("  ")));
  EXPECT_TRUE(NaoEstaVazio(S(" ")));
  EXPECT_TRUE(ValorZerado(0.0));
  EXPECT_TRUE(ValorNaoZerado(1e-300));
  EXPECT_TRUE(InteiroZerado(0));
  EXPECT_EQ(TextoOuPadrao(S("  "), S("pad"), true), S("pad"));
  EXPECT_EQ(TextoOuPadrao(S("  "), S("pad"), false), S("  "));
  EXPECT_EQ(TextoOuPadrao(S(" x "), S("pad"), true), S(" x "));
  EXPECT_TRUE(TextoNaLista(S("b"), {S("a"), S("b")}));
  EXPECT_FALSE(TextoNaLista(S("B"), {S("a"), S("b")}));
  EXPECT_FALSE(TextoNaLista(S("b "), {S("a"), S("b")}));
}

// ---- Searching, counting, removing ----

TEST(VOZaUtilTexto, OccurrencesOverlap) {
  EXPECT_EQ(ContarOcorrencias(S("aaa"), S("aa")), 2);
  EXPECT_EQ(ContarOcorrencias(S("abc"), S("")), 0);
  EXPECT_EQ(PosicaoOcorrencia(B("a"), B("banana"), 3), 6);
  EXPECT_EQ(PosicaoOcorrencia(B("a"), B("banana"), 0), 2);
  EXPECT_EQ(PosicaoOcorrencia(B("a"), B("banana"), 4), 0);
  EXPECT_EQ(PosicaoOcorrencia(B("ana"), B("banana"), 2), 4);
  EXPECT_EQ(PosicaoUltimaOcorrencia(B("ana"), B("banana")), 4);
  EXPECT_EQ(PosicaoUltimaOcorrencia(B("x"), B("banana")), 0);
}

TEST(VOZaUtilTexto, RemovingPieces) {
  EXPECT_EQ(RemoverTrecho(S("ab"), S("aabb")), S("ab"));  // no rescanning
  EXPECT_EQ(RemoverTrecho(S("A"), S("aAa")), S("aa"));
  EXPECT_EQ(RemoverTrechos(B("abcabc"), {B("b"), B("abc")}), B(""));
  EXPECT_EQ(RemoverTrechos(B("a<b>c</b>"), {B("<b>"), B("</b>"), B("")}), B("ac"));
  EXPECT_EQ(RemoverTrechos(B("xaby"), {}), B("xaby"));
  // A piece formed by the joining of what a removal leaves goes too.
  EXPECT_EQ(RemoverTrechos(B("xabababy"), {B("ab")}), B("xy"));
  EXPECT_EQ(RemoverTrechos(B("aabb"), {B("ab")}), B(""));
  EXPECT_EQ(RemoverTrechos(B("x<<b>b>y"), {B("<b>")}), B("xy"));
}

TEST(VOZaUtilTexto, TextBetweenMarkers) {
  EXPECT_EQ(TextoEntre(S("x[a]y"), S("["), S("]"), false), S("a"));
  EXPECT_EQ(TextoEntre(S("x[a]y"), S("["), S("]"), true), S("[a]"));
  EXPECT_EQ(TextoEntre(S("x[a"), S("["), S("]"), false), S(""));
  EXPECT_EQ(TextoEntre(S("xa]y"), S("["), S("]"), false), S(""));
  EXPECT_EQ(TextoEntre(S("<a><b>1</b></a>"), S("<b>"), S("</b>"), false), S("1"));
  // With markers, an end marker inside the start marker is found first.
  EXPECT_EQ(TextoEntre(S("x<ab>y"), S("<ab>"), S("b"), true), S("<ab"));
}

TEST(VOZaUtilTexto, ReplaceAndLineBreaks) {
  EXPECT_EQ(SubstituirTexto(S("a-b-c"), S("-"), S("+")), S("a+b+c"));
  EXPECT_EQ(SubstituirTexto(S("ação β"), S("ç"), S("c")), S("acão ?"));  // through the code page
  EXPECT_EQ(SubstituirTexto(S("β x"), S("y"), S("z")), S("β x"));       // no hit: untouched
  EXPECT_EQ(SubstituirTexto(S("abc"), S(""), S("z")), S("abc"));
  EXPECT_EQ(TrocarQuebrasLinha(S("a\r\nb\rc"), S("|")), S("a|b|c"));
  EXPECT_EQ(TrocarQuebrasLinha(S("a\r\nb\rc\n"), S("\n")), S("a\nb\nc\n"));
  EXPECT_EQ(TrocarQuebrasLinha(S("a\nb"), S("\r\n")), S("a\r\nb"));
  EXPECT_EQ(TrocarQuebrasLinha(S("  "), S("|")), S("  "));
  EXPECT_EQ(TrocarQuebrasLinha(S("\r\n"), S("|")), S("\r\n"));
}

// Over bytes the breaks change as over the text of those bytes.
TEST(VOZaUtilTexto, TrocarQuebrasLinhaEmBytes) {
  const char* textos[] = {"a\r\nb\rc", "a\r\r\nb\n\n", "\r\n", "  \t", "", "x\r", "\xE7\xE3\r\n\x80"};
  for (const char* t : textos)
    for (const char* nova : {"|", "\n", "\r\n", ""}) {
      const QByteArray b(t);
      EXPECT_EQ(TrocarQuebrasLinha(b, QByteArray(nova)),
                TrocarQuebrasLinha(QString::fromLatin1(b), QString::fromLatin1(nova)).toLatin1())
          << t << " / " << nova;
    }
}

TEST(VOZaUtilTexto, RemoveAccents) {
  EXPECT_EQ(RemoverAcentos(S("Ação Nº 5")), S("Acao N  5"));
  EXPECT_EQ(RemoverAcentos(S("ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞß")), S("AAAAAAACEEEEIIIIDNOOOOOx0UUUUYbB"));
  EXPECT_EQ(RemoverAcentos(S("àáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿ")), S("aaaaaaaceeeeiiiionooooo/0uuuuyby"));
  // TAB, other controls and 127..191 become blanks; BS, LF, CR stay.
  EXPECT_EQ(RemoverAcentos(S("a\tb\x01""c\x7F""d€e§\b\n\r")), S("a b c d e \b\n\r"));
  EXPECT_EQ(RemoverAcentos(S("中")), S("?"));
}

// ---- Printer lines ----

TEST(VOZaUtilTexto, FormatLinesForPrinters) {
  struct Caso {
    const char* texto;
    int colunas, max;
    bool completa;
    const char* esperado;
  };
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
    EXPECT_EQ(FormatarLinhas(B(c.texto), c.colunas, c.max, c.completa), B(c.esperado)) << c.texto;
  EXPECT_EQ(FormatarLinhas(QByteArray("\xC7\xC3O", 3), 2, 0, false), QByteArray("\xC7\xC3\nO\n", 5));
}

TEST(VOZaUtilTexto, WrapTextAtWords) {
  struct Caso {
    const char* texto;
    int colunas;
    char quebra;
    const char* esperado;
  };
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
    EXPECT_EQ(QuebrarTexto(S(c.texto), c.colunas, QLatin1Char(c.quebra)), S(c.esperado)) << c.texto;
  EXPECT_EQ(QuebrarTexto(S("açãoβ"), 10, QLatin1Char(' ')), S("ação?"));
}

}  // namespace
