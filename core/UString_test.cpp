#include "core/UString.h"

#include "core/uSysErrors.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

TEST(UStringPadding, FillsByCopiesAndNeverTruncates) {
  EXPECT_EQ(PreencherEsquerda(S("12"), S("0"), 5), "00012");
  EXPECT_EQ(PreencherEsquerda(S("123456"), S("0"), 5), "123456");
  EXPECT_EQ(PreencherDireita(S("AB"), S("-*"), 4), "AB-*-*");  // copies, not characters
  EXPECT_EQ(PreencherDireita(S("AB"), S(" "), 1), "AB");
  EXPECT_EQ(Esquerda(S("ABCDE"), 2), "AB");
  EXPECT_EQ(Direita(S("ABCDE"), 2), "DE");
  EXPECT_EQ(Esquerda(S("ABCDE"), 0), "");
  EXPECT_EQ(Direita(S("ABCDE"), -1), "");
  EXPECT_EQ(Direita(S("AB"), 5), "AB");
}

TEST(UStringPadding, Centralizar) {
  EXPECT_EQ(Centralizar(S("ABC"), S(" "), 8, true), "  ABC  ");  // odd free space: one short
  EXPECT_EQ(Centralizar(S("ABC"), S(" "), 8, false), "  ABC");
  EXPECT_EQ(Centralizar(S("ABC"), S("=-"), 7, true), "=-=-ABC=-=-");
  EXPECT_EQ(Centralizar(S("ABCDEF"), S("*"), 7, true), "ABCDEF");  // free space 1: unchanged
}

TEST(UStringPadding, FinalDoCaminho) {
  EXPECT_EQ(FinalDoCaminho(S("C:\\Tarv\\NFe\\201901\\"), 2), "NFe\\201901");
  EXPECT_EQ(FinalDoCaminho(S("C:\\\\Tarv\\\\\\NFe"), 0), "Tarv\\NFe");  // doubled separators, drive dropped
  EXPECT_EQ(FinalDoCaminho(S("C:\\Tarv\\NFe"), 9), "Tarv\\NFe");
  EXPECT_EQ(FinalDoCaminho(S("Tarv\\NFe\\a.xml"), 1), "a.xml");
}

TEST(UStringLists, DividirTextoAppendsWithoutClearing) {
  QStringList lista{S("x")};
  EXPECT_EQ(DividirTexto(QLatin1Char(';'), S("a;b;"), lista), 4);
  EXPECT_EQ(lista, (QStringList{S("x"), S("a"), S("b"), S("")}));

  QStringList dois;
  EXPECT_EQ(DividirTexto(QLatin1Char(';'), S("a;b"), dois), 2);
  QStringList vazio;
  EXPECT_EQ(DividirTexto(QLatin1Char(';'), S(""), vazio), 0);
  EXPECT_TRUE(vazio.isEmpty());

  EXPECT_EQ(JuntarTexto(QLatin1Char('|'), dois), "a|b");
  EXPECT_EQ(JuntarTexto(QLatin1Char('|'), {}), "");
  EXPECT_EQ(ListaParaArray(dois), (std::vector<QString>{S("a"), S("b")}));
}

TEST(UStringItems, BracketedCodes) {
  EXPECT_EQ(CodigoEntreColchetes(S("[15] Caixa")), "15");
  EXPECT_EQ(CodigoEntreColchetes(S("Caixa")), "");
  EXPECT_EQ(CodigoEntreColchetes(S("Bebidas [12] ")), "12");
  EXPECT_EQ(CodigoEntreColchetes(S("[] Nada")), "");

  EXPECT_EQ(DescricaoDoItem(S("[12]  Bebidas "), 0), "Bebidas");
  EXPECT_EQ(DescricaoDoItem(S("Bebidas [12] "), 1), "Bebidas");
  EXPECT_EQ(DescricaoDoItem(S("Bebidas"), 0), "");
  EXPECT_EQ(DescricaoDoItem(S("[12] Bebidas"), 2), "");
}

