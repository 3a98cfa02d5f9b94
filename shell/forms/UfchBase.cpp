/*
 * Runs a record form over one dataset: a scrolling grid of bound editors above a bar of buttons,
 * with saving, cancelling and closing tied to a database transaction. Derived code sets the data
 * source and adds fields, then FormCreate takes the dataset from that source into ZQMestre, which
 * the save and cancel paths work on. Work written ahead of the final save lives in fTrabalho;
 * BtnOkClick confirms it when AutoCommit is on, while BtnCancelClick and FormClose undo what is
 * still held there. The Enter and Escape keys go through the same handlers as the buttons.
 */
#include "shell/forms/UfchBase.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/uHelpers.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/UMDI.h"

#include <QtCore/QPointer>
#include <QtWidgets/QMdiArea>
#include "voza/base/Exception.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

TfchBase::TfchBase(QWidget* parent) : TFormBase(parent) {
  // Taken at construction, while the caller's window can still be the active one; FormClose gives
  // the activation back to it.
  if (MDIGlobal && MDIGlobal->FormPai()) fChamador = MDIGlobal->FormPai()->activeSubWindow();
  FormBase::AplicarFonte(this);
  setWindowFlag(Qt::FramelessWindowHint);
  Campos = new FormBase::TLigacaoCampos(this);

  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 0);
  raiz->setSpacing(0);

  // The fields scroll when the screen is smaller than the form; the button
  // bar below them stays in view.
  auto* rolagem = new QScrollArea(this);
  rolagem->setObjectName(QStringLiteral("sbFicha"));
  rolagem->setWidgetResizable(true);
  rolagem->setFrameShape(QFrame::NoFrame);
  rolagem->setFocusPolicy(Qt::NoFocus);  // the editors take the focus, never the area
  lcFicha = new QWidget(rolagem);
  lcFicha->setObjectName(QStringLiteral("lcFicha"));
  auto* ficha = new QVBoxLayout(lcFicha);
  ficha->setContentsMargins(8, 8, 8, 8);
  ficha->setSpacing(8);
  auto* registro = new QHBoxLayout;
  Label1 = new QLabel(QStringLiteral("Registro Nº"), lcFicha);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont negrito = Label1->font();
  negrito.setBold(true);
  Label1->setFont(negrito);
  DBENumReg = new TDBEditEx(lcFicha);
  DBENumReg->setObjectName(QStringLiteral("DBENumReg"));
  DBENumReg->SetColorReadOnly(QColor(215, 228, 242));
  DBENumReg->SetColorSelection(QColor(255, 255, 225));
  DBENumReg->SetReadOnlyEx(true);
  DBENumReg->setFocusPolicy(Qt::ClickFocus);  // read-only: no stop in the tab order
  DBENumReg->setMaximumWidth(110);
  Label1->setBuddy(DBENumReg);
  registro->addWidget(Label1);
  registro->addWidget(DBENumReg);
  registro->addStretch(1);
  ficha->addLayout(registro);
  lgGeral = new QWidget(lcFicha);
  lgGeral->setObjectName(QStringLiteral("lgGeral"));
  fGeral = new QGridLayout(lgGeral);
  fGeral->setContentsMargins(0, 0, 0, 0);
  fGeral->setHorizontalSpacing(12);
  fGeral->setVerticalSpacing(8);
  fGeral->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ficha->addWidget(lgGeral);
  ficha->addStretch(1);
  rolagem->setWidget(lcFicha);
  raiz->addWidget(rolagem, 1);

  lcBotoes = new QWidget(this);
  lcBotoes->setObjectName(QStringLiteral("lcBotoes"));
  lcBotoes->setMinimumHeight(40);
  auto* barra = new QHBoxLayout(lcBotoes);
  barra->setContentsMargins(6, 5, 6, 5);
  barra->addStretch(1);
  BtnPrint = FormBase::NovoBotao(lcBotoes, QStringLiteral("BtnPrint"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir"));
  BtnOk = FormBase::NovoBotao(lcBotoes, QStringLiteral("BtnOk"), QStringLiteral("Salvar"), QStringLiteral("Salvar e Sair"));
  BtnCancel = FormBase::NovoBotao(lcBotoes, QStringLiteral("BtnCancel"), QStringLiteral("Cancelar"),
                                  QStringLiteral("Cancelar e Sair"));
  for (QPushButton* b : {BtnPrint, BtnOk, BtnCancel}) barra->addWidget(b);
  raiz->addWidget(lcBotoes);

  connect(BtnOk, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BtnOkClick(BtnOk); }); });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BtnCancelClick(BtnCancel); }); });

  fTeclas = std::make_unique<FormBase::TTeclasForm>(this, [this](QKeyEvent* k) { return FormKeyDown(k); });
}

