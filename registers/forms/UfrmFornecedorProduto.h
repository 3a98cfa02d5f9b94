#pragma once
// TfrmFornecedorProduto ("Fornecedor por Produto"): the modal window that
// links each supplier line without a link to one of the shop's products,
// or marks it for registration as a new product, and on "Gravar" registers
// the marked products and writes one link per line.  The caller builds the
// lines, calls Execute, shows the window modally and goes on only on OK.

#include "registers/UFornecedorProduto.h"

#include <QtCore/QAbstractTableModel>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

#include <memory>
#include <vector>

class QPushButton;
class QTableView;
namespace FormBase {
class TTeclasForm;
}

// The working grid: one row per shown line, with the edit rules.
class TModeloVinculo : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum TColuna { cNumNF, cIdPessoa, cRazaoSocial, cCodigo, cDescricao, cFator, cIdProduto, cNome, cGrupo, cUn,
                 cValVenda, cCadastrar, cIndex, cColunas };
  explicit TModeloVinculo(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  void SetLinhas(std::vector<TLinhaVinculo> linhas);
  std::vector<TLinhaVinculo>& Linhas() { return fLinhas; }
  // The product groups offered in the Grupo column: key and description.
  void SetGrupos(std::vector<std::pair<int, QString>> grupos) { fGrupos = std::move(grupos); }
  const std::vector<std::pair<int, QString>>& Grupos() const { return fGrupos; }
  QString NomeGrupo(int id) const;
  // Whether the cell may be edited under the rules of its row.
  bool Editavel(int row, int column) const;
  void AlternarCadastrar(int row);
  void LinhaMudou(int row);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 private:
  std::vector<TLinhaVinculo> fLinhas;
  std::vector<std::pair<int, QString>> fGrupos;
};

class TfrmFornecedorProduto : public QDialog {
  Q_OBJECT
 public:
  TfrmFornecedorProduto(QWidget* parent, QSqlDatabase conexao);
  ~TfrmFornecedorProduto() override;

  // Prepares the rows of the lines (one per run of equal codes); does not
  // show the window.  The list stays the caller's; the window refers to it
  // while open.
  void Execute(TListaFornecedorProduto* aLstFP);

  QTableView* Grade = nullptr;
  TModeloVinculo* Modelo = nullptr;
  QPushButton* BtnAtribuir = nullptr;
  QPushButton* BtnGravar = nullptr;
  QPushButton* BtnSair = nullptr;

  // "Atribuir": links the current row to a product chosen in the lookup list.
  void Atribuir();
  // "Gravar": validates, registers the marked rows and links every row;
  // closes with OK when all were written.
  void Gravar();
  int LinhaAtual() const;
  void SetLinhaAtual(int row);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* obj, QEvent* ev) override;

 private:
  QSqlDatabase fConexao;
  TListaFornecedorProduto* fLista = nullptr;
};
