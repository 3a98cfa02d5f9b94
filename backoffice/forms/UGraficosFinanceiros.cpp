/*
 * Draws financial figures as monthly bar charts and pie charts inside MDI child windows. A shared
 * base builds the filter panel above the chart and handles Esc, maximising and closing; each
 * concrete screen adds its filter rows and asks fAnalises for the numbers. Bar screens compute
 * only when "Calcular" is clicked, and rebuild series and axes each time. Pie screens go through
 * Atualizar on show and on filter changes: it calls the subclass's Calcular, refills the one
 * lasting Series1, then lets Colorir paint the slices. Atualizar does nothing until fPronto is
 * set, so a subclass must set it once the controls and settings its Calcular reads are in place.
 */
#include "backoffice/forms/UGraficosFinanceiros.h"

#include "backoffice/URelatoriosFinanceiros.h"
#include "backoffice/forms/URelatoriosFinanceirosComum.h"
#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UString.h"
#include "reports/forms/UrptCurvaAbcEstoque.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UMDI.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCharts/QValueAxis>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace rfc = RelatoriosFinanceirosForms;

namespace {
// The hourglass while it lives.
QDate PrimeiroDiaDoMes() {
  // Today is read once, so year and month come from the same date even around midnight. On
  // 15/02/2024 this gives 01/02/2024.
  const QDate h = QDate::currentDate();
  return QDate(h.year(), h.month(), 1);
}
// daysInMonth takes leap years into account: on 15/02/2024 the result is 29/02/2024.
QDate UltimoDiaDoMes() {
  const QDate h = QDate::currentDate();
  return QDate(h.year(), h.month(), h.daysInMonth());
}

// The picker is created without a parent; the layout it is later added to in LinhaDatas gives it
// one. The object name is how it can be found with findChild.
QDateEdit* DataGrafico(const QDate& d, const QString& nome) {
  auto* e = new QDateEdit(d);
  e->setObjectName(nome);
  e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  e->setCalendarPopup(true);
  return e;
}

// Adding a widget to the layout of w makes it a child of w, so the row owns both pickers and the
// optional extra control. The final stretch keeps them together at the left.
QWidget* LinhaDatas(QDateEdit* a, QDateEdit* b, QWidget* extra = nullptr) {
  auto* w = new QWidget;
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(a);
  l->addWidget(new QLabel(QStringLiteral(" a "), w));
  l->addWidget(b);
  if (extra) l->addWidget(extra);
  l->addStretch();
  return w;
}

}  // namespace

// The bars of the months: one set per series, the months as categories.
TAmpulhetaGrafico::TAmpulhetaGrafico() { QApplication::setOverrideCursor(Qt::WaitCursor); }
// Qt keeps override cursors on a stack and this pops one entry, so each instance undoes just its
// own push. Being a destructor, it also runs when a calculation leaves by an exception.
TAmpulhetaGrafico::~TAmpulhetaGrafico() { QApplication::restoreOverrideCursor(); }

// The pickers themselves are changed, so the user sees the period really used and callers must
// read the dates again afterwards. By way of example, 15/03 to 10/05 becomes 01/03 to 31/05.
void MesesInteiros(QDateEdit* inicio, QDateEdit* fim) {
  const std::vector<TMesGrafico> meses = MesesDoPeriodo(inicio->date(), fim->date());
  inicio->setDate(meses.front().Inicio);
  fim->setDate(meses.back().Fim);
}

// Subclasses call this after their other filters, because Filtro appends rows and the buttons
// belong on the last one. Both buttons start as children of the form and move into this row when
// the layout takes them. The leading stretch pushes them to the right.
void TrptGraficoPizza::LinhaBotoes() {
  auto* linha = new QWidget;
  auto* l = new QHBoxLayout(linha);
  l->setContentsMargins(0, 0, 0, 0);
  l->addStretch();
  l->addWidget(BtnPrint);
  l->addWidget(BtnSair);
  Filtro(QString(), linha);
}

