#include "tef/forms/UfrmSITEFMsg.h"

#include "tef/uSITEFFuncoes.h"

#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

TfrmSITEFMsg::TfrmSITEFMsg(TSITEF& cliente, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), fCliente(cliente) {
  resize(420, 140);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  Panel1 = new QFrame(this);
  Panel1->setFrameShape(QFrame::Box);
  auto* interno = new QVBoxLayout(Panel1);
  lblMensagem = new QLabel(QStringLiteral("Aguarde"), Panel1);
  QFont f = lblMensagem->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 4);
  lblMensagem->setFont(f);
  lblMensagem->setAlignment(Qt::AlignCenter);
  lblMensagem->setWordWrap(true);
  interno->addWidget(lblMensagem);
  layout->addWidget(Panel1);
}

void TfrmSITEFMsg::showEvent(QShowEvent* e) {
  QWidget* principal = parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
  if (principal && principal != this)
    move(principal->geometry().center() - rect().center());
  fCliente.PanelOperador = Panel1;
  fCliente.MensagemOperador = lblMensagem;
  QDialog::showEvent(e);
  if (fIniciado) return;
  fIniciado = true;
  QTimer::singleShot(5, this, [this] { Executar(); });
}

void TfrmSITEFMsg::Executar() {
  bool ok = false;
  try {
    ok = fCliente.Componente().ADM(gpCliSiTef);
  } catch (const std::exception&) {
    ok = false;
  }
  fCliente.PanelOperador = nullptr;
  fCliente.MensagemOperador = nullptr;
  if (ok)
    accept();
  else
    reject();
}
