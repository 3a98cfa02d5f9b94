#pragma once
// TFormaPgtoBlo: reads every payment type of `tipo_pg` as a ready-to-fill
// payment line.  The connection is not owned.

#include "sale/records/uDtoFormaPgto.h"

#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <memory>

class TFormaPgtoBlo {
 public:
  explicit TFormaPgtoBlo(QSqlDatabase conector) : fConector(conector) {}

  // One cleared line per payment type, ordered by code; the caller owns the
  // list.  Database errors pass to the caller.
  std::unique_ptr<TListaFormaPgto> GetListaFormaPgto() const;

  // The tPag code of a stored `tPag` value: 1 when it is no number.
  static std::uint8_t TipoNFCeDoTPag(const QVariant& tPag);
  // Whether the stored `tPag` is paid electronically (3, 4, 10 to 13).
  static bool TEFDoTPag(const QVariant& tPag);

 private:
  QSqlDatabase fConector;
};
