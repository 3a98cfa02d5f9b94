/*
 * Shows the requests that match the filters, with the lines of the current one, and passes the
 * user's decisions to fAutorizacao. Filtrar rebuilds the condition of zqSolicitacao from the
 * filter widgets, then Reler reopens zqItens for the current request. The request buttons follow
 * one path: check, ask, test the connection with Livre, write, filter again. The item actions
 * re-read only the lines. Refusals come back as a TRecusa and are shown by Mostrar, while
 * exceptions go to an error box.
 */
#include "stock/forms/UfrmSolicitacaoAutorizacao.h"

#include "core/Dialogos.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UlstAuxiliar.h"
#include "stock/forms/USolicitacaoTelas.h"
#include "stock/forms/UTelasComum.h"
#include "stock/UMovimentoEstoque.h"
#include "stock/uEstoque.h"
#include "voza/base/Exception.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using TelasMovimento::Erro;
using TelasMovimento::Informacao;
using TelasMovimento::TEstiloLinha;
using TelasMovimento::TModeloEstilo;

TfrmSocilitacaoAutorizacao::TfrmSocilitacaoAutorizacao(QSqlDatabase conexao)
    : fConexao(conexao), fAutorizacao(conexao) {
  setWindowTitle(QStringLiteral("Autorização de solicitações para uso/consumo"));
  setProperty("GrupoAcesso", QStringLiteral("Autorização de Uso/Consumo"));
  zqSolicitacao = new TQuery(this);
  zqSolicitacao->SetConnection(conexao);
  zqSolicitacao->SetSQL(Solicitacao::SQLLista());
  zqItens = new TQuery(this);
  zqItens->SetConnection(conexao);
  zqItens->SetSQL(Solicitacao::SQLItens());
  auto* v = new QVBoxLayout(this);
  auto* f = new QHBoxLayout;
  cbSetor = new QComboBox(this);
  const QDate hoje = QDate::currentDate();
  dtpInicio = new QDateEdit(hoje.addMonths(-1), this);
  dtpFim = new QDateEdit(hoje, this);
  edtSolicitante = new QLineEdit(QStringLiteral("Todos"), this);
  edtSolicitante->setReadOnly(true);
  auto* btnSolicitante = new QPushButton(QStringLiteral("..."), this);
  auto* btnLimpar = new QPushButton(QStringLiteral("Limpar"), this);
  cbStatus = new QComboBox(this);
  cbStatus->addItems({QStringLiteral(" - Todos"), QStringLiteral("[1] Aguardando"), QStringLiteral("[2] Negada"),
                      QStringLiteral("[3] Autorizada"), QStringLiteral("[4] Cancelada")});
  // Opens on "[1] Aguardando", the requests still to be answered. Filtrar takes the status from
  // the code in brackets, so the texts above are data as well as labels.
  cbStatus->setCurrentIndex(1);
  f->addWidget(new QLabel(QStringLiteral("Setor"), this));
  f->addWidget(cbSetor);
  f->addWidget(new QLabel(QStringLiteral("Período"), this));
  f->addWidget(dtpInicio);
  f->addWidget(dtpFim);
  f->addWidget(new QLabel(QStringLiteral("Solicitante"), this));
  f->addWidget(edtSolicitante);
  f->addWidget(btnSolicitante);
  f->addWidget(btnLimpar);
  f->addWidget(new QLabel(QStringLiteral("Status"), this));
  f->addWidget(cbStatus);
  v->addLayout(f);
  // Builds a single-selection grid over a query; the style of a line is worked out by estilo from
  // the value of the field named in campo. The model is owned by its grid.
  auto grade = [this](TQuery* q, const QString& campo, std::function<TEstiloLinha(const QString&)> estilo) {
    auto* g = new QTableView(this);
    g->setModel(new TModeloEstilo(q, campo, std::move(estilo), g));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
  };
  grdSolicitacoes =
      grade(zqSolicitacao, QStringLiteral("status"), [](const QString& st) { return EstiloSolicitacao(st, true); });
  v->addWidget(grdSolicitacoes, 2);
  auto* b1 = new QHBoxLayout;
  auto botao = [this](QHBoxLayout* b, const char* nome, const char* texto) {
    QPushButton* p = FormBase::NovoBotao(this, QString::fromLatin1(nome), QString::fromUtf8(texto), QString());
    b->addWidget(p);
    return p;
  };
  // The buttons carry the names of the shop's stored rights.
  btnAutorizar = botao(b1, "BitBtn2", "&Autorizar");
  btnNegar = botao(b1, "BitBtn3", "&Negar");
  btnCancelar = botao(b1, "BitBtn4", "&Cancelar");
  b1->addStretch();
  v->addLayout(b1);
  grdItens = grade(zqItens, QStringLiteral("cancelado"), EstiloItemSolicitacao);
  v->addWidget(grdItens, 1);
  auto* b2 = new QHBoxLayout;
  btnAutorizarItem = botao(b2, "BitBtn6", "Autorizar item");
  btnNegarItem = botao(b2, "BitBtn5", "Negar item");
  btnAlterarQtde = botao(b2, "btnAlterarQtde", "Alterar Qtde.");
  b2->addStretch();
  QPushButton* sair = botao(b2, "BtnSair", "Sair");
  v->addLayout(b2);

  connect(btnAutorizar, &QPushButton::clicked, this, [this] { btnAutorizarClick(); });
  connect(btnNegar, &QPushButton::clicked, this, [this] { btnNegarClick(); });
  connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
  connect(btnAutorizarItem, &QPushButton::clicked, this, [this] { DecidirItem(true); });
  connect(btnNegarItem, &QPushButton::clicked, this, [this] { DecidirItem(false); });
  connect(btnAlterarQtde, &QPushButton::clicked, this, [this] { btnAlterarQtdeClick(); });
  connect(sair, &QPushButton::clicked, this, &QWidget::close);
  // Goes back to the first sector and the waiting status but leaves the period as it is.
  // SetSolicitante filters even when neither combo changes, so the list is refreshed in any case.
  connect(btnLimpar, &QPushButton::clicked, this, [this] {
    cbSetor->setCurrentIndex(0);
    cbStatus->setCurrentIndex(1);
    SetSolicitante(0, QStringLiteral("Todos"));
  });
  connect(btnSolicitante, &QPushButton::clicked, this, [this] {
    TlstAuxiliar lst(this, fConexao, true);
    lst.setWindowTitle(QStringLiteral("Lista auxiliar de Responsáveis"));
    // The employees offered depend on the sector selected at the moment of the click.
    lst.zrqAuxiliar->SetSQL(Solicitacao::SQLFuncionarios(MovimentoEstoque::CodigoDoItem(cbSetor->currentText())));
    lst.Open();
    if (lst.exec() == QDialog::Accepted)
      SetSolicitante(lst.zrqAuxiliar->FieldByName(QStringLiteral("ID")).AsInteger(),
                     lst.zrqAuxiliar->FieldByName(QStringLiteral("Funcionário")).AsString());
  });
  // Connected after the initial status and dates are set, so building the form does not run the
  // filter.
  for (QComboBox* c : {cbSetor, cbStatus})
    connect(c, &QComboBox::currentIndexChanged, this, [this] { Filtrar(); });
  for (QDateEdit* d : {dtpInicio, dtpFim}) connect(d, &QDateEdit::dateChanged, this, [this] { Filtrar(); });
  // The selection model exists only once grade has called setModel, and a later setModel on this
  // grid would replace it and lose this connection.
  connect(grdSolicitacoes->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& i) {
            // Grid rows count from 0 and records from 1, so row 0 is record 1. The query must move
            // before Reler, which takes the request's id from the current record.
            if (i.isValid()) zqSolicitacao->SetRecNo(i.row() + 1);
            Reler();
          });
  // The default asks through TelasEstoque. The member can be replaced after construction, so a
  // reason or quantity can be supplied without a dialog.
  PedirTexto = [](const QString& titulo, const QString& prompt, QString& valor) {
    return TelasEstoque().PedirTexto(titulo, prompt, valor);
  };
}

