#pragma once
// One CF-e in the import files: the CPE record, followed by the lines of its
// items (PCE), its per-CFOP totals (CFI) and its payments (FPC).

#include "export/UBaseFortes.h"
#include "export/uDtoCFI.h"
#include "export/uDtoFPC.h"
#include "export/uDtoPCE.h"

#include <cstdint>
#include <memory>
#include <vector>

// The situation written for a CF-e: in force (0) or cancelled (2).
enum class TSituacaoCpe { Normal = 0, Invalido = 1, Cancelado = 2 };

class TCpeDto : public UBaseFortes::TBaseFortesDto {
 public:
  TCpeDto();

  // The CPE line (observation and additional information without carriage
  // returns and line feeds), then every PCE, CFI and FPC line in list order.
  QStringList GetRegistros() const override;
  // Every value back to empty, the child lists emptied.
  void Clear() override;

  // The sum of the payments.
  Currency GetTotalPagamento() const;
  // The items' gross - discounts + surcharges + other expenses.
  Currency GetValorTotalLiquido() const;

  std::int64_t IdMovimentacao = 0;
  QString Estabelecimento;
  QDate Data;
  QString ChaveEletronica;
  QString Numeroserieecf;  // the SAT or MF-e device's serial number
  int Numero = 0;
  TSituacaoCpe Situacao = TSituacaoCpe::Normal;
  int Destinatario = 0;
  Currency Substituicao;  // never written
  Currency Troco;
  Currency ReceitaTributavelCofins, ReceitaTributavelPis, ReceitaTributavelCsl1, ReceitaTributavelCsl2;
  Currency ReceitaTributavelIrpj1, ReceitaTributavelIrpj2, ReceitaTributavelIrpj3, ReceitaTributavelIrpj4;
  QString Fatura;
  QString Observacao;
  int CodigoContabil = 0;  // never written
  QString InformacoesAdicionais;
  std::vector<std::unique_ptr<TPceDto>> LstPce;
  TListCFI LstCFI;
  std::vector<std::unique_ptr<TFpcDto>> LstFpc;
};
