/*
 * Builds one screen for two kinds of statement, with the kind fixed at construction and two thin
 * subclasses that choose it. On the first tab a calculation fills fResultado, which feeds the tree
 * and the footer labels and is later handed to printing. On the second tab the monthly figures go
 * into fMeses and from there into the bar chart. The tabs have separate periods and results, so
 * calculating one leaves the other as it is.
 */
#include "backoffice/forms/UfrmDemonstrativos.h"

#include "backoffice/forms/UGraficosFinanceiros.h"
#include "backoffice/forms/UrptDRG.h"
#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UMDI.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace {
QDateEdit* DataDemonstrativo(const QDate& d, const QString& nome, QWidget* pai) {
  auto* e = new QDateEdit(d, pai);
  e->setObjectName(nome);
  e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  e->setCalendarPopup(true);
  return e;
}

// "Período de:" start " a " end and the "Calcular" button, in one row.
QHBoxLayout* LinhaPeriodoDemonstrativo(QWidget* pai, QDateEdit*& inicio, QDateEdit*& fim, QPushButton*& calcular,
                                       const QString& sufixo) {
  // The period starts as the whole current month: on 15/02/2024 it runs from 01/02/2024 to
  // 29/02/2024. The date is read once, so both ends belong to the same month even around midnight.
  const QDate h = QDate::currentDate();
  // The suffix keeps object names distinct between the tabs, as in dtpInicioDRG and
  // dtpInicioGrafico.
  inicio = DataDemonstrativo(QDate(h.year(), h.month(), 1), QStringLiteral("dtpInicio") + sufixo, pai);
  fim = DataDemonstrativo(QDate(h.year(), h.month(), h.daysInMonth()), QStringLiteral("dtpFim") + sufixo, pai);
  calcular = FormBase::NovoBotao(pai, QStringLiteral("btnCalcular") + sufixo, QStringLiteral("Calcular"),
                                 QStringLiteral("Calcular"));
  auto* l = new QHBoxLayout;
  l->addWidget(new QLabel(QStringLiteral("Período de:"), pai));
  l->addWidget(inicio);
  l->addWidget(new QLabel(QStringLiteral(" a "), pai));
  l->addWidget(fim);
  l->addWidget(calcular);
  l->addStretch();
  return l;
}
}  // namespace

TfrmDemonstrativo::TfrmDemonstrativo(QSqlDatabase conexao, TTipoDemonstrativo tipo, QWidget* parent)
    : QWidget(parent), fDemonstrativo(conexao, tipo) {
  FormBase::AplicarFonte(this);
  setWindowTitle(tipo == TTipoDemonstrativo::tdDRE ? QStringLiteral("Demonstrativo de Resultados do Exercício")
                                                   : QStringLiteral("Demonstrativo de Resultados Gerencial"));
  auto* v = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  auto* detalhe = new QWidget(PageControl1);
  auto* vd = new QVBoxLayout(detalhe);
  vd->addLayout(LinhaPeriodoDemonstrativo(detalhe, dtpInicioDRG, dtpFimDRG, btnCalcularDRG, QStringLiteral("DRG")));
  tvDO = new QTreeWidget(detalhe);
  tvDO->setObjectName(QStringLiteral("tvDO"));
  tvDO->setHeaderHidden(true);
  // The lines are fixed-width text, so a monospaced font is needed to keep their columns aligned.
  tvDO->setFont(QFont(QStringLiteral("Courier New"), 10, QFont::Bold));
  vd->addWidget(tvDO, 1);
  auto* rodape = new QHBoxLayout;
  rodape->addStretch();
  // For the other kind lLucratividade stays null, and code that uses it must test it first.
  if (tipo == TTipoDemonstrativo::tdDRG) {
    lLucratividade = new QLabel(QStringLiteral("Lucratividade: 000,000"), detalhe);
    lLucratividade->setObjectName(QStringLiteral("lLucratividade"));
    rodape->addWidget(lLucratividade);
  }
  lPE = new QLabel(QStringLiteral("PE: 0.000.000,00"), detalhe);
  lPE->setObjectName(QStringLiteral("lPE"));
  lPE->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  rodape->addWidget(lPE);
  vd->addLayout(rodape);
  PageControl1->addTab(detalhe, QStringLiteral("Detalhe - Período"));
  auto* grafico = new QWidget(PageControl1);
  auto* vg = new QVBoxLayout(grafico);
  vg->addLayout(
      LinhaPeriodoDemonstrativo(grafico, dtpInicioGrafico, dtpFimGrafico, btnCalcularGrafico, QStringLiteral("Grafico")));
  // The view takes ownership of the chart passed to it.
  DBChart1 = new QChartView(new QChart, grafico);
  DBChart1->setObjectName(QStringLiteral("DBChart1"));
  vg->addWidget(DBChart1, 1);
  PageControl1->addTab(grafico, QStringLiteral("Gráfico - Mensal"));
  v->addWidget(PageControl1, 1);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  BtnPrint = FormBase::NovoBotao(this, QStringLiteral("BtnPrint"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir"));
  BtnSair = FormBase::NovoBotao(this, QStringLiteral("BtnSair"), QStringLiteral("Sair"), QStringLiteral("Sair"));
  botoes->addWidget(BtnPrint);
  botoes->addWidget(BtnSair);
  v->addLayout(botoes);

  connect(btnCalcularDRG, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnCalcularDRGClick(); }); });
  connect(btnCalcularGrafico, &QPushButton::clicked, this,
          [this] { FormBase::Protegido([this] { btnCalcularGraficoClick(); }); });
  connect(BtnPrint, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BtnPrintClick(); }); });
  connect(BtnSair, &QPushButton::clicked, this, &QWidget::close);
  // Index 0 is the statement tab, so this depends on the order of the addTab calls above. The
  // first tab is already current here, and the button starts out visible without a signal.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) { BtnPrint->setVisible(i == 0); });
  // Only Escape is answered with true, after closing the form; every other key gets false.
  fTeclas = std::make_unique<FormBase::TTeclasForm>(this, [this](QKeyEvent* k) {
    if (k->key() != Qt::Key_Escape) return false;
    close();
    return true;
  });
}