// nomes, cores and valores run in parallel: cores and valores need at least as many entries as
// nomes, since they are indexed without a check. Inside each series, value i is drawn over
// meses[i]. serie is a reference so that the caller's field follows the new object.
void MontarBarrasMensais(QChartView* vista, QBarSeries*& serie, const QStringList& nomes, const std::vector<QColor>& cores,
                  const QStringList& meses, const std::vector<std::vector<Currency>>& valores) {
  QChart* c = vista->chart();
  // This deletes the previous series, so the pointer the caller held is stale until serie is
  // assigned again below.
  c->removeAllSeries();
  // Axes are not removed along with the series; left in place, the old months would stay beside
  // the new ones. axes() returns its own list, so the loop is not disturbed by the removals.
  for (QAbstractAxis* a : c->axes()) c->removeAxis(a);
  serie = new QBarSeries;
  for (int i = 0; i < nomes.size(); ++i) {
    auto* s = new QBarSet(nomes[i]);
    s->setColor(cores[size_t(i)]);
    // Currency becomes double only here, for drawing; the exact amounts stay in the caller's rows.
    for (const Currency& v : valores[size_t(i)]) *s << v.ToDouble();
    serie->append(s);
  }
  serie->setLabelsVisible(true);
  serie->setLabelsFormat(QStringLiteral("@value"));
  // The series has to be in the chart before attachAxis, which refuses a series or an axis that
  // the chart doesn't hold yet.
  c->addSeries(serie);
  auto* x = new QBarCategoryAxis;
  x->append(meses);
  c->addAxis(x, Qt::AlignBottom);
  serie->attachAxis(x);
  auto* y = new QValueAxis;
  y->setLabelFormat(QStringLiteral("%.2f"));
  c->addAxis(y, Qt::AlignLeft);
  serie->attachAxis(y);
}

// Builds only the parts shared by the screens: an empty filter grid above, the stretching chart
// below. BtnSair is created here without a place in a layout; each subclass puts it in a row
// through Filtro or LinhaBotoes.
TfrmGraficoFinanceiro::TfrmGraficoFinanceiro(QSqlDatabase conexao, const QString& caption, QWidget* parent)
    : QWidget(parent), fConexao(conexao), fAnalises(conexao) {
  FormBase::AplicarFonte(this);
  setWindowTitle(caption);
  auto* v = new QVBoxLayout(this);
  Painel = new QWidget(this);
  Painel->setObjectName(QStringLiteral("PanelForm"));
  fGrade = new QGridLayout(Painel);
  v->addWidget(Painel);
  auto* chart = new QChart;
  chart->legend()->setAlignment(Qt::AlignRight);
  DBChart1 = new QChartView(chart, this);
  DBChart1->setObjectName(QStringLiteral("DBChart1"));
  DBChart1->setMinimumSize(600, 380);
  v->addWidget(DBChart1, 1);
  BtnSair = FormBase::NovoBotao(this, QStringLiteral("BtnSair"), QStringLiteral("Sair"), QStringLiteral("Sair da lista"));
  connect(BtnSair, &QPushButton::clicked, this, &QWidget::close);
  // Keys other than Esc return false, meaning not handled here; Esc closes the form the same way
  // as BtnSair, so both pass through closeEvent.
  fTeclas = std::make_unique<FormBase::TTeclasForm>(this, [this](QKeyEvent* k) {
    if (k->key() != Qt::Key_Escape) return false;
    close();
    return true;
  });
}

// Defined here and not in the header because unique_ptr needs the complete TTeclasForm to delete
// it, and the header only forward declares that class.
TfrmGraficoFinanceiro::~TfrmGraficoFinanceiro() = default;

// An empty QGridLayout already reports one row, so the first control lands in row 1, the next in
// row 2, and so on. With an empty label column 0 is left blank, and the control still lines up
// with the others in column 1.
void TfrmGraficoFinanceiro::Filtro(const QString& rotulo, QWidget* controle) {
  const int linha = fGrade->rowCount();
  if (!rotulo.isEmpty()) fGrade->addWidget(new QLabel(rotulo, Painel), linha, 0);
  controle->setParent(Painel);
  fGrade->addWidget(controle, linha, 1);
}

