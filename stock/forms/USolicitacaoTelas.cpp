/*
 * Shows the screens for sectors and for requests of consumable products: lists, forms and the
 * search dialogs between them. TlstSolicitacao filters the requests and opens TfmdSolicitacao on a
 * TPedido held in memory; that form opens TfchSolicitacao for each new line. Changes stay in the
 * TPedido until the request is saved, when GravarPedido writes them in one go. Each dialog reports
 * success through its accepted result, and the caller refreshes only then. The sector screens work
 * on a query owned elsewhere and leave most of the work to their base classes.
 */
#include "stock/forms/USolicitacaoTelas.h"

#include "core/UConstantes.h"
#include "core/Dialogos.h"
#include "core/UFuncoesBanco.h"
#include "core/UQueryModel.h"
#include "core/UString.h"
#include "core/uHelpers.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/UCaixaQuantidade.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UlstAuxiliar.h"
#include "stock/forms/UTelasComum.h"
#include "stock/UMovimentoEstoque.h"
#include "voza/base/Exception.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>

using TelasMovimento::AplicarFiltro;
using TelasMovimento::BarraSalvarCancelar;
using TelasMovimento::Botao;
using TelasMovimento::Buscar;
using TelasMovimento::ChaveAtual;
using TelasMovimento::DefinirLinha;
using TelasMovimento::Erro;
using TelasMovimento::Informacao;
using TelasMovimento::IrPara;
using TelasMovimento::kRelatorioSolicitacao;
using TelasMovimento::NovaGrade;
using TelasMovimento::RelatorioRegistrado;
using TelasMovimento::TEstiloLinha;
using TelasMovimento::TModeloEstilo;
using Solicitacao::ApagarPedido;
using Solicitacao::ComprovanteEntrega;
using Solicitacao::Filtro;
using Solicitacao::LerPedido;
using Solicitacao::ListaSetores;
using Solicitacao::RecusaApagar;
using Solicitacao::SomenteLeitura;
using Solicitacao::SQLBusca;
using Solicitacao::SQLBuscaItens;
using Solicitacao::SQLBuscaSetores;
using Solicitacao::SQLFuncionarios;
using Solicitacao::SQLLista;
using Solicitacao::SQLProdutosUsoConsumo;
using Solicitacao::StatusDoFormulario;
using Solicitacao::TCampo;
using Solicitacao::TLinhaPedido;
using Solicitacao::TPedido;
using Solicitacao::TRecusaCampo;
using Solicitacao::VerificarLinha;
using Solicitacao::VerificarSolicitacao;

namespace {

// "Lista auxiliar de Funcionários": gives false when cancelled.
bool EscolherFuncionario(QWidget* dono, QSqlDatabase conexao, int& id, QString& nome, QString& setor) {
  TlstAuxiliar lst(dono, conexao, true);
  lst.setWindowTitle(QStringLiteral("Lista auxiliar de Funcionários"));
  lst.zrqAuxiliar->SetSQL(SQLFuncionarios(0));
  lst.Open();
  // On cancel the three outputs are left untouched, so callers must test the result before using
  // them.
  if (lst.exec() != QDialog::Accepted) return false;
  // The fields are found by the column titles of SQLFuncionarios, so renaming a title there means
  // changing it here.
  id = lst.zrqAuxiliar->FieldByName(QStringLiteral("ID")).AsInteger();
  nome = lst.zrqAuxiliar->FieldByName(QStringLiteral("Funcionário")).AsString();
  setor = lst.zrqAuxiliar->FieldByName(QStringLiteral("Setor")).AsString();
  return true;
}

}  // namespace

