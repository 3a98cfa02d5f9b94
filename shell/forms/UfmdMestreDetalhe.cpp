/*
 * Shows one master row in editors above a grid of its detail rows and saves both as one unit of
 * database work. Adding a detail row posts the master first, then opens the record form named by
 * Ficha; editing opens that form directly, and deleting works on the grid's row. These three begin
 * the transaction held in fTransacao, Salvar confirms it, and FormClose rolls it back unless
 * fSalvo was set. Other screens can move the master query, so fRegistro keeps the key of this
 * form's row and the handlers check it before they write. SetMestre must run before AddCampo,
 * which reads captions and widths from the master's fields.
 */
#include "shell/forms/UfmdMestreDetalhe.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/uHelpers.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/DBGridEx.h"
#include "shell/forms/UMDI.h"

#include <QtWidgets/QMdiArea>
#include "shell/forms/UfchBase.h"
#include "voza/base/Exception.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

void Erro(const QString& texto) { Mensagem(texto, QStringLiteral("Erro"), MB::OK | MB::ICONERROR, true); }

// A null query counts as not being edited, so callers may pass ZQMestre or ZQDetalhe without a
// test of their own.
bool Editando(const TQuery* q) {
  return q && (q->State() == TDataSetState::dsEdit || q->State() == TDataSetState::dsInsert);
}

// Puts the method's name on an error and throws it on. Nested handlers each do so: a failed edit
// begun by a double click passes here in BtnEditClick and again in DBGridExDblClick.
[[noreturn]] void Relancar(const char* onde, const std::exception& e) {
  throw Exception(Exception::Rethrown(QString::fromLatin1(onde), e));
}

}  // namespace

