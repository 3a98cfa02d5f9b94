/*
 * Computes a cash flow for a date range and shows the same rows three ways: as a grid, as two
 * charts and as a printed report. A period button calls GerarFluxo, which stores the calculated
 * rows in fLinhas; Mostrar then rebuilds the grid and both charts from them. The context menu and
 * the printout read fLinhas too, so they reflect the last calculation and not dates edited since.
 * Grid row r must stay the element r of fLinhas, because the drill-downs find their dates by that
 * index.
 */
#include "backoffice/forms/UfrmFluxo.h"

#include "backoffice/forms/UGraficosFinanceiros.h"
#include "core/UConstantes.h"
#include "core/uHelpers.h"
#include "finance/forms/ULivroCaixaTelas.h"
#include "finance/forms/UlstContas.h"
#include "reports/URelatorio.h"
#include "reports/forms/base/UPreviewRelatorio.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UMDI.h"

#include <algorithm>

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

namespace {
// The order here is a contract: Celulas and MontarImpressao list their values in this sequence,
// and Mostrar picks colours and bold by index (2 and 6 credit, 3 and 7 debit, 4 and 8 balance). A
// column added or moved must be changed in all of them.
const QStringList kColunasFluxo = {QStringLiteral("Periodo"),
                                   QStringLiteral("S. Inicial Previsto"),
                                   QStringLiteral("Credito Previsto"),
                                   QStringLiteral("Debito Previsto"),
                                   QStringLiteral("Saldo Previsto"),
                                   QStringLiteral("S. Inicial Realizado"),
                                   QStringLiteral("Credito Realizado"),
                                   QStringLiteral("Debito Realizado"),
                                   QStringLiteral("Saldo Realizado")};

QString Dinheiro(Currency v) { return TCurrencyHelper::ToStrF(v, TFloatFormat::ffNumber, 2); }

// Must return one text per entry of kColunasFluxo, since Mostrar places text i in column i.
QStringList Celulas(const TLinhaFluxo& l) {
  return {l.Periodo(),
          Dinheiro(l.PrevistoInicial),
          Dinheiro(l.PrevistoCredito),
          Dinheiro(l.PrevistoDebito),
          Dinheiro(l.PrevistoSaldo),
          Dinheiro(l.RealizadoInicial),
          Dinheiro(l.RealizadoCredito),
          Dinheiro(l.RealizadoDebito),
          Dinheiro(l.RealizadoSaldo)};
}

QDateEdit* DataFluxo(const QDate& d, const QString& nome, QWidget* pai) {
  auto* e = new QDateEdit(d, pai);
  e->setObjectName(nome);
  e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  e->setCalendarPopup(true);
  return e;
}
}  // namespace

