#pragma once
// UrptDetalhesDaVenda: TrptDetalhesDaVenda, "Detalhes da Venda": one
// completed sale (a closed outgoing movement, by its number): the header
// with customer, address and operator, its items - the cancelled ones
// struck out and left out of the count and total - the count and total of
// the valid items, and its instalments.  "Carnê" prints the sale's payment
// booklet through the installed finance documents (disabled while none is).
// The company header is not printed; the count and total restart at every
// report start.

#include "reports/forms/base/UrptFiltrado.h"
#include "voza/base/Currency.h"

#include <QtSql/QSqlDatabase>

class QLineEdit;

class TrptDetalhesDaVenda : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptDetalhesDaVenda(QSqlDatabase conexao, QWidget* parent = nullptr);

  QLineEdit* edtVendas = nullptr;
  QPushButton* btnVenda = nullptr;
  QPushButton* BitBtn1 = nullptr;
  int qtdeItens = 0;
  Currency vTotal;
  bool gZebrado = false;

  void btnVendaClick();
  void BitBtn1Click();
  void BtnPrintClick() override;

 private:
  QSqlDatabase fConexao;
  TSubDetalhe* fItens = nullptr;
  TDadosRelatorio fParcelas;
};
