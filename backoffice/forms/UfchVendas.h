#pragma once
// TfchVendas: "Ficha de Item", one line of an order on behalf of the order
// screen.  The product comes from the stock resolver (a kit becomes one
// line per component at once); quantity typed or from square-metre sizes,
// unit price (a lower one needs the discount password; with tier prices it
// follows the quantity and cannot be typed), unit weights, per-line
// discount and surcharge held to the plan, commission 3.  The form works on
// its own copy of the line and hands it to the controller on save.
// ListaMeses: the twelve months as "[n] NAME" items.

#include "sale/records/uDtoItensVenda.h"
#include "sale/records/uDtoVenda.h"
#include "shell/forms/UFormBase.h"

#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <memory>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TEditEx;
class TProdutoDto;
class TVenda;

// A new list "[1] JANEIRO" ... "[12] DEZEMBRO"; the caller owns it.
std::unique_ptr<QStringList> ListaMeses();

class TfchVendas : public TFormBase {
  Q_OBJECT
 public:
  explicit TfchVendas(QSqlDatabase conexao);
  ~TfchVendas() override;

  void SetVenda(TVenda* venda) { fVenda = venda; }
  void SetItem(std::unique_ptr<TItemVendaDto> item) { fItem = std::move(item); }
  TItemVendaDto* Item() const { return fItem.get(); }
  TTipoDesconto TipoDesconto = TTipoDesconto::VendaGeral;

  void Execute();

  QLineEdit *edtIdItem, *edtNome, *edtPesoBrutoTotal, *edtPesoLiquidoTotal, *edtTotal;
  TEditEx *edtQtde, *edtValUn, *edtpDesconto, *edtvDesconto, *edtpAcrescimo, *edtvAcrescimo;
  TEditEx *edtQtdeM2, *edtAlturaM2, *edtLarguraM2, *edtPesoBruto, *edtPesoLiquido, *edtComissao3;
  QLabel *lblM2, *lblComissao3;
  QPushButton *btnProduto, *BtnOk, *BtnCancel;
  QTableWidget* grdUltimasCompras;

  void btnProdutoClick();
  void BtnOkClick();
  void BtnCancelClick();
  void edtQtdeExit();
  void edtM2Exit();
  void edtValUnExit();
  void edtPesoExit();
  void edtComissao3Exit();
  void edtpDescontoExit();
  void edtvDescontoExit();
  void edtpAcrescimoExit();
  void edtvAcrescimoExit();
  void CarregarUltimasCompras(std::int64_t idProduto);
  void MostrarItem();

  bool FormKeyDown(QKeyEvent* k);
  void FormClose() override;

 private:
  // False when refused (the line carries the other kind).
  bool Aplicar(bool acrescimo, bool percentual, bool verificarPlano);
  void VerificarMaximo(bool acrescimo);
  void PrecoPelaQuantidade();
  void MostrarM2(bool m2);
  void LimparFicha();
  bool VerificarStatus();
  void Fechar();

  QSqlDatabase fConexao;
  TVenda* fVenda = nullptr;
  std::unique_ptr<TItemVendaDto> fItem;
  std::unique_ptr<TProdutoDto> Produto;
  Currency valUn;
  bool bValUnLiberado = false, DescontoMenor = false, AcrescimoMaior = false;
  bool fMostrando = false;
  std::unique_ptr<FormBase::TTeclasForm> fTeclas;
};
