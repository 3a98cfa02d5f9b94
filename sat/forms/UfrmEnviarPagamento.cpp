/*
 * Sends one card payment to the validator through the shared ISat and brings the card data back
 * into the caller's FormaPgto. Showing the window loads the fields from that record and arms a
 * timer whose first tick sends the request. TipoEnvio then decides the path: an integrated
 * terminal is polled until its reply fills both fields and record, while the other modes enable OK
 * and let ValidarCampos check what the user typed. FormaPgto and TipoEnvio must therefore be set
 * before the window is shown. The window closes itself through done(), and slots and key handlers
 * run inside FormBase::Protegido.
 */
#include "sat/forms/UfrmEnviarPagamento.h"
#include "shell/forms/EditEx.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "core/uDtoSAT.h"
#include "sat/forms/uSelecionaMaquinaPOS.h"
#include "sat/uConfigVFPe.h"
#include "shell/UConfig.h"
#include "shell/forms/UFormBase.h"
#include "voza/base/VOZaUtilNumeros.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtCore/QTimer>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString kTitulo = QStringLiteral("Enviar Pagamento");

// Turns typed text into capitals. textEdited fires for user edits only, so the setText below does
// not call the lambda again, and text set by the program keeps its case.
QLineEdit* Maiusculas(QLineEdit* e) {
  QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
    const QString m = t.toUpper();
    if (m == t) return;
    // setText moves the cursor to the end, so the position is saved and restored; otherwise typing
    // in the middle of the text would jump.
    const int p = e->cursorPosition();
    e->setText(m);
    e->setCursorPosition(p);
  });
  return e;
}

// The value as the screen shows money: "1.234,50".
QString TextoValor(Currency v) { return FormatarValorBR(v.ToDouble(), QStringLiteral(",0.00")); }

// Pads the code to the two digits used inside the brackets: 6 becomes "06" and finds "[06] ELO" at
// index 5. 0 becomes "00", which no item carries.
int IndiceBandeira(int Codigo) {
  return IndiceDoCodigo(TfrmEnviarPagamento::Bandeiras(), PreencherEsquerda(QString::number(Codigo), QStringLiteral("0"), 2),
                        -1, false);
}

