/*
 * Lets the user pick sales with undelivered lines, adjust the quantities and write the deliveries
 * in one commit. CarregarVendas turns the query's rows into fVendas, which is the real state; both
 * grids are only views of it, and edits go through Marcar and DefinirQtde, which update fVendas
 * first and the cell afterwards. Row i of the sales grid is fVendas[i], and row k of the items
 * grid is line k of the current sale, so sorting either grid would break the link. fMostrando is
 * raised while code fills the grids, so that its own changes are not taken for typing.
 */
#include "backoffice/forms/UfrmGerarEntregas.h"

#include "backoffice/UConsultasBackoffice.h"
#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/uHelpers.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UlstAuxiliar.h"
#include "voza/base/Exception.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

namespace {

// Column "Qtde" of grdItens, the only one whose edits are read back. MostrarItens has to put the
// quantity in this same position.
constexpr int kColunaQtdeEntrega = 4;

// larga is the index of the column that stretches to fill the spare width: the customer in the
// sales grid, the product name in the items grid.
QTableWidget* GradeEntregas(QWidget* pai, const QStringList& colunas, int larga) {
  auto* g = new QTableWidget(0, int(colunas.size()), pai);
  g->setHorizontalHeaderLabels(colunas);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->verticalHeader()->hide();
  g->horizontalHeader()->setSectionResizeMode(larga, QHeaderView::Stretch);
  return g;
}

// New table items are editable by default, so the flag is removed unless asked for. This is what
// restricts typing to the quantity column, as the items grid itself opens an editor on any
// trigger.
QTableWidgetItem* CelulaEntrega(const QString& texto, bool editavel = false) {
  auto* i = new QTableWidgetItem(texto);
  if (!editavel) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
  return i;
}

QString QtdeTexto(Currency q) { return TCurrencyHelper::ToStr(q); }

}  // namespace

// Returns a reference to a function-local static, so assigning to the result replaces the clock
// for later calls. The constructor reads it once; a replacement must be set before the dialog is
// built.
std::function<QDate()>& TfrmGerarEntregas::Hoje() {
  static std::function<QDate()> f = [] { return QDate::currentDate(); };
  return f;
}

