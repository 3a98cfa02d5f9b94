/*
 * Ranks sold products on screen and prints the ranking as a sheet or a chart. CarregarDados turns
 * the filter widgets into a filter value, runs the query into fLinhas and shows the rows; the
 * product search and the printed sheet later read that same list instead of querying again. The
 * sheet is a separate form that lays out its columns in its constructor and gets its rows and
 * captions afterwards, so Carregar has to come before its BtnPrintClick. The signal handlers run
 * inside FormBase::Protegido.
 */
#include "reports/forms/UrptDezMaisProdutosVendidos.h"
#include "shell/forms/EditEx.h"

#include "core/Dialogos.h"
#include "reports/UAnalisesVendas.h"
#include "reports/URelatorioBase.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "reports/forms/base/UGraficoRanking.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UMDI.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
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

// ---------------------------------------------------------------- print form

TrptDezMaisProdutosImpressao::TrptDezMaisProdutosImpressao(QWidget* parent) : TrptSimples(parent) {
  SetTitulo(QStringLiteral("Dez Mais Produtos Vendidos"));
  QuickRep.CabecalhoPagina().Habilitada = false;
  TBanda& titulos = QuickRep.BandaTitulo().Filho(5);
  titulos.LinhaAbaixo = true;
  TBanda& det = QuickRep.Detalhe();
  det.Altura = 4.5;
  // Only the quantity column is given an element name, because Carregar looks it up to replace its
  // caption. The third string of an entry is the field it prints and must match a name in
  // fDados.Colunas.
  URelatorioBase::AdicionarColunas(
      titulos, det,
      {{QString(), QStringLiteral("ID"), QStringLiteral("idProduto"), 0, 18},
       {QString(), QStringLiteral("Nome"), QStringLiteral("nome"), 20, 80},
       {QStringLiteral("qrlQtde"), QStringLiteral("Quantidade"), QStringLiteral("Qtde"), 102, 28, kMascaraNumero},
       {QString(), QStringLiteral("UN"), QStringLiteral("UN"), 132, 10},
       {QString(), QStringLiteral("%"), QStringLiteral("pSimples"), 144, 20, kMascaraNumero},
       {QString(), QStringLiteral("Acumulado"), QStringLiteral("pAcumulado"), 166, 24, kMascaraNumero}});
  Zebrar(det, gZebrado);
  // Returns fDados as it stands when the report asks for it, so rows loaded after construction are
  // still printed.
  AbrirDados = [this] { return fDados; };
}

void TrptDezMaisProdutosImpressao::Carregar(const std::vector<TLinhaCurvaAbc>& linhas, const QString& tituloQtde,
                                            const QString& filtro) {
  // The quantity column can hold units, cost or sale value, so its heading takes the caption of
  // the chosen ranking type.
  QuickRep.Elemento(QStringLiteral("qrlQtde"))->Texto = tituloQtde;
  QuickRep.Elemento(URelatorioBase::kFiltro)->Texto = filtro;
  // Starting from an empty object keeps a second call from adding its rows below those of the
  // first.
  fDados = TDadosRelatorio();
  fDados.Colunas = {QStringLiteral("idProduto"), QStringLiteral("nome"),     QStringLiteral("Qtde"),
                    QStringLiteral("UN"),        QStringLiteral("pSimples"), QStringLiteral("pAcumulado")};
  // Values go in by position, in the order of Colunas above; moving one without the other would
  // print it under the wrong heading.
  for (const auto& l : linhas)
    fDados.Adicionar({l.IdProduto, l.Nome, l.Qtde.ToDouble(), l.Un, l.PSimples.ToDouble(), l.PAcumulado.ToDouble()});
}

// ---------------------------------------------------------------- screen

