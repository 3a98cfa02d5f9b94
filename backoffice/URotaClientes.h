#pragma once
// Customers on a route (pessoas.idRota, and pessoas.ordem for the position,
// 1 for the first stop): putting customers on a route, taking them off,
// moving one up or down, and whether a route may be deleted.
//
// Moving a customer exchanges its stored position with its neighbour's, so
// that after a removal has left a gap no two customers share a position.
// Each action commits its own work (a failed statement rolls back and
// raises Exception with the server's text).  Codes are bound integers.

#include "core/uReturnCustom.h"

#include <QtCore/QList>
#include <QtSql/QSqlDatabase>

#include <cstdint>

class TClientesRota {
 public:
  explicit TClientesRota(QSqlDatabase conexao) : fConexao(conexao) {}

  // The first position, counting from 1, that the route's positions (in
  // their order) leave free: 1, 2, 4 give 3; 1, 2, 3 give 4; none gives 1.
  static int ProximaOrdem(const QList<int>& ordens);
  // The same over the route's stored customers.
  int ProximaOrdem(std::int32_t idRota) const;
  // The route's customers by position.
  QList<std::int32_t> Clientes(std::int32_t idRota) const;

  // Without a route chosen: "Selecione uma rota." and nothing written.
  TReturnBoolean Adicionar(std::int32_t idRota, std::int32_t idPessoa);
  // After the route's last position, in the order given; one commit.
  TReturnBoolean AdicionarTodos(std::int32_t idRota, const QList<std::int32_t>& clientes);
  void Remover(std::int32_t idPessoa);
  void RemoverTodos(std::int32_t idRota);
  // Exchanges the customer's position with the one above (below); nothing
  // on the first (last) customer.
  void Subir(std::int32_t idRota, std::int32_t idPessoa);
  void Descer(std::int32_t idRota, std::int32_t idPessoa);

  // Refused with "Há Cliente cadastrados nesta rota" while a customer is on it.
  TReturnBoolean PodeExcluir(std::int32_t idRota) const;

 private:
  void Trocar(std::int32_t idRota, std::int32_t idPessoa, int passo);
  void Concluir();

  QSqlDatabase fConexao;
};
