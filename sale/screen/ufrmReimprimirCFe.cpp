/*
 * Puts a period bar above the shared grid and searches by it. FormShow resets the period and runs
 * one search; afterwards each change signal from the four controls goes through dpInicioChange to
 * Consultar, which hands the new rows to Mostrar.
 */
#include "sale/screen/ufrmReimprimirCFe.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QVBoxLayout>

TfrmReimprimirCFe::TfrmReimprimirCFe(QWidget* parent) : TfrmDocumentosFiscais(QStringLiteral("Dt Emissão"), parent) {
  setWindowTitle(QStringLiteral("Reimpressão"));
  auto* barra = new QHBoxLayout;
  dpInicio = new QDateEdit(this);
  tpInicio = new QTimeEdit(this);
  dpFim = new QDateEdit(this);
  tpFim = new QTimeEdit(this);
  for (QDateEdit* d : {dpInicio, dpFim}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  }
  for (QTimeEdit* t : {tpInicio, tpFim}) t->setDisplayFormat(QStringLiteral("hh:mm:ss"));
  barra->addWidget(new QLabel(QStringLiteral("Período de:"), this));
  barra->addWidget(dpInicio);
  barra->addWidget(tpInicio);
  barra->addWidget(new QLabel(QStringLiteral(" a "), this));
  barra->addWidget(dpFim);
  barra->addWidget(tpFim);
  barra->addStretch();
  // Index 0 places the bar above the grid, which the base constructor has already added to
  // fLayout.
  fLayout->insertLayout(0, barra);
  // Connected after the controls are set up, so nothing done to them above can start a search
  // before the caller has given the connection.
  for (QDateEdit* d : {dpInicio, dpFim}) connect(d, &QDateEdit::dateChanged, this, [this] { dpInicioChange(); });
  for (QTimeEdit* t : {tpInicio, tpFim}) connect(t, &QTimeEdit::timeChanged, this, [this] { dpInicioChange(); });
}

void TfrmReimprimirCFe::showEvent(QShowEvent* e) {
  TfrmDocumentosFiscais::showEvent(e);
  FormShow();
}

void TfrmReimprimirCFe::FormShow() {
  const QDate hoje = QDate::currentDate();
  // Each setter below may emit a change signal; without the flag, opening the form could run up to
  // four extra searches on a half-set period.
  fMostrando = true;
  dpInicio->setDate(QDate(hoje.year(), hoje.month(), 1));
  tpInicio->setTime(QTime(0, 0));
  dpFim->setDate(hoje);
  tpFim->setTime(QTime(23, 59, 59));
  fMostrando = false;
  // Called outright, because the signals were muted and a setter given the value already shown
  // emits none.
  Consultar();
  switch (fTipoEmissao) {
    case TTipoEmissaoDocumento::NFCe: setWindowTitle(QStringLiteral("Reimpressão de NFC-e")); break;
    case TTipoEmissaoDocumento::CFe: setWindowTitle(QStringLiteral("Reimpressão de CF-e")); break;
    default: break;
  }
}

void TfrmReimprimirCFe::dpInicioChange() {
  if (!fMostrando) Consultar();
}

void TfrmReimprimirCFe::Consultar() {
  Mostrar(TDocumentosEmitidos::DoPeriodo(fConector, fTipoEmissao, QDateTime(dpInicio->date(), tpInicio->time()),
                                         QDateTime(dpFim->date(), tpFim->time())));
}

QString TfrmReimprimirCFe::MensagemVazia() const {
  // Every kind but CFe gets the NFC-e text, including the default dNaoFiscal.
  return fTipoEmissao == TTipoEmissaoDocumento::CFe
             ? QStringLiteral("Não há Cupom Fiscal Eletrônico para Reimpressão.")
             : QStringLiteral("Não há Nota Fiscal de Consumidor Eletrônico para Reimpressão.");
}
