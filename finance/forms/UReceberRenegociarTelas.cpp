/*
 * Builds two screens that act on many accounts of one person at once: one receives a single
 * payment for a client's open accounts, the other replaces marked accounts with a down payment and
 * instalments. Both begin with a search list, load the accounts into a grid and recompute totals
 * as the user types. The amounts and the posting itself come from Recebimento and TRenegociacao;
 * the code here reads the boxes, refuses incomplete input and asks for confirmation. Posting runs
 * inside a TTransacaoTela, confirmed at the end or undone on an exception, and afterwards the grid
 * is loaded again.
 */
#include "finance/forms/UReceberRenegociarTelas.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/uHelpers.h"
#include "finance/accounts/UFinanceiro.h"
#include "finance/forms/UFinanceiroForms.h"
#include "sale/till/UControleCaixa.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UlstAuxiliar.h"
#include "voza/base/Exception.h"

#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

using FinanceiroForms::Celula;
using FinanceiroForms::CodigoDoCombo;
using FinanceiroForms::GradeSimples;
using FinanceiroForms::IdOperador;
using FinanceiroForms::NovaData;
using FinanceiroForms::Numero;
using FinanceiroForms::Preencher;
using FinanceiroForms::Recusar;
using FinanceiroForms::Rotulo;
using FinanceiroForms::SoCaixasReais;
using FinanceiroForms::SoLeitura;

namespace {

// Always two decimals and no grouping: the subtotal of the renegotiation shows as "1000,00".
QString Fixo(Currency v) { return TCurrencyHelper::ToStrF(v, TFloatFormat::ffFixed, 2); }
// Amounts are read back from what the boxes show, so the displayed text is the value that counts,
// also for the read-only totals.
Currency Ler(const QLineEdit* e) { return TStrHelper::ToCurrencyDef(e->text()); }

// The start text is set before the numeric rule is attached. The object name is what tests and
// stored settings can find the box by, so it has to match the member's name.
QLineEdit* Valor(QWidget* pai, const char* nome, const QString& inicial) {
  auto* e = new QLineEdit(inicial, pai);
  e->setObjectName(QString::fromLatin1(nome));
  e->setAlignment(Qt::AlignRight);
  // Money and percentages, by the one rule of the number boxes (a read-only box is left alone).
  EditEx::TornarNumerica(e, 2, 0, 999999999.99);
  return e;
}

QTableWidget* Grade(QWidget* pai, const char* nome, const QStringList& titulos) {
  QTableWidget* g = GradeSimples(pai, titulos);
  g->setObjectName(QString::fromLatin1(nome));
  return g;
}

// False when the combo holds no numeric till code, and otherwise the answer of the till control.
// btnLancarClick and btnRenegociarClick refuse a missing till themselves beforehand, because this
// function gives no message of its own for that case.
bool CaixaLiberado(QComboBox* cb) {
  bool ok = false;
  const int caixa = CodigoDoCombo(cb).toInt(&ok);
  return ok && TControleCaixa::GetInstance()->VerificarCaixa(caixa, -1, true);
}

}  // namespace

// ---------------------------------------------------------------------------
// TfrmCreditoDebito

