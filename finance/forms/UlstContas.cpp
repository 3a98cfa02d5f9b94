/*
 * Lists the accounts to receive or to pay and runs the commands on them, such as settling,
 * reversing, cancelling and printing. A changed filter runs Filtrar, which applies it to the
 * grid's query, and then CalcularContas, which fetches the totals; both take their values from
 * FiltroAtual. Commands first go through guards that may show a message and stop, and then act on
 * the current row or on the selected rows. Those that open an account form set bCalcular, and the
 * totals are fetched again when the window is next activated. The flag fMontando mutes the change
 * signals while the code itself fills the controls. The direction is fixed at construction and
 * passed to the account forms through the global TipoContaAtual.
 */
#include "finance/forms/UlstContas.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "core/uHelpers.h"
#include "finance/accounts/UFinanceiro.h"
#include "finance/forms/UContasTelas.h"
#include "finance/forms/UDocumentosFinanceiros.h"
#include "finance/forms/UFinanceiroForms.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UlstAuxiliar.h"
#include "voza/base/Exception.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QVBoxLayout>

#include <QtCore/QItemSelectionModel>

using ConsultasFinanceiro::TSituacaoContas;
using FinanceiroForms::Rotulo;

namespace {

// Makes a read-only total field, bold and right-aligned, in its own colour. Qt hands out the
// palette and the font as constants, so each is copied, changed and set back.
QLineEdit* Total(QWidget* pai, const char* nome, const QColor& cor) {
  QLineEdit* e = FinanceiroForms::SoLeitura(pai, nome);
  e->setAlignment(Qt::AlignRight);
  QPalette p = e->palette();
  p.setColor(QPalette::Text, cor);
  e->setPalette(p);
  QFont f = e->font();
  f.setBold(true);
  e->setFont(f);
  return e;
}

}  // namespace