// The key handler goes first because its callback captures this form. An exception must not leave
// a destructor, as that would end the program, so one raised while the open work is released is
// dropped here.
TfchBase::~TfchBase() {
  fTeclas.reset();
  try {
    fTrabalho.reset();
  } catch (...) {
  }
}

// Calling this again while work is open keeps that work and returns true. It returns false, with
// nothing begun, when there is no dataset yet or when Livre refuses the connection, so callers
// must test the result before posting.
bool TfchBase::ComecarTrabalho() {
  if (fTrabalho && fTrabalho->Aberta()) return true;
  if (!ZQMestre) return false;
  const QSqlDatabase conexao = ZQMestre->Connection();
  if (!FormBase::TTransacaoTela::Livre(conexao, this)) return false;
  fTrabalho = std::make_unique<FormBase::TTransacaoTela>(conexao, this, windowTitle());
  return true;
}

bool TfchBase::TrabalhoAberto() const { return fTrabalho && fTrabalho->Aberta(); }

bool TfchBase::SalvarDentroDoTrabalho() {
  // Must be read before ComecarTrabalho, after which work is open in either case. It decides the
  // fate of a failed post: work begun by this call is undone, while work that was already open
  // keeps its earlier rows.
  const bool comecou = !TrabalhoAberto();
  if (!ComecarTrabalho()) return false;
  // Work begun here holds nothing but the refused statement: it goes back
  // without reading the record again, which would post what was typed anew.
  return sttSalvar(*ZQMestre, {}, [this, comecou] {
    if (!comecou || !fTrabalho) return;
    std::unique_ptr<FormBase::TTransacaoTela> trabalho = std::move(fTrabalho);
    trabalho->Desfazer();
  });
}

// Commits at once only when the form holds no open work and Livre accepts the connection;
// otherwise it does nothing and reports nothing.
void TfchBase::ConfirmarAgora() {
  if (TrabalhoAberto() || !ZQMestre) return;
  const QSqlDatabase conexao = ZQMestre->Connection();
  if (FormBase::TTransacaoTela::Livre(conexao, this)) FormBase::TTransacaoTela::Executar(conexao, QStringLiteral("COMMIT"));
}

void TfchBase::ConfirmarTrabalho() {
  if (TrabalhoAberto()) {
    // Moving the work into a local empties the member first, so TrabalhoAberto is already false
    // while Confirmar runs and stays so if it throws.
    std::unique_ptr<FormBase::TTransacaoTela> trabalho = std::move(fTrabalho);
    trabalho->Confirmar();
    return;
  }
  fTrabalho.reset();
  if (ZQMestre) FormBase::TTransacaoTela::Executar(ZQMestre->Connection(), QStringLiteral("COMMIT"));
}

void TfchBase::DesfazerTrabalho() {
  if (!fTrabalho) return;
  std::unique_ptr<FormBase::TTransacaoTela> trabalho = std::move(fTrabalho);
  // Read before the undo, so that the refresh depends on whether work was open when the call came
  // in.
  const bool aberta = trabalho->Aberta();
  trabalho->Desfazer();
  // The rows the form posted are gone from the server: the lists show it.
  if (aberta && ZQMestre && ZQMestre->Active()) ZQMestre->Refresh();
}