// Chooses how a request is drawn from its status: 2 is struck out, 3 is green, 4 is red and any
// other code stays plain. Bold is given only together with a colour, so status 3 with `negrito` is
// green and bold, while status 2 with `negrito` is struck out but not bold.
TEstiloLinha EstiloSolicitacao(const QString& status, bool negrito) {
  TEstiloLinha e;
  if (status == QLatin1String("2")) e.Riscado = true;
  else if (status == QLatin1String("3")) e.Cor = QColor(Qt::darkGreen);
  else if (status == QLatin1String("4")) e.Cor = QColor(Qt::red);
  e.Negrito = negrito && e.Cor.isValid();
  return e;
}

// Only an exact "S" strikes the item out; an empty or unknown value is drawn as a normal line.
TEstiloLinha EstiloItemSolicitacao(const QString& cancelado) {
  TEstiloLinha e;
  e.Riscado = cancelado == QLatin1String("S");
  return e;
}

// ---------------------------------------------------------------- sectors

TlstSetores::TlstSetores(TQuery* consulta, QSqlDatabase conexao) : fConexao(conexao) {
  setWindowTitle(QStringLiteral("Lista de Setores"));
  setProperty("GrupoAcesso", QStringLiteral("Setores"));
  // The query is received, not created, so this list shares its position and open state with
  // whoever else uses it.
  ZQMestre = consulta;
  // The form is opened by its registered class name, so this text must match the name given in
  // RegistrarTelasEstoque.
  Ficha = QStringLiteral("TfchSetores");
  OnLocalizarClick = [this] { Localizar(); };
}

// Takes the idSetor chosen in the search dialog and moves both the query and the grid to that row.
void TlstSetores::Localizar() {
  IrPara(ZQMestre, cxGrid1DBTableView1, QStringLiteral("idSetor"), Buscar(this, fConexao, SQLBuscaSetores()));
}

void TlstSetores::FormShow() {
  // The shared query may already be open from another screen; it is opened only when closed, and
  // before the base class shows the list.
  if (ZQMestre && !ZQMestre->Active()) ZQMestre->Open();
  TlstBase::FormShow();
}

TfchSetores::TfchSetores(TDataSource* fonte) {
  setWindowTitle(QStringLiteral("Ficha de Setores"));
  setProperty("GrupoAcesso", QStringLiteral("Setores"));
  SetDataSource(fonte, QStringLiteral("idSetor"));
  dbeNome = AddCampo(QStringLiteral("nome"), QStringLiteral("Nome"));
}

void TfchSetores::BtnOkClick(QObject* Sender) {
  // Moving the focus to the button makes the edit being typed in lose it, so its text is finished
  // before the values are collected.
  BtnOk->setFocus();
  // Copies the controls into the record first, because the check below reads the field and not the
  // edit. Spaces alone count as no name.
  Campos->Gravar();
  if (ZQMestre && ZQMestre->FieldByName(QStringLiteral("nome")).AsString().trimmed().isEmpty()) {
    Erro(this, QStringLiteral("Informe o nome do setor."));
    dbeNome->setFocus();
    return;
  }
  // The base class completes the confirmation only after the name has passed; the early return
  // above keeps the form open with the focus on the name.
  TfchBase::BtnOkClick(Sender);
}

// ---------------------------------------------------------------- line form