// Reads the direction from TipoContaAtual, so the caller must set that global before creating the
// window: "D" gives accounts to pay, and any other value, an empty one included, gives accounts to
// receive. The query may be null; the code tests for it before connecting to it or filtering.
TlstContas::TlstContas(TQuery* contas, QSqlDatabase conexao) : fConexao(conexao) {
  setProperty("GrupoAcesso", QStringLiteral("Contas"));
  Tipo = TipoContaAtual == QLatin1String("D") ? QStringLiteral("D") : QStringLiteral("C");
  ZQMestre = contas;
  Ficha = QStringLiteral("TfchContas");
  OnLocalizarClick = [this] { BtnLocalizarClick(); };
  OnPrintClick = [this] { ImprimirRecibo(); };
  // Several rows can be marked at once, which IdsSelecionados needs to print slips for more than
  // one account.
  cxGrid1DBTableView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  const bool receber = Tipo == QLatin1String("C");
  setWindowTitle(receber ? QStringLiteral("Lista de contas a RECEBER") : QStringLiteral("Lista de contas a PAGAR"));

  fMontando = true;
  QGridLayout* g = FinanceiroForms::PainelLista(*this);
  cbSituacao = new QComboBox(this);
  cbSituacao->setObjectName(QStringLiteral("cbSituacao"));
  // The order of these entries is tied to TSituacaoContas, because FiltroAtual casts the index
  // straight to that enum.
  cbSituacao->addItems({QStringLiteral("Todos"), QStringLiteral("Aberto"), QStringLiteral("Pago"), QStringLiteral("Cancelado")});
  cbSituacao->setCurrentIndex(1);
  Rotulo(g, 0, 0, QStringLiteral("Situação"), cbSituacao);
  cbFormaPgto = new QComboBox(this);
  cbFormaPgto->setObjectName(QStringLiteral("cbFormaPgto"));
  Rotulo(g, 0, 1, QStringLiteral("Forma de pagamento"), cbFormaPgto);
  QWidget* periodo = FinanceiroForms::Periodo(this, dpInicio, &tpInicio, dpFim, &tpFim);
  Rotulo(g, 0, 2, QStringLiteral("Mostrar contas no periodo de:"), periodo, 2);
  cbSomentePrazo = new QCheckBox(QStringLiteral("Somente no Prazo"), this);
  cbSomentePrazo->setObjectName(QStringLiteral("cbSomentePrazo"));
  g->addWidget(cbSomentePrazo, 0, 4, Qt::AlignBottom);
  cbGrupos = new QComboBox(this);
  cbGrupos->setObjectName(QStringLiteral("cbGrupos"));
  // Only the index of this combo is used: btnClentesClick passes it with Tipo to the person query.
  // Index 1 therefore means customers on one list and suppliers on the other, and the order must
  // not change.
  cbGrupos->addItems(receber ? QStringList{QStringLiteral("Todos"), QStringLiteral("Clientes"), QStringLiteral("Financeira")}
                             : QStringList{QStringLiteral("Todos"), QStringLiteral("Fornecedores"),
                                           QStringLiteral("Beneficiários")});
  cbGrupos->setCurrentIndex(0);
  Rotulo(g, 1, 0, QStringLiteral("Grupo"), cbGrupos);
  edtCodigo = new QLineEdit(this);
  edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
  edtCodigo->setProperty("NomeCampo", receber ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"));
  EditEx::TornarNumerica(edtCodigo, 0, 0, 999999999);
  // Lets eventFilter catch Enter in the code field and start the person lookup.
  edtCodigo->installEventFilter(this);
  auto* caixaPessoa = Rotulo(g, 1, 1, receber ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"), edtCodigo);
  lblPessoa = caixaPessoa->findChild<QLabel*>();
  edtNome = new QLineEdit(QStringLiteral("Todos"), this);
  edtNome->setObjectName(QStringLiteral("edtNome"));
  edtNome->setReadOnly(true);
  edtNome->setFocusPolicy(Qt::NoFocus);
  g->addWidget(edtNome, 1, 2, 1, 2, Qt::AlignBottom);
  btnClentes = new QPushButton(QStringLiteral(". . ."), this);
  btnClentes->setObjectName(QStringLiteral("btnClentes"));
  Button1 = new QPushButton(QStringLiteral("Limpar"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  auto* bp = new QWidget(this);
  auto* hb = new QHBoxLayout(bp);
  hb->setContentsMargins(0, 0, 0, 0);
  hb->addWidget(btnClentes);
  hb->addWidget(Button1);
  g->addWidget(bp, 1, 4, Qt::AlignBottom);

  // Totals.
  auto* totais = new QWidget(this);
  auto* gt = new QGridLayout(totais);
  gt->setContentsMargins(8, 2, 8, 2);
  edtContasPagas = Total(totais, "edtContasPagas", QColor(Qt::darkGreen));
  edtContasVencer = Total(totais, "edtContasVencer", QColor(Qt::blue));
  edtContasVencidas = Total(totais, "edtContasVencidas", QColor(Qt::red));
  edtGeral = Total(totais, "edtGeral", QColor(Qt::black));
  lblPagas = Rotulo(gt, 0, 0, receber ? QStringLiteral("Contas Recebidas") : QStringLiteral("Contas Pagas"), edtContasPagas)
                 ->findChild<QLabel*>();
  Rotulo(gt, 0, 1, QStringLiteral("Contas a Vencer"), edtContasVencer);
  Rotulo(gt, 0, 2, QStringLiteral("Contas Vencidas"), edtContasVencidas);
  Rotulo(gt, 0, 3, QStringLiteral("Total"), edtGeral);
  lblContatos = new QLabel(this);
  lblContatos->setObjectName(QStringLiteral("lblContatos"));
  gt->addWidget(lblContatos, 1, 0, 1, 4);

  // The commands of the accounts.
  auto* comandos = new QWidget(this);
  auto* hc = new QHBoxLayout(comandos);
  hc->setContentsMargins(8, 2, 8, 2);
  // Creates a command button and ties it to a member function. The click handler copies this and
  // acao, since the locals of the constructor are gone when it runs, and it calls the command
  // inside Protegido.
  auto botao = [&](const char* nome, const QString& texto, const QString& dica, void (TlstContas::*acao)()) {
    QPushButton* b = FormBase::NovoBotao(comandos, QString::fromLatin1(nome), texto, dica);
    hc->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, acao] { FormBase::Protegido([this, acao] { (this->*acao)(); }); });
    return b;
  };
  btnLancar = botao("btnLancar", QStringLiteral("Lançar (F4)"), QString(), &TlstContas::btnLancarClick);
  btnBaixar = botao("btnBaixar", QStringLiteral("Baixar (F5)"), QString(), &TlstContas::btnBaixarClick);
  btnEstornar = botao("btnEstornar", QStringLiteral("Estornar (F6)"), QString(), &TlstContas::btnEstornarClick);
  btnCancelar = botao("btnCancelar", QStringLiteral("Cancelar (F7)"), QStringLiteral("Cancelar a conta atual"),
                      &TlstContas::btnCancelarClick);
  btnPagarCredito = botao("btnPagarCredito", QStringLiteral("Baixar c/ Créd."), QString(), &TlstContas::btnPagarCreditoClick);
  // The object name differs from the member name. It is what btnAltAdicionaisClick passes to
  // ExigirDireito, so changing it changes the right that is asked for.
  btnAltAdicionais = botao("BitBtn1", QStringLiteral("Alt. Adicionais"), QString(),
                           &TlstContas::btnAltAdicionaisClick);
  btnBoleto = botao("btnBoleto", QStringLiteral("Boleto"), QStringLiteral("Imprimir Carnê de Boletos"),
                    &TlstContas::btnBoletoClick);
  btnCarne = botao("btnCarne", QStringLiteral("Bloqueto"), QStringLiteral("Imprimir Carnê de Bloquetos"),
                   &TlstContas::btnCarneClick);
  btnPromissoria = botao("btnPromissoria", QStringLiteral("Nota Pro."), QStringLiteral("Imprimir Vale da conta"),
                         &TlstContas::btnPromissoriaClick);
  hc->addStretch(1);
  // Paying from credit and the additional data belong to accounts to receive, so the list of
  // accounts to pay hides both buttons.
  btnPagarCredito->setVisible(receber);
  btnAltAdicionais->setVisible(receber);
  if (auto* v = qobject_cast<QVBoxLayout*>(layout())) {
    v->insertWidget(1, comandos);
    // The position of the grid is looked up after the command bar has been inserted, because that
    // insertion moves the grid one place down. The totals then land directly below it.
    v->insertWidget(v->indexOf(cxGrid1DBTableView1) + 1, totais);
  }

  fMontando = false;

  // One handler serves all the filter controls connected below. It does nothing while fMontando is
  // set, so changes made by the code do not each run the queries.
  auto mudou = [this] {
    if (!fMontando) FormBase::Protegido([this] { cbSituacaoChange(); });
  };
  connect(cbSituacao, &QComboBox::currentIndexChanged, this, mudou);
  connect(cbFormaPgto, &QComboBox::currentIndexChanged, this, mudou);
  connect(cbGrupos, &QComboBox::currentIndexChanged, this, mudou);
  connect(dpInicio, &QDateEdit::dateChanged, this, mudou);
  connect(dpFim, &QDateEdit::dateChanged, this, mudou);
  connect(tpInicio, &QTimeEdit::timeChanged, this, mudou);
  connect(tpFim, &QTimeEdit::timeChanged, this, mudou);
  // The signal clicked is raised by the user's click and not by setChecked, so setting the box
  // from code would not filter.
  connect(cbSomentePrazo, &QCheckBox::clicked, this, mudou);
  connect(btnClentes, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnClentesClick(); }); });
  connect(Button1, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { Button1Click(); }); });
  // Keeps the contact line in step with the current row as the user moves through the query.
  if (contas) connect(contas, &TQuery::Scrolled, this, [this] { MostrarContatos(); });

  // Paid rows green, cancelled ones struck through, other rows past due red.
  FinanceiroForms::ColorirLinhas(cxGrid1DBTableView1, contas, [](TQuery& q, int linha) {
    // An empty status gets no style. The due date is compared strictly with today, so an open
    // account due today keeps the normal colour and one due yesterday turns red.
    FinanceiroForms::TEstiloLinha e;
    const QString status = FinanceiroForms::Valor(q, linha, QStringLiteral("status")).toString();
    if (status.isEmpty()) return e;
    if (status == QLatin1String("C"))
      e.Riscado = true;
    else if (status == QLatin1String("P"))
      e.Cor = QColor(Qt::darkGreen);
    else if (FinanceiroForms::Valor(q, linha, QStringLiteral("dtVencimento")).toDate() < QDate::currentDate())
      e.Cor = QColor(Qt::red);
    return e;
  });
}

