#include "documents/forms/UStatusEmissorNFe.h"

#include "documents/uEmissorMDFe.h"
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

QPointer<TfrmStatus>& JanelaEmissorMDFe() {
  static QPointer<TfrmStatus> janela;
  return janela;
}

// The emitter's own window: hidden when its component goes idle, shown
// with the text otherwise; the events are processed either way.
void MostrarStatusEmissor(QPointer<TfrmStatus>& janela, const QString& titulo, bool ocioso, const QString& texto) {
  if (ocioso) {
    if (janela) janela->hide();
  } else if (!texto.isEmpty()) {
    if (!janela) janela = new TfrmStatus();
    janela->lbl1->setText(titulo);
    janela->lblStatus->setText(texto);
    janela->show();
    janela->raise();
  }
  QCoreApplication::processEvents();
}

void MostrarStatusEmissorNFe(TStatusVOZaNFe status, const QString& texto) {
  MostrarStatusEmissor(JanelaEmissorNFe(), QStringLiteral("Status do componente NF-e"), status == stIdle, texto);
}

void MostrarStatusEmissorMDFe(bool ocioso, const QString& texto) {
  MostrarStatusEmissor(JanelaEmissorMDFe(), QStringLiteral("Status do componente MDFe"), ocioso, texto);
}

}  // namespace

void InstalarStatusEmissorNFe() { TEmissorNFe::DefinirJanelaStatus(&MostrarStatusEmissorNFe); }

TfrmStatus* JanelaStatusEmissorNFe() { return JanelaEmissorNFe().data(); }

void InstalarStatusEmissorMDFe() { TEmissorMDFe::DefinirJanelaStatus(&MostrarStatusEmissorMDFe); }

TfrmStatus* JanelaStatusEmissorMDFe() { return JanelaEmissorMDFe().data(); }
