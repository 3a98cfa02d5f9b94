// The orders outside their screens: the list's filter text, the stored
// status check, the customer's credit panel, the totals per situation, and
// cancelling and reopening with the status written only where it is still
// the one read, and no reopening over a settled account.

#include "backoffice/UPedidos.h"
#include "core/UConstantes.h"
#include "sale/VendasTeste.h"
#include "testsupport/Valores.h"

namespace {

TEST(FiltroPedidos, PeriodCustomerSellerAndSituation) {
  Pedidos::TFiltroLista f;
  f.Inicio = QDateTime(QDate(2026, 12, 16), QTime(0, 0, 0));
  f.Fim = QDateTime(QDate(2026, 12, 17), QTime(23, 59, 59));
  EXPECT_EQ(Pedidos::CondicaoLista(f),
            QStringLiteral("  ADDTIME(v.dtVenda, v.hrVenda) BETWEEN '2026-12-16 00:00:00' AND '2026-12-17 23:59:59'"));
  f.IdVendedor = 30;
  f.Situacao = 2;
  EXPECT_EQ(Pedidos::CondicaoLista(f),
            QStringLiteral("  ADDTIME(v.dtVenda, v.hrVenda) BETWEEN '2026-12-16 00:00:00' AND '2026-12-17 23:59:59' AND "
                           "v.idVendedor= 30 AND v.`status` = \"R\""));
  f.PorCliente = true;
  f.IdCliente = 25;
  f.IdVendedor = 0;
  f.Situacao = 0;
  EXPECT_EQ(Pedidos::CondicaoLista(f), QStringLiteral("  v.idCliente = 25"));
  EXPECT_EQ(Pedidos::CondicaoBusca(f), QStringLiteral("v.dtVenda BETWEEN '2026-12-16' AND '2026-12-17'"));
}

class PedidosBanco : public vendasteste::BancoVenda {
 protected:
  void SetUp() override {
    BancoVenda::SetUp();
    if (HasFatalFailure()) return;
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"vendas", "movimentacao", "servicos", "pessoas"}) Exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, limiteCredito) VALUES (20, 'CLIENTE', 500), (21, 'DEVEDOR', 500)");
    Exec("INSERT INTO vendas (idVenda, idCliente, dtVenda, hrVenda, status, vTotal) VALUES "
         "(1, 20, '2026-12-17', '10:00:00', 'A', 100), (2, 20, '2026-12-17', '11:00:00', 'R', 50), "
         "(3, 21, '2026-12-17', '12:00:00', 'F', 200), (4, 21, '2026-12-17', '13:00:00', 'C', 30), "
         "(5, 21, '2026-12-15', '13:00:00', 'F', 999)");
  }
  Pedidos::TFiltroLista Hoje() const {
    Pedidos::TFiltroLista f;
    f.Inicio = QDateTime(QDate(2026, 12, 16), QTime(0, 0, 0));
    f.Fim = QDateTime(QDate(2026, 12, 17), QTime(23, 59, 59));
    return f;
  }
};

TEST_F(PedidosBanco, TotalsPerSituationOverThePeriod) {
  const Pedidos::TTotaisLista t = Pedidos::Totais(connection(), Pedidos::CondicaoLista(Hoje()));
  EXPECT_EQ(t.Aberto, testsupport::C("150"));
  EXPECT_EQ(t.Concluidas, testsupport::C("200"));
  EXPECT_EQ(t.Total, testsupport::C("350"));
  EXPECT_EQ(t.Canceladas, testsupport::C("30"));
}

