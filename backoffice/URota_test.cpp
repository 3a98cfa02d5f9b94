// Deliveries of sales: what the generator writes from a sale's remaining
// quantities (returns counted as not delivered, cancelled lines never sent),
// from chosen lines, and the sales the generation dialog offers.

#include "backoffice/URota.h"
#include "reports/URelatoriosVendas.h"
#include "sale/VendasTeste.h"
#include "sale/controller/uBloVendas.h"
#include "testsupport/Valores.h"
#include "voza/base/Exception.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using testsupport::C;

class EntregaVenda : public vendasteste::BancoVenda {
 protected:
  void SetUp() override {
    BancoVenda::SetUp();
    if (HasFatalFailure()) return;
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"entrega_itens", "entrega", "cidades"}) Exec(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Exec("INSERT INTO cidades (codCidade, uf, cidade) VALUES ('4106902', 'PR', 'CURITIBA')");
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, codCidade, tpCliente) VALUES (20, 'CLIENTE A', '4106902', 'S'), "
         "(21, 'CLIENTE B', NULL, 'S')");
    Exec("INSERT INTO produtos (idProduto, idgrupoProduto, nome, valVenda, tpManufatura, status) VALUES "
         "(1, 1, 'CADEIRA', 10, 'T', 'A'), (2, 1, 'MESA', 50, 'T', 'A')");
  }
  void Venda(int id, int cliente, const char* status, const char* data = "2026-12-10") {
    Exec(QStringLiteral("INSERT INTO vendas (idVenda, idCliente, razaoSocial, dtVenda, status, vTotal) VALUES "
                        "(%1, %2, (SELECT razaoSocial FROM pessoas WHERE idPessoa = %2), '%3', '%4', 100)")
             .arg(id)
             .arg(cliente)
             .arg(QLatin1String(data), QLatin1String(status)));
  }
  void Item(int venda, int item, int produto, const char* qtde, const char* cancelado = "N") {
    Exec(QStringLiteral("INSERT INTO itens_vendas (idVenda, idItem, idProduto, nome, un, qtde, cancelado) VALUES "
                        "(%1, %2, %3, (SELECT nome FROM produtos WHERE idProduto = %3), 'UN', %4, '%5')")
             .arg(venda)
             .arg(item)
             .arg(produto)
             .arg(QLatin1String(qtde), QLatin1String(cancelado)));
  }
  // An earlier delivery of the sale with one line.
  void Entregue(int venda, int item, const char* qtde, const char* devolvida) {
    TEntrega e(connection());
    e.IdVenda = QString::number(venda);
    e.GerarParaEntrega({{item, 1, QStringLiteral("X"), QStringLiteral("UN"), C(qtde)}}, false);
    Exec(QStringLiteral("UPDATE entrega_itens SET qtdeDevolvida = %1 WHERE idEntrega = %2")
             .arg(QLatin1String(devolvida), e.IdEntrega));
  }
  QStringList Linhas(const QString& idEntrega) {
    return Tabela(QStringLiteral("SELECT idItem, idProduto, nome, un, qtde FROM entrega_itens WHERE idEntrega = %1 "
                                 "ORDER BY idItem")
                      .arg(idEntrega));
  }
};

TEST_F(EntregaVenda, RemainingQuantitiesOfTheSaleGoInOneDelivery) {
  Venda(100, 20, "F");
  Item(100, 1, 1, "10");  // 6 delivered, 1 of them returned: 5 remain
  Item(100, 2, 2, "3");   // nothing delivered
  Item(100, 3, 2, "4");   // fully delivered
  Item(100, 4, 1, "2", "S");  // cancelled: never sent
  Entregue(100, 1, "6", "1");
  Entregue(100, 3, "4", "0");
  TEntrega e(connection());
  e.IdVenda = QStringLiteral("100");
  e.GerarParaEntrega(false);
  EXPECT_EQ(e.Gerados, 1);
  EXPECT_EQ(Tabela("SELECT idVenda, situacao FROM entrega WHERE idEntrega = " + e.IdEntrega), QStringList{"100 | A"});
  EXPECT_EQ(Linhas(e.IdEntrega), (QStringList{"1 | 1 | CADEIRA | UN | 5.000", "2 | 2 | MESA | UN | 3.000"}));

  // Everything delivered now: nothing more is written.
  const QString anterior = Valor("SELECT COUNT(*) FROM entrega");
  e.GerarParaEntrega(false);
  EXPECT_EQ(e.Gerados, 0);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM entrega"), anterior);
}

TEST_F(EntregaVenda, WithoutCommitTheCallersTransactionDecides) {
  Venda(100, 20, "R");
  Item(100, 1, 1, "2");
  TEntrega e(connection());
  e.IdVenda = QStringLiteral("100");
  ASSERT_TRUE(connection().transaction());
  e.GerarParaEntrega(false);
  ASSERT_TRUE(connection().rollback());
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM entrega"), "0");

  ASSERT_TRUE(connection().transaction());
  e.GerarParaEntrega(false);
  ASSERT_TRUE(connection().commit());
  ASSERT_TRUE(connection().transaction());
  ASSERT_TRUE(connection().rollback());
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM entrega_itens"), "1");

  // With commit the generator's own commit holds it.
  Exec("DELETE FROM entrega");
  ASSERT_TRUE(connection().transaction());
  e.GerarParaEntrega(true);
  ASSERT_TRUE(connection().rollback());
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM entrega_itens"), "1");
}

