#pragma once
// TfrmSocilitacaoAutorizacao ("Autorização de solicitações para
// uso/consumo"): the requests sent for an answer, filtered by sector,
// period, requester and status, with their lines; each button calls one
// answer of stock/USolicitacao.h (TAutorizacao), asking its question or
// its reason first, and re-reads the lists.

#include "core/UQuery.h"
#include "core/UQueryModel.h"
#include "shell/forms/UFormBase.h"
#include "stock/forms/UTelasComum.h"
#include "stock/USolicitacao.h"

#include <QtSql/QSqlDatabase>

#include <functional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableView;

class TfrmSocilitacaoAutorizacao : public TFormMovimento {
  Q_OBJECT
 public:
  explicit TfrmSocilitacaoAutorizacao(QSqlDatabase conexao);
  ~TfrmSocilitacaoAutorizacao() override;

  QComboBox* cbSetor = nullptr;
  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  QLineEdit* edtSolicitante = nullptr;
  QComboBox* cbStatus = nullptr;
  QTableView* grdSolicitacoes = nullptr;
  QTableView* grdItens = nullptr;
  QPushButton* btnAutorizar = nullptr;
  QPushButton* btnNegar = nullptr;
  QPushButton* btnCancelar = nullptr;
  QPushButton* btnAutorizarItem = nullptr;
  QPushButton* btnNegarItem = nullptr;
  QPushButton* btnAlterarQtde = nullptr;
  TQuery* zqSolicitacao = nullptr;
  TQuery* zqItens = nullptr;

  void FormCreate() override;
  void FormActivate() override;
  void Filtrar();
  void btnAutorizarClick();
  void btnNegarClick();
  void btnCancelarClick();
  void DecidirItem(bool autorizar);
  void btnAlterarQtdeClick();
  void SetSolicitante(int id, const QString& nome);

  // Asks a text in a box; true with the text on OK.  Tests replace it.
  std::function<bool(const QString& titulo, const QString& prompt, QString& valor)> PedirTexto;

 protected:
  void AoFechar() override;

 private:
  std::int64_t Atual() const;
  int ItemAtual() const;
  void Mostrar(const Solicitacao::TRecusa& r);
  void Reler();
  QSqlDatabase fConexao;
  Solicitacao::TAutorizacao fAutorizacao;
  int fSolicitante = 0;
};