TfrmCreditoDebito::TfrmCreditoDebito(QSqlDatabase conexao, QWidget* parent)
    : QWidget(parent), Recebimento(conexao), fConexao(conexao) {
  setObjectName(QStringLiteral("frmCreditoDebito"));
  setWindowTitle(QStringLiteral("Multiplos Recebimentos"));
  auto* v = new QVBoxLayout(this);
  auto* topo = new QGridLayout;
  v->addLayout(topo);
  edtCliente = SoLeitura(this, "edtCliente");
  btnCliente = new QPushButton(QStringLiteral(". . ."), this);
  btnCliente->setObjectName(QStringLiteral("btnCliente"));
  btnCliente->setToolTip(QStringLiteral("Lista de Clientes (C)"));
  Rotulo(topo, 0, 0, QStringLiteral("Cliente"), edtCliente, 3);
  topo->addWidget(btnCliente, 1, 3);
  dbgContas = Grade(this, "dbgContas",
                    {QStringLiteral("ID"), QStringLiteral("Dt. Vencimento"), QStringLiteral("Valor"), QStringLiteral("Histórico"),
                     QStringLiteral("Val. Desconto"), QStringLiteral("Val. Multa"), QStringLiteral("Val. Juros"),
                     QStringLiteral("Receber")});
  v->addWidget(dbgContas, 1);
  auto* g = new QGridLayout;
  v->addLayout(g);
  cbCaixa = new QComboBox(this);
  cbContaCaixa = new QComboBox(this);
  cbFormaPgto = new QComboBox(this);
  cbCaixa->setObjectName(QStringLiteral("cbCaixa"));
  cbContaCaixa->setObjectName(QStringLiteral("cbContaCaixa"));
  cbFormaPgto->setObjectName(QStringLiteral("cbFormaPgto"));
  Rotulo(g, 0, 0, QStringLiteral("Caixa"), cbCaixa);
  Rotulo(g, 0, 1, QStringLiteral("Contas Caixa"), cbContaCaixa);
  Rotulo(g, 0, 2, QStringLiteral("Forma Pagamento"), cbFormaPgto);
  edtDesconto = Valor(this, "edtDesconto", QStringLiteral("0"));
  edtMulta = Valor(this, "edtMulta", QStringLiteral("0"));
  edtJuros = Valor(this, "edtJuros", QStringLiteral("0"));
  edtValor = Valor(this, "edtValor", QStringLiteral("0"));
  edtDebito = SoLeitura(this, "edtDebito", QStringLiteral("0,00"));
  edtCredito = SoLeitura(this, "edtCredito", QStringLiteral("0,00"));
  edtSaldo = SoLeitura(this, "edtSaldo", QStringLiteral("0,00"));
  edtDebito->setStyleSheet(QStringLiteral("color: red"));
  edtCredito->setStyleSheet(QStringLiteral("color: green"));
  Rotulo(g, 2, 0, QStringLiteral("Desconto $"), edtDesconto);
  Rotulo(g, 2, 1, QStringLiteral("Multa"), edtMulta);
  Rotulo(g, 2, 2, QStringLiteral("Juros"), edtJuros);
  Rotulo(g, 2, 3, QStringLiteral("Valor Pago"), edtValor);
  Rotulo(g, 4, 0, QStringLiteral("Débito"), edtDebito);
  Rotulo(g, 4, 1, QStringLiteral("Crédito"), edtCredito);
  Rotulo(g, 4, 2, QStringLiteral("Saldo"), edtSaldo);
  cbDataFixa = new QCheckBox(QStringLiteral("Usar Data Fixa"), this);
  cbDataFixa->setObjectName(QStringLiteral("cbDataFixa"));
  dtpFim = NovaData(this, "dtpFim", QDate::currentDate());
  g->addWidget(cbDataFixa, 6, 0);
  g->addWidget(dtpFim, 6, 1);
  g->addWidget(new QLabel(QStringLiteral("* Data para geração da conta de resto."), this), 6, 2, 1, 2);
  btnLancar = new QPushButton(QStringLiteral("Lançar"), this);
  btnLancar->setToolTip(QStringLiteral("Salvar e Sair"));
  btnSair = new QPushButton(QStringLiteral("Sair"), this);
  g->addWidget(btnLancar, 7, 2);
  g->addWidget(btnSair, 7, 3);

  // Looks up the last choice by the combo's object name, the same key btnLancarClick writes.
  // Renaming a combo in one place would lose the remembered value, and the names must be set
  // before this runs.
  auto lembrado = [this](QComboBox* cb) {
    return GetConfig(QStringLiteral("frmCreditoDebito"), cb->objectName(), 0, fConexao).toString();
  };
  Preencher(cbCaixa, SoCaixasReais(ListaCaixas(IdOperadorLogado, 0, fConexao)), lembrado(cbCaixa), 0);
  QStringList contas = ListaContasCaixa(QStringLiteral("C"), 2, fConexao);
  // Must stay the first item: btnLancarClick recognises the default by index 0, not by its text.
  contas.prepend(QStringLiteral("- Padrão"));
  Preencher(cbContaCaixa, contas, lembrado(cbContaCaixa), 0);
  Preencher(cbFormaPgto, ListaTiposPagamento(fConexao), lembrado(cbFormaPgto), 0);

  connect(btnCliente, &QPushButton::clicked, this, &TfrmCreditoDebito::btnClienteClick);
  // These three wait for the end of the edit because they may ask a question and spread the value
  // over the accounts. The paid amount just changes the balance, so it follows each keystroke.
  connect(edtDesconto, &QLineEdit::editingFinished, this, &TfrmCreditoDebito::edtDescontoExit);
  connect(edtMulta, &QLineEdit::editingFinished, this, &TfrmCreditoDebito::edtMultaExit);
  connect(edtJuros, &QLineEdit::editingFinished, this, &TfrmCreditoDebito::edtJurosExit);
  connect(edtValor, &QLineEdit::textChanged, this, &TfrmCreditoDebito::AtualizarSaldo);
  connect(btnLancar, &QPushButton::clicked, this, &TfrmCreditoDebito::btnLancarClick);
  connect(btnSair, &QPushButton::clicked, this, &QWidget::close);
}

// Enter moves to the next field like Tab. With a button focused it is left to the base class, so
// that it does not skip past the button.
void TfrmCreditoDebito::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !qobject_cast<QPushButton*>(focusWidget())) {
    focusNextChild();
    return;
  }
  QWidget::keyPressEvent(e);
}

// The id has no member of its own and is taken from the brackets in the box: "[5] CLIENTE CINCO"
// gives 5. An empty box gives 0, which btnLancarClick refuses.
int TfrmCreditoDebito::IdCliente() const { return TStrHelper::BracketCode(edtCliente->text()).toInt(); }

void TfrmCreditoDebito::btnClienteClick() {
  TlstAuxiliar lst(this, fConexao, true);
  lst.setWindowTitle(QStringLiteral("Lista auxiliar de Clientes"));
  lst.zrqAuxiliar->SetSQL(SQLBuscaClientesRecebimento());
  lst.Open();
  // OK on an empty list would leave no current row to read, so it is treated like a cancelled
  // search.
  if (lst.exec() == QDialog::Accepted && !lst.zrqAuxiliar->IsEmpty()) {
    // Keep the form "[id] name": IdCliente reads the id back from this text.
    edtCliente->setText(QLatin1Char('[') + lst.zrqAuxiliar->Fields(0).AsString() + QStringLiteral("] ") +
                        lst.zrqAuxiliar->FieldByName(QStringLiteral("RazaoSocial")).AsString());
    // Has to come after the text is set, since the loading asks IdCliente for the client.
    CarregarContas();
    // A new client starts with the default cash account, whatever was remembered or chosen for the
    // one before.
    cbContaCaixa->setCurrentIndex(0);
    cbCaixa->setFocus();
  }
}

