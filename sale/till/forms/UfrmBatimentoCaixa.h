#pragma once
// TfrmBatimentoCaixa ("Batimento do Caixa"): the cash count at closing.  The
// caller gives one row per payment type with the system's balance; the
// cashier types the amount counted of each ("Valor Caixa") and, unless the
// count is summarised (("InfoGeral", "InformarMotivoDiferenca") off), then
// justifies each difference ("Motivo") while the differing rows are drawn
// in red.  "Salvar" moves from typing to justifying and closes with OK
// after the last phase; a row without its counted amount takes the focus
// (no message), a differing row without a reason is refused with "Informe
// o motivo da diferença do valor no caixa.".
//
// Keys: Enter moves to the next row, and after it reached the last row
// clicks "Salvar"; Esc cancels; rows are never added or removed (Insert,
// Delete, Tab and Down on the last row are swallowed).

#include "sale/till/UControleCaixa.h"
#include "sale/till/forms/UDialogoCaixa.h"

#include <vector>

class QTableWidget;

class TfrmBatimentoCaixa : public TDialogoCaixa {
  Q_OBJECT
 public:
  enum Coluna { colCodTipoPg = 0, colDescricao = 1, colValorInformado = 2, colMotivo = 3 };

  TfrmBatimentoCaixa(TControleCaixa& caixa, std::vector<TLinhaBatimento> linhas, QWidget* parent = nullptr);

  QTableWidget* DBGrid1 = nullptr;
  QPushButton*& BtnSalvar = BtnOk;
  bool bInformacoes = false;
  bool bConferencia = false;
  bool bResumido = false;

  void FormShow() override;
  void BtnSalvarClick();
  // The rows with what was typed (ValorInformado, Motivo).
  std::vector<TLinhaBatimento> Linhas() const;
  // The row's counted amount was typed.
  bool Informado(int linha) const;
  // The row is drawn in red (a difference, in the justification phase).
  bool Destacada(int linha) const;
  // Posts the cell being edited.
  void PostarEdicao();

 protected:
  bool TeclaForm(QKeyEvent* e) override;

 private:
  void Editar(int linha, int coluna);
  std::vector<TLinhaBatimento> fLinhas;
  bool fFimAlcancado = false;
};
