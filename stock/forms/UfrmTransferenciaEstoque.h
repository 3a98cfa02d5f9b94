#pragma once
// The stock locations and the transfer between them:
//   TlstEstoques ("Locais de Estocagem"): the list of table estoque over the
//     data module's zqEstoque, record form TfchEstoque, and "Tranferência",
//     which opens the transfer for the location under the cursor;
//   TfchEstoque ("Ficha do Local de Estocagem"): description and status;
//   TfrmTransferenciaEstoque ("Transferência de Estoque"): origin (fixed),
//     destination and the two natures, the lines, and "Gravar", which asks
//     for the receipt before anything is written and then records the
//     transfer (stock/UTransferenciaEstoque.h);
//   TfchTransferenciaEstoque ("Ficha Transferência de Estoque "): one line,
//     the product chosen through the stock resolver in the origin location.

#include "shell/forms/UFormBase.h"
#include "shell/forms/UfchBase.h"
#include "shell/forms/UlstBase.h"
#include "stock/UTransferenciaEstoque.h"
#include "stock/forms/UTelasComum.h"

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QGroupBox;
class QRadioButton;

class TlstEstoques : public TlstBase {
  Q_OBJECT
 public:
  TlstEstoques(TQuery* consulta, QSqlDatabase conexao);
  QPushButton* BitBtn1 = nullptr;  // "Tranferência"
  void FormShow() override;
  void BitBtn1Click();

 private:
  QSqlDatabase fConexao;
};

class TfchEstoque : public TfchBase {
  Q_OBJECT
 public:
  explicit TfchEstoque(TDataSource* fonte);
  TDBEditEx* dbeDescricao = nullptr;
  // "Status": two columns, "Ativo" ("A") and "Inativo" ("I").
  QGroupBox* rgStatus = nullptr;
  QRadioButton* rbAtivo = nullptr;
  QRadioButton* rbInativo = nullptr;
  void FormShow() override;
  void BtnOkClick(QObject* Sender) override;
};

class TfchTransferenciaEstoque : public QDialog {
  Q_OBJECT
 public:
  TfchTransferenciaEstoque(QWidget* parent, QSqlDatabase conexao, const TTransferenciaEstoque& transferencia,
                           int indice);
  int idEstoque = 0;
  TLinhaTransferencia Linha;
  QPushButton* Button1 = nullptr;  // "..."
  QLineEdit* edtProduto = nullptr;
  QLineEdit* edtQtde = nullptr;
  QPushButton* BtnOk = nullptr;
  void Button1Click();
  void BtnOkClick();
  void Mostrar();

 private:
  QSqlDatabase fConexao;
  const TTransferenciaEstoque& fTransferencia;
  int fIndice;
  QLabel* fDados = nullptr;
};

class TfrmTransferenciaEstoque : public TFormMovimento {
  Q_OBJECT
 public:
  explicit TfrmTransferenciaEstoque(QSqlDatabase conexao);
  int idEstoque = 0;
  void Execute();

  QComboBox* cbEstoqueOrigem = nullptr;
  QComboBox* cbNatOrigem = nullptr;
  QComboBox* cbEstoqueDestino = nullptr;
  QComboBox* cbNatDestino = nullptr;
  QTableWidget* Grade = nullptr;
  QPushButton* BitBtn1 = nullptr;  // Adicionar
  QPushButton* BitBtn3 = nullptr;  // Editar
  QPushButton* BitBtn2 = nullptr;  // Remover
  QPushButton* BtnOk = nullptr;    // Gravar
  QPushButton* BtnCancel = nullptr;

  void BitBtn1Click();
  void BitBtn3Click();
  void BitBtn2Click();
  void BtnOkClick();
  const TTransferenciaEstoque& Transferencia() const { return fTransferencia; }

  // Opens the line form for a line (-1: a new one); true when confirmed.
  // Tests replace it.
  std::function<bool(TfchTransferenciaEstoque& ficha)> ExecutarFicha;

 protected:
  void AoFechar() override;

 private:
  void AbrirLinha(int indice);
  void MostrarLinhas();
  void LerCombos();
  QSqlDatabase fConexao;
  TTransferenciaEstoque fTransferencia;
};
