// Customers on a route: the next free position, adding one or all after
// the last, removing, moving by exchanging positions, and the delete check.

#include "backoffice/URotaClientes.h"
#include "sale/VendasTeste.h"

namespace {

// The case 2, 3 shows that a gap before the first customer counts too; a failure prints the size
// of the list to tell the cases apart.
TEST(ProximaOrdemRota, FirstPositionTheRouteLeavesFree) {
  struct Caso {
    QList<int> ordens;
    int proxima;
  } casos[] = {{{1, 2, 4}, 3}, {{1, 2, 3}, 4}, {{}, 1}, {{2, 3}, 1}, {{1}, 2}};
  for (const Caso& c : casos) EXPECT_EQ(TClientesRota::ProximaOrdem(c.ordens), c.proxima) << c.ordens.size();
}

// Route 1 starts with a gap at position 3 and route 2 starts empty; the customers from 21 on
// belong to neither, with idRota NULL or 0.
class RotaClientes : public vendasteste::BancoVenda {
 protected:
  void SetUp() override {
    BancoVenda::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so without this check the
    // statements below would still run.
    if (HasFatalFailure()) return;
    // MySQL refuses to truncate a table that a foreign key refers to, so the checks are off just
    // for that statement.
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    Exec("TRUNCATE TABLE rotas");
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Exec("INSERT INTO rotas (idRota, nome) VALUES (1, 'CENTRO'), (2, 'NORTE')");
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, tpCliente, idRota, ordem) VALUES "
         "(11, 'A', 'S', 1, 1), (12, 'B', 'S', 1, 2), (14, 'D', 'S', 1, 4), "
         "(21, 'E', 'S', NULL, NULL), (22, 'F', 'S', 0, NULL), (23, 'G', 'S', NULL, NULL), (24, 'H', 'S', NULL, NULL)");
  }
  QStringList Rota(int id) {
    return Tabela(QStringLiteral("SELECT idPessoa, ordem FROM pessoas WHERE idRota = %1 ORDER BY ordem").arg(id));
  }
};

TEST_F(RotaClientes, AddingFillsTheGapAndAddingAllFollowsTheLast) {
  TClientesRota r(connection());
  EXPECT_EQ(r.ProximaOrdem(1), 3);
  EXPECT_EQ(r.ProximaOrdem(2), 1);
  ASSERT_FALSE(r.Adicionar(1, 21).HasError);
  EXPECT_EQ(Rota(1), (QStringList{"11 | 1", "12 | 2", "21 | 3", "14 | 4"}));
  // The codes are deliberately out of numeric order: positions 5, 6, 7 must follow the list given,
  // not idPessoa.
  ASSERT_FALSE(r.AdicionarTodos(1, {23, 22, 24}).HasError);
  EXPECT_EQ(Rota(1), (QStringList{"11 | 1", "12 | 2", "21 | 3", "14 | 4", "23 | 5", "22 | 6", "24 | 7"}));

  // No route chosen: nothing written.
  for (const TReturnBoolean& x : {r.Adicionar(0, 11), r.AdicionarTodos(0, {11})}) {
    EXPECT_TRUE(x.HasError);
    EXPECT_EQ(x.Mensage, QStringLiteral("Selecione uma rota."));
  }
  EXPECT_EQ(Rota(1).size(), 7);
  // Committed: a rollback keeps them.
  ASSERT_TRUE(connection().transaction());
  ASSERT_TRUE(connection().rollback());
  EXPECT_EQ(Rota(1).size(), 7);
}

TEST_F(RotaClientes, MovingExchangesPositionsAndNeverDuplicatesThem) {
  Exec("UPDATE pessoas SET ordem = 3 WHERE idPessoa = 14");  // 1, 2, 3
  TClientesRota r(connection());
  r.Subir(1, 11);  // the first: nothing
  EXPECT_EQ(Rota(1), (QStringList{"11 | 1", "12 | 2", "14 | 3"}));
  r.Descer(1, 14);  // the last: nothing
  EXPECT_EQ(Rota(1), (QStringList{"11 | 1", "12 | 2", "14 | 3"}));
  r.Remover(12);
  EXPECT_EQ(Rota(1), (QStringList{"11 | 1", "14 | 3"}));
  // Customer 14 goes from 3 to 1 and 11 takes the 3. Merely subtracting one would give 14 position
  // 2, still behind 11.
  r.Subir(1, 14);
  EXPECT_EQ(Rota(1), (QStringList{"14 | 1", "11 | 3"}));
  r.Descer(1, 14);
  EXPECT_EQ(Rota(1), (QStringList{"11 | 1", "14 | 3"}));
  EXPECT_EQ(r.Clientes(1), (QList<std::int32_t>{11, 14}));
  r.RemoverTodos(1);
  EXPECT_TRUE(Rota(1).isEmpty());
  // Seven is every customer SetUp inserted: 12 was cleared by Remover, 11 and 14 by RemoverTodos,
  // and the other four never had a position.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM pessoas WHERE ordem IS NULL"), "7");
}

TEST_F(RotaClientes, ARouteWithCustomersIsNotDeleted) {
  TClientesRota r(connection());
  const TReturnBoolean ocupada = r.PodeExcluir(1);
  EXPECT_TRUE(ocupada.HasError);
  EXPECT_EQ(ocupada.Mensage, QStringLiteral("Há Cliente cadastrados nesta rota"));
  EXPECT_FALSE(r.PodeExcluir(2).HasError);
}

}  // namespace