TfchSolicitacao::TfchSolicitacao(QWidget* parent, QSqlDatabase conexao, const TLinhaPedido& linha)
    : QDialog(parent), Linha(linha), fConexao(conexao) {
  setObjectName(QStringLiteral("fchSolicitacao"));
  setWindowTitle(QStringLiteral("Ficha do Produto USO/CONSUMO"));
  auto* f = new QFormLayout(this);
  auto* p = new QHBoxLayout;
  edtProduto = new QLineEdit(this);
  edtProduto->setReadOnly(true);
  btnProduto = new QPushButton(QStringLiteral("..."), this);
  p->addWidget(edtProduto);
  p->addWidget(btnProduto);
  f->addRow(QStringLiteral("Produto"), p);
  // A line without a product is a new one and starts with an empty quantity instead of a zero.
  edtQtde = new QLineEdit(Linha.IdProduto ? ComprovanteEstoque::Quantidade(Linha.Qtde) : QString(), this);
  edtQtde->setObjectName(QStringLiteral("edtQtde"));
  edtQtde->setProperty("NomeCampo", QStringLiteral("Quantidade"));
  EditEx::TornarNumerica(edtQtde, 3, 0, 999999999);
  // No key past what the line's column holds; a code read is no quantity.
  TCaixaQuantidade::Vigiar(edtQtde, Solicitacao::MaiorQuantidade());
  f->addRow(QStringLiteral("Quantidade"), edtQtde);
  cbCancelado = new QComboBox(this);
  cbCancelado->addItems({QStringLiteral("[S] Sim"), QStringLiteral("[N] Não")});
  // The index depends on the order of the two items above: 0 is Sim and 1 is Não. Anything other
  // than "S", an unset value included, shows as Não.
  cbCancelado->setCurrentIndex(Linha.Cancelado == QLatin1String("S") ? 0 : 1);
  f->addRow(QStringLiteral("Cancelado"), cbCancelado);
  QPushButton* ok = BarraSalvarCancelar(this, f);
  if (Linha.IdProduto)
    edtProduto->setText(QString::number(Linha.IdProduto) + QStringLiteral(" - ") + Linha.Nome + QStringLiteral(" - ") + Linha.Un);
  connect(btnProduto, &QPushButton::clicked, this, [this] { btnProdutoClick(); });
  connect(ok, &QPushButton::clicked, this, [this] { BtnOkClick(); });
  // Called at the end, when the buttons the user's rights apply to already exist.
  FormBase::AplicarDireitos(this);
}

void TfchSolicitacao::btnProdutoClick() {
  TlstAuxiliar lst(this, fConexao, true);
  lst.setWindowTitle(QStringLiteral("Lista auxiliar de Produtos"));
  lst.zrqAuxiliar->SetSQL(SQLProdutosUsoConsumo());
  lst.Open();
  // Cancelling the lookup leaves Linha and the edits as they were.
  if (lst.exec() != QDialog::Accepted) return;
  TQuery& q = *lst.zrqAuxiliar;
  Linha.IdProduto = q.FieldByName(QStringLiteral("Id. Produto")).AsLargeInt();
  Linha.Tipo = q.FieldByName(QStringLiteral("Tipo")).AsString();
  Linha.Nome = q.FieldByName(QStringLiteral("Nome")).AsString();
  Linha.Un = q.FieldByName(QStringLiteral("Unid.")).AsString();
  edtProduto->setText(QString::number(Linha.IdProduto) + QStringLiteral(" - ") + Linha.Nome + QStringLiteral(" - ") + Linha.Un);
  // Choosing a product resets the quantity to 1, even when another had been typed, since the old
  // figure belonged to the previous product.
  edtQtde->setText(QStringLiteral("1"));
  edtQtde->setFocus();
}

void TfchSolicitacao::BtnOkClick() {
  // The right is checked again on the click itself, not only through the button's state.
  if (!FormBase::ExigirDireito(this, QStringLiteral("BtnOk"))) return;
  // The quantity is rounded to three decimals, halves away from zero, so 1.2345 becomes 1.235.
  // VerificarLinha below sees the rounded value, which means that 0.0004 is judged as zero.
  Linha.Qtde = TStrHelper::ToCurrencyDef(edtQtde->text()).RoundHalfAway(3);
  // Keeps only the code between the brackets: "[N] Não" gives "N".
  Linha.Cancelado = CodigoEntreColchetes(cbCancelado->currentText());
  const TRecusaCampo r = VerificarLinha(Linha.IdProduto, Linha.Qtde);
  // Linha has already been changed when a refusal returns here. That does no harm because the
  // caller copies Linha only after the dialog is accepted.
  if (!r.Mensagem.isEmpty()) {
    Erro(this, r.Mensagem);
    return;
  }
  accept();
}

// ---------------------------------------------------------------- request form

