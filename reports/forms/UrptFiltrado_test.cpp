/*
 * Exercises the filtered-report base form through a small subclass whose SQL each test supplies,
 * and the functions that print and save a report. A click on the button or Enter in a filter leads
 * to BtnPrintClick, which hands ImprimirRelatorio a query callback; the outcome then shows in the
 * preview hook, in the dialog hook or as an exception. The last two tests use no form: they fill a
 * TRelatorio by hand, call Preparar to lay it out and only then print or save it.
 */
#include "reports/forms/base/UrptFiltrado.h"

#include "reports/URelatoriosEstoque.h"
#include "reports/forms/RelatoriosFormsTeste.h"
#include "testsupport/DialogHook.h"
#include "testsupport/LeitoresExportacao.h"
#include "testsupport/TestDatabase.h"
#include "voza/base/Exception.h"

#include <QtCore/QRegularExpression>

#include <QtGui/QKeyEvent>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

using relatoriosforms::GanchoPreview;

// A filtered report over a statement of the test: one filter edit.
class TrptTeste : public TrptFiltrado {
 public:
  TrptTeste(QSqlDatabase c, QString sql) : fRel(c), fSQL(std::move(sql)) {
    setWindowTitle(QStringLiteral("Relatório de Teste"));
    edtFiltro = new QLineEdit(QStringLiteral("meu filtro"));
    AdicionarFiltro(QStringLiteral("Filtro"), edtFiltro);
    QuickRep.Detalhe().Campo(QStringLiteral("n"), QRectF(0, 0, 20, 5));
    FormCreate();
  }
  // The query is passed as a callback, so it runs inside ImprimirRelatorio and a failure in it
  // comes out with the form's caption. The lambda holds its own copy of the statement.
  void BtnPrintClick() override {
    TConsultaSQL s;
    s << fSQL;
    ImprimirRelatorio([this, s] { return fRel.Consultar(s); });
  }
  QLineEdit* edtFiltro;

 private:
  TRelatoriosEstoque fRel;
  QString fSQL;
};

class RelatorioFiltrado : public testsupport::DatabaseTest {
 protected:
  // sendEvent delivers the key before it returns, so a test can check the effect on the next line.
  // Only the press is sent, no release.
  void Tecla(QWidget* alvo, int tecla) {
    QKeyEvent press(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(alvo, &press);
  }
  // GoogleTest builds a new fixture for each test, so both hooks start empty and the counts in a
  // test are its own.
  testsupport::DialogHook dialogos;
  GanchoPreview previews;
};

TEST_F(RelatorioFiltrado, EnterInAFilterEditPrintsAndEscCloses) {
  TrptTeste f(connection(), QStringLiteral("SELECT 1 AS n UNION SELECT 2"));
  f.show();
  // Qt gives the focus widget of the active window only, so the form is activated before the edit
  // takes the focus.
  QApplication::setActiveWindow(&f);
  f.edtFiltro->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), f.edtFiltro);
  Tecla(f.edtFiltro, Qt::Key_Return);
  ASSERT_EQ(previews.vistos.size(), 1u);
  EXPECT_EQ(previews.vistos[0].detalhes, (std::vector<QStringList>{{"1"}, {"2"}}));
  EXPECT_TRUE(previews.Texto().contains(QStringLiteral("de 1")));
  // No override cursor may stay behind on the application, whether the run prints, finds nothing
  // or fails; the next two tests check the other two cases.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // A form without a button of that name ignores the key.
  f.BtnPrint->setObjectName(QStringLiteral("Outro"));
  Tecla(f.edtFiltro, Qt::Key_Return);
  EXPECT_EQ(previews.vistos.size(), 1u);
  Tecla(f.edtFiltro, Qt::Key_Escape);
  EXPECT_FALSE(f.isVisible());
}

