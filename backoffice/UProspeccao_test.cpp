// The sellers' visits: the list's filter and count, the seller of an
// operator, the indicator against the goal, the sales map's day, the
// contract values that follow the minimum wage and the texts' fields.

#include "backoffice/UProspeccao.h"
#include "core/UFuncoesBanco.h"
#include "sale/VendasTeste.h"
#include "voza/base/Exception.h"

namespace {

using namespace Prospeccao;

// The first case leaves every box at 0 and expects the period alone. The second and third set the
// boxes to both ends of their ranges, such as situacao 4 for 'F' and reacao 4 for reaction 3, so a
// shift by one in either mapping shows up.
TEST(ProspeccaoFiltro, ConditionsFollowTheBoxesOnTheAlias) {
  struct Caso {
    TFiltro filtro;
    const char* condicoes;
  } casos[] = {
      {{QDate(2026, 3, 1), QDate(2026, 3, 31)}, "p1.dtProspeccao BETWEEN '2026-03-01' AND '2026-03-31'"},
      {{QDate(2026, 3, 1), QDate(2026, 3, 1), 7, 1, 4, 2},
       "p1.dtProspeccao BETWEEN '2026-03-01' AND '2026-03-01' AND p1.idVendedor = 7 AND p1.solicitouOrcamento = 'S' "
       "AND p1.status = 'F' AND p1.reacao = 1"},
      {{QDate(2026, 3, 1), QDate(2026, 3, 2), 0, 2, 2, 4},
       "p1.dtProspeccao BETWEEN '2026-03-01' AND '2026-03-02' AND p1.solicitouOrcamento = 'N' AND p1.status = 'N' "
       "AND p1.reacao = 3"},
  };
  // The whole text is compared, so the order of the conditions and the spacing around AND are
  // fixed too.
  for (const Caso& c : casos) EXPECT_EQ(Condicoes(c.filtro, QStringLiteral("p1")), QString::fromUtf8(c.condicoes));
}

// The doubled backslash in the expected text stands for a backslash and an n, so the marker stays
// on one physical line. The single-digit day, month and hour check the zero padding.
TEST(ProspeccaoMapa, MarkerLineAndDaysWalked) {
  EXPECT_EQ(LinhaMapa(QStringLiteral("-20.3155,-40.3128"), QStringLiteral("PADARIA SOL"), QStringLiteral("JOANA"),
                      QDate(2026, 3, 2), QTime(9, 5, 7)),
            QStringLiteral("-20.3155,-40.3128|PADARIA SOL\\nJOANA 02/03/2026 09:05:07"));
  struct Caso {
    QDateTime inicio, fim;
    int dias;
  } casos[] = {
      {QDateTime(QDate(2026, 3, 1), QTime(0, 0)), QDateTime(QDate(2026, 3, 1), QTime(23, 0)), 1},
      {QDateTime(QDate(2026, 3, 1), QTime(0, 0)), QDateTime(QDate(2026, 3, 3), QTime(12, 0)), 3},
      // Backwards counts the same.
      {QDateTime(QDate(2026, 3, 3), QTime(0, 0)), QDateTime(QDate(2026, 3, 1), QTime(0, 0)), 3},
  };
  // The first case spans 23 hours, which is zero whole days plus one; the second spans two and a
  // half days and drops the half.
  for (const Caso& c : casos) EXPECT_EQ(DiasMapa(c.inicio, c.fim), c.dias);
}

// Covers a column inside the line, an empty line, and columns beyond either end, which are
// clamped.
TEST(ProspeccaoTextos, MarkerGoesAfterTheColumnAndStaysInTheLine) {
  struct Caso {
    const char* linha;
    int coluna;
    const char* resultado;
  } casos[] = {{"Prezado ,", 8, "Prezado <<Razao_Social>>,"},
               {"", 0, "<<Razao_Social>>"},
               {"abc", 99, "abc<<Razao_Social>>"},
               {"abc", -3, "<<Razao_Social>>abc"}};
  for (const Caso& c : casos)
    EXPECT_EQ(InserirMarcador(QString::fromUtf8(c.linha), c.coluna, QStringLiteral("Razao_Social")),
              QString::fromUtf8(c.resultado));
}

// Gives each test empty visit and link tables, no "vendas" settings and three people: sellers 7
// and 8 and customer 9.
class ProspeccaoBanco : public vendasteste::BancoVenda {
 protected:
  void SetUp() override {
    BancoVenda::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be tested
    // here before more SQL runs.
    if (HasFatalFailure()) return;
    // MySQL refuses to TRUNCATE a table that a foreign key refers to, so the checks are off just
    // for this loop.
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"prospeccao", "setores_por_operador"}) Exec(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    // Without this a stored goal could hide the default of 20 that a test expects.
    Exec("DELETE FROM configuracoes WHERE grupo = 'vendas'");
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, tpCliente, tpVendedor) VALUES "
         "(7, 'JOANA', 'N', 'S'), (8, 'PEDRO', 'N', 'S'), (9, 'CLIENTE', 'S', 'N')");
  }
};

