/*
 * Lists the tills of the logged-in operator and opens or closes the selected one. The constructor
 * builds the query, model, grid and buttons, but the data arrive only in FormCreate, which sets
 * the operator and opens the query. Buttons and pop-up actions lead to the same two click methods;
 * these derive the state from the current row, ask for confirmation, check that the connection is
 * free, call the till control and read the list again. The column aliases of the SQL are the field
 * names that the other methods look up.
 */
#include "sale/till/forms/UfrmControleCaixa.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/uHelpers.h"
#include "sale/till/UControleCaixa.h"
#include "shell/forms/UMDI.h"

#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace {

// Every till linked to the user with its last shift (the highest key of the
// till in entrada_operadores) and the names of who opened and closed it.
const QStringList& SQLControleCaixa() {
  // The subquery sits in the join condition, so a till with shifts 12 and 15 yields one row, for
  // 15, and a till without shifts still yields a row with its shift fields null. The operator
  // names are outer joined for the same reason: a missing operator must not drop the till.
  // Renaming an alias breaks the FieldByName, FindField and Locate calls below.
  static const QStringList s{
      QStringLiteral("SELECT"),
      QStringLiteral("  c.idCaixa AS \"ID Caixa\","),
      QStringLiteral("  c.descricao AS \"Descrição\","),
      QStringLiteral("  eo.dtHrEntrada AS \"DtHr. Abertura\","),
      QStringLiteral("  oa.nomeExibicao AS \"Operador Abertura\","),
      QStringLiteral("  eo.dtHrSaida AS \"DtHr. Fechamento\","),
      QStringLiteral("  ofe.nomeExibicao AS \"Operador Fechamento\","),
      QStringLiteral("  eo.idEntradaOperador"),
      QStringLiteral("FROM operador_caixa oc"),
      QStringLiteral("  INNER JOIN caixas c ON (c.idCaixa = oc.idCaixa)"),
      QStringLiteral("  LEFT JOIN entrada_operadores eo ON (eo.idEntradaOperador ="),
      QStringLiteral("    (SELECT MAX(u.idEntradaOperador) FROM entrada_operadores u WHERE u.idCaixa = c.idCaixa))"),
      QStringLiteral("  LEFT JOIN acesso_operadores oa ON (oa.idOperador = eo.idOprAbertura)"),
      QStringLiteral("  LEFT JOIN acesso_operadores ofe ON (ofe.idOperador = eo.idOprFechamento)"),
      QStringLiteral("WHERE oc.idOperador = :idOperador"),
      QStringLiteral("ORDER BY c.idCaixa")};
  return s;
}

}  // namespace

