#pragma once
// The cash book: TlstLivroCaixa lists the entries of the chosen tills,
// payment type and period with the opening balance, the period's credits and
// debits and the closing balance, settles an account by its id and opens the
// transfer between tills; TfchLivroCaixa records one manual entry (never
// without its type, "Crédito" or "Débito"); TfrmTransferencia moves an
// amount from one till to another as a debit and a credit entry committed
// together.  All of them work on the shared cash-book query zqLivroCaixa.

#include "finance/accounts/UConsultasFinanceiro.h"
#include "shell/forms/UfchBase.h"
#include "shell/forms/UlstBase.h"

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class QTimeEdit;

class TlstLivroCaixa : public TlstBase {
  Q_OBJECT
 public:
  TlstLivroCaixa(TQuery* livro, QSqlDatabase conexao);
  void FormCreate() override;
  void FormShow() override;
  void FormActivate() override;
  void BtnAddClick(QObject* Sender) override;
  void BtnEditClick(QObject* Sender) override;
  void BtnDeleteClick(QObject* Sender) override;

  // The filter the controls describe (the till codes of the chosen item).
  ConsultasFinanceiro::TFiltroLivro FiltroAtual() const;
  void cbCaixaChange();
  void FiltrarCaixa();
  void CalcularSaldos();
  void BtnLocalizarClick();
  void ImprimirMovimento();
  void edtBaixaEnter();
  void btnTransferenciaClick();

  bool bCalcular = false;
  QString CaixasFiltrados;

  QComboBox *cbCaixa = nullptr, *cbFormaPgto = nullptr;
  QDateEdit *dpInicio = nullptr, *dpFim = nullptr;
  QTimeEdit *tpInicio = nullptr, *tpFim = nullptr;
  QPushButton *btnFiltrar = nullptr, *btnTransferencia = nullptr;
  QLineEdit *edtSaldoAnterior = nullptr, *edtCredDia = nullptr, *edtDebDia = nullptr, *edtSaldoAcumulado = nullptr,
            *edtBaixa = nullptr;

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override;

 private:
  bool Operador();
  QSqlDatabase fConexao;
  bool fMontando = false;
  bool fMostrado = false;
};

class TfchLivroCaixa : public TfchBase {
  Q_OBJECT
 public:
  TfchLivroCaixa(TDataSource* fonte, QSqlDatabase conexao);
  void FormCreate() override;
  void BtnOkClick(QObject* Sender) override;
  void DBRadioGroup1Change();
  void cbContaCaixaChange();

  QRadioButton *rbCredito = nullptr, *rbDebito = nullptr;
  QComboBox *cbContaCaixa = nullptr, *cbCaixa = nullptr, *cbTipoPg = nullptr;
  TDBEditEx* dbeDtLancamento = nullptr;
  TDBEditEx* dbeValor = nullptr;

 private:
  void DatasVazias();
  QSqlDatabase fConexao;
};

class TfrmTransferencia : public QDialog {
  Q_OBJECT
 public:
  TfrmTransferencia(TQuery* livro, QSqlDatabase conexao, QWidget* parent = nullptr);
  void FormShow();
  void BtnOkClick();

  QComboBox *cbCaixaOrigem = nullptr, *cbContaCaixaOrigem = nullptr, *cbCaixaDestino = nullptr,
            *cbContaCaixaDestino = nullptr, *cbTipoPg = nullptr;
  QLineEdit* edtValor = nullptr;
  QPushButton *BtnOk = nullptr, *BtnCancel = nullptr;

 private:
  TQuery* fLivro;
  QSqlDatabase fConexao;
};
