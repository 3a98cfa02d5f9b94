/*
 * Checks the stored password form from both ends: texts made by GerarHashSenha must be accepted by
 * ConferirHashSenha, and malformed ones refused. DerivarPbkdf2Sha256, on which both depend, is
 * held to fixed values and to OpenSSL's PKCS5_PBKDF2_HMAC, which gives its hand-built HMAC blocks
 * an independent reference. The tests share no state, so their order does not matter.
 */
#include "core/USenhaHash.h"

#include <openssl/evp.h>

#include <gtest/gtest.h>

// Pins the iteration count in the prefix too, so raising it means changing this test. The
// unaccented "Acao123" must fail because the password is hashed as its UTF-8 bytes, with no
// folding of accents.
TEST(USenhaHash, ConfereSomenteASenhaCerta) {
  const QString h = GerarHashSenha(QStringLiteral("Ação123"));
  EXPECT_TRUE(h.startsWith("pbkdf2-sha256$120000$"));
  EXPECT_LE(h.size(), 250);
  EXPECT_TRUE(EhHashSenha(h));
  EXPECT_TRUE(ConferirHashSenha(QStringLiteral("Ação123"), h));
  EXPECT_FALSE(ConferirHashSenha(QStringLiteral("Acao123"), h));
  EXPECT_FALSE(ConferirHashSenha(QString(), h));
  // Two hashes of one password differ (fresh salt) and both match.
  const QString h2 = GerarHashSenha(QStringLiteral("Ação123"));
  EXPECT_NE(h, h2);
  EXPECT_TRUE(ConferirHashSenha(QStringLiteral("Ação123"), h2));
}

// "AAAA$AAAA" is the case that gets past EhHashSenha: four pieces, a count in range, nothing
// empty. It is refused afterwards because its hash decodes to 3 bytes instead of 32. The others
// stop at the number of pieces, the prefix, the count or the empty pieces.
TEST(USenhaHash, ValorArmazenadoForaDaFormaNuncaConfere) {
  for (const char* armazenado : {"", "abc", "pbkdf2-sha256$x$AAAA$BBBB", "pbkdf2-sha256$120000$$",
                                 "pbkdf2-sha256$120000$AAAA$AAAA", "md5$1$a$b"}) {
    EXPECT_FALSE(ConferirHashSenha(QString(), QString::fromLatin1(armazenado))) << armazenado;
    EXPECT_FALSE(ConferirHashSenha(QStringLiteral("abc"), QString::fromLatin1(armazenado))) << armazenado;
  }
}

// The derivation against published PBKDF2-HMAC-SHA256 values and against
// the library's own PBKDF2, for passwords shorter than, equal to and longer
// than the hash's block (the key is then its digest) and salts of any size.
TEST(USenhaHash, DerivacaoIgualAoPbkdf2DaBiblioteca) {
  struct Caso {
    const char* senha;
    const char* sal;
    int iteracoes;
    const char* esperado;  // hex; empty: compared with the library
  };
  // One iteration skips the derivation's loop and so checks U1 alone; two run the loop exactly
  // once.
  const Caso casos[] = {
      {"password", "salt", 1, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
      {"password", "salt", 2, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
      {"password", "salt", 4096, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(DerivarPbkdf2Sha256(c.senha, c.sal, c.iteracoes).toHex(), QByteArray(c.esperado)) << c.iteracoes;

  // 64 bytes is the longest password used directly as the key, 65 the shortest that is digested
  // first.
  const QByteArray senhas[] = {QByteArray(), "a", QByteArray(55, 'x'), QByteArray(63, 'y'), QByteArray(64, 'z'),
                               QByteArray(65, 'w'), QStringLiteral("Ação!vexo5829&").toUtf8() + QByteArray(120, '\xC3')};
  // With the 4-byte block number appended, a salt of 60 bytes fills a 64-byte block exactly and
  // one of 59 leaves it a byte short.
  const QByteArray sais[] = {QByteArray(), QByteArray(16, '\x01'), QByteArray(59, 's'), QByteArray(60, 't'),
                             QByteArray(130, 'u')};
  for (const QByteArray& senha : senhas)
    for (const QByteArray& sal : sais)
      for (int iteracoes : {1, 3, 1000}) {
        QByteArray biblioteca(32, '\0');
        // ASSERT and not EXPECT: after a failed library call the comparison below would have no
        // reference value.
        ASSERT_EQ(PKCS5_PBKDF2_HMAC(senha.constData(), int(senha.size()),
                                    reinterpret_cast<const unsigned char*>(sal.constData()), int(sal.size()),
                                    iteracoes, EVP_sha256(), 32, reinterpret_cast<unsigned char*>(biblioteca.data())),
                  1);
        EXPECT_EQ(DerivarPbkdf2Sha256(senha, sal, iteracoes), biblioteca)
            << senha.size() << " " << sal.size() << " " << iteracoes;
      }
}

// A stored form made by the library's PBKDF2 (as every stored password so
// far was made) still matches.
TEST(USenhaHash, FormaGuardadaPelaBibliotecaConfere) {
  const QByteArray sal = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
  QByteArray hash(32, '\0');
  const QByteArray senha = QStringLiteral("Senha forte ç").toUtf8();
  ASSERT_EQ(PKCS5_PBKDF2_HMAC(senha.constData(), int(senha.size()), reinterpret_cast<const unsigned char*>(sal.constData()),
                              16, 120000, EVP_sha256(), 32, reinterpret_cast<unsigned char*>(hash.data())),
            1);
  // Put together without GerarHashSenha, so a change to the format or to its decoding shows up
  // here.
  const QString guardada = QStringLiteral("pbkdf2-sha256$120000$%1$%2")
                               .arg(QString::fromLatin1(sal.toBase64()), QString::fromLatin1(hash.toBase64()));
  EXPECT_TRUE(ConferirHashSenha(QStringLiteral("Senha forte ç"), guardada));
  EXPECT_FALSE(ConferirHashSenha(QStringLiteral("Senha forte c"), guardada));
}
