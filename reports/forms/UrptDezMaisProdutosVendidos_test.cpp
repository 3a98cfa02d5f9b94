// The top products screen: the ranking with "Outros", the title by count,
// the sheet print and the chart printed landscape with its slices.
#include "reports/forms/UrptDezMaisProdutosVendidos.h"

#include "core/UConstantes.h"
#include "reports/VendasAnaliseTeste.h"
#include "reports/forms/RelatoriosFormsTeste.h"
#include "testsupport/DialogHook.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>

namespace {

// Adds the dialog and preview hooks to the shared sales database. GoogleTest builds a new fixture
// for each test, so queued answers and recorded previews do not carry over.
class DezMaisTela : public vendasanalise::BancoVendasAnalise {
 protected:
  void SetUp() override {
    BancoVendasAnalise::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so it must be checked here
    // before running SQL on a database that may not be ready.
    if (HasFatalFailure()) return;
    Exec("UPDATE grupo_produtos SET tipo = 'P'");
  }
  testsupport::DialogHook dialogos;
  relatoriosforms::GanchoPreview previews;
};

TEST_F(DezMaisTela, ASearchWithNothingRankedOpensNothing) {
  TrptDezMaisProdutosVendidos f(connection());
  f.dpInicio->setDate(QDate(2024, 1, 1));
  f.dpFim->setDate(QDate(2024, 1, 31));
  // Changing the dates has already recomputed the ranking, so no explicit load is needed. A month
  // without sales still gives one row.
  ASSERT_EQ(f.cdsProdutos().size(), 1u);  // "Outros" alone
  EXPECT_EQ(f.cdsProdutos().front().Nome, QStringLiteral("Outros"));
  f.btnBuscar->click();
  EXPECT_TRUE(dialogos.shown().empty());
}

TEST_F(DezMaisTela, RankingOutrosSheetAndChart) {
  TrptDezMaisProdutosVendidos f(connection());
  f.dpInicio->setDate(QDate(2025, 3, 1));
  f.dpFim->setDate(QDate(2025, 3, 31));
  EXPECT_EQ(f.TituloGrafico(), QStringLiteral("Top Dez produtos mais vendidos"));
  // Three products and "Outros". The limit of 10 covers all three, so "Outros" has a zero quantity
  // while its accumulated share still reaches 100.
  ASSERT_EQ(f.cdsProdutos().size(), 4u);
  EXPECT_EQ(f.cdsProdutos().front().Nome, QStringLiteral("CIMENTO"));
  EXPECT_EQ(f.cdsProdutos().front().Un, QStringLiteral("SC"));
  EXPECT_EQ(f.cdsProdutos().back().Nome, QStringLiteral("Outros"));
  EXPECT_EQ(f.cdsProdutos().back().Qtde, Currency());
  EXPECT_EQ(f.cdsProdutos().back().PAcumulado, Currency(100));

  // The sheet: asked, then the preview with the chosen kind over the values.
  dialogos.Answer(IDYES);
  // The answer is queued beforehand because the question is asked inside this call.
  f.BtnPrintClick();
  EXPECT_EQ(dialogos.shown().back().texto, QStringLiteral("Deseja Imprimir a planilha?"));
  ASSERT_EQ(previews.vistos.size(), 1u);
  // A quantity of 20,00 at 76,92% corresponds to a total of 26 (20 / 26 = 0,7692). On the first
  // row the accumulated share equals the row's own share.
  EXPECT_EQ(previews.vistos[0].detalhes.front(), QStringList({"10", "CIMENTO", "20,00", "SC", "76,92", "76,92"}));
  const QString folha = previews.Texto();
  EXPECT_TRUE(folha.contains(QStringLiteral("PERIODO DE: 01/03/2025 a 31/03/2025"))) << folha.toStdString();
  EXPECT_TRUE(folha.contains(QStringLiteral("Quant.")));

  // Setting the value fires valueChanged, which reloads at once: the same three products remain,
  // now without "Outros".
  f.SpinEdit1->setValue(0);
  EXPECT_EQ(f.TituloGrafico(), QStringLiteral("Todos os Produtos"));
  ASSERT_EQ(f.cdsProdutos().size(), 3u);
  EXPECT_NE(f.cdsProdutos().back().Nome, QStringLiteral("Outros"));

  // The chart: Yes prints a landscape page with the title and the slices.
  f.PageControl1->setCurrentIndex(1);
  dialogos.Answer(IDYES);
  // Page 1 is current, so the same button now takes the chart branch, and the lambda lets the
  // helper collect what is printed as PDF bytes.
  const QByteArray bytes = relatoriosforms::ImpressoEmPdf([&] { f.BtnPrintClick(); });
  EXPECT_EQ(dialogos.shown().back().texto, QStringLiteral("Deseja Imprimir o Gráfico?"));
  const QString texto = relatoriosforms::TextoPDF(bytes);
  EXPECT_TRUE(texto.contains(QStringLiteral("Todos os Produtos"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("CIMENTO"))) << texto.toStdString();
  EXPECT_TRUE(relatoriosforms::Deitada(bytes));
}

}  // namespace
