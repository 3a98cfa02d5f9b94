/*
 * Declares two forms that each hold their widgets, their connection handle and the object of their
 * operation, so all the state of one posting lives and dies with its window. The handlers are
 * plain public methods, not declared as Qt slots, so other code can call them directly. Qt widgets
 * appear only as pointers and need no more than forward declarations, while the operation objects
 * are held by value and need their full headers.
 */
#pragma once
// The multiple receipt with the customer's credit ("Multiplos Recebimentos")
// and the renegotiation ("Renegociação"): MDI children over
// TRecebimentoMultiplo and TRenegociacao.  Each posting asks the till
// control first and runs as one unit of work on the shared connection,
// committed only when all of it succeeded (rolled back and shown otherwise).

#include "finance/operations/URecebimentoMultiplo.h"
#include "finance/operations/URenegociacao.h"

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

class TfrmCreditoDebito : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmCreditoDebito(QSqlDatabase conexao, QWidget* parent = nullptr);

  void btnClienteClick();
  void CarregarContas();
  void AtualizarTotais(bool Recalcular);
  void AtualizarSaldo();
  void edtDescontoExit();
  void edtJurosExit();
  void edtMultaExit();
  void btnLancarClick();

  QLineEdit* edtCliente = nullptr;
  QPushButton* btnCliente = nullptr;
  QTableWidget* dbgContas = nullptr;
  QComboBox *cbCaixa = nullptr, *cbContaCaixa = nullptr, *cbFormaPgto = nullptr;
  QLineEdit *edtDesconto = nullptr, *edtMulta = nullptr, *edtJuros = nullptr, *edtValor = nullptr;
  QLineEdit *edtDebito = nullptr, *edtCredito = nullptr, *edtSaldo = nullptr;
  QCheckBox* cbDataFixa = nullptr;
  QDateEdit* dtpFim = nullptr;
  QPushButton *btnLancar = nullptr, *btnSair = nullptr;
  // Held by value, so two open forms never share a receipt in progress.
  TRecebimentoMultiplo Recebimento;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  // One value for each total that has both an Exit handler and a bAuto flag; a fourth such total
  // needs all three.
  enum class TTotal { Desconto, Juros, Multa };
  void Sobrescrever(TTotal t);
  void MostrarLinhas();
  int IdCliente() const;

  // Copying a QSqlDatabase copies a handle, not the connection. Whatever another holder of the
  // same connection runs while a posting is open therefore falls inside that transaction, and is
  // committed or rolled back with it.
  QSqlDatabase fConexao;
  bool bAutoDesc = false, bAutoMulta = false, bAutoJuros = false;
};

class TfrmRenegociacao : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmRenegociacao(QSqlDatabase conexao, QWidget* parent = nullptr);

  void rgContasClick();
  void btnClienteClick();
  void ListarContas();
  void Marcar(bool marca);
  void CalcularSubtotal();
  void Calcular();
  void seQtdeParcelasChange();
  void edtInterParcelasExit();
  void btnRenegociarClick();
  void LimparCampos();

  QLineEdit* edtCliente = nullptr;
  QLabel* lPessoa = nullptr;
  QPushButton* btnCliente = nullptr;
  QDateEdit *dtpInicio = nullptr, *dtpFim = nullptr;
  QRadioButton *rbReceber = nullptr, *rbPagar = nullptr;
  QTableWidget* dbgContas = nullptr;
  QLineEdit *edtDebitoTotal = nullptr, *edtSubtotal = nullptr;
  QComboBox* cbEntrada = nullptr;
  QLineEdit *edtvEntrada = nullptr, *edtpEnttrada = nullptr, *edtvDesconto = nullptr, *edtpDesconto = nullptr;
  QLineEdit *edtvAcrescimo = nullptr, *edtpAcrescimo = nullptr, *edtpJuros = nullptr;
  QSpinBox* seQtdeParcelas = nullptr;
  QLineEdit *edtValParcela = nullptr, *edtTotalGeral = nullptr, *edtInterParcelas = nullptr;
  QComboBox *cbTipoPgEnt = nullptr, *cbTipoPgPar = nullptr, *cbContasCaixa = nullptr, *cbCaixa = nullptr;
  QPushButton *btnRenegociar = nullptr, *btnSair = nullptr;

  // Kept as text and empty at first, unlike the credit form, which obtains its customer's id as an
  // int through IdCliente.
  QString sIdPessoa;
  QString sContas;
  Currency vSubtotal;
  TCalculoRenegociacao Calculo;
  // Starts at 0 independently of what seQtdeParcelas displays, so the field and the spin box are
  // two separate values to keep in step.
  int nQtdeParcelas = 0;
  int diaVencimento = 0;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  bool Receber() const;
  std::vector<TContaRenegociar> fContas;
  // A vector<bool> packs its flags into bits: an element can be read or assigned by index, but not
  // bound to a bool&.
  std::vector<bool> fMarcas;
  QSqlDatabase fConexao;
};
