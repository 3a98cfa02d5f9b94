#pragma once
// UrptHistoricoTransferencia: TrptHistoricoTransferencia, "Historico de
// transferência": the items moved between stock locations in a period (exit
// and entry movements of a transfer share a uuId), one line per item with
// its date (dd/mm/yy), origin, destination and quantity; a transfer whose
// entry is missing, or whose destination is not the chosen one, is left
// out.  A4 portrait.

#include "reports/URelatoriosEstoque.h"
#include "reports/forms/base/UrptFiltrado.h"

#include <QtSql/QSqlDatabase>

class QComboBox;
class QDateEdit;
class QLineEdit;
class TRadioGrupo;

class TrptHistoricoTransferencia : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptHistoricoTransferencia(QSqlDatabase conexao, QWidget* parent = nullptr);

  QComboBox* cbOrigem = nullptr;
  QComboBox* cbDestino = nullptr;
  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  QLineEdit* edtProduto = nullptr;
  QPushButton* btnProduto = nullptr;
  TRadioGrupo* rgOrdenacao = nullptr;

  void btnProdutoClick();
  void BtnPrintClick() override;

 private:
  QSqlDatabase fConexao;
  TRelatoriosEstoque fRelatorios;
};
