/*
 * Runs one card payment through TEFGlobal from a dialog that first settles the type of operation
 * and the number of instalments. FormShow fills the options from TipoCD, QtdeParcelas and Data,
 * lends the message widgets to the client when the station's type is 1, and starts a short timer
 * that presses OK when there is just one option. btnOkClick checks the choice, fills a TTransacao
 * and calls EfetuaTransacao, whose outcome closes the dialog. While that call runs, fEmTransacao
 * keeps OK from starting a second one and Cancel from closing the dialog under it.
 */
#include "sale/screen/UfrmPGTef.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UGetSerial.h"
#include "core/uHelpers.h"
#include "sale/records/uCalculo.h"
#include "sale/screen/UCartaoComum.h"
#include "shell/UConfig.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/UFormBase.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace {
// These texts are both what the list shows and what OperacaoDaOpcao compares, so an option has to
// be added or reworded through its constant.
const QString kAVista = QStringLiteral("1-À Vista");
const QString kFinancAdm = QStringLiteral("2-Financ. ADM");
const QString kFinancLoja = QStringLiteral("3-Financ. Loja");
const QString kParcelamento = QStringLiteral("2-Parcelamento");
const QString kPreDatado = QStringLiteral("3-Pré-Datado");

// The TEF back end of the station (0 D-TEF, 1 SiTef); 0 without settings.
int TipoTEFEstacao() {
  try {
    return TConfigIni::GetInstance()->TEF().Tipo();
  } catch (const std::exception&) {
    return 0;
  }
}
}  // namespace

// A count of 0 or less means the caller gave none, and all options of the card kind are offered.
// Row 0 is then the single payment, which btnOkClick relies on when it asks for instalments on
// later rows.
QStringList TfrmPGTef::Opcoes(TTipoTransacao tipo, int qtde, bool comData) {
  switch (tipo) {
    case ttCredito:
      if (qtde == 1) return {kAVista};
      if (qtde > 1) return {kFinancAdm, kFinancLoja};
      return {kAVista, kFinancAdm, kFinancLoja};
    case ttDebito:
      // One debit instalment with a due date gives two options, so the cashier chooses; without a
      // date there is one and the timer starts it.
      if (qtde == 1) return comData ? QStringList{kAVista, kPreDatado} : QStringList{kAVista};
      if (qtde > 1) return {kParcelamento};
      return {kAVista, kParcelamento, kPreDatado};
    case ttVoucher:
    case ttPrivateLabel:
      break;
  }
  return {kAVista};
}

// Compares the whole text, since the leading digit is not unique: 2 opens both the credit option
// kFinancAdm and the debit option kParcelamento.
TTipoOperacao TfrmPGTef::OperacaoDaOpcao(const QString& opcao) {
  if (opcao == kFinancAdm) return toFA;
  if (opcao == kFinancLoja) return toFL;
  if (opcao == kParcelamento) return toPA;
  if (opcao == kPreDatado) return toPD;
  return toAV;
}

// TfrmPGPos builds its window title from this too. The last return covers a value outside the four
// cases.
QString TfrmPGTef::TituloDoTipo(TTipoTransacao tipo) {
  switch (tipo) {
    case ttCredito: return QStringLiteral("Tipo de Operação - Cartão Crédito");
    case ttDebito: return QStringLiteral("Tipo de Operação - Cartão Débito");
    case ttVoucher: return QStringLiteral("Tipo de Operação - Voucher");
    case ttPrivateLabel: return QStringLiteral("Tipo de Operação - Private Label");
  }
  return QStringLiteral("Tipo de Operação");
}

