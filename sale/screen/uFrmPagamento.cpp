/*
 * Asks for the amount handed over against fEntrada and shows the change, closing as accepted only
 * when the change isn't negative. Showing the dialog resets the fields from fEntrada, which must
 * therefore be set beforehand. Each key released in edtValorPago then updates fValorPago and
 * fTroco, and BtnOkClick decides on fTroco alone.
 */
#include "sale/screen/uFrmPagamento.h"

#include "shell/forms/EditEx.h"

#include "core/Dialogos.h"
#include "core/uHelpers.h"
#include "shell/forms/UFormBase.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TfrmPagamento::TfrmPagamento(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmPagamento"));
  setWindowTitle(QStringLiteral("Pagamento"));
  FormBase::AplicarFonte(this);
  auto* raiz = new QVBoxLayout(this);
  auto* campos = new QFormLayout;
  auto caixa = [this](const char* nome, bool leitura) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    e->setAlignment(Qt::AlignRight);
    QFont f = e->font();
    f.setPixelSize(20);
    f.setBold(true);
    e->setFont(f);
    // Computed boxes take no focus, so Tab moves only between the amount and the buttons.
    if (leitura) {
      e->setReadOnly(true);
      e->setFocusPolicy(Qt::NoFocus);
      e->setStyleSheet(QStringLiteral("QLineEdit { background: #D7E4F2; }"));
    }
    return e;
  };
  edtEntrada = caixa("edtEntrada", true);
  edtValorPago = caixa("edtValorPago", false);
  edtTroco = caixa("edtTroco", true);
  campos->addRow(QStringLiteral("Entrada"), edtEntrada);
  campos->addRow(QStringLiteral("Valor Pago"), edtValorPago);
  campos->addRow(QStringLiteral("Troco"), edtTroco);
  raiz->addLayout(campos);
  auto* botoes = new QHBoxLayout;
  BtnOk = FormBase::NovoBotao(this, QStringLiteral("BtnOk"), QStringLiteral("Pagar"), QStringLiteral("Salvar e Sair"));
  BtnCancel = FormBase::NovoBotao(this, QStringLiteral("BtnCancel"), QStringLiteral("Cancelar"), QString());
  // Without autoDefault a focused button leaves Enter to keyPressEvent below.
  BtnOk->setAutoDefault(false);
  BtnCancel->setAutoDefault(false);
  botoes->addStretch(1);
  botoes->addWidget(BtnOk);
  botoes->addWidget(BtnCancel);
  raiz->addLayout(botoes);
  connect(BtnOk, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BtnOkClick(); }); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  edtValorPago->installEventFilter(this);
  // Read as it is typed ("2.5" is two and a half); the keypad's decimal key types the comma.
  EditEx::TornarNumerica(edtValorPago, 2, 0, 999999999);
}

void TfrmPagamento::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

void TfrmPagamento::FormShow() {
  edtEntrada->setText(fEntrada.ToString(2));
  // Starts as the exact amount, so Enter straight away accepts with no change.
  edtValorPago->setText(fEntrada.ToString(2));
  edtTroco->setText(QStringLiteral("0,00"));
  // Set by hand, as setText causes no key release to compute them.
  fValorPago = fEntrada;
  fTroco = Currency();
  edtValorPago->setFocus();
  // With everything selected, the first digit typed replaces the suggested amount.
  edtValorPago->selectAll();
}

// For 50,00 due, 60,00 paid shows 10,00 in blue and 45,00 shows -5,00 in red.
void TfrmPagamento::CalcularTroco() {
  fTroco = fValorPago - fEntrada;
  edtTroco->setText(fTroco.ToString(2));
  QPalette p = edtTroco->palette();
  // Taken from the dialog, because the field's own palette may still hold the blue or red of the
  // last result.
  QColor cor = palette().color(QPalette::WindowText);
  if (fTroco > Currency()) cor = Qt::blue;
  if (fTroco < Currency()) cor = Qt::red;
  p.setColor(QPalette::Text, cor);
  edtTroco->setPalette(p);
}

void TfrmPagamento::BtnOkClick() {
  if (fTroco >= Currency()) {
    accept();
    return;
  }
  Mensagem(QStringLiteral("O valor pago esta inferior a entrada"), windowTitle(), MB::OK | MB::ICONINFORMATION);
}

// Returning true swallows a printable character other than a digit, comma or point; Backspace and
// the arrows pass.
bool TfrmPagamento::eventFilter(QObject* o, QEvent* e) {
  if (o == edtValorPago && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const QString t = k->text();
    if (!t.isEmpty() && t.at(0).isPrint() &&
        !(t.at(0).isDigit() || t.at(0) == QLatin1Char(',') || t.at(0) == QLatin1Char('.')))
      return true;
  }
  // On release the field already holds the new text; on press it would still be the old one.
  if (o == edtValorPago && e->type() == QEvent::KeyRelease) {
    fValorPago = TStrHelper::ToCurrencyDef(edtValorPago->text());
    CalcularTroco();
  }
  return QDialog::eventFilter(o, e);
}

void TfrmPagamento::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    // Goes through click() so the keyboard takes the same guarded path as the mouse.
    BtnOk->click();
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    BtnCancel->click();
    return;
  }
  QDialog::keyPressEvent(e);
}
