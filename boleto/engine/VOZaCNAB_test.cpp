/*
 * Checks how fixed-width records are laid out, written and read back, and how return codes map to
 * kinds and texts. Records are built in two ways, from a table of rows (TRegistro) and by direct
 * calls on a text (TMontagem), and both are held to the same "mal formado" wording. Failures are
 * compared through the text MensagemErro hands back, so the Portuguese messages, with their
 * positions, are part of what is fixed here. The tests share no state beyond the small helper
 * Fixo.
 */
#include "boleto/engine/VOZaCNAB.h"
#include "testsupport/MensagemErro.h"
#include "voza/base/VOZaUtil.h"

#include <gtest/gtest.h>

using namespace VOZaCNAB;

namespace {

using testsupport::MensagemErro;

// The lambda keeps the pointer, not a copy of the characters, so t must outlive every record built
// from it; the string literals used here do.
TFonteTexto Fixo(const char* t) {
  return [t](const TContexto&) { return QString::fromUtf8(t); };
}

// The layout is checked while TRegistro is being built, so a bad table fails before any Montar.
// Positions are 1-based and inclusive: after a field 1-4 the next must start at 5, which is why
// 6-10 is reported as a gap.
TEST(CNAB, RecordRowsMustTileTheRecordExactly) {
  struct Caso {
    const char* nome;
    std::vector<TCampo> campos;
    const char* erro;
  };
  std::vector<Caso> casos;
  casos.push_back({"lacuna", {A(1, 4, Fixo("a")), A(6, 10, Fixo("b"))}, "campo 6-10 onde se esperava a posição 5"});
  casos.push_back({"sobreposição", {A(1, 5, Fixo("a")), A(5, 10, Fixo("b"))}, "campo 5-10 onde se esperava a posição 6"});
  casos.push_back({"curto", {A(1, 9, Fixo("a"))}, "os campos cobrem 9 de 10 posições"});
  casos.push_back({"longo", {A(1, 11, Fixo("a"))}, "os campos cobrem 11 de 10 posições"});
  casos.push_back({"literal", {Literal(1, 10, QStringLiteral("abc"))}, "literal \"abc\" não ocupa as posições 1-10"});
  // The mask ddMMyy gives 6 characters for 10 positions, and the error comes from the mask alone,
  // before the source is asked for a date.
  casos.push_back({"data", {Data(1, 10, QStringLiteral("ddMMyy"), [](const TContexto&) { return QDateTime(); })},
                   "data \"ddMMyy\" não ocupa as posições 1-10"});
  casos.push_back({"sem origem", {N(1, 10, nullptr)}, "campo 1-10 sem origem"});
  // The reference is not const because the rows are moved into the record, so a case can be used
  // only once.
  for (Caso& c : casos) {
    EXPECT_EQ(MensagemErro([&] { TRegistro(QStringLiteral("teste"), 10, std::move(c.campos)); }),
              QString::fromUtf8("Layout do registro teste mal formado: ") + QString::fromUtf8(c.erro))
        << c.nome;
  }
}

// Currency raw values count ten-thousandths: 1250 is 0,125, or 12.5 cents, written as 000012,
// while 1350 is 13.5 cents and becomes 000014. "00123" fits three digits because its leading zeros
// are dropped, and CR, LF and tab each become one blank, so the text keeps its width.
TEST(CNAB, FillsAndControlCharacters) {
  const TRegistro r(QStringLiteral("teste"), 40,
                    {N(1, 5, Fixo("12")), N(6, 8, Fixo("00123")), A(9, 14, Fixo("a\r\nb\tc")),
                     Centavos(15, 20, [](const TContexto&) { return Currency::FromRaw(1250); }),
                     Centavos(21, 26, [](const TContexto&) { return Currency::FromRaw(1350); }),
                     Data(27, 32, QStringLiteral("ddMMyy"),
                          [](const TContexto&) { return QDateTime(QDate(1999, 12, 31), QTime(0, 0)); }, QDate(2000, 1, 1)),
                     Data(33, 40, QStringLiteral("ddMMyyyy"), [](const TContexto&) { return QDateTime(); })});
  // 0,125 and 0,135 go to the even cent; a date before the limit and no date are zeros.
  EXPECT_EQ(r.Montar(TContexto()), QStringLiteral("00012123a  b c00001200001400000000000000"));
  // A number or an amount that does not fit is refused, never cut; so is a negative amount.
  const TRegistro numero(QStringLiteral("teste"), 3, {N(1, 3, Fixo("1234"))});
  EXPECT_EQ(MensagemErro([&] { numero.Montar(TContexto()); }),
            QString::fromUtf8("Remessa: o valor \"1234\" não cabe nas posições 1-3 (3 dígitos) do registro teste."));
  // 10000000 is 1000,00, that is 100000 cents, six digits for five positions; -100 is minus one
  // cent. The explicit std::int64_t on both gives the list a single element type.
  for (std::int64_t raw : {std::int64_t(10000000), std::int64_t(-100)}) {
    const TRegistro valor(QStringLiteral("valor"), 5, {Centavos(1, 5, [raw](const TContexto&) { return Currency::FromRaw(raw); })});
    EXPECT_FALSE(MensagemErro([&] { valor.Montar(TContexto()); }).isEmpty()) << raw;
  }
  // A negative half also goes to the even cent, -12.5 to -12, but anything past the half goes to
  // the nearest: -12.51 gives -13.
  EXPECT_EQ(EmCentavos(Currency::FromRaw(-1250)), -12);
  EXPECT_EQ(EmCentavos(Currency::FromRaw(-1251)), -13);
}

// A record written in place keeps the rules of the rows: each field where
// the last one ended and inside the record, the record whole; and written
// upper-cased it is what MaiusculasCampoFixo makes of the same record.
TEST(CNAB, RecordWrittenInPlace) {
  // The text starts with "antes|" to show that positions count from where the record begins, not
  // from the start of the string. Fim has to close each record, since a short one such as 1-9
  // breaks no rule until it is declared finished.
  const auto montar = [](const std::function<void(TMontagem&)>& campos) {
    QString r = QStringLiteral("antes|");
    TMontagem m(r, u"teste", 10);
    campos(m);
    m.Fim();
    return r;
  };
  struct Caso {
    const char* nome;
    std::function<void(TMontagem&)> campos;
    const char* erro;
  };
  // A field past the end is reported differently here: 1-11 is refused as a misplaced field, while
  // the row table reports 11 of 10 positions covered.
  const Caso casos[] = {
      {"lacuna", [](TMontagem& m) { m.A(1, 4, u"a"); m.A(6, 10, u"b"); }, "campo 6-10 onde se esperava a posição 5"},
      {"sobreposição", [](TMontagem& m) { m.N(1, 5, u"1"); m.Zeros(5, 10); }, "campo 5-10 onde se esperava a posição 6"},
      {"fim antes do início", [](TMontagem& m) { m.A(1, 0, u""); }, "campo 1-0 onde se esperava a posição 1"},
      {"além do registro", [](TMontagem& m) { m.Brancos(1, 11); }, "campo 1-11 onde se esperava a posição 1"},
      {"curto", [](TMontagem& m) { m.A(1, 9, u"a"); }, "os campos cobrem 9 de 10 posições"},
      {"literal", [](TMontagem& m) { m.Literal(1, 10, u"abc"); }, "literal \"abc\" não ocupa as posições 1-10"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(MensagemErro([&] { montar(c.campos); }),
              QString::fromUtf8("Layout do registro teste mal formado: ") + QString::fromUtf8(c.erro))
        << c.nome;
  // The message quotes the number without its leading zeros, "1234" and not "001234".
  EXPECT_EQ(MensagemErro([&] { montar([](TMontagem& m) { m.N(1, 3, u"001234"); m.Brancos(4, 10); }); }),
            QString::fromUtf8("Remessa: o valor \"1234\" não cabe nas posições 1-3 (3 dígitos) do registro teste."));
  // Appended after what the text held; zeros on the left of a number give way.
  EXPECT_EQ(montar([](TMontagem& m) {
              // "00012" is trimmed and refilled to 012, 7 becomes 07, and the text turns its tab
              // into a blank and is cut to five characters, "a bcd". Texts are cut where numbers
              // would be refused.
              m.N(1, 3, u"00012");
              m.NI(4, 5, 7);
              m.A(6, 10, u"a\tbcdefg");
            }),
            QStringLiteral("antes|01207a bcd"));

  // ß and the ligature ﬁ each grow to two letters in upper case, so these 12 characters become 14.
  // The field must still end at 20, with 6 blanks instead of 8, or the literal at 21 would shift.
  const QString texto = QString::fromUtf8("joão ßé ﬁm x");
  QString maiusculas;
  TMontagem m(maiusculas, u"teste", 30, true);
  m.A(1, 20, texto);
  m.Literal(21, 23, u"abc");
  m.Data(24, 29, u"ddMMyy", QDate(2025, 3, 9));
  m.A(30, 30, u"z");
  m.Fim();
  QString esperado;
  TMontagem semMaiusculas(esperado, u"teste", 30);
  semMaiusculas.A(1, 20, texto);
  semMaiusculas.Literal(21, 23, u"abc");
  semMaiusculas.Data(24, 29, u"ddMMyy", QDate(2025, 3, 9));
  semMaiusculas.A(30, 30, u"z");
  MaiusculasCampoFixoNoTexto(esperado);
  EXPECT_EQ(maiusculas, esperado);
  EXPECT_EQ(maiusculas, QString::fromUtf8("JOÃO SSÉ FIM X      ABC090325Z"));
}

// The line has 23 characters and the 4 is the line number quoted in errors. Blanks around digits
// are ignored and an all-blank number is 0, but a letter among digits is an error. A slice past
// the end, 20-30, is refused, quoting the four characters that exist.
TEST(CNAB, ReturnSlices) {
  const TLinhaRetorno l(QStringLiteral("12 3 00A9010325000000  "), 4);
  EXPECT_EQ(l.Inteiro(1, 2), 12);
  EXPECT_EQ(l.Inteiro(3, 5), 3);
  EXPECT_EQ(l.Inteiro(22, 23), 0);
  EXPECT_EQ(MensagemErro([&] { l.Inteiro(6, 9); }), QString::fromUtf8("Linha 4, posições 6-9 inválidas: \"00A9\""));
  EXPECT_EQ(MensagemErro([&] { l.Texto(20, 30); }), QString::fromUtf8("Linha 4, posições 20-30 inválidas: \"00  \""));
  EXPECT_EQ(l.Data(10, 15), QDateTime(QDate(2025, 3, 1), QTime(0, 0)));
  // A date of zeros means no date: it gives an invalid QDateTime, not an error.
  EXPECT_FALSE(l.Data(16, 21).isValid());
  // The digits are cents, so 12 is 0,12, raw 1200.
  EXPECT_EQ(l.Valor(1, 2), Currency::FromRaw(1200));
}

// The lists are, in order, for c240, for c400 and common to both. The same kind gives 46 in c240,
// from its own list, and 20 in c400, from the common one. Code 10 is listed for c400 alone, so
// c240 answers with the default kind.
TEST(CNAB, CodeTablesSearchTheLayoutFirstAndFallBack) {
  const TTabelaOcorrencias t({{46, toRetornoRecebimentoInstrucaoSustarProtesto, "46-240"}},
                             {{10, toRetornoBaixadoInstAgencia, "10-400"}},
                             {{20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-comum"}, {6, toRetornoLiquidado, "06-comum"}},
                             toRetornoOutrasOcorrencias, 2);
  EXPECT_EQ(t.Codigo(c240, toRetornoRecebimentoInstrucaoSustarProtesto), QStringLiteral("46"));
  EXPECT_EQ(t.Codigo(c400, toRetornoRecebimentoInstrucaoSustarProtesto), QStringLiteral("20"));
  EXPECT_EQ(t.Tipo(c240, 10), toRetornoOutrasOcorrencias);
  EXPECT_EQ(t.Tipo(c400, 10), toRetornoBaixadoInstAgencia);
  EXPECT_EQ(t.Codigo(c400, toRetornoProtestado), QStringLiteral("02"));
  EXPECT_EQ(t.Descricao(c400, toRetornoProtestado), QString::fromUtf8("Ocorrência desconhecida"));

  const TTabelaMotivos m({{toRetornoLiquidado, {{0, "00-pago"}}}});
  EXPECT_EQ(m.Descricao(toRetornoLiquidado, 0), QStringLiteral("00-pago"));
  EXPECT_EQ(m.Descricao(toRetornoLiquidado, 7), QStringLiteral("07 - Outros Motivos"));
  // The fallback text shows two characters of the motive: 7 is padded to 07 and 123 is cut to 12.
  EXPECT_EQ(m.Descricao(toRetornoProtestado, 123), QStringLiteral("12 - Outros Motivos"));
  // A table whose listed kinds leave unlisted motives without text, and the
  // lookup a second table makes to replace only the texts it has.
  const TTabelaMotivos vazio({{toRetornoLiquidado, {{0, "00-pago"}}}}, true);
  EXPECT_EQ(vazio.Descricao(toRetornoLiquidado, 7), QString());
  EXPECT_EQ(vazio.Descricao(toRetornoProtestado, 7), QStringLiteral("07 - Outros Motivos"));
  QString texto;
  EXPECT_TRUE(vazio.Listado(toRetornoLiquidado, 0, texto));
  EXPECT_EQ(texto, QStringLiteral("00-pago"));
  EXPECT_FALSE(vazio.Listado(toRetornoLiquidado, 7, texto));
  EXPECT_FALSE(vazio.Listado(toRetornoProtestado, 0, texto));

  // The flag tells whether case is ignored. With it off, "dm" does not match "DM" and comes back
  // unchanged; the second table matches it, and answers 99 for a text it lacks.
  const TTabelaTextos exata({{"DM", "01"}}, false, QString());
  EXPECT_EQ(exata.Codigo(QStringLiteral("dm")), QStringLiteral("dm"));
  const TTabelaTextos semCaixa({{"DM", "02"}}, true, QStringLiteral("99"));
  EXPECT_EQ(semCaixa.Codigo(QStringLiteral("dm")), QStringLiteral("02"));
  EXPECT_EQ(semCaixa.Codigo(QStringLiteral("XX")), QStringLiteral("99"));
}

}  // namespace
