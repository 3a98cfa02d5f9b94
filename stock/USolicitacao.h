#pragma once
// USolicitacao: consumption requests ("Solicitação de USO/CONSUMO") and
// their authorisation.
//
// A request is assembled ("0"), sent ("1"), then denied ("2"), authorised
// ("3") or, once authorised, cancelled ("4").  Authorising writes one "SUC"
// exit from the default use-and-consumption location (settings NFE /
// EstoquePadraoUSO) with every line of the request, denied ones marked
// cancelled; cancelling cancels the request's exit that is still issued,
// so the stock the triggers moved comes back.  Each answer commits the
// request and its movement together; a failure rolls both back.
//
// The checks give a refusal (message and whether it is an error or an
// information box) instead of raising, so that a screen can show it and ask
// its question in between; the actions check again and raise the refusal.

#include "stock/UComprovanteEstoque.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtSql/QSqlDatabase>

#include <cstdint>

namespace Solicitacao {

// Statuses ("0".."4") and their texts ("Montando" … "Cancelada").
QString TextoStatus(const QString& status);

struct TRecusa {
  QString Mensagem;  // empty: allowed
  bool Erro = true;  // error box; false: information box
  explicit operator bool() const { return !Mensagem.isEmpty(); }
};

// ---- The request and its lines (the request forms) ----
enum class TCampo { Nenhum, Solicitante, Motivo, Itens, Produto, Quantidade };
struct TRecusaCampo {
  QString Mensagem;
  TCampo Campo = TCampo::Nenhum;
};
// Save of a request: the requester's name, the reason, and lines when it
// is sent ("1").
TRecusaCampo VerificarSolicitacao(const QString& nomeSolicitante, const QString& motivo, const QString& status,
                                  int linhas);
// Save of a line: a product and a quantity above 0 that its column holds.
TRecusaCampo VerificarLinha(std::int64_t idProduto, Currency qtde);
// The largest quantity a request's line holds (its column's).
Currency MaiorQuantidade();
// Authorised and cancelled requests cannot be deleted.
QString RecusaApagar(const QString& status);
// The status choices of the request form (with "[3] Autorizado" only for
// an authorised request) and whether a request of this status is read-only.
QStringList StatusDoFormulario(const QString& status);
bool SomenteLeitura(const QString& status);

// The filter of the request lists: period, status code (empty: all; the
// authorisation list passes `semMontando` to leave out "0"), sector and
// requester (0: all).
QString Filtro(const QDate& inicio, const QDate& fim, const QString& status, int idSetor, int idSolicitante,
               bool semMontando);

// A request with its lines, as the request form edits it.
struct TLinhaPedido {
  int IdItem = 0;  // 0: a new line, numbered after the others
  std::int64_t IdProduto = 0;
  QString Tipo, Nome, Un;
  Currency Qtde;
  QString Cancelado = QStringLiteral("N");
};
struct TPedido {
  std::int64_t Id = 0;  // 0: not stored yet
  QString Status = QStringLiteral("0");
  QDate DtEmissao;      // unset: today
  QTime HrEmissao;      // unset: now
  int IdSolicitante = 0;
  QString NomeSolicitante, Setor, Motivo, Obs;
  std::vector<TLinhaPedido> Linhas;
  // The request and its lines as read or last saved: a save finds them so
  // or is refused (another station saved the request since).
  QByteArray Retrato;
};
// The stored request with its lines (the requester's current sector).
TPedido LerPedido(QSqlDatabase conexao, std::int64_t id);
// Checks (VerificarSolicitacao and each line), then stores the request
// and replaces its lines, committed together; gives the key.  Only a
// request being assembled or sent ("0", "1", or new) can be stored, with
// the status "0", "1" or "4"; a stored one answered meanwhile is refused.
std::int64_t GravarPedido(QSqlDatabase conexao, TPedido& pedido);
// Deletes a request that RecusaApagar allows, with its lines; committed.
void ApagarPedido(QSqlDatabase conexao, std::int64_t id);

// The statements of the screens: the request list (filter line 5 for
// Filtro, "situacao" the status text, "setor" the requester's sector), the
// lines of one request (parameter :idSolicitacao), the sectors as
// bracketed items ("- Todos" first) and the employees' lookup (markers
// "%%"; with a sector, only its employees).
QStringList SQLLista();
QStringList SQLItens();
QStringList ListaSetores(QSqlDatabase conexao);
QStringList SQLFuncionarios(int idSetor);
// "Lista auxiliar de Produtos" of a line: active bought products.
QStringList SQLProdutosUsoConsumo();
// The "Busca" lookups (markers "%%"): the requests under a list filter
// (Filtro), the stored lines of one request (parameter :idSolicitacao) and
// the sectors.  Their first column is the key the screen locates.
QStringList SQLBusca(const QString& filtro);
QStringList SQLBuscaItens();
QStringList SQLBuscaSetores();

// ---- Authorisation ----
class TAutorizacao {
 public:
  explicit TAutorizacao(QSqlDatabase conexao) : fConexao(conexao) {}

  // NFE / EstoquePadraoUSO as an integer (0 when empty, missing or not a number).
  int EstoquePadraoUSO() const;

  // Authorise ("N") or deny ("S") one line; only while the request is "1".
  // Nothing is committed: the next answer to the request commits it.
  TRecusa DecidirItem(std::int64_t idSolicitacao, int idItem, bool autorizar);
  // A new quantity for a line that is not denied of a request "1": read as
  // a whole number (anything else counts as 0), above 0; committed.
  TRecusa VerificarAlterarQtde(std::int64_t idSolicitacao, int idItem) const;
  TRecusa AlterarQtde(std::int64_t idSolicitacao, int idItem, const QString& texto);

  TRecusa VerificarAutorizar(std::int64_t idSolicitacao) const;
  // The exit movement's id.
  std::int64_t Autorizar(std::int64_t idSolicitacao);

  TRecusa VerificarNegar(std::int64_t idSolicitacao) const;
  // A reason of at least 15 characters.
  static TRecusa VerificarMotivo(const QString& motivo);
  void Negar(std::int64_t idSolicitacao, const QString& motivo);

  TRecusa VerificarCancelar(std::int64_t idSolicitacao) const;
  void Cancelar(std::int64_t idSolicitacao, const QString& motivo);

 private:
  QString Status(std::int64_t idSolicitacao) const;
  void Responder(std::int64_t idSolicitacao, const QString& statusAntes, const QString& status, const QString& motivo);
  QSqlDatabase fConexao;
};

// ---- Delivery receipt ----
// The receipt "COMPROVANTE DE ENTREGA" of a request, at `agora`, with the
// company of the run (Empresa) and the program's title.
TComprovante ComprovanteEntrega(QSqlDatabase conexao, std::int64_t idSolicitacao, const QDateTime& agora,
                                const QString& tituloAplicacao);

}  // namespace Solicitacao
