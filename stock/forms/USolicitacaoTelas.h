#pragma once
// The consumption-request screens:
//   TlstSetores ("Lista de Setores") / TfchSetores ("Ficha de Setores"):
//     the sectors over the data module's zqSetores;
//   TlstSolicitacao ("Lista de Solicitações USO/CONSUMO"): the requests,
//     filtered by status, sector, period and requester, with "Comp.
//     Entrega" (the delivery receipt) and "Imp. Solicitação" (the request
//     report, enabled once its report is registered);
//   TfmdSolicitacao ("Solicitação de USO/CONSUMO"): one request with its
//     lines, read-only once answered;
//   TfchSolicitacao ("Ficha do Produto USO/CONSUMO"): one line.
// The requests are read and stored by stock/USolicitacao.h.

#include "core/UQuery.h"
#include "shell/forms/UFormBase.h"
#include "stock/forms/UTelasComum.h"
#include "shell/forms/UfchBase.h"
#include "shell/forms/UlstBase.h"
#include "stock/USolicitacao.h"

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

#include <functional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTableWidget;

// The looks of the request grids: the list's (denied struck out,
// authorised green, cancelled red), the authorisation's (the same in bold)
// and a line's (denied struck out).
TelasMovimento::TEstiloLinha EstiloSolicitacao(const QString& status, bool negrito);
TelasMovimento::TEstiloLinha EstiloItemSolicitacao(const QString& cancelado);

class TlstSetores : public TlstBase {
  Q_OBJECT
 public:
  TlstSetores(TQuery* consulta, QSqlDatabase conexao);
  void FormShow() override;
  // "Busca": the chosen sector becomes the current row.
  void Localizar();

 private:
  QSqlDatabase fConexao;
};

class TfchSetores : public TfchBase {
  Q_OBJECT
 public:
  explicit TfchSetores(TDataSource* fonte);
  TDBEditEx* dbeNome = nullptr;
  void BtnOkClick(QObject* Sender) override;
};

class TfchSolicitacao : public QDialog {
  Q_OBJECT
 public:
  TfchSolicitacao(QWidget* parent, QSqlDatabase conexao, const Solicitacao::TLinhaPedido& linha);
  Solicitacao::TLinhaPedido Linha;
  QLineEdit* edtProduto = nullptr;
  QPushButton* btnProduto = nullptr;
  QLineEdit* edtQtde = nullptr;
  QComboBox* cbCancelado = nullptr;
  void btnProdutoClick();
  void BtnOkClick();

 private:
  QSqlDatabase fConexao;
};

class TfmdSolicitacao : public QDialog {
  Q_OBJECT
 public:
  TfmdSolicitacao(QWidget* parent, QSqlDatabase conexao, Solicitacao::TPedido pedido);
  Solicitacao::TPedido Pedido;
  QComboBox* cbStatus = nullptr;
  QPushButton* btnSolicitante = nullptr;
  QLineEdit* edtSolicitante = nullptr;
  QLineEdit* edtMotivo = nullptr;
  QPlainTextEdit* mmoObs = nullptr;
  QTableWidget* grdItens = nullptr;
  QPushButton* BtnAdd = nullptr;
  QPushButton* BtnDelete = nullptr;
  QPushButton* BtnOk = nullptr;
  QPushButton* btnBusca = nullptr;
  void BtnAddClick();
  void BtnOkClick();
  // "Busca" over the stored lines: the chosen one becomes the current line.
  void btnBuscaClick();
  void SetSolicitante(int id, const QString& nome, const QString& setor);
  // Shows the line form (modal); true on OK.  Tests replace it.
  std::function<bool(TfchSolicitacao& ficha)> ExecutarFicha;

 private:
  void MostrarLinhas();
  QSqlDatabase fConexao;
};

class TlstSolicitacao : public TFormMovimento {
  Q_OBJECT
 public:
  explicit TlstSolicitacao(QSqlDatabase conexao);
  QComboBox* cbStatus = nullptr;
  QComboBox* cbSetor = nullptr;
  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  QLineEdit* edtSolicitante = nullptr;
  QTableView* Grade = nullptr;
  QPushButton* BtnAdd = nullptr;
  QPushButton* BtnEdit = nullptr;
  QPushButton* BtnDelete = nullptr;
  QPushButton* btnComprovante = nullptr;
  QPushButton* btnImprimir = nullptr;
  QPushButton* btnBusca = nullptr;
  TQuery* zqSolicitacao = nullptr;

  void FormCreate() override;
  void Filtrar();
  void Abrir(bool novo);
  void BtnDeleteClick();
  void btnComprovanteClick();
  // "Busca" under the list's filters: the chosen request becomes current.
  void btnBuscaClick();
  std::int64_t Atual() const;
  // Shows the request form (modal); true when it saved.  Tests replace it.
  std::function<bool(TfmdSolicitacao& ficha)> ExecutarFicha;

 protected:
  void AoFechar() override;

 private:
  QString FiltroAtual() const;
  QSqlDatabase fConexao;
  int fSolicitante = 0;
};