TfrmPGTef::TfrmPGTef(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmPGTef"));
  setWindowTitle(QStringLiteral("Tipo de Operação"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);  // no border icons
  CartaoComum::AplicarAparencia(this);
  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(8, 8, 8, 8);

  pgcOperacao = new QStackedWidget(this);
  tsTipoOperacao = new QWidget(pgcOperacao);
  auto* l1 = new QVBoxLayout(tsTipoOperacao);
  l1->setContentsMargins(0, 0, 0, 0);
  l1->addWidget(new QLabel(QStringLiteral("Selecione o Tipo de Operação"), tsTipoOperacao));
  lbTipoTef = new QListWidget(tsTipoOperacao);
  lbTipoTef->setObjectName(QStringLiteral("lbTipoTef"));
  CartaoComum::ItensAltos(lbTipoTef);
  l1->addWidget(lbTipoTef);
  tsParcelas = new QWidget(pgcOperacao);
  auto* l2 = new QVBoxLayout(tsParcelas);
  l2->setContentsMargins(0, 0, 0, 0);
  l2->addWidget(new QLabel(QStringLiteral("Informe a Qtde de Parcelas"), tsParcelas));
  l2->addWidget(new QLabel(QStringLiteral("Qtde de Parcelas"), tsParcelas));
  edtQtdeParcelas = new QLineEdit(tsParcelas);
  edtQtdeParcelas->setObjectName(QStringLiteral("edtQtdeParcelas"));
  edtQtdeParcelas->setMaxLength(2);
  edtQtdeParcelas->setProperty("NomeCampo", QStringLiteral("Qtde de Parcelas"));
  EditEx::TornarNumerica(edtQtdeParcelas, 0, 0, 99);
  l2->addWidget(edtQtdeParcelas);
  l2->addStretch();
  pgcOperacao->addWidget(tsTipoOperacao);
  pgcOperacao->addWidget(tsParcelas);
  raiz->addWidget(pgcOperacao, 1);

  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  btnOk = new QPushButton(QStringLiteral("OK"), this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
  for (QPushButton* b : {btnOk, btnCancelar}) {
    b->setAutoDefault(false);
    b->setMinimumSize(110, 36);
    botoes->addWidget(b);
  }
  raiz->addLayout(botoes);

  pMensagem = new QFrame(this);
  pMensagem->setObjectName(QStringLiteral("pMensagem"));
  pMensagem->setFrameShape(QFrame::StyledPanel);
  auto* l3 = new QVBoxLayout(pMensagem);
  lMensagemOperador = new QLabel(pMensagem);
  lMensagemOperador->setObjectName(QStringLiteral("lMensagemOperador"));
  lMensagemOperador->setAlignment(Qt::AlignCenter);
  lMensagemOperador->setWordWrap(true);
  l3->addWidget(lMensagemOperador);
  raiz->addWidget(pMensagem, 1);

  Timer1 = new QTimer(this);
  Timer1->setInterval(5);
  Timer1->setSingleShot(true);
  // The timeout arrives through the event loop, after FormShow has finished. click() does nothing
  // on a disabled button, so the automatic start obeys HabilitarBotoes as a mouse click does.
  connect(Timer1, &QTimer::timeout, this, [this] {
    Timer1->stop();
    if (lbTipoTef->count() == 1) btnOk->click();
  });
  connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
  connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
  connect(lbTipoTef, &QListWidget::itemDoubleClicked, this, [this] { btnOkClick(); });
  new FormBase::TTeclasForm(this, [this](QKeyEvent* k) {
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      btnOkClick();
      return true;
    }
    if (k->key() == Qt::Key_Escape) {
      btnCancelarClick();
      return true;
    }
    return false;
  });
}

// TEFGlobal may still hold raw pointers to this dialog's widgets. They are withdrawn here, before
// the base class destroys the children.
TfrmPGTef::~TfrmPGTef() { DesligarTEF(); }

void TfrmPGTef::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A restore by the window system must not run FormShow again: it would restart the timer, which
  // presses OK by itself on a line with one option.
  if (!e->spontaneous()) FormShow();
}

void TfrmPGTef::FormShow() {
  if (TipoTEFEstacao() == 1) {
    pMensagem->setVisible(true);
    resize(width(), 424);
    if (TEFGlobal) {
      TEFGlobal->PanelOperador = pMensagem;
      TEFGlobal->MensagemOperador = lMensagemOperador;
      TEFGlobal->BotaoCancelar = btnCancelar;
    }
  } else {
    pMensagem->setVisible(false);
    resize(width(), 195);
  }
  pgcOperacao->setCurrentWidget(tsTipoOperacao);
  lbTipoTef->clear();
  lbTipoTef->addItems(Opcoes(TipoCD, QtdeParcelas, Data.isValid()));
  setWindowTitle(TituloDoTipo(TipoCD) + QLatin1Char(' ') + TCurrencyHelper::ToStrF(ValorOperacao, TFloatFormat::ffCurrency, 2));
  // Without a count the field starts at 00 and can be edited. A given count is shown with two
  // digits, 3 as 03, and locked.
  if (QtdeParcelas <= 0) {
    edtQtdeParcelas->setText(QStringLiteral("00"));
    edtQtdeParcelas->setReadOnly(false);
  } else {
    edtQtdeParcelas->setText(QString::number(QtdeParcelas).rightJustified(2, QLatin1Char('0')));
    edtQtdeParcelas->setReadOnly(true);
  }
  lbTipoTef->setCurrentRow(0);
  lbTipoTef->setFocus();
  fPrimeiraVez = true;
  HabilitarBotoes(true);
  // Started last, once the list is filled and the buttons are enabled, because the timeout depends
  // on both.
  Timer1->start();
}

void TfrmPGTef::HabilitarBotoes(bool v) {
  btnOk->setEnabled(v);
  btnCancelar->setEnabled(v);
}

void TfrmPGTef::DesligarTEF() {
  if (!TEFGlobal) return;
  // Each pointer is cleared only if it is still this dialog's own, so widgets registered by
  // another screen stay connected.
  if (TEFGlobal->PanelOperador == pMensagem) TEFGlobal->PanelOperador = nullptr;
  if (TEFGlobal->MensagemOperador == lMensagemOperador) TEFGlobal->MensagemOperador = nullptr;
  if (TEFGlobal->BotaoCancelar == btnCancelar) TEFGlobal->BotaoCancelar = nullptr;
}

