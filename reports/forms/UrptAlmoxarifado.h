#pragma once
// UrptAlmoxarifado: TrptAlmoxarifado, "Saída por Setor": what each sector
// took from the stockroom in a period - the issued items of the authorised
// requests answered in it, one line per sector and product with the summed
// quantity and its purchase value, the sector's total ("R$", restarting for
// each sector) and "TOTAL GERAL:".

#include "reports/URelatoriosCadastro.h"
#include "reports/forms/base/UrptFiltrado.h"
#include "voza/base/Currency.h"

#include <QtSql/QSqlDatabase>

class QDateEdit;
class QLineEdit;

class TrptAlmoxarifado : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptAlmoxarifado(QSqlDatabase conexao, QWidget* parent = nullptr);

  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  QLineEdit* edtSetor = nullptr;
  QPushButton* BitBtn1 = nullptr;
  qint64 idSetor = 0;
  bool gZebrado = false;
  // Shows the sector list; tests replace it.
  std::function<bool(QVariantMap& linha)> EscolherSetor;

  void BitBtn1Click();
  void BtnPrintClick() override;

 private:
  QSqlDatabase fConexao;
  TRelatoriosCadastro fRelatorios;
  Currency fTotalSetor;
};