TfmdMestreDetalhe::TfmdMestreDetalhe(QWidget* parent) : TFormBase(parent) {
  // Taken now, while the window the user came from is still the active one; FormClose goes back to
  // it.
  if (MDIGlobal && MDIGlobal->FormPai()) fChamador = MDIGlobal->FormPai()->activeSubWindow();
  FormBase::AplicarFonte(this);
  setWindowFlag(Qt::FramelessWindowHint);
  Campos = new FormBase::TLigacaoCampos(this);

  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 0);
  raiz->setSpacing(0);

  Panel2 = new QWidget(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  fMestre = new QGridLayout(Panel2);
  fMestre->setContentsMargins(10, 10, 10, 10);
  fMestre->setHorizontalSpacing(12);
  fMestre->setVerticalSpacing(8);
  fMestre->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label1 = new QLabel(QStringLiteral("Registro Nº"), Panel2);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont negrito = Label1->font();
  negrito.setBold(true);
  Label1->setFont(negrito);
  DBENumReg = new TDBEditEx(Panel2);
  DBENumReg->setObjectName(QStringLiteral("DBENumReg"));
  DBENumReg->SetColorReadOnly(QColor(215, 228, 242));
  DBENumReg->SetColorSelection(QColor(255, 255, 225));
  DBENumReg->SetReadOnlyEx(true);
  // Click focus keeps the register number out of the Tab chain, yet its text can still be selected
  // and copied.
  DBENumReg->setFocusPolicy(Qt::ClickFocus);
  DBENumReg->setMaximumWidth(110);
  auto* registro = new QWidget(Panel2);
  auto* r = new QVBoxLayout(registro);
  r->setContentsMargins(0, 0, 0, 0);
  r->setSpacing(2);
  r->addWidget(Label1);
  r->addWidget(DBENumReg);
  fMestre->addWidget(registro, 0, 0, Qt::AlignLeft | Qt::AlignTop);
  // Cell 0 of the master grid is taken by the register number, so AddCampo starts counting at 1.
  fItens = 1;
  raiz->addWidget(Panel2);

  DBGridEx = new TDBGridEx(this);
  DBGridEx->setObjectName(QStringLiteral("DBGridEx"));
  // The model has no query yet; SetDetalhe supplies it, or FormCreate when a screen set ZQDetalhe
  // itself.
  ModeloDetalhe = new TQueryModel(nullptr, this);
  FormBase::LigarGrade(DBGridEx, ModeloDetalhe);
  DBGridEx->verticalHeader()->setVisible(true);  // the indicator column
  // The handlers rethrow their errors, and Qt does not support exceptions that leave a slot, so
  // the connections made here run their handlers inside Protegido.
  connect(DBGridEx, &QAbstractItemView::doubleClicked, this,
          [this] { FormBase::Protegido([this] { DBGridExDblClick(); }); });
  connect(DBGridEx->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int c) { FormBase::Protegido([this, c] { DBGridExTitleClick(c); }); });
  raiz->addWidget(DBGridEx, 1);

  lcBotoes = new QWidget(this);
  lcBotoes->setObjectName(QStringLiteral("lcBotoes"));
  lcBotoes->setMinimumHeight(40);
  auto* barra = new QHBoxLayout(lcBotoes);
  barra->setContentsMargins(6, 5, 6, 5);
  barra->addStretch(1);
  BtnPrint = FormBase::NovoBotao(lcBotoes, QStringLiteral("BtnPrint"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir"));
  BtnLocalizar =
      FormBase::NovoBotao(lcBotoes, QStringLiteral("BtnLocalizar"), QStringLiteral("Buscar"), QStringLiteral("Localizar"));
  BtnAdd = FormBase::NovoBotao(lcBotoes, QStringLiteral("BtnAdd"), QStringLiteral("Adicionar"),
                               QStringLiteral("Adicionar um Registro"));
  BtnDelete = FormBase::NovoBotao(lcBotoes, QStringLiteral("BtnDelete"), QStringLiteral("Apagar"),
                                  QStringLiteral("Apagar um Registro"));
  BtnEdit = FormBase::NovoBotao(lcBotoes, QStringLiteral("BtnEdit"), QStringLiteral("Editar"),
                                QStringLiteral("Editar um Registro"));
  BtnOk = FormBase::NovoBotao(lcBotoes, QStringLiteral("BtnOk"), QStringLiteral("Salvar"), QStringLiteral("Salvar e Sair"));
  BtnCancel = FormBase::NovoBotao(lcBotoes, QStringLiteral("BtnCancel"), QStringLiteral("Cancelar"),
                                  QStringLiteral("Cancelar e Sair"));
  for (QPushButton* b : {BtnPrint, BtnLocalizar, BtnAdd, BtnDelete, BtnEdit, BtnOk, BtnCancel}) barra->addWidget(b);
  raiz->addWidget(lcBotoes);

  // Hands the clicked button to the handler as Sender, which lets the handler test whether that
  // button may be used.
  auto ligar = [this](QPushButton* b, void (TfmdMestreDetalhe::*h)(QObject*)) {
    connect(b, &QPushButton::clicked, this, [this, b, h] { FormBase::Protegido([&] { (this->*h)(b); }); });
  };
  ligar(BtnAdd, &TfmdMestreDetalhe::BtnAddClick);
  ligar(BtnEdit, &TfmdMestreDetalhe::BtnEditClick);
  ligar(BtnDelete, &TfmdMestreDetalhe::BtnDeleteClick);
  ligar(BtnOk, &TfmdMestreDetalhe::BtnOkClick);
  ligar(BtnCancel, &TfmdMestreDetalhe::BtnCancelClick);
  connect(BtnPrint, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { if (OnPrintClick) OnPrintClick(); }); });
  connect(BtnLocalizar, &QPushButton::clicked, this,
          [this] { FormBase::Protegido([this] { if (OnLocalizarClick) OnLocalizarClick(); }); });
  // Stays hidden until FormCreate, which shows it only if the screen has set OnLocalizarClick by
  // then.
  BtnLocalizar->setVisible(false);

  fTeclas = std::make_unique<FormBase::TTeclasForm>(this, [this](QKeyEvent* k) { return FormKeyDown(k); });
}

TfmdMestreDetalhe::~TfmdMestreDetalhe() {
  // The key hook goes first because its callback calls FormKeyDown on this object.
  fTeclas.reset();
  // A form freed without closing still gives its open work back.
  try {
    fTransacao.reset();
  } catch (...) {
  }
}

// Binds the register editor and fixes the field that identifies the master row. Without a name the
// query's first field is taken; if there is no query or it has no fields yet, fCampoRegistro stays
// empty and MestreNaPropriaLinha then accepts whatever row the master is on.
void TfmdMestreDetalhe::SetMestre(TDataSource* fonte, const QString& campoRegistro) {
  Campos->SetDataSource(fonte);
  QString campo = campoRegistro;
  TQuery* q = fonte ? fonte->DataSet() : nullptr;
  if (campo.isEmpty() && q && q->FieldCount() > 0) campo = q->Fields(0).FieldName;
  if (!campo.isEmpty()) Campos->Ligar(DBENumReg, campo);
  fCampoRegistro = campo;
}

