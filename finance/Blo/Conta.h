#pragma once
// TContaBlo: the business object of the accounts (`contas`), every list
// carrying the person's name.  The caller attaches the record object.  The
// lookups bind their values; no transaction is opened or committed here.

#include "core/uBLO.h"
#include "finance/Dto/Conta.h"

#include <cstdint>

namespace Blo::Conta {

using Dto::Conta::TContaDto;

class TContaBlo : public TBLO<TContaDto> {
 public:
  using TBLO<TContaDto>::TBLO;

  // The base select with "  p.razaoSocial," after its first line and the
  // join with `pessoas` at its end.
  QStringList GetDefaultSelect() override;
  // The paid / open accounts linked to the attached record: those whose
  // history holds "RST:" + its id + " " (remainders, and remainders of
  // remainders), by idConta.
  TReturnObjLst<TContaDto> GetContasVinculasBaixadas();
  TReturnObjLst<TContaDto> GetContasVinculasEmAberto();
  // The person's open receivables, by due date.
  TReturnObjLst<TContaDto> GetDebitosEmAberto(std::int32_t idPessoa);
  // Succeeds only when exactly one account has that id.
  TReturnCustom<TContaDto> SelectById(std::int64_t idConta);
  // The accounts of that origin code and origin id.
  TReturnObjLst<TContaDto> SelectByOrigem(const QString& aOrigem, std::int64_t idOrigem);

  // The condition that finds the accounts linked to account id (the remainder marker).
  static QString PadraoVinculo(std::int64_t idConta);

 private:
  TReturnObjLst<TContaDto> Vinculadas(const QString& status);
  TReturnObjLst<TContaDto> Onde(const QStringList& condicoes, const QVariantList& valores, const QString& ordem = {});
};

}  // namespace Blo::Conta
