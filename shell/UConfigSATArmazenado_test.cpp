/*
 * Checks the SAT storage against a real station file in a temporary folder and a real
 * configuracoes table. The first test starts from the defaults, then writes one value after
 * another and reads each back through Ler, looking at the raw file and rows to see what was really
 * stored. The second covers unknown names. Both rely on the globals ArquivoEmpresa and
 * CodigoSistema, which SetUp sets before any storage object is used.
 */
#include "shell/UConfigSATArmazenado.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UPastaPrograma.h"
#include "shell/UConfig.h"
#include "testsupport/TestDatabase.h"
#include "voza/base/Exception.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>

#include <gtest/gtest.h>

namespace {

// The storage works without any window: the station file of a folder of its
// own and the settings table of the suite's database.
class ConfigSATArmazenadoTest : public testsupport::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_TRUE(pasta.isValid());
    ArquivoEmpresa = QDir(pasta.path()).filePath(QStringLiteral("TARV Loja.cfg"));
    // Any fixed key serves, as long as a credential is read with the key it was written with. The
    // first test changes it on purpose and puts it back.
    CodigoSistema = 4242;
    QSqlDatabase c = connection();
    testsupport::Exec(c, QStringLiteral("CREATE TABLE IF NOT EXISTS configuracoes (grupo VARCHAR(50) NOT NULL, "
                                        "chave VARCHAR(50) NOT NULL, valor TEXT, PRIMARY KEY (grupo, chave))"));
    // The table may already exist with rows from another test, and the checks of the defaults need
    // it empty.
    testsupport::Exec(c, QStringLiteral("DELETE FROM configuracoes"));
    testsupport::Exec(c, QStringLiteral("COMMIT"));
  }
  // ArquivoEmpresa is global, so the path of a folder about to be deleted must not stay in it.
  void TearDown() override { ArquivoEmpresa.clear(); }
  // Reads the stored text directly, past the conversions and deciphering of Ler. A missing row
  // gives "<nada>", which cannot be mistaken for an empty value.
  QString Linha(const QString& chave) {
    QSqlQuery q(connection());
    q.prepare(QStringLiteral("SELECT valor FROM configuracoes WHERE grupo = 'sat' AND chave = ?"));
    q.addBindValue(chave);
    return q.exec() && q.next() ? q.value(0).toString() : QStringLiteral("<nada>");
  }
  // The raw bytes of the station file, empty when it does not exist.
  QByteArray Arquivo() {
    QFile f(ArquivoEmpresa);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir pasta;
};

TEST_F(ConfigSATArmazenadoTest, ValuesGoToTheirStoreAndCredentialsAreNeverStoredInClear) {
  TConfigSATArmazenado sat(connection());
  // Nothing stored: the defaults.
  EXPECT_EQ(sat.Ler("Modelo").toInt(), 1);
  EXPECT_EQ(sat.Ler("RegTribIssqn").toInt(), 5);
  EXPECT_EQ(sat.Ler("IndRateioIssqn").toBool(), false);
  EXPECT_EQ(sat.Ler("CodigoAtivacao").toString(), "");
  // Paths of this system, under the program's folder; no drive letters.
  const QString programa = QDir(PastaDoPrograma()).absolutePath() + QLatin1Char('/');
  // Compared with forward slashes, since the defaults are built with the separators of the system.
  for (const auto& [propriedade, caminho] : {std::pair{"NomeDLL", "libsat.so"}, std::pair{"IntegradorInput", "Integrador/Input/"},
                                            std::pair{"IntegradorOutput", "Integrador/Output/"}})
    EXPECT_EQ(QDir::fromNativeSeparators(sat.Ler(QString::fromLatin1(propriedade)).toString()),
              programa + QString::fromLatin1(caminho))
        << propriedade;

  struct Caso {
    const char* propriedade;
    QVariant valor;
    bool arquivo;     // in the station file (otherwise a row of configuracoes)
    bool credencial;  // stored protected
  };
  // Covers both stores with integers, texts and credentials, plus a Boolean in the table. The
  // Wi-Fi password holds a blank and accented letters, which must survive the trip through the
  // cipher.
  const Caso casos[] = {
      {"NumeroCaixa", 7, true, false},
      {"Rede.SSID", QStringLiteral("LojaWiFi"), true, false},
      {"Rede.senha", QStringLiteral("s3nh@ ção"), true, true},
      {"Proxy.Senha", QStringLiteral("proxy!"), true, true},
      {"CodigoAtivacao", QStringLiteral("123456789"), true, true},
      {"TpAmb", 2, false, false},
      {"IndRateioIssqn", true, false, false},
      {"ChaveAcessoValidador", QStringLiteral("chave-do-validador"), false, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.propriedade);
    sat.Gravar(QString::fromLatin1(c.propriedade), c.valor);
    // Compares variants, so the type must come back too: 7 as a number and true as a Boolean, not
    // as texts.
    EXPECT_EQ(sat.Ler(QString::fromLatin1(c.propriedade)), c.valor);
    if (c.credencial && c.arquivo) {
      EXPECT_FALSE(Arquivo().contains(c.valor.toString().toUtf8()));
    }
  }
  EXPECT_EQ(Linha("Sat_TpAmb"), "2");
  // Booleans are stored as the word "True", not as 1.
  EXPECT_EQ(Linha("Sat_IndRateio"), "True");
  EXPECT_TRUE(Linha("Sat_ChaveAcessoValidador").startsWith("{TARV}"));
  EXPECT_FALSE(Linha("Sat_ChaveAcessoValidador").contains("chave-do-validador"));
  EXPECT_TRUE(Arquivo().contains("Sat_NumeroCaixa=7"));

  // A value stored in clear by an older program is still read.
  SetConfig(QStringLiteral("sat"), QStringLiteral("Sat_ChaveAcessoValidador"), QStringLiteral("em claro"), true,
            connection());
  EXPECT_EQ(sat.Ler("ChaveAcessoValidador").toString(), "em claro");
  // Protecting depends on the installation's key.
  const QString protegido = TConfigSATArmazenado::Proteger(QStringLiteral("abc"));
  CodigoSistema = 4243;
  // The text still carries the marker and is deciphered, but with the wrong key it does not give
  // "abc". Restoring 4242 gives it again, so the stored text itself was intact.
  EXPECT_NE(TConfigSATArmazenado::Desproteger(protegido), "abc");
  CodigoSistema = 4242;
  EXPECT_EQ(TConfigSATArmazenado::Desproteger(protegido), "abc");
  // An empty credential gets no marker.
  EXPECT_EQ(TConfigSATArmazenado::Proteger(QString()), "");
}

TEST_F(ConfigSATArmazenadoTest, AnUnknownPropertyRaisesAndStoresNothing) {
  TConfigSATArmazenado sat(connection());
  EXPECT_THROW(sat.Ler("Rede.Inexistente"), Exception);
  EXPECT_THROW(sat.Gravar("Rede.Inexistente", 1), Exception);
  // The lookup raises before the station file is opened, so not even an empty file appears.
  EXPECT_FALSE(QFile::exists(ArquivoEmpresa));
}

}  // namespace