TEST_F(EntregaVenda, ChosenLinesAboveZeroAndFailures) {
  Venda(100, 20, "F");
  Item(100, 1, 1, "5");
  Item(100, 2, 2, "3");
  TEntrega e(connection());
  e.IdVenda = QStringLiteral("100");
  e.GerarParaEntrega({{1, 1, QStringLiteral("CADEIRA"), QStringLiteral("UN"), C("0")}}, false);
  EXPECT_EQ(e.Gerados, 0);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM entrega"), "0");
  e.GerarParaEntrega({{1, 1, QStringLiteral("CADEIRA"), QStringLiteral("UN"), C("0")},
                      {2, 2, QStringLiteral("MESA"), QStringLiteral("UN"), C("2")}},
                     false);
  EXPECT_EQ(e.Gerados, 1);
  EXPECT_EQ(Linhas(e.IdEntrega), QStringList{"2 | 2 | MESA | UN | 2.000"});

  e.IdVenda = QStringLiteral("100; DELETE FROM vendas");
  try {
    e.GerarParaEntrega(false);
    ADD_FAILURE() << "no exception";
  } catch (const Exception& x) {
    EXPECT_TRUE(x.Message().startsWith(QStringLiteral("TEntrega.GerarParaEntrega\r"))) << x.Message().toStdString();
  }
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM vendas"), "1");
}

TEST_F(EntregaVenda, OpenLinesOfReservedAndFinishedSalesInThePeriod) {
  Venda(100, 20, "F");
  Item(100, 1, 1, "10");
  Item(100, 2, 2, "1", "S");
  Entregue(100, 1, "6", "1");
  Venda(101, 21, "R", "2026-12-12");
  Item(101, 1, 2, "2");
  Venda(102, 20, "A");
  Item(102, 1, 1, "1");
  Venda(103, 20, "C");
  Item(103, 1, 1, "1");
  Venda(104, 20, "F", "2026-11-30");  // before the period
  Item(104, 1, 1, "1");
  Venda(105, 20, "F");
  Item(105, 1, 1, "1");
  Entregue(105, 1, "1", "0");  // all delivered

  auto texto = [](const std::vector<TLinhaVendaAberta>& l) {
    QStringList r;
    for (const auto& v : l)
      r << QStringLiteral("%1 %2 %3 %4 %5 %6")
               .arg(v.IdVenda)
               .arg(v.Cliente, v.Cidade, v.Data.toString(Qt::ISODate))
               .arg(v.IdItem)
               .arg(v.QtdeDisponivel.ToDouble());
    return r;
  };
  const QDate inicio(2026, 12, 1), fim(2026, 12, 15);
  EXPECT_EQ(texto(TEntrega::VendasParaEntrega(connection(), inicio, fim, 0)),
            (QStringList{"100 20 - CLIENTE A CURITIBA 2026-12-10 1 5", "101 21 - CLIENTE B  2026-12-12 1 2"}));
  EXPECT_EQ(texto(TEntrega::VendasParaEntrega(connection(), inicio, fim, 21)),
            QStringList{"101 21 - CLIENTE B  2026-12-12 1 2"});
}

// Two desks delivering one sale of 10 at once: the second, started while the
// first holds its transaction, waits for it and then finds nothing left.
TEST_F(EntregaVenda, TwoDesksDeliverASaleOnce) {
  Venda(100, 20, "F");
  Item(100, 1, 1, "10");
  QSqlDatabase primeira = connection();
  ASSERT_TRUE(primeira.transaction());
  TEntrega a(primeira);
  a.IdVenda = QStringLiteral("100");
  a.GerarParaEntrega(false);
  ASSERT_EQ(a.Gerados, 1);

  std::atomic<bool> terminou{false};
  int geradosSegunda = -1;
  QString erro;
  std::thread segunda([&] {
    {
      QSqlDatabase c = testsupport::OpenConnection(QStringLiteral("mesa_b"), db().name());
      QSqlQuery(c).exec(QStringLiteral("SET SESSION autocommit = 0"));  // as a station's connection
      try {
        TEntrega b(c);
        b.IdVenda = QStringLiteral("100");
        b.GerarParaEntrega(true);
        geradosSegunda = b.Gerados;
      } catch (const std::exception& e) {
        erro = MensagemDe(e);
      }
      c.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("mesa_b"));
    terminou = true;
  });
  // The first desk lets go once the second is at the sale's lock (or is done).
  testsupport::WaitForRowLockWaiter(primeira, [&] { return terminou.load(); });
  ASSERT_TRUE(primeira.commit());
  segunda.join();
  EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
  EXPECT_EQ(geradosSegunda, 0);
  EXPECT_EQ(Tabela("SELECT COUNT(*), SUM(qtde) FROM entrega_itens"), QStringList{"1 | 10.000"});
}

