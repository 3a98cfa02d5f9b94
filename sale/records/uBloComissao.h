#pragma once
// TComissaoBlo: stores one commission record in `comissoes` - inserted under
// a new key from getId while its id is 0, updated by its id afterwards.  The
// record belongs to the caller.  Nothing is committed here.

#include "core/uReturnCustom.h"
#include "sale/records/uDtoComissao.h"

#include <QtSql/QSqlDatabase>

class TComissaoBlo {
 public:
  explicit TComissaoBlo(QSqlDatabase conector) : fConector(conector) {}

  TComissaoDto* Registro() const { return dto; }
  void SetRegistro(TComissaoDto* comissao) { dto = comissao; }
  // The record becomes the current one (none given: the current stays).
  void SetComissao(TComissaoDto* comissao) {
    if (comissao) dto = comissao;
  }
  void Clear() {
    if (dto) dto->Clear();
  }
  // Success comes back in the result.  An unset closing date leaves the
  // column NULL on insert and untouched on update.  A failure (an update that
  // finds no row included) sets the id back to 0 and raises
  // "TComissaoBlo.Gravar: Erro ao Gravar Comissão.\r" + the cause.
  void Gravar(TReturnBoolean& result);

 private:
  QSqlDatabase fConector;
  TComissaoDto* dto = nullptr;
};