TfmdSolicitacao::TfmdSolicitacao(QWidget* parent, QSqlDatabase conexao, TPedido pedido)
    : QDialog(parent), Pedido(std::move(pedido)), fConexao(conexao) {
  setObjectName(QStringLiteral("fmdSolicitacao"));
  setWindowTitle(QStringLiteral("Solicitação de USO/CONSUMO"));
  auto* v = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  cbStatus = new QComboBox(this);
  // The statuses offered depend on the one the request already has, so the list is built from it
  // before a selection is made.
  const QStringList status = StatusDoFormulario(Pedido.Status);
  cbStatus->addItems(status);
  // If the current code is not among the offered ones, a negative index is raised to 0 and the
  // first status is selected.
  cbStatus->setCurrentIndex(std::max(0, IndiceDoCodigo(status, Pedido.Status, 0, false)));
  f->addRow(QStringLiteral("Status"), cbStatus);
  auto* s = new QHBoxLayout;
  edtSolicitante = new QLineEdit(this);
  edtSolicitante->setReadOnly(true);
  btnSolicitante = new QPushButton(QStringLiteral("..."), this);
  s->addWidget(edtSolicitante);
  s->addWidget(btnSolicitante);
  f->addRow(QStringLiteral("Solicitante"), s);
  edtMotivo = new QLineEdit(Pedido.Motivo, this);
  edtMotivo->setMaxLength(50);
  f->addRow(QStringLiteral("Motivo"), edtMotivo);
  mmoObs = new QPlainTextEdit(Pedido.Obs, this);
  f->addRow(QStringLiteral("Obs."), mmoObs);
  v->addLayout(f);
  grdItens = NovaGrade(this, {QStringLiteral("Item"), QStringLiteral("ID Produto"), QStringLiteral("Nome"),
                              QStringLiteral("UN"), QStringLiteral("Qtde"), QStringLiteral("Cancelado")});
  v->addWidget(grdItens, 1);
  auto* b = new QHBoxLayout;
  BtnAdd = Botao(this, b, "BtnAdd", "Adicionar");
  BtnDelete = Botao(this, b, "BtnDelete", "Apagar");
  btnBusca = Botao(this, b, "btnBusca", "Busca");
  b->addStretch();
  BtnOk = Botao(this, b, "BtnOk", "Salvar");
  QPushButton* sair = Botao(this, b, "BtnCancel", "Cancelar");
  v->addLayout(b);
  // Goes through the setter so that the edit and Pedido show the same requester from the start, as
  // they do after a new choice.
  SetSolicitante(Pedido.IdSolicitante, Pedido.NomeSolicitante, Pedido.Setor);
  MostrarLinhas();
  // For a status that is read-only, everything that could change the request is disabled, Salvar
  // included. The grid, the search and Cancelar stay available so that the request can still be
  // consulted.
  const bool leitura = SomenteLeitura(Pedido.Status);
  for (QWidget* w : std::initializer_list<QWidget*>{cbStatus, btnSolicitante, edtMotivo, mmoObs, BtnAdd, BtnDelete, BtnOk})
    w->setEnabled(!leitura);
  connect(btnSolicitante, &QPushButton::clicked, this, [this] {
    int id = 0;
    QString nome, setor;
    // A cancelled lookup must not reach SetSolicitante, which would replace the current requester
    // with id 0 and no name.
    if (EscolherFuncionario(this, fConexao, id, nome, setor)) SetSolicitante(id, nome, setor);
  });
  connect(BtnAdd, &QPushButton::clicked, this, [this] { BtnAddClick(); });
  connect(BtnDelete, &QPushButton::clicked, this, [this] {
    if (!FormBase::ExigirDireito(this, BtnDelete->objectName())) return;
    // The grid row is used directly as the index into Linhas. This holds only while MostrarLinhas
    // draws one row per line in the same order, so the grid must not be sorted. With no current
    // row the index is -1 and nothing is removed.
    const int i = grdItens->currentRow();
    if (i < 0 || i >= int(Pedido.Linhas.size())) return;
    // Removes the line from memory only; the stored request keeps it until the form is saved, and
    // Cancelar drops the change.
    Pedido.Linhas.erase(Pedido.Linhas.begin() + i);
    MostrarLinhas();
  });
  connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
  connect(btnBusca, &QPushButton::clicked, this, [this] { btnBuscaClick(); });
  connect(sair, &QPushButton::clicked, this, &QDialog::reject);
  // The way the line form is run is held in a function that can be replaced; by default it opens
  // as a modal dialog and reports whether it was accepted.
  ExecutarFicha = [](TfchSolicitacao& f) { return f.exec() == QDialog::Accepted; };
  // The user's rights, after the request's state has set the buttons.
  FormBase::AplicarDireitos(this);
}