TfrmSocilitacaoAutorizacao::~TfrmSocilitacaoAutorizacao() = default;

void TfrmSocilitacaoAutorizacao::FormCreate() {
  try {
    // Clearing and filling the combo changes its index, which would run Filtrar on a half-built
    // list. The blocker ends with the try block, and the single Filtrar below does the first load,
    // even when the sectors could not be read.
    const QSignalBlocker b(cbSetor);
    cbSetor->clear();
    cbSetor->addItems(Solicitacao::ListaSetores(fConexao));
    cbSetor->setCurrentIndex(0);
  } catch (const std::exception& e) {
    Erro(this, MensagemDe(e));
  }
  Filtrar();
}

void TfrmSocilitacaoAutorizacao::FormActivate() { Filtrar(); }

void TfrmSocilitacaoAutorizacao::SetSolicitante(int id, const QString& nome) {
  fSolicitante = id;
  edtSolicitante->setText(nome);
  Filtrar();
}

// Reads all the filters afresh from the widgets, apart from the requester, whose id is kept in
// fSolicitante because the edit shows only the name.
void TfrmSocilitacaoAutorizacao::Filtrar() {
  try {
    const QString status = CodigoEntreColchetes(cbStatus->currentText());
    const QString filtro = Solicitacao::Filtro(dtpInicio->date(), dtpFim->date(), status,
                                               MovimentoEstoque::CodigoDoItem(cbSetor->currentText()), fSolicitante, true);
    SQLAddWhere(*zqSolicitacao, filtro, true);
    Reler();
  } catch (const std::exception& e) {
    Erro(this, QStringLiteral("Erro ao fazer\"\r") + MensagemDe(e));
  }
}

