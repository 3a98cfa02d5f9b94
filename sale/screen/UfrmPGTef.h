#pragma once
// TfrmPGTef ("Tipo de Operação"): how one card payment line is charged
// through the station's TEF client (TEFGlobal).  The caller sets TipoCD,
// ValorOperacao, Data, NomeFormaPG and QtdeParcelas and shows it modally:
// Accepted means the transaction went through (ValorDesconto then holds the
// discount the card network granted), anything else that it did not.
//
// The options offered depend on the kind of card and the number of
// instalments the caller gave; a line with a single possible operation
// starts at once, 5 ms after the dialog is shown.  Financed options need a
// total of at least 10,00 and, when the caller gave no number, at least 2
// instalments typed on the instalment page.  While the transaction runs both
// buttons are disabled; the TEF client enables "Cancelar" (handed over as
// BotaoCancelar) while it waits on the PIN pad, and cancelling then asks the
// client to abort.

#include "tef/uTEF.h"
#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtWidgets/QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTimer;
class QWidget;

class TfrmPGTef : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmPGTef(QWidget* parent = nullptr);
  ~TfrmPGTef() override;

  // ---- Properties ----
  TTipoTransacao TipoCD = ttCredito;
  Currency ValorOperacao;
  int QtdeParcelas = 0;  // 0: not given, asked in the dialog; after OK the number used
  Currency ValorParcelas;
  QString NomeFormaPG;
  QDate Data;  // due date of the line (null: none)
  Currency ValorDesconto;
  // The key of the last request, made before the card was asked for.
  QString Chave;

  // ---- Components ----
  QStackedWidget* pgcOperacao = nullptr;
  QWidget* tsTipoOperacao = nullptr;  // "Selecione o Tipo de Operação"
  QWidget* tsParcelas = nullptr;      // "Informe a Qtde de Parcelas"
  QListWidget* lbTipoTef = nullptr;
  QLineEdit* edtQtdeParcelas = nullptr;
  QPushButton* btnOk = nullptr;
  QPushButton* btnCancelar = nullptr;
  QFrame* pMensagem = nullptr;
  QLabel* lMensagemOperador = nullptr;
  QTimer* Timer1 = nullptr;

  // The options of a kind of card for the number of instalments given
  // (the pre-dated debit only with a due date when there is one instalment).
  static QStringList Opcoes(TTipoTransacao tipo, int qtdeParcelas, bool comData);
  // The operation an option stands for (toAV for an unknown text).
  static TTipoOperacao OperacaoDaOpcao(const QString& opcao);
  // "Tipo de Operação - Cartão Crédito" and its kin.
  static QString TituloDoTipo(TTipoTransacao tipo);

  void FormShow();
  void btnOkClick();
  void btnCancelarClick();

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void reject() override;

 private:
  void HabilitarBotoes(bool v);
  void DesligarTEF();
  bool fPrimeiraVez = true;
  bool fEmTransacao = false;
};
