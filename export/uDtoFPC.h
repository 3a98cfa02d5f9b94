#pragma once
// One payment of a CF-e: the FPC record.

#include "export/UBaseFortes.h"

#include <cstdint>

class TFpcDto : public UBaseFortes::TBaseFortesDto {
 public:
  TFpcDto();

  // The FPC line; the card brand only for the card and voucher kinds (3, 4, 10, 11).
  QStringList GetRegistros() const override;
  void Clear() override;

  std::uint8_t FormaPagamento = 0;  // the fiscal payment kind (tPag)
  Currency Valor;
  std::uint8_t Bandeira = 0;        // 0 to 4, or 99 for any other brand
};
