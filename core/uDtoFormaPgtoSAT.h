#pragma once
// One payment of a CF-e (the fiscal payment-means number and the amount) and
// the payments of a CF-e (the list owns them).

#include "core/uListaDto.h"
#include "voza/base/Currency.h"

#include <cstdint>

class TFormaPgtoSATDto {
 public:
  void Clear() { *this = TFormaPgtoSATDto(); }
  // 1 cash, 2 cheque, 3 credit card, 4 debit card, 5 store credit,
  // 10-13 vouchers, 99 other.
  std::uint8_t Codigo = 1;
  Currency Valor() const { return fValor; }
  // ESat "O valor deve ser maior ou igual a zero." for a negative value.
  void SetValor(Currency valor);

 private:
  Currency fValor;
};

class TListaFormaPgtoSATDto : public TListaDto<TFormaPgtoSATDto> {
 public:
  using TListaDto<TFormaPgtoSATDto>::Add;
  // A cleared payment appended to the list.
  TFormaPgtoSATDto* Add();
};