// What a dialog loaded and is no longer there: each line takes what remains
// and is named with what it asked; a cancelled sale is not delivered.
TEST_F(EntregaVenda, ChosenQuantitiesTakeOnlyWhatRemains) {
  Venda(100, 20, "F");
  Item(100, 1, 1, "10");
  Item(100, 2, 2, "3");
  Entregue(100, 2, "2", "0");  // another desk sent 2 of the 3
  TEntrega e(connection());
  e.IdVenda = QStringLiteral("100");
  e.GerarParaEntrega({{1, 1, QStringLiteral("CADEIRA"), QStringLiteral("UN"), C("10")},
                      {2, 2, QStringLiteral("MESA"), QStringLiteral("UN"), C("3")}},
                     false);
  EXPECT_EQ(e.Gerados, 1);
  EXPECT_EQ(Linhas(e.IdEntrega), (QStringList{"1 | 1 | CADEIRA | UN | 10.000", "2 | 2 | MESA | UN | 1.000"}));
  ASSERT_EQ(e.NaoEntregues.size(), 1u);
  EXPECT_EQ(e.NaoEntregues[0].IdItem, 2);
  EXPECT_EQ(e.NaoEntregues[0].Pedida, C("3"));
  EXPECT_EQ(e.NaoEntregues[0].Entregue, C("1"));

  // Everything is out: the same request again writes nothing.
  e.ClearNaoEntregues();
  e.GerarParaEntrega({{1, 1, QStringLiteral("CADEIRA"), QStringLiteral("UN"), C("10")}}, false);
  EXPECT_EQ(e.Gerados, 0);
  ASSERT_EQ(e.NaoEntregues.size(), 1u);
  EXPECT_EQ(e.NaoEntregues[0].Entregue, C("0"));

  // A line stored earlier with more returned than sent offers no more than was sold.
  Venda(102, 20, "F");
  Item(102, 1, 1, "10");
  Entregue(102, 1, "6", "8");
  e.IdVenda = QStringLiteral("102");
  e.GerarParaEntrega(false);
  EXPECT_EQ(Linhas(e.IdEntrega), QStringList{"1 | 1 | CADEIRA | UN | 10.000"});

  Venda(101, 20, "C");
  Item(101, 1, 1, "4");
  e.IdVenda = QStringLiteral("101");
  e.GerarParaEntrega(false);
  EXPECT_TRUE(e.VendaCancelada);
  EXPECT_EQ(e.Gerados, 0);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM entrega WHERE idVenda = 101"), "0");
}

// A sale cancelled with a delivery waiting: the delivery ends with it and
// the route's receipt and loading summary no longer carry it; a delivery
// left waiting for a sale cancelled before (an older database) is left out too.
TEST_F(EntregaVenda, ACancelledSaleLeavesTheRoute) {
  Exec("UPDATE pessoas SET idRota = 7, ordem = 1 WHERE idPessoa = 20");
  Exec("UPDATE pessoas SET idRota = 7, ordem = 2 WHERE idPessoa = 21");
  Venda(100, 20, "F");
  Item(100, 1, 1, "4");
  Venda(101, 21, "F");
  Item(101, 1, 2, "1");
  Venda(102, 21, "F");
  Item(102, 1, 1, "2");
  for (const char* v : {"100", "101", "102"}) {
    TEntrega e(connection());
    e.IdVenda = QLatin1String(v);
    e.GerarParaEntrega(false);
  }
  Exec("UPDATE vendas SET status = 'C' WHERE idVenda = 102");

  TVendaBlo blo(connection());
  ASSERT_TRUE(blo.SelectVenda(100, false));
  blo.Cancelar();
  EXPECT_EQ(Tabela("SELECT idVenda, situacao, motivoRecusa FROM entrega ORDER BY idVenda"),
            (QStringList{"100 | R | Venda cancelada", "101 | A | NULL", "102 | A | NULL"}));
  const TDadosRelatorio rota = RelatoriosVendas::EntregasDaRota(connection(), QStringLiteral("7"));
  ASSERT_EQ(rota.Count(), 1);
  EXPECT_EQ(rota.Valor(0, QStringLiteral("idVenda")).toLongLong(), 101);
  const TDadosRelatorio itens = RelatoriosVendas::ItensEntregasDaRota(connection(), QStringLiteral("7"));
  EXPECT_EQ(itens.Count(), 1);
  const TDadosRelatorio resumo = RelatoriosVendas::ResumoProdutosRota(connection(), QStringLiteral("7"));
  ASSERT_EQ(resumo.Count(), 1);
  EXPECT_EQ(resumo.Valor(0, QStringLiteral("idProduto")).toLongLong(), 2);
}

}  // namespace