TEST_F(RelatorioFiltrado, NoRowsWarnsAndKeepsTheFilters) {
  // A valid statement with an empty result, so this takes the warning path and not the error path.
  TrptTeste f(connection(), QStringLiteral("SELECT 1 AS n FROM DUAL WHERE 1 = 0"));
  f.BtnPrint->click();
  EXPECT_TRUE(previews.vistos.empty());
  ASSERT_EQ(dialogos.shown().size(), 1);
  EXPECT_EQ(dialogos.shown()[0].texto, QStringLiteral("Não existe dados para exibir."));
  EXPECT_EQ(dialogos.shown()[0].titulo, QStringLiteral("Aviso"));
  // The mask 0xF0 keeps the icon bits of the flags, so the choice of buttons does not matter here.
  EXPECT_EQ(dialogos.shown()[0].flags & 0xF0, MB::ICONWARNING);
  EXPECT_EQ(f.edtFiltro->text(), QStringLiteral("meu filtro"));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(RelatorioFiltrado, AFailingQueryIsRaisedWithTheCaption) {
  TrptTeste f(connection(), QStringLiteral("SELECT n FROM tabela_que_nao_existe"));
  try {
    f.BtnPrintClick();
    FAIL() << "no error";
  } catch (const Exception& e) {
    // "Relatório" stands twice because the fixed words "Erro ao Imprimir Relatório" are followed
    // by the window title, "Relatório de Teste".
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erro ao Imprimir Relatório Relatório de Teste.\r")))
        << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains(QStringLiteral("tabela_que_nao_existe"))) << e.Message().toStdString();
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // The button shows it.
  f.BtnPrint->click();
  // Still one dialog in all: the direct call above raised its error to the caller without showing
  // anything, and only the click turned it into a message.
  ASSERT_EQ(dialogos.shown().size(), 1);
  EXPECT_TRUE(dialogos.shown()[0].texto.startsWith(QStringLiteral("Erro ao Imprimir Relatório Relatório de Teste.")));
}

TEST_F(RelatorioFiltrado, TheFormHasTheSizeOfItsPanel) {
  TrptTeste f(connection(), QStringLiteral("SELECT 1 AS n"));
  // Equal minimum and maximum sizes mean the user cannot resize the form.
  EXPECT_EQ(f.minimumSize(), f.maximumSize());
  EXPECT_EQ(f.width(), f.PanelForm->sizeHint().width() + 15);
}

TEST_F(RelatorioFiltrado, PrintsEveryPageOfEachCopy) {
  TRelatorio r;
  r.Dados.Colunas = {QStringLiteral("n")};
  for (int i = 0; i < 60; ++i) r.Dados.Adicionar({i});
  r.Detalhe().Campo(QStringLiteral("n"), QRectF(0, 0, 20, 5));
  ASSERT_EQ(r.Preparar(), 2);
  QTemporaryDir d;
  const QString arquivo = d.filePath(QStringLiteral("copias.pdf"));
  {
    // The inner scope destroys the printer before the file is opened for reading.
    QPrinter p(QPrinter::HighResolution);
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(arquivo);
    p.setCopyCount(2);
    ImprimirEm(r, p);
  }
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString info = relatoriosforms::InfoPDF(f.readAll());
  // Two pages in two copies make 2 x 2 = 4 pages in the file. The word boundary keeps a count such
  // as 40 from matching.
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+4\\b")))) << info.toStdString();
}

TEST_F(RelatorioFiltrado, SavesEachExportByTheFileType) {
  TRelatorio r;
  r.Dados.Colunas = {QStringLiteral("n")};
  r.Dados.Adicionar({7});
  r.Detalhe().Campo(QStringLiteral("n"), QRectF(0, 0, 20, 5));
  r.Preparar();
  QTemporaryDir d;
  for (const char* tipo : {"csv", "txt", "html", "xml", "rtf", "pdf", "xlsx"}) {
    const QString arquivo = d.filePath(QStringLiteral("r.") + QLatin1String(tipo));
    SalvarRelatorio(r, arquivo);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << tipo;
    const QByteArray gravado = f.readAll();
    // A PDF is checked by its signature and a workbook by the cells read back; the text formats
    // must equal, byte for byte, what ConteudoExportado gives for the same file name.
    if (QByteArray(tipo) == "pdf")
      EXPECT_TRUE(gravado.startsWith("%PDF"));
    else if (QByteArray(tipo) == "xlsx")
      EXPECT_EQ(testsupport::LerPlanilhaXLSX(arquivo), (std::vector<QStringList>{{QStringLiteral("7")}}));
    else
      EXPECT_EQ(gravado, ConteudoExportado(r, arquivo)) << tipo;
  }
  SalvarRelatorio(r, d.filePath(QStringLiteral("r.wmf")));
  QFile wmf(d.filePath(QStringLiteral("r.wmf")));
  ASSERT_TRUE(wmf.open(QIODevice::ReadOnly));
  const testsupport::TMetafileLido lido = testsupport::LerWMF(wmf.readAll());
  EXPECT_EQ(lido.Erro, QString());
  EXPECT_EQ(lido.Textos, QStringList{QStringLiteral("7")});
  // An extension with no export raises an error instead of being saved in some default format.
  EXPECT_THROW(SalvarRelatorio(r, d.filePath(QStringLiteral("r.doc"))), Exception);
}

}  // namespace
