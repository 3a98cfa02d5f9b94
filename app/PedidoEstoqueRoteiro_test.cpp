// The goods of orders with the negative stock blocked, through the program's
// own wiring (InstalarPrograma: the real movement builder, whose triggers
// move the stock): two stations reserving the last units at once promise
// them once; an order closed while another holds the goods is refused, and
// with the block off it goes as before.  The stations' connections are set
// as the data module sets them (no autocommit, read committed).

#include "app/UInstalarPrograma.h"
#include "sale/controller/VendaControllerTeste.h"
#include "sale/controller/uVenda.h"
#include "sale/records/uDtoPlanoVendas.h"
#include "testsupport/DuasEstacoes.h"
#include "testsupport/Valores.h"

#include <QtSql/QSqlQuery>

namespace pedidoestoque {

using testsupport::C;

class PedidoEstoque : public vendacontroleteste::VendaBanco {
 protected:
  void SetUp() override {
    VendaBanco::SetUp();
    if (HasFatalFailure()) return;
    Exec("DELETE FROM movimentacao");
    InstalarPrograma();
    Exec("UPDATE produtos SET nome = 'CADEIRA', cstICMS = '00', cstPIS = '01', cstCOFINS = '01', cstIPI = '53' "
         "WHERE idProduto = 1");
    Exec("INSERT INTO plano_vendas (idPlanoVenda, nome, intervalo, entradaMin, baixarEntrada, codTipoPgEnt, "
         "codTipoPgPar) VALUES (5, 'A PRAZO', '30', 0, 'N', 'DN', 'CR')");
    Exec("REPLACE INTO cfops (codCfop, descricao, estoque) VALUES ('5102', 'VENDA', 0)");  // a sale moves stock
    Exec("UPDATE produtos_estoque SET estoque = 3 WHERE idProduto = 1");
    Exec("COMMIT");
  }

  // A station's session as the data module sets it, and the plan.
  static void ComoEstacao(QSqlDatabase& c, TPlanoVendasDto& plano) {
    testsupport::Exec(c, "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED");
    testsupport::Exec(c, "SET SESSION autocommit = 0");
    Plano(plano);
  }

  static void Plano(TPlanoVendasDto& plano) {
    plano.IdPlanoVenda = 5;
    plano.Intervalo = "30";
    plano.BaixarEntrada = "N";
    plano.CodTipoPgEnt = "DN";
    plano.CodTipoPgPar = "CR";
  }

  // A new order of customer 20 on the station's connection: `qtde` chairs at 10.
  static std::unique_ptr<TVenda> Pedido(QSqlDatabase c, TPlanoVendasDto& plano, const char* qtde) {
    auto venda = std::make_unique<TVenda>(c, TModoVenda::Pedidos);
    venda->NewVenda();
    venda->SetCliente(20);
    venda->SetPlanoVenda(&plano);
    TItemVendaDto* i = vendacontroleteste::NovaLinha("10");
    i->Nome = QStringLiteral("CADEIRA");
    i->Qtde = C(qtde);
    venda->AddItem(i);
    return venda;
  }

  // The stored order closed again from the orders list: a controller of its own.
  TReturnBoolean Fechar(std::int64_t id, TPlanoVendasDto& plano) {
    TVenda venda(connection(), TModoVenda::Pedidos);
    if (!venda.SelectVenda(id, false)) return TReturnBoolean();
    venda.SetPlanoVenda(&plano);
    TReturnBoolean r = venda.PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
    Exec(r.HasError ? "ROLLBACK" : "COMMIT");
    return r;
  }

