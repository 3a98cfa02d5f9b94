#pragma once
// TfrmEmglobamento ("Englobamento"): the screen that groups a customer's
// coupons of a period into one NF-e movement.  The coupons of the filter
// (period, customer or none, product or all) are listed; "Incluir",
// "Remover" or a double click choose them (painted green and bold), the
// items of the coupon under the cursor are shown beside, and "Gerar Nota"
// writes the movement for the chosen nature of operation.  A failure keeps
// the selection; success clears the screen.

#include "ecf/paf/forms/UEnglobamento.h"

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QWidget>

#include <vector>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TfrmEmglobamento final : public QWidget {
 public:
  explicit TfrmEmglobamento(QSqlDatabase conexao, QWidget* parent = nullptr);

  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  QLineEdit* edtCliente = nullptr;
  QPushButton* btnCliente = nullptr;
  QLineEdit* edtProduto = nullptr;
  QPushButton* btnProduto = nullptr;
  QPushButton* btnLimpar = nullptr;
  QTableWidget* grdCupons = nullptr;
  QTableWidget* grdItens = nullptr;
  QLineEdit* edtMovimentacoes = nullptr;
  QComboBox* cbNatOp = nullptr;
  QPushButton* btnGerarNota = nullptr;
  QPushButton* btnSair = nullptr;

  QString sIdPessoa;
  QString sIdProduto;

  void Limpar();
  void Listar();
  // The coupon of the grid's row into or out of the selection.
  void Incluir(int linha);
  void Remover(int linha);
  void Alternar(int linha);
  void MostrarCliente(const QString& id, const QString& nome);
  void MostrarProduto(const QString& id, const QString& nome);
  void btnClienteClick();
  void btnProdutoClick();
  void btnGerarNotaClick();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void Pintar();
  void MostrarItens();
  QSqlDatabase fConexao;
  std::vector<Englobamento::TCupom> fCupons;
};
