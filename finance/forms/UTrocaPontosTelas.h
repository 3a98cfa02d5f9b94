#pragma once
// The loyalty points screens: the exchange of a customer's points for goods
// ("Troca de pontos") over TrocaPontos, and the points report ("Pontuação
// por Cliente"), whose query and header figures are built here and whose
// page is drawn by the reports subsystem (IRelatoriosOperacoes; the print
// button stays disabled while none is installed).  A saved exchange is one
// unit of work: the movement, its items and the points debit are committed
// together or not at all; the new movement then opens on the NF-e movement
// screen (ITelasMovimentacao) when it is installed.

#include "sale/controller/uTrocaPontos.h"

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QWidget>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TfrmTrocaPontos : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmTrocaPontos(QSqlDatabase conexao, QWidget* parent = nullptr);

  void btnClienteClick();
  // 2: replace the current row, 3: append a row.
  void BuscarProdutoTroca(int modo);
  void CalcularTotal();
  void BtnDeleteClick();
  void BtnOkClick();
  // The quantity of a row as typed in the grid (its first 9 characters).
  void DigitarQuantidade(int linha, const QString& texto);

  QLineEdit* edtCliente = nullptr;
  QPushButton* btnCliente = nullptr;
  QLabel *labelSaldo = nullptr, *labelTotal = nullptr;
  QTableWidget* DBGridEx1 = nullptr;
  QPushButton *BtnAdd = nullptr, *BtnDelete = nullptr, *BtnEdit = nullptr, *BtnOk = nullptr, *BtnCancel = nullptr;
  std::vector<TItemTroca> Itens;
  std::int32_t saldo = 0;
  std::int64_t total = 0;

 private:
  void Mostrar();
  QSqlDatabase fConexao;
  bool fMostrando = false;
};

class TrptPontuacaoClientes : public QWidget {
  Q_OBJECT
 public:
  explicit TrptPontuacaoClientes(QSqlDatabase conexao, QWidget* parent = nullptr);

  void btnClienteClick();
  void BtnPrintClick();

  QLineEdit* edtCliente = nullptr;
  QPushButton *btnCliente = nullptr, *BtnPrint = nullptr, *BtnCancel = nullptr;

 private:
  QSqlDatabase fConexao;
};
