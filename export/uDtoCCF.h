#pragma once
// One fiscal-printer coupon: the CCF record, followed by its items (PCC).

#include "export/UBaseFortes.h"
#include "export/uDtoPCC.h"

#include <cstdint>
#include <memory>
#include <vector>

using TLstPccDto = std::vector<std::unique_ptr<TPccDto>>;

class TCcfDto : public UBaseFortes::TBaseFortesDto {
 public:
  TCcfDto();

  // The CCF line, then each item's line.
  QStringList GetRegistros() const override;
  void Clear() override;

  std::int64_t GetIdMovimentacao() const { return fidMovimentacao; }
  void SetIdMovimentacao(std::int64_t id) { fidMovimentacao = id; }

  int Coo = 0;
  Currency Servicos;
  Currency DescontoGlobal;
  int CodigoParticipante = 0;
  int SituacaoCoo = 0;  // 0 in force, 2 cancelled
  Currency Acrescimo;
  TLstPccDto LstRegPCC;

 private:
  std::int64_t fidMovimentacao = 0;
};

using TLstCcfDto = std::vector<std::unique_ptr<TCcfDto>>;