  QString Estoque() { return Tabela("SELECT estoque FROM produtos_estoque WHERE idProduto = 1").value(0); }
};

TEST_F(PedidoEstoque, TwoStationsReservingTheLastThreeUnitsPromiseThemOnce) {
  TReturnBoolean r[2];
  std::int64_t id[2] = {0, 0};
  testsupport::EmDuasEstacoes(connection().databaseName(), [&](int n, QSqlDatabase& c) {
    TPlanoVendasDto plano;
    ComoEstacao(c, plano);
    auto venda = Pedido(c, plano, "3");
    venda->GetDados()->Status = TStatusVenda::svReservado;  // "Deseja reservar a mercadoria?" Sim
    r[n] = venda->Gravar();
    id[n] = venda->GetDados()->IdVenda;
    r[n].HasError ? c.rollback() : c.commit();
  });
  ASSERT_NE(r[0].HasError, r[1].HasError) << r[0].Mensage.toStdString() << " / " << r[1].Mensage.toStdString();
  const int recusada = r[0].HasError ? 0 : 1;
  EXPECT_EQ(r[recusada].Mensage,
            QStringLiteral("Não há estoque de 1 - CADEIRA para este pedido: ele leva 3,000 e só existem 0,000 unidades "
                           "disponíveis (estoque 3,000, 3,000 reservadas em outros pedidos). Nada foi gravado."));
  EXPECT_EQ(Tabela("SELECT status, vTotal FROM vendas"), QStringList{"R | 30.000"});

  // The reserved order closes: the stock goes to zero, never below.
  TPlanoVendasDto plano;
  Plano(plano);
  const TReturnBoolean fechado = Fechar(id[1 - recusada], plano);
  ASSERT_FALSE(fechado.HasError) << fechado.Mensage.toStdString();
  EXPECT_EQ(Estoque(), QStringLiteral("0.000"));
  EXPECT_EQ(Tabela("SELECT COUNT(*) FROM movimentacao WHERE stMov = 'E'"), QStringList{"1"});
}

// An order kept open is closed only over the goods nobody reserved; with the
// block off, it is closed as before, the stock going below zero.
TEST_F(PedidoEstoque, AnOrderClosedOverGoodsAnotherOrderReservedIsRefused) {
  TPlanoVendasDto plano;
  Plano(plano);
  auto reservado = Pedido(connection(), plano, "2");
  reservado->GetDados()->Status = TStatusVenda::svReservado;
  ASSERT_FALSE(reservado->Gravar().HasError);
  auto aberto = Pedido(connection(), plano, "2");
  aberto->GetDados()->Status = TStatusVenda::svAberta;
  ASSERT_FALSE(aberto->Gravar().HasError);
  Exec("COMMIT");
  const std::int64_t idAberto = aberto->GetDados()->IdVenda;

  const TReturnBoolean r = Fechar(idAberto, plano);
  EXPECT_TRUE(r.HasError);
  EXPECT_EQ(r.Mensage,
            QStringLiteral("Não há estoque de 1 - CADEIRA para este pedido: ele leva 2,000 e só existem 1,000 unidades "
                           "disponíveis (estoque 3,000, 2,000 reservadas em outros pedidos). Nada foi gravado."));
  EXPECT_EQ(Tabela("SELECT status FROM vendas ORDER BY idVenda"), (QStringList{"R", "A"}));
  EXPECT_EQ(Tabela("SELECT COUNT(*) FROM movimentacao"), QStringList{"0"});
  EXPECT_EQ(Estoque(), QStringLiteral("3.000"));
  // Its own reservation is no one else's: the reserved order closes.
  ASSERT_FALSE(Fechar(reservado->GetDados()->IdVenda, plano).HasError);
  EXPECT_EQ(Estoque(), QStringLiteral("1.000"));

  Config("INFOGERAL", "BLOQUEARESTOQUENEGATIVO", "False");
  Exec("COMMIT");
  const TReturnBoolean semBloqueio = Fechar(idAberto, plano);
  ASSERT_FALSE(semBloqueio.HasError) << semBloqueio.Mensage.toStdString();
  EXPECT_EQ(Estoque(), QStringLiteral("-1.000"));
  EXPECT_EQ(Tabela("SELECT status FROM vendas ORDER BY idVenda"), (QStringList{"F", "F"}));
}

// Two stations closing orders on one customer's account at once: limit 40,00,
// 10,00 open, each order 20,00 passed by its screen (30,00 open then).  The
// customer's row is locked as each is stored: one closes, the other finds
// 30,00 open, 10,00 past the limit, and is sent back for the release.
TEST_F(PedidoEstoque, TwoStationsOverOneCustomersLimitTheSecondIsSentBackForTheRelease) {
  Exec("UPDATE produtos_estoque SET estoque = 100 WHERE idProduto = 1");
  Exec("UPDATE pessoas SET limiteCredito = 40 WHERE idPessoa = 20");
  Exec("INSERT INTO contas (tipo, status, idPessoa, parcela, qtdeParcelas, historico, codTipoPg, valor, dtVencimento, "
       "dtLancamento, codContasCaixa, idCaixa) VALUES ('C', 'A', 20, 1, 1, 'ANTES', 'CR', 10, CURDATE(), NOW(), '1.01', 3)");
  Exec("COMMIT");
  TReturnBoolean r[2];
  bool ultrapassado[2] = {false, false};
  std::int64_t id[2] = {0, 0};
  testsupport::EmDuasEstacoes(connection().databaseName(), [&](int n, QSqlDatabase& c) {
    TPlanoVendasDto plano;
    ComoEstacao(c, plano);
    auto venda = Pedido(c, plano, "2");
    venda->GetDados()->Status = TStatusVenda::svAberta;
    venda->SetCreditoCliente(C("20"), false);  // the screen's check passed, no release asked
    r[n] = venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
    ultrapassado[n] = venda->LimiteUltrapassado();
    id[n] = venda->GetDados()->IdVenda;
    r[n].HasError ? c.rollback() : c.commit();
  });
  ASSERT_NE(r[0].HasError, r[1].HasError) << r[0].Mensage.toStdString() << " / " << r[1].Mensage.toStdString();
  const int recusada = r[0].HasError ? 0 : 1;
  EXPECT_TRUE(ultrapassado[recusada]);
  EXPECT_FALSE(ultrapassado[1 - recusada]);
  EXPECT_EQ(r[recusada].Mensage,
            QStringLiteral("O limite do cliente foi ultrapassado em R$ 10,00: outra estação lançou contas para ele "
                           "enquanto esta venda era gravada. A venda precisa ser liberada com a senha do cliente."));
  EXPECT_EQ(Tabela("SELECT SUM(valor) FROM contas WHERE idPessoa = 20 AND status = 'A'"), QStringList{"30.00"});
}

}  // namespace pedidoestoque
