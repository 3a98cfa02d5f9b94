#pragma once
// TfchServicos: "Item do Serviço", the record of one service item with its
// taxes.  The service is chosen from the active products of service groups;
// leaving "Quantidade" or "Val. UN" works out the subtotal, the total and
// the PIS, COFINS and ISS bases, leaving a rate its tax (four-decimal
// amounts, exact).  Saving refuses an item without product, quantity or
// unit value; a new item takes the number ProximoItemServico, which grows
// when the operator goes on inserting.

#include "shell/forms/UfchBase.h"

#include <QtSql/QSqlDatabase>

class QComboBox;
class QPushButton;
class TConsultasDM1;

class TfchServicos : public TfchBase {
  Q_OBJECT
 public:
  TfchServicos(TConsultasDM1* consultas, QSqlDatabase conexao);

  QPushButton* btnServico = nullptr;
  QComboBox* cbCancelado = nullptr;
  QComboBox* cbCST_PIS = nullptr;
  QComboBox* cbCST_COFINS = nullptr;
  // The editors by field name ("qtde", "valUn", ...).
  TDBEditEx* Editor(const QString& campo) const;

  void FormCreate() override;
  void FormShow() override;
  void BtnOkClick(QObject* Sender) override;
  void btnServicoClick();
  // The calculation run on leaving the editor of that field.
  void Calcular(const QString& campo);
  bool ValidarItem();

 private:
  void PosicionarCombos();
  TConsultasDM1* fConsultas;
  QSqlDatabase fConexao;
};
