#pragma once
// TProdutosBlo (this unit; not Blo::Produtos::TProdutosBlo): reads and
// writes one row of "produtos" to and from a TProdutoDto with explicit
// statements.  The import of purchase documents uses it to find the product
// of an item by its code and, when missing, to create it under that code.
//
// Only the columns of the list in the source are read and written; codCfop,
// codAliquota, the fuel codes and the brand keep the table's defaults on an
// insert.  Nothing is committed here.

#include "registers/uDtoProduto.h"

#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <memory>

class TProdutosBlo {
 public:
  explicit TProdutosBlo(QSqlDatabase conector);

  // The business object's record (it keeps owning it).
  TProdutoDto& dto() { return *fDto; }
  void Clear() { fDto->Clear(); }
  // Fills the record from the row and returns it; null (the record left as it
  // was) when there is no row.  A negative id raises EParamError.
  TProdutoDto* SelectById(std::int64_t id);
  // Inserts the record when its ID is not above 0 or when forceInsert is set
  // (a positive ID is then kept: the product is created under that code),
  // else updates its row.  A failure leaves ID 0 and raises
  // "TProdutosBlo.Gravar: Erro ao Gravar Produtos.\r" + the error.
  void Gravar(bool forceInsert);

 private:
  QSqlDatabase fConector;
  std::unique_ptr<TProdutoDto> fDto;
};
