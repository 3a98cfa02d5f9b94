#pragma once
// TComissaoDto: one row of `comissoes` - an amount owed to a seller ("C") or
// deducted from one ("D"), tied to the account whose payment earns it;
// status "A" open, "G" taken into a closing, "C" cancelled.
// TListaComissaoDto owns its records, at most one per seller by the way its
// callers use Find.

#include "core/uListaDto.h"
#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <cstdint>

class TComissaoDto {
 public:
  // Dates unset, texts empty, ids and value 0.
  void Clear() { *this = TComissaoDto(); }

  QDate DtBase;
  QDate DtFechamento;  // unset while the commission is not closed
  QString Historico;
  std::int64_t IdComissao = 0;  // 0 for a record not stored yet
  std::int64_t IdConta = 0;
  std::int32_t IdVendedor = 0;
  QString Status;
  QString Tipo;
  Currency Valor;  // column vValor
};

class TListaComissaoDto : public TListaDto<TComissaoDto> {
 public:
  // The first record of that seller (a number or a numeric text); none otherwise.
  TComissaoDto* Find(const QVariant& idVendedor) const;
};
