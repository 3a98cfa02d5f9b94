/*
 * A past movement is picked from a filtered list, the quantities coming back are typed on its
 * lines, and "Gerar" records the return. Dates and customer feed Consultar, which reopens
 * zqMovimentos; the current record decides which lines CarregarItens puts in fLinhas, and
 * MostrarLinhas draws them. Typed quantities enter fLinhas only through DefinirDevolvida, so
 * btnGerarClick works from checked lines and not from the grid text. The grid row and the query's
 * record number must move together, and fMostrando keeps the drawing of the lines from being taken
 * for typing.
 */
#include "stock/forms/UfrmDevolucao.h"

#include "core/UConstantes.h"
#include "core/Dialogos.h"
#include "core/UQueryModel.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UlstAuxiliar.h"
#include "stock/forms/UTelasComum.h"
#include "stock/UMovimentoEstoque.h"
#include "voza/base/Exception.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>

using TelasMovimento::DefinirLinha;
using TelasMovimento::Erro;
using TelasMovimento::Informacao;
using TelasMovimento::NovaGrade;
using TelasMovimento::PreencherCombo;
using ComprovanteEstoque::Numero;
using ComprovanteEstoque::Quantidade;

namespace {
// Must match the position of "Devolução" in the column list given to NovaGrade.
constexpr int kColunaDevolvida = 2;
}

TfrmDevolucao::TfrmDevolucao(QSqlDatabase conexao) : fConexao(conexao), fDevolucao(conexao) {
  setWindowTitle(QStringLiteral("Devolução de produtos"));
  setProperty("GrupoAcesso", QStringLiteral("Devolução"));
  zqMovimentos = new TQuery(this);
  zqMovimentos->SetConnection(conexao);
  auto* v = new QVBoxLayout(this);
  auto* cab = new QHBoxLayout;
  const QDate hoje = QDate::currentDate();
  dtpInicio = new QDateEdit(hoje.addMonths(-1), this);
  dtpFim = new QDateEdit(hoje, this);
  edtCliente = new QLineEdit(QStringLiteral("Todos"), this);
  edtCliente->setReadOnly(true);
  btnSolicitante = new QPushButton(QStringLiteral(". . ."), this);
  BitBtn1 = new QPushButton(QStringLiteral("Limpar"), this);
  cab->addWidget(new QLabel(QStringLiteral("Período de "), this));
  cab->addWidget(dtpInicio);
  cab->addWidget(new QLabel(QStringLiteral(" a "), this));
  cab->addWidget(dtpFim);
  cab->addWidget(new QLabel(QStringLiteral("Cliente"), this));
  cab->addWidget(edtCliente, 1);
  cab->addWidget(btnSolicitante);
  cab->addWidget(BitBtn1);
  v->addLayout(cab);
  grdMovimentos = new QTableView(this);
  grdMovimentos->setModel(new TQueryModel(zqMovimentos, grdMovimentos));
  grdMovimentos->setSelectionBehavior(QAbstractItemView::SelectRows);
  v->addWidget(grdMovimentos, 2);
  grdItens = NovaGrade(this, {QStringLiteral("Item"), QStringLiteral("Qtde."), QStringLiteral("Devolução"),
                              QStringLiteral("ID Produto"), QStringLiteral("Produto"), QStringLiteral("Val. Un"),
                              QStringLiteral("Val. total")});
  // The triggers open the whole grid to editing; MostrarLinhas narrows it to the returned column
  // through the cell flags.
  grdItens->setEditTriggers(QAbstractItemView::AllEditTriggers);
  v->addWidget(grdItens, 1);
  auto* rod = new QHBoxLayout;
  cbEstoque = new QComboBox(this);
  cbEstoque->setObjectName(QStringLiteral("cbEstoque"));
  cbNatop = new QComboBox(this);
  cbNatop->setObjectName(QStringLiteral("cbNatop"));
  BtnLocalizar = FormBase::NovoBotao(this, QStringLiteral("BtnLocalizar"), QStringLiteral("Buscar"), QString());
  btnGerar = FormBase::NovoBotao(this, QStringLiteral("btnGerar"), QStringLiteral("Gerar"), QString());
  auto* sair = FormBase::NovoBotao(this, QStringLiteral("btnSair"), QStringLiteral("Sair"), QString());
  rod->addWidget(new QLabel(QStringLiteral("Estoque"), this));
  rod->addWidget(cbEstoque);
  rod->addWidget(new QLabel(QStringLiteral("Natureza de Operação"), this));
  rod->addWidget(cbNatop);
  rod->addStretch();
  rod->addWidget(BtnLocalizar);
  rod->addWidget(btnGerar);
  rod->addWidget(sair);
  v->addLayout(rod);
  connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
  connect(sair, &QPushButton::clicked, this, &QWidget::close);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { SetCliente(0, QStringLiteral("Todos")); });
  connect(btnSolicitante, &QPushButton::clicked, this, [this] {
    TlstAuxiliar lst(this, fConexao, true);
    lst.setWindowTitle(QStringLiteral("Lista auxiliar de Clientes"));
    lst.zrqAuxiliar->SetSQL(TDevolucao::SQLClientes());
    lst.Open();
    // The chosen record is read while the dialog still exists, because the query belongs to it.
    if (lst.exec() == QDialog::Accepted)
      SetCliente(lst.zrqAuxiliar->FieldByName(QStringLiteral("ID")).AsInteger(),
                 lst.zrqAuxiliar->FieldByName(QStringLiteral("RazaoSocial")).AsString());
  });
  connect(BtnLocalizar, &QPushButton::clicked, this, [this] {
    TlstAuxiliar lst(this, fConexao, true);
    lst.setWindowTitle(QStringLiteral("Busca"));
    // The search uses the same dates and customer as the list on screen, so the movement chosen
    // can be looked up in zqMovimentos afterwards.
    lst.zrqAuxiliar->SetSQL(TDevolucao::SQLBusca(dtpInicio->date(), dtpFim->date(), fCliente));
    lst.Open();
    if (lst.exec() != QDialog::Accepted) return;
    const QVariant id = lst.zrqAuxiliar->FieldByName(QStringLiteral("idMovimentacao")).Value();
    if (zqMovimentos->Locate(QStringLiteral("ID Movimentação"), id, {})) {
      // Record numbers start at 1 and grid rows at 0, so record 1 is row 0.
      grdMovimentos->selectRow(zqMovimentos->RecNo() - 1);
      grdMovimentos->setFocus();
    }
  });
  for (QDateEdit* d : {dtpInicio, dtpFim}) connect(d, &QDateEdit::dateChanged, this, [this] { Consultar(); });
  // Connected after setModel, which gives the view a new selection model; a connection made
  // earlier would be to the old one.
  connect(grdMovimentos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& i) {
            // The query is moved to the chosen row (row 0 is record 1) before the lines are
            // loaded, since MovimentoAtual reads the current record. An invalid index moves
            // nothing, but the lines are still reloaded.
            if (i.isValid()) zqMovimentos->SetRecNo(i.row() + 1);
            CarregarItens();
          });
  connect(grdItens, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
    if (fMostrando || coluna != kColunaDevolvida) return;
    // A refused text reopens the cell for correction; fLinhas still holds the last accepted
    // quantity meanwhile.
    if (!DefinirDevolvida(linha, grdItens->item(linha, coluna)->text()))
      grdItens->editItem(grdItens->item(linha, coluna));
  });
}

