#include "documents/forms/UStatusEmissorNFe.h"

#include "documents/uEmissorNFe.h"
#include "shell/forms/ufrmStatus.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

namespace {

QPointer<TfrmStatus>& JanelaEmissorNFe() {
  static QPointer<TfrmStatus> janela;
  return janela;
}

void MostrarStatusEmissorNFe(TStatusVOZaNFe status, const QString& texto) {
  QPointer<TfrmStatus>& janela = JanelaEmissorNFe();
  if (status == stIdle) {
    if (janela) janela->hide();
  } else if (!texto.isEmpty()) {
    if (!janela) janela = new TfrmStatus();
    janela->lbl1->setText(QStringLiteral("Status do componente NF-e"));
    janela->lblStatus->setText(texto);
    janela->show();
    janela->raise();
  }
  QCoreApplication::processEvents();
}

}  // namespace

void InstalarStatusEmissorNFe() { TEmissorNFe::DefinirJanelaStatus(&MostrarStatusEmissorNFe); }

TfrmStatus* JanelaStatusEmissorNFe() { return JanelaEmissorNFe().data(); }
