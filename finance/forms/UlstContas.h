#pragma once
// TlstContas: the working list of accounts receivable ("C") or payable
// ("D"), the kind being TipoContaAtual when the list is made.  It filters
// the shared accounts query by situation, period, payment type and person,
// shows the four totals (settled, to fall due, overdue, general) and opens
// every operation on an account: launch, record, settle, settle with the
// customer's credit, reverse, cancel, delete, add-ons, and the printed
// documents (receipt, bank slips, payment book, promissory note), whose
// buttons stay disabled while no documents are installed.

#include "finance/accounts/UConsultasFinanceiro.h"
#include "shell/forms/UlstBase.h"

#include <QtSql/QSqlDatabase>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTimeEdit;

class TlstContas : public TlstBase {
  Q_OBJECT
 public:
  TlstContas(TQuery* contas, QSqlDatabase conexao);

  void FormCreate() override;
  void FormShow() override;
  void FormActivate() override;
  bool FormKeyDown(QKeyEvent* Key) override;
  void BtnAddClick(QObject* Sender) override;
  void BtnEditClick(QObject* Sender) override;
  void BtnDeleteClick(QObject* Sender) override;

  // The filter the controls describe (EParamError for a person code that is not a number).
  ConsultasFinanceiro::TFiltroContas FiltroAtual() const;
  void Filtrar();
  void CalcularContas();
  void cbSituacaoChange();
  void edtCodigoEnter();
  void btnClentesClick();
  void Button1Click();
  void BtnLocalizarClick();
  void btnLancarClick();
  void btnBaixarClick();
  void btnPagarCreditoClick();
  void btnEstornarClick();
  void btnCancelarClick();
  void btnAltAdicionaisClick();
  void btnBoletoClick();
  void btnCarneClick();
  void btnPromissoriaClick();
  void ImprimirRecibo();

  bool bCalcular = false;
  QString Tipo;  // the kind this list shows

  QComboBox *cbSituacao = nullptr, *cbFormaPgto = nullptr, *cbGrupos = nullptr;
  QDateEdit *dpInicio = nullptr, *dpFim = nullptr;
  QTimeEdit *tpInicio = nullptr, *tpFim = nullptr;
  QCheckBox* cbSomentePrazo = nullptr;
  QLabel* lblPessoa = nullptr;
  QLabel* lblPagas = nullptr;
  QLineEdit *edtCodigo = nullptr, *edtNome = nullptr;
  QPushButton *btnClentes = nullptr, *Button1 = nullptr;
  QLineEdit *edtContasPagas = nullptr, *edtContasVencer = nullptr, *edtContasVencidas = nullptr, *edtGeral = nullptr;
  QLabel* lblContatos = nullptr;
  QPushButton *btnLancar = nullptr, *btnBaixar = nullptr, *btnEstornar = nullptr, *btnCancelar = nullptr,
              *btnPagarCredito = nullptr, *btnAltAdicionais = nullptr, *btnBoleto = nullptr, *btnCarne = nullptr,
              *btnPromissoria = nullptr;

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override;

 private:
  bool Operador();
  bool Vazia(const QString& mensagem);
  QString IdsSelecionados() const;
  void MostrarContatos();
  QSqlDatabase fConexao;
  bool fMontando = false;
  bool fMostrado = false;
};
