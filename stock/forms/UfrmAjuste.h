#pragma once
// The stock adjustment and the losses:
//   TfrmAjusteItem ("Item do ajuste"): one line, in mode ttAjuste (the
//     counted quantity) or ttAvaria (the quantity lost and its reason); the
//     product comes from the stock resolver in the chosen location and the
//     difference is taken against the stock read then;
//   TfrmAjuste ("Ajuste do estoque"): the counted lines; "Salvar" records
//     the differences (stock/UMovimentoEstoque.h, TAjusteEstoque);
//   TfrmAvaria ("Perdas e Danos"): the lines lost; "Salvar" records one
//     "AVA" exit (TAvaria).
// After a save the packing list of each movement is shown when its report
// is registered (stock/forms/UTelasComum.h).

#include "stock/forms/UTelasComum.h"
#include "stock/UMovimentoEstoque.h"

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QLabel;
class TProdutoDto;

enum class TTipoItem { ttAjuste, ttAvaria };

class TfrmAjusteItem : public QDialog {
  Q_OBJECT
 public:
  TfrmAjusteItem(QWidget* parent, QSqlDatabase conexao);
  ~TfrmAjusteItem() override;
  void Execute(TTipoItem tipo);

  // Properties.
  std::int64_t Id = 0;
  QString Nome() const { return fNome; }
  void SetNome(const QString& v);
  Currency Quantidade() const { return fQuantidade; }
  // Reads the product first for a line opened for editing, rounds to 3
  // decimals and takes the difference against the product's stock.
  void SetQuantidade(Currency v);
  Currency Ajuste;
  QString Motivo() const;
  void SetMotivo(const QString& v);
  int IdEstoque() const;
  void SetIdEstoque(int v);
  Currency ValCompra() const { return fValCompra; }
  void SetValCompra(Currency v);

  QComboBox* cbEstoqueOrigem = nullptr;
  QPushButton* btnProduto = nullptr;  // ". . ."
  QLineEdit* edtProduto = nullptr;
  QLineEdit* edtQtde = nullptr;
  QLineEdit* edtValor = nullptr;
  QLabel* lblMotivo = nullptr;
  QPlainTextEdit* mmoMotivo = nullptr;
  QPushButton* BtnOk = nullptr;

  void btnProdutoClick();
  void BtnOkClick();

 private:
  void LerProduto(const QString& codigo);
  QSqlDatabase fConexao;
  TTipoItem fTipo = TTipoItem::ttAjuste;
  std::unique_ptr<TProdutoDto> Produto;
  QString fNome;
  Currency fQuantidade, fValCompra;
};

// The base of the two line screens: the grid, the buttons and the keys.
class TfrmLinhasEstoque : public TFormMovimento {
  Q_OBJECT
 public:
  TfrmLinhasEstoque(QSqlDatabase conexao, const QString& caption, const QStringList& colunas);
  QTableWidget* Grade = nullptr;
  QPushButton* BtnAdd = nullptr;
  QPushButton* BtnEdit = nullptr;
  QPushButton* BtnDelete = nullptr;
  QPushButton* BtnOk = nullptr;
  QPushButton* BtnCancel = nullptr;
  QPushButton* BtnPrint = nullptr;
  QPushButton* BtnLocalizar = nullptr;
  QLabel* lblOperador = nullptr;

  virtual void BtnAddClick() = 0;
  virtual void BtnEditClick() = 0;
  void BtnDeleteClick();
  void BtnOkClick();
  void BtnCancelClick();

  // Shows the item dialog (modal); true on OK.  Tests replace it.
  std::function<bool(TfrmAjusteItem& dialogo)> ExecutarItem;

 protected:
  virtual int Linhas() const = 0;
  virtual void Apagar(int linha) = 0;
  virtual void MostrarLinhas() = 0;
  // Writes; gives false when it failed (the message shown).
  virtual bool Gravar() = 0;
  int LinhaAtual() const;
  void keyPressEvent(QKeyEvent* e) override;
  QSqlDatabase fConexao;
};

class TfrmAjuste : public TfrmLinhasEstoque {
  Q_OBJECT
 public:
  explicit TfrmAjuste(QSqlDatabase conexao);
  void BtnAddClick() override;
  void BtnEditClick() override;
  const TAjusteEstoque& Ajuste() const { return fAjuste; }

 protected:
  int Linhas() const override { return int(fAjuste.Linhas.size()); }
  void Apagar(int linha) override;
  void MostrarLinhas() override;
  bool Gravar() override;

 private:
  void AbrirItem(int linha);
  TAjusteEstoque fAjuste;
};

class TfrmAvaria : public TfrmLinhasEstoque {
  Q_OBJECT
 public:
  explicit TfrmAvaria(QSqlDatabase conexao);
  void BtnAddClick() override;
  void BtnEditClick() override;
  const TAvaria& Avaria() const { return fAvaria; }

 protected:
  int Linhas() const override { return int(fAvaria.Linhas.size()); }
  void Apagar(int linha) override;
  void MostrarLinhas() override;
  bool Gravar() override;

 private:
  void AbrirItem(int linha);
  TAvaria fAvaria;
};