TEST_F(ProspeccaoBanco, CountsTheFilteredVisitsAndTheIndicatorsApprovals) {
  Exec("INSERT INTO vendas (idVenda, idCliente, razaoSocial, dtVenda, status, vTotal) VALUES "
       "(1, 9, 'CLIENTE', '2026-03-02 10:00:00', 'F', 100), (2, 9, 'CLIENTE', '2026-03-02 11:00:00', 'A', 50)");
  // Five visits fall in March and one in April. Visit A leads to a sale with status 'F', B to one
  // with status 'A', and F carries an 'X' that is neither yes nor no.
  Exec("INSERT INTO prospeccao (idVendedor, idVenda, status, reacao, solicitouOrcamento, dtProspeccao, nome) VALUES "
       "(7, 1, 'F', 1, 'S', '2026-03-02', 'A'), (7, 2, 'N', 2, 'S', '2026-03-02', 'B'), "
       "(7, NULL, 'A', 0, 'N', '2026-03-03', 'C'), (8, NULL, 'C', 0, 'N', '2026-03-02', 'D'), "
       "(8, NULL, 'A', 0, 'S', '2026-04-01', 'E'), (8, NULL, 'A', 0, 'X', '2026-03-05', 'F')");
  TFiltro todos{QDate(2026, 3, 1), QDate(2026, 3, 31)};
  // The plain count includes the 'X' visit, which is why it is 5 while the indicator's Total below
  // is 4.
  EXPECT_EQ(Contar(connection(), todos), 5);
  TFiltro joanaComOrcamento{QDate(2026, 3, 1), QDate(2026, 3, 31), 7, 1};
  EXPECT_EQ(Contar(connection(), joanaComOrcamento), 2);

  const TIndicador geral = Indicador(connection(), QDate(2026, 3, 1), QDate(2026, 3, 31), 0);
  EXPECT_EQ(geral.naoSolicitou, 2);
  EXPECT_EQ(geral.solicitou, 2);
  // Of the two March visits with a request, sale 1 has status 'F' and sale 2 does not, so each
  // side gets one.
  EXPECT_EQ(geral.aprovou, 1);
  EXPECT_EQ(geral.naoAprovou, 1);
  EXPECT_EQ(geral.Total(), 4);
  const TIndicador pedro = Indicador(connection(), QDate(2026, 3, 1), QDate(2026, 3, 31), 8);
  EXPECT_EQ(pedro.naoSolicitou, 1);  // the "X" is counted nowhere
  // Seller 8's only request is dated 1 April, outside the period.
  EXPECT_EQ(pedro.solicitou + pedro.aprovou + pedro.naoAprovou, 0);

  EXPECT_EQ(MetaVisitas(connection()), 20);
  // Stores a goal so that the next read has to prefer it to the default.
  SetConfig(QStringLiteral("vendas"), QStringLiteral("metavisita"), 35, true, connection());
  EXPECT_EQ(MetaVisitas(connection()), 35);
}