// Call this before FormCreate, which reads the dataset from here, and before adding fields whose
// captions or widths come from it. With no field name given, the dataset's first field feeds the
// record number box; with no dataset or no fields either, the box stays unbound.
void TfchBase::SetDataSource(TDataSource* fonte, const QString& campoRegistro) {
  Campos->SetDataSource(fonte);
  QString campo = campoRegistro;
  TQuery* q = fonte ? fonte->DataSet() : nullptr;
  if (campo.isEmpty() && q && q->FieldCount() > 0) campo = q->Fields(0).FieldName;
  if (!campo.isEmpty()) Campos->Ligar(DBENumReg, campo);
}

QWidget* TfchBase::NovoItem(const QString& rotulo, QWidget* editor, const QString& campo) {
  auto* item = new QWidget(lgGeral);
  item->setObjectName(QStringLiteral("li") + campo);
  auto* v = new QVBoxLayout(item);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(2);
  QString texto = rotulo;
  if (texto.isEmpty()) {
    TQuery* q = DataSource() ? DataSource()->DataSet() : nullptr;
    const TField* f = q ? q->FindField(campo) : nullptr;
    texto = f ? f->DisplayName() : campo;
  }
  auto* l = new QLabel(texto, item);
  l->setBuddy(editor);
  editor->setParent(item);
  v->addWidget(l);
  v->addWidget(editor);
  // Items fill the grid row by row: with three columns, the fifth item has fItens at 4 and lands
  // in row 1, column 1, both counted from zero. The max keeps a column count of zero or less from
  // dividing by zero.
  const int linha = fItens / std::max(1, ColunasGeral);
  const int coluna = fItens % std::max(1, ColunasGeral);
  fGeral->addWidget(item, linha, coluna, Qt::AlignLeft | Qt::AlignTop);
  ++fItens;
  // The tab order follows the layout: left to right, row by row.
  if (fUltimo) setTabOrder(fUltimo, editor);
  fUltimo = editor;
  // Chained again after each new editor, so that the buttons stay behind the latest one in the tab
  // order.
  setTabOrder(editor, BtnPrint);
  setTabOrder(BtnPrint, BtnOk);
  setTabOrder(BtnOk, BtnCancel);
  return item;
}

TDBEditEx* TfchBase::AddCampo(const QString& campo, const QString& rotulo, int largura) {
  auto* e = new TDBEditEx(lgGeral);
  e->setObjectName(QStringLiteral("dbe") + campo);
  TQuery* q = DataSource() ? DataSource()->DataSet() : nullptr;
  const TField* f = q ? q->FindField(campo) : nullptr;
  // A width of zero or less means the field's own width, or 20 characters when the field is not
  // found.
  if (largura <= 0) largura = f ? f->Width() : 20;
  if (f && f->Size > 0) e->setMaxLength(f->Size);
  // The width in characters is held between 6 and 60, then turned into pixels with 16 to spare.
  // With an average character of 7 pixels, a width of 80 becomes 60 * 7 + 16 = 436.
  e->setMinimumWidth(std::clamp(largura, 6, 60) * e->fontMetrics().averageCharWidth() + 16);
  NovoItem(rotulo, e, campo);
  Campos->Ligar(e, campo);
  return e;
}

QPlainTextEdit* TfchBase::AddMemo(const QString& campo, const QString& rotulo) {
  auto* m = new QPlainTextEdit(lgGeral);
  m->setObjectName(QStringLiteral("dbm") + campo);
  m->setTabChangesFocus(true);
  m->setMinimumSize(360, 90);
  NovoItem(rotulo, m, campo);
  Campos->Ligar(m, campo);
  return m;
}

