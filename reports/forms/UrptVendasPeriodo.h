#pragma once
// UrptVendasPeriodo: TrptVendasPeriodo, "Vendas no Período" (A4 landscape):
// the finished sales of a period with a positive total, one line per sale,
// filtered by seller, customer, customer classification and payment plan;
// "Detalhamento" adds each sale's items and a block of plan, entry,
// instalments, commission and item discounts; "Markup", unlocked by the
// discount-release password, adds cost and real profit per sale and in the
// summary.  An operator without the right to choose the seller lists only
// the sales of the seller linked to him.

#include "reports/UAnalisesVendas.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "reports/forms/base/UrptFiltrado.h"

#include <QtSql/QSqlDatabase>

#include <map>

class QCheckBox;
class QComboBox;
class QLineEdit;

class TrptVendasPeriodo : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptVendasPeriodo(QSqlDatabase conexao, QWidget* parent = nullptr);

  QLineEdit* edtPessoas = nullptr;
  QPushButton* btnVendedor = nullptr;
  QLineEdit* edtCliente = nullptr;
  QPushButton* btnCliente = nullptr;
  QComboBox* cbClassificacao = nullptr;
  QComboBox* cbPlanoVenda = nullptr;
  TPeriodoEdits Periodo;
  QCheckBox* cbDetalhamento = nullptr;
  QCheckBox* cbMarkup = nullptr;
  bool gZebrado = false;
  bool gZebradoItens = false;

  void btnVendedorClick();
  void btnClienteClick();
  // The box just became checked: the password decides whether it stays.
  void cbMarkupClick();
  void BtnPrintClick() override;
  // Without the right to choose the seller: the operator's linked seller.
  void VendedorDoOperador();
  // The report's rows: the sales and their items (with or without the
  // items and per-sale block printed).
  void UsarDados(const TDadosRelatorio& vendas, TDadosRelatorio itens, bool detalhe);

 private:
  QSqlDatabase fConexao;
  qlonglong fVendedor = 0, fCliente = 0;
  int fLinhaVenda = -1;
  std::map<qlonglong, AnalisesVendas::TSomasVendaPeriodo> fSomas;
  TDadosRelatorio fItensVenda;  // every item of the listed sales
  TSubDetalhe* fItens = nullptr;
  void MontarRelatorio();
};
