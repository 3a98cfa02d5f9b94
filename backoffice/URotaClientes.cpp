/*
 * Keeps a route's customers and their order in two columns of the customer's own row, idRota and
 * ordem. Each writing method runs its updates and then Concluir inside one try block; a failure
 * rolls back and is thrown on, whereas a missing choice comes back as a TReturnBoolean with a
 * message. Commit and rollback act on the whole connection, so work a caller has pending on it is
 * settled too.
 */
#include "backoffice/URotaClientes.h"

#include "core/UFuncoesBanco.h"
#include "voza/base/Exception.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace {

TReturnBoolean SucessoRota() {
  TReturnBoolean r;
  r.HasError = false;
  r.Value = true;
  return r;
}

// Leaves HasError as TReturnBoolean starts it, and callers rely on that being true.
TReturnBoolean FalhaRota(const QString& mensagem) {
  TReturnBoolean r;
  r.Mensage = mensagem;
  return r;
}

const QString kSelecioneRota = QStringLiteral("Selecione uma rota.");

}  // namespace

// Counts up while the positions match and stops at the first mismatch, so the list must be
// ascending: with 2, 3 the first comparison already fails and the answer is 1.
int TClientesRota::ProximaOrdem(const QList<int>& ordens) {
  int contador = 1;
  for (const int o : ordens) {
    if (o != contador) break;
    ++contador;
  }
  return contador;
}

QList<std::int32_t> TClientesRota::Clientes(std::int32_t idRota) const {
  QSqlQuery q(fConexao);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT idPessoa FROM pessoas WHERE idRota = ? ORDER BY ordem, idPessoa"), {idRota});
  QList<std::int32_t> r;
  while (q.next()) r << q.value(0).toInt();
  return r;
}

int TClientesRota::ProximaOrdem(std::int32_t idRota) const {
  QSqlQuery q(fConexao);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT COALESCE(ordem, 0) FROM pessoas WHERE idRota = ? ORDER BY ordem"), {idRota});
  QList<int> ordens;
  while (q.next()) ordens << q.value(0).toInt();
  return ProximaOrdem(ordens);
}

// QSqlDatabase reports a failed commit only by returning false; throwing here sends the callers
// into their rollback.
void TClientesRota::Concluir() {
  if (!fConexao.commit()) throw Exception(TextoDoErro(fConexao.lastError()));
}

TReturnBoolean TClientesRota::Adicionar(std::int32_t idRota, std::int32_t idPessoa) {
  if (idRota <= 0) return FalhaRota(kSelecioneRota);
  if (idPessoa <= 0) return FalhaRota(QStringLiteral("Selecione um cliente."));
  try {
    QSqlQuery q(fConexao);
    // Overwrites idRota, so a customer from another route is moved here. ProximaOrdem reads
    // through its own query and leaves q alone.
    ExecutarSQLPreparado(q, QStringLiteral("UPDATE pessoas SET idRota = ?, ordem = ? WHERE idPessoa = ?"),
                         {idRota, ProximaOrdem(idRota), idPessoa});
    Concluir();
  } catch (...) {
    fConexao.rollback();
    throw;
  }
  return SucessoRota();
}

TReturnBoolean TClientesRota::AdicionarTodos(std::int32_t idRota, const QList<std::int32_t>& clientes) {
  if (idRota <= 0) return FalhaRota(kSelecioneRota);
  if (clientes.isEmpty()) return SucessoRota();
  try {
    QSqlQuery q(fConexao);
    // Starts from the highest position and leaves gaps open: after 1, 2, 4 three customers get 5,
    // 6 and 7. COALESCE makes an empty route start at 1.
    ExecutarSQLPreparado(q, QStringLiteral("SELECT COALESCE(MAX(ordem), 0) FROM pessoas WHERE idRota = ?"), {idRota});
    int ordem = q.next() ? q.value(0).toInt() : 0;
    for (const std::int32_t c : clientes)
      ExecutarSQLPreparado(q, QStringLiteral("UPDATE pessoas SET idRota = ?, ordem = ? WHERE idPessoa = ?"),
                           {idRota, ++ordem, c});
    Concluir();
  } catch (...) {
    fConexao.rollback();
    throw;
  }
  return SucessoRota();
}

void TClientesRota::Remover(std::int32_t idPessoa) {
  try {
    QSqlQuery q(fConexao);
    // The other customers are not renumbered; removing the second of 1, 2, 3 leaves 1, 3, and a
    // later Adicionar fills the 2.
    ExecutarSQLPreparado(q, QStringLiteral("UPDATE pessoas SET idRota = NULL, ordem = NULL WHERE idPessoa = ?"), {idPessoa});
    Concluir();
  } catch (...) {
    fConexao.rollback();
    throw;
  }
}

void TClientesRota::RemoverTodos(std::int32_t idRota) {
  try {
    QSqlQuery q(fConexao);
    ExecutarSQLPreparado(q, QStringLiteral("UPDATE pessoas SET idRota = NULL, ordem = NULL WHERE idRota = ?"), {idRota});
    Concluir();
  } catch (...) {
    fConexao.rollback();
    throw;
  }
}

void TClientesRota::Subir(std::int32_t idRota, std::int32_t idPessoa) { Trocar(idRota, idPessoa, -1); }
void TClientesRota::Descer(std::int32_t idRota, std::int32_t idPessoa) { Trocar(idRota, idPessoa, +1); }

void TClientesRota::Trocar(std::int32_t idRota, std::int32_t idPessoa, int passo) {
  QSqlQuery q(fConexao);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT idPessoa, COALESCE(ordem, 0) FROM pessoas WHERE idRota = ? "
                                         "ORDER BY ordem, idPessoa"),
                       {idRota});
  // The route is copied out first because q is reused for the updates, and both need the positions
  // as they were before the exchange.
  QList<std::pair<std::int32_t, int>> rota;
  while (q.next()) rota.append({q.value(0).toInt(), q.value(1).toInt()});
  qsizetype i = 0;
  while (i < rota.size() && rota[i].first != idPessoa) ++i;
  // The neighbour is the next entry in the list, not position plus or minus one, so customers at 1
  // and 3 exchange directly across the gap.
  const qsizetype j = i + passo;
  // Covers a customer not on the route, where i reaches the size, as well as the first going up (j
  // is -1) and the last going down.
  if (i >= rota.size() || j < 0 || j >= rota.size()) return;
  try {
    ExecutarSQLPreparado(q, QStringLiteral("UPDATE pessoas SET ordem = ? WHERE idPessoa = ?"), {rota[j].second, rota[i].first});
    ExecutarSQLPreparado(q, QStringLiteral("UPDATE pessoas SET ordem = ? WHERE idPessoa = ?"), {rota[i].second, rota[j].first});
    Concluir();
  } catch (...) {
    fConexao.rollback();
    throw;
  }
}

TReturnBoolean TClientesRota::PodeExcluir(std::int32_t idRota) const {
  QSqlQuery q(fConexao);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT COUNT(idPessoa) AS Qtde FROM pessoas WHERE idRota = ?"), {idRota});
  if (q.next() && q.value(0).toInt() > 0) return FalhaRota(QStringLiteral("Há Cliente cadastrados nesta rota"));
  return SucessoRota();
}
