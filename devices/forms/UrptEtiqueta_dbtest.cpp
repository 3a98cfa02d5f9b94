// "Impressão de etiquetas" over the shared product list of the program's
// schema: the filter by group and last print date, adding products with
// and without barcode, the empty list, and the A4 path into "Etiqueta A4"
// whose PDF shows the prices and barcodes that decode to their digits.
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UQuery.h"
#include "devices/forms/UrptEtiqueta.h"
#include "devices/forms/UrptEtiquetaA4.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/UMDI.h"
#include "testsupport/DialogHook.h"
#include "testsupport/LeitoresExportacao.h"
#include "voza/base/VOZaUtilTexto.h"
#include "testsupport/ProdutosTeste.h"

#include <gtest/gtest.h>

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableWidget>

namespace {

// Only standard output comes back; the exit code and the error stream are not looked at. A tool
// that is not installed or runs past 60 seconds gives "<sem resposta>", so the comparison in the
// test fails with that text.
QString Executar(const QString& programa, const QStringList& argumentos) {
  QProcess p;
  p.start(programa, argumentos);
  if (!p.waitForFinished(60000)) return QStringLiteral("<sem resposta>");
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Each test gets fresh products, the shared product query and an MDI area in which the A4 window
// can open by name. The label screen under test is built inside each test on that query, so moving
// the query's cursor from the test also moves the product the screen works on.
class TelaEtiquetas : public produtosteste::BancoProdutos {
 protected:
  void SetUp() override {
    BancoProdutos::SetUp();
    // The screens remember their last choices in these groups. Without the delete, a style or date
    // saved earlier would decide what a test starts with.
    Exec("DELETE FROM configuracoes WHERE grupo IN ('ETIQUETA', 'RPTETIQUETA', 'RPTETIQUETAA4')");
    Exec("INSERT INTO grupo_produtos (idgrupoProduto, idCategoria, descricao, tipo, SubTipo, comissaoVenda, "
         "tpRestaurante, tpFracionado) VALUES (12, 1, 'Bebidas', 'P', '00', 0, 'N', 'N')");
    // A null barcode becomes SQL NULL, not an empty text. The values go into the statement as they
    // are, so a name with an apostrophe would break it. The last arg call fills %3 to %7 in one
    // pass, in the order name, price, status, barcode, date.
    const auto produto = [this](int id, int grupo, const char* nome, const char* status, const char* barras,
                                const char* preco, const char* data) {
      Exec(QStringLiteral("INSERT INTO produtos (idProduto, idgrupoProduto, nome, valVenda, tpManufatura, status, "
                          "codBarras, dtAtualizacao) VALUES (%1, %2, '%3', %4, 'T', '%5', %6, '%7')")
               .arg(id)
               .arg(grupo)
               .arg(QString::fromLatin1(nome), QString::fromLatin1(preco), QString::fromLatin1(status),
                    barras ? QStringLiteral("'%1'").arg(QString::fromLatin1(barras)) : QStringLiteral("NULL"),
                    QString::fromLatin1(data)));
    };
    // Each row stands for one case around the date 10/12/2026 used below: 1 is in another group, 2
    // and 3 are dated after it, 5 on the day itself and 6 the day before. Product 3 has no barcode
    // and 4 is the only one with status I.
    produto(1, 1, "ARROZ 5KG", "A", "7891234567895", "1234.5", "2026-12-01");
    produto(2, 12, "REFRIGERANTE", "A", "7894900011517", "7.99", "2026-12-11");
    produto(3, 12, "SUCO", "A", nullptr, "5", "2026-12-15");
    produto(4, 12, "CERVEJA", "I", "7891149101900", "4", "2026-12-12");
    produto(5, 12, "AGUA", "A", "7896000000002", "2", "2026-12-10");
    produto(6, 12, "VINHO", "A", "7896000000019", "40", "2026-12-09");
    consultas = std::make_unique<TConsultasDM1>(connection());
    area = std::make_unique<QMdiArea>();
    mdi = std::make_unique<TMDI>();
    mdi->SetFormPai(area.get());
    MDIGlobal = mdi.get();
    // The factory is looked up by this name, which is also the one the tests pass to FindForm. It
    // returns a bare pointer to a window built on the test's connection.
    mdi->Registrar(QStringLiteral("TrptEtiquetaA4"),
                   [this] { return static_cast<QWidget*>(new TrptEtiquetaA4(connection())); });
    area->show();
  }
  void TearDown() override {
    // The windows go first, and their pending events run while the MDI object, the query and the
    // connection still exist. The global pointer is cleared before the object it points to is
    // destroyed, and the database is closed last.
    area->closeAllSubWindows();
    QApplication::processEvents();
    MDIGlobal = nullptr;
    area.reset();
    mdi.reset();
    consultas.reset();
    BancoProdutos::TearDown();
  }
  // Returns the ids in the query's own order and leaves the cursor past the last record. A test
  // that needs a current product has to call Locate afterwards.
  QList<qint64> Listados() {
    QList<qint64> r;
    TQuery& q = *consultas->zqProdutos;
    for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName(QStringLiteral("idProduto")).AsLargeInt();
    return r;
  }

  std::unique_ptr<TConsultasDM1> consultas;
  std::unique_ptr<QMdiArea> area;
  std::unique_ptr<TMDI> mdi;
  // Collects the message boxes and gives them the answers queued with Answer. Texts pile up until
  // clear(), which is why the tests clear it between two checks.
  testsupport::DialogHook hook;
};

TEST_F(TelaEtiquetas, ListaOsProdutosEFiltraPorGrupoEUltimaImpressao) {
  TrptEtiqueta f(consultas->zqProdutos, connection());
  EXPECT_EQ(QStringLiteral("- Todos"), f.cbGrupo->itemText(0));
  EXPECT_EQ((QList<qint64>{1, 2, 3, 4, 5, 6}), Listados());

  // The last print date is stored as day/month/year text. It has to be there before the box is
  // clicked, since the filter compares against it.
  Config(QStringLiteral("Etiqueta"), QStringLiteral("UltimaAtualizacao"), QStringLiteral("10/12/2026"));
  f.cbGrupo->setCurrentIndex(f.cbGrupo->findText(QStringLiteral("[12] Bebidas")));
  EXPECT_EQ((QList<qint64>{2, 3, 5, 6}), Listados());
  f.cbSomenteAlterados->click();
  // The comparison is strict: 2 (11/12) and 3 (15/12) pass, while 5, dated 10/12 like the setting,
  // and 6 (09/12) drop out.
  EXPECT_EQ((QList<qint64>{2, 3}), Listados());
  f.cbSomenteAlterados->click();
  EXPECT_EQ((QList<qint64>{2, 3, 5, 6}), Listados());
  f.cbGrupo->setCurrentIndex(0);
  EXPECT_EQ((QList<qint64>{1, 2, 3, 5, 6}), Listados());
  EXPECT_TRUE(hook.texts().isEmpty()) << hook.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(TelaEtiquetas, ProdutoSemCodigoDeBarrasNaoEntraNaLista) {
  TrptEtiqueta f(consultas->zqProdutos, connection());
  f.btnImprimirClick();
  EXPECT_EQ(QStringList{QStringLiteral("Nenhum produto foi adicionado a lista de impressão.")}, hook.texts());
  hook.clear();

  // Adding all stops at the first product without a barcode. Products 1 and 2 stay in the list, 3
  // raises the message, and 4, 5 and 6 are not reached although they have barcodes.
  f.btnAdicionarTodosClick();
  ASSERT_EQ(2, f.fdmtProdutos().size());
  EXPECT_EQ(1, f.fdmtProdutos()[0].idProduto);
  EXPECT_EQ(2, f.fdmtProdutos()[1].idProduto);
  EXPECT_EQ(QStringList{QStringLiteral("O produto 3 não possui código de barras")}, hook.texts());
  hook.clear();

  ASSERT_TRUE(consultas->zqProdutos->Locate(QStringLiteral("idProduto"), 3));
  f.dbgProdutosDblClick();
  EXPECT_EQ(QStringList{QStringLiteral("O produto selecionado não possui código de barras")}, hook.texts());
  EXPECT_EQ(2, f.fdmtProdutos().size());
  // Product 1 is already in the list; adding it again makes a third row instead of being refused
  // or raising a quantity.
  ASSERT_TRUE(consultas->zqProdutos->Locate(QStringLiteral("idProduto"), 1));
  f.dbgProdutosDblClick();
  ASSERT_EQ(3, f.fdmtProdutos().size());
  EXPECT_EQ(QStringLiteral("ARROZ 5KG"), f.DBGridEx1->item(2, 1)->text());
  // Currency keeps four decimals in an integer, so 1234.5 is 12345000 raw.
  EXPECT_EQ(Currency::FromRaw(12345000), f.fdmtProdutos()[2].valVenda);

  // Delete asks; No keeps the row, Yes removes it.
  f.DBGridEx1->setCurrentCell(0, 2);
  hook.Answer(IDNO);
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(f.DBGridEx1, &del);
  EXPECT_EQ(3, f.fdmtProdutos().size());
  hook.Answer(IDYES);
  QApplication::sendEvent(f.DBGridEx1, &del);
  EXPECT_EQ(2, f.fdmtProdutos().size());
  EXPECT_EQ(2, f.DBGridEx1->rowCount());
}

// Follows the labels from the screen through the A4 window into the files, and reads them back
// with outside tools: pdftotext, pdftoppm and zbarimg must be installed.
TEST_F(TelaEtiquetas, A4RecebeUmaLinhaPorCopiaEOPdfMostraPrecosEBarras) {
  TrptEtiqueta f(consultas->zqProdutos, connection());
  for (qint64 id : {1, 2, 5}) {
    ASSERT_TRUE(consultas->zqProdutos->Locate(QStringLiteral("idProduto"), id));
    f.dbgProdutosDblClick();
  }
  // The quantity is the number of copies: 2 of product 1, none of product 2 and 1 of product 5
  // give the records 1, 1, 5.
  f.SetQtde(0, 2);
  f.SetQtde(1, 0);
  f.SetQtde(2, 1);
  f.rbA4->setChecked(true);
  f.btnImprimirClick();
  EXPECT_TRUE(hook.texts().isEmpty()) << hook.texts().join(QLatin1Char('|')).toStdString();
  auto* a4 = dynamic_cast<TrptEtiquetaA4*>(MDIGlobal->FindForm(QStringLiteral("TrptEtiquetaA4")));
  ASSERT_NE(nullptr, a4);
  ASSERT_EQ(3, a4->fdmtProdutos().size());
  EXPECT_EQ(1, a4->fdmtProdutos()[0].idProduto);
  EXPECT_EQ(1, a4->fdmtProdutos()[1].idProduto);
  EXPECT_EQ(5, a4->fdmtProdutos()[2].idProduto);
  // Printing stores today as the last print date, the value the changed-products filter reads next
  // time, and the chosen printer type.
  EXPECT_EQ(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
            Valor(QStringLiteral("SELECT valor FROM configuracoes WHERE grupo = 'ETIQUETA' AND chave = 'ULTIMAATUALIZACAO'")));
  EXPECT_EQ(QStringLiteral("1"),
            Valor(QStringLiteral("SELECT valor FROM configuracoes WHERE grupo = 'RPTETIQUETA' AND chave = 'RGTIPO'")));

  QTemporaryDir dir;
  const QString gondola = dir.filePath(QStringLiteral("gondola.pdf"));
  const QString etiqueta = dir.filePath(QStringLiteral("etiqueta.pdf"));
  const auto previewAnterior = TrptEtiquetaA4::ExecutarPreview();
  int previas = 0;
  TrptEtiquetaA4::ExecutarPreview() = [&](TrptEtiquetaA4& form) {
    ++previas;
    form.Relatorio().Exportar(fePDF, form.Relatorio().Estilo == eaGondola ? gondola : etiqueta);
    // The shelf label run writes just its PDF; the other four formats come from the product label
    // run.
    if (form.Relatorio().Estilo == eaGondola) return;
    form.Relatorio().Exportar(feCSV, dir.filePath(QStringLiteral("e.csv")));
    form.Relatorio().Exportar(feExcel, dir.filePath(QStringLiteral("e.xlsx")));
    form.Relatorio().Exportar(feRTF, dir.filePath(QStringLiteral("e.rtf")));
    form.Relatorio().Exportar(feWMF, dir.filePath(QStringLiteral("e.wmf")));
  };
  a4->rbGondola->setChecked(true);
  a4->BtnPrintClick();
  // The window closed after the preview; the labels go once more through a new one.
  QApplication::processEvents();
  ASSERT_TRUE(QFileInfo::exists(gondola));
  // The label screen still holds its list and quantities, so the same three labels are sent again.
  // The new window opens with "Gondola" checked because the first print saved that style.
  f.btnImprimirClick();
  a4 = dynamic_cast<TrptEtiquetaA4*>(MDIGlobal->FindForm(QStringLiteral("TrptEtiquetaA4")));
  ASSERT_NE(nullptr, a4);
  EXPECT_TRUE(a4->rbGondola->isChecked());
  a4->rbEtiqueta->setChecked(true);
  a4->BtnPrintClick();
  TrptEtiquetaA4::ExecutarPreview() = previewAnterior;
  EXPECT_EQ(2, previas);
  EXPECT_EQ(QStringLiteral("1"), Valor(QStringLiteral(
                                     "SELECT valor FROM configuracoes WHERE grupo = 'RPTETIQUETAA4' AND chave = 'RGTIPOIMPRESSAO'")));

  const QString textoGondola = Executar(QStringLiteral("pdftotext"), {gondola, QStringLiteral("-")});
  // The shelf label prints the bare number, 1234,5, and the product label the full currency form,
  // R$ 1.234,50. The name is counted twice for the two copies.
  EXPECT_TRUE(textoGondola.contains(QStringLiteral("1234,5"))) << textoGondola.toStdString();
  EXPECT_FALSE(textoGondola.contains(QStringLiteral("R$"))) << textoGondola.toStdString();
  EXPECT_EQ(2, textoGondola.count(QStringLiteral("ARROZ 5KG")));
  const QString textoEtiqueta = Executar(QStringLiteral("pdftotext"), {etiqueta, QStringLiteral("-")});
  EXPECT_TRUE(textoEtiqueta.contains(QStringLiteral("R$ 1.234,50"))) << textoEtiqueta.toStdString();
  EXPECT_TRUE(textoEtiqueta.contains(QStringLiteral("R$ 2,00"))) << textoEtiqueta.toStdString();

  Executar(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), etiqueta,
                                        dir.filePath(QStringLiteral("pagina"))});
  // pdftoppm adds the page number to the name it is given, so the picture is found by pattern.
  // Three labels must fit on one page.
  const QStringList paginas = QDir(dir.path()).entryList({QStringLiteral("pagina*.png")});
  ASSERT_EQ(1, paginas.size());
  QStringList codigos = Executar(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), dir.filePath(paginas[0])})
                            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // zbar reports a symbol once however often it stands on the page.
  codigos.sort();
  codigos.removeDuplicates();
  // Product 2, with quantity 0, must not show up here.
  EXPECT_EQ((QStringList{QStringLiteral("EAN-13:7891234567895"), QStringLiteral("EAN-13:7896000000002")}), codigos);

  // The other files of the preview's save: the workbook holds the CSV's
  // cells, the RTF every one of them, the metafile the texts of the sheet.
  const auto ler = [&](const char* nome) {
    QFile arq(dir.filePath(QString::fromLatin1(nome)));
    return arq.open(QIODevice::ReadOnly) ? arq.readAll() : QByteArray();
  };
  const std::vector<QStringList> csv = testsupport::LerCSV(AnsiParaTexto(ler("e.csv")));
  // One header line and three labels.
  ASSERT_EQ(4u, csv.size());
  // The workbook holds the same texts and each price as a number.
  std::vector<QStringList> semPrecos = csv;
  // Column 1 is the price, formatted text in the CSV but a plain number in the workbook. It is
  // blanked on both sides from row 1 on, so the header and the other columns can be compared as
  // they are.
  for (size_t l = 1; l < semPrecos.size(); ++l) semPrecos[l][1].clear();
  std::vector<QStringList> planilha = testsupport::LerPlanilhaXLSX(dir.filePath(QStringLiteral("e.xlsx")));
  ASSERT_EQ(4u, planilha.size());
  for (size_t l = 1; l < planilha.size(); ++l) planilha[l][1].clear();
  EXPECT_EQ(semPrecos, planilha);
  QString erro;
  const auto tipadas = testsupport::LerCelulasXLSX(dir.filePath(QStringLiteral("e.xlsx")), &erro);
  ASSERT_EQ(QString(), erro);
  ASSERT_EQ(4u, tipadas.size());
  for (size_t l = 1; l < 4; ++l) {
    // Type n marks a numeric cell; the currency sign comes from the cell's format and not from its
    // value.
    EXPECT_EQ(QStringLiteral("n"), tipadas[l][1].Tipo) << l;
    EXPECT_EQ(QStringLiteral("\"R$ \"#,##0.00"), tipadas[l][1].Formato) << l;
  }
  // Flattens the CSV row by row without its empty cells, the order in which the RTF's texts must
  // come.
  QStringList celulas;
  for (const QStringList& l : csv)
    for (const QString& c : l)
      if (!c.isEmpty()) celulas << c;
  EXPECT_EQ(celulas, testsupport::TextosRTF(ler("e.rtf")));
  const testsupport::TMetafileLido wmf = testsupport::LerWMF(ler("e.wmf"));
  EXPECT_EQ(QString(), wmf.Erro);
  EXPECT_TRUE(wmf.Textos.contains(QStringLiteral("R$ 1.234,50"))) << wmf.Textos.join(u'|').toStdString();
  EXPECT_EQ(2, wmf.Textos.count(QStringLiteral("ARROZ 5KG"))) << wmf.Textos.join(u'|').toStdString();
}

// With no records, the print button shows one warning. The window is built directly here, without
// the MDI.
TEST_F(TelaEtiquetas, A4SemRegistrosAvisa) {
  TrptEtiquetaA4 a4(connection());
  a4.BtnPrintClick();
  ASSERT_EQ(1, hook.shown().size());
  EXPECT_EQ(QStringLiteral("Não existe dados para exibir."), hook.shown()[0].texto);
  EXPECT_EQ(QStringLiteral("Aviso"), hook.shown()[0].titulo);
  EXPECT_EQ(MB::OK | MB::ICONWARNING, hook.shown()[0].flags);
}

}  // namespace