void TfmdMestreDetalhe::SetDetalhe(TDataSource* fonte) {
  fFonteDetalhe = fonte;
  ModeloDetalhe->SetDataSet(fonte ? fonte->DataSet() : nullptr);
}

// Adds one captioned editor to the master panel and binds it to the field. A field the query
// doesn't know still gets an editor, captioned with the name passed in, 20 characters wide and
// with no length limit.
TDBEditEx* TfmdMestreDetalhe::AddCampo(const QString& campo, const QString& rotulo, int largura) {
  auto* item = new QWidget(Panel2);
  item->setObjectName(QStringLiteral("li") + campo);
  auto* v = new QVBoxLayout(item);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(2);
  TQuery* q = Campos->DataSource() ? Campos->DataSource()->DataSet() : nullptr;
  const TField* f = q ? q->FindField(campo) : nullptr;
  auto* l = new QLabel(rotulo.isEmpty() ? (f ? f->DisplayName() : campo) : rotulo, item);
  auto* e = new TDBEditEx(item);
  e->setObjectName(QStringLiteral("dbe") + campo);
  if (largura <= 0) largura = f ? f->Width() : 20;
  if (f && f->Size > 0) e->setMaxLength(f->Size);
  // The width is held between 6 and 60 characters. With an average character of 7 pixels, a field
  // 80 wide gets 60 * 7 + 16 = 436 pixels and one 3 wide gets 6 * 7 + 16 = 58.
  e->setMinimumWidth(std::clamp(largura, 6, 60) * e->fontMetrics().averageCharWidth() + 16);
  l->setBuddy(e);
  v->addWidget(l);
  v->addWidget(e);
  // At least one column, since the count is a divisor below.
  const int colunas = std::max(1, ColunasMestre);
  // Cells fill from left to right. With ColunasMestre at 3 the first editor has fItens 1 and lands
  // in row 0, column 1; the third has fItens 3 and starts row 1. ColunasMestre must therefore be
  // set before the first AddCampo, or cells may collide.
  fMestre->addWidget(item, fItens / colunas, fItens % colunas, Qt::AlignLeft | Qt::AlignTop);
  ++fItens;
  if (fUltimo) setTabOrder(fUltimo, e);
  fUltimo = e;
  // Each new editor is put before the grid, so after the last call Tab runs through the editors in
  // the order they were added and then into the grid.
  setTabOrder(e, DBGridEx);
  Campos->Ligar(e, campo);
  return e;
}

// ---------------------------------------------------------------------------

void TfmdMestreDetalhe::FormCreate() {
  try {
    // Master and detail are set up in separate blocks: a failure in one is shown to the user and
    // the other is still prepared.
    try {
      if (!ZQMestre) ZQMestre = Campos->DataSource() ? Campos->DataSource()->DataSet() : nullptr;
      if (!ZQMestre) throw Exception(QStringLiteral("O formulário não tem a consulta mestre."));
      if (!ZQMestre->Active()) ZQMestre->Open();
      // Tells a new master from an existing one for the life of the form. For a new one fRegistro
      // stays unset until BtnAddClick has saved the row.
      fNovo = ZQMestre->State() == TDataSetState::dsInsert;
      if (!fNovo) LembrarRegistro();
    } catch (const std::exception& e) {
      Mensagem(QStringLiteral("Falta o dataSource no DBEdit\r") + FormBase::MensagemDe(e), QString(), MB::OK);
    }
    try {
      if (!ZQDetalhe) ZQDetalhe = ModeloDetalhe->DataSet();
      if (!ZQDetalhe) throw Exception(QStringLiteral("O formulário não tem a consulta de detalhe."));
      if (ModeloDetalhe->DataSet() != ZQDetalhe) ModeloDetalhe->SetDataSet(ZQDetalhe);
      if (!ZQDetalhe->Active()) ZQDetalhe->Open();
      // Drops the connection of an earlier run, so that running FormCreate again doesn't leave two
      // guards on the query.
      QObject::disconnect(fGuardaDetalhe);
      fGuardaDetalhe = connect(ZQDetalhe, &TQuery::CheckingBrowseMode, this, [this] { LargarLinhaNaoSalva(); });
    } catch (const std::exception& e) {
      Mensagem(QStringLiteral("Falta o dataSource no DBGrid\r") + FormBase::MensagemDe(e), QString(), MB::OK);
    }
    BtnPrint->setVisible(!Relatorio.isEmpty());
    BtnLocalizar->setVisible(bool(OnLocalizarClick));
  } catch (const std::exception& e) {
    Relancar("TfmdMestreDetalhe.FormCreate", e);
  }
}