// Keeps the three requester fields of Pedido and the visible text in step. A name of "Ana" in the
// sector "Loja" is shown as "Ana (Loja)"; an empty name clears the edit, so no empty brackets
// appear.
void TfmdSolicitacao::SetSolicitante(int id, const QString& nome, const QString& setor) {
  Pedido.IdSolicitante = id;
  Pedido.NomeSolicitante = nome;
  Pedido.Setor = setor;
  edtSolicitante->setText(nome.isEmpty() ? QString() : nome + QStringLiteral(" (") + setor + QStringLiteral(")"));
}

void TfmdSolicitacao::MostrarLinhas() {
  // The grid is rebuilt from scratch after each change, which keeps row numbers equal to positions
  // in Linhas.
  grdItens->setRowCount(0);
  int i = 0;
  for (const TLinhaPedido& l : Pedido.Linhas) {
    // A line that was not saved yet has IdItem 0 and shows a blank item number. DefinirLinha must
    // fill every column, because the loop below uses the cells without testing for null.
    DefinirLinha(grdItens, i, {l.IdItem ? QString::number(l.IdItem) : QString(), QString::number(l.IdProduto), l.Nome,
                               l.Un, ComprovanteEstoque::Quantidade(l.Qtde), l.Cancelado});
    if (l.Cancelado == QLatin1String("S"))
      for (int c = 0; c < grdItens->columnCount(); ++c) {
        QFont f = grdItens->item(i, c)->font();
        f.setStrikeOut(true);
        grdItens->item(i, c)->setFont(f);
      }
    ++i;
  }
}

void TfmdSolicitacao::btnBuscaClick() {
  // The search runs in the database and is limited to this request, so lines added since the last
  // save cannot be found by it.
  const QVariant item = Buscar(this, fConexao, SQLBuscaItens(),
                               {{QStringLiteral("idSolicitacao"), QVariant::fromValue<qlonglong>(Pedido.Id)}});
  if (!item.isValid()) return;
  // The item is looked up among the lines in memory. One that was removed on screen but is still
  // stored finds no match, and the selection stays where it was.
  for (int i = 0; i < int(Pedido.Linhas.size()); ++i)
    if (Pedido.Linhas[size_t(i)].IdItem == item.toInt()) {
      grdItens->selectRow(i);
      grdItens->setFocus();
      return;
    }
}

void TfmdSolicitacao::BtnAddClick() {
  if (!FormBase::ExigirDireito(this, BtnAdd->objectName())) return;
  TfchSolicitacao f(this, fConexao, TLinhaPedido{});
  // An empty function or a cancelled dialog adds nothing. On acceptance the line goes to the end
  // of the list, the last row of the grid.
  if (!ExecutarFicha || !ExecutarFicha(f)) return;
  Pedido.Linhas.push_back(f.Linha);
  MostrarLinhas();
}

