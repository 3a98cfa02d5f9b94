/*
 * Builds a small modal question box and turns its two buttons into the dialog result: "Sim"
 * accepts, "Não" rejects. ConfirmarImpressaoTEF creates the box on the stack, sets the message and
 * the state of "Não", and then blocks in exec until it is answered. Showing the box runs FormShow.
 */
#include "sale/screen/UfrmReimprimir.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TfrmReimprimir::TfrmReimprimir(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Impressão TEF"));
  // CustomizeWindowHint drops the default title bar controls and only the title is asked back, so
  // the bar offers no close button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  lMensagem = new QLabel(this);
  lMensagem->setAlignment(Qt::AlignCenter);
  lMensagem->setWordWrap(true);
  layout->addWidget(lMensagem);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  btnSim = new QPushButton(QStringLiteral("Sim"), this);
  btnNao = new QPushButton(QStringLiteral("Não"), this);
  btnNao->setEnabled(false);
  botoes->addWidget(btnSim);
  botoes->addWidget(btnNao);
  botoes->addStretch();
  layout->addLayout(botoes);
  connect(btnSim, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnNao, &QPushButton::clicked, this, &QDialog::reject);
  resize(420, 140);
}

void TfrmReimprimir::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

void TfrmReimprimir::FormShow() {
  btnSim->setDefault(true);
  btnSim->setFocus();
}

bool ConfirmarImpressaoTEF(const QString& Mensagem, bool HabilitarNao) {
  TfrmReimprimir f(QApplication::activeWindow());
  f.lMensagem->setText(Mensagem);
  f.btnNao->setEnabled(HabilitarNao);
  return f.exec() == QDialog::Accepted;
}
