// The commission and points pages printed for the finance screens through
// the program's IRelatoriosOperacoes, over the screens' own statements.
#include "reports/forms/UrptComissao.h"

#include "finance/operations/UFechamentoComissao.h"
#include "reports/forms/RelatoriosFormsTeste.h"
#include "sale/controller/uTrocaPontos.h"
#include "testsupport/BancoProgramaTeste.h"
#include "testsupport/DialogHook.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Each test starts with empty commission and points tables; dialogs and previews are recorded for
// the checks.
class RelatoriosOperacoesImpressos : public testsupport::BancoProgramaTest {
 protected:
  void SetUp() override {
    BancoProgramaTest::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so without this test the
    // statements below would run on a database that was not set up.
    if (HasFatalFailure()) return;
    Exec("DELETE FROM comissoes");
    Exec("DELETE FROM pontuacao_fidelidade");
  }
  // Builds the request for seller 7 closing on 31/03/2025, with the statement and values taken
  // from TFechamentoComissao. The totals are fixed texts, not sums of the rows: they show that the
  // report prints what it is given, here 50,00 less 12,50 giving 37,50.
  TRelatorioComissao Comissao(bool contaParcela) {
    TFechamentoComissao f(connection());
    TRelatorioComissao c;
    c.SQLBase = f.SQLComissoes();
    c.Parametros = TFechamentoComissao::Parametros(7, QDate(2025, 3, 31));
    c.Filtro = QStringLiteral("Data de Fechamento: 31/03/2025, Vendedor: [7] JOSE");
    c.ContaParcela = contaParcela;
    c.Aberto = QStringLiteral("50,00");
    c.Credito = QStringLiteral("50,00");
    c.Debito = QStringLiteral("12,50");
    c.Gerado = QStringLiteral("0,00");
    c.Total = QStringLiteral("37,50");
    return c;
  }
  // The fixture's members are built before SetUp runs, so the connection is passed as a function
  // and fetched only when a report prints.
  TRelatoriosOperacoesImpressos relatorios{[] { return testsupport::DatabaseTest::connection(); }};
  testsupport::DialogHook dialogos;
  relatoriosforms::GanchoPreview previews;
};

