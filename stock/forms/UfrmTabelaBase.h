#pragma once
// The two small pickers of the stock resolver: the price table
// (TfrmTabelaPreco, "Tabela de Preços") and the stock location
// (TfrmTabelaEstoque, "Tabela de Estoque").  One design: a read-only grid
// over the active rows, a search text built by typing in the grid (shown in
// a disabled edit below it) that runs one second after the last key or at
// once with Enter, OK and Cancel.  The search text reaches the server as a
// bound value: "%" + the text with each blank turned into "%" + "%".

#include "core/UQuery.h"

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

#include <memory>

class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimer;

namespace FormBase {
class TTeclasForm;
}

class TfrmTabelaBase : public QDialog {
  Q_OBJECT
 public:
  TfrmTabelaBase(QWidget* parent, const QString& caption, const QString& sql, const QString& nomeColuna,
                 bool linhaPadrao);
  ~TfrmTabelaBase() override;

  QTableView* DBGrid1 = nullptr;
  QPlainTextEdit* DBMemo = nullptr;
  QLineEdit* edtConsulta = nullptr;
  QPushButton* BtnOk = nullptr;
  QPushButton* BtnCancel = nullptr;
  TQuery* zrqAuxiliar = nullptr;
  QStandardItemModel* cds = nullptr;  // the client dataset: ID and the name
  QTimer* Timer1 = nullptr;

  void SetConexao(QSqlDatabase c) { zrqAuxiliar->SetConnection(c); }
  // The entry to preselect when shown.
  void SetIdPreselecionado(int id) { fId = id; }
  // The ID of the current row; 0 without rows.
  int IdAtual() const;
  // The statement as designed (every marker matches everything when it is
  // opened so), for counting the candidates.
  const QString& SQLProjetado() const { return FSQL; }
  const QString& Filtro() const { return sFiltro; }
  int Buscas() const { return fBuscas; }

  void Timer1Timer();
  void DBGrid1TitleClick(int coluna);
  bool DBGrid1KeyDown(QKeyEvent* Key);
  bool FormKeyDown(QKeyEvent* Key);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* obj, QEvent* ev) override;

 private:
  void Carregar(const QString& sql, const QString& padrao);
  QString FSQL;
  QString fAtual;  // the statement of the rows shown
  QString fPadrao;
  QString sFiltro;
  QString fNomeColuna;
  bool fLinhaPadrao;
  bool dplClick = false;
  int fId = 0;
  int fBuscas = 0;
  std::unique_ptr<FormBase::TTeclasForm> fTeclas;
};

class TfrmTabelaPreco : public TfrmTabelaBase {
  Q_OBJECT
 public:
  explicit TfrmTabelaPreco(QWidget* parent = nullptr);
  void SetIdTabelaPreco(int id) { SetIdPreselecionado(id); }
};

class TfrmTabelaEstoque : public TfrmTabelaBase {
  Q_OBJECT
 public:
  explicit TfrmTabelaEstoque(QWidget* parent = nullptr);
  void SetIdTabelaEstoque(int id) { SetIdPreselecionado(id); }
};
