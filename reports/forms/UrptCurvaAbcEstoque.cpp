/*
 * Ranks stock products for a chosen location, period and kind of value, shows the result as a
 * table and a pie chart, and prints either one. A change to a choice runs CalcularCurva, which
 * reads the widgets into a filter, stores the returned lines in fLinhas and hands them to Mostrar.
 * Printing the table runs no new query: Carregar copies those stored lines into a separate report
 * form. Paper and screen agree because both are fed from fLinhas.
 */
#include "reports/forms/UrptCurvaAbcEstoque.h"
#include "shell/forms/EditEx.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "reports/URelatorioBase.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "reports/forms/base/UGraficoRanking.h"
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

// ---------------------------------------------------------------- print form

TrptCurvaAbcEstoqueImpressao::TrptCurvaAbcEstoqueImpressao(QWidget* parent) : TrptSimples(parent) {
  SetTitulo(QStringLiteral("Curva ABC do estoque"));
  // The filter line is hidden because this form is given nothing to put in it: Carregar receives
  // the rows and one column title, not the period or the location.
  QuickRep.Elemento(URelatorioBase::kFiltro)->Visivel = false;
  TBanda& titulos = QuickRep.BandaTitulo().Filho(5);
  titulos.LinhaAbaixo = true;
  TBanda& det = QuickRep.Detalhe();
  det.Altura = 4.5;
  // An entry gives an element name, heading, data field, left edge, width and, for numbers, a
  // mask. Columns leave a gap of 2: Nome runs from 20 to 110, the quantity starts at 112, and the
  // last column ends at 190. The name qrlQtde marks the heading that Carregar looks up to replace
  // "Quant."; renaming it here alone would break that lookup.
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
  // The lambda reads fDados when the report asks for its data, not now, and returns a copy.
  // Carregar must therefore run before printing starts.
  AbrirDados = [this] { return fDados; };
}

void TrptCurvaAbcEstoqueImpressao::Carregar(const std::vector<TLinhaCurvaAbc>& linhas, const QString& tituloQtde) {
  QuickRep.Elemento(QStringLiteral("qrlQtde"))->Texto = tituloQtde;
  fDados = TDadosRelatorio();
  // The values added below must keep this column order, since a row is a bare list without field
  // names. The names must also match the fields given to AdicionarColunas in the constructor.
  fDados.Colunas = {QStringLiteral("idProduto"), QStringLiteral("nome"), QStringLiteral("Qtde"),
                    QStringLiteral("pSimples"), QStringLiteral("pAcumulado")};
  for (const auto& l : linhas)
    fDados.Adicionar({l.IdProduto, l.Nome, l.Qtde.ToDouble(), l.PSimples.ToDouble(), l.PAcumulado.ToDouble()});
}

// ---------------------------------------------------------------- screen

TrptCurvaAbcEstoque::TrptCurvaAbcEstoque(QSqlDatabase conexao, QWidget* parent)
    : TTelaRanking(parent), fConexao(conexao), fRelatorios(conexao) {
  setWindowTitle(QStringLiteral("Curva ABC do estoque"));
  auto* g = new QGridLayout(this);
  SpinEdit1 = new QSpinBox(this);
  EditEx::TornarInteira(SpinEdit1);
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
  CriarPaginas(5);
  g->addWidget(btnLimpar, 3, 3);
  g->addWidget(BtnPrint, 3, 4);
  g->addWidget(BtnOk, 3, 5);
  g->addWidget(PageControl1, 4, 0, 1, 6);

  // One handler serves all the choices. CalcularCurva rethrows what goes wrong, and an exception
  // must not leave a Qt slot, so the call is wrapped in Protegido. The connections come after the
  // spin box has its starting value, so setting that value does not start a query.
  auto recalcular = [this] { FormBase::Protegido([this] { CalcularCurva(); }); };
  connect(SpinEdit1, &QSpinBox::valueChanged, this, recalcular);
  for (QDateEdit* d : {dpInicio, dpFim}) connect(d, &QDateEdit::dateChanged, this, recalcular);
  for (QTimeEdit* t : {tpInicio, tpFim}) connect(t, &QTimeEdit::timeChanged, this, recalcular);
  connect(rgTipo, &TRadioGrupo::Clicado, this, recalcular);
  connect(btnLimpar, &QPushButton::clicked, this, recalcular);
  connect(btnClentes, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnClentesClick(); }); });
  connect(BtnPrint, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BtnPrintClick(); }); });
  // CalcularCurva returns at once while this flag is false. It is raised here because the
  // calculation reads the spin box, dates, radio group and chart, which must all exist first.
  fPronto = true;
  CalcularCurva();
}

void TrptCurvaAbcEstoque::CalcularCurva() {
  if (!fPronto) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Clearing first means that a failed query leaves an empty ranking on the screen, not the lines
  // of the earlier choice.
  fLinhas.clear();
  try {
    DBChart1->chart()->setTitle(TituloCurvaAbc(SpinEdit1->value()));
    TFiltroCurvaAbc f;
    f.Quantidade = SpinEdit1->value();
    // The read-only box is where the chosen location is kept, so its code is taken back out of the
    // text. btnClentesClick must go on writing a text that CodigoDoTexto can read.
    f.Local = CodigoDoTexto(edtLocalEstocagem->text());
    f.Inicio = Momento(dpInicio, tpInicio);
    f.Fim = Momento(dpFim, tpFim);
    // The position in the radio group is cast straight to the enum, so the captions in the
    // constructor must stay in the enum's order. A negative index becomes 0, the position of
    // "Quant."; index 2 is "V. Venda".
    f.Tipo = static_cast<TTipoCurvaAbc>(std::max(0, rgTipo->ItemIndex()));
    fLinhas = fRelatorios.CurvaAbc(f);
  } catch (...) {
    // Qt stacks override cursors, so the one pushed at the start has to be popped on this path
    // too, or the wait cursor would stay. Mostrar then shows the emptied list before the error
    // goes on to the caller.
    QApplication::restoreOverrideCursor();
    Mostrar();
    throw;
  }
  QApplication::restoreOverrideCursor();
  Mostrar();
}

void TrptCurvaAbcEstoque::Mostrar() {
  MostrarRanking(fLinhas, rgTipo->Texto(), false);
}

void TrptCurvaAbcEstoque::btnClentesClick() {
  QVariantMap l;
  // Cancelling leaves the text as it was; the curve is calculated again in both cases.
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
    // Ownership of the form moves on here, so it is not destroyed when this method returns;
    // impressao must not be used after this line.
    ManterComPreview(std::move(impressao));
    return;
  }
  PerguntarEImprimirGrafico(this, DBChart1, QStringLiteral("Deseja Imprimir o Gráfico"));
}

void TrptCurvaAbcEstoque::ImprimirGrafico(QPrinter& impressora) { ImprimirGraficoRanking(DBChart1, impressora); }
