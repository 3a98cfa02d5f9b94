/*
 * Builds a two-pane screen over two queries: zqCliente for the customers without a route and
 * zqLista for those of the chosen route. Buttons, the grids' context menus and the route box all
 * end in the same methods. Each action takes the current customer from a pane, hands it to a
 * short-lived TClientesRota and then calls Atualizar, which reopens both queries. The chosen route
 * lives only in the combo box and is read back through RotaAtual. The chosen city lives in
 * sCodCidade, which both the left pane's SQL and the customer search use.
 */
#include "backoffice/forms/UfrmClienteRota.h"

#include "backoffice/UConsultasBackoffice.h"
#include "backoffice/URotaClientes.h"
#include "core/Dialogos.h"
#include "core/UQuery.h"
#include "core/UQueryModel.h"
#include "core/UString.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UlstAuxiliar.h"

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTableView>

namespace {

// The model is a child of its grid, so both go away together. Atualizar later casts the grid's
// model back to TQueryModel to fit the columns, so a grid of this screen must keep that model
// type. The context menu policy makes the grid show the actions that AcaoRota adds to it.
QTableView* GradeRota(QWidget* pai, TQuery* q) {
  auto* g = new QTableView(pai);
  FormBase::LigarGrade(g, new TQueryModel(q, g));
  g->setContextMenuPolicy(Qt::ActionsContextMenu);
  return g;
}

// The action belongs to the widget, and the lambda keeps its own copy of the function, so the
// caller may pass a temporary.
QAction* AcaoRota(QWidget* w, const QString& texto, const std::function<void()>& f) {
  auto* a = new QAction(texto, w);
  QObject::connect(a, &QAction::triggered, w, [f] { FormBase::Protegido(f); });
  w->addAction(a);
  return a;
}

// The panes' column titles.
void RotularClientesRota(TQuery* q) {
  // One table serves both panes: a field that a query does not have is skipped by the null test
  // below. The names are matched with the column names of the SQL, so renaming a column there
  // loses its title here.
  const std::pair<const char*, const char*> rotulos[] = {
      {"idPessoa", "Código"}, {"razaoSocial", "Razão Social"}, {"cpfCnpj", "CPF / CNPJ"}, {"uf", "UF"},
      {"cidade", "Cidade"},   {"bairro", "Bairro"},             {"logradouro", "Logradouro"}, {"numero", "Número"},
      {"ordem", "Ordem"}};
  for (const auto& [campo, rotulo] : rotulos)
    if (TField* f = q->FindField(QString::fromLatin1(campo))) f->DisplayLabel = QString::fromUtf8(rotulo);
}

}  // namespace