void TfmdMestreDetalhe::FormShow() {
  try {
    Campos->Mostrar();
    FormBase::AjustarColunas(DBGridEx, ModeloDetalhe);
    if (BtnAdd && FormBase::Utilizavel(BtnAdd)) TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(BtnAdd));
  } catch (const std::exception& e) {
    Relancar("TfmdMestreDetalhe.FormShow", e);
  }
}

void TfmdMestreDetalhe::FormActivate() {
  // Applies only when the form sits in an MDI child window; elsewhere the cast gives null and
  // nothing happens.
  if (auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    if (!janela->isMaximized()) janela->showMaximized();
  }
}

// Tells whether the detail rows may be edited or deleted. The type test is exact: a query of a
// class derived from TQuery is refused, as is a read-only one. A Sender that is null or not a
// button skips the button test.
bool TfmdMestreDetalhe::GuardaDetalhe(QObject* Sender) const {
  if (!ZQDetalhe || typeid(*ZQDetalhe) != typeid(TQuery) || ZQDetalhe->ReadOnly) return false;
  auto* b = qobject_cast<QPushButton*>(Sender);
  return !b || FormBase::Utilizavel(b);
}

// Begins the form's work on the master's connection, or keeps the one already open, so that
// several detail changes share one transaction. False means that nothing was begun: there is no
// master query, or Livre refused the connection.
bool TfmdMestreDetalhe::IniciarTransacao() {
  if (TransacaoAberta()) return true;
  if (!ZQMestre) return false;
  QSqlDatabase conexao = ZQMestre->Connection();
  if (!FormBase::TTransacaoTela::Livre(conexao, this)) return false;
  fTransacao = std::make_unique<FormBase::TTransacaoTela>(conexao, this, windowTitle());
  return true;
}

// Opens the record form on the detail query's current row. The caller must have put ZQDetalhe into
// insert or edit state first, as the record form edits that same query.
void TfmdMestreDetalhe::AbrirFicha() {
  if (!MDIGlobal) throw Exception(QStringLiteral("O registro de telas não foi criado."));
  MDIGlobal->CriaForm(Ficha);
  // The detail form saves its rows into this form's unit of work.
  if (auto* f = qobject_cast<TfchBase*>(MDIGlobal->FindForm(Ficha))) {
    // The record form's FormCreate sets AutoCommit to true, so the flag is cleared only after
    // Criar.
    f->Criar();
    f->AutoCommit = false;
  }
}

void TfmdMestreDetalhe::LembrarRegistro() {
  const TField* f = ZQMestre && !fCampoRegistro.isEmpty() ? ZQMestre->FindField(fCampoRegistro) : nullptr;
  // A null key is not stored: an unset fRegistro means that the master has no saved key yet.
  if (f && !f->IsNull()) fRegistro = f->Value();
}

// Tells whether the master query still stands on this form's row. Where there is nothing to
// compare, as with a closed query or an unknown field, it answers true and the check is off.
bool TfmdMestreDetalhe::MestreNaPropriaLinha() const {
  if (!ZQMestre || !ZQMestre->Active() || fCampoRegistro.isEmpty()) return true;
  const TField* f = ZQMestre->FindField(fCampoRegistro);
  if (!f) return true;
  const bool inserindo = ZQMestre->State() == TDataSetState::dsInsert;
  // A new row not saved yet: the master must still be inserting it.
  if (!fRegistro.isValid()) return !fNovo || inserindo;
  // With fRegistro at 42, a master moved to 43 fails, and so does one that is inserting a row,
  // since that row can't be number 42.
  return !inserindo && !f->IsNull() && f->Value() == fRegistro;
}