void TfrmGraficoFinanceiro::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // The parent is a QMdiSubWindow only when the form sits in an MDI area; shown any other way, the
  // cast gives null and the form keeps its size.
  if (auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget())) janela->showMaximized();
}

void TfrmGraficoFinanceiro::closeEvent(QCloseEvent* e) {
  e->accept();
  // MDIGlobal can be null, for instance while the program is being taken down; the form then
  // closes without telling it.
  if (MDIGlobal) MDIGlobal->ApagaForm(this);
}

// ---------------------------------------------------------------- monthly bars

TfrmComparativoContas::TfrmComparativoContas(QSqlDatabase conexao, QWidget* parent)
    : TfrmGraficoFinanceiro(conexao, QStringLiteral("Comparativo entre Contas"), parent) {
  dtpInicioGrafico = DataGrafico(PrimeiroDiaDoMes(), QStringLiteral("dtpInicioGrafico"));
  dtpFimGrafico = DataGrafico(UltimoDiaDoMes(), QStringLiteral("dtpFimGrafico"));
  // Created without a parent because LinhaDatas puts it in the period row, which then owns it.
  btnCalcularGrafico = FormBase::NovoBotao(nullptr, QStringLiteral("btnCalcularGrafico"), QStringLiteral("Calcular"),
                                           QStringLiteral("Calcular"));
  Filtro(QStringLiteral("Período de:"), LinhaDatas(dtpInicioGrafico, dtpFimGrafico, btnCalcularGrafico));
  QWidget* conta = rfc::LinhaPesquisa(QStringLiteral("edtContas"), QStringLiteral("[0] Todos"), QStringLiteral("BitBtn1"),
                                      edtContas, BitBtn1);
  edtContas->setEnabled(false);
  Filtro(QStringLiteral("Selecione o Plano de Contas"), conta);
  Filtro(QString(), BtnSair);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BitBtn1Click(); }); });
  connect(btnCalcularGrafico, &QPushButton::clicked, this,
          [this] { FormBase::Protegido([this] { btnCalcularGraficoClick(); }); });
}

// The UNION row with ID 0 lets the user go back to all accounts, matching the initial text. The
// column aliases must stay equal to the keys read from l. Cancelling leaves the text as it was,
// and a choice shows in the chart only after "Calcular".
void TfrmComparativoContas::BitBtn1Click() {
  QVariantMap l;
  if (rfc::Escolher(this, fConexao, QStringLiteral("Lista auxiliar do Plano de Contas"),
                    {QStringLiteral("SELECT codContasCaixa AS ID, descricao AS \"Descrição\""),
                     QStringLiteral("FROM contas_caixa"),
                     QStringLiteral("WHERE tipo = \"L\" AND tipoLancamento = \"C\""),
                     QStringLiteral("  AND (codContasCaixa LIKE \"%%\" OR descricao LIKE \"%%\")"),
                     QStringLiteral("UNION SELECT 0, \"Todos\""), QStringLiteral("ORDER BY ID")},
                    l))
    edtContas->setText(ItemEscolhido(l, QStringLiteral("ID"), QStringLiteral("Descrição")));
}

void TfrmComparativoContas::btnCalcularGraficoClick() {
  TAmpulhetaGrafico cursor;
  // Must come before the query, which reads its dates from the pickers just widened.
  MesesInteiros(dtpInicioGrafico, dtpFimGrafico);
  fLinhas = fAnalises.ComparativoContas(dtpInicioGrafico->date(), dtpFimGrafico->date(),
                                        rfc::CodigoFiltro(edtContas->text()));
  QStringList rotulos;
  // One inner list per series, in the order of the names and colours passed below: 0 is RECEBIDO
  // in green, 1 is RECEBER in blue.
  std::vector<std::vector<Currency>> v(2);
  for (const auto& l : fLinhas) {
    rotulos << l.Mes.Mes;
    v[0].push_back(l.Recebido);
    v[1].push_back(l.Receber);
  }
  MontarBarrasMensais(DBChart1, Series, {QStringLiteral("RECEBIDO"), QStringLiteral("RECEBER")}, {Qt::green, Qt::blue},
               rotulos, v);
}