// The whole trimmed text must be a number that fits an int: " 06 " gives 6, while "6x", an empty
// text or an overflow gives 0.
int InteiroOuZero(const QString& t) {
  bool ok = false;
  const int v = t.trimmed().toInt(&ok);
  return ok ? v : 0;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. Each item needs a two-digit code in brackets, because IndiceBandeira searches by it and
// BtnOkClick reads it back.
const QStringList& TfrmEnviarPagamento::Bandeiras() {
  static const QStringList l{QStringLiteral("[01] VISA"),      QStringLiteral("[02] MASTERCARD"),
                             QStringLiteral("[03] AMERICAN EXPRESS"), QStringLiteral("[04] SOROCRED"),
                             QStringLiteral("[05] DINERS CLUB"), QStringLiteral("[06] ELO"),
                             QStringLiteral("[07] HIPERCARD"), QStringLiteral("[08] AURA"),
                             QStringLiteral("[09] CABAL"),     QStringLiteral("[99] OUTROS")};
  return l;
}

// Builds the widgets as children of the dialog, which deletes them with itself. Nothing is sent
// here; the timers stay idle until FormShow starts the first one.
TfrmEnviarPagamento::TfrmEnviarPagamento(QWidget* AOwner, QSqlDatabase Conector)
    : QDialog(AOwner), fConector(Conector) {
  setObjectName(QStringLiteral("frmEnviarPagamento"));
  setWindowTitle(kTitulo);
  auto* raiz = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  raiz->addLayout(f);
  auto novo = [this](const char* nome) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
  };
  edtIdPagamento = novo("edtIdPagamento");
  edtIdPagamento->setReadOnly(true);
  edtRetorno = novo("edtRetorno");
  edtRetorno->setReadOnly(true);
  edtCodigoAutorizacao = Maiusculas(novo("edtCodigoAutorizacao"));
  edtNSU = Maiusculas(novo("edtNSU"));
  seParcelas = new QSpinBox(this);
  EditEx::TornarInteira(seParcelas);
  seParcelas->setObjectName(QStringLiteral("seParcelas"));
  // setValue clamps to this range, so a payment line with 0 instalments shows 1.
  seParcelas->setRange(1, 48);
  cbBandeira = new QComboBox(this);
  cbBandeira->setObjectName(QStringLiteral("cbBandeira"));
  cbBandeira->addItems(Bandeiras());
  // No flag is preselected, which lets ValidarCampos tell a missing choice from a made one.
  cbBandeira->setCurrentIndex(-1);
  edtAdquirente = Maiusculas(novo("edtAdquirente"));
  edtBin = Maiusculas(novo("edtBin"));
  edtDonoCartao = Maiusculas(novo("edtDonoCartao"));
  edtDataExpiracao = novo("edtDataExpiracao");
  // With this mask an untouched field still returns "/" from text(), so emptiness has to be tested
  // through DataExpiracaoDigitada.
  edtDataExpiracao->setInputMask(QStringLiteral("99/99;_"));
  edtUltimosQuatroDigitos = Maiusculas(novo("edtUltimosQuatroDigitos"));
  edtUltimosQuatroDigitos->setMaxLength(4);
  edtValor = novo("edtValor");
  edtValor->setReadOnly(true);
  f->addRow(QStringLiteral("Id de Pagamento:"), edtIdPagamento);
  f->addRow(QStringLiteral("Retorno"), edtRetorno);
  f->addRow(QStringLiteral("Código Autorização"), edtCodigoAutorizacao);
  f->addRow(QStringLiteral("NSU"), edtNSU);
  f->addRow(QStringLiteral("Parcelas"), seParcelas);
  f->addRow(QStringLiteral("Bandeira"), cbBandeira);
  f->addRow(QStringLiteral("Adquirente"), edtAdquirente);
  f->addRow(QStringLiteral("Bin"), edtBin);
  f->addRow(QStringLiteral("Dono Cartão"), edtDonoCartao);
  f->addRow(QStringLiteral("Data Expiração"), edtDataExpiracao);
  f->addRow(QStringLiteral("Últimos Quatro Dígitos"), edtUltimosQuatroDigitos);
  f->addRow(QStringLiteral("Valor"), edtValor);

  auto* botoes = new QHBoxLayout;
  raiz->addLayout(botoes);
  botoes->addStretch();
  BtnOk = new QPushButton(QStringLiteral("OK"), this);
  BtnOk->setObjectName(QStringLiteral("BtnOk"));
  BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
  for (QPushButton* b : {BtnOk, BtnCancelar}) {
    // Buttons in a QDialog are auto-default unless told otherwise and would take the Enter key;
    // here keyPressEvent decides what Enter does.
    b->setAutoDefault(false);
    botoes->addWidget(b);
  }
  BtnOk->setEnabled(false);
  connect(BtnOk, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BtnOkClick(); }); });
  connect(BtnCancelar, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BtnCancelarClick(); }); });

  TimerEnviaPagamento = new QTimer(this);
  TimerRetornoPagamento = new QTimer(this);
  // Both timers repeat every 1000 ms, so each handler stops its own timer first to get a single
  // run.
  for (QTimer* t : {TimerEnviaPagamento, TimerRetornoPagamento}) t->setInterval(1000);
  connect(TimerEnviaPagamento, &QTimer::timeout, this,
          [this] { FormBase::Protegido([this] { TimerEnviaPagamentoTimer(); }); });
  connect(TimerRetornoPagamento, &QTimer::timeout, this,
          [this] { FormBase::Protegido([this] { TimerRetornoPagamentoTimer(); }); });
}

TfrmEnviarPagamento::~TfrmEnviarPagamento() = default;

// A borrowed pointer that may be null; both timer handlers test it before use.
ISat* TfrmEnviarPagamento::Sat() const { return SATGlobal.get(); }

// The focus moves after the message has been closed; with a null Foco it is left alone.
void TfrmEnviarPagamento::Erro(const QString& Texto, QWidget* Foco) {
  Mensagem(Texto, windowTitle(), MB::OK | MB::ICONERROR);
  if (Foco) Foco->setFocus();
}

