// The fiscal report windows: the analytic movement (headers, items,
// instalments, chosen product and payment type, totals, the summary page,
// the company header), the totals per CFOP and per CST, PIS/COFINS and the
// products by taxation, over the fiscal fixture.
#include "reports/forms/UrptMovimentacaoAnalitico.h"
#include "reports/forms/UrptProdutoTributacao.h"
#include "reports/forms/UrptTotalPorCFOP.h"
#include "reports/forms/UrptTributacaoPisCofins.h"

#include "reports/FiscaisTeste.h"
#include "reports/URelatoriosFiscais.h"
#include "reports/forms/RelatoriosFormsTeste.h"
#include "reports/forms/base/UPreviewRelatorio.h"
#include "testsupport/DialogHook.h"
#include "testsupport/LeitoresExportacao.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>

#include <algorithm>

namespace {

// Runs the fiscal windows over the fixture's database, with the hooks taking the previews and
// dialogs. The helpers read the prepared report by band kind, so most checks compare printed texts
// and not pixels.
class FiscaisTela : public fiscaisteste::BancoFiscal {
 protected:
  testsupport::DialogHook dialogos;
  relatoriosforms::GanchoPreview previews;
  // The company data is set again before each test because the forms read it and some tests change
  // it: one clears the CNPJ, another switches the CRT to 1 for a while.
  void SetUp() override {
    BancoFiscal::SetUp();
    Empresa.CNPJ = QStringLiteral("11222333000181");
    Empresa.RazaoSocial = QStringLiteral("LOJA DE MATERIAIS");
    Empresa.CRT = 3;
  }
  // Sets the period to March 2025 on forms that have their own dtpInicio and dtpFim. The analytic
  // form keeps its dates inside Periodo, so the plain overload below is chosen for it; that one
  // leaves the times at the form's defaults.
  template <class F>
  void Marco(F& f) {
    f.dtpInicio->setDate(QDate(2025, 3, 1));
    f.dtpFim->setDate(QDate(2025, 3, 31));
  }
  void Marco(TrptMovimentacaoAnalitico& f) {
    f.Periodo.dpInicio->setDate(QDate(2025, 3, 1));
    f.Periodo.dpFim->setDate(QDate(2025, 3, 31));
  }
  // The printed lines of bands of a kind hanging from a root kind.
  static std::vector<QStringList> Linhas(const TRelatorio& r, TTipoBanda tipo, TTipoBanda raiz) {
    // Both kinds must match, because a btFilho band means different things by its root: under
    // btDetalhe it is a document's line, under btTitulo the single column header. The lines keep
    // the order in which LinhasImpressas gives them.
    std::vector<QStringList> l;
    for (const TLinhaImpressa& li : r.LinhasImpressas())
      if (li.Tipo == tipo && li.TipoRaiz == raiz) l.push_back(li.Textos);
    return l;
  }
  // The documents' lines: their first column (the number).
  static QStringList Notas(const TRelatorio& r) {
    QStringList n;
    for (const QStringList& l : Linhas(r, TTipoBanda::btFilho, TTipoBanda::btDetalhe)) n << l.value(0);
    return n;
  }
  // Added to the assertions on the preview count, so that when no preview opened the failure shows
  // which message came up instead.
  static QString Mensagens(const testsupport::DialogHook& d) { return d.texts().join(u'|'); }
  // The six totals of a row ('E' entries, 'S' exits) as printed.
  static QString Totais(TRelatorio& r, char linha) {
    // The labels are found by built names, qrlE0 to qrlE5 for the entries and qrlS0 to qrlS5 for
    // the exits. They hold the texts of the latest run.
    QStringList t;
    for (int i = 0; i < 6; ++i) t << r.Sumario().Elemento(QStringLiteral("qrl%1%2").arg(QLatin1Char(linha)).arg(i))->Texto;
    return t.join(u'|');
  }
};

TEST_F(FiscaisTela, AnalyticHeadersOncePerPageOrAboveEachDocumentAndTheTotals) {
  TrptMovimentacaoAnalitico f(connection());
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Movimentação Analítica"));
  // The end time starts at the last second of the day, which document 3001 needs: it is dated
  // exactly then, as the species test shows by going one second earlier.
  EXPECT_EQ(f.Periodo.tpFim->time(), QTime(23, 59, 59));
  EXPECT_FALSE(f.cbTipoPg->isEnabled());
  EXPECT_FALSE(f.edtProdutos->isEnabled());
  EXPECT_EQ(f.edtProdutos->text(), QStringLiteral("[0] Todos"));
  Marco(f);
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << Mensagens(dialogos).toStdString();
  // A reference to the form's own report, so after the second print below it holds the lines of
  // that run and no longer those of the first.
  TRelatorio& r = f.QuickRep;
  EXPECT_EQ(Notas(r), QStringList({"1001", "7001", "2001", "3001"}));
  // Neither box: the header under the title only (one page), none above the documents.
  const auto cabecalho = Linhas(r, TTipoBanda::btFilho, TTipoBanda::btTitulo);
  ASSERT_EQ(cabecalho.size(), size_t(r.NumeroPaginas()));
  EXPECT_EQ(cabecalho[0].mid(0, 4), QStringList({"NF", "Esp.", "Tipo", "Destinatário/Emitente"}));
  EXPECT_TRUE(r.Linhas(TTipoBanda::btDetalhe).empty());
  EXPECT_EQ(Linhas(r, TTipoBanda::btFilho, TTipoBanda::btDetalhe)[0],
            QStringList({"1001", "NFe", "E", "FORNECEDOR A", "01/03/2025", "1.334,50", "100,00", "18,00", "0,00",
                         "0,00", "1.334,50"}));
  EXPECT_EQ(r.Elemento(QStringLiteral("QRLabelNota"))->Texto, QStringLiteral("Notas Fiscais de Entrada/Saída"));
  EXPECT_EQ(r.Elemento(QStringLiteral("QRLabelFiltro"))->Texto,
            QStringLiteral("Período de: 01/03/2025 a 31/03/2025 23:59:59 Operação: Todos Espécie:  Nat. Op.: "));
  // Entries 201 + 207, exits 202 + 203, by hand.
  EXPECT_EQ(Totais(r, 'E'), QStringLiteral("1.434,50|100,00|18,00|0,00|0,00|1.434,50"));
  EXPECT_EQ(Totais(r, 'S'), QStringLiteral("330,00|145,00|26,10|5,00|10,00|325,00"));
  EXPECT_TRUE(previews.Texto().contains(QStringLiteral("SAÍDA")));
  // Saved as the clerk saves it: in the CSV and the workbook each total
  // stands in its heading's column, a number in the workbook; the RTF opened
  // by LibreOffice (at the end) keeps the title and each totals line on one line.
  QTemporaryDir pasta;
  for (const char* tipo : {"csv", "xlsx", "rtf"})
    SalvarRelatorio(r, pasta.filePath(QStringLiteral("mov.") + QLatin1String(tipo)));
  QFile csv(pasta.filePath(QStringLiteral("mov.csv")));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  // The file is in Windows-1252, so it is decoded before parsing; otherwise the accented "SAÍDA"
  // would not be found.
  const auto linhas = testsupport::LerCSV(testsupport::DeAnsi1252(csv.readAll()));
  // Gives the first row that has a field equal to the text, not merely containing it, or -1 when
  // there is none.
  const auto linhaCom = [&linhas](const QString& t) {
    for (size_t i = 0; i < linhas.size(); ++i)
      if (linhas[i].contains(t)) return int(i);
    return -1;
  };
  const int titulos = linhaCom(QStringLiteral("TOTAL BRUTO")), entrada = linhaCom(QStringLiteral("ENTRADA")),
            saida = linhaCom(QStringLiteral("SAÍDA"));
  ASSERT_GE(titulos, 0);
  // Since the heading row is known to be 0 or more, a row that was not found (-1) fails here too,
  // before it could serve as an index.
  ASSERT_EQ(entrada, titulos + 1);
  ASSERT_EQ(saida, titulos + 2);
  // The columns are taken from the heading row, so the checks below prove that each total stands
  // under its heading wherever that column is. A heading not found gives -1, and value(-1) is an
  // empty text that matches no total.
  const int bruto = int(linhas[size_t(titulos)].indexOf(QStringLiteral("TOTAL BRUTO")));
  const int total = int(linhas[size_t(titulos)].indexOf(QStringLiteral("VALOR TOTAL")));
  EXPECT_EQ(linhas[size_t(entrada)].value(bruto), QStringLiteral("1.434,50"));
  EXPECT_EQ(linhas[size_t(saida)].value(bruto), QStringLiteral("330,00"));
  EXPECT_EQ(linhas[size_t(saida)].value(total), QStringLiteral("325,00"));
  QString erro;
  // The workbook is read with the row and column found in the CSV, so both exports must lay out
  // the grid alike. The two size checks come before the direct indexing.
  const auto celulas = testsupport::LerCelulasXLSX(pasta.filePath(QStringLiteral("mov.xlsx")), &erro);
  ASSERT_EQ(erro, QString());
  ASSERT_GT(celulas.size(), size_t(saida));
  ASSERT_GT(celulas[size_t(saida)].size(), size_t(total));
  // "n" is the workbook's type for a numeric cell: the total is stored as the number 325 and not
  // as the text "325,00".
  EXPECT_EQ(celulas[size_t(saida)][size_t(total)].Tipo, QStringLiteral("n"));
  EXPECT_DOUBLE_EQ(celulas[size_t(saida)][size_t(total)].Valor.toDouble(), 325.0);
  // With "Forma Pgto.": the header above each document, ruled, none under the title.
  f.cbFormaPgto->setChecked(true);
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 2u);
  // One header for each of the four documents.
  EXPECT_EQ(r.Linhas(TTipoBanda::btDetalhe).size(), 4u);
  EXPECT_EQ(r.Linhas(TTipoBanda::btDetalhe)[0].mid(0, 2), QStringList({"NF", "Esp."}));
  EXPECT_TRUE(Linhas(r, TTipoBanda::btFilho, TTipoBanda::btTitulo).empty());
  EXPECT_TRUE(r.Detalhe().LinhaAcima);
  EXPECT_TRUE(r.Detalhe().Filhos[0]->LinhaAbaixo);
  // This stands at the end because GTEST_SKIP leaves the test at once: without LibreOffice only
  // the reading of the RTF is dropped, and all the checks above have already run.
  if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
    GTEST_SKIP() << "soffice (LibreOffice) não instalado: o RTF salvo não foi aberto (scripts/setup-deps.sh o instala)";
  ASSERT_EQ(testsupport::ConverterComLibreOffice({pasta.filePath(QStringLiteral("mov.rtf"))}, QStringLiteral("pdf"),
                                                 pasta.filePath(QStringLiteral("lo"))),
            QString());
  QProcess p;
  // "-layout" keeps the columns of a printed row side by side, and the final "-" sends the text to
  // standard output.
  p.start(QStringLiteral("pdftotext"),
          {QStringLiteral("-layout"), pasta.filePath(QStringLiteral("lo/mov.pdf")), QStringLiteral("-")});
  // False as well when pdftotext could not be started, not only after the 60 seconds.
  ASSERT_TRUE(p.waitForFinished(60000));
  const QString texto = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(texto.contains(QStringLiteral("Movimentação do Estoque"))) << texto.toStdString();
  // simplified turns each run of white space between the columns into one space, so the whole
  // totals row can be matched as one text.
  EXPECT_TRUE(texto.simplified().contains(QStringLiteral("SAÍDA 330,00 145,00 26,10 5,00 10,00 325,00")))
      << texto.toStdString();
}

