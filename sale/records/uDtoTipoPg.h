#pragma once
// TTipoPg: a payment type (a row of `tipo_pg`): its two-character code,
// description, financing company, whether it is received in instalments,
// the operator's fee and the payment-means code of the fiscal documents
// (tPag: 1 cash, 2 cheque, 3 credit card, 4 debit card, 5 store credit,
// 10-13 vouchers, 99 others).  TListaTipoPg owns its items.

#include "core/uListaDto.h"
#include "voza/base/Currency.h"

#include <QtCore/QString>

#include <cstdint>

class TTipoPg {
 public:
  virtual ~TTipoPg() = default;
  // Code and description empty, no financing company, not in instalments, no fee, tPag 0.
  void Clear();

  QString CodTipoPg;
  QString Descricao;
  std::int32_t IdFinanceira = 0;  // tipo_pg.idPessoa, 0 when none
  bool Parcelado = false;
  Currency Taxa;  // percentage the card operator keeps
  std::uint8_t fTipoNFCe = 0;  // the tPag code
};

class TListaTipoPg : public TListaDto<TTipoPg> {
 public:
  // The first type whose code equals the text exactly; none otherwise.
  TTipoPg* Find(const QString& CodTipoPg) const;
};