TEST(UStringItems, IndiceDoCodigo) {
  const QStringList inicio{S("- Todos"), S("[1]  Um"), S("[12]  Doze"), S("[12]  Outro")};
  EXPECT_EQ(IndiceDoCodigo(inicio, S("12"), -1, false), 2);  // first match, not "[1]"
  EXPECT_EQ(IndiceDoCodigo(inicio, S("1"), -1, false), 1);
  EXPECT_EQ(IndiceDoCodigo(inicio, S("7"), 0, false), 0);

  const QStringList fim{S("Um [1] "), S("Doze [12] ")};
  EXPECT_EQ(IndiceDoCodigo(fim, S("12"), -1, true), 1);
  EXPECT_EQ(IndiceDoCodigo(fim, S("12"), -1, false), -1);  // code looked for at the start

  struct Item {
    QString t;
    QString text() const { return t; }
  };
  const Item a{S("[A]  Aberto")}, p{S("[P]  Pago")};
  const std::vector<const Item*> menu{&a, &p};
  EXPECT_EQ(IndiceDoCodigoMenu(menu, S("P"), -1, false), 1);
}

TEST(UStringCharacters, AccentsAndSpecialCharacters) {
  EXPECT_EQ(UString::RemoverAcentos(S("Ação & Cia")), "Acao   Cia");
  EXPECT_EQ(UString::RemoverAcentos(S("ÁÉÍÓÚàèìòùÂÊÎÔÛãõÜüÇç")), "AEIOUaeiouAEIOUaoUuCc");
  EXPECT_EQ(UString::RemoverAcentos(S("nº 5§")), "n  5 ");
  EXPECT_EQ(RemoverCaracteresEspeciais(S(" 12.345-6/7 "), true), "1234567");
  EXPECT_EQ(RemoverCaracteresEspeciais(S(" (11) 3333-4444 "), false), "11 33334444");
  EXPECT_EQ(ApenasNumeros(S("R$ 1.234,56"), {}), "123456");
  EXPECT_EQ(ApenasNumeros(S("R$ 1.234,56"), {S(","), S("R")}), "R1234,56");
  EXPECT_EQ(EntreCrases(S("produtos")), "`produtos`");
  EXPECT_EQ(EntreCrases(S("a`b")), "`a``b`");
  EXPECT_EQ(ContarCaractere(S("a;b;;c"), QLatin1Char(';')), 3);
}

TEST(UStringCharacters, CodificarUrlEscapesPercentFirst) {
  EXPECT_EQ(CodificarURL(S("a b%")), "a%20b%25");
  EXPECT_EQ(CodificarURL(S("x=1&y=a.b/c?")), "x%3D1%26y%3Da%2Eb%2Fc%3F");
  EXPECT_EQ(CodificarURL(S("%20")), "%2520");
}

TEST(UStringCharacters, NomeDoMes) {
  EXPECT_EQ(NomeDoMes(3, 0), "Março");
  EXPECT_EQ(NomeDoMes(3, 1), "MARÇO");
  EXPECT_EQ(NomeDoMes(12, 2), "dezembro");
  EXPECT_EQ(NomeDoMes(0, 0), "");
  EXPECT_EQ(NomeDoMes(13, 0), "");
}

TEST(UStringCharacters, GerarTextoAleatorioDrawsFromTheModeAlphabet) {
  const QRegularExpression alfabetos[] = {QRegularExpression(S("^[0-9a-zA-Z]{32}$")),
                                          QRegularExpression(S("^[a-zA-Z]{32}$")),
                                          QRegularExpression(S("^[0-9]{32}$"))};
  for (int modo = 0; modo < 3; ++modo) {
    const QString t = GerarTextoAleatorio(32, modo);
    EXPECT_TRUE(alfabetos[modo].match(t).hasMatch()) << modo << ": " << t.toStdString();
  }
  // Two calls in a row do not repeat each other.
  EXPECT_NE(GerarTextoAleatorio(16, 0), GerarTextoAleatorio(16, 0));
}