TfrmClienteRota::TfrmClienteRota(QSqlDatabase conexao) : fConexao(conexao) {
  setWindowTitle(QStringLiteral("Rotar por vendedor"));
  setProperty("GrupoAcesso", QStringLiteral("Rotas"));
  FormBase::AplicarFonte(this);
  zqCliente = new TQuery(this);
  zqCliente->SetConnection(conexao);
  zqCliente->SetSQL(ConsultasBackoffice::SQLClientesSemRota(QString()));
  zqLista = new TQuery(this);
  zqLista->SetConnection(conexao);
  zqLista->SetSQL(ConsultasBackoffice::SQLClientesDaRota());
  // 0 stands for "no route", the same value RotaAtual returns while nothing is selected in the
  // box.
  zqLista->ParamByName(QStringLiteral("idRota")).SetAsInteger(0);

  auto* raiz = new QVBoxLayout(this);
  splitter = new QSplitter(this);
  // Left: the customers without route, with the button column beside them.
  auto* esquerda = new QWidget(splitter);
  auto* he = new QHBoxLayout(esquerda);
  he->setContentsMargins(0, 0, 0, 0);
  auto* ve = new QVBoxLayout;
  auto* cidade = new QHBoxLayout;
  edtUf = new QLineEdit(esquerda);
  edtUf->setReadOnly(true);
  edtUf->setMaximumWidth(40);
  edtCidade = new QLineEdit(esquerda);
  edtCidade->setReadOnly(true);
  btnCidade = new QPushButton(QStringLiteral(". . ."), esquerda);
  btnCidade->setMaximumWidth(40);
  btnBuscarCliente = FormBase::NovoBotao(esquerda, QStringLiteral("btnBuscarCliente"), QStringLiteral("Buscar"), QString());
  cidade->addWidget(new QLabel(QStringLiteral("Cidade"), esquerda));
  cidade->addWidget(edtUf);
  cidade->addWidget(edtCidade, 1);
  cidade->addWidget(btnCidade);
  cidade->addWidget(btnBuscarCliente);
  ve->addLayout(cidade);
  grdClientes = GradeRota(esquerda, zqCliente);
  ve->addWidget(grdClientes, 1);
  he->addLayout(ve, 1);
  auto* meio = new QVBoxLayout;
  meio->addStretch(1);
  btnAdicionar = FormBase::NovoBotao(esquerda, QStringLiteral("btnAdicionar"), QStringLiteral("Adicionar"),
                                     QStringLiteral("Adiciona o cliente"));
  btnAdicionarTodos = FormBase::NovoBotao(esquerda, QStringLiteral("btnAdicionarTodos"), QStringLiteral("Adicionar todos"),
                                          QStringLiteral("Adicionar todos os clientes"));
  btnRemover = FormBase::NovoBotao(esquerda, QStringLiteral("btnRemover"), QStringLiteral("Remover"),
                                   QStringLiteral("Remove o cliente"));
  btnRemoverTodos = FormBase::NovoBotao(esquerda, QStringLiteral("btnRemoverTodos"), QStringLiteral("Remover todos"),
                                        QStringLiteral("Remove todos os clientes"));
  for (QPushButton* b : {btnAdicionar, btnAdicionarTodos, btnRemover, btnRemoverTodos}) meio->addWidget(b);
  meio->addStretch(1);
  he->addLayout(meio);
  // Right: the route and its customers.
  auto* direita = new QWidget(splitter);
  auto* vd = new QVBoxLayout(direita);
  vd->setContentsMargins(0, 0, 0, 0);
  auto* rota = new QHBoxLayout;
  cbRota = new QComboBox(direita);
  cbRota->setObjectName(QStringLiteral("cbRota"));
  cbRota->setMinimumWidth(220);
  btnBuscarLista = FormBase::NovoBotao(direita, QStringLiteral("btnBuscarLista"), QStringLiteral("Buscar"), QString());
  rota->addWidget(new QLabel(QStringLiteral("Rota"), direita));
  rota->addWidget(cbRota, 1);
  rota->addWidget(btnBuscarLista);
  vd->addLayout(rota);
  grdLista = GradeRota(direita, zqLista);
  vd->addWidget(grdLista, 1);
  auto* ordem = new QHBoxLayout;
  btnSubir = FormBase::NovoBotao(direita, QStringLiteral("btnSubir"), QStringLiteral("Subir"), QString());
  btnDescer = FormBase::NovoBotao(direita, QStringLiteral("btnDescer"), QStringLiteral("Descer"), QString());
  btnSair = FormBase::NovoBotao(direita, QStringLiteral("btnSair"), QStringLiteral("Sair"), QString());
  ordem->addWidget(btnSubir);
  ordem->addWidget(btnDescer);
  ordem->addStretch(1);
  ordem->addWidget(btnSair);
  vd->addLayout(ordem);
  // Equal factors make both panes share extra width evenly when the window grows.
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 1);
  raiz->addWidget(splitter);

  // Only methods without parameters fit this table of member pointers. Buscar takes a flag and is
  // therefore connected on its own further down.
  const std::pair<QPushButton*, void (TfrmClienteRota::*)()> acoes[] = {
      {btnAdicionar, &TfrmClienteRota::Adicionar}, {btnAdicionarTodos, &TfrmClienteRota::AdicionarTodos},
      {btnRemover, &TfrmClienteRota::Remover},     {btnRemoverTodos, &TfrmClienteRota::RemoverTodos},
      {btnSubir, &TfrmClienteRota::Subir},         {btnDescer, &TfrmClienteRota::Descer}};
  // The pointer is copied into the lambda by an init capture, because the loop's binding is gone
  // by the time the button is clicked.
  for (const auto& [botao, acao] : acoes)
    connect(botao, &QPushButton::clicked, this, [this, a = acao] { FormBase::Protegido([this, a] { (this->*a)(); }); });
  AcaoRota(grdClientes, QStringLiteral("Adicionar"), [this] { Adicionar(); });
  AcaoRota(grdClientes, QStringLiteral("Adicionar todos"), [this] { AdicionarTodos(); });
  AcaoRota(grdLista, QStringLiteral("Remover"), [this] { Remover(); });
  AcaoRota(grdLista, QStringLiteral("Remover todos"), [this] { RemoverTodos(); });
  connect(btnSair, &QPushButton::clicked, this, &QWidget::close);
  // Any change of the box reloads both panes, whether it comes from the operator or from
  // setCurrentIndex in EscolherRota.
  connect(cbRota, &QComboBox::currentIndexChanged, this, [this] { FormBase::Protegido([this] { Atualizar(); }); });
  connect(btnBuscarCliente, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { Buscar(false); }); });
  connect(btnBuscarLista, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { Buscar(true); }); });
  connect(btnCidade, &QPushButton::clicked, this, [this] {
    FormBase::Protegido([this] {
      TlstAuxiliar lst(this, fConexao, true);
      lst.setWindowTitle(QStringLiteral("Lista auxiliar de Cidades"));
      lst.zrqAuxiliar->SetSQL(ConsultasBackoffice::SQLCidades());
      lst.Open();
      // The fields are read while the dialog and its query still exist. Cancelling leaves the
      // former city and the left pane as they were.
      if (lst.exec() == QDialog::Accepted)
        SetCidade(lst.zrqAuxiliar->FieldByName(QStringLiteral("Cod. Cidade")).AsString(),
                  lst.zrqAuxiliar->FieldByName(QStringLiteral("UF")).AsString(),
                  lst.zrqAuxiliar->FieldByName(QStringLiteral("Cidade")).AsString());
    });
  });

  // Filling an empty combo box selects its first entry and emits currentIndexChanged, which would
  // load the first route at once. With the signals blocked the box goes back to -1 unnoticed, and
  // the single Atualizar below does the first load with no route chosen.
  cbRota->blockSignals(true);
  cbRota->addItems(ConsultasBackoffice::ItensRotas(fConexao, false));
  cbRota->setCurrentIndex(-1);
  cbRota->blockSignals(false);
  Atualizar();
}