// Builds the widgets and wires them, but calculates nothing: the grid stays empty until a period
// button is pressed, and until then the menu's drill-downs find no row and return. The default
// range is the whole current month, so on 10 February 2024 it runs from 01/02/2024 to 29/02/2024.
TfrmFluxoCaixa::TfrmFluxoCaixa(QSqlDatabase conexao, QWidget* parent) : QWidget(parent), fFluxo(conexao) {
  FormBase::AplicarFonte(this);
  setWindowTitle(QStringLiteral("Fluxo de Caixa"));
  auto* v = new QVBoxLayout(this);
  const QDate h = QDate::currentDate();
  dtpInicio = DataFluxo(QDate(h.year(), h.month(), 1), QStringLiteral("dtpInicio"), this);
  dtpFim = DataFluxo(QDate(h.year(), h.month(), h.daysInMonth()), QStringLiteral("dtpFim"), this);
  auto* filtro = new QHBoxLayout;
  filtro->addWidget(new QLabel(QStringLiteral("Período de: "), this));
  filtro->addWidget(dtpInicio);
  filtro->addWidget(new QLabel(QStringLiteral(" a "), this));
  filtro->addWidget(dtpFim);
  btnDia = FormBase::NovoBotao(this, QStringLiteral("btnDia"), QStringLiteral("Dia"), QStringLiteral("Dia"));
  btnSemana = FormBase::NovoBotao(this, QStringLiteral("btnSemana"), QStringLiteral("Semana"), QStringLiteral("Semana"));
  btnMes = FormBase::NovoBotao(this, QStringLiteral("btnMes"), QStringLiteral("Mês"), QStringLiteral("Mês"));
  btnAno = FormBase::NovoBotao(this, QStringLiteral("btnAno"), QStringLiteral("Ano"), QStringLiteral("Ano"));
  for (QPushButton* b : {btnDia, btnSemana, btnMes, btnAno}) filtro->addWidget(b);
  filtro->addStretch();
  v->addLayout(filtro);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  cxGrid1 = new QTableWidget(0, kColunasFluxo.size(), PageControl1);
  cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
  cxGrid1->setHorizontalHeaderLabels(kColunasFluxo);
  cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  cxGrid1->verticalHeader()->hide();
  cxGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
  cxGrid1->setColumnWidth(0, 200);
  for (int c = 1; c < kColunasFluxo.size(); ++c) cxGrid1->setColumnWidth(c, 140);
  PageControl1->addTab(cxGrid1, QStringLiteral("Planinha"));
  auto* divisor = new QSplitter(Qt::Vertical, PageControl1);
  DBChartSaldo = new QChartView(new QChart, divisor);
  DBChartSaldo->setObjectName(QStringLiteral("DBChartSaldo"));
  DBChartSaldo->chart()->setTitle(QStringLiteral("Saldo"));
  DBChartCredDeb = new QChartView(new QChart, divisor);
  DBChartCredDeb->setObjectName(QStringLiteral("DBChartCredDeb"));
  DBChartCredDeb->chart()->setTitle(QStringLiteral("Periodo"));
  DBChartCredDeb->chart()->legend()->setAlignment(Qt::AlignTop);
  divisor->setStretchFactor(0, 2);
  divisor->setStretchFactor(1, 1);
  PageControl1->addTab(divisor, QStringLiteral("Gráfico"));
  v->addWidget(PageControl1, 1);

  PopupMenu1 = new QMenu(this);
  ContasaReceber1 = PopupMenu1->addAction(QStringLiteral("Contas a Receber"));
  ContasRecebidas1 = PopupMenu1->addAction(QStringLiteral("Contas Recebidas"));
  ContasaPagar1 = PopupMenu1->addAction(QStringLiteral("Contas a Pagar"));
  ContasPagas1 = PopupMenu1->addAction(QStringLiteral("Contas Pagas"));
  LivroCaixa1 = PopupMenu1->addAction(QStringLiteral("Livro Caixa"));
  // For a scrolling widget such as a table the signal gives the point in viewport coordinates, so
  // it is mapped through the viewport; mapping through the grid itself would shift the menu by the
  // header's height.
  connect(cxGrid1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu1->popup(cxGrid1->viewport()->mapToGlobal(p)); });
  // The slot keeps its own copy of f, because the parameter is gone by the time the user picks an
  // action. Each action runs inside Protegido.
  auto ligar = [this](QAction* a, std::function<void()> f) {
    connect(a, &QAction::triggered, this, [f] { FormBase::Protegido(f); });
  };
  // The first argument is "C" for receivable and "D" for payable; the number is the index selected
  // in the list's situation box, 1 for open accounts and 2 for settled ones.
  ligar(ContasaReceber1, [this] { AbrirContas(QStringLiteral("C"), 1); });
  ligar(ContasRecebidas1, [this] { AbrirContas(QStringLiteral("C"), 2); });
  ligar(ContasaPagar1, [this] { AbrirContas(QStringLiteral("D"), 1); });
  ligar(ContasPagas1, [this] { AbrirContas(QStringLiteral("D"), 2); });
  ligar(LivroCaixa1, [this] { LivroCaixa1Click(); });

  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  BtnPrint = FormBase::NovoBotao(this, QStringLiteral("BtnPrint"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir"));
  btnSair = FormBase::NovoBotao(this, QStringLiteral("btnSair"), QStringLiteral("Sair"), QStringLiteral("Sair"));
  botoes->addWidget(BtnPrint);
  botoes->addWidget(btnSair);
  v->addLayout(botoes);
  const std::pair<QPushButton*, TPeriodicidadeFluxo> periodos[] = {{btnDia, TPeriodicidadeFluxo::pfDia},
                                                                   {btnSemana, TPeriodicidadeFluxo::pfSemana},
                                                                   {btnMes, TPeriodicidadeFluxo::pfMes},
                                                                   {btnAno, TPeriodicidadeFluxo::pfAno}};
  // The init-capture p = p is needed because C++17 does not let a lambda capture a structured
  // binding by name.
  for (const auto& [b, p] : periodos)
    connect(b, &QPushButton::clicked, this, [this, p = p] { FormBase::Protegido([this, p] { GerarFluxo(p); }); });
  connect(BtnPrint, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BtnPrintClick(); }); });
  connect(btnSair, &QPushButton::clicked, this, &QWidget::close);
  // Tab 0 is the grid. Connected after both tabs are added, while tab 0 is current, so the button
  // starts out visible and is hidden only on the chart tab.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) { BtnPrint->setVisible(i == 0); });
  // Returns true only for Escape, which marks the key as handled; other keys return false and are
  // left to the normal handling.
  fTeclas = std::make_unique<FormBase::TTeclasForm>(this, [this](QKeyEvent* k) {
    if (k->key() != Qt::Key_Escape) return false;
    close();
    return true;
  });
}

