// The access key: built from its parts (a part too long for its field is
// refused) and checked with the messages the screens show, the year window
// read from an injected date.
#include "dfe/uValidarChave.h"

#include <gtest/gtest.h>

namespace {

// Fixes the clock so the year window does not move with the calendar: 19 - 15 = 4 and 19 + 5 = 24,
// so years 04 to 24 pass.
TValidaChaveNFe::TRelogio Em2019() {
  return [] { return QDate(2019, 8, 15); };
}

// The expected key splits into 41, 1806, 78393592000146, 55, 890, 000000604, 1, 02819069 and the
// digit. The weighted sum of the first 43 digits is 829; 829 mod 11 is 4, and 11 - 4 gives 7.
TEST(GeraChaveNFe, ChaveDoExemplo) {
  TGeraChaveNFe g(QStringLiteral("55"), 2);
  g.cUF = 41;
  g.dhEmi = QDateTime(QDate(2018, 6, 27), QTime(10, 0));
  g.CnpjCpf = QStringLiteral("78.393.592/0001-46");
  g.modelo = QStringLiteral("55");
  g.serie = 890;
  g.nNF = 604;
  g.tpEmis = 1;
  g.cNF = QStringLiteral("2819069");  // padded to 02819069
  ASSERT_TRUE(g.GeraID()) << g.Mensagem().toStdString();
  EXPECT_EQ(QStringLiteral("NFe41180678393592000146558900000006041028190697"), g.getID());
  EXPECT_EQ(7, g.cDV);
  EXPECT_TRUE(g.Mensagem().isEmpty());
  // The ID goes in with its "NFe" prefix: the validator keeps only the digits, so 44 remain.
  EXPECT_TRUE(TValidaChaveNFe(g.getID(), Em2019()).GetResultado().Value);
}

// Each row makes one part a single digit too long and keeps the others within their fields, so the
// message can only name that part. The ten-digit number still fits an int, so it reaches the
// length check unchanged.
TEST(GeraChaveNFe, ParteMaiorQueOCampoERecusadaComONomeDaParte) {
  const struct {
    const char* caso;
    int serie, nNF;
    const char* cnf;
    const char* trecho;
  } casos[] = {
      {"série 1000", 1000, 604, "02819069", "a série (1000) tem mais de 3 dígitos"},
      {"número de 10 dígitos", 890, 1234567890, "02819069", "o número (1234567890) tem mais de 9 dígitos"},
      {"código de 9 dígitos", 890, 604, "123456789", "o código numérico (123456789) tem mais de 8 dígitos"},
  };
  for (const auto& c : casos) {
    TGeraChaveNFe g;
    g.cUF = 41;
    g.dhEmi = QDateTime(QDate(2018, 6, 27), QTime(10, 0));
    g.CnpjCpf = QStringLiteral("78393592000146");
    g.modelo = QStringLiteral("55");
    g.serie = c.serie;
    g.nNF = c.nNF;
    g.tpEmis = 1;
    g.cNF = QString::fromLatin1(c.cnf);
    EXPECT_FALSE(g.GeraID()) << c.caso;
    EXPECT_TRUE(g.getID().isEmpty()) << c.caso;
    EXPECT_TRUE(g.Mensagem().contains(QString::fromUtf8(c.trecho))) << g.Mensagem().toStdString();
  }
}

// The checks run in the order size, state, year, month, CNPJ, model, check digit, and the first
// failure gives the message. Rows that fail early may therefore carry a wrong check digit, but the
// valid ones need it recomputed: year 04 lowers the sum from 829 to 791, remainder 10, digit 1.
// Model 59 raises it to 857, also digit 1, which proves that the model alone is refused.
TEST(ValidaChaveNFe, TabelaDeMensagens) {
  const struct {
    const char* caso;
    const char* chave;
    const char* mensagem;  // empty: valid
  } casos[] = {
      {"válida", "41180678393592000146558900000006041028190697", ""},
      {"pontos e espaços", " 4118 0678.3935 9200 0146-5589 0000 0006 0410 2819 0697 ", ""},
      {"43 dígitos", "4118067839359200014655890000000604102819069", "A chave de acesso deve conter 44 caracteres."},
      {"UF 20", "20180678393592000146558900000006041028190697", "Código da UF inválido."},
      {"ano 03", "41030678393592000146558900000006041028190697", "Ano inválido."},
      {"ano 04", "41040678393592000146558900000006041028190691", ""},
      {"ano 24", "41240678393592000146558900000006041028190698", ""},
      {"ano 25", "41250678393592000146558900000006041028190697", "Ano inválido."},
      {"mês 13", "41181378393592000146558900000006041028190697", "Mês inválido."},
      {"CPF no campo do CNPJ", "41180600012345678909558900000006041028190697", "CNPJ inválido."},
      {"CNPJ de zeros", "41180600000000000000558900000006041028190697", "CNPJ inválido."},
      {"modelo 59 com dígito certo", "41180678393592000146598900000006041028190691", "Modelo inválido."},
      {"dígito errado", "41180678393592000146558900000006041028190698", "A chave informada é inválida."},
  };
  for (const auto& c : casos) {
    const TReturnBoolean r = TValidaChaveNFe(QString::fromUtf8(c.chave), Em2019()).GetResultado();
    const QString esperado = QString::fromUtf8(c.mensagem);
    // The whole text is compared, and a valid key must leave it empty; Value and HasError must
    // always be opposites.
    EXPECT_EQ(esperado, r.Mensage) << c.caso;
    EXPECT_EQ(esperado.isEmpty(), r.Value) << c.caso;
    EXPECT_EQ(!esperado.isEmpty(), r.HasError) << c.caso;
  }
}

TEST(ValidaChaveNFe, PartesDaChave) {
  TValidaChaveNFe v(QStringLiteral("41180678393592000146558900000006041028190697"), Em2019());
  EXPECT_EQ(QStringLiteral("41"), v.UF());
  EXPECT_EQ(QStringLiteral("18"), v.Ano());
  EXPECT_EQ(QStringLiteral("06"), v.Mes());
  EXPECT_EQ(QStringLiteral("78393592000146"), v.Cnpj());
  EXPECT_EQ(QStringLiteral("55"), v.Modelo());
  EXPECT_EQ(QStringLiteral("890"), v.Serie());
  // The field holds "000000604"; the conversion to int drops the zeros.
  EXPECT_EQ(604, v.Numero());
  EXPECT_EQ(QStringLiteral("1"), v.Tipo());
  EXPECT_EQ(QStringLiteral("02819069"), v.CodAcesso());
  EXPECT_EQ(QStringLiteral("7"), v.DV());

  // another key on the same object: its own parts, also when it fails a check
  v.SetChaveNFe(QStringLiteral("35190678393592000146659900000012341028190698"));
  // This key fails: its sum is 858, a multiple of 11, so the digit should be 0 and not 8. The
  // parts are still available because cutting them depends only on the 44 digits. They must also
  // replace those cached from the first key.
  EXPECT_EQ(QStringLiteral("35"), v.UF());
  EXPECT_EQ(QStringLiteral("65"), v.Modelo());
  EXPECT_EQ(1234, v.Numero());
  EXPECT_EQ(QStringLiteral("8"), v.DV());

  // a short key empties every part
  v.SetChaveNFe(QStringLiteral("4118067839359200014655890000000604102819069"));
  EXPECT_TRUE(v.UF().isEmpty() && v.Cnpj().isEmpty() && v.DV().isEmpty());
  // An empty text converts to 0, so a number of 0 also stands for a key of the wrong size.
  EXPECT_EQ(0, v.Numero());
  EXPECT_FALSE(v.GetResultado().Value);
}

}  // namespace
