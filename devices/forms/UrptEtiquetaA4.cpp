/*
 * Shows a small window that previews a set of label records on A4 paper, from which they can be
 * printed or saved to a file. The records wait in fRelatorio, and the radio buttons choose the
 * style it draws with. BtnPrintClick stores that choice and opens the preview, whose added
 * "Salvar" action calls back into Salvar; when the preview ends, the window closes itself. The
 * preview and the file dialog are replaceable static functions, so both steps can run without real
 * dialogs.
 */
#include "devices/forms/UrptEtiquetaA4.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "shell/forms/UMDI.h"
#include "voza/base/Exception.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString kGrupoEtiquetaA4 = QStringLiteral("rptEtiquetaA4");
const QString kChaveTipoImpressao = QStringLiteral("rgTipoImpressao");

// Pairs a file dialog filter with its export format. The same text is offered to the user and
// compared with the answer, so one new row is enough to offer another format.
struct TFiltroExportacao {
  const char* filtro;
  TFormatoExportacao formato;
};
const TFiltroExportacao kFiltros[] = {{"Arquivo PDF (*.pdf)", fePDF},
                                      {"Arquivo CSV (*.csv)", feCSV},
                                      {"Arquivo texto (*.txt)", feTexto},
                                      {"Planilha XML (*.xml)", feXML},
                                      {"Página HTML (*.html)", feHTML},
                                      {"Planilha Excel (*.xlsx)", feExcel},
                                      {"Documento RTF (*.rtf)", feRTF},
                                      {"Metafile do Windows (*.wmf)", feWMF}};

}  // namespace

// Gives access to the static function that runs the preview; assigning to it changes the preview
// for every instance of the form.
std::function<void(TrptEtiquetaA4&)>& TrptEtiquetaA4::ExecutarPreview() {
  static std::function<void(TrptEtiquetaA4&)> f = [](TrptEtiquetaA4& form) {
    QPrinter impressora(QPrinter::HighResolution);
    // Full page and zero margins put the origin of the drawing at the corner of the paper, not at
    // the corner of the printable area.
    impressora.setFullPage(true);
    impressora.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPrintPreviewDialog preview(&impressora, &form);
    preview.setWindowTitle(form.windowTitle());
    // Qt emits this signal whenever the preview needs its pages, possibly several times, so
    // drawing must be repeatable from the same records.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &form,
                     [&form](QPrinter* p) { form.Relatorio().Desenhar(*p); });
    // The dialog offers no call for adding actions, so its tool bar is searched for among its
    // children; without one the preview still opens, just without "Salvar".
    if (auto* barra = preview.findChild<QToolBar*>()) {
      barra->addSeparator();
      QObject::connect(barra->addAction(QStringLiteral("Salvar")), &QAction::triggered, &preview,
                       [&form, &preview] { form.Salvar(&preview); });
    }
    preview.setWindowState(Qt::WindowMaximized);
    // Blocks until the preview is closed, which keeps the printer and the objects captured by
    // reference alive while the signals may fire.
    preview.exec();
  };
  return f;
}

// On cancel the result is false and both output arguments keep their values.
std::function<bool(QWidget*, QString&, TFormatoExportacao&)>& TrptEtiquetaA4::EscolherArquivo() {
  static std::function<bool(QWidget*, QString&, TFormatoExportacao&)> f = [](QWidget* pai, QString& arquivo,
                                                                             TFormatoExportacao& formato) {
    QStringList filtros;
    for (const auto& e : kFiltros) filtros << QString::fromUtf8(e.filtro);
    QString escolhido;
    const QString nome = QFileDialog::getSaveFileName(pai, QStringLiteral("Salvar etiquetas"), QString(),
                                                      filtros.join(QStringLiteral(";;")), &escolhido);
    if (nome.isEmpty()) return false;
    arquivo = nome;
    // The format follows the filter selected in the dialog, not the extension typed in the name.
    // PDF is the fallback when the returned filter matches no row.
    formato = fePDF;
    for (const auto& e : kFiltros)
      if (QString::fromUtf8(e.filtro) == escolhido) formato = e.formato;
    return true;
  };
  return f;
}

