#pragma once
// The coupon of the fiscal printers' road tests, as the sale screen hands it
// to the printer: open, two mineral waters at 2.50 on the 18% rate, five in
// cash and the closing message "VOLTE SEMPRE".

#include "ecf/UInterfaceECF.h"
#include "sale/records/uDtoFormaPgto.h"

#include <gtest/gtest.h>

namespace roteiroecf {

inline void VendeCupomDeAgua(TAbstractECF& ecf) {
  ASSERT_TRUE(ecf.AbreCupomFiscal());
  ASSERT_TRUE(ecf.LancaItem(QStringLiteral("1"), QStringLiteral("AGUA MINERAL"), QStringLiteral("T1800"),
                            QStringLiteral("UN"), QStringLiteral("A"), Currency::FromDoubleHalfEven(2),
                            Currency::FromDoubleHalfEven(2.5), Currency(), Currency()));
  TListaFormaPgto pagamentos;
  auto dinheiro = std::make_unique<TFormaPgtoDto>();
  dinheiro->CodTipoPg = QStringLiteral("01");
  dinheiro->Descricao = QStringLiteral("DINHEIRO");
  dinheiro->Valor = Currency::FromDoubleHalfEven(5);
  pagamentos.Add(std::move(dinheiro));
  ASSERT_TRUE(ecf.FinalizaCupom(Currency(), Currency(), pagamentos, QString(), QString(), QString(),
                                QStringLiteral("VOLTE SEMPRE")));
}

}  // namespace roteiroecf
