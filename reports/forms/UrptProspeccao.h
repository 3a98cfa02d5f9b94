#pragma once
// UrptProspeccao: TrptProspeccao, "Prospecção" (A4 landscape): the
// prospection visits of a period grouped by salesperson (a removed one's
// visits under an empty name), with the reaction, whether a quotation was
// asked for, the status and contacts; a visit's notes take a second line.
// The salesperson button follows the operator's right "Selecionar
// Vendedor"; without it the report is fixed to the salesperson linked to
// the operator, and an operator linked to none gets "Nenhum vendedor
// vinculado ao operador." and no report.

#include "reports/URelatoriosCadastro.h"
#include "reports/forms/base/UrptFiltrado.h"

#include <QtSql/QSqlDatabase>

class QComboBox;
class QDateEdit;
class QLineEdit;

class TrptProspeccao : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptProspeccao(QSqlDatabase conexao, QWidget* parent = nullptr);
  QLineEdit* edtPessoas = nullptr;
  QPushButton* btnVendedor = nullptr;
  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  QComboBox* cbOrcamento = nullptr;
  QComboBox* cbSituacao = nullptr;
  QComboBox* cbReacao = nullptr;
  bool gZebrado = false;
  qint64 idOrigem = 0;

  // Without the right to choose: the operator's own salesperson.
  void VendedorDoOperador();
  void btnVendedorClick();
  void BtnPrintClick() override;

 private:
  QSqlDatabase fConexao;
  TRelatoriosCadastro fRelatorios;
};