// Redraws the grid from Recebimento.Linhas, which holds the real values; the cells are just their
// picture. It therefore runs again after each spread of a discount, fine or interest.
void TfrmCreditoDebito::MostrarLinhas() {
  dbgContas->setRowCount(int(Recebimento.Linhas.size()));
  const QDate hoje = QDate::currentDate();
  for (int i = 0; i < int(Recebimento.Linhas.size()); ++i) {
    const TLinhaRecebimento& l = Recebimento.Linhas[std::size_t(i)];
    Celula(dbgContas, i, 0, QString::number(l.IdConta));
    Celula(dbgContas, i, 1, l.DtVencimento.toString(QStringLiteral("dd/MM/yyyy")));
    Celula(dbgContas, i, 2, Numero(l.Valor), true);
    Celula(dbgContas, i, 3, l.Historico);
    Celula(dbgContas, i, 4, Numero(l.vDesconto), true);
    Celula(dbgContas, i, 5, Numero(l.vMulta), true);
    Celula(dbgContas, i, 6, Numero(l.vJuros), true);
    Celula(dbgContas, i, 7, Numero(l.vPagar()), true);
    // Past due means strictly before today, so an account due today keeps its normal colour. The
    // colouring follows the filling because item() returns null for a cell that has none.
    if (l.DtVencimento < hoje)
      for (int c = 0; c < dbgContas->columnCount(); ++c) dbgContas->item(i, c)->setForeground(Qt::red);
  }
}

// Loads the accounts afresh, which drops overrides spread earlier, and so passes true to have the
// automatic marks set again.
void TfrmCreditoDebito::CarregarContas() {
  Recebimento.CarregarContas(IdCliente());
  MostrarLinhas();
  edtCredito->setText(Numero(Recebimento.SaldoCredito));
  AtualizarTotais(true);
}

// Copies the totals of Recebimento into the boxes. Recalcular is true just after a load; after an
// override it must be false, or the user's own figure would be marked as computed by the system.
// Setting the text does not emit editingFinished, so this does not call the override handlers
// again.
void TfrmCreditoDebito::AtualizarTotais(bool Recalcular) {
  const TTotaisRecebimento t = Recebimento.Totais();
  edtDebito->setText(Numero(t.Debito));
  edtDesconto->setText(Numero(t.Desconto));
  edtMulta->setText(Numero(t.Multa));
  edtJuros->setText(Numero(t.Juros));
  if (Recalcular) {
    // A total counts as computed when it is above zero. With a computed fine of 2,00 the first
    // change asks for confirmation; with a discount of 0,00 it does not.
    bAutoDesc = t.Desconto > Currency();
    bAutoMulta = t.Multa > Currency();
    bAutoJuros = t.Juros > Currency();
  }
  MostrarLinhas();
  AtualizarSaldo();
}

// Credit plus payment minus debt: 0 + 150 - 120 shows 30,00 to the client's favour, and a negative
// result is what remains open.
void TfrmCreditoDebito::AtualizarSaldo() {
  edtSaldo->setText(Numero(Ler(edtCredito) + Ler(edtValor) - Ler(edtDebito)));
}

void TfrmCreditoDebito::edtDescontoExit() { Sobrescrever(TTotal::Desconto); }
void TfrmCreditoDebito::edtJurosExit() { Sobrescrever(TTotal::Juros); }
void TfrmCreditoDebito::edtMultaExit() { Sobrescrever(TTotal::Multa); }

// Replaces one of the three totals with the typed figure and spreads it over the accounts. A
// computed total asks first; once the user agrees, its mark is cleared and later changes of the
// same total go through without a question.
void TfrmCreditoDebito::Sobrescrever(TTotal t) {
  // Without accounts there is nothing to spread the amount over.
  if (Recebimento.Linhas.empty()) return;
  const TTotaisRecebimento totais = Recebimento.Totais();
  QLineEdit* e = t == TTotal::Desconto ? edtDesconto : t == TTotal::Juros ? edtJuros : edtMulta;
  // A reference, so clearing it further down changes the member that belongs to the edited total.
  bool& automatico = t == TTotal::Desconto ? bAutoDesc : t == TTotal::Juros ? bAutoJuros : bAutoMulta;
  const Currency atual = t == TTotal::Desconto ? totais.Desconto : t == TTotal::Juros ? totais.Juros : totais.Multa;
  const Currency digitado = Ler(e);
  // editingFinished also comes when the user merely passes through the box. Without this test each
  // pass over a computed total would bring up the question.
  if (digitado == atual) return;
  if (automatico) {
    const QString pergunta = t == TTotal::Desconto ? QStringLiteral("Desconto calculado pelo sistema, deseja alterar esse valor?")
                             : t == TTotal::Juros  ? QStringLiteral("Juros calculado pelo sistema, deseja alterar esse valor?")
                                                   : QStringLiteral("Multa calculada pelo sistema, deseja alterar esse valor?");
    if (Mensagem(pergunta, windowTitle(), MB::YESNO | MB::ICONQUESTION) != IDYES) {
      // Puts the computed total back into the box. The mark stays set, so the next attempt asks
      // again.
      AtualizarTotais(false);
      return;
    }
  }
  automatico = false;
  try {
    if (t == TTotal::Desconto)
      Recebimento.RatearDesconto(digitado);
    else if (t == TTotal::Juros)
      Recebimento.RatearJuros(digitado);
    else
      Recebimento.RatearMulta(digitado);
  } catch (const std::exception& ex) {
    Mensagem(MensagemDe(ex), windowTitle(), MB::OK | MB::ICONERROR);
    return;
  }
  // The total and the receivable of each row are read back after the spread, so the screen shows
  // what was really stored in the lines.
  AtualizarTotais(false);
}