TEST_F(FiscaisTela, AChosenProductListsItsDocumentsItsItemsAndTotalsItsLiveItems) {
  TrptMovimentacaoAnalitico f(connection());
  Marco(f);
  f.cbDetalhamento->setChecked(true);
  f.edtProdutos->setText(QStringLiteral("[10] CIMENTO"));
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << Mensagens(dialogos).toStdString();
  TRelatorio& r = f.QuickRep;
  // Document 7001, listed in the unfiltered run, drops out: the product selects the documents as
  // well as the items under them.
  EXPECT_EQ(Notas(r), QStringList({"1001", "2001", "3001"}));
  // "Analítico": the column header above each document, none under the title.
  EXPECT_EQ(r.Linhas(TTipoBanda::btDetalhe).size(), 3u);
  EXPECT_TRUE(Linhas(r, TTipoBanda::btFilho, TTipoBanda::btTitulo).empty());
  const auto itens = r.Linhas(TTipoBanda::btSubDetalhe);
  // Five lines: one of entry 201, then 202/1, 202/4, 203/1 and 203/2. The cancelled 202/4 is
  // listed although the totals leave it out.
  ASSERT_EQ(itens.size(), 5u);
  for (const QStringList& l : itens) EXPECT_EQ(l.value(1), QStringLiteral("10")) << l.join(u'|').toStdString();
  EXPECT_EQ(itens[0], QStringList({"1", "10", "CIMENTO", "SC", "2,000", "50,000", "100,000"}));
  // Entry 201's item; exits 202/1, 203/1, 203/2 (202/4 was cancelled).
  EXPECT_EQ(Totais(r, 'E'), QStringLiteral("100,00|100,00|18,00|0,00|0,00|100,00"));
  // Only the chosen product's items count here, so the exits' gross falls from 330,00 to 130,00;
  // again 130,00 + 1,00 - 2,00 = 129,00.
  EXPECT_EQ(Totais(r, 'S'), QStringLiteral("130,00|130,00|23,40|1,00|2,00|129,00"));
  // The cancelled item prints struck out, the others not.
  int riscados = 0, normais = 0;
  // Counts the page pieces whose whole text is the product name, one for each item line, so the
  // two counts must add up to the five items above.
  for (const TPaginaRelatorio& p : r.Paginas())
    for (const TItemPagina& it : p.Itens)
      if (it.Valor == u"CIMENTO") (it.Fonte.strikeOut() ? riscados : normais)++;
  EXPECT_EQ(riscados, 1);
  EXPECT_EQ(normais, 4);
  // Unticking and ticking "Analítico" gives every product back.
  f.cbDetalhamento->setChecked(false);
  EXPECT_FALSE(f.btnProdutos->isEnabled());
  f.cbDetalhamento->setChecked(true);
  EXPECT_EQ(f.edtProdutos->text(), QStringLiteral("[0] Todos"));
  EXPECT_TRUE(f.btnProdutos->isEnabled());
}

