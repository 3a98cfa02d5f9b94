// The products per day window: per day and product the issued outgoing
// movements' lines, day totals, midnight for a movement without times, the
// seller filter leaving out movements without a sale.
#include "reports/forms/UrptVendasnoDiaProdutos.h"

#include "reports/VendasAnaliseTeste.h"
#include "reports/forms/RelatoriosFormsTeste.h"
#include "testsupport/DialogHook.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>

namespace {

class ProdutosDiaTela : public vendasanalise::BancoProdutosDia {
 protected:
  testsupport::DialogHook dialogos;
  relatoriosforms::GanchoPreview previews;
  void Marco(TrptVendasnoDiaProdutos& f) {
    f.Periodo.dpInicio->setDate(QDate(2025, 3, 1));
    f.Periodo.dpFim->setDate(QDate(2025, 3, 31));
  }
};

QStringList Ultimas(const std::vector<QStringList>& linhas) {
  QStringList r;
  for (const QStringList& l : linhas) r << l.back();
  return r;
}

TEST_F(ProdutosDiaTela, PerDayAndProductWithDayTotals) {
  TrptVendasnoDiaProdutos f(connection());
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Produtos Vendidos por Dia"));
  Marco(f);
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  const auto& d = previews.vistos[0].detalhes;
  ASSERT_EQ(d.size(), 3u);
  // The movement without times counts at midnight of 01/03, with the one at 10:00.
  EXPECT_EQ(d[0], QStringList({"0000000000010 - CIMENTO", "12,00", "R$40,000", "R$425,00"}));
  EXPECT_EQ(d[1].front(), QStringLiteral("0000000000011 - AREIA"));
  EXPECT_EQ(d[1].back(), QStringLiteral("R$100,00"));
  // The stock-moving CFOP line of 02/03 stays out.
  EXPECT_EQ(d[2], QStringList({"0000000000012 - PISO", "1,00", "R$50,000", "R$50,00"}));
  EXPECT_EQ(Ultimas(f.QuickRep.Linhas(TTipoBanda::btRodapeGrupo)), QStringList({"R$525,00", "R$50,00"}));
  EXPECT_EQ(f.QuickRep.Linhas(TTipoBanda::btSumario).at(0), QStringList({"Total Geral:", "R$575,00"}));
  EXPECT_EQ(f.QuickRep.Elemento(QStringLiteral("QRLabelFiltro"))->Texto,
            QStringLiteral("Vendas no Período 01/03/2025 à 31/03/2025 23:59:59 Vendedor: Todos Produto: Todos"));
  const QString texto = previews.Texto();
  for (const char* c : {"Dia:", "Produtos", "Qtde.", "Val. Venda", "Sub. Total", "Total por Dia:"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(c))) << c;
  // One second after midnight the movement without times is out.
  f.Periodo.tpInicio->setTime(QTime(0, 0, 1));
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 2u);
  EXPECT_EQ(previews.vistos[1].detalhes.front(), QStringList({"0000000000010 - CIMENTO", "2,00", "R$40,000", "R$80,00"}));
}

TEST_F(ProdutosDiaTela, ASellerLeavesOutMovementsWithoutASale) {
  TrptVendasnoDiaProdutos f(connection());
  Marco(f);
  f.edtPessoas->setText(QStringLiteral("[7] VENDEDOR"));
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  const auto& d = previews.vistos[0].detalhes;
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0], QStringList({"0000000000010 - CIMENTO", "10,00", "R$35,000", "R$345,00"}));
  EXPECT_EQ(f.QuickRep.Linhas(TTipoBanda::btSumario).at(0), QStringList({"Total Geral:", "R$445,00"}));
  f.edtProduto->setText(QStringLiteral("[12] PISO"));
  f.BtnPrint->click();
  EXPECT_EQ(previews.vistos.size(), 1u);
  EXPECT_EQ(dialogos.texts(), QStringList{"Não existe dados para exibir."});
}

}  // namespace
