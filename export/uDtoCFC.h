#pragma once
// One fiscal printer's day, from its Z reduction: the CFC record, followed
// by the day's coupons (CCF with their PCC items) and its per-CFOP totals
// (ICF).

#include "export/UBaseFortes.h"
#include "export/uDtoCCF.h"
#include "export/uDtoICF.h"

class TCfcDto : public UBaseFortes::TBaseFortesDto {
 public:
  TCfcDto();

  // The CFC line, each coupon's lines, then each ICF line.  Raises when an
  // item's ICMS code is not a number.
  QStringList GetRegistros() const override;
  void Clear() override;

  QString GetNumFabricacao() const { return fNumFabricacao; }
  void SetNumFabricacao(const QString& valor) { fNumFabricacao = valor; }

  // Totals over the items of every coupon of the day.
  Currency GetTotalBruto() const;      // gross + surcharge of every item
  Currency GetTotalCancelado() const;  // the same of the cancelled items
  Currency GetTotalDesconto() const;   // the discounts (a cancelled item has none)
  Currency GetTotalAcrescimo() const;  // surcharges of the items in force in coupons in force
  Currency GetTotalLiquido() const;    // the items' ValorTotal

  int Estabelecimento = 0;
  QDate Data;
  int Numero = 0;  // the printer's number
  int CooReducao = 0;
  int CooInicial = 0;
  int CooFinal = 0;
  int ContadorReducao = 0;
  int NumeroCro = 0;
  Currency VendaBruta;
  Currency TotalizacaoGeral;
  Currency Cancelamentos, Descontos, Substituicao, Isentas, NaoIncidencia, ServicosIss;
  bool MapaResumoEcf = false;
  int AidfMre = 0;
  QString SerieMre, SubserieMre;
  int NumeroMre = 0;
  int Servico = 0;
  Currency ReceitaTributavelCofins, ReceitaTributavelPis, ReceitaTributavelCsl1, ReceitaTributavelCsl2;
  Currency ReceitaTributavelIrpj1, ReceitaTributavelIrpj2, ReceitaTributavelIrpj3, ReceitaTributavelIrpj4;
  QString Observacao;
  QString Fatura;
  Currency Acrescimo;
  TLstCcfDto LstRegCCF;
  TLstIcfDto LstRegICF;

 private:
  QString fNumFabricacao;
};

using TLstCfcDto = std::vector<std::unique_ptr<TCfcDto>>;
