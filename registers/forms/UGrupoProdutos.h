/*
 * Declares the list, record and transfer windows of the product groups as three classes that do
 * not refer to one another. Each receives its database connection from whoever creates it, along
 * with a query, a data source or a query module. The list and the record form work mainly through
 * overridden steps of their base classes, while the transfer window holds its own product query,
 * its own model of chosen products and the actions that act on them.
 */
#pragma once
// The product groups: the list "Lista Grupo de Produtos" (with "Ajuste por
// grupo"), the record form "Ficha Grupo de Produtos" (kind, fiscal subtype,
// fractions, category, commission, picture) and "Transferência de
// Produtos", which moves chosen products to another group.

#include "registers/forms/URegistrosBase.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UfchBase.h"

#include <QtSql/QSqlDatabase>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class QTimer;
class TConsultasDM1;

class TlstGrupoProdutos : public TlstSimples {
  Q_OBJECT
 public:
  TlstGrupoProdutos(TQuery* consulta, QSqlDatabase conexao);
  QPushButton* btnAjusteGrupo = nullptr;
  void FormCreate() override;
  void BtnLocalizarGrupos();
};

class TfchGrupoProdutos : public TfchBase {
  Q_OBJECT
 public:
  TfchGrupoProdutos(TDataSource* fonte, QSqlDatabase conexao);
  // These are plain Qt combos with no link to the record, so the form itself has to carry their
  // values to and from it.
  QComboBox* cbTipo = nullptr;
  QComboBox* cbSubTipo = nullptr;
  QComboBox* cbFracionados = nullptr;
  TDBEditEx* dbeDescricao = nullptr;
  QLineEdit* edtCategoria = nullptr;
  QPushButton* btnCategoria = nullptr;
  QLabel* imgGrupo = nullptr;
  QPushButton* btnAdicionarFoto = nullptr;
  QPushButton* btnRemoverFoto = nullptr;

  void FormShow() override;
  void BtnOkClick(QObject* Sender) override;
  void cbTipoChange();
  void btnCategoriaClick();
  // The subtypes of a kind: only "[09] Serviços" for "S".
  static QStringList SubTipos(const QString& tipo);

 private:
  void MostrarImagem();
  QSqlDatabase fConexao;
};

class TfrmGrupoProdutos : public TFormBase {
  Q_OBJECT
 public:
  TfrmGrupoProdutos(TConsultasDM1* consultas, QSqlDatabase conexao);
  ~TfrmGrupoProdutos() override;

  QComboBox* cbOrigem = nullptr;
  QComboBox* cbDestino = nullptr;
  QTableView* grdProdutos = nullptr;
  QTableView* grdEscolhidos = nullptr;
  QLineEdit* edtPesquisa = nullptr;
  QPushButton *btnAdicionar = nullptr, *btnRemover = nullptr, *btnAdicionarTodos = nullptr, *btnRemoverTodos = nullptr;
  QPushButton* btnOk = nullptr;
  QPushButton* btnSair = nullptr;
  QTimer* Timer1 = nullptr;
  TQuery* zqProdutos = nullptr;
  // An in-memory item model: putting a product in it or taking one out does not by itself touch
  // the database.
  QStandardItemModel* Escolhidos = nullptr;
  QString sFiltro;

  void FormShow() override;
  void Pesquisar();
  void Adicionar();
  void Remover();
  void AdicionarTodos();
  void RemoverTodos();
  void btnOkClick();

 protected:
  // Qt calls this just for objects on which the filter was installed; returning true stops the
  // event there.
  bool eventFilter(QObject* obj, QEvent* ev) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void Incluir(const QVariant& id, const QString& nome);
  TConsultasDM1* fConsultas;
  QSqlDatabase fConexao;
  std::unique_ptr<TQueryModel> fModelo;
};