TfrmGerarEntregas::TfrmGerarEntregas(QWidget* parent, QSqlDatabase conexao) : QDialog(parent), fConexao(conexao) {
  setWindowTitle(QStringLiteral("Gerar entregas"));
  setProperty("GrupoAcesso", QStringLiteral("Entregas"));
  FormBase::AplicarFonte(this);
  auto* v = new QVBoxLayout(this);
  auto* cab = new QHBoxLayout;
  // The first call fetches the function, the second runs it. With today at 10 March the range
  // starts as 3 March to 10 March.
  const QDate hoje = Hoje()();
  dtpInicio = new QDateEdit(hoje.addDays(-7), this);
  dtpFim = new QDateEdit(hoje, this);
  for (QDateEdit* d : {dtpInicio, dtpFim}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  }
  beCliente = new QLineEdit(QStringLiteral("Todos"), this);
  beCliente->setReadOnly(true);
  btnCliente = new QPushButton(QStringLiteral(". . ."), this);
  btnCliente->setMaximumWidth(40);
  cab->addWidget(new QLabel(QStringLiteral("Período de"), this));
  cab->addWidget(dtpInicio);
  cab->addWidget(new QLabel(QStringLiteral("a"), this));
  cab->addWidget(dtpFim);
  cab->addWidget(new QLabel(QStringLiteral("Cliente"), this));
  cab->addWidget(beCliente, 1);
  cab->addWidget(btnCliente);
  v->addLayout(cab);
  grdVendas = GradeEntregas(this, {QStringLiteral("Gerar"), QStringLiteral("ID"), QStringLiteral("Cidade"),
                                   QStringLiteral("Cliente"), QStringLiteral("Data"), QStringLiteral("Valor")}, 3);
  grdVendas->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Lets eventFilter see the space bar before the table does.
  grdVendas->installEventFilter(this);
  v->addWidget(grdVendas, 3);
  grdItens = GradeEntregas(this, {QStringLiteral("Item"), QStringLiteral("ID Produto"), QStringLiteral("Nome"),
                                  QStringLiteral("UN"), QStringLiteral("Qtde"), QStringLiteral("Disponível")}, 2);
  grdItens->setEditTriggers(QAbstractItemView::AllEditTriggers);
  v->addWidget(grdItens, 2);
  auto* rod = new QHBoxLayout;
  btnMarcarTodos = FormBase::NovoBotao(this, QStringLiteral("btnMarcarTodos"), QStringLiteral("Marcar Todos"), QString());
  btnDesmarcarTodos =
      FormBase::NovoBotao(this, QStringLiteral("btnDesmarcarTodos"), QStringLiteral("Desmarcar Todos"), QString());
  btnGerar = FormBase::NovoBotao(this, QStringLiteral("btnGerar"), QStringLiteral("Gerar Entregas"), QString());
  btnSair = FormBase::NovoBotao(this, QStringLiteral("btnSair"), QStringLiteral("Sair"), QString());
  rod->addWidget(btnMarcarTodos);
  rod->addWidget(btnDesmarcarTodos);
  rod->addStretch();
  rod->addWidget(btnGerar);
  rod->addWidget(btnSair);
  v->addLayout(rod);
  resize(900, 600);

  // Each date change reloads the sales from the database, which discards marks and typed
  // quantities.
  for (QDateEdit* d : {dtpInicio, dtpFim})
    connect(d, &QDateEdit::dateChanged, this, [this] { FormBase::Protegido([this] { CarregarVendas(); }); });
  connect(btnCliente, &QPushButton::clicked, this, [this] {
    TlstAuxiliar lst(this, fConexao, true);
    lst.setWindowTitle(QStringLiteral("Lista auxiliar de Clientes"));
    // The two field names read after Accepted must match column names produced by this query.
    lst.zrqAuxiliar->SetSQL(ConsultasBackoffice::SQLClientes());
    lst.Open();
    if (lst.exec() == QDialog::Accepted)
      SetCliente(lst.zrqAuxiliar->FieldByName(QStringLiteral("Id. Cliente")).AsInteger(),
                 lst.zrqAuxiliar->FieldByName(QStringLiteral("Razão Social")).AsString());
  });
  connect(grdVendas, &QTableWidget::currentCellChanged, this, [this] { MostrarItens(); });
  // The mark is computed from fVendas and not from the cell, so the check box ends up showing the
  // stored state even if the view has toggled it on the same click.
  connect(grdVendas, &QTableWidget::cellClicked, this, [this](int linha, int coluna) {
    if (coluna == 0) Marcar(linha, !fVendas[std::size_t(linha)].Gerar);
  });
  // cellChanged also fires when code sets an item or its text; without the fMostrando test,
  // filling the grid would be handled as user input.
  connect(grdItens, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
    if (fMostrando || coluna != kColunaQtdeEntrega) return;
    DefinirQtde(VendaAtual(), linha, grdItens->item(linha, coluna)->text());
  });
  connect(btnMarcarTodos, &QPushButton::clicked, this, [this] { MarcarTodos(true); });
  connect(btnDesmarcarTodos, &QPushButton::clicked, this, [this] { MarcarTodos(false); });
  connect(btnGerar, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnGerarClick(); }); });
  connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
  // Comes last so that the grids and their connections exist when the first sales arrive.
  FormBase::Protegido([this] { CarregarVendas(); });
}

// An id of 0 stands for all customers. SetCliente(12, "Padaria") shows "[12] Padaria" and reloads
// the list for that customer.
void TfrmGerarEntregas::SetCliente(std::int32_t id, const QString& nome) {
  fCliente = id;
  beCliente->setText(id > 0 ? QStringLiteral("[%1] %2").arg(id).arg(nome) : QStringLiteral("Todos"));
  CarregarVendas();
}

// Groups the query's rows into sales by comparing each row only with the last sale added, so rows
// of one sale must arrive together: ids 10, 10, 11 give two sales with two lines and one. Itens
// and Qtde grow in step and must keep equal lengths. Each quantity starts at the full amount
// available, and each sale starts unmarked.
void TfrmGerarEntregas::CarregarVendas() {
  fVendas.clear();
  for (const TLinhaVendaAberta& l :
       TEntrega::VendasParaEntrega(fConexao, dtpInicio->date(), dtpFim->date(), fCliente)) {
    if (fVendas.empty() || fVendas.back().ID != l.IdVenda) {
      TVendaEntrega v;
      v.ID = l.IdVenda;
      v.Cidade = l.Cidade;
      v.Cliente = l.Cliente;
      v.RazaoSocial = l.RazaoSocial;
      v.Data = l.Data;
      v.Valor = l.Valor;
      fVendas.push_back(v);
    }
    fVendas.back().Itens.push_back(l);
    fVendas.back().Qtde.push_back(l.QtdeDisponivel);
  }
  MostrarVendas();
}