// Defined here and not in the header because fTeclas is a unique_ptr to a type that is only
// forward-declared there; destroying it needs the full type from UFormBase.h.
TfrmFluxoCaixa::~TfrmFluxoCaixa() = default;

// Maximises the sub-window and not this widget, which is only its content. With any other parent,
// or none, the cast gives null and the size is left alone.
void TfrmFluxoCaixa::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget())) janela->showMaximized();
}

// MDIGlobal can be null, in which case the widget simply closes without being reported to it.
void TfrmFluxoCaixa::closeEvent(QCloseEvent* e) {
  e->accept();
  if (MDIGlobal) MDIGlobal->ApagaForm(this);
}

// Replaces fLinhas, so pointers obtained from LinhaAtual before the call are no longer valid. The
// local dates go into Gerar and are then written back to the editors, so a range that it adjusts
// is what the user sees next to the result.
void TfrmFluxoCaixa::GerarFluxo(TPeriodicidadeFluxo p) {
  TAmpulhetaGrafico cursor;
  QDate inicio = dtpInicio->date(), fim = dtpFim->date();
  fLinhas = fFluxo.Gerar(p, inicio, fim);
  dtpInicio->setDate(inicio);
  dtpFim->setDate(fim);
  Mostrar();
}

// Redraws everything from fLinhas and can be called repeatedly: setItem deletes the cell it
// replaces, and the old series and axes are removed before new ones are added.
void TfrmFluxoCaixa::Mostrar() {
  cxGrid1->setRowCount(int(fLinhas.size()));
  for (int r = 0; r < int(fLinhas.size()); ++r) {
    const QStringList c = Celulas(fLinhas[size_t(r)]);
    for (int i = 0; i < c.size(); ++i) {
      auto* it = new QTableWidgetItem(c[i]);
      if (i > 0) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (i == 2 || i == 6) it->setForeground(Qt::blue);
      if (i == 3 || i == 7) it->setForeground(Qt::red);
      if (i == 4 || i == 8) {
        QFont f = cxGrid1->font();
        f.setBold(true);
        it->setFont(f);
      }
      cxGrid1->setItem(r, i, it);
    }
  }
  // Gives the context menu a row to work on straight away. With no rows there is nothing to
  // select, and LinhaAtual returns null.
  if (!fLinhas.empty()) cxGrid1->selectRow(0);

  QStringList titulos;
  // Four bar sets, each with one value per title. Their order (forecast debit, forecast credit,
  // realised debit, realised credit) has to match the names and the colours passed to
  // MontarBarrasMensais below.
  std::vector<std::vector<Currency>> barras(4);
  for (const TLinhaFluxo& l : fLinhas) {
    titulos << l.Titulo;
    barras[0].push_back(l.PrevistoDebito);
    barras[1].push_back(l.PrevistoCredito);
    barras[2].push_back(l.RealizadoDebito);
    barras[3].push_back(l.RealizadoCredito);
  }
  MontarBarrasMensais(DBChartCredDeb, SeriesCredDeb,
                      {QStringLiteral("Debito Previsto"), QStringLiteral("Crédito Previsto"),
                       QStringLiteral("Débito Realizado"), QStringLiteral("Crédito Realizado")},
                      {QColor(255, 128, 128), QColor(128, 255, 128), Qt::red, QColor(0, 255, 0)}, titulos, barras);

  QChart* c = DBChartSaldo->chart();
  // removeAllSeries deletes the previous line series, so SeriesPrevisto and SeriesRealizado are
  // stale until they are assigned again below.
  c->removeAllSeries();
  for (QAbstractAxis* a : c->axes()) {
    // removeAxis hands ownership back to the caller, hence the delete. axes() returns a list of
    // its own, so removing axes while looping does not disturb the iteration.
    c->removeAxis(a);
    delete a;
  }
  SeriesPrevisto = new QLineSeries;
  SeriesPrevisto->setName(QStringLiteral("Previsto"));
  SeriesRealizado = new QLineSeries;
  SeriesRealizado->setName(QStringLiteral("Realizado"));
  for (const TLinhaFluxo& l : fLinhas) {
    SeriesPrevisto->append(l.Indice, l.PrevistoSaldo.ToDouble());
    SeriesRealizado->append(l.Indice, l.RealizadoSaldo.ToDouble());
  }
  const std::pair<QLineSeries*, QColor> linhas[] = {{SeriesPrevisto, QColor(0, 255, 64)}, {SeriesRealizado, Qt::blue}};
  for (const auto& [s, cor] : linhas) {
    QPen pen(cor);
    pen.setWidth(3);
    s->setPen(pen);
    s->setPointsVisible(true);
    s->setPointLabelsVisible(true);
    s->setPointLabelsFormat(QStringLiteral("@yPoint"));
    c->addSeries(s);
  }
  // Has to come after the series are added, since the default axes are derived from the series the
  // chart holds.
  c->createDefaultAxes();
  if (auto* x = qobject_cast<QValueAxis*>(c->axes(Qt::Horizontal).value(0))) {
    x->setLabelFormat(QStringLiteral("%d"));
    // An axis needs at least two ticks, and more than twelve labels would crowd it: 1 row gives 2
    // ticks, 7 rows give 7, and 31 rows give 12.
    x->setTickCount(std::clamp(int(fLinhas.size()), 2, 12));
  }
}

