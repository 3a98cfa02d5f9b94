/*
 * Edits free texts with field placeholders: mailing texts (tipo 0) through a list and a record
 * form, and a sales contract text (tipo 1) in a window of its own. Both editors fill a field list
 * from a query and tie it to the text box with a TMarcadorTexto, which stores the caret when the
 * box loses focus and inserts the chosen field there. The mailing record leaves storing to its
 * base form. The contract window holds its record in edit state from opening on, and posts and
 * commits it itself.
 */
#include "backoffice/forms/UMalaDiretaTelas.h"

#include "backoffice/UProspeccao.h"
#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UlstAuxiliar.h"
#include "voza/base/Exception.h"

#include <QtCore/QEvent>
#include <QtGui/QTextBlock>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace {

// The field list under its caption, beside the text box.
QListWidget* NovaListaCampos(QWidget* pai, QBoxLayout* onde) {
  auto* coluna = new QVBoxLayout;
  coluna->addWidget(new QLabel(QStringLiteral("Campos"), pai));
  auto* lista = new QListWidget(pai);
  lista->setObjectName(QStringLiteral("lbCampos"));
  coluna->addWidget(lista, 1);
  onde->addLayout(coluna);
  return lista;
}

void PreencherCampos(QListWidget* lista, QSqlDatabase conexao, const QString& sql) {
  lista->clear();
  lista->addItems(Prospeccao::Campos(conexao, sql));
}

}  // namespace

// The text box is both the watched object and the Qt parent, so the marker is destroyed with the
// box and needs no owner of its own.
TMarcadorTexto::TMarcadorTexto(QPlainTextEdit* texto, QListWidget* campos) : QObject(texto), fTexto(texto) {
  texto->installEventFilter(this);
  connect(campos, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { Inserir(i->text()); });
}

// A double click on the list first takes the focus from the box, so the caret is stored before
// Inserir runs. The event is passed on, and the box still handles its own focus loss.
bool TMarcadorTexto::eventFilter(QObject* o, QEvent* e) {
  if (o == fTexto && e->type() == QEvent::FocusOut) Guardar();
  return QObject::eventFilter(o, e);
}

void TMarcadorTexto::Guardar() {
  const QTextCursor c = fTexto->textCursor();
  // Line and column both count from 0. With the text "Caro", a line break and "Sr. ", a caret at
  // position 9 lies in the block that starts at 5, which gives Linha 1 and Coluna 4.
  Linha = c.blockNumber();
  Coluna = c.position() - c.block().position();
}

// Works from the stored position, not the live caret. Neither number is advanced, so two double
// clicks in a row use the same column.
void TMarcadorTexto::Inserir(const QString& campo) {
  QTextBlock bloco = fTexto->document()->findBlockByNumber(Linha);
  // The stored line can be gone if the box has since received a shorter text; nothing is inserted
  // then.
  if (!bloco.isValid()) return;
  const QString linha = Prospeccao::InserirMarcador(bloco.text(), Coluna, campo);
  // The cursor starts at the beginning of the block and selects up to its end, without the
  // paragraph break, so only this one line is replaced.
  QTextCursor c(bloco);
  c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  c.insertText(linha);
}

// ---------------------------------------------------------------- mailing list and record

TlstMontaMalaDireta::TlstMontaMalaDireta(TQuery* consulta, QSqlDatabase conexao) : fConexao(conexao) {
  setWindowTitle(QStringLiteral("Lista de Malas diretas"));
  setObjectName(QStringLiteral("lstMontaMalaDireta"));
  setProperty("GrupoAcesso", QStringLiteral("Mala Direta"));
  ZQMestre = consulta;
  // The record form is named by its class name as text, so the compiler does not notice when the
  // class is renamed.
  Ficha = QStringLiteral("TfchMontaMalaDireta");
  OnLocalizarClick = [this] { BtnLocalizarClick(); };
}

void TlstMontaMalaDireta::FormShow() {
  // Filtered once: shown again under the record form, the rows (and a
  // record being added) stay as they are.
  if (ZQMestre && !fFiltrada) {
    fFiltrada = true;
    SQLRemoveWhere(*ZQMestre, false);
    SQLAddWhere(*ZQMestre, QStringLiteral("tipo = 0"), true);
    if (!ZQMestre->Active()) ZQMestre->Open();
  }
  TlstBase::FormShow();
}

void TlstMontaMalaDireta::BtnLocalizarClick() {
  TlstAuxiliar lst(this, fConexao, true);
  lst.setWindowTitle(QStringLiteral("Busca"));
  lst.zrqAuxiliar->SetSQL({QStringLiteral("SELECT idMalaDireta AS \"ID\", descricao AS \"Descrição\""),
                           QStringLiteral("FROM mala_direta"),
                           QStringLiteral("WHERE (idMalaDireta LIKE \"%%\" OR descricao LIKE \"%%\")"),
                           QStringLiteral("ORDER BY idMalaDireta")});
  lst.Open();
  if (lst.exec() != QDialog::Accepted || !ZQMestre) return;
  // The search only moves the list. The grid takes the focus when the chosen id is among the rows
  // it holds.
  if (ZQMestre->Locate(QStringLiteral("idMalaDireta"), lst.zrqAuxiliar->FieldByName(QStringLiteral("ID")).Value()))
    cxGrid1DBTableView1->setFocus();
}