// Brings the master back to this form's row if it has left it. On false the user has been told,
// and the caller must stop before it writes anything.
bool TfmdMestreDetalhe::MestreNoRegistro() {
  if (MestreNaPropriaLinha()) return true;
  // Moved away: what was begun on the other row is dropped, and the master
  // goes back to this form's row.
  if (Editando(ZQMestre)) ZQMestre->Cancel();
  // A new row that was never saved has no key to search for, so once the master has left it the
  // answer is the error below.
  if (fRegistro.isValid() && ZQMestre->Locate(fCampoRegistro, fRegistro)) return true;
  Erro(fRegistro.isValid()
           ? QStringLiteral("O registro %1 não está mais disponível nesta tela. Nada foi gravado: feche a tela e "
                            "abra o registro novamente.")
                 .arg(fRegistro.toString())
           : QStringLiteral("O novo registro não está mais disponível nesta tela. Nada foi gravado: feche a tela e "
                            "comece de novo."));
  return false;
}

// Runs when the detail query signals CheckingBrowseMode. If the record form is open, its
// unfinished row is cancelled and that form is closed.
void TfmdMestreDetalhe::LargarLinhaNaoSalva() {
  if (!Editando(ZQDetalhe) || !MDIGlobal || Ficha.isEmpty()) return;
  // A row of the record form that is still open: only its "Salvar" writes
  // it (posting it itself); a line left half filled would reach the server
  // without its required fields.  Rows edited elsewhere go as before.
  QWidget* ficha = MDIGlobal->FindForm(Ficha);
  if (!ficha) return;
  ZQDetalhe->Cancel();
  // Queued, so the form closes from the event loop and not in the middle of the query operation
  // that raised the signal. The row is already cancelled by then.
  QMetaObject::invokeMethod(ficha, &QWidget::close, Qt::QueuedConnection);
}

// Puts the master back into edit state, which BtnOkClick looks at to decide whether to post it. A
// master already in edit or insert is left alone.
void TfmdMestreDetalhe::MestreEmEdicao() {
  if (ZQMestre && ZQMestre->Active() && !Editando(ZQMestre)) ZQMestre->Edit();
}

void TfmdMestreDetalhe::BtnAddClick(QObject* Sender) {
  try {
    auto* b = qobject_cast<QPushButton*>(Sender);
    if (!ZQDetalhe || ZQDetalhe->ReadOnly || (b && !FormBase::Utilizavel(b))) {
      Erro(QStringLiteral("Não é possivel inserir registros"));
      return;
    }
    if (!MestreNoRegistro()) return;
    // The editors' text must reach the fields before the master is posted below.
    if (!FormBase::GravarCampos(*Campos, this)) return;
    // Read before IniciarTransacao, so that a failed save undoes only work begun by this click.
    // Work already open may hold earlier detail rows and stays.
    const bool nova = !TransacaoAberta();
    if (!IniciarTransacao()) return;
    // The master is saved first, so that a new master has its key before
    // its first detail row.
    if (ZQMestre && sttSalvar(*ZQMestre)) {
      // A new master has its key only after this save. If it was given 57, fRegistro becomes 57
      // and later checks look for that row.
      if (!fRegistro.isValid()) LembrarRegistro();
      ZQDetalhe->Append();
      AbrirFicha();
    } else if (nova) {
      fTransacao->Desfazer();  // nothing was written: the other screens may go on
      fTransacao.reset();
    }
  } catch (const std::exception& e) {
    Relancar("TfmdMestreDetalhe.BtnAddClick", e);
  }
}

void TfmdMestreDetalhe::BtnEditClick(QObject* Sender) {
  try {
    if (!GuardaDetalhe(Sender)) {
      Erro(QStringLiteral("Não é possivel editar registros"));
      return;
    }
    if (ZQDetalhe->RecordCount() <= 0) {
      Erro(QStringLiteral("Não existe registro para exibir."));
      return;
    }
    // The master's row is checked before work begins, so a refusal leaves no transaction open.
    // Unlike adding, editing doesn't post the master, whose row already exists when it has detail
    // rows.
    if (!MestreNoRegistro() || !IniciarTransacao()) return;
    ZQDetalhe->Edit();
    AbrirFicha();
  } catch (const std::exception& e) {
    Relancar("TfmdMestreDetalhe.BtnEditClick", e);
  }
}