// A failure in either list is reported and the movements are still queried. A combo left without a
// choice is caught later, in btnGerarClick.
void TfrmDevolucao::FormCreate() {
  try {
    PreencherCombo(cbEstoque, MovimentoEstoque::ListaEstoquesAtivos(fConexao), -1);
    PreencherCombo(cbNatop, MovimentoEstoque::ListaNaturezas(fConexao, QStringLiteral("E")), -1);
  } catch (const std::exception& e) {
    Erro(this, MensagemDe(e));
  }
  Consultar();
}

void TfrmDevolucao::SetCliente(int id, const QString& nome) {
  fCliente = id;
  edtCliente->setText(nome);
  Consultar();
}

void TfrmDevolucao::Consultar() {
  try {
    // The query is closed before its text changes. If reopening fails it is no longer active, so
    // CarregarItens finds no movement and empties the lines instead of keeping the old ones.
    zqMovimentos->Close();
    zqMovimentos->SetSQL(TDevolucao::SQLMovimentos(dtpInicio->date(), dtpFim->date(), fCliente));
    zqMovimentos->Open();
  } catch (const std::exception& e) {
    Erro(this, MensagemDe(e));
  }
  CarregarItens();
}

// Gives 0 when the query is closed or has no rows; CarregarItens takes that as no lines.
std::int64_t TfrmDevolucao::MovimentoAtual() const {
  if (!zqMovimentos->Active() || zqMovimentos->RecordCount() == 0) return 0;
  return zqMovimentos->FieldByName(QStringLiteral("ID Movimentação")).AsLargeInt();
}

void TfrmDevolucao::CarregarItens() {
  try {
    const std::int64_t id = MovimentoAtual();
    fLinhas = id ? fDevolucao.Linhas(id) : std::vector<TLinhaDevolucao>{};
  } catch (const std::exception& e) {
    // The old lines are dropped so that those of another movement do not appear under the one now
    // selected.
    fLinhas.clear();
    Erro(this, MensagemDe(e));
  }
  MostrarLinhas();
}

