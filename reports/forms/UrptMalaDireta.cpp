/*
 * Builds the mailing dialog, fills its grid with customers and prints one merged letter for each
 * customer selected. Choosing a letter, person, city, status or type leads to CarregarClientes,
 * which turns the filter widgets into a query and rebuilds the grid without marks. BtnPrintClick
 * then takes only the IDs from the grid and fetches the report data anew, and the detail band
 * merges sTexto with each row just before it prints. The filter state lives in the read-only
 * fields and in codCidade, so code that changes one of them has to reload the grid for the change
 * to show.
 */
#include "reports/forms/UrptMalaDireta.h"

#include "core/Dialogos.h"
#include "core/UString.h"
#include "reports/URelatorioBase.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "registers/forms/UProdutosComum.h"
#include "shell/forms/UFormBase.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

namespace {

// Marks that no person is chosen. CarregarClientes compares the code field with this text, so
// whatever clears the person must put exactly this value back.
const QString kTodosCodigo = QStringLiteral("*******");

// Makes a field the user can neither edit nor focus, so its text changes only through code and can
// serve as filter state.
QLineEdit* EditFixo(const QString& texto, const char* nome, QWidget* pai) {
  auto* e = new QLineEdit(texto, pai);
  e->setObjectName(QLatin1String(nome));
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  return e;
}

// Gives dates and times a fixed format whatever the system locale. Other types use Qt's own
// conversion, and a null value becomes an empty cell.
QString TextoGrade(const QVariant& v) {
  if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
  if (v.typeId() == QMetaType::QTime) return v.toTime().toString(QStringLiteral("hh:mm:ss"));
  return v.toString();
}

}  // namespace