void TlstContas::FormCreate() {
  bCalcular = false;
  TlstBase::FormCreate();
  // Filling the empty combo changes its current index and raises the signal. With the flag set,
  // the accounts are not filtered and totalled before the window is first shown.
  fMontando = true;
  FinanceiroForms::Preencher(cbFormaPgto, QStringList{QStringLiteral(" - Todas")} + ListaTiposPagamento(fConexao),
                             QString(), 0);
  fMontando = false;
  // Documents not installed: their buttons stay disabled.
  const std::pair<QPushButton*, TDocumentoFinanceiro> botoes[] = {
      {btnBoleto, TDocumentoFinanceiro::dfUnicoBoleto},
      {btnCarne, TDocumentoFinanceiro::dfCarneBloqueto},
      {btnPromissoria, TDocumentoFinanceiro::dfNotaPromissoria},
      {BtnPrint, TDocumentoFinanceiro::dfRecibo}};
  // A null document object means it is not installed. The state is set once here, so installation
  // must come before the window is created.
  for (const auto& [b, documento] : botoes)
    if (b) b->setEnabled(DocumentoFinanceiro(documento) != nullptr);
}

void TlstContas::FormShow() {
  // Only the first show filters: a later one (the window shown again while a
  // record form edits the current row) must not reopen the query.
  if (!fMostrado) {
    fMostrado = true;
    cbSituacaoChange();
  }
  TlstBase::FormShow();
  edtCodigo->setFocus();
}