void TfrmDevolucao::MostrarLinhas() {
  // Writing the cells fires cellChanged; without this flag each drawn quantity would be checked as
  // if typed, and a refusal would open an editor in the middle of the drawing.
  fMostrando = true;
  grdItens->setRowCount(0);
  int i = 0;
  for (const TLinhaDevolucao& l : fLinhas) {
    // A returned quantity of zero is shown as a blank cell, so only the lines really being
    // returned stand out.
    DefinirLinha(grdItens, i, {QString::number(l.Item), Quantidade(l.Qtde),
                               l.QtdeDevolvida > Currency() ? Quantidade(l.QtdeDevolvida) : QString(),
                               QString::number(l.IdProduto), l.Nome, Numero(l.VUn), Numero(l.VTotal())});
    for (int c = 0; c < grdItens->columnCount(); ++c)
      if (c != kColunaDevolvida) grdItens->item(i, c)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    ++i;
  }
  fMostrando = false;
}

bool TfrmDevolucao::DefinirDevolvida(int linha, const QString& texto) {
  if (linha < 0 || linha >= int(fLinhas.size())) return false;
  // Both checks work on a copy, which replaces the line only when neither refuses. A refused text
  // therefore leaves the earlier quantity in fLinhas.
  TLinhaDevolucao l = fLinhas[size_t(linha)];
  QString recusa = TDevolucao::QuantidadeDigitada(l, texto);
  if (recusa.isEmpty()) recusa = TDevolucao::VerificarLinha(l);
  if (!recusa.isEmpty()) {
    Informacao(this, recusa);
    return false;
  }
  fLinhas[size_t(linha)] = l;
  return true;
}

void TfrmDevolucao::btnGerarClick() {
  // Without a choice in the combo an empty text is passed on, and a code of zero or less is
  // treated below as not chosen.
  const int natOp = MovimentoEstoque::CodigoDoItem(cbNatop->currentIndex() >= 0 ? cbNatop->currentText() : QString());
  const int estoque = MovimentoEstoque::CodigoDoItem(cbEstoque->currentIndex() >= 0 ? cbEstoque->currentText() : QString());
  const QString recusa = TDevolucao::Validar(natOp, estoque, fLinhas);
  if (!recusa.isEmpty()) {
    // A missing nature or stock location is shown as an error; a problem with the lines is shown
    // as information.
    if (natOp <= 0 || estoque <= 0)
      Erro(this, recusa);
    else
      Informacao(this, recusa);
    return;
  }
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  // Keeps the quantities from changing during the points question and the write. Each way out
  // below must enable the grid again: the refused question does it itself, success and failure
  // share the last line.
  grdItens->setEnabled(false);
  try {
    // The movement is read once here, and the same copy serves both the points calculation and the
    // write, so the two agree.
    const TMovimentoVendido vendido = fDevolucao.Movimento(MovimentoAtual());
    // Points the returned goods earned and the customer spent since: asked.
    const Blo::Pontuacao::TPontosTirados pontos = fDevolucao.PontosDaDevolucao(vendido, fLinhas);
    // An empty notice means there is nothing to ask. Answering no leaves before Gerar is called,
    // so nothing is written and the typed quantities stay.
    if (const QString aviso = TDevolucao::AvisoPontos(pontos);
        !aviso.isEmpty() && !Pergunta(this, aviso + QStringLiteral("\rDeseja fazer a devolução mesmo assim?"))) {
      grdItens->setEnabled(true);
      return;
    }
    // PisoAceito() is passed only after the notice was empty or the user agreed to it.
    fDevolucao.Gerar(vendido, fLinhas, natOp, estoque, pontos.PisoAceito());
    Informacao(this, QStringLiteral("Operação concluída com sucesso!"));
    // The number is kept because Consultar reopens the query and loses the position. Locate goes
    // back to the movement, and the lines are loaded again since Consultar loaded those of the
    // record it opened on.
    const std::int64_t id = MovimentoAtual();
    Consultar();
    zqMovimentos->Locate(QStringLiteral("ID Movimentação"), QVariant::fromValue<qlonglong>(id), {});
    CarregarItens();
  } catch (const std::exception& e) {
    // A wait for another station that ran out, or a lost server, in the
    // user's words; the server's text goes to the error log.
    const QString recusa =
        MensagemRecusaDoServidor(MensagemDe(e), QStringLiteral("A devolução não foi gravada: nada foi devolvido."));
    // An empty result means the failure is not one of those cases, and the original message is
    // shown.
    Erro(this, recusa.isEmpty() ? MensagemDe(e) : recusa);
  }
  grdItens->setEnabled(true);
}

void TfrmDevolucao::keyPressEvent(QKeyEvent* e) {
  // F3 clicks the button, so the key and the mouse follow the same path; other keys go on to the
  // base class.
  if (e->key() == Qt::Key_F3) {
    BtnLocalizar->click();
    return;
  }
  TFormMovimento::keyPressEvent(e);
}
