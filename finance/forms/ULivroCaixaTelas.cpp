/*
 * Shows the cash book as a filtered list with its totals, edits one entry of it, and moves money
 * between two tills. In the list, a change of till, payment method or period rebuilds one filter,
 * and that filter feeds the grid and the totals; searching and printing build theirs from the same
 * controls. The record form and the transfer dialog write through cash-book queries handed to them
 * by their callers. Both check their choices and the tills before writing, and an entry is marked
 * "C" for credit or "D" for debit throughout. Handlers wired here to the controls run inside
 * FormBase::Protegido, so they may throw.
 */
#include "finance/forms/ULivroCaixaTelas.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UString.h"
#include "core/uHelpers.h"
#include "finance/accounts/UFinanceiro.h"
#include "finance/forms/UContasTelas.h"
#include "finance/forms/UDocumentosFinanceiros.h"
#include "finance/forms/UFinanceiroForms.h"
#include "sale/till/UControleCaixa.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/UFormBase.h"
#include "voza/base/Exception.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QVBoxLayout>

using FinanceiroForms::CodigoDoCombo;
using FinanceiroForms::Preencher;
using FinanceiroForms::Rotulo;

namespace {

QLineEdit* Saldo(QWidget* pai, const char* nome) {
  QLineEdit* e = FinanceiroForms::SoLeitura(pai, nome);
  e->setAlignment(Qt::AlignRight);
  return e;
}

QComboBox* Combo(QWidget* pai, const char* nome) {
  auto* c = new QComboBox(pai);
  c->setObjectName(QString::fromLatin1(nome));
  return c;
}

// Asks the till control whether the logged-in operator may post to this till. False makes the
// callers stop before they write anything; a transfer asks it for both tills.
bool Liberado(int caixa) { return TControleCaixa::GetInstance()->VerificarCaixa(caixa, FinanceiroForms::IdOperador(), true); }

}  // namespace

// ---------------------------------------------------------------------------
// TlstLivroCaixa

TlstLivroCaixa::TlstLivroCaixa(TQuery* livro, QSqlDatabase conexao) : fConexao(conexao) {
  setWindowTitle(QStringLiteral("Livro Caixa"));
  setProperty("GrupoAcesso", QStringLiteral("Livro Caixa"));
  ZQMestre = livro;
  Ficha = QStringLiteral("TfchLivroCaixa");
  // Both callbacks capture this, so they must not be called once the list is gone.
  OnLocalizarClick = [this] { BtnLocalizarClick(); };
  OnPrintClick = [this] { ImprimirMovimento(); };

  fMontando = true;
  QGridLayout* g = FinanceiroForms::PainelLista(*this);
  auto* titulo = new QLabel(QStringLiteral("LIVRO CAIXA"), this);
  QFont f = titulo->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 4);
  titulo->setFont(f);
  g->addWidget(titulo, 0, 0, 1, 6);
  cbCaixa = Combo(this, "cbCaixa");
  cbCaixa->setMinimumWidth(200);
  Rotulo(g, 1, 0, QStringLiteral("Caixa"), cbCaixa);
  cbFormaPgto = Combo(this, "cbFormaPgto");
  Rotulo(g, 1, 1, QStringLiteral("Forma de pagamento"), cbFormaPgto);
  QWidget* periodo = FinanceiroForms::Periodo(this, dpInicio, &tpInicio, dpFim, &tpFim);
  Rotulo(g, 1, 2, QStringLiteral("Periodo de:"), periodo, 2);
  btnFiltrar = new QPushButton(QStringLiteral("Filtrar"), this);
  btnFiltrar->setObjectName(QStringLiteral("btnFiltrar"));
  g->addWidget(btnFiltrar, 1, 4, Qt::AlignBottom);
  edtSaldoAnterior = Saldo(this, "edtSaldoAnterior");
  edtCredDia = Saldo(this, "edtCredDia");
  edtDebDia = Saldo(this, "edtDebDia");
  edtSaldoAcumulado = Saldo(this, "edtSaldoAcumulado");
  Rotulo(g, 2, 0, QStringLiteral("Saldo Anterior"), edtSaldoAnterior);
  Rotulo(g, 2, 1, QStringLiteral("Crédito"), edtCredDia);
  Rotulo(g, 2, 2, QStringLiteral("Débito"), edtDebDia);
  Rotulo(g, 2, 3, QStringLiteral("Saldo Geral"), edtSaldoAcumulado);
  edtBaixa = new QLineEdit(this);
  edtBaixa->setObjectName(QStringLiteral("edtBaixa"));
  edtBaixa->setProperty("NomeCampo", QStringLiteral("Baixa de Contas a receber"));
  // Takes whole numbers from 0 to 999999999; the transfer's value box uses the same helper with
  // two decimals.
  EditEx::TornarNumerica(edtBaixa, 0, 0, 999999999);
  edtBaixa->installEventFilter(this);
  Rotulo(g, 2, 4, QStringLiteral("Baixa de Contas a receber"), edtBaixa);
  btnTransferencia = new QPushButton(QStringLiteral("Transferência"), this);
  btnTransferencia->setObjectName(QStringLiteral("btnTransferencia"));
  btnTransferencia->setToolTip(QStringLiteral("Transferência entre contas"));
  g->addWidget(btnTransferencia, 2, 5, Qt::AlignBottom);
  fMontando = false;

  // One handler serves the filter controls and the Filtrar button. The flag is read when the
  // signal arrives, so FormShow can fill the controls without starting a query for every value it
  // sets.
  auto mudou = [this] {
    if (!fMontando) FormBase::Protegido([this] { cbCaixaChange(); });
  };
  connect(cbCaixa, &QComboBox::currentIndexChanged, this, mudou);
  connect(cbFormaPgto, &QComboBox::currentIndexChanged, this, mudou);
  connect(dpInicio, &QDateEdit::dateChanged, this, mudou);
  connect(dpFim, &QDateEdit::dateChanged, this, mudou);
  connect(tpInicio, &QTimeEdit::timeChanged, this, mudou);
  connect(tpFim, &QTimeEdit::timeChanged, this, mudou);
  connect(btnFiltrar, &QPushButton::clicked, this, mudou);
  connect(btnTransferencia, &QPushButton::clicked, this,
          [this] { FormBase::Protegido([this] { btnTransferenciaClick(); }); });
  // Credits green, debits red.
  FinanceiroForms::ColorirLinhas(cxGrid1DBTableView1, livro, [](TQuery& q, int linha) {
    FinanceiroForms::TEstiloLinha e;
    // A row whose tipo is neither "C" nor "D", a null one included, gets an empty style and
    // therefore no colour from here.
    const QString t = FinanceiroForms::Valor(q, linha, QStringLiteral("tipo")).toString();
    if (t == QLatin1String("C")) e.Cor = QColor(Qt::darkGreen);
    if (t == QLatin1String("D")) e.Cor = QColor(Qt::red);
    return e;
  });
}