TComboBoxEx2* TfchBase::AddCombo(const QString& campo, const QStringList& itens, const QString& rotulo) {
  auto* c = new TComboBoxEx2(lgGeral);
  c->setObjectName(QStringLiteral("cb") + campo);
  c->addItems(itens);
  // Adding items to an empty combo box selects the first one; this clears it, so that no value
  // appears chosen before the field is shown.
  c->setCurrentIndex(-1);
  NovoItem(rotulo, c, campo);
  Campos->Ligar(c, campo);
  return c;
}

// Qt's focus chain is a ring and NovoItem puts BtnCancel last, so the walk starts just after it
// and stops on coming round again. The record number box is passed over because it takes focus by
// click only. A form without usable editors can yield one of the other buttons, or null.
QWidget* TfchBase::PrimeiroControle() const {
  for (QWidget* w = BtnCancel->nextInFocusChain(); w && w != BtnCancel; w = w->nextInFocusChain()) {
    if (w == this || !isAncestorOf(w)) continue;
    // Tests visibility relative to the form, so it also works while the form itself is not yet on
    // screen.
    if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(const_cast<TfchBase*>(this))) return w;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------

void TfchBase::FormCreate() {
  ZQMestre = DataSource() ? DataSource()->DataSet() : nullptr;
  // Keeps the mode the form was opened in. The dataset leaves dsInsert once the row is posted, but
  // State still tells the save and cancel handlers that this was a new record.
  State = ZQMestre ? ZQMestre->State() : TDataSetState::dsInactive;
  BtnPrint->setVisible(bool(Relatorio));
  ContinuarFicha = true;
  AutoCommit = true;
}

void TfchBase::FormShow() {
  Campos->Mostrar();
  if (QWidget* w = PrimeiroControle()) TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(w));
}

void TfchBase::FormActivate() {
  if (auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    if (!janela->isMaximized()) janela->showMaximized();
  }
}

void TfchBase::Fechar() { close(); }

void TfchBase::BtnOkClick(QObject* Sender) {
  // The typeid test accepts exactly TQuery, not a class derived from it. In that case, as with a
  // read-only dataset, the call returns with the form still open and nothing posted.
  if (!ZQMestre || typeid(*ZQMestre) != typeid(TQuery) || ZQMestre->ReadOnly) return;
  auto* b = qobject_cast<QPushButton*>(Sender);
  // FormKeyDown calls this method directly, without a click, so the button's state has to be
  // checked here as well.
  if (b && !FormBase::Utilizavel(b)) return;
  Campos->Gravar();
  QSqlDatabase conexao = ZQMestre->Connection();
  // A commit would take another screen's open work with it.
  if (AutoCommit && !FormBase::TTransacaoTela::Livre(conexao, this)) return;
  // A field the database requires is named by the caption of its editor,
  // which then takes the focus.
  QPointer<QWidget> vazio;
  const auto nomeDoCampo = [this, &vazio](const QString& campo) {
    QWidget* editor = Campos->EditorDoCampo(campo);
    if (!editor) return QString();
    vazio = editor;
    // NovoItem makes the label the buddy of its editor, which is how the caption is found again:
    // "&Nome:" gives "Nome". An empty string means no editor or no label matched.
    for (QLabel* l : findChildren<QLabel*>())
      if (l->buddy() == editor) return l->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed();
    return QString();
  };
  // A failed post leaves the server's locks of its statement in the open
  // transaction: it is rolled back before the refusal shows, and the form
  // keeps what was typed for another Salvar.
  const auto desfazer = [this, conexao] {
    // With neither open work nor AutoCommit, nothing is rolled back here and the transaction stays
    // as it is for whoever controls it.
    if (TrabalhoAberto())
      DesfazerTrabalho();
    else if (AutoCommit)
      FormBase::TTransacaoTela::Executar(conexao, QStringLiteral("ROLLBACK"));
  };
  if (!sttSalvar(*ZQMestre, nomeDoCampo, desfazer)) {
    if (vazio && vazio->isVisible()) TWinControlHelper::SafeSetFocus(vazio.data());
    return;
  }
  // With AutoCommit off, the record is posted but not committed by this method.
  if (AutoCommit) ConfirmarTrabalho();
  // State remains dsInsert after a yes, so the question comes back after each further record until
  // the user declines.
  if (State == TDataSetState::dsInsert && ContinuarFicha) {
    if (Mensagem(QStringLiteral("Deseja inserir outro registro?"), windowTitle(), MB::YESNO | MB::ICONQUESTION, true) ==
        IDYES) {
      if (!ZQMestre->Active()) ZQMestre->Open();
      ZQMestre->Append();
      Campos->Mostrar();
      if (QWidget* w = PrimeiroControle()) TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(w));
      return;
    }
  }
  State = TDataSetState::dsBrowse;
  Fechar();
}

