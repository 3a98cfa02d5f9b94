#pragma once
// The purchase-order screens:
//   TlstCompras: the orders of a period and situation, finished ones in
//     green, with "Buscar", print (when its report is registered) and
//     delete (never of a finished order);
//   TfmdCompras ("Pedido de Compras"): one order with its lines and plan of
//     payment; saving it as "Finalizado" finishes it in the same unit of
//     work (stock entry and, when asked, the payables); a finished order
//     opens read-only;
//   TfchCompras ("Ficha do Item"): one line.
// The orders are read and stored by stock/UCompras.h.

#include "core/UQuery.h"
#include "stock/UCompras.h"
#include "stock/forms/UTelasComum.h"

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;
class QTableWidget;
class QTimeEdit;

class TfchCompras : public QDialog {
  Q_OBJECT
 public:
  TfchCompras(QWidget* parent, QSqlDatabase conexao, const Compras::TLinhaCompra& linha);
  Compras::TLinhaCompra Linha;
  QLineEdit* edtProduto = nullptr;
  QPushButton* btnProduto = nullptr;
  QLineEdit* edtQtde = nullptr;
  QLineEdit* edtValUn = nullptr;
  QCheckBox* cbInfoValorUn = nullptr;
  QLineEdit* edtSubTotal = nullptr;
  QLineEdit* edtFrete = nullptr;
  QLineEdit* edtTotalParcial = nullptr;
  void btnProdutoClick();
  // The subtotal rule over the fields as typed.
  void Recalcular();
  void BtnOkClick();

 private:
  void AplicarInfoValorUn();
  void Mostrar();
  QSqlDatabase fConexao;
};

class TfmdCompras : public QDialog {
  Q_OBJECT
 public:
  TfmdCompras(QWidget* parent, QSqlDatabase conexao, Compras::TPedidoCompra pedido);
  Compras::TPedidoCompra Pedido;
  QLineEdit* edtFornecedor = nullptr;
  QPushButton* btnFornecedor = nullptr;
  QDateEdit* dtpEmissao = nullptr;
  QTimeEdit* edtHora = nullptr;
  QRadioButton* rbAberto = nullptr;
  QRadioButton* rbFinalizado = nullptr;
  QLineEdit* edtPrazo = nullptr;
  QComboBox* cbEstoque = nullptr;
  QComboBox* cbNatOp = nullptr;
  QLabel* lblTotal = nullptr;
  QTableWidget* grdItens = nullptr;
  QPlainTextEdit* mmoObs = nullptr;
  QComboBox* cbEntrada = nullptr;
  QLineEdit* edtVEntrada = nullptr;
  QComboBox* cbTipoPgEnt = nullptr;
  QComboBox* cbContaCaixa = nullptr;
  QSpinBox* spParcelas = nullptr;
  QLineEdit* edtIntervalo = nullptr;
  QComboBox* cbTipoPgPar = nullptr;
  QLineEdit* edtVParcela = nullptr;
  QComboBox* cbCaixa = nullptr;
  QPushButton* BtnAdd = nullptr;
  QPushButton* BtnEdit = nullptr;
  QPushButton* BtnDelete = nullptr;
  QPushButton* BtnLocalizar = nullptr;
  QPushButton* BtnOk = nullptr;

  void SetFornecedor(int id, const QString& nome);
  void BtnAddClick();
  void BtnEditClick();
  void BtnOkClick();
  // Leaving "Intervalo parcelas".
  void IntervaloSaida();
  void Recalcular();
  // Shows the line form (modal); true on OK.  Tests replace it.
  std::function<bool(TfchCompras& ficha)> ExecutarFicha;

 private:
  void LerCabecalho();
  void MostrarLinhas();
  void AbrirLinha(int linha);
  QSqlDatabase fConexao;
  bool fMudandoParcelas = false;
};

class TlstCompras : public TFormMovimento {
  Q_OBJECT
 public:
  explicit TlstCompras(QSqlDatabase conexao);
  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  QComboBox* cbSituacao = nullptr;
  QTableView* Grade = nullptr;
  QPushButton* BtnPrint = nullptr;
  QPushButton* BtnLocalizar = nullptr;
  QPushButton* BtnAdd = nullptr;
  QPushButton* BtnEdit = nullptr;
  QPushButton* BtnDelete = nullptr;
  TQuery* zqCompras = nullptr;
  void FormCreate() override;
  void Filtrar();
  void Abrir(bool novo);
  void BtnDeleteClick();
  std::int64_t Atual() const;
  // Shows the order form (modal); true when it saved.  Tests replace it.
  std::function<bool(TfmdCompras& ficha)> ExecutarFicha;

 protected:
  void AoFechar() override;

 private:
  QSqlDatabase fConexao;
};