TfchMontaMalaDireta::TfchMontaMalaDireta(TDataSource* fonte, QSqlDatabase conexao) : fConexao(conexao) {
  setWindowTitle(QStringLiteral("Ficha de montagem de mala direta"));
  setObjectName(QStringLiteral("fchMontaMalaDireta"));
  setProperty("GrupoAcesso", QStringLiteral("Mala Direta"));
  SetDataSource(fonte, QStringLiteral("idMalaDireta"));
  AddCampo(QStringLiteral("descricao"), QStringLiteral("Descrição"), 50);
  auto* corpo = new QWidget(this);
  auto* h = new QHBoxLayout(corpo);
  h->setContentsMargins(0, 0, 0, 0);
  dbmTexto = new QPlainTextEdit(corpo);
  dbmTexto->setObjectName(QStringLiteral("dbmTexto"));
  dbmTexto->setLineWrapMode(QPlainTextEdit::NoWrap);
  h->addWidget(dbmTexto, 3);
  lbCampos = NovaListaCampos(corpo, h);
  if (auto* v = qobject_cast<QBoxLayout*>(lcFicha->layout())) v->addWidget(corpo, 1);
  Campos->Ligar(dbmTexto, QStringLiteral("texto"));
  Marcador = new TMarcadorTexto(dbmTexto, lbCampos);
  FormBase::Protegido([this] { CarregarCampos(); });
}

// A new text is a mailing text: the insert writes every column, so the
// kind is set here rather than left to the column's default.
void TfchMontaMalaDireta::BtnOkClick(QObject* Sender) {
  // Must run before the base method stores the record. An edited text, or one whose kind is
  // already set, keeps its tipo.
  if (ZQMestre && ZQMestre->State() == TDataSetState::dsInsert) {
    TField& tipo = ZQMestre->FieldByName(QStringLiteral("tipo"));
    if (tipo.IsNull()) tipo.SetAsInteger(0);
  }
  TfchBase::BtnOkClick(Sender);
}

void TfchMontaMalaDireta::CarregarCampos() { PreencherCampos(lbCampos, fConexao, Prospeccao::SQLCamposMalaDireta()); }

// ---------------------------------------------------------------- contract text

TfrmTextoContrato::TfrmTextoContrato(TQuery* consulta, QSqlDatabase conexao, QWidget* parent)
    : QWidget(parent), fConsulta(consulta), fConexao(conexao) {
  setWindowTitle(QStringLiteral("Contrato de Vendas"));
  setObjectName(QStringLiteral("frmTextoContrato"));
  auto* raiz = new QVBoxLayout(this);
  auto* h = new QHBoxLayout;
  dbmTexto = new QPlainTextEdit(this);
  dbmTexto->setObjectName(QStringLiteral("dbmTexto"));
  dbmTexto->setLineWrapMode(QPlainTextEdit::NoWrap);
  h->addWidget(dbmTexto, 3);
  lbCampos = NovaListaCampos(this, h);
  raiz->addLayout(h, 1);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  BtnOk = new QPushButton(QStringLiteral("Salvar"), this);
  BtnOk->setToolTip(QStringLiteral("Salvar e Sair"));
  BtnCancel = new QPushButton(QStringLiteral("Cancelar"), this);
  BtnCancel->setToolTip(QStringLiteral("Cancelar e Sair"));
  botoes->addWidget(BtnOk);
  botoes->addWidget(BtnCancel);
  raiz->addLayout(botoes);
  fCampos = new FormBase::TLigacaoCampos(this);
  Marcador = new TMarcadorTexto(dbmTexto, lbCampos);
  connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QWidget::close);
  FormBase::Protegido([this] {
    CarregarCampos();
    AbrirTextoContrato();
  });
}

void TfrmTextoContrato::CarregarCampos() { PreencherCampos(lbCampos, fConexao, Prospeccao::SQLCamposContrato()); }

void TfrmTextoContrato::AbrirTextoContrato() {
  if (!fConsulta) return;
  SQLRemoveWhere(*fConsulta, false);
  SQLAddWhere(*fConsulta, QStringLiteral("tipo = 1"), true);
  if (!fConsulta->Active()) fConsulta->Open();
  // Without a contract row, one is created and committed at once, so the steps below always have a
  // record to edit.
  if (fConsulta->IsEmpty()) {
    fConsulta->Append();
    fConsulta->FieldByName(QStringLiteral("descricao")).SetAsString(QStringLiteral("CONTRATO DE VENDAS"));
    fConsulta->FieldByName(QStringLiteral("tipo")).SetAsInteger(1);
    fConsulta->Post();
    if (!fConexao.commit()) throw Exception(TextoDoErro(fConexao.lastError()));
  }
  fConsulta->First();
  // BtnOkClick posts without calling Edit, so it relies on the record being left in edit state
  // here.
  fConsulta->Edit();
  auto* fonte = new TDataSource(this);
  fonte->SetDataSet(fConsulta);
  fCampos->SetDataSource(fonte);
  fCampos->Ligar(dbmTexto, QStringLiteral("texto"));
  fCampos->Mostrar();
}

void TfrmTextoContrato::BtnOkClick() {
  if (!fConsulta) return;
  try {
    fCampos->Gravar();
    fConsulta->Post();
    if (!fConexao.commit()) throw Exception(TextoDoErro(fConexao.lastError()));
  } catch (const Exception& e) {
    // After a failure the changes are undone and the record goes back to edit state, so the window
    // stays open and saving can be tried again. Only a completed commit reaches close().
    fConexao.rollback();
    Mensagem(e.Message(), windowTitle(), MB::OK | MB::ICONERROR);
    fConsulta->Edit();
    return;
  }
  close();
}

void TfrmTextoContrato::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->showMaximized();
}

void TfrmTextoContrato::closeEvent(QCloseEvent* e) {
  QWidget::closeEvent(e);
  if (MDIGlobal) MDIGlobal->ApagaForm(this);
}
