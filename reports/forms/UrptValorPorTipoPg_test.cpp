// The values per payment type window: the filter line, one line per type
// with stripes, the seven totals beside their explanations, the heads.
#include "reports/forms/UrptValorPorTipoPg.h"

#include "reports/VendasAnaliseTeste.h"
#include "reports/forms/RelatoriosFormsTeste.h"
#include "testsupport/DialogHook.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>

namespace {

// The two members catch message boxes and previews, so a test can click the print button with no
// user present and then look at what would have been shown.
class ValorPorTipoPgTela : public vendasanalise::BancoTiposPagamento {
 protected:
  testsupport::DialogHook dialogos;
  relatoriosforms::GanchoPreview previews;
};

TEST_F(ValorPorTipoPgTela, TypesTotalsAndExplanations) {
  TrptValorPorTipoPg f(connection());
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Valor por forma de pagamento"));
  // The default times cover whole days, so setting the dates alone is enough to take in all of 31
  // March.
  EXPECT_EQ(f.Periodo.tpInicio->time(), QTime(0, 0));
  EXPECT_EQ(f.Periodo.tpFim->time(), QTime(23, 59, 59));
  f.Periodo.dpInicio->setDate(QDate(2025, 3, 1));
  f.Periodo.dpFim->setDate(QDate(2025, 3, 31));
  f.BtnPrint->click();
  // The texts of the messages shown are added to the failure, since a print that ends in a message
  // leaves no preview to inspect.
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  const auto& d = previews.vistos[0].detalhes;
  ASSERT_EQ(d.size(), 3u);
  // These rows feed the totals checked below: instalments are 270,00 + 0,00 + 0,00 = 270,00 and
  // the open amount is 135,00 + 0,00 + 30,00 = 165,00.
  EXPECT_EQ(d[0], QStringList({"Boleto", "0,00", "0,00", "270,00", "0,00", "135,00"}));
  EXPECT_EQ(d[1], QStringList({"Cheque", "0,00", "0,00", "0,00", "0,00", "0,00"}));
  EXPECT_EQ(d[2], QStringList({"Dinheiro", "100,00", "50,00", "0,00", "180,00", "30,00"}));
  EXPECT_TRUE(f.QuickRep.Paisagem);
  // A start at midnight prints as the date alone, while the end keeps its time.
  EXPECT_EQ(f.QuickRep.Elemento(QStringLiteral("QRLabelFiltro"))->Texto,
            QStringLiteral("Periodo de 01/03/2025 a 31/03/2025 23:59:59"));
  const QStringList resumo = f.QuickRep.Linhas(TTipoBanda::btSumario).at(0);
  const QString texto = resumo.join(u'|');
  for (const char* v : {"100,00", "50,00", "270,00", "320,00", "500,00", "180,00", "165,00"})
    EXPECT_TRUE(texto.contains(QString::fromLatin1(v))) << v << " in " << texto.toStdString();
  const QString pdf = previews.Texto();
  // Both sides are simplified because text taken from a PDF need not keep the spacing and line
  // breaks of the source.
  for (const QString& l : AnalisesVendas::LinhasExplicacaoTipoPg())
    EXPECT_TRUE(pdf.simplified().contains(l.simplified())) << l.toStdString();
  for (const char* cab : {"Forma", "Vendas à Vista", "Vendas à Prazo", "Entrada", "Parcelas", "Val. Recebido",
                          "Val. Em Aberto", "Valores por forma de pagamento"})
    EXPECT_TRUE(pdf.contains(QString::fromUtf8(cab))) << cab;
  // Exported, each explanation is a row with the total printed beside it,
  // under "Val. Em Aberto" as on the page, a number in the workbook; the
  // title band opens the file.
  const std::vector<QStringList> linhas = f.QuickRep.LinhasExportadas();
  ASSERT_GE(linhas.size(), 7u);
  size_t titulo = 0;
  // Looks at the first eight rows at most, so a title further down fails the assertion that
  // follows; that assertion also makes sure there is a row after the title to compare.
  while (titulo < 8 && titulo < linhas.size() && linhas[titulo].value(0) != QStringLiteral("Valores por forma de pagamento"))
    ++titulo;
  ASSERT_LT(titulo + 1, std::min<size_t>(8, linhas.size())) << "the title band opens the export";
  EXPECT_EQ(linhas[titulo + 1], QStringList{QStringLiteral("Periodo de 01/03/2025 a 31/03/2025 23:59:59")});
  const QStringList explicacoes = AnalisesVendas::LinhasExplicacaoTipoPg();
  const char* totais[] = {"R$ 100,00", "R$ 50,00", "R$ 270,00", "R$ 320,00", "R$ 500,00", "R$ 180,00", "R$ 165,00"};
  size_t titulos = 0;
  while (titulos < linhas.size() && linhas[titulos].value(0) != QStringLiteral("Forma")) ++titulos;
  ASSERT_LT(titulos, linhas.size());
  // The column is looked up in the heading row instead of being fixed, and above 0 means it was
  // found and is not the first.
  const int emAberto = int(linhas[titulos].indexOf(QStringLiteral("Val. Em Aberto")));
  ASSERT_GT(emAberto, 0);
  const auto celulas = f.QuickRep.CelulasExportadas();
  for (int i = 0; i < 7; ++i) {
    // The seven summary lines are the last rows of the export, so i = 0 reads the row at size - 7
    // and i = 6 the final one.
    const QStringList& l = linhas[linhas.size() - 7 + size_t(i)];
    EXPECT_EQ(l.value(0), explicacoes[i]) << i;
    EXPECT_EQ(l.value(emAberto), QString::fromUtf8(totais[i])) << i;
    // Nothing follows the total: it is the last cell of its row.
    EXPECT_EQ(l.size(), emAberto + 1) << i;
    const TCelulaExportada& c = celulas[celulas.size() - 7 + size_t(i)][size_t(emAberto)];
    // The text of the cell reads like "R$ 100,00", yet the data behind it must be a number for the
    // workbook.
    EXPECT_EQ(c.Dado.typeId(), QMetaType::Double) << i;
  }
  // Stripes: white (no fill), grey, white - again on the next print.
  std::vector<QColor> cores;
  for (const auto& p : f.QuickRep.Paginas())
    for (const auto& it : p.Itens)
      if (it.Tipo == TItemPagina::Fundo) cores.push_back(it.Cor);
  // Three lines give a single fill, that of the second, because a white line draws none.
  EXPECT_EQ(cores, (std::vector<QColor>{QColor(0xEE, 0xEE, 0xEE)}));
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 2u);
  // An equal summary on the second print shows that the totals were cleared; without that the
  // first would have grown from 100,00 to 200,00.
  EXPECT_EQ(f.QuickRep.Linhas(TTipoBanda::btSumario).at(0), resumo);
}

TEST_F(ValorPorTipoPgTela, NoPaymentTypesGivesTheWarning) {
  // With the checks off the types can be deleted even while other rows refer to them; they are
  // switched on again before the window is opened.
  Exec("SET FOREIGN_KEY_CHECKS = 0");
  Exec("DELETE FROM tipo_pg");
  Exec("SET FOREIGN_KEY_CHECKS = 1");
  TrptValorPorTipoPg f(connection());
  f.BtnPrint->click();
  // An empty result opens no preview, and the notice is the one message shown.
  EXPECT_TRUE(previews.vistos.empty());
  EXPECT_EQ(dialogos.texts(), QStringList{"Não existe dados para exibir."});
}

}  // namespace
