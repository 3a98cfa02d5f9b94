// The sales by product window: the issued sales only, "Sim"/"Não" for the
// access key, no heads without grouping, classification subtotals after
// their product subtotals, the product and classification filters.
#include "reports/forms/UrptProdutosVenda.h"

#include "reports/VendasAnaliseTeste.h"
#include "reports/forms/RelatoriosFormsTeste.h"
#include "testsupport/DialogHook.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

// Joins the sales test database with two hooks, one collecting dialog texts and one collecting
// report previews, so a test can press the print button and inspect the outcome. The tests share
// one path: open the form, set the period, click, then read previews.vistos.
class ProdutosVendaTela : public vendasanalise::BancoProdutosVenda {
 protected:
  testsupport::DialogHook dialogos;
  relatoriosforms::GanchoPreview previews;
  // Sets the dates only. The times keep the form's defaults, which is why the expected filter line
  // ends at 23:59:59.
  void Marco(TrptProdutosVenda& f) {
    f.Periodo.dpInicio->setDate(QDate(2025, 3, 1));
    f.Periodo.dpFim->setDate(QDate(2025, 3, 31));
  }
};

QStringList Coluna(const std::vector<QStringList>& linhas, int i) {
  QStringList r;
  // A row shorter than the index gives an empty string, so the result always has one entry per row
  // and positions still match.
  for (const QStringList& l : linhas) r << (i < l.size() ? l[i] : QString());
  return r;
}

TEST_F(ProdutosVendaTela, NoGroupingNoHeadsOnlyTheIssuedSales) {
  TrptProdutosVenda f(connection());
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatórios de Vendas por Produto"));
  ASSERT_EQ(f.cbClassificacao->count(), 3);
  EXPECT_EQ(f.cbClassificacao->itemText(0), QStringLiteral("- Todos"));
  Marco(f);
  f.BtnPrint->click();
  // ASSERT and not EXPECT, because the next line indexes the first preview. On failure the
  // collected dialog texts show what appeared instead.
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  const auto& d = previews.vistos[0].detalhes;
  // Sale 6 (no issued movement) and the cancelled line stay out.
  ASSERT_EQ(d.size(), 5u);
  QStringList vendas = Coluna(d, 1);
  // Sorted so that the check covers which sales appear and not their order, as no grouping is
  // active.
  vendas.sort();
  EXPECT_EQ(vendas, QStringList({"1", "1", "2", "2", "5"}));
  for (const QStringList& l : d) {
    if (l[1] == u"1") {
      EXPECT_EQ(l[2], QStringLiteral("Sim"));
      EXPECT_EQ(l[3], QStringLiteral("123"));
      EXPECT_EQ(l[4], QStringLiteral("50 - ANA"));
    } else {
      EXPECT_EQ(l[2], QStringLiteral("Não")) << l.join(u'|').toStdString();
    }
  }
  EXPECT_FALSE(previews.Texto().contains(QStringLiteral("Faturada")));
  EXPECT_TRUE(f.QuickRep.Linhas(TTipoBanda::btRodapeGrupo).empty());
  // The five lines add up to 300 + 350 + 100 + 350 + 200 = 1300, the same amounts the grouped test
  // splits by product.
  EXPECT_EQ(f.QuickRep.Linhas(TTipoBanda::btSumario).at(0), QStringList({"TOTAL GERAL:", "R$1.300,00"}));
  EXPECT_EQ(f.QuickRep.Elemento(QStringLiteral("QRLabelFiltro"))->Texto,
            QStringLiteral("Periodo de:01/03/2025 a 31/03/2025 23:59:59; Produto: Todos; Classificação: - Todos"));
}

TEST_F(ProdutosVendaTela, BothGroupsClassificationSubtotalsFollowTheirProducts) {
  TrptProdutosVenda f(connection());
  Marco(f);
  f.cbClassifi->setChecked(true);
  f.cbProdutos->setChecked(true);
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  // No classification (AREIA 300), OURO (CIMENTO 350, AREIA 100), PRATA (CIMENTO 350, PISO 200).
  EXPECT_EQ(Coluna(previews.vistos[0].detalhes, 1), QStringList({"5", "1", "1", "2", "2"}));
  // Index 3 is the value, after the quantity caption, the quantity and the total caption. Each
  // classification follows its products: 300 then 300, 350 and 100 then 450, 350 and 200 then 550.
  EXPECT_EQ(Coluna(f.QuickRep.Linhas(TTipoBanda::btRodapeGrupo), 3),
            QStringList({"R$300,00", "R$300,00", "R$350,00", "R$100,00", "R$450,00", "R$350,00", "R$200,00",
                         "R$550,00"}));
  const QString texto = previews.Texto();
  EXPECT_TRUE(texto.contains(QStringLiteral("Faturada")));
  EXPECT_TRUE(texto.contains(QStringLiteral("1 - OURO")));
  EXPECT_TRUE(texto.contains(QStringLiteral("10 - CIMENTO")));
  // Then by product only: the heads stay, no classification footers.
  f.cbClassifi->setChecked(false);
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 2u);
  // Without the outer level a product's lines come together across classifications: CIMENTO 350 +
  // 350 = 700, AREIA 300 + 100 = 400, PISO 200. This also shows that the second print undoes the
  // first one's grouping.
  EXPECT_EQ(Coluna(f.QuickRep.Linhas(TTipoBanda::btRodapeGrupo), 3),
            QStringList({"R$700,00", "R$400,00", "R$200,00"}));
}

TEST_F(ProdutosVendaTela, ClassificationFilterAndEmptyPeriod) {
  TrptProdutosVenda f(connection());
  Marco(f);
  f.cbClassificacao->setCurrentIndex(2);
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  EXPECT_EQ(Coluna(previews.vistos[0].detalhes, 1), QStringList({"2", "2"}));
  f.cbClassificacao->setCurrentIndex(0);
  f.Periodo.dpInicio->setDate(QDate(2024, 1, 1));
  f.Periodo.dpFim->setDate(QDate(2024, 1, 31));
  f.BtnPrint->click();
  // Still the single preview from the first click: an empty period shows a message and opens no
  // second one.
  EXPECT_EQ(previews.vistos.size(), 1u);
  EXPECT_EQ(dialogos.texts(), QStringList{"Não existe dados para exibir."});
}

}  // namespace