TrptDezMaisProdutosVendidos::TrptDezMaisProdutosVendidos(QSqlDatabase conexao, QWidget* parent)
    : TTelaRanking(parent), fConexao(conexao) {
  setWindowTitle(QStringLiteral("Relação dos Dez Mais Produtos Vendidos"));
  auto* g = new QGridLayout(this);
  edtCodigo = new QLineEdit(QStringLiteral("Todos"), this);
  edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
  edtNome = new QLineEdit(QStringLiteral("Todos"), this);
  edtNome->setObjectName(QStringLiteral("edtNome"));
  for (QLineEdit* e : {edtCodigo, edtNome}) e->setReadOnly(true);
  btnClentes = new QPushButton(QStringLiteral(". . ."), this);
  btnClentes->setObjectName(QStringLiteral("btnClentes"));
  Button1 = new QPushButton(QStringLiteral("Limpar"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  g->addWidget(new QLabel(QStringLiteral("Vendedor"), this), 0, 0);
  g->addWidget(edtCodigo, 0, 1);
  g->addWidget(edtNome, 0, 2, 1, 2);
  g->addWidget(btnClentes, 0, 4);
  g->addWidget(Button1, 0, 5);
  SpinEdit1 = new QSpinBox(this);
  EditEx::TornarInteira(SpinEdit1);
  SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
  SpinEdit1->setRange(0, 500);
  SpinEdit1->setValue(10);
  g->addWidget(new QLabel(QStringLiteral("Qtde."), this), 1, 0);
  g->addWidget(SpinEdit1, 1, 1);
  rgTipo = new TRadioGrupo(QStringLiteral("Tipo"),
                           {QStringLiteral("Quant."), QStringLiteral("V. Custo"), QStringLiteral("V. Venda")}, 0, this);
  g->addWidget(rgTipo, 1, 2, 1, 3);
  const TPeriodoEdits periodo = CriarPeriodo(this);
  dpInicio = periodo.dpInicio;
  tpInicio = periodo.tpInicio;
  dpFim = periodo.dpFim;
  tpFim = periodo.tpFim;
  g->addWidget(new QLabel(QStringLiteral("Período de"), this), 2, 0);
  g->addWidget(periodo.Painel, 2, 1, 1, 5);
  CriarPaginas(6);
  DBGrid1->setAlternatingRowColors(true);
  DBChart1->chart()->setTitle(QStringLiteral("Dez Mais Produtos Vendidos"));
  g->addWidget(PageControl1, 3, 0, 1, 6);
  btnBuscar = FormBase::NovoBotao(this, QStringLiteral("btnBuscar"), QStringLiteral("Buscar"), QStringLiteral("Localizar"));
  g->addWidget(btnBuscar, 4, 3);
  g->addWidget(BtnPrint, 4, 4);
  g->addWidget(BtnOk, 4, 5);

  // Connected only after the widgets have their starting values, so building the screen does not
  // set off a query for each of them. Later on, changing both dates runs the query twice, once per
  // signal.
  auto recalcular = [this] { FormBase::Protegido([this] { CarregarDados(); }); };
  connect(SpinEdit1, &QSpinBox::valueChanged, this, recalcular);
  for (QDateEdit* d : {dpInicio, dpFim}) connect(d, &QDateEdit::dateChanged, this, recalcular);
  for (QTimeEdit* t : {tpInicio, tpFim}) connect(t, &QTimeEdit::timeChanged, this, recalcular);
  connect(rgTipo, &TRadioGrupo::Clicado, this, recalcular);
  connect(Button1, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { Button1Click(); }); });
  connect(btnClentes, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnClentesClick(); }); });
  connect(BtnPrint, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BtnPrintClick(); }); });
  connect(btnBuscar, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnBuscarClick(); }); });
  // Opens the gate in CarregarDados; the call that follows does the first load with the default
  // filter.
  fPronto = true;
  FormBase::Protegido([this] { CarregarDados(); });
}

