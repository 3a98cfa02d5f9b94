#pragma once
// One item of a CF-e in the import files: the PCE record.

#include "export/UBaseFortes.h"

#include <cstdint>

// How the PIS or COFINS of an item is computed.
enum class TTipoCalculoPce { Sem = 0, Percentual = 1, Valor = 2 };

class TPceDto : public UBaseFortes::TBaseFortesDto {
 public:
  // EhSimples: the company is not under the normal regime (CRT other than 3).
  explicit TPceDto(bool EhSimples);

  // The PCE line.  A COFINS or PIS base of zero is written as the gross value.
  QStringList GetRegistros() const override;
  void Clear() override;

  // base x rate / 100 rounded to two decimals (ABNT) for the ICMS codes
  // with base (0, 20, 101, 201), else zero.
  Currency GetValorIcms() const;
  Currency GetValorCofins() const;
  Currency GetValorPis() const;
  // Gross - discount + surcharge + other expenses.
  Currency GetValorLiquido() const;

  bool EhSimples = false;
  std::int64_t Produto = 0;
  Currency Quantidade;
  QString Unidademedida;
  int Cfop = 0;
  Currency ValorBruto;
  Currency Valordesconto;
  Currency OutrasDespesas;
  Currency Acrescimo;
  int Csosna = 0;
  int Csosnb = 0;  // the ICMS code as a number ("060" is 60, "102" is 102)
  int Csta = 0;
  int Cstb = 0;    // the same number as Csosnb
  Currency Basecalculo;
  Currency Aliquota;
  int CstCofins = 0;
  Currency BasecalculoCofins;
  TTipoCalculoPce TipocalculoCofins = TTipoCalculoPce::Percentual;
  Currency AliquotaCofinsPer;
  Currency AliquotaCofinsVal;
  int NaturezareceitaCofins = 0;
  int CstPis = 0;
  Currency BasecalculoPis;
  TTipoCalculoPce TipocalculoPis = TTipoCalculoPce::Percentual;
  Currency AliquotaPisPer;
  Currency AliquotaPisVal;
  int NaturezareceitaPis = 0;
  int CodigoContabil = 0;  // never written
};
