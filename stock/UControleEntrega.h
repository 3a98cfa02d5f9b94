#pragma once
// UControleEntrega: the dispatch desk's delivery control.  A delivery
// (entrega / entrega_itens) goes "A" Aguardando → "S" saiu para entrega
// (stamping the user and the departure) → "E" entregue, or "R" recusada
// when any quantity came back (stamping the delivery).  Returned
// quantities are stored on the delivery lines and taken off the sale's
// items while the sale is open ("A" or "R"); a finished or cancelled sale
// takes no return, and no line may return more than it delivered.  Each
// confirmation is one unit of work: committed, or rolled back on a
// failure.  Every value reaches the server as a bound parameter.
//
// Once a delivery ends ("E" or "R") its sale is stored again as an order
// with the quantities and instalments recomputed: that belongs to the
// sale controller and the order form, reached through IReprocessarPedido,
// which does nothing while none is installed.

#include "core/UConstantes.h"
#include "voza/base/Currency.h"

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace ControleEntrega {

struct TLinhaEntrega {
  int IdItem = 0;
  std::int64_t IdProduto = 0;
  QString Nome, Un;
  Currency Qtde, QtdeDevolvida;
};

struct TEntrega {
  int IdEntrega = 0;
  std::int64_t IdVenda = 0;
  QString Situacao;     // the stored letter
  QString StatusVenda;  // the sale's status
  std::vector<TLinhaEntrega> Linhas;
  // The state loaded; nullopt for a letter other than "A", "S", "E", "R".
  std::optional<TTipoEntrega> Estado() const;
  // Returned quantities can be typed: out for delivery, of a sale neither
  // finished nor cancelled.
  bool AceitaDevolucao() const;
  // Any returned quantity above 0.
  bool TemDevolucao() const;
};

// The label of a state (">> Saiu p/ entrega" ...).
QString TextoSituacao(TTipoEntrega t);

// The delivery of that number (typed text) with its lines.  Raises
// "Digite a ID da Entrega." for a text that is not a number above 0 and
// "A entrega informada não foi encontrada." when it has no line or its
// sale is gone.
TEntrega CarregarEntrega(QSqlDatabase conexao, const QString& id);

// The refusal of the lines typed, or empty: more than delivered, or a
// return on a delivery that takes none.
QString VerificarDevolucao(const TEntrega& entrega);

// Confirms the next state with the lines as typed (see above) and
// commits; gives the new letter (the stored one when the state has no
// next).  A delivery that ended ("E", "R") then has its sale reprocessed.
// Raises the refusal or the failure after rolling back.
QString AlterarSituacao(QSqlDatabase conexao, const TEntrega& entrega);

// Stores the sale again as an order after its delivery ended.
class IReprocessarPedido {
 public:
  virtual ~IReprocessarPedido() = default;
  virtual void Reprocessar(QSqlDatabase conexao, std::int64_t idVenda) = 0;
};
// Installs the reprocessing (null: none) and gives back the one it replaces.
std::unique_ptr<IReprocessarPedido> SetReprocessarPedido(std::unique_ptr<IReprocessarPedido> r);
// Calls the installed one; false (nothing done) while none is installed.
bool ReprocessarPedido(QSqlDatabase conexao, std::int64_t idVenda);

}  // namespace ControleEntrega