TfrmComparativoRecebidoPago::TfrmComparativoRecebidoPago(QSqlDatabase conexao, QWidget* parent)
    : TfrmGraficoFinanceiro(conexao, QStringLiteral("Comparativo entre Recebido e Pago"), parent) {
  dtpInicioGrafico = DataGrafico(PrimeiroDiaDoMes(), QStringLiteral("dtpInicioGrafico"));
  dtpFimGrafico = DataGrafico(UltimoDiaDoMes(), QStringLiteral("dtpFimGrafico"));
  btnCalcularGrafico = FormBase::NovoBotao(nullptr, QStringLiteral("btnCalcularGrafico"), QStringLiteral("Calcular"),
                                           QStringLiteral("Calcular"));
  Filtro(QStringLiteral("Período de:"), LinhaDatas(dtpInicioGrafico, dtpFimGrafico, btnCalcularGrafico));
  Filtro(QString(), BtnSair);
  connect(btnCalcularGrafico, &QPushButton::clicked, this,
          [this] { FormBase::Protegido([this] { btnCalcularGraficoClick(); }); });
}

// Same steps as the accounts comparison without an account filter, and with three series: v[0],
// v[1] and v[2] must keep the order of the names and colours in the call below.
void TfrmComparativoRecebidoPago::btnCalcularGraficoClick() {
  TAmpulhetaGrafico cursor;
  MesesInteiros(dtpInicioGrafico, dtpFimGrafico);
  fLinhas = fAnalises.ComparativoRecebidoPago(dtpInicioGrafico->date(), dtpFimGrafico->date());
  QStringList rotulos;
  std::vector<std::vector<Currency>> v(3);
  for (const auto& l : fLinhas) {
    rotulos << l.Mes.Mes;
    v[0].push_back(l.Recebido);
    v[1].push_back(l.Pago);
    v[2].push_back(l.Saldo);
  }
  MontarBarrasMensais(DBChart1, Series, {QStringLiteral("RECEBIDO"), QStringLiteral("PAGO"), QStringLiteral("SALDO")},
               {Qt::green, Qt::red, Qt::blue}, rotulos, v);
}

// ---------------------------------------------------------------- pies

TrptGraficoPizza::TrptGraficoPizza(QSqlDatabase conexao, const QString& caption, QWidget* parent)
    : TfrmGraficoFinanceiro(conexao, caption, parent) {
  // Added once and kept for the life of the form; Atualizar empties and refills it, so the pointer
  // stays valid, unlike the bar series.
  Series1 = new QPieSeries;
  DBChart1->chart()->addSeries(Series1);
  BtnPrint = FormBase::NovoBotao(this, QStringLiteral("BtnPrint"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir"));
  connect(BtnPrint, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BtnPrintClick(); }); });
}

// Meant for a subclass constructor, before fPronto is set. Subclasses that don't call it keep
// fInicio, fFim and fCidade null and must not read them in Calcular.
void TrptGraficoPizza::FiltrosPeriodoCidade() {
  fInicio = DataGrafico(PrimeiroDiaDoMes(), QStringLiteral("dtpInicio"));
  fFim = DataGrafico(UltimoDiaDoMes(), QStringLiteral("dtpFim"));
  Filtro(QStringLiteral("Período"), LinhaDatas(fInicio, fFim));
  QPushButton* busca = nullptr;
  QWidget* cidade =
      rfc::LinhaPesquisa(QStringLiteral("edtCidades"), QStringLiteral("Todos"), QStringLiteral("BitBtn1"), fCidade, busca);
  auto* limpar = FormBase::NovoBotao(cidade, QStringLiteral("Button2"), QStringLiteral("Limpar"), QStringLiteral("Limpar"));
  cidade->layout()->addWidget(limpar);
  Filtro(QStringLiteral("Cidade"), cidade);
  // Each picker recomputes by itself, so changing both ends of the period runs the calculation
  // twice.
  for (QDateEdit* d : {fInicio, fFim}) connect(d, &QDateEdit::dateChanged, this, [this] { Atualizar(); });
  connect(busca, &QPushButton::clicked, this, [this] {
    FormBase::Protegido([this] {
      QVariantMap l;
      if (!rfc::Escolher(this, fConexao, QStringLiteral("Lista auxiliar de Cidades"), ConsultasFinanceiras::Cidades(), l))
        return;
      fCodCidade = l.value(QStringLiteral("Cod. Cidade")).toLongLong();
      fCidade->setText(l.value(QStringLiteral("Cidade")).toString() + QLatin1Char('-') + l.value(QStringLiteral("UF")).toString());
      Atualizar();
    });
  });
  connect(limpar, &QPushButton::clicked, this, [this] {
    fCodCidade = 0;
    fCidade->setText(QStringLiteral("Todos"));
    Atualizar();
  });
}