// Returns null when no row is current (currentRow is then -1) or the index lies outside fLinhas.
// The pointer goes into the vector, so use it before the next GerarFluxo.
const TLinhaFluxo* TfrmFluxoCaixa::LinhaAtual() const {
  const int r = cxGrid1->currentRow();
  return r >= 0 && r < int(fLinhas.size()) ? &fLinhas[size_t(r)] : nullptr;
}

// Does nothing without a current row, without a main window, or when a TlstContas is already open,
// so a list the user has filtered is not overwritten. TipoContaAtual is set before CriaForm so
// that it already holds the wanted type while the form is being created.
void TfrmFluxoCaixa::AbrirContas(const QString& tipo, int situacao) {
  const TLinhaFluxo* l = LinhaAtual();
  if (!l || !MDIGlobal || MDIGlobal->FindForm(QStringLiteral("TlstContas"))) return;
  TipoContaAtual = tipo;
  MDIGlobal->CriaForm(QStringLiteral("TlstContas"));
  // The new form is looked up by name after creation; null here means it was not created or has
  // another type, and the filters are then left untouched.
  auto* lista = dynamic_cast<TlstContas*>(MDIGlobal->FindForm(QStringLiteral("TlstContas")));
  if (!lista) return;
  lista->cbSituacao->setCurrentIndex(situacao);
  lista->dpInicio->setDate(l->DtInicio);
  lista->dpFim->setDate(l->DtFim);
  lista->cbSomentePrazo->setChecked(true);
  // The filters above must be in place first: Filtrar runs with them, and the totals are
  // calculated after it.
  lista->Filtrar();
  lista->CalcularContas();
}