TEST_F(FiscaisTela, APaymentTypeKeepsItsDocumentsWithAllTheirInstalments) {
  TrptMovimentacaoAnalitico f(connection());
  Marco(f);
  f.cbFormaPgto->setChecked(true);
  EXPECT_TRUE(f.cbTipoPg->isEnabled());
  // Searched by the code's prefix, so the description after it may change; only its place, first
  // after the entry for no choice, is fixed.
  ASSERT_EQ(f.cbTipoPg->findText(QStringLiteral("[BO]"), Qt::MatchStartsWith), 1);
  f.cbTipoPg->setCurrentIndex(1);
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << Mensagens(dialogos).toStdString();
  EXPECT_EQ(Notas(f.QuickRep), QStringList({"1001", "2001"}));
  QStringList contas;
  for (const QStringList& l : f.QuickRep.Linhas(TTipoBanda::btSubDetalhe)) contas << l.value(0) + u' ' + l.value(1);
  // 1001 has a single instalment and 2001 has three. The type selects documents and not
  // instalments, which is why "Dinheiro" is still printed although "[BO]" was asked for.
  EXPECT_EQ(contas, QStringList({"000004 01/01", "000001 01/03", "000002 02/03", "000005 03/03"}));
  EXPECT_TRUE(previews.Texto().contains(QStringLiteral("Dinheiro")));
  f.cbFormaPgto->setChecked(false);
  // Unticking also returns the list to its first entry, so a disabled list cannot go on filtering
  // with a choice the user can no longer change.
  EXPECT_EQ(f.cbTipoPg->currentIndex(), 0);
  EXPECT_FALSE(f.cbTipoPg->isEnabled());
}

