/*
 * Keeps the ranking screens' grid and pie in step and prints the pie. A screen builds its pages
 * with CriarPaginas, then MostrarRanking writes the same rows to the table and to the series.
 * Printing asks first, lets the printer be set up by the installed hook or the print dialog, and
 * then renders the chart's scene scaled to the page. The hook is one process-wide value, so
 * replacing it affects every later printer choice made here.
 */
#include "reports/forms/base/UGraficoRanking.h"

#include "core/Dialogos.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "reports/forms/base/UPreviewRelatorio.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UMDI.h"
#include "voza/base/Exception.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QPieSeries>
#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QWidget>

namespace {
// Built on first use; it starts empty, which is what sends EscolherImpressora to the dialog.
TEscolhaImpressora& Escolha() {
  static TEscolhaImpressora e;
  return e;
}
}  // namespace

// Returns the previous hook so that a caller can put it back afterwards; passing an empty function
// restores the dialog.
TEscolhaImpressora DefinirEscolhaImpressora(TEscolhaImpressora escolha) {
  TEscolhaImpressora anterior = std::move(Escolha());
  Escolha() = std::move(escolha);
  return anterior;
}

bool EscolherImpressora(QPrinter& impressora, QWidget* pai) {
  if (Escolha()) return Escolha()(impressora);
  QPrintDialog dlg(&impressora, pai);
  return dlg.exec() == QDialog::Accepted;
}

// Landscape is set before the choice so that the dialog starts from it; declining the question or
// cancelling the dialog prints nothing.
void PerguntarEImprimirGrafico(QWidget* tela, QChartView* grafico, const QString& pergunta) {
  if (Mensagem(pergunta, tela->windowTitle(), MB::YESNO | MB::ICONQUESTION) != IDYES) return;
  QPrinter impressora(QPrinter::HighResolution);
  impressora.setPageOrientation(QPageLayout::Landscape);
  if (!EscolherImpressora(impressora, tela)) return;
  ImprimirGraficoRanking(grafico, impressora);
}

// With a preview among the form's children, ownership passes from the unique_ptr to the destroyed
// connection, so the form is deleted after its preview. Without one, the unique_ptr deletes the
// form on return.
void ManterComPreview(std::unique_ptr<QWidget> impressao) {
  if (auto* preview = impressao->findChild<TPreviewRelatorio*>()) {
    QObject::connect(preview, &QObject::destroyed, impressao.get(), &QObject::deleteLater);
    impressao.release();
  }
}

// The chart takes ownership of the series and the view that of the chart, so serie is valid only
// while the view lives.
QChartView* CriarGraficoRanking(QWidget* pai, QPieSeries*& serie) {
  serie = new QPieSeries;
  auto* chart = new QChart;
  chart->addSeries(serie);
  chart->legend()->setAlignment(Qt::AlignLeft);
  return new QChartView(chart, pai);
}

void PreencherGraficoRanking(QPieSeries* serie, const std::vector<TLinhaCurvaAbc>& linhas) {
  serie->clear();
  for (const TLinhaCurvaAbc& l : linhas) {
    // Zero and negative values get no slice, though MostrarRanking still lists them in the grid.
    if (l.Qtde <= Currency()) continue;
    QPieSlice* s = serie->append(l.Nome, l.Qtde.ToDouble());
    // The share printed is the ranking's PSimples, not the percentage the pie works out from its
    // slices: 12.5 gives "12,50%" after the name.
    s->setLabel(l.Nome + QStringLiteral(" ") + FormatarMascara(l.PSimples.ToDouble(), kMascaraNumero) + QStringLiteral("%"));
    s->setLabelVisible(true);
  }
}

void ImprimirGraficoRanking(QChartView* view, QPrinter& impressora) {
  impressora.setPageOrientation(QPageLayout::Landscape);
  QChart* grafico = view->chart();
  // The chart as shown (a window never shown gets a landscape size of its own).
  const QSizeF origem = view->isVisible() ? QSizeF(view->viewport()->size()) : QSizeF(1000, 700);
  grafico->resize(origem);
  // Delivers the layout events queued by the resize, so that the scene is rendered at its new
  // size.
  QCoreApplication::sendPostedEvents();
  QPainter p;
  if (!p.begin(&impressora)) throw Exception(QStringLiteral("Não foi possível iniciar a impressão."));
  const QRectF pagina = impressora.pageLayout().paintRectPixels(impressora.resolution());
  // The smaller ratio wins: a 1000 x 700 chart on a 2800 x 2100 page is scaled by 2.8 to 2800 x
  // 1960.
  const QSizeF tamanho = origem.scaled(pagina.size(), Qt::KeepAspectRatio);
  grafico->scene()->render(&p, QRectF(QPointF(0, 0), tamanho), QRectF(QPointF(0, 0), origem));
  p.end();
}

TTelaRanking::TTelaRanking(QWidget* parent) : QWidget(parent) { FormBase::AplicarFonte(this); }

// Must run before MostrarRanking or TituloGrafico, which use the grid and chart without a null
// test. The count has to match the headings: 5 columns, or 6 with the unit.
void TTelaRanking::CriarPaginas(int colunas) {
  BtnPrint = FormBase::NovoBotao(this, QStringLiteral("BtnPrint"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir"));
  BtnOk = FormBase::NovoBotao(this, QStringLiteral("BtnOk"), QStringLiteral("Sair"), QStringLiteral("Sair da lista"));
  connect(BtnOk, &QPushButton::clicked, this, &QWidget::close);
  PageControl1 = new QTabWidget(this);
  DBGrid1 = new QTableWidget(PageControl1);
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid1->setColumnCount(colunas);
  PageControl1->addTab(DBGrid1, QStringLiteral("Planilha"));
  DBChart1 = CriarGraficoRanking(PageControl1, Series1);
  PageControl1->addTab(DBChart1, QStringLiteral("Gráfico"));
}

void TTelaRanking::MostrarRanking(const std::vector<TLinhaCurvaAbc>& linhas, const QString& tituloValor, bool comUn) {
  DBGrid1->clearContents();
  DBGrid1->setRowCount(int(linhas.size()));
  QStringList cabecalhos{QStringLiteral("ID"), QStringLiteral("Nome"), tituloValor};
  if (comUn) cabecalhos << QStringLiteral("UN");
  cabecalhos << QStringLiteral("%") << QStringLiteral("% Acumulado");
  DBGrid1->setHorizontalHeaderLabels(cabecalhos);
  for (int i = 0; i < int(linhas.size()); ++i) {
    const TLinhaCurvaAbc& l = linhas[size_t(i)];
    QStringList textos{QString::number(l.IdProduto), l.Nome, FormatarMascara(l.Qtde.ToDouble(), kMascaraNumero)};
    if (comUn) textos << l.Un;
    textos << FormatarMascara(l.PSimples.ToDouble(), kMascaraNumero)
           << FormatarMascara(l.PAcumulado.ToDouble(), kMascaraNumero);
    for (int c = 0; c < textos.size(); ++c) DBGrid1->setItem(i, c, new QTableWidgetItem(textos[c]));
  }
  PreencherGraficoRanking(Series1, linhas);
}

QString TTelaRanking::TituloGrafico() const { return DBChart1->chart()->title(); }

void TTelaRanking::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

// Without an MDI the close is simply accepted.
void TTelaRanking::closeEvent(QCloseEvent* e) {
  e->accept();
  if (MDIGlobal) MDIGlobal->ApagaForm(this);
}