void TfrmGerarEntregas::MostrarVendas() {
  fMostrando = true;
  grdVendas->setRowCount(int(fVendas.size()));
  for (int i = 0; i < int(fVendas.size()); ++i) {
    const TVendaEntrega& v = fVendas[std::size_t(i)];
    auto* marca = CelulaEntrega(QString());
    marca->setCheckState(v.Gerar ? Qt::Checked : Qt::Unchecked);
    grdVendas->setItem(i, 0, marca);
    grdVendas->setItem(i, 1, CelulaEntrega(QString::number(v.ID)));
    grdVendas->setItem(i, 2, CelulaEntrega(v.Cidade));
    grdVendas->setItem(i, 3, CelulaEntrega(v.Cliente));
    grdVendas->setItem(i, 4, CelulaEntrega(v.Data.toString(QStringLiteral("dd/MM/yyyy"))));
    grdVendas->setItem(i, 5, CelulaEntrega(v.Valor.ToString(2)));
  }
  fMostrando = false;
  // Column 1 is used so that the current cell is not the check box. MostrarItens is still called
  // explicitly, because currentCellChanged does not fire if that cell was already current,
  // although the sale behind it may be new.
  if (!fVendas.empty()) grdVendas->setCurrentCell(0, 1);
  MostrarItens();
}

int TfrmGerarEntregas::VendaAtual() const { return grdVendas->currentRow(); }

// Fills the items grid for the current sale, or empties it when there is none. fMostrando is
// lowered on both ways out; left raised, it would make the dialog ignore typed quantities.
void TfrmGerarEntregas::MostrarItens() {
  fMostrando = true;
  const int atual = VendaAtual();
  if (atual < 0 || atual >= int(fVendas.size())) {
    grdItens->setRowCount(0);
    fMostrando = false;
    return;
  }
  const TVendaEntrega& v = fVendas[std::size_t(atual)];
  grdItens->setRowCount(int(v.Itens.size()));
  for (int i = 0; i < int(v.Itens.size()); ++i) {
    const TLinhaVendaAberta& l = v.Itens[std::size_t(i)];
    grdItens->setItem(i, 0, CelulaEntrega(QString::number(l.IdItem)));
    grdItens->setItem(i, 1, CelulaEntrega(QString::number(l.IdProduto)));
    grdItens->setItem(i, 2, CelulaEntrega(l.Nome));
    grdItens->setItem(i, 3, CelulaEntrega(l.Un));
    grdItens->setItem(i, 4, CelulaEntrega(QtdeTexto(v.Qtde[std::size_t(i)]), true));
    grdItens->setItem(i, 5, CelulaEntrega(QtdeTexto(l.QtdeDisponivel)));
  }
  fMostrando = false;
}

// An index outside the list is ignored, and the cell may be missing, so the stored mark does not
// depend on the grid.
void TfrmGerarEntregas::Marcar(int venda, bool gerar) {
  if (venda < 0 || venda >= int(fVendas.size())) return;
  fVendas[std::size_t(venda)].Gerar = gerar;
  if (QTableWidgetItem* i = grdVendas->item(venda, 0)) i->setCheckState(gerar ? Qt::Checked : Qt::Unchecked);
}

void TfrmGerarEntregas::MarcarTodos(bool gerar) {
  for (int i = 0; i < int(fVendas.size()); ++i) Marcar(i, gerar);
  if (!fVendas.empty()) grdVendas->setCurrentCell(0, 1);
}

// Stores a typed quantity after bringing it into range. With 10 available and 4 stored, "2,5"
// stores 2.5, "12" shows the message and stores 10, and unreadable text keeps 4. Zero is accepted
// and means that nothing of the line is to go.
void TfrmGerarEntregas::DefinirQtde(int venda, int linha, const QString& texto) {
  if (venda < 0 || venda >= int(fVendas.size())) return;
  TVendaEntrega& v = fVendas[std::size_t(venda)];
  if (linha < 0 || linha >= int(v.Itens.size())) return;
  // Read as typed: "1.000" is a thousand, "2,5" two and a half.
  QString normal;
  bool ok = TStrHelper::NumeroDigitado(texto, normal);
  Currency q = ok ? Currency::FromString(normal, &ok) : Currency();
  const Currency disponivel = v.Itens[std::size_t(linha)].QtdeDisponivel;
  // Unreadable or negative input falls back to the quantity already stored, not to zero.
  if (!ok || q < Currency()) q = v.Qtde[std::size_t(linha)];
  if (q > disponivel) {
    Mensagem(QStringLiteral("Quantidade superior ao limite disponível."), windowTitle(), MB::OK | MB::ICONERROR);
    q = disponivel;
  }
  v.Qtde[std::size_t(linha)] = q;
  if (venda == VendaAtual()) {
    // The cell is rewritten so that it shows the stored value and not the raw typing. The flag
    // keeps this setText from calling DefinirQtde again through cellChanged.
    fMostrando = true;
    if (QTableWidgetItem* i = grdItens->item(linha, kColunaQtdeEntrega)) i->setText(QtdeTexto(q));
    fMostrando = false;
  }
}