TEST_F(ProspeccaoBanco, SellerOfTheOperatorComesThroughItsSectors) {
  Exec("SET FOREIGN_KEY_CHECKS = 0");  // operators and sectors are not the point here
  // Operator 3 is linked to customer 9 and operator 4 to seller 8; operator 5, asked for below,
  // has no link at all.
  Exec("INSERT INTO setores_por_operador (idOperador, idSetor, idPessoa) VALUES (3, 1, 9), (4, 1, 8)");
  Exec("SET FOREIGN_KEY_CHECKS = 1");
  std::int32_t id = 0;
  QString nome;
  EXPECT_FALSE(VendedorDoOperador(connection(), 3, id, nome));  // linked to someone who is not a seller
  EXPECT_FALSE(VendedorDoOperador(connection(), 5, id, nome));
  ASSERT_TRUE(VendedorDoOperador(connection(), 4, id, nome));
  EXPECT_EQ(id, 8);
  EXPECT_EQ(nome, QStringLiteral("PEDRO"));
}

TEST_F(ProspeccaoBanco, SalesMapDayAddsSalesAndOpenVisits) {
  // Sale 4 is not closed and sale 5 belongs to the next day. Their large amounts, 999 and 500,
  // would stand out if they leaked into the total.
  Exec("INSERT INTO vendas (idVenda, idCliente, razaoSocial, dtVenda, status, vTotal, idVendedor) VALUES "
       "(1, 9, 'C', '2026-03-02 09:00:00', 'F', 100, 7), (2, 9, 'C', '2026-03-02 10:00:00', 'F', 200, 7), "
       "(3, 9, 'C', '2026-03-02 11:00:00', 'F', 100, 8), (4, 9, 'C', '2026-03-02 12:00:00', 'A', 999, 7), "
       "(5, 9, 'C', '2026-03-03 09:00:00', 'F', 500, 7)");
  Exec("SET FOREIGN_KEY_CHECKS = 0");  // the products are not the point here
  Exec("INSERT INTO itens_vendas (idVenda, idItem, idProduto, nome, un, qtde, cancelado) VALUES "
       "(1, 1, 1, 'X', 'UN', 2, 'N'), (2, 1, 1, 'X', 'UN', 3, 'N'), (3, 1, 1, 'X', 'UN', 1, 'N'), "
       "(4, 1, 1, 'X', 'UN', 9, 'N')");
  Exec("SET FOREIGN_KEY_CHECKS = 1");
  Exec("INSERT INTO prospeccao (idVendedor, status, dtProspeccao, nome) VALUES "
       "(7, 'A', '2026-03-02', 'A'), (8, 'N', '2026-03-02', 'B'), (7, 'F', '2026-03-02', 'C')");

  const TDiaMapa dia = DiaMapa(connection(), QDate(2026, 3, 2), 0);
  // 100 + 200 + 100 from sales 1, 2 and 3.
  EXPECT_EQ(dia.totalVendas, Currency(400));
  EXPECT_EQ(dia.vendas, 3);
  EXPECT_EQ(dia.atendimentos, 6);  // four sales and two visits not closed
  // 2 + 3 + 1; the 9 units of open sale 4 are left out.
  EXPECT_EQ(dia.itens, Currency(6));
  EXPECT_EQ(dia.TicketMedio(), Currency::FromString(QStringLiteral("133.3333")));
  EXPECT_EQ(dia.ItensPorVenda(), Currency(2));
  // 3 closed sales over 6 contacts.
  EXPECT_DOUBLE_EQ(dia.TaxaConversao(), 50.0);

  const TDiaMapa joana = DiaMapa(connection(), QDate(2026, 3, 2), 7);
  EXPECT_EQ(joana.totalVendas, Currency(300));
  // Sales 1, 2 and 4 plus the visit with status 'A'; this seller's 'F' visit is not counted.
  EXPECT_EQ(joana.atendimentos, 4);
  EXPECT_EQ(joana.itens, Currency(5));
  // 300 over 5 units.
  EXPECT_EQ(joana.PrecoMedio(), Currency(60));

  // A day without sales divides by nothing.
  const TDiaMapa vazio = DiaMapa(connection(), QDate(2026, 3, 9), 0);
  EXPECT_EQ(vazio.TicketMedio(), Currency());
  EXPECT_EQ(vazio.TaxaConversao(), 0.0);
  EXPECT_EQ(vazio.PrecoMedio(), Currency());
}

