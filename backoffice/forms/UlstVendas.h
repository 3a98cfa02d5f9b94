#pragma once
// TlstVendas: "Lista de Vendas", the back office's entry to orders, over
// the data module's shared order query.  Filters by period, or by customer,
// with seller and situation, and totals per situation in the footer; opens
// the order screen on its own sale controller for a new or the selected
// order; deletes open orders; cancels and reopens orders (undoing their
// movement, service orders and accounts, as one unit of work); prints or
// mails the order's documents.

#include "shell/forms/UlstBase.h"

#include <QtCore/QDateTime>
#include <QtSql/QSqlDatabase>

#include <functional>
#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTimeEdit;
class TVenda;

class TlstVendas : public TlstBase {
  Q_OBJECT
 public:
  TlstVendas(TQuery* consulta, QSqlDatabase conexao);
  ~TlstVendas() override;

  // Now, for the default period (the machine's clock unless a test sets it).
  static std::function<QDateTime()>& Agora();

  TVenda* Venda() const { return fVenda.get(); }

  QDateEdit *dtpInicio, *dtpFim;
  QTimeEdit *tmInicio, *tmFim;
  QComboBox* cbSituacao;
  QLineEdit *edtCodVendedor, *edtVendedor, *edtCliente;
  QPushButton *btnClentes, *btnCliente, *Button1;
  QPushButton *btnCancelar, *btnReabrir, *BitBtn1, *BitBtn2, *btnCarne, *btnBoleto, *btnPromissoria, *btnContrato,
      *btnDetal;
  QLabel *lblTotal, *lblAberto, *lblCanceladas, *lblConcluidas;

  void FormCreate() override;
  void FormShow() override;
  void FormActivate() override;
  bool FormKeyDown(QKeyEvent* Key) override;
  void BtnAddClick(QObject* Sender) override;
  void BtnEditClick(QObject* Sender) override;
  void BtnDeleteClick(QObject* Sender) override;

  void AplicarFiltro(bool porCliente);
  void CalcularTotais();
  void btnClentesClick();
  // The customer lookup: with digits in the edit the row of that id is taken without the dialog.
  void btnClienteClick();
  void Button1Click();
  void btnCancelarClick();
  void btnReabrirClick();
  void BtnLocalizarClick();
  void BtnPrintVendaClick();
  void BitBtn1Click();
  void BitBtn2Click();
  void btnCarneClick();
  void btnBoletoClick();
  void btnPromissoriaClick();
  void btnContratoClick();
  void btnDetalClick();

 private:
  QString Condicao(bool porCliente) const;
  std::int64_t IdAtual() const;
  QString StatusAtual() const;
  bool TemLinha() const;
  bool Concluida();
  void MudarSituacao(const QString& nova, const char* jaEsta, const char* pergunta);
  void AbrirFicha();

  QSqlDatabase fConexao;
  std::unique_ptr<TVenda> fVenda;
  bool bCalcular = false;
  bool fPorCliente = false;
  bool fMontando = true;
};