// After confirmation, validates the marks, writes the marked sales, commits once and then reports.
// Answering no, or having no sale left to generate, leaves the dialog open with nothing written.
void TfrmGerarEntregas::btnGerarClick() {
  if (Mensagem(QStringLiteral("Deseja gerar entregas de todas as vendas selecionadas?"), windowTitle(),
               MB::YESNO | MB::ICONQUESTION) != IDYES)
    return;
  int marcadas = 0;
  for (int i = 0; i < int(fVendas.size()); ++i) {
    TVendaEntrega& v = fVendas[std::size_t(i)];
    bool algum = false;
    for (const Currency& q : v.Qtde) algum = algum || q > Currency();
    // Marcar changes the same element that v refers to, so the count below already sees the
    // removed mark: of three marked sales, one with quantities 0 and 0, two are counted.
    if (!algum) Marcar(i, false);
    if (v.Gerar) ++marcadas;
  }
  if (marcadas == 0) {
    Mensagem(QStringLiteral("Selecione uma venda para gerar a entrega."), windowTitle(), MB::OK | MB::ICONERROR);
    return;
  }
  // Each sale takes what remains of its lines when it is written: what
  // another desk delivered since the dialog was loaded is not sent again.
  TEntrega entrega(fConexao);
  int geradas = 0;
  for (const TVendaEntrega& v : fVendas) {
    if (!v.Gerar) continue;
    // One TEntrega serves all sales, so its sale fields are replaced before each GerarParaEntrega;
    // otherwise a delivery would carry the previous sale's data.
    entrega.IdVenda = QString::number(v.ID);
    entrega.Cidade = v.Cidade;
    entrega.RazaoSocial = v.RazaoSocial;
    std::vector<TLinhaEntrega> linhas;
    // Pairs line k with quantity k, relying on Itens and Qtde having equal lengths. Lines with
    // quantity 0 are passed on as well.
    for (std::size_t k = 0; k < v.Itens.size(); ++k)
      linhas.push_back({v.Itens[k].IdItem, v.Itens[k].IdProduto, v.Itens[k].Nome, v.Itens[k].Un, v.Qtde[k]});
    entrega.GerarParaEntrega(linhas, false);
    geradas += entrega.Gerados;
  }
  // A single commit covers all the marked sales. If it fails, the exception skips the messages and
  // accept, so the dialog stays open and reports no success.
  if (!fConexao.commit()) throw Exception(QStringLiteral("Não foi possível gravar as entregas."));
  Mensagem(QStringLiteral("Concluido!\r%1 vendas geradas para entrega.").arg(geradas), windowTitle(),
           MB::OK | MB::ICONINFORMATION);
  // Shortages are reported after the commit, as information only: what could be delivered stays
  // recorded.
  if (!entrega.NaoEntregues.empty()) {
    QStringList l;
    // The last three texts go in through one arg call, which fills %3 to %5 together, so a percent
    // sign with a digit inside a product name is not mistaken for a placeholder.
    for (const TLinhaNaoEntregue& n : entrega.NaoEntregues)
      l << QStringLiteral("Venda %1, item %2 (%3): pedido %4, entregue %5")
               .arg(n.IdVenda)
               .arg(n.IdItem)
               .arg(n.Nome, QtdeTexto(n.Pedida), QtdeTexto(n.Entregue));
    Mensagem(QStringLiteral("Estas quantidades já não estavam disponíveis (entregues por outra estação ou venda "
                            "cancelada) e não foram entregues:\r") +
                 l.join(QLatin1Char('\r')),
             windowTitle(), MB::OK | MB::ICONWARNING);
  }
  // Reached only after a successful commit, so an Accepted result tells the caller that the
  // changes were committed.
  accept();
}

// Space toggles the current sale whichever column is current. Returning true keeps the key from
// the table, whose own handling of space would otherwise act on the cell too.
bool TfrmGerarEntregas::eventFilter(QObject* o, QEvent* e) {
  if (o == grdVendas && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
    const int atual = VendaAtual();
    if (atual >= 0) Marcar(atual, !fVendas[std::size_t(atual)].Gerar);
    return true;
  }
  return QDialog::eventFilter(o, e);
}

void TfrmGerarEntregas::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyPressEvent(e);
}