// Fetches the totals again after a command that set bCalcular. The flag is cleared first, so one
// command causes one recalculation and ordinary activations cause none.
void TlstContas::FormActivate() {
  TlstBase::FormActivate();
  if (bCalcular) {
    bCalcular = false;
    CalcularContas();
  }
}

// The base class gets the key first; F4 to F7 are handled only if it did not use them. They return
// true even when the button cannot be used, so the key goes no further.
bool TlstContas::FormKeyDown(QKeyEvent* Key) {
  if (TlstBase::FormKeyDown(Key)) return true;
  QPushButton* b = nullptr;
  switch (Key->key()) {
    case Qt::Key_F4: b = btnLancar; break;
    case Qt::Key_F5: b = btnBaixar; break;
    case Qt::Key_F6: b = btnEstornar; break;
    case Qt::Key_F7: b = btnCancelar; break;
    default: return false;
  }
  // Clicking the button runs the same guarded handler as the mouse. A hidden button stays silent.
  if (FormBase::Utilizavel(b)) b->click();
  else if (b && !b->isHidden()) FormBase::ExigirDireito(this, b->objectName());  // a right denied says so
  return true;
}

bool TlstContas::eventFilter(QObject* obj, QEvent* ev) {
  if (obj == edtCodigo && ev->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(ev)->key();
    // Qt reports the main key as Return and the keypad key as Enter, so both are tested. Returning
    // true keeps the key press from reaching the edit.
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      FormBase::Protegido([this] { edtCodigoEnter(); });
      return true;
    }
  }
  return TlstBase::eventFilter(obj, ev);
}

// Collects the controls into one filter value. Filtrar, CalcularContas and BtnLocalizarClick all
// start from it, so a new criterion added here reaches the grid, the totals and the search alike.
ConsultasFinanceiro::TFiltroContas TlstContas::FiltroAtual() const {
  ConsultasFinanceiro::TFiltroContas f;
  f.Tipo = Tipo;
  f.IdPessoa = ConsultasFinanceiro::CodigoNumerico(edtCodigo->text());
  f.Situacao = TSituacaoContas(std::max(0, cbSituacao->currentIndex()));
  f.Inicio = dpInicio->date();
  f.Fim = dpFim->date();
  f.HoraInicio = tpInicio->time();
  f.HoraFim = tpFim->time();
  f.SomentePrazo = cbSomentePrazo->isChecked();
  f.CodTipoPg = FinanceiroForms::CodigoDoCombo(cbFormaPgto);
  return f;
}

// Applies the filter when there is a query. The contact line is refreshed in either case, so that
// an empty result clears the contacts of the row shown before.
void TlstContas::Filtrar() {
  if (ZQMestre) ConsultasFinanceiro::AplicarFiltro(*ZQMestre, ConsultasFinanceiro::FiltroContas(FiltroAtual()));
  MostrarContatos();
}

// Asks the database for the totals with the current filter instead of adding up grid rows, so it
// must be called again whenever the filter or the accounts change.
void TlstContas::CalcularContas() {
  const ConsultasFinanceiro::TTotaisContas t = ConsultasFinanceiro::TotaisContas(FiltroAtual(), fConexao);
  edtContasPagas->setText(FinanceiroForms::Moeda(t.Pagas));
  edtContasVencer->setText(FinanceiroForms::Moeda(t.AVencer));
  edtContasVencidas->setText(FinanceiroForms::Moeda(t.Vencidas));
  edtGeral->setText(FinanceiroForms::Moeda(t.Geral));
}

// Common answer to any filter change, not only to the situation combo. The time fields are open
// for typing only while paid accounts are chosen.
void TlstContas::cbSituacaoChange() {
  const bool pago = cbSituacao->currentIndex() == int(TSituacaoContas::Pago);
  tpInicio->setEnabled(pago);
  tpFim->setEnabled(pago);
  Filtrar();
  CalcularContas();
}

void TlstContas::MostrarContatos() {
  // Fields can be read only from an active query with a current row; in the other cases the line
  // is emptied.
  if (!ZQMestre || !ZQMestre->Active() || ZQMestre->IsEmpty()) {
    lblContatos->clear();
    return;
  }
  lblContatos->setText(QStringLiteral("Contatos: ") + ZQMestre->FieldByName(QStringLiteral("Contatos")).AsString().toUpper() +
                       QStringLiteral("    Apelido / Nome fantasia: ") +
                       ZQMestre->FieldByName(QStringLiteral("nomeFantasia")).AsString().toUpper());
}