TEST_F(FiscaisTela, ABlankSpeciesIsListedAndFilteredByItsType) {
  TrptMovimentacaoAnalitico f(connection());
  QStringList especies;
  for (int i = 0; i < f.cbEspecie->count(); ++i) especies << f.cbEspecie->itemText(i);
  // Each code ends in a space because no description follows it. The search below must include
  // that space; without it indexOf would give -1 and clear the selection.
  EXPECT_EQ(especies, QStringList({"- Todas", "[AJU] ", "[CF] ", "[NFCe] ", "[NFe] ", "[VB] "}));
  Marco(f);
  f.cbEspecie->setCurrentIndex(especies.indexOf(QStringLiteral("[NFe] ")));
  // Index 1 stands for entries, as the title checked below shows, and index 2 for exits.
  f.cbOperacao->setCurrentIndex(1);
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << Mensagens(dialogos).toStdString();
  EXPECT_EQ(Notas(f.QuickRep), QStringList({"1001"}));
  EXPECT_EQ(f.QuickRep.Elemento(QStringLiteral("QRLabelNota"))->Texto, QStringLiteral("Notas Fiscais de Entrada"));
  // One second before the last document's moment leaves it out.
  f.cbEspecie->setCurrentIndex(0);
  f.cbOperacao->setCurrentIndex(2);
  f.Periodo.tpFim->setTime(QTime(23, 59, 58));
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 2u);
  // 3001 is dated 31/03/2025 23:59:59, so an end time of 23:59:58 excludes it and leaves 2001 as
  // the only exit.
  EXPECT_EQ(Notas(f.QuickRep), QStringList({"2001"}));
  f.Periodo.dpInicio->setDate(QDate(2025, 4, 2));
  f.Periodo.dpFim->setDate(QDate(2025, 4, 30));
  f.BtnPrint->click();
  // The count stays at 2: an empty period opens no preview and gives one warning.
  EXPECT_EQ(previews.vistos.size(), 2u);
  EXPECT_EQ(dialogos.texts(), QStringList{"Não existe dados para exibir."});
}