TfrmControleCaixa::TfrmControleCaixa(QSqlDatabase conexao, QWidget* parent) : TFormBase(parent), fConexao(conexao) {
  setObjectName(QStringLiteral("frmControleCaixa"));
  setWindowTitle(QStringLiteral("Controle do Caixa"));
  FormBase::AplicarFonte(this);

  zrqControleCaixa = new TQuery(this);
  zrqControleCaixa->SetName(QStringLiteral("zrqControleCaixa"));
  zrqControleCaixa->SetConnection(conexao);
  zrqControleCaixa->ReadOnly = true;
  zrqControleCaixa->SetSQL(SQLControleCaixa());
  // The model has no Qt parent and is owned by the unique_ptr, while the query and the grid are
  // children of the form; the destructor depends on this split.
  fModelo = std::make_unique<TQueryModel>(zrqControleCaixa);

  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 0);
  raiz->setSpacing(0);
  cxGrid1DBTableView1 = new QTableView(this);
  cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
  cxGrid1DBTableView1->setModel(fModelo.get());
  FormBase::LigarGrade(cxGrid1DBTableView1, fModelo.get());
  // With this policy Qt builds the pop-up menu from the actions added to the grid, so an action
  // needs addAction() to appear there.
  cxGrid1DBTableView1->setContextMenuPolicy(Qt::ActionsContextMenu);
  raiz->addWidget(cxGrid1DBTableView1, 1);

  Abrircaixa1 = new QAction(QStringLiteral("Abrir caixa"), this);
  Abrircaixa1->setObjectName(QStringLiteral("Abrircaixa1"));
  Fecharcaixa1 = new QAction(QStringLiteral("Fechar caixa"), this);
  Fecharcaixa1->setObjectName(QStringLiteral("Fecharcaixa1"));
  cxGrid1DBTableView1->addAction(Abrircaixa1);
  cxGrid1DBTableView1->addAction(Fecharcaixa1);

  auto* barra = new QWidget(this);
  barra->setObjectName(QStringLiteral("lcBotoes"));
  barra->setMinimumHeight(40);
  auto* h = new QHBoxLayout(barra);
  h->setContentsMargins(6, 5, 6, 5);
  h->addStretch(1);
  btnAbrirCaixa = FormBase::NovoBotao(barra, QStringLiteral("btnAbrirCaixa"), QStringLiteral("Abrir Caixa"),
                                      QStringLiteral("Abrir o caixa selecionado"));
  btnFecharCaixa = FormBase::NovoBotao(barra, QStringLiteral("btnFecharCaixa"), QStringLiteral("Fechar Caixa"),
                                       QStringLiteral("Fechar o caixa selecionado"));
  BtnOk = FormBase::NovoBotao(barra, QStringLiteral("BtnOk"), QStringLiteral("Sair"), QStringLiteral("Sair da lista"));
  for (QPushButton* b : {btnAbrirCaixa, btnFecharCaixa, BtnOk}) h->addWidget(b);
  raiz->addWidget(barra);

  // Button and menu action share one lambda, so both pass through the same state checks and the
  // same Protegido wrapper.
  auto abrir = [this] { FormBase::Protegido([this] { btnAbrirCaixaClick(); }); };
  auto fechar = [this] { FormBase::Protegido([this] { btnFecharCaixaClick(); }); };
  connect(btnAbrirCaixa, &QPushButton::clicked, this, abrir);
  connect(Abrircaixa1, &QAction::triggered, this, abrir);
  connect(btnFecharCaixa, &QPushButton::clicked, this, fechar);
  connect(Fecharcaixa1, &QAction::triggered, this, fechar);
  connect(BtnOk, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BtnOkClick(); }); });
  fTeclas = std::make_unique<FormBase::TTeclasForm>(this, [this](QKeyEvent* k) { return FormKeyDown(k); });
}

// Key handler and model go before the base destructor deletes the child widgets and the query, so
// neither outlives what it was built on.
TfrmControleCaixa::~TfrmControleCaixa() {
  fTeclas.reset();
  fModelo.reset();
}

void TfrmControleCaixa::FormCreate() {
  // The parameter must be set before Open(). Login text that is not a number turns into 0 through
  // toInt().
  zrqControleCaixa->ParamByName(QStringLiteral("idOperador")).SetAsInteger(IdOperadorLogado.trimmed().toInt());
  zrqControleCaixa->Open();
  // Hidden from the grid but still in the data set, because EstadoSelecionado() reads it to tell
  // whether the till has a shift.
  if (TField* f = zrqControleCaixa->FindField(QStringLiteral("idEntradaOperador"))) f->Visible = false;
  // The whole moment, "dd/mm/aaaa hh:mm:ss", shows without being cut.
  for (const char* c : {"DtHr. Abertura", "DtHr. Fechamento"})
    if (TField* f = zrqControleCaixa->FindField(QString::fromUtf8(c))) f->DisplayWidth = 22;
  // The field settings above come first, so that the model and the column adjustment work on
  // fields already set up.
  fModelo->SetDataSet(zrqControleCaixa);
  FormBase::AjustarColunas(cxGrid1DBTableView1, fModelo.get());
  TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(cxGrid1DBTableView1));
}

void TfrmControleCaixa::FormActivate() {
  // The cast succeeds only when the form sits directly in an MDI subwindow; otherwise nothing is
  // maximized.
  if (auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget()))
    if (!janela->isMaximized()) janela->showMaximized();
}

void TfrmControleCaixa::FormClose() {
  zrqControleCaixa->Close();
  if (MDIGlobal) MDIGlobal->ApagaForm(this);
  else deleteLater();
}