// Creates the filters and the grid, installs the lookups, connects the signals and lays out the
// report. FormCreate comes last, when the widgets and bands exist.
TrptMalaDireta::TrptMalaDireta(QSqlDatabase conexao, QWidget* parent)
    : TrptFiltrado(parent), fRelatorios(conexao) {
  setObjectName(QStringLiteral("rptMalaDireta"));
  setWindowTitle(QStringLiteral("Impressão de mala direta"));
  // Puts several widgets side by side in one filter row. They are created under PanelForm and move
  // to the row's own widget here, which owns them from then on.
  auto linha = [this](std::initializer_list<QWidget*> ws) {
    auto* w = new QWidget(PanelForm);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* x : ws) {
      x->setParent(w);
      l->addWidget(x);
    }
    return w;
  };
  edtCodigoPessoa = EditFixo(kTodosCodigo, "edtCodigoPessoa", PanelForm);
  edtCodigoPessoa->setAlignment(Qt::AlignRight);
  edtCodigoPessoa->setFixedWidth(80);
  edtPessoa = EditFixo(QStringLiteral("Todos"), "edtPessoa", PanelForm);
  btnPessoa = new QPushButton(QStringLiteral(". . ."), PanelForm);
  btnPessoa->setObjectName(QStringLiteral("btnPessoa"));
  AdicionarFiltro(QStringLiteral("Cód. / Pessoa"), linha({edtCodigoPessoa, edtPessoa, btnPessoa}));
  edtCidade = EditFixo(QStringLiteral("Todos"), "edtCidade", PanelForm);
  edtUF = EditFixo(QStringLiteral("****"), "edtUF", PanelForm);
  edtUF->setFixedWidth(50);
  btnCidade = new QPushButton(QStringLiteral(". . ."), PanelForm);
  btnCidade->setObjectName(QStringLiteral("btnCidade"));
  AdicionarFiltro(QStringLiteral("Cidade / UF"), linha({edtCidade, edtUF, btnCidade}));
  cbStatus = new QComboBox(PanelForm);
  cbStatus->setObjectName(QStringLiteral("cbStatus"));
  cbStatus->addItems({QStringLiteral("-Todos"), QStringLiteral("[A] Ativo"), QStringLiteral("[I] Inativo"),
                      QStringLiteral("[B] Baixada"), QStringLiteral("[D] Desvinculada")});
  // Starts on active customers. The combos are connected only further down, so this initial choice
  // doesn't run a query.
  cbStatus->setCurrentIndex(1);
  cbTipo = new QComboBox(PanelForm);
  cbTipo->setObjectName(QStringLiteral("cbTipo"));
  cbTipo->addItems({QStringLiteral("-Todos"), QStringLiteral("Jurídica"), QStringLiteral("Física"), QStringLiteral("CEI")});
  btnLimpar = new QPushButton(QStringLiteral("Limpar"), PanelForm);
  btnLimpar->setObjectName(QStringLiteral("btnLimpar"));
  AdicionarFiltro(QStringLiteral("Status / Tipo"), linha({cbStatus, cbTipo, btnLimpar}));
  edtDescMalaDireta = EditFixo(QString(), "edtDescMalaDireta", PanelForm);
  btnMalaDireta = new QPushButton(QStringLiteral(". . ."), PanelForm);
  btnMalaDireta->setObjectName(QStringLiteral("btnMalaDireta"));
  cbUmPorPagina = new QCheckBox(QStringLiteral("1 por Página"), PanelForm);
  cbUmPorPagina->setObjectName(QStringLiteral("cbUmPorPagina"));
  AdicionarFiltro(QStringLiteral("Texto da mala direta"), linha({edtDescMalaDireta, btnMalaDireta, cbUmPorPagina}));

  // These titles are also the field names that CarregarClientes asks of the query result, and
  // BtnPrintClick finds the ID column by its title. Renaming one here without the query leaves
  // that column without its data. Column 0 is the mark and has no field.
  fColunas = QStringList{QStringLiteral("Imprimir"),   QStringLiteral("Cidade"),        QStringLiteral("UF"),
                         QStringLiteral("Bairro"),     QStringLiteral("Celular"),       QStringLiteral("CEP"),
                         QStringLiteral("Cod_Cidade"), QStringLiteral("Complemento"),   QStringLiteral("CPF/CNPJ"),
                         QStringLiteral("e-mail"),     QStringLiteral("ID"),            QStringLiteral("IM"),
                         QStringLiteral("Logradouro"), QStringLiteral("Nome_Fantasia"), QStringLiteral("Número"),
                         QStringLiteral("OBS"),        QStringLiteral("Razao_Social"),  QStringLiteral("RG/IE"),
                         QStringLiteral("Telefone"),   QStringLiteral("Data"),          QStringLiteral("Hora")};
  cdsClientes = new QTableWidget(0, int(fColunas.size()), PanelForm);
  cdsClientes->setObjectName(QStringLiteral("cdsClientes"));
  cdsClientes->setHorizontalHeaderLabels(fColunas);
  cdsClientes->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cdsClientes->setSelectionBehavior(QAbstractItemView::SelectRows);
  cdsClientes->setMinimumSize(900, 300);
  AdicionarFiltro(QString(), cdsClientes);
  btnMarcar = new QPushButton(QStringLiteral("Marcar Todos"), PanelBottom);
  btnMarcar->setObjectName(QStringLiteral("btnMarcar"));
  // Position 0 places the button before those already in the bottom panel. The cast relies on that
  // panel having a horizontal box layout.
  static_cast<QHBoxLayout*>(PanelBottom->layout())->insertWidget(0, btnMarcar);
  connect(cdsClientes, &QTableWidget::cellClicked, this, [this](int linha, int coluna) {
    if (coluna == 0) AlternarMarca(linha);
  });
  // The grid receives key presses first, so Space on the mark has to be caught by a filter on it.
  cdsClientes->installEventFilter(this);

  // The default lookups. Each fills the map with the chosen row under its column titles and
  // returns false when nothing is chosen; the click handlers read the row by those same titles.
  EscolherTexto = [this, conexao](QVariantMap& l) {
    ProdutosComum::TConsultaAuxiliar q;
    q.Caption = QStringLiteral("Lista auxiliar de modelos de mala direta");
    q.SQL << QStringLiteral("SELECT idMalaDireta AS `ID`, descricao AS `Descrição`, Texto FROM mala_direta")
          << QStringLiteral("WHERE tipo = 0 AND (idMalaDireta LIKE \"%%\" OR descricao LIKE \"%%\")")
          << QStringLiteral("ORDER BY descricao");
    return ProdutosComum::Escolher(this, conexao, q, l);
  };
  EscolherPessoa = [this, conexao](QVariantMap& l) { return EscolherClienteBusca(this, conexao, l); };
  // The leading :: is needed because inside the class the plain name means the member being
  // assigned, not the free function.
  EscolherCidade = [this, conexao](QVariantMap& l) { return ::EscolherCidade(this, conexao, l); };
  // The handlers that open lookups or query customers run inside Protegido; Limpar and Marcar
  // touch only widgets and are called directly.
  connect(btnMalaDireta, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnMalaDiretaClick(); }); });
  connect(btnPessoa, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnPessoaClick(); }); });
  connect(btnCidade, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnCidadeClick(); }); });
  connect(btnLimpar, &QPushButton::clicked, this, [this] { btnLimparClick(); });
  connect(btnMarcar, &QPushButton::clicked, this, [this] { btnMarcarClick(); });
  for (QComboBox* c : {cbStatus, cbTipo})
    connect(c, &QComboBox::currentIndexChanged, this, [this] { FormBase::Protegido([this] { CarregarClientes(); }); });

  // The letters: the company header, no title band, one stretching memo per customer.
  QuickRep.BandaTitulo().Habilitada = false;
  QuickRep.Titulo = windowTitle();
  // The title band is switched off again after the base preparation, so it stays off whatever that
  // step does to it.
  QuickRep.AntesDeIniciar = [this](TRelatorio&) {
    QuickRepBeforePrint();
    QuickRep.BandaTitulo().Habilitada = false;
  };
  TBanda& d = QuickRep.Detalhe();
  d.Nome = QStringLiteral("DetailBand1");
  d.Altura = 8;
  // Starts without text, since the letter differs for each customer and is set just before the
  // band prints.
  d.Memo(QStringLiteral("qrmCarta"), QRectF(0, 2, 190, 5), {}).Fonte = FonteUnidades(16);
  // Merges the letter with the current customer's row and hands it over line by line. The split
  // keeps empty parts, so blank lines between paragraphs survive.
  d.AntesDeImprimir = [this](TBanda& b) {
    b.Elemento(QStringLiteral("qrmCarta"))->DefinirLinhasDeTexto(
        MesclarCarta(sTexto, QuickRep.Dados, QuickRep.LinhaAtual()).split(u'\n'));
  };
  FormCreate();
}