TEST_F(ProspeccaoBanco, ContractsFollowTheMinimumWageThroughThePriceRange) {
  Exec("INSERT INTO faixa_preco (idFaixaPreco, descricao, percentual) VALUES (1, 'MEIO', 50), (2, 'UM E MEIO', 150), "
       "(3, 'ISENTO', 0)");
  // Only 20, 21 and 25 are customers with an existing range. 22 has none, 23 is not a customer and
  // 24 points to range 0, so these three must keep their 10.
  Exec("INSERT INTO pessoas (idPessoa, razaoSocial, tpCliente, idFaixaPreco, contratoValor) VALUES "
       "(20, 'A', 'S', 1, 10), (21, 'B', 'S', 2, 10), (22, 'C', 'S', NULL, 10), (23, 'D', 'N', 1, 10), "
       "(24, 'E', 'S', 0, 10), (25, 'F', 'S', 3, 10)");
  RecalcularContratos(connection(), Currency(1000));
  // 1000 at 50 percent is 500 and at 150 percent is 1500. A range of 0 percent still counts as a
  // range and sets the value to 0.
  EXPECT_EQ(Tabela(QStringLiteral("SELECT idPessoa, contratoValor FROM pessoas WHERE idPessoa >= 20 ORDER BY idPessoa")),
            (QStringList{"20 | 500.00", "21 | 1500.00", "22 | 10.00", "23 | 10.00", "24 | 10.00", "25 | 0.00"}));

  // Zero is the boundary of the refused wages, and -1 lies beyond it.
  for (const Currency salario : {Currency(), Currency(-1)}) {
    try {
      RecalcularContratos(connection(), salario);
      // Reached only when no exception came; it records the failure and lets the loop go on to the
      // next wage.
      ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("O Salário Mínimo não pode ser igual ou menor a Zero!"));
    }
  }
  // The refused calls must leave the earlier result in place.
  EXPECT_EQ(Tabela(QStringLiteral("SELECT contratoValor FROM pessoas WHERE idPessoa = 20")), QStringList{"500.00"});
}

TEST_F(ProspeccaoBanco, TextFieldsAreTheQueriesColumns) {
  const QStringList mala = Campos(connection(), SQLCamposMalaDireta());
  // ASSERT stops the test on a wrong size, so first() and last() are not called on an empty list.
  ASSERT_EQ(mala.size(), 20);
  EXPECT_EQ(mala.first(), QStringLiteral("Cidade"));
  EXPECT_TRUE(mala.contains(QStringLiteral("Razao_Social")));
  EXPECT_EQ(mala.last(), QStringLiteral("Hora"));
  const QStringList contrato = Campos(connection(), SQLCamposContrato());
  // The contract query is defined with the sales reports, so a column added there changes this
  // count.
  ASSERT_EQ(contrato.size(), 34);
  EXPECT_EQ(contrato.first(), QStringLiteral("Id_Venda"));
  EXPECT_EQ(contrato.last(), QStringLiteral("Site_Emp"));
}

}  // namespace