TEST_F(PedidosBanco, CreditPanelAndStatusCheck) {
  Exec("SET FOREIGN_KEY_CHECKS = 0");  // the accounts alone, without their chart and till rows
  Exec("INSERT INTO contas (idConta, codTipoPg, idCaixa, idPessoa, valor, dtVencimento, status, tipo) VALUES "
       "(1, 'DN', 3, 21, 80, '2026-12-01', 'A', 'C'), (2, 'DN', 3, 21, 20, '2027-01-10', 'A', 'C'), (3, 'DN', 3, 21, 70, '2026-12-01', 'P', 'C')");
  Exec("SET FOREIGN_KEY_CHECKS = 1");
  const Pedidos::TCredito livre = Pedidos::Credito(connection(), 20, QDate(2026, 12, 17));
  EXPECT_EQ(livre.Limite, testsupport::C("500"));
  EXPECT_EQ(livre.Disponivel(), testsupport::C("500"));
  EXPECT_EQ(livre.EmAtraso, testsupport::C("0"));
  const Pedidos::TCredito devedor = Pedidos::Credito(connection(), 21, QDate(2026, 12, 17));
  EXPECT_EQ(devedor.Disponivel(), testsupport::C("400"));
  EXPECT_EQ(devedor.EmAtraso, testsupport::C("80"));

  QString visto;
  EXPECT_TRUE(Pedidos::StatusConfere(connection(), 1, visto, TStatusVenda::svAberta));
  EXPECT_EQ(visto, QStringLiteral("A"));
  Exec("UPDATE vendas SET status = 'F' WHERE idVenda = 1");  // closed on another station
  EXPECT_FALSE(Pedidos::StatusConfere(connection(), 1, visto, TStatusVenda::svAberta));
  QString novo;
  EXPECT_TRUE(Pedidos::StatusConfere(connection(), 0, novo, TStatusVenda::svAberta));  // not stored yet
}

TEST_F(PedidosBanco, StatusIsWrittenOnlyWhereItIsStillTheOneRead) {
  QStringList avisos;
  // Another station closed it after the list read "A": nothing changes.
  try {
    Pedidos::MudarSituacao(connection(), 1, QStringLiteral("R"), QStringLiteral("C"), avisos);
    ADD_FAILURE() << "cancelled over another station's change";
  } catch (const std::exception& e) {
    EXPECT_EQ(MensagemDe(e), Pedidos::MensagemAlterada());
  }
  EXPECT_EQ(Tabela("SELECT status FROM vendas WHERE idVenda = 1"), QStringList{"A"});
  // Without movement nor service the status still changes.
  EXPECT_TRUE(Pedidos::MudarSituacao(connection(), 1, QStringLiteral("A"), QStringLiteral("C"), avisos));
  EXPECT_EQ(Tabela("SELECT status FROM vendas WHERE idVenda = 1"), QStringList{"C"});
}

TEST_F(PedidosBanco, AnNFeMovementIsLeftWithItsWarningAndASettledAccountStopsTheReopening) {
  Exec("INSERT INTO movimentacao (idMovimentacao, idVenda, stMov, tpNota, modoMov, dtMovimentacao, dtEmissao, hrEmissao) "
       "VALUES (70, 3, 'A', 'NFe', 'S', CURDATE(), CURDATE(), CURTIME())");
  QStringList avisos;
  EXPECT_FALSE(Pedidos::MudarSituacao(connection(), 3, QStringLiteral("F"), QStringLiteral("A"), avisos));
  EXPECT_EQ(avisos, QStringList{"A movimentação 70 não foi cancelada pois já foi convertida em NFe"});
  EXPECT_EQ(Tabela("SELECT status FROM vendas WHERE idVenda = 3"), QStringList{"F"});

  Exec("INSERT INTO movimentacao (idMovimentacao, idVenda, stMov, tpNota, modoMov, dtMovimentacao, dtEmissao, hrEmissao) "
       "VALUES (71, 5, 'A', 'NVC', 'S', CURDATE(), CURDATE(), CURTIME())");
  Exec("SET FOREIGN_KEY_CHECKS = 0");
  Exec("INSERT INTO contas (idConta, codTipoPg, idCaixa, idPessoa, valor, dtVencimento, status, tipo, tpOrigem, idOrigem) VALUES "
       "(9, 'DN', 3, 21, 999, '2026-12-15', 'P', 'C', 'MOV', 71)");
  Exec("SET FOREIGN_KEY_CHECKS = 1");
  avisos.clear();
  EXPECT_THROW(Pedidos::MudarSituacao(connection(), 5, QStringLiteral("F"), QStringLiteral("A"), avisos), std::exception);
  EXPECT_EQ(Tabela("SELECT status FROM vendas WHERE idVenda = 5"), QStringList{"F"});
  EXPECT_EQ(Tabela("SELECT stMov FROM movimentacao WHERE idMovimentacao = 71"), QStringList{"A"});
}

}  // namespace