// The lines are closed before the parameter changes and opened again with the new id. With no
// current request the parameter is 0.
void TfrmSocilitacaoAutorizacao::Reler() {
  zqItens->Close();
  zqItens->ParamByName(QStringLiteral("idSolicitacao")).SetAsLargeInt(Atual());
  zqItens->Open();
}

// Returns 0 when the query is closed or empty, and the callers take 0 as nothing selected.
// ItemAtual follows the same rule for the lines.
std::int64_t TfrmSocilitacaoAutorizacao::Atual() const {
  if (!zqSolicitacao->Active() || zqSolicitacao->RecordCount() == 0) return 0;
  return zqSolicitacao->FieldByName(QStringLiteral("ID")).AsLargeInt();
}

int TfrmSocilitacaoAutorizacao::ItemAtual() const {
  if (!zqItens->Active() || zqItens->RecordCount() == 0) return 0;
  return zqItens->FieldByName(QStringLiteral("Item")).AsInteger();
}

void TfrmSocilitacaoAutorizacao::Mostrar(const Solicitacao::TRecusa& r) {
  if (r.Erro)
    Erro(this, r.Mensagem);
  else
    Informacao(this, r.Mensagem);
}

void TfrmSocilitacaoAutorizacao::btnAutorizarClick() {
  const std::int64_t id = Atual();
  if (id == 0) return;
  try {
    // A TRecusa that tests true is a refusal: it is shown and the method ends before asking
    // anything, without reading the list again.
    if (const auto r = fAutorizacao.VerificarAutorizar(id)) return Mostrar(r);
    if (Mensagem(QStringLiteral("Deseja autorizar a solicitação ") + QString::number(id) + QStringLiteral("?"),
                 windowTitle(), MB::YESNO | MB::ICONQUESTION) == IDNO)
      return;
    // Tested after the question is answered and right before the write, so the result is not one
    // from before the dialog was opened.
    if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
    fAutorizacao.Autorizar(id);
  } catch (const std::exception& e) {
    Erro(this, MensagemDe(e));
  }
  // Also reached after an exception, so the list is read again whether the write worked or failed.
  // The early returns above skip it.
  Filtrar();
}