// The slash is removed only for the test, and the returned text keeps it: "/" gives an empty
// string, "12/27" comes back whole, and a half-typed "12/" counts as typed.
QString TfrmEnviarPagamento::DataExpiracaoDigitada() const {
  QString t = edtDataExpiracao->text();
  return t.remove(QLatin1Char('/')).trimmed().isEmpty() ? QString() : edtDataExpiracao->text();
}

void TfrmEnviarPagamento::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored. Running FormShow for them would clear the fields and send the payment again.
  if (!event->spontaneous()) FormShow();
}

// The payment id starts empty even when the line already has one, because the coming request
// supplies it. Without a FormaPgto the card fields are left as they are.
void TfrmEnviarPagamento::FormShow() {
  edtIdPagamento->clear();
  edtRetorno->clear();
  if (FormaPgto) {
    edtCodigoAutorizacao->setText(FormaPgto->NumeroAutorizacaoRede);
    edtNSU->setText(FormaPgto->NumeroControle);
    seParcelas->setValue(FormaPgto->QtdeParcelas);
    cbBandeira->setCurrentIndex(IndiceBandeira(FormaPgto->CodigoBandeira));
    edtAdquirente->setText(FormaPgto->InstituicaoFinanceira);
    edtBin->setText(FormaPgto->BinCartao);
    edtDonoCartao->setText(FormaPgto->DonoCartao);
    edtDataExpiracao->setText(FormaPgto->DataExpiracao);
    edtUltimosQuatroDigitos->setText(FormaPgto->UltimosQuatroDigitos);
    edtValor->setText(TextoValor(FormaPgto->Valor));
  }
  TimerEnviaPagamento->start();
  BtnOk->setEnabled(false);
  edtCodigoAutorizacao->setFocus();
}

// Runs once per show. The timer is stopped before anything else because the messages and the
// terminal choice run their own event loops, in which another tick would enter this method again.
// The early error exits leave OK disabled, so the user can only cancel.
void TfrmEnviarPagamento::TimerEnviaPagamentoTimer() {
  TimerEnviaPagamento->stop();
  edtRetorno->setText(QStringLiteral("Enviando solicitação de pagamento."));
  ISat* sat = Sat();
  if (!sat) {
    Erro(QStringLiteral("Nenhum SAT/MF-e configurado nesta estação; configure o equipamento SAT."));
    return;
  }
  if (ChaveAcessoValidadorConfigurada(fConector).isEmpty()) {
    Erro(QStringLiteral("Informe a Chave de Acesso do Validador nas Configurações"));
    return;
  }
  // With TEF active the key and the store code come from the settings and the serial is the fixed
  // text "TEF"; otherwise all three come from the terminal the user picks.
  const bool tef = TConfigIni::GetInstance()->TEF().AtivarTEF();
  QString chave, serial, estabelecimento;
  fAdquirentePOS.clear();
  if (tef) {
    chave = GetConfig(QStringLiteral("TEF"), QStringLiteral("ChaveRequisicao"), QString(), fConector).toString();
    serial = QStringLiteral("TEF");
    estabelecimento =
        GetConfig(QStringLiteral("TEF"), QStringLiteral("CodigoLoja"), QStringLiteral("00000000"), fConector).toString();
    if (chave.isEmpty()) return Erro(QStringLiteral("Informe a Chave Requisição nas Configurações"));
    if (estabelecimento.isEmpty()) return Erro(QStringLiteral("Informe o Código do Estabelecimento nas Configurações"));
  } else {
    TMaquinaPOS maquina;
    if (!SelecionarMaquinaPOS(this, fConector, maquina)) {
      Erro(QStringLiteral("Não foi possível selecionar a Maquineta POS."));
      // Leaves the same result as a confirmed cancel, an empty IdPagamento and Rejected, but
      // without asking.
      if (FormaPgto) FormaPgto->IdPagamento.clear();
      done(QDialog::Rejected);
      return;
    }
    if (maquina.ChaveRequisicao.isEmpty())
      return Erro(QStringLiteral("Informe a Chave Requisição no cadastro da Maquineta POS"));
    if (maquina.CodigoEstabelecimento.isEmpty())
      return Erro(QStringLiteral("Informe o Código do Estabelecimento no cadastro da Maquineta POS"));
    if (maquina.Serial.isEmpty()) return Erro(QStringLiteral("Informe o Serial do POS no cadastro da Maquineta POS"));
    chave = maquina.ChaveRequisicao;
    serial = maquina.Serial;
    estabelecimento = maquina.CodigoEstabelecimento;
    fAdquirentePOS = maquina.Adquirente;
  }
  const Currency valor = FormaPgto ? FormaPgto->Valor : Currency();
  QString msg;
  if (sat->EnviarPagamento(chave, serial, estabelecimento, valor, valor, msg)) {
    // The id is taken only when the message contains this exact phrase. Otherwise the field stays
    // empty, and ValidarCampos later refuses a teManualContigencia payment.
    if (msg.contains(QLatin1String("Pagamento enviado com sucesso"))) {
      edtIdPagamento->setText(sat->GetRespVPFE().IdPagamento);
      if (FormaPgto) FormaPgto->IdPagamento = sat->GetRespVPFE().IdPagamento;
    }
    // The chosen terminal's acquirer replaces the one FormShow loaded; with TEF the loaded one
    // stays.
    if (!tef) edtAdquirente->setText(fAdquirentePOS);
    // With an integrated terminal OK waits for the poll to succeed; in the other modes the user
    // can now type the data and confirm.
    if (TipoEnvio == TTipoEnvio::tePOSIntegrado)
      TimerRetornoPagamento->start();
    else
      BtnOk->setEnabled(true);
  }
  edtRetorno->setText(msg);
}

