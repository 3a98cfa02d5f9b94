#include "core/UValidadores.h"

#include "voza/base/Exception.h"

#include <QtCore/QSet>
#include <algorithm>
#include <gtest/gtest.h>

using UValidadores::AlfabetoCifra;
using UValidadores::ChaveDaInstalacao;
using UValidadores::Criptografar;
using UValidadores::Descriptografar;
using UValidadores::QtdeAlfabetos;
using UValidadores::SenhaDeSuporte;
using UValidadores::SomaTabelaTeclado;
using UValidadores::TabelaTeclado;
using UValidadores::ValidarCNPJ;
using UValidadores::ValidarCPF;
using UValidadores::ValidarEmail;
using UValidadores::ValidarGTIN;
using UValidadores::ValidarInscricaoEstadual;
using UValidadores::ValidarSuframa;

namespace {

TEST(UValidadores, AlphabetsAndKeyboardTableHaveTheirLengthsOfDistinctCharacters) {
  const int tamanhos[QtdeAlfabetos] = {36, 63, 67, 144, 88, 88, 88, 88, 88, 101, 144};
  for (int i = 1; i <= QtdeAlfabetos; ++i) {
    const QString& a = AlfabetoCifra(i);
    EXPECT_EQ(a.size(), tamanhos[i - 1]) << i;
    EXPECT_EQ(QSet<QChar>(a.begin(), a.end()).size(), a.size()) << i;
  }
  EXPECT_EQ(TabelaTeclado().size(), 107);
  EXPECT_EQ(QSet<QChar>(TabelaTeclado().begin(), TabelaTeclado().end()).size(), 107);
  EXPECT_THROW(AlfabetoCifra(0), Exception);
  EXPECT_THROW(AlfabetoCifra(12), Exception);
}

TEST(UValidadores, CipherRoundTripsForEveryAlphabetAndKey) {
  for (int alfabeto = 1; alfabeto <= QtdeAlfabetos; ++alfabeto) {
    const QString texto = AlfabetoCifra(alfabeto).left(20) + AlfabetoCifra(alfabeto).left(20);
    for (std::int64_t chave : {0LL, 1LL, 7LL, -5LL, -1000LL, 143LL, 144LL, 100003LL}) {
      const QString cifrado = Criptografar(texto, chave, alfabeto);
      EXPECT_EQ(cifrado.size(), texto.size());
      EXPECT_EQ(Descriptografar(cifrado, chave, alfabeto), texto) << alfabeto << " " << chave;
    }
  }
  EXPECT_EQ(Criptografar("", 9, 2), "");
  // The counter moves the shift: a repeated character changes from position to position.
  const QString rep = Criptografar("AAAA", 3, 1);
  EXPECT_EQ(QSet<QChar>(rep.begin(), rep.end()).size(), 4);
  // Position p + key + counter, wrapped into the alphabet.
  const QString& a1 = AlfabetoCifra(1);
  EXPECT_EQ(Criptografar(QString(a1[35]) + a1[0], 1, 1), QString(a1[0]) + a1[2]);
}

TEST(UValidadores, CipherRefusesCharactersOutsideTheAlphabet) {
  try {
    Criptografar("AB#", 1, 1);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Password Contem o caractere inválido (#)");
  }
  try {
    Descriptografar("a", 1, 1);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Password Contem um caractere inválido (a)");
  }
}

TEST(UValidadores, KeyboardSumIgnoresTheLastCharacter) {
  EXPECT_EQ(SomaTabelaTeclado("T"), 0);
  EXPECT_EQ(SomaTabelaTeclado(""), 0);
  EXPECT_EQ(SomaTabelaTeclado("TARV"), SomaTabelaTeclado("TARx"));
  // 1 + 2 + ... : positions of "1234567890" without the last one are 1..9 = 45.
  EXPECT_EQ(SomaTabelaTeclado("1234567890"), 4);
  EXPECT_EQ(SomaTabelaTeclado("\x01\x02z"), 0);  // absent characters count 0
  qunsetenv("TARV_CODIGO_SISTEMA");
  qputenv("TARV_CODIGO_SISTEMA", "4321");
  EXPECT_EQ(ChaveDaInstalacao(), 4321);
  qunsetenv("TARV_CODIGO_SISTEMA");
  EXPECT_EQ(ChaveDaInstalacao(), SomaTabelaTeclado("TARV"));
}

TEST(UValidadores, SupportCodeIsSixDigitsThatChangeWithTheDay) {
  const QString a = SenhaDeSuporte(QDate(2024, 3, 1));
  EXPECT_EQ(a.size(), 6);
  EXPECT_TRUE(std::all_of(a.begin(), a.end(), [](QChar c) { return c.isDigit(); }));
  EXPECT_EQ(a, SenhaDeSuporte(QDate(2024, 3, 1)));
  EXPECT_NE(a, SenhaDeSuporte(QDate(2024, 3, 2)));
  EXPECT_EQ(SenhaDeSuporte(), SenhaDeSuporte(QDate::currentDate()));
}

TEST(UValidadores, ValidatorsWithTheirEmptyRules) {
  EXPECT_TRUE(ValidarCNPJ("11.222.333/0001-81"));
  EXPECT_FALSE(ValidarCNPJ("11.222.333/0001-82"));
  EXPECT_FALSE(ValidarCNPJ(""));
  EXPECT_TRUE(ValidarCPF("529.982.247-25"));
  EXPECT_FALSE(ValidarCPF(""));
  EXPECT_TRUE(ValidarInscricaoEstadual("", "SP"));
  EXPECT_TRUE(ValidarSuframa(""));
  EXPECT_TRUE(ValidarEmail("", true));
  EXPECT_FALSE(ValidarEmail("", false));
  EXPECT_FALSE(ValidarEmail("sem-arroba", true));
  EXPECT_TRUE(ValidarGTIN("7891000315507", false));
  EXPECT_FALSE(ValidarGTIN("9780000000002", false));  // right check digit, refused for its 9
  EXPECT_TRUE(ValidarGTIN("", true));
  EXPECT_FALSE(ValidarGTIN("", false));
}

// A GTIN's size and check digit, whether the code comes as digits alone (as
// a scanner sends it) or with what the validator cleans away.
TEST(UValidadores, GtinSizesAndCheckDigits) {
  const struct {
    const char* codigo;
    bool valido;
  } casos[] = {
      {"96385074", true},        {"96385075", false},        {"789100031557", true},
      {"789100031550", false},   {"7891000315507", true},    {"7891000315508", false},
      {"17891000315504", true},  {"17891000315505", false},  {"0000000000000", true},
      {"1234567", false},        {"123456789012345", false}, {"0", false},
      {" 7891000315507", true},  {"789.1000.315-507", true}, {"78910003155O7", false},
  };
  for (const auto& c : casos) EXPECT_EQ(ValidarGTIN(QString::fromLatin1(c.codigo), false), c.valido) << c.codigo;
}

}  // namespace
