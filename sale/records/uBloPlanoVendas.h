#pragma once
// TplanoVendasBlo: reads and inserts sale plans (`plano_vendas`).  It keeps
// one plan record of its own for its whole life.  Nothing is committed here:
// statements join the connection's open transaction.

#include "sale/records/uDtoPlanoVendas.h"

#include <QtSql/QSqlDatabase>

#include <memory>

class TplanoVendasBlo {
 public:
  explicit TplanoVendasBlo(QSqlDatabase conector);

  TPlanoVendasDto* Registro() const { return dto.get(); }
  void Clear() { dto->Clear(); }

  // Reads plan id (cleared with id 0 when there is none).  Novo true: into a
  // new record the caller owns; false: into the own record, which is returned
  // and stays this object's.  Database errors pass to the caller.
  std::unique_ptr<TPlanoVendasDto> SelectPlanoVenda(int id, bool Novo);
  TPlanoVendasDto* SelectPlanoVenda(int id);
  // Clears the own record and takes the given one in its place (a new empty
  // record when none is given).
  void NewPlanoVenda(std::unique_ptr<TPlanoVendasDto> planoVenda);
  // Hands the own record over and starts a new empty one.
  std::unique_ptr<TPlanoVendasDto> LiberarRegistro();
  // Inserts the own record under a new key from getId.  On failure the id
  // goes back to 0 and "TplanoVendasBlo.Gravar: Erro ao Gravar plano de
  // venda.\r" + the cause is raised.
  void Gravar();

 private:
  void Ler(int id, TPlanoVendasDto& destino);

  QSqlDatabase fConector;
  std::unique_ptr<TPlanoVendasDto> dto;
};
