#pragma once
// UrptEstoquePorLocal: TrptEstoquePorLocal, "Estoque por local": one line
// per product with its computed stock over every location ("TOTAL") and one
// column for each of up to seven checked locations.  The location columns
// are the query's loc1..loc7; the descriptions (blanks as "_") are only the
// titles, so no description reaches the statement and equal ones do not
// clash.  Without a chosen product the status choice decides ("Todos"
// every status); a chosen product prints whatever its status.  A4
// landscape.  Database errors are not wrapped.

#include "reports/URelatoriosEstoque.h"
#include "reports/forms/base/UrptFiltrado.h"

#include <QtSql/QSqlDatabase>

#include <array>

class QComboBox;
class QLineEdit;
class QListWidgetItem;
class TCheckLista;
class TRadioGrupo;

class TrptEstoquePorLocal : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptEstoquePorLocal(QSqlDatabase conexao, QWidget* parent = nullptr);

  QComboBox* cbGrupoProduto = nullptr;
  TCheckLista* clbLocais = nullptr;
  QLineEdit* edtProdutos = nullptr;
  QPushButton* btnProdutos = nullptr;
  TRadioGrupo* rgStatus = nullptr;
  std::array<TElemento*, 7> aQRL{};
  std::array<TElemento*, 7> aQRDBT{};

  void btnProdutosClick();
  void clbLocaisClickCheck(QListWidgetItem* item);
  void BtnPrintClick() override;

 private:
  QSqlDatabase fConexao;
  TRelatoriosEstoque fRelatorios;
};
