#pragma once
// The forms that work on single accounts from the accounts list:
// TfrmLancaContas launches a receivable or payable (a down payment and a
// run of instalments), TfchContas edits one row of the shared accounts
// query, TfrmBaixa settles one open account (fine, interest, discount,
// change, receipt) and TfrmEstorno reverses one settled account.  The kind
// (receivable "C", payable "D") is TipoContaAtual; the settle and reverse
// forms take it from the account itself.  Each posting runs as one unit of
// work of the screen (FormBase::TTransacaoTela): committed at its end,
// rolled back whole on an error.  The till chosen must pass
// TControleCaixa::VerificarCaixa before anything is written.

#include "finance/accounts/UConsultasFinanceiro.h"
#include "finance/accounts/UFinanceiro.h"
#include "shell/forms/UfchBase.h"

#include <QtCore/QDateTime>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TfrmLancaContas : public QDialog {
  Q_OBJECT
 public:
  TfrmLancaContas(QSqlDatabase conexao, QWidget* parent = nullptr);
  ~TfrmLancaContas() override;

  // A launch decided by another screen: the person fixed, the value shown
  // in the down payment (read-only with ValorFixo), instalments only with
  // PermitirParcelas.
  void SetConfig(int IdPessoa, const QString& Nome, const QString& historico, Currency Valor, TTipoConta Tipo,
                 bool ValorFixo, bool PermitirParcelas);

  void BtnOkClick();
  void btnPessoaClick();
  void btnCentroCustoClick();
  void edtEntradaChange();

  QDateEdit* dtpBase = nullptr;
  QLabel* LDtBase = nullptr;
  QLineEdit* edtHistorico = nullptr;
  QLineEdit* edtValorPar = nullptr;
  QComboBox* cbTipoPg = nullptr;
  QComboBox* cbContaCaixa = nullptr;
  QLineEdit* edtCodPessoa = nullptr;
  QLineEdit* edtNomePessoa = nullptr;
  QPushButton* btnPessoa = nullptr;
  QLineEdit* edtEntrada = nullptr;
  QSpinBox* seQtdeParcelas = nullptr;
  QSpinBox* seIntervalo = nullptr;
  QLineEdit* edtCentroCusto = nullptr;
  QPushButton* btnCentroCusto = nullptr;
  QPushButton* BtnOk = nullptr;
  QPushButton* BtnCancel = nullptr;

  std::unique_ptr<TLancamento> Contas;
  int diaVencimento = 0;

 private:
  void Carregar();
  QSqlDatabase fConexao;
};

class TfchContas : public TfchBase {
  Q_OBJECT
 public:
  TfchContas(TDataSource* fonte, QSqlDatabase conexao);
  void FormCreate() override;
  void FormShow() override;
  void BtnOkClick(QObject* Sender) override;
  void btnClienteClick();
  void btnCentroCustoClick();
  void btnRecalcularValorClick();
  // False (after the message, the form closed without saving) when another
  // station changed the account since it was loaded.
  bool VerificarAlteracao();

  QComboBox* cbContaCaixa = nullptr;
  QComboBox* cbTipoPg = nullptr;
  QComboBox* cbCaixa = nullptr;
  QPushButton* btnCliente = nullptr;
  QPushButton* btnCentroCusto = nullptr;
  QPushButton* btnRecalcularValor = nullptr;
  TDBEditEx* dbeDtVencimento = nullptr;
  TDBEditEx* dbeDtLancamento = nullptr;
  TDBEditEx* dbeValor = nullptr;

 private:
  QSqlDatabase fConexao;
  QString fAlteracaoCarregada;
};

class TfrmBaixa : public QDialog {
  Q_OBJECT
 public:
  TfrmBaixa(QSqlDatabase conexao, QWidget* parent = nullptr);
  ~TfrmBaixa() override;

  // Loads the account and shows the form modally; 0 when the account is refused.
  int ShowModal(const QString& idConta);
  // Settle from the customer's credit balance.
  void SetPagoSaldo(bool v) { fPagoSaldo = v; }
  // Loads the account and fills the form (what ShowModal does before
  // showing); false after the refusal's message.
  bool Carregar(const QString& idConta);

  void calcular();
  void dtpPagoChange();
  void BtnOkClick();

  QLineEdit *edtNome = nullptr, *edtParcela = nullptr, *edtQtdePar = nullptr, *edtDtVencimento = nullptr,
            *edtValor = nullptr, *edtMulta = nullptr, *edtJuros = nullptr, *edtDesconto = nullptr,
            *edtDiasAtraso = nullptr, *edtValPagar = nullptr, *edtTroco = nullptr;
  QLabel* LabelDiasParaOPgto = nullptr;
  QLineEdit *edtHistorico = nullptr, *edtValMulta = nullptr, *edtValJuros = nullptr, *edtValDesconto = nullptr,
            *edtValPago = nullptr;
  QComboBox *cbTipoPag = nullptr, *cbContaCaixa = nullptr, *cbCaixa = nullptr;
  QDateEdit* dtpPago = nullptr;
  QPushButton *BtnOk = nullptr, *BtnCancel = nullptr;

  QString conta;
  Currency valor, desconto, multa, juros, valPagar, valPago, troco;
  TBaixa baixa;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void MostrarDias();
  QSqlDatabase fConexao;
  bool fPagoSaldo = false;
  bool fRecebimento = true;
};

class TfrmEstorno : public QDialog {
  Q_OBJECT
 public:
  // Works on the current row of the shared accounts query.
  TfrmEstorno(QSqlDatabase conexao, TQuery* contas, QWidget* parent = nullptr);
  void BtnOkClick();

  QLineEdit *edtNome = nullptr, *edtParcela = nullptr, *edtQtdePar = nullptr, *edtDtVencimento = nullptr,
            *edtValor = nullptr, *edtHistorico = nullptr, *edtDtBaixa = nullptr, *edtMotivo = nullptr;
  QComboBox *cbCaixa = nullptr, *cbContaCaixa = nullptr;
  QPushButton *BtnOk = nullptr, *BtnCancel = nullptr;

 private:
  QSqlDatabase fConexao;
  TQuery* fContas;
};