// Cancelling the lookup keeps the previous letter. A new choice reloads the grid, which also drops
// the marks made so far.
void TrptMalaDireta::btnMalaDiretaClick() {
  QVariantMap l;
  if (!EscolherTexto(l)) return;
  edtDescMalaDireta->setText(l.value(QStringLiteral("Descrição")).toString());
  sTexto = l.value(QStringLiteral("Texto")).toString();
  CarregarClientes();
}

// Picking a person replaces the other filters. The reset has to come first because it enables all
// filter widgets; the city ones are then disabled and stay so until the next reset.
void TrptMalaDireta::btnPessoaClick() {
  btnLimparClick();
  for (QWidget* w : {static_cast<QWidget*>(edtCidade), static_cast<QWidget*>(edtUF), static_cast<QWidget*>(btnCidade)})
    w->setEnabled(false);
  QVariantMap l;
  if (!EscolherPessoa(l)) return;
  edtPessoa->setText(l.value(QStringLiteral("Razão Social")).toString());
  edtCodigoPessoa->setText(l.value(QStringLiteral("ID")).toString());
  CarregarClientes();
}

void TrptMalaDireta::btnCidadeClick() {
  QVariantMap l;
  if (!EscolherCidade(l)) return;
  // The query filters by this code; the city and state fields beside it are only for display.
  codCidade = l.value(QStringLiteral("Cod. Cidade")).toString();
  edtUF->setText(l.value(QStringLiteral("UF")).toString());
  edtCidade->setText(l.value(QStringLiteral("Cidade")).toString());
  CarregarClientes();
}

void TrptMalaDireta::btnLimparClick() {
  for (QWidget* w : std::initializer_list<QWidget*>{edtCodigoPessoa, edtPessoa, btnPessoa, edtCidade, edtUF, btnCidade,
                                                    cbStatus, cbTipo})
    w->setEnabled(true);
  {
    // Without the blockers each index change would call CarregarClientes while the filters are
    // only half reset. They end with this block, so later changes by the user load again.
    const QSignalBlocker a(cbTipo), b(cbStatus);
    cbTipo->setCurrentIndex(0);
    cbStatus->setCurrentIndex(0);
  }
  edtPessoa->setText(QStringLiteral("Todos"));
  edtCidade->setText(QStringLiteral("Todas"));
  // Putting the marker back sends CarregarClientes to the city, status and type filters again.
  edtCodigoPessoa->setText(kTodosCodigo);
  edtUF->setText(QStringLiteral("****"));
  codCidade.clear();
}

void TrptMalaDireta::btnMarcarClick() {
  // The button's caption is the state: it names what the next click will do.
  const bool marcar = btnMarcar->text() == QLatin1String("Marcar Todos");
  btnMarcar->setText(marcar ? QStringLiteral("Desmarcar Todos") : QStringLiteral("Marcar Todos"));
  // CarregarClientes gives each row an item in column 0, so the pointer needs no check here.
  for (int r = 0; r < cdsClientes->rowCount(); ++r)
    cdsClientes->item(r, 0)->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
}

