/*
 * Exercises the parts of the person record that need no database: joining the address, setting the
 * id alone, and clearing through a non-positive id. Each record is built on a default
 * QSqlDatabase, which has no usable connection.
 */
#include "sale/records/uDtoPessoa.h"

#include <gtest/gtest.h>

namespace {

TEST(PessoaDto, AddressJoinsOnlyThePartsThatArePresent) {
  struct Caso {
    const char *logradouro, *numero, *bairro, *cidade, *esperado;
  };
  const Caso casos[] = {
      {"Rua A", "", "Centro", "Campinas", "Rua A, Centro, Campinas"},
      {"", "10", "", "", ", 10"},
      {"Rua B", "7", "", "", "Rua B, 7"},
      {"", "", "", "", ""},
  };
  for (const Caso& c : casos) {
    TPessoaDto p{QSqlDatabase()};
    p.SetLogradouro(QString::fromUtf8(c.logradouro));
    p.SetNumero(QString::fromUtf8(c.numero));
    p.SetBairro(QString::fromUtf8(c.bairro));
    p.SetCidade(QString::fromUtf8(c.cidade));
    EXPECT_EQ(p.GetEndereco().toStdString(), c.esperado);
  }
}

TEST(PessoaDto, ForceIdKeepsTheFieldsAndANonPositiveIdClearsWithoutTheDatabase) {
  TPessoaDto p{QSqlDatabase()};  // no connection: a read would raise
  p.SetRazaosocial(QStringLiteral("JOSE"));
  p.SetLimitecredito(Currency(50));
  p.SetDtnascimento(QDate(1980, 1, 2));
  // Razaosocial must survive this call, which shows that ForceId neither loads nor clears.
  p.ForceId(42);
  EXPECT_EQ(p.Idpessoa(), 42);
  EXPECT_EQ(p.Razaosocial(), "JOSE");
  for (int id : {0, -5}) {
    // Refilled on every pass, since the pass for 0 has already emptied the record and -5 would
    // otherwise have nothing to clear.
    p.ForceId(9);
    p.SetRazaosocial(QStringLiteral("JOSE"));
    ASSERT_NO_THROW(p.SetIdpessoa(id));
    EXPECT_EQ(p.Idpessoa(), 0);
    EXPECT_TRUE(p.Razaosocial().isEmpty());
    EXPECT_EQ(p.Limitecredito(), Currency());
    EXPECT_FALSE(p.Dtnascimento().isValid());
  }
}

}  // namespace