// Takes Esc without Ctrl or Alt; Shift is not tested, so Shift+Esc closes the form too. Other keys
// return false and are left unhandled here.
bool TfrmControleCaixa::FormKeyDown(QKeyEvent* k) {
  if (k->key() != Qt::Key_Escape || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
  BtnOkClick();
  return true;
}

void TfrmControleCaixa::BtnOkClick() { close(); }

// Returns 0 for no selection, when the query is closed or has no rows. Callers treat 0 as no till,
// so it cannot serve as a real till key.
int TfrmControleCaixa::Caixa() const {
  return zrqControleCaixa->Active() && !zrqControleCaixa->IsEmpty()
             ? zrqControleCaixa->FieldByName(QStringLiteral("ID Caixa")).AsInteger()
             : 0;
}

// Reads the current row without a guard; the click methods call it only after ecNenhum has been
// ruled out.
QString TfrmControleCaixa::Descricao() const {
  return zrqControleCaixa->FieldByName(QStringLiteral("Descrição")).AsString();
}

TfrmControleCaixa::TEstadoCaixa TfrmControleCaixa::EstadoSelecionado() const {
  if (Caixa() == 0) return TEstadoCaixa::ecNenhum;
  // The shift itself tells the state: a shift whose operator's name is
  // missing (a user removed since) is still open or closed.
  if (zrqControleCaixa->FieldByName(QStringLiteral("idEntradaOperador")).IsNull()) return TEstadoCaixa::ecNuncaAberto;
  return zrqControleCaixa->FieldByName(QStringLiteral("DtHr. Fechamento")).IsNull() ? TEstadoCaixa::ecAberto
                                                                                    : TEstadoCaixa::ecFechado;
}

void TfrmControleCaixa::btnAbrirCaixaClick() {
  const TEstadoCaixa estado = EstadoSelecionado();
  if (estado == TEstadoCaixa::ecNenhum) return;
  // Only an open till is turned away; one never opened and one already closed both go on to the
  // confirmation.
  if (estado == TEstadoCaixa::ecAberto) {
    Mensagem(QStringLiteral("O caixa ") + Descricao() + QStringLiteral(" já está aberto"), windowTitle(),
             MB::OK | MB::ICONINFORMATION, true);
    return;
  }
  if (Mensagem(QStringLiteral("Deseja abrir o caixa?"), windowTitle(), MB::YESNO | MB::ICONQUESTION, true) != IDYES)
    return;
  // The till control commits the shared connection: not while another
  // screen holds work of its own on it.
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  const int caixa = Caixa();
  // If this throws, the list is not read again and the exception leaves the method for its caller.
  TControleCaixa::GetInstance(fConexao)->AbrirCaixa(caixa, IdOperadorLogado.trimmed().toInt(), false);
  Atualizar();
}

void TfrmControleCaixa::btnFecharCaixaClick() {
  const TEstadoCaixa estado = EstadoSelecionado();
  if (estado == TEstadoCaixa::ecNenhum) return;
  if (estado == TEstadoCaixa::ecNuncaAberto) {
    Mensagem(QStringLiteral("O caixa ") + Descricao() + QStringLiteral(" não está aberto"), windowTitle(),
             MB::OK | MB::ICONINFORMATION, true);
    return;
  }
  // Past this test the till can only be open, the one state in which closing makes sense.
  if (estado == TEstadoCaixa::ecFechado) {
    Mensagem(QStringLiteral("O caixa ") + Descricao() + QStringLiteral(" já está fechado"), windowTitle(),
             MB::OK | MB::ICONINFORMATION, true);
    return;
  }
  if (Mensagem(QStringLiteral("Deseja executar o fechamento do caixa?"), windowTitle(), MB::YESNO | MB::ICONQUESTION,
               true) != IDYES)
    return;
  // Same condition as for opening: the till control works on the shared connection, so pending
  // work of another screen stops the closing.
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  const int caixa = Caixa();
  TControleCaixa::GetInstance(fConexao)->FecharCaixa(caixa, IdOperadorLogado.trimmed().toInt(), false,
                                                      TSistemaOrigem::soTodos);
  Atualizar();
}

void TfrmControleCaixa::Atualizar() {
  // The key is taken before Refresh(), which may leave the cursor on another row. With till 3
  // selected, Locate() looks for 3 in the fresh list; with no selection the variant stays invalid
  // and the search is skipped.
  const QVariant caixa = Caixa() ? QVariant(Caixa()) : QVariant();
  zrqControleCaixa->Refresh();
  if (caixa.isValid()) zrqControleCaixa->Locate(QStringLiteral("ID Caixa"), caixa);
}