void TlstLivroCaixa::FormCreate() {
  bCalcular = false;
  TlstBase::FormCreate();
  // Printing needs a document provider. With none registered the button starts disabled, and
  // ImprimirMovimento checks again before using it.
  if (BtnPrint) BtnPrint->setEnabled(DocumentosFinanceiros() != nullptr);
}

// The first showing fills the filter and runs it once; a later one goes straight to the base, so
// the till, method and period picked by the operator survive hiding and showing the list.
void TlstLivroCaixa::FormShow() {
  if (fMostrado) return TlstBase::FormShow();
  fMostrado = true;
  // Filling the combos and setting dates and times emits change signals. The flag silences them
  // until the controls agree with one another, and the two explicit calls below then load the rows
  // and the totals.
  fMontando = true;
  Preencher(cbCaixa, ListaCaixas(IdOperadorLogado, 0, fConexao), QString(), 0);
  // The added first item has no code in brackets, unlike the coded payment methods after it, and
  // it is the one chosen at the start.
  Preencher(cbFormaPgto, QStringList{QStringLiteral(" - Todas")} + ListaTiposPagamento(fConexao), QString(), 0);
  const QDate hoje = QDate::currentDate();
  dpInicio->setDate(QDate(hoje.year(), hoje.month(), 1));
  // daysInMonth gives the last day whatever the month's length: 29 for February 2024, 30 for any
  // April. With 23:59:59 as the end time, entries made during that last day fall inside the
  // period.
  dpFim->setDate(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
  tpInicio->setTime(QTime(0, 0));
  tpFim->setTime(QTime(23, 59, 59));
  fMontando = false;
  FiltrarCaixa();
  CalcularSaldos();
  edtBaixa->clear();
  TlstBase::FormShow();
}

// Totals are brought up to date when the list becomes active again after an add or an edit. The
// flag is cleared before the calculation, so an exception there does not make later activations
// repeat it.
void TlstLivroCaixa::FormActivate() {
  TlstBase::FormActivate();
  if (bCalcular) {
    bCalcular = false;
    CalcularSaldos();
  }
}

// Reads the controls as they stand now, not as they were when the grid was last filtered. SemCaixa
// tells "no till chosen" apart from a till whose code came out empty, and callers test it before
// they rely on Caixas.
ConsultasFinanceiro::TFiltroLivro TlstLivroCaixa::FiltroAtual() const {
  ConsultasFinanceiro::TFiltroLivro f;
  f.SemCaixa = cbCaixa->count() == 0 || cbCaixa->currentIndex() < 0;
  f.Caixas = CodigoDoCombo(cbCaixa);
  f.CodTipoPg = CodigoDoCombo(cbFormaPgto);
  f.Inicio = QDateTime(dpInicio->date(), tpInicio->time());
  f.Fim = QDateTime(dpFim->date(), tpFim->time());
  return f;
}

// Rows first, then totals. Both steps read the same controls, so grid and totals describe the same
// till, method and period.
void TlstLivroCaixa::cbCaixaChange() {
  FiltrarCaixa();
  CalcularSaldos();
}

void TlstLivroCaixa::FiltrarCaixa() {
  const ConsultasFinanceiro::TFiltroLivro f = FiltroAtual();
  // The last real choice is remembered for the search. With no till chosen the old value stays,
  // while the filter applied below still carries SemCaixa.
  if (!f.SemCaixa) CaixasFiltrados = f.Caixas;
  if (ZQMestre) ConsultasFinanceiro::AplicarFiltro(*ZQMestre, ConsultasFinanceiro::FiltroLivroCaixa(f));
}

void TlstLivroCaixa::CalcularSaldos() {
  const ConsultasFinanceiro::TSaldosLivro s = ConsultasFinanceiro::SaldosLivroCaixa(FiltroAtual(), fConexao);
  // With no till chosen the boxes show a plain "0,00" whatever the query returned; otherwise the
  // amount has the currency form, such as "R$ 1.234,50".
  auto texto = [&](Currency v) { return FiltroAtual().SemCaixa ? QStringLiteral("0,00") : FinanceiroForms::Moeda(v); };
  edtSaldoAnterior->setText(texto(s.Anterior));
  edtCredDia->setText(texto(s.Credito));
  edtDebDia->setText(texto(s.Debito));
  edtSaldoAcumulado->setText(texto(s.Geral));
}

void TlstLivroCaixa::BtnLocalizarClick() {
  ConsultasFinanceiro::TFiltroLivro f = FiltroAtual();
  if (f.SemCaixa) {
    Mensagem(QStringLiteral("Selecione um caixa"), windowTitle(), MB::OK | MB::ICONINFORMATION);
    return;
  }
  // The search uses the tills that the grid was last filtered by, so the row picked in it can be
  // found in the list. Method and period come from the controls.
  f.Caixas = CaixasFiltrados;
  const ConsultasFinanceiro::TFiltroSQL filtro = ConsultasFinanceiro::FiltroLivroCaixa(f);
  // The SQL text and its parameter values come from the same filter object and must stay together.
  // Buscar then finds the chosen row in the list by idLivroCaixa, which has to be the first column
  // of the search.
  FinanceiroForms::Buscar(*this, fConexao, ConsultasFinanceiro::SQLBuscaLivroCaixa(filtro), filtro.Parametros,
                          QStringLiteral("idLivroCaixa"));
}

void TlstLivroCaixa::ImprimirMovimento() {
  // The right is asked for under the button's object name, so renaming the object changes which
  // right is checked. The same holds for edtBaixa and btnTransferencia.
  if (!FormBase::ExigirDireito(this, BtnPrint->objectName())) return;
  const ConsultasFinanceiro::TFiltroLivro f = FiltroAtual();
  if (f.SemCaixa) {
    Mensagem(QStringLiteral("Selecione um caixa"), windowTitle(), MB::OK | MB::ICONINFORMATION);
    return;
  }
  IDocumentosFinanceiros* d = DocumentosFinanceiros();
  if (!d) return;
  ConsultasFinanceiro::TFiltroLivro impressao = f;
  const ConsultasFinanceiro::TFiltroSQL filtro = ConsultasFinanceiro::FiltroLivroCaixa(impressao);
  TMovimentacaoCaixa m;
  m.SQLBase = ConsultasFinanceiro::SQLImpressaoLivroCaixa(filtro);
  m.Parametros = filtro.Parametros;
  // The totals are copied from the boxes as text, not calculated again, so the paper shows the
  // figures of the last CalcularSaldos in the same format as the screen.
  m.Credito = edtCredDia->text();
  m.Debito = edtDebDia->text();
  m.SaldoAnterior = edtSaldoAnterior->text();
  m.Total = edtSaldoAcumulado->text();
  m.Caixa = cbCaixa->currentText() + QStringLiteral(" Forma: ") + cbFormaPgto->currentText();
  m.Filtro = QStringLiteral("Movimento do Caixa no Dia: ") + f.Inicio.toString(QStringLiteral("dd/MM/yyyy HH:mm")) +
             QStringLiteral(" AND ") + f.Fim.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
  d->MovimentacaoCaixa(this, m);
}

bool TlstLivroCaixa::eventFilter(QObject* obj, QEvent* ev) {
  if (obj == edtBaixa && (ev->type() == QEvent::KeyPress || ev->type() == QEvent::ShortcutOverride)) {
    const int k = static_cast<QKeyEvent*>(ev)->key();
    // Handles both the main Return key and the keypad Enter. Returning true ends the key press
    // here, so the edit itself never receives it; other keys go on to the base filter.
    if (ev->type() == QEvent::KeyPress && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
      FormBase::Protegido([this] { edtBaixaEnter(); });
      return true;
    }
  }
  return TlstBase::eventFilter(obj, ev);
}

void TlstLivroCaixa::edtBaixaEnter() {
  if (!FormBase::ExigirDireito(this, edtBaixa->objectName())) return;
  TfrmBaixa f(fConexao, this);
  // An accepted settlement clears the number and refreshes rows and totals through the filter
  // button. When the dialog is cancelled the number stays in the box for another try.
  if (f.ShowModal(edtBaixa->text()) == QDialog::Accepted) {
    edtBaixa->clear();
    btnFiltrar->click();
  }
}

// Adding, editing and deleting all require a logged-in operator id. An id of blanks counts as
// none, and the operator is told why the action stops.
bool TlstLivroCaixa::Operador() {
  if (!IdOperadorLogado.trimmed().isEmpty()) return true;
  Mensagem(QStringLiteral("Não Existe nenhum Operador Cadastrado!"), windowTitle(), MB::OK | MB::ICONERROR);
  return false;
}

void TlstLivroCaixa::BtnAddClick(QObject* Sender) {
  if (!Operador()) return;
  // Set before the base handler runs, so that an activation of the list during or after that call
  // already finds the request for new totals.
  bCalcular = true;
  TlstBase::BtnAddClick(Sender);
}

void TlstLivroCaixa::BtnEditClick(QObject* Sender) {
  if (!Operador()) return;
  bCalcular = true;
  TlstBase::BtnEditClick(Sender);
}

void TlstLivroCaixa::BtnDeleteClick(QObject* Sender) {
  if (!ZQMestre || !ZQMestre->Active() || ZQMestre->IsEmpty()) return;
  if (!Operador()) return;
  // The till checked is the one stored in the row, not the one in the combo, because the combined
  // item can bring rows of several tills into the grid. The operator argument is -1 here, where
  // Liberado passes the logged-in operator.
  if (!TControleCaixa::GetInstance()->VerificarCaixa(ZQMestre->FieldByName(QStringLiteral("idCaixa")).AsInteger(), -1,
                                                     true))
    return;
  TlstBase::BtnDeleteClick(Sender);
  CalcularSaldos();
}

void TlstLivroCaixa::btnTransferenciaClick() {
  if (!FormBase::ExigirDireito(this, btnTransferencia->objectName())) return;
  {
    // The dialog appends to the list's own query. The inner block destroys it before the filter is
    // applied again, and that happens whether the transfer was made or cancelled.
    TfrmTransferencia t(ZQMestre, fConexao, this);
    t.exec();
  }
  cbCaixaChange();
}

// ---------------------------------------------------------------------------
// TfchLivroCaixa

TfchLivroCaixa::TfchLivroCaixa(TDataSource* fonte, QSqlDatabase conexao) : fConexao(conexao) {
  setWindowTitle(QStringLiteral("Detalhamento"));
  // The same access group as the list, although the window title differs.
  setProperty("GrupoAcesso", QStringLiteral("Livro Caixa"));
  SetDataSource(fonte, QStringLiteral("idLivroCaixa"));
  ColunasGeral = 3;
  for (const auto& [campo, rotulo] : std::initializer_list<std::pair<const char*, const char*>>{
           {"nomeCaixa", "Caixa"}, {"docGerador", "Doc. Gerador"}, {"dtCadastro", "Dt. Cadastro"}}) {
    TDBEditEx* e = AddCampo(QString::fromLatin1(campo), QString::fromUtf8(rotulo), 18);
    // These three are for display: read-only, and without focus so that Tab skips them.
    e->SetReadOnlyEx(true);
    e->setFocusPolicy(Qt::NoFocus);
  }
  dbeDtLancamento = AddCampo(QStringLiteral("dtLancamento"), QStringLiteral("Dt. Lançamento"), 18);
  // The date box is a right of its own, under the name the shop's rights use.
  dbeDtLancamento->setObjectName(QStringLiteral("DBEditEx1"));
  dbeValor = AddCampo(QStringLiteral("valor"), QStringLiteral("Valor"), 12);
  AddCampo(QStringLiteral("leitura"), QStringLiteral("Leitura"), 12);
  AddCampo(QStringLiteral("historico"), QStringLiteral("Histórico"), 50);
  QGridLayout* g = FinanceiroForms::PainelFicha(*this);
  // Made without a parent; adding it to the grid below hands it to the widget which that grid lays
  // out, and that widget then owns it.
  auto* grupo = new QGroupBox(QStringLiteral("Tipo"));
  auto* h = new QHBoxLayout(grupo);
  rbCredito = new QRadioButton(QStringLiteral("Crédito"), grupo);
  rbCredito->setObjectName(QStringLiteral("rbCredito"));
  rbDebito = new QRadioButton(QStringLiteral("Débito"), grupo);
  rbDebito->setObjectName(QStringLiteral("rbDebito"));
  h->addWidget(rbCredito);
  h->addWidget(rbDebito);
  g->addWidget(grupo, 0, 0);
  cbContaCaixa = Combo(nullptr, "cbContaCaixa");
  Rotulo(g, 0, 1, QStringLiteral("Conta Caixa"), cbContaCaixa);
  cbCaixa = Combo(nullptr, "cbCaixa");
  Rotulo(g, 0, 2, QStringLiteral("Caixa"), cbCaixa);
  cbTipoPg = Combo(nullptr, "cbTipoPg");
  Rotulo(g, 0, 3, QStringLiteral("Tipo Pagamento"), cbTipoPg);
  for (QRadioButton* r : {rbCredito, rbDebito})
    connect(r, &QRadioButton::clicked, this, [this] { FormBase::Protegido([this] { DBRadioGroup1Change(); }); });
  // activated fires when the user picks an item, not when code refills the combo, so loading a
  // record or changing the type does not overwrite the reading. The radio buttons use clicked for
  // the same reason.
  connect(cbContaCaixa, &QComboBox::activated, this, [this] { FormBase::Protegido([this] { cbContaCaixaChange(); }); });
}

// Puts the current moment into the two dates where they are null and leaves existing values alone.
// It writes to the fields, so callers first make sure the query is in insert or edit state.
void TfchLivroCaixa::DatasVazias() {
  TQuery& q = *ZQMestre;
  for (const char* c : {"dtLancamento", "dtCadastro"})
    if (q.FieldByName(QString::fromLatin1(c)).IsNull())
      q.FieldByName(QString::fromLatin1(c)).SetAsDateTime(QDateTime::currentDateTime());
}

void TfchLivroCaixa::FormCreate() {
  TfchBase::FormCreate();
  TQuery& q = *ZQMestre;
  // Each combo takes the code stored in the record and falls back to its first item when no item
  // has that code, as on a new entry.
  Preencher(cbTipoPg, ListaTiposPagamento(fConexao), q.FieldByName(QStringLiteral("codTipoPg")).AsString(), 0);
  Preencher(cbCaixa, FinanceiroForms::SoCaixasReais(ListaCaixas(IdOperadorLogado, 0, fConexao)),
            q.FieldByName(QStringLiteral("idCaixa")).AsString(), 0);
  Preencher(cbContaCaixa, ListaContasCaixa(QString(), 0, fConexao), q.FieldByName(QStringLiteral("codContasCaixa")).AsString(),
            0);
  const QString tipo = q.FieldByName(QStringLiteral("tipo")).AsString();
  // A new entry with no tipo leaves both buttons unchecked, which BtnOkClick later refuses.
  rbCredito->setChecked(tipo == QLatin1String("C"));
  rbDebito->setChecked(tipo == QLatin1String("D"));
  if (q.State() == TDataSetState::dsInsert || q.State() == TDataSetState::dsEdit) DatasVazias();
  // Shown last, so that the editors pick up any date just filled in.
  Campos->Mostrar();
}

// Changing between credit and debit reloads the account list for that type. The account is chosen
// again from the record's stored code, or the first of the list when that code does not belong to
// the new type; a pick not yet saved is not kept.
void TfchLivroCaixa::DBRadioGroup1Change() {
  const QString tipo = rbCredito->isChecked() ? QStringLiteral("C") : QStringLiteral("D");
  TQuery& q = *ZQMestre;
  if (q.State() == TDataSetState::dsInsert || q.State() == TDataSetState::dsEdit)
    q.FieldByName(QStringLiteral("tipo")).SetAsString(tipo);
  Preencher(cbContaCaixa, ListaContasCaixa(tipo, 0, fConexao), q.FieldByName(QStringLiteral("codContasCaixa")).AsString(),
            0);
}

// Offers the account's last reading as a starting value, only while the record is being edited and
// its reading is zero. With a last reading of 1520, a reading of 0 becomes 1520, while one of 1600
// stays.
void TfchLivroCaixa::cbContaCaixaChange() {
  try {
    TQuery& q = *ZQMestre;
    const double ultima = ConsultasFinanceiro::UltimaLeitura(CodigoDoCombo(cbContaCaixa), fConexao);
    if ((q.State() == TDataSetState::dsInsert || q.State() == TDataSetState::dsEdit) &&
        q.FieldByName(QStringLiteral("leitura")).AsFloat() == 0.0) {
      q.FieldByName(QStringLiteral("leitura")).SetAsFloat(ultima);
      Campos->Mostrar();
    }
  } catch (const std::exception& e) {
    // Keeps the cause while putting a message the operator understands in front of it.
    throw Exception(Exception::Rethrown(QStringLiteral("Erro ao Recuperar Valor."), e));
  }
}

void TfchLivroCaixa::BtnOkClick(QObject* Sender) {
  // Moving the focus makes the editor being typed in lose it and finish its input before the
  // fields are written. The date test further down reads dtLancamento from the query, so Gravar
  // has to come first.
  BtnOk->setFocus();
  Campos->Gravar();
  TQuery& q = *ZQMestre;
  // The entry's type is required: a cash-book row is a credit or a debit.
  if (!rbCredito->isChecked() && !rbDebito->isChecked())
    return void(FinanceiroForms::Recusar(this, QStringLiteral("Selecione o tipo do lançamento: \"Crédito\" ou \"Débito\"."),
                       rbCredito));
  if (cbContaCaixa->currentIndex() < 0)
    return void(FinanceiroForms::Recusar(this, QStringLiteral("Selecione uma conta do caixa."), cbContaCaixa));
  if (cbCaixa->currentIndex() < 0)
    return void(FinanceiroForms::Recusar(this, QStringLiteral("Selecione um caixa."), cbCaixa, MB::ICONINFORMATION));
  const int caixa = CodigoDoCombo(cbCaixa).toInt();
  if (!Liberado(caixa)) return;
  const QDate dia = q.FieldByName(QStringLiteral("dtLancamento")).AsDateTime().date();
  const QDate hoje = QDate::currentDate();
  // An entry dated on another day, past or future, needs a confirmation. An invalid date skips the
  // question.
  if (dia.isValid() && dia != hoje &&
      Mensagem(QStringLiteral("A data de lançamento da conta (") + dia.toString(QStringLiteral("dd/MM/yyyy")) +
                   QStringLiteral(") é diferente da data atual (") + hoje.toString(QStringLiteral("dd/MM/yyyy")) +
                   QStringLiteral(")\rDeseja continuar?"),
               windowTitle(), MB::YESNO | MB::ICONQUESTION) != IDYES)
    return;
  q.FieldByName(QStringLiteral("tipo")).SetAsString(rbCredito->isChecked() ? QStringLiteral("C") : QStringLiteral("D"));
  // Two fields with similar names: caixa receives the operator's id and idCaixa the till chosen in
  // the combo.
  q.FieldByName(QStringLiteral("caixa")).SetAsInteger(FinanceiroForms::IdOperador());
  q.FieldByName(QStringLiteral("idCaixa")).SetAsInteger(caixa);
  const QString tipoPg = CodigoDoCombo(cbTipoPg);
  // No payment method is stored as null, not as an empty code.
  if (tipoPg.isEmpty())
    q.FieldByName(QStringLiteral("codTipoPg")).Clear();
  else
    q.FieldByName(QStringLiteral("codTipoPg")).SetAsString(tipoPg);
  q.FieldByName(QStringLiteral("codContasCaixa")).SetAsString(CodigoDoCombo(cbContaCaixa));
  // The combos and radio buttons are not bound to the query, so their values must be in the fields
  // before the base handler takes over.
  TfchBase::BtnOkClick(Sender);
  // If the query is in insert state after the base handler, the form is made ready for another
  // entry: dates filled in and no type chosen, so the operator must decide again between credit
  // and debit.
  if (q.State() == TDataSetState::dsInsert) {
    DatasVazias();
    // Qt refuses to uncheck the checked button of an auto-exclusive group. Taking rbCredito out
    // leaves rbDebito alone in the group, and a lone button can be unchecked too, so this one
    // switch frees both.
    rbCredito->setAutoExclusive(false);
    rbCredito->setChecked(false);
    rbDebito->setChecked(false);
    rbCredito->setAutoExclusive(true);
    Campos->Mostrar();
  }
}

// ---------------------------------------------------------------------------
// TfrmTransferencia

TfrmTransferencia::TfrmTransferencia(TQuery* livro, QSqlDatabase conexao, QWidget* parent)
    : QDialog(parent), fLivro(livro), fConexao(conexao) {
  setObjectName(QStringLiteral("frmTransferencia"));
  setWindowTitle(QStringLiteral("Transferência"));
  FormBase::AplicarFonte(this);
  auto* v = new QVBoxLayout(this);
  auto* origem = new QGroupBox(QStringLiteral("Origem"), this);
  auto* go = new QGridLayout(origem);
  cbCaixaOrigem = Combo(origem, "cbCaixaOrigem");
  cbContaCaixaOrigem = Combo(origem, "cbContaCaixaOrigem");
  Rotulo(go, 0, 0, QStringLiteral("Caixa"), cbCaixaOrigem);
  Rotulo(go, 0, 1, QStringLiteral("Conta do Caixa"), cbContaCaixaOrigem);
  auto* destino = new QGroupBox(QStringLiteral("Destino"), this);
  auto* gd = new QGridLayout(destino);
  cbCaixaDestino = Combo(destino, "cbCaixaDestino");
  cbContaCaixaDestino = Combo(destino, "cbContaCaixaDestino");
  Rotulo(gd, 0, 0, QStringLiteral("Caixa"), cbCaixaDestino);
  Rotulo(gd, 0, 1, QStringLiteral("Conta do Caixa"), cbContaCaixaDestino);
  v->addWidget(origem);
  v->addWidget(destino);
  auto* g = new QGridLayout;
  edtValor = new QLineEdit(QStringLiteral("0"), this);
  edtValor->setObjectName(QStringLiteral("edtValor"));
  edtValor->setAlignment(Qt::AlignRight);
  EditEx::TornarNumerica(edtValor, 2, 0, 999999999.99);
  Rotulo(g, 0, 0, QStringLiteral("Valor"), edtValor);
  cbTipoPg = Combo(this, "cbTipoPg");
  Rotulo(g, 0, 1, QStringLiteral("Tipo Pagamento"), cbTipoPg);
  v->addLayout(g);
  auto* h = new QHBoxLayout;
  h->addStretch(1);
  BtnOk = new QPushButton(QStringLiteral("Ok e Sair"), this);
  BtnOk->setObjectName(QStringLiteral("BtnOk"));
  BtnCancel = new QPushButton(QStringLiteral("Sair"), this);
  BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
  h->addWidget(BtnOk);
  h->addWidget(BtnCancel);
  v->addLayout(h);
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnOk, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BtnOkClick(); }); });
  // Called from the constructor, so the combos are filled before the caller runs exec.
  FormShow();
}