TEST(UStringNumbers, CheckDigits) {
  EXPECT_EQ(DigitoEAN13(S("789100000000")), "7");
  EXPECT_EQ(DigitoEAN13(S("4006381333931")), "1");  // 13th digit ignored
  EXPECT_EQ(DigitoEAN13(S("000000000000")), "0");
  EXPECT_THROW(DigitoEAN13(S("78910000000A")), EConvertError);
  EXPECT_THROW(DigitoEAN13(S("7891")), EConvertError);

  EXPECT_EQ(DigitoModulo11(S("1"), 9, 0, S("0")), "9");  // 2 -> 11 - 2
  EXPECT_EQ(DigitoModulo11(S("5"), 9, 0, S("0")), "1");  // remainder 10
  EXPECT_EQ(DigitoModulo11(S("0"), 9, 0, S("0")), "0");  // remainder 0: the default
  EXPECT_EQ(DigitoModulo11(S("6"), 9, 0, S("X")), "X");  // remainder 1: the default
  // Weights go back to 2 after 9: nine 1s weigh 2+3+...+9+2 = 46, 46 mod 11 = 2.
  EXPECT_EQ(DigitoModulo11(S("111111111"), 9, 0, S("0")), "9");
  EXPECT_EQ(DigitoModulo11(S("3517080000000000000055001000000001100000001"), 9, 0, S("0")), "8");
  EXPECT_THROW(DigitoModulo11(S("12a"), 9, 0, S("0")), EConvertError);
}

TEST(UStringNumbers, ValuesWithoutPunctuation) {
  EXPECT_EQ(ValorSemPontuacao(2, Currency::FromString(S("1234,5"))), "123450");
  EXPECT_EQ(ValorSemPontuacao(2, Currency(-2)), "200");
  EXPECT_EQ(ValorSemPontuacao(0, Currency::FromString(S("2,5"))), "3");
  EXPECT_EQ(ValorSemPontuacao(3, Currency::FromString(S("1,2345"))), "1235");
  EXPECT_EQ(ValorComZeros(12, 2, 1234.5), "000000123450");
  EXPECT_EQ(ValorComZeros(4, 2, 1234.5), "123450");
  EXPECT_EQ(ValorComZeros(8, 3, 0.12345), "00000123");
}

TEST(UStringNumbers, ValorPorExtenso) {
  struct Caso {
    const char* valor;
    bool moeda;
    const char* texto;
  };
  const Caso casos[] = {
      {"1234,50", true, "Um Mil e Duzentos e Trinta e Quatro Reais e Cinquenta Centavos"},
      {"1234,50", false, "Um Mil e Duzentos e Trinta e Quatro"},
      {"10", true, "Dez Reais e Zero Centavos"},
      {"0,01", true, "Um Centavo"},
      {"1000000", true, "Um Milhão Reais e Zero Centavos"},
      {"2000000,01", true, "Dois Milhões Reais e Um Centavo"},
      {"100", true, "Cem Reais e Zero Centavos"},
      {"101", true, "Cento e Um Reais e Zero Centavos"},
      {"115", true, "Cento e Quinze Reais e Zero Centavos"},
      {"3014,75", true, "Tres Mil e Quatorze Reais e Setenta e Cinco Centavos"},
      {"1001000", false, "Um Milhão e Um Mil"},
      {"999999999,99", true,
       "Novecentos e Noventa e Nove Milhões e Novecentos e Noventa e Nove Mil e Novecentos e Noventa e Nove "
       "Reais e Noventa e Nove Centavos"},
      {"0,555", true, "Cinquenta e Seis Centavos"},  // the pattern rounds to two decimals
  };
  for (const Caso& c : casos)
    EXPECT_EQ(ValorPorExtenso(c.moeda, Currency::FromString(S(c.valor))), S(c.texto)) << c.valor;
}