// Handles Enter in the code field. An empty field opens the person list; a code is looked up and,
// if found, its name is shown and the list filtered.
void TlstContas::edtCodigoEnter() {
  if (edtCodigo->text().trimmed().isEmpty()) {
    btnClentesClick();
    return;
  }
  const auto codigo = ConsultasFinanceiro::CodigoNumerico(edtCodigo->text());
  // The name is looked up only when the text held a number. A text without one and a code without
  // a person both leave nome empty and end in the same message.
  const auto nome = codigo ? ConsultasFinanceiro::NomePessoa(*codigo, fConexao) : std::nullopt;
  if (!nome) {
    edtCodigo->clear();
    Mensagem(QStringLiteral("Código não encontrado."), windowTitle(), MB::OK | MB::ICONERROR);
    return;
  }
  // Writes the parsed number back in plain form, so a code typed as 007 shows as 7.
  edtCodigo->setText(QString::number(*codigo));
  edtNome->setText(*nome);
  cbSituacaoChange();
}

void TlstContas::btnClentesClick() {
  TlstAuxiliar lst(this, fConexao, false);
  lst.setWindowTitle(Tipo == QLatin1String("C") ? QStringLiteral("Lista Auxiliar de Clientes")
                                                : QStringLiteral("Lista Auxiliar de Fornecedores"));
  // The query must give the code in its first column and the name in its second, because the
  // result is read by position below.
  lst.zrqAuxiliar->SetSQL(ConsultasFinanceiro::SQLBuscaPessoasContas(Tipo, cbGrupos->currentIndex()));
  lst.Open();
  if (lst.exec() == QDialog::Accepted && !lst.zrqAuxiliar->IsEmpty()) {
    edtCodigo->setText(lst.zrqAuxiliar->Fields(0).AsString());
    edtNome->setText(lst.zrqAuxiliar->Fields(1).AsString());
    Filtrar();
    CalcularContas();
  }
}

void TlstContas::Button1Click() {
  // Muted so that the index change does not filter while the old person code is still in the
  // field; a single refresh follows at the end.
  fMontando = true;
  cbSituacao->setCurrentIndex(int(TSituacaoContas::Aberto));
  fMontando = false;
  edtCodigo->clear();
  edtNome->setText(QStringLiteral("Todos"));
  // The muted handler would have disabled the time fields, so it is done by hand here. Period,
  // payment method, group and the "Somente no Prazo" box keep their values.
  tpInicio->setEnabled(false);
  tpFim->setEnabled(false);
  Filtrar();
  CalcularContas();
}

void TlstContas::BtnLocalizarClick() {
  // The search statement and its parameters must come from the same filter object, since the
  // parameters belong to its conditions. The search is thus limited to what the list is filtered
  // by.
  const ConsultasFinanceiro::TFiltroSQL f = ConsultasFinanceiro::FiltroContas(FiltroAtual());
  FinanceiroForms::Buscar(*this, fConexao, ConsultasFinanceiro::SQLBuscaContas(f), f.Parametros, QStringLiteral("idConta"));
}

// Guard for commands that need a logged operator: true lets the caller go on, false means the
// message was already shown. An id made only of blanks counts as none.
bool TlstContas::Operador() {
  if (!IdOperadorLogado.trimmed().isEmpty()) return true;
  Mensagem(QStringLiteral("Não Existe nenhum Operador Cadastrado!"), windowTitle(), MB::OK | MB::ICONERROR);
  return false;
}

// True means there is no account to act on and the caller's message was shown, so callers return
// at once. After false, ZQMestre is not null, is active and has a row, and the commands read its
// fields relying on that.
bool TlstContas::Vazia(const QString& mensagem) {
  if (ZQMestre && ZQMestre->Active() && !ZQMestre->IsEmpty()) return false;
  Mensagem(mensagem, windowTitle(), MB::OK | MB::ICONERROR);
  return true;
}

// Joins the ids of the selected rows with commas: accounts 12 and 15 selected give "12,15", and no
// selection gives an empty text. It uses ZQMestre without a test, so Vazia must have returned
// false before the call.
QString TlstContas::IdsSelecionados() const {
  QStringList ids;
  if (QItemSelectionModel* s = cxGrid1DBTableView1->selectionModel())
    for (const QModelIndex& i : s->selectedRows())
      ids << FinanceiroForms::Valor(*ZQMestre, i.row(), QStringLiteral("idConta")).toString();
  return ids.join(QLatin1Char(','));
}

void TlstContas::btnLancarClick() {
  if (!FormBase::ExigirDireito(this, btnLancar->objectName())) return;
  if (!Operador()) return;
  // Set before the modal form opens, because this window is activated again when that form closes
  // and FormActivate then finds the flag.
  bCalcular = true;
  TfrmLancaContas f(fConexao, this);
  TipoContaAtual = Tipo;
  f.exec();
}

void TlstContas::BtnAddClick(QObject* Sender) {
  if (!Operador()) return;
  bCalcular = true;
  // The global may have changed since this list was built, so the list writes its own direction
  // back before the base class opens the record form.
  TipoContaAtual = Tipo;
  TlstBase::BtnAddClick(Sender);
}