TEST_F(RelatoriosOperacoesImpressos, CommissionLinesWithADebitNegativeAndTheTotals) {
  // Row 3 belongs to seller 8 and must stay out. Row 2 is stored as a positive 12.5 with tipo 'D',
  // and the report has to print it as -12,50. No row has an account, hence the blank account cells
  // below.
  Exec("INSERT INTO comissoes (idComissao, idVendedor, idConta, tipo, status, dtBase, vValor) VALUES "
       "(1, 7, NULL, 'C', 'A', '2025-03-05', 50), (2, 7, NULL, 'D', 'A', '2025-03-06', 12.5), "
       "(3, 8, NULL, 'C', 'A', '2025-03-06', 99)");
  relatorios.Comissao(nullptr, Comissao(true));
  // ASSERT stops the test before an empty list is indexed, and the dialog texts tell why no
  // preview came.
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  EXPECT_EQ(previews.vistos[0].titulo, QStringLiteral("Comissão no período"));
  const auto& d = previews.vistos[0].detalhes;
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0], QStringList({"", "Aberta", "05/03/2025", "", "", "50,00", ""}));
  EXPECT_EQ(d[1], QStringList({"", "Aberta", "06/03/2025", "", "", "-12,50", ""}));
  const QString texto = previews.Texto();
  for (const char* s : {"Data de Fechamento: 31/03/2025, Vendedor: [7] JOSE", "Conta", "Parcelas", "Dt. Venci.",
                        "Valor $", "Histórico", "Aberto", "Crédito", "Débito", "Gerado", "TOTAL", "37,50"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s;
  // Without the account column of the screen: no "Conta" and no "Parcelas".
  relatorios.Comissao(nullptr, Comissao(false));
  ASSERT_EQ(previews.vistos.size(), 2u);
  // Hidden elements leave the row altogether instead of printing blank, so the seven cells become
  // five.
  EXPECT_EQ(previews.vistos[1].detalhes[1], QStringList({"Aberta", "06/03/2025", "", "-12,50", ""}));
  const QString sem = previews.Texto(1);
  EXPECT_FALSE(sem.contains(QStringLiteral("Conta")));
  EXPECT_FALSE(sem.contains(QStringLiteral("Parcelas")));
}

TEST_F(RelatoriosOperacoesImpressos, NoCommissionGivesTheWarningAndTheBankReturnIsNotAvailable) {
  // SetUp left the table empty, so the query runs and returns no line.
  relatorios.Comissao(nullptr, Comissao(true));
  EXPECT_TRUE(previews.vistos.empty());
  // Comparing the whole list also proves that the warning came exactly once.
  EXPECT_EQ(dialogos.texts(), QStringList{"Não existe dados para exibir."});
  relatorios.RetornoBancario(nullptr, TRelatorioRetorno());
  EXPECT_EQ(dialogos.texts().last(), QStringLiteral("Relatório de retorno bancário não disponível nesta versão."));
}

TEST_F(RelatoriosOperacoesImpressos, PointsHeaderAndExpiryLines) {
  // Customer 5 has 300 less 100 on 10/01/2025, giving 200, and 1500 on 01/02/2025. The 2023 entry
  // lies before the dtLancamento limit of 01/06/2024, and the 7 points are customer 6's; neither
  // may appear.
  Exec("INSERT INTO pontuacao_fidelidade (idCliente, dtLancamento, tipo, pontos) VALUES "
       "(5, '2025-01-10', 1, 300), (5, '2025-01-10', 2, 100), (5, '2025-02-01', 1, 1500), (6, '2025-02-01', 1, 7), "
       "(5, '2023-01-01', 1, 999)");
  TRelatorioPontuacao p;
  p.SQL = TrocaPontos::SQLRelatorioPontuacao();
  p.Parametros = {{QStringLiteral("validade"), 12}, {QStringLiteral("dtLancamento"), QDate(2024, 6, 1)},
                  {QStringLiteral("idCliente"), 5}};
  // The header figures are passed as finished text: 300 + 1500 = 1.800 credit, less 100 gives
  // 1.700.
  p.Cliente = QStringLiteral("[5] CLIENTE CINCO");
  p.Credito = QStringLiteral("1.800");
  p.Debito = QStringLiteral("100");
  p.Saldo = QStringLiteral("1.700");
  relatorios.PontuacaoClientes(nullptr, p);
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  EXPECT_EQ(previews.vistos[0].titulo, QStringLiteral("Pontuação por Cliente"));
  const auto& d = previews.vistos[0].detalhes;
  ASSERT_EQ(d.size(), 2u);
  // The printed date is the entry date plus the 12 months of validade: 10/01/2025 becomes
  // 10/01/2026.
  EXPECT_EQ(d[0], QStringList({"10/01/2026", "200"}));
  EXPECT_EQ(d[1], QStringList({"01/02/2026", "1.500"}));
  const QString texto = previews.Texto();
  for (const char* s : {"[5] CLIENTE CINCO", "Crédito", "Débito", "Saldo", "1.800", "1.700", "Expira em"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s;
  // A customer without points: the header with its zeros, no line.
  p.Parametros[QStringLiteral("idCliente")] = 9;
  p.Cliente = QStringLiteral("[9] SEM PONTOS");
  p.Credito = p.Debito = p.Saldo = QStringLiteral("0");
  relatorios.PontuacaoClientes(nullptr, p);
  ASSERT_EQ(previews.vistos.size(), 2u);
  EXPECT_TRUE(previews.vistos[1].detalhes.empty());
  EXPECT_TRUE(previews.Texto(1).contains(QStringLiteral("[9] SEM PONTOS")));
  // The word boundaries count only a zero standing alone, not the one inside a number such as 10.
  // The three are credit, debit and balance.
  EXPECT_EQ(previews.Texto(1).count(QRegularExpression(QStringLiteral("\\b0\\b"))), 3);
}

}  // namespace