void TfmdMestreDetalhe::BtnDeleteClick(QObject* Sender) {
  try {
    // When the guard refuses, the row check is skipped and the block below shows the error.
    if (GuardaDetalhe(Sender) && !MestreNoRegistro()) return;
    try {
      if (!GuardaDetalhe(Sender))
        Erro(QStringLiteral("Não é possivel Apagar registros"));
      else if (IniciarTransacao()) {
        QString motivo;
        // A deletion that returns false without a reason shows no message.
        if (!ApagarRegistro(*ZQDetalhe, &motivo) && !motivo.isEmpty())
          Erro(QStringLiteral("Não foi possível apagar o registro.\r") + motivo);
      }
    } catch (...) {
      // A failed deletion also leaves the master in edit state, before the error goes on.
      MestreEmEdicao();
      throw;
    }
    MestreEmEdicao();
  } catch (const std::exception& e) {
    Relancar("TfmdMestreDetalhe.BtnDeleteClick", e);
  }
}

void TfmdMestreDetalhe::BtnOkClick(QObject* Sender) {
  try {
    // When the detail may not be edited, Salvar only closes the form; nothing is posted here.
    if (!GuardaDetalhe(Sender)) {
      close();
      return;
    }
    // Moving the focus makes the control being edited write its text before the fields are
    // collected.
    TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(BtnOk));
    if (!MestreNoRegistro()) return;
    Campos->Gravar();
    QSqlDatabase conexao = ZQMestre ? ZQMestre->Connection() : QSqlDatabase();
    // Asked even when this form has no work of its own: the plain COMMIT below would also commit
    // what another screen has open on the same connection.
    if (!FormBase::TTransacaoTela::Livre(conexao, this)) return;
    // Kept from before the save, because a posted master is no longer in edit state and the choice
    // of COMMIT below still needs to know.
    const bool postar = Editando(ZQMestre);
    if (postar && !sttSalvar(*ZQMestre)) return;  // the form stays open, nothing is committed
    // The master and its detail rows together.
    if (TransacaoAberta())
      fTransacao->Confirmar();
    else if (postar)
      FormBase::TTransacaoTela::Executar(conexao, QStringLiteral("COMMIT"));
    // Set only after the commit succeeded. If anything above throws, it isn't set here, and
    // closing the form still rolls back.
    fSalvo = true;
    close();
  } catch (const std::exception& e) {
    Relancar("TfmdMestreDetalhe.BtnOkClick", e);
  }
}

void TfmdMestreDetalhe::BtnCancelClick(QObject*) {
  try {
    // A master still being inserted is dropped without a question. Once a detail row has been
    // added the master is posted and out of insert state, so the question appears.
    if (ZQMestre && ZQMestre->State() != TDataSetState::dsInsert) {
      if (Mensagem(QStringLiteral("Deseja sair sem salvar as alterações?"), windowTitle(),
                   MB::YESNO | MB::ICONQUESTION, true) != IDYES)
        return;
    }
    // An error while cancelling is ignored so that the user can still leave the form.
    try {
      if (ZQMestre) ZQMestre->Cancel();
    } catch (const std::exception&) {
    }
    close();
  } catch (const std::exception& e) {
    Relancar("TfmdMestreDetalhe.BtnCancelClick", e);
  }
}

void TfmdMestreDetalhe::FormClose() {
  // Returns to the calling window and gives the form up. It runs on the normal and the failing
  // path, and nothing after it touches the form's members.
  auto liberar = [this] {
    if (MDIGlobal) {
      // Back to the window the user came from, not the next one in line.
      if (auto* janela = qobject_cast<QMdiSubWindow*>(fChamador.data()); janela && MDIGlobal->FormPai())
        MDIGlobal->FormPai()->setActiveSubWindow(janela);
      MDIGlobal->ApagaForm(this);
    } else {
      deleteLater();
    }
  };
  try {
    try {
      if (ZQDetalhe) {
        SQLRemoveWhereAndOrder(*ZQDetalhe);
        // Pending rows are cancelled before the detail query closes and before the rollback, so
        // that neither step meets a half-edited row.
        if (Editando(ZQDetalhe)) ZQDetalhe->Cancel();
      }
      if (Editando(ZQMestre)) ZQMestre->Cancel();
      if (ZQDetalhe) ZQDetalhe->Close();
      // Not saved: the form's own work goes, and the master shows what the
      // database holds again.
      if (!fSalvo && TransacaoAberta()) {
        fTransacao->Desfazer();
        // The rollback changes only the database; the query still holds the rows it posted, so
        // they are read again.
        if (ZQMestre && ZQMestre->Active()) ZQMestre->Refresh();
      }
      fTransacao.reset();
    } catch (...) {
      // The work is let go and the form released even when the cleanup fails; the error is passed
      // on afterwards.
      fTransacao.reset();
      liberar();
      throw;
    }
    liberar();
  } catch (const std::exception& e) {
    Relancar("TfmdMestreDetalhe.FormClose", e);
  }
}