// Returns 0 when nothing is selected, and also when the code taken from the entry's text is not a
// number, as toInt then yields 0. The entries of the box must therefore keep their code in the
// form CodigoEntreColchetes reads.
std::int32_t TfrmClienteRota::RotaAtual() const {
  return cbRota->currentIndex() < 0 ? 0 : CodigoEntreColchetes(cbRota->currentText()).toInt();
}

// The box holds plain texts, so the index is searched by code among copies of them. Qt emits
// currentIndexChanged only when the index really changes; the explicit Atualizar covers a route
// that was already selected, at the price of a second load when it was not.
void TfrmClienteRota::EscolherRota(std::int32_t idRota) {
  QStringList itens;
  for (int i = 0; i < cbRota->count(); ++i) itens << cbRota->itemText(i);
  cbRota->setCurrentIndex(IndiceDoCodigo(itens, QString::number(idRota), -1, false));
  Atualizar();
}

// Gives the idPessoa of the query's current record, or 0 when the query is closed or empty. The
// actions take 0 as "no customer" and do nothing.
std::int32_t TfrmClienteRota::Atual(TQuery* q) const {
  if (!q->Active() || q->RecordCount() == 0) return 0;
  return q->FieldByName(QStringLiteral("idPessoa")).AsInteger();
}

// The route parameter is set while zqLista is closed, so the reopened query uses it. Reopening
// loses the current record; a manterNaLista above 0 looks that customer up again, while the
// default 0 leaves the position alone. The titles are set before the columns are fitted.
void TfrmClienteRota::Atualizar(std::int32_t manterNaLista) {
  zqCliente->Close();
  zqCliente->Open();
  zqLista->Close();
  zqLista->ParamByName(QStringLiteral("idRota")).SetAsInteger(RotaAtual());
  zqLista->Open();
  RotularClientesRota(zqCliente);
  RotularClientesRota(zqLista);
  if (manterNaLista > 0) zqLista->Locate(QStringLiteral("idPessoa"), manterNaLista);
  FormBase::AjustarColunas(grdClientes, qobject_cast<TQueryModel*>(grdClientes->model()));
  FormBase::AjustarColunas(grdLista, qobject_cast<TQueryModel*>(grdLista->model()));
}

// The new SQL stays in zqCliente, so later calls of Atualizar keep the city filter. The route's
// pane does not depend on the city and is not reloaded.
void TfrmClienteRota::SetCidade(const QString& codCidade, const QString& uf, const QString& cidade) {
  sCodCidade = codCidade;
  edtUf->setText(uf);
  edtCidade->setText(cidade);
  zqCliente->SetSQL(ConsultasBackoffice::SQLClientesSemRota(sCodCidade));
  zqCliente->Open();
  RotularClientesRota(zqCliente);
}