void TfchBase::BtnCancelClick(QObject*) {
  // A form opened by "Adicionar" discards its new row without a question,
  // also after it posted the row for its detail lines.
  if (ZQMestre && ZQMestre->State() != TDataSetState::dsInsert && State != TDataSetState::dsInsert) {
    if (Mensagem(QStringLiteral("Deseja sair sem salvar as alterações?"), windowTitle(), MB::YESNO | MB::ICONQUESTION,
                 true) != IDYES)
      return;
  }
  // The pending edit is dropped before DesfazerTrabalho, which may refresh the dataset.
  if (ZQMestre) ZQMestre->Cancel();
  DesfazerTrabalho();
  Fechar();
}

// Also runs after Salvar and Cancelar, through Fechar. The dataset's state is tested and the undo
// returns early when no work is held, so the steps already done there are not repeated.
void TfchBase::FormClose() {
  auto liberar = [this] {
    if (MDIGlobal) {
      // Back to the window the user came from, not the next one in line.
      if (auto* janela = qobject_cast<QMdiSubWindow*>(fChamador.data()); janela && MDIGlobal->FormPai())
        MDIGlobal->FormPai()->setActiveSubWindow(janela);
      MDIGlobal->ApagaForm(this);
    } else {
      // Deletion waits for the event loop, because the form's own code is still running at this
      // point.
      deleteLater();
    }
  };
  try {
    if (ZQMestre) {
      if (ZQMestre->State() == TDataSetState::dsEdit || ZQMestre->State() == TDataSetState::dsInsert)
        ZQMestre->Cancel();
      // Closed without "Salvar": what the form wrote ahead goes back.
      DesfazerTrabalho();
      // The detail of a master-detail form: the master goes back to editing.
      TQuery* mestre = ZQMestre->MasterSource() ? ZQMestre->MasterSource()->DataSet() : nullptr;
      if (mestre && mestre->Active()) mestre->Edit();
    }
  } catch (const std::exception& e) {
    // An error whose text contains "CLOSE", in upper or lower case, is swallowed and the form
    // closes normally. For another standard exception the form is released first and the error
    // then passed on, so the window does not stay behind.
    if (!FormBase::MensagemDe(e).toUpper().contains(QLatin1String("CLOSE"))) {
      liberar();
      throw;
    }
  }
  liberar();
}

// Returns true for the keys it takes, Enter and Escape, and false for the rest. Memos and combo
// boxes keep both keys for themselves, since Enter is a line break in one and a choice from the
// list in the other. Combinations with Ctrl or Alt are left alone too.
bool TfchBase::FormKeyDown(QKeyEvent* Key) {
  QWidget* focado = FormBase::ControleFocado(this);
  if (!focado || FormBase::EhMemo(focado) || FormBase::EhCombo(focado)) return false;
  if (Key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  if (Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter) {
    if (BtnOk) {
      // Focus leaves the editor before the save starts, so whatever the editor does on losing
      // focus happens before Gravar runs.
      TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(BtnOk));
      BtnOkClick(BtnOk);
    }
    return true;
  }
  if (Key->key() == Qt::Key_Escape) {
    if (BtnCancel) BtnCancelClick(BtnCancel);
    return true;
  }
  return false;
}
