#pragma once
// TfrmEntradaManual: the manual item dialog "Adição manual".  The user picks
// a product and works the line out from two of its three magnitudes (unit
// price, quantity, subtotal; the radio buttons choose the one computed),
// adds a surcharge or a discount in percent or in money (released by the
// supervisor's password) and confirms.  A product sold by "KG" takes the
// scale's weight when a scale is configured.  Used by the NFVC screen and
// the counter sale; after a result of 1 the caller reads Produto (with its
// Quantidade), Preco (its Valor the unit price) and the surcharge and
// discount values.  The product and price records are the dialog's: the
// caller copies them before the dialog goes.
//
// Settings read: InfoGeral/ModoVenda (0), InfoGeral/BloquearEstoqueNegativo
// (true).

#include "sale/records/uDtoVenda.h"
#include "voza/base/Currency.h"

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TEditBalancaQt;
class TLabelBalancaQt;
class TPrecoDto;
class TProdutoDto;
class TVendaBlo;

class TfrmEntradaManual : public QDialog {
 public:
  enum class TCalcularCampo { ccSubtotal, ccQuantidade, ccValorUnit };

  explicit TfrmEntradaManual(QWidget* parent = nullptr);
  ~TfrmEntradaManual() override;

  QSqlDatabase Conector;
  TVendaBlo* Venda = nullptr;  // kept for the caller
  QString TabelaPreco;         // empty or not a number: ask for the table
  TTipoEmissaoDocumento TipoEmissao = TTipoEmissaoDocumento::dNaoFiscal;
  bool AlterarValor = false;

  TProdutoDto* Produto() const { return fProduto.get(); }
  TPrecoDto* Preco() const { return fPreco.get(); }
  Currency ValorAcrecimo;
  Currency ValorDesconto;
  Currency ValorSubtotal() const { return fValorSubtotal; }
  Currency ValorTotal() const { return fValorTotal; }
  TCalcularCampo CalcularCampo() const { return fCalcularCampo; }

  QLineEdit *edtCodProd, *edtNomeProd, *edtUnidade, *edtValUn, *EdtQuantidade, *edtSubtotal;
  QLineEdit *edtpAcrescimo, *edtvAcrescimo, *edtpDesconto, *edtvDesconto, *edtTotal;
  QRadioButton *rbSubtotal, *rbQuantidade, *rbValoUnitario;
  QLabel* lblBalanca;
  QPushButton *btnProduto, *BtnOk, *BtnCancel;

  // The product lookup of the stock resolver, then DefinirProduto.
  void btnProdutoClick();
  // The product chosen (none or id 0: nothing changes): the fields, the
  // price, the scale's weight for "KG"; a kit closes the dialog with 1.
  void DefinirProduto(std::unique_ptr<TProdutoDto> produto);
  void rbSubtotalClick();
  void rbQuantidadeClick();
  void rbValoUnitarioClick();
  void AjustarCampos();
  void Calcular();
  void EdtQuantidadeExit();
  void edtValUnExit();
  void edtpAcrescimoExit();
  void edtvAcrescimoExit();
  void edtpDescontoExit();
  void edtvDescontoExit();
  bool LiberarSenha();
  void BtnOkClick();
  void BtnCancelClick();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  enum class TParcela { pAcrescimo, vAcrescimo, pDesconto, vDesconto };
  void AcrescimoDesconto(TParcela parcela);
  void Erro(const QString& texto, QWidget* foco);
  void Modo(TCalcularCampo modo);
  void DesligarBalanca();

  std::unique_ptr<TProdutoDto> fProduto;
  std::unique_ptr<TPrecoDto> fPreco;
  std::unique_ptr<TEditBalancaQt> fEditBalanca;
  std::unique_ptr<TLabelBalancaQt> fLabelBalanca;
  TCalcularCampo fCalcularCampo = TCalcularCampo::ccSubtotal;
  Currency fValorSubtotal;
  Currency fValorTotal;
  int fModoPreco = 0;
};

// Shows the dialog modally and answers its result (1 confirmed, 2
// cancelled).  Tests replace it to drive the dialog.
std::function<int(TfrmEntradaManual&)>& ExecutarEntradaManual();

// Why the product's Quantidade cannot leave stock (empty: it can): above its
// stock ("Só existem ... unidades disponíveis."), or, for own production,
// above what its components allow; nothing is checked when negative stock is
// not blocked (InfoGeral/BloquearEstoqueNegativo).
QString RecusaDeEstoque(const TProdutoDto& produto, QSqlDatabase conector);
