#include "core/UParticipante.h"

#include "core/UValidadores.h"

#include <gtest/gtest.h>

namespace {

// Which document the fiscal files take: the note's, the register's, or
// whatever there is, but never a number of zeros.
TEST(DocumentoDoParticipante, TakesTheNotesDocumentOnlyWhenItIsNoWorseThanTheRegistersAndNeverZeros) {
  const QString cpf = QStringLiteral("52998224725");
  const QString cnpj = QStringLiteral("11222333000181");
  ASSERT_TRUE(UValidadores::ValidarCPF(cpf));
  ASSERT_TRUE(UValidadores::ValidarCNPJ(cnpj));
  struct Caso {
    const char* nota;
    QString cadastro;
    QString esperado;
  };
  const Caso casos[] = {
      {"529.982.247-25", cnpj, cpf},               // the note's own, valid
      {"11.222.333/0001-81", cpf, cnpj},
      {"00000000000", cpf, cpf},                   // zeros: the register's valid one
      {"000.000.000-00", cnpj, cnpj},
      {"00000000000000", cpf, cpf},
      {"11111111111", cpf, cpf},                   // refused by the validator
      {"52998224700", cnpj, cnpj},                 // a wrong check digit
      {"00000000000", QStringLiteral("12345678900"), QStringLiteral("12345678900")},  // neither valid
      {"52998224700", QStringLiteral("12345678900"), QStringLiteral("52998224700")},
      {"00000000000", QString(), QString()},  // zeros are none
      {"00000000000000", QStringLiteral("000.000.000-00"), QString()},
      {"", QStringLiteral("00000000000"), QString()},
      {"123", cpf, cpf},                           // shorter than a CPF
      {"", cnpj, cnpj},
      {"", QString(), QString()},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(DocumentoDoParticipante(QString::fromLatin1(c.nota), c.cadastro).Numero, c.esperado)
        << c.nota << " / " << c.cadastro.toStdString();
  EXPECT_TRUE(DocumentoDoParticipante(QString(), QString()).Falta());
  EXPECT_TRUE(DocumentoDoParticipante(QStringLiteral("000.000.000-00"), QString()).Falta());
  // Abroad the layouts leave the document out.
  const TDocumentoParticipante exterior = DocumentoDoParticipante(QStringLiteral("00000000000"), QString(), QStringLiteral("2496"));
  EXPECT_FALSE(exterior.Falta());
  EXPECT_TRUE(exterior.Numero.isEmpty());
  EXPECT_FALSE(DocumentoDoParticipante(QString(), QString(), QStringLiteral("2496")).Falta());
}

}  // namespace