TEST_F(FiscaisTela, TheSummaryStartsANewPageAndTheCompanyHeaderNeedsACnpj) {
  TrptMovimentacaoAnalitico f(connection());
  Marco(f);
  f.cbResumo->setChecked(true);
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << Mensagens(dialogos).toStdString();
  TRelatorio& r = f.QuickRep;
  // Both start at 0, which is no valid page, so a line that was never printed fails the checks
  // below. If several lines match, the page of the last one is kept.
  int paginaTotais = 0, paginaResumo = 0;
  for (const TLinhaImpressa& l : r.LinhasImpressas())
    if (l.TipoRaiz == TTipoBanda::btSumario && l.Tipo == TTipoBanda::btFilho)
      (l.Textos.value(0) == u"Resumo" ? paginaResumo : paginaTotais) = l.Pagina;
  EXPECT_EQ(paginaTotais, 1);
  EXPECT_EQ(paginaResumo, 2);
  const QStringList memo = r.Elemento(QStringLiteral("mResumo"))->Linhas;
  TElemento esperado;
  // The expected text comes from the same functions with the form's current filter, so no control
  // may change between the print and this call. It proves that the form passes its filter on; the
  // fixed sizes below check the shape itself.
  esperado.DefinirLinhasEmColunas(RelatoriosFiscais::LinhasResumo(RelatoriosFiscais::ResumoProdutos(connection(), f.Filtro())));
  EXPECT_EQ(memo, esperado.Linhas);
  // Stops the test if the memo is shorter, before its fifth line is read.
  ASSERT_EQ(memo.size(), 7);
  EXPECT_EQ(memo[4].size(), 100);
  // The long name is whole on the page, in its own piece, the quantities in theirs.
  EXPECT_TRUE(r.TextosPagina(2).contains(QStringLiteral("123456789-") + QLatin1String(fiscaisteste::kNomeLongo)));
  EXPECT_TRUE(r.TextosPagina(2).contains(QStringLiteral("1.234,500")));
  const QString pdf = previews.Texto();
  EXPECT_TRUE(pdf.contains(QStringLiteral("1.234,500"))) << pdf.toStdString();
  EXPECT_FALSE(r.Linhas(TTipoBanda::btCabecalhoPagina).empty());
  EXPECT_TRUE(pdf.contains(QStringLiteral("LOJA DE MATERIAIS")));
  // A company without a CNPJ: no company header.
  Empresa.CNPJ.clear();
  TrptMovimentacaoAnalitico g(connection());
  Marco(g);
  g.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 2u);
  EXPECT_TRUE(g.QuickRep.Linhas(TTipoBanda::btCabecalhoPagina).empty());
}