void TfmdSolicitacao::BtnOkClick() {
  if (!FormBase::ExigirDireito(this, BtnOk->objectName())) return;
  // The controls are copied into Pedido before the checks, so VerificarSolicitacao judges what is
  // on screen. The requester and the lines are already there, kept up to date by their own
  // handlers.
  Pedido.Motivo = edtMotivo->text();
  Pedido.Obs = mmoObs->toPlainText();
  Pedido.Status = CodigoEntreColchetes(cbStatus->currentText());
  const TRecusaCampo r = VerificarSolicitacao(Pedido.NomeSolicitante, Pedido.Motivo, Pedido.Status, int(Pedido.Linhas.size()));
  if (!r.Mensagem.isEmpty()) {
    // After the message the focus goes to the control that can solve the refusal; any field other
    // than requester or reason leads to Adicionar, since the remaining check concerns the lines.
    Erro(this, r.Mensagem);
    (r.Campo == TCampo::Solicitante ? static_cast<QWidget*>(btnSolicitante)
     : r.Campo == TCampo::Motivo    ? static_cast<QWidget*>(edtMotivo)
                                    : static_cast<QWidget*>(BtnAdd))
        ->setFocus();
    return;
  }
  // Asked right before writing: when the connection is not free for a new transaction, the form
  // stays open and nothing is saved.
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  try {
    GravarPedido(fConexao, Pedido);
  } catch (const std::exception& e) {
    // A failed save leaves the dialog open with everything typed, so the user can try again;
    // accept is reached only after a successful write.
    Erro(this, MensagemDe(e));
    return;
  }
  accept();
}

// ---------------------------------------------------------------- request list

