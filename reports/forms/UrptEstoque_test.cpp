/*
 * Runs the stock report forms against a test database and checks the text of the pages they
 * produce. The fixture fills the global Empresa, while its two hooks record the dialogs shown and
 * the previews opened, so no test waits for a user. A test sets the form's controls, calls
 * BtnPrintClick and compares lines of the PDF text with the expected ones, both stripped of
 * blanks. Previews pile up within a test, so the second print is read with index 1.
 */
#include "reports/forms/UrptCurvaAbcEstoque.h"
#include "reports/forms/UrptEntradaSaidaProdutos.h"
#include "reports/forms/UrptEstoque.h"
#include "reports/forms/UrptEstoquePorLocal.h"
#include "reports/forms/UrptHistoricoTransferencia.h"
#include "reports/forms/UrptInventario.h"
#include "reports/forms/UrptProdutoEstoqueMinimo.h"

#include "core/UConstantes.h"
#include "reports/EstoqueRelatoriosTeste.h"
#include "reports/forms/RelatoriosFormsTeste.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "testsupport/DialogHook.h"

#include <QtCore/QRegularExpression>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTimeEdit>

#include <gtest/gtest.h>

namespace {

using relatoriosforms::GanchoPreview;

class RelatoriosEstoqueForms : public estoquerelatorios::BancoRelatoriosEstoque {
 protected:
  // The base prepares the database first. Empresa is then reset before its fields are set, so
  // nothing from an earlier test remains; city and state reappear in the report as "Curitiba -
  // PR", and CRT 1 is what makes the inventory form speak of CSOSN.
  void SetUp() override {
    BancoRelatoriosEstoque::SetUp();
    Empresa = TEmpresa();
    Empresa.RazaoSocial = QStringLiteral("MERCADO BOA VISTA LTDA");
    Empresa.Cidade = QStringLiteral("Curitiba");
    Empresa.UF = QStringLiteral("PR");
    Empresa.CRT = 1;
  }
  // Empresa is global and outlives the fixture, so it goes back to its default for the tests that
  // follow.
  void TearDown() override { Empresa = TEmpresa(); }
  // The lines of the PDF text that hold the word, without blanks (the
  // layout decides where pdftotext puts them); compared with Sem().
  static QStringList Linhas(const QString& texto, const QString& palavra) {
    // The word is searched before the blanks are removed, so phrases such as "Total por Grupo" can
    // be found. The loop works on copies, and the removal does not touch the source text.
    QStringList r;
    for (QString l : texto.split(u'\n'))
      if (l.contains(palavra)) r << l.remove(u' ');
    return r;
  }
  static QStringList Sem(QStringList l) {
    for (QString& s : l) s.remove(u' ');
    return l;
  }
  // Sets January 2026 from its first to its last second. Forms that have dates but no times pass
  // nullptr for the time edits.
  static void Periodo(QDateEdit* di, QTimeEdit* ti, QDateEdit* df, QTimeEdit* tf) {
    di->setDate(QDate(2026, 1, 1));
    if (ti) ti->setTime(QTime(0, 0, 0));
    df->setDate(QDate(2026, 1, 31));
    if (tf) tf->setTime(QTime(23, 59, 59));
  }
  testsupport::DialogHook dialogos;
  GanchoPreview previews;
};

TEST_F(RelatoriosEstoqueForms, PositionPrintsGroupAndGrandTotals) {
  TrptEstoque f(connection());
  // The form is not shown here, so showEvent does not fill the group list.
  f.MontaBomboGrupo();
  f.BtnPrintClick();
  ASSERT_EQ(previews.vistos.size(), 1u);
  const QString t = previews.Texto();
  EXPECT_TRUE(t.contains(QStringLiteral("Posição do Estoque")));
  EXPECT_TRUE(t.contains(QStringLiteral("Situação do Produtos:")) && t.contains(QStringLiteral("[A] Ativo")));
  // Value is stock times sale price: 1.079 * 20 = 21.580.
  EXPECT_EQ(Linhas(t, QStringLiteral("ARROZ")), Sem(QStringList{"10 ARROZ PC 5,00 1.079,00 20,000 21.580,00"}));
  EXPECT_EQ(Linhas(t, QStringLiteral("BOLO")), Sem(QStringList{"11 BOLO UN 5,00 0,00 30,000 0,00"}));
  // Negative stock is printed and valued as it is: -1 * 80 = -80, which lowers the grand total.
  EXPECT_EQ(Linhas(t, QStringLiteral("INSTALACAO")), Sem(QStringList{"13 INSTALACAO SV 0,00 -1,00 80,000 -80,00"}));
  // One line per group in page order; 21.650 - 80 gives the 21.570 of "Total Geral".
  EXPECT_EQ(Linhas(t, QStringLiteral("Total por Grupo")), Sem(QStringList({"Total por Grupo 21.650,00", "Total por Grupo -80,00"})));
  EXPECT_EQ(Linhas(t, QStringLiteral("Total Geral")), Sem(QStringList{"Total Geral 21.570,00"}));
  EXPECT_EQ(Linhas(t, QStringLiteral("Grupo:")), Sem(QStringList({"Grupo: GERAL", "Grupo: SERVICOS"})));
  EXPECT_TRUE(t.contains(QStringLiteral("Curitiba - PR")));

  // One location: both the stock and its value follow it.
  f.cbEstoque->setCurrentIndex(2);
  ASSERT_TRUE(f.cbEstoque->currentText().contains(QStringLiteral("LOJA CENTRO")));
  f.BtnPrintClick();
  const QString l = previews.Texto(1);
  // With a location the stock is -7, so the value becomes -7 * 20 = -140.
  EXPECT_EQ(Linhas(l, QStringLiteral("ARROZ")), Sem(QStringList{"10 ARROZ PC 5,00 -7,00 20,000 -140,00"}));
  EXPECT_EQ(Linhas(l, QStringLiteral("Total Geral")), Sem(QStringList{"Total Geral -220,00"}));
}

TEST_F(RelatoriosEstoqueForms, InAndOutAndTheDamagesColumn) {
  TrptEntradaSaidaProdutos f(connection());
  Periodo(f.dpInicio, f.tpInicio, f.dpFim, f.tpFim);
  f.BtnPrintClick();
  ASSERT_EQ(previews.vistos.size(), 1u);
  const QString t = previews.Texto();
  EXPECT_TRUE(t.contains(QStringLiteral("Periodo de:01/01/2026 00:00:00 a 31/01/2026 23:59:59:"))) << t.toStdString();
  // Opening balance plus entries minus exits: 100 + 20 - 41 = 79.
  EXPECT_EQ(Linhas(t, QStringLiteral("ARROZ")), Sem(QStringList{"10 ARROZ 100,00 20,00 41,00 79,00"}));
  EXPECT_EQ(Linhas(t, QStringLiteral("Entradas")).size(), 2u);  // a header per group
  // Index 2 is "Avarias", the kind that hides the entries column.
  f.rgTipo->SetItemIndex(2);
  f.BtnPrintClick();
  const QString a = previews.Texto(1);
  EXPECT_TRUE(Linhas(a, QStringLiteral("Entradas")).isEmpty());
  // Three numbers remain because the entries cell is hidden along with its title: opening 0, exits
  // 2, final 0 - 2 = -2.
  EXPECT_EQ(Linhas(a, QStringLiteral("ARROZ")), Sem(QStringList{"10 ARROZ 0,00 2,00 -2,00"}));
}

TEST_F(RelatoriosEstoqueForms, InventoryValuesAndTaxSituations) {
  {
    TrptInventario f(connection());
    EXPECT_EQ(f.LabelCST->text(), QStringLiteral("CSOSN"));
    f.dpFim->setDate(QDate(2026, 1, 31));
    f.tpFim->setTime(QTime(23, 59, 59));
    f.BtnPrintClick();
    ASSERT_EQ(previews.vistos.size(), 1u);
    const QString t = previews.Texto();
    EXPECT_TRUE(t.contains(QStringLiteral("No dia 31/01/2026 23:59:59")));
    // The 79 equals the final balance in the entries and exits test for the same closing moment;
    // 79 * 15 = 1185.
    EXPECT_EQ(Linhas(t, QStringLiteral("ARROZ")), Sem(QStringList{"10 ARROZ PC 79,00 15,000 1185,000"}));
    EXPECT_EQ(Linhas(t, QStringLiteral("Total por Grupo")), Sem(QStringList({"Total por Grupo 1220,000", "Total por Grupo 0,000"})));
    EXPECT_EQ(Linhas(t, QStringLiteral("Total Geral")), Sem(QStringList{"Total Geral 1.220,000"}));
  }
  // The form is expected to show the tax regime right after construction, so CRT changes before
  // the second form is built. The first one is already destroyed at the end of its block.
  Empresa.CRT = 3;
  TrptInventario f(connection());
  EXPECT_EQ(f.LabelCST->text(), QStringLiteral("CST"));
  EXPECT_EQ(f.clbCST->item(0)->text(), QStringLiteral("[000] Tributada integralmente"));
}

TEST_F(RelatoriosEstoqueForms, TransfersAndMinimumStock) {
  {
    TrptHistoricoTransferencia f(connection());
    Periodo(f.dtpInicio, nullptr, f.dtpFim, nullptr);
    f.BtnPrintClick();
    ASSERT_EQ(previews.vistos.size(), 1u);
    // Compares the recorded detail rows rather than the PDF text, so the cells are checked one by
    // one with their blanks.
    EXPECT_EQ(previews.vistos[0].detalhes,
              (std::vector<QStringList>{{"000010-ARROZ", "15/01/26", "1-GERAL", "3-DEPOSITO", "20,00"}}));
    EXPECT_TRUE(previews.Texto().contains(
        QStringLiteral("Origem: - Todos; Destino: - Todos; Periodo de 01/01/2026 a 31/01/2026; Produto: Todos")));
  }
  TrptProdutoEstoqueMinimo f(connection());
  f.BtnPrintClick();
  // The hook still holds the transfer preview from the block above, hence two previews and index 1
  // for this report.
  ASSERT_EQ(previews.vistos.size(), 2u);
  const QString t = previews.Texto(1);
  EXPECT_EQ(Linhas(t, QStringLiteral("Fornecedor:")).first(), QStringLiteral("Fornecedor:SEMFORNECEDORTelefone:"));
  // Minimum 10 less stock 1 leaves 9 to buy, and 9 * 2 = 18.
  EXPECT_EQ(Linhas(t, QStringLiteral("MILHO")), Sem(QStringList{"000000015 - MILHO 10,00 1,00 9,00 R$2,000 R$18,00"}));
  EXPECT_EQ(Linhas(t, QStringLiteral("Total Geral:")), Sem(QStringList{"Qtde Total: 2 Total Geral: R$48,00"}));
}

TEST_F(RelatoriosEstoqueForms, PerLocationRefusesAnEighthLocation) {
  // Five new locations bring the list to eight, one more than the report has columns for.
  for (int i = 4; i <= 8; ++i)
    Exec(QStringLiteral("INSERT INTO estoque (idEstoque, status, descricao) VALUES (%1, 'A', 'LOCAL %1')").arg(i));
  TrptEstoquePorLocal f(connection());
  ASSERT_EQ(f.clbLocais->count(), 8);
  EXPECT_EQ(f.clbLocais->Marcados(), 7);
  // Checking the eighth box from code emits itemChanged just as a click does, so the limit handler
  // takes it back and shows the message.
  f.clbLocais->SetMarcado(7, true);
  EXPECT_FALSE(f.clbLocais->Marcado(7));
  ASSERT_EQ(dialogos.shown().size(), 1);
  EXPECT_EQ(dialogos.shown()[0].texto, QStringLiteral("Só é possível selecionar 7 locais diferentes."));
  EXPECT_EQ(dialogos.shown()[0].titulo, QStringLiteral("Estoque por local"));

  // Two locations: their columns, the total over all of them.
  for (int i = 0; i < 8; ++i) f.clbLocais->SetMarcado(i, i == 1 || i == 2);
  f.BtnPrintClick();
  ASSERT_EQ(previews.vistos.size(), 1u);
  const QString t = previews.Texto();
  EXPECT_EQ(Linhas(t, QStringLiteral("TOTAL")), Sem(QStringList{"Produto TOTAL LOJA_CENTRO DEPOSITO"}));
  // The total covers locations that were not chosen as well: the two columns add up to -7 + 20 =
  // 13, while TOTAL shows 1.079.
  EXPECT_EQ(Linhas(t, QStringLiteral("ARROZ")), Sem(QStringList{"00000010-ARROZ 1.079,00 -7,00 20,00"}));
}

TEST_F(RelatoriosEstoqueForms, AbcCurveGridChartAndPrint) {
  TrptCurvaAbcEstoque f(connection());
  f.dpInicio->setDate(QDate(2025, 12, 1));
  f.dpFim->setDate(QDate(2026, 1, 31));
  EXPECT_EQ(f.TituloGrafico(), QStringLiteral("Top Dez produtos do estoque"));
  ASSERT_FALSE(f.cdsProdutos().empty());
  EXPECT_EQ(f.cdsProdutos().back().Nome, QStringLiteral("Outros"));
  // "Outros" gathers what lies outside the top ten, so as the last row it has to close the
  // accumulated share at 100.
  EXPECT_EQ(f.cdsProdutos().back().PAcumulado, Currency(100));

  f.BtnPrintClick();
  ASSERT_EQ(previews.vistos.size(), 1u);
  EXPECT_EQ(previews.vistos[0].detalhes.front(), QStringList({"10", "ARROZ", "79,00", "79,00", "79,00"}));
  EXPECT_EQ(Linhas(previews.Texto(), QStringLiteral("Qtde.")), Sem(QStringList{"Qtde. 6"}));

  // Zero lifts the limit: the title changes and no "Outros" row is needed.
  f.SpinEdit1->setValue(0);
  EXPECT_EQ(f.TituloGrafico(), QStringLiteral("Todos os Produtos"));
  EXPECT_NE(f.cdsProdutos().back().Nome, QStringLiteral("Outros"));

  // The chart page asks; No prints nothing, Yes a landscape page with the title and the slices.
  f.PageControl1->setCurrentIndex(1);
  // The answer is set beforehand, because the question comes up inside BtnPrintClick.
  dialogos.Answer(IDNO);
  EXPECT_TRUE(relatoriosforms::ImpressoEmPdf([&] { f.BtnPrintClick(); }).isEmpty());
  EXPECT_EQ(dialogos.shown().back().texto, QStringLiteral("Deseja Imprimir o Gráfico"));
  dialogos.Answer(IDYES);
  const QByteArray bytes = relatoriosforms::ImpressoEmPdf([&] { f.BtnPrintClick(); });
  const QString texto = relatoriosforms::TextoPDF(bytes);
  EXPECT_TRUE(texto.contains(QStringLiteral("Todos os Produtos"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("ARROZ"))) << texto.toStdString();
  EXPECT_TRUE(relatoriosforms::Deitada(bytes));

  // An empty grid has nothing to print.
  Exec("UPDATE produtos SET status = 'I'");
  // Back to the grid page, since the chart page would ask its own question. With the products
  // inactive, the click on btnLimpar leaves the grid empty.
  f.PageControl1->setCurrentIndex(0);
  f.btnLimpar->click();
  ASSERT_TRUE(f.cdsProdutos().empty());
  f.BtnPrintClick();
  EXPECT_EQ(dialogos.shown().back().texto, QStringLiteral("Não Existe dados para Impressão"));
  EXPECT_EQ(dialogos.shown().back().titulo, QStringLiteral("Curva ABC do Estoque"));
  // Still the single preview of the first grid print: neither the chart nor the refused print went
  // through the preview.
  EXPECT_EQ(previews.vistos.size(), 1u);
}

}  // namespace
