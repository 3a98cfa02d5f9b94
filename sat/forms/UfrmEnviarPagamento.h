#pragma once
// TfrmEnviarPagamento ("Enviar Pagamento"): registers one card payment of a
// payment line with the VFP-e validator through the station's SAT instance
// and collects the card data of that payment.  On show the request is sent
// by TimerEnviaPagamento (once); with an integrated terminal the card data
// is then polled every second (TimerRetornoPagamento), otherwise the user
// types it and "OK" checks it.  OK fills the line; Cancel empties its
// IdPagamento.

#include "sale/records/uDtoFormaPgto.h"

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

#include <memory>

class ISat;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;

enum class TTipoEnvio { tePOSIntegrado, tePOSManual, teManualContigencia };

class TfrmEnviarPagamento : public QDialog {
 public:
  TfrmEnviarPagamento(QWidget* AOwner, QSqlDatabase Conector);
  ~TfrmEnviarPagamento() override;

  TFormaPgtoDto* FormaPgto = nullptr;  // the caller's
  TTipoEnvio TipoEnvio = TTipoEnvio::tePOSIntegrado;

  // The card-flag items, "[01] VISA" to "[99] OUTROS".
  static const QStringList& Bandeiras();

  // ---- Components ----
  QLineEdit* edtIdPagamento = nullptr;
  QLineEdit* edtRetorno = nullptr;
  QLineEdit* edtCodigoAutorizacao = nullptr;
  QLineEdit* edtNSU = nullptr;
  QSpinBox* seParcelas = nullptr;
  QComboBox* cbBandeira = nullptr;
  QLineEdit* edtAdquirente = nullptr;
  QLineEdit* edtBin = nullptr;
  QLineEdit* edtDonoCartao = nullptr;
  QLineEdit* edtDataExpiracao = nullptr;
  QLineEdit* edtUltimosQuatroDigitos = nullptr;
  QLineEdit* edtValor = nullptr;
  QPushButton* BtnOk = nullptr;
  QPushButton* BtnCancelar = nullptr;
  QTimer* TimerEnviaPagamento = nullptr;
  QTimer* TimerRetornoPagamento = nullptr;

  // ---- Handlers ----
  void FormShow();
  void TimerEnviaPagamentoTimer();
  void TimerRetornoPagamentoTimer();
  void BtnOkClick();
  void BtnCancelarClick();
  // The checks and defaults of the typed card data; false keeps the form open.
  bool ValidarCampos();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void reject() override;

 private:
  ISat* Sat() const;
  void Erro(const QString& Texto, QWidget* Foco = nullptr);
  // The expiry as typed; empty when nothing was typed.
  QString DataExpiracaoDigitada() const;

  QSqlDatabase fConector;
  QString fAdquirentePOS;
};
