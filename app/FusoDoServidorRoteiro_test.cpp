// The shop's clock whatever zone its server runs in.  The station is put in
// a zone other than the server's (São Paulo beside a server in UTC, Manaus
// beside one in São Paulo) and the program started through its own start-up:
// a sale cancelled inside its shift is that shift's "Cancelados", one sold
// there and cancelled in the next shift is the next one's, and the closed
// shift reads the same before and after the later cancel.

#include "app/ProgramaNaLojaTeste.h"
#include "finance/accounts/UFinanceiro.h"
#include "sale/till/UControleCaixa.h"

#include <QtCore/QThread>
#include <QtCore/QTimeZone>

#include <ctime>
#include <optional>

namespace {

class FusoDoServidor : public programanalojateste::ProgramaNaLoja {
 protected:
  // The server's own zone: its offset now, in minutes, as a session that
  // names no zone reads it.
  int MinutosDoServidor() {
    int minutos = 0;
    {
      QSqlDatabase crua = QSqlDatabase::cloneDatabase(connection(), QStringLiteral("fuso_do_servidor"));
      EXPECT_TRUE(crua.open()) << crua.lastError().text().toStdString();
      QSqlQuery q(crua);
      EXPECT_TRUE(q.exec(QStringLiteral("SELECT TIMESTAMPDIFF(MINUTE, UTC_TIMESTAMP(), NOW())")) && q.next());
      minutos = q.value(0).toInt();
      crua.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fuso_do_servidor"));
    return minutos;
  }
  // The station moved to a shop's zone whose offset now is not the server's.
  void EstacaoEmOutroFuso() {
    const int servidor = MinutosDoServidor();
    for (const char* zona : {"America/Sao_Paulo", "America/Manaus"}) {
      if (QTimeZone(zona).offsetFromUtc(QDateTime::currentDateTimeUtc()) / 60 == servidor) continue;
      fuso.emplace("TZ", QByteArray(zona));
      ::tzset();
      return;
    }
  }
  void TearDown() override {
    ProgramaNaLoja::TearDown();
    fuso.reset();
    ::tzset();
  }
  // Waits until the station's clock has left the second it reads now, so
  // that two moments stored to the second are told apart.
  static void ProximoSegundo() {
    const qint64 agora = QDateTime::currentSecsSinceEpoch();
    while (QDateTime::currentSecsSinceEpoch() == agora) QThread::yieldCurrentThread();
  }
  QString ContaDaUltimaVenda() {
    return Valor("SELECT MAX(idConta) FROM contas WHERE tpOrigem = 'MOV'");
  }
  static QString Linha(const QStringList& linhas, const QString& inicio) {
    for (const QString& l : linhas)
      if (l.trimmed().startsWith(inicio)) return l.simplified();
    return QStringLiteral("sem ") + inicio;
  }

  std::optional<testsupport::TVariavelDeAmbiente> fuso;
};

TEST_F(FusoDoServidor, EachCancelIsInTheShiftOfItsMomentOnTheShopsClock) {
  EstacaoEmOutroFuso();
  ASSERT_TRUE(fuso) << "no shop's zone differs from the server's";
  ASSERT_TRUE(Iniciar());
  QSqlDatabase c = dm->ZConnection();
  // The program's session reads the station's clock.
  EXPECT_EQ(Valor("SELECT TIMESTAMPDIFF(MINUTE, UTC_TIMESTAMP(), NOW())"),
            QString::number(QDateTime::currentDateTime().offsetFromUtc() / 60));

  const auto abrir = [&] {
    ProximoSegundo();
    vendabalcaoteste::ReiniciarControleCaixa(c);
    ASSERT_TRUE(TControleCaixa::GetInstance(c)->AbrirCaixa(3, 1, false));
    ProximoSegundo();
  };
  const auto fechar = [&] {
    ProximoSegundo();
    vendabalcaoteste::ReiniciarControleCaixa(c);
    EXPECT_TRUE(TControleCaixa::GetInstance(c)->FecharCaixa(3, 1, false, TSistemaOrigem::soTodos));
    return Valor("SELECT MAX(idEntradaOperador) FROM entrada_operadores WHERE idCaixa = 3").toInt();
  };
  const auto relatorio = [&](int turno) {
    vendabalcaoteste::ReiniciarControleCaixa(c);
    return TControleCaixa::GetInstance(c)->ImprimirCaixa(turno, TSistemaOrigem::soTodos,
                                                         TTipoImpressao::tiMiniImpressora);
  };
  const auto cancelar = [&](const QString& conta) {
    CancelarConta(QStringLiteral("Venda cancelada"), conta.toLongLong(), c);
    ASSERT_TRUE(c.commit());
  };

  // The first shift: a sale of 25,00 cancelled in it, one of 200,00 kept.
  abrir();
  EXPECT_FALSE(Vender("25").contains(QStringLiteral("a venda ficou aberta na tela")));
  const QString cancelada = ContaDaUltimaVenda();
  EXPECT_FALSE(Vender("200").contains(QStringLiteral("a venda ficou aberta na tela")));
  const QString depois = ContaDaUltimaVenda();
  ASSERT_NE(cancelada, depois);
  cancelar(cancelada);
  const int primeiro = fechar();
  const QStringList fechado = relatorio(primeiro);
  EXPECT_EQ(Linha(fechado, QStringLiteral("Total vendas:")), QStringLiteral("Total vendas: R$ 200,00"))
      << fechado.join('\n').toStdString();
  EXPECT_EQ(Linha(fechado, QStringLiteral("Cancelados")), QStringLiteral("Cancelados(Meramente informativo): R$ 25,00"));

  // The next shift cancels the 200,00 sold in the first.
  abrir();
  cancelar(depois);
  const int segundo = fechar();
  ASSERT_NE(primeiro, segundo);
  EXPECT_EQ(relatorio(primeiro), fechado);
  const QStringList proximo = relatorio(segundo);
  EXPECT_EQ(Linha(proximo, QStringLiteral("Cancelados")), QStringLiteral("Cancelados(Meramente informativo): R$ 200,00"))
      << proximo.join('\n').toStdString();
  Encerrar();
}

}  // namespace
