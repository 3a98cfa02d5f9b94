#pragma once
// TfmdVendas: "Ficha de Vendas", one order (pedido) on the sale controller
// of whoever opened it (the orders list, the main menu's direct sale, the
// delivery control).  The operator picks seller, customer and plan, types
// freight, order discounts and surcharges, the entry, vehicle and notes,
// and edits the lines in TfchVendas; everything goes to the controller in
// memory.  Saving records the order (kept open or reserved) or closes it
// into a finished non-fiscal sale, in one unit of work on the shared
// connection: committed at its end, rolled back on any failure.  Before
// every change the stored status is compared with the one seen at opening,
// so an order closed or cancelled on another station is not touched.

#include "sale/records/uDtoVenda.h"
#include "shell/forms/UFormBase.h"

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <memory>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTimer;
class TEditEx;
class TQuery;
class TVenda;

class TfmdVendas : public TFormBase {
  Q_OBJECT
 public:
  // pessoas: the shared person query the quick customer registration appends to.
  TfmdVendas(QSqlDatabase conexao, TQuery* pessoas);
  ~TfmdVendas() override;

  // Binds the screen to the controller (not owned) and prepares it.
  void Execute(TVenda* Venda, bool PV);
  TVenda* Venda() const { return fVenda; }
  QSqlDatabase Conexao() const { return fConexao; }
  // The direct sale: the screen keeps its own controller and opens a new order on it.
  void ExecutarProprio(std::unique_ptr<TVenda> venda);

  // false: a confirmation-only view (locked, saving closes without asking).
  bool ConfirmacaoManual = true;

  // ---- Components ----
  QPushButton *btnVendedor, *btnCliente, *btnNovoCliente, *btnPlanoVenda;
  QPushButton *BtnAdd, *BtnEdit, *BtnDelete, *BtnOk, *BtnCancel, *BtnPrint, *btnCEntrega, *btnDetal, *BtnLocalizar;
  // Kept hidden and without an action: only its right is administered.
  QPushButton* btnGerarOS;
  QLineEdit *edtIdVenda, *edtDtVenda, *edtStatus, *edtVendedor, *edtCliente, *edtPlanoVenda;
  QLineEdit *edtPesoBruto, *edtPesoLiquido, *edtSubTotal, *edtQtdeParcelas, *edtVParcela, *edtTotal;
  QLineEdit *edtLimite, *edtDisponivel, *edtEmAtraso;
  QComboBox* cbTipoFrete;
  TEditEx *edtFrete, *edtpDesconto, *edtvDesconto, *edtpAcrescimo, *edtvAcrescimo, *edtEntrada;
  QLineEdit *edtPlaca, *edtChassi;
  QLabel *lblPlaca, *lblChassi;
  QPlainTextEdit* mmObs;
  QTableWidget* grdItens;  // the lines (fdmItens)
  QTimer* TimerCliente;

  // ---- Handlers (each does nothing when its button is disabled or hidden) ----
  void btnVendedorClick();
  void btnClienteClick();
  void btnNovoClienteClick();
  void TimerClienteTimer();
  void btnPlanoVendaClick();
  void BtnAddClick();
  void BtnEditClick();
  void BtnDeleteClick();
  void BtnOkClick();
  void BtnCancelClick();
  void BtnPrintClick();
  void btnCEntregaClick();
  void btnDetalClick();
  void RTClick();

  // Exit handlers of the edits (the screen calls them when the text changed).
  void cbTipoFreteChange();
  void edtFreteExit();
  void edtpDescontoExit();
  void edtvDescontoExit();
  void edtpAcrescimoExit();
  void edtvAcrescimoExit();
  void edtEntradaExit();
  void edtPlacaExit();
  void edtChassiExit();
  void mmObsExit();

  // ---- Steps ----
  void SetCliente(int id);
  void SelecionarPlano(int id);
  void CarregarTela(bool itens);
  void CarregarCredito();
  bool VerificarStatus();
  // True when the order was recorded or closed and committed.
  bool Salvo();
  bool LiberarCliente();
  void LimparTela();

  void FormActivate() override;
  void FormClose() override;
  bool FormKeyDown(QKeyEvent* Key);

  static QString Moeda(Currency v, int casas = 2);

 private:
  void Travar();
  bool PlanoAnexado() const;
  void HabilitarDescontos(bool comPlano);
  void FocoInicial();
  void AplicarDesconto(bool acrescimo, bool percentual);
  void VerificarDescontoMaximo();
  void VerificarAcrescimoMaximo();
  void VerificarMaximo(bool acrescimo);
  void VerificarEntradaMinima();
  void CarregarItens();
  int LinhaSelecionada() const;
  void AbrirItem(std::unique_ptr<TItemVendaDto> item);
  void GerarEntrega();
  void Proposta();
  void ImprimirCarnePromissoria();
  void Fechar();
  void Erro(const char* handler, const std::exception& e);

  QSqlDatabase fConexao;
  TQuery* fPessoas = nullptr;
  TVenda* fVenda = nullptr;
  std::unique_ptr<TVenda> fVendaPropria;
  std::unique_ptr<TPlanoVendasDto> fPlano;  // the plan attached here
  bool bPV = false;
  TTipoDesconto FTipoDesconto = TTipoDesconto::VendaGeral;
  QString UltimoStatus;
  bool bAddItem = false, bEdtItem = false;
  int idItemSelecionado = 0;
  bool bPessoasFechada = false;
  bool fCarregando = false;
  // The operator changed the order on this screen (what the opening fills in itself does not count).
  bool fEditado = false;
  int fColunaOrdem = -1;  // the lines grid's sort column and direction
  bool fDescendente = false;
  std::unique_ptr<FormBase::TTeclasForm> fTeclas;
};