// Posts one payment against the loaded accounts. The checks run before the transaction begins, so
// no refusal or question holds it open; on failure the grid and the typed values stay as they were
// for another attempt.
void TfrmCreditoDebito::btnLancarClick() {
  bool ok = false;
  const int caixa = CodigoDoCombo(cbCaixa).toInt(&ok);
  if (!ok) {
    Recusar(this, QStringLiteral("Selecione um caixa"), cbCaixa);
    return;
  }
  if (!CaixaLiberado(cbCaixa)) return;
  if (Mensagem(QStringLiteral("Deseja realizar o pagamento?"), windowTitle(), MB::YESNO | MB::ICONQUESTION) != IDYES) return;
  if (IdCliente() <= 0) {
    Recusar(this, QStringLiteral("Selecione um cliente"), btnCliente);
    return;
  }
  const bool padrao = cbContaCaixa->currentIndex() == 0;
  // The default sends an empty account code. With no open accounts in the list that is not
  // accepted, and the user must name a cash account, for example when just leaving a credit.
  if (cbContaCaixa->currentIndex() < 0 || (padrao && Recebimento.Linhas.empty())) {
    Recusar(this, QStringLiteral("Selecione um plano de contas do caixa"), cbContaCaixa);
    return;
  }
  if (CodigoDoCombo(cbFormaPgto).isEmpty()) {
    Recusar(this, QStringLiteral("Selecione uma forma de pagamento"), cbFormaPgto);
    return;
  }
  // Earlier credit counts as means of payment: with a credit of 30,00 and nothing typed the sum is
  // 30,00 and passes; with both at zero there is nothing to post.
  if (Ler(edtCredito) + Ler(edtValor) <= Currency()) {
    Recusar(this, QStringLiteral("Informe o valor pago"), edtValor);
    return;
  }
  // Asked before the transaction object is created, so that the posting does not start while the
  // connection cannot take it.
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  FormBase::TTransacaoTela unidade(fConexao, this, windowTitle());
  try {
    // Saved inside the transaction on purpose: if the posting fails, the remembered choices are
    // undone along with it.
    for (QComboBox* cb : {cbCaixa, cbContaCaixa, cbFormaPgto})
      SetConfig(QStringLiteral("frmCreditoDebito"), cb->objectName(), CodigoDoCombo(cb), false, fConexao);
    TParametrosRecebimento p;
    p.IdOperador = IdOperador();
    p.IdCaixa = caixa;
    p.CodContasCaixa = padrao ? QString() : CodigoDoCombo(cbContaCaixa);
    p.CodTipoPg = CodigoDoCombo(cbFormaPgto);
    // The due date for the remaining account is passed on just when the box is ticked; otherwise
    // the field keeps its initial value.
    if (cbDataFixa->isChecked()) p.DtVencimentoResto = dtpFim->date();
    p.ValorPago = Ler(edtValor);
    Recebimento.Lancar(p);
    unidade.Confirmar();
  } catch (const std::exception& e) {
    // Undone before the message is shown, since the box waits for the user and the transaction
    // would stay open meanwhile.
    unidade.Desfazer();
    Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
    return;
  }
  // The payment is cleared first, so the balance computed by the reload does not count the same
  // money again beside the new credit.
  edtValor->setText(QStringLiteral("0"));
  CarregarContas();
}

// ---------------------------------------------------------------------------
// TfrmRenegociacao

