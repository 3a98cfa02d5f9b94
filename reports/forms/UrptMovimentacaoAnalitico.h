#pragma once
// UrptMovimentacaoAnalitico: TrptMovimentacaoAnalitico, "Movimentação
// Analítica" (A4 landscape, title "Movimentação do Estoque"): the fiscal
// documents of a period of date and time, one line per document with its
// totals and ICMS, optionally their items ("Analítico", which also lets a
// product be chosen), their instalments ("Forma Pgto.", which lets a
// payment type be chosen) and a per-product summary on a page of its own
// ("Resumo"); at the end the totals of entries and exits.  With a product
// chosen the totals are those of its items that were not cancelled.  The
// company header fills only when the company has a CNPJ.

#include "reports/URelatoriosFiscais.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "reports/forms/base/UrptFiltrado.h"

#include <QtSql/QSqlDatabase>

class QCheckBox;
class QComboBox;
class QLineEdit;

class TrptMovimentacaoAnalitico : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptMovimentacaoAnalitico(QSqlDatabase conexao, QWidget* parent = nullptr);

  TPeriodoEdits Periodo;
  QCheckBox* cbDetalhamento = nullptr;
  QCheckBox* cbFormaPgto = nullptr;
  QCheckBox* cbResumo = nullptr;
  QComboBox* cbOperacao = nullptr;
  QComboBox* cbEspecie = nullptr;
  QComboBox* cbNatOp = nullptr;
  QComboBox* cbTipoPg = nullptr;
  QLineEdit* edtProdutos = nullptr;
  QPushButton* btnProdutos = nullptr;
  QLineEdit* edtPessoa = nullptr;
  QPushButton* btnDestinatario = nullptr;
  RelatoriosFiscais::TTotaisMovimentacao Totais;

  void cbDetalhamentoClick();
  void cbFormaPgtoClick();
  void btnProdutosClick();
  void btnDestinatarioClick();
  void BtnPrintClick() override;
  // The filters as chosen on the panel.
  RelatoriosFiscais::TFiltroMovimentacao Filtro() const;
  // The bands, the filter line and the notes' label for the boxes ticked.
  void AplicarOpcoes();
  // The rows under the documents: items and instalments (columns as the
  // queries give them; printed only when their box is ticked) and the
  // summary's lines.
  void UsarDados(TDadosRelatorio itens, TDadosRelatorio contas, TElemento::TLinhasEmColunas resumo);

 private:
  QSqlDatabase fConexao;
  TSubDetalhe* fItens = nullptr;
  TSubDetalhe* fContas = nullptr;
  bool fProdutoEscolhido = false;
  void MontarRelatorio();
};
