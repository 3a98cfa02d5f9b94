/*
 * Fills the shared document grid with the cupons that can still be cancelled; showing the dialog
 * runs FormShow, so the connection and the kind must be set before it.
 */
#include "sale/screen/ufrmCancelamentoCFe.h"

#include <QtWidgets/QTableWidget>

namespace {
const QString kCaptionPadrao = QStringLiteral("Cancelamento de Cupons");
}

TfrmCancelamentoCFe::TfrmCancelamentoCFe(QWidget* parent) : TfrmDocumentosFiscais(QStringLiteral("Dt. Emissão"), parent) {
  setWindowTitle(kCaptionPadrao);
}

void TfrmCancelamentoCFe::showEvent(QShowEvent* e) {
  TfrmDocumentosFiscais::showEvent(e);
  FormShow();
}

void TfrmCancelamentoCFe::FormShow() {
  switch (fTipoEmissao) {
    case TTipoEmissaoDocumento::NFCe:
      setWindowTitle(QStringLiteral("Cancelamento NFC-e - Ultímos cupons emitidos em ") + QStringLiteral("24") +
                     QStringLiteral(" Horas"));
      // Set in both branches, so a dialog shown again with the other kind does not keep the
      // earlier column state.
      grdDocumentos->setColumnHidden(0, false);
      break;
    case TTipoEmissaoDocumento::CFe:
      setWindowTitle(QStringLiteral("Cancelamento CF-e - Ultímos cupons emitidos em 30 Minutos"));
      grdDocumentos->setColumnHidden(0, true);
      break;
    default: setWindowTitle(kCaptionPadrao);
  }
  // The station's own clock is handed to the query: at 14:31 a CF-e issued at 14:00 is gone.
  Mostrar(TDocumentosEmitidos::ParaCancelamento(fConector, fTipoEmissao, QDateTime::currentDateTime()));
}

QString TfrmCancelamentoCFe::MensagemVazia() const {
  return fTipoEmissao == TTipoEmissaoDocumento::CFe
             ? QStringLiteral("Não há Cupom Fiscal Eletrônico no período de cancelamento.")
             : QStringLiteral("Não há Nota Fiscal de Consumidor Eletrônico no período de cancelamento.");
}