// Maps keys to the buttons and returns true for a key it used. A memo keeps all its keys, so Enter
// there starts a new line, and combinations with Ctrl or Alt are left alone; Shift is not tested.
bool TfmdMestreDetalhe::FormKeyDown(QKeyEvent* Key) {
  try {
    QWidget* focado = FormBase::ControleFocado(this);
    if (FormBase::EhMemo(focado)) return false;
    if (Key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    switch (Key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        Clicar(QStringLiteral("BtnOk"));
        return true;
      case Qt::Key_Escape:
        Clicar(QStringLiteral("BtnCancel"));
        return true;
      case Qt::Key_Insert:
        Clicar(QStringLiteral("BtnAdd"));
        return true;
      case Qt::Key_Delete:
        // Only with the focus in the grid itself; in an editor Delete must go on erasing text.
        if (focado && typeid(*focado) == typeid(TDBGridEx)) {
          Clicar(QStringLiteral("BtnDelete"));
          return true;
        }
        return false;
      case Qt::Key_F2:
        Clicar(QStringLiteral("BtnEdit"));
        return true;
      case Qt::Key_F3:
        Clicar(QStringLiteral("BtnLocalizar"));
        return true;
      default:
        return false;
    }
  } catch (const std::exception& e) {
    Relancar("TfmdMestreDetalhe.FormKeyDown", e);
  }
}

// Runs the handler of the named button directly, not through a click, so Qt's own check for a
// disabled button doesn't apply. The button is passed along for the handlers that test it. An
// unknown name does nothing.
void TfmdMestreDetalhe::Clicar(const QString& nomeBotao) {
  // The base's buttons by the names the keys know them by, whatever object
  // name a form gave them (a form may carry the names of the shop's rights).
  const std::pair<const char*, QPushButton*> botoes[] = {{"BtnAdd", BtnAdd},   {"BtnEdit", BtnEdit},
                                                         {"BtnDelete", BtnDelete}, {"BtnOk", BtnOk},
                                                         {"BtnCancel", BtnCancel}, {"BtnPrint", BtnPrint},
                                                         {"BtnLocalizar", BtnLocalizar}};
  QPushButton* b = nullptr;
  for (const auto& [nome, botao] : botoes)
    if (nomeBotao == QLatin1String(nome)) b = botao;
  if (!b) return;
  if (b == BtnAdd) BtnAddClick(b);
  else if (b == BtnEdit) BtnEditClick(b);
  else if (b == BtnDelete) BtnDeleteClick(b);
  else if (b == BtnOk) BtnOkClick(b);
  else if (b == BtnCancel) BtnCancelClick(b);
  else if (b == BtnPrint) { if (OnPrintClick) OnPrintClick(); }
  else if (b == BtnLocalizar) { if (OnLocalizarClick) OnLocalizarClick(); }
}

void TfmdMestreDetalhe::DBGridExDblClick() {
  try {
    Clicar(QStringLiteral("BtnEdit"));
  } catch (const std::exception& e) {
    Relancar("TfmdMestreDetalhe.DBGridExDblClick", e);
  }
}

void TfmdMestreDetalhe::DBGridExTitleClick(int coluna) {
  // Sorting is ignored while a detail row is being edited or when the grid doesn't have the focus.
  if (!ZQDetalhe || Editando(ZQDetalhe) || !DBGridEx->hasFocus()) return;
  const TField* f = ModeloDetalhe->FieldOfColumn(coluna);
  // A column with no field behind it can't be sorted.
  if (!f) return;
  FormBase::AlternarOrdem(*ZQDetalhe, f->FieldName);
}
