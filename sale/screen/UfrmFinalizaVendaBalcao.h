#pragma once
// TfrmFinalizaVendaBalcao ("Fechar Venda"): the modal dialog that closes a
// counter sale.  The cashier sets a surcharge or discount, may choose the
// seller, spreads the amount over the payment types (one cash-side field per
// payment type, up to ten), up to three deferred rows ("A PRAZO") and the
// customer's store credit; the dialog shows the total, the change and what
// is still missing.  "F12 PAGAR" checks the entries, turns them into the
// sale's payment lines, charges every card line through the TEF client
// (TfrmPGTef) or the stand-alone card machine (TfrmPGPos), and hands the
// surcharge, discount, fee, commission kind, deliverer and lines to the
// TVenda; the dialog then ends Accepted.  A card line that fails stops the
// payment: "Deseja tentar Novamente?" either locks the entries (F12 again
// charges only the lines not yet paid) or unlocks them with the paid lines
// frozen.
//
// The opener sets the properties, calls SetVenda once and shows the dialog.
// The payment lines belong to the dialog; the sale holds them by pointer,
// so the opener takes them with TomarListaFormaPgto before it frees the
// dialog.  Nothing is written to the database except the remembered state of
// "Imprimir promissória" (inside the open transaction; the screen commits).
//
// When both a surcharge and a discount (the one typed plus those granted by
// TEF) are set, the sale receives their net, as a surcharge or a discount,
// so that a card discount never wipes the surcharge.  The store-credit line
// never carries the TEF flag of the line it is copied from.

#include "sale/controller/uVenda.h"
#include "sale/records/uDtoFormaPgto.h"
#include "voza/base/Currency.h"

#include <QtCore/QSet>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

class TfrmFinalizaVendaBalcao : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmFinalizaVendaBalcao(QSqlDatabase conexao, QWidget* parent = nullptr);
  ~TfrmFinalizaVendaBalcao() override;

  // ---- Values of the opener ----
  int IdEntregador = 0;
  Currency PercentTaxa;
  Currency ValorTaxa;
  bool TaxaServico = false;
  TTipoComissao TipoComissao = TTipoComissao::Normal;
  bool VFPe = false;

  // Fills the dialog for the sale (not owned); once, before it is shown.
  void SetVenda(TVenda* venda);
  TListaFormaPgto* ListaFormaPgto() const { return fLstFormaPgto.get(); }
  // The payment lines handed to the sale, now the caller's.
  std::unique_ptr<TListaFormaPgto> TomarListaFormaPgto() { return std::move(fLstFormaPgto); }

  // ---- Components ----
  QWidget* PanelValor = nullptr;
  QWidget* PanelAVista = nullptr;
  QWidget* PanelPrazo = nullptr;
  QLineEdit* edtpAcrescimo = nullptr;
  QLineEdit* edtvAcrescimo = nullptr;
  QLineEdit* edtpDesconto = nullptr;
  QLineEdit* edtvDesconto = nullptr;
  QLineEdit* edtVendedor = nullptr;
  QPushButton* btnVendedor = nullptr;
  QLabel* LabelValor = nullptr;
  QLabel* labelAVista = nullptr;
  std::array<QLabel*, 10> lFormaPag{};
  std::array<QLineEdit*, 10> edtValRec{};
  QLabel* lblMsgCredito = nullptr;
  QLineEdit* edtValCredito = nullptr;
  QLabel* LabelAprazo = nullptr;
  struct TLinhaPrazo {
    QLabel* lTipoPagamento = nullptr;
    QComboBox* cbTipoPG = nullptr;
    QLabel* lQtdeParc = nullptr;
    QSpinBox* seQtde = nullptr;
    QLabel* lValor = nullptr;
    QLineEdit* edtValPrazo = nullptr;
    QLabel* lData = nullptr;
    QDateEdit* dtpVencimento = nullptr;
  };
  std::array<TLinhaPrazo, 3> Prazo{};
  QCheckBox* cbImprimirPromissoria = nullptr;
  QLineEdit* edtTotal = nullptr;
  QLineEdit* edtTroco = nullptr;
  QPushButton* BtnPagar = nullptr;
  QPushButton* BtnCancel = nullptr;

  // ---- Results of the last recalculation ----
  Currency Acrecimo, Desconto, avista, vCredito, aPrazo, Troco, Total, vCreditoDisp;

  // ---- Handlers ----
  void CalcularTotaisPagamento(QObject* Sender);
  void BtnPagarClick();
  void BtnCancelClick();
  void btnVendedorClick();

  // The colour a paid card line's field is frozen with (15918295).
  static QColor CorLinhaPaga();

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void reject() override;

 private:
  struct TResultadoPagamento {
    Currency Valor;
    Currency Desconto;
    bool Efetuado = false;
  };
  void MontarTela();
  void FormShow();
  bool TeclaForm(QKeyEvent* k);
  void LimparTelaPagamento();
  void CarregarCreditoCliente();
  void HabilitarLinhaPrazo(int n);
  void PreencherValRec1();
  void edtValRecChange(QObject* Sender);
  void SairValor(QLineEdit* campo);
  void SairPrazo(int n);
  void SairAcrescimoDesconto(QLineEdit* campo);
  bool LiberarDescontoPagamento();
  void BloquearLinhasPagas();
  // Freezes a paid card line's fields (or frees them again).
  void CongelarLinha(int i, const TFormaPgtoDto* l, bool paga);
  // Card lines whose transaction left the client's journal become unpaid.
  void DesmarcarCartoesDesfeitos();
  void HabilitarPaineis(bool v);
  void Pagar();
  TResultadoPagamento PagaComTEF(TFormaPgtoDto& linha);
  TResultadoPagamento PagaComPOS(TFormaPgtoDto& linha);
  void CancelaTef();
  Currency TotalVenda() const;
  bool TEFAtivo() const;
  // What the deferred rows leave on the customer's own account (card types
  // are owed by their network), and the first such row.
  Currency PrazoDoCliente(int* primeira = nullptr) const;
  int NumeroCamposAVista() const;

  QSqlDatabase fConexao;
  TVenda* fVenda = nullptr;
  std::unique_ptr<TListaFormaPgto> fLstFormaPgto;
  int fQtdeTipos = 0;                      // the lines of the payment types, at the head of the list
  std::array<TFormaPgtoDto*, 3> fLinhaPrazo{};  // each deferred row's own line, once made
  TFormaPgtoDto* fLinhaCredito = nullptr;
  QSet<QString> fControlesNoDiario;  // the paid card lines' numbers the client journalled
  bool bValRec1Informado = false;
  bool fClienteIdentificado = false;
  bool bDeliveryVFPe = false;
  bool fRecalculando = false;
  bool fPagando = false;
};