void TlstContas::BtnEditClick(QObject* Sender) {
  if (!Operador()) return;
  bCalcular = true;
  TipoContaAtual = Tipo;
  TlstBase::BtnEditClick(Sender);
}

// Settles the current account. The guards run in order: right, existing row, status "A", operator.
// The query is refreshed only when the form was accepted.
void TlstContas::btnBaixarClick() {
  if (!FormBase::ExigirDireito(this, btnBaixar->objectName())) return;
  if (Vazia(QStringLiteral("Não existe registro para ser baixado."))) return;
  if (ZQMestre->FieldByName(QStringLiteral("status")).AsString() != QLatin1String("A")) {
    Mensagem(QStringLiteral("A conta não esta em aberto portanto não pode ser baixada."), windowTitle(),
             MB::OK | MB::ICONINFORMATION);
    return;
  }
  if (!Operador()) return;
  bCalcular = true;
  TfrmBaixa f(fConexao, this);
  // Marks an ordinary settlement; btnPagarCreditoClick passes true to the same form to settle from
  // the customer's credit.
  f.SetPagoSaldo(false);
  if (f.ShowModal(ZQMestre->FieldByName(QStringLiteral("idConta")).AsString()) == QDialog::Accepted) ZQMestre->Refresh();
}

void TlstContas::btnEstornarClick() {
  if (!FormBase::ExigirDireito(this, btnEstornar->objectName())) return;
  if (Vazia(QStringLiteral("Não existe registro para ser estornado."))) return;
  // Only a settled account, status "P", can be reversed, the opposite of the test in
  // btnBaixarClick.
  if (ZQMestre->FieldByName(QStringLiteral("status")).AsString() != QLatin1String("P")) {
    Mensagem(QStringLiteral("A conta não esta baixada."), windowTitle(), MB::OK | MB::ICONINFORMATION);
    return;
  }
  if (!Operador()) return;
  bCalcular = true;
  TfrmEstorno f(fConexao, ZQMestre, this);
  TQuery& q = *ZQMestre;
  // Copies the current row into the form as display text, formatted as the query's fields show it.
  f.edtNome->setText(q.FieldByName(QStringLiteral("Nome")).DisplayText());
  f.edtParcela->setText(q.FieldByName(QStringLiteral("parcela")).DisplayText());
  f.edtQtdePar->setText(q.FieldByName(QStringLiteral("qtdeParcelas")).DisplayText());
  f.edtDtVencimento->setText(q.FieldByName(QStringLiteral("dtVencimento")).DisplayText());
  f.edtDtBaixa->setText(q.FieldByName(QStringLiteral("dtBaixa")).DisplayText());
  f.edtValor->setText(q.FieldByName(QStringLiteral("valor")).DisplayText());
  f.edtHistorico->setText(q.FieldByName(QStringLiteral("historico")).DisplayText());
  f.exec();
}

