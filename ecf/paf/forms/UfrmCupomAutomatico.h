#pragma once
// TfrmCupomAutomatico ("Cupom Automático"): a series of fiscal coupons of
// one product, one unit each, at the price typed, from the chosen stock
// location and paid with the chosen payment type.  Every coupon is recorded
// by itself (its "CF" movement, its item and its paid account) and committed
// once the printer closed it; a coupon the printer does not close, or any
// error while it is recorded, leaves nothing of it and stops the series
// with the reason.  The coupons before it stay recorded.

#include "voza/base/Currency.h"

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class TProdutoDto;

class TfrmCupomAutomatico final : public QDialog {
 public:
  TfrmCupomAutomatico(QWidget* pai, QSqlDatabase conexao);
  ~TfrmCupomAutomatico() override;

  // ---- Components ----
  QWidget* pnlDados = nullptr;
  QLineEdit* edtCodProd = nullptr;
  QLineEdit* edtNomeProd = nullptr;
  QLineEdit* edtUnidade = nullptr;
  QLineEdit* edtAliquota = nullptr;
  QPushButton* btnProduto = nullptr;
  QLineEdit* edtValUn = nullptr;
  QComboBox* cbEstoque = nullptr;
  QComboBox* cbFormaPgto = nullptr;
  QSpinBox* seQtde = nullptr;
  QLineEdit* edtTotal = nullptr;
  QProgressBar* Gauge1 = nullptr;
  QPushButton* btnEmitir = nullptr;
  QPushButton* btnSair = nullptr;

  // ---- Seams of the run ----
  // The product chosen by the user (default: the stock resolver's search);
  // null or ID 0 when nothing was chosen.
  std::function<std::unique_ptr<TProdutoDto>()> EscolherProduto;
  // The wait between two attempts to open a coupon (default: the event
  // loop runs, without user input, for that long).
  std::function<void(int ms)> Pausa;

  // ---- Handlers ----
  void FormShow();
  void btnProdutoClick();
  void btnEmitirClick();
  void btnSairClick();
  void AtualizarTotal();

  const TProdutoDto* Produto() const { return fProduto.get(); }
  // Takes the product over and shows it (what a search does).
  void UsarProduto(std::unique_ptr<TProdutoDto> produto);
  Currency valUn;

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* obj, QEvent* ev) override;

 private:
  void Habilitar(bool sim);
  bool Verificar();
  void EmitirCupom(int cooAnterior, int& coo);
  QSqlDatabase fConexao;
  std::unique_ptr<TProdutoDto> fProduto;
};
