// The ABC curve of sales window: period, seller and group filters, the
// filter line, the class colours and the summary of the printed pages.
#include "reports/forms/UrptCurvaAbcVenda.h"

#include "reports/VendasAnaliseTeste.h"
#include "reports/forms/RelatoriosFormsTeste.h"
#include "testsupport/DialogHook.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>

namespace {

// The two hooks let a print run without a user: previews.vistos gathers the previews shown, and
// dialogos the texts of the messages.
class CurvaAbcVendaTela : public vendasanalise::BancoVendasAnalise {
 protected:
  testsupport::DialogHook dialogos;
  relatoriosforms::GanchoPreview previews;
};

// Gathers background colours in page and item order, so they can be compared with the rows from
// first to last.
std::vector<QColor> Cores(const TRelatorio& r) {
  std::vector<QColor> c;
  for (const auto& p : r.Paginas())
    for (const auto& it : p.Itens)
      if (it.Tipo == TItemPagina::Fundo) c.push_back(it.Cor);
  return c;
}

TEST_F(CurvaAbcVendaTela, ThePeriodsProductsWithTheirClassesAndTheFilterLine) {
  TrptCurvaABCVenda f(connection());
  EXPECT_EQ(f.cbGrupoProduto->itemText(0), QStringLiteral("- Todos"));
  ASSERT_EQ(f.cbGrupoProduto->count(), 3);
  // The end time defaults to the last second of the day, so sales on the closing date count.
  EXPECT_EQ(f.Periodo.tpFim->time(), QTime(23, 59, 59));
  f.Periodo.dpInicio->setDate(QDate(2025, 3, 1));
  f.Periodo.dpFim->setDate(QDate(2025, 3, 31));
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  const auto& d = previews.vistos[0].detalhes;
  ASSERT_EQ(d.size(), 3u);
  // Shares are of the total value sold: 700,00 of 1.300,00 is 53,85 %. Profit is 700,00 less
  // 400,00. On the first row the running share equals the row's own.
  EXPECT_EQ(d[0], QStringList({"10", "CIMENTO", "SC", "20,00", "700,00", "400,00", "300,00", "53,85", "53,85"}));
  EXPECT_EQ(d[2].mid(7), QStringList({"15,38", "100,00"}));
  EXPECT_EQ(Cores(f.QuickRep), (std::vector<QColor>{QColor(0x80, 0xFF, 0x80), QColor(0xFF, 0xFF, 0x80),
                                                    QColor(0xFF, 0x80, 0x80)}));
  // The count is of product rows, 3, not of units, 26,00.
  EXPECT_EQ(f.QuickRep.Linhas(TTipoBanda::btSumario).at(0),
            QStringList({"Qtde Itens", "3", "26,00", "1.300,00", "620,00", "680,00"}));
  EXPECT_EQ(f.QuickRep.Elemento(QStringLiteral("QRLabelFiltro"))->Texto,
            QStringLiteral("Periodo de:01/03/2025 a 31/03/2025 23:59:59:"));
  EXPECT_TRUE(f.QuickRep.Paisagem);
  // The group filter; then a month without sales gives the warning.
  f.cbGrupoProduto->setCurrentIndex(f.cbGrupoProduto->findText(QStringLiteral("ACABAMENTO"), Qt::MatchEndsWith));
  // findText gives -1 when nothing matches, and index 0 means all groups; with either, the steps
  // below would run without a group filter.
  ASSERT_GT(f.cbGrupoProduto->currentIndex(), 0);
  const QString grupo = f.cbGrupoProduto->currentText();
  EXPECT_TRUE(grupo.startsWith(QStringLiteral("[2]")));
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 2u);
  EXPECT_EQ(previews.vistos[1].detalhes.size(), 1u);
  EXPECT_EQ(f.QuickRep.Elemento(QStringLiteral("QRLabelFiltro"))->Texto,
            grupo + QStringLiteral(" Periodo de:01/03/2025 a 31/03/2025 23:59:59:"));
  f.Periodo.dpInicio->setDate(QDate(2024, 1, 1));
  f.Periodo.dpFim->setDate(QDate(2024, 1, 31));
  f.BtnPrint->click();
  // An empty result opens no preview, so the count stays at 2. The single text below also shows
  // that the two earlier prints raised no message.
  EXPECT_EQ(previews.vistos.size(), 2u);
  EXPECT_EQ(dialogos.texts(), QStringList{"Não existe dados para exibir."});
}

}  // namespace