TEST_F(FiscaisTela, TotalPerCfopWithItsDocuments) {
  TrptTotalPorCFOP f(connection());
  EXPECT_EQ(f.cbCFOP->itemText(0), QStringLiteral("- Todos"));
  Marco(f);
  f.cbDetalhamento->setChecked(true);
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << Mensagens(dialogos).toStdString();
  TRelatorio& r = f.QuickRep;
  EXPECT_EQ(r.Elemento(QStringLiteral("QRLabelFiltro"))->Texto,
            QStringLiteral("Periodo de:01/03/2025 a 31/03/2025 CFOP: - Todos"));
  const auto cfops = r.Linhas(TTipoBanda::btDetalhe);
  ASSERT_EQ(cfops.size(), 3u);  // 5929 and 6102 have nothing in March
  EXPECT_EQ(cfops[1], QStringList({"CFOP", "5102 - VENDA DE MERCADORIA", "Total", "191,00"}));
  // The sum of the two documents of this CFOP: 1.334,50 + 100,00.
  EXPECT_EQ(cfops[0].value(3), QStringLiteral("1.434,50"));
  QStringList docs;
  // The number and the value of each document. One without a number leaves only the space and the
  // value, " 10,00", and 2001 comes twice because its items fall under two CFOPs, 86,00 in one and
  // 150,00 in the other.
  for (const QStringList& l : r.Linhas(TTipoBanda::btSubDetalhe)) docs << l.value(3) + u' ' + l.value(5);
  // 1102: 201, 207; 5102: 202, 205 (no number), 203 = 86 + 10 + 95 = 191; 5405: 202.
  EXPECT_EQ(docs, QStringList({"1001 1.334,50", "7001 100,00", "2001 86,00", " 10,00", "3001 95,00", "2001 150,00"}));
  f.cbDetalhamento->setChecked(false);
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 2u);
  EXPECT_TRUE(r.Linhas(TTipoBanda::btSubDetalhe).empty());
}

TEST_F(FiscaisTela, TotalPerCstListsDetailsAndStripes) {
  {
    // The list of codes is filled when the form is built, from the company's CRT: 1 gives the
    // Simples Nacional codes, 3 the ordinary ones. So the value is set before each form is created
    // and put back before the next.
    Empresa.CRT = 1;
    TrptTotalPorCST simples(connection());
    EXPECT_EQ(simples.cbCST->itemText(1),
              QStringLiteral("[101] Tributada pelo Simples Nacional com permissão de crédito"));
    Empresa.CRT = 3;
  }
  TrptTotalPorCST f(connection());
  EXPECT_EQ(f.cbCST->itemText(0), QStringLiteral("Todos"));
  EXPECT_EQ(f.cbCST->itemText(1), QStringLiteral("[000] Tributada integralmente"));
  Marco(f);
  f.cbDetalheItens->setChecked(true);
  // Items are printed under their documents, so ticking the items ticks the documents too. The
  // reverse does not hold: further down, unticking the documents leaves the items ticked but
  // prints none.
  EXPECT_TRUE(f.cbDetalheNotas->isChecked());
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << Mensagens(dialogos).toStdString();
  TRelatorio& r = f.QuickRep;
  EXPECT_EQ(r.Elemento(QStringLiteral("QRLabelFiltro"))->Texto,
            QStringLiteral("Operação:  Periodo de:01/03/2025 a 31/03/2025 CST: Todos"));
  const auto csts = r.Linhas(TTipoBanda::btDetalhe);
  ASSERT_EQ(csts.size(), 2u);
  // The four documents of this code add up: 1.334,50 + 86,00 + 10,00 + 95,00 = 1.525,50.
  EXPECT_EQ(csts[0], QStringList({"CST", "000", "Tributada integralmente", "Valor", "1.525,50"}));
  const auto linhas = r.Linhas(TTipoBanda::btSubDetalhe);
  // 000: 201, 202, 205, 203 with their items; 060: 207, 202 with theirs.
  const QStringList cimento203({"10 - CIMENTO", "25232910", "1,00", "35,000", "95,00"});
  EXPECT_NE(std::find(linhas.begin(), linhas.end(), cimento203), linhas.end());
  // Stripes run on across groups (and across the counting pass and the
  // printed one): every striped line alternates, grey every other one.
  const auto cinzas = [&r] {
    // Each grey line has one background piece on the page, so counting those counts the stripes.
    // The report is captured by reference, so a later call counts the latest run.
    int c = 0;
    for (const TPaginaRelatorio& p : r.Paginas())
      for (const TItemPagina& it : p.Itens)
        if (it.Tipo == TItemPagina::Fundo) ++c;
    return c;
  };
  // n lines printed last, the flag after them: the grey ones.
  const auto esperado = [](int n, bool depois) { return (n + ((n % 2 == 1) != depois ? 1 : 0)) / 2; };
  const int n = int(linhas.size());
  EXPECT_EQ(n, 17);
  EXPECT_EQ(cinzas(), esperado(n, f.gZebrado));
  // And across runs; then "Detalhe Notas" unticked prints no item.
  f.cbDetalheNotas->setChecked(false);
  EXPECT_TRUE(f.cbDetalheItens->isChecked());
  const bool antes = f.gZebrado;
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 2u);
  EXPECT_TRUE(r.Linhas(TTipoBanda::btSubDetalhe).empty());
  // Only striped lines turn the flag, so a run that prints none leaves it as it was.
  EXPECT_EQ(f.gZebrado, antes);
  f.cbDetalheNotas->setChecked(true);
  f.cbOperacao->setCurrentIndex(1);
  f.cbCST->setCurrentIndex(f.cbCST->findText(QStringLiteral("[000]"), Qt::MatchStartsWith));
  // Read just before printing, because the flag lives on in the form from run to run and decides
  // which line of the next run is grey first.
  const bool antesTerceira = f.gZebrado;
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 3u);
  EXPECT_EQ(r.Linhas(TTipoBanda::btDetalhe).size(), 1u);
  EXPECT_EQ(r.Linhas(TTipoBanda::btDetalhe)[0].value(4), QStringLiteral("1.334,50"));
  // Three striped lines: the entry 201 and its two products.
  EXPECT_EQ(r.Linhas(TTipoBanda::btSubDetalhe).size(), 3u);
  // The run went on from the flag the last one left.
  EXPECT_EQ(f.gZebrado, antesTerceira);
  // The same rule as in esperado for n = 3: one grey line if the flag ends true, two if it ends
  // false.
  EXPECT_EQ(cinzas(), antesTerceira ? 1 : 2);
}