// Makes one status query per tick. The timer is stopped first and restarted only after a negative
// answer, so queries do not overlap and a full second passes between one reply and the next query.
void TfrmEnviarPagamento::TimerRetornoPagamentoTimer() {
  TimerRetornoPagamento->stop();
  ISat* sat = Sat();
  if (!sat) return;
  QString msg;
  if (sat->VerificarStatusValidador(edtIdPagamento->text(), msg)) {
    const TRespVPFE& r = sat->GetRespVPFE();
    edtCodigoAutorizacao->setText(r.CodigoAutorizacao);
    edtNSU->setText(r.CodigoPagamento);
    seParcelas->setValue(r.NumParcelas);
    // TipoPagamento is text holding the flag code: "06" selects "[06] ELO", and text that is no
    // number becomes 0 and matches no item.
    cbBandeira->setCurrentIndex(IndiceBandeira(InteiroOuZero(r.TipoPagamento)));
    edtAdquirente->setText(r.InstituicaoFinanceira);
    edtBin->setText(r.BinCartao);
    edtDonoCartao->setText(r.DonoCartao);
    edtDataExpiracao->setText(r.DataExpiracao);
    edtUltimosQuatroDigitos->setText(r.UltimosQuatroDigitos);
    edtValor->setText(TextoValor(r.ValorPagamento));
    // The line is filled here already, which is why BtnOkClick accepts an integrated payment
    // without checking or copying.
    if (FormaPgto) {
      FormaPgto->IdPagamento = edtIdPagamento->text();
      FormaPgto->QtdeParcelas = r.NumParcelas;
      FormaPgto->Valor = r.ValorPagamento;
      FormaPgto->NumeroControle = r.CodigoPagamento;
      FormaPgto->CodigoBandeira = InteiroOuZero(r.TipoPagamento);
      FormaPgto->NumeroAutorizacaoRede = r.CodigoAutorizacao;
      FormaPgto->BinCartao = r.BinCartao;
      FormaPgto->DonoCartao = r.DonoCartao;
      FormaPgto->DataExpiracao = r.DataExpiracao;
      FormaPgto->InstituicaoFinanceira = r.InstituicaoFinanceira;
      FormaPgto->UltimosQuatroDigitos = r.UltimosQuatroDigitos;
    }
    BtnOk->setEnabled(true);
  } else {
    TimerRetornoPagamento->start();
  }
  edtRetorno->setText(msg);
}

