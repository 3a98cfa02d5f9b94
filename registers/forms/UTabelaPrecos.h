#pragma once
// The price tables and price ranges: the list and record of price tables
// (TlstTabelaPrecos, TfchTabelasPrecos), the bulk adjustment of one table
// (TfrmGerencialTabelaPrecos), and the list and record of price ranges
// (TlstFaixaPreco, TfchFaixaPreco).  The lists work on the data module's
// shared queries of tabela_precos and faixa_preco.
//
// Every value of the adjustment statements (table, group, percentage,
// quantity) reaches the server as a bound value.

#include "shell/forms/UfchBase.h"
#include "shell/forms/UlstBase.h"

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TlstTabelaPrecos : public TlstBase {
 public:
  TlstTabelaPrecos(TQuery* zqTabelaPrecos, QSqlDatabase conexao);
  QPushButton* BtnAjuste = nullptr;
  // "Ajuste por Tabela": the adjustment of the current table, modal.
  void BtnAjusteClick();
  void FormShow() override;

 private:
  QSqlDatabase fConexao;
};

class TfchTabelasPrecos : public TfchBase {
 public:
  explicit TfchTabelasPrecos(TDataSource* dsTabelaPrecos);
};

class TfrmGerencialTabelaPrecos : public QDialog {
  Q_OBJECT
 public:
  TfrmGerencialTabelaPrecos(QWidget* parent, QSqlDatabase conexao);

  QString IdGrupo;    // the key of the price table being adjusted
  QString Descricao;  // its name

  QLabel* lblTabela = nullptr;
  QComboBox* cbGrupo = nullptr;
  QPushButton* BtnGerar = nullptr;
  QPushButton* BtnPadrao = nullptr;
  QPushButton* BtnImportar = nullptr;
  QLineEdit* edtPercentual = nullptr;
  QPushButton* BtnPercentual = nullptr;
  QLineEdit* edtQtdeMinima = nullptr;
  QPushButton* BtnQtdeMinima = nullptr;
  QPushButton* BtnSair = nullptr;

  // Fills the group choice ("- Todos" first) and shows the table.
  void FormShow();
  void GerarParaTodos();
  void UsarValorPadrao();
  void ImportarDeOutraTabela();
  void AplicarPercentual();
  void AplicarQtdeMinima();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool Confirmar(const QString& pergunta);
  // The chosen group; none for "- Todos".
  std::optional<int> Grupo() const;
  QSqlDatabase fConexao;
  bool fMostrado = false;
};

class TlstFaixaPreco : public TlstBase {
 public:
  TlstFaixaPreco(TQuery* zqFaixaPreco, QSqlDatabase conexao);
  QPushButton* BtnRecalcular = nullptr;
  // The contract recalculation window of the sales back office, shown
  // modally; while none is registered the button stays disabled.
  using TRecalcularContratos = std::function<void(QWidget* owner)>;
  static TRecalcularContratos& RecalcularContratos();
  void FormShow() override;
  void Localizar();

 private:
  QSqlDatabase fConexao;
};

class TfchFaixaPreco : public TfchBase {
 public:
  explicit TfchFaixaPreco(TDataSource* dsFaixaPreco);
  void BtnOkClick(QObject* Sender) override;
};
