#pragma once
// TOpcionalDto: one option of a product (an extra that is itself a product).

#include "core/uListaDto.h"
#include "voza/base/Currency.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class TOpcionalDto {
 public:
  std::int64_t ID = 0;
  QString Nome;
  std::int32_t Qtde = 0;
  Currency Valor;
  bool Checked = false;

  std::unique_ptr<TOpcionalDto> Clone() const { return std::make_unique<TOpcionalDto>(*this); }
};

class TListaOpcionaisDto : public TListaDto<TOpcionalDto> {
 public:
  static std::unique_ptr<TListaOpcionaisDto> Clone(const TListaOpcionaisDto* origem) { return CloneDe(origem); }
};