TlstSolicitacao::TlstSolicitacao(QSqlDatabase conexao) : fConexao(conexao) {
  setWindowTitle(QStringLiteral("Lista de Solicitações USO/CONSUMO"));
  setProperty("GrupoAcesso", QStringLiteral("Solicitação Uso/Consumo"));
  // This query belongs to the screen, unlike the one in TlstSetores, so its filter and position
  // affect no other window.
  zqSolicitacao = new TQuery(this);
  zqSolicitacao->SetConnection(conexao);
  zqSolicitacao->SetSQL(SQLLista());
  auto* v = new QVBoxLayout(this);
  auto* f = new QHBoxLayout;
  cbStatus = new QComboBox(this);
  cbStatus->addItems({QStringLiteral(" - Todos"), QStringLiteral("[0] Montando"), QStringLiteral("[1] Aguardando"),
                      QStringLiteral("[2] Negada"), QStringLiteral("[3] Autorizada"), QStringLiteral("[4] Cancelada")});
  cbSetor = new QComboBox(this);
  const QDate hoje = QDate::currentDate();
  // The list starts with the period from one month ago up to today.
  dtpInicio = new QDateEdit(hoje.addMonths(-1), this);
  dtpFim = new QDateEdit(hoje, this);
  edtSolicitante = new QLineEdit(QStringLiteral("Todos"), this);
  edtSolicitante->setReadOnly(true);
  auto* btnSolicitante = new QPushButton(QStringLiteral("..."), this);
  auto* btnLimpar = new QPushButton(QStringLiteral("Limpar"), this);
  f->addWidget(new QLabel(QStringLiteral("Status"), this));
  f->addWidget(cbStatus);
  f->addWidget(new QLabel(QStringLiteral("Setor"), this));
  f->addWidget(cbSetor);
  f->addWidget(new QLabel(QStringLiteral("Período"), this));
  f->addWidget(dtpInicio);
  f->addWidget(dtpFim);
  f->addWidget(new QLabel(QStringLiteral("Solicitante"), this));
  f->addWidget(edtSolicitante);
  f->addWidget(btnSolicitante);
  f->addWidget(btnLimpar);
  v->addLayout(f);
  Grade = new QTableView(this);
  // The model draws each row by its status column through EstiloSolicitacao, without bold.
  Grade->setModel(new TModeloEstilo(zqSolicitacao, QStringLiteral("status"),
                                    [](const QString& st) { return EstiloSolicitacao(st, false); }, Grade));
  Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  v->addWidget(Grade, 1);
  auto* b = new QHBoxLayout;
  btnComprovante = Botao(this, b, "btnComprovante", "Comp. Entrega");
  btnImprimir = Botao(this, b, "btnImprimir", "Imp. Solicitação");
  btnBusca = Botao(this, b, "btnBusca", "Busca");
  b->addStretch();
  BtnAdd = Botao(this, b, "BtnAdd", "Adicionar");
  BtnEdit = Botao(this, b, "BtnEdit", "Editar");
  BtnDelete = Botao(this, b, "BtnDelete", "Apagar");
  QPushButton* sair = Botao(this, b, "BtnOk", "Sair");
  v->addLayout(b);
  connect(BtnAdd, &QPushButton::clicked, this, [this] { Abrir(true); });
  connect(BtnEdit, &QPushButton::clicked, this, [this] { Abrir(false); });
  connect(Grade, &QTableView::doubleClicked, this, [this] { Abrir(false); });
  connect(BtnDelete, &QPushButton::clicked, this, [this] { BtnDeleteClick(); });
  connect(btnComprovante, &QPushButton::clicked, this, [this] { btnComprovanteClick(); });
  connect(btnBusca, &QPushButton::clicked, this, [this] { btnBuscaClick(); });
  connect(btnImprimir, &QPushButton::clicked, this, [this] {
    // Does nothing when no request is current or the report screen is not registered, since
    // CriaForm needs a known class name.
    if (Atual() == 0 || !RelatorioRegistrado(kRelatorioSolicitacao)) return;
    MDIGlobal->CriaForm(kRelatorioSolicitacao);
    if (QWidget* r = MDIGlobal->FormCriado()) {
      // The request number must be set before the print call, which is made by method name because
      // the report's type is not known here.
      r->setProperty("sID", QString::number(Atual()));
      QMetaObject::invokeMethod(r, "BtnPrintClick");
    }
  });
  connect(sair, &QPushButton::clicked, this, &QWidget::close);
  connect(btnSolicitante, &QPushButton::clicked, this, [this, btnSolicitante] {
    int id = 0;
    QString nome, setor;
    if (!EscolherFuncionario(this, fConexao, id, nome, setor)) return;
    // Stored before Filtrar runs, because FiltroAtual reads fSolicitante and not the text of the
    // edit. The edit has no signal connected, so the filter has to be called by hand.
    fSolicitante = id;
    edtSolicitante->setText(nome);
    Filtrar();
    Q_UNUSED(btnSolicitante);
  });
  connect(btnLimpar, &QPushButton::clicked, this, [this] {
    fSolicitante = 0;
    edtSolicitante->setText(QStringLiteral("Todos"));
    Filtrar();
  });
  // Connected after the initial items and dates are set, so that building the screen does not run
  // the query several times.
  for (QComboBox* c : {cbStatus, cbSetor}) connect(c, &QComboBox::currentIndexChanged, this, [this] { Filtrar(); });
  for (QDateEdit* d : {dtpInicio, dtpFim}) connect(d, &QDateEdit::dateChanged, this, [this] { Filtrar(); });
  // Keeps the query on the row selected in the grid, as Atual and the status check in
  // BtnDeleteClick read the query's current record. Grid rows count from 0 and records from 1, so
  // row 4 is record 5. The connection comes after setModel, which gives the view a new selection
  // model.
  connect(Grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
    if (i.isValid()) zqSolicitacao->SetRecNo(i.row() + 1);
  });
  ExecutarFicha = [](TfmdSolicitacao& f) { return f.exec() == QDialog::Accepted; };
}

