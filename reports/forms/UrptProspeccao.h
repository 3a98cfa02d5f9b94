#pragma once
// The prospection report, "Prospecção", on landscape A4: the visits of a
// period grouped by salesperson (a removed salesperson's visits under an
// empty name), with the reaction, whether a quotation was asked for, the
// status and the contacts; a visit with notes takes a second line.  Only an
// operator with the right "Selecionar Vendedor" may choose the salesperson;
// any other sees the salesperson linked to him, and one linked to none gets
// "Nenhum vendedor vinculado ao operador." and no report.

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
