#pragma once
// TPlanoVendasDto: one sale plan (a row of `plano_vendas`): the minimum down
// payment, interest, largest discount and surcharge, commission, the
// instalment intervals and the payment types of the down payment and of the
// instalments.  Percentages are Currency (10 % is 10.0000).

#include "voza/base/Currency.h"

#include <QtCore/QString>

#include <cstdint>
#include <vector>

class TPlanoVendasDto {
 public:
  // Percentages and id 0, texts empty.
  void Clear() { *this = TPlanoVendasDto(); }

  // The number of instalments the interval text describes: 0 when empty;
  // otherwise 1 plus one for every backslash, each removed together with the
  // character after it ("30\\60" counts 2).
  int GetQtdeParcelas() const;
  // The days of each instalment: the pieces between backslashes in order, 30
  // for a piece that is not a number ("30\x\90" gives 30, 30, 90).
  std::vector<int> GetIntervalo() const;

  Currency AcrescimoMax;
  QString Ativo;          // "S" the plan can be chosen
  QString BaixarEntrada;  // "S" the down payment is settled when the sale is finished
  QString CodTipoPgEnt;   // payment type of the down payment
  QString CodTipoPgPar;   // payment type of the instalments
  Currency Comissao;
  Currency DescontoMax;
  Currency EntradaMin;  // minimum down payment, percentage of the sale total
  std::int32_t IdPlanoVenda = 0;
  QString Intervalo;  // days to each instalment: 30\60\90
  Currency Juros;
  QString Nome;
};