void TlstSolicitacao::FormCreate() {
  try {
    // Filling the combo would fire currentIndexChanged and filter half-way; the blocker holds its
    // signals until the block ends, and Filtrar runs once below.
    const QSignalBlocker b(cbSetor);
    cbSetor->clear();
    cbSetor->addItems(ListaSetores(fConexao));
    cbSetor->setCurrentIndex(0);
  } catch (const std::exception& e) {
    // A failure to read the sectors is shown, but the screen goes on and still lists the requests.
    Erro(this, QStringLiteral("UlstSolicitacao.Create") + MensagemDe(e));
  }
  btnImprimir->setEnabled(RelatorioRegistrado(kRelatorioSolicitacao));
  Filtrar();
}

// Builds the condition from the controls as they are now; "[3] Autorizada" contributes "3". Both
// the list and its search use it, so the search offers only requests that the list can show.
QString TlstSolicitacao::FiltroAtual() const {
  return Filtro(dtpInicio->date(), dtpFim->date(), CodigoEntreColchetes(cbStatus->currentText()),
                MovimentoEstoque::CodigoDoItem(cbSetor->currentText()), fSolicitante, false);
}

void TlstSolicitacao::btnBuscaClick() {
  IrPara(zqSolicitacao, Grade, QStringLiteral("ID"), Buscar(this, fConexao, SQLBusca(FiltroAtual())));
}

void TlstSolicitacao::Filtrar() { AplicarFiltro(this, zqSolicitacao, FiltroAtual()); }

// Gives the key of the current request; the callers take 0 as no current row.
std::int64_t TlstSolicitacao::Atual() const { return ChaveAtual(zqSolicitacao, QStringLiteral("ID")); }

void TlstSolicitacao::Abrir(bool novo) {
  TPedido p;
  try {
    if (!novo) {
      // Leaves before any form is created when there is nothing to edit. A new request skips this
      // block and opens with a default TPedido.
      if (Atual() == 0) return Informacao(this, QStringLiteral("Não existe registro para exibir."));
      // The request is read again from the database, so the form starts from the stored state and
      // not from what the grid last loaded.
      p = LerPedido(fConexao, Atual());
    }
  } catch (const std::exception& e) {
    return Erro(this, MensagemDe(e));
  }
  TfmdSolicitacao f(this, fConexao, p);
  // The list is queried again only after a save; a cancelled form leaves it and its position
  // alone.
  if (ExecutarFicha && ExecutarFicha(f)) Filtrar();
}

void TlstSolicitacao::BtnDeleteClick() {
  // The key is taken once, so the question below and the deletion refer to the same request.
  const std::int64_t id = Atual();
  if (id == 0) return Informacao(this, QStringLiteral("A tabela não possui registros."));
  // The status is tested before the user is asked, so nobody confirms a deletion that would be
  // refused.
  const QString r = RecusaApagar(zqSolicitacao->FieldByName(QStringLiteral("status")).AsString());
  if (!r.isEmpty()) return Erro(this, r);
  if (Mensagem(QStringLiteral("Deseja apagar o registro atual?"), QStringLiteral("Apagar registro"),
               MB::YESNO | MB::ICONQUESTION) != IDYES)
    return;
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  try {
    ApagarPedido(fConexao, id);
  } catch (const std::exception& e) {
    Erro(this, MensagemDe(e));
  }
  // Runs after a failure too, so the list shows what is really stored.
  Filtrar();
}

void TlstSolicitacao::btnComprovanteClick() {
  const std::int64_t id = Atual();
  if (id == 0) return;
  try {
    // Raised into the catch below, so a missing printer and any error while building or printing
    // the receipt end in the same message.
    if (!ComprovanteEstoque::TemMiniImpressora()) throw Exception(QStringLiteral("Sem mini-impressora."));
    ComprovanteEstoque::ImprimirComprovante(
        ComprovanteEntrega(fConexao, id, QDateTime::currentDateTime(), QCoreApplication::applicationName()));
  } catch (const std::exception&) {
    Erro(this, QStringLiteral("Mini-Impressora Não CONECTADA"));
  }
}

void TlstSolicitacao::AoFechar() {
  // Closes the query when the screen closes, which releases its rows.
  zqSolicitacao->Close();
}
