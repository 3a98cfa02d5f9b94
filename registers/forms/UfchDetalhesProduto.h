#pragma once
// The small record forms of a product's detail rows, opened by the product
// record form on the current row of their shared query:
//   TfchComposicao   "Ficha de Composição": one component of a composition
//                    or kit; the user types the net quantity and the loss,
//                    and the row stores qtde = quantity + loss.
//   TfchCodigoBarras "Ficha de Código de Barras": one extra barcode.
// Their rows are part of the product form's work: saved and committed with
// the product, rolled back when the product form is cancelled.

#include "shell/forms/UfchBase.h"

#include <QtSql/QSqlDatabase>

class QLineEdit;
class TEditEx;
class TConsultasDM1;

class TfchComposicao : public TfchBase {
  Q_OBJECT
 public:
  TfchComposicao(TConsultasDM1* consultas, QSqlDatabase conexao);

  // While false, changes of the two edits are not copied into the record.
  bool bCalc = false;
  QLineEdit* edtProduto = nullptr;
  QPushButton* btnProduto = nullptr;
  TEditEx* edtQuantidade = nullptr;
  TEditEx* edtPerda = nullptr;

  void FormCreate() override;
  void FormShow() override;
  void BtnOkClick(QObject* Sender) override;
  void btnProdutoClick();
  void edtQuantidadePropertiesChange();
  // Fills the row from a chosen product (what the lookup's OK does).
  void AplicarComponente(const QVariantMap& linha);

 private:
  void Mostrar();
  TConsultasDM1* fConsultas;
  QSqlDatabase fConexao;
  bool fMostrada = false;
};

class TfchCodigoBarras : public TfchBase {
  Q_OBJECT
 public:
  explicit TfchCodigoBarras(TConsultasDM1* consultas);
  TDBEditEx* dbeCodBarras = nullptr;
  void FormCreate() override;
  void BtnOkClick(QObject* Sender) override;

 private:
  TConsultasDM1* fConsultas;
};
