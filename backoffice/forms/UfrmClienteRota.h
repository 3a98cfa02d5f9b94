#pragma once
// TfrmClienteRota: "Rotar por vendedor", the customers of a route in their
// visiting order.  Left, the customers without route (of one city when
// chosen); right, the chosen route's customers by position.  "Adicionar"
// and "Adicionar todos" put customers after the route's last stop (the
// first free position for one), "Remover" and "Remover todos" take them off,
// "Subir" and "Descer" exchange the current customer's position with its
// neighbour's.  Every action commits at once (TClientesRota); with no route
// chosen the add actions say "Selecione uma rota." and write nothing.

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QWidget>

#include <cstdint>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTableView;
class TQuery;
class TQueryModel;

class TfrmClienteRota : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmClienteRota(QSqlDatabase conexao);

  TQuery* zqCliente = nullptr;
  TQuery* zqLista = nullptr;
  QTableView* grdClientes = nullptr;
  QTableView* grdLista = nullptr;
  QLineEdit* edtUf = nullptr;
  QLineEdit* edtCidade = nullptr;
  QPushButton* btnCidade = nullptr;
  QPushButton* btnBuscarCliente = nullptr;
  QComboBox* cbRota = nullptr;
  QPushButton* btnBuscarLista = nullptr;
  QPushButton* btnAdicionar = nullptr;
  QPushButton* btnAdicionarTodos = nullptr;
  QPushButton* btnRemover = nullptr;
  QPushButton* btnRemoverTodos = nullptr;
  QPushButton* btnSubir = nullptr;
  QPushButton* btnDescer = nullptr;
  QPushButton* btnSair = nullptr;
  QSplitter* splitter = nullptr;

  // The route box on that route and its customers loaded.
  void EscolherRota(std::int32_t idRota);
  std::int32_t RotaAtual() const;
  void Adicionar();
  void AdicionarTodos();
  void Remover();
  void RemoverTodos();
  void Subir();
  void Descer();
  // The left pane on the customers of that city.
  void SetCidade(const QString& codCidade, const QString& uf, const QString& cidade);

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void Atualizar(std::int32_t manterNaLista = 0);
  std::int32_t Atual(TQuery* q) const;
  void Buscar(bool daRota);

  QSqlDatabase fConexao;
  QString sCodCidade;
};