TEST_F(FiscaisTela, PisCofinsAsksForACodeAndTotalsTheAskedOne) {
  TrptTributacaoPisCofins f(connection());
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório de tributação PIS/COFINS"));
  EXPECT_EQ(f.cbMovimentacao->currentText(), QStringLiteral("[S] Saída"));
  EXPECT_EQ(f.cbCST->currentIndex(), -1);
  EXPECT_NE(f.cbCST->findText(QStringLiteral("[99] Outras Operações")), -1);
  // A code is chosen first so that the -1 after the change of movement proves that the change
  // drops the choice; the list itself is filled again.
  f.cbCST->setCurrentIndex(0);
  f.cbMovimentacao->setCurrentIndex(0);
  EXPECT_EQ(f.cbCST->currentIndex(), -1);
  EXPECT_NE(f.cbCST->findText(QStringLiteral("[99] Outras Operações")), -1);
  f.BtnPrint->click();
  // With no code chosen the form asks for one and does not print.
  EXPECT_EQ(dialogos.texts(), QStringList{"Selecione um CST."});
  EXPECT_TRUE(previews.vistos.empty());
  f.cbMovimentacao->setCurrentIndex(1);
  Marco(f);
  // Chosen after the movement, because changing the movement clears this list's selection.
  f.cbCST->setCurrentIndex(0);  // [01]
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << Mensagens(dialogos).toStdString();
  const auto& d = previews.vistos[0].detalhes;
  ASSERT_EQ(d.size(), 3u);
  // CIMENTO's PIS 99 item of 203 stays out.
  EXPECT_EQ(d[0], QStringList({"10 - CIMENTO", "25232910", "4,000", "115,00"}));
  // The total covers the three printed lines: CIMENTO's 115,00 and 165,00 from the other two.
  EXPECT_EQ(f.QuickRep.Linhas(TTipoBanda::btSumario).at(0), QStringList({"Total Geral", "280,00"}));
  EXPECT_EQ(f.QuickRep.Elemento(QStringLiteral("QRLTitulo"))->Texto,
            QStringLiteral("Relatório de Tributação PIS\\COFINS-[S] Saída"));
  EXPECT_TRUE(f.QuickRep.Elemento(QStringLiteral("QRLabelFiltro"))->Texto.startsWith(
      QStringLiteral("Periodo de:01/03/2025 a 31/03/2025 CST: [01] Operação Tributável")));
}

