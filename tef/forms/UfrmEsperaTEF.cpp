/*
 * Polls a completion test ten times a second on a timer of the window and closes with Accepted
 * once it holds. When the bound is reached first, the button is enabled, and pressing it closes
 * with Rejected. The enabled state of that button is the single gate for giving up, whether by
 * click, Escape or the close box.
 */
#include "tef/forms/UfrmEsperaTEF.h"

#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TfrmEsperaTEF::TfrmEsperaTEF(const QString& texto, int limiteSegundos, std::function<bool()> terminou,
                             QWidget* parent)
    : QDialog(parent), fTerminou(std::move(terminou)), fLimite(limiteSegundos) {
  setObjectName(QStringLiteral("frmEsperaTEF"));
  setWindowTitle(QStringLiteral("TEF"));
  setModal(true);
  auto* l = new QVBoxLayout(this);
  lblMensagem = new QLabel(texto, this);
  lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
  lblMensagem->setWordWrap(true);
  QFont f = lblMensagem->font();
  f.setBold(true);
  lblMensagem->setFont(f);
  lblTempo = new QLabel(this);
  lblTempo->setObjectName(QStringLiteral("lblTempo"));
  lblTempo->setWordWrap(true);
  btnDesistir = new QPushButton(QStringLiteral("&Desistir"), this);
  btnDesistir->setObjectName(QStringLiteral("btnDesistir"));
  btnDesistir->setEnabled(false);
  // An auto-default button in a dialog is pressed by Enter; this one must be chosen on purpose.
  btnDesistir->setAutoDefault(false);
  l->addWidget(lblMensagem);
  l->addWidget(lblTempo);
  l->addWidget(btnDesistir);
  connect(btnDesistir, &QPushButton::clicked, this, [this] {
    if (!btnDesistir->isEnabled()) return;
    fDesistiu = true;
    // Names the base class because the override clicks this button, which would lead back here.
    QDialog::reject();
  });
  fRelogio.start();
  fTimer = new QTimer(this);
  fTimer->setInterval(100);
  connect(fTimer, &QTimer::timeout, this, &TfrmEsperaTEF::Verificar);
  fTimer->start();
  // Fills lblTempo at once; otherwise it would stay empty until the first tick.
  Verificar();
}

void TfrmEsperaTEF::Verificar() {
  if (fTerminou && fTerminou()) {
    fTimer->stop();
    accept();
    return;
  }
  // Whole seconds, rounded down: with a bound of 1, 999 ms gives 0 and the button stays off, while
  // 1000 ms gives 1 and turns it on.
  const qint64 segundos = fRelogio.elapsed() / 1000;
  if (segundos >= fLimite) {
    btnDesistir->setEnabled(true);
    lblTempo->setText(QStringLiteral("O TEF não responde há %1 s. Aguarde, ou desista do pagamento: se o cartão for "
                                     "aprovado depois, ele é desfeito.")
                          .arg(segundos));
  } else {
    lblTempo->setText(QStringLiteral("Aguardando há %1 s.").arg(segundos));
  }
}

void TfrmEsperaTEF::reject() {
  if (btnDesistir->isEnabled()) btnDesistir->click();
}
