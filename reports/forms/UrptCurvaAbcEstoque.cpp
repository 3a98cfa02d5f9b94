#include "reports/forms/UrptCurvaAbcEstoque.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "reports/URelatorioBase.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "reports/forms/base/UPreviewRelatorio.h"
#include "voza/base/Exception.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UMDI.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QPieSeries>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTimeEdit>

namespace {
TEscolhaImpressora& Escolha() {
  static TEscolhaImpressora e;
  return e;
}
}  // namespace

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

// ---------------------------------------------------------------- print form

TrptCurvaAbcEstoqueImpressao::TrptCurvaAbcEstoqueImpressao(QWidget* parent) : TrptSimples(parent) {
  SetTitulo(QStringLiteral("Curva ABC do estoque"));
  QuickRep.Elemento(URelatorioBase::kFiltro)->Visivel = false;
  TBanda& titulos = QuickRep.BandaTitulo().Filho(5);
  titulos.LinhaAbaixo = true;
  TBanda& det = QuickRep.Detalhe();
  det.Altura = 4.5;
  URelatorioBase::AdicionarColunas(titulos, det,
                                   {{QString(), QStringLiteral("ID"), QStringLiteral("idProduto"), 0, 18},
                                    {QString(), QStringLiteral("Nome"), QStringLiteral("nome"), 20, 90},
                                    {QStringLiteral("qrlQtde"), QStringLiteral("Quant."), QStringLiteral("Qtde"), 112, 28, kMascaraNumero},
                                    {QString(), QStringLiteral("%"), QStringLiteral("pSimples"), 142, 20, kMascaraNumero},
                                    {QString(), QStringLiteral("% Acumulado"), QStringLiteral("pAcumulado"), 164, 26, kMascaraNumero}});
  Zebrar(det, gZebrado);
  TBanda& s = QuickRep.Sumario();
  s.Altura = 6;
  s.LinhaAcima = true;
  s.Texto(QString(), QRectF(0, 0, 18, 6), QStringLiteral("Qtde."), true);
  s.Adicionar(TTipoElemento::teContagem, QRectF(20, 0, 20, 6));
  AbrirDados = [this] { return fDados; };
}

void TrptCurvaAbcEstoqueImpressao::Carregar(const std::vector<TLinhaCurvaAbc>& linhas, const QString& tituloQtde) {
  QuickRep.Elemento(QStringLiteral("qrlQtde"))->Texto = tituloQtde;
  fDados = TDadosRelatorio();
  fDados.Colunas = {QStringLiteral("idProduto"), QStringLiteral("nome"), QStringLiteral("Qtde"),
                    QStringLiteral("pSimples"), QStringLiteral("pAcumulado")};
  for (const auto& l : linhas)
    fDados.Adicionar({l.IdProduto, l.Nome, l.Qtde.ToDouble(), l.PSimples.ToDouble(), l.PAcumulado.ToDouble()});
}

// ---------------------------------------------------------------- screen