TEST(UStringNumbers, MesesEntreDatas) {
  EXPECT_EQ(MesesEntreDatas(QDate(2019, 1, 1), QDate(2019, 1, 31)), 0);
  EXPECT_EQ(MesesEntreDatas(QDate(2019, 1, 1), QDate(2019, 3, 31)), 2);
  EXPECT_EQ(MesesEntreDatas(QDate(2019, 5, 5), QDate(2019, 5, 5)), -1);
  EXPECT_EQ(MesesEntreDatas(QDate(2019, 5, 6), QDate(2019, 5, 5)), 0);
  EXPECT_EQ(MesesEntreDatas(QDate(2018, 11, 15), QDate(2019, 2, 10)), 2);
}

TEST(UStringMasks, TextoParaData) {
  const int ano = QDate::currentDate().year();
  EXPECT_EQ(TextoParaData(S("dd/mm/yy"), S("05/03/19")), QDate(ano / 100 * 100 + 19, 3, 5));
  EXPECT_EQ(TextoParaData(S("dd/mm/yyyy"), S("24/09/2019")), QDate(2019, 9, 24));
  EXPECT_EQ(TextoParaData(S("YYYY-MM-DD"), S("2019-09-24")), QDate(2019, 9, 24));  // mask lowered
  EXPECT_TRUE(TextoParaData(S("dd/mm/yyyy"), S("          ")).isNull());
  EXPECT_EQ(TextoParaData(S("dd/mm/yyyy"), S("  /  /    ")), QDate(ano, 1, 1));
  EXPECT_EQ(TextoParaData(S("dd/mm"), S("15/08")), QDate(ano, 8, 15));

  struct Erro {
    const char* mascara;
    const char* texto;
    const char* mensagem;
  };
  const Erro erros[] = {
      {"dd/mm", "31/02", "Não é uma data válida."},
      {"dd/mm/yyyy", "1/1/2019", "O formato não confere com a string."},
      {"ddd/mm/yyyy", "005/01/2019", "O dia deve conter ate 2 dígitos."},
      {"dd/mmm/yyyy", "05/001/2019", "O mês deve conter ate 2 dígitos."},
      {"dd/mm/yyy", "05/01/019", "O ano deve conter 2 ou 4 dígitos."},
  };
  for (const Erro& e : erros) {
    try {
      TextoParaData(S(e.mascara), S(e.texto));
      ADD_FAILURE() << "no error for " << e.texto;
    } catch (const Exception& ex) {
      EXPECT_EQ(ex.Message(), S(e.mensagem)) << e.texto;
    }
  }
}

TEST(UStringMasks, TextoParaHoraAndDataHora) {
  EXPECT_EQ(TextoParaHora(S("hh:nn:ss"), S("14:05:09")), QTime(14, 5, 9));
  EXPECT_EQ(TextoParaHora(S("hh:nn"), S("07:30")), QTime(7, 30));
  EXPECT_EQ(TextoParaHora(S("hh:nn"), S("     ")), QTime(0, 0));
  EXPECT_EQ(UString::TextoParaDataHora(S("dd/mm/yyyy hh:nn:ss"), S("24/09/2019 14:05:00")),
            QDateTime(QDate(2019, 9, 24), QTime(14, 5)));
  EXPECT_EQ(UString::TextoParaDataHora(S("dd/mm/yyyy"), S("24/09/2019")), QDateTime(QDate(2019, 9, 24), QTime(0, 0)));

  struct Erro {
    const char* mascara;
    const char* texto;
    const char* mensagem;
  };
  const Erro erros[] = {
      {"hh:nn", "25:00", "Não é uma hora válida."},
      {"hh:nn", "1:00", "O formato não confere com a string."},
      {"hhh:nn", "010:00", "A hora deve conter ate 2 dígitos."},
      {"hh:nnn", "10:001", "Os minutos devem conter ate 2 dígitos."},
      {"hh:nn:sss", "10:00:001", "Os segundos devem conter ate 2 dígitos."},
  };
  for (const Erro& e : erros) {
    try {
      TextoParaHora(S(e.mascara), S(e.texto));
      ADD_FAILURE() << "no error for " << e.texto;
    } catch (const Exception& ex) {
      EXPECT_EQ(ex.Message(), S(e.mensagem)) << e.texto;
    }
  }
}

