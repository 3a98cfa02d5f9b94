// The customer and seller ranking screens: the ranking with "Outros", the
// title by count, the city filter, the seller with returns above his sales
// negative, and the chart printed landscape.
#include "reports/forms/UrptDezMelhoresClientesVendas.h"

#include "core/UConstantes.h"
#include "reports/VendasAnaliseTeste.h"
#include "reports/forms/RelatoriosFormsTeste.h"
#include "testsupport/DialogHook.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

namespace {

// Replaces the people and the stock movements of the shared sales data with a small set whose
// totals can be checked by hand.
class RankingTelas : public vendasanalise::BancoVendasAnalise {
 protected:
  void SetUp() override {
    BancoVendasAnalise::SetUp();
    // A fatal failure in the base SetUp does not stop this function by itself, and the statements
    // below need a working database.
    if (HasFatalFailure()) return;
    Esvaziar({"pessoas", "movimentacao", "itens"});
    // 7 and 8 have no city and appear as sellers; 50 and 51 are the customers the sales below are
    // assigned to.
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, codCidade) VALUES (7, 'SETE', NULL), (8, 'OITO', NULL), "
         "(50, 'ANA', '4106902'), (51, 'BETO', '3550308')");
    // The amounts give ANA 450 + 300 = 750 and BETO 550, so ANA leads although BETO has the
    // largest single sale.
    Exec("UPDATE vendas SET vTotal = 450, idCliente = 50, razaoSocial = 'ANA' WHERE idVenda = 1");
    Exec("UPDATE vendas SET vTotal = 550, idCliente = 51, razaoSocial = 'BETO' WHERE idVenda = 2");
    Exec("UPDATE vendas SET vTotal = 300, idCliente = 50, razaoSocial = 'ANA' WHERE idVenda = 5");
    // Seller 8 gave back 4 x 100,00 of his 300,00 sale.
    Exec("INSERT INTO movimentacao (idMovimentacao, idVenda, stMov, dtMovimentacao, dtEmissao) VALUES "
         "(501, 5, 'E', '2025-03-15', '2025-03-15')");
    // The returned quantity times the unit price is 4 x 100 = 400, which is 100 more than the sale
    // it refers to.
    Exec("INSERT INTO itens (idMovimentacao, idItem, idProduto, qtde, valUn, qtdeDevolvida) VALUES "
         "(501, 1, 11, 4, 100, 4)");
    Restaurar();
  }
  testsupport::DialogHook dialogos;
};

TEST_F(RankingTelas, CustomersByValueWithOutrosAndTheChart) {
  TrptDezMelhoresClientesVendas f(connection());
  // Both date changes recompute the ranking; the assertions see the result of the second one, when
  // the period is March only.
  f.dpInicio->setDate(QDate(2025, 3, 1));
  f.dpFim->setDate(QDate(2025, 3, 31));
  EXPECT_EQ(f.TituloGrafico(), QStringLiteral("Top Dez melhores clientes"));
  // Two customers plus "Outros", which is present even though the limit of 10 leaves nobody out.
  ASSERT_EQ(f.cdsClientes().size(), 3u);
  EXPECT_EQ(f.cdsClientes().front().Nome, QStringLiteral("ANA"));
  EXPECT_EQ(f.cdsClientes().front().Qtde, Currency(750));
  EXPECT_EQ(f.cdsClientes().back().Nome, QStringLiteral("Outros"));
  EXPECT_EQ(f.cdsClientes().back().PAcumulado, Currency(100));
  f.SpinEdit1->setValue(0);
  EXPECT_EQ(f.TituloGrafico(), QStringLiteral("Todos os Clientes"));
  // With no limit the "Outros" row disappears and just the two customers remain.
  EXPECT_EQ(f.cdsClientes().size(), 2u);
  // Queued before printing, since BtnPrintClick asks its question before anything is sent to the
  // printer.
  dialogos.Answer(IDYES);
  const QByteArray pdf = relatoriosforms::ImpressoEmPdf([&] { f.BtnPrintClick(); });
  EXPECT_EQ(dialogos.shown().back().texto, QStringLiteral("Deseja Imprimir o Gráfico"));
  EXPECT_TRUE(relatoriosforms::TextoPDF(pdf).contains(QStringLiteral("BETO")));
  EXPECT_TRUE(relatoriosforms::Deitada(pdf));
}

TEST_F(RankingTelas, SellersLessTheirReturns) {
  TrptVendasporVendedor f(connection());
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Percentual de vendas por vendedor"));
  f.dtpInicio->setDate(QDate(2025, 3, 1));
  f.dtpFim->setDate(QDate(2025, 3, 31));
  ASSERT_EQ(f.cdsVendedores().size(), 3u);
  // Sales 1 and 2 add up to 450 + 550 = 1000 for the first seller, who has no returns.
  EXPECT_EQ(f.cdsVendedores()[0].Qtde, Currency(1000));
  EXPECT_EQ(f.cdsVendedores()[1].Nome, QStringLiteral("OITO"));
  // 300 sold less 400 returned gives -100. The seller stays in the list with a negative value,
  // neither dropped nor raised to zero, and sorts after the positive one.
  EXPECT_EQ(f.cdsVendedores()[1].Qtde, Currency(-100));
  EXPECT_EQ(f.cdsVendedores()[2].Nome, QStringLiteral("Outros"));
  // Both sellers fit among the ten shown, so nothing is left to add up in "Outros".
  EXPECT_EQ(f.cdsVendedores()[2].Qtde, Currency());
}

}  // namespace
