/*
 * Shows two sales rankings, customers and sellers, as screens with the same flow: a changed filter
 * calls CarregarDados, which queries into fLinhas and redraws, and printing sends the chart after
 * a question. The customer screen fills a grid and a pie, while the seller screen takes the grid
 * page away and fills only the pie series. The city filter lives in fCidade and its edit merely
 * displays it, so the two must be changed together; the seller filter is read back from its edit.
 * Small local helpers build the widgets, run the city lookup and manage the wait cursor.
 */
#include "reports/forms/UrptDezMelhoresClientesVendas.h"
#include "shell/forms/EditEx.h"

#include "reports/UAnalisesVendas.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "shell/forms/UFormBase.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTimeEdit>

namespace {

// The starting text is also the "no filter" mark that CarregarDados compares the seller edit with,
// and read-only keeps users from typing something that is not an id.
QLineEdit* EditTodos(QWidget* pai, const char* nome) {
  auto* e = new QLineEdit(QStringLiteral("Todos"), pai);
  e->setObjectName(QString::fromLatin1(nome));
  e->setReadOnly(true);
  return e;
}

// The caption is decoded as UTF-8 so that it may hold accents, while the object name is expected
// to be plain Latin-1.
QPushButton* Botao(QWidget* pai, const char* nome, const char* texto) {
  auto* b = new QPushButton(QString::fromUtf8(texto), pai);
  b->setObjectName(QString::fromLatin1(nome));
  return b;
}

// The city chosen in the lookup: its code, and "city-state" in the edit.
bool EscolherCidadeRanking(QWidget* tela, QSqlDatabase c, QLineEdit* edt, QString& codigo) {
  QVariantMap l;
  // On cancel neither the code nor the edit is touched, and false tells the caller that there is
  // nothing to recompute.
  if (!EscolherCidade(tela, c, l)) return false;
  // The code goes to the query and the text only to the screen: a city X in state PR is displayed
  // as "X-PR" and is never parsed back.
  codigo = l.value(QStringLiteral("Cod. Cidade")).toString();
  edt->setText(l.value(QStringLiteral("Cidade")).toString() + u'-' + l.value(QStringLiteral("UF")).toString());
  return true;
}

// Ties the wait cursor to a scope, so it is restored even when a query throws. It must be a named
// local: an unnamed temporary would restore the cursor at the end of its own statement.
struct Ampulheta {
  Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Ampulheta() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// ---------------------------------------------------------------- customers

TrptDezMelhoresClientesVendas::TrptDezMelhoresClientesVendas(QSqlDatabase conexao, QWidget* parent)
    : TTelaRanking(parent), fConexao(conexao) {
  setWindowTitle(QStringLiteral("Relação do Dez Melhores Cliente em Vendas"));
  auto* g = new QGridLayout(this);
  edtCodigo = EditTodos(this, "edtCodigo");
  edtNome = EditTodos(this, "edtNome");
  btnClentes = Botao(this, "btnClentes", ". . .");
  g->addWidget(new QLabel(QStringLiteral("Vendedor"), this), 0, 0);
  g->addWidget(edtCodigo, 0, 1);
  g->addWidget(edtNome, 0, 2, 1, 2);
  g->addWidget(btnClentes, 0, 4);
  edtCidades = EditTodos(this, "edtCidades");
  BitBtn1 = Botao(this, "BitBtn1", ". . .");
  Button2 = Botao(this, "Button2", "Limpar");
  g->addWidget(new QLabel(QStringLiteral("Cidade"), this), 1, 0);
  g->addWidget(edtCidades, 1, 1, 1, 3);
  g->addWidget(BitBtn1, 1, 4);
  g->addWidget(Button2, 1, 5);
  SpinEdit1 = new QSpinBox(this);
  EditEx::TornarInteira(SpinEdit1);
  SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
  SpinEdit1->setRange(0, 500);
  SpinEdit1->setValue(10);
  g->addWidget(new QLabel(QStringLiteral("Qtde."), this), 2, 0);
  g->addWidget(SpinEdit1, 2, 1);
  const TPeriodoEdits periodo = CriarPeriodo(this);
  dpInicio = periodo.dpInicio;
  tpInicio = periodo.tpInicio;
  dpFim = periodo.dpFim;
  tpFim = periodo.tpFim;
  g->addWidget(new QLabel(QStringLiteral("Período de"), this), 3, 0);
  g->addWidget(periodo.Painel, 3, 1, 1, 5);
  CriarPaginas(5);
  g->addWidget(PageControl1, 4, 0, 1, 6);
  g->addWidget(BtnPrint, 5, 4);
  g->addWidget(BtnOk, 5, 5);

  // Wired after the starting values are set, so filling the widgets triggers no queries; the first
  // load is the explicit one at the end of the constructor.
  auto recalcular = [this] { FormBase::Protegido([this] { CarregarDados(); }); };
  connect(SpinEdit1, &QSpinBox::valueChanged, this, recalcular);
  for (QDateEdit* d : {dpInicio, dpFim}) connect(d, &QDateEdit::dateChanged, this, recalcular);
  for (QTimeEdit* t : {tpInicio, tpFim}) connect(t, &QTimeEdit::timeChanged, this, recalcular);
  connect(btnClentes, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnClentesClick(); }); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BitBtn1Click(); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { Button2Click(); }); });
  connect(BtnPrint, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BtnPrintClick(); }); });
  fPronto = true;
  FormBase::Protegido([this] { CarregarDados(); });
}

