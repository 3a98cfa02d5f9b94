#pragma once
// TfrmMovimentacaoProduto ("Movimentação por Produto"): one product over a
// period, day by day, as the tree of stock/uMovimentacaoProduto.h.  It
// only reads.

#include "stock/forms/UTelasComum.h"
#include "stock/uMovimentacaoProduto.h"

#include <QtSql/QSqlDatabase>

class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;

class TfrmMovimentacaoProduto : public TFormMovimento {
  Q_OBJECT
 public:
  explicit TfrmMovimentacaoProduto(QSqlDatabase conexao);
  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  QLineEdit* edtProduto = nullptr;
  QPushButton* btnProdutos = nullptr;
  QListWidget* clbTipo = nullptr;  // "Ajuste", "Avaria", "Nota", "Transferencia"
  QPushButton* btnFiltrar = nullptr;
  QTreeWidget* tvDatas = nullptr;

  void btnProdutosClick();
  void btnFiltrarClick();
  // The product chosen (as the lookup does).
  void SetProduto(std::int64_t id, const QString& nome, const QString& manufatura);

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QSqlDatabase fConexao;
  TMovimentacaoProduto fVisao;
};
