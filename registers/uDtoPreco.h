#pragma once
// TPrecoDto: one price tier of a product: the price table it comes from (0
// for the product's standard price), the smallest quantity it applies to and
// the unit price.  Valor reads the stored value rounded to 3 decimals.

#include "core/uListaDto.h"
#include "voza/base/Currency.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class TPrecoDto {
 public:
  TPrecoDto() { Clear(); }
  void Clear();
  // A copy whose Valor is this tier's rounded Valor.
  std::unique_ptr<TPrecoDto> Clone() const;

  std::int32_t ID = 0;
  QString Nome;
  QString Descricao;
  Currency PComissao;
  std::int32_t QtdeMinima = 0;

  // The stored value rounded to 3 decimals (ABNT).
  Currency Valor() const;
  void SetValor(Currency v) { fValor = v; }

 private:
  Currency fValor;
};

class TListaPrecosDto : public TListaDto<TPrecoDto> {
 public:
  // A new list of copies; an empty list when the source is missing.
  static std::unique_ptr<TListaPrecosDto> Clone(const TListaPrecosDto* origem) { return CloneDe(origem); }
};