void TrptDezMelhoresClientesVendas::CarregarDados() {
  // Ignores calls that arrive before the constructor has finished creating the widgets read below.
  if (!fPronto) return;
  Ampulheta ampulheta;
  // Cleared first, so a query that throws leaves an empty list and not the customers of the
  // previous filter.
  fLinhas.clear();
  DBChart1->chart()->setTitle(AnalisesVendas::TituloDezMelhoresClientes(SpinEdit1->value()));
  AnalisesVendas::TFiltroRankingVendas f;
  f.Inicio = Momento(dpInicio, tpInicio);
  f.Fim = Momento(dpFim, tpFim);
  f.Quantidade = SpinEdit1->value();
  if (edtCodigo->text() != u"Todos") f.IdVendedor = edtCodigo->text().toLongLong();
  // Tests the stored code and not the edit, whose text is a name made for display.
  if (!fCidade.isEmpty()) f.CodCidade = fCidade;
  fLinhas = AnalisesVendas::DezMelhoresClientes(fConexao, f);
  MostrarRanking(fLinhas, QStringLiteral("Valor"), false);
}

// Recomputes even when the lookup is cancelled, unlike the city button, which reloads only after a
// choice.
void TrptDezMelhoresClientesVendas::btnClentesClick() {
  QVariantMap l;
  if (EscolherVendedor(this, fConexao, l)) {
    edtCodigo->setText(l.value(QStringLiteral("ID")).toString());
    edtNome->setText(l.value(QStringLiteral("RazaoSocial")).toString());
  }
  CarregarDados();
}

void TrptDezMelhoresClientesVendas::BitBtn1Click() {
  if (EscolherCidadeRanking(this, fConexao, edtCidades, fCidade)) CarregarDados();
}

void TrptDezMelhoresClientesVendas::Button2Click() {
  for (QLineEdit* e : {edtCodigo, edtNome, edtCidades}) e->setText(QStringLiteral("Todos"));
  fCidade.clear();
  CarregarDados();
}

// Prints the chart whichever page is open; the grid has no printout of its own here.
void TrptDezMelhoresClientesVendas::BtnPrintClick() {
  PerguntarEImprimirGrafico(this, DBChart1, QStringLiteral("Deseja Imprimir o Gráfico"));
}