TrptEtiquetaA4::TrptEtiquetaA4(QSqlDatabase AConexao, QWidget* AParent)
    : QWidget(AParent), fConexao(std::move(AConexao)) {
  setObjectName(QStringLiteral("rptEtiquetaA4"));
  setWindowTitle(QStringLiteral("Etiqueta A4"));
  auto* raiz = new QVBoxLayout(this);
  rgTipoImpressao = new QGroupBox(QStringLiteral("Tipo de impressão"), this);
  auto* opcoes = new QHBoxLayout(rgTipoImpressao);
  rbGondola = new QRadioButton(QStringLiteral("Gondola"), rgTipoImpressao);
  rbEtiqueta = new QRadioButton(QStringLiteral("Etiqueta"), rgTipoImpressao);
  opcoes->addWidget(rbGondola);
  opcoes->addWidget(rbEtiqueta);
  raiz->addWidget(rgTipoImpressao);
  auto* botoes = new QHBoxLayout;
  BtnPrint = new QPushButton(QStringLiteral("Imprimir"), this);
  BtnPrint->setObjectName(QStringLiteral("BtnPrint"));
  BtnPrint->setToolTip(QStringLiteral("Imprimir"));
  BtnCancel = new QPushButton(QStringLiteral("Cancelar"), this);
  BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
  BtnCancel->setToolTip(QStringLiteral("Cancelar e Sair"));
  botoes->addWidget(BtnPrint);
  botoes->addWidget(BtnCancel);
  raiz->addLayout(botoes);
  // The window is the panel: its size is fixed.
  setFixedSize(sizeHint());

  // Any stored value other than 1 counts as 0: a stored 7, for example, selects "Gondola".
  const int tipo = GetConfig(kGrupoEtiquetaA4, kChaveTipoImpressao, 0, fConexao).toInt() == 1 ? 1 : 0;
  (tipo == 1 ? rbEtiqueta : rbGondola)->setChecked(true);
  // Called directly because the toggled signal is connected only on the next line, so the initial
  // choice would not reach the report otherwise.
  rgTipoImpressaoClick();
  // One connection covers both buttons: they exclude each other within the group box, so choosing
  // either one toggles rbGondola.
  connect(rbGondola, &QRadioButton::toggled, this, [this] { rgTipoImpressaoClick(); });
  connect(BtnPrint, &QPushButton::clicked, this, [this] { BtnPrintClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
  fTeclas = std::make_unique<FormBase::TTeclasForm>(this, [this](QKeyEvent* k) { return FormKeyDown(k); });
}

TrptEtiquetaA4::~TrptEtiquetaA4() = default;

int TrptEtiquetaA4::TipoImpressao() const { return rbEtiqueta->isChecked() ? 1 : 0; }

TRelatorioEtiquetaA4& TrptEtiquetaA4::Relatorio() { return fRelatorio; }

void TrptEtiquetaA4::rgTipoImpressaoClick() {
  fRelatorio.Estilo = TipoImpressao() == 1 ? eaEtiqueta : eaGondola;
}

// Leaves the window open when there is nothing to print or when an exception is caught, so the
// user can try again; after a finished preview it closes the window.
void TrptEtiquetaA4::BtnPrintClick() {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  bool cursor = true;
  // Override cursors form a stack, so one restore too many could remove a cursor set elsewhere.
  // The flag makes this callable twice, as happens when the preview throws after the cursor was
  // already restored.
  const auto restaurar = [&cursor] {
    if (cursor) QGuiApplication::restoreOverrideCursor();
    cursor = false;
  };
  try {
    if (fRelatorio.Registros.isEmpty()) {
      restaurar();
      Mensagem(QStringLiteral("Não existe dados para exibir."), QStringLiteral("Aviso"), MB::OK | MB::ICONWARNING);
      return;
    }
    SetConfig(kGrupoEtiquetaA4, kChaveTipoImpressao, TipoImpressao(), true, fConexao);
    rgTipoImpressaoClick();
    // The wait cursor has to go before the preview opens, or it would cover the whole time the
    // user spends there.
    restaurar();
    ExecutarPreview()(*this);
  } catch (const Exception& e) {
    restaurar();
    Mensagem(e.Message(), windowTitle(), MB::OK | MB::ICONERROR);
    return;
  }
  BtnCancelClick();
}

// Runs from inside the preview, with the preview as parent of the file dialog. Export errors are
// caught here, so the preview stays open and another file or format can be tried.
void TrptEtiquetaA4::Salvar(QWidget* APai) {
  QString arquivo;
  TFormatoExportacao formato = fePDF;
  if (!EscolherArquivo()(APai, arquivo, formato)) return;
  try {
    fRelatorio.Exportar(formato, arquivo);
  } catch (const Exception& e) {
    Mensagem(QStringLiteral("Não foi possível salvar as etiquetas em \"%1\".\r%2").arg(arquivo, e.Message()),
             windowTitle(), MB::OK | MB::ICONERROR);
  }
}

void TrptEtiquetaA4::BtnCancelClick() {
  if (auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget()))
    janela->close();
  else
    close();
}

// Goes through the buttons' click() instead of calling the handlers, so a disabled button also
// disables its key. The buttons are found by object name, which must stay equal to the names set
// in the constructor.
bool TrptEtiquetaA4::FormKeyDown(QKeyEvent* AKey) {
  if (AKey->key() == Qt::Key_Return || AKey->key() == Qt::Key_Enter) {
    if (auto* b = findChild<QPushButton*>(QStringLiteral("BtnPrint"))) b->click();
    return true;
  }
  if (AKey->key() == Qt::Key_Escape) {
    if (auto* b = findChild<QPushButton*>(QStringLiteral("BtnCancel"))) b->click();
    return true;
  }
  return false;
}

// Only a form held by an MDI subwindow is handed to ApagaForm; a free-standing one just closes.
void TrptEtiquetaA4::closeEvent(QCloseEvent* AEvento) {
  QWidget::closeEvent(AEvento);
  if (MDIGlobal && qobject_cast<QMdiSubWindow*>(parentWidget())) MDIGlobal->ApagaForm(this);
}