// Settles an open account from the customer's credit: reads the balance, works out what is due
// today, asks how much to use and opens the settlement form with that amount. Leaving the question
// ends the command with nothing changed.
void TlstContas::btnPagarCreditoClick() {
  if (!FormBase::ExigirDireito(this, btnPagarCredito->objectName())) return;
  try {
    if (Vazia(QStringLiteral("Não existe registro para ser baixado."))) return;
    TQuery& q = *ZQMestre;
    if (q.FieldByName(QStringLiteral("status")).AsString() != QLatin1String("A")) {
      Mensagem(QStringLiteral("A conta não esta em aberto portanto não pode ser baixada."), windowTitle(),
               MB::OK | MB::ICONINFORMATION);
      return;
    }
    if (!Operador()) return;
    const Currency saldo = ConsultasFinanceiro::SaldoCredito(q.FieldByName(QStringLiteral("idPessoa")).AsLargeInt(), fConexao);
    if (saldo < Currency::FromRaw(100)) {
      Mensagem(QStringLiteral("Cliente sem saldo suficiente!"), windowTitle(), MB::OK | MB::ICONERROR);
      return;
    }
    TBaixa b = ConsultasFinanceiro::BaixaComRegras(
        fConexao, FinanceiroForms::IdOperador(), q.FieldByName(QStringLiteral("idConta")).AsLargeInt(),
        ConsultasFinanceiro::RegrasBaixa(fConexao), q.FieldByName(QStringLiteral("dtVencimento")).AsDate(),
        q.FieldByName(QStringLiteral("valor")).AsCurrency());
    // Discount, fine and interest are each rounded to two places before they are combined. A value
    // of 100.00 with no discount, a fine of 2.00 and interest of 0.333 gives 100.00 + 2.00 + 0.33
    // = 102.33.
    const Currency devido =
        b.Valor - b.GetDesconto().RoundABNT(2) + b.GetMulta().RoundABNT(2) + b.GetJuros().RoundABNT(2);
    // The customer can use neither more than is due nor more than the balance: 102.33 due with a
    // balance of 80.00 allows at most 80.00.
    const Currency maximo = std::min(devido, saldo);
    const QString pergunta = QStringLiteral("Seu saldo disponível é: ") + saldo.ToString(2) + QLatin1Char('\r') +
                             QStringLiteral("O valor da conta é: ") + devido.ToString(2) + QLatin1Char('\r') +
                             QStringLiteral("Quanto você deseja usar do crédito?");
    QString resposta;
    // Asks again, with the same question, until the amount is above zero and not above maximo; the
    // limit itself is accepted.
    for (;;) {
      QString texto;
      if (!FinanceiroForms::PedirTexto()(this, windowTitle(), pergunta, texto)) return;
      const Currency v = TStrHelper::ToCurrencyDef(texto.trimmed());
      if (v > Currency() && v <= maximo) {
        resposta = texto;
        break;
      }
    }
    bCalcular = true;
    TfrmBaixa f(fConexao, this);
    f.SetPagoSaldo(true);
    // The amount was checked against the limit above, so the form shows it locked; typing another
    // one there would bypass that check.
    f.edtValPago->setReadOnly(true);
    QPalette p = f.edtValPago->palette();
    p.setColor(QPalette::Base, QColor(0xD7, 0xE4, 0xF2));  // 15918295 as the program stores it (BGR)
    f.edtValPago->setPalette(p);
    f.edtValPago->setText(resposta);
    if (f.ShowModal(q.FieldByName(QStringLiteral("idConta")).AsString()) == QDialog::Accepted) q.Refresh();
  } catch (const std::exception& e) {
    // Puts the name of the command before the error text and throws again, so the Protegido
    // wrapper around the button click receives it.
    throw Exception(QStringLiteral("lstContas.PagarcomCredito") + MensagemDe(e));
  }
}

void TlstContas::btnCancelarClick() {
  if (!FormBase::ExigirDireito(this, btnCancelar->objectName())) return;
  if (Vazia(QStringLiteral("Não existe registro para ser cancelado."))) return;
  TQuery& q = *ZQMestre;
  if (q.FieldByName(QStringLiteral("status")).AsString() != QLatin1String("A")) {
    Mensagem(QStringLiteral("Esta conta não está em Aberto"), windowTitle(), MB::OK | MB::ICONERROR);
    return;
  }
  // The id is taken once, so the account named in the question is the same one passed to
  // CancelarConta.
  const QString id = q.FieldByName(QStringLiteral("idConta")).AsString();
  if (Mensagem(QStringLiteral("Deseja cancelar a conta ") + id + QStringLiteral("?"), windowTitle(),
               MB::YESNO | MB::ICONQUESTION) != IDYES)
    return;
  QString motivo;
  // Cancelling the dialog or leaving the text empty gives up the command. A reason of 1 to 14
  // characters brings the question back, and 15 is enough.
  for (;;) {
    QString texto;
    if (!FinanceiroForms::PedirTexto()(this, QStringLiteral("Informe o motivo do Cancelamento"),
                                       QStringLiteral("O motivo do cancelamento deve possuir no minimo 15 caracteres"),
                                       texto))
      return;
    if (texto.isEmpty()) return;
    if (texto.size() >= 15) {
      motivo = texto;
      break;
    }
  }
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  // Opened only after the questions are answered, so no transaction waits for the user. If
  // CancelarConta throws, Confirmar is not reached.
  FormBase::TTransacaoTela unidade(fConexao, this, windowTitle());
  CancelarConta(motivo, id.toLongLong(), fConexao);
  unidade.Confirmar();
  // No other form was opened that would lead to FormActivate, so the list and the totals are
  // refreshed directly.
  cbSituacaoChange();
}

// Adds the accounts' own refusals before the base class deletes: rows whose origin is "DNF" or
// "MOV" and rows already settled are kept. With no row to check, the call goes straight to the
// base class.
void TlstContas::BtnDeleteClick(QObject* Sender) {
  if (!Operador()) return;
  if (!ZQMestre || ZQMestre->IsEmpty()) return TlstBase::BtnDeleteClick(Sender);
  const QString origem = ZQMestre->FieldByName(QStringLiteral("tpOrigem")).AsString();
  if (origem == QLatin1String("DNF") || origem == QLatin1String("MOV")) {
    Mensagem(QStringLiteral("Esta conta esta associada a uma movimentação por isso NÃO pode ser apagada."), windowTitle(),
             MB::OK | MB::ICONINFORMATION);
    return;
  }
  if (ZQMestre->FieldByName(QStringLiteral("status")).AsString() == QLatin1String("P")) {
    Mensagem(QStringLiteral("não é possível apagar uma conta baixada."), windowTitle(), MB::OK | MB::ICONINFORMATION);
    return;
  }
  TlstBase::BtnDeleteClick(Sender);
  CalcularContas();
}