void TrptMalaDireta::AlternarMarca(int linha) {
  // The item is null for a row that doesn't exist, and then nothing happens.
  if (QTableWidgetItem* m = cdsClientes->item(linha, 0))
    m->setCheckState(m->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// Returning true consumes the Space, so the table doesn't handle it a second time; other events go
// on to the base class.
bool TrptMalaDireta::eventFilter(QObject* alvo, QEvent* e) {
  if (alvo == cdsClientes && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space &&
      cdsClientes->currentColumn() == 0 && cdsClientes->currentRow() >= 0) {
    AlternarMarca(cdsClientes->currentRow());
    return true;
  }
  return TrptFiltrado::eventFilter(alvo, e);
}

// A chosen person is the whole filter: city, status and type are passed on only when the code
// field holds the marker.
void TrptMalaDireta::CarregarClientes() {
  TRelatoriosCadastro::TFiltroMala f;
  if (edtCodigoPessoa->text() != kTodosCodigo) {
    f.Pessoa = edtCodigoPessoa->text();
  } else {
    f.Cidade = codCidade;
    // Entry 0 leaves the status empty, meaning no restriction; "[A] Ativo" gives "A".
    if (cbStatus->currentIndex() > 0) f.Status = CodigoEntreColchetes(cbStatus->currentText());
    static const char* const tipos[] = {"", "J", "F", "C"};
    // The index picks the letter, so the array must follow the order of the combo's entries:
    // "Física" is 2 and gives "F". The clamp turns -1, no selection, into 0 and thus an empty
    // type.
    f.Tipo = QLatin1String(tipos[std::clamp(cbTipo->currentIndex(), 0, 3)]);
  }
  // The query runs before the grid is touched, so an exception here leaves the old rows in place.
  const TDadosRelatorio d = fRelatorios.ClientesMalaDireta(f);
  // Going through zero rows deletes the old items, and the marks with them.
  cdsClientes->setRowCount(0);
  cdsClientes->setRowCount(d.Count());
  for (int r = 0; r < d.Count(); ++r) {
    auto* marca = new QTableWidgetItem;
    // The mark is drawn as a check box and toggled by the grid's own click and Space.
    marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // Qt flips a box by itself only on items flagged as user checkable. That flag is left out
    // above; with it, a click would be toggled twice and end where it began.
    marca->setCheckState(Qt::Unchecked);
    cdsClientes->setItem(r, 0, marca);
    for (int c = 1; c < fColunas.size(); ++c) {
      QString texto = TextoGrade(d.Valor(r, fColunas[c]));
      // Shortens only what the grid shows; the letters don't take their data from these cells.
      if (fColunas[c] == QLatin1String("Complemento")) texto = Esquerda(texto, 15);
      cdsClientes->setItem(r, c, new QTableWidgetItem(texto));
    }
  }
}

// Needs a letter first and then at least one customer, and each missing condition has its own
// message.
void TrptMalaDireta::BtnPrintClick() {
  if (sTexto.isEmpty()) {
    Mensagem(QStringLiteral("Selecione um texto para mala direta."), windowTitle(), MB::OK | MB::ICONINFORMATION);
    btnMalaDireta->setFocus();
    return;
  }
  if (cdsClientes->rowCount() == 0) {
    Mensagem(URelatorioBase::kSemDados, URelatorioBase::kAviso, MB::OK | MB::ICONWARNING);
    return;
  }
  // Looked up by title, so the grid's columns can be reordered without changing this method.
  const int colunaId = int(fColunas.indexOf(QStringLiteral("ID")));
  QStringList marcados, todos;
  for (int r = 0; r < cdsClientes->rowCount(); ++r) {
    const QString id = cdsClientes->item(r, colunaId)->text();
    todos << id;
    if (cdsClientes->item(r, 0)->checkState() == Qt::Checked) marcados << id;
  }
  // Marks narrow the list only when there are some: with three rows and one mark one letter
  // prints, with no marks all three do.
  const QStringList ids = marcados.isEmpty() ? todos : marcados;
  QuickRep.Detalhe().NovaPagina = cbUmPorPagina->isChecked();
  // The IDs are captured by value, so the data is fetched for the selection made at this click.
  ImprimirRelatorio([this, ids] { return fRelatorios.MalaDireta(ids); });
}