TEST(UStringCodes, CampoHabilitadoPorCST) {
  struct Caso {
    int codigo;
    int campo;
    const char* direcao;
    bool flag;
    bool aplica;
  };
  const Caso casos[] = {
      {60, 8, "S", false, false},   // ICMS-ST value on an exit of CST 60
      {60, 15, "S", false, true},   // withheld FCP-ST base
      {40, 1, "E", false, true},    {40, 1, "E", true, false},  {40, 1, "S", false, false},
      {101, 2, "E", true, true},    {101, 0, "E", true, false}, {90, 4, "S", false, false},
      {90, 4, "E", true, true},     {90, 16, "E", true, false}, {90, 16, "E", false, true},
      {3, 19, "S", false, true},    {3, 19, "S", true, false},  {53, 18, "E", false, true},
      {56, 22, "S", false, true},   {57, 22, "E", true, false}, {75, 27, "E", false, true},
      {1, 24, "E", false, false},   {9, 28, "S", true, true},   {0, 29, "E", false, false},
      {0, -1, "E", false, false},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(CampoHabilitadoPorCST(c.codigo, c.campo, S(c.direcao), c.flag), c.aplica)
        << "code " << c.codigo << " field " << c.campo << " " << c.direcao << " flag " << c.flag;
}

TEST(UStringCodes, TipoCobrancaDoBanco) {
  struct Caso {
    const char* banco;
    int opcao;
    int tipo;
  };
  const Caso casos[] = {{"001", 0, 1}, {"4", 0, 13},   {"033", 0, 2}, {"104", 0, 4}, {"104", 1, 3},
                        {"104", 2, 0}, {"237", 0, 5},  {"341", 7, 6}, {"399", 0, 12}, {"748", 0, 8},
                        {"756", 0, 0}, {"abc", 0, 0},  {"", 0, 0}};
  for (const Caso& c : casos) EXPECT_EQ(TipoCobrancaDoBanco(S(c.banco), c.opcao), c.tipo) << c.banco;
}

class ListaCodigoDescricaoTest : public testsupport::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    QSqlDatabase db = connection();
    testsupport::Exec(db, S("CREATE TABLE grupos (id INT PRIMARY KEY, nome VARCHAR(30))"));
    testsupport::Exec(db, S("INSERT INTO grupos VALUES (12, 'Bebidas'), (3, 'Frios')"));
  }
};

TEST_F(ListaCodigoDescricaoTest, BuildsBracketedItemsInQueryOrder) {
  const QString sql = S("SELECT id, nome FROM grupos ORDER BY id");
  EXPECT_EQ(ListaCodigoDescricao(connection(), sql, S("id"), S("nome"), S("Todos"), false),
            (QStringList{S("- Todos"), S("[3]  Frios"), S("[12]  Bebidas")}));
  EXPECT_EQ(ListaCodigoDescricao(connection(), sql, S("id"), S("nome"), S(""), true),
            (QStringList{S("Frios [3] "), S("Bebidas [12] ")}));
  EXPECT_EQ(ListaCodigoDescricao(connection(), sql, S("id"), S(""), S(""), false),
            (QStringList{S("[3] "), S("[12] ")}));

  // The items find their codes again.
  const QStringList itens = ListaCodigoDescricao(connection(), sql, S("id"), S("nome"), S("Todos"), false);
  EXPECT_EQ(IndiceDoCodigo(itens, S("12"), -1, false), 2);
}

TEST_F(ListaCodigoDescricaoTest, DatabaseErrorReachesTheCaller) {
  EXPECT_THROW(ListaCodigoDescricao(connection(), S("SELECT id FROM nao_existe"), S("id"), S(""), S(""), false),
               Exception);
}

}  // namespace
