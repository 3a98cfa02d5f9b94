#pragma once
// UrptFichaCliente: TrptFichaCliente, "Ficha do Cliente": one customer's
// registration data, last purchase and credit limit and, with
// "Detalhamento", three column-exact listings for a period (Courier): the
// products bought, the open receivable accounts and the settled ones, each
// with its totals.  A4 landscape.

#include "reports/URelatoriosCadastro.h"
#include "reports/forms/base/UrptFiltrado.h"

#include <QtSql/QSqlDatabase>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;

class TrptFichaCliente : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptFichaCliente(QSqlDatabase conexao, QWidget* parent = nullptr);

  QLineEdit* edtPessoas = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QCheckBox* cbDetalhamento = nullptr;
  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  QWidget* Periodo = nullptr;
  QPushButton* btnLimpar = nullptr;
  qint64 IdCliente = 0;
  // Shows the customer list; tests replace it.
  std::function<bool(QVariantMap& linha)> EscolherCliente;

  void BitBtn1Click();
  void cbDetalhamentoClick();
  void btnLimparClick();
  void BtnPrintClick() override;

 private:
  QSqlDatabase fConexao;
  TRelatoriosCadastro fRelatorios;
  TListagensFicha fListagens;
};
