#pragma once
// TDiferencaDto: a row of `diferenca`, one entry of a customer's credit
// balance: a credit ("C") or a debit ("D") of a positive amount.

#include "core/uDTO.h"

namespace Dto::Diferenca {

class TDiferencaDto : public TDto {
 public:
  QString GetTableName() const override;

  TInt64Field IdDiferenca{Column(QStringLiteral("IdDiferenca")), QStringLiteral("idDiferenca"), QString(),
                          TKeyField::AutoInc, 0};
  TIntegerField IdPessoa{Column(QStringLiteral("IdPessoa")), QStringLiteral("idPessoa"), QString(), TKeyField::Normal, 0};
  TDateField DtBase{Column(QStringLiteral("DtBase")), QStringLiteral("dtBase"), QString(), TKeyField::Normal,
                    CampoUtil::DiaZero()};
  TStringField Tipo{Column(QStringLiteral("Tipo")), QStringLiteral("tipo"), QString(), TKeyField::Normal, QString(), -1};
  TCurrencyField VValor{Column(QStringLiteral("VValor")), QStringLiteral("vValor"), QString(), TKeyField::Normal,
                        Currency(), 2};
  TStringField Historico{Column(QStringLiteral("Historico")), QStringLiteral("historico"), QString(), TKeyField::Normal,
                         QString(), -1};
};

}  // namespace Dto::Diferenca