void TrptGraficoPizza::showEvent(QShowEvent* e) {
  TfrmGraficoFinanceiro::showEvent(e);
  Atualizar();
}

// Filters can fire while a subclass is still being built, and Calcular reads controls that would
// be null then; hence the early return. The new slices are computed before the old ones are
// cleared, so if Calcular throws, the pie and fFatias stay as they were.
void TrptGraficoPizza::Atualizar() {
  if (!fPronto) return;
  FormBase::Protegido([this] {
    TAmpulhetaGrafico cursor;
    fFatias = Calcular();
    Series1->clear();
    for (const TFatiaGrafico& f : fFatias) Series1->append(f.Nome, f.Valor.ToDouble());
    // Applies to the slices present at this moment, so it has to follow the appends; the same
    // holds for Colorir.
    Series1->setLabelsVisible(true);
    Colorir();
  });
}

void TrptGraficoPizza::BtnPrintClick() {
  if (Mensagem(QStringLiteral("Deseja Imprimir o Gráfico"), windowTitle(), MB::YESNO | MB::ICONQUESTION) == IDNO) return;
  QPrinter impressora(QPrinter::HighResolution);
  impressora.setPageOrientation(QPageLayout::Landscape);
  // Giving up the choice of a printer ends here with nothing printed.
  if (!EscolherImpressora(impressora, this)) return;
  ImprimirGraficoRanking(DBChart1, impressora);
}

TrptDezMelhoresClientesContas::TrptDezMelhoresClientesContas(QSqlDatabase conexao, QWidget* parent)
    : TrptGraficoPizza(conexao, QStringLiteral("Relação dos Dez Melhores Clientes em Pagamento"), parent) {
  FiltrosPeriodoCidade();
  rgTipo = new TRadioGrupo(QStringLiteral("Tipo"), {QStringLiteral("Todos"), QStringLiteral("Em Dia")}, 0, nullptr);
  rgTipo->setObjectName(QStringLiteral("rgTipo"));
  Filtro(QString(), rgTipo);
  LinhaBotoes();
  connect(rgTipo, &TRadioGrupo::Clicado, this, [this] { Atualizar(); });
  // Last step, because Calcular reads rgTipo, which exists only from this constructor on.
  fPronto = true;
}

std::vector<TFatiaGrafico> TrptDezMelhoresClientesContas::Calcular() {
  return fAnalises.DezMelhoresClientes(fInicio->date(), fFim->date(), fCodCidade, rgTipo->ItemIndex() == 1);
}

// fPronto stays false here on purpose of order: Calcular needs nDiaAtrazo, which is read at the
// first show.
TrptRecebimentoDiaAtrazado::TrptRecebimentoDiaAtrazado(QSqlDatabase conexao, QWidget* parent)
    : TrptGraficoPizza(conexao, QStringLiteral("Percentual de Pagamento em Dia/Atrasado"), parent) {
  FiltrosPeriodoCidade();
  lblAtrazo = new QLabel;
  lblAtrazo->setObjectName(QStringLiteral("lblAtrazo"));
  Filtro(QString(), lblAtrazo);
  LinhaBotoes();
}

// On the first show the base call computes nothing, as fPronto is false; the tolerance in days is
// then read, the label filled and the pie computed once. On later shows the base call recomputes
// and the method returns early, so the tolerance is read once per form.
void TrptRecebimentoDiaAtrazado::showEvent(QShowEvent* e) {
  TrptGraficoPizza::showEvent(e);  // recomputes once the setting is read
  if (fPronto) return;
  FormBase::Protegido([this] {
    nDiaAtrazo = fAnalises.DiasAtrazo();
    lblAtrazo->setText(QStringLiteral("Desconsiderar atrazos de ") + QString::number(nDiaAtrazo) + QStringLiteral(" Dias"));
  });
  fPronto = true;
  Atualizar();
}