// Defined here because the header only forward-declares TTeclasForm, and unique_ptr needs the
// complete type to delete it.
TfrmDemonstrativo::~TfrmDemonstrativo() = default;

void TfrmDemonstrativo::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget())) janela->showMaximized();
}

void TfrmDemonstrativo::closeEvent(QCloseEvent* e) {
  e->accept();
  // Without a global MDI frame the form simply closes; otherwise the frame is told to drop it.
  if (MDIGlobal) MDIGlobal->ApagaForm(this);
}

void TfrmDemonstrativo::btnCalcularDRGClick() {
  TResultadoDemonstrativo r;
  {
    // The inner block ends the cursor object right after the calculation, so it is gone before a
    // message box can open.
    TAmpulhetaGrafico cursor;
    r = fDemonstrativo.Calcular(dtpInicioDRG->date(), dtpFimDRG->date());
  }
  // Stored before the revenue test, so fResultado follows the latest calculation even when the
  // tree stays empty.
  fResultado = r;
  tvDO->clear();
  if (r.SemReceita) {
    Mensagem(kSemReceitaDemonstrativo, windowTitle(), MB::OK | MB::ICONINFORMATION);
    return;
  }
  std::vector<QTreeWidgetItem*> itens;
  for (const TLinhaDemonstrativo& l : r.Linhas) {
    QTreeWidgetItem* it = l.Pai < 0 ? new QTreeWidgetItem(tvDO) : new QTreeWidgetItem(itens[size_t(l.Pai)]);
    it->setText(0, l.Texto);
    itens.push_back(it);
  }
  tvDO->expandAll();
  // The whole label text is replaced, so any caption must be part of the result's string.
  lPE->setText(r.PE);
  if (lLucratividade) lLucratividade->setText(r.Lucratividade);
}

void TfrmDemonstrativo::btnCalcularGraficoClick() {
  TAmpulhetaGrafico cursor;
  // This gets the date editors themselves and so has to run before their dates are read for the
  // calculation.
  MesesInteiros(dtpInicioGrafico, dtpFimGrafico);
  fMeses = fDemonstrativo.Grafico(dtpInicioGrafico->date(), dtpFimGrafico->date());
  QStringList rotulos;
  // The three rows must stay in the order of the names and colours passed below: revenue,
  // expenses, profit. Each row gets one value per month, so two months give two labels and three
  // rows of two values.
  std::vector<std::vector<Currency>> v(3);
  for (const TMesDemonstrativo& m : fMeses) {
    rotulos << m.Mes.Mes;
    v[0].push_back(m.Receita);
    v[1].push_back(m.Despesas);
    v[2].push_back(m.Lucro);
  }
  MontarBarrasMensais(DBChart1, Series, {QStringLiteral("RECEITAS"), QStringLiteral("DESPESAS"), QStringLiteral("LUCRO")},
                      {Qt::blue, Qt::red, Qt::green}, rotulos, v);
}

QStringList TfrmDemonstrativo::LinhasArvore() const {
  QStringList r;
  std::function<void(QTreeWidgetItem*)> visitar = [&](QTreeWidgetItem* it) {
    r << it->text(0);
    for (int i = 0; i < it->childCount(); ++i) visitar(it->child(i));
  };
  for (int i = 0; i < tvDO->topLevelItemCount(); ++i) visitar(tvDO->topLevelItem(i));
  return r;
}

// Prints the stored result without calculating again.
void TfrmDemonstrativo::BtnPrintClick() {
  ImprimirDemonstrativo(windowTitle(), dtpInicioDRG->date(), dtpFimDRG->date(), fResultado);
}

// The subclasses add nothing but the kind, which sets the title, the calculation and whether the
// profitability label exists.
TfrmDRE::TfrmDRE(QSqlDatabase conexao, QWidget* parent) : TfrmDemonstrativo(conexao, TTipoDemonstrativo::tdDRE, parent) {}
TfrmDRG::TfrmDRG(QSqlDatabase conexao, QWidget* parent) : TfrmDemonstrativo(conexao, TTipoDemonstrativo::tdDRG, parent) {}