void TfrmPGTef::btnOkClick() {
  // The key handler calls this method directly, past the button, so the disabled state has to be
  // tested here as well.
  if (!btnOk->isEnabled() || fEmTransacao) return;
  setResult(0);
  // Stops a pending automatic start from following a manual OK.
  Timer1->stop();
  try {
    QListWidgetItem* item = lbTipoTef->currentItem();
    if (!item) {
      Mensagem(QStringLiteral("Selecione o Tipo de Operação"), windowTitle(), MB::OK | MB::ICONERROR);
      return;
    }
    const bool outraOpcao = lbTipoTef->currentRow() > 0;
    // Example: no count given, row 1 chosen and the field at 00. The value 0 is below 2, so the
    // instalment page opens, silently the first time and with the message after that. Once 03 is
    // typed, the next OK passes and n becomes 3.
    if (QtdeParcelas <= 0 && outraOpcao && TStrHelper::ToIntegerDef(edtQtdeParcelas->text()) < 2) {
      pgcOperacao->setCurrentWidget(tsParcelas);
      if (!fPrimeiraVez)
        Mensagem(QStringLiteral("O Parcelamento Mínimo é de 2 Vezes"), windowTitle(), MB::OK | MB::ICONERROR);
      fPrimeiraVez = false;
      edtQtdeParcelas->setText(QStringLiteral("00"));
      edtQtdeParcelas->setFocus();
      edtQtdeParcelas->selectAll();
      return;
    }
    // The limit itself is accepted: 10.00 passes and 9.99 is refused.
    if (outraOpcao && ValorOperacao < Currency::FromRaw(10 * Currency::Scale)) {
      Mensagem(QStringLiteral("O Valor Mínimo Parcelado deve ser igual ou superior a 10 Reais."), windowTitle(),
               MB::OK | MB::ICONERROR);
      return;
    }
    HabilitarBotoes(false);
    int n = TStrHelper::ToIntegerDef(edtQtdeParcelas->text());
    // A single payment leaves the field at 00, which becomes 1 here. This also keeps the division
    // below away from zero: 100.00 in 4 instalments gives 25.00.
    if (n <= 0) n = 1;
    QtdeParcelas = n;
    edtQtdeParcelas->setText(QString::number(n).rightJustified(2, QLatin1Char('0')));
    ValorParcelas = Currency::FromDoubleHalfEven(TCalculo::Arredondamento(ValorOperacao.ToDouble() / n, -2));
    // The throw lands in the catch below, which enables the buttons again and keeps the dialog
    // open.
    if (!TEFGlobal) throw Exception(QStringLiteral("O TEF não está configurado nesta estação."));
    TTransacao t;
    t.NomeFormaPG = NomeFormaPG;
    t.Tipo = TipoCD;
    t.Valor = ValorOperacao;
    t.COO = 0;
    t.TipoOperacao = OperacaoDaOpcao(item->text());
    t.NumeroParcelas = QtdeParcelas;
    t.ValorParcelas = ValorParcelas;
    t.ValorTaxaServicos = Currency();
    if (Data.isValid()) t.Data = Data.startOfDay();
    // Kept in the member before the call, so the caller can read the key whatever the outcome.
    Chave = NovaChaveCartao();
    t.Chave = Chave;
    // Set right before the call and cleared on both ways out, return and exception. If it stayed
    // set, OK would be ignored from then on.
    fEmTransacao = true;
    const bool efetuada = TEFGlobal->EfetuaTransacao(t);
    fEmTransacao = false;
    if (efetuada) {
      ValorDesconto = TEFGlobal->GetDesconto();
      done(QDialog::Accepted);
    } else {
      // A transaction that did not go through closes the dialog, unlike an exception, which leaves
      // it open for another try.
      done(QDialog::Rejected);
    }
  } catch (const std::exception& e) {
    fEmTransacao = false;
    HabilitarBotoes(true);
    GravarLogErro(QStringLiteral("TfrmPGTef.btnOkClick: ") + MensagemDe(e));
    Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
  }
}

void TfrmPGTef::btnCancelarClick() {
  if (!btnCancelar->isEnabled()) return;
  setResult(0);
  if (Mensagem(QStringLiteral("Deseja Cancelar a Operação"), windowTitle(), MB::YESNO | MB::ICONQUESTION) != IDYES)
    return;
  // Looked at after the question is answered, so the decision rests on the state at that moment
  // and not on the one when Cancel was pressed.
  if (TEFGlobal && TEFGlobal->AguardandoPinpad()) {
    TEFGlobal->CancelarOperacao();  // EfetuaTransacao returns and ends the dialog
    return;
  }
  // The transaction is running but not waiting on the PIN pad. Closing now would end the dialog
  // while EfetuaTransacao is still on the stack, so the request is dropped.
  if (fEmTransacao) return;
  done(QDialog::Rejected);
}

void TfrmPGTef::keyPressEvent(QKeyEvent* e) { e->accept(); }  // keys are handled form-wide
// Closing the window goes through the same checks, so it has no effect while Cancel is disabled.
void TfrmPGTef::reject() { btnCancelarClick(); }
