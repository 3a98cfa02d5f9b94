#pragma once
// The screens of one store transfer, over the data module's datasets
// zqTransferenciaLoja (the header) and zqItensTransferenciaLoja (its lines):
//   TfmdTransferenciaLoja ("Transferência de Estoque entre Lojas"): the
//     header with its store, situation, nature and notes, the lines, and
//     "Exportar" (exits) writing the transfer file of the saved rows;
//   TfchTransferenciaLoja ("Ficha do Item"): one line, its product taken
//     through the stock resolver (third-party products only), its stock
//     location, and the stock check of the exit before it is saved.
// The header and its lines are saved together (the master-detail base);
// the direction ("E" or "S") is the list's, given when the form is made.

#include "shell/forms/UfchBase.h"
#include "shell/forms/UfmdMestreDetalhe.h"
#include "registers/uDtoProduto.h"

#include <QtSql/QSqlDatabase>

#include <functional>
#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TComboBoxEx2;
class TDBEditEx;

class TfmdTransferenciaLoja : public TfmdMestreDetalhe {
  Q_OBJECT
 public:
  TfmdTransferenciaLoja(TDataSource* cabecalho, TDataSource* itens, QSqlDatabase conexao, const QString& modoMov);

  // The next line number, read (and raised on each further new line) by the
  // line form.
  static int& ProximoItem();

  QLineEdit* edtPasta = nullptr;
  QPushButton* btnPasta = nullptr;
  QPushButton* btnLoja = nullptr;
  TComboBoxEx2* cbSituacao = nullptr;
  TComboBoxEx2* cbNatOp = nullptr;
  QPlainTextEdit* mmoObs = nullptr;
  TDBEditEx* dbeTotal = nullptr;
  QPushButton* btnExportar = nullptr;

  const QString& ModoMov() const { return fModo; }

  void FormCreate() override;
  void FormActivate() override;
  void BtnAddClick(QObject* Sender) override;
  void BtnDeleteClick(QObject* Sender) override;
  void BtnOkClick(QObject* Sender) override;
  // The store chosen in the lookup goes into the header.
  void SetLoja(std::int64_t idPessoa);
  void btnExportarClick();
  // Writes the header's columns; false (after telling) without a nature.
  bool CompletarCabecalho();

  // The store lookup and the folder picker; tests replace them.
  std::function<std::int64_t()> EscolherLoja;
  std::function<QString()> EscolherPasta;

 private:
  void Totalizar();
  QSqlDatabase fConexao;
  QString fModo;
};

class TfchTransferenciaLoja : public TfchBase {
  Q_OBJECT
 public:
  TfchTransferenciaLoja(TDataSource* itens, QSqlDatabase conexao);

  TDBEditEx* dbeNome = nullptr;
  QPushButton* btnProduto = nullptr;
  TDBEditEx* dbeQtde = nullptr;
  TComboBoxEx2* cbEstoque = nullptr;

  void FormCreate() override;
  void FormShow() override;
  void BtnOkClick(QObject* Sender) override;
  // The product picker: writes the chosen product's columns into the line.
  void btnProdutoClick();
  void CalcularSubTotal();

  // The resolver's product lookup for the line (sale kind NF-e, the
  // header as the operation, the chosen location); tests replace it.  An
  // empty pointer or ID 0: nothing chosen.
  std::function<std::unique_ptr<TProdutoDto>(int idEstoque, std::int64_t idMovimentacao)> EscolherProduto;

 private:
  TQuery* Cabecalho() const;
  QString Modo() const;
  QSqlDatabase fConexao;
  bool fEscolhaPendente = false;
};
