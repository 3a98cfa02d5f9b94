#include "documents/forms/UStatusEmissorNFe.h"

#include "core/UEsperaJanela.h"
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
// with the text otherwise (a wait's line under the status); the events are
// processed either way, the user's input dropped: the handler that runs the
// emitter is still running.
void MostrarStatusEmissor(QPointer<TfrmStatus>& janela, const QString& titulo, bool ocioso, const QString& texto) {
  if (ocioso) {
    if (janela) janela->hide();
  } else if (!texto.isEmpty()) {
    if (!janela) janela = new TfrmStatus();
    janela->lbl1->setText(titulo);
    janela->lblStatus->setText(TextoDeTela(texto));
    janela->AjustarAltura();
    janela->show();
    janela->raise();
  }
  ProcessarSemEntrada();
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