void TlstContas::btnAltAdicionaisClick() {
  if (!FormBase::ExigirDireito(this, btnAltAdicionais->objectName())) return;
  if (Vazia(QStringLiteral("Não existe registro para ser alterado os adicionais."))) return;
  // The window is created by its class name through the MDI main window; without one the command
  // does nothing.
  if (MDIGlobal) MDIGlobal->CriaForm(QStringLiteral("TlstDescriminacao"));
}

void TlstContas::btnBoletoClick() {
  if (!FormBase::ExigirDireito(this, btnBoleto->objectName())) return;
  if (Vazia(QStringLiteral("Não existe registro para ser gerado boleto."))) return;
  if (!Operador()) return;
  const QString ids = IdsSelecionados();
  // This command works only on marked rows and ends silently when there are none, unlike
  // btnCarneClick, which falls back to the current row.
  if (ids.isEmpty()) return;
  if (IDocumentosFinanceiros* d = DocumentoFinanceiro(TDocumentoFinanceiro::dfUnicoBoleto)) d->UnicoBoleto(this, ids);
}

void TlstContas::btnCarneClick() {
  if (!Operador()) return;
  if (Vazia(QStringLiteral("Não existe registro para ser gerado boleto."))) return;
  QString ids = IdsSelecionados();
  // With no row marked, the current account is printed alone. Vazia has already made sure that it
  // exists.
  if (ids.isEmpty()) ids = ZQMestre->FieldByName(QStringLiteral("idConta")).AsString();
  if (IDocumentosFinanceiros* d = DocumentoFinanceiro(TDocumentoFinanceiro::dfCarneBloqueto))
    d->CarneBloqueto(this, TTipoOrigem::toSem, ids);
}

// Fills a promissory note from the current account. The person and the company are built as two
// parties first, and the direction of the list then decides which one signs and which one is the
// creditor.
void TlstContas::btnPromissoriaClick() {
  if (Vazia(QStringLiteral("Não existe registro para ser gerado promissoria."))) return;
  TQuery& q = *ZQMestre;
  const ConsultasFinanceiro::TPessoaNota p =
      ConsultasFinanceiro::PessoaNota(q.FieldByName(QStringLiteral("idPessoa")).AsLargeInt(), fConexao);
  // The name is left empty here because its form depends on the direction. The remaining values
  // are given by position, so they must follow the field order of TParteNota.
  TParteNota pessoa{QString(), p.CpfCnpj, p.Estado, p.Cidade, p.Bairro, p.Logradouro, p.Numero};
  const TParteNota empresa{Empresa.RazaoSocial, Empresa.CNPJ,        Empresa.UF,    Empresa.Cidade,
                           Empresa.Bairro,      Empresa.Logradouro, Empresa.Numero};
  TNotaPromissoria n;
  const QString nome = q.FieldByName(QStringLiteral("Nome")).AsString();
  if (Tipo == QLatin1String("C")) {
    // On accounts to receive the customer signs and the company is the creditor, and the name
    // carries the code in front, as in "7 - Nome". On accounts to pay the roles are swapped and
    // the name stands alone.
    pessoa.Nome = q.FieldByName(QStringLiteral("idPessoa")).AsString() + QStringLiteral(" - ") + nome;
    n.Emitente = pessoa;
    n.Credor = empresa;
  } else {
    pessoa.Nome = nome;
    n.Emitente = empresa;
    n.Credor = pessoa;
  }
  n.Numero = q.FieldByName(QStringLiteral("idConta")).AsString();
  n.Emissao = q.FieldByName(QStringLiteral("dtLancamento")).AsDate();
  n.Vencimento = q.FieldByName(QStringLiteral("dtVencimento")).AsDate();
  n.Valor = q.FieldByName(QStringLiteral("valor")).AsCurrency();
  if (IDocumentosFinanceiros* d = DocumentoFinanceiro(TDocumentoFinanceiro::dfNotaPromissoria)) d->NotaPromissoria(this, n);
}

// Prints the receipt of the current row only; other marked rows are not included. It is reached
// through OnPrintClick, set in the constructor.
void TlstContas::ImprimirRecibo() {
  if (Vazia(QStringLiteral("Não existe registro para imprimir"))) return;
  if (IDocumentosFinanceiros* d = DocumentoFinanceiro(TDocumentoFinanceiro::dfRecibo))
    d->ReciboConta(this, ZQMestre->FieldByName(QStringLiteral("idConta")).AsString(), false);
}