TfrmRenegociacao::TfrmRenegociacao(QSqlDatabase conexao, QWidget* parent) : QWidget(parent), fConexao(conexao) {
  setObjectName(QStringLiteral("frmRenegociacao"));
  setWindowTitle(QStringLiteral("Renegociação"));
  auto* v = new QVBoxLayout(this);
  auto* topo = new QGridLayout;
  v->addLayout(topo);
  edtCliente = SoLeitura(this, "edtCliente");
  btnCliente = new QPushButton(QStringLiteral(". . ."), this);
  btnCliente->setToolTip(QStringLiteral("Lista de Clientes (C)"));
  lPessoa = new QLabel(QStringLiteral("Cliente"), this);
  topo->addWidget(lPessoa, 0, 0);
  topo->addWidget(edtCliente, 1, 0, 1, 2);
  topo->addWidget(btnCliente, 1, 2);
  dtpInicio = NovaData(this, "dtpInicio", QDate::currentDate().addMonths(-1));
  dtpFim = NovaData(this, "dtpFim", QDate::currentDate());
  Rotulo(topo, 0, 3, QStringLiteral("Vencimento de"), dtpInicio);
  Rotulo(topo, 0, 4, QStringLiteral(" a "), dtpFim);
  rbReceber = new QRadioButton(QStringLiteral("Receber"), this);
  rbPagar = new QRadioButton(QStringLiteral("Pagar"), this);
  // Checked before the signal is connected, so nothing runs yet; rgContasClick is called by hand
  // below, once the combo it fills exists.
  rbReceber->setChecked(true);
  topo->addWidget(new QLabel(QStringLiteral("Contas a"), this), 0, 5);
  topo->addWidget(rbReceber, 1, 5);
  topo->addWidget(rbPagar, 1, 6);
  dbgContas = Grade(this, "dbgContas",
                    {QStringLiteral("ID"), QStringLiteral("Dt. Lançam."), QStringLiteral("Dt. Vencim."), QStringLiteral("Par."),
                     QStringLiteral("Qtde. Par."), QStringLiteral("Valor"), QStringLiteral("Histórico")});
  // With this policy the grid shows its own actions as the context menu, so Marcar and Desmarcar
  // need no further menu code.
  dbgContas->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* marcar = new QAction(QStringLiteral("Marcar"), dbgContas);
  auto* desmarcar = new QAction(QStringLiteral("Desmarcar"), dbgContas);
  dbgContas->addAction(marcar);
  dbgContas->addAction(desmarcar);
  v->addWidget(dbgContas, 1);
  auto* g = new QGridLayout;
  v->addLayout(g);
  edtDebitoTotal = SoLeitura(this, "edtDebitoTotal", QStringLiteral("0,00"));
  edtSubtotal = SoLeitura(this, "edtSubtotal", QStringLiteral("0,00"));
  cbEntrada = new QComboBox(this);
  cbEntrada->addItems({QStringLiteral("SIM"), QStringLiteral("NÃO")});
  // Starts with no choice. The calculation compares with "SIM", so an unset combo counts as no
  // down payment.
  cbEntrada->setCurrentIndex(-1);
  edtvEntrada = Valor(this, "edtvEntrada", QStringLiteral("0,00"));
  edtpEnttrada = SoLeitura(this, "edtpEnttrada", QStringLiteral("0,00"));
  edtvDesconto = Valor(this, "edtvDesconto", QStringLiteral("0,00"));
  edtpDesconto = SoLeitura(this, "edtpDesconto", QStringLiteral("0,00"));
  edtvAcrescimo = Valor(this, "edtvAcrescimo", QStringLiteral("0,00"));
  edtpAcrescimo = SoLeitura(this, "edtpAcrescimo", QStringLiteral("0,00"));
  edtpJuros = Valor(this, "edtpJuros", QStringLiteral("0,00"));
  seQtdeParcelas = new QSpinBox(this);
  EditEx::TornarInteira(seQtdeParcelas);
  // Zero is a valid count: it means that the down payment alone settles the whole amount. The
  // upper bound also limits a count taken from typed intervals.
  seQtdeParcelas->setRange(0, 48);
  edtValParcela = SoLeitura(this, "edtValParcela", QStringLiteral("0,00"));
  edtTotalGeral = SoLeitura(this, "edtTotalGeral", QStringLiteral("0,00"));
  edtInterParcelas = new QLineEdit(this);
  cbTipoPgEnt = new QComboBox(this);
  cbTipoPgPar = new QComboBox(this);
  cbContasCaixa = new QComboBox(this);
  cbCaixa = new QComboBox(this);
  Rotulo(g, 0, 0, QStringLiteral("Débito"), edtDebitoTotal);
  Rotulo(g, 0, 1, QStringLiteral("Sub total"), edtSubtotal);
  Rotulo(g, 0, 2, QStringLiteral("Entrada"), cbEntrada);
  Rotulo(g, 0, 3, QStringLiteral("Entrada $"), edtvEntrada);
  Rotulo(g, 0, 4, QStringLiteral("Entrada %"), edtpEnttrada);
  Rotulo(g, 2, 0, QStringLiteral("Desconto $"), edtvDesconto);
  Rotulo(g, 2, 1, QStringLiteral("Desconto %"), edtpDesconto);
  Rotulo(g, 2, 2, QStringLiteral("Acréscimo $"), edtvAcrescimo);
  Rotulo(g, 2, 3, QStringLiteral("Acrés. %"), edtpAcrescimo);
  Rotulo(g, 2, 4, QStringLiteral("Juros M. %"), edtpJuros);
  Rotulo(g, 4, 0, QStringLiteral("Parcelamento"), seQtdeParcelas);
  Rotulo(g, 4, 1, QString(), edtValParcela);
  Rotulo(g, 4, 2, QStringLiteral("Valor Total"), edtTotalGeral);
  Rotulo(g, 4, 3, QStringLiteral("Intervalo parcelas"), edtInterParcelas);
  Rotulo(g, 6, 0, QStringLiteral("Tipo Pgto. da entrada"), cbTipoPgEnt);
  Rotulo(g, 6, 1, QStringLiteral("Tipo Pgto. da parcela"), cbTipoPgPar);
  Rotulo(g, 6, 2, QStringLiteral("Conta Caixa"), cbContasCaixa);
  Rotulo(g, 6, 3, QStringLiteral("Caixa"), cbCaixa);
  btnRenegociar = new QPushButton(QStringLiteral("Renegociar"), this);
  btnRenegociar->setToolTip(QStringLiteral("Salvar e Sair"));
  btnSair = new QPushButton(QStringLiteral("Sair"), this);
  g->addWidget(btnRenegociar, 8, 3);
  g->addWidget(btnSair, 8, 4);

  Preencher(cbCaixa, SoCaixasReais(ListaCaixas(IdOperadorLogado, 0, fConexao)));
  Preencher(cbTipoPgEnt, ListaTiposPagamento(fConexao));
  Preencher(cbTipoPgPar, ListaTiposPagamento(fConexao));
  rgContasClick();

  // The two radio buttons exclude each other, so the toggle of this one reports a change in either
  // direction.
  connect(rbReceber, &QRadioButton::toggled, this, &TfrmRenegociacao::rgContasClick);
  connect(btnCliente, &QPushButton::clicked, this, &TfrmRenegociacao::btnClienteClick);
  // A new date at either end reloads the list at once, which also drops the marks made so far.
  connect(dtpInicio, &QDateEdit::dateChanged, this, &TfrmRenegociacao::ListarContas);
  connect(dtpFim, &QDateEdit::dateChanged, this, &TfrmRenegociacao::ListarContas);
  connect(marcar, &QAction::triggered, this, [this] { Marcar(true); });
  connect(desmarcar, &QAction::triggered, this, [this] { Marcar(false); });
  // The down payment's value and payment type can be edited just while "SIM" is chosen.
  // LimparCampos sets the combo to -1 and so disables them through this same handler.
  connect(cbEntrada, &QComboBox::currentIndexChanged, this, [this] {
    const bool sim = cbEntrada->currentText() == QLatin1String("SIM");
    cbTipoPgEnt->setEnabled(sim);
    edtvEntrada->setEnabled(sim);
  });
  for (QLineEdit* e : {edtpJuros, edtvEntrada, edtvDesconto, edtvAcrescimo})
    connect(e, &QLineEdit::editingFinished, this, &TfrmRenegociacao::Calcular);
  // Acts just on a change made by the user in the box. A count set by code must not replace the
  // typed intervals with the default ones.
  connect(seQtdeParcelas, &QSpinBox::valueChanged, this, [this] {
    if (seQtdeParcelas->hasFocus()) seQtdeParcelasChange();
  });
  connect(edtInterParcelas, &QLineEdit::editingFinished, this, &TfrmRenegociacao::edtInterParcelasExit);
  connect(btnRenegociar, &QPushButton::clicked, this, &TfrmRenegociacao::btnRenegociarClick);
  connect(btnSair, &QPushButton::clicked, this, &QWidget::close);
}