void TfrmSocilitacaoAutorizacao::btnNegarClick() {
  const std::int64_t id = Atual();
  // Unlike the other actions, which do nothing without a selection, this one tells the user to
  // select a request.
  if (id == 0) return Erro(this, QStringLiteral("Selecione uma solicitação"));
  try {
    if (const auto r = fAutorizacao.VerificarNegar(id)) return Mostrar(r);
    QString motivo;
    if (!PedirTexto(QStringLiteral("Negação"), QStringLiteral("Informe o motivo da negação."), motivo)) return;
    // The typed reason is checked before the write; a refused reason ends the action, and the user
    // has to press the button again.
    if (const auto r = Solicitacao::TAutorizacao::VerificarMotivo(motivo)) return Mostrar(r);
    if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
    fAutorizacao.Negar(id, motivo);
  } catch (const std::exception& e) {
    Erro(this, MensagemDe(e));
  }
  Filtrar();
}

void TfrmSocilitacaoAutorizacao::btnCancelarClick() {
  const std::int64_t id = Atual();
  if (id == 0) return;
  try {
    // Two stops come before the reason: the check on the request, then a confirmation, because
    // cancelling the request also cancels its stock movement.
    if (const auto r = fAutorizacao.VerificarCancelar(id)) return Mostrar(r);
    if (Mensagem(QStringLiteral("O cancelamento de uma solicitação implica no cancelamento da movimentação.\r"
                                "Deseja continuar?"),
                 windowTitle(), MB::YESNO | MB::ICONQUESTION) == IDNO)
      return;
    QString motivo;
    if (!PedirTexto(QStringLiteral("Cancelamento"), QStringLiteral("Informe o motivo do cancelamento."), motivo)) return;
    if (const auto r = Solicitacao::TAutorizacao::VerificarMotivo(motivo)) return Mostrar(r);
    if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
    fAutorizacao.Cancelar(id, motivo);
  } catch (const std::exception& e) {
    Erro(this, MensagemDe(e));
  }
  Filtrar();
}

// Serves both item buttons, with autorizar telling them apart. The check and the write are one
// call here, and nothing is asked first.
void TfrmSocilitacaoAutorizacao::DecidirItem(bool autorizar) {
  const std::int64_t id = Atual();
  const int item = ItemAtual();
  if (id == 0 || item == 0) return;
  try {
    if (const auto r = fAutorizacao.DecidirItem(id, item, autorizar)) return Mostrar(r);
  } catch (const std::exception& e) {
    Erro(this, MensagemDe(e));
  }
  // Only the lines are read again, so the request list keeps its current row.
  Reler();
}

void TfrmSocilitacaoAutorizacao::btnAlterarQtdeClick() {
  const std::int64_t id = Atual();
  const int item = ItemAtual();
  if (id == 0 || item == 0) return;
  try {
    // The present quantity is the starting text of the box. The edited text goes to AlterarQtde as
    // typed, which can refuse it with a message of its own.
    QString valor = zqItens->FieldByName(QStringLiteral("qtde")).AsString();
    if (const auto r = fAutorizacao.VerificarAlterarQtde(id, item)) return Mostrar(r);
    if (!PedirTexto(QStringLiteral("Alterar a quantidade"), QStringLiteral("Informe a nova quantidade"), valor)) return;
    if (const auto r = fAutorizacao.AlterarQtde(id, item, valor)) return Mostrar(r);
  } catch (const std::exception& e) {
    Erro(this, MensagemDe(e));
  }
  Reler();
}

// With both queries closed, Atual and ItemAtual return 0, so the actions find nothing selected.
void TfrmSocilitacaoAutorizacao::AoFechar() {
  zqSolicitacao->Close();
  zqItens->Close();
}