TEST_F(FiscaisTela, ProductsByTaxationFiltersListsAndPrices) {
  TrptProdutosTributacao f(connection());
  // Gives the two-digit codes of a list: the first entry, which is no code, is skipped, and mid(1,
  // 2) takes the digits after the bracket, "01" from "[01] Operação".
  const auto codigos = [](const QComboBox* c) {
    QStringList r;
    for (int i = 1; i < c->count(); ++i) r << c->itemText(i).mid(1, 2);
    return r;
  };
  // The two lists differ: code 03 is offered for COFINS but not for PIS, while 05 is in neither.
  EXPECT_FALSE(codigos(f.cbPIS).contains(QStringLiteral("03")));
  EXPECT_TRUE(codigos(f.cbCOFINS).contains(QStringLiteral("03")));
  EXPECT_FALSE(codigos(f.cbPIS).contains(QStringLiteral("05")));
  EXPECT_FALSE(codigos(f.cbCOFINS).contains(QStringLiteral("05")));
  EXPECT_EQ(f.cbStatus->currentText(), QStringLiteral("[A] Ativo"));
  EXPECT_EQ(f.cbTabelaPrecos->itemText(0), QStringLiteral("- Padrão"));
  f.cbTabelaPrecos->setCurrentIndex(1);  // [1] ATACADO
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << Mensagens(dialogos).toStdString();
  const auto& d = previews.vistos[0].detalhes;
  ASSERT_EQ(d.size(), 3u);  // PISO is inactive
  // Labels and values alternate in the line, so the sale price is the text at index 11. Here it is
  // the price from the chosen table.
  EXPECT_EQ(d[0], QStringList({"Produto:", "00000010 - CIMENTO", "Un:", "SC", "NCM:", "25232910", "Grupo:",
                               "001 - BASICO", "Val. Compra:", "20,000", "Val. Venda:", "30,000"}));
  EXPECT_EQ(d[1].value(11), QStringLiteral("50,000"));  // no price in the table: its own
  EXPECT_EQ(f.QuickRep.Linhas(TTipoBanda::btSumario).at(0), QStringList({"Quantidade de Produtos:", "3"}));
  // A chosen product: everything else locked and ignored until "Limpar".
  f.cbCOFINS->setCurrentIndex(1);
  f.EscolherProduto(QStringLiteral("12"), QStringLiteral("PISO"));
  EXPECT_FALSE(f.cbStatus->isEnabled());
  EXPECT_FALSE(f.bitNCM->isEnabled());
  EXPECT_EQ(f.cbCOFINS->currentIndex(), 0);
  // Code can change a list even while it is disabled for the user, so these two lines set filters
  // that the run must ignore.
  f.cbCOFINS->setCurrentIndex(1);
  f.cbStatus->setCurrentIndex(1);
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 2u);
  ASSERT_EQ(previews.vistos[1].detalhes.size(), 1u);
  // PISO is inactive and was left out of the first run, so its line here shows that a chosen
  // product overrides the status filter.
  EXPECT_EQ(previews.vistos[1].detalhes[0].value(1), QStringLiteral("00000012 - PISO"));
  f.Button1->click();
  EXPECT_TRUE(f.cbStatus->isEnabled());
  EXPECT_EQ(f.edtProduto->text(), QStringLiteral("Todos"));
  // The filter line cuts NCM and ICMS to 20 characters, PIS and COFINS to 15.
  f.edNCM->setText(QStringLiteral("[25232910] CIMENTOS PORTLAND"));
  f.cbICMS->setCurrentIndex(1);
  f.cbPIS->setCurrentIndex(1);
  f.cbCOFINS->setCurrentIndex(1);
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 3u) << Mensagens(dialogos).toStdString();
  EXPECT_EQ(f.QuickRep.Elemento(QStringLiteral("QRLabelFiltro"))->Texto,
            QStringLiteral("Produto: Todos, Grupo: - Todos, NCM: [25232910] CIMENTOS , Status: [A] Ativo, "
                           "CST ICMS: [000] Tributada inte, CST PIS: [01] Operação T, CST COFINS: [01] Operação T"));
  // The filters apply together, and one product meets them all.
  EXPECT_EQ(previews.vistos[2].detalhes.size(), 1u);
}

}  // namespace