TrptCurvaAbcEstoque::TrptCurvaAbcEstoque(QSqlDatabase conexao, QWidget* parent)
    : QWidget(parent), fConexao(conexao), fRelatorios(conexao) {
  setWindowTitle(QStringLiteral("Curva ABC do estoque"));
  FormBase::AplicarFonte(this);
  auto* g = new QGridLayout(this);
  SpinEdit1 = new QSpinBox(this);
  SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
  SpinEdit1->setRange(0, 500);
  SpinEdit1->setValue(10);
  g->addWidget(new QLabel(QStringLiteral("Q. Exibidos"), this), 0, 0);
  g->addWidget(SpinEdit1, 0, 1);
  edtLocalEstocagem = new QLineEdit(QStringLiteral("Todos"), this);
  edtLocalEstocagem->setObjectName(QStringLiteral("edtLocalEstocagem"));
  edtLocalEstocagem->setReadOnly(true);
  btnClentes = new QPushButton(QStringLiteral(". . ."), this);
  btnClentes->setObjectName(QStringLiteral("btnClentes"));
  g->addWidget(new QLabel(QStringLiteral("Local de estocagem"), this), 1, 0);
  g->addWidget(edtLocalEstocagem, 1, 1);
  g->addWidget(btnClentes, 1, 2);
  const TPeriodoEdits periodo = CriarPeriodo(this);
  dpInicio = periodo.dpInicio;
  tpInicio = periodo.tpInicio;
  dpFim = periodo.dpFim;
  tpFim = periodo.tpFim;
  g->addWidget(new QLabel(QStringLiteral("Período de"), this), 2, 0);
  g->addWidget(periodo.Painel, 2, 1, 1, 5);
  rgTipo = new TRadioGrupo(QStringLiteral("Tipo"),
                           {QStringLiteral("Quant."), QStringLiteral("V. Custo"), QStringLiteral("V. Venda")}, 0, this);
  g->addWidget(rgTipo, 3, 0, 1, 3);
  btnLimpar = FormBase::NovoBotao(this, QStringLiteral("btnLimpar"), QStringLiteral("Limpar"), QStringLiteral("Limpar"));
  BtnPrint = FormBase::NovoBotao(this, QStringLiteral("BtnPrint"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir"));
  BtnOk = FormBase::NovoBotao(this, QStringLiteral("BtnOk"), QStringLiteral("Sair"), QStringLiteral("Sair da lista"));
  g->addWidget(btnLimpar, 3, 3);
  g->addWidget(BtnPrint, 3, 4);
  g->addWidget(BtnOk, 3, 5);
  PageControl1 = new QTabWidget(this);
  DBGrid1 = new QTableWidget(PageControl1);
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid1->setColumnCount(5);
  PageControl1->addTab(DBGrid1, QStringLiteral("Planilha"));
  Series1 = new QPieSeries;
  auto* chart = new QChart;
  chart->addSeries(Series1);
  chart->legend()->setAlignment(Qt::AlignLeft);
  DBChart1 = new QChartView(chart, PageControl1);
  PageControl1->addTab(DBChart1, QStringLiteral("Gráfico"));
  g->addWidget(PageControl1, 4, 0, 1, 6);

  auto recalcular = [this] { FormBase::Protegido([this] { CalcularCurva(); }); };
  connect(SpinEdit1, &QSpinBox::valueChanged, this, recalcular);
  for (QDateEdit* d : {dpInicio, dpFim}) connect(d, &QDateEdit::dateChanged, this, recalcular);
  for (QTimeEdit* t : {tpInicio, tpFim}) connect(t, &QTimeEdit::timeChanged, this, recalcular);
  connect(rgTipo, &TRadioGrupo::Clicado, this, recalcular);
  connect(btnLimpar, &QPushButton::clicked, this, recalcular);
  connect(btnClentes, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnClentesClick(); }); });
  connect(BtnPrint, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BtnPrintClick(); }); });
  connect(BtnOk, &QPushButton::clicked, this, &QWidget::close);
  fPronto = true;
  CalcularCurva();
}

QString TrptCurvaAbcEstoque::TituloGrafico() const { return DBChart1->chart()->title(); }

void TrptCurvaAbcEstoque::CalcularCurva() {
  if (!fPronto) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  fLinhas.clear();
  try {
    DBChart1->chart()->setTitle(TituloCurvaAbc(SpinEdit1->value()));
    TFiltroCurvaAbc f;
    f.Quantidade = SpinEdit1->value();
    f.Local = CodigoDoTexto(edtLocalEstocagem->text());
    f.Inicio = Momento(dpInicio, tpInicio);
    f.Fim = Momento(dpFim, tpFim);
    f.Tipo = static_cast<TTipoCurvaAbc>(std::max(0, rgTipo->ItemIndex()));
    fLinhas = fRelatorios.CurvaAbc(f);
  } catch (...) {
    QApplication::restoreOverrideCursor();
    Mostrar();
    throw;
  }
  QApplication::restoreOverrideCursor();
  Mostrar();
}