// Only the customer is checked here; a missing route comes back from TClientesRota as an error
// with its message. On an error the panes are not reloaded, so the selection stays where it was.
void TfrmClienteRota::Adicionar() {
  if (Atual(zqCliente) == 0) return;
  const TReturnBoolean r = TClientesRota(fConexao).Adicionar(RotaAtual(), Atual(zqCliente));
  if (r.HasError) {
    Mensagem(r.Mensage, windowTitle(), MB::OK | MB::ICONINFORMATION);
    return;
  }
  Atualizar();
}

void TfrmClienteRota::AdicionarTodos() {
  // An empty pane ends here, before the wait cursor is set.
  if (!zqCliente->Active() || zqCliente->RecordCount() == 0) return;
  QList<std::int32_t> clientes;
  // The ids are read by row number, in the order of the query's rows, and collected before
  // anything is written. The list holds what the pane has loaded, so a city filter limits it too.
  for (int i = 0; i < zqCliente->QuantidadeLinhas(); ++i)
    clientes << zqCliente->ValorNaLinha(i, zqCliente->FieldByName(QStringLiteral("idPessoa")).Index()).toInt();
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  TReturnBoolean r;
  // Qt keeps override cursors on a stack, so each set needs one restore. Without the catch an
  // exception would leave the whole application with the wait cursor; it is rethrown for the
  // caller to handle. On the normal path the cursor is restored before a message can open.
  try {
    r = TClientesRota(fConexao).AdicionarTodos(RotaAtual(), clientes);
  } catch (...) {
    QGuiApplication::restoreOverrideCursor();
    throw;
  }
  QGuiApplication::restoreOverrideCursor();
  if (r.HasError) {
    Mensagem(r.Mensage, windowTitle(), MB::OK | MB::ICONINFORMATION);
    return;
  }
  Atualizar();
}

// The customer's id alone is enough for the removal; the route is not passed.
void TfrmClienteRota::Remover() {
  if (Atual(zqLista) == 0) return;
  TClientesRota(fConexao).Remover(Atual(zqLista));
  Atualizar();
}

void TfrmClienteRota::RemoverTodos() {
  // Without a chosen route RotaAtual is 0 and nothing is sent.
  if (RotaAtual() <= 0) return;
  TClientesRota(fConexao).RemoverTodos(RotaAtual());
  Atualizar();
}

void TfrmClienteRota::Subir() {
  // The id is taken before the move, because Atualizar reopens the list. Handing it on keeps the
  // same customer current, so repeated clicks go on moving that one.
  const std::int32_t c = Atual(zqLista);
  if (c == 0) return;
  TClientesRota(fConexao).Subir(RotaAtual(), c);
  Atualizar(c);
}

// Mirrors Subir, including the return to the moved customer after the reload.
void TfrmClienteRota::Descer() {
  const std::int32_t c = Atual(zqLista);
  if (c == 0) return;
  TClientesRota(fConexao).Descer(RotaAtual(), c);
  Atualizar(c);
}

// Lets the operator pick a customer in a dialog and then moves the matching pane to it; nothing is
// written. The condition repeats the pane's own restriction, so that the customer picked can be
// found there.
void TfrmClienteRota::Buscar(bool daRota) {
  TlstAuxiliar lst(this, fConexao, true);
  lst.setWindowTitle(QStringLiteral("Lista auxiliar de Clientes"));
  QString condicao;
  if (daRota) {
    condicao = QStringLiteral("c.idRota = %1").arg(RotaAtual());
  } else {
    // Both NULL and 0 in idRota count as "without route".
    condicao = QStringLiteral("(c.idRota IS NULL OR c.idRota = 0)");
    QString digitos;
    // Only the digits of the city code reach the quoted literal: a code "12-3" would be searched
    // as '123'. If no digit is left, the search covers all cities.
    for (const QChar ch : sCodCidade)
      if (ch.isDigit()) digitos += ch;
    if (!digitos.isEmpty()) condicao += QStringLiteral(" AND c.codCidade = '%1'").arg(digitos);
  }
  lst.zrqAuxiliar->SetSQL(ConsultasBackoffice::SQLClientes(condicao));
  lst.Open();
  if (lst.exec() != QDialog::Accepted) return;
  TQuery* q = daRota ? zqLista : zqCliente;
  q->Locate(QStringLiteral("idPessoa"), lst.zrqAuxiliar->FieldByName(QStringLiteral("Id. Cliente")).Value());
}

void TfrmClienteRota::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // The parent is a QMdiSubWindow only when the form sits in an MDI area; shown on its own, it
  // keeps its size.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->showMaximized();
}

// Escape arrives here only if the focused child did not consume it. Other keys go on to QWidget,
// which ignores them so that they can reach the parent.
void TfrmClienteRota::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}
