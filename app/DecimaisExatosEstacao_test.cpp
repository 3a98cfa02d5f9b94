// The station's own session, as the program's wiring opens it (the data
// module's connection, opened again by its reconnection ping): a DECIMAL
// reaches every query, plain or prepared, as the exact text the server
// stores, never as a double, so that round amounts of 100.000 and up and a
// third decimal are read as stored.

#include "app/UInstalarPrograma.h"
#include "core/UFuncoesBanco.h"
#include "shell/ModuloDadosTeste.h"
#include "shell/UModuloDados.h"
#include "testsupport/BancoProgramaTeste.h"
#include "testsupport/Valores.h"

#include <QtSql/QSqlQuery>

#include <gtest/gtest.h>

namespace {

using testsupport::C;

class DecimaisDaEstacao : public testsupport::BancoProgramaTest {
 protected:
  void SetUp() override {
    BancoProgramaTest::SetUp();
    if (HasFatalFailure()) return;
    InstalarPrograma();
    Esvaziar({"vendas"});
    int id = 0;
    for (const char* v : kValores)
      Exec(QStringLiteral("INSERT INTO vendas (idVenda, status, vTotal) VALUES (%1, 'F', %2)")
               .arg(++id)
               .arg(QLatin1String(v))
               .toUtf8()
               .constData());
    Restaurar();
    Exec("COMMIT");
    dm = ModuloDadosTestes::EstacaoDeTeste(db().name());  // the test runs the ping itself
    ASSERT_TRUE(dm->Conectar()) << dm->ErroConexao().toStdString();
  }
  void TearDown() override {
    dm.reset();
    ConexaoOk = false;
    BancoProgramaTest::TearDown();
  }
  // What the station reads of every sale's total, by a plain and by a
  // prepared query: the variant's type and text, and the amount read.
  void ConferirLeituras(const char* quando) {
    SCOPED_TRACE(quando);
    QSqlQuery simples(dm->ZConnection()), preparada(dm->ZConnection());
    ASSERT_TRUE(simples.exec(QStringLiteral("SELECT vTotal FROM vendas ORDER BY idVenda")));
    ASSERT_TRUE(preparada.prepare(QStringLiteral("SELECT vTotal FROM vendas WHERE idVenda > ? ORDER BY idVenda")));
    preparada.addBindValue(0);
    ASSERT_TRUE(preparada.exec());
    for (QSqlQuery* q : {&simples, &preparada}) {
      for (const char* v : kValores) {
        ASSERT_TRUE(q->next()) << v;
        const QVariant lido = q->value(0);
        EXPECT_EQ(lido.typeId(), QMetaType::QString) << v << " came as " << lido.typeName();
        EXPECT_EQ(lido.toString(), QString::fromLatin1(v)) << v;
        EXPECT_EQ(MoedaDoBanco(lido), C(v)) << v;
      }
    }
  }
  static constexpr const char* kValores[] = {"100000.000", "200000.000", "1000000.000", "9999999.999",
                                             "150000.000", "12345.675",  "0.005"};
  std::unique_ptr<TModuloDados> dm;
};

TEST_F(DecimaisDaEstacao, EveryQueryOfTheStationGetsTheStoredDecimalAfterAReconnectionToo) {
  ConferirLeituras("ao abrir");
  // The session lost and brought back by the ping keeps the rule.
  QSqlQuery id(dm->ZConnection());
  ASSERT_TRUE(id.exec(QStringLiteral("SELECT CONNECTION_ID()")) && id.next());
  Exec(QStringLiteral("KILL CONNECTION %1").arg(id.value(0).toLongLong()).toUtf8().constData());
  dm->TimerReconectTimer();
  ConferirLeituras("depois de reconectar");
}

}  // namespace