void TrptDezMaisProdutosVendidos::CarregarDados() {
  if (!fPronto) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Emptied before the query, so if that throws, the list does not keep rows belonging to an
  // earlier filter.
  fLinhas.clear();
  // Restores the pointer on every way out, exceptions included. Qt stacks override cursors, so the
  // one set above needs exactly one restore.
  struct Cursor {
    ~Cursor() { QApplication::restoreOverrideCursor(); }
  } cursor;
  DBChart1->chart()->setTitle(AnalisesVendas::TituloDezMaisProdutos(SpinEdit1->value()));
  AnalisesVendas::TFiltroRankingVendas f;
  f.Inicio = Momento(dpInicio, tpInicio);
  f.Fim = Momento(dpFim, tpFim);
  f.Quantidade = SpinEdit1->value();
  // The radio position is cast straight to the enum, so the captions in the constructor must keep
  // the enum's order. With nothing selected, an index of -1 becomes 0, the "Quant." ranking.
  f.Tipo = static_cast<AnalisesVendas::TTipoRanking>(std::max(0, rgTipo->ItemIndex()));
  if (edtCodigo->text() != u"Todos") f.IdVendedor = edtCodigo->text().toLongLong();
  fLinhas = AnalisesVendas::DezMaisProdutosVendidos(fConexao, f);
  MostrarRanking(fLinhas, rgTipo->Texto(), true);
}

// Cancelling the lookup keeps the current seller, but the ranking is still recomputed, which picks
// up sales recorded meanwhile.
void TrptDezMaisProdutosVendidos::btnClentesClick() {
  QVariantMap l;
  if (EscolherVendedor(this, fConexao, l)) {
    edtCodigo->setText(l.value(QStringLiteral("ID")).toString());
    edtNome->setText(l.value(QStringLiteral("RazaoSocial")).toString());
  }
  CarregarDados();
}

// The two edits have no change signal connected, so the reload has to be called explicitly.
void TrptDezMaisProdutosVendidos::Button1Click() {
  edtCodigo->setText(QStringLiteral("Todos"));
  edtNome->setText(QStringLiteral("Todos"));
  CarregarDados();
}

void TrptDezMaisProdutosVendidos::BtnPrintClick() {
  // The visible page decides what is printed: page 0 is the grid and gives the sheet, otherwise
  // the chart is printed.
  if (PageControl1->currentIndex() == 0) {
    if (Mensagem(QStringLiteral("Deseja Imprimir a planilha?"), windowTitle(), MB::YESNO | MB::ICONQUESTION) != IDYES)
      return;
    // Created without a parent, so the unique_ptr is its only owner until the move into
    // ManterComPreview; the pointer is empty after that and must not be used.
    auto impressao = std::make_unique<TrptDezMaisProdutosImpressao>();
    impressao->Carregar(fLinhas, rgTipo->Texto(),
                        QStringLiteral("PERIODO DE: ") + dpInicio->date().toString(QStringLiteral("dd/MM/yyyy")) +
                            QStringLiteral(" a ") + dpFim->date().toString(QStringLiteral("dd/MM/yyyy")));
    impressao->BtnPrintClick();
    ManterComPreview(std::move(impressao));
    return;
  }
  PerguntarEImprimirGrafico(this, DBChart1, QStringLiteral("Deseja Imprimir o Gráfico?"));
}

void TrptDezMaisProdutosVendidos::btnBuscarClick() {
  // Rows with product id 0 cannot be looked up and are left out. When "Outros" is the only row,
  // the search opens no dialog.
  std::vector<qint64> ids;
  for (const TLinhaCurvaAbc& l : fLinhas)
    if (l.IdProduto != 0) ids.push_back(l.IdProduto);
  QVariantMap l;
  if (!EscolherProdutoListado(this, fConexao, ids, l)) return;
  const qint64 id = l.value(QStringLiteral("Id. Produto")).toLongLong();
  // The index in fLinhas is used as the grid row, which holds only while the grid shows the rows
  // in list order. If the id is not found, the selection stays where it was.
  for (int i = 0; i < int(fLinhas.size()); ++i)
    if (fLinhas[size_t(i)].IdProduto == id) DBGrid1->selectRow(i);
}

// F3 is consumed here and does not reach the base class; other keys are passed on.
void TrptDezMaisProdutosVendidos::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F3) {
    FormBase::Protegido([this] { btnBuscarClick(); });
    return;
  }
  TTelaRanking::keyPressEvent(e);
}
