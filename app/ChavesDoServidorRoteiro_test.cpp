// The key sources of a store follow the server settings as they are now:
// the sequence of the composition lines' keys is brought to the number of
// servers and this server's share when they change (at the start and when
// the settings are saved), never handing out a key again.

#include "core/UFuncoesBanco.h"
#include "sale/controller/VendaControllerTeste.h"

namespace {

class ChavesDoServidor : public vendacontroleteste::VendaBanco {
 protected:
  QList<qlonglong> Proximas(int n) {
    QList<qlonglong> r;
    for (int i = 0; i < n; ++i) r << Valor("SELECT NEXT VALUE FOR chaves_itens_composicao").toLongLong();
    return r;
  }
  void Servidores(int qtde, int id) {
    SetConfig(QStringLiteral("MYSQL"), QStringLiteral("QTDESERV"), qtde, false, connection());
    SetConfig(QStringLiteral("MYSQL"), QStringLiteral("IDSERV"), id, false, connection());
    Exec("COMMIT");
  }
};

TEST_F(ChavesDoServidor, TheCompositionKeysFollowTheServerSettingsAsTheyAreNow) {
  Servidores(1, 1);
  AlinharSequenciaDoServidor(connection());
  const QList<qlonglong> antes = Proximas(2);
  ASSERT_EQ(antes.size(), 2);
  // Two servers now: this one is the second, then the first.
  Servidores(2, 2);
  EXPECT_TRUE(AlinharSequenciaDoServidor(connection()));
  EXPECT_FALSE(AlinharSequenciaDoServidor(connection()));  // already following them
  const QList<qlonglong> segundo = Proximas(3);
  for (const qlonglong k : segundo) {
    EXPECT_EQ(k % 2, 0) << k;
    EXPECT_GT(k, antes.last());
  }
  EXPECT_EQ(segundo[1] - segundo[0], 2);
  Servidores(2, 1);
  EXPECT_TRUE(AlinharSequenciaDoServidor(connection()));
  const QList<qlonglong> primeiro = Proximas(2);
  for (const qlonglong k : primeiro) {
    EXPECT_EQ(k % 2, 1) << k;
    EXPECT_GT(k, segundo.last());  // never a key handed out before
  }
  Servidores(1, 1);
}

}  // namespace