// Follows the same rules as AbrirContas, but starts the search by clicking the form's own filter
// button, so whatever is connected to that button runs as it would for the user.
void TfrmFluxoCaixa::LivroCaixa1Click() {
  const TLinhaFluxo* l = LinhaAtual();
  if (!l || !MDIGlobal || MDIGlobal->FindForm(QStringLiteral("TlstLivroCaixa"))) return;
  MDIGlobal->CriaForm(QStringLiteral("TlstLivroCaixa"));
  auto* livro = dynamic_cast<TlstLivroCaixa*>(MDIGlobal->FindForm(QStringLiteral("TlstLivroCaixa")));
  if (!livro) return;
  livro->cbCaixa->setCurrentIndex(0);
  livro->dpInicio->setDate(l->DtInicio);
  livro->dpFim->setDate(l->DtFim);
  livro->btnFiltrar->click();
}

// Fills r with the layout and the rows of fLinhas. Orientation and margin are set before
// LarguraUtil is read, because all column positions are computed from that width.
void TfrmFluxoCaixa::MontarImpressao(TRelatorio& r) const {
  r.Titulo = windowTitle();
  r.Paisagem = true;
  r.Margem = 12.7;
  const double largura = r.LarguraUtil();
  // The period column has a fixed 45 and the other eight share the rest equally. With a usable
  // width of 269 each gets (269 - 45) / 8 = 28, so column 3 starts at 45 + 2 * 28 = 101.
  const double primeira = 45.0, outra = (largura - primeira) / (kColunasFluxo.size() - 1);
  TBanda& cab = r.CabecalhoPagina();
  cab.Altura = 14;
  QFont titulo(QStringLiteral("Tahoma"), 11, QFont::Bold);
  TElemento& t = cab.Texto(QStringLiteral("Titulo"), QRectF(0, 0, largura, 7), windowTitle(), true);
  t.Fonte = titulo;
  t.Alinhamento = Qt::AlignCenter;
  TBanda& det = r.Detalhe();
  det.Altura = 5;
  QStringList colunas;
  for (int i = 0; i < kColunasFluxo.size(); ++i) {
    const double x = i == 0 ? 0 : primeira + (i - 1) * outra, w = i == 0 ? primeira : outra;
    const Qt::Alignment a = i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter;
    TElemento& h = cab.Texto(QStringLiteral("Coluna%1").arg(i), QRectF(x, 8, w - 1, 5), kColunasFluxo[i], true);
    h.Fonte = QFont(QStringLiteral("Tahoma"), 8, QFont::Bold);
    h.Alinhamento = a;
    // The field names C0 to C8 tie each detail element to a data column; the same names go into
    // Dados.Colunas in the same order.
    const QString campo = QStringLiteral("C%1").arg(i);
    // The amounts as figures in the mask of the grid's texts ("1.234,50").
    TElemento& e = det.Campo(campo, QRectF(x, 0, w - 1, 5), i == 0 ? QString() : QStringLiteral("#,##0.00"), a);
    e.Fonte = QFont(QStringLiteral("Tahoma"), 8);
    colunas << campo;
  }
  r.Dados = TDadosRelatorio();
  r.Dados.Colunas = colunas;
  for (const TLinhaFluxo& l : fLinhas) {
    // Values must follow the order of colunas. Amounts go in as numbers, not as the grid's texts,
    // so that the field's mask can format them.
    QVariantList v{l.Periodo()};
    for (Currency c : {l.PrevistoInicial, l.PrevistoCredito, l.PrevistoDebito, l.PrevistoSaldo, l.RealizadoInicial,
                       l.RealizadoCredito, l.RealizadoDebito, l.RealizadoSaldo})
      v << c.ToDouble();
    r.Dados.Adicionar(v);
  }
}

void TfrmFluxoCaixa::BtnPrintClick() {
  TRelatorio r;
  MontarImpressao(r);
  MostrarPreview(r, this, true);
}
