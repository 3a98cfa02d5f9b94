#pragma once
// TfrmControle ("Controle de entregas"): a delivery found by its number
// moves through its states at the dispatch desk; the returned quantities
// are typed on its lines while it is out for delivery.  Each confirmation
// is one call of stock/UControleEntrega.h.

#include "stock/UControleEntrega.h"
#include "stock/forms/UTelasComum.h"

#include <QtSql/QSqlDatabase>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TfrmControle : public TFormMovimento {
  Q_OBJECT
 public:
  explicit TfrmControle(QSqlDatabase conexao);

  QLineEdit* edtControle = nullptr;  // "ID da entrega"
  QLineEdit* edtVenda = nullptr;     // "ID da venda"
  QLabel* lAguardando = nullptr;
  QLabel* lSaiuParaEntrega = nullptr;
  QLabel* lRetorno = nullptr;
  QTableWidget* dbgItens = nullptr;
  QPushButton* btnGerar = nullptr;  // "Confirma"
  QPushButton* btnSair = nullptr;

  // Enter in "ID da entrega".
  void edtControleEnter();
  void btnGerarClick();
  const ControleEntrega::TEntrega& Entrega() const { return fEntrega; }

 private:
  void LimparTela();
  void CarregarEntrega();
  void AtualizarRetorno();
  // The returned quantities as typed (a text that is not a number: 0).
  void LerDevolvidas();
  QSqlDatabase fConexao;
  QString fId;
  ControleEntrega::TEntrega fEntrega;
  bool bInsert = false;
};