// ---------------------------------------------------------------- sellers

TrptVendasporVendedor::TrptVendasporVendedor(QSqlDatabase conexao, QWidget* parent)
    : TTelaRanking(parent), fConexao(conexao) {
  setWindowTitle(QStringLiteral("Percentual de vendas por vendedor"));
  auto* g = new QGridLayout(this);
  // The period starts as the current month. These edits hold dates without times, so the seller
  // query gets whole days, unlike the customer screen with its separate time edits.
  dtpInicio = new QDateEdit(InicioDoMes().date(), this);
  dtpInicio->setObjectName(QStringLiteral("dtpInicio"));
  dtpFim = new QDateEdit(FimDoMes().date(), this);
  dtpFim->setObjectName(QStringLiteral("dtpFim"));
  for (QDateEdit* d : {dtpInicio, dtpFim}) {
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
  }
  g->addWidget(new QLabel(QStringLiteral("Período de:"), this), 0, 0);
  g->addWidget(dtpInicio, 0, 1);
  g->addWidget(new QLabel(QStringLiteral(" a "), this), 0, 2);
  g->addWidget(dtpFim, 0, 3);
  edtCidades = EditTodos(this, "edtCidades");
  BitBtn1 = Botao(this, "BitBtn1", ". . .");
  Button2 = Botao(this, "Button2", "Limpar");
  g->addWidget(new QLabel(QStringLiteral("Cidade"), this), 1, 0);
  g->addWidget(edtCidades, 1, 1, 1, 3);
  g->addWidget(BitBtn1, 1, 4);
  g->addWidget(Button2, 1, 5);
  CriarPaginas(0);
  // No grid: the chart fills the screen.
  PageControl1->removeTab(0);
  // removeTab takes the page out of the tab widget without deleting it, so DBGrid1 still exists
  // and is hidden explicitly.
  DBGrid1->hide();
  g->addWidget(PageControl1, 2, 0, 1, 6);
  g->addWidget(BtnPrint, 3, 4);
  g->addWidget(BtnOk, 3, 5);
  auto recalcular = [this] { FormBase::Protegido([this] { CarregarDados(); }); };
  for (QDateEdit* d : {dtpInicio, dtpFim}) connect(d, &QDateEdit::dateChanged, this, recalcular);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BitBtn1Click(); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { Button2Click(); }); });
  connect(BtnPrint, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BtnPrintClick(); }); });
  // Set last, once the edits and the chart that CarregarDados uses exist.
  fPronto = true;
  FormBase::Protegido([this] { CarregarDados(); });
}

void TrptVendasporVendedor::CarregarDados() {
  if (!fPronto) return;
  Ampulheta ampulheta;
  fLinhas.clear();
  // An empty code is passed as an invalid QVariant, meaning every city, and not as an empty string
  // that could be compared with real codes.
  fLinhas = AnalisesVendas::VendasPorVendedor(fConexao, dtpInicio->date(), dtpFim->date(),
                                              fCidade.isEmpty() ? QVariant() : QVariant(fCidade));
  // Fills the series directly, as there is no grid to keep in step with the pie.
  PreencherGraficoRanking(Series1, fLinhas);
}

// A cancelled lookup leaves the filter as it was, so the query is not repeated.
void TrptVendasporVendedor::BitBtn1Click() {
  if (EscolherCidadeRanking(this, fConexao, edtCidades, fCidade)) CarregarDados();
}

// Text and code are reset together, then reloaded by hand because the edit is not connected to
// anything. The dates are kept.
void TrptVendasporVendedor::Button2Click() {
  edtCidades->setText(QStringLiteral("Todos"));
  fCidade.clear();
  CarregarDados();
}

void TrptVendasporVendedor::BtnPrintClick() {
  PerguntarEImprimirGrafico(this, DBChart1, QStringLiteral("Deseja Imprimir o Gráfico"));
}