std::vector<TFatiaGrafico> TrptRecebimentoDiaAtrazado::Calcular() {
  return fAnalises.RecebimentoDiaAtrasado(fInicio->date(), fFim->date(), fCodCidade, nDiaAtrazo);
}

// Colours go by position, so they depend on the order in which Calcular returns the two slices.
// With any other count the chart's own colours remain. It runs after each refill because clear()
// deletes the slices along with their colours.
void TrptRecebimentoDiaAtrazado::Colorir() {
  const QList<QPieSlice*> fatias = Series1->slices();
  if (fatias.size() == 2) {
    fatias[0]->setColor(Qt::green);
    fatias[1]->setColor(Qt::red);
  }
}

// This pie has no period or city row, only the lookup and the radio group, so its filter state is
// IdContador and rgMensalista.
TrptClienteporContador::TrptClienteporContador(QSqlDatabase conexao, QWidget* parent)
    : TrptGraficoPizza(conexao, QStringLiteral("Percentual de Clientes por Contador/Credenciada"), parent) {
  QPushButton* busca = nullptr;
  QWidget* contador = rfc::LinhaPesquisa(QStringLiteral("edtContador"), QStringLiteral("Todos"), QStringLiteral("BitBtn1"),
                                         edtContador, busca);
  auto* limpar = FormBase::NovoBotao(contador, QStringLiteral("Button2"), QStringLiteral("Limpar"), QStringLiteral("Limpar"));
  contador->layout()->addWidget(limpar);
  Filtro(QStringLiteral("Contador"), contador);
  rgMensalista = new TRadioGrupo(QStringLiteral("Mensalista"),
                                 {QStringLiteral("Todos"), QStringLiteral("Sim"), QStringLiteral("Não")}, 0, nullptr);
  rgMensalista->setObjectName(QStringLiteral("rgMensalista"));
  Filtro(QString(), rgMensalista);
  LinhaBotoes();
  connect(busca, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BitBtn1Click(); }); });
  connect(limpar, &QPushButton::clicked, this, [this] {
    IdContador = 0;
    edtContador->setText(QStringLiteral("Todos"));
    Atualizar();
  });
  connect(rgMensalista, &TRadioGrupo::Clicado, this, [this] { Atualizar(); });
  fPronto = true;
}

void TrptClienteporContador::BitBtn1Click() {
  QVariantMap l;
  if (!rfc::Escolher(this, fConexao, QStringLiteral("Lista auxiliar de Contadores"),
                     {QStringLiteral("SELECT"), QStringLiteral("  idPessoa AS ID,"),
                      QStringLiteral("  razaoSocial AS \"Razão Social\","), QStringLiteral("  nomeFantasia AS \"Nome Fantasia\""),
                      QStringLiteral("FROM pessoas"), QStringLiteral("WHERE"), QStringLiteral("  tpCredenciada = \"S\""),
                      QStringLiteral("  AND (idPessoa LIKE \"%%\" OR razaoSocial LIKE \"%%\" OR nomeFantasia LIKE \"%%\")"),
                      QStringLiteral("ORDER BY"), QStringLiteral("  ID")},
                     l))
    return;
  IdContador = l.value(QStringLiteral("ID")).toLongLong();
  edtContador->setText(l.value(QStringLiteral("Razão Social")).toString());
  Atualizar();
}

std::vector<TFatiaGrafico> TrptClienteporContador::Calcular() {
  // Index 1 is "Sim" and 2 is "Não"; everything else, including -1 for no selection, falls to
  // mTodos.
  const int i = rgMensalista->ItemIndex();
  return fAnalises.ClientesPorContador(IdContador, i == 1 ? TMensalista::mSim : i == 2 ? TMensalista::mNao
                                                                                      : TMensalista::mTodos);
}
