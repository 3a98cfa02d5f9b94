#include "core/USenhaHash.h"

#include <gtest/gtest.h>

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

TEST(USenhaHash, ValorArmazenadoForaDaFormaNuncaConfere) {
  for (const char* armazenado : {"", "abc", "pbkdf2-sha256$x$AAAA$BBBB", "pbkdf2-sha256$120000$$",
                                 "pbkdf2-sha256$120000$AAAA$AAAA", "md5$1$a$b"}) {
    EXPECT_FALSE(ConferirHashSenha(QString(), QString::fromLatin1(armazenado))) << armazenado;
    EXPECT_FALSE(ConferirHashSenha(QStringLiteral("abc"), QString::fromLatin1(armazenado))) << armazenado;
  }
}