void TfrmRenegociacao::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  // The space bar flips the mark of the current row. The row test comes first because the row is
  // used as an index into fMarcas, which has one entry for each row listed.
  if (e->key() == Qt::Key_Space && dbgContas->hasFocus() && dbgContas->currentRow() >= 0) {
    Marcar(!fMarcas[std::size_t(dbgContas->currentRow())]);
    return;
  }
  QWidget::keyPressEvent(e);
}

bool TfrmRenegociacao::Receber() const { return rbReceber->isChecked(); }

// Receivables go with accounts of type C, payables with type D. The combo is refilled, because an
// account of the other type must not stay selected.
void TfrmRenegociacao::rgContasClick() {
  lPessoa->setText(Receber() ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"));
  Preencher(cbContasCaixa, ListaContasCaixa(Receber() ? QStringLiteral("C") : QStringLiteral("D"), 2, fConexao));
}

void TfrmRenegociacao::btnClienteClick() {
  TlstAuxiliar lst(this, fConexao, true);
  lst.setWindowTitle(QStringLiteral("Lista auxiliar de Clientes"));
  lst.zrqAuxiliar->SetSQL(SQLBuscaPessoasRenegociacao(Receber()));
  lst.Open();
  if (lst.exec() == QDialog::Accepted && !lst.zrqAuxiliar->IsEmpty()) {
    // Here the id is kept in its own member and the box shows just the name, unlike the receipts
    // screen, where the id is read from the text.
    sIdPessoa = lst.zrqAuxiliar->Fields(0).AsString();
    edtCliente->setText(lst.zrqAuxiliar->FieldByName(QStringLiteral("RazaoSocial")).AsString());
    // The person's due day is kept from the search row, because the query is gone once the list
    // closes; it goes into the plan on posting.
    diaVencimento = lst.zrqAuxiliar->FieldByName(QStringLiteral("Dia Vencimento")).AsInteger();
    ListarContas();
  }
}

// Reads the person's accounts of the chosen kind and period and starts over with no marks. Without
// a person it refuses, which also happens when a date is changed too early.
void TfrmRenegociacao::ListarContas() {
  if (sIdPessoa.isEmpty()) {
    Recusar(this, QStringLiteral("Selecione um cliente"), btnCliente);
    return;
  }
  TRenegociacao r(fConexao);
  fContas = r.ListarContas(Receber(), sIdPessoa.toInt(), dtpInicio->date(), dtpFim->date());
  // fMarcas runs parallel to fContas by index and must be resized whenever the list is replaced.
  fMarcas.assign(fContas.size(), false);
  dbgContas->setRowCount(int(fContas.size()));
  Currency debito;
  for (int i = 0; i < int(fContas.size()); ++i) {
    const TContaRenegociar& c = fContas[std::size_t(i)];
    Celula(dbgContas, i, 0, QString::number(c.IdConta));
    Celula(dbgContas, i, 1, c.DtLancamento.toString(QStringLiteral("dd/MM/yyyy")));
    Celula(dbgContas, i, 2, c.DtVencimento.toString(QStringLiteral("dd/MM/yyyy")));
    Celula(dbgContas, i, 3, QString::number(c.Parcela));
    Celula(dbgContas, i, 4, QString::number(c.QtdeParcelas));
    Celula(dbgContas, i, 5, Numero(c.Valor), true);
    Celula(dbgContas, i, 6, c.Historico);
    debito += c.Valor;
  }
  // The sum of the listed accounts, marked or not; the subtotal holds just the marked ones and is
  // therefore zero after a load.
  edtDebitoTotal->setText(Fixo(debito));
  CalcularSubtotal();
}

// Changes the mark of the current row alone, then brings its look, the subtotal and the plan up to
// date. An invalid row is ignored, so the menu does no harm on an empty grid.
void TfrmRenegociacao::Marcar(bool marca) {
  const int linha = dbgContas->currentRow();
  if (linha < 0 || linha >= int(fMarcas.size())) return;
  fMarcas[std::size_t(linha)] = marca;
  QFont f = dbgContas->font();
  f.setBold(marca);
  for (int c = 0; c < dbgContas->columnCount(); ++c) {
    dbgContas->item(linha, c)->setFont(f);
    // An empty brush gives the cell its default colour back.
    dbgContas->item(linha, c)->setForeground(marca ? QBrush(Qt::blue) : QBrush());
  }
  // The order matters: Calcular works from vSubtotal, which this call has just renewed.
  CalcularSubtotal();
  Calcular();
}

// Added up anew from the marks each time instead of being adjusted by one row, so marking the same
// row twice cannot count it twice.
void TfrmRenegociacao::CalcularSubtotal() {
  vSubtotal = Currency();
  for (std::size_t i = 0; i < fContas.size(); ++i)
    if (fMarcas[i]) vSubtotal += fContas[i].Valor;
  edtSubtotal->setText(Fixo(vSubtotal));
}

// Turns the boxes into a plan and shows its figures. With no marked value it returns early and
// leaves Calculo and the boxes as they were, so a caller must test vSubtotal before relying on
// Calculo, as btnRenegociarClick does.
void TfrmRenegociacao::Calcular() {
  if (vSubtotal <= Currency()) return;
  const Currency pJuros = Ler(edtpJuros);
  nQtdeParcelas = seQtdeParcelas->value();
  // With a subtotal of 1000, 200 down, 2 % and four instalments, the result is an instalment of
  // 216,48 and a total of 1065,92.
  Calculo = CalcularRenegociacao(vSubtotal, cbEntrada->currentText() == QLatin1String("SIM"), Ler(edtvEntrada),
                                 Ler(edtvDesconto), Ler(edtvAcrescimo), pJuros, nQtdeParcelas);
  // The down payment is written back as the calculation took it, so the box and the plan agree.
  // setText does not emit editingFinished, so this does not start another calculation.
  edtvEntrada->setText(Fixo(Calculo.Entrada));
  edtpEnttrada->setText(Fixo(Calculo.PerEntrada));
  edtpDesconto->setText(Fixo(Calculo.PerDesconto));
  edtpAcrescimo->setText(Fixo(Calculo.PerAcrescimo));
  edtTotalGeral->setText(Fixo(Calculo.Montante));
  edtValParcela->setText(Numero(Calculo.Parcela));
}

// A new count replaces the intervals, typed ones included, with 30 days for each instalment: 4
// gives "30\30\30\30" and 0 gives an empty text.
void TfrmRenegociacao::seQtdeParcelasChange() {
  QStringList l;
  for (int i = 0; i < seQtdeParcelas->value(); ++i) l << QStringLiteral("30");
  edtInterParcelas->setText(l.join(QLatin1Char('\\')));
  const bool sim = cbEntrada->currentText() == QLatin1String("SIM");
  // Without a down payment an amount left in the box would mislead, so it is reset before the
  // calculation reads it.
  if (!sim) edtvEntrada->setText(QStringLiteral("0,00"));
  edtvEntrada->setEnabled(sim);
  Calcular();
}

// The opposite direction of seQtdeParcelasChange: here the typed intervals decide the number of
// instalments.
void TfrmRenegociacao::edtInterParcelasExit() {
  QString t = edtInterParcelas->text();
  if (!t.isEmpty()) {
    // One separator is dropped at either end, so "\30\60\" becomes "30\60" and the ends do not
    // stand for empty intervals.
    if (t.endsWith(QLatin1Char('\\'))) t.chop(1);
    if (t.startsWith(QLatin1Char('\\'))) t.remove(0, 1);
    edtInterParcelas->setText(t);
  }
  // Without the blocker the new count could reach seQtdeParcelasChange, which would write 30 days
  // over the intervals just typed.
  const QSignalBlocker b(seQtdeParcelas);
  seQtdeParcelas->setValue(QtdeParcelasDosIntervalos(t));
  Calcular();
}

// Checks the plan, asks, closes the marked accounts and creates the new ones in one transaction.
// The refusals go from missing choices to impossible amounts, and all of them come before the
// question, so the user is not asked to confirm a plan that cannot be stored.
void TfrmRenegociacao::btnRenegociarClick() {
  // Taking the focus away ends an edit still in progress, so its handler runs first; the
  // calculation on the next line then covers the last values typed.
  btnRenegociar->setFocus();
  Calcular();
  if (sIdPessoa.isEmpty()) {
    Recusar(this, QStringLiteral("Selecione um cliente."), btnCliente);
    return;
  }
  // Must precede the tests on Calculo, because Calcular leaves an old result there when nothing is
  // marked.
  if (vSubtotal <= Currency()) {
    Recusar(this, QStringLiteral("Selecione pelo menos um conta."), dbgContas);
    return;
  }
  bool ok = false;
  const int caixa = CodigoDoCombo(cbCaixa).toInt(&ok);
  if (!ok) {
    Recusar(this, QStringLiteral("Selecione um caixa."), cbCaixa);
    return;
  }
  if (Calculo.Entrada == Currency() && nQtdeParcelas == 0) {
    Recusar(this, QStringLiteral("A entrada e/ou a quantidade de parcelas deve(m) ser maior que zero."), edtvEntrada);
    return;
  }
  // With a total of 1000, a down payment of 200 and no instalments, 800 would be closed without a
  // new account to stand for it.
  if (nQtdeParcelas == 0 && Calculo.Entrada < Calculo.Montante) {
    Recusar(this, QStringLiteral("Sem parcelas, a entrada deve cobrir todo o valor renegociado."), seQtdeParcelas);
    return;
  }
  // An empty text means that the amounts can be stored. For 0,10 in 12 instalments it explains
  // that at most 10 are possible, since none may be below one centavo.
  if (const QString m = ValoresDaRenegociacao(Calculo, nQtdeParcelas); !m.isEmpty()) {
    Recusar(this, m, seQtdeParcelas);
    return;
  }
  if (!CaixaLiberado(cbCaixa)) return;
  if (Mensagem(QStringLiteral("Deseja renegociar as contas marcadas?"), windowTitle(), MB::YESNO | MB::ICONQUESTION) != IDYES)
    return;
  TPlanoRenegociacao p;
  p.Receber = Receber();
  p.IdPessoa = sIdPessoa.toInt();
  p.DiaVencimento = diaVencimento;
  // The ids are taken through the common index of fContas and fMarcas, so both must still come
  // from the same load.
  for (std::size_t i = 0; i < fContas.size(); ++i)
    if (fMarcas[i]) p.Contas.push_back(fContas[i].IdConta);
  // The plan carries the result already shown on the screen, so what is posted is what the user
  // confirmed.
  p.Calculo = Calculo;
  p.QtdeParcelas = nQtdeParcelas;
  p.Intervalos = edtInterParcelas->text();
  p.CodTipoPgEntrada = CodigoDoCombo(cbTipoPgEnt);
  p.CodTipoPgParcela = CodigoDoCombo(cbTipoPgPar);
  p.CodContasCaixa = CodigoDoCombo(cbContasCaixa);
  p.IdCaixa = caixa;
  p.IdOperador = IdOperador();
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  {
    // The inner block ends the transaction object's life before the success message and the
    // reload.
    FormBase::TTransacaoTela unidade(fConexao, this, windowTitle());
    try {
      TRenegociacao r(fConexao);
      // Keeps the ids of the new accounts as text, the down payment first: "12, 13, 14, 15, 16"
      // for one down payment and four instalments.
      sContas = r.Renegociar(p);
      unidade.Confirmar();
    } catch (const std::exception& e) {
      // Undone before the message, which waits for the user. The marks and values remain, so the
      // plan can be corrected and tried again.
      unidade.Desfazer();
      Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
      return;
    }
  }
  Mensagem(QStringLiteral("Contas Renegociadas com Sucesso!"), windowTitle(), MB::OK | MB::ICONINFORMATION);
  // Clearing comes before the reload. The person and the period are kept, so ListarContas can show
  // at once which accounts are still open.
  LimparCampos();
  ListarContas();
}

// Returns the plan to its start without touching the person, the dates or the till, which serve
// for the next renegotiation.
void TfrmRenegociacao::LimparCampos() {
  for (QComboBox* cb : {cbTipoPgEnt, cbTipoPgPar, cbContasCaixa, cbEntrada}) cb->setCurrentIndex(-1);
  for (QLineEdit* e : {edtpJuros, edtvEntrada, edtpEnttrada, edtvDesconto, edtpDesconto, edtvAcrescimo, edtpAcrescimo,
                       edtValParcela, edtTotalGeral})
    e->setText(QStringLiteral("0,00"));
  // Blocks the signal so that the reset to zero does not start a recalculation through the count's
  // handler.
  const QSignalBlocker b(seQtdeParcelas);
  seQtdeParcelas->setValue(0);
  // The stored results are cleared along with the boxes; otherwise a later check could still see
  // the amounts of the plan just posted.
  vSubtotal = Currency();
  Calculo = TCalculoRenegociacao();
}