void TrptCurvaAbcEstoque::Mostrar() {
  DBGrid1->clearContents();
  DBGrid1->setRowCount(int(fLinhas.size()));
  DBGrid1->setHorizontalHeaderLabels(
      {QStringLiteral("ID"), QStringLiteral("Nome"), rgTipo->Texto(), QStringLiteral("%"), QStringLiteral("% Acumulado")});
  Series1->clear();
  for (int i = 0; i < int(fLinhas.size()); ++i) {
    const TLinhaCurvaAbc& l = fLinhas[size_t(i)];
    const QStringList textos{QString::number(l.IdProduto), l.Nome, FormatarMascara(l.Qtde.ToDouble(), kMascaraNumero),
                             FormatarMascara(l.PSimples.ToDouble(), kMascaraNumero),
                             FormatarMascara(l.PAcumulado.ToDouble(), kMascaraNumero)};
    for (int c = 0; c < 5; ++c) DBGrid1->setItem(i, c, new QTableWidgetItem(textos[c]));
    if (l.Qtde > Currency()) {
      QPieSlice* s = Series1->append(l.Nome, l.Qtde.ToDouble());
      s->setLabel(l.Nome + QStringLiteral(" ") + FormatarMascara(l.PSimples.ToDouble(), kMascaraNumero) + QStringLiteral("%"));
      s->setLabelVisible(true);
    }
  }
}

void TrptCurvaAbcEstoque::btnClentesClick() {
  QVariantMap l;
  if (EscolherLocal(this, fConexao, l))
    edtLocalEstocagem->setText(ItemEscolhido(l, QStringLiteral("ID"), QStringLiteral("Descrição")));
  CalcularCurva();
}

void TrptCurvaAbcEstoque::BtnPrintClick() {
  if (PageControl1->currentIndex() == 0) {
    if (fLinhas.empty()) {
      Mensagem(QStringLiteral("Não Existe dados para Impressão"), QStringLiteral("Curva ABC do Estoque"),
               MB::OK | MB::ICONWARNING);
      return;
    }
    auto impressao = std::make_unique<TrptCurvaAbcEstoqueImpressao>();
    impressao->Carregar(fLinhas, rgTipo->Texto());
    impressao->BtnPrintClick();
    // The print form lives while its (non-modal) preview is open.
    if (auto* preview = impressao->findChild<TPreviewRelatorio*>()) {
      connect(preview, &QObject::destroyed, impressao.get(), &QObject::deleteLater);
      impressao.release();
    }
    return;
  }
  if (Mensagem(QStringLiteral("Deseja Imprimir o Gráfico"), windowTitle(), MB::YESNO | MB::ICONQUESTION) != IDYES)
    return;
  QPrinter impressora(QPrinter::HighResolution);
  impressora.setPageOrientation(QPageLayout::Landscape);
  if (!EscolherImpressora(impressora, this)) return;
  ImprimirGrafico(impressora);
}

void TrptCurvaAbcEstoque::ImprimirGrafico(QPrinter& impressora) { ImprimirGraficoPaisagem(DBChart1, impressora); }

void ImprimirGraficoPaisagem(QChartView* vista, QPrinter& impressora) {
  impressora.setPageOrientation(QPageLayout::Landscape);
  QChart* grafico = vista->chart();
  // The chart as shown (a window never shown gets a landscape size of its own).
  const QSizeF origem = vista->isVisible() ? QSizeF(vista->viewport()->size()) : QSizeF(1000, 700);
  grafico->resize(origem);
  QCoreApplication::sendPostedEvents();
  QPainter p;
  if (!p.begin(&impressora)) throw Exception(QStringLiteral("Não foi possível iniciar a impressão."));
  const QRectF pagina = impressora.pageLayout().paintRectPixels(impressora.resolution());
  const QSizeF tamanho = origem.scaled(pagina.size(), Qt::KeepAspectRatio);
  grafico->scene()->render(&p, QRectF(QPointF(0, 0), tamanho), QRectF(QPointF(0, 0), origem));
  p.end();
}

void TrptCurvaAbcEstoque::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

void TrptCurvaAbcEstoque::closeEvent(QCloseEvent* e) {
  e->accept();
  if (MDIGlobal) MDIGlobal->ApagaForm(this);
}