void TfrmTransferencia::FormShow() {
  // A transfer needs one real till on each side, so the combined item is dropped when the list has
  // more than one item; a list with a single till stays whole.
  const QStringList caixas = FinanceiroForms::SoCaixasReais(ListaCaixas(IdOperadorLogado, 0, fConexao));
  Preencher(cbCaixaOrigem, caixas);
  Preencher(cbCaixaDestino, caixas);
  // Money leaves the origin, so its accounts are those of debits, and the destination gets those
  // of credits. No default is passed in these five calls: every combo starts with no choice and
  // the operator has to pick each one.
  Preencher(cbContaCaixaOrigem, ListaContasCaixa(QStringLiteral("D"), 1, fConexao));
  Preencher(cbContaCaixaDestino, ListaContasCaixa(QStringLiteral("C"), 1, fConexao));
  Preencher(cbTipoPg, ListaTiposPagamento(fConexao));
}

void TfrmTransferencia::BtnOkClick() {
  const QString t = windowTitle();
  if (cbCaixaOrigem->currentIndex() < 0)
    return void(FinanceiroForms::Recusar(this, QStringLiteral("Selecione um caixa de Origem"), cbCaixaOrigem));
  if (cbContaCaixaOrigem->currentIndex() < 0)
    return void(FinanceiroForms::Recusar(this, QStringLiteral("Selecione uma conta do caixa de Origem."), cbContaCaixaOrigem));
  if (cbCaixaDestino->currentIndex() < 0)
    return void(FinanceiroForms::Recusar(this, QStringLiteral("Selecione um caixa de Destino."), cbCaixaDestino));
  if (cbContaCaixaDestino->currentIndex() < 0)
    return void(FinanceiroForms::Recusar(this, QStringLiteral("Selecione uma conta do caixa de Destino."), cbContaCaixaDestino));
  if (cbTipoPg->currentIndex() < 0)
    return void(FinanceiroForms::Recusar(this, QStringLiteral("Selecione um tipo de pagamento."), cbTipoPg));
  const QString origem = CodigoDoCombo(cbCaixaOrigem), destino = CodigoDoCombo(cbCaixaDestino);
  // Codes are compared, not positions or names. Equal tills would book a debit and a credit that
  // cancel each other in the same till.
  if (origem == destino)
    return void(FinanceiroForms::Recusar(this, QStringLiteral("O caixa de Origem e Destino devem ser diferentes."), cbCaixaDestino));
  const Currency valor = TStrHelper::ToCurrencyDef(edtValor->text().trimmed());
  // Refuses the "0" that the box starts with, as well as anything below zero.
  if (valor <= Currency())
    return void(FinanceiroForms::Recusar(this, QStringLiteral("O valor transferido deve ser maior que zero."), cbCaixaOrigem));
  // The destination is asked about only when the origin has passed.
  if (!Liberado(origem.toInt()) || !Liberado(destino.toInt())) return;
  const QString nomeOrigem = DescricaoDoItem(cbCaixaOrigem->currentText(), 0);
  const QString nomeDestino = DescricaoDoItem(cbCaixaDestino->currentText(), 0);
  if (Mensagem(QStringLiteral("Esta opção irá transferir ") + FinanceiroForms::Moeda(valor) + QStringLiteral("\rORIGEM:  ") +
                   nomeOrigem + QStringLiteral("\rDESTINO: ") + nomeDestino + QStringLiteral("\r\rdeseja continuar?"),
               t, MB::YESNO | MB::ICONQUESTION) != IDYES)
    return;
  // Asked before the unit of work is opened, and after the confirmation; if the connection is not
  // free, nothing has been written yet.
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  FormBase::TTransacaoTela unidade(fConexao, this, t);
  TQuery& q = *fLivro;
  try {
    if (!q.Active()) q.Open();
    const QDateTime agora = QDateTime::currentDateTime();
    // Appends and posts one side of the transfer. The value, time, operator and payment method are
    // shared, so the two rows differ just in type, till, account and history text.
    auto lancar = [&](const char* tipo, const QString& caixa, const QString& conta, const QString& historico) {
      q.Append();
      q.FieldByName(QStringLiteral("dtLancamento")).SetAsDateTime(agora);
      q.FieldByName(QStringLiteral("dtCadastro")).SetAsDateTime(agora);
      q.FieldByName(QStringLiteral("tipo")).SetAsString(QString::fromLatin1(tipo));
      q.FieldByName(QStringLiteral("valor")).SetAsCurrency(valor);
      q.FieldByName(QStringLiteral("caixa")).SetAsInteger(FinanceiroForms::IdOperador());
      q.FieldByName(QStringLiteral("idCaixa")).SetAsInteger(caixa.toInt());
      q.FieldByName(QStringLiteral("codContasCaixa")).SetAsString(conta);
      q.FieldByName(QStringLiteral("codTipoPg")).SetAsString(CodigoDoCombo(cbTipoPg));
      q.FieldByName(QStringLiteral("historico")).SetAsString(historico);
      q.Post();
    };
    // Moving R$ 100,00 from till A to till B gives a "D" row of 100 in A reading "Sangria para B"
    // and a "C" row of 100 in B reading "Suprimento vindo de A". Each row names the other till,
    // and the two together leave the overall balance unchanged.
    lancar("D", origem, CodigoDoCombo(cbContaCaixaOrigem), QStringLiteral("Sangria para ") + nomeDestino);
    lancar("C", destino, CodigoDoCombo(cbContaCaixaDestino), QStringLiteral("Suprimento vindo de ") + nomeOrigem);
    // Reached only after both posts, so a failure in the second row undoes the first as well.
    unidade.Confirmar();
  } catch (...) {
    // The order matters: first drop a row still being inserted, then undo the unit, then reload
    // the query so that a row already posted and undone leaves the grid. The exception goes on to
    // Protegido, and the dialog stays open because accept is not reached.
    if (q.State() == TDataSetState::dsInsert) q.Cancel();
    unidade.Desfazer();
    q.Refresh();
    throw;
  }
  accept();
}