// Stops at the first missing mandatory field and puts the focus on it. Optional fields are filled
// with defaults only once the mandatory ones pass, so a refused form keeps them as typed.
bool TfrmEnviarPagamento::ValidarCampos() {
  // The id field is read-only, so the user cannot supply it; the focus goes to Cancel instead.
  if (TipoEnvio == TTipoEnvio::teManualContigencia && edtIdPagamento->text().isEmpty()) {
    Erro(QStringLiteral("Id de Pagamento não recuperado, reinicie a operação."), BtnCancelar);
    return false;
  }
  if (edtCodigoAutorizacao->text().trimmed().isEmpty()) {
    Erro(QStringLiteral("Informe o Código de Autorização."), edtCodigoAutorizacao);
    return false;
  }
  if (edtNSU->text().trimmed().isEmpty()) {
    Erro(QStringLiteral("Informe o NSU."), edtNSU);
    return false;
  }
  // Zeros are added on the left up to six digits: "123" becomes "000123". The field itself is
  // rewritten because BtnOkClick copies from it.
  edtNSU->setText(PreencherEsquerda(edtNSU->text().trimmed(), QStringLiteral("0"), 6));
  if (cbBandeira->currentIndex() < 0) {
    Erro(QStringLiteral("Informe a Bandeira."), cbBandeira);
    return false;
  }
  if (edtAdquirente->text().trimmed().isEmpty()) {
    Erro(QStringLiteral("Informe a Adquirente."), edtAdquirente);
    return false;
  }
  if (edtBin->text().trimmed().isEmpty()) edtBin->setText(QStringLiteral("000000"));
  if (edtDonoCartao->text().trimmed().isEmpty()) edtDonoCartao->setText(QStringLiteral("Indefinida"));
  if (DataExpiracaoDigitada().isEmpty()) edtDataExpiracao->setText(QStringLiteral("00/00"));
  if (edtUltimosQuatroDigitos->text().trimmed().isEmpty()) edtUltimosQuatroDigitos->setText(QStringLiteral("0000"));
  return true;
}

// keyPressEvent calls this directly on Enter, so the disabled button has to be tested here as
// well.
void TfrmEnviarPagamento::BtnOkClick() {
  if (!BtnOk->isEnabled()) return;
  if (TipoEnvio == TTipoEnvio::tePOSIntegrado) {
    done(QDialog::Accepted);
    return;
  }
  if (!ValidarCampos()) return;
  if (FormaPgto) {
    FormaPgto->QtdeParcelas = seParcelas->value();
    FormaPgto->NumeroControle = edtNSU->text();
    // The reverse of IndiceBandeira: "[06] ELO" gives "06" and then 6. The amount and IdPagamento
    // are not copied here, since the id was stored when the request was sent.
    FormaPgto->CodigoBandeira = InteiroOuZero(CodigoEntreColchetes(cbBandeira->currentText()));
    FormaPgto->NumeroAutorizacaoRede = edtCodigoAutorizacao->text();
    FormaPgto->BinCartao = edtBin->text();
    FormaPgto->DonoCartao = edtDonoCartao->text();
    FormaPgto->DataExpiracao = edtDataExpiracao->text();
    FormaPgto->InstituicaoFinanceira = edtAdquirente->text();
    FormaPgto->UltimosQuatroDigitos = edtUltimosQuatroDigitos->text();
  }
  done(QDialog::Accepted);
}

// Both timers stop before the question, because the message box runs an event loop in which a tick
// could still send or fill in the payment. The exit uses done() because reject() is overridden to
// call this method.
void TfrmEnviarPagamento::BtnCancelarClick() {
  TimerEnviaPagamento->stop();
  TimerRetornoPagamento->stop();
  if (Mensagem(QStringLiteral("Deseja Cancelar a Operação"), windowTitle(), MB::YESNO | MB::ICONQUESTION) != IDYES)
    return;
  if (FormaPgto) FormaPgto->IdPagamento.clear();
  done(QDialog::Rejected);
}

// Esc and the window's close button arrive here through QDialog, so they ask the same question as
// the Cancel button.
void TfrmEnviarPagamento::reject() { FormBase::Protegido([this] { BtnCancelarClick(); }); }

// Enter means OK from whichever field passes the key on, and it does not reach QDialog. Other keys
// do, including Esc, which ends in reject().
void TfrmEnviarPagamento::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    FormBase::Protegido([this] { BtnOkClick(); });
    return;
  }
  QDialog::keyPressEvent(event);
}
